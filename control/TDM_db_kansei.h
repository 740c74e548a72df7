#pragma once
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class TDM_db_m;
class PickerDialog;
namespace fb { class Connection; }

// What the placement picker is given when a guard code is typed into a
// placement row.
struct PlacementPickerContext {
    QString G_SYOZOKU_ID;
    QString GENBA_ID;
    QDateTime KANSEI_DATE;
    QString caller;        // "管制明細"
    QString usedSyainIds;  // "'0000000001','0000000002'" of the record's rows; "" when none
};

// The outcome of a typed code: a key found at once or chosen, or nothing
// (picker cancelled: the field is cleared).
struct TypedCode {
    bool chosen = false;
    QString key;
};

// Data module of deployment control (DM_db_kansei): the control records, their
// placement rows and vehicles, the datasets of the daily control, the write
// operations, the refresh flags and the daily control's loading state.
//
// The write operations return True when their transaction committed and show
// nothing; the callers show "登録エラーが発生しました。" on False. The field
// events of the editing chain show their own typing refusals (rules in
// control/KanseiRecords.cpp, writes in control/KanseiWrites.cpp).
class TDM_db_kansei : public QObject {
    Q_OBJECT
public:
    // On DM_db_m's business connection.
    explicit TDM_db_kansei(QObject *parent = nullptr);
    explicit TDM_db_kansei(TDM_db_m &dm, QObject *parent = nullptr);
    ~TDM_db_kansei() override;

    TDM_db_m &dm() const { return m_dm; }
    fb::Connection &connection() const;

private:
    TDM_db_m &m_dm;

public:
    // ---------------------------------------------------------------------
    // Editing chain of one control record, opened with the parameter
    // KANSEI_ID. Rows are found by all their read values at save time.
    ds::Provider DSP_KANSEI;
    ds::Provider DSP_KANSEI_MEISAI;
    ds::Provider DSP_KANSEI_HAISYA;
    // Added: CUST_CD, CUST_NAME (lookups), GENBA_CD, GENBA_NAME, TOKUTEI_FLG
    // (set by the site change), KADO_JIKAN (planned hours).
    ds::ClientDataSet CDS_KANSEI{QStringLiteral("SELECT * FROM T_KANSEI WHERE KANSEI_ID = :KANSEI_ID"), &DSP_KANSEI};
    // Added: the guard's SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, KOYO_KUBUN,
    // BIRTH, SEX, EMAIL (lookups) and AGE.
    ds::ClientDataSet CDS_KANSEI_MEISAI{
        QStringLiteral("SELECT * FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :KANSEI_ID ORDER BY SORT_ID"), &DSP_KANSEI_MEISAI};
    // Added: SYARYO_CD, SYARYO_NAME, SYARYO_NO (lookups).
    ds::ClientDataSet CDS_KANSEI_HAISYA{
        QStringLiteral("SELECT * FROM T_KANSEI_HAISYA WHERE KANSEI_ID = :KANSEI_ID ORDER BY HAISYA_ID"), &DSP_KANSEI_HAISYA};

    // ---------------------------------------------------------------------
    // Datasets of the daily control (read only).
    ds::Provider DSP_D_KANSEI;
    // The records of a day; the daily control sets the query (the default
    // reads every record of :KANSEI_DATE). FUSOKU_SU, CAL_HAICHI_SU and
    // CAL_FUSOKU_SU are computed, TYUSHI_SU looked up in CDS_D_TYUSHI_COUNT;
    // SUM_YOTEI_SU, SUM_HAICHI_SU, SUM_FUSOKU_SU sum YOTEI_SU, CAL_HAICHI_SU
    // and CAL_FUSOKU_SU.
    ds::ClientDataSet CDS_D_KANSEI{QString(), &DSP_D_KANSEI};
    ds::ClientDataSet CDS_D_KANSEI_MEISAI{QString(), &DSP_D_KANSEI};
    // Cancelled placement rows per record on :KANSEI_DATE (SU).
    ds::ClientDataSet CDS_D_TYUSHI_COUNT{QString(), &DSP_D_KANSEI};
    // Placement rows of another day of the same site (KANSEI_ZENKAI_OPEN).
    ds::ClientDataSet CDS_HAICHI_ZENKAI{QString(), &DSP_D_KANSEI};
    // The default record query of CDS_D_KANSEI.
    static QString dailyRecordQuery();

