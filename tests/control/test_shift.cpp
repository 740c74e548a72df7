// The shift table: the cell texts, the enabling and the guard query as
// plain functions and on a database, then the table itself.

#include "control/CalendarGrid.h"
#include "control/CalendarGridSettings.h"
#include "control/ShiftCells.h"
#include "control/TDM_db_kansei.h"
#include "control/ShiftActions.h"
#include "control/TF_d_kansei.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_kansei_syain_list.h"
#include "control/TF_shift.h"
#include "control/TF_shift_insert.h"
#include "control/TF_shift_search.h"
#include "control/TF_shift_select.h"
#include "control/TF_shift_sql.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_syain_sub.h"
#include "platform/Registry.h"
#include "ui/FramedGridDelegate.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ControlWindowFixture.h"
#include "ui/DateBox.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace {

// Row keys are spelled the way the data module spells them, so a key built here from a small
// number equals the one stored in the tables.
QString key(int n) { return TDM_db_m::formatKey(n); }
const QString CrLf = QStringLiteral("\r\n");

// The plain placement that each case starts from: site, client and times are filled in, while the
// flags, the trainee mark and the remark keep their defaults. A case that needs those sets them on
// its own copy.
shift::Placement placement()
{
    shift::Placement p;
    p.GENBA_CD = u"G1"_s;
    p.GENBA_NAME = u"駅前"_s;
    p.CUST_NAME = u"東京商事"_s;
    p.JOBAN = QDateTime(QDate(2011, 1, 5), QTime(9, 0));
    p.GEBAN = QDateTime(QDate(2011, 1, 5), QTime(17, 30));
    return p;
}

}

TEST(ShiftCells, LinesByTheDisplayBoxes)
{
    // One placement carries all four extras at once, so the "other" case checks their order as
    // well as their words.
    shift::Placement marked = placement();
    marked.cancelled = marked.confirmed = true;
    marked.MINARAI_FLG = u"＊"_s;
    marked.BIKOU = u"早出"_s;
    struct Case {
        const char *name;
        shift::CellOptions options;
        shift::Placement p;
        QString line;
    };
    const QList<Case> cases = {
        {"none", {}, placement(), u"G1"_s},
        {"site", {.site = true}, placement(), u"G1　駅前"_s},
        {"client", {.client = true}, placement(), u"G1　東京商事"_s},
        {"times", {.times = true}, placement(), u"G1　9:00-17:30"_s},
        {"other", {.other = true}, marked, u"G1　中止　確定　＊　[早出]"_s},
    };
    // The second argument is the day-off mark. It is empty here, so the text is exactly one line
    // with no trailing line break.
    for (const Case &c : cases) EXPECT_EQ(shift::dayCell({c.p}, {}, c.options).text, c.line) << c.name;

    // A mark on its own line, two placements two lines and the count 2.
    const shift::Cell two = shift::dayCell({placement(), placement()}, u"休"_s, {});
    // Placements come first and the mark last, joined by CR LF. The mark adds a line but not a
    // placement: three lines of text, count 2.
    EXPECT_EQ(two.text, u"G1"_s + CrLf + u"G1"_s + CrLf + u"休"_s);
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(shift::dayCell({}, u"有休"_s, {}).text, u"有休"_s);
    // The flags follow the rows also when the words are hidden.
    const shift::Cell hidden = shift::dayCell({marked}, {}, {});
    // With no option ticked the text shrinks to "G1", yet both flags are still reported. Whatever
    // reads the flags therefore does not depend on what the user chose to display.
    EXPECT_TRUE(hidden.cancelled);
    EXPECT_TRUE(hidden.confirmed);
    EXPECT_EQ(hidden.text, u"G1"_s);
}

TEST(ShiftCells, EnablingRule)
{
    using shift::Spot;
    // The day-off actions and the work-plan action are available on every day cell, filled or
    // empty. They are kept apart here and appended to both day cases.
    const QStringList marks = {u"A_NON"_s, u"A_KYUJITSU"_s, u"A_KYUJITSU_FUKA"_s, u"A_YUKYU"_s, u"A_AM"_s, u"A_PM"_s,
                               u"A_KINMU_YOTEI"_s};
    // The lists are compared as a whole, so the order of the names counts too. An empty day lacks
    // edit, delete and the two jumps, since those need a text in the cell. The totals column still
    // belongs to a guard, hence the guard record there but not on the totals row.
    const struct { Spot spot; QStringList on; } cases[] = {
        {Spot::NoGuards, {}},
        {Spot::TotalsRow, {u"A_SERCH"_s, u"A_EXCEL"_s}},
        {Spot::TotalsColumn, {u"A_SERCH"_s, u"A_EXCEL"_s, u"A_SYAIN_INFO"_s}},
        {Spot::DayWithText, QStringList{u"A_SERCH"_s, u"A_EXCEL"_s, u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s,
                                        u"A_SYAIN_INFO"_s, u"A_M_KANSEI"_s, u"A_D_KANSEI"_s} + marks},
        {Spot::EmptyDay, QStringList{u"A_SERCH"_s, u"A_EXCEL"_s, u"A_INSERT"_s, u"A_SYAIN_INFO"_s} + marks},
    };
    for (const auto &c : cases) EXPECT_EQ(shift::enabledActions(c.spot), c.on) << int(c.spot);
}

// Guards S01..S20 of affiliation 01; S01 in work category W1 and squad T1;
// S20 of no known affiliation; S19 left on 2010/12/31, S18 leaves on
// 2011/01/15. In January 2011 S01 is placed at G1 on the 5th (twice), S02
// on the 5th (a cancelled and confirmed record) and has a mark on the 6th.
class ShiftTable : public ControlWindowFixture {
protected:
    ShiftTable() : ControlWindowFixture(u"shifttable"_s) {}

    // The day of all the seeded placements. The period starts on the 1st and column 0 holds the
    // guards, so this day is grid column 5 in the January table.
    inline static const QDate Day = QDate(2011, 1, 5);

