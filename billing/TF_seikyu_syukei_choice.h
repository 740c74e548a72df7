#pragma once
#include "ui/DataChoiceDialog.h"

// The invoice's choice of what the re-aggregation rebuilds: man-day lines
// and extra items, both unticked at the start.
//     TF_seikyu_syukei_choice d(editor);
//     Msg::Exec(&d);
//     if (d.OkFlg) ... d.CB_NINKU->isChecked(), d.CB_BUZAI->isChecked()
class TF_seikyu_syukei_choice : public DataChoiceDialog {
    Q_OBJECT
public:
    explicit TF_seikyu_syukei_choice(QWidget *parent = nullptr);

    QCheckBox *CB_NINKU;
    QCheckBox *CB_BUZAI;
};
