#pragma once
#include "ResultsConditionDialog.h"

#include <QPointer>

// "隊員別実績抽出条件": the period of the results list by guard (always
// used) and its four optional rows: affiliation, basic calculation, payment
// interval and employment kind. Kept while the list window lives, values
// and ticks included.
class TF_jisseki_syain_sql : public ResultsConditionDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_syain_sql(QWidget *parent = nullptr);

    enum RowIndex { Period, Syozoku, KihonHou, ShikyuKubun, KoyoKubun };
};

extern QPointer<TF_jisseki_syain_sql> F_jisseki_syain_sql;
