#pragma once
#include "masters/CodeEditDialog.h"

// "対応区分登録": a response category of the contact history (T_R_KUBUN),
// opened from its picker only.
class TF_r_kubun_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_r_kubun_sub(QWidget *parent = nullptr);
    void SetRKubunId(const QString &id) { SetId(id); }
    void SetRKubunCd(const QString &cd) { SetCd(cd); }
};