    void SetUp() override
    {
        // The base fixture has to run first: the sample date is set on the front it prepares, and
        // the expected period and current column follow from that date.
        ControlWindowFixture::SetUp();
        frontWithSampleDate();
    }
    void TearDown() override
    {
        // The table is destroyed before the base fixture takes down what the window works on. Qt
        // handles deferred deletes only on a suitable return to the event loop, so they are sent
        // by hand; otherwise a window of this test could live on into the next one.
        if (TF_shift *w = TF_shift::instance()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControlWindowFixture::TearDown();
    }
    void seed() override
    {
        addHeadOffice();
        exec(u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'W1', '施設')"_s.arg(key(21)));
        exec(u"INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME) VALUES ('%1', 'T1', '一番隊')"_s.arg(key(31)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東京商事')"_s.arg(key(101)));
        exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, HITSUYO_SU) VALUES ('%1', 'G1', '駅前', '%2', 2)"_s
                 .arg(key(301), key(101)));
        for (int i = 1; i <= 20; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, KOYO_KUBUN) VALUES ('%1', 'S%2',"
                   " '警備　%3', %4, '%5')"_s
                     .arg(guard(i), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))).arg(i)
                     .arg(i == 20 ? u"NULL"_s : u"'%1'"_s.arg(key(1)), i == 2 ? u"パート"_s : u"正社員"_s));
        // S19 left on the last day before January and S18 leaves in the middle of it, so the two
        // lie on either side of the rule for listing guards who have left.
        exec(u"UPDATE T_SYAIN SET TAISYA = '2010-12-31' WHERE SYAIN_ID = '%1'"_s.arg(guard(19)));
        exec(u"UPDATE T_SYAIN SET TAISYA = '2011-01-15' WHERE SYAIN_ID = '%1'"_s.arg(guard(18)));
        exec(u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('%1', '%2')"_s.arg(guard(1), key(21)));
        exec(u"INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('%1', '%2')"_s.arg(key(31), guard(1)));
        // Two records for the same site and day. The first is created before the second, so r1 has
        // the lower key, and guard 1 gets a row in both. That makes the cell with two placements
        // which the chooser tests need.
        r1 = record();
        place(r1, guard(1), 1);
        r2 = record();
        place(r2, guard(1), 1);
        place(r2, guard(2), 2);
        // The flags belong to the record, not to a guard's row. Guard 2's only placement is thus
        // cancelled and confirmed, and so is guard 1's second one.
        exec(u"UPDATE T_KANSEI SET TYUSHI_FLG = '中止', K_KAKUTEI_FLG = '確' WHERE KANSEI_ID = '%1'"_s.arg(r2));
        // A mark on the day after the placements gives a cell that has text but no placement, the
        // case in which edit, delete and the jumps behave differently.
        EXPECT_TRUE(kansei->YOTEI_INSERT(guard(2), u"休"_s, QDateTime(Day.addDays(1), QTime(0, 0))));
    }
    QString record()
    {
        // The insert reports only success, so the new key is read back as the highest one. This
        // holds as long as keys ascend and nothing else adds a record in between.
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(QDateTime(Day, QTime(0, 0)), key(101), QString(), QString(), key(301),
                                                QString(), 2, 0, QDateTime(Day, QTime(9, 0)),
                                                QDateTime(Day, QTime(17, 0)), QVariant()));
        return committed(u"SELECT MAX(KANSEI_ID) FROM T_KANSEI"_s).toString();
    }
    void place(const QString &rec, const QString &g, int sort)
    {
        // The row is dated Day whatever record it is added to. A test that places a guard on
        // another day's record must correct MEISAI_DATE itself. No times are passed, so a time
        // shown in a cell comes from the record.
        EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(rec, g, QDateTime(Day, QTime(0, 0)), key(1), key(101), QString(),
                                                QString(), key(301), QString(), QString(), QVariant(), QVariant(), 0,
                                                sort, false));
    }
    // Opens the table through the main menu as a user would. EXPECT is used instead of ASSERT
    // because gtest's ASSERT macros return without a value and cannot stand in a function that
    // returns one. Callers must therefore check the pointer.
    TF_shift *open()
    {
        Msg::Script s;
        // The condition dialog runs modally while the window opens, so its answer has to be
        // scripted before the action is triggered. Committing it unchanged accepts the default
        // period.
        s.dialog([](QDialog *d) {
            if (auto *c = qobject_cast<TF_shift_sql *>(d)) c->A_COMMIT->trigger();
            return d->result();
        });
        main->A(QStringLiteral("A_SHIFT"))->trigger();
        TF_shift *w = TF_shift::instance();
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        // The first build comes after the trigger has returned. Reading the grid earlier could
        // meet an unfilled table, so the wait lasts until the first-show flag is down and the
        // window is visible, for 3 seconds at most.
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->FirstShowFlg && w->isVisible(); }, 3000));
        return w;
    }
    void period(const QDate &from, const QDate &to)
    {
        // Only the two fields of the condition dialog change. The table takes the period over at
        // its next rebuild, so callers run A_EXECSQLExecute afterwards.
        F_shift_sql->E_S_DATE->setText(from.toString(u"yyyy/MM/dd"_s));
        F_shift_sql->E_E_DATE->setText(to.toString(u"yyyy/MM/dd"_s));
    }
    QStringList listed(TF_shift *w) const
    {
        QStringList out;
        // Rows 0 and 1 are headings and the last row holds the totals, so guards occupy 2 to
        // RowCount - 2. With 21 rows that is 2 to 19, eighteen guards; with 3 rows the loop does
        // not run and the list is empty.
        for (int r = 2; r <= w->SG1->RowCount() - 2; ++r) out << w->RowSyainId(r);
        return out;
    }

    QString r1, r2;
};

TEST_F(ShiftTable, GridCellsAndTotals)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    CalendarGrid *g = w->SG1;
    // January: guards S01..S18 (S19 left before, S20 has no affiliation).
    EXPECT_EQ(g->ColCount(), 33);
    // Two heading rows, 18 guards and the totals row make 21. The 33 columns are the guard column,
    // 31 days and the totals column.
    EXPECT_EQ(g->RowCount(), 21);
    EXPECT_EQ(w->SB_PANEL1->text(), u"18件"_s);
    EXPECT_EQ(g->Col(), 20);   // the sample day
    EXPECT_EQ(g->Cell(0, 2), u"S01　警備　1"_s);
    EXPECT_EQ(g->Cell(32, 0), u"回数"_s);
    EXPECT_EQ(g->Cell(32, 1), u"計"_s);
    EXPECT_EQ(g->Cell(0, 20), u"回数　計"_s);
    EXPECT_EQ(g->Cell(5, 2), u"G1"_s + CrLf + u"G1"_s);
    // The count is kept beside the text and matches its two placement lines. The totals below are
    // built from such counts.
    EXPECT_EQ(w->Count(5, 2), 2);
    EXPECT_EQ(g->Cell(6, 3), u"休"_s);
    EXPECT_TRUE(w->Flag(5, 3, 1));
    EXPECT_TRUE(w->Flag(5, 3, 2));
    EXPECT_EQ(g->Cell(32, 2), u"2"_s);
    // Guard 1's two placements and guard 2's one give 3, so a cancelled placement counts. The
    // day-off mark on the 6th does not, which is why the grand total is 3 as well.
    EXPECT_EQ(g->Cell(5, 20), u"3"_s);
    EXPECT_EQ(g->Cell(32, 20), u"3"_s);
    // The display boxes at the next rebuild.
    F_shift_sql->CB_OTHER->setChecked(true);
    F_shift_sql->CB_JIKAN->setChecked(true);
    w->A_EXECSQLExecute();
    // Guard 2's cell follows the ticked boxes: the times are those of record r2, and its two flags
    // appear as words. The unticked site and client names stay away.
    EXPECT_EQ(g->Cell(5, 3), u"G1　9:00-17:00　中止　確定"_s);

    // Grid sizes.
    struct Case {
        QDate from, to;
        const char *code;
        int cols, rows;
    };
    // An end before the start gives no day columns but keeps the guards: guard column plus totals
    // column is 2. A code nobody has keeps the days but lists no guard: two headings plus totals
    // is 3.
    const QList<Case> cases = {
        {QDate(2011, 1, 1), QDate(2011, 1, 31), "", 33, 21},
        {QDate(2011, 1, 2), QDate(2011, 1, 1), "", 2, 21},
        {QDate(2011, 1, 1), QDate(2011, 1, 31), "NONE", 33, 3},
    };
    for (const Case &c : cases) {
        period(c.from, c.to);
        // The condition is switched off for an empty code. Left on, an empty code would be a
        // condition in its own right that looks for guards without a value.
        F_shift_sql->SetUsed(TF_shift_sql::RowSyain, *c.code != 0);
        F_shift_sql->row(TF_shift_sql::RowSyain).edit->setText(QString::fromLatin1(c.code));
        w->A_EXECSQLExecute();
        EXPECT_EQ(g->ColCount(), c.cols) << c.cols << "x" << c.rows;
        EXPECT_EQ(g->RowCount(), c.rows) << c.cols << "x" << c.rows;
        // Without day columns the totals column moves up to column 1, and with no days to add up
        // it shows 0.
        if (c.cols == 2) EXPECT_EQ(g->Cell(1, 2), u"0"_s);
    }
    // This relies on the last case having left the table without guards. Even find and export are
    // off then, although both work on the totals row of a filled table.
    EXPECT_EQ(w->SB_PANEL1->text(), u"0件"_s);
    for (QAction *a : {w->A_SERCH, w->A_EXCEL, w->A_INSERT, w->A_EDIT}) EXPECT_FALSE(a->isEnabled());
    // Today outside the period: the first day column.
    F_shift_sql->SetUsed(TF_shift_sql::RowSyain, false);
    // February does not contain the sample day, so there is no column to go to and the first day
    // becomes current.
    period(QDate(2011, 2, 1), QDate(2011, 2, 28));
    w->A_EXECSQLExecute();
    EXPECT_EQ(g->Col(), 1);
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
}

