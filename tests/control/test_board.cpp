// The on-duty confirmation board: its lists on a fixed clock, the heading
// counts, the cell warnings, the stamp times and the time field's rules.

#include "KanseiFixture.h"

#include "control/KanseiBoard.h"

using namespace Qt::StringLiterals;

namespace {

namespace board = kansei::board;

// 2011/01/20 10:00:00 on the board's clock. Records (planned start):
//   R5 09:00  M7 results entered, M8 on and off duty
//   R6 11:00  M9 on duty, M10
//   R1 12:00  M1, M2 on duty, M3 cancelled
//   R2 16:00:00 (exactly six hours ahead)  M4
//   R3 16:00:01  M5
//   R4 yesterday 08:00  M6
class Board : public KanseiFixture {
protected:
    void SetUp() override
    {
        KanseiFixture::SetUp();
        // Switches the seeded site on for the board; the flag is set here because the base
        // fixture's insert leaves it out.
        sql(u"UPDATE T_GENBA SET KADO_KAKUNIN_FLG = '1'"_s);
        // Reads the field at each call, so moving clock in the middle of a test moves the module's
        // time as well.
        kansei->now = [this] { return clock; };
    }

    static QString id(int n) { return TDM_db_m::formatKey(n); }
    // Derives the other times from the start: a record at 12:00 ends at 20:00 and, with 60 minutes
    // of set-out, has its planned set-out at 11:00. The numbers planned and placed are stored as
    // given, whatever rows follow.
    void record(int n, const QDateTime &on, int planned = 1, int placed = 1, bool cancelled = false)
    {
        sql(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, YOTEI_SU, HAICHI_SU, JOBAN, GEBAN,"
              " Y_SYUTSUDO_MIN, TYUSHI_FLG) VALUES ('%1', '%2', '%3', '%4', %5, %6, '%7', '%8', 60, %9)"_s
                .arg(id(n), on.date().toString(Qt::ISODate), Client, Site)
                .arg(planned)
                .arg(placed)
                .arg(on.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                     on.addSecs(8 * 3600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                     cancelled ? u"'中止'"_s : u"NULL"_s));
    }
    // A member left null becomes SQL NULL, so a default Row is neither cancelled nor stamped and
    // has no results.
    struct Row {
        const char *cancelled = nullptr;
        const char *on = nullptr, *off = nullptr;   // stamped times
        bool results = false;
    };
    void row(int n, int rec, const QString &guard) { row(n, rec, guard, Row{}); }
    void row(int n, int rec, const QString &guard, const Row &r)
    {
        // The day comes from the stored record, so the record has to be inserted before its rows.
        const QString date =
            committed(u"SELECT KANSEI_DATE FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(id(rec))).toDateTime().toString(
                QStringLiteral("yyyy-MM-dd"));
        // Adds the quotes itself, because the markers for these columns stand unquoted in the
        // statement and must also be able to take NULL.
        const auto text = [](const char *v) { return v ? u"'%1'"_s.arg(QString::fromUtf8(v)) : u"NULL"_s; };
        // The nine texts fill %1 to %9 in one call. The last arg then fills both %10 markers, so a
        // row has either both pattern ids or neither.
        sql(u"INSERT INTO T_KANSEI_MEISAI (MEISAI_ID, KANSEI_ID, MEISAI_DATE, CUST_ID, GENBA_ID, SYAIN_ID, TYUSHI_FLG,"
              " JOBAN, GEBAN, K_PATTERN_ID, S_PATTERN_ID) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', %7, %8, %9, %10,"
              " %10)"_s
                .arg(id(n), id(rec), date, Client, Site, guard, text(r.cancelled), text(r.on), text(r.off))
                .arg(r.results ? u"'0000000001'"_s : u"NULL"_s));
    }
    void seedDay()
    {
        // Records go in by starting time and not by key, so a list sorted by key would show up as
        // a wrong order.
        record(5, at(2011, 1, 20, 9, 0));
        row(7, 5, Guard1, {.results = true});
        row(8, 5, Guard2, {.on = "2011-01-20 09:00:00", .off = "2011-01-20 09:30:00"});
        record(6, at(2011, 1, 20, 11, 0));
        row(9, 6, Guard3, {.on = "2011-01-20 10:55:00"});
        row(10, 6, Guard1);
        record(1, at(2011, 1, 20, 12, 0));
        row(1, 1, Guard1);
        row(2, 1, Guard2, {.on = "2011-01-20 11:50:00"});
        row(3, 1, Guard3, {.cancelled = "中止"});
        record(2, at(2011, 1, 20, 16, 0));
        row(4, 2, Guard1);
        // One second after R2, so the pair tests whether the six-hour limit at 16:00:00 includes
        // its own second.
        record(3, at(2011, 1, 20, 16, 0, 1));
        row(5, 3, Guard2);
        record(4, at(2011, 1, 19, 8, 0));
        row(6, 4, Guard3);
    }
    // The rows of a list: "M<n>" for placement rows, "H<n>" for headings.
    static QStringList tokens(ds::ClientDataSet &d)
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next()) {
            // A heading has no placement key, so an empty MEISAI_ID marks it and the record number
            // is used instead. The loop leaves the cursor at the end; callers must move it before
            // reading fields.
            const QString m = d.fieldByName(u"MEISAI_ID"_s).asString();
            out << (m.isEmpty() ? u"H"_s + QString::number(d.fieldByName(u"KANSEI_ID"_s).asString().toInt())
                                : u"M"_s + QString::number(m.toInt()));
        }
        return out;
    }
    // Settings not assigned here keep their defaults. The cases rely on those: cancelled rows and
    // rows on duty are shown, past days are not.
    static board::Settings base()
    {
        board::Settings s;
        s.DISP_HOUR = 6;
        s.MIDASHI_VISIBLE = false;
        return s;
    }

