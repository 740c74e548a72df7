#pragma once
#include "RateCalcDialog.h"

class QLineEdit;
class QTabWidget;

// "時給換算単価計算": the hourly rate of the guard being edited from his
// monthly pay ("月給TO時給") or his daily pay ("日給TO時給"), the tab chosen
// by SetKihonHou. OK also writes the hours of that tab into the guard's
// SYOTEI_JIKAN_HI; the caller writes Tanka into JIKYU when OkFlg is set.
class TF_jikyu_tanka_calc : public RateCalcDialog {
    Q_OBJECT
public:
    explicit TF_jikyu_tanka_calc(QWidget *parent = nullptr);

    // "月給" or "日給": shows and fills that tab, then computes.
    void SetKihonHou(const QString &kihonHou);
    QString KihonHou() const { return m_kihonHou; }

    QTabWidget *PageControl1;
    QWidget *TS_NIKKYU;      // "日給TO時給"
    QWidget *TS_GEKKYU;      // "月給TO時給"
    QLineEdit *E_NIKKYU;
    QLineEdit *E_N_JIKAN;    // hours of the daily tab
    QLineEdit *E_GEKKYU;
    QLineEdit *E_NISSU;
    QLineEdit *E_KYUJITSU;
    QLineEdit *E_G_JIKAN;    // hours of the monthly tab

protected:
    std::optional<double> compute() const override;
    QString resultName() const override;
    void onOk() override;

private:
    bool monthly() const;
    QString m_kihonHou;
    double m_gekkyu = 0, m_nikkyu = 0;
};
