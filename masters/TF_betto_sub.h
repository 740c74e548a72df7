#pragma once
#include "masters/CodeEditDialog.h"

class QCheckBox;

// Extra billing item (T_BETTO). KAZEI_KUBUN is kept in the check box
// "非課税" beside the code: ticked stores "非課税", unticked null.
class TF_betto_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_betto_sub(QWidget *parent = nullptr);
    void SetBettoId(const QString &id) { SetId(id); }
    void SetBettoCd(const QString &cd) { SetCd(cd); }

    QCheckBox *CB_KAZEI_KUBUN;

protected:
    void afterDataSetOpen() override;
    void beforeStore() override;
};
