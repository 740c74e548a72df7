#pragma once
#include "KanseiCheckDialog.h"

// "印刷オプション" of the daily control's work sheet: whether the remarks
// column is printed ("BikouPrint" under "F_d_kansei", remembered per
// workstation).
//     TF_d_kansei_print d(this);
//     Msg::Exec(&d);
//     if (d.OkFlg) print(d.CB_BIKOU->isChecked() ? "稼動表2" : "稼動表");
class TF_d_kansei_print : public KanseiCheckDialog {
    Q_OBJECT
public:
    explicit TF_d_kansei_print(QWidget *parent = nullptr);

    QCheckBox *CB_BIKOU;

protected:
    bool commit() override;
};
