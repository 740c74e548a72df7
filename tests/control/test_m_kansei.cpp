// The monthly control: the calendar as plain functions, then the window on
// a fixture site (Monday to Friday, a contract period, squads, a locked
// invoice over one day) with its day actions, the bulk placement dialog and
// the saved patterns, driven through the message seam.

#include "control/CalendarGrid.h"
#include "control/MonthlyCells.h"
#include "control/MonthlyControlLink.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_ap_kansei.h"
#include "control/TF_d_kansei.h"
#include "control/TF_kansei_meisai_ikkatsu.h"
#include "control/TF_kansei_meisai_ikkatsu_save.h"
#include "control/TF_kansei_select.h"
#include "control/TF_kansei_syain_list.h"
#include "control/TF_m_haichi_list.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_m_kansei.h"
#include "ControlWindowFixture.h"
#include "ui/DetailGrid.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Seeds and expectations both build their ids here, through the data module's own formatter, so an
// id written into SQL text compares equal to one the program hands back.
QString key(int n) { return TDM_db_m::formatKey(n); }
const QString CrLf = QStringLiteral("\r\n");

// Dialog openings are dropped and the order is kept, so comparing the result with a list checks
// the number, order and wording of the messages, even where a chooser or editor opened in between.
QStringList messagesOf(const Msg::Script &s)
{
    QStringList out;
    for (const Msg::Record &r : s.records)
        if (r.kind == Msg::Record::Message) out << r.text;
    return out;
}

// The date is arbitrary: the expected cell texts contain only hours and minutes.
QVariant at(int h, int m = 0) { return QDateTime(QDate(2011, 1, 5), QTime(h, m)); }

// The shortage is passed in rather than worked out from the planned number, so a case may combine
// figures freely. On and off duty are fixed at 9:00 and 17:00, which the expected record lines
// rely on.
monthly::Record rec(const char *id, int planned, int shortage)
{
    monthly::Record k;
    k.KANSEI_ID = QString::fromLatin1(id);
    k.YOTEI_SU = planned;
    k.FUSOKU_SU = shortage;
    k.JOBAN = at(9);
    k.GEBAN = at(17);
    return k;
}

// A row belongs to the record with the same KANSEI_ID. The name is read as UTF-8 because the
// callers pass Japanese literals; the id is plain Latin-1.
monthly::Row row(const char *id, const char *name)
{
    monthly::Row m;
    m.KANSEI_ID = QString::fromLatin1(id);
    m.SYAIN_NAME = QString::fromUtf8(name);
    m.JOBAN = at(9);
    m.GEBAN = at(17);
    return m;
}

}

// ---------------------------------------------------------------------------
// Plain functions

