#pragma once
#include <QDate>
#include <QDialog>

class DateBox;
class QLineEdit;
class QPushButton;
class QAction;

// "請求書作成条件": the billing destination, the invoice year and month and the
// invoice period of a new invoice. The period follows the destination's
// closing day; while the company's billing data lock is on, a period that
// shares a day with an invoice of the destination is refused. A commit
// stores the year and month as DM_db_seikyu's current ones.
//     TF_seikyu_insert d(list);
//     Msg::Exec(&d);
//     if (d.CommitFlg) ... d.E_BASYO_CD->text(), d.E_S_DATE->date(), d.E_E_DATE->date()
class TF_seikyu_insert : public QDialog {
    Q_OBJECT
public:
    explicit TF_seikyu_insert(QWidget *parent = nullptr);

    bool CommitFlg = false;
    QLineEdit *E_BASYO_CD, *E_BASYO_NAME, *E_SHIMEBI, *E_Y, *E_M;
    DateBox *E_S_DATE, *E_E_DATE;
    QPushButton *BB_COMMIT, *BB_CANCEL;
    QAction *A_COMMIT, *A_BASYO_LIST, *A_LIST;

    void A_COMMITExecute();
    void A_BASYO_LISTExecute();
    void A_LISTExecute();
    // The destination's name and closing day, then the period.
    void E_BASYO_CDChange();
    // The period from the year, the month and the closing day shown.
    void RecalcPeriod();

    static QString noDestinationText();   // "請求先を選択してください。"
    static QString noYearText();          // "請求年を選択してください。"
    static QString noMonthText();         // "請求月を選択してください。"
    static QString badPeriodText();       // "期間として正しくありません。"
    static QString alreadyText();         // "すでに指定期間で集計済みです。"

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_basyoId;
};
