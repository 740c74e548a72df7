#pragma once
#include "CodePicker.h"

#include "core/AmountCheck.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TDM_db_m;
namespace fb { class Connection; }

// Data module of billing (DM_db_seikyu): the open invoice (CDS_SEIKYU with
// its site headings CDS_S_MIDASHI, man-day lines CDS_S_NINKU and extra-item
// lines CDS_S_BETTO), the list and scratch sets of the billing windows and
// the module state those windows leave here.
//
// The invoice rules live in the datasets' events, so every window and run
// that edits an invoice gets them: record defaults, code, date and time entry
// (billing/SeikyuRecords.cpp) and the amount, tax and total handlers
// (billing/SeikyuAmounts.cpp; arithmetic in billing/SeikyuRules). A handler
// that assigns a field runs that field's own handler at once; the order of
// the assignments is part of the behaviour.
//
// The lines of a heading are the rows of CDS_S_NINKU and CDS_S_BETTO that
// carry its S_LINK_ID; while a heading is current the line sets are filtered
// to it. Nothing is written to the database here.
class TDM_db_seikyu : public QObject {
    Q_OBJECT
public:
    // On DM_db_m's business connection.
    explicit TDM_db_seikyu(QObject *parent = nullptr);
    explicit TDM_db_seikyu(TDM_db_m &dm, QObject *parent = nullptr);
    ~TDM_db_seikyu() override;

    TDM_db_m &dm() const { return m_dm; }
    fb::Connection &connection() const;

private:
    TDM_db_m &m_dm;

public:
    // ---------------------------------------------------------------------
    // The open invoice. DSP_SEIKYU writes the invoice's operation-log rows
    // when saves come.
    ds::Provider DSP_SEIKYU;
    ds::Provider DSP_S_MIDASHI;
    ds::Provider DSP_S_NINKU;
    ds::Provider DSP_S_BETTO;
    // CUST_CD, CUST_NAME, BASYO_CD, BASYO_NAME, YUBIN, ADDRESS1..5 (lookups).
    ds::ClientDataSet CDS_SEIKYU{QStringLiteral("SELECT * FROM T_SEIKYU WHERE SEIKYU_ID = :SEIKYU_ID"), &DSP_SEIKYU};
    // GENBA_CD, GENBA_NAME, GENBA_WORK, KIHON_KIN, HAYADE_KIN, ZANGYO_KIN
    // (internal); SUM_KIN_TOTAL, SUM_BETTO_KIN_HIKAZEI over all headings.
    ds::ClientDataSet CDS_S_MIDASHI{
        QStringLiteral("SELECT * FROM T_S_MIDASHI WHERE SEIKYU_ID = :SEIKYU_ID ORDER BY S_MIDASHI_ID"), &DSP_S_MIDASHI};
    // KIN_TOTAL, ZANGYO_JIKAN_KEI, ZANGYO_KIN_KEI, ZANGYO_JIKAN_KEI_TOTAL
    // (calculated) and their sums over the current heading's lines.
    ds::ClientDataSet CDS_S_NINKU{
        QStringLiteral("SELECT * FROM T_S_NINKU WHERE SEIKYU_ID = :SEIKYU_ID ORDER BY S_NINKU_ID"), &DSP_S_NINKU};
    // BETTO_CD, BETTO_NAME (lookups).
    ds::ClientDataSet CDS_S_BETTO{
        QStringLiteral("SELECT * FROM T_S_BETTO WHERE SEIKYU_ID = :SEIKYU_ID ORDER BY S_BETTO_ID"), &DSP_S_BETTO};

