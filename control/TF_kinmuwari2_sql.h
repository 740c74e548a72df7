#pragma once
#include "RosterConditions.h"

#include <QPointer>

// "隊員別勤務割表抽出条件": the period and four rows on the guard of the duty
// roster by guard (applied in the order 所属, 雇用区分, 隊員, 業務区分), and
// whether only guards with placements are listed.
class TF_kinmuwari2_sql : public RosterConditions {
    Q_OBJECT
public:
    explicit TF_kinmuwari2_sql(QWidget *parent = nullptr);
    ~TF_kinmuwari2_sql() override;

    enum RowIndex { Period, GSyozoku, Syozoku, Syain, KoyoKubun };
    QCheckBox *CB_KADO;     // "配置済みの隊員のみ表示(&K)"
};

extern QPointer<TF_kinmuwari2_sql> F_kinmuwari2_sql;
