#pragma once
#include "ui/ConditionDialog.h"

#include <QDate>
#include <QPointer>

// "教育時間集計条件": the period of the training hours summary (always used)
// and its work-category and affiliation rows.
class TF_kyoiku_j_syukei_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_kyoiku_j_syukei_sql(QWidget *parent = nullptr);
    ~TF_kyoiku_j_syukei_sql() override;

    enum RowIndex { RowGSyozoku, RowSyozoku };

    QLineEdit *E_S_DATE, *E_E_DATE, *E_G_SYOZOKU_CD, *E_SYOZOKU_CD;

    QDate StartDate() const;
    QDate EndDate() const;
    // The ticked rows as conditions on the guards (alias "S.").
    SqlConditions GuardConditions() const { return Conditions(); }
    // The work-category row as a condition on the records (alias "J."):
    // empty when the row is not ticked.
    SqlConditions RecordWorkCategory() const;
    // "【name】" of the ticked work category, else "【すべての業務別教育】".
    QString WorkCategoryLabel() const;
};

extern QPointer<TF_kyoiku_j_syukei_sql> F_kyoiku_j_syukei_sql;
