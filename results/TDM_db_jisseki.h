#pragma once
#include "JissekiRules.h"

#include "core/AmountCheck.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

class TDM_db_m;
namespace fb { class Connection; }

// What an open result entry window offers the data module: its allowance
// panel and the actions the module runs in it. The windows register
// themselves (TDM_db_jisseki::genbaEntry, syainEntry) while they exist.
class ResultEntryWindow {
public:
    virtual ~ResultEntryWindow() = default;
    virtual bool teatePanelVisible() const = 0;   // P_TEATE shown
    // Allowance lines shown beside the placement rows: the panel, or the
    // allowance window over the entry window.
    virtual bool allowancesShown() const = 0;
    virtual void A_TEATE_FILTER_ON() = 0;
    virtual void A_SV_TOPROW() = 0;
    virtual void A_LOCATE_TOPROW() = 0;
    // The allowance lines being entered, their open cells too, stored before
    // the placement row moves; false when one is refused (said once).
    virtual bool postAllowanceLines() = 0;
};

namespace jisseki {

// The columns of T_GENBA the calculation reads (SQLQ_GENBA).
struct SiteRow {
    QVariant GENBA_CD, GENBA_NAME;
    QVariant SHINYA_S_TIME, SHINYA_E_TIME;
    QVariant K_KYUKEI_CAL_FLG, S_KYUKEI_CAL_FLG;
    QString HASU_SYORI;
    // Premium rates by bucket: guard prices, then fixed prices (_F).
    Fixed K_HAYADE_RITSU, K_HAYADE_RITSU_F, K_ZANGYO_RITSU, K_ZANGYO_RITSU_F, K_ZANGYO60_RITSU,
        K_ZANGYO60_RITSU_F, K_SHINYA_RITSU, K_SHINYA_RITSU_F, K_KYUJITSU_RITSU, K_KYUJITSU_RITSU_F,
        K_CHIKOKU_RITSU, K_CHIKOKU_RITSU_F, K_SOTAI_RITSU, K_SOTAI_RITSU_F;
    QVariant S_TSUKI_TANKA;
    bool payBreaks() const { return !K_KYUKEI_CAL_FLG.isNull() && K_KYUKEI_CAL_FLG.toLongLong() == 1; }
    bool billBreaks() const { return !S_KYUKEI_CAL_FLG.isNull() && S_KYUKEI_CAL_FLG.toLongLong() == 1; }
};

// A site's pay code (T_K_PATTERN).
struct PayCode {
    QVariant PATTERN_ID, WORK_KUBUN, KYUJITSU_KUBUN;
    QVariant KIHON_JIKAN, KYUKEI_JIKAN_D, KYUKEI_JIKAN_N, KYUKEI_JIKAN;
    QVariant CAL_KUBUN_GEKKYU, GEKKYU_RITSU, CAL_KUBUN_NIKKYU, NIKKYU_RITSU, CAL_KUBUN_JIKYU, JIKYU_RITSU;
    QVariant HI_TANKA[6], JIKAN_TANKA[6];
};

// A site's billing code (T_S_PATTERN).
struct BillingCode {
    QVariant PATTERN_ID, WORK_KUBUN, KYUJITSU_KUBUN, TANKA, CAL_KUBUN, KYUKEI_JIKAN, KIHON_JIKAN;
    QVariant HAYADE_TANKA, ZANGYO_TANKA;
};

struct MeisaiFields;

}

// Data module of the work results (DM_db_jisseki): the control records and
// placement rows being entered by site or by guard, the header rows, the list
// and check datasets, the module's flags and the calculation cascade of the
// placement rows (pay side: results/PayCascade.cpp, billing side:
// results/BillingCascade.cpp; rules without the database in JissekiRules).
//
// Every assignment to a field of CDS_KANSEI_MEISAI runs its change handler;
// the steps re-assign fields their own values to re-run handlers and write a
// computed value only when it differs (a null counting as 0), which ends the
// chain.
class TDM_db_jisseki : public QObject {
    Q_OBJECT
public:
    // On DM_db_m's business connection.
    explicit TDM_db_jisseki(QObject *parent = nullptr);
    explicit TDM_db_jisseki(TDM_db_m &dm, QObject *parent = nullptr);
    ~TDM_db_jisseki() override;

