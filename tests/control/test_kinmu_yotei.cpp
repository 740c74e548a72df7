// The holiday schedule: the calendar, counters and mark cycle as plain
// functions, then the window on a database.

#include "control/CalendarGrid.h"
#include "control/HolidaySchedule.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_d_kansei.h"
#include "control/TF_kansei_syain_list.h"
#include "control/TF_kinmu_yotei.h"
#include "control/TF_kinmu_yotei_sql.h"
#include "control/TF_shift.h"
#include "control/TF_shift_sql.h"
#include "masters/TF_syain_sub.h"
#include "ControlWindowFixture.h"
#include "ui/ConditionSql.h"
#include "ui/Later.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

namespace {

// Turns a small number into the key text the tables use, so seeded rows and expected values come
// from the same formatting and can be compared as strings.
QString key(int n) { return TDM_db_m::formatKey(n); }
const QString CrLf = QStringLiteral("\r\n");

}

// Rows count from 1 because row 0 is the heading, and cells are given as column then row. January
// 2011 starts in column 6, so its first week holds one day and the other 30 spread over five more,
// giving six weeks.
TEST(HolidayCalendar, MonthLayoutAndMoves)
{
    struct Case {
        int year, month, weeks;
        int firstCol;   // column of the 1st (0 = Sunday)
    };
    const Case cases[] = {
        {2011, 1, 6, 6},    // 31 days from a Saturday
        {2015, 2, 4, 0},    // 28 days from a Sunday
        {2024, 2, 5, 4},    // leap February from a Thursday
        {2011, 5, 5, 0},
    };
    for (const Case &c : cases) {
        const yotei::MonthLayout m = yotei::monthLayout(c.year, c.month);
        EXPECT_EQ(m.weeks, c.weeks) << c.year << "/" << c.month;
        EXPECT_EQ(m.cellOf(1), qMakePair(c.firstCol, 1)) << c.year << "/" << c.month;
        const int last = QDate(c.year, c.month, 1).daysInMonth();
        // With the heading in row 0, the last day must fall in the row whose number equals the
        // week count. One week too many or too few in the layout would show here.
        EXPECT_EQ(m.cellOf(last).second, c.weeks) << c.year << "/" << c.month;
        // The corner belongs to the heading, and 0 stands for a cell without a day.
        EXPECT_EQ(m.dayAt(0, 0), 0);
    }
    // A month outside 1 to 12 must give a layout of no weeks. The moves below must carry the year
    // along when they pass December or January.
    EXPECT_EQ(yotei::monthLayout(2011, 13).weeks, 0);
    EXPECT_EQ(yotei::previousMonth(2024, 1), qMakePair(2023, 12));
    EXPECT_EQ(yotei::nextMonth(2023, 12), qMakePair(2024, 1));
    EXPECT_EQ(yotei::nextMonth(2011, 5), qMakePair(2011, 6));
    // A pane of 700 x 500.
    EXPECT_EQ(yotei::rowHeight(500), 78);
    EXPECT_EQ(yotei::colWidth(700), 98);
}

TEST(HolidayCalendar, CountersAndTheirTexts)
{
    struct Case {
        int days;
        QHash<QString, int> marks;
        double available, off, paid;
        const char *availableText, *offText;
    };
    const Case cases[] = {
        {30, {{u"午前有休"_s, 2}, {u"有休"_s, 1}}, 28, 2, 2, "勤務可：28日", "休日：2日　（うち有給休暇日数：2日）"},
        {31, {{u"午前有休"_s, 1}}, 30.5, 0.5, 0.5, "勤務可：30.5日", "休日：0.5日　（うち有給休暇日数：0.5日）"},
        {30, {{u"休"_s, 3}, {u"希望休"_s, 1}}, 26, 4, 0, "勤務可：26日", "休日：4日　（うち有給休暇日数：0日）"},
        {31, {{u"午後有休"_s, 1}, {u"午前有休"_s, 2}, {u"休"_s, 1}}, 28.5, 2.5, 1.5, "勤務可：28.5日",
         "休日：2.5日　（うち有給休暇日数：1.5日）"},
    };
    for (const Case &c : cases) {
        const yotei::Counters n = yotei::counters(c.days, c.marks);
        EXPECT_DOUBLE_EQ(n.available, c.available) << c.availableText;
        EXPECT_DOUBLE_EQ(n.daysOff, c.off) << c.availableText;
        EXPECT_DOUBLE_EQ(n.paidLeave, c.paid) << c.availableText;
        // The texts are checked beside the values because whole numbers must appear without a
        // decimal part ("28日") while halves keep one ("30.5日").
        EXPECT_EQ(yotei::availableText(n), QString::fromUtf8(c.availableText));
        EXPECT_EQ(yotei::daysOffText(n), QString::fromUtf8(c.offText));
    }
    // Thousands are grouped and the half is kept; zero gives "0" and not an empty text.
    EXPECT_EQ(yotei::number(1234.5), u"1,234.5"_s);
    EXPECT_EQ(yotei::number(0), u"0"_s);
}

