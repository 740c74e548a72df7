#pragma once
#include "ui/ConditionDialog.h"

// "隊員別資格一覧表作成条件": qualification type, affiliation, the issue-date
// range (the company's fiscal period at creation, else the calendar year),
// employment category and work category.
class TF_shikakusya_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_shikakusya_sql(QWidget *parent = nullptr);

    enum RowIndex { Syubetsu, Syozoku, KofuDate, KoyoKubun, GSyozoku };

    // The issue-date range at creation: KISYU .. KIMATSU of the company when
    // KISYU is set, else 1 January .. 31 December of the year of today.
    static QPair<QDate, QDate> defaultPeriod(const QDate &today);
};
