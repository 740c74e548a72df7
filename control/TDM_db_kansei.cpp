/*
 * Builds the control data module and drives the loading of the daily control. Moving the cursor in
 * CDS_D_KANSEI leads, at once or through the timer, to KANSEI_HAICHI_OPEN, which loads the
 * record's placement rows and then calls KANSEI_ZENKAI_OPEN for the site's rows of a neighbouring
 * day. The constructor sets the default queries before it hands the module to the setup functions.
 * FLG_MODIFY tells the views that their data is out of date.
 */
#include "TDM_db_kansei.h"

#include "KanseiRecords.h"
#include "PlacementGuards.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/MainLink.h"
#include "ui/WaitCursor.h"

#include <QGuiApplication>

#include <stdexcept>

using namespace Qt::StringLiterals;

TDM_db_kansei *DM_db_kansei = nullptr;

namespace {

TDM_db_m &mainModule()
{
    // The module keeps a reference to the main data module, so a missing one has to stop
    // construction here.
    if (!DM_db_m) throw std::logic_error("the main data module must exist before the control module");
    return *DM_db_m;
}

}

TDM_db_kansei::TDM_db_kansei(QObject *parent) : TDM_db_kansei(mainModule(), parent) {}

// dm must outlive this object: it is held by reference, and the providers are built on its
// connection.
TDM_db_kansei::TDM_db_kansei(TDM_db_m &dm, QObject *parent)
    : QObject(parent), m_dm(dm),
      DSP_KANSEI(dm.SQLC_DB, QStringLiteral("T_KANSEI")),
      DSP_KANSEI_MEISAI(dm.SQLC_DB, QStringLiteral("T_KANSEI_MEISAI")),
      DSP_KANSEI_HAISYA(dm.SQLC_DB, QStringLiteral("T_KANSEI_HAISYA")),
      DSP_D_KANSEI(dm.SQLC_DB),
      DSP_VIEW(dm.SQLC_DB)
{
    // The first module takes the global pointer; a further one leaves it alone.
    if (!DM_db_kansei) DM_db_kansei = this;
    // No window is jumping into the daily control.
    D_KANSEI_CALLER = u"メニュー"_s;

    CDS_D_KANSEI.setCommandText(dailyRecordQuery());
    // The outer join keeps placement rows whose guard is not found in T_SYAIN.
    CDS_D_KANSEI_MEISAI.setCommandText(QStringLiteral(
        "SELECT M.KANSEI_ID, M.MEISAI_ID, M.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, M.JOBAN, M.GEBAN, M.TYUSHI_FLG,"
        " M.K_KAKUTEI_FLG, M.MINARAI_FLG, M.SYUTSUDO, M.S_PATTERN_ID, M.K_PATTERN_ID, M.S_SUMI_FLG, M.K_SUMI_FLG,"
        " M.BIKOU, M.SORT_ID, M.Q_FLG, M.A_FLG FROM T_KANSEI_MEISAI M"
        " LEFT OUTER JOIN T_SYAIN S ON M.SYAIN_ID = S.SYAIN_ID WHERE M.KANSEI_ID = :KANSEI_ID ORDER BY M.SORT_ID"));
    // A record without cancelled rows has no line in this result, not a line with 0.
    CDS_D_TYUSHI_COUNT.setCommandText(QStringLiteral(
        "SELECT KANSEI_ID, COUNT(*) AS SU FROM T_KANSEI_MEISAI WHERE TYUSHI_FLG = :TYUSHI_FLG"
        " AND MEISAI_DATE = :KANSEI_DATE GROUP BY KANSEI_ID"));
    // Fixed once here, so that only KANSEI_DATE remains to be set before opening.
    CDS_D_TYUSHI_COUNT.setParam(QStringLiteral("TYUSHI_FLG"), u"中止"_s);

    T_HAICHI_OPEN.setInterval(200);
    T_HAICHI_OPEN.setSingleShot(true);
    connect(&T_HAICHI_OPEN, &QTimer::timeout, this, &TDM_db_kansei::T_HAICHI_OPENTimer);

    SQLQ_KANSEI_KYUJITSU_CHK.setCommandText(placement::dayOffCountQuery());
    SQLQ_KANSEI_C_CHK.setCommandText(placement::placedElsewhereCountQuery());

    kansei::setUpEditingChain(*this);
    kansei::setUpDailyDataSets(*this);
    kansei::setUpBulkGrid(*this);
    kansei::setUpImportGrid(*this);
    kansei::setUpViewDataSets(*this);
    kansei::setUpBoardDataSets(*this);
}

