// The control sheet: the cell texts and totals as plain functions, then the
// sheet, its condition and find dialogs, the record chooser and the cell
// actions driven through the message seam.

#include "control/CalendarGrid.h"
#include "control/CalendarGridSettings.h"
#include "control/KanseihyoCells.h"
#include "control/Links.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_select.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_kansei_syain_list.h"
#include "control/TF_kanseihyo.h"
#include "control/TF_kanseihyo_serch.h"
#include "control/TF_kanseihyo_sql.h"
#include "control/TF_m_kansei.h"
#include "ControlWindowFixture.h"
#include "platform/FontMap.h"
#include "ui/ConditionSql.h"
#include "ui/DateBox.h"
#include "ui/FramedGridDelegate.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QCheckBox>
#include <tuple>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {

// Checks the text, totals and shading rules of the sheet without a window first, by handing
// hand-made records and rows to free functions. The later tests share a fixture that seeds three
// sites and three records, opens the sheet from the main menu with its condition dialog answered
// by a script, and then works on the grid through the current cell. Actions read that cell, so a
// test places it before it calls one. Messages and modal dialogs are caught by a Msg::Script that
// must exist before the call that raises them. Results are read back both from the grid and from
// the database.
QString key(int n) { return TDM_db_m::formatKey(n); }
const QString CrLf = QStringLiteral("\r\n");

// Flattens a script to the texts of what it recorded, in order. Dialogs are recorded too, so after
// a chooser or a question the message that follows sits at index 1, as the delete test relies on.
QStringList texts(const Msg::Script &s)
{
    QStringList out;
    for (const Msg::Record &r : s.records) out << r.text;
    return out;
}

// The date is fixed, because the cell texts built from these values print the time alone.
QVariant at(int h, int m = 0) { return QDateTime(QDate(2011, 1, 5), QTime(h, m)); }

// Shortage is derived from the two counts, so rec("1", 3, 2) is short by 1. The times are the same
// for each record, which is why the expected headings all begin with 9:00-17:00.
kanseihyo::Record rec(const char *id, int planned, int placed)
{
    kanseihyo::Record k;
    k.KANSEI_ID = QString::fromLatin1(id);
    k.YOTEI_SU = planned;
    k.HAICHI_SU = placed;
    k.FUSOKU_SU = planned - placed;
    k.JOBAN = at(9);
    k.GEBAN = at(17);
    k.JIKAN = 8;
    return k;
}

// KANSEI_ID ties the row to its record: dayCell gets records and rows as two separate lists, and
// the rows of a record carry the same id.
kanseihyo::Row row(const char *id, const char *name)
{
    kanseihyo::Row m;
    m.KANSEI_ID = QString::fromLatin1(id);
    m.SYAIN_NAME = QString::fromUtf8(name);
    return m;
}

}

// ---------------------------------------------------------------------------
// Plain functions

TEST(SheetCells, GuardLinesOverflowAndRecordLines)
{
    const QString line = u"9:00-17:00 5人"_s + CrLf;
    QList<kanseihyo::Row> five;
    for (const char *n : {"一郎", "二郎", "三郎", "四郎", "五郎"}) five << row("1", n);
    // A limit of 2 allows three lines before the overflow line, with a record heading counted as
    // one of them: a heading and two guards, or three guards when headings are off. What is left
    // over is then counted in one closing line.
    const kanseihyo::CellOptions two{.records = true, .times = false, .remarks = false, .guardLines = 2,
                                     .siteWord = u"現場"_s};
    kanseihyo::Record r5 = rec("1", 5, 5);
    const QString guards = u"一郎 "_s + CrLf + u"二郎 "_s + CrLf;

    struct Case {
        const char *name;
        QList<kanseihyo::Record> records;
        QList<kanseihyo::Row> rows;
        bool recordLines;
        QString text;
    };
    kanseihyo::Record a = rec("1", 2, 2), b = rec("2", 2, 2);
    // In the second case the heading and two guards of the first record use up the three lines, so
    // the second record gets no heading and is counted as one site with two guards. The third case
    // has no heading, so a third guard fits and two are left over.
    const QList<Case> cases = {
        {"one record of five guards, ticked", {r5}, five, true, line + guards + u"他 隊員：3人"_s},
        {"two records of two guards, ticked", {a, b},
         {row("1", "一郎"), row("1", "二郎"), row("2", "三郎"), row("2", "四郎")}, true,
         u"9:00-17:00 2人"_s + CrLf + guards + u"他 現場：1件 隊員：2人"_s},
        {"one record of five guards, not ticked", {r5}, five, false,
         guards + u"三郎 "_s + CrLf + u"他 隊員：2人"_s},
    };
    for (const Case &c : cases) {
        kanseihyo::CellOptions o = two;
        o.records = c.recordLines;
        EXPECT_EQ(kanseihyo::dayCell(c.records, c.rows, o).text, c.text) << c.name;
    }
    // "全員": 1001 lines fit.
    QList<kanseihyo::Row> many;
    // One heading and 1000 guards make 1001 lines, each ended by a line break, which is exactly
    // what a limit of 1000 allows. One line less of room would bring up the overflow text that the
    // last check rules out.
    for (int i = 0; i < 1000; ++i) many << row("1", "隊員");
    kanseihyo::CellOptions all = two;
    all.guardLines = 1000;
    const QString text = kanseihyo::dayCell({rec("1", 1000, 1000)}, many, all).text;
    EXPECT_EQ(text.count(CrLf), 1001);
    EXPECT_FALSE(text.contains(u"他"_s));
}

