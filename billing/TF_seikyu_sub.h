#pragma once
#include "ui/StatementEditor.h"

#include <QPointer>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

class DBComboBox;
class DBComboEdit;
class DBEdit;
class DBMemo;
class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class TF_seikyu_sub_grid;
namespace ds { class Field; }

// The invoice editor "請求書": the invoice open in DM_db_seikyu (CDS_SEIKYU
// with its site headings, man-day lines and extra-item lines), reviewed and
// corrected in memory and saved by SEIKYU_COMMIT. The editor opens nothing
// itself and closes the four datasets when it closes.
//
// Calling protocol:
//     DM_db_seikyu->SEIKYU_OPEN("", "新規"); DM_db_seikyu->INS_INI(...);   // a new invoice, or
//     DM_db_seikyu->SEIKYU_OPEN(id, "編集");                               // an existing one
//     TF_seikyu_sub d(MainLink::window());
//     d.SetMode(EditDialog::Mode::New);                                     // "新規" green / "修正" red
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                                                // saved
// The mode only labels the window: it behaves the same either way.
//
// Window code lives in three files: this one's .cpp (frame, header, save,
// cancel, close, tax and locked display, navigation, dates, information
// dialogs), TF_seikyu_sub_grids.cpp (the three grids, their buttons and
// pickers, row insertion, deletion and moves, the unit price without tax,
// the work-kind list and the re-aggregation).
class TF_seikyu_sub : public StatementEditor {
    Q_OBJECT
public:
    explicit TF_seikyu_sub(QWidget *parent = nullptr);
    ~TF_seikyu_sub() override;

    // Opens the invoice key (empty: nothing) modally in DM_db_seikyu and the
    // editor on it; true when it was saved.
    static bool openInvoice(const QString &seikyuId, QWidget *parent = nullptr);

    // ---- Frame
    QToolBar *ToolBar1;
    DBEdit *DBE_SEIKYU_Y, *DBE_SEIKYU_M, *DBE_S_DATE, *DBE_E_DATE, *DBE_CUST_NAME, *DBE_BASYO_NAME;
    DBMemo *DBM_SEIKYUSAKI;
    DBEdit *DBE_SEIKYU_TANTO, *DBE_SEIKYU_NO;
    DBComboBox *DBCB_TAX_KUBUN, *DBCB_TAX_OUT, *DBCB_HASU_SYORI;
    DBComboEdit *DBE_HAKKO_DATE, *DBE_NYUKIN_YOTEI;
    QCheckBox *CB_SUMI_FLG, *CB_SAIHAKKO_FLG;
    // Totals of the first page.
    DBEdit *DBE_S_BE_NEBIKI, *DBE_S_SYOKEI, *DBE_S_SYOKEI_HIKAZEI, *DBE_TAX_RITSU, *DBE_S_TAX, *DBE_S_AF_NEBIKI,
        *DBE_S_GOKEI, *DBE_BIKOU2;
    QLabel *L_TAX;
    QCheckBox *CB_TAX_MANUAL_FLG;
    DBMemo *DBM_BIKOU;
    // Pages and grids.
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    TF_seikyu_sub_grid *RxDBGrid1, *RxDBGrid2, *RxDBGrid3;
    DBEdit *DBE_GENBA_NAME1, *DBE_GENBA_NAME2, *DBE_KIHON_KIN, *DBE_HAYADE_KIN, *DBE_ZANGYO_KIN, *DBE_NINKU_KIN,
        *DBE_BETTO_KIN;
    QLabel *L_GENBA_NAME1, *L_GENBA_NAME2;
    QMenu *PM_S_MIDASHI, *PM_S_NINKU, *PM_S_BETTO;

    // ---- Actions (A_COMMIT, A_CANCEL and A_LIST come with the dialog)
    QAction *A_INSERT, *A_DELETE, *A_SYUKEI, *A_JISSEKI_GENBA, *A_CONFIG, *A_PRINT, *A_EXCEL, *A_COPY;
    QAction *A_CUST_INFO, *A_BASYO_INFO, *A_GENBA_INFO;
    QAction *A_FIRST, *A_PRIOR, *A_NEXT, *A_LAST, *A_REC_COUNT;
    QAction *A_HAKKO_DATE, *A_NYUKIN_YOTEI, *A_LOCK, *A_TAX_MODE_CHANGE;
    QAction *A_INSERT_S_MIDASHI, *A_INSERT_S_NINKU, *A_INSERT_S_BETTO, *A_UP_S_MIDASHI, *A_DOWN_S_MIDASHI;
    QAction *A_GENBA_LIST, *A_BETTO_LIST, *A_PIC_LIST, *A_NINKU_DATE, *A_BETTO_DATE;
    QAction *A_CALC_TANKA_NUKI, *A_CALC_TANKA_NUKI_ONOFF;

    // ---- State
    bool CloseCheckFlg() const { return CloseChkFlg(); }
    bool KeyRightFlg = false;
    int MidashiStartField = 2, NinkuStartField = 2, BettoStartField = 2;
    // The locked display is on (decided once at showing).
    bool locked() const;