TEST(HolidayCalendar, MarkCycleCellsAndWeekdayRead)
{
    QString mark;
    QStringList seen;
    // The cycle starts from an empty mark and feeds each result back in. Five steps pass through
    // the five marks and the sixth must come back to empty, so repeated toggling can clear a day.
    for (int i = 0; i < 6; ++i) seen << (mark = yotei::nextMark(mark));
    EXPECT_EQ(seen, (QStringList{u"休"_s, u"希望休"_s, u"有休"_s, u"午前有休"_s, u"午後有休"_s, QString()}));

    using B = yotei::Background;
    // Only the three paid leave marks get the mark colour; the plain and requested days off share
    // the grid colour. The last row has a leave mark and the focus together, and there the
    // selection colour must win.
    const struct { const char *mark; bool focused; B back; } backs[] = {
        {"有休", false, B::MarkColor}, {"午前有休", false, B::MarkColor}, {"午後有休", false, B::MarkColor},
        {"休", false, B::GridColor}, {"希望休", false, B::GridColor}, {"", false, B::Window}, {"有休", true, B::Selected},
    };
    for (const auto &b : backs) EXPECT_EQ(yotei::background(QString::fromUtf8(b.mark), b.focused), b.back) << b.mark;

    // One placement fills three lines under the day: customer, site in brackets, and times. The
    // hour has no leading zero, hence "9:00". The day and its mark are joined by a full-width
    // space.
    yotei::DayPlacement p{.CUST_NAME = u"東京商事"_s, .GENBA_NAME = u"駅前"_s,
                          .JOBAN = QDateTime(QDate(2011, 1, 5), QTime(9, 0)),
                          .GEBAN = QDateTime(QDate(2011, 1, 5), QTime(17, 30))};
    EXPECT_EQ(yotei::cellText(5, u"休"_s, {p}), u"5　休"_s + CrLf + u"東京商事"_s + CrLf + u"【駅前】"_s + CrLf + u"9:00-17:30"_s);
    p.cancelled = true;
    // Without a mark the first line is the bare day number, with no trailing space. The cancelled
    // text goes after the times and carries a space on both sides, which the window test below
    // also looks for.
    EXPECT_EQ(yotei::cellText(5, {}, {p}), u"5"_s + CrLf + u"東京商事"_s + CrLf + u"【駅前】"_s + CrLf + u"9:00-17:30 中止 "_s);

    // Sundays of January 2011: 2, 9, 16, 23, 30; the 9th already marked.
    std::array<QString, 7> week;
    // Index 0 is Sunday and index 3 Wednesday. Only "×" makes a weekday a day off, so the "○" on
    // Wednesday must add no days to the result.
    week[0] = u"×"_s;
    week[3] = u"○"_s;
    // The last argument lists days that already carry a mark. The 9th is a Sunday but is left out,
    // so a read cannot replace a mark entered by hand.
    EXPECT_EQ(yotei::weekdayReadDays(2011, 1, week, {9}), (QList<int>{2, 16, 23, 30}));
    EXPECT_TRUE(yotei::weekdayReadDays(2011, 1, {}, {}).isEmpty());
}

