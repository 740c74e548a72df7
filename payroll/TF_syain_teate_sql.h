#pragma once
#include "ui/ConditionDialog.h"

// "隊員別手当一覧表抽出条件": allowance type, the guard's affiliation, the
// guard, employment class and allowance kind; every row starts off.
class TF_syain_teate_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_syain_teate_sql(QWidget *parent = nullptr);

    enum RowIndex { Teate, Syozoku, Syain, KoyoKubun, KikanKubun };
};