TEST(SheetCells, MarksTimesTalliesAndResults)
{
    // This record carries the three heading marks at once, so the expected text also fixes their
    // order: guidance, confirmed, then the remark in square brackets after the head count.
    kanseihyo::Record k = rec("1", 3, 2);
    k.guidance = 1;
    k.K_KAKUTEI_FLG = u"確"_s;
    k.BIKOU = u"雨天"_s;
    kanseihyo::Row on = row("1", "一郎"), off = row("1", "二郎"), cancelled = row("1", "三郎");
    // A row with one of its two times set prints the other as a blank "  :  " of the same width,
    // so the times stay in line. The cancelled row has a start time as well, yet prints just its
    // cancel mark.
    on.MINARAI_FLG = u"＊"_s;
    on.JOBAN = at(8, 30);
    on.BIKOU = u"早出"_s;
    off.GEBAN = at(18);
    cancelled.TYUSHI_FLG = u"中止"_s;
    cancelled.JOBAN = at(9);
    kanseihyo::Record stopped = rec("2", 4, 1);
    stopped.TYUSHI_FLG = u"中止"_s;
    // The three switches are left at their defaults, and the expected text shows that headings,
    // times and remarks are then all on.
    const kanseihyo::CellOptions o{.guardLines = 1000, .siteWord = u"現場"_s};
    const kanseihyo::Cell c = kanseihyo::dayCell({k, stopped}, {on, off, cancelled}, o);
    EXPECT_EQ(c.text, u"9:00-17:00 3人 【指導】 確定 [雨天]"_s + CrLf + u"一郎＊ 8:30-  :   [早出]"_s + CrLf
                          + u"二郎   :  -18:00"_s + CrLf + u"三郎 中止"_s + CrLf + u"9:00-17:00 4人 中止"_s + CrLf);
    // The cancelled record adds nothing.
    EXPECT_EQ(c.planned, 3);
    EXPECT_EQ(c.placed, 2);
    EXPECT_EQ(c.shortage, 1);
    EXPECT_DOUBLE_EQ(c.hours, 8);
    EXPECT_FALSE(c.results);

    // The results mark follows the last record that has rows.
    kanseihyo::Row done = row("1", "一郎");
    done.patterns = true;
    // The second record has no rows and so does not reset the mark set by the first. In the check
    // after it the second record has a row without patterns, and that turns the mark off again.
    EXPECT_TRUE(kanseihyo::dayCell({rec("1", 1, 1), rec("2", 1, 0)}, {done}, o).results);
    kanseihyo::Row open = row("2", "二郎");
    EXPECT_FALSE(kanseihyo::dayCell({rec("1", 1, 1), rec("2", 1, 1)}, {done, open}, o).results);
}

TEST(SheetCells, TotalsText)
{
    // The arguments are hours, planned, placed and shortage. Hours keep at most two decimals and
    // lose trailing zeros: 8.3333 becomes 8.33, 7.5 stays as it is and 16 has no point. The last
    // line has no line break after it.
    EXPECT_EQ(kanseihyo::totalsText(16, 2, 2, 0),
              u" 時間：　16H"_s + CrLf + u" 予定：　2人"_s + CrLf + u" 配置：　2人"_s + CrLf + u" 不足：　0人"_s);
    EXPECT_TRUE(kanseihyo::totalsText(7.5, 0, 0, 0).startsWith(u" 時間：　7.5H"_s));
    EXPECT_TRUE(kanseihyo::totalsText(8.3333, 0, 0, 0).startsWith(u" 時間：　8.33H"_s));
    EXPECT_TRUE(kanseihyo::totalsText(0, 0, 0, 0).startsWith(u" 時間：　0H"_s));
}