TDM_db_kansei::~TDM_db_kansei()
{
    // Destroying a further module must not clear the pointer to the registered one.
    if (DM_db_kansei == this) DM_db_kansei = nullptr;
}

fb::Connection &TDM_db_kansei::connection() const
{
    return m_dm.SQLC_DB;
}

QString TDM_db_kansei::dailyRecordQuery()
{
    // Outer joins keep a record in the list even when its client, place, site or office is
    // missing. KANSEI_ID comes last to give records of the same site a fixed order.
    return QStringLiteral(
        "SELECT K.KANSEI_ID, K.KANSEI_DATE, K.CUST_ID, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, K.C_SYOZOKU_ID,"
        " CS.SYOZOKU_CD AS C_SYOZOKU_CD, CS.SYOZOKU_NAME AS C_SYOZOKU_NAME, K.BASYO_ID, B.BASYO_CD, B.BASYO_NAME,"
        " B.SHIMEBI, K.GENBA_ID, G.GENBA_CD, G.GENBA_NAME, G.GENBA_NAME_KANA, G.GENBA_WORK, K.G_SYOZOKU_ID,"
        " GS.SYOZOKU_CD AS G_SYOZOKU_CD, GS.SYOZOKU_NAME AS G_SYOZOKU_NAME, K.YOTEI_SU, K.HAICHI_SU, K.TYUSHI_FLG,"
        " K.JOBAN, K.GEBAN, K.K_KAKUTEI_FLG, K.BIKOU, K.S_SUMI_FLG, K.K_SUMI_FLG FROM T_KANSEI K"
        " LEFT OUTER JOIN T_CUSTMOR C ON K.CUST_ID = C.CUST_ID"
        " LEFT OUTER JOIN T_BASYO B ON K.BASYO_ID = B.BASYO_ID"
        " LEFT OUTER JOIN T_GENBA G ON K.GENBA_ID = G.GENBA_ID"
        " LEFT OUTER JOIN T_C_SYOZOKU CS ON K.C_SYOZOKU_ID = CS.SYOZOKU_ID"
        " LEFT OUTER JOIN T_G_SYOZOKU GS ON K.G_SYOZOKU_ID = GS.SYOZOKU_ID"
        " WHERE K.KANSEI_DATE = :KANSEI_DATE ORDER BY C.CUST_CD, B.BASYO_CD, G.GENBA_CD, K.KANSEI_ID");
}

QDate TDM_db_kansei::todayDate() const
{
    // A function set in today takes precedence over the application's date.
    return today ? today() : MainLink::today();
}

QString TDM_db_kansei::noGuardText() { return u"隊員を選択してください。"_s; }
QString TDM_db_kansei::noVehicleText() { return u"車両を選択してください。"_s; }
QString TDM_db_kansei::hasResultsText() { return u"実績入力されているので変更できません"_s; }

// ---------------------------------------------------------------------------
// Refresh flags and the daily control's loading

void TDM_db_kansei::FLG_MODIFY()
{
    // A view with a refresh flag of its own needs it raised here too, or it will miss changes.
    KANSEIHYO_FLG = true;
    KINMUWARI_FLG = true;
    KINMUWARI2_FLG = true;
    NINZUHYO_FLG = true;
    KINMU_JISSEKI_FLG = true;
    HAISYA_FLG = true;
    SHIFT_FLG = true;
    ZANGYO_KAKUNIN_FLG = true;
}

void TDM_db_kansei::CDS_D_KANSEIAfterScroll()
{
    // Each move restarts the wait: moves at 0, 100 and 150 ms cause a single load at about 350 ms,
    // for the row the cursor rests on. With the flag off, every move loads at once.
    if (D_KANSEI_TIMER_FLG) {
        T_HAICHI_OPEN.stop();
        T_HAICHI_OPEN.start();
        return;
    }
    if (CDS_D_KANSEI.isActive() && !CDS_D_KANSEI.isEmpty())
        KANSEI_HAICHI_OPEN(CDS_D_KANSEI.fieldByName(QStringLiteral("KANSEI_ID")).asString());
}

void TDM_db_kansei::T_HAICHI_OPENTimer()
{
    T_HAICHI_OPEN.stop();
    // Tested when the timer fires, because the dataset may have been closed or emptied during the
    // wait. The key is also read only now, so it belongs to the present row.
    if (CDS_D_KANSEI.isActive() && !CDS_D_KANSEI.isEmpty())
        KANSEI_HAICHI_OPEN(CDS_D_KANSEI.fieldByName(QStringLiteral("KANSEI_ID")).asString());
}

void TDM_db_kansei::CDS_D_KANSEIAfterOpen()
{
    // A day without records has no row to load from, so the placement rows of the record shown
    // before are closed.
    if (CDS_D_KANSEI.isEmpty()) {
        CDS_D_KANSEI_MEISAI.close();
        CDS_HAICHI_ZENKAI.close();
    }
}