    TDM_db_m &dm() const { return m_dm; }
    fb::Connection &connection() const;

private:
    TDM_db_m &m_dm;

public:
    // ---------------------------------------------------------------------
    // Editing chain; the entry windows replace the command texts with their
    // selection. Rows are found by all their read values at save time.
    ds::Provider DSP_KANSEI;
    ds::Provider DSP_KANSEI_MEISAI;
    // CUST_CD, CUST_NAME (lookups); GENBA_CD, GENBA_NAME, KADO_JIKAN filled by the windows.
    ds::ClientDataSet CDS_KANSEI{QStringLiteral("SELECT * FROM T_KANSEI  WHERE GENBA_ID = :GENBA_ID AND KANSEI_DATE >= "
                                                ":S_DATE AND KANSEI_DATE <= :E_DATE ORDER BY KANSEI_ID"),
                                 &DSP_KANSEI};
    // The placement rows being entered. Opening raises both time flags, so
    // loading never normalises a time; an insert is refused silently.
    ds::ClientDataSet CDS_KANSEI_MEISAI{QStringLiteral("SELECT * FROM T_KANSEI_MEISAI"), &DSP_KANSEI_MEISAI};

    // Header rows: the site of the by-site window (KADO_JIKAN computed) and
    // the guard of the by-guard window.
    ds::Provider DSP_KANSEI_GENBA;
    ds::ClientDataSet CDS_KANSEI_GENBA{QStringLiteral("SELECT * FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"),
                                       &DSP_KANSEI_GENBA};
    ds::Provider DSP_KANSEI_SYAIN;
    ds::ClientDataSet CDS_KANSEI_SYAIN{QStringLiteral("SELECT * FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"),
                                       &DSP_KANSEI_SYAIN};

    // Lists and checks; their windows set the statements. MI_S_SU, MI_K_SU
    // (and for sites S_GOKEI_KIN, K_GOKEI_KIN) are computed.
    ds::Provider DSP_Q_JISSEKI_GENBA;
    ds::ClientDataSet CDS_Q_JISSEKI_GENBA{QString(), &DSP_Q_JISSEKI_GENBA};
    ds::Provider DSP_Q_JISSEKI_SYAIN;
    ds::ClientDataSet CDS_Q_JISSEKI_SYAIN{QString(), &DSP_Q_JISSEKI_SYAIN};
    // SUM_KINGAKU sums KINGAKU; a delete drops the sort order.
    ds::Provider DSP_TEATE_KAKUNIN;
    ds::ClientDataSet CDS_TEATE_KAKUNIN{QString(), &DSP_TEATE_KAKUNIN};
    ds::Provider DSP_KINMU_JISSEKI;
    ds::ClientDataSet CDS_KINMU_JISSEKI{QString(), &DSP_KINMU_JISSEKI};
    ds::Provider DSP_KINMU_MIDASHI;
    ds::ClientDataSet CDS_KINMU_MIDASHI{QString(), &DSP_KINMU_MIDASHI};
    // Scratch datasets for callers (the caller sets the statement).
    ds::Provider DSP_TMP;
    ds::ClientDataSet CDS_TMP{QString(), &DSP_TMP};
    ds::Provider DSP_TMP2;
    ds::ClientDataSet CDS_TMP2{QString(), &DSP_TMP2};

