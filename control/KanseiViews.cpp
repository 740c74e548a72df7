// The read-only datasets of the planning windows, the views and the
// confirmation board: their formats, calculated fields, sums and events.

#include "KanseiRecords.h"

#include "KanseiRules.h"
#include "TDM_db_kansei.h"

#include "core/TDM_db_lookup.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace kansei {

namespace {

// F hands out the field itself for writing calculated values, V a copy of its value for the rules.
ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }
QVariant V(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)).value(); }

// Only the display is cut to hours and minutes; the value keeps its date, which spanHours needs
// for shifts over midnight.
ds::FieldDef clockField(const char *name)
{
    return ds::dateTime(QString::fromLatin1(name)).format(QStringLiteral("h:mm"));
}

// A clock field that also accepts typing: the text goes to TIMESetText. The handler holds dm by
// reference, so dm has to outlive the field definitions.
ds::FieldDef typedClock(TDM_db_kansei &dm, const char *name)
{
    return clockField(name).setText([&dm](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); });
}

// "×" for a cancelled row, nothing otherwise.
ds::FieldDef cancelCross()
{
    // Only the shown text changes; the field itself still holds the stored word.
    return ds::text(u"TYUSHI_FLG"_s, 8).getText([](const ds::Field &f, bool) {
        return f.asString() == Cancelled ? u"×"_s : QString();
    });
}

ds::FieldDef minutesLeftField()
{
    // A passed time keeps its sign, such as "-5分"; without a target the cell is blank rather than
    // "0分".
    return ds::calculated(u"ZAN"_s, ds::FieldType::Integer).getText([](const ds::Field &f, bool) {
        return f.isNull() ? QString() : QString::number(f.asInteger()) + u"分"_s;
    });
}

// Only the plain shortage is taken from the result. It does not depend on the last two arguments,
// so a null cancelled count will do. Planned 5 and placed 3 give 2, planned 2 and placed 3 give
// -1, a cancelled record gives 0.
void shortage(ds::ClientDataSet &d)
{
    F(d, "FUSOKU_SU").setValue(headcounts(V(d, "TYUSHI_FLG").toString() == Cancelled, V(d, "YOTEI_SU"),
                                          V(d, "HAICHI_SU"), QVariant(), true).FUSOKU_SU);
}

// A column sort of a view does not outlive its query.
void sortResetOnClose(ds::ClientDataSet &d)
{
    d.afterClose = [](ds::ClientDataSet &c) { c.setIndexFieldNames(QString()); };
}

// A count set: ordered by the group, day and count while open, with MAX_SU
// the largest SU of the row's group.
void countSet(ds::ClientDataSet &d, const char *group, const char *dayField)
{
    // For sites this gives "GENBA_ID;MEISAI_DATE;SU": the rows of a group stand together, by day
    // and then by rising count. Counts 1, 3 and 2 within one group give MAX_SU 3 on each of its
    // rows, whatever their days.
    const QString index = QString::fromLatin1(group) + QLatin1Char(';') + QString::fromLatin1(dayField) + QStringLiteral(";SU");
    d.define({ds::aggregate(u"MAX_SU"_s, ds::AggregateKind::Max, u"SU"_s).groupedBy(QString::fromLatin1(group))});
    // Set at each open, because the close handler below clears the index every time.
    d.afterOpen = [index](ds::ClientDataSet &c) { c.setIndexFieldNames(index); };
    sortResetOnClose(d);
}

void sumOfCounts(ds::ClientDataSet &d)
{
    // No grouping here, so the sum runs over the whole data set, unlike MAX_SU in countSet.
    d.define({ds::aggregate(u"SUM_SU"_s, ds::AggregateKind::Sum, u"SU"_s)});
}

// A lookup table that is missing, closed or empty counts as "no", as does any value but "1";
// boardCounts then takes cancelled placements off the placed count and adds them to the shortage.
bool cancelledCountOnBoard()
{
    if (!DM_db_lookup) return false;
    const ds::ClientDataSet &k = DM_db_lookup->CDS_T_KADO_KAKUNIN;
    return k.isActive() && !k.isEmpty() && V(k, "TYUSHI_COUNT_FLG").toString() == QLatin1String("1");
}

