#pragma once
#include "ui/DataChoiceDialog.h"

// The pay statement's choice of what the re-aggregation rebuilds; all six
// boxes are ticked at every showing.
//     TF_kyuyo_syukei_choice d(editor);
//     Msg::Exec(&d);
//     if (d.OkFlg) ... d.CB_KANSEI->isChecked(), ...
class TF_kyuyo_syukei_choice : public DataChoiceDialog {
    Q_OBJECT
public:
    explicit TF_kyuyo_syukei_choice(QWidget *parent = nullptr);

    QCheckBox *CB_KANSEI, *CB_HI_TEATE, *CB_KARI, *CB_YUKYU, *CB_TSUKI_TEATE, *CB_KOJO;
};