    // Allowances and extra items (results/TeateRecords.cpp). Per-job
    // allowances of the placement rows, per-day allowances of the guards'
    // days and the items billed with the control records; TEATE_ID and
    // BETTO_ID show the code and store the key.
    ds::Provider DSP_KANSEI_BETTO;
    ds::ClientDataSet CDS_KANSEI_BETTO{QStringLiteral("SELECT * FROM T_KANSEI_BETTO"), &DSP_KANSEI_BETTO};
    ds::Provider DSP_KANSEI_TEATE;
    ds::ClientDataSet CDS_KANSEI_TEATE{QStringLiteral("SELECT * FROM T_KANSEI_TEATE"), &DSP_KANSEI_TEATE};
    ds::Provider DSP_KANSEI_TEATE_HI;
    ds::ClientDataSet CDS_KANSEI_TEATE_HI{QStringLiteral("SELECT * FROM T_KANSEI_TEATE_HI"), &DSP_KANSEI_TEATE_HI};
    // One row per guard and day: the sum of his per-day allowances, which
    // the placement rows show as TEATE_HI_KIN. Never saved.
    ds::Provider DSP_TEATE_HI_TMP;
    ds::ClientDataSet CDS_TEATE_HI_TMP{
        QStringLiteral("SELECT SYAIN_ID, MEISAI_DATE, KINGAKU FROM T_KANSEI_TEATE_HI WHERE SYAIN_ID IS NULL"),
        &DSP_TEATE_HI_TMP};

    // Scratch commands for callers (the caller sets the statement), run by ExecSQL.
    ds::Provider DSP_SQLQ;
    ds::ClientDataSet SQLQ_TMP{QString(), &DSP_SQLQ};
    ds::ClientDataSet SQLQ_TMP2{QString(), &DSP_SQLQ};
    ds::ClientDataSet SQLQ_DELETE{QString(), &DSP_SQLQ};
    // Runs a scratch command's statement with its parameters, inside the
    // open transaction or committed at once.
    void ExecSQL(ds::ClientDataSet &command);

    // Key procedures of the allowance and item rows (NEW_ID as ten digits).
    static const QString SQLSP_BETTO1_ID;
    static const QString SQLSP_TEATE1_ID;
    static const QString SQLSP_TEATE2_ID;
    QString newKey(const QString &procedure);

    // The statements the calculation reads (parameters GENBA_ID, PATTERN_CD).
    static const QString SQLQ_GENBA;
    static const QString SQLQ_S_PATTERN;
    static const QString SQLQ_K_PATTERN;

    // ---------------------------------------------------------------------
    // Flags (all lowered at creation).
    bool K_TIME_CALC_FLG = false;      // K_JOBAN/K_GEBAN changes skip the pay-time normalisation
    bool S_TIME_CALC_FLG = false;      // the same for S_JOBAN/S_GEBAN
    bool IKKATSU_FLG = false;          // bulk input: a pay-code change posts no allowances
    bool IKKATSU_CLEAR_FLG = false;    // bulk clear: as IKKATSU_FLG
    bool REFRESH_FLG = false;          // no checks before post, no after-scroll step
    void SetKTimeCalcFlg(bool on) { K_TIME_CALC_FLG = on; }
    void SetSTimeCalcFlg(bool on) { S_TIME_CALC_FLG = on; }
    void SetIkkatsuFlg(bool on) { IKKATSU_FLG = on; }
    void SetIkkatsuClearFlg(bool on) { IKKATSU_CLEAR_FLG = on; }
    void SetRefreshFlg(bool on) { REFRESH_FLG = on; }

    // The entry windows while they exist (by site first, then by guard).
    ResultEntryWindow *genbaEntry = nullptr;
    ResultEntryWindow *syainEntry = nullptr;