    QDateTime clock = at(2011, 1, 20, 10, 0, 0);
};

TEST_F(Board, MainListFollowsTheSettings)
{
    seedDay();
    struct Case {
        const char *what;
        std::function<void(board::Settings &)> change;
        QStringList rows;
    };
    // M7 (results entered) and M8 (off duty) appear in none of these lists. The six-hour limit is
    // 16:00:00, which takes M4 and leaves out M5; five hours end at 15:00 and drop M4 too.
    const Case cases[] = {
        {"six hours, rows on duty kept until off duty", [](board::Settings &) {},
         {"M9", "M10", "M1", "M2", "M3", "M4"}},
        {"no display hours count as six", [](board::Settings &s) { s.DISP_HOUR = 0; },
         {"M9", "M10", "M1", "M2", "M3", "M4"}},
        {"five hours leave out the record at 16:00", [](board::Settings &s) { s.DISP_HOUR = 5; },
         {"M9", "M10", "M1", "M2", "M3"}},
        {"rows leave once on duty", [](board::Settings &s) { s.JOBAN_SUMI_VISIBLE = false; },
         {"M10", "M1", "M3", "M4"}},
        {"cancelled rows hidden", [](board::Settings &s) { s.TYUSHI_VISIBLE = false; },
         {"M9", "M10", "M1", "M2", "M4"}},
        {"past days shown", [](board::Settings &s) { s.PAST_DAY_VISIBLE = true; },
         {"M6", "M9", "M10", "M1", "M2", "M3", "M4"}},
        {"headings above their rows, kept when every guard is on duty",
         [](board::Settings &s) {
             // H5 stays although neither of its rows is listed. H3 is missing because its record
             // starts beyond the limit.
             s.MIDASHI_VISIBLE = true;
             s.JOBAN_SUMI_VISIBLE = false;
         },
         {"H5", "H6", "M10", "H1", "M1", "M3", "H2", "M4"}},
        {"headings of cancelled records hidden with the cancelled rows",
         [this](board::Settings &s) {
             // This changes the database and not just the settings, and the cases share one
             // database. Any case placed after it would find R5 cancelled.
             sql(u"UPDATE T_KANSEI SET TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1'"_s.arg(id(5)));
             s.MIDASHI_VISIBLE = true;
             s.TYUSHI_VISIBLE = false;
         },
         {"H6", "M9", "M10", "H1", "M1", "M2", "H2", "M4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        board::Settings s = base();
        c.change(s);
        // The limits are computed once and given to both calls, so the cancelled counts and the
        // list cover the same span.
        const board::Bounds b = board::Bounds::at(clock, s);
        board::openCancelledCounts(*kansei, s, b);
        board::openMainList(*kansei, s, b);
        EXPECT_EQ(tokens(kansei->CDS_KADO_KAKUNIN), c.rows);
    }
}

TEST_F(Board, SideListsTakeTheirMinuteWindows)
{
    seedDay();
    struct Case {
        const char *what;
        int onDutyMinutes, setOutMinutes;
        bool cancelled;
        QStringList onDuty, setOut;
    };
    // On-duty windows are measured to the start, set-out windows to one hour before it. At 60
    // minutes the on-duty list therefore reaches M10 (11:00), while the set-out list also reaches
    // M1, which starts at 12:00 but sets out at 11:00. M9 and M2 are already on duty and stay out.
    const Case cases[] = {
        {"no minutes: the on-duty list looks 60 ahead, the set-out list keeps what is due", 0, 0, false,
         {"M10"}, {"M10"}},
        {"59 minutes miss the start at 11:00", 59, 59, false, {}, {"M10"}},
        {"an hour", 60, 60, false, {"M10"}, {"M10", "M1"}},
        {"two hours, cancelled rows hidden", 120, 299, false, {"M10", "M1"}, {"M10", "M1"}},
        {"two hours with cancelled rows", 120, 300, true, {"M10", "M1", "M3"}, {"M10", "M1", "M3", "M4", "M5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        board::Settings s = base();
        s.JOBAN_LIST_MIN = c.onDutyMinutes;
        // At 299 minutes the set-out list ends at 14:59 and misses M4, due at 15:00. At 300 it
        // takes M4 and also M5, due at 15:00:01, so the odd second does not count here as it does
        // in the main list.
        s.SYUTSUDO_LIST_MIN = c.setOutMinutes;
        s.TYUSHI_JOBAN_VISIBLE = c.cancelled;
        const board::Bounds b = board::Bounds::at(clock, s);
        board::openOnDutyList(*kansei, s, b);
        board::openSetOutList(*kansei, s, b);
        EXPECT_EQ(tokens(kansei->CDS_JOBAN_KAKUNIN), c.onDuty);
        EXPECT_EQ(tokens(kansei->CDS_SYUTSUDO_KAKUNIN), c.setOut);
    }
    // Minutes left, negative once passed.
    clock = at(2011, 1, 20, 10, 30, 0);
    board::openSetOutList(*kansei, base(), board::Bounds::at(clock, base()));
    ASSERT_TRUE(kansei->CDS_SYUTSUDO_KAKUNIN.locate(u"MEISAI_ID"_s, id(10)));
    // M10 starts at 11:00 and was to set out at 10:00; at 10:30 that is 30 minutes ago.
    EXPECT_EQ(kansei->CDS_SYUTSUDO_KAKUNIN.fieldByName(u"ZAN"_s).asInteger(), -30);
}

TEST_F(Board, HeadingCountsFollowTheCancelledCountFlag)
{
    // Five planned and four placed by the stored figures, though only three rows follow, so a
    // count taken from the rows would give a different result.
    record(1, at(2011, 1, 20, 8, 0), 5, 4);
    row(1, 1, Guard1);
    row(2, 1, Guard2);
    row(3, 1, Guard3, {.cancelled = "中止"});
    struct Case {
        const char *flag;
        int placed, missing;
    };
    // With the flag set the cancelled guard counts as placed: 4 placed, 5 - 4 = 1 missing. Without
    // it the guard is taken off: 4 - 1 = 3 placed, 5 - 3 = 2 missing.
    for (const Case &c : {Case{"'1'", 4, 1}, Case{"NULL", 3, 2}}) {
        SCOPED_TRACE(c.flag);
        sql(u"UPDATE T_KADO_KAKUNIN SET TYUSHI_COUNT_FLG = %1"_s.arg(QString::fromUtf8(c.flag)));
        // The flag was changed by direct SQL, so the open lookup table has to be read again before
        // the counts are made.
        lookup->CDS_T_KADO_KAKUNIN.refresh();
        board::Settings s = base();
        s.MIDASHI_VISIBLE = true;
        const board::Bounds b = board::Bounds::at(clock, s);
        board::openCancelledCounts(*kansei, s, b);
        board::openMainList(*kansei, s, b);
        ds::ClientDataSet &d = kansei->CDS_KADO_KAKUNIN;
        ASSERT_EQ(tokens(d), (QStringList{"H1", "M1", "M2", "M3"}));
        // tokens() has run to the end of the list; the checks need the heading, which is the first
        // row.
        d.first();
        EXPECT_EQ(d.fieldByName(u"YOTEI_SU"_s).asInteger(), 5);
        EXPECT_EQ(d.fieldByName(u"CAL_HAICHI_SU"_s).asInteger(), c.placed);
        EXPECT_EQ(d.fieldByName(u"CAL_FUSOKU_SU"_s).asInteger(), c.missing);
        // The planned set-out of a record starting 8:00 with 60 minutes.
        EXPECT_EQ(d.fieldByName(u"SYUTSUDO"_s).asDateTime(), at(2011, 1, 20, 7, 0));
        // On to M1: a placement row carries its own planned set-out, while the count columns are
        // filled on the heading only.
        d.next();
        EXPECT_EQ(d.fieldByName(u"Y_SYUTSUDO"_s).asDateTime(), at(2011, 1, 20, 7, 0));
        EXPECT_TRUE(d.fieldByName(u"CAL_HAICHI_SU"_s).isNull());
    }
}

TEST_F(Board, RefetchKeepsTheBoundsAndShowsOtherStamps)
{
    seedDay();
    board::Settings s = base();
    // With rows on duty hidden, the list opens as M10, M1, M3, M4, and a stamp is enough to make a
    // row leave.
    s.JOBAN_SUMI_VISIBLE = false;
    board::openCancelledCounts(*kansei, s, board::Bounds::at(clock, s));
    board::openMainList(*kansei, s, board::Bounds::at(clock, s));
    ds::ClientDataSet &d = kansei->CDS_KADO_KAKUNIN;
    ASSERT_TRUE(d.locate(u"MEISAI_ID"_s, id(4)));
    // Another workstation stamps M1; an hour passes without a reload.
    sql(u"UPDATE T_KANSEI_MEISAI SET JOBAN = '2011-01-20 11:58:00' WHERE MEISAI_ID = '%1'"_s.arg(id(1)));
    // Limits computed afresh from 11:00 would reach 17:00 and let in M5. Its absence below shows
    // that the refetch uses the limits of the first opening.
    clock = at(2011, 1, 20, 11, 0, 0);
    board::refetch(d, u"KANSEI_ID;MEISAI_ID"_s);
    EXPECT_EQ(tokens(d), (QStringList{"M10", "M3", "M4"}));   // R3 still beyond the old limit
    // The current row stays where it is still listed, else the first row.
    ASSERT_TRUE(d.locate(u"MEISAI_ID"_s, id(10)));
    // Stamps the current row itself, so it drops out and the cursor has to fall back to M3, now
    // the first row.
    sql(u"UPDATE T_KANSEI_MEISAI SET JOBAN = '2011-01-20 10:59:00' WHERE MEISAI_ID = '%1'"_s.arg(id(10)));
    board::refetch(d, u"KANSEI_ID;MEISAI_ID"_s);
    EXPECT_EQ(d.fieldByName(u"MEISAI_ID"_s).asString(), id(3));
    // M4 is the last of the two rows left, so staying on it cannot be confused with falling back
    // to the first.
    ASSERT_TRUE(d.locate(u"MEISAI_ID"_s, id(4)));
    board::refetch(d, u"KANSEI_ID;MEISAI_ID"_s);
    EXPECT_EQ(d.fieldByName(u"MEISAI_ID"_s).asString(), id(4));
}

TEST_F(Board, StampWritesTheSecondAndRefusesInsideATransaction)
{
    seedDay();
    // The off-duty time is on the day after the placement's date and is stored exactly as passed;
    // the stamp itself does not shift the day.
    ASSERT_TRUE(kansei->DAKOKU_GEBAN(id(2), at(2011, 1, 21, 6, 0, 0)));
    EXPECT_EQ(committed(u"SELECT GEBAN FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(id(2))).toDateTime(),
              at(2011, 1, 21, 6, 0));
    dm->SQLC_DB.startTransaction();
    // The connection already has a transaction open, so the stamp returns false. The rollback ends
    // that transaction before the row is read again.
    EXPECT_FALSE(kansei->DAKOKU_JOBAN(id(1), at(2011, 1, 20, 12, 0)));
    dm->SQLC_DB.rollback();
    EXPECT_TRUE(committed(u"SELECT JOBAN FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(id(1))).isNull());
}

// ---------------------------------------------------------------------------
// Rules without a database

TEST(BoardRules, StampCellColours)
{
    const QDateTime now(QDate(2011, 1, 20), QTime(10, 0, 0));
    board::Settings s;
    // Times are all on the day of now, so only the clock part decides the distance.
    const auto t = [](int h, int m, int sec = 0) { return QVariant(QDateTime(QDate(2011, 1, 20), QTime(h, m, sec))); };
    struct Case {
        const char *what;
        QString field;
        board::RowTimes row;
        std::optional<int> colour;
    };
    // Limits are inclusive to the second: up to now gives 255, up to 30 minutes ahead 33023, up to
    // 60 minutes 65535, and one second more gives no colour. Times not named in a case are null,
    // meaning not stamped or not planned. A stamp on duty also ends the set-out warning, even if
    // the set-out itself was never stamped.
    const Case cases[] = {
        {"on duty due now", u"JOBAN"_s, {.Y_JOBAN = t(10, 0)}, 255},
        {"on duty in 30 minutes", u"JOBAN"_s, {.Y_JOBAN = t(10, 30)}, 33023},
        {"a second later", u"JOBAN"_s, {.Y_JOBAN = t(10, 30, 1)}, 65535},
        {"in 60 minutes", u"JOBAN"_s, {.Y_JOBAN = t(11, 0)}, 65535},
        {"a second beyond", u"JOBAN"_s, {.Y_JOBAN = t(11, 0, 1)}, std::nullopt},
        {"on duty stamped", u"JOBAN"_s, {.JOBAN = t(9, 50), .Y_JOBAN = t(9, 0)}, std::nullopt},
        {"set-out passed", u"SYUTSUDO"_s, {.Y_SYUTSUDO = t(9, 0)}, 255},
        {"set-out after on duty stamped", u"SYUTSUDO"_s, {.JOBAN = t(9, 50), .Y_SYUTSUDO = t(9, 0)}, std::nullopt},
        {"off duty at the planned end", u"GEBAN"_s, {.JOBAN = t(2, 0), .Y_GEBAN = t(10, 0)}, 65535},
        {"off duty before the end", u"GEBAN"_s, {.Y_GEBAN = t(10, 0, 1)}, std::nullopt},
        {"off duty stamped", u"GEBAN"_s, {.GEBAN = t(9, 0), .Y_GEBAN = t(9, 0)}, std::nullopt},
        {"other columns", u"SYAIN_NAME"_s, {.Y_JOBAN = t(10, 0)}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board::stampCellColour(c.field, c.row, now, s), c.colour);
    }
    // With the alert window not below the caution window, caution never shows.
    s.ALERT_MIN = 60;
    s.CAUTION_MIN = 30;
    // With 60 for alert and 30 for caution, 45 minutes lies outside caution but inside alert, and
    // 20 lies inside both. Alert wins in either case.
    for (int m : {1, 20, 45, 60})
        EXPECT_EQ(board::band(now, now.addSecs(m * 60), 60, 30), board::Band::Alert) << m;
    // One second past the wider window, so neither band applies.
    EXPECT_EQ(board::band(now, t(11, 0, 1), 60, 30), board::Band::None);
}

TEST(BoardRules, StampTimes)
{
    const QDateTime day(QDate(2011, 1, 20), QTime(0, 0));
    const QVariant on22(QDateTime(QDate(2011, 1, 20), QTime(22, 0)));
    struct Case {
        board::Stamp kind;
        QTime typed;
        QVariant onDuty;
        QDateTime stored;
    };
    // An off-duty time earlier than the on-duty time belongs to the next day: 06:00 after 22:00 is
    // stored on the 21st. An equal time stays on the same day, as does one without an on-duty
    // stamp to compare with. On-duty times are never moved.
    const Case cases[] = {
        {board::Stamp::OffDuty, QTime(6, 0), on22, QDateTime(QDate(2011, 1, 21), QTime(6, 0))},
        {board::Stamp::OffDuty, QTime(22, 0), on22, QDateTime(QDate(2011, 1, 20), QTime(22, 0))},
        {board::Stamp::OffDuty, QTime(6, 0), QVariant(), QDateTime(QDate(2011, 1, 20), QTime(6, 0))},
        {board::Stamp::OnDuty, QTime(6, 0), on22, QDateTime(QDate(2011, 1, 20), QTime(6, 0))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(board::stampedTime(c.kind, day, c.typed, c.onDuty), c.stored) << c.typed.toString().toStdString();

    board::Settings s;
    const QDateTime now(QDate(2011, 1, 20), QTime(9, 41, 30));
    const QVariant off(QDateTime(QDate(2011, 1, 21), QTime(6, 0)));
    // The seconds are cut off, not rounded: 09:41:30 is proposed as 09:41.
    EXPECT_EQ(board::proposedText(board::Stamp::OnDuty, s, on22, off, now), u"09:41"_s);
    s.YOTEI_DAKOKU = true;
    EXPECT_EQ(board::proposedText(board::Stamp::OnDuty, s, on22, off, now), u"22:00"_s);
    EXPECT_EQ(board::proposedText(board::Stamp::OffDuty, s, on22, off, now), u"06:00"_s);
    // Even with planned times switched on, the set-out proposal is still the current time; only on
    // and off duty take the plan.
    EXPECT_EQ(board::proposedText(board::Stamp::SetOut, s, on22, off, now), u"09:41"_s);
}

TEST(BoardRules, TypedTimesAndMinuteSteps)
{
    struct Case {
        const char *text;
        std::optional<QTime> time;
    };
    // Blanks and underscores are unfilled places and count as zero once a digit has been typed:
    // "_9:3_" gives 09:30 and "1_:__" gives 10:00. With no digit at all there is no time, which is
    // different from a typed "00:00". Hours above 23 and minutes above 59 are refused, not carried
    // over.
    const Case cases[] = {
        {"12:34", QTime(12, 34)}, {"_9:3_", QTime(9, 30)}, {"1_:__", QTime(10, 0)}, {"__:__", std::nullopt},
        {"  :  ", std::nullopt},  {"24:00", std::nullopt}, {"12:60", std::nullopt}, {"00:00", QTime(0, 0)},
    };
    for (const Case &c : cases) EXPECT_EQ(board::typedTime(QString::fromUtf8(c.text)), c.time) << c.text;
    // Stepping wraps around midnight in both directions, since the text carries no date that could
    // change.
    EXPECT_EQ(board::stepMinute(u"23:59"_s, 1), u"00:00"_s);
    EXPECT_EQ(board::stepMinute(u"00:00"_s, -1), u"23:59"_s);
    EXPECT_EQ(board::stepMinute(u"09:59"_s, 1), u"10:00"_s);
}

TEST(BoardRules, FontSteps)
{
    // One height for each size from 6 to 18, found at index size - 6: size 12 is entry 6, a height
    // of 40. The steps between heights are uneven, so no single factor gives them.
    const int heights[] = {24, 26, 28, 32, 34, 38, 40, 42, 46, 48, 50, 54, 56};
    for (int s = 6; s <= 18; ++s) EXPECT_EQ(board::titleHeight(s), heights[s - 6]) << s;
    EXPECT_EQ(board::gridFontSize(12), 14);
    // One size up adds two to the grid font here: 12 gives 14, but 13 gives 16.
    EXPECT_EQ(board::gridFontSize(13), 16);
}

}
