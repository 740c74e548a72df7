#pragma once
#include "masters/CodeEditDialog.h"

// Own person in charge (T_TANTO).
class TF_tanto_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_tanto_sub(QWidget *parent = nullptr);
    void SetTantoId(const QString &id) { SetId(id); }
};
