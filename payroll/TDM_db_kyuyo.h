#pragma once
#include "KyuyoRules.h"

#include "core/AmountCheck.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>
#include <optional>

class TDM_db_m;
namespace fb { class Connection; struct RefusedColumn; }

// Data module of payroll (DM_db_kyuyo): the open pay statement (CDS_KYUYO
// with its day lines, per-job and per-day allowances, per-date allowance
// sums, monthly allowances, deductions and settled advances) and the module
// state the payroll windows leave here.
//
// The pay rules live in the datasets' events, so every window and run that
// edits a statement gets them: record defaults, checks before a post, code,
// date and time entry (payroll/KyuyoRecords.cpp), the day-line calculation,
// the allowance rates and the statement totals (payroll/KyuyoCalc.cpp, the
// arithmetic in payroll/KyuyoRules). A handler that assigns a field runs that
// field's own handler at once. Nothing is written to the database here.
class TDM_db_kyuyo : public QObject {
    Q_OBJECT
public:
    // On DM_db_m's business connection.
    explicit TDM_db_kyuyo(QObject *parent = nullptr);
    explicit TDM_db_kyuyo(TDM_db_m &dm, QObject *parent = nullptr);
    ~TDM_db_kyuyo() override;

    TDM_db_m &dm() const { return m_dm; }
    fb::Connection &connection() const;

private:
    TDM_db_m &m_dm;

public:
    // ---------------------------------------------------------------------
    // The open statement; each dataset is opened with KYUYO_ID.
    ds::Provider DSP_KYUYO;
    ds::Provider DSP_KYUYO_MEISAI;
    ds::Provider DSP_TEATE_MEISAI;
    ds::Provider DSP_K_TEATE_HI;
    ds::Provider DSP_TSUKI_TEATE;
    ds::Provider DSP_KYUYO_KOJO;
    ds::Provider DSP_KYUYO_KARIBARAI;
    ds::Provider DSP_VIEW;
    // SYAIN_CD, SYAIN_NAME, SHIKYU_KUBUN, SYOZOKU_CD, SYOZOKU_NAME (lookups).
    ds::ClientDataSet CDS_KYUYO{QStringLiteral("SELECT * FROM T_KYUYO WHERE KYUYO_ID = :KYUYO_ID"), &DSP_KYUYO};
    // Day lines. CUST_CD, CUST_NAME, BASYO_CD, BASYO_NAME (lookups); GENBA_CD,
    // GENBA_NAME, GENBA_WORK, TEATE_TANKA, F_ZANGYO_JIKAN, F_ZANGYO_KIN
    // (worked out from the row, never stored); the sums SUM_KIHON_JIKAN,
    // SUM_HAYADE_JIKAN, SUM_ZANGYO_JIKAN, SUM_SHINYA_JIKAN,
    // SUM_ZANGYO60_JIKAN, SUM_ZANGYO60_KIN.
    ds::ClientDataSet CDS_KYUYO_MEISAI{
        QStringLiteral("SELECT * FROM T_KYUYO_MEISAI WHERE KYUYO_ID = :KYUYO_ID ORDER BY K_MEISAI_ID"),
        &DSP_KYUYO_MEISAI};
    // Per-job ("業務別") and per-day ("日別") allowances. CUST_, BASYO_ and
    // TEATE_ lookups with CHINGIN_KUBUN, KIKAN_KUBUN, KAZEI_KUBUN; GENBA_CD,
    // GENBA_NAME (from the row); PRINT_FLG (internal).
    ds::ClientDataSet CDS_TEATE_MEISAI{
        QStringLiteral("SELECT * FROM T_KYUYO_TEATE2 WHERE KYUYO_ID = :KYUYO_ID ORDER BY MEISAI_DATE, KUBUN, K_TEATE_ID2"),
        &DSP_TEATE_MEISAI};
    // Allowance sums per date; TEATE_TANKA_HI (calculated) = IN_KIN per
    // prescribed hour of a day.
    ds::ClientDataSet CDS_K_TEATE_HI{QStringLiteral("SELECT * FROM T_KYUYO_TEATE_HI WHERE KYUYO_ID = :KYUYO_ID"),
                                     &DSP_K_TEATE_HI};
    // Monthly allowances; the TEATE_ lookups and SUM_KINGAKU.
    ds::ClientDataSet CDS_TSUKI_TEATE{
        QStringLiteral("SELECT * FROM T_KYUYO_TEATE WHERE KYUYO_ID = :KYUYO_ID ORDER BY K_TEATE_ID"), &DSP_TSUKI_TEATE};
    // Deductions; KOJO_CD, KOJO_NAME (lookups) and SUM_KINGAKU.
    ds::ClientDataSet CDS_KYUYO_KOJO{
        QStringLiteral("SELECT * FROM T_KYUYO_KOJO WHERE KYUYO_ID = :KYUYO_ID ORDER BY K_KOJO_ID"), &DSP_KYUYO_KOJO};
    // Settled advances; SUM_KINGAKU.
    ds::ClientDataSet CDS_KYUYO_KARIBARAI{
        QStringLiteral("SELECT * FROM T_KYUYO_KARIBARAI WHERE KYUYO_ID = :KYUYO_ID ORDER BY KARI_DATE"),
        &DSP_KYUYO_KARIBARAI};

