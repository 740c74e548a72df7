/*
 * Declares the client category editor, whose two setters pass id and code to the base.
 */
#pragma once
#include "masters/CodeEditDialog.h"

// Client category (T_C_SYOZOKU).
class TF_c_syozoku_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_c_syozoku_sub(QWidget *parent = nullptr);
    void SetSyozokuId(const QString &id) { SetId(id); }
    void SetSyozokuCd(const QString &cd) { SetCd(cd); }
};