TEST(SheetCells, SiteTitles)
{
    const QVariant from = QDateTime(QDate(2010, 4, 1), QTime(0, 0)), to = QDateTime(QDate(2011, 3, 31), QTime(0, 0));
    // Times of day travel as date-times on 30 December 1899, the day zero of the Delphi date type.
    // The date part must not reach the title.
    const QVariant on = QDateTime(QDate(1899, 12, 30), QTime(8, 0)), off = QDateTime(QDate(1899, 12, 30), QTime(17, 30));
    const QString head = u"G1　"_s + CrLf + u"駅前"_s + CrLf;
    struct Case {
        QVariant from, to, on, off;
        const char *mark;
        QString text;
    };
    // Missing ends are left out while the separator stays, as in "8:00-" or "～ 2011/03/31". With
    // neither dates nor times both separators go too, and the head count follows the name
    // directly. A site with times but no dates keeps an empty line where the dates would be, as
    // the sheet test shows for G2.
    const QList<Case> cases = {
        {from, to, on, off, "特", head + u"  2010/04/01 ～ 2011/03/31"_s + CrLf + u"  8:00-17:30　3人　【特】"_s},
        {from, {}, on, {}, "", head + u"  2010/04/01 ～"_s + CrLf + u"  8:00-　3人"_s},
        {{}, to, {}, off, "", head + u"  ～ 2011/03/31"_s + CrLf + u"  -17:30　3人"_s},
        {{}, {}, {}, {}, "", head + u"　3人"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kanseihyo::siteTitle({.GENBA_CD = u"G1"_s, .GENBA_NAME = u"駅前"_s, .TOKUTEI_FLG = QString::fromUtf8(c.mark),
                                        .START_DATE = c.from, .END_DATE = c.to, .START_TIME = c.on,
                                        .END_TIME = c.off, .HITSUYO_SU = 3}),
                  c.text);
    EXPECT_EQ(kanseihyo::clientTitle(u"C1"_s, u"東京商事"_s), u"C1　"_s + CrLf + u"東京商事"_s);
}

TEST(SheetCells, ThisWeekShadesAndDaysOff)
{
    // A week runs from Sunday to Saturday. Besides a Wednesday, the two edge days are tried, since
    // a Sunday must open its own week and a Saturday must close it.
    const struct { QDate today, from, to; } weeks[] = {
        {QDate(2024, 3, 6), QDate(2024, 3, 3), QDate(2024, 3, 9)},
        {QDate(2024, 3, 3), QDate(2024, 3, 3), QDate(2024, 3, 9)},
        {QDate(2024, 3, 9), QDate(2024, 3, 3), QDate(2024, 3, 9)},
    };
    for (const auto &w : weeks) EXPECT_EQ(kanseihyo::thisWeek(w.today), qMakePair(w.from, w.to)) << w.today.toString().toStdString();

    using kanseihyo::Shade;
    // These calls fix the order of precedence. The first argument wins over the second and third,
    // the second wins over a non-zero third, and either of the last two alone gives the grid shade
    // when the third is 0.
    EXPECT_EQ(kanseihyo::shadeOf(false, false, 1, false, false), Shade::Mark);
    EXPECT_EQ(kanseihyo::shadeOf(false, true, 1, false, false), Shade::Results);
    EXPECT_EQ(kanseihyo::shadeOf(false, false, 0, false, true), Shade::Grid);
    EXPECT_EQ(kanseihyo::shadeOf(false, false, 0, true, false), Shade::Grid);
    EXPECT_EQ(kanseihyo::shadeOf(false, false, 0, false, false), Shade::Plain);
    EXPECT_EQ(kanseihyo::shadeOf(true, true, 1, false, false), Shade::Selected);

    // The list of weekday marks starts with Sunday at index 0. 2 January 2011 is a Sunday and is
    // off, the Monday after it is not.
    const QStringList sundayOff = {u"×"_s, {}, {}, {}, {}, {}, {}};
    EXPECT_TRUE(kanseihyo::dayOff(sundayOff, {}, {}, QDate(2011, 1, 2)));
    EXPECT_FALSE(kanseihyo::dayOff(sundayOff, {}, {}, QDate(2011, 1, 3)));
    // Both contract ends belong to the contract: the day before the start and the day after the
    // end are off, while a contract that starts and ends on the 10th leaves the 10th a working
    // day. An empty end sets no limit on its side.
    EXPECT_TRUE(kanseihyo::dayOff({}, QDateTime(QDate(2011, 1, 10), QTime()), {}, QDate(2011, 1, 9)));
    EXPECT_TRUE(kanseihyo::dayOff({}, {}, QDateTime(QDate(2011, 1, 10), QTime()), QDate(2011, 1, 11)));
    EXPECT_FALSE(kanseihyo::dayOff({}, QDateTime(QDate(2011, 1, 10), QTime()), QDateTime(QDate(2011, 1, 10), QTime()),
                                   QDate(2011, 1, 10)));
}

// ---------------------------------------------------------------------------
// The sheet on a database

// Clients C1 (sites G1, G2) and C2 (site G3), guards S01..S06; in January
// 2011: at G1 on the 5th R1 (planned 3, guards 1 and 2), at G2 on the 5th
// R2 (planned 1, guard 3, confirmed) and R3 (planned 1, cancelled). G3's
// contract ended in 2010.
class ControlSheet : public ControlWindowFixture {
protected:
    ControlSheet() : ControlWindowFixture(u"controlsheet"_s) {}

    inline static const QDate Day = QDate(2011, 1, 5);
    // Built with the same key function as the ids in the seed, so these strings can go into SQL
    // and be compared with what the grid and the datasets give back.
    inline static const QString G1 = key(301), G2 = key(302), G3 = key(303);

    void SetUp() override
    {
        ControlWindowFixture::SetUp();
        // Sets the day the program takes for today, 20 January 2011. The default period and the
        // first current column, 21, follow from it.
        frontWithSampleDate();
    }
    void TearDown() override
    {
        // The sheet goes before the base fixture is torn down. Widgets released with deleteLater
        // wait for the event loop, which does not run here, so their deletion is forced next;
        // otherwise they would outlive the fixture.
        if (TF_kanseihyo *w = TF_kanseihyo::instance()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControlWindowFixture::TearDown();
    }

    void seed() override
    {
        addClient();
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C2', '大阪物産', '%2')"_s
                 .arg(key(102), key(11)));
        const struct { QString id; const char *cd, *name; QString cust; } sites[] = {
            {G1, "G1", "駅前工事", key(101)}, {G2, "G2", "倉庫", key(101)}, {G3, "G3", "庁舎", key(102)}};
        for (const auto &s : sites)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, HITSUYO_SU,"
                   " SYOZOKU_ID, START_TIME, END_TIME) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', 2, '%7',"
                   " '1899-12-30 09:00', '1899-12-30 17:00')"_s
                     .arg(s.id, QString::fromUtf8(s.cd), QString::fromUtf8(s.name), s.cust, key(201), key(1), key(11)));
        // Together with G3, whose column is not filled, this gives the three states the controller
        // condition must tell apart: a name, an empty text and NULL.
        exec(u"UPDATE T_GENBA SET KANSEIKAN = '' WHERE GENBA_ID = '%1'"_s.arg(G2));
        exec(u"UPDATE T_GENBA SET KANSEIKAN = '管制　一郎' WHERE GENBA_ID = '%1'"_s.arg(G1));
        // With the contract over before the sheet's month begins, each January day of this site is
        // a day off, and the site is listed only while sites outside their contract are let in.
        exec(u"UPDATE T_GENBA SET START_DATE = '2010-01-01', END_DATE = '2010-12-31' WHERE GENBA_ID = '%1'"_s.arg(G3));
        for (int i = 1; i <= 6; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES ('%1', 'S0%2', '警備　%3', '%4')"_s
                     .arg(guard(i)).arg(i).arg(i).arg(key(1)));
        // Three planned and two placed leave r1 one guard short, which the totals and the question
        // before confirming depend on. Guards go in after their record, because place() needs the
        // record's id.
        r1 = record(G1, 3);
        place(r1, G1, guard(1), 1);
        place(r1, G1, guard(2), 2);
        r2 = record(G2, 1);
        place(r2, G2, guard(3), 1);
        r3 = record(G2, 1);
        EXPECT_TRUE(kansei->KANSEI_KAKUTEI(r2, false));
        // The starts are moved after the inserts so that time order and id order differ: r3 has
        // the later id but starts at 8:00, before r2 at 10:00. The sorting in the record chooser
        // could not be seen otherwise.
        exec(u"UPDATE T_KANSEI SET TYUSHI_FLG = '中止', JOBAN = '2011-01-05 08:00' WHERE KANSEI_ID = '%1'"_s.arg(r3));
        exec(u"UPDATE T_KANSEI SET JOBAN = '2011-01-05 10:00' WHERE KANSEI_ID = '%1'"_s.arg(r2));
    }
    // Inserts a record from 9:00 to 17:00 and takes the greatest id in the table as its id. That
    // holds only as long as new ids are the greatest and nothing else inserts a record in between.
    QString record(const QString &site, int planned, const QDate &day = Day)
    {
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(QDateTime(day, QTime(0, 0)), key(101), key(11), key(1), site, key(201),
                                                planned, 0, QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(17, 0)),
                                                QVariant()));
        return committed(u"SELECT MAX(KANSEI_ID) FROM T_KANSEI"_s).toString();
    }
    // Puts one guard on an existing record. The day and site must be those of the record; callers
    // number sort from 1 within each record.
    void place(const QString &rec, const QString &site, const QString &g, int sort, const QDate &day = Day)
    {
        EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(rec, g, QDateTime(day, QTime(0, 0)), key(1), key(101), key(11), key(1),
                                                site, key(201), QString(), QVariant(), QVariant(), 0, sort, false));
    }

    // The sheet from the main menu; its first condition dialog accepted as it stands.
    TF_kanseihyo *open(bool accept = true)
    {
        // The script has to be in place before the menu action, because the condition dialog comes
        // up while the sheet is first shown. It also has to live until the wait below is over.
        Msg::Script s;
        s.dialog([accept](QDialog *d) {
            auto *c = qobject_cast<TF_kanseihyo_sql *>(d);
            if (accept && c) c->A_COMMIT->trigger();
            return d->result();
        });
        main->A(QStringLiteral("A_KANSEIHYO"))->trigger();
        TF_kanseihyo *w = TF_kanseihyo::instance();
        EXPECT_TRUE(w);
        // Google Test's ASSERT macros cannot be used in a function that returns a value, so a
        // missing sheet is reported, null is returned, and the caller asserts on it.
        if (!w) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->FirstShowFlg && w->isVisible(); }, 3000));
        return w;
    }
    // Extracts with the dialog's fields set by the caller.
    void extract(TF_kanseihyo *w, const QDate &from, const QDate &to)
    {
        // Works on the dialog owned by the open sheet without showing it. Once the sheet is closed
        // that pointer is null, so this needs a sheet from open().
        F_kanseihyo_sql->E_S_DATE->setText(from.toString(u"yyyy/MM/dd"_s));
        F_kanseihyo_sql->E_E_DATE->setText(to.toString(u"yyyy/MM/dd"_s));
        w->A_EXECSQLExecute();
    }
    // Columns 0 and 1 hold client and site, so 1 January is column 2 and the 5th is column 6.
    // Valid only while the shown period starts on 1 January 2011.
    static int columnOf(const QDate &d) { return 2 + int(QDate(2011, 1, 1).daysTo(d)); }
    void onCell(TF_kanseihyo *w, const QDate &d, int row) { w->SG1->SetCurrent(columnOf(d), row); }

    QString r1, r2, r3;
};