    // ---------------------------------------------------------------------
    // Operations on the current placement row.
    // The pay code's columns (kinds, rate, breaks) from K_PATTERN_CD.
    void K_CAL_KUBUN_LOOKUP();
    // The billing code's columns from S_PATTERN_CD.
    void S_CAL_KUBUN_LOOKUP();
    // K_JOBAN and K_GEBAN (S_JOBAN and S_GEBAN) onto the row's day, the end
    // on the next day when it is not after the start; written when they differ.
    void JISSEKI_K_TIME_CALC();
    void JISSEKI_S_TIME_CALC();
    // K_KIN_TOTAL (S_GOKEI_KIN): the sum of the amounts, null at 0; always written.
    void JISSEKI_K_TOTAL_CALC();
    void JISSEKI_S_TOTAL_CALC();
    // The allowance lists follow the current placement row (per-job by its
    // MEISAI_ID, per-day by its guard and day), or show every row. Asked
    // again for the row they already follow, they are left as they are (a
    // line being typed is not posted).
    void JISSEKI_SUB_TEATE_FILTER_ON();
    void JISSEKI_SUB_TEATE_FILTER_OFF();
    // An allowance line is being entered (either list out of browsing).
    bool ALLOWANCE_LINE_ENTERING() const;
    // Posts the guard's per-day and the site's per-job standing allowances
    // onto the current placement row; what it already has is kept.
    void JISSEKI_SUB_TEATE_READ();
    // Rebuilds CDS_TEATE_HI_TMP from every per-day allowance.
    void MAKE_CDS_TEATE_HI_TMP();
    // Re-posts the placement rows of the guard and day of the current sum
    // row (or of the one given), so they show their TEATE_HI_KIN afresh.
    void REFRESH_LOOKUP_CDS_KANSEI_MEISAI_ALL_RECORD();
    void REFRESH_LOOKUP_CDS_KANSEI_MEISAI_ALL_RECORD(const QString &SYAIN_ID, const QDate &day);
    // Deletes one allowance at once in its own transaction with its
    // operation-log row (description: its summary): kind "業務別" a per-job
    // row (TEATE1_ID) and the sum TEATE_KIN of its placement row, any other
    // kind a per-day row (TEATE2_ID). No refresh flags. False when a
    // transaction is open or the database refused; a sum left past the range
    // of amounts is refused, named with description as its row (shown).
    bool TEATE_DELETE(const QString &KANSEI_ID, const QString &MEISAI_ID, const QString &rowId,
                      const QString &kind, const QString &description);

    // Saves the extra items, the per-job and per-day allowances, the
    // placement rows and the control records in one transaction with an
    // operation-log row for every item, allowance and placement row written
    // (results/JissekiCommit.cpp), then raises the views' refresh flags.
    // False, with every change still pending and nothing written, when a
    // transaction is open, a check refuses a pending edit, a number is past
    // the amount range (the warning names it) or a row fails.
    bool JISSEKI_COMMIT();
    // The words of the result entry windows for a number field of the save
    // (empty: its label).
    QString amountName(const ds::Field &f) const;
    // Which row of the save it is: its date and guard, item or allowance.
    QString rowName(const amounts::Row &row) const;
    // Makes a refused row current, its placement row first for an
    // allowance; the guard filter is taken off when it hides the row.
    void SHOW_REFUSED_ROW(const amounts::Row &row);
    // The first guard and day whose per-day allowances, one of them written
    // by the save (added, changed or deleted), add up past the range of
    // amounts: one of that day's lines; none: an empty row.
    amounts::Row perDayTotalPast() const;
    // The date and guard of a per-day allowance's row, as rowName names a
    // placement row.
    QString dayAndGuard(const amounts::Row &perDay) const;
    // A placement row of this control record was deleted in the window: the
    // next save sets the record's HAICHI_SU to the number of its placement
    // rows left, inside the save's transaction.
    void RecountHaichiSu(const QString &KANSEI_ID) { m_recount.insert(KANSEI_ID); }

    // While one lives, the site and code reads of the calculation are kept
    // and reused (bulk recalculation of many rows); otherwise each change of
    // a field reads them afresh.
    class KeepReads {
    public:
        explicit KeepReads(TDM_db_jisseki &dm);
        ~KeepReads();
        KeepReads(const KeepReads &) = delete;
        KeepReads &operator=(const KeepReads &) = delete;
    private:
        TDM_db_jisseki &m_dm;
    };