// Guards H1..H7 of affiliation 01 except H5 (none); H6 left on 2010/12/31,
// H7 leaves on 2011/01/10; H1 does not work on Sundays, is placed at G1 on
// 2011/01/05 and in work category W1.
class HolidayWindow : public ControlWindowFixture {
protected:
    HolidayWindow() : ControlWindowFixture(u"holiday"_s) {}

    // Guard keys start at 601, apart from the other keys seeded here, so guard(1) to guard(7) can
    // be named by their index in the tests.
    static QString guard(int i) { return key(600 + i); }

    void SetUp() override
    {
        ControlWindowFixture::SetUp();
        frontWithSampleDate();
    }
    void seed() override
    {
        addHeadOffice();
        exec(u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'W1', '施設')"_s.arg(key(21)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東京商事')"_s.arg(key(101)));
        exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID) VALUES ('%1', 'G1', '駅前', '%2')"_s
                 .arg(key(301), key(101)));
        // The affiliation placeholder has no quotes of its own, because H5 needs a bare NULL while
        // the others need a quoted key. H2 alone gets the part-time employment type, which the
        // condition test filters on.
        for (int i = 1; i <= 7; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, KOYO_KUBUN)"
                   " VALUES ('%1', 'H%2', '休日　%2', 'きゅうじつ', %3, '%4')"_s
                     .arg(guard(i)).arg(i)
                     .arg(i == 5 ? u"NULL"_s : u"'%1'"_s.arg(key(1)), i == 2 ? u"パート"_s : u"正社員"_s));
        exec(u"UPDATE T_SYAIN SET TAISYA = '2010-12-31' WHERE SYAIN_ID = '%1'"_s.arg(guard(6)));
        exec(u"UPDATE T_SYAIN SET TAISYA = '2011-01-10' WHERE SYAIN_ID = '%1'"_s.arg(guard(7)));
        exec(u"UPDATE T_SYAIN SET SUN = '×' WHERE SYAIN_ID = '%1'"_s.arg(guard(1)));
        exec(u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('%1', '%2')"_s.arg(guard(1), key(21)));
        ASSERT_TRUE(kansei->KANSEI_GENBA_INSERT(QDateTime(QDate(2011, 1, 5), QTime(0, 0)), key(101), QString(),
                                                QString(), key(301), QString(), 1, 0,
                                                QDateTime(QDate(2011, 1, 5), QTime(9, 0)),
                                                QDateTime(QDate(2011, 1, 5), QTime(17, 0)), QVariant()));
        // The insert does not hand its key back here, so the highest key is read once it is
        // committed. The guard's detail row that follows needs it as its parent, so the order of
        // these steps matters.
        record = committed(u"SELECT MAX(KANSEI_ID) FROM T_KANSEI"_s).toString();
        ASSERT_TRUE(kansei->KANSEI_SYAIN_INSERT(record, guard(1), QDateTime(QDate(2011, 1, 5), QTime(0, 0)), key(1),
                                                key(101), QString(), QString(), key(301), QString(), QString(),
                                                QVariant(), QVariant(), 0, 1, false));
    }
    // The windows must go before the base fixture takes down what they use. Posted deferred
    // deletions are then delivered by hand, since no event loop runs between here and the base
    // teardown to do it.
    void TearDown() override
    {
        if (TF_kinmu_yotei *w = TF_kinmu_yotei::instance()) delete w;
        if (TF_shift *w = TF_shift::instance()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControlWindowFixture::TearDown();
    }
    // Opens the window through the main menu and accepts its condition dialog. It returns null
    // after a recorded failure, so callers assert on the result before using it.
    TF_kinmu_yotei *open()
    {
        // The script has to be in place before the action is triggered, because the condition
        // dialog comes up during the call. Dialogs of another type are passed through with
        // whatever result they hold.
        Msg::Script s;
        s.dialog([](QDialog *d) {
            if (auto *c = qobject_cast<TF_kinmu_yotei_sql *>(d)) c->A_COMMIT->trigger();
            return d->result();
        });
        main->A(QStringLiteral("A_KINMU_YOTEI"))->trigger();
        TF_kinmu_yotei *w = TF_kinmu_yotei::instance();
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->FirstShowFlg && w->isVisible(); }, 3000));
        // The month buttons being enabled is taken as the sign that opening has finished.
        // Returning earlier would let a test act while the window is still loading.
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->A_ZENGETSU->isEnabled(); }, 3000));
        return w;
    }
    // Walks the same dataset the window shows, so it moves the current guard. Tests that care
    // about the current guard check it before calling this, or locate the guard again afterwards.
    QStringList listed() const
    {
        QStringList out;
        ds::ClientDataSet &g = kansei->CDS_YOTEI_SYAIN;
        for (g.first(); !g.eof(); g.next()) out << g.fieldByName(u"SYAIN_ID"_s).asString();
        return out;
    }
    // Guard i current, his month loaded, a day selected, the calendar focused.
    void onDay(TF_kinmu_yotei *w, int i, int day)
    {
        kansei->CDS_YOTEI_SYAIN.locate(u"SYAIN_ID"_s, guard(i));
        // Moving to another guard can leave a delayed month load pending. Stopping the timer and
        // loading directly avoids the wait, and keeps a late load from disturbing the day selected
        // next.
        w->MonthTimer->stop();
        w->LoadMonth();
        w->SelectDay(day);
        w->SG1->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->SG1->hasFocus(); }, 2000));
    }
    // Reads the stored mark from the database, not from the window, so a change that only reached
    // the screen is noticed. The month is fixed to January 2011, and the day is padded to two
    // digits, so 5 becomes "2011-01-05". An unmarked day is expected to read as empty.
    QString markIn(int i, int day) const
    {
        return committed(u"SELECT YOTEI FROM T_YOTEI WHERE SYAIN_ID = '%1' AND YOTEI_DATE = '2011-01-%2'"_s
                             .arg(guard(i)).arg(day, 2, 10, QLatin1Char('0')))
            .toString();
    }

    // Key of the one control record seeded for 2011/01/05. Tests use it to cancel the placement,
    // to change its work category and to recognise the row a jump lands on.
    QString record;
};

