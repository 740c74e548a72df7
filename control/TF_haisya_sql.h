#pragma once
#include "RosterConditions.h"

#include <QPointer>

// "配車表抽出条件": the period, "今週(&W)", the vehicle, its kind and its
// affiliation (applied as 車両, 車両区分, 所属), and whether the dispatch
// cells list the record's guards (kept in the settings).
class TF_haisya_sql : public RosterConditions {
    Q_OBJECT
public:
    explicit TF_haisya_sql(QWidget *parent = nullptr);
    ~TF_haisya_sql() override;

    enum RowIndex { Period, Syaryo, Syozoku, SyaryoKubun };
    QCheckBox *CB_SYAIN;     // "セルに隊員を表示(&A)"
    QAction *A_CB_READ;
    // The vehicle kinds in use, blank ones left out.
    void A_CB_READExecute();
};

extern QPointer<TF_haisya_sql> F_haisya_sql;