void TDM_db_kansei::CDS_D_KANSEIAfterClose()
{
    // A sorting chosen for one day does not carry over to the next opening.
    CDS_D_KANSEI.setIndexFieldNames(QString());
}

void TDM_db_kansei::KANSEI_HAICHI_OPEN(const QString &KANSEI_ID)
{
    const Hourglass wait;
    CDS_D_KANSEI_MEISAI.close();
    CDS_D_KANSEI_MEISAI.setParam(QStringLiteral("KANSEI_ID"), KANSEI_ID);
    CDS_D_KANSEI_MEISAI.open();
    QString site;
    QDateTime day;
    if (CDS_D_KANSEI.isActive()) {
        // Looked up by key, so the record need not be the current row of CDS_D_KANSEI.
        site = CDS_D_KANSEI.lookup(QStringLiteral("KANSEI_ID"), KANSEI_ID, QStringLiteral("GENBA_ID")).toString();
        day = CDS_D_KANSEI.lookup(QStringLiteral("KANSEI_ID"), KANSEI_ID, QStringLiteral("KANSEI_DATE")).toDateTime();
    }
    // The date 0 when the record is not found.
    if (!day.isValid()) day = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    KANSEI_ZENKAI_OPEN(site, u"過去"_s, day);
}

void TDM_db_kansei::KANSEI_ZENKAI_OPEN(const QString &GENBA_ID, const QString &Direction,
                                       const QDateTime &MEISAI_DATE)
{
    // Leaves CDS_HAICHI_ZENKAI as it is, with whatever rows it held.
    if (ZENKAI_SKIP_FLG) return;
    const QString columns = QStringLiteral(
        "SELECT M.KANSEI_ID, M.MEISAI_ID, M.MEISAI_DATE, M.SYAIN_ID, M.SYOZOKU_ID, S.SYAIN_CD, S.SYAIN_NAME,"
        " M.JOBAN, M.GEBAN, M.TYUSHI_FLG, M.K_KAKUTEI_FLG, M.MINARAI_FLG, M.SYUTSUDO, M.Q_FLG, M.A_FLG"
        " FROM T_KANSEI_MEISAI M LEFT OUTER JOIN T_SYAIN S ON M.SYAIN_ID = S.SYAIN_ID WHERE M.GENBA_ID = :GENBA_ID");
    const QString order = QStringLiteral(" ORDER BY M.KANSEI_ID, M.MEISAI_ID");
    const bool past = Direction == u"過去"_s;
    // The time is cut off so that whole days are compared; with 08:00 left in, rows stored at
    // 00:00 of the same day would count as earlier.
    const QDateTime day(MEISAI_DATE.date(), QTime(0, 0));
    ds::ClientDataSet &z = CDS_HAICHI_ZENKAI;
    z.close();
    // The subquery picks the nearest day with rows for the site. With rows on the 3rd, 7th and
    // 10th, starting from the 7th gives the 3rd for "過去" and the 10th otherwise.
    z.setCommandText(columns
                     + (past ? QStringLiteral(" AND M.MEISAI_DATE = (SELECT MAX(MEISAI_DATE) FROM T_KANSEI_MEISAI"
                                              " WHERE GENBA_ID = :GENBA_ID2 AND MEISAI_DATE < :MEISAI_DATE)")
                             : QStringLiteral(" AND M.MEISAI_DATE = (SELECT MIN(MEISAI_DATE) FROM T_KANSEI_MEISAI"
                                              " WHERE GENBA_ID = :GENBA_ID2 AND MEISAI_DATE > :MEISAI_DATE)"))
                     + order);
    z.setParam(QStringLiteral("GENBA_ID"), GENBA_ID);
    // The site occurs twice in the query, under two parameter names that must receive the same
    // value.
    z.setParam(QStringLiteral("GENBA_ID2"), GENBA_ID);
    z.setParam(QStringLiteral("MEISAI_DATE"), day);
    z.open();
    if (!z.isEmpty()) return;
    z.close();
    // No day in that direction: from the 3rd in the example above, "過去" ends here and shows the
    // rows of the 3rd itself. This text has no GENBA_ID2, so only two parameters are set.
    z.setCommandText(columns + QStringLiteral(" AND M.MEISAI_DATE = :MEISAI_DATE") + order);
    z.setParam(QStringLiteral("GENBA_ID"), GENBA_ID);
    z.setParam(QStringLiteral("MEISAI_DATE"), day);
    z.open();
}

#include "moc_TDM_db_kansei.cpp"