    // Reads of the calculation, by the current row's keys (null: none).
    const jisseki::SiteRow *site(const QString &GENBA_ID);
    const jisseki::PayCode *payCode(const QString &GENBA_ID, const QString &PATTERN_CD);
    const jisseki::BillingCode *billingCode(const QString &GENBA_ID, const QString &PATTERN_CD);
    // The company's wage rounding (DM_db_lookup's company row).
    jisseki::CompanyRounding companyRounding() const;

    // The fields of CDS_KANSEI_MEISAI the cascade works on.
    jisseki::MeisaiFields &meisai() const { return *m_fields; }

    // Field events of the placement rows, named as the handlers they are.
    void TIMESetText(ds::Field &field, const QString &text);
    void CDS_KANSEI_MEISAIBeforePost();
    void CDS_KANSEI_MEISAIBeforeScroll();
    void CDS_KANSEI_MEISAIAfterScroll();

    // Messages of the checks before an allowance or an item is posted.
    static QString noAllowanceText();   // "手当を選択してください。"
    static QString noDateText();        // "日付を入力してください。"
    static QString itemDayText();       // "資機材：　日付が正しくありません。"
    static QString itemLockedText();    // "資機材：　その日のデータはロックされています。"

    // Events of the allowance and item rows, named as the handlers they are.
    // The edit and before-delete handlers note the keys the row had, so the
    // sums of its former placement row or day follow too.
    void CDS_KANSEI_TEATEAfterEdit();
    void CDS_KANSEI_TEATEBeforePost();
    void CDS_KANSEI_TEATEAfterPost();
    void CDS_KANSEI_TEATEBeforeDelete();
    void CDS_KANSEI_TEATEAfterDelete();
    void CDS_KANSEI_TEATE_HIAfterEdit();
    void CDS_KANSEI_TEATE_HIBeforePost();
    void CDS_KANSEI_TEATE_HIAfterPost();
    void CDS_KANSEI_TEATE_HIBeforeDelete();
    void CDS_KANSEI_TEATE_HIAfterDelete();
    void CDS_KANSEI_BETTOBeforePost();
    void CDS_KANSEI_BETTOBETTO_IDChange();
    // SU, TANKA or G_TANKA changed: KINGAKU and G_KINGAKU.
    void CDS_KANSEI_BETTOKINGAKUCalc();

private:
    friend struct CascadeDepth;
    std::unique_ptr<jisseki::MeisaiFields> m_fields;
    // Kept reads: alive while a change handler runs or a KeepReads lives.
    int m_depth = 0;
    int m_keep = 0;
    QHash<QString, std::optional<jisseki::SiteRow>> m_sites;
    QHash<QString, std::optional<jisseki::PayCode>> m_payCodes;
    QHash<QString, std::optional<jisseki::BillingCode>> m_billingCodes;
    mutable std::optional<jisseki::CompanyRounding> m_rounding;
    QString m_teateFilterRow;   // the placement row the allowance lists follow
    // The last read of each kind, asked for again and again by one row's
    // handlers; cleared with the reads (a hash insert may move its rows).
    template <class Row> struct LastRead {
        QString site, code;
        const Row *row = nullptr;
        bool set = false;
    };
    LastRead<jisseki::SiteRow> m_lastSite;
    LastRead<jisseki::PayCode> m_lastPayCode;
    LastRead<jisseki::BillingCode> m_lastBillingCode;
    void forgetReads();

    // Sums after an allowance changed: the per-job sum of a placement row
    // into its TEATE_KIN, the per-day sum of a guard's day into CDS_TEATE_HI_TMP.
    void updateTeateKin(const QString &MEISAI_ID);
    void updateDaySum(const QString &SYAIN_ID, const QDate &day);
    // Keys an allowance row had when its edit began or before its delete.
    QSet<QString> m_recount;
    QString m_teateWas;
    QString m_teatePosted;                        // the per-job line being posted: its row
    std::pair<QString, QDate> m_teateHiPosted;    // the per-day line being posted: its guard and day
    QString m_teateHiGuardWas;
    QDate m_teateHiDayWas;
};

extern TDM_db_jisseki *DM_db_jisseki;
