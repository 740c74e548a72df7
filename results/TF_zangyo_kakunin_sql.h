#pragma once
#include "ResultsConditionDialog.h"

#include <QPointer>

// "時間外労働確認表抽出条件": the pay period (always used), the guard's
// affiliation, kind of employment, the guard and the variable working hours
// (each "である" or "でない"), and the weekly-total day and the display
// format of hours (always used).
class TF_zangyo_kakunin_sql : public ResultsConditionDialog {
    Q_OBJECT
public:
    explicit TF_zangyo_kakunin_sql(QWidget *parent = nullptr);
    ~TF_zangyo_kakunin_sql() override;

    enum RowIndex { Period, Syozoku, KoyoKubun, Syain, Henkei, Syukeibi, Format };
    QComboBox *CB_KOYO_KUBUN, *CB_SYUKEIBI, *CB_FORMAT;

    // The ticked lines among affiliation to variable hours, on the placement
    // row M and the guard S.
    SqlConditions Terms() const;

    // The pay period of a day: from the company's pay closing day.
    static QPair<QDate, QDate> payPeriod(const QDate &day);
};

extern QPointer<TF_zangyo_kakunin_sql> F_zangyo_kakunin_sql;
