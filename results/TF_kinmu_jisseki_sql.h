#pragma once
#include "ResultsConditionDialog.h"

#include <QPointer>

class QRadioButton;

// "勤務実績表抽出条件": the period (always used; a start after the end is
// accepted), eight optional lines on the placement rows (affiliation, kind
// of employment, guard, client category, client, billing destination, work
// category, site), what the blocks are ("業務(&G)" per site or "隊員(&S)"
// per guard) and what the cells hold ("時間(&T)" or "金額(&C)").
class TF_kinmu_jisseki_sql : public ResultsConditionDialog {
    Q_OBJECT
public:
    explicit TF_kinmu_jisseki_sql(QWidget *parent = nullptr);
    ~TF_kinmu_jisseki_sql() override;

    enum RowIndex { Period, Syozoku, KoyoKubun, Syain, CSyozoku, Cust, Basyo, GSyozoku, Genba };
    QComboBox *CB_KOYO_KUBUN;
    QRadioButton *RB_GENBA, *RB_SYAIN;     // "集計対象"
    QRadioButton *RB_JIKAN, *RB_KINGAKU;   // "集計値"

    bool CommitFlg() const { return OkFlg; }
    void SetCommitFlg(bool on) { OkFlg = on; }
    bool BySite() const;
    bool Amounts() const;

protected:
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TF_kinmu_jisseki_sql> F_kinmu_jisseki_sql;