TEST(MonthlyCells, Layout)
{
    // Columns count from 0 for Sunday. The cell is (column, row), with the first week in row 1.
    struct Case {
        const char *name;
        int year, month;
        int firstCol, weeks;
        int day;
        QPoint cell;
    };
    // Worked out by index = firstCol + day - 1, column = index % 7, row = index / 7 + 1. For the
    // 31st in a month starting on Saturday: 6 + 30 = 36, column 1, row 6. February 2015 fills
    // exactly 4 rows, the shortest case, and January 2011 needs 6 because 6 + 31 = 37 cells.
    const Case cases[] = {
        {"February of 28 days from a Sunday", 2015, 2, 0, 4, 28, {6, 4}},
        {"31 days from a Saturday", 2011, 1, 6, 6, 31, {1, 6}},
        {"day 1 on a Wednesday", 2025, 1, 3, 5, 1, {3, 1}},
        {"day 5 of that month", 2025, 1, 3, 5, 5, {0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monthly::firstColumn(c.year, c.month), c.firstCol);
        EXPECT_EQ(monthly::weekRows(c.year, c.month), c.weeks);
        EXPECT_EQ(monthly::cellOf(c.firstCol, c.day), c.cell);
    }
    // Both steps cross a year boundary, where changing the month number alone would give month 0
    // or 13.
    EXPECT_EQ(monthly::previousMonth(2025, 1), QDate(2024, 12, 1));
    EXPECT_EQ(monthly::nextMonth(2024, 12), QDate(2025, 1, 1));
    EXPECT_EQ(monthly::periodText(2025, 4), u"【2025年4月度】"_s);
}

TEST(MonthlyCells, Texts)
{
    const QString record = u"9:00-17:00 3人"_s + CrLf;
    // Makes three guards numbered upwards from the given start. The temporary UTF-8 buffer lives
    // until the full expression ends, long enough for row() to copy it into a QString.
    const auto guards = [](const char *id, int from) {
        QList<monthly::Row> out;
        for (int i = from; i < from + 3; ++i) out << row(id, QString(u"隊員"_s + QString::number(i)).toUtf8().constData());
        return out;
    };
    const auto line = [](int i) { return u" 隊員"_s + QString::number(i) + u" 9:00-17:00"_s + CrLf; };
    const QList<monthly::Record> two{rec("1", 3, 0), rec("2", 3, 0)};
    // Guards 1 to 3 belong to record 1 and guards 4 to 6 to record 2.
    const QList<monthly::Row> six = guards("1", 1) + guards("2", 4);
    // The part shared by the long cases: the day number, then exactly five lines, namely record 1,
    // its three guards and the heading of record 2. Whatever follows has to go into the closing
    // count unless the full output is asked for.
    const QString first = u"5"_s + CrLf + record + line(1) + line(2) + line(3) + record;

    struct Case {
        const char *name;
        QList<monthly::Record> records;
        QList<monthly::Row> rows;
        bool all;
        QString text;
    };
    monthly::Record remark = rec("1", 1, 0);
    remark.BIKOU = u"鍵受取"_s;
    // Both flags are set to fix their order on the record line. The stored mark 確 is expected to
    // appear as 確定.
    monthly::Record cancelled = rec("1", 1, 0);
    cancelled.TYUSHI_FLG = u"中止"_s;
    cancelled.K_KAKUTEI_FLG = u"確"_s;
    // With the off-duty time null, the text keeps the dash and a blank time, so half-entered times
    // can be told from no times.
    monthly::Row onOnly = row("1", "早番");
    onOnly.JOBAN = at(8);
    onOnly.GEBAN = QVariant();
    // row() has filled in both times, yet the expected line shows the cancellation mark in their
    // place, followed by the remark in brackets.
    monthly::Row stopped = row("1", "休み");
    stopped.TYUSHI_FLG = u"中止"_s;
    stopped.BIKOU = u"病欠"_s;
    // Of the six guards in the first case three fit, leaving 3 for the closing line. With a third
    // record and nine guards, one record and 6 guards are left over. The closing line has no line
    // break after it, unlike the others.
    const Case cases[] = {
        {"two records of three, five lines", two, six, false, first + u"他 隊員：3人"_s},
        {"two records, all lines", two, six, true, first + line(4) + line(5) + line(6)},
        {"three records, five lines", two + QList<monthly::Record>{rec("3", 3, 0)}, six + guards("3", 7), false,
         first + u"他 現場：1件 隊員：6人"_s},
        {"a remark", {remark}, {}, false, u"5"_s + CrLf + u"9:00-17:00 1人"_s + CrLf + u"[鍵受取]"_s + CrLf},
        {"only an on-duty time", {rec("1", 1, 0)}, {onOnly}, false,
         u"5"_s + CrLf + u"9:00-17:00 1人"_s + CrLf + u" 早番 8:00-  :  "_s + CrLf},
        {"cancelled and confirmed", {cancelled}, {stopped}, false,
         u"5"_s + CrLf + u"9:00-17:00 1人　中止 確定"_s + CrLf + u" 休み 中止 [病欠]"_s + CrLf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monthly::dayCell(5, c.records, c.rows, c.all, u"現場"_s, 0).text, c.text);
    }
    // Guidance on the day marks every record line.
    EXPECT_EQ(monthly::dayCell(5, {rec("1", 1, 0)}, {}, false, u"現場"_s, 1).text,
              u"5"_s + CrLf + u"9:00-17:00 1人 【指導】"_s + CrLf);

    // Shortage and the results mark: the last record with rows decides.
    QList<monthly::Row> done = guards("2", 1);
    for (monthly::Row &m : done) m.patterns = true;
    // The shortages add up over the records, 2 + 0 + 1 = 3. Record 3 has no rows, so record 2,
    // whose rows carry patterns, decides the results mark.
    const monthly::DayCell mixed = monthly::dayCell(5, {rec("1", 3, 2), rec("2", 3, 0), rec("3", 1, 1)},
                                                    QList<monthly::Row>{row("1", "甲")} + done, false, u"現場"_s, 0);
    EXPECT_EQ(mixed.shortage, 3);
    EXPECT_TRUE(mixed.results);
    // The same rows with the records swapped: record 1 is now the last one with rows, and its
    // single row has no pattern, so the mark is off.
    EXPECT_FALSE(monthly::dayCell(5, {rec("2", 3, 0), rec("1", 3, 0)}, QList<monthly::Row>{row("1", "甲")} + done, false,
                                  u"現場"_s, 0).results);

    // Covers the thousands separator and shows that zero counts are still printed.
    EXPECT_EQ(monthly::countsText(1234, 0, 0), u"予定人数：　1,234人　配置人数：　0人　（うち中止人数：　0人）"_s);
}

TEST(MonthlyCells, Shades)
{
    using kanseihyo::Shade;
    // The cases fix an order of precedence: selection, then results, then a shortage above zero,
    // then the day-off mark, then plain. A day-off mark counts only on a day of the month, and a
    // negative shortage (more guards than planned) is no shortage.
    struct Case {
        const char *name;
        bool selected, results;
        int shortage;
        const char *mark;
        bool day;
        Shade shade;
    };
    const Case cases[] = {
        {"short of guards", false, false, 1, "○", true, Shade::Mark},
        {"short on a day off", false, false, 2, "×", true, Shade::Mark},
        {"results, another record short", false, true, 1, "○", true, Shade::Results},
        {"day off without records", false, false, 0, "×", true, Shade::Grid},
        {"outside the month", false, false, 0, "×", false, Shade::Plain},
        {"over-placed working day", false, false, -1, "○", true, Shade::Plain},
        {"selected", true, true, 1, "○", true, Shade::Selected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monthly::shadeOf(c.selected, c.results, c.shortage, QString::fromUtf8(c.mark), c.day), c.shade);
    }
}

// ---------------------------------------------------------------------------
// The window

class MonthlyControl : public ControlWindowFixture {
protected:
    MonthlyControl() : ControlWindowFixture(u"monthly"_s) {}

    inline static const QDate Day = QDate(2011, 1, 17);   // a Monday
    inline static const QString G1 = key(301), G2 = key(302);

    void SetUp() override
    {
        // The base set-up comes first because the main window used below has to exist. The sample
        // flag is set before a monthly window is opened; the menu test then expects the 20th as
        // the current day.
        ControlWindowFixture::SetUp();
        main->SampleFlg = true;
        showActive(main.get());
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. A test may have deleted it
        // already, hence the null check. Deferred deletions are then flushed by hand, as no event
        // loop is running here to carry them out.
        if (TF_m_kansei *w = TF_m_kansei::instance()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControlWindowFixture::TearDown();
    }

    // The figures are tied to the tests: 3 + 1 + 2 planned and 2 + 1 + 0 placed give the 6 and 3
    // of the status line. Changing a record or placement here also changes cell texts and counts
    // expected further down.
    void seed() override
    {
        addClient();
        // Required number 2, 9:00 to 17:00 and 60 minutes are the values the bulk dialog must
        // offer as defaults. The contract starts on the 3rd, which makes the 1st a date before it,
        // and only Saturday and Sunday are days off.
        for (const auto &s : {std::pair{G1, "G1"}, std::pair{G2, "G2"}})
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, HITSUYO_SU,"
                   " SYOZOKU_ID, START_TIME, END_TIME, Y_SYUTSUDO_MIN, START_DATE, END_DATE, SUN, MON, TUE, WED, THU,"
                   " FRI, SAT) VALUES ('%1', '%2', '駅前工事', '%3', '%4', '%5', 2, '%6', '1899-12-30 09:00',"
                   " '1899-12-30 17:00', 60, '2011-01-03', '2011-01-31', '×', '○', '○', '○', '○', '○', '×')"_s
                     .arg(s.first, QString::fromLatin1(s.second), key(101), key(201), key(1), key(11)));
        for (int i = 1; i <= 4; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES ('%1', 'S0%2', '警備　%3', '%4')"_s
                     .arg(guard(i)).arg(i).arg(i).arg(key(1)));
        // Squads of G1: guards 2 and 3.
        exec(u"INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, GENBA_ID) VALUES ('%1', 'T1', '一班', '%2')"_s.arg(key(51), G1));
        // Guard 3 is inserted before guard 2 on purpose: the bulk test expects guard 2 first, so
        // the order must not come from the order of insertion.
        for (int i : {3, 2}) exec(u"INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('%1', '%2')"_s.arg(key(51), guard(i)));
        // A locked invoice of G1 over the 20th.
        exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('%1', '2011-01-20', '2011-01-20', '1')"_s
                 .arg(key(61)));
        // The invoice carries the dates and the lock, and this heading row ties it to the site.
        // One key serves for both ids.
        exec(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID) VALUES ('%1', '%1', '%2')"_s.arg(key(61), G1));
        // The 17th: two records; r1 short (3 planned, 2 placed), r2 with one guard.
        r1 = record(3, Day);
        place(r1, guard(1), 1);
        place(r1, guard(2), 2);
        // The 18:00 start makes this record recognisable in the cell text; after its deletion the
        // test looks for "18:00" to be gone.
        r2 = record(1, Day, 18);
        place(r2, guard(3), 1);
        // The 18th: one record without guards.
        r3 = record(2, Day.addDays(1));
    }
    // Inserts through the data module and returns the id it left in NEW_KANSEI_ID, read before a
    // further insert can replace it. EXPECT is used since a fatal assertion cannot stand in a
    // function that returns a value.
    QString record(int planned, const QDate &d, int start = 9)
    {
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(QDateTime(d, QTime(0, 0)), key(101), key(11), key(1), G1, key(201),
                                                planned, 0, QDateTime(d, QTime(start, 0)), QDateTime(d, QTime(17, 0)),
                                                QVariant()));
        return kansei->NEW_KANSEI_ID;
    }
    // Both duty times are passed as null, which is why the cells show these guards by name alone.
    // The date has to be that of the record; the default suits the two records of the 17th.
    void place(const QString &rec, const QString &g, int sort, const QDate &d = Day)
    {
        EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(rec, g, QDateTime(d, QTime(0, 0)), key(1), key(101), key(11), key(1),
                                                G1, key(201), QString(), QVariant(), QVariant(), 0, sort, false));
    }
    // "1" puts the billing lock in use and "0" takes it out of use. The flag is written directly
    // by SQL, so the lookup data has to be refreshed before the window is asked to act on it.
    void company(const char *billing)
    {
        exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '%1'"_s.arg(QString::fromLatin1(billing)));
        lookup->Master_Refresh();
    }

    // The window on G1 at the day, as a jump opens it.
    TF_m_kansei *jump(const QDate &d = Day)
    {
        // The instance may be null if opening failed, so callers assert on the result before using
        // it.
        EXPECT_TRUE(kansei::openMonthlyControl({.genbaId = G1, .day = d}));
        return TF_m_kansei::instance();
    }
    // Puts the selection on a day of the month on display. The cell depends on that month's first
    // weekday, so it is asked from the window each time.
    void onDay(TF_m_kansei *w, int d)
    {
        const QPoint c = w->cellOfDay(d);
        w->SG1->SetCurrent(c.x(), c.y());
    }
    // The record chooser answered with a record.
    static std::function<int(QDialog *)> choose(const QString &id)
    {
        // The id is captured by value because the handler runs later, when the dialog opens. A
        // dialog of another type gets 0 and is left untouched, so an unexpected window does not
        // pass for a chosen record.
        return [id](QDialog *d) {
            auto *c = qobject_cast<TF_kansei_select *>(d);
            if (!c) return 0;
            c->SetKanseiId(id);
            c->SetOkFlg(true);
            return 1;
        };
    }

    // Filled by seed(): r1 and r2 on the 17th, r3 on the 18th.
    QString r1, r2, r3;
};