// Moves the other two board grids to the row of this one, while this one is
// the board's focused grid.
void followBoard(TDM_db_kansei &dm, ds::ClientDataSet &from, const char *grid,
                 std::initializer_list<ds::ClientDataSet *> others)
{
    // This test also ends the chain of scroll events: locate below scrolls the other two sets,
    // their handlers come back here with their own grid names, and they return because those grids
    // are not the focused one.
    if (dm.KADO_KAKUNIN_GRID != QString::fromLatin1(grid) || !from.isActive()) return;
    // Nothing is moved unless both other sets are open, so they do not get out of step with each
    // other.
    for (ds::ClientDataSet *o : others)
        if (!o->isActive()) return;
    // Heading rows of the main board have no MEISAI_ID; standing on one leaves the other grids
    // where they are.
    const QVariant row = from.isEmpty() ? QVariant() : V(from, "MEISAI_ID");
    if (row.isNull()) return;
    for (ds::ClientDataSet *o : others) o->locate(QStringLiteral("MEISAI_ID"), row);
}

}

// Records and placement rows of a site over a period (or on one day), with
// or without their lock marks.
QString siteRecords(bool locks, bool oneDay)
{
    // The parameters depend on the form chosen: a single day needs KANSEI_DATE, a period needs
    // S_DATE and E_DATE, both ends included. GENBA_ID is needed in either case.
    return QStringLiteral("SELECT KANSEI_ID, KANSEI_DATE, YOTEI_SU, HAICHI_SU, TYUSHI_FLG, JOBAN, GEBAN, K_KAKUTEI_FLG,"
                          " JISSEKI_S_FLG, BETTO_FLG, BIKOU%1 FROM T_KANSEI WHERE GENBA_ID = :GENBA_ID AND %2")
        .arg(locks ? QStringLiteral(", S_SUMI_FLG, K_SUMI_FLG") : QString(),
             oneDay ? QStringLiteral("KANSEI_DATE = :KANSEI_DATE ORDER BY KANSEI_ID")
                    : QStringLiteral("KANSEI_DATE BETWEEN :S_DATE AND :E_DATE ORDER BY KANSEI_DATE, KANSEI_ID"));
}

QString siteRows(bool locks)
{
    // The outer join keeps placement rows that have no matching guard; their SYAIN_NAME is null.
    // Rows come by day, then in their SORT_ID order.
    return QStringLiteral(
        "SELECT M.MEISAI_DATE, M.KANSEI_ID, M.MEISAI_ID, M.SYAIN_ID, S.SYAIN_NAME, M.JOBAN, M.GEBAN, M.TYUSHI_FLG,"
        " M.K_KAKUTEI_FLG, M.MINARAI_FLG, M.SYUTSUDO, M.BIKOU, M.S_PATTERN_ID, M.K_PATTERN_ID, M.SORT_ID%1"
        " FROM T_KANSEI_MEISAI M LEFT OUTER JOIN T_SYAIN S ON M.SYAIN_ID = S.SYAIN_ID WHERE M.GENBA_ID = :GENBA_ID"
        " AND M.MEISAI_DATE BETWEEN :S_DATE AND :E_DATE ORDER BY M.MEISAI_DATE, M.SORT_ID")
        .arg(locks ? QStringLiteral(", M.S_SUMI_FLG, M.K_SUMI_FLG") : QString());
}