TEST_F(ShiftTable, GuardQuery)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    TF_shift_sql *d = F_shift_sql;
    QStringList all;
    // The guards of January without any condition, in code order. S19 is out because of his
    // leaving date and S20 because he has no affiliation.
    for (int i = 1; i <= 18; ++i) all << guard(i);
    struct Case {
        int row;
        const char *value;
        const char *op;
        QStringList guards;
    };
    // An empty code with である means guards who have none. For the affiliation nobody is left, since
    // guards without one are not listed in the first place; for work category and squad it is
    // everyone but S01. でない with a code also keeps guards who have no value at all, so "T1" でない
    // gives the same 17.
    const QList<Case> cases = {
        {TF_shift_sql::RowSyain, "ZZ", "である", {}},
        {TF_shift_sql::RowSyain, "ZZ", "でない", all},
        {TF_shift_sql::RowSyozoku, "", "である", {}},
        {TF_shift_sql::RowGSyozoku, "", "である", all.mid(1)},
        {TF_shift_sql::RowGSyozoku, "W1", "である", {guard(1)}},
        {TF_shift_sql::RowTai, "", "である", all.mid(1)},
        {TF_shift_sql::RowTai, "T1", "でない", all.mid(1)},
        {TF_shift_sql::RowKoyoKubun, "パート", "である", {guard(2)}},
    };
    for (const Case &c : cases) {
        // Exactly one condition is on per case. The text typed for an earlier case stays in its
        // row but has no effect while that row is off.
        for (int i = 0; i < d->rowCount(); ++i) d->SetUsed(i, i == c.row);
        // A condition row has a text field or a choice list, and the other pointer is null. The
        // value goes to whichever is there.
        if (d->row(c.row).edit) d->row(c.row).edit->setText(QString::fromUtf8(c.value));
        if (d->row(c.row).choice) d->row(c.row).choice->setCurrentText(QString::fromUtf8(c.value));
        d->row(c.row).op->setCurrentText(QString::fromUtf8(c.op));
        w->A_EXECSQLExecute();
        EXPECT_EQ(listed(w), c.guards) << c.row << c.value << c.op;
    }
    // A guard who leaves within the period is listed, one who left before is not.
    for (int i = 0; i < d->rowCount(); ++i) d->SetUsed(i, false);
    // The period starts one day after S18's last day, so he drops out. Moved back to the 1st, the
    // period includes the 15th and he returns, while S19 stays out in both.
    period(QDate(2011, 1, 16), QDate(2011, 1, 31));
    w->A_EXECSQLExecute();
    EXPECT_FALSE(listed(w).contains(guard(18)));
    period(QDate(2011, 1, 1), QDate(2011, 1, 31));
    w->A_EXECSQLExecute();
    EXPECT_TRUE(listed(w).contains(guard(18)));
    EXPECT_FALSE(listed(w).contains(guard(19)));
}

TEST_F(ShiftTable, ConditionDialogAndRemembrance)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    TF_shift_sql *d = F_shift_sql;
    for (QCheckBox *b : {d->CB_GENBA, d->CB_CUST, d->CB_JIKAN, d->CB_OTHER}) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(d->CB_GENBA->text(), u"現場名(&A)"_s);
    EXPECT_EQ(d->E_S_DATE->text(), u"2011/01/01"_s);
    d->BB_WEEK->click();
    // Qt numbers the weekdays from Monday as 1, so 7 is Sunday. The button sets a full week from
    // Sunday to Saturday that does not begin after the system's date.
    EXPECT_EQ(d->StartDate().dayOfWeek(), 7);
    EXPECT_EQ(d->StartDate().daysTo(d->EndDate()), 6);
    EXPECT_LE(d->StartDate(), QDate::currentDate());
    // A text that is no date is refused at the commit with a message, and the focus goes to the
    // field at fault, here the end date.
    d->E_E_DATE->setText(u"x"_s);
    d->show();
    {
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_EQ(s.records.value(0).text, u"日付として認識できません。"_s);
        EXPECT_EQ(d->focusWidget(), d->E_E_DATE);
    }
    d->hide();
    // Changing the period and cancelling keeps the table; the next rebuild uses it.
    period(QDate(2011, 2, 1), QDate(2011, 2, 3));
    {
        // Cancelling closes the dialog without a rebuild and without putting the old dates back.
        // The grid keeps its 33 columns while the fields already hold the three days of February.
        Msg::Script s;
        s.dialog([](QDialog *dlg) { dlg->reject(); return 0; });
        w->A_SQLExecute();
    }
    EXPECT_EQ(w->SG1->ColCount(), 33);
    // The raised flag makes the next activation rebuild the table a little later, with the window
    // disabled in the meantime. That rebuild reads the fields: guard column, three days and totals
    // column make 5.
    kansei->SetSHIFT_FLG(true);
    w->FormActivate();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 3000));
    EXPECT_EQ(w->SG1->ColCount(), 5);

    d->CB_CUST->setChecked(true);
    // Closing the window takes the condition dialog with it once the deferred delete is sent. The
    // dialog opened next is a new object, so a ticked box in it can only come from stored
    // settings.
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(F_shift_sql);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(F_shift_sql->CB_CUST->isChecked());
    EXPECT_FALSE(F_shift_sql->CB_GENBA->isChecked());
}