    // ---------------------------------------------------------------------
    // Read-only datasets of the planning windows, the views and the board
    // (control/KanseiViews.cpp). A window sets the query of those declared
    // with an empty text; parameters are bound in the order of the query.
    ds::Provider DSP_VIEW;
    // Day marks and placement checks.
    ds::ClientDataSet SQLQ_YOTEI{QStringLiteral(
        "SELECT * FROM T_YOTEI WHERE SYAIN_ID = :SYAIN_ID AND YOTEI_DATE BETWEEN :S_DATE AND :E_DATE"
        " ORDER BY YOTEI_DATE"), &DSP_VIEW};
    ds::ClientDataSet SQLQ_YOTEI_COUNT{QStringLiteral(
        "SELECT YOTEI, COUNT(*) AS SU FROM T_YOTEI WHERE SYAIN_ID = :SYAIN_ID"
        " AND YOTEI_DATE BETWEEN :S_DATE AND :E_DATE GROUP BY YOTEI"), &DSP_VIEW};
    ds::ClientDataSet SQLQ_YOTEI_GENBA{QStringLiteral(
        "SELECT M.MEISAI_DATE, K.JOBAN, K.GEBAN, M.CUST_ID, M.GENBA_ID, G.GENBA_NAME, C.CUST_NAME, M.TYUSHI_FLG"
        " FROM T_KANSEI_MEISAI M LEFT OUTER JOIN T_CUSTMOR C ON M.CUST_ID = C.CUST_ID"
        " LEFT OUTER JOIN T_GENBA G ON M.GENBA_ID = G.GENBA_ID LEFT OUTER JOIN T_KANSEI K ON M.KANSEI_ID = K.KANSEI_ID"
        " WHERE M.SYAIN_ID = :SYAIN_ID AND M.MEISAI_DATE BETWEEN :S_DATE AND :E_DATE"
        " ORDER BY M.MEISAI_DATE, K.JOBAN, K.GEBAN, M.CUST_ID, M.GENBA_ID"), &DSP_VIEW};
    ds::ClientDataSet SQLQ_KANSEI_KYUJITSU_CHK;
    ds::ClientDataSet SQLQ_KANSEI_C_CHK;
    ds::ClientDataSet SQLQ_KANSEI_ZENKAI{QStringLiteral(
        "SELECT MEISAI_ID, SYAIN_ID FROM T_KANSEI_MEISAI WHERE GENBA_ID = :GENBA_ID AND MEISAI_DATE ="
        " (SELECT MAX(MEISAI_DATE) FROM T_KANSEI_MEISAI WHERE GENBA_ID = :GENBA_ID2 AND MEISAI_DATE < :MEISAI_DATE)"
        " ORDER BY MEISAI_ID"), &DSP_VIEW};

    // The bulk-placement grid, in memory (never applied): SYAIN_ID, SUN..SAT,
    // the typed times JOBAN and GEBAN, the guard's SYAIN_CD, SYAIN_NAME and
    // SYAIN_NAME_KANA. A new row takes the weekday marks of M_KANSEI_GENBA_ID;
    // guard typing goes through syainPicker without duplicates.
    ds::ClientDataSet CDS_KANSEI_MEISAI_IKKATSU{QStringLiteral(
        "SELECT SYAIN_ID, SUN, MON, TUE, WED, THU, FRI, SAT FROM T_SYAIN WHERE SYAIN_ID IS NULL ORDER BY SYAIN_ID"),
        &DSP_VIEW};
    // The site whose weekday marks new bulk rows take (the monthly control's site).
    QString M_KANSEI_GENBA_ID;
    void SetM_KANSEI_GENBA_ID(const QString &v) { M_KANSEI_GENBA_ID = v; }

    // The manual entry grid, in memory (never applied): KANSEI_ID (a row key
    // of its own), CUST_ID, GENBA_ID (typed as an exact site code), SYAIN_ID
    // (typed as an exact guard code), with GENBA_CD, GENBA_NAME, CUST_CD,
    // CUST_NAME, SYAIN_CD, SYAIN_NAME. D_KANSEI_IMPORT writes it.
    ds::ClientDataSet CDS_KANSEI_IMPORT{QStringLiteral(
        "SELECT KANSEI_ID, CUST_ID, GENBA_ID, SYAIN_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID IS NULL"), &DSP_VIEW};