// Gives the planning and view data sets their queries, formats, sums and handlers. It has to run
// before they are opened, since the index of the count sets is put on by the afterOpen handlers
// attached here.
void setUpViewDataSets(TDM_db_kansei &dm)
{
    for (ds::ClientDataSet *q : {&dm.SQLQ_KANSEI_KYUJITSU_CHK, &dm.SQLQ_KANSEI_C_CHK}) q->setProvider(&dm.DSP_VIEW);
    // The K sets are read without lock marks, the M sets and the one-day selection with them; code
    // that reads S_SUMI_FLG or K_SUMI_FLG can only use the latter.
    dm.CDS_K_KANSEI.setCommandText(siteRecords(false, false));
    dm.CDS_M_KANSEI.setCommandText(siteRecords(true, false));
    dm.CDS_KANSEI_SELECT.setCommandText(siteRecords(true, true));
    dm.CDS_K_KANSEI_MEISAI.setCommandText(siteRows(false));
    dm.CDS_M_KANSEI_MEISAI.setCommandText(siteRows(true));
    dm.SQLQ_YOTEI_GENBA.define({clockField("JOBAN"), clockField("GEBAN")});

    for (ds::ClientDataSet *d : {&dm.CDS_SYAIN_SERCH, &dm.CDS_COPY_CHK})
        d->define({ds::text(u"KANSEI_ID"_s, 10), clockField("JOBAN"), clockField("GEBAN")});

    dm.CDS_K_KANSEI.define({clockField("JOBAN"), clockField("GEBAN"),
                            ds::calculated(u"FUSOKU_SU"_s, ds::FieldType::Integer),
                            ds::calculated(u"JIKAN"_s, ds::FieldType::Float)});
    dm.CDS_K_KANSEI.onCalcFields = [](ds::ClientDataSet &d) {
        shortage(d);
        // Uses the stored dates: 22:00 to 6:00 gives 8.0 only when the end carries the next day's
        // date, and -16.0 when both are on the same day.
        F(d, "JIKAN").setValue(spanHours(V(d, "JOBAN"), V(d, "GEBAN")));
    };
    for (ds::ClientDataSet *d : {&dm.CDS_M_KANSEI, &dm.CDS_KANSEI_SELECT}) {
        d->define({clockField("JOBAN"), clockField("GEBAN"), ds::calculated(u"FUSOKU_SU"_s, ds::FieldType::Integer)});
        // No hours are needed in these two sets, so the shortage rule serves as the whole handler.
        d->onCalcFields = shortage;
    }
    for (ds::ClientDataSet *d : {&dm.CDS_K_KANSEI_MEISAI, &dm.CDS_M_KANSEI_MEISAI, &dm.CDS_SHIFT_MEISAI})
        d->define({clockField("JOBAN"), clockField("GEBAN")});
    dm.CDS_YOTEI_SYAIN.define({ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer)});

    sumOfCounts(dm.CDS_KINMUWARI_GENBA);
    sumOfCounts(dm.CDS_KINMUWARI_SYAIN);
    sumOfCounts(dm.CDS_HAISYA_SYARYO);
    // These three have no fixed index; a column sort chosen by the user is dropped when they
    // close. The count sets get the same handler inside countSet.
    for (ds::ClientDataSet *d : {&dm.CDS_KINMUWARI_GENBA, &dm.CDS_KINMUWARI_SYAIN, &dm.CDS_HAISYA_SYARYO})
        sortResetOnClose(*d);
    countSet(dm.CDS_K_GENBA_TMP, "GENBA_ID", "MEISAI_DATE");
    countSet(dm.CDS_K_SYAIN_TMP, "SYAIN_ID", "MEISAI_DATE");
    countSet(dm.CDS_HAISYA_TMP, "SYARYO_ID", "HAISYA_DATE");
    dm.CDS_NINZU.define({ds::aggregate(u"SUM_YOTEI_SU"_s, ds::AggregateKind::Sum, u"YOTEI_SU"_s),
                         ds::aggregate(u"SUM_HAICHI_SU"_s, ds::AggregateKind::Sum, u"HAICHI_SU"_s)});
    sortResetOnClose(dm.CDS_NINZU);

    // A row is identified by record and dispatch together. The two times use typedClock because,
    // unlike the other clock fields set up here, they take typed text.
    dm.CDS_HAISYA_ICHIRAN.define({
        ds::text(u"KANSEI_ID"_s, 10).key(),
        ds::text(u"HAISYA_ID"_s, 10).key(),
        typedClock(dm, "S_TIME"),
        typedClock(dm, "E_TIME"),
        ds::calculated(u"SYAIN_STR"_s, ds::FieldType::String, 200),   // the dispatch list's guards
        ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer),
    });
}

