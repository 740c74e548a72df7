#pragma once
#include "masters/CodeTablePicker.h"

// "対応区分リスト": the picker of the response categories (T_R_KUBUN). Every
// user may add, edit and delete categories here; a category used by a
// contact entry is not deleted.
//     TF_r_kubun_list p(parent);
//     if (const auto pick = p.PickForCode(code); pick.chosen) key = pick.key;
class TF_r_kubun_list : public CodeTablePicker {
    Q_OBJECT
public:
    explicit TF_r_kubun_list(QWidget *parent = nullptr);
    void R_KUBUN_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
};
