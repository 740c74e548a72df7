#pragma once
#include <QDialog>
#include <QTime>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "実績一括入力条件": what the bulk input of the result entry by guard fills
// in: billing times, pay times (the guards' own times or typed ones) and
// the standing allowances. A billing-locked current row of the caller turns
// the billing part off, a pay-locked one the pay and allowance parts.
//
//     TF_jisseki_syain_ikkatsu d(MainLink::window());
//     d.SetLocks(billingLocked, payLocked);
//     Msg::Exec(&d);
//     if (d.OkFlg) window.IKKATSU_EXEC(d.CB_S_ON->isChecked(), ..., &d);
class TF_jisseki_syain_ikkatsu : public QDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_syain_ikkatsu(QWidget *parent = nullptr);

    bool OkFlg = false;
    void SetLocks(bool billingLocked, bool payLocked);
    void SetSiteWord(const QString &word);

    QCheckBox *CB_S_ON, *CB_K_ON, *CB_T_ON;
    QRadioButton *RB_S_SYAIN, *RB_S_TIME, *RB_K_SYAIN, *RB_K_TIME;
    QLineEdit *E_S_JOBAN, *E_S_GEBAN, *E_K_JOBAN, *E_K_GEBAN;
    QLabel *L_S_KUBUN, *L_K_KUBUN;
    QPushButton *BB_COMMIT, *BB_CANCEL;
    QAction *A_COMMIT;

    void A_COMMITExecute();
    // A typed time ("8:00", "800" is not one); invalid when it does not convert.
    static QTime timeOf(const QString &text);
    static QString noTimeText();   // "時間として認識できません。"

protected:
    void showEvent(QShowEvent *e) override;
    // Further checks of 実行: false keeps the dialog open (it said why).
    virtual bool acceptsRun() { return true; }

private:
    bool m_billingLocked = false, m_payLocked = false;
};
