#pragma once
#include "ui/EditDialog.h"

#include <QDate>
#include <QPointer>

class DateBox;
class DetailGrid;
class QAction;
class QLineEdit;

// "入金": one payment slip, the lines of DM_db_seikyu.CDS_NYUKIN for the
// module's NGroupId ("" draws a new number when shown). The mode ("新規" or
// "修正") is given by the opener. An edit dialog with its own layout: the
// header fields are written into every line by NYUKIN_COMMIT; the slip number
// stays in the module afterwards.
class TF_nyukin_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_nyukin_sub(const QString &mode, QWidget *parent = nullptr);
    ~TF_nyukin_sub() override;

    // The base's flag, read as a value by the slip's openers.
    const bool &CommitFlg;
    QLineEdit *E_N_GROUP_ID, *E_CUST_CD, *E_CUST_NAME, *E_Y, *E_M, *E_SUM_NYUKIN_TOTAL;
    DateBox *E_NYUKIN_DATE;
    DetailGrid *RxDBGrid1;
    QAction *A_DELETE, *A_CUST_LIST, *A_BASYO_LIST, *A_NYUKIN_DATE;

    void A_DELETEExecute();
    void A_CUST_LISTExecute();
    void A_BASYO_LISTExecute();
    void E_CUST_CDChange();

    // The billing month a collection month word gives for a payment date
    // ("当月" and anything unknown: today's month); the day is the first.
    static QDate billingMonth(const QString &collectionMonth, const QDate &paymentDate, const QDate &today);
    static QString noClientText();      // "契約先を選択してください。"
    static QString noYearText();        // "請求年を入力してください。"
    static QString noMonthText();       // "請求月を入力してください。"
    static QString badYearText();       // a year its box does not accept
    static QString badMonthText();      // a month its box does not accept
    static QString deleteLineText();    // "選択している行を削除してよろしいですか？"

protected:
    void showEvent(QShowEvent *e) override;
    // The header fields from the first line.
    void afterDataSetOpen() override;
    // The header: client, year, month, payment date.
    bool validate() override;
    bool applyChanges() override;

private:
    void showSum();
    QString custIdOf(const QString &code, QString *syozokuId = nullptr) const;
    bool m_filling = false;
};

extern QPointer<TF_nyukin_sub> F_nyukin_sub;