TEST_F(ControlSheet, OpensWithTheConditionDialogAndFillsTheMonth)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    CalendarGrid *g = w->SG1;
    // January 2011, every site (first use lists those outside their contract too): 31 + 3 columns, 3 + 3 rows.
    EXPECT_EQ(g->ColCount(), 34);
    EXPECT_EQ(g->RowCount(), 6);
    EXPECT_EQ(w->SB_PANEL1->text(), u"3件"_s);
    EXPECT_EQ(w->L_KIKAN->text(), u"2011/01/01(土)～2011/01/31(月)"_s);
    // Today (the sample day) is the current column.
    EXPECT_EQ(g->Col(), columnOf(QDate(2011, 1, 20)));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Cell(2, 0), u"1/1"_s);
    EXPECT_EQ(g->Cell(2, 1), u"土"_s);
    EXPECT_EQ(g->Cell(33, 0), u"合　　計"_s);
    EXPECT_EQ(g->Cell(1, 5), u"合　　計"_s);
    EXPECT_EQ(g->Cell(0, 4), u"C2　"_s + CrLf + u"大阪物産"_s);
    // The client only on its first site row.
    EXPECT_EQ(g->Cell(0, 2), u"C1　"_s + CrLf + u"東京商事"_s);
    EXPECT_EQ(g->Cell(0, 3), QString());
    EXPECT_EQ(g->Cell(1, 3), u"G2　"_s + CrLf + u"倉庫"_s + CrLf + CrLf + u"  9:00-17:00　2人"_s);

    const int c = columnOf(Day);
    EXPECT_EQ(g->Cell(c, 2), u"9:00-17:00 3人"_s + CrLf + u"警備　1 "_s + CrLf + u"警備　2 "_s + CrLf);
    // The cancelled record comes second although it starts two hours earlier, so the cell is not
    // ordered by start time.
    EXPECT_EQ(g->Cell(c, 3), u"10:00-17:00 1人 確定"_s + CrLf + u"警備　3 "_s + CrLf + u"8:00-17:00 1人 中止"_s + CrLf);
    // The last argument picks the figure: 1 is planned, 3 is shortage, 0 is the day-off mark. G2
    // gives 1 planned, not 2, because its cancelled record is left out.
    EXPECT_EQ(w->Tally(c, 2, 3), 1);
    EXPECT_EQ(w->Tally(c, 3, 1), 1);
    EXPECT_EQ(w->Tally(c, 5, 1), 4);
    // Hours are 8 for r1 plus 7 for r2, which runs from 10:00 to 17:00. Planned is 3 + 1, placed 2
    // + 1 and shortage 1 + 0. The cancelled r3 would have added nine hours and one planned guard.
    EXPECT_EQ(g->Cell(c, 5), kanseihyo::totalsText(15, 4, 3, 1));
    EXPECT_EQ(g->Cell(33, 2), kanseihyo::totalsText(8, 3, 2, 1));
    EXPECT_EQ(g->Cell(33, 5), kanseihyo::totalsText(15, 4, 3, 1));
    // G3's contract ended: its days carry the day-off mark.
    EXPECT_EQ(w->Tally(c, 4, 0), 1);
    EXPECT_EQ(w->Tally(c, 2, 0), 0);
}

TEST_F(ControlSheet, GridSizesAndEnabling)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    // Seven more sites for client C2 bring the number to ten, so the unfiltered sheet has 2 + 10 +
    // 1 = 13 rows.
    for (int i = 4; i <= 10; ++i)
        exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, HITSUYO_SU) VALUES ('%1', 'G%2', '追加', '%3', 1)"_s
                 .arg(key(300 + i)).arg(i).arg(key(102)));
    F_kanseihyo_sql->CB_GAI->setChecked(true);
    struct Case {
        QDate from, to;
        bool noSite;
        int cols, rows;
    };
    // Columns are the days plus three: one day gives 4. A period whose end lies before its start
    // has no day column at all and gives 3, rather than an error.
    const QList<Case> cases = {
        {QDate(2011, 1, 5), QDate(2011, 1, 5), true, 4, 4},
        {QDate(2011, 1, 6), QDate(2011, 1, 5), true, 3, 4},
        {QDate(2011, 1, 1), QDate(2011, 1, 31), false, 34, 13},
        {QDate(2011, 1, 1), QDate(2011, 1, 31), true, 34, 3},
    };
    for (const Case &c : cases) {
        // One site by its client code, none by a code that matches nothing, or every site.
        F_kanseihyo_sql->SetUsed(TF_kanseihyo_sql::RowCust, c.rows != 13);
        F_kanseihyo_sql->row(TF_kanseihyo_sql::RowCust).edit->setText(c.rows == 3 ? u"NONE"_s : u"C1"_s);
        F_kanseihyo_sql->SetUsed(TF_kanseihyo_sql::RowKanseikan, c.rows == 4);
        F_kanseihyo_sql->row(TF_kanseihyo_sql::RowKanseikan).edit->setText(u"管制　一郎"_s);
        extract(w, c.from, c.to);
        EXPECT_EQ(w->SG1->ColCount(), c.cols) << c.cols << "x" << c.rows;
        EXPECT_EQ(w->SG1->RowCount(), c.rows) << c.cols << "x" << c.rows;
    }
    // No site: every cell action off, "0件".
    EXPECT_EQ(w->SB_PANEL1->text(), u"0件"_s);
    for (QAction *a : w->cellActions()) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Today outside the period: column 2.
    F_kanseihyo_sql->SetUsed(TF_kanseihyo_sql::RowCust, false);
    extract(w, QDate(2011, 2, 1), QDate(2011, 2, 28));
    EXPECT_EQ(w->SG1->Col(), 2);

    // The enabling by cell.
    extract(w, QDate(2011, 1, 1), QDate(2011, 1, 31));
    const int c = columnOf(Day), last = w->SG1->ColCount() - 1, totalsRow = w->SG1->RowCount() - 1;
    // What is enabled depends on what the cell has. A filled day allows edit and insert; the empty
    // day beside it allows the copy but not edit. The totals column has a site but no day, so site
    // information stays while the day actions go. The totals row has days but no site, so the
    // daily control stays.
    w->SG1->SetCurrent(c, 2);
    EXPECT_TRUE(w->A_EDIT->isEnabled());
    EXPECT_TRUE(w->A_INSERT->isEnabled());
    w->SG1->SetCurrent(c + 1, 2);
    EXPECT_FALSE(w->A_EDIT->isEnabled());
    EXPECT_TRUE(w->A_ZENKAI->isEnabled());
    w->SG1->SetCurrent(last, 2);
    EXPECT_FALSE(w->A_INSERT->isEnabled());
    EXPECT_FALSE(w->A_D_KANSEI->isEnabled());
    EXPECT_TRUE(w->A_GENBA_INFO->isEnabled());
    w->SG1->SetCurrent(c, totalsRow);
    EXPECT_FALSE(w->A_GENBA_INFO->isEnabled());
    EXPECT_FALSE(w->A_EDIT->isEnabled());
    EXPECT_TRUE(w->A_D_KANSEI->isEnabled());
    EXPECT_TRUE(w->A_PRINT->isEnabled());
}