TEST_F(ShiftTable, ReloadKeepsTheCellAndDisplaySettings)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Settings->ColWidth(), 34);
    EXPECT_EQ(w->Settings->RowHeight(), 32);
    EXPECT_EQ(w->Settings->FontSize(), 9);
    // The totals row has its own fixed height. The slider changes the guard rows from 32 to 20 and
    // leaves this one at 18.
    EXPECT_EQ(w->SG1->RowHeight(w->SG1->RowCount() - 1), 18);
    w->Settings->TB_TATE->setValue(20);
    EXPECT_EQ(w->SG1->RowHeight(2), 20);
    EXPECT_EQ(w->SG1->RowHeight(w->SG1->RowCount() - 1), 18);
    // Row 18 is S17, close to the end of the list, so that the shorter list further down no longer
    // reaches it.
    w->SG1->SetCurrent(5, 18);
    // Writing a placement through the data module raises the table's reload flag by itself; the
    // activation that follows lowers it again once the rebuild is under way.
    place(r1, guard(3), 2);
    EXPECT_TRUE(kansei->SHIFT_FLG);
    w->FormActivate();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 3000));
    EXPECT_FALSE(kansei->SHIFT_FLG);
    EXPECT_EQ(w->SG1->Cell(5, 4), u"G1"_s);
    EXPECT_EQ(w->SG1->Col(), 5);
    EXPECT_EQ(w->SG1->Row(), 18);
    // A shorter list: the kept row beyond it is not made current.
    exec(u"UPDATE T_SYAIN SET TAISYA = '2010-01-01' WHERE SYAIN_ID IN ('%1', '%2', '%3')"_s.arg(guard(16), guard(17), guard(18)));
    kansei->SetSHIFT_FLG(true);
    w->FormActivate();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 3000));
    // With three guards gone there are 15 left, so the table has 18 rows and row 18 no longer
    // exists. The remembered row may be restored only while it lies inside the new table.
    EXPECT_LT(w->SG1->Row(), w->SG1->RowCount());

    main->AutoRefresh = QStringLiteral("False");
    place(r1, guard(4), 3);
    w->FormActivate();
    EXPECT_FALSE(w->reloadWaiting());   // no rebuild put off
    EXPECT_TRUE(kansei->SHIFT_FLG);
    // With automatic refresh off, the new placement of guard 4 stays invisible and the flag stays
    // raised, so the pending change is not forgotten.
    EXPECT_EQ(w->SG1->Cell(5, 5), QString());
    // Destroying the window stores its display settings. The default of 0 in the read below would
    // show a value that was not written.
    delete w;
    EXPECT_EQ(Registry(MainLink::settingsKey(u"F_shift"_s)).ReadInteger(u"RowHeight"_s, 0), 20);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Settings->RowHeight(), 20);
}

// ---------------------------------------------------------------------------
// Find, chooser, cell actions and the placement of a guard.

namespace {

// The cell of a guard (S01 on row 2) on a day of January 2011.
void onCell(TF_shift *w, int day, int guardNo) { w->SG1->SetCurrent(day, guardNo + 1); }

// Answers the placement dialog with a site code ("" keeps the last one).
std::function<int(QDialog *)> placeAt(const QString &code)
{
    // The code is captured by value, because the handler runs later, when the dialog opens, and
    // the caller's string may be gone by then.
    return [code](QDialog *d) {
        auto *dlg = qobject_cast<TF_shift_insert *>(d);
        EXPECT_TRUE(dlg) << d->metaObject()->className();
        if (!dlg) return 0;
        dlg->show();
        // Only a null QString leaves the field as it is. An empty but non-null string would be set
        // and clear the code kept from the previous placement.
        if (!code.isNull()) dlg->E_GENBA_CD->setText(code);
        // The real button is clicked, so the dialog runs its own handling of the site code rather
        // than having a result forced on it.
        dlg->BB_OK->click();
        return 1;
    };
}

}

TEST_F(ShiftTable, FindGuardRows)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    TF_shift_search *f = F_shift_search;
    ASSERT_TRUE(f);
    w->SG1->SetCurrent(7, 2);
    struct Case {
        const char *text;
        bool fromTop;
        int row;              // the current row afterwards
        const char *message;  // "" for none
    };
    // The cases build on each other: a search that does not start from the top goes on after the
    // current row. "S1" finds S10 on row 11, and the next search finds S11 on row 12. A search
    // without a hit leaves the row where it was, here row 6 from the third text.
    const Case cases[] = {
        {"", true, 2, "検索文字列を入力して下さい。"},
        {"S1", true, 11, ""},                // the first digits of a code: S10
        {"S1", false, 12, ""},               // then S11
        {"警備　5", true, 6, ""},            // a part of a name
        {"回数", true, 6, "検索終了しました。"},  // the totals row never matches
        {"s1", true, 6, "検索終了しました。"},    // case counts
    };
    for (const Case &c : cases) {
        Msg::Script s;
        f->CB_NAME->setCurrentText(QString::fromUtf8(c.text));
        f->Find(c.fromTop);
        EXPECT_EQ(w->SG1->Row(), c.row) << c.text;
        // A search moves the current row alone. The day column the user was working in stays,
        // whether something was found or not.
        EXPECT_EQ(w->SG1->Col(), 7) << c.text;
        EXPECT_EQ(texts(s), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.text;
    }
    // "次を検索" on the last guard row finds nothing and keeps the row.
    w->SG1->SetCurrent(7, 19);
    f->CB_NAME->setCurrentText(u"警備"_s);
    {
        Msg::Script s;
        // Every guard's name contains the text, but the search does not wrap round to the top.
        // From the last guard row it ends with the message.
        f->Find(false);
        EXPECT_EQ(texts(s), QStringList{u"検索終了しました。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconInformation);
        EXPECT_EQ(w->SG1->Row(), 19);
    }
    // Each searched text once in the list, kept while the table lives.
    QStringList listed;
    for (int i = 0; i < f->CB_NAME->count(); ++i) listed << f->CB_NAME->itemText(i);
    // The empty text is not remembered, texts without a hit are. "S1" was searched twice and is
    // listed once, and "s1" is an entry of its own. The order is that of the first search.
    EXPECT_EQ(listed, (QStringList{u"S1"_s, u"警備　5"_s, u"回数"_s, u"s1"_s, u"警備"_s}));
    // Through the action: the dialog runs modally.
    Msg::Script s;
    s.dialog([](QDialog *d) {
        EXPECT_TRUE(qobject_cast<TF_shift_search *>(d));
        return 0;
    });
    w->A_SERCH->trigger();
    EXPECT_EQ(s.records.size(), 1);
}

TEST_F(ShiftTable, ChooserOfTwoPlacements)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    onCell(w, 5, 1);
    const int before = committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI"_s).toInt();
    // Delete, edit and both jumps ask first; closed without a choice they end.
    for (QAction *a : {w->A_DELETE, w->A_EDIT, w->A_D_KANSEI}) {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            EXPECT_TRUE(qobject_cast<TF_shift_select *>(d)) << d->metaObject()->className();
            d->reject();
            return 0;
        });
        a->trigger();
        // One record means that the chooser was the only dialog: once it is closed without a
        // choice, no delete question, edit window or error message follows.
        EXPECT_EQ(s.records.size(), 1) << a->objectName().toStdString();
        EXPECT_TRUE(s.allUsed());
    }
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        w->A_M_KANSEIExecute();
        EXPECT_EQ(s.records.size(), 1);
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI"_s).toInt(), before);

    // The list: both rows, the cancelled and confirmed record drawn red.
    shift::openDay(kansei->CDS_SHIFT_MEISAI, guard(1), Day);
    TF_shift_select d;
    d.show();
    EXPECT_EQ(d.SB_COUNT->text(), u"2 件"_s);
    EXPECT_FALSE(d.OkFlg);
    EXPECT_GE(d.width(), 790);
    auto *cells = qobject_cast<FramedGridDelegate *>(d.RxDBGrid1->itemDelegate());
    ASSERT_TRUE(cells);
    // The colour is asked from the grid's delegate for one cell of the row. This checks the rule
    // itself without depending on fonts or pixels on screen.
    const auto colour = [&](int row) {
        GridCellColors c;
        cells->cellColors(d.RxDBGrid1->Model()->index(row, d.RxDBGrid1->ColumnOf(u"GENBA_CD"_s)), false, c);
        return c.text;
    };
    EXPECT_NE(colour(0), QColor(0xFF, 0, 0));
    EXPECT_EQ(colour(1), QColor(0xFF, 0, 0));
    // Choosing leaves the chosen row current.
    kansei->CDS_SHIFT_MEISAI.last();
    d.Choose();
    EXPECT_TRUE(d.OkFlg);
    EXPECT_EQ(kansei->CDS_SHIFT_MEISAI.fieldByName(u"KANSEI_ID"_s).asString(), r2);
}