TEST_F(HolidayWindow, GuardsConditionsAndMonths)
{
    TF_kinmu_yotei *w = open();
    ASSERT_TRUE(w);
    // January 2011: H7 leaves on the 10th and is listed; H6 left before; H5 has no affiliation.
    EXPECT_EQ(listed(), (QStringList{guard(1), guard(2), guard(3), guard(4), guard(7)}));
    EXPECT_EQ(w->L_KIKAN->text(), u"【2011年1月度】"_s);
    EXPECT_EQ(w->SB_COUNT->text(), u"5 件"_s);
    // Six weeks plus the heading row. The 1st is a Saturday, hence column 6 of row 1 in the next
    // check.
    EXPECT_EQ(w->SG1->RowCount(), 7);
    EXPECT_EQ(w->SG1->Cell(6, 1), u"1"_s);
    EXPECT_EQ(w->SelectedDay(), 20);   // the demonstration date

    TF_kinmu_yotei_sql *d = F_kinmu_yotei_sql;
    struct Case {
        int row;
        const char *value, *op;
        QStringList guards;
    };
    // H5 and H6 are absent from this base list, and the cases below narrow it further. An empty
    // value with "である" selects guards lacking the item, and with "でない" those having it. Only H1
    // has a work category, so the two operators split the list into four and one.
    const QStringList all = {guard(1), guard(2), guard(3), guard(4), guard(7)};
    const QList<Case> cases = {
        {TF_kinmu_yotei_sql::RowSyozoku, "", "である", {}},
        {TF_kinmu_yotei_sql::RowGSyozoku, "", "である", all.mid(1)},
        {TF_kinmu_yotei_sql::RowGSyozoku, "", "でない", {guard(1)}},
        {TF_kinmu_yotei_sql::RowGSyozoku, "ZZ", "である", {}},
        {TF_kinmu_yotei_sql::RowSyozoku, "ZZ", "である", {}},
        {TF_kinmu_yotei_sql::RowKoyoKubun, "パート", "である", {guard(2)}},
    };
    for (const Case &c : cases) {
        // Exactly one condition is active per case; otherwise a value left by an earlier case
        // would narrow the next list as well. A row holds its value in a text field or a choice,
        // so both are tried.
        for (int i = 0; i < d->rowCount(); ++i) d->SetUsed(i, i == c.row);
        if (d->row(c.row).edit) d->row(c.row).edit->setText(QString::fromUtf8(c.value));
        if (d->row(c.row).choice) d->row(c.row).choice->setCurrentText(QString::fromUtf8(c.value));
        d->row(c.row).op->setCurrentText(QString::fromUtf8(c.op));
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            qobject_cast<TF_kinmu_yotei_sql *>(dlg)->A_COMMIT->trigger();
            return dlg->result();
        });
        w->A_SQLExecute();
        EXPECT_EQ(listed(), c.guards) << c.row << c.value << c.op;
    }
    // Switches the last condition off and runs the query without the dialog, so that the checks
    // below start again from all five guards.
    for (int i = 0; i < d->rowCount(); ++i) d->SetUsed(i, false);
    w->A_EXECSQLExecute();
    // Cancelling leaves list and month as they are.
    d->SetYearMonth(2011, 3);
    {
        Msg::Script s;
        s.dialog([](QDialog *dlg) { dlg->reject(); return 0; });
        w->A_SQLExecute();
    }
    EXPECT_EQ(w->Month, 1);
    EXPECT_EQ(listed().size(), 5);
    // A year and month that make no date.
    d->E_Y->setText(u"x"_s);
    {
        Msg::Script s;
        // The query is refused before the list is touched: it returns false with one error
        // message, and the five guards stay.
        EXPECT_FALSE(w->A_EXECSQLExecute());
        EXPECT_EQ(texts(s), QStringList{u"日付が異常です。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
    }
    EXPECT_EQ(listed().size(), 5);
    // Month moves keep the guard and cross the year.
    d->SetYearMonth(2011, 1);
    w->A_EXECSQLExecute();
    kansei->CDS_YOTEI_SYAIN.locate(u"SYAIN_ID"_s, guard(2));
    w->A_ZENGETSU->trigger();
    EXPECT_EQ(w->Year, 2010);
    EXPECT_EQ(w->Month, 12);
    // The dialog's own month field must follow the move, since a later query takes year and month
    // from there.
    EXPECT_EQ(d->E_M->text(), u"12"_s);
    EXPECT_EQ(w->CurrentSyainId(), guard(2));
    EXPECT_TRUE(listed().contains(guard(6)));   // left on the last day of December
    w->A_YOKUGETSU->trigger();
    EXPECT_EQ(w->Month, 1);
    EXPECT_FALSE(listed().contains(guard(6)));
    // The cells follow the pane.
    w->SG1->resize(700, 500);
    EXPECT_EQ(w->SG1->RowHeight(0), 17);
    EXPECT_EQ(w->SG1->RowHeight(1), 78);
    EXPECT_EQ(w->SG1->ColWidth(6), 98);
}

TEST_F(HolidayWindow, MarksCellsAndCounters)
{
    TF_kinmu_yotei *w = open();
    ASSERT_TRUE(w);
    onDay(w, 1, 12);
    // Toggling an empty day six times.
    for (const char *m : {"休", "希望休", "有休", "午前有休", "午後有休", ""}) {
        Msg::Script s;
        w->A_EDITExecute();
        EXPECT_EQ(s.records.size(), 0);
        EXPECT_EQ(markIn(1, 12), QString::fromUtf8(m));
        // Cells are addressed by column, then row. The 12th has offset 6 + 12 - 1 = 17, which
        // gives column 17 mod 7 = 3 and row 17 / 7 + 1 = 3. The 5th, used further down, has offset
        // 10 and lands in column 3, row 2.
        EXPECT_EQ(w->SG1->Cell(3, 3), *m ? u"12"_s + u"　"_s + QString::fromUtf8(m) : u"12"_s);
        EXPECT_EQ(w->SelectedDay(), 12);
    }
    // A day with a placement takes a mark: first line, placement below.
    onDay(w, 1, 5);
    w->A_KYUJITSU->trigger();
    EXPECT_EQ(w->SG1->Cell(3, 2), u"5　休"_s + CrLf + u"東京商事"_s + CrLf + u"【駅前】"_s + CrLf + u"9:00-17:00"_s);
    exec(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1'"_s.arg(record));
    // The cancellation was written behind the window's back, so the month has to be loaded again
    // before the cell can show it.
    w->LoadMonth();
    EXPECT_TRUE(w->SG1->Cell(3, 2).endsWith(u" 中止 "_s));
    // Counters: one "休", two "午前有休".
    onDay(w, 1, 13);
    w->A_AM->trigger();
    onDay(w, 1, 14);
    w->A_AM->trigger();
    // The 5th counts 1 and the two mornings 0.5 each, so two days are off, one of them paid, and
    // 31 - 2 = 29 remain. The 12th ended its cycle empty and adds nothing.
    EXPECT_EQ(w->L_KINMU->text(), u"勤務可：29日"_s);
    EXPECT_EQ(w->L_KYUJITSU->text(), u"休日：2日　（うち有給休暇日数：1日）"_s);
    // A change made to fail keeps the old mark.
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        w->A_YUKYU->trigger();
        EXPECT_EQ(texts(s), QStringList{u"登録エラーが発生しました。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
    }
    dm->SQLC_DB.rollback();
    EXPECT_EQ(markIn(1, 14), u"午前有休"_s);
    EXPECT_EQ(w->MarkOf(14), u"午前有休"_s);
    // The guard record needs the right.
    main->A(u"A_M_SYAIN"_s)->setEnabled(false);
    {
        Msg::Script s;
        w->A_SYAIN_INFOExecute();
        EXPECT_EQ(texts(s), QStringList{u"実行する権限がありません。"_s});
    }
    main->A(u"A_M_SYAIN"_s)->setEnabled(true);
}

TEST_F(HolidayWindow, WeekdayRead)
{
    TF_kinmu_yotei *w = open();
    ASSERT_TRUE(w);
    // The 9th is a Sunday marked in advance, to prove that the read keeps existing marks. The
    // current guard is then set to H3, because the read goes over every guard and must come back
    // to where it started.
    ASSERT_TRUE(kansei->YOTEI_INSERT(guard(1), u"希望休"_s, QDateTime(QDate(2011, 1, 9), QTime(0, 0))));
    kansei->CDS_YOTEI_SYAIN.locate(u"SYAIN_ID"_s, guard(3));
    {
        Msg::Script s;
        s.answer(Msg::No);
        w->A_READExecute();
        EXPECT_EQ(texts(s), QStringList{u"全隊員の休日を読み込みます。よろしいですか？"_s});
    }
    EXPECT_EQ(markIn(1, 2), QString());
    // An insert failing on the 23rd stops the read; the 2nd and 16th stay.
    exec(u"CREATE EXCEPTION E_NO_MARK 'no mark'"_s);
    // The trigger rejects just one date, so the read fails partway through H1's Sundays. Days
    // before it must already be committed one by one, and the 30th must never be reached.
    exec(u"CREATE TRIGGER T_NO_MARK FOR T_YOTEI BEFORE INSERT AS BEGIN"
           " IF (NEW.YOTEI_DATE = '2011-01-23') THEN EXCEPTION E_NO_MARK; END"_s);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_READExecute();
        // Entry 0 is the confirmation question, so the error is entry 1. Using value() gives an
        // empty text instead of a crash if no error was reported.
        EXPECT_EQ(texts(s).value(1), u"登録エラーが発生しました。"_s);
    }
    EXPECT_EQ(markIn(1, 2), u"休"_s);
    EXPECT_EQ(markIn(1, 16), u"休"_s);
    EXPECT_EQ(markIn(1, 30), QString());
    EXPECT_EQ(w->CurrentSyainId(), guard(3));
    exec(u"DROP TRIGGER T_NO_MARK"_s);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_READExecute();
        // With the trigger gone the read can simply be repeated: the 2nd and 16th are already
        // marked and skipped, the 23rd and 30th are added. The single message is the question.
        EXPECT_EQ(s.records.size(), 1);
    }
    for (int day : {2, 16, 23, 30}) EXPECT_EQ(markIn(1, day), u"休"_s) << day;
    EXPECT_EQ(markIn(1, 9), u"希望休"_s);
    // Only H1 has a weekday marked "×", so a read over all guards must leave no rows for anyone
    // else.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_YOTEI WHERE SYAIN_ID <> '%1'"_s.arg(guard(1))).toInt(), 0);
    EXPECT_EQ(w->CurrentSyainId(), guard(3));
}

TEST_F(HolidayWindow, JumpAndArrivalFromTheShiftTable)
{
    TF_kinmu_yotei *w = open();
    ASSERT_TRUE(w);
    // The daily control on the guard's row of the day.
    onDay(w, 1, 5);
    {
        Msg::Script s;
        w->A_D_KANSEIExecute();
        EXPECT_EQ(s.records.size(), 0) << texts(s).join(u"|"_s).toStdString();
    }
    ASSERT_TRUE(kansei->CDS_D_KANSEI.isActive());
    EXPECT_EQ(kansei->CDS_D_KANSEI.fieldByName(u"KANSEI_ID"_s).asString(), record);
    EXPECT_EQ(kansei->CDS_D_KANSEI_MEISAI.fieldByName(u"SYAIN_ID"_s).asString(), guard(1));
    EXPECT_EQ(kansei->D_KANSEI_CALLER, u"メニュー"_s);
    // Back from the daily control on its row's guard and day.
    kansei->CDS_YOTEI_SYAIN.locate(u"SYAIN_ID"_s, guard(3));
    F_kinmu_yotei_sql->SetYearMonth(2011, 3);
    TF_d_kansei *daily = TF_d_kansei::instance();
    ASSERT_TRUE(daily);
    ds::ClientDataSet &rows = kansei->CDS_D_KANSEI_MEISAI;
    // The return jump takes its guard and day from the current detail row, so the rows must have
    // arrived first.
    ASSERT_TRUE(QTest::qWaitFor([&rows] { return rows.isActive() && !rows.isEmpty(); }, 3000));
    {
        Msg::Script s;
        daily->A_KINMU_YOTEIExecute();
        EXPECT_EQ(s.records.size(), 0);
    }
    EXPECT_FALSE(daily->KinmuYoteiFlg);
    EXPECT_EQ(w->Month, 1);
    EXPECT_EQ(w->CurrentSyainId(), guard(1));
    EXPECT_EQ(w->SelectedDay(), 5);
    EXPECT_EQ(listed().size(), 5);
    // Removes the window so that the shift table has to create a new one, which tests arrival
    // during first opening instead of in a window already loaded.
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // From the shift table on H2 and 2011/01/17: no condition dialog.
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            if (auto *c = qobject_cast<TF_shift_sql *>(d)) c->A_COMMIT->trigger();
            return d->result();
        });
        main->A(QStringLiteral("A_SHIFT"))->trigger();
        TF_shift *shift = TF_shift::instance();
        ASSERT_TRUE(shift);
        ASSERT_TRUE(QTest::qWaitFor([shift] { return !shift->FirstShowFlg; }, 3000));
    }
    TF_shift *shift = TF_shift::instance();
    // Column first, then row: column 17 is the 17th of the month, the day expected to be selected
    // on arrival.
    shift->SG1->SetCurrent(17, 3);   // the second guard in the table
    Msg::Script s;
    shift->A_KINMU_YOTEIExecute();
    w = TF_kinmu_yotei::instance();
    ASSERT_TRUE(w);
    // Part of the opening is queued for later. Running it here finishes the load before the month,
    // guard and day are checked.
    Later::runPending();
    EXPECT_EQ(s.records.size(), 0);
    EXPECT_FALSE(shift->KinmuYoteiFlg);
    EXPECT_EQ(w->Year, 2011);
    EXPECT_EQ(w->Month, 1);
    EXPECT_EQ(w->CurrentSyainId(), guard(2));
    EXPECT_EQ(w->SelectedDay(), 17);
    EXPECT_TRUE(w->A_ZENGETSU->isEnabled());
}