    // The statements of SYAIN_ID whose period overlaps [S_DATE, E_DATE].
    ds::ClientDataSet SQLQ_ALREADY{
        QStringLiteral("SELECT KYUYO_ID, SUMI_FLG, LOCK_FLG FROM T_KYUYO WHERE SYAIN_ID = :SYAIN_ID AND"
                       " ((S_DATE >= :S_DATE AND S_DATE <= :E_DATE) OR (E_DATE >= :S_DATE AND E_DATE <= :E_DATE)"
                       " OR (S_DATE < :S_DATE AND E_DATE > :E_DATE))"),
        &DSP_VIEW};
    // The statements of SYAIN_ID for exactly [S_DATE, E_DATE]: the database
    // holds one at most, whatever the company's pay data lock.
    ds::ClientDataSet SQLQ_SAME_PERIOD{
        QStringLiteral("SELECT KYUYO_ID FROM T_KYUYO WHERE SYAIN_ID = :SYAIN_ID AND S_DATE = :S_DATE AND E_DATE = :E_DATE"),
        &DSP_VIEW};
    // The statement list: every T_KYUYO column with the guard's SYAIN_CD,
    // SYAIN_NAME, KYUYO_CODE, SHIKYU_KUBUN and the affiliation's SYOZOKU_CD,
    // SYOZOKU_NAME (the list window sets the statement); SORT_COLUMN and the
    // sums SUM_HI_TEATE_TOTAL, SUM_TSUKI_TEATE_TOTAL, SUM_HIKAZEI_KEI,
    // SUM_SHIKYU_KEI, SUM_KOJO_KEI, SUM_KARI_KEI, SUM_SASHIHIKI_KEI.
    ds::ClientDataSet CDS_Q_KYUYO{QStringLiteral("SELECT * FROM T_KYUYO"), &DSP_VIEW};
    // The sums of the list, in column order.
    static const QStringList &listSumFields();
    // The statement search: the fields of CDS_Q_KYUYO (the search window sets
    // the statement).
    ds::ClientDataSet CDS_KYUYO_SEARCH{QStringLiteral("SELECT * FROM T_KYUYO"), &DSP_VIEW};
    // Scratch rows of a run (its user sets the statement).
    ds::ClientDataSet CDS_TMP{QString(), &DSP_VIEW};