TEST_F(ShiftTable, DeleteRefusalsQuestionAndFailure)
{
    // Guard 3 alone on a record of the 8th.
    const QDate d8(2011, 1, 8);
    QString r3;
    {
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(QDateTime(d8, QTime(0, 0)), key(101), QString(), QString(), key(301),
                                                QString(), 2, 0, QVariant(), QVariant(), QVariant()));
        r3 = committed(u"SELECT MAX(KANSEI_ID) FROM T_KANSEI"_s).toString();
        EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(r3, guard(3), QDateTime(d8, QTime(0, 0)), key(1), key(101),
                                                QString(), QString(), key(301), QString(), QString(), QVariant(),
                                                QVariant(), 0, 1, false));
    }
    // The row key is needed before the case list, since the statements that set up and undo each
    // case are built from it.
    const QString row = committed(u"SELECT MEISAI_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(r3)).toString();
    TF_shift *w = open();
    ASSERT_TRUE(w);
    onCell(w, 8, 3);
    const auto rows = [this, &r3] {
        return committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(r3)).toInt();
    };
    struct Case {
        const char *name;
        QStringList setUp, undo;
        const char *message;
        Msg::Icon icon;
    };
    // Each case adds a single obstacle and takes it away again. A pay mark on the row stops the
    // delete only while the company's lock flag is on as well; with the mark alone the ordinary
    // question appears.
    const QList<Case> cases = {
        {"pay-locked row",
         {u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE MEISAI_ID = '%1'"_s.arg(row),
          u"UPDATE T_KAISYA SET K_SUMI_FLG = '1'"_s},
         {u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = NULL"_s, u"UPDATE T_KAISYA SET K_SUMI_FLG = NULL"_s},
         "このデータはロックされています。\nロックを解除しないと削除できません。", Msg::IconWarning},
        {"pay mark while the company lock is off",
         {u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE MEISAI_ID = '%1'"_s.arg(row)},
         {u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = NULL"_s},
         "選択している配置を削除してよろしいですか？\n\n注：日別手当は削除されません。", Msg::IconQuestion},
        {"confirmed record", {u"UPDATE T_KANSEI SET K_KAKUTEI_FLG = '確' WHERE KANSEI_ID = '%1'"_s.arg(r3)},
         {u"UPDATE T_KANSEI SET K_KAKUTEI_FLG = NULL WHERE KANSEI_ID = '%1'"_s.arg(r3)},
         "配置確定データは削除できません。", Msg::IconError},
        {"results pattern", {u"UPDATE T_KANSEI_MEISAI SET K_PATTERN_ID = '%1' WHERE MEISAI_ID = '%2'"_s.arg(key(1), row)},
         {u"UPDATE T_KANSEI_MEISAI SET K_PATTERN_ID = NULL"_s}, "実績入力済みなので削除できません。", Msg::IconError},
        {"per-job allowance",
         {u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, KANSEI_ID, MEISAI_ID) VALUES ('%1', '%2', '%3')"_s.arg(key(1), r3, row)},
         {u"DELETE FROM T_KANSEI_TEATE"_s}, "実績入力で手当が計上されているので削除できません", Msg::IconWarning},
        {"otherwise", {}, {}, "選択している配置を削除してよろしいですか？\n\n注：日別手当は削除されません。",
         Msg::IconQuestion},
    };
    for (const Case &c : cases) {
        for (const QString &q : c.setUp) exec(q);
        // The company's lock flag was changed by plain SQL, so the lookup data is refreshed before
        // the action consults it. The same is needed after the last undo.
        lookup->Master_Refresh();
        Msg::Script s;
        s.answer(Msg::No);
        w->A_DELETEExecute();
        // Exactly one message is expected: either a refusal or the question, not one after the
        // other. With No as the answer the row stays in both situations.
        EXPECT_EQ(texts(s), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(s.records.value(0).icon, c.icon) << c.name;
        EXPECT_EQ(rows(), 1) << c.name;
        for (const QString &q : c.undo) exec(q);
    }
    lookup->Master_Refresh();
    // A delete made to fail keeps the row and the cell.
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
        EXPECT_EQ(texts(s).value(1), u"登録エラーが発生しました。"_s);
        EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    }
    dm->SQLC_DB.rollback();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(w->SG1->Cell(8, 4), u"G1"_s);
    // Yes deletes the row; the cell, its row total and the day's total follow.
    const int total = w->Count(w->SG1->ColCount() - 1, w->SG1->RowCount() - 1);
    // The flag is lowered first. If it is up after the delete, the delete itself raised it.
    kansei->SetSHIFT_FLG(false);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETEExecute();
    }
    EXPECT_EQ(rows(), 0);
    // Removing the last guard leaves the record in place; its number of placed guards goes down to
    // 0.
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r3)).toInt(), 0);
    EXPECT_EQ(w->SG1->Cell(8, 4), QString());
    EXPECT_EQ(w->SG1->Cell(w->SG1->ColCount() - 1, 4), u"0"_s);
    EXPECT_EQ(w->SG1->Cell(8, w->SG1->RowCount() - 1), u"0"_s);
    EXPECT_EQ(w->Count(w->SG1->ColCount() - 1, w->SG1->RowCount() - 1), total - 1);
    EXPECT_TRUE(kansei->SHIFT_FLG);
    // The emptied cell is now an empty day, so the enabling is worked out again after the delete
    // without the user moving to another cell.
    EXPECT_FALSE(w->A_DELETE->isEnabled());
}