TEST_F(MonthlyControl, OpensWithThePickerOrOnAJump)
{
    // From the menu: the site picker after the first showing; closed, only day numbers.
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        main->A(u"A_M_KANSEI"_s)->trigger();
        TF_m_kansei *w = TF_m_kansei::instance();
        ASSERT_TRUE(w);
        // The picker opens from the event loop after the window is shown, so the test must keep
        // events running until the flag drops; checking at once would find no dialog recorded.
        ASSERT_TRUE(QTest::qWaitFor([w] { return !w->GenbaListFlg; }, 3000));
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records.value(0).kind, Msg::Record::Dialog);
        // Seven rows are the heading and six weeks. The 1st stands in column 6 of row 1 and the
        // 31st in column 1 of row 6, as in the plain layout test.
        EXPECT_EQ(w->L_KIKAN->text(), u"【2011年1月度】"_s);
        // January 2011 starts on a Saturday: six weeks, the sample day current.
        EXPECT_EQ(w->SG1->RowCount(), 7);
        EXPECT_EQ(w->SG1->Cell(6, 1), u"1"_s);
        EXPECT_EQ(w->SG1->Cell(1, 6), u"31"_s);
        EXPECT_EQ(w->SelectedDate(), QDate(2011, 1, 20));
        // Without a site there is nothing to add a record to, so adding and bulk placement stay
        // disabled.
        EXPECT_FALSE(w->A_INSERT->isEnabled());
        EXPECT_FALSE(w->A_IKKATSU->isEnabled());
        // Removed so that the jump below has to create and fill a window of its own.
        delete w;
    }
    // From the control sheet's day: the month of the site with the 17th current, no picker.
    Msg::Script s;
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    // Runs what the window has put off until after showing. Only then does an empty script prove
    // that no picker was waiting.
    Later::runPending();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(w->E_GENBA_CD->text(), u"G1"_s);
    EXPECT_EQ(w->E_GENBA_NAME->text(), u"駅前工事"_s);
    EXPECT_EQ(w->E_CUST_NAME->text(), u"東京商事"_s);
    EXPECT_EQ(w->SelectedDate(), Day);
    EXPECT_TRUE(w->A_INSERT->isEnabled());
    EXPECT_TRUE(w->A_IKKATSU->isEnabled());
    const QPoint c17 = w->cellOfDay(17);
    // Record r1 comes first with its two guards, then r2. The names stand without times because
    // place() stores none.
    EXPECT_EQ(w->SG1->Cell(c17.x(), c17.y()),
              u"17"_s + CrLf + u"9:00-17:00 3人"_s + CrLf + u" 警備　1 "_s + CrLf + u" 警備　2 "_s + CrLf
                  + u"18:00-17:00 1人"_s + CrLf + u" 警備　3 "_s + CrLf);
    // r1 lacks one guard (3 planned, 2 placed) and r2 none.
    EXPECT_EQ(w->M_KANSEI_CELL_DATA(c17.x(), c17.y()).shortage, 1);
    EXPECT_EQ(w->SB_PANEL1->text(), u"予定人数：　6人　配置人数：　3人　（うち中止人数：　0人）"_s);

    // Five lines at most: a fourth guard goes into the closing count.
    place(r2, guard(4), 2);
    // setChecked() does not emit clicked(), so the handler is called by hand. The fourth guard was
    // placed behind the window's back and must be picked up here: two records and guards 1 to 3
    // make five lines, leaving one for the count.
    w->CB_ALL_OUTPUT_FLG->setChecked(false);
    w->CB_ALL_OUTPUT_FLGClick();
    EXPECT_TRUE(w->SG1->Cell(c17.x(), c17.y()).endsWith(u" 警備　3 "_s + CrLf + u"他 隊員：1人"_s));
    w->CB_ALL_OUTPUT_FLG->setChecked(true);
    w->CB_ALL_OUTPUT_FLGClick();
    EXPECT_TRUE(w->SG1->Cell(c17.x(), c17.y()).endsWith(u" 警備　4 "_s + CrLf));
    // February has no records, so the totals fall to zero and the results action is disabled.
    w->A_YOKUGETSUExecute();
    EXPECT_EQ(w->L_KIKAN->text(), u"【2011年2月度】"_s);
    EXPECT_EQ(w->SB_PANEL1->text(), u"予定人数：　0人　配置人数：　0人　（うち中止人数：　0人）"_s);
    EXPECT_FALSE(w->A_JISSEKI->isEnabled());
    // Back past the year's start.
    w->JumpTo(G1, QDate(2025, 1, 10));
    w->A_ZENGETSUExecute();
    EXPECT_EQ(w->L_KIKAN->text(), u"【2024年12月度】"_s);
}

