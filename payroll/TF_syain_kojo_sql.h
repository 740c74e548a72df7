#pragma once
#include "ui/ConditionDialog.h"

// "隊員別控除一覧表抽出条件": deduction type, the guard's affiliation, the
// guard, employment class and whether the type is an income deduction.
class TF_syain_kojo_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_syain_kojo_sql(QWidget *parent = nullptr);

    enum RowIndex { Kojo, Syozoku, Syain, KoyoKubun, SyotokuKojo };
};