TEST_F(ShiftTable, DayOffMarks)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    const auto stored = [this] {
        return committed(u"SELECT YOTEI FROM T_YOTEI WHERE SYAIN_ID = '%1' AND YOTEI_DATE = '2011-01-05'"_s.arg(guard(1)));
    };
    onCell(w, 5, 1);
    const QString placed = u"G1"_s + CrLf + u"G1"_s;
    const struct {
        QAction *action;
        const char *mark;
    } cases[] = {{w->A_KYUJITSU, "休"}, {w->A_KYUJITSU_FUKA, "希望休"}, {w->A_YUKYU, "有休"},
                 {w->A_AM, "午前有休"}, {w->A_PM, "午後有休"}, {w->A_NON, ""}};
    // The actions run one after the other on the same day, so each mark replaces the one before
    // it. The last action takes the mark away, and the text falls back to the two placement lines.
    for (const auto &c : cases) {
        Msg::Script s;
        c.action->trigger();
        EXPECT_EQ(s.records.size(), 0) << c.mark;
        EXPECT_EQ(stored().toString(), QString::fromUtf8(c.mark));
        // The mark on its own line below the placements.
        EXPECT_EQ(w->SG1->Cell(5, 2), *c.mark ? placed + CrLf + QString::fromUtf8(c.mark) : placed);
        // The count stays at the two placements whatever the mark, so marks do not reach the
        // totals.
        EXPECT_EQ(w->Count(5, 2), 2);
        EXPECT_EQ(w->SelectDate, Day);
    }
    // Removing the mark leaves no stored value, not an empty text. Inside the loop both would read
    // as an empty string, hence this separate check.
    EXPECT_TRUE(stored().isNull());
    // "なし" on a day without a mark.
    onCell(w, 9, 1);
    {
        Msg::Script s;
        w->A_NON->trigger();
        EXPECT_EQ(s.records.size(), 0);
        EXPECT_EQ(w->SG1->Cell(9, 2), QString());
    }
    // A mark on an empty day enables the placement actions of a cell with text.
    w->A_KYUJITSU->trigger();
    EXPECT_EQ(w->SG1->Cell(9, 2), u"休"_s);
    // The enabling looks at the cell's text and not at placements. A mark alone therefore switches
    // edit on, and the actions must cope with a cell that holds no placement.
    EXPECT_TRUE(w->A_EDIT->isEnabled());
    // A change made to fail keeps the old mark and the cell.
    dm->SQLC_DB.startTransaction();
    {
        // The write fails because of the transaction opened just above. The cell must keep the old
        // mark then, since the grid would otherwise show something that was not stored.
        Msg::Script s;
        w->A_YUKYU->trigger();
        EXPECT_EQ(texts(s), QStringList{u"登録エラーが発生しました。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
    }
    dm->SQLC_DB.rollback();
    EXPECT_EQ(committed(u"SELECT YOTEI FROM T_YOTEI WHERE SYAIN_ID = '%1' AND YOTEI_DATE = '2011-01-09'"_s
                            .arg(guard(1))).toString(), u"休"_s);
    EXPECT_EQ(w->SG1->Cell(9, 2), u"休"_s);
}

TEST_F(ShiftTable, CellWithOnlyAMark)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    onCell(w, 6, 2);   // "休" of guard 2
    ASSERT_EQ(w->SG1->Cell(6, 3), u"休"_s);
    // Delete and both jumps do nothing.
    {
        Msg::Script s;
        // The three actions are enabled here because the cell has text. They find no placement for
        // the day and end silently, without opening the chooser.
        w->A_DELETEExecute();
        w->A_D_KANSEIExecute();
        w->A_M_KANSEIExecute();
        EXPECT_EQ(s.records.size(), 0);
    }
    // Enter and the edit action run the placement.
    for (const auto &run : std::initializer_list<std::function<void()>>{[w] { w->CellEnter(); },
                                                                          [w] { w->A_EDITExecute(); }}) {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            EXPECT_TRUE(qobject_cast<TF_shift_insert *>(d)) << d->metaObject()->className();
            return 0;
        });
        run();
        // With nothing to edit, both ways lead to the placement dialog, and it is the only dialog
        // shown.
        EXPECT_EQ(s.records.size(), 1);
    }
    // Enter on a cell with placements edits; a save rebuilds the whole table
    // (a change made elsewhere shows) and keeps the current cell.
    onCell(w, 5, 2);
    // Guard 7's placement is written behind the table's back and does not show yet. It appears on
    // row 8 after the save below, which proves that the whole table was built anew and not just
    // the edited cell.
    place(r1, guard(7), 2);
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *sub = qobject_cast<TF_kansei_sub *>(d);
        EXPECT_TRUE(sub) << d->metaObject()->className();
        if (!sub) return 0;
        sub->show();
        sub->A_COMMITExecute();
        return d->result();
    });
    w->CellEnter();
    // Guard 2 has a single placement on this day, so the edit window opens directly without the
    // chooser.
    EXPECT_EQ(s.records.size(), 1);
    EXPECT_EQ(w->SG1->Cell(5, 8), u"G1"_s);
    EXPECT_EQ(w->SG1->Col(), 5);
    EXPECT_EQ(w->SG1->Row(), 3);
}

TEST_F(ShiftTable, JumpsAndGuardRecord)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    // The daily control on the record and row of guard 2's placement.
    onCell(w, 5, 2);
    // This is guard 2's only row, so the jump needs no chooser and must land on exactly this key
    // within record r2.
    const QString row2 = committed(u"SELECT MEISAI_ID FROM T_KANSEI_MEISAI WHERE SYAIN_ID = '%1'"_s.arg(guard(2))).toString();
    {
        Msg::Script s;
        w->A_D_KANSEIExecute();
        EXPECT_EQ(s.records.size(), 0) << texts(s).join(u"|"_s).toStdString();
    }
    ASSERT_TRUE(kansei->CDS_D_KANSEI.isActive());
    EXPECT_EQ(kansei->D_KANSEI_DATE.date(), Day);
    EXPECT_EQ(kansei->CDS_D_KANSEI.fieldByName(u"KANSEI_ID"_s).asString(), r2);
    EXPECT_EQ(kansei->CDS_D_KANSEI_MEISAI.fieldByName(u"MEISAI_ID"_s).asString(), row2);
    EXPECT_EQ(kansei->D_KANSEI_CALLER, u"メニュー"_s);
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);

    // A row removed by another user after the choice: the jump fails.
    onCell(w, 5, 1);
    {
        Msg::Script s;
        s.dialog([this](QDialog *d) {
            auto *c = qobject_cast<TF_shift_select *>(d);
            EXPECT_TRUE(c);
            if (!c) return 0;
            // The chosen row is deleted in the database while the open dataset still holds it. The
            // choice itself succeeds, and the jump notices the loss only when it looks for the
            // row.
            kansei->CDS_SHIFT_MEISAI.last();
            exec(u"DELETE FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s
                     .arg(kansei->CDS_SHIFT_MEISAI.fieldByName(u"MEISAI_ID"_s).asString()));
            c->Choose();
            return 1;
        });
        w->A_D_KANSEIExecute();
        // Entry 0 is the chooser, so the failure message is entry 1.
        EXPECT_EQ(texts(s).value(1), u"ジャンプに失敗しました。"_s);
        EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    }

    // The monthly control reads the site and the day while the flag is up.
    const QDate d17(2011, 1, 17);
    EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(QDateTime(d17, QTime(0, 0)), key(101), QString(), QString(), key(301),
                                            QString(), 2, 0, QVariant(), QVariant(), QVariant()));
    const QString r17 = committed(u"SELECT MAX(KANSEI_ID) FROM T_KANSEI"_s).toString();
    place(r17, guard(4), 1);
    exec(u"UPDATE T_KANSEI_MEISAI SET MEISAI_DATE = '2011-01-17' WHERE KANSEI_ID = '%1'"_s.arg(r17));
    // Both the record and the moved row were written outside the table. Without this rebuild the
    // cell of the 17th would still be empty and the jump would have nothing to go to.
    w->A_EXECSQLExecute();
    onCell(w, 17, 4);
    std::optional<TF_shift::MonthlyTarget> seen;
    QAction *monthly = main->A(u"A_M_KANSEI"_s);
    ASSERT_TRUE(monthly);
    // The jump goes through the main window's action, and a disabled action would not fire.
    monthly->setEnabled(true);
    const QMetaObject::Connection c =
        QObject::connect(monthly, &QAction::triggered, [&seen] { seen = TF_shift::monthlyTarget(); });
    w->A_M_KANSEIExecute();
    // The lambda writes to a local variable by reference, so the connection must not outlast this
    // test.
    QObject::disconnect(c);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->GENBA_CD, u"G1"_s);
    EXPECT_EQ(seen->day, d17);
    // The target exists only during the jump. Outside it the flag is down and the query returns
    // nothing, so a monthly control opened from the menu does not pick up an old cell.
    EXPECT_FALSE(w->MKanseiFlg);
    EXPECT_FALSE(TF_shift::monthlyTarget());

    // The guard record: without the right a warning; with it the edit dialog on the guard.
    onCell(w, w->SG1->ColCount() - 1, 2);   // the totals column
    // The right to see guard records is read from the enabled state of the main window's action
    // for them. The totals column is used since the guard record is available there too.
    main->A(u"A_M_SYAIN"_s)->setEnabled(false);
    {
        Msg::Script s;
        w->A_SYAIN_INFOExecute();
        EXPECT_EQ(texts(s), QStringList{u"実行する権限がありません。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
    }
    main->A(u"A_M_SYAIN"_s)->setEnabled(true);
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *sub = qobject_cast<TF_syain_sub *>(d);
        EXPECT_TRUE(sub) << d->metaObject()->className();
        // 402 is the row key of guard 2, whose row is current, so the dialog was opened on the
        // right guard.
        if (sub) EXPECT_EQ(sub->Id(), TDM_db_m::formatKey(402));
        return 0;
    });
    w->A_SYAIN_INFOExecute();
    EXPECT_EQ(s.records.size(), 1);
}

