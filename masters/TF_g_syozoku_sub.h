#pragma once
#include "masters/CodeEditDialog.h"

// Work category (T_G_SYOZOKU); the rows with keys 1 to 4 edit like any other.
class TF_g_syozoku_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_g_syozoku_sub(QWidget *parent = nullptr);
    void SetSyozokuId(const QString &id) { SetId(id); }
    void SetSyozokuCd(const QString &cd) { SetCd(cd); }
};
