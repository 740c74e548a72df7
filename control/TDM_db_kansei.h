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
    // Write operations: one transaction each; False (nothing written) when a
    // transaction is already open or any statement fails. A statement that
    // hits no row is no failure. HAICHI_SU is set to the record's number of
    // placement rows inside the transaction.
    bool KANSEI_GENBA_INSERT(const QDateTime &KANSEI_DATE, const QString &CUST_ID, const QString &C_SYOZOKU_ID,
                             const QString &G_SYOZOKU_ID, const QString &GENBA_ID, const QString &BASYO_ID,
                             const QVariant &YOTEI_SU, int HAICHI_SU, const QVariant &JOBAN, const QVariant &GEBAN,
                             const QVariant &Y_SYUTSUDO_MIN);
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
};

extern TDM_db_kansei *DM_db_kansei;
