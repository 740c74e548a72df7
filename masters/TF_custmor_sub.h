#pragma once
#include "ui/EditDialog.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolBar;
class DBMemo;

// "契約先登録": the client edit dialog over DM_db_m->CDS_CUSTMOR. The left
// panel edits the client; the page control on the right holds the client's
// sites, billing destinations, contact history and complaints. A new client
// is saved through CUST_COMMIT, an existing one through CUST_TRIGER, which
// also rewrites the client's category wherever it is copied.
//
//     auto *d = new TF_custmor_sub(MainLink::window());   // into F_custmor_sub
//     d->SetCustId(id); d->SetCustCd(cd);                // "" and "" for a new client
//     d->SetMode(EditDialog::Mode::Edit);
//     Msg::Exec(d);
//     if (d->CommitFlg()) ...                            // CDS_CUSTMOR holds the saved client
// Callers outside the client area first call mayOpen(), which refuses with
// the rights and open-dialog messages.
class TF_custmor_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_custmor_sub(QWidget *parent = nullptr);
    ~TF_custmor_sub() override;

    void SetCustId(const QString &id) { SetId(id); }
    void SetCustCd(const QString &cd) { SetCd(cd); }

    // The openers' tests: the client right (A_M_CUSTMOR) and no client
    // dialog open; false after the warning.
    static bool mayOpen(QWidget *parent = nullptr);
    // Opens the client (empty id: a new one) modally; true when it was saved.
    static bool open(const QString &custId, const QString &custCd, QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QAction *A_INSERT, *A_LOAD, *A_DELETE, *A_MAIL, *A_MAP, *A_EXCEL, *A_P_LABEL;
    QAction *A_CB_READ, *A_SYOZOKU_LIST, *A_YUBIN, *A_TANTO_LIST;

    DBComboEdit *DBE_CD;
    DBEdit *DBE_CUST_NAME_KANA, *DBE_CUST_NAME;
    QComboBox *DBCB_KEISYO;
    DBComboEdit *DBE_SYOZOKU_ID;
    QLineEdit *DBE_SYOZOKU_NAME;
    QComboBox *DBCB_SENPO_KATAGAKI;
    DBEdit *DBE_SENPO_NAME, *DBE_SENPO_TEL, *DBE_SENPO_MAIL;
    DBComboEdit *DBE_YUBIN;
    DBEdit *DBE_ADDRESS1, *DBE_ADDRESS2, *DBE_ADDRESS3, *DBE_ADDRESS4, *DBE_ADDRESS5;
    DBEdit *DBE_TEL, *DBE_FAX;
    DBComboBox *DBCB_SHIMEBI, *DBCB_NYUKIN_TSUKI, *DBCB_NYUKINBI;
    QComboBox *DBCB_NYUKIN_HOU;
    DBEdit *DBE_KAISHI_ZANDAKA;
    DBComboEdit *DBE_TANTO;
    DBMemo *DBMemo1;

    QTabWidget *PageControl1;
    QWidget *TS_GENBA, *TS_BASYO, *TS_RIREKI, *TS_KUJYO;

    void A_CB_READExecute();
    void A_SYOZOKU_LISTExecute();
    void A_YUBINExecute();
    void A_TANTO_LISTExecute();
    void A_MAILExecute();
    void A_MAPExecute();
    void A_P_LABELExecute();

protected:
    void showEvent(QShowEvent *e) override;
    void afterDataSetOpen() override;
    void beforeStore() override;

private:
    void showSyozokuName();
    QString text(const char *field) const;
};

extern QPointer<TF_custmor_sub> F_custmor_sub;