// Not a test: the weekday read over 500 guards of a 31-day month, and the
// month of another guard after the pause.
TEST_F(HolidayWindow, WeekdayReadBenchmark)
{
    // Skipped unless the variable is set, because the time limits at the end depend on the
    // machine.
    if (qEnvironmentVariableIsEmpty("RAVOMENDA_BENCH")) GTEST_SKIP() << "set RAVOMENDA_BENCH=1";
    {
        // The rows go in through a separate connection with one prepared statement and a single
        // commit, before the window opens, so the list includes them. With the seven seeded guards
        // this makes 500.
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::TransactionGuard tr(c);
        fb::Query q(c, u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, SAT, SUN)"
                         " VALUES (:I, :C, :N, :P, '×', '×')"_s);
        for (int i = 0; i < 493; ++i) {
            q.bind(u"I"_s, key(1000 + i));
            q.bind(u"C"_s, u"B%1"_s.arg(i, 4, 10, QLatin1Char('0')));
            q.bind(u"N"_s, u"ベンチ　%1"_s.arg(i));
            q.bind(u"P"_s, key(1));
            q.exec();
        }
        q.close();
        tr.commit();
    }
    TF_kinmu_yotei *w = open();
    ASSERT_TRUE(w);
    // 493 new guards plus the five seeded ones listed for January 2011; H5 and H6 do not appear.
    ASSERT_EQ(listed().size(), 498);
    QElapsedTimer t;
    t.start();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_READExecute();
    }
    const qint64 read = t.elapsed();
    // January 2011 has five Saturdays and five Sundays, so each new guard gets 10 marks. H1 gets
    // only the five Sundays, as nothing was marked beforehand: 493 x 10 + 5 = 4935.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_YOTEI"_s).toInt(), 493 * 10 + 5);
    kansei->CDS_YOTEI_SYAIN.locate(u"SYAIN_ID"_s, key(1200));
    t.restart();
    // Called directly, so the figure covers the load itself and not the pause that normally
    // precedes it.
    w->LoadMonth();
    const qint64 month = t.elapsed();
    std::printf("weekday read over %d guards: %lld ms; one guard's month: %lld ms\n", int(listed().size()),
                static_cast<long long>(read), static_cast<long long>(month));
    EXPECT_LT(read, 10000);
    EXPECT_LT(month, 200);
}