    // Scratch rows of the aggregation (its user sets the statement).
    ds::ClientDataSet CDS_KYUYO_MEISAI_TMP{QString(), &DSP_VIEW};
    // Per deduction type (all of T_KOJO by KOJO_ID) KOJO_ID, KOJO_NAME and
    // the sum of the statement's T_KYUYO_KOJO amounts of that type, null
    // without one; the key "" gives the types alone.
    inline static const QString SQLQ_KOJO_PRINT = QStringLiteral(
        "SELECT K.KOJO_ID, K.KOJO_NAME, SUM(KK.KINGAKU) AS KINGAKU FROM T_KOJO K"
        " LEFT JOIN T_KYUYO_KOJO KK ON KK.KOJO_ID = K.KOJO_ID AND KK.KYUYO_ID = :KYUYO_ID"
        " GROUP BY K.KOJO_ID, K.KOJO_NAME ORDER BY K.KOJO_ID");

    // Key procedures (each returns NEW_ID).
    inline static const QString SQLSP_KYUYO_ID = QStringLiteral("STR_GET_KYUYO_ID");
    inline static const QString SQLSP_K_MEISAI_ID = QStringLiteral("STR_GET_K_MEISAI_ID");
    inline static const QString SQLSP_K_TEATE_ID = QStringLiteral("STR_GET_K_TEATE_ID");
    inline static const QString SQLSP_K_TEATE_ID2 = QStringLiteral("STR_GET_K_TEATE_ID2");
    inline static const QString SQLSP_K_TEATE_HI_ID = QStringLiteral("STR_GET_K_TEATE_HI_ID");
    inline static const QString SQLSP_K_KOJO_ID = QStringLiteral("STR_GET_K_KOJO_ID");
    inline static const QString SQLSP_K_KARI_ID = QStringLiteral("STR_GET_K_KARI_ID");

    // ---------------------------------------------------------------------
    // Print selection and CSV export (payroll/KyuyoCsvRecords.cpp).
    // The listed statements offered for printing or export (the list's
    // statement and values): the list's fields, the guard's YUBIN and
    // ADDRESS1..ADDRESS5 (lookups), CHOICE ("●" when chosen; internal),
    // FUTSU_ZANGYO_JIKAN and CHIKOKU_SOTAI_JIKAN (calculated).
    ds::ClientDataSet CDS_KYUYO_PRINT{QStringLiteral("SELECT * FROM T_KYUYO"), &DSP_VIEW};
    // The export's chosen columns, in file order (saved by where-all).
    ds::Provider DSP_KYUYO_CSV_LIST;
    ds::ClientDataSet CDS_KYUYO_CSV_LIST{QStringLiteral("SELECT * FROM T_KYUYO_CSV_LIST ORDER BY CSV_ID"),
                                         &DSP_KYUYO_CSV_LIST};
    // The items that can be chosen: statement items, per-day and monthly
    // allowance types, deduction types; CSV_FLG ("●" while chosen; internal).
    ds::ClientDataSet CDS_KYUYO_NAME_LIST{QString(), &DSP_VIEW};
    static QString nameListQuery();
    // The hour sums of one statement's day lines per NISSU_KUBUN (the writer
    // sets the statement); FUTSU_ZANGYO_JIKAN, CHIKOKU_SOTAI_JIKAN and
    // NISSU_KUBUN_STR (calculated).
    ds::ClientDataSet CDS_JIKAN_CSV{QString(), &DSP_VIEW};
    // Sums of one statement's amounts per allowance or deduction type, with
    // the largest line of each (a held line holds the sum).
    inline static const QString SQLQ_TEATE_HI_CSV = QStringLiteral(
        "SELECT TEATE_ID, SUM(KINGAKU) AS KINGAKU, MAX(ABS(KINGAKU)) AS LARGEST_LINE FROM T_KYUYO_TEATE2 WHERE KYUYO_ID = :KYUYO_ID"
        " GROUP BY TEATE_ID ORDER BY TEATE_ID");
    inline static const QString SQLQ_TEATE_TSUKI_CSV = QStringLiteral(
        "SELECT TEATE_ID, SUM(KINGAKU) AS KINGAKU, MAX(ABS(KINGAKU)) AS LARGEST_LINE FROM T_KYUYO_TEATE WHERE KYUYO_ID = :KYUYO_ID"
        " GROUP BY TEATE_ID ORDER BY TEATE_ID");
    inline static const QString SQLQ_KOJO_CSV = QStringLiteral(
        "SELECT KOJO_ID, SUM(KINGAKU) AS KINGAKU, MAX(ABS(KINGAKU)) AS LARGEST_LINE FROM T_KYUYO_KOJO WHERE KYUYO_ID = :KYUYO_ID"
        " GROUP BY KOJO_ID ORDER BY KOJO_ID");
    inline static const QString SQLSP_CSV_ID = QStringLiteral("STR_GET_CSV_ID");