TEST_F(ControlSheet, ConditionRows)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    TF_kanseihyo_sql *d = F_kanseihyo_sql;
    F_kanseihyo_sql->CB_GAI->setChecked(false);
    exec(u"UPDATE T_GENBA SET KANSEIKAN = NULL WHERE GENBA_ID = '%1'"_s.arg(G3));
    // G2 now lies outside its contract as well as G3, so the last case can tell them apart by G2's
    // January records alone.
    exec(u"UPDATE T_GENBA SET END_DATE = '2010-12-31' WHERE GENBA_ID = '%1'"_s.arg(G2));
    struct Case {
        int row;
        const char *value;
        const char *op;
        bool outside;
        QStringList sites;
    };
    const QList<Case> cases = {
        // An empty controller with "である": no controller or an empty text.
        {TF_kanseihyo_sql::RowKanseikan, "", "である", true, {G2, G3}},
        {TF_kanseihyo_sql::RowKanseikan, "", "でない", true, {G1}},
        // A code that matches nothing.
        {TF_kanseihyo_sql::RowCust, "ZZ", "である", true, {}},
        {TF_kanseihyo_sql::RowCust, "ZZ", "でない", true, {G1, G2, G3}},
        {TF_kanseihyo_sql::RowCust, "C2", "である", true, {G3}},
        // G2's contract ended but it has a record in the period; G3 has none.
        {TF_kanseihyo_sql::RowCust, "", "でない", false, {G1, G2}},
    };
    for (const Case &c : cases) {
        // Turns off whatever row the previous case used, so that a single condition is at work in
        // each case.
        for (int i = 0; i < d->rowCount(); ++i) d->SetUsed(i, i == c.row);
        d->row(c.row).edit->setText(QString::fromUtf8(c.value));
        d->row(c.row).op->setCurrentText(QString::fromUtf8(c.op));
        d->CB_GAI->setChecked(c.outside);
        extract(w, QDate(2011, 1, 1), QDate(2011, 1, 31));
        QStringList sites;
        // Skips the two heading rows and the totals row. With no site the grid has 3 rows, the
        // loop does not run and the list stays empty, as the unmatched code expects.
        for (int r = 2; r <= w->SG1->RowCount() - 2; ++r) sites << w->RowGenbaId(r);
        EXPECT_EQ(sites, c.sites) << c.value << c.op;
    }
}

TEST_F(ControlSheet, ConditionDialogDatesWeekAndRememberedBoxes)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    TF_kanseihyo_sql *d = F_kanseihyo_sql;
    // First use: the four boxes ticked, "全員"; the sample month.
    for (QCheckBox *b : {d->CB_GAI, d->CB_YOTEI, d->CB_JIKAN, d->CB_BIKOU}) EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(d->CB_VIEW_SYAIN_SU->currentText(), u"全員"_s);
    EXPECT_EQ(d->E_S_DATE->text(), u"2011/01/01"_s);
    EXPECT_EQ(d->E_E_DATE->text(), u"2011/01/31"_s);
    // "今週(&W)" uses the computer's week.
    d->BB_WEEK->click();
    EXPECT_EQ(d->StartDate(), kanseihyo::thisWeek(QDate::currentDate()).first);
    EXPECT_EQ(d->EndDate(), kanseihyo::thisWeek(QDate::currentDate()).second);
    // A date that is no date focuses its field.
    for (DateBox *box : {d->E_S_DATE, d->E_E_DATE}) {
        // Both fields are made valid again on each turn, so the one wrong field is the one that
        // must get the focus. A refused commit must also leave OkFlg false.
        d->E_S_DATE->setText(u"2011/01/01"_s);
        d->E_E_DATE->setText(u"2011/01/31"_s);
        box->setText(u"abc"_s);
        d->show();
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{u"日付として認識できません。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
        EXPECT_FALSE(d->OkFlg);
        EXPECT_EQ(d->focusWidget(), box);
        d->hide();
    }
    d->E_S_DATE->setText(u"2011/01/01"_s);
    d->E_E_DATE->setText(u"2011/01/31"_s);
    // These choices are not committed: the window is closed straight after them. That the next
    // opening finds them shows they are stored on closing. CB_YOTEI is left alone to show that an
    // unchanged box keeps its tick.
    d->CB_GAI->setChecked(false);
    d->CB_JIKAN->setChecked(false);
    d->CB_VIEW_SYAIN_SU->setCurrentIndex(1);
    // The sheet lives inside an MDI sub-window, and that is what gets closed. The deletion is then
    // forced, since both the instance and its condition dialog must be gone before the sheet is
    // opened again.
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(TF_kanseihyo::instance());
    EXPECT_FALSE(F_kanseihyo_sql);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(F_kanseihyo_sql->CB_GAI->isChecked());
    EXPECT_FALSE(F_kanseihyo_sql->CB_JIKAN->isChecked());
    EXPECT_TRUE(F_kanseihyo_sql->CB_YOTEI->isChecked());
    EXPECT_EQ(F_kanseihyo_sql->CB_VIEW_SYAIN_SU->currentText(), u"4人"_s);
}

