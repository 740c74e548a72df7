#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "給与検索条件": statements of any pay month by number, guard, affiliation,
// base-pay method, the guard's pay type and employment kind (each "である" /
// "でない") and a range of pay days, preset to the working date's month. It
// lives as long as the statement search window.
class TF_kyuyo_search_sql : public ConditionDialog {
    Q_OBJECT
public:
    // today: the working date (SampleDate with the demonstration data).
    explicit TF_kyuyo_search_sql(const QDate &today, QWidget *parent = nullptr);
    explicit TF_kyuyo_search_sql(QWidget *parent = nullptr);

    // The rows, top to bottom.
    enum RowIndex { NumberRow, GuardRow, SyozokuRow, KihonHouRow, ShikyuKubunRow, KoyoKubunRow, PayDayRow };
};

extern QPointer<TF_kyuyo_search_sql> F_kyuyo_search_sql;