    // ---------------------------------------------------------------------
    // Advances (payroll/KaribaraiRecords.cpp).
    ds::Provider DSP_KARIBARAI;
    // The advance being edited; SYAIN_CD, SYAIN_NAME (lookups).
    ds::ClientDataSet CDS_KARIBARAI{QStringLiteral("SELECT * FROM T_KARIBARAI WHERE KARI_ID = :KARI_ID"),
                                    &DSP_KARIBARAI};
    // The advance list (the list window sets the statement); SORT_COLUMN and
    // SUM_KINGAKU.
    ds::ClientDataSet CDS_Q_KARIBARAI{QStringLiteral("SELECT * FROM T_KARIBARAI"), &DSP_VIEW};
    // The balances, one row per guard (the balance list sets the statement);
    // SORT_COLUMN and SUM_KINGAKU.
    ds::ClientDataSet CDS_KARIBARAI_ZANDAKA{QStringLiteral("SELECT * FROM T_KARIBARAI"), &DSP_VIEW};
    inline static const QString SQLSP_KARI_ID = QStringLiteral("STR_GET_KARI_ID");
    inline static const QString AdvanceLogTable = QStringLiteral("前払金");
    inline static const QString Settled = QStringLiteral("清算済");

    // Applies CDS_KARIBARAI with its log row; a failure keeps the edits pending.
    bool KARIBARAI_COMMIT();
    // Deletes an open advance and logs it with the guard's name of the
    // current CDS_Q_KARIBARAI row; false when the advance is settled or gone.
    bool KARIBARAI_DELETE(const QString &KARI_ID);
    // One log row per applied advance row.
    void DSP_KARIBARAIBeforeUpdateRecord(const ds::UpdateRow &row, ds::UpdateKind kind);
    // SYOZOKU_ID follows the guard of the advance.
    void CDS_KARIBARAISYAIN_IDChange();

    // ---------------------------------------------------------------------
    // Module state; each setter only stores its argument.
    bool CalcStop = false;   // recalculation suspended
    bool CalcNow = false;    // one day-line calculation running
    bool RoopNow = false;    // the day-line loop running
    QDateTime HakkoDate;     // issue date of new statements
    qint64 TeateTankaTsuki = 0;   // monthly allowance rate, four-decimal fixed point
    void SetCalcStop(bool on) { CalcStop = on; }
    void SetCalcNow(bool on) { CalcNow = on; }
    void SetRoopNow(bool on) { RoopNow = on; }
    void SetHakkoDate(const QDateTime &date) { HakkoDate = date; }
    void SetTeateTankaTsuki(qint64 rate) { TeateTankaTsuki = rate; }

    // ---------------------------------------------------------------------
    // Calculation (payroll/KyuyoCalc.cpp).
    // Recomputes the current day line, which must be in edit or insert state.
    void KYUYO_MEISAI_CALC(ds::Field *changed = nullptr);
    // Every day line: edit, calculate, post (a line whose stored values stay
    // as they were is left unchanged); ends after the last line.
    void KYUYO_MEISAI_CALC_ROOP(ds::ClientDataSet *dataSet = nullptr);
    // Rebuilds IN_KIN and OUT_KIN of the per-date sums from the allowance lines.
    void TEATE_TANKA_HI_CALC();
    // The monthly allowance rate from the monthly allowances in the wage base.
    void TEATE_TANKA_TSUKI_CALC();
    // The header's counts and totals from the detail datasets; leaves
    // CDS_KYUYO in edit.
    void CALC_KYUYO_TOTAL();