TEST_F(ControlSheet, Find)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    TF_kanseihyo_serch *f = F_kanseihyo_serch;
    {
        Msg::Script s;
        f->CB_NAME->setCurrentText(QString());
        // True searches from the top, false goes on after the current row. The history check
        // further down expects one entry, so this empty search must not be added to it.
        f->Find(true);
        EXPECT_EQ(texts(s), QStringList{u"検索文字列を入力して下さい。"_s});
    }
    const int col = w->SG1->Col();
    f->CB_NAME->setCurrentText(u"倉庫"_s);
    f->Find(true);
    EXPECT_EQ(w->SG1->Row(), 3);
    EXPECT_EQ(w->SG1->Col(), col);
    EXPECT_EQ(f->CB_NAME->count(), 1);
    {
        // Nothing past the last site row.
        Msg::Script s;
        f->Find(false);
        EXPECT_EQ(texts(s), QStringList{u"検索終了しました。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconInformation);
        EXPECT_EQ(w->SG1->Row(), 3);
    }
    // A client only on its first row.
    f->CB_KUBUN->setCurrentIndex(0);
    // The search starts from the top, so it goes back from row 3 to row 2. Row 3 belongs to the
    // same client, but its client cell is empty, so searching on finds nothing more.
    f->CB_NAME->setCurrentText(u"東京"_s);
    f->Find(true);
    EXPECT_EQ(w->SG1->Row(), 2);
    Msg::Script s;
    f->Find(false);
    EXPECT_EQ(texts(s), QStringList{u"検索終了しました。"_s});
}

TEST_F(ControlSheet, DisplaySettingsAndRulers)
{
    {
        TF_kanseihyo *w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Settings->ColWidth(), 150);
        EXPECT_EQ(w->Settings->RowHeight(), 62);
        EXPECT_EQ(w->Settings->FontSize(), 9);
        EXPECT_EQ(w->SG1->ColWidth(2), 150);
        EXPECT_EQ(w->SG1->RowHeight(2), 62);
        EXPECT_EQ(w->SG1->RowHeight(w->SG1->RowCount() - 1), 65);
        w->Settings->TB_YOKO->setValue(80);
        w->Settings->TB_TATE->setValue(40);
        // The sliders set the day columns and the site rows. The client column, the totals column
        // and the weekday row keep sizes of their own and do not take the slider's value.
        EXPECT_EQ(w->SG1->ColWidth(2), 80);
        EXPECT_EQ(w->SG1->ColWidth(0), 137);
        EXPECT_EQ(w->SG1->ColWidth(33), 100);
        EXPECT_EQ(w->SG1->RowHeight(w->SG1->RowCount() - 1), 40);
        EXPECT_EQ(w->SG1->RowHeight(1), 18);
        // Scrolling keeps the marks at the current cell.
        w->SG1->SetCurrent(11, 2);
        w->SG1->SetLeftCol(10);
        const auto [a, b] = w->SG1->ColSpan(11);
        ASSERT_GT(b, a);
        // The top ruler starts further left than the grid, above the side ruler, so its mark is
        // shifted by that ruler's width as well as by the grid's frame. The side ruler's mark is
        // shifted by the frame alone.
        EXPECT_EQ(w->Settings->SG_TOP->Mark().first - a, w->SG1->frameWidth() + w->Settings->SG_LEFT->width());
        const auto [top, bottom] = w->SG1->RowSpan(2);
        EXPECT_EQ(w->Settings->SG_LEFT->Mark().first - top, w->SG1->frameWidth());
        // Deleting the sheet is what writes the settings, so it has to happen before the registry
        // is read below.
        delete w;
    }
    EXPECT_EQ(Registry(MainLink::settingsKey(u"F_kanseihyo"_s)).ReadInteger(u"ColWidth"_s, 0), 80);
    Registry reg(MainLink::settingsKey(u"F_kanseihyo"_s));
    // Stored values are checked when the sheet opens. 700 is cut to the greatest width of 600, 3
    // is raised to the smallest font size of 6, and a text that is no number gives the default
    // height of 62.
    reg.WriteInteger(u"ColWidth"_s, 700);
    reg.WriteInteger(u"FontSize"_s, 3);
    reg.WriteString(u"RowHeight"_s, u"tall"_s);
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Settings->ColWidth(), 600);
    EXPECT_EQ(w->Settings->FontSize(), 6);
    EXPECT_EQ(w->Settings->RowHeight(), 62);
}

TEST_F(ControlSheet, ReloadsAfterAWriteElsewhere)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    w->SG1->SetCurrent(columnOf(Day), 3);
    // Writing through the data module raises the flag that the next activation looks at. The sheet
    // is disabled during the reload, so waiting for it to be enabled again means waiting for the
    // new texts.
    place(r3, G2, guard(4), 1);
    EXPECT_TRUE(kansei->KANSEIHYO_FLG);
    w->FormActivate();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 3000));
    EXPECT_FALSE(kansei->KANSEIHYO_FLG);
    EXPECT_TRUE(w->SG1->Cell(columnOf(Day), 3).contains(u"警備　4"_s));
    EXPECT_EQ(w->SG1->Col(), columnOf(Day));
    EXPECT_EQ(w->SG1->Row(), 3);

    // With automatic refresh off, activation leaves both the old texts and the flag, so the
    // pending change is not forgotten.
    main->AutoRefresh = QStringLiteral("False");
    place(r3, G2, guard(5), 2);
    w->FormActivate();
    EXPECT_FALSE(w->reloadWaiting());   // no rebuild put off
    EXPECT_TRUE(kansei->KANSEIHYO_FLG);
    EXPECT_FALSE(w->SG1->Cell(columnOf(Day), 3).contains(u"警備　5"_s));
}