void setUpBoardDataSets(TDM_db_kansei &dm)
{
    // Holds the cancelled placements per record; the TYUSHI_SU lookup of the main board below
    // finds its value here by KANSEI_ID.
    dm.CDS_TYUSHI_COUNT.define({ds::text(u"KANSEI_ID"_s, 10), ds::integer(u"SU"_s)});
    ds::ClientDataSet &main = dm.CDS_KADO_KAKUNIN;
    main.define({
        ds::text(u"KANSEI_ID"_s, 10),
        ds::text(u"MEISAI_ID"_s, 10),
        clockField("Y_JOBAN"),
        clockField("Y_GEBAN"),
        cancelCross(),
        clockField("SYUTSUDO"),
        clockField("JOBAN"),
        clockField("GEBAN"),
        ds::integer(u"HAICHI_SU"_s),
        ds::integer(u"FUSOKU_SU"_s),
        ds::integer(u"Y_SYUTSUDO_MIN"_s),
        ds::calculated(u"Y_SYUTSUDO"_s, ds::FieldType::DateTime).format(QStringLiteral("h:mm")),
        ds::calculated(u"CAL_HAICHI_SU"_s, ds::FieldType::Integer),
        ds::calculated(u"CAL_FUSOKU_SU"_s, ds::FieldType::Integer),
        ds::lookup(u"TYUSHI_SU"_s, dm.CDS_TYUSHI_COUNT, u"KANSEI_ID"_s, u"KANSEI_ID"_s, u"SU"_s),
    });
    // The board mixes two kinds of rows, told apart by MEISAI_ID: heading rows of a record, where
    // it is null, and placement rows. On duty at 8:00 with 60 minutes before gives a planned
    // dispatch of 7:00 for either kind.
    main.onCalcFields = [](ds::ClientDataSet &d) {
        const QVariant dispatch = dispatchTime(V(d, "Y_JOBAN"), V(d, "Y_SYUTSUDO_MIN"));
        if (V(d, "MEISAI_ID").isNull()) {
            // A heading row shows the record's planned dispatch in the dispatch column.
            F(d, "SYUTSUDO").setValue(dispatch);
            // With 4 placed, 1 short and 1 cancelled the heading shows 3 and 2, or 4 and 1 when
            // cancelled placements count as placed.
            const BoardCounts c = boardCounts(V(d, "HAICHI_SU"), V(d, "FUSOKU_SU"), V(d, "TYUSHI_SU"),
                                              cancelledCountOnBoard());
            F(d, "CAL_HAICHI_SU").setValue(c.CAL_HAICHI_SU);
            F(d, "CAL_FUSOKU_SU").setValue(c.CAL_FUSOKU_SU);
        } else {
            // A placement row keeps its own time in SYUTSUDO, so the planned one goes to a
            // separate field; the two headcounts are not set on such rows.
            F(d, "Y_SYUTSUDO").setValue(dispatch);
        }
    };

    dm.CDS_JOBAN_KAKUNIN.define({ds::text(u"MEISAI_ID"_s, 10), cancelCross(), clockField("Y_JOBAN"), minutesLeftField()});
    dm.CDS_JOBAN_KAKUNIN.onCalcFields = [&dm](ds::ClientDataSet &d) {
        // Counts down to the on-duty time: at 7:45 a duty from 8:00 shows "15分". The clock is the
        // data module's, so each calculation sees the time of that moment.
        F(d, "ZAN").setValue(minutesLeft(dm.nowDateTime(), V(d, "Y_JOBAN")));
    };
    dm.CDS_SYUTSUDO_KAKUNIN.define({
        ds::text(u"MEISAI_ID"_s, 10),
        cancelCross(),
        clockField("Y_JOBAN"),
        ds::integer(u"Y_SYUTSUDO_MIN"_s),
        ds::calculated(u"Y_SYUTSUDO"_s, ds::FieldType::DateTime).format(QStringLiteral("h:mm")),
        minutesLeftField(),
    });
    dm.CDS_SYUTSUDO_KAKUNIN.onCalcFields = [&dm](ds::ClientDataSet &d) {
        const QVariant dispatch = dispatchTime(V(d, "Y_JOBAN"), V(d, "Y_SYUTSUDO_MIN"));
        F(d, "Y_SYUTSUDO").setValue(dispatch);
        // Here the countdown runs to the planned dispatch, not to the on-duty time: 8:00 with 60
        // minutes before gives 7:00, so at 6:45 it shows "15分".
        F(d, "ZAN").setValue(minutesLeft(dm.nowDateTime(), dispatch));
    };

    // Each of the three boards reports its own scrolling; followBoard lets only the focused one
    // move the others.
    main.afterScroll = [&dm](ds::ClientDataSet &) { dm.CDS_KADO_KAKUNINAfterScroll(); };
    dm.CDS_JOBAN_KAKUNIN.afterScroll = [&dm](ds::ClientDataSet &) { dm.CDS_JOBAN_KAKUNINAfterScroll(); };
    dm.CDS_SYUTSUDO_KAKUNIN.afterScroll = [&dm](ds::ClientDataSet &) { dm.CDS_SYUTSUDO_KAKUNINAfterScroll(); };
}

}

