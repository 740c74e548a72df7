#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

class QLineEdit;
class UpDown;

// "休日予定表作成条件": the year and month of the holiday schedule and its
// three guard conditions (work category, affiliation, employment). Lives as
// long as the holiday schedule, which reads and writes its fields.
class TF_kinmu_yotei_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_kinmu_yotei_sql(QWidget *parent = nullptr);

    QLineEdit *E_Y, *E_M;
    UpDown *UD_Y, *UD_M;

    // The first day of the typed year and month (invalid when they make no date).
    QDate FirstDay() const;
    void SetYearMonth(int year, int month);

    enum { RowGSyozoku = 0, RowSyozoku = 1, RowKoyoKubun = 2 };
};

extern QPointer<TF_kinmu_yotei_sql> F_kinmu_yotei_sql;
