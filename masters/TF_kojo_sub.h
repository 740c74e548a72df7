/*
 * Declares the deduction editor, which is pointed at a record by id or given a code.
 */
#pragma once
#include "masters/CodeEditDialog.h"

// Deduction type (T_KOJO).
class TF_kojo_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_kojo_sub(QWidget *parent = nullptr);
    void SetKojoId(const QString &id) { SetId(id); }
    void SetKojoCd(const QString &cd) { SetCd(cd); }
};