// ---------------------------------------------------------------------------

QString TDM_db_kansei::guardPlacementsQuery()
{
    // One row per placement, so a record in which the guard is placed twice appears twice. The
    // joins are all inner: a record whose client, site, place or category row is missing does not
    // appear at all.
    return QStringLiteral(
        "SELECT K.KANSEI_ID, K.KANSEI_DATE, K.CUST_ID, K.C_SYOZOKU_ID, K.GENBA_ID, K.BASYO_ID, K.G_SYOZOKU_ID,"
        " K.YOTEI_SU, K.HAICHI_SU, K.TYUSHI_FLG, K.JOBAN, K.GEBAN, K.K_KAKUTEI_FLG, K.BIKOU, K.S_SUMI_FLG,"
        " K.K_SUMI_FLG, M.MEISAI_ID, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, CS.SYOZOKU_CD AS C_SYOZOKU_CD,"
        " CS.SYOZOKU_NAME AS C_SYOZOKU_NAME, G.GENBA_CD, G.GENBA_NAME, G.GENBA_NAME_KANA, G.GENBA_WORK, B.BASYO_CD,"
        " B.BASYO_NAME, B.SHIMEBI, GS.SYOZOKU_CD AS G_SYOZOKU_CD, GS.SYOZOKU_NAME AS G_SYOZOKU_NAME"
        " FROM T_KANSEI K JOIN T_KANSEI_MEISAI M ON M.KANSEI_ID = K.KANSEI_ID"
        " JOIN T_CUSTMOR C ON K.CUST_ID = C.CUST_ID JOIN T_C_SYOZOKU CS ON K.C_SYOZOKU_ID = CS.SYOZOKU_ID"
        " JOIN T_GENBA G ON K.GENBA_ID = G.GENBA_ID JOIN T_BASYO B ON K.BASYO_ID = B.BASYO_ID"
        " JOIN T_G_SYOZOKU GS ON K.G_SYOZOKU_ID = GS.SYOZOKU_ID JOIN T_SYAIN S ON M.SYAIN_ID = S.SYAIN_ID"
        " WHERE K.KANSEI_DATE = :KANSEI_DATE AND M.SYAIN_ID = :SYAIN_ID ORDER BY K.JOBAN, K.GEBAN");
}

// The data set serves only as carrier of the statement and its parameters; it is not opened, and
// rows the statement might return are not read.
void TDM_db_kansei::ExecSQL(ds::ClientDataSet &command)
{
    fb::Query q(connection(), command.commandText());
    // The names come from the statement text, so a parameter the data set holds beyond those is
    // left alone.
    for (const QString &name : q.paramNames()) q.bind(name, command.paramByName(name).value);
    q.exec();
}

// The function in now replaces the system clock when it is set; the countdown fields of the board
// take their time from here.
QDateTime TDM_db_kansei::nowDateTime() const
{
    return now ? now() : QDateTime::currentDateTime();
}

// The grid name has to be the one that KADO_KAKUNIN_GRID holds while this board has the focus;
// with any other name the boards would no longer follow it.
void TDM_db_kansei::CDS_KADO_KAKUNINAfterScroll()
{
    kansei::followBoard(*this, CDS_KADO_KAKUNIN, "RxDBGrid1", {&CDS_JOBAN_KAKUNIN, &CDS_SYUTSUDO_KAKUNIN});
}

void TDM_db_kansei::CDS_JOBAN_KAKUNINAfterScroll()
{
    kansei::followBoard(*this, CDS_JOBAN_KAKUNIN, "RxDBGrid2", {&CDS_KADO_KAKUNIN, &CDS_SYUTSUDO_KAKUNIN});
}

void TDM_db_kansei::CDS_SYUTSUDO_KAKUNINAfterScroll()
{
    kansei::followBoard(*this, CDS_SYUTSUDO_KAKUNIN, "RxDBGrid3", {&CDS_KADO_KAKUNIN, &CDS_JOBAN_KAKUNIN});
}