TEST_F(ControlSheet, RecordChooser)
{
    lookup->Master_Open();
    TF_kansei_select d;
    d.SetGenbaId(G2);
    d.SetKanseiDate(QDateTime(Day, QTime(0, 0)));
    d.show();
    EXPECT_EQ(d.SB_COUNT->text(), u"2 件"_s);
    ds::ClientDataSet &l = kansei->CDS_KANSEI_SELECT;
    QStringList ids;
    for (l.first(); !l.eof(); l.next()) ids << l.fieldByName(u"KANSEI_ID"_s).asString();
    EXPECT_EQ(ids, (QStringList{r2, r3}));
    auto *cells = qobject_cast<FramedGridDelegate *>(d.RxDBGrid1->itemDelegate());
    ASSERT_TRUE(cells);
    const auto text = [&](int row) {
        GridCellColors c;
        cells->cellColors(d.RxDBGrid1->Model()->index(row, d.RxDBGrid1->ColumnOf(u"YOTEI_SU"_s)), false, c);
        return c.text;
    };
    EXPECT_EQ(text(0), QColor(0, 0, 0xFF));   // confirmed
    EXPECT_EQ(text(1), QColor(0xFF, 0, 0));   // cancelled
    // By "開始": the cancelled record starts at 8:00.
    d.TitleBtnClick(u"JOBAN"_s);
    ids.clear();
    for (l.first(); !l.eof(); l.next()) ids << l.fieldByName(u"KANSEI_ID"_s).asString();
    EXPECT_EQ(ids, (QStringList{r3, r2}));
    d.close();
    EXPECT_FALSE(d.OkFlg);
    {
        Msg::Script s;
        s.dialog([](QDialog *dlg) { dlg->reject(); return 0; });
        EXPECT_FALSE(TF_kansei_select::Choose(G2, Day));
    }
    Msg::Script s;
    // Opens the list and picks its current record, which is the first one. Getting r2 also shows
    // that the sort by start time above does not carry over to a new chooser.
    s.dialog([](QDialog *dlg) {
        auto *c = qobject_cast<TF_kansei_select *>(dlg);
        c->A_DATASET_OPENExecute();
        c->Choose();
        return 1;
    });
    EXPECT_EQ(TF_kansei_select::Choose(G2, Day).value_or(u"none"_s), r2);
}

TEST_F(ControlSheet, DeleteAndConfirm)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    const int c = columnOf(Day);
    // G2 has two records: the chooser asks first; closed, the action ends.
    onCell(w, Day, 3);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        w->A_DELETEExecute();
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records.value(0).kind, Msg::Record::Dialog);
    }
    // Stands in for a user's choice by setting the id and the OK flag on the chooser directly, so
    // a test can name the record it wants without moving through the list.
    const auto choose = [](const QString &id) {
        return [id](QDialog *d) {
            auto *c = qobject_cast<TF_kansei_select *>(d);
            c->SetKanseiId(id);
            c->SetOkFlg(true);
            return 1;
        };
    };
    {
        Msg::Script s;
        s.dialog(choose(r2));
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s).value(1), u"配置確定データは削除できません。"_s);
        EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    }
    // Results: a pattern on a row.
    exec(u"UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = '%1' WHERE KANSEI_ID = '%2'"_s.arg(key(1), r1));
    onCell(w, Day, 2);
    {
        Msg::Script s;
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"実績入力済みなので削除できません。"_s});
    }
    exec(u"UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = NULL WHERE KANSEI_ID = '%1'"_s.arg(r1));
    {
        Msg::Script s;
        s.answer(Msg::No);
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"2011/01/05(水) のデータを削除してよろしいですか？"_s});
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).toInt(), 1);
    }

    // Confirming a record short of guards: No leaves it; Yes confirms; then undone.
    {
        Msg::Script s;
        s.answer(Msg::No);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(texts(s), QStringList{u"隊員数が足りません。確定しますか？"_s});
        EXPECT_TRUE(committed(u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).isNull());
    }
    // Clears what earlier writes may have left, so the check after confirming can show that the
    // sheet's own write does not leave the flag up. The sheet updates the cell itself and needs no
    // reload for it.
    kansei->SetKANSEIHYO_FLG(false);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(committed(u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).toString(), u"確"_s);
        EXPECT_TRUE(w->SG1->Cell(c, 2).contains(u" 確定"_s));
        EXPECT_FALSE(kansei->KANSEIHYO_FLG);
    }
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(texts(s), QStringList{u"確定を取り消しますか？"_s});
        // Undoing sets the column back to NULL, the same state as a record that was never
        // confirmed, not to an empty text.
        EXPECT_TRUE(committed(u"SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).isNull());
    }
    // A write made to fail leaves the grid as it was.
    const QString before = w->SG1->Cell(c, 2);
    // A transaction held open on the same connection makes the delete fail. It has to be rolled
    // back before the next delete, which is expected to succeed.
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s).value(1), u"登録エラーが発生しました。"_s);
        EXPECT_EQ(w->SG1->Cell(c, 2), before);
    }
    dm->SQLC_DB.rollback();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r1)).toInt(), 0);
        EXPECT_EQ(w->SG1->Cell(c, 2), QString());
        // The day's total must follow the deletion at once: 4 planned less the 3 of r1 leaves 1.
        EXPECT_EQ(w->Tally(c, w->SG1->RowCount() - 1, 1), 1);
    }
    // Removed by another user: delete still asks, removes nothing and clears the cell.
    onCell(w, Day, 3);
    // The rows are removed behind the sheet's back, so the cell still shows two records. No
    // chooser comes up, which means the delete goes by the database and not by the text in the
    // cell.
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE GENBA_ID = '%1'"_s.arg(G2));
    exec(u"DELETE FROM T_KANSEI WHERE GENBA_ID = '%1'"_s.arg(G2));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"2011/01/05(水) のデータを削除してよろしいですか？"_s});
        EXPECT_EQ(w->SG1->Cell(c, 3), QString());
    }
}