TEST_F(MonthlyControl, AddDeleteAndConfirm)
{
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    // Adding on the locked invoice's day: refused only while the billing lock is in use.
    onDay(w, 20);
    // Switched on after the window is open, so the action must look at the lock when it is used
    // and not only at opening.
    company("1");
    {
        Msg::Script s;
        w->A_INSERTExecute();
        EXPECT_EQ(messagesOf(s), QStringList{u"この現場はロックされています。\nロックを解除しないと追加できません。"_s});
    }
    company("0");
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        w->A_INSERTExecute();
        EXPECT_TRUE(messagesOf(s).isEmpty());
        // For a dialog the script records its class name as the text. value(0) yields an empty
        // record if nothing opened, so a failure shows as a mismatch and not as a crash.
        EXPECT_EQ(s.records.value(0).text, u"TF_kansei_sub"_s);
    }
    // Edit on a day without records opens a new record.
    onDay(w, 19);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        w->A_EDITExecute();
        EXPECT_EQ(s.records.value(0).text, u"TF_kansei_sub"_s);
    }

    // Two records on the 17th: the chooser first; closed, nothing happens.
    onDay(w, 17);
    {
        // The single entry is the chooser itself; a confirmation question would have made a second
        // one.
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        w->A_DELETEExecute();
        EXPECT_EQ(s.records.size(), 1);
    }
    // The steps run in order on the same record and build on each other, so they cannot be
    // reordered or run alone. Each prepare step also undoes the obstacle left by the one before.
    struct Case {
        const char *name;
        std::function<void()> prepare;
        QString record;
        Msg::Answer answer;
        QString text;
        Msg::Icon icon;
        bool gone;
    };
    // The first step marks r2 as billed and switches the lock on; the second switches it off and
    // confirms r2. The third takes the confirmation back and enters a pattern, the fourth clears
    // it. The fifth opens a transaction beforehand, which makes the deletion fail, and the last
    // rolls it back so that the deletion goes through.
    const Case cases[] = {
        {"billing mark under the lock", [this] { exec(u"UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'"_s.arg(r2)); company("1"); },
         r2, Msg::Yes, u"このデータはロックされています。\nロックを解除しないと削除できません。"_s, Msg::IconWarning, false},
        {"confirmed", [this] { company("0"); ASSERT_TRUE(kansei->KANSEI_KAKUTEI(r2, false)); },
         r2, Msg::Yes, u"配置確定データは削除できません。"_s, Msg::IconError, false},
        {"with results", [this] { ASSERT_TRUE(kansei->KANSEI_KAKUTEI(r2, true));
                                  exec(u"UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = '%1' WHERE KANSEI_ID = '%2'"_s.arg(key(1), r2)); },
         r2, Msg::Yes, u"実績入力済みなので削除できません。"_s, Msg::IconError, false},
        {"answered No", [this] { exec(u"UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = NULL"_s); },
         r2, Msg::No, u"2011/01/17(月) のデータを削除してよろしいですか？"_s, Msg::IconQuestion, false},
        {"made to fail", [this] { dm->SQLC_DB.startTransaction(); },
         r2, Msg::Yes, u"登録エラーが発生しました。"_s, Msg::IconError, false},
        {"deleted", [this] { dm->SQLC_DB.rollback(); },
         r2, Msg::Yes, u"2011/01/17(月) のデータを削除してよろしいですか？"_s, Msg::IconQuestion, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The preparation changed the data by SQL, so the month is read again and the day selected
        // afterwards.
        w->A_MEISAI_OPEN();
        onDay(w, 17);
        Msg::Script s;
        s.dialog(choose(c.record));
        s.answer(c.answer);
        w->A_DELETEExecute();
        ASSERT_FALSE(s.records.isEmpty());
        // The last entry is compared because the chooser comes first, and in the failing step the
        // question is followed by the error.
        EXPECT_EQ(s.records.last().text, c.text);
        EXPECT_EQ(s.records.last().icon, c.icon);
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(c.record)).toInt(), c.gone ? 0 : 1);
    }
    // One record left: the cell shows it alone, without the chooser.
    const QPoint c17 = w->cellOfDay(17);
    EXPECT_FALSE(w->SG1->Cell(c17.x(), c17.y()).contains(u"18:00"_s));

    // Confirming: short asks; over-placed and cancelled short records do not; undo asks.
    {
        Msg::Script s;
        // r1 has 2 of its 3 guards, hence the question. As it is now the only record of the day,
        // no chooser comes before it.
        s.answer(Msg::Yes);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(messagesOf(s), QStringList{u"隊員数が足りません。確定しますか？"_s});
        EXPECT_EQ(committed(u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).toString(), u"確"_s);
        EXPECT_TRUE(w->SG1->Cell(c17.x(), c17.y()).contains(u" 確定"_s));
    }
    {
        Msg::Script s;
        s.answer(Msg::No);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(messagesOf(s), QStringList{u"確定を取り消しますか？"_s});
        EXPECT_EQ(committed(u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).toString(), u"確"_s);
    }
    // r3 becomes over-placed, 3 guards for 2 planned.
    exec(u"UPDATE T_KANSEI SET YOTEI_SU = 2, HAICHI_SU = 3 WHERE KANSEI_ID = '%1'"_s.arg(r3));
    exec(u"UPDATE T_KANSEI SET YOTEI_SU = 5, TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1'"_s.arg(r1));
    // The confirmation from above has to be taken back first; otherwise the action would ask about
    // undoing it and the missing question would prove nothing.
    ASSERT_TRUE(kansei->KANSEI_KAKUTEI(r1, true));
    // The window has not been reloaded since the updates, so the action must judge by the stored
    // values. With the old ones r1, still short and not cancelled, would bring up the question.
    for (const auto &[d, id] : {std::pair{18, r3}, std::pair{17, r1}}) {
        onDay(w, d);
        Msg::Script s;
        w->A_KAKUTEIExecute();
        EXPECT_TRUE(messagesOf(s).isEmpty());
        EXPECT_EQ(committed(u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(id)).toString(), u"確"_s);
    }
    // A billing-marked record is refused, re-read before the checks.
    ASSERT_TRUE(kansei->KANSEI_KAKUTEI(r3, true));
    exec(u"UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'"_s.arg(r3));
    company("1");
    onDay(w, 18);
    {
        Msg::Script s;
        w->A_KAKUTEIExecute();
        EXPECT_EQ(messagesOf(s), QStringList{u"このデータはロックされています。\nロックを解除しないと編集できません。"_s});
        EXPECT_TRUE(committed(u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r3)).isNull());
    }
    // The daily control at a day without records, then back to the monthly control's menu caller.
    onDay(w, 19);
    w->A_D_KANSEIExecute();
    ASSERT_TRUE(kansei->CDS_D_KANSEI.isActive());
    EXPECT_EQ(kansei->D_KANSEI_DATE.date(), QDate(2011, 1, 19));
    EXPECT_EQ(kansei->D_KANSEI_CALLER, u"メニュー"_s);
    // TearDown() deletes only the monthly window, so the daily one is removed here.
    if (QWidget *daily = TF_d_kansei::instance()) delete daily;

    // The site dialog without the right.
    main->A(u"A_M_GENBA"_s)->setEnabled(false);
    {
        Msg::Script s;
        w->A_GENBA_INFOExecute();
        EXPECT_EQ(messagesOf(s), QStringList{u"実行する権限がありません。"_s});
    }
}

