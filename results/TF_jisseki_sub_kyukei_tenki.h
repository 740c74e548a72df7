#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "休憩時間の配分": splits a billing break into a daytime and a night pay
// break whose total must be the billing break.
//
//     TF_jisseki_sub_kyukei_tenki d(this);
//     d.E_S_KYUKEI_JIKAN->setText(billingBreakText);
//     Msg::Exec(&d);
//     if (d.OkFlg) { day = d.K_KYUKEI_JIKAN_D; night = d.K_KYUKEI_JIKAN_N; }
class TF_jisseki_sub_kyukei_tenki : public QDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_sub_kyukei_tenki(QWidget *parent = nullptr);

    QLineEdit *E_S_KYUKEI_JIKAN;     // the billing break (read only)
    QLineEdit *E_K_KYUKEI_JIKAN_D;   // day
    QLineEdit *E_K_KYUKEI_JIKAN_N;   // night
    QLineEdit *E_K_KYUKEI_JIKAN;     // their total (read only, empty at 0)
    QPushButton *BB_OK;
    QPushButton *BB_CANCEL;

    // Results after OK (four decimals; 0 for a text that is no number).
    double K_KYUKEI_JIKAN_D = 0;
    double K_KYUKEI_JIKAN_N = 0;
    bool OkFlg = false;

    void E_K_KYUKEI_JIKANChange();
    void BB_OKClick();

    static QString mismatchText();   // "請求休憩時間と給与休憩時間が一致しません。"
    // A typed number as four-decimal currency (0 when it is none), and back
    // as the shortest text ("1.5", "" for 0 when emptyAtZero).
    static qint64 currency(const QString &text);
    static QString currencyText(qint64 value, bool emptyAtZero);

protected:
    void showEvent(QShowEvent *e) override;
};
