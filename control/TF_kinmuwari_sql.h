#pragma once
#include "RosterConditions.h"

#include <QPointer>

// "勤務割表抽出条件": the period and nine rows of the duty roster by site,
// applied by the roster to the placement rows in row order.
class TF_kinmuwari_sql : public RosterConditions {
    Q_OBJECT
public:
    explicit TF_kinmuwari_sql(QWidget *parent = nullptr);
    ~TF_kinmuwari_sql() override;

    enum RowIndex { Period, Syozoku, KoyoKubun, Syain, CSyozoku, Cust, Basyo, GSyozoku, Genba, Shimebi };

protected:
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TF_kinmuwari_sql> F_kinmuwari_sql;
