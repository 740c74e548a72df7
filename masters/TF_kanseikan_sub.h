/*
 * Declares the controller editor, whose record is chosen by handing an id to SetId.
 */
#pragma once
#include "masters/CodeEditDialog.h"

// Controller (T_KANSEIKAN).
class TF_kanseikan_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_kanseikan_sub(QWidget *parent = nullptr);
    void SetKanseikanId(const QString &id) { SetId(id); }
};
