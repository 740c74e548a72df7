#pragma once
#include "KanseiCheckDialog.h"

// "入力設定" of the daily control: two options of this workstation (the
// guard's times copied on placing, DM_db_kansei->D_KANSEI_TIME_COPY; the
// totals panel of the daily control) and one of the whole company
// (T_KADO_KAKUNIN.D_TYUSHI_COUNT_FLG: cancelled guards count as placed).
// OK saves the company option first; when that save fails the dialog stays
// open and neither workstation option changes.
//     TF_d_kansei_option d(this);
//     d.CB_COPY->setChecked(DM_db_kansei->D_KANSEI_TIME_COPY);
//     Msg::Exec(&d);
//     if (d.OkFlg) reload();
class TF_d_kansei_option : public KanseiCheckDialog {
    Q_OBJECT
public:
    explicit TF_d_kansei_option(QWidget *parent = nullptr);

    QCheckBox *CB_COPY;
    QCheckBox *CB_TYUSHI_COUNT_FLG;
    QCheckBox *CB_P_TOTAL;

protected:
    void showEvent(QShowEvent *e) override;
    bool commit() override;
};
