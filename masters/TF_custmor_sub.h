#pragma once
#include "PartyDialog.h"

#include <QPointer>

class QLineEdit;
class QTabWidget;
class QToolBar;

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
class TF_custmor_sub : public PartyDialog {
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
    QAction *A_INSERT, *A_LOAD, *A_DELETE, *A_EXCEL, *A_SYOZOKU_LIST;

    DBEdit *DBE_CUST_NAME_KANA, *DBE_CUST_NAME;
    DBComboEdit *DBE_SYOZOKU_ID;
    QLineEdit *DBE_SYOZOKU_NAME;
    DBEdit *DBE_KAISHI_ZANDAKA;

    QTabWidget *PageControl1;
    QWidget *TS_GENBA, *TS_BASYO, *TS_RIREKI, *TS_KUJYO;

    void A_SYOZOKU_LISTExecute();

protected:
    void afterDataSetOpen() override;

private:
    void showSyozokuName();
};

extern QPointer<TF_custmor_sub> F_custmor_sub;