    // ---- Window (this file)
    // Drops the edits of every dataset; the window then closes without a question.
    void CancelAndClose();
    void A_LISTExecute();
    void A_LOCKExecute();
    void A_TAX_MODE_CHANGEExecute();
    void A_REC_COUNTExecute();
    void PageControl1Change(int index);
    void A_HAKKO_DATEExecute();
    void A_NYUKIN_YOTEIExecute();
    void A_CUST_INFOExecute();
    void A_BASYO_INFOExecute();
    void A_GENBA_INFOExecute();
    // The result entry by site of the current heading over the invoice period.
    void A_JISSEKI_GENBAExecute();
    void CB_TAX_MANUAL_FLGClick();
    void CB_SAIHAKKO_FLGClick();
    void DS_SEIKYUDataChange(const ds::Field &field);

    // ---- Grids (TF_seikyu_sub_grids.cpp)
    void A_INSERTExecute();
    void A_INSERT_S_MIDASHIExecute();
    void A_INSERT_S_NINKUExecute();
    void A_INSERT_S_BETTOExecute();
    void A_DELETEExecute();
    void A_UP_S_MIDASHIExecute();
    void A_DOWN_S_MIDASHIExecute();
    void A_GENBA_LISTExecute();
    void A_BETTO_LISTExecute();
    void A_PIC_LISTExecute();
    void A_NINKU_DATEExecute();
    void A_BETTO_DATEExecute();
    void A_CALC_TANKA_NUKIExecute();
    void A_CALC_TANKA_NUKI_ONOFFExecute();
    // The print settings of the invoice (TF_seikyu_p_option), unsaved.
    void A_CONFIGExecute();
    void A_PRINTExecute();
    void A_EXCELExecute();
    // Opens a written workbook with the desktop's default program (tests
    // replace it); its failure is ignored.
    static inline std::function<bool(const QString &)> OpenWorkbook;
    void A_SYUKEIExecute();
    void RxDBGrid1EditButtonClick();
    void RxDBGrid2EditButtonClick();
    void RxDBGrid3EditButtonClick();
    // The two lines a cell draws (BETTO_KIN over its tax-exempt part, a
    // line's date over its weekday); empty for a cell of one line.
    QStringList cellLines(const TF_seikyu_sub_grid *grid, const QModelIndex &index) const;
    // The work kinds of the site for the man-day grid's pick list.
    QStringList PicList() const { return m_workKinds; }

    // The unit price without tax of a price including tax at rate percent,
    // in whole yen by the rounding mode (nothing at −100 %).
    static std::optional<qint64> priceWithoutTax(const QVariant &price, const QVariant &rate, const QString &HASU_SYORI);

    // Messages.
    static QString noIssueDateText();       // "発行日を入力して下さい。"
    static QString noPaymentDateText();     // "入金予定日を入力して下さい。"
    static QString printedText();           // "印刷済みです。登録してください。"
    static QString deleteHeadingText();     // "選択している行とその内訳を削除します。よろしいですか？"
    static QString deleteLineText();        // "選択している行を削除します。よろしいですか？"
    static QString priceQuestionText();     // "単価を税抜金額に変換します。よろしいですか？"

protected:
    // F4 of this window.
    void listCommand() override { A_LISTExecute(); }
    void statementShown() override { FormShow(); }
    // Both dates of the header.
    bool validate() override;
    // Every amount within twelve digits, refused by name.
    bool prepareSave() override;
    // The issued mark of the check box into the invoice.
    void beforeStore() override;
    // The controls' texts reach the invoice; a printed invoice of a locking
    // company refuses to be dropped.
    bool mayDiscard() override;

private:
    // Building.
    void buildActions();
    QWidget *buildHeader();
    QWidget *buildTotals();
    void buildGrids();
    QWidget *navigationBar();
    void FormShow();
    void applyTaxKubun();
    void applyTaxOut();
    bool writeControls();
    void saveGridLayout(TF_seikyu_sub_grid *grid) const;
    QString layoutPath(int n) const;
    void pickHeaderDate(DBComboEdit *edit, const QString &field, const QString &caption);
    void moveHeading(void (ds::ClientDataSet::*step)());
    // Rows.
    bool companyLocked() const;
    QVariant invoiceValue(const char *field) const;
    QVector<QVariant> rowValues(const ds::ClientDataSet &d, int start) const;
    void writeRowValues(ds::ClientDataSet &d, int start, const QVector<QVariant> &values);
    void clearRowValues(ds::ClientDataSet &d, int start, bool keepLink);
    void insertRow(ds::ClientDataSet &d, TF_seikyu_sub_grid *grid, int start, bool heading);
    void swapHeading(int offset);
    void pickLineDate(ds::ClientDataSet &d, TF_seikyu_sub_grid *grid);
    bool startRowEdit(ds::ClientDataSet &d);
    void writePickedKey(ds::ClientDataSet &d, const QString &field, const QVariant &key, TF_seikyu_sub_grid *grid);
    TF_seikyu_sub_grid *focusedGrid() const;
    bool drawTwoLines(QPainter *p, const QRect &rect, const QModelIndex &index, TF_seikyu_sub_grid *grid);

    int m_page = 0;
    QStringList m_workKinds;
    QList<QPair<ds::Field *, std::function<void(ds::Field &)>>> m_wrapped;
};

extern QPointer<TF_seikyu_sub> F_seikyu_sub;
