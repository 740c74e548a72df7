#pragma once
#include "RateCalcDialog.h"

class QLineEdit;

// "日給換算単価計算": the daily rate of the guard being edited from his
// monthly pay (DM_db_m->CDS_SYAIN), the annual days and the company's
// annual holidays. The caller writes Tanka into NIKKYU when OkFlg is set.
class TF_nikkyu_tanka_calc : public RateCalcDialog {
    Q_OBJECT
public:
    explicit TF_nikkyu_tanka_calc(QWidget *parent = nullptr);

    QLineEdit *E_GEKKYU;
    QLineEdit *E_NISSU;      // "年間総日数"
    QLineEdit *E_KYUJITSU;   // "年間総休日日数"

protected:
    std::optional<double> compute() const override;
    QString resultName() const override;

private:
    double m_gekkyu = 0;
};
