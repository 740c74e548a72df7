#pragma once
#include <QDate>
#include <QDialog>
#include <QPointer>

class DateBox;
class DetailGrid;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

// "入金": one payment slip, the lines of DM_db_seikyu.CDS_NYUKIN for the
// module's NGroupId ("" draws a new number). The mode is the caption of
// P_KUBUN ("新規" or "修正"), set by the opener. A save goes through
// NYUKIN_COMMIT; the slip number stays in the module afterwards.
class TF_nyukin_sub : public QDialog {
    Q_OBJECT
public:
    explicit TF_nyukin_sub(const QString &mode, QWidget *parent = nullptr);
    ~TF_nyukin_sub() override;

    bool CommitFlg = false;
    bool CloseChkFlg = false;
    QLabel *P_KUBUN;
    QLineEdit *E_N_GROUP_ID, *E_CUST_CD, *E_CUST_NAME, *E_Y, *E_M, *E_SUM_NYUKIN_TOTAL;
    DateBox *E_NYUKIN_DATE;
    DetailGrid *RxDBGrid1;
    QAction *A_COMMIT, *A_CANCEL, *A_DELETE, *A_LIST, *A_CUST_LIST, *A_BASYO_LIST, *A_NYUKIN_DATE, *A_DATA_OPEN;
    QPushButton *BB_COMMIT, *BB_CANCEL;

    bool isNew() const;
    void A_DATA_OPENExecute();
    void A_COMMITExecute();
    void A_CANCELExecute();
    void A_DELETEExecute();
    void A_LISTExecute();
    void A_CUST_LISTExecute();
    void A_BASYO_LISTExecute();
    void E_CUST_CDChange();

    // The billing month a collection month word gives for a payment date
    // ("当月" and anything unknown: today's month); the day is the first.
    static QDate billingMonth(const QString &collectionMonth, const QDate &paymentDate, const QDate &today);
    static QString noClientText();      // "契約先を選択してください。"
    static QString noYearText();        // "請求年を入力してください。"
    static QString noMonthText();       // "請求月を入力してください。"
    static QString conflictText();      // "登録が競合しました。…"
    static QString cancelQuestionText();
    static QString deleteLineText();    // "選択している行を削除してよろしいですか？"

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    // The header check and the save; true when saved.
    bool headerPasses();
    bool save();
    // Discards after the cancel question (true when discarded).
    bool cancelAsked();
    void discard();
    void showSum();
    QString custIdOf(const QString &code, QString *syozokuId = nullptr) const;
    bool m_filling = false;
};

extern QPointer<TF_nyukin_sub> F_nyukin_sub;
