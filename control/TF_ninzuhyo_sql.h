#pragma once
#include "RosterConditions.h"

#include <QPointer>

// "人数表抽出条件": the period, five rows on the control records (契約先区分,
// 契約先, 請求先, 業務区分 and the site) and whether planned or placed heads
// are counted.
class TF_ninzuhyo_sql : public RosterConditions {
    Q_OBJECT
public:
    explicit TF_ninzuhyo_sql(QWidget *parent = nullptr);
    ~TF_ninzuhyo_sql() override;

    enum RowIndex { Period, CSyozoku, Cust, Basyo, GSyozoku, Genba };
    QRadioButton *RB_YOTEI;    // "予定人数(&Y)"
    QRadioButton *RB_HAICHI;   // "配置人数(&H)"

protected:
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TF_ninzuhyo_sql> F_ninzuhyo_sql;