TEST_F(HolidayWindow, DailyControlFilterAndFailedJump)
{
    // Puts the record in work category W1, so it is still listed once the daily control is
    // narrowed to that category.
    exec(u"UPDATE T_KANSEI SET G_SYOZOKU_ID = '%1' WHERE KANSEI_ID = '%2'"_s.arg(key(21), record));
    TF_kinmu_yotei *w = open();
    ASSERT_TRUE(w);
    onDay(w, 1, 5);
    w->A_D_KANSEIExecute();
    TF_d_kansei *daily = TF_d_kansei::instance();
    ASSERT_TRUE(daily);
    // The daily control narrowed to a work category carries it over.
    daily->CB_G_SYOZOKU->setCurrentText(u"施設"_s);
    ds::ClientDataSet &rows = kansei->CDS_D_KANSEI_MEISAI;
    ASSERT_TRUE(QTest::qWaitFor([&rows] { return rows.isActive() && !rows.isEmpty(); }, 3000));
    daily->A_KINMU_YOTEIExecute();
    // The daily control selects the category by name, while the condition row holds its code, so
    // "施設" must arrive as "W1". H1 is the only guard in that category and the only one left in the
    // list.
    EXPECT_TRUE(F_kinmu_yotei_sql->isUsed(TF_kinmu_yotei_sql::RowGSyozoku));
    EXPECT_EQ(F_kinmu_yotei_sql->row(TF_kinmu_yotei_sql::RowGSyozoku).edit->text(), u"W1"_s);
    EXPECT_EQ(listed(), QStringList{guard(1)});
    EXPECT_EQ(w->SelectedDay(), 5);
    // A record the narrowed daily control no longer lists: the jump fails.
    exec(u"UPDATE T_KANSEI SET G_SYOZOKU_ID = NULL WHERE KANSEI_ID = '%1'"_s.arg(record));
    onDay(w, 1, 5);
    Msg::Script s;
    w->A_D_KANSEIExecute();
    EXPECT_EQ(texts(s), QStringList{u"ジャンプに失敗しました。"_s});
    EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
}