    // ---------------------------------------------------------------------
    // List and scratch sets; their users set the statements.
    ds::Provider DSP_VIEW;
    // Invoice list and search: the invoice columns with the joined client,
    // destination and category columns; SORT_COLUMN (internal) and
    // SUM_S_GOKEI. A close drops the sort.
    ds::ClientDataSet CDS_Q_SEIKYU{QStringLiteral("SELECT * FROM T_SEIKYU"), &DSP_VIEW};
    ds::ClientDataSet CDS_SEIKYU_SEARCH{QStringLiteral("SELECT * FROM T_SEIKYU"), &DSP_VIEW};
    // Invoices offered for printing; CHOICE (internal) marks the chosen ones.
    ds::ClientDataSet CDS_SEIKYU_PRINT{QString(), &DSP_VIEW};
    // Scratch rows of the summary sheet (opens empty).
    ds::ClientDataSet CDS_M_PRINT_TMP{
        QStringLiteral("SELECT S_MIDASHI_ID FROM T_S_MIDASHI WHERE S_MIDASHI_ID IS NULL ORDER BY S_MIDASHI_ID"),
        &DSP_VIEW};
    // Sites, placement-row groups and extra items read by the aggregation.
    ds::ClientDataSet CDS_MIDASHI_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_NINKU_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_BETTO_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_ALREADY{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_TMP2{QString(), &DSP_VIEW};

    // ---------------------------------------------------------------------
    // Payments (billing/NyukinRecords.cpp). A payment slip is the T_NYUKIN
    // rows sharing one N_GROUP_ID (decimal text); NYUKIN_ID follows the
    // ten-digit key rule.
    ds::Provider DSP_NYUKIN;
    // The lines of the slip NGroupId; CUST_CD, CUST_NAME, BASYO_CD,
    // BASYO_NAME (lookups), SUM_NYUKIN_TOTAL.
    ds::ClientDataSet CDS_NYUKIN{
        QStringLiteral("SELECT * FROM T_NYUKIN WHERE N_GROUP_ID = :N_GROUP_ID ORDER BY NYUKIN_ID"), &DSP_NYUKIN};
    // Payments list: the T_NYUKIN columns with the joined codes and names,
    // SORT_COLUMN (internal) and SUM_NYUKIN_TOTAL; the list sets the query.
    ds::ClientDataSet CDS_Q_NYUKIN{QString(), &DSP_VIEW};
    // Receivables, filled row by row in memory by their window; the query
    // only gives the shape. MISYU = S_GOKEI - N_GOKEI, null when 0.
    ds::ClientDataSet CDS_MISYU{
        QStringLiteral("SELECT SEIKYU_ID FROM T_SEIKYU WHERE SEIKYU_ID IS NULL"), &DSP_VIEW};
    // Expected payments, one row per client (their window declares the rest).
    ds::ClientDataSet CDS_NYUKIN_YOTEI{QString(), &DSP_VIEW};
    // Sales ledger of one client (billing/SalesLedger.cpp): issued invoices
    // (SORT_ID 0, MEISAI_ID "0000000000") and payment lines (SORT_ID 1,
    // SEIKYU_ID the slip number, MEISAI_ID the line key) after the
    // carried-forward line (SORT_ID -9999, "繰越残高"); ZANDAKA (internal)
    // the running balance in the active order.
    ds::ClientDataSet CDS_URIAGETYO{QString(), &DSP_VIEW};
    // Fills CDS_URIAGETYO for a client over [StartDate, EndDate] (days):
    // "日付順" orders by date, any other word by billing month first. The
    // carried-forward balance is the opening balance plus the issued
    // invoices less every payment before StartDate; the cursor ends on the
    // last line.
    void URIAGETYO_CALC(const QString &CustId, const QString &SortKind, const QDate &StartDate, const QDate &EndDate);
    static QString carriedForwardText();   // "繰越残高"
    static constexpr int CarriedForwardSortId = -9999;
    inline static const QString SQLSP_NYUKIN_ID = QStringLiteral("STR_GET_NYUKIN_ID");
    inline static const QString SQLSP_N_GROUP_ID = QStringLiteral("STR_GET_N_GROUP_ID");
    // The slip values NYUKIN_COMMIT writes on every line of the slip.
    inline static const QString SQLQ_NYUKIN_UPDATE = QStringLiteral(
        "UPDATE T_NYUKIN SET CUST_ID = :CUST_ID, C_SYOZOKU_ID = :SYOZOKU_ID, NYUKIN_DATE = :NYUKIN_DATE,"
        " SEIKYU_Y = :SEIKYU_Y, SEIKYU_M = :SEIKYU_M WHERE N_GROUP_ID = :N_GROUP_ID");
    // The nine payment kinds in list order: four of money received, then
    // five deductions. Every kind counts as paid against a balance.
    static const QStringList &NyukinKinds();
    // A new slip number: NEW_ID of STR_GET_N_GROUP_ID as plain decimal text.
    QString newSlipNumber();

    // The client of the slip being edited, as the slip editor shows it; the
    // destination entry restricts its picker to it and the log rows name it.
    // A slip editor sets it while it exists and clears it when it goes.
    QString NyukinCustCd;
    QString NyukinCustName;
    void SetNyukinCustomer(const QString &code, const QString &name)
    {
        NyukinCustCd = code;
        NyukinCustName = name;
    }
    // The destination picker of a line's code entry, restricted to a client
    // key ("" lists every destination). Registered by the windows.
    std::function<std::unique_ptr<CodePicker>(const QString &custId)> nyukinBasyoPicker;

    // Saves the slip NGroupId: its pending lines, then the slip values on
    // every line (the day of NyukinDate only). One transaction with the log.
    bool NYUKIN_COMMIT(int SeikyuY, int SeikyuM, const QDateTime &NyukinDate, const QString &CustId,
                       const QString &SyozokuId);
    // Deletes every line of a slip, one "削除" log row each with LogText.
    bool NYUKIN_DELETE(const QString &NGroupId, const QString &LogText);
    void CDS_NYUKINNewRecord();
    // Refuses a kind that is not exactly one of the nine (warning, then the
    // post is abandoned silently).
    void CDS_NYUKINBeforePost();
    void CDS_NYUKINBASYO_IDSetText(ds::Field &field, const QString &text);
    void DSP_NYUKINBeforeUpdateRecord(const ds::UpdateRow &row, ds::UpdateKind kind);
    void CDS_MISYUCalcFields();
    static QString badKindText();   // "入金種別はリストから選択してください。"

    // Commands. SQLQ_GENBA is read by SEIKYU_OPEN; SQLQ_ALREADY finds the
    // invoices of BASYO_ID whose period overlaps [S_DATE, E_DATE].
    ds::ClientDataSet SQLQ_GENBA{QStringLiteral("SELECT * FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"), &DSP_VIEW};
    ds::ClientDataSet SQLQ_ALREADY{
        QStringLiteral("SELECT SEIKYU_ID, SUMI_FLG, LOCK_FLG FROM T_SEIKYU WHERE BASYO_ID = :BASYO_ID AND"
                       " ((S_DATE >= :S_DATE AND S_DATE <= :E_DATE) OR (E_DATE >= :S_DATE AND E_DATE <= :E_DATE)"
                       " OR (S_DATE < :S_DATE AND E_DATE > :E_DATE))"),
        &DSP_VIEW};
    ds::ClientDataSet SQLQ_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_TMP2{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_DELETE{QString(), &DSP_VIEW};

    // Key procedures (each returns NEW_ID).
    inline static const QString SQLSP_SEIKYU_ID = QStringLiteral("STR_GET_SEIKYU_ID");
    inline static const QString SQLSP_S_MIDASHI_ID = QStringLiteral("STR_GET_S_MIDASHI_ID");
    inline static const QString SQLSP_S_LINK_ID = QStringLiteral("STR_GET_S_LINK_ID");
    inline static const QString SQLSP_S_NINKU_ID = QStringLiteral("STR_GET_S_NINKU_ID");
    inline static const QString SQLSP_S_BETTO_ID = QStringLiteral("STR_GET_S_BETTO_ID");
    // The procedure's NEW_ID (errors reach the caller).
    qint64 newId(const QString &procedure);

    // The mask through which JOBAN and GEBAN are typed.
    inline static const QString TimeMask = QStringLiteral("!99:99:99;1;_");

    // ---------------------------------------------------------------------
    // Module state; each setter only stores its argument.
    int SeikyuY = 0;
    int SeikyuM = 0;
    QString NGroupId;
    bool SyukeiFlg = false;   // aggregation running: line posts leave the heading alone
    void SetSeikyuY(int y) { SeikyuY = y; }
    void SetSeikyuM(int m) { SeikyuM = m; }
    void SetNGroupId(const QString &id) { NGroupId = id; }
    void SetSyukeiFlg(bool on) { SyukeiFlg = on; }

    // The pickers of the code fields (site, extra item), registered by the
    // windows (billing::installPickers). Without one a typed code that is not
    // taken at once clears the field.
    std::function<std::unique_ptr<CodePicker>()> sitePicker;
    std::function<std::unique_ptr<CodePicker>()> bettoPicker;

    // ---------------------------------------------------------------------
    // Opens one invoice with its headings and lines. Mode "新規" appends a
    // new invoice; any other mode posts every heading (recomputing the
    // totals) and leaves CDS_SEIKYU in edit.
    void SEIKYU_OPEN(const QString &SEIKYU_ID, const QString &mode);

    // ---------------------------------------------------------------------
    // Building an invoice from the work results (billing/SeikyuAggregation.cpp).
    // Fills the appended CDS_SEIKYU record with its keys, period, billing
    // month and the company's and destination's defaults (left unposted).
    void INS_INI(const QString &CUST_ID, const QString &BASYO_ID, const QDate &S_DATE, const QDate &E_DATE,
                 int SEIKYU_Y, int SEIKYU_M);
    // Rebuilds the man-day lines, the extra-item lines or both (then the
    // headings too) of the open invoice from the placement rows, the sites'
    // monthly items and the control records' items of the period; unsaved.
    void S_KANSEI_SYUKEI(const QString &CUST_ID, const QString &BASYO_ID, const QString &GENBA_ID,
                         const QDate &S_DATE, const QDate &E_DATE, bool ninku, bool betto);

    // ---------------------------------------------------------------------
    // Writes (billing/SeikyuWrites.cpp). Each runs in one read-committed
    // transaction with its operation-log rows, shows nothing and returns
    // False, with everything rolled back, on any failure or while another
    // transaction is open.
    // Saves the open invoice and rewrites the billed marks of its sites over
    // its period; the datasets keep their changes pending until the commit.
    bool SEIKYU_COMMIT();
    bool SEIKYU_DELETE(const QString &SeikyuId, const QString &CallerName);
    bool SEIKYU_LOCK_ON(const QString &SeikyuId);
    bool SEIKYU_LOCK_OFF(const QString &SeikyuId);
    bool SEIKYU_SUMI_UPDATE(const QString &SeikyuId, bool Issued);
    // The invoices marked in one transaction: all of them or none (the
    // refused or conflicting one in LastSaveFailure).
    bool SEIKYU_SUMI_UPDATE_ALL(const QStringList &keys, bool Issued);
    // The log row of each invoice row DSP_SEIKYU applies.
    void DSP_SEIKYUBeforeUpdateRecord(const ds::UpdateRow &row, ds::UpdateKind kind);

    // Field text events.
    void DATESetText(ds::Field &field, const QString &text);
    void CDS_S_NINKUJOBANSetText(ds::Field &field, const QString &text);
    QString GENBA_IDGetText(const ds::Field &field) const;
    void GENBA_IDSetText(ds::Field &field, const QString &text);
    QString CDS_S_BETTOBETTO_IDGetText(const ds::Field &field) const;
    void CDS_S_BETTOBETTO_IDSetText(ds::Field &field, const QString &text);
    // The destination's code of a payment line's BASYO_ID.
    QString BASYO_IDGetText(const ds::Field &field) const;
    void CDS_S_BETTOKAZEI_KUBUNSetText(ds::Field &field, const QString &text);

    // Headings on screen.
    void CDS_S_MIDASHIBeforeScroll();
    void CDS_S_MIDASHIAfterScroll();

    // ---------------------------------------------------------------------
    // Amounts, tax and totals.
    // The invoice's rounding of a fixed-point value to whole yen.
    qint64 round(qint64 x4) const;
    // Subtotal, tax-exempt subtotal, tax (unless manual) and total of the
    // open invoice from its headings; leaves CDS_SEIKYU in edit.
    void CALC_S_TOTAL();
    void CDS_S_NINKUCalcFields();
    void CDS_S_NINKUAfterPost();
    void CDS_S_BETTOSUChange();
    void CDS_S_BETTOBETTO_IDChange();
    void CDS_S_BETTOAfterPost();
    void CDS_S_MIDASHININKU_KINChange();
    void CDS_S_MIDASHIGENBA_IDChange();
    void CDS_S_MIDASHIBeforePost();
    void CDS_S_MIDASHIAfterPost();
    void CDS_SEIKYUS_TAXChange();
    void CDS_SEIKYUS_BE_NEBIKIChange() { CALC_S_TOTAL(); }
    void CDS_SEIKYUHASU_SYORIChange() { CALC_S_TOTAL(); }
    void CDS_SEIKYUTAX_RITSUChange() { CALC_S_TOTAL(); }
    void CDS_SEIKYUTAX_KUBUNChange();
    void CDS_SEIKYUTAX_OUTChange();

    // Messages of the handlers.
    // Every amount of the open invoice within the amount range; else the
    // warning naming the first one past by its column, and false
    // (SEIKYU_COMMIT checks it too).
    // The row refused is made current first (its heading, then the line).
    bool AMOUNTS_IN_RANGE();
    // The same refusal unshown (empty when every amount is within the range).
    QString amountPastRangeText() const;
    amounts::Refusal amountPastRange(bool everyRow = false) const;
    // A refused row in the window's words: "見出し 2（site）の人工 3 行目".
    QString rowName(const amounts::Row &row) const;
    // An invoice with a held amount (a line or a total past the range) is
    // neither printed nor exported: the warning naming the first one, its row
    // made current, and false.
    bool PRINTABLE();
    // Makes a row the current one of its dataset, a line under its heading.
    void SHOW_REFUSED_ROW(const amounts::Row &row);
    static QString badTimeText();             // "入力した値は時刻として正しくありません。"
    static QString noDiscountBeforeTaxText(); // "税込金額の場合は税前値引は使用できません。…"
    static QString noDiscountAfterTaxText();  // "税抜き合計の場合は税後値引は使用できません。…"
    QString siteRequiredText() const;         // "金額発生時は" + site word + "を選択してください。"

private:
    // The company record's value of a field (DM_db_lookup's copy, else the table).
    QVariant companyValue(const QString &field) const;
    // "1" or null on the three deployment tables for one site over [from, to].
    void markSite(const QVariant &GENBA_ID, const QDate &from, const QDate &to, const QVariant &mark);
    // The marks of every site heading of a stored invoice.
    void markStoredInvoice(const QString &SeikyuId, const QVariant &mark);
    // Client name, "　" and SEIKYU_NO of a stored invoice ("" without the row).
    QString logTextOf(const QString &SeikyuId);
    bool lockTo(const QString &SeikyuId, const QVariant &mark);
    // A typed code through the registered picker: the key found or chosen.
    std::optional<QString> pickCode(const std::function<std::unique_ptr<CodePicker>()> &factory,
                                    const QString &text);
};

extern TDM_db_seikyu *DM_db_seikyu;