TEST_F(ControlSheet, CopyInsertEditAndJump)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    // The previous placement of G1 copied into an empty day without showing the window.
    const QDate next = Day.addDays(1);
    onCell(w, next, 2);
    {
        Msg::Script s;
        w->A_ZENKAIExecute();
        EXPECT_EQ(s.unexpectedCount(), 0) << texts(s).join(u"|"_s).toStdString();
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE GENBA_ID = '%1' AND MEISAI_DATE = '2011-01-06'"_s
                            .arg(G1)).toInt(), 2);
    EXPECT_TRUE(w->SG1->Cell(columnOf(next), 2).contains(u"警備　1"_s));
    // Nothing on a filled cell.
    w->A_ZENKAIExecute();
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE GENBA_ID = '%1' AND KANSEI_DATE = '2011-01-06'"_s
                            .arg(G1)).toInt(), 1);

    // A second record on a filled day through the edit window.
    onCell(w, Day, 2);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *sub = qobject_cast<TF_kansei_sub *>(d);
            EXPECT_TRUE(sub);
            if (sub) {
                sub->show();
                sub->A_COMMITExecute();
            }
            return d->result();
        });
        w->A_INSERTExecute();
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE GENBA_ID = '%1' AND KANSEI_DATE = '2011-01-05'"_s
                            .arg(G1)).toInt(), 2);
    // The new record has the same hours as r1, so two headings with the same times prove that the
    // cell shows both.
    EXPECT_EQ(w->SG1->Cell(columnOf(Day), 2).count(u"9:00-17:00"_s), 2);

    // Edit on a cell whose records another user removed: a new record.
    onCell(w, Day.addDays(2), 2);
    // Writes a text into an empty cell to imitate a stale display. Edit must then open one dialog,
    // the edit window itself, with neither a chooser nor a message before it.
    w->SG1->SetCell(columnOf(Day.addDays(2)), 2, u"古い表示"_s);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            EXPECT_TRUE(qobject_cast<TF_kansei_sub *>(d));
            d->reject();
            return 0;
        });
        w->A_EDITExecute();
        EXPECT_EQ(s.records.size(), 1);
    }

    // The daily control on the day at the site.
    onCell(w, Day, 3);
    w->A_D_KANSEIExecute();
    ASSERT_TRUE(kansei->CDS_D_KANSEI.isActive());
    EXPECT_EQ(kansei->D_KANSEI_DATE.date(), Day);
    EXPECT_EQ(kansei->CDS_D_KANSEI.fieldByName(u"GENBA_ID"_s).asString(), G2);
    EXPECT_EQ(kansei->D_KANSEI_CALLER, u"メニュー"_s);
}

TEST_F(ControlSheet, OpensTheMonthlyControlOnTheCellsSiteAndDay)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    onCell(w, Day, 2);
    ASSERT_TRUE(w->A_M_KANSEI->isEnabled());
    Msg::Script s;
    w->A_M_KANSEIExecute();
    TF_m_kansei *m = TF_m_kansei::instance();
    ASSERT_TRUE(m);
    // The monthly window finishes its setting up in deferred work, which is run here so that the
    // checks do not have to wait for the event loop.
    Later::runPending();
    // No site picker: the month of the cell's day, the day current.
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_FALSE(w->MKanseiFlg);
    EXPECT_EQ(m->GenbaId, G1);
    EXPECT_EQ(m->E_GENBA_CD->text(), u"G1"_s);
    EXPECT_EQ(m->SelectedDate(), Day);
    EXPECT_EQ(m->L_KIKAN->text(), u"【2011年1月度】"_s);
    // The fixture's TearDown deletes just the sheet, so this window has to be removed here.
    delete m;
    // The totals column has no day.
    w->SG1->SetCurrent(w->SG1->ColCount() - 1, 2);
    EXPECT_FALSE(w->A_M_KANSEI->isEnabled());
}

TEST_F(ControlSheet, ResultsEntryOfTheSite)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    std::vector<kansei::SiteResults> asked;
    bool saves = false;
    // The replacement below refers to local variables, so the real link has to be put back before
    // they go out of scope. Its return value tells the sheet whether something was saved.
    const auto kept = control::links().openSiteResults;
    control::links().openSiteResults = [&](const kansei::SiteResults &r) {
        asked.push_back(r);
        return saves;
    };
    // The whole shown period of the row's site; the day's first record current, none on an empty day.
    const struct { QDate day; int row; QString site, record; } cases[] = {
        {Day, 2, G1, r1},
        {Day, 3, G2, r2 < r3 ? r2 : r3},
        {Day.addDays(10), 2, G1, QString()},
    };
    for (const auto &c : cases) {
        onCell(w, c.day, c.row);
        EXPECT_TRUE(w->A_JISSEKI->isEnabled());
        w->A_JISSEKI->trigger();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().genbaId, c.site);
        EXPECT_EQ(asked.back().start, QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        EXPECT_EQ(asked.back().end, QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        EXPECT_EQ(asked.back().kanseiId, c.record);
    }
    // Never on the totals row.
    onCell(w, Day, w->SG1->RowCount() - 1);
    EXPECT_FALSE(w->A_JISSEKI->isEnabled());
    asked.clear();
    // Called directly, past the disabled action, so the method itself must also refuse a cell
    // without a site.
    w->A_JISSEKIExecute();
    EXPECT_TRUE(asked.empty());
    // A save reloads the sheet.
    saves = true;
    // The earlier calls returned false and needed no wait. After a save the sheet reloads, and the
    // wait keeps that reload from running on past the end of the test.
    onCell(w, Day, 2);
    w->A_JISSEKI->trigger();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 3000));
    control::links().openSiteResults = kept;
}

// A caption with a mnemonic is tied to its control, so "(&D)" never shows as text.
TEST_F(ControlSheet, CaptionsWithAMnemonicHaveTheirControl)
{
    TF_kanseihyo_sql c;
    int captions = 0;
    for (QLabel *l : c.findChildren<QLabel *>()) {
        // A QLabel without a buddy shows the ampersand as it stands. The counter guards against a
        // loop that finds no such caption and so checks nothing.
        if (!l->text().contains(QStringLiteral("(&"))) continue;
        ++captions;
        EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
    }
    EXPECT_GE(captions, 1);
}

// At any cell width the sites' titles and the records' headings (times, head
// count, marks) are read whole; the remark after them may stay cut.
TEST_F(ControlSheet, TitlesAndRecordHeadingsAreReadWhole)
{
    TF_kanseihyo *w = open();
    ASSERT_TRUE(w);
    w->Settings->TB_YOKO->setValue(40);
    // The sheet is extracted again at the narrow setting, so that the widths come from a full
    // rebuild and not only from moving the slider.
    extract(w, QDate(2011, 1, 1), QDate(2011, 1, 31));
    QFont f = FontMap::font(u"ＭＳ Ｐゴシック"_s, 12);
    f.setPointSize(w->Settings->FontSize());
    const QFontMetrics fm(f);
    const CalendarGrid *g = w->SG1;
    const int c = columnOf(Day);
    ASSERT_EQ(g->Cell(c, 3).split(CrLf).value(0), u"10:00-17:00 1人 確定"_s);
    // The picks are column, row and line: the heading of r2, the heading of the cancelled r3 after
    // one guard line, the site name and the client name. The text must fit with two pixels to
    // spare.
    for (const auto &[col, row, line] : {std::tuple{c, 3, 0}, {c, 3, 2}, {1, 3, 1}, {0, 4, 1}}) {
        const QString text = g->Cell(col, row).split(CrLf).value(line);
        EXPECT_LE(fm.horizontalAdvance(text) + 2, g->ColWidth(col)) << text.toStdString();
    }
    // Every day one width.
    EXPECT_EQ(g->ColWidth(2), g->ColWidth(c));
}