// Sites G2 (9:00-18:00, three guards, 30 minutes), G3 (22:00-6:00) and G4
// (8:00-8:00); the placement writes through the module.
class ShiftPlacement : public ShiftTable {
protected:
    void SetUp() override
    {
        ShiftTable::SetUp();
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '11', '民間')"_s.arg(key(11)));
        exec(u"UPDATE T_CUSTMOR SET SYOZOKU_ID = '%1'"_s.arg(key(11)));
        // The three sites cover the ways an end can relate to a start: later on the same day,
        // earlier in the day, and the same time. The columns hold date and time, so every time
        // gets the same fixed date in front.
        const char *sites[][4] = {{"302", "G2", "09:00", "18:00"}, {"303", "G3", "22:00", "06:00"},
                                  {"304", "G4", "08:00", "08:00"}};
        for (const auto &site : sites)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, SYOZOKU_ID, G_SYOZOKU_ID, BASYO_ID,"
                   " HITSUYO_SU, Y_SYUTSUDO_MIN, START_TIME, END_TIME) VALUES ('%1', '%2', '現場%2', '%3', '%4', '%5',"
                   " '%6', 3, 30, '1899-12-31 %7', '1899-12-31 %8')"_s
                     .arg(key(QString::fromLatin1(site[0]).toInt()), QString::fromLatin1(site[1]), key(101), key(11), key(21), key(201),
                          QString::fromLatin1(site[2]), QString::fromLatin1(site[3])));
    }
    QVariant value(const QString &sql) const { return committed(sql); }
    QString recordOf(const char *site, int day) const
    {
        // MIN picks the oldest record if a site has more than one on that day. For a site without
        // a record the result is null and becomes an empty string, which callers use as "not
        // found".
        return value(u"SELECT MIN(K.KANSEI_ID) FROM T_KANSEI K JOIN T_GENBA G ON G.GENBA_ID = K.GENBA_ID WHERE"
                       " G.GENBA_CD = '%1' AND K.KANSEI_DATE = '2011-01-%2'"_s.arg(QString::fromLatin1(site)).arg(day, 2, 10, QLatin1Char('0')))
            .toString();
    }
};

TEST_F(ShiftPlacement, NewRecordsFromTheSite)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    struct Case {
        const char *site;
        int day, guardNo;
        QDateTime joban, geban;
    };
    // An end earlier than the start means the next morning: G3 on the 11th runs from 22:00 to 6:00
    // on the 12th. Equal times do not roll over, so G4 starts and ends at 8:00 on the 12th.
    const QList<Case> cases = {
        {"G2", 10, 5, QDateTime(QDate(2011, 1, 10), QTime(9, 0)), QDateTime(QDate(2011, 1, 10), QTime(18, 0))},
        {"G3", 11, 5, QDateTime(QDate(2011, 1, 11), QTime(22, 0)), QDateTime(QDate(2011, 1, 12), QTime(6, 0))},
        {"G4", 12, 5, QDateTime(QDate(2011, 1, 12), QTime(8, 0)), QDateTime(QDate(2011, 1, 12), QTime(8, 0))},
    };
    for (const Case &c : cases) {
        onCell(w, c.day, c.guardNo);
        Msg::Script s;
        s.dialog(placeAt(QString::fromLatin1(c.site)));
        w->A_INSERTExecute();
        EXPECT_EQ(s.unexpectedCount(), 0) << c.site;
        const QString k = recordOf(c.site, c.day);
        ASSERT_FALSE(k.isEmpty()) << c.site;
        const auto rec = [&](const char *col) { return value(u"SELECT %1 FROM T_KANSEI WHERE KANSEI_ID = '%2'"_s.arg(QString::fromLatin1(col), k)); };
        // The planned number of guards and the minutes are copied from the site into the new
        // record. The number placed starts at 1, for the guard just added.
        EXPECT_EQ(rec("YOTEI_SU").toInt(), 3) << c.site;
        EXPECT_EQ(rec("HAICHI_SU").toInt(), 1) << c.site;
        EXPECT_EQ(rec("Y_SYUTSUDO_MIN").toInt(), 30) << c.site;
        EXPECT_EQ(rec("C_SYOZOKU_ID").toString(), key(11)) << c.site;
        EXPECT_EQ(rec("JOBAN").toDateTime(), c.joban) << c.site;
        EXPECT_EQ(rec("GEBAN").toDateTime(), c.geban) << c.site;
        EXPECT_EQ(value(u"SELECT SORT_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'"_s
                            .arg(k, guard(c.guardNo))).toInt(), 1) << c.site;
        EXPECT_EQ(w->SG1->Cell(c.day, c.guardNo + 1), QString::fromLatin1(c.site));
        EXPECT_EQ(w->Count(c.day, c.guardNo + 1), 1);
    }
    // Guard 5 is on row 6. The three placements, one in each pass, have each raised the row total
    // without a full rebuild being asked for.
    EXPECT_EQ(w->SG1->Cell(w->SG1->ColCount() - 1, 6), u"3"_s);
}