    // The company's pay words, read afresh.
    kyuyo::PayWords payWords() const;
    // The inputs of the current day line with the allowance rates it gets.
    kyuyo::DayLine currentDayLine() const;
    // The per-date allowance rate of a day (0 without a row for it).
    qint64 perDateRate(const QDate &day) const;

    // ---------------------------------------------------------------------
    // Opening and writes (payroll/KyuyoWrites.cpp). Each write runs in one
    // read-committed DM_db_m.LOGGED_TRANSACTION with its log rows, shows
    // nothing, and returns false (rolled back) on failure or when a
    // transaction is already open.

    // Opens a stored statement (mode "編集") or a new one of the guard and
    // period (mode "新規", KYUYO_ID empty) into the statement datasets; the
    // new header and its per-date rows stay pending. Writes nothing.
    void KYUYO_OPEN(const QString &KYUYO_ID, const QString &mode, const QString &SYAIN_ID, const QDate &first,
                    const QDate &last, int KYUYO_Y, int KYUYO_M);
    // Saves the open statement: releases its advances, applies the datasets,
    // settles the listed advances and rewrites the pay marks of the guard's
    // period. A failed save keeps every pending change; DM_db_m's
    // LastSaveFailure says why (another statement of the guard and period,
    // saved meanwhile by another workstation, counts as a conflict).
    bool KYUYO_COMMIT();
    // Every number of the open statement within the amount range; else the
    // warning naming the first one past and its line in the window's words,
    // the line made current, and false (KYUYO_COMMIT checks it too).
    bool AMOUNTS_IN_RANGE();
    // The same refusal unshown (empty when every number is within the range).
    QString amountPastRangeText() const;
    amounts::Refusal amountPastRange() const;
    // The line of a refusal in the window's words ("2011/01/02　現場名").
    QString lineName(const amounts::Row &row) const;
    // The words of the statement and advance windows for a number field of
    // a row (empty: its label).
    QString amountName(const ds::Field &f, const amounts::Row &row) const;
    // A column of T_KYUYO in the statement window's words (empty: none).
    QString statementColumnName(const fb::RefusedColumn &refused) const;
    // The database's one-statement-per-guard-and-period index.
    static QString periodIndexName();   // "KY_SYAIN_PERIOD"
    // These read the guard, period, name and number from T_KYUYO by the key.
    bool KYUYO_DELETE(const QString &KYUYO_ID);
    bool KYUYO_LOCK_ON(const QString &KYUYO_ID);
    bool KYUYO_LOCK_OFF(const QString &KYUYO_ID);
    bool KYUYO_SUMI_UPDATE(const QString &KYUYO_ID, bool issued);
    // The statements marked in one transaction: all of them or none (the
    // refused or conflicting one in LastSaveFailure).
    bool KYUYO_SUMI_UPDATE_ALL(const QStringList &keys, bool issued);
    // One log row per applied header row.
    void DSP_KYUYOBeforeUpdateRecord(const ds::UpdateRow &row, ds::UpdateKind kind);

    // ---------------------------------------------------------------------
    // Aggregation (payroll/KyuyoAggregation.cpp): rebuilds the chosen parts
    // of the open statement from the results, standing items, advances and
    // day marks, then the totals. False after an error, which it has shown;
    // the flag is lowered and the displays enabled in every case.
    bool K_KANSEI_SYUKEI(bool results, bool advances, bool paidLeave, bool monthly, bool perJobDay,
                         bool deductions);