// A record deleted elsewhere while the month still shows it: editing it says
// so, opens no editor and redraws the day without it.
TEST_F(MonthlyControl, EditingARecordDeletedElsewhereSaysSoAndRefreshes)
{
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    onDay(w, 18);
    const QPoint c18 = w->cellOfDay(18);
    // Kept from before the deletion, to show at the end that the day was redrawn.
    const QString shown = w->SG1->Cell(c18.x(), c18.y());
    ASSERT_FALSE(shown.trimmed().isEmpty());
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(r3));
    exec(u"DELETE FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r3));
    Msg::Script s;
    // Answers an editor should one open after all; it would then count as a second entry and fail
    // the size check below.
    s.dialog([](QDialog *d) { d->reject(); return 0; });
    w->A_EDITExecute();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].kind, Msg::Record::Message);
    // The script holds message texts with plain line feeds, so the expected text is converted
    // before comparing.
    EXPECT_EQ(s.records[0].text, TF_kansei_sub::goneRecordText().replace(u"\r\n"_s, u"\n"_s));
    EXPECT_NE(w->SG1->Cell(c18.x(), c18.y()), shown);
}

TEST_F(MonthlyControl, BulkChecksAndRun)
{
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    TF_kansei_meisai_ikkatsu d(MainLink::window());
    // Setting the site fills in the times, headcount and dispatch lead from its row in seed().
    d.SetGenbaId(G1);
    d.SetDates(QDate(2011, 1, 1), QDate(2011, 1, 31));
    EXPECT_EQ(d.E_JOBAN->text(), u"9:00"_s);
    EXPECT_EQ(d.E_HAICHI_SU->text(), u"2"_s);
    EXPECT_EQ(d.E_Y_SYUTSUDO_MIN->text(), u"60"_s);

    // Each case spoils one field of an otherwise valid form, so exactly one message is expected.
    // The focus may belong elsewhere: an end before the start sends it to the start date.
    struct Case {
        const char *name;
        QLineEdit *field;
        QString value;
        QString text;
        QLineEdit *focus;
    };
    const Case cases[] = {
        {"start no date", d.E_S_DATE, u"2011/13/45"_s, u"日付として認識できません。"_s, d.E_S_DATE},
        {"end no date", d.E_E_DATE, u"x"_s, u"日付として認識できません。"_s, d.E_E_DATE},
        {"end before start", d.E_E_DATE, u"2010/12/31"_s, u"期間として正しくありません。"_s, d.E_S_DATE},
        {"no headcount", d.E_HAICHI_SU, QString(), u"予定人数を入力してください。"_s, d.E_HAICHI_SU},
        {"no dispatch lead", d.E_Y_SYUTSUDO_MIN, u"a"_s, u"出動確認時刻を入力してください。"_s, d.E_Y_SYUTSUDO_MIN},
        {"no time", d.E_GEBAN, u"25:00"_s, u"時間として認識できません。"_s, d.E_GEBAN},
    };
    // Runs parallel to the cases: entry i restores the field that case i spoiled. A new case needs
    // its own entry at the same position, or the next one starts from a bad form.
    const QString good[] = {u"2011/01/01"_s, u"2011/01/31"_s, u"2011/01/31"_s, u"2"_s, u"60"_s, u"17:00"_s};
    d.show();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        c.field->setText(c.value);
        Msg::Script s;
        d.A_COMMITExecute();
        EXPECT_EQ(messagesOf(s), QStringList{c.text});
        EXPECT_EQ(d.focusWidget(), c.focus);
        EXPECT_FALSE(d.CommitFlg);
        c.field->setText(good[i]);
    }
    // Outside the contract (3rd to 31st): both questions; No keeps the dialog.
    {
        // The start is still the 1st, before the contract begins on the 3rd, and the 1st of
        // February is past its end. Yes to the first question leads on to the second, where No
        // stops the commit.
        Msg::Script s;
        s.answer(Msg::Yes).answer(Msg::No);
        d.E_E_DATE->setText(u"2011/02/01"_s);
        d.A_COMMITExecute();
        EXPECT_EQ(messagesOf(s), (QStringList{u"契約開始前の日付です。このまま配置しますか？"_s,
                                         u"契約期間を過ぎた日付です。このまま配置しますか？"_s}));
        EXPECT_FALSE(d.CommitFlg);
    }

    // The squads' guards, without doubles; deleting a row asks with the name.
    ds::ClientDataSet &rows = d.rows();
    {
        Msg::Script s;
        // The squad is read twice with Yes both times; the count of 2 afterwards shows that the
        // second reading added nobody.
        s.answer(Msg::Yes);
        d.A_SYAIN_READExecute();
        s.answer(Msg::Yes);
        d.A_SYAIN_READExecute();
        EXPECT_EQ(messagesOf(s).value(0), u"警備隊に所属する隊員を読み込みます。よろしいですか？"_s);
    }
    ASSERT_EQ(rows.recordCount(), 2);
    rows.first();
    EXPECT_EQ(rows.fieldByName(u"SYAIN_ID"_s).asString(), guard(2));
    // New rows work the site's weekdays.
    EXPECT_EQ(rows.fieldByName(u"MON"_s).asString(), u"○"_s);
    // A day off is left null in the new row; the site's × is not carried over.
    EXPECT_TRUE(rows.fieldByName(u"SUN"_s).isNull());
    {
        Msg::Script s;
        s.answer(Msg::No);
        d.A_DELETEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{u"警備　2 を削除してよろしいですか？"_s});
        EXPECT_EQ(rows.recordCount(), 2);
    }

    // The run through the window: the 24th to the 26th, both guards.
    d.reject();
    Msg::Script s;
    // Works inside the dialog while the window waits for it. The inner script answers and records
    // the dialog's own question, so the outer one holds only the dialog and what the window itself
    // reports. Returning 1 accepts the dialog.
    s.dialog([](QDialog *dlg) {
        auto *b = qobject_cast<TF_kansei_meisai_ikkatsu *>(dlg);
        if (!b) return 0;
        b->SetDates(QDate(2011, 1, 24), QDate(2011, 1, 26));
        Msg::Script inner;
        inner.answer(Msg::Yes);
        b->A_SYAIN_READExecute();
        b->A_COMMITExecute();
        return 1;
    });
    w->A_IKKATSUExecute();
    // Three working days give three records, each with both squad guards, hence six placements.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE BETWEEN '2011-01-24' AND '2011-01-26'"_s).toInt(), 3);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_DATE BETWEEN '2011-01-24' AND '2011-01-26'"_s)
                  .toInt(), 6);
    const QPoint c25 = w->cellOfDay(25);
    EXPECT_TRUE(w->SG1->Cell(c25.x(), c25.y()).contains(u"警備　3"_s));
    // The run must leave both windows usable again; the same holds after a cancelled or failed run
    // below.
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(w->isEnabled());

    // Cancelled in the progress window after the first day: that day written, the calendar as it was.
    const auto bulkFrom = [](const QDate &first, const QDate &last) {
        // The handler above with free dates. They are captured by value, as the handler is called
        // after this function has returned.
        return [first, last](QDialog *dlg) {
            auto *b = qobject_cast<TF_kansei_meisai_ikkatsu *>(dlg);
            if (!b) return 0;
            b->SetDates(first, last);
            Msg::Script inner;
            inner.answer(Msg::Yes);
            b->A_SYAIN_READExecute();
            b->A_COMMITExecute();
            return 1;
        };
    };
    {
        Msg::Script cancelled;
        cancelled.dialog(bulkFrom(QDate(2011, 1, 19), QDate(2011, 1, 21)));
        // Queued before the run and fired once events are processed. It does nothing if no
        // progress window exists at that moment. The run then stops with one of the three days
        // written.
        QTimer::singleShot(0, [] {
            if (F_progress) F_progress->SetCancelFlg(true);
        });
        w->A_IKKATSUExecute();
        EXPECT_TRUE(messagesOf(cancelled).isEmpty());
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE BETWEEN '2011-01-19' AND '2011-01-21'"_s)
                      .toInt(), 1);
        const QPoint c19 = w->cellOfDay(19);
        // The record of the 19th is in the database but not in the cell, since a cancelled run
        // does not redraw the month.
        EXPECT_EQ(w->SG1->Cell(c19.x(), c19.y()), u"19"_s + CrLf);
        EXPECT_FALSE(F_progress);
        EXPECT_TRUE(main->isEnabled());
    }

    // A day whose save fails ends the run with the message; the day before stays written.
    exec(u"CREATE EXCEPTION E_TEST_FAIL 'refused'"_s);
    // Only an insert dated the 28th is refused, so the run gets through the 27th first. The range
    // goes on to Monday the 31st, a working day, to show that nothing is written after the
    // failure.
    exec(u"CREATE TRIGGER T_TEST_FAIL FOR T_KANSEI ACTIVE BEFORE INSERT POSITION 0 AS BEGIN"
           " IF (NEW.KANSEI_DATE = '2011-01-28') THEN EXCEPTION E_TEST_FAIL; END"_s);
    Msg::Script failing;
    failing.dialog([](QDialog *dlg) {
        auto *b = qobject_cast<TF_kansei_meisai_ikkatsu *>(dlg);
        if (!b) return 0;
        b->SetDates(QDate(2011, 1, 27), QDate(2011, 1, 31));
        Msg::Script inner;
        inner.answer(Msg::Yes);
        b->A_SYAIN_READExecute();
        b->A_COMMITExecute();
        return 1;
    });
    w->A_IKKATSUExecute();
    EXPECT_EQ(messagesOf(failing), QStringList{u"登録エラーが発生しました。"_s});
    EXPECT_EQ(failing.records.last().icon, Msg::IconError);
    // The one record is that of the 27th.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE >= '2011-01-27'"_s).toInt(), 1);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MonthlyControl, SavedPatterns)
{
    TF_kansei_meisai_ikkatsu d(MainLink::window());
    d.SetGenbaId(G1);
    ds::ClientDataSet &rows = d.rows();
    // Nothing to save yet.
    {
        Msg::Script s;
        d.A_SAVEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{u"配置する隊員を選択してください。"_s});
    }
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d.A_SYAIN_READExecute();
    }
    // A name of blanks only is refused; leading blanks go.
    const auto save = [](const QString &name, bool asNew) {
        // Tries a name made of a full-width and a normal blank first, which must be refused with
        // the dialog still open, then the real name. A script using this helper therefore records
        // one refusal before the save goes through.
        return [name, asNew](QDialog *dlg) {
            auto *v = qobject_cast<TF_kansei_meisai_ikkatsu_save *>(dlg);
            if (!v) return 0;
            v->E_NAME->setText(QStringLiteral("　 "));
            v->Button1Click();
            v->E_NAME->setText(name);
            (asNew ? v->RB_NEW : v->RB_OVERWRITE)->setChecked(true);
            v->Button1Click();
            return v->CommitFlg ? 1 : 0;
        };
    };
    {
        Msg::Script s;
        s.dialog(save(u"　平日"_s, true));
        d.A_SAVEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{u"名称を入力してください。"_s});
    }
    // The id of the first pattern, kept because the steps below overwrite it, leave it for a new
    // one and load it again.
    const QString p = d.GHaichiId;
    EXPECT_FALSE(p.isEmpty());
    EXPECT_EQ(d.HaichiName, u"平日"_s);
    EXPECT_EQ(d.windowTitle(), u"一括配置　-　平日"_s);
    // The next save offers the pattern itself; overwriting renames it.
    {
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            auto *v = qobject_cast<TF_kansei_meisai_ikkatsu_save *>(dlg);
            EXPECT_TRUE(v->RB_OVERWRITE->isChecked());
            EXPECT_TRUE(v->RB_OVERWRITE->isEnabled());
            EXPECT_EQ(v->E_NAME->text(), u"平日"_s);
            v->E_NAME->setText(u"平日A"_s);
            v->Button1Click();
            return 1;
        });
        d.A_SAVEExecute();
    }
    EXPECT_EQ(d.GHaichiId, p);
    EXPECT_EQ(committed(u"SELECT HAICHI_NAME FROM T_G_HAICHI WHERE G_HAICHI_ID = '%1'"_s.arg(p)).toString(), u"平日A"_s);
    // Saved as new: the next save offers the new one.
    {
        Msg::Script s;
        s.dialog(save(u"土曜"_s, true));
        d.A_SAVEExecute();
    }
    EXPECT_NE(d.GHaichiId, p);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_G_HAICHI"_s).toInt(), 2);
    // A save made to fail keeps the dialog and the pattern as it was.
    dm->SQLC_DB.startTransaction();
    {
        // The transaction opened just before makes the save fail. CommitFlg must stay false, and
        // the handler then closes the dialog with 0.
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            auto *v = qobject_cast<TF_kansei_meisai_ikkatsu_save *>(dlg);
            v->E_NAME->setText(u"別名"_s);
            v->Button1Click();
            EXPECT_FALSE(v->CommitFlg);
            return 0;
        });
        d.A_SAVEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{u"登録エラーが発生しました。"_s});
    }
    // Ends the blocking transaction, without which the database steps below could not work
    // normally.
    dm->SQLC_DB.rollback();
    EXPECT_EQ(d.HaichiName, u"土曜"_s);

    // Loading replaces every row, typed ones included, marks as stored.
    exec(u"UPDATE T_G_HAICHI_SUB SET MON = NULL WHERE G_HAICHI_ID = '%1'"_s.arg(p));
    // Guard 4 is in no squad and in no pattern, so his absence after loading shows that the rows
    // were replaced and not added to.
    rows.append();
    rows.fieldByName(u"SYAIN_ID"_s).setValue(guard(4));
    rows.post();
    ASSERT_EQ(rows.recordCount(), 3);
    {
        Msg::Script s;
        // Picks the first pattern explicitly, as the dialog currently works with the second one.
        s.dialog([p](QDialog *dlg) {
            auto *l = qobject_cast<TF_m_haichi_list *>(dlg);
            EXPECT_EQ(l->SB_COUNT->text(), u"2 件"_s);
            EXPECT_TRUE(l->list().locate(u"G_HAICHI_ID"_s, p));
            l->Choose();
            return 1;
        });
        d.A_ZENKAIExecute();
    }
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_FALSE(rows.locate(u"SYAIN_ID"_s, guard(4)));
    rows.first();
    // The stored mark was cleared by SQL above, while a row new from the squad would have ○. Null
    // therefore shows that the mark came from the pattern and not from the site's weekdays.
    EXPECT_TRUE(rows.fieldByName(u"MON"_s).isNull());
    EXPECT_EQ(d.windowTitle(), u"一括配置　-　平日A"_s);

    // A pattern row of a guard the lookup no longer knows stops the loading.
    exec(u"UPDATE T_G_HAICHI_SUB SET SYAIN_ID = '%1' WHERE SYAIN_ID = '%2'"_s.arg(key(499), guard(3)));
    {
        // Guard 3 was replaced in the stored patterns by an id that seed() gives to nobody.
        // Loading reports false besides showing the message.
        Msg::Script s;
        EXPECT_FALSE(d.LoadPattern(p, u"平日A"_s));
        EXPECT_EQ(messagesOf(s), QStringList{u"隊員を選択してください。"_s});
    }

    // The list: deleting asks with the name; the last one gone leaves 0 and no delete.
    TF_m_haichi_list list;
    list.SetGenbaId(G1);
    for (int i = 0; i < 2; ++i) {
        Msg::Script s;
        s.answer(Msg::Yes);
        list.list().first();
        // Read before the deletion, because afterwards the list no longer stands on that pattern.
        const QString name = list.list().fieldByName(u"HAICHI_NAME"_s).asString();
        list.A_DELETEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{name + u" を削除してよろしいですか？"_s});
    }
    EXPECT_EQ(list.SB_COUNT->text(), u"0 件"_s);
    EXPECT_FALSE(list.A_DELETE->isEnabled());
    // Choosing from the empty list chooses nothing: the guard list and caption stay.
    list.Choose();
    EXPECT_FALSE(list.OkFlg);
    // Counted here and not assumed to be 2, since the loading just above was broken off.
    const int before = rows.recordCount();
    {
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            auto *l = qobject_cast<TF_m_haichi_list *>(dlg);
            l->Choose();
            return 0;
        });
        d.A_ZENKAIExecute();
    }
    EXPECT_EQ(rows.recordCount(), before);
    EXPECT_EQ(d.windowTitle(), u"一括配置　-　平日A"_s);
}

