#pragma once
#include "ui/FocusWatch.h"
#include "Links.h"

#include "ui/EditDialog.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>

class DBComboEdit;
class DBEdit;
class DBWordComboBox;
class KanseiRowGrid;
class QCheckBox;
class QLabel;
class QMenu;
class QSplitter;
class QTabBar;
class QToolBar;
class QComboBox;
class QDialogButtonBox;
class QUrl;
class TF_kansei_syain_list;
class TMultiTitleRxDBGrid;

// The control edit window "隊員配置": one control record (DM_db_kansei's
// CDS_KANSEI) with its placement rows (CDS_KANSEI_MEISAI) and vehicles
// (CDS_KANSEI_HAISYA), edited in memory and written together by
// KANSEI_COMMIT; the training and guidance records linked to it.
//
// Calling protocol:
//     TF_kansei_sub d(MainLink::window());
//     d.SetKanseiId(id); d.SetMeisaiId(row);              // an existing record
//     d.SetMode(EditDialog::Mode::Edit);
//   or
//     d.SetKanseiId(""); d.SetGenbaId(site); d.SetCustId(client); d.SetKanseiDate(day);
//     d.SetJoban(on); d.SetGeban(off); d.SetYoteiSu(n);   // a new record
//     d.SetMode(EditDialog::Mode::New);
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                              // reload the caller's view
// Without showing (the previous placement copied into a new record):
//     d.A_DATA_OPEN->trigger(); d.A_ZENKAI->trigger(); bool written = d.DATA_COMMIT();
class TF_kansei_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_kansei_sub(QWidget *parent = nullptr);
    ~TF_kansei_sub() override;

    // Opens an existing record modally (optionally on a placement or vehicle
    // row); true when it was saved, or when it was deleted meanwhile (the
    // caller's view is stale either way).
    static bool openRecord(const QString &kanseiId, const QString &meisaiId = {}, const QString &haisyaId = {},
                           QWidget *parent = nullptr);
    // Opens a new record of the site on the day modally; true when it was saved.
    static bool openNew(const QString &genbaId, const QString &custId, const QDateTime &day, const QDateTime &joban,
                        const QDateTime &geban, int yoteiSu, QWidget *parent = nullptr);

    void SetKanseiId(const QString &v) { SetId(v); }
    void SetGenbaId(const QString &v) { GenbaId = v; }
    void SetCustId(const QString &v) { CustId = v; }
    void SetKanseiDate(const QDateTime &v) { KanseiDate = v; }
    void SetJoban(const QDateTime &v) { Joban = v; }
    void SetGeban(const QDateTime &v) { Geban = v; }
    void SetYoteiSu(int v) { YoteiSu = v; }
    void SetMeisaiId(const QString &v) { MeisaiId = v; }
    void SetHaisyaId(const QString &v) { HaisyaId = v; }

    // ---- Frame
    QToolBar *ToolBar1;
    DBEdit *DBE_GENBA_CD, *DBE_KANSEI_DATE, *DBE_CUST_NAME, *DBE_GENBA_NAME;
    DBEdit *DBE_JOBAN, *DBE_GEBAN, *DBE_YOTEI_SU, *DBE_Y_SYUTSUDO_MIN;
    QLabel *DBText1, *DBText2, *L_KAKUTEI, *L_LOCK;
    QCheckBox *CB_TYUSHI_FLG;
    DBWordComboBox *DBCB_SYUGO_BASYO;
    DBComboEdit *DBE_BIKOU;
    QTabBar *TabControl1;
    QSplitter *P_PAGES;
    QWidget *P_SYAIN, *P_SYARYO, *GP_KYOIKU;
    KanseiRowGrid *RxDBGrid1, *RxDBGrid5;
    TMultiTitleRxDBGrid *RxDBGrid2, *RxDBGrid3, *RxDBGrid4;
    QMenu *PM_KANSEI_MEISAI, *PM_KANSEI_HAISYA, *PM_KYOIKU_J, *PM_SHIDO_K, *PM_SHIDO_J;

    // ---- Actions of the window
    QAction *A_INSERT, *A_LOAD, *A_DELETE, *A_ZENKAI, *A_MAIL, *A_A_FLG, *A_COPY, *A_MOVE_UP, *A_MOVE_DOWM;
    QAction *A_GENBA_INFO, *A_SYAIN_INFO, *A_SYARYO_INFO, *A_SETTEI, *A_DATA_OPEN, *A_CB_READ, *A_K_BIKOU_LIST;
    QAction *A_ACTION_CONTROL;
    // Guard rows.
    QAction *A_INSERT_SYAIN, *A_SYAIN_LIST, *A_DELETE_SYAIN, *A_NOW_WRITE, *A_YOTEI_WRITE, *A_KM_BIKOU_LIST;
    // Vehicle rows.
    QAction *A_INSERT_SYARYO, *A_SYARYO_LIST, *A_DELETE_SYARYO, *A_KH_BIKOU_LIST;
    // Training records, guidance plans, guidance records: link, unlink, new, edit, delete.
    QAction *A_KYOIKU_J_ON, *A_KYOIKU_J_OFF, *A_KYOIKU_J_INSERT, *A_KYOIKU_J_LOAD, *A_KYOIKU_J_DELETE;
    QAction *A_SHIDO_K_ON, *A_SHIDO_K_OFF, *A_SHIDO_K_INSERT, *A_SHIDO_K_LOAD, *A_SHIDO_K_DELETE;
    QAction *A_SHIDO_J_ON, *A_SHIDO_J_OFF, *A_SHIDO_J_INSERT, *A_SHIDO_J_LOAD, *A_SHIDO_J_DELETE;

    // The link services of the three kinds (training records, guidance
    // plans, guidance records), shared by every window
    // (control::links().kanseiSubLinks).
    enum LinkKind { KyoikuJ = 0, ShidoK = 1, ShidoJ = 2 };
    static KanseiLinkServices &linkServices(LinkKind kind);

    void A_DATA_OPENExecute();
    // The save without closing (also of a record never shown); true when written.
    bool DATA_COMMIT() { return Save(); }
    // Pay lock of a guard on the record's day.
    bool K_LOCK_CHK(const QString &SYAIN_ID);

    void TabControl1Change();
    void A_ACTION_CONTROLExecute();
    void A_CB_READExecute();
    void A_K_BIKOU_LISTExecute();
    void A_GENBA_INFOExecute();
    void CB_TYUSHI_FLGClick();

    void A_INSERT_SYAINExecute();
    void A_SYAIN_LISTExecute();
    void A_DELETE_SYAINExecute();
    void A_ZENKAIExecute();
    void A_MOVE_UPExecute();
    void A_MOVE_DOWMExecute();
    void A_COPYExecute();
    void A_NOW_WRITEExecute();
    void A_YOTEI_WRITEExecute();
    void A_A_FLGExecute();
    void A_KM_BIKOU_LISTExecute();
    void A_SYAIN_INFOExecute();
    // Enables the clock actions by the guard grid's column (before its popup).
    void PM_KANSEI_MEISAIPopup();

    void A_INSERT_SYARYOExecute();
    void A_SYARYO_LISTExecute();
    void A_DELETE_SYARYOExecute();
    void A_KH_BIKOU_LISTExecute();
    void A_SYARYO_INFOExecute();
    void A_SETTEIExecute();
    void A_MAILExecute();
    // The five actions of a kind of linked record.
    void LinkOn(LinkKind kind);
    void LinkOff(LinkKind kind);
    void LinkInsert(LinkKind kind);
    void LinkLoad(LinkKind kind);
    void LinkDelete(LinkKind kind);
    // The link grid's single column over the grid (less the scroll bar with more than one row).
    void FitLinkColumn(LinkKind kind);
    TMultiTitleRxDBGrid *linkGrid(LinkKind kind) const;

    // The vehicles of the record's rows, "'id','id'" ("" without rows).
    QString usedSyaryoIds() const;
    // The mail of A_MAIL: bcc, subject and body (line breaks CR LF), and the
    // rows whose guards have an address.
    struct Mail {
        QStringList addresses;
        QString subject;
        QString body;
        QStringList rows;   // MEISAI_ID
    };
    Mail mailContent() const;
    // The mailto: link of a mail, each value encoded once.
    static QUrl mailLink(const Mail &mail);
    // Hands a link to the mail program (Shell::OpenUrl by default).
    std::function<bool(const QUrl &link)> openLink;
    static QString noMailProgramText();   // "メールソフトを起動できませんでした。…"

    // The guards of the record's rows, "'id','id'" ("" without rows).
    QString usedSyainIds() const;

    // The clock of A_NOW_WRITE (the computer's by default).
    std::function<QTime()> now;

    // The inputs.
    QString GenbaId, CustId, MeisaiId, HaisyaId;
    QDateTime KanseiDate, Joban, Geban;
    int YoteiSu = 0;

    // Messages.
    static QString startQuestionText();   // "契約開始前の日付です。このまま配置しますか？"
    static QString endQuestionText();     // "契約期間を過ぎた日付です。このまま配置しますか？"
    static QString lockedRowText();       // "このデータはロックされています。\r\nロックを解除しないと削除できません。"
    static QString resultsRowText();      // "実績入力済みなので削除できません。"
    static QString goneRecordText();      // "このデータは既に削除されています。…"
    static QString allowanceRowText();    // "実績入力で手当が計上されているので削除できません"

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void afterDataSetOpen() override;
    // The record's times and vehicle rows; the contract period may ask.
    bool validate() override;
    // The record's count and header fields copied into the placement rows.
    bool prepareSave() override;
    // Links made for a new record that is dropped are cut again.
    void afterDiscard() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The remark phrase picker for a guard or vehicle row: the chosen phrase
    // into the row's BIKOU, then the next cell of its grid.
    void pickRowRemark(ds::ClientDataSet &rows, KanseiRowGrid *grid);
    void buildHeader(QWidget *header);
    void buildPages();
    void buildGuardGrid();
    void buildVehicleGrid();
    void buildLinkStrip();
    void buildLinkActions();
    void buildVehicleActions();
    void clearNewLinks();
    void showHeaderState();
    void applyPage(bool focus);
    bool confirmed() const;
    bool hasRecord() const;
    QVariant recordValue(const char *field) const;
    QDate recordDay() const;
    void postRows(ds::ClientDataSet &d);
    bool appendGuard(const QString &syainId, const QVariant &sortId);
    std::unique_ptr<TF_kansei_syain_list> placementPicker();
    void swapWith(int offset);
    void writeTime(const QString &text);
    void focusChanged(QWidget *old, QWidget *now);
    bool gridFocused() const;
    void copyRowAbove(KanseiRowGrid *grid);

    QString m_word;
    bool m_showing = false;
    FocusWatch m_focusWatch;
};

extern QPointer<TF_kansei_sub> F_kansei_sub;