    // ---------------------------------------------------------------------
    // Events (payroll/KyuyoRecords.cpp).
    void CDS_KYUYONewRecord();
    void CDS_KYUYOSYAIN_IDChange();
    void CDS_KYUYOJITSUDO_JIKANCalc();
    void CDS_KYUYO_MEISAIAfterOpen();
    void CDS_KYUYO_MEISAINewRecord();
    void CDS_KYUYO_MEISAIBeforePost();
    void CDS_KYUYO_MEISAIGENBA_IDChange();
    void CDS_KYUYO_MEISAIKYUKEI_JIKANChange();
    void CDS_TEATE_MEISAIAfterOpen();
    void CDS_TEATE_MEISAIBeforePost();
    void CDS_TEATE_MEISAIAfterPost();
    void CDS_TEATE_MEISAIGENBA_IDChange();
    void CDS_TEATE_MEISAITEATE_IDChange();
    void CDS_TSUKI_TEATEBeforePost();
    void CDS_TSUKI_TEATEAfterPost();
    void CDS_KYUYO_KOJOBeforePost();
    void CDS_KYUYO_KOJOAfterPost();

    // Messages of the checks.
    static QString noAllowanceText();   // "手当を選択してください。"
    static QString badKubunText();      // "区分をリストから選択してください。"
    static QString noDeductionText();   // "控除を選択してください。"
    QString siteRequiredText();         // "金額発生時は" + site word + "を選択してください。"
    QString perJobSiteText();           // "業務別手当は" + site word + "を選択してください。"

    // A site's columns, read once per key while the statement is open.
    struct SiteRow {
        bool found = false;
        QVariant GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID;
    };
    const SiteRow &site(const QString &GENBA_ID) const;
    void forgetSites() const { m_sites.clear(); }

    // The key of the open statement ("" when there is none).
    QString openStatementKey() const;

    // Resolved fields of the day lines, for the calculation.
    struct DayLineFields;
    const DayLineFields &lineFields() const { return *m_lineFields; }

private:
    friend struct KyuyoSetUp;
    QVariant companyValue(const QString &field) const;
    // K_SUMI_FLG of the guard's placement rows and allowances of the period.
    void markResults(const QVariant &SYAIN_ID, const QDate &from, const QDate &to, const QVariant &mark);
    // Clears the settlement of the advances the statement settled.
    void releaseAdvances(const QString &KYUYO_ID);
    // Settles the advances listed on the open statement; false when one is
    // no longer open.
    bool settleAdvances();
    bool lockTo(const QString &KYUYO_ID, const QVariant &mark);
    // Aggregation parts.
    void takeDeductions();
    // The guard's standing items of a select (type key, amount) as lines of d.
    void standingItems(ds::ClientDataSet &d, const QString &select, const char *typeField, const QString &period);
    void takeMonthlyAllowances();
    void takeJobAndDayAllowances();
    void takeResults();
    void takeAdvances();
    void takePaidLeave();

    // CUST_ID and BASYO_ID of the current row set to the site's, each only
    // when it differs (cleared without a site).
    void copySiteKeys(ds::ClientDataSet &d);
    // The same on every row that needs it (the site's names follow the row).
    void syncSiteKeys(ds::ClientDataSet &d);
    // A new row's key from the procedure and the statement's key, while it has none.
    void takeKey(ds::ClientDataSet &d, const char *keyField, const QString &procedure);
    // Rebuilds the rates and every line after an allowance line changed.
    void recalculateLines(bool perDate);

    mutable QHash<QString, SiteRow> m_sites;
    // What the day-line loop reads once for all its lines: the per-date
    // rates of the per-date rows at midnight, by date (the rows do not
    // change inside the loop).
    struct LoopReads {
        std::vector<std::pair<QDate, qint64>> dateRates;   // by date
        qint64 noRow = 0;   // the rate of a date without a row
        bool haveRates = false;
        kyuyo::PayWords words;
        QVariant perDay;
    };
    std::optional<LoopReads> m_loop;
    std::unique_ptr<DayLineFields> m_lineFields;
};

extern TDM_db_kyuyo *DM_db_kyuyo;
