#pragma once
#include "PartyDialog.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class QToolBar;
class TMultiTitleRxDBGrid;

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
    // The tabs' grids: sites, billing destinations, contact history, complaints.
    TMultiTitleRxDBGrid *RxDBGrid1, *RxDBGrid2, *RxDBGrid3, *RxDBGrid4;
    QCheckBox *CB_KEIYAKU;     // "契約中の<site word>のみ表示(&V)"
    QAction *A_CD_FORMAT, *A_RECORD_COUNT_CHK;

    void A_SYOZOKU_LISTExecute();
    // F1, F2, F3 and F8 act on the tab shown.
    void A_INSERTExecute();
    void A_LOADExecute();
    void A_DELETEExecute();
    void A_EXCELExecute();
    // Actions and hints of the tab shown.
    void A_RECORD_COUNT_CHKExecute();
    // "コードNoの桁数変更" of every billing destination (right A_M_BASYO).
    void A_CD_FORMATExecute();
    // A title click of tab `tab`'s grid; one direction for the four grids,
    // the first click descending.
    void TitleBtnClick(int tab, const QString &field);
    // "" until the first title click, then "昇順" or "降順" (the next click's).
    QString SortKind() const { return m_sortKind; }

    static QString newClientText();   // "契約先の新規作成時はこの処理は行えません。..."

protected:
    void afterDataSetOpen() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void showSyozokuName();
    void buildTabs();
    void openTabs();
    void closeTabs();
    void tabChanged(int index);
    void openEditor(int tab, bool isNew);
    void deleteRow(int tab);
    bool hasRow(int tab) const;
    TMultiTitleRxDBGrid *gridOf(int tab) const;

    int m_shownTab = 0;
    QString m_sortKind;
};

extern QPointer<TF_custmor_sub> F_custmor_sub;
