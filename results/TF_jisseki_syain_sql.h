#pragma once
#include "ui/ConditionDialog.h"

#include <QDate>
#include <QPointer>

// "隊員別実績抽出条件": the period of the results list by guard (always
// used) and its four optional rows: affiliation, basic calculation, payment
// interval and employment kind. Kept while the list window lives, values
// and ticks included.
class TF_jisseki_syain_sql : public ConditionDialog {
    Q_OBJECT
public:
    // The period starts as the month of the reference day: the demonstration
    // date in demonstration mode, else today.
    explicit TF_jisseki_syain_sql(QWidget *parent = nullptr);

    enum RowIndex { Period, Syozoku, KihonHou, ShikyuKubun, KoyoKubun };
    QLineEdit *E_S_DATE;
    QLineEdit *E_E_DATE;

    // The period as typed (invalid dates when a text does not convert).
    QDate StartDate() const;
    QDate EndDate() const;
    // The ticked rows other than the period, joined by AND, with their values.
    SqlConditions Filters() const;
    // The first and last day of the reference month.
    static QDate referenceDay();
};

extern QPointer<TF_jisseki_syain_sql> F_jisseki_syain_sql;
