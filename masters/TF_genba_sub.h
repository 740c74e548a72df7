#pragma once
#include "ui/EditDialog.h"

#include <QList>
#include <QPointer>

class DBComboBox;
class DBComboEdit;
class DBEdit;
class DBMemo;
class DBWordComboBox;
class DetailGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QUrl;
class TMultiTitleRxDBGrid;
class TPatternGrid;
class TF_genba_sub_kyuyo;
class TF_genba_sub_seikyu;

// The site edit dialog ("業務登録", the company's word for a site + "登録"):
// one site (DM_db_m->CDS_GENBA) with its billing and pay patterns, its
// equipment billed per shift and per invoice and its allowances, saved
// together. A new site by GENBA_COMMIT, an existing one by GENBA_TRIGER,
// which also carries its client, category, billing destination and work
// category into the placements, results, guidance and complaints.
//
//     if (TF_genba_sub::mayOpen(this)) {                  // right A_M_GENBA, no site dialog open
//         TF_genba_sub d(MainLink::window());             // into F_genba_sub
//         d.SetGenbaId(id); d.SetGenbaCd(cd);             // "" and "" for a new site
//         d.SetCustId(custId); d.SetBasyoId(basyoId);     // a new site's client and billing destination
//         d.SetMode(EditDialog::Mode::New);
//         Msg::Exec(&d);
//         if (d.CommitFlg()) ...                          // DM_db_m->CDS_GENBA holds the saved site
//     }
// or  TF_genba_sub::open(id, cd, custId, basyoId, this);
class TF_genba_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_genba_sub(QWidget *parent = nullptr);
    ~TF_genba_sub() override;

    void SetGenbaId(const QString &id) { SetId(id); }
    void SetGenbaCd(const QString &cd) { SetCd(cd); }
    void SetCustId(const QString &id) { CustId = id; }
    void SetBasyoId(const QString &id) { BasyoId = id; }

    // The openers' tests: the site right (A_M_GENBA) and no site dialog
    // open; false after the warning.
    static bool mayOpen(QWidget *parent = nullptr);
    // Opens the site (empty id: a new one for the client and billing
    // destination given) modally; true when it was saved.
    static bool open(const QString &genbaId, const QString &genbaCd, const QString &custId = {},
                     const QString &basyoId = {}, QWidget *parent = nullptr);

    // The links of A_MAIL and A_MAP for the site shown.
    QUrl mailLink() const;
    QUrl mapLink() const;

    QString CustId, BasyoId;

    QToolBar *ToolBar1;
    QAction *A_INSERT, *A_LOAD, *A_DELETE, *A_GENBA_COPY, *A_SEIKYU_FORM, *A_KYUYO_FORM;
    QAction *A_MAIL, *A_MAP, *A_EXCEL;
    QAction *A_CUST_LIST, *A_BASYO_LIST, *A_G_SYOZOKU_LIST, *A_KANSEIKAN_LIST;
    QAction *A_START_DATE, *A_END_DATE, *A_YUBIN, *A_BETTO_LIST, *A_TEATE_LIST;
    QAction *A_CB_READ, *A_RECORD_COUNT_CHK;

    // Left panel.
    DBComboEdit *DBE_CD;
    QCheckBox *CB_TOKUTEI_FLG;
    DBEdit *DBE_GENBA_NAME_KANA, *DBE_GENBA_NAME;
    DBComboEdit *DBE_CUST_ID, *DBE_BASYO_ID, *DBE_G_SYOZOKU_ID;
    QLineEdit *E_CUST_NAME, *E_BASYO_NAME, *E_G_SYOZOKU_NAME;
    DBEdit *DBE_GENBA_WORK;
    DBComboBox *DBC_END_FLG;
    DBWordComboBox *DBC_SENPO_KATAGAKI;
    DBEdit *DBE_SENPO_NAME, *DBE_SENPO_TEL, *DBE_SENPO_MAIL;
    DBComboEdit *DBE_YUBIN;
    DBEdit *DBE_ADDRESS1, *DBE_ADDRESS2, *DBE_ADDRESS3, *DBE_ADDRESS4, *DBE_ADDRESS5;
    DBComboEdit *DBE_START_DATE, *DBE_END_DATE;
    DBEdit *DBE_HITSUYO_SU, *DBE_START_TIME, *DBE_END_TIME;
    QLabel *L_KADO_JIKAN;
    DBEdit *DBE_Y_SYUTSUDO_MIN;
    QCheckBox *CB_KADO_KAKUNIN_FLG;
    QList<QCheckBox *> CB_WEEK;   // 日 月 火 水 木 金 土
    DBComboEdit *DBE_KANSEIKAN;

    // Pages.
    QTabWidget *JvPageControl1;
    QWidget *TS_SEIKYU, *TS_KYUYO, *TS_TAI, *TS_SYAIN, *TS_BIKOU;
    QTabWidget *PC_SEIKYU, *PC_KYUYO;
    QWidget *TS_S_PATTERN, *TS_S_BETTO, *TS_S_BETTO_TSUKI;
    QWidget *TS_K_KIHON, *TS_K_HI_TANKA, *TS_K_JIKAN_TANKA, *TS_K_NISSU, *TS_K_TEATE;
    TPatternGrid *RxDBGrid1, *RxDBGrid3, *RxDBGrid7, *RxDBGrid8, *RxDBGrid9;
    DetailGrid *RxDBGrid2, *RxDBGrid4, *RxDBGrid10;
    TMultiTitleRxDBGrid *RxDBGrid5, *RxDBGrid6;
    DBMemo *DBMemo1;
    // Billing panel.
    DBEdit *DBE_S_TSUKI_TANKA;
    DBComboBox *DBC_HASU_SYORI;
    QCheckBox *CB_S_KYUKEI_CAL_FLG;
    // Pay panels.
    QCheckBox *CB_K_KYUKEI_CAL_FLG;
    QList<DBEdit *> DBE_RITSU;    // the seven rates, then the seven _F rates
    DBEdit *DBE_SHINYA_S_TIME, *DBE_SHINYA_E_TIME;

    TF_genba_sub_seikyu *F_genba_sub_seikyu;
    TF_genba_sub_kyuyo *F_genba_sub_kyuyo;

    void A_CB_READExecute();
    void A_RECORD_COUNT_CHKExecute();
    void A_INSERTExecute();
    // "設定複写(&P)": the site copy dialog, then the chosen groups of its
    // source copied into this site's pending data.
    void A_GENBA_COPYExecute();
    void A_LOADExecute();
    void A_DELETEExecute();
    void A_EXCELExecute();
    void A_MAILExecute();
    void A_MAPExecute();
    void A_CUST_LISTExecute();
    void A_BASYO_LISTExecute();
    void A_G_SYOZOKU_LISTExecute();
    void A_KANSEIKAN_LISTExecute();
    void A_YUBINExecute();
    void A_SEIKYU_FORMExecute();
    void A_KYUYO_FORMExecute();
    void A_BETTO_LISTExecute();
    void A_TEATE_LISTExecute();
    // The squads page: the squad dialog (written at once, not undone by
    // cancelling the site) and the delete; the guards who worked here.
    QAction *A_TAI_INSERT, *A_TAI_LOAD, *A_TAI_DELETE, *A_SYAIN_OPEN;
    void A_TAI_INSERTExecute();
    void A_TAI_LOADExecute();
    void A_TAI_DELETEExecute();
    void A_SYAIN_OPENExecute();
    // A title click of grid 5 or 6: the first descending, then each the other way.
    void SquadTitleClick(TMultiTitleRxDBGrid *grid, const QString &fieldName);
    // The contract dates in the calendar captioned "開始日" / "終了日".
    void PickDate(const QString &column, const QString &caption);

    // The sub-page the user sees, or the page when it has none.
    QWidget *pageShowing() const;
    // The grid of the page showing (nullptr on the remark page).
    TMultiTitleRxDBGrid *gridShowing() const;
    // Grid n (1 .. 10).
    TMultiTitleRxDBGrid *grid(int n) const;

protected:
    void showEvent(QShowEvent *e) override;
    void afterDataSetOpen() override;
    void beforeStore() override;

private:
    QWidget *buildLeftPanel();
    void buildBillingPage();
    void buildPayPage();
    void buildOtherPages();
    void declareChecks();
    void setUpLayouts();
    void pagesChanged();
    void showNames();
    void breakBoxClicked(QCheckBox *box, const char *field);
    void deleteRowOf(DetailGrid *g, const QString &question);
    void pickCode(const char *field, DBComboEdit *edit, const std::function<QString(const QString &code, bool &chosen)> &pick);
    void pickItem(DetailGrid *g, const char *keyField, const char *codeField,
                  const std::function<QString(const QString &code, bool &chosen)> &pick);
    void fillPatternNumbers();
    bool hasRecord() const;
    QString siteText(const char *field) const;

    void setUpSquadPages();
    void openSquad(const QString &taiId, const QString &taiCd);

    QString m_word;                  // the company's word for a site
    QString m_squadSortKind;         // "昇順" / "降順" of grids 5 and 6, empty at first
    QList<QPair<TMultiTitleRxDBGrid *, bool>> m_gridShown;   // grids whose page hides writes the layout
};

extern QPointer<TF_genba_sub> F_genba_sub;