// The month printed on the sheet "月次稼動表": the site read by its code,
// its non-working weekday marked on the days of the month only.
TEST_F(MonthlyControl, PrintMarksTheSitesClosedWeekdays)
{
    // Saturday becomes a working day, so marks on Sundays alone show that the site's own weekdays
    // decide and not a fixed weekend.
    exec(u"UPDATE T_GENBA SET SUN = '×', SAT = '○' WHERE GENBA_ID = '%1'"_s.arg(G1));
    QList<XlsCall> calls;
    // The recorder keeps each sheet call in a local list it holds by reference, so it has to be in
    // place before printing and taken out again before the test ends.
    ReportOptions::use({.programFolder = QStringLiteral(PROGRAM_FOLDER),
                        .recorder = [&calls](const XlsCall &c) { calls << c; }});
    Msg::Script s;
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    Later::runPending();
    ASSERT_TRUE(w->A_PRINT->isEnabled());
    QString title;
    // Takes the title from the preview while it is open, then closes it with Rejected.
    s.dialog([&title](QDialog *d) {
        if (auto *p = qobject_cast<TF_preview_vb *>(d)) title = p->PrintName();
        return int(QDialog::Rejected);
    });
    w->A_PRINT->trigger();
    ReportOptions::use({});
    EXPECT_EQ(title, u"月次稼動表"_s);
    QStringList sheets, marked;
    QString site;
    for (const XlsCall &c : calls) {
        if (c.kind == XlsCall::PageAdd) sheets << c.name;
        // Turns the position of the call back into a day: sheet rows count from the first week,
        // grid rows from the heading, hence the + 1. The first line of the cell is the day number.
        // Column 0, row 1 leads to grid row 2 and gives "2".
        if (c.kind == XlsCall::Attr && c.code == 612) marked << w->SG1->Cell(c.column, c.row + 1).section(CrLf, 0, 0);
        if (c.kind == XlsCall::CellValue && c.name == u"**GENBA"_s) site = c.value.toString();
    }
    EXPECT_EQ(sheets, QStringList{u"月次稼動表"_s});
    EXPECT_EQ(site, u"駅前工事"_s);
    // The Sundays of January 2011. The Sunday cell before the 1st is outside the month; a mark
    // there would add another entry and break the comparison.
    EXPECT_EQ(marked, (QStringList{u"2"_s, u"9"_s, u"16"_s, u"23"_s, u"30"_s}));
}