TEST_F(ShiftPlacement, SecondGuardTimesConfirmedRecordAndUnknownCode)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    Registry settings(MainLink::settingsKey(u"F_kansei_sub"_s));
    onCell(w, 10, 5);
    {
        Msg::Script s;
        s.dialog(placeAt(u"G2"_s));
        w->A_INSERTExecute();
    }
    const QString k = recordOf("G2", 10);
    // The dialog keeps the site: only "OK"; times copied while "TimeCopy" is "True".
    struct Case {
        int guardNo;
        const char *timeCopy;
        bool times;
    };
    // The setting belongs to the control edit window and is shared with this placement. A null
    // text removes the value from the registry, and a value that does not exist counts like
    // "False".
    const Case cases[] = {{6, "True", true}, {7, "False", false}, {8, nullptr, false}};
    // Guard 5 took number 1 when the record was created. Raising the counter before each
    // comparison expects 2, 3 and 4 for the guards that follow.
    int sort = 1;
    for (const Case &c : cases) {
        if (c.timeCopy) settings.WriteString(u"TimeCopy"_s, QString::fromLatin1(c.timeCopy));
        else settings.DeleteValue(u"TimeCopy"_s);
        onCell(w, 10, c.guardNo);
        Msg::Script s;
        s.dialog(placeAt(QString()));
        w->A_INSERTExecute();
        EXPECT_EQ(F_shift_insert->E_GENBA_CD->text(), u"G2"_s);
        const QVariant joban = value(u"SELECT JOBAN FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'"_s
                                         .arg(k, guard(c.guardNo)));
        // Without the copy the guard's own time stays null, which reads as an invalid QDateTime.
        // The default-constructed value is compared with that.
        EXPECT_EQ(joban.toDateTime(), c.times ? QDateTime(QDate(2011, 1, 10), QTime(9, 0)) : QDateTime()) << c.guardNo;
        EXPECT_EQ(value(u"SELECT SORT_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'"_s
                            .arg(k, guard(c.guardNo))).toInt(), ++sort);
    }
    // The later guards join the existing record of that site and day instead of creating their
    // own, so there is one record with four guards placed.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE = '2011-01-10'"_s).toInt(), 1);
    EXPECT_EQ(value(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(k)).toInt(), 4);

    // A confirmed record asks; No writes nothing, Yes adds the guard.
    exec(u"UPDATE T_KANSEI SET K_KAKUTEI_FLG = '確' WHERE KANSEI_ID = '%1'"_s.arg(k));
    onCell(w, 10, 9);
    // No comes first, so that its count of 0 is taken before the guard is written by Yes.
    for (Msg::Answer a : {Msg::No, Msg::Yes}) {
        Msg::Script s;
        s.dialog(placeAt(QString()));
        s.answer(a);
        w->A_INSERTExecute();
        EXPECT_EQ(texts(s).value(1), u"配置が確定いています。隊員を追加しますか？"_s);
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'"_s
                            .arg(k, guard(9))).toInt(), a == Msg::Yes ? 1 : 0);
    }

    // A code that names no site: "OK" writes nothing, without a word.
    const int records = value(u"SELECT COUNT(*) FROM T_KANSEI"_s).toInt();
    onCell(w, 11, 9);
    {
        Msg::Script s;
        s.dialog(placeAt(u"ZZ"_s));
        w->A_INSERTExecute();
        // The only entry is the placement dialog itself, so neither an error nor a question
        // appeared. The code stays unresolved, with an empty site key and name.
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_TRUE(F_shift_insert->GenbaId.isEmpty());
        EXPECT_TRUE(F_shift_insert->E_GENBA_NAME->text().isEmpty());
    }
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_KANSEI"_s).toInt(), records);
    // Cancel places nobody either.
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        w->A_INSERTExecute();
    }
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_KANSEI"_s).toInt(), records);
}

TEST_F(ShiftPlacement, LocksFailuresAndSquadFilter)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    // Guard 5 pay-locked over January; site G3 billed by a locked invoice.
    exec(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('%1', '%2', '2011-01-01',"
           " '2011-01-31', '1')"_s.arg(key(1), guard(5)));
    exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('%1', '2011-01-01', '2011-01-31', '1')"_s.arg(key(1)));
    // The invoice line ties the site to the locked invoice. Without it the lock would cover a
    // period but no site.
    exec(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID) VALUES ('%1', '%1', '%2')"_s.arg(key(1), key(303)));
    // Locked rows count only while the company uses the matching lock: one flag is for pay and the
    // other for invoices. Clearing both further down lifts the locks, although the locked rows
    // stay.
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = '1', S_SUMI_FLG = '1'"_s);
    lookup->Master_Refresh();
    struct Case {
        int guardNo;
        const char *site;
        const char *message;
    };
    // Each case meets one lock alone: guard 5 is pay-locked but G2 is not billed, and guard 6 is
    // free while G3 is. The two messages therefore cannot stand in for each other.
    const Case cases[] = {
        {5, "G2", "給与ロックした隊員です。配置できません。"},
        {6, "G3", "このデータはロックされています。\nロックを解除しないと配置できません。"},
    };
    for (const Case &c : cases) {
        onCell(w, 20, c.guardNo);
        Msg::Script s;
        s.dialog(placeAt(QString::fromLatin1(c.site)));
        w->A_INSERTExecute();
        EXPECT_EQ(texts(s).value(1), QString::fromUtf8(c.message)) << c.site;
        EXPECT_EQ(s.records.value(1).icon, Msg::IconWarning) << c.site;
    }
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE = '2011-01-20'"_s).toInt(), 0);
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = NULL, S_SUMI_FLG = NULL"_s);
    lookup->Master_Refresh();

    // The record write made to fail: nothing written.
    onCell(w, 21, 6);
    // With a transaction already open the first write, that of the record, fails. The placement
    // stops there and does not go on to the guard.
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        s.dialog(placeAt(u"G2"_s));
        w->A_INSERTExecute();
        EXPECT_EQ(texts(s).value(1), u"管制登録エラーが発生しました。"_s);
        EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    }
    dm->SQLC_DB.rollback();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE = '2011-01-21'"_s).toInt(), 0);
    // The guard write failing after a new record: the record stays without guards.
    exec(u"CREATE EXCEPTION E_NO_GUARD 'no guard'"_s);
    // The trigger rejects rows of the guard table only. The record insert before it still
    // succeeds, so the second step can fail on its own.
    exec(u"CREATE TRIGGER T_NO_GUARD FOR T_KANSEI_MEISAI BEFORE INSERT AS BEGIN EXCEPTION E_NO_GUARD; END"_s);
    {
        Msg::Script s;
        s.dialog(placeAt(u"G2"_s));
        w->A_INSERTExecute();
        EXPECT_EQ(texts(s).value(1), u"隊員登録エラーが発生しました。"_s);
    }
    exec(u"DROP TRIGGER T_NO_GUARD"_s);
    // Record and guard are written as two separate steps, so a failure of the second does not take
    // back the first. The cell stays empty because nobody was placed.
    const QString k = recordOf("G2", 21);
    EXPECT_FALSE(k.isEmpty());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(k)).toInt(), 0);
    EXPECT_EQ(w->SG1->Cell(21, 7), QString());

    // The site picker's squad filter: ticked for a guard in a squad, not for one in none.
    for (int guardNo : {1, 6}) {
        onCell(w, 22, guardNo);
        bool shown = false, ticked = false;
        Msg::Script s;
        // Two handlers are queued in the order the dialogs open. The first one opens the site
        // picker from inside the placement dialog, and the second answers that picker while the
        // first is still running.
        s.dialog([&](QDialog *d) {
            auto *dlg = qobject_cast<TF_shift_insert *>(d);
            if (!dlg) return 0;
            dlg->show();
            dlg->E_GENBA_CD->clear();
            dlg->A_GENBA_LISTExecute();
            return 0;
        });
        s.dialog([&](QDialog *d) {
            auto *picker = qobject_cast<TF_genba_list *>(d);
            EXPECT_TRUE(picker) << d->metaObject()->className();
            if (picker) {
                shown = !picker->CB_TAI->isHidden();
                ticked = picker->CB_TAI->isChecked();
            }
            return 0;
        });
        w->A_INSERTExecute();
        EXPECT_TRUE(shown) << guardNo;
        // Guard 1 belongs to squad T1 and guard 6 to none. The box is offered to both, and only
        // its initial tick depends on the squad.
        EXPECT_EQ(ticked, guardNo == 1) << guardNo;
    }
}