    // Training and guidance records linked to :KANSEI_ID.
    ds::ClientDataSet CDS_KANSEI_SHIDO_K{
        QStringLiteral("SELECT * FROM T_SHIDO_K WHERE KANSEI_ID = :KANSEI_ID ORDER BY SHIDO_K_ID"), &DSP_VIEW};
    ds::ClientDataSet CDS_KANSEI_SHIDO_J{
        QStringLiteral("SELECT * FROM T_SHIDO_J WHERE KANSEI_ID = :KANSEI_ID ORDER BY SHIDO_J_ID"), &DSP_VIEW};
    ds::ClientDataSet CDS_KANSEI_KYOIKU_J{
        QStringLiteral("SELECT * FROM T_KYOIKU_J WHERE KANSEI_ID = :KANSEI_ID ORDER BY JISSHI_ID"), &DSP_VIEW};
    // Records of the day carrying a row of a guard (the record fields of
    // CDS_D_KANSEI plus MEISAI_ID): the placed-guard search and the
    // double-booking dialog set guardPlacementsQuery().
    ds::ClientDataSet CDS_SYAIN_SERCH{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_COPY_CHK{QString(), &DSP_VIEW};
    // The records of :KANSEI_DATE holding a row of :SYAIN_ID, by start and end.
    static QString guardPlacementsQuery();
    ds::ClientDataSet SQLQ_KADOHYO_SK{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_KADOHYO_SJ{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_KADOHYO_KJ{QString(), &DSP_VIEW};

    // Control sheet: FUSOKU_SU and JIKAN calculated.
    ds::ClientDataSet CDS_KANSEIHYO_GENBA{QString(), &DSP_VIEW};
    // :GENBA_ID from :S_DATE to :E_DATE.
    ds::ClientDataSet CDS_K_KANSEI{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_K_KANSEI_MEISAI{QString(), &DSP_VIEW};
    // Monthly control and record chooser (with the lock marks): FUSOKU_SU
    // calculated; CDS_KANSEI_SELECT holds the records of :GENBA_ID on :KANSEI_DATE.
    ds::ClientDataSet CDS_M_KANSEI{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_M_KANSEI_MEISAI{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_KANSEI_SELECT{QString(), &DSP_VIEW};
    // Shift table and holiday schedule.
    ds::ClientDataSet CDS_SHIFT_SYAIN{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_SHIFT_MEISAI{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_YOTEI_SYAIN{QStringLiteral(
        "SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.SYOZOKU_ID, Z.SYOZOKU_NAME, S.MON, S.TUE,"
        " S.WED, S.THU, S.FRI, S.SAT, S.SUN FROM T_SYAIN S LEFT OUTER JOIN T_SYOZOKU Z ON S.SYOZOKU_ID = Z.SYOZOKU_ID"
        " WHERE S.KOYO_KUBUN = :KOYO_KUBUN"), &DSP_VIEW};
    // Views of the duty rosters, headcount table and dispatch table. The
    // count sets carry MAX_SU, the largest SU of the row's site, guard or vehicle.
    ds::ClientDataSet CDS_KINMUWARI_GENBA{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_KINMUWARI{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_KINMUWARI_SYAIN{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_KINMUWARI2{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_K_GENBA_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_K_SYAIN_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_YOTEI{
        QStringLiteral("SELECT SYAIN_ID, YOTEI FROM T_YOTEI WHERE YOTEI_DATE = :YOTEI_DATE ORDER BY SYAIN_ID"),
        &DSP_VIEW};
    ds::ClientDataSet CDS_NINZUHYO{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_NINZU{QStringLiteral(
        "SELECT K.GENBA_ID, G.CUST_ID, G.BASYO_ID, SUM(K.YOTEI_SU) AS YOTEI_SU, SUM(K.HAICHI_SU) AS HAICHI_SU"
        " FROM T_KANSEI K JOIN T_GENBA G ON K.GENBA_ID = G.GENBA_ID WHERE K.TYUSHI_FLG IS NULL"
        " AND K.KANSEI_DATE BETWEEN :S_DATE AND :E_DATE GROUP BY G.CUST_ID, G.BASYO_ID, K.GENBA_ID"
        " ORDER BY G.CUST_ID, G.BASYO_ID, K.GENBA_ID"), &DSP_VIEW};
    ds::ClientDataSet CDS_HAISYA_SYARYO{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_HAISYA{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_HAISYA_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_HAISYA_SYAIN{QStringLiteral(
        "SELECT M.MEISAI_ID, M.SYAIN_ID, M.MINARAI_FLG, M.BIKOU, S.SYAIN_CD, S.SYAIN_NAME FROM T_KANSEI_MEISAI M"
        " LEFT OUTER JOIN T_SYAIN S ON M.SYAIN_ID = S.SYAIN_ID WHERE M.KANSEI_ID = :KANSEI_ID ORDER BY M.MEISAI_ID"),
        &DSP_VIEW};
    ds::ClientDataSet CDS_HAISYA_ICHIRAN{QString(), &DSP_VIEW};
    // Scratch queries and commands whose text each user sets.
    ds::ClientDataSet SQLQ_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_TMP2{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_DELETE{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_KANSEI_UPDATE{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_TMP{QString(), &DSP_VIEW};
    // Runs a scratch command's statement with its parameters (no transaction
    // of its own: inside the caller's, or committed at once).
    void ExecSQL(ds::ClientDataSet &command);

    // Confirmation board; the board sets the queries (control/KanseiBoard.h).
    ds::ClientDataSet CDS_KADO_KAKUNIN{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_JOBAN_KAKUNIN{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_SYUTSUDO_KAKUNIN{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_TYUSHI_COUNT{QString(), &DSP_VIEW};
    // The present time of the board's minutes left (the computer's clock by default).
    std::function<QDateTime()> now;
    QDateTime nowDateTime() const;
    void CDS_KADO_KAKUNINAfterScroll();
    void CDS_JOBAN_KAKUNINAfterScroll();
    void CDS_SYUTSUDO_KAKUNINAfterScroll();

    // ---------------------------------------------------------------------
    // Write operations: one transaction each; False (nothing written) when a
    // transaction is already open or any statement fails. A statement that
    // hits no row is no failure. HAICHI_SU is set to the record's number of
    // placement rows inside the transaction.
    bool KANSEI_GENBA_INSERT(const QDateTime &KANSEI_DATE, const QString &CUST_ID, const QString &C_SYOZOKU_ID,
                             const QString &G_SYOZOKU_ID, const QString &GENBA_ID, const QString &BASYO_ID,
                             const QVariant &YOTEI_SU, int HAICHI_SU, const QVariant &JOBAN, const QVariant &GEBAN,
                             const QVariant &Y_SYUTSUDO_MIN);
    // The key KANSEI_GENBA_INSERT gave the record it wrote last.
    QString NEW_KANSEI_ID;
    bool KANSEI_SYAIN_INSERT(const QString &KANSEI_ID, const QString &SYAIN_ID, const QDateTime &MEISAI_DATE,
                             const QString &SYOZOKU_ID, const QString &CUST_ID, const QString &C_SYOZOKU_ID,
                             const QString &G_SYOZOKU_ID, const QString &GENBA_ID, const QString &BASYO_ID,
                             const QString &MINARAI_FLG, const QVariant &JOBAN, const QVariant &GEBAN,
                             int HAICHI_SU, int SORT_ID, bool WithTimes);
    bool KANSEI_SYAIN_DELETE(const QString &KANSEI_ID, const QString &MEISAI_ID);
    bool KANSEI_DELETE(const QString &KANSEI_ID);
    // The Boolean is the record's present state; the operation turns it round.
    bool KANSEI_GENBA_TYUSHI(const QString &KANSEI_ID, bool IsCancelled);
    bool KANSEI_GENBA_K_KAKUTEI(const QString &KANSEI_ID, bool IsConfirmed);
    // The same marks as KANSEI_GENBA_K_KAKUTEI, without raising the flags.
    bool KANSEI_KAKUTEI(const QString &KANSEI_ID, bool IsConfirmed);
    // Applies CDS_KANSEI, CDS_KANSEI_MEISAI, CDS_KANSEI_HAISYA. On failure the
    // pending edits stay in the datasets.
    bool KANSEI_COMMIT();
    // Links of training and guidance records (no flags).
    bool KYOIKU_J_RELATION(const QString &KANSEI_ID, const QString &JISSHI_ID);
    bool KYOIKU_J_RELATION_CUT(const QString &JISSHI_ID);
    bool SHIDO_J_RELATION(const QString &KANSEI_ID, const QString &SHIDO_J_ID);
    bool SHIDO_J_RELATION_CUT(const QString &SHIDO_J_ID);
    bool SHIDO_K_RELATION(const QString &KANSEI_ID, const QString &SHIDO_K_ID);
    bool SHIDO_K_RELATION_CUT(const QString &SHIDO_K_ID);

    // The rows of CDS_KANSEI_IMPORT as records of D_KANSEI_DATE: each run of
    // rows of one site a new record from the site's defaults, each row with a
    // guard a placement row numbered in the run (times of the record while
    // D_KANSEI_TIME_COPY). One transaction; the grid is left as it is.
    bool D_KANSEI_IMPORT();

    // Day marks ("休", "希望休", "有休", "午前有休", "午後有休"; one per guard and day).
    bool YOTEI_INSERT(const QString &SYAIN_ID, const QString &YOTEI, const QDateTime &YOTEI_DATE);
    bool YOTEI_DELETE(const QString &SYAIN_ID, const QDateTime &YOTEI_DATE);
    // Replaces the day's mark (or sets the first) in one transaction.
    bool YOTEI_CHANGE(const QString &SYAIN_ID, const QString &YOTEI, const QDateTime &YOTEI_DATE);
    // The same mark on several days of a guard: one transaction; when it
    // fails, day by day, so the days before the failing one stay written.
    bool YOTEI_INSERT_DAYS(const QString &SYAIN_ID, const QString &YOTEI, const QList<QDateTime> &YOTEI_DATES);
    // Placement patterns from the rows of CDS_KANSEI_MEISAI_IKKATSU (no flags).
    bool HAICHI_NEW_COMMIT(const QString &HAICHI_NAME, const QString &GENBA_ID);
    // The key HAICHI_NEW_COMMIT gave the pattern it wrote last.
    QString NEW_G_HAICHI_ID;
    bool HAICHI_OVERWRITE_COMMIT(const QString &G_HAICHI_ID, const QString &HAICHI_NAME);
    bool G_HAICHI_DELETE(const QString &G_HAICHI_ID);
    // Time stamps of a placement row (date and time to the second).
    bool DAKOKU_SYUTSUDO(const QString &MEISAI_ID, const QDateTime &stamp);
    bool DAKOKU_JOBAN(const QString &MEISAI_ID, const QDateTime &stamp);
    bool DAKOKU_GEBAN(const QString &MEISAI_ID, const QDateTime &stamp);

    // Loads (no transaction, no result).
    // The placement rows of a record of CDS_D_KANSEI, then the previous day's.
    void KANSEI_HAICHI_OPEN(const QString &KANSEI_ID);
    // The placement rows of the site on the latest earlier day ("過去") or
    // the earliest later day (any other direction); that day's own rows when
    // there is none. Nothing while ZENKAI_SKIP_FLG is set.
    void KANSEI_ZENKAI_OPEN(const QString &GENBA_ID, const QString &Direction, const QDateTime &MEISAI_DATE);

    // ---------------------------------------------------------------------
    // Refresh flags: FLG_MODIFY raises them all; each view lowers its own.
    bool KANSEIHYO_FLG = false;
    bool KINMUWARI_FLG = false;
    bool KINMUWARI2_FLG = false;
    bool NINZUHYO_FLG = false;
    bool KINMU_JISSEKI_FLG = false;
    bool HAISYA_FLG = false;
    bool SHIFT_FLG = false;
    bool ZANGYO_KAKUNIN_FLG = false;
    void FLG_MODIFY();
    void SetKANSEIHYO_FLG(bool v) { KANSEIHYO_FLG = v; }
    void SetKINMUWARI_FLG(bool v) { KINMUWARI_FLG = v; }
    void SetKINMUWARI2_FLG(bool v) { KINMUWARI2_FLG = v; }
    void SetNINZUHYO_FLG(bool v) { NINZUHYO_FLG = v; }
    void SetKINMU_JISSEKI_FLG(bool v) { KINMU_JISSEKI_FLG = v; }
    void SetHAISYA_FLG(bool v) { HAISYA_FLG = v; }
    void SetSHIFT_FLG(bool v) { SHIFT_FLG = v; }
    void SetZANGYO_KAKUNIN_FLG(bool v) { ZANGYO_KAKUNIN_FLG = v; }

    // Navigation state of the daily control and input settings.
    QDateTime D_KANSEI_DATE;
    QString D_KANSEI_CALLER;
    bool D_KANSEI_TIMER_FLG = false;
    bool ZENKAI_SKIP_FLG = false;
    bool D_KANSEI_TIME_COPY = false;
    bool KANSEI_SUB_TIME_COPY = false;
    QString KADO_KAKUNIN_GRID;
    void SetD_KANSEI_DATE(const QDateTime &v) { D_KANSEI_DATE = v; }
    void SetD_KANSEI_CALLER(const QString &v) { D_KANSEI_CALLER = v; }
    void SetD_KANSEI_TIMER_FLG(bool v) { D_KANSEI_TIMER_FLG = v; }
    void SetZENKAI_SKIP_FLG(bool v) { ZENKAI_SKIP_FLG = v; }
    void SetD_KANSEI_TIME_COPY(bool v) { D_KANSEI_TIME_COPY = v; }
    void SetKANSEI_SUB_TIME_COPY(bool v) { KANSEI_SUB_TIME_COPY = v; }
    void SetKADO_KAKUNIN_GRID(const QString &v) { KADO_KAKUNIN_GRID = v; }

    // One-shot 200 ms load of the placement rows after the cursor of
    // CDS_D_KANSEI rests.
    QTimer T_HAICHI_OPEN;
    void T_HAICHI_OPENTimer();
    void CDS_D_KANSEIAfterOpen();
    void CDS_D_KANSEIAfterClose();
    void CDS_D_KANSEIAfterScroll();

    // ---------------------------------------------------------------------
    // Code typing. The areas that own the pickers register them here; until
    // then a plain picker of the table stands in.
    std::function<std::unique_ptr<PickerDialog>()> clientPicker;
    std::function<std::unique_ptr<PickerDialog>()> sitePicker;
    // Told the dispatch day (invalid when CDS_KANSEI is closed) and the
    // vehicles already on the record ("'id','id'", "" when none).
    std::function<std::unique_ptr<PickerDialog>(const QDateTime &haisyaDate, const QString &usedSyaryoIds)> vehiclePicker;
    // The placement picker's part of guard typing: the guard whose code is
    // exactly the text, or the one chosen in the picker.
    std::function<TypedCode(const PlacementPickerContext &context, const QString &code)> placementPicker;
    // The general guard picker (TF_syain_list) of the bulk grid's guard typing.
    std::function<std::unique_ptr<PickerDialog>()> syainPicker;

    // Today for the guards' ages (the demonstration date in demonstration mode).
    std::function<QDate()> today;
    QDate todayDate() const;

    // Field events named as the handlers they are (set up by the constructor).
    void DATESetText(ds::Field &field, const QString &text);
    void TIMESetText(ds::Field &field, const QString &text);
    void CDS_KANSEI_MEISAISYAIN_IDSetText(ds::Field &field, const QString &text);

    // Messages of the module's field events.
    static QString noGuardText();      // "隊員を選択してください。"
    static QString noVehicleText();    // "車両を選択してください。"
    static QString hasResultsText();   // "実績入力されているので変更できません"

private:
    // Runs steps in one transaction (the common contract of the writes).
    bool runWrite(bool raiseFlags, const std::function<void()> &steps);
    void recountPlacements(const QString &KANSEI_ID);
    bool setMarks(const QString &column, const QString &mark, const QString &KANSEI_ID, bool present, bool flags);
    bool relate(const QString &table, const QString &keyColumn, const QString &key, const QVariant &KANSEI_ID);
    void insertPatternRows(const QString &G_HAICHI_ID);
    bool stamp(const char *column, const QString &MEISAI_ID, const QDateTime &value);
};

extern TDM_db_kansei *DM_db_kansei;
