// The monthly training calendar and its chooser.
#include "TrainingFixture.h"

#include "control/CalendarGrid.h"
#include "training/KyoikuCalendarCells.h"
#include "training/TF_kyoiku_j.h"
#include "training/TF_kyoiku_j_sql.h"
#include "training/TF_kyoiku_j_sub.h"
#include "training/TF_m_kyoiku_j.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

namespace {

// Supplies records, opens the calendar and reads its cells. Columns count from 0 at Sunday, and
// row 0 of the grid is the heading, so the first week is row 1.
class KyoikuCalendar : public TrainingFixture {
protected:
    KyoikuCalendar() : TrainingFixture(u"kyoiku-calendar"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        // Two work categories of one name after the seeded ones.
        for (int id : {5, 6})
            exec(u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, '1号警備')"_s,
                 {{u"I"_s, K(id)}, {u"C"_s, QString::number(id)}});
        // The lookup table is held in memory, so the two rows just inserted have to be read in
        // before the calendar offers them as filters.
        lookup->CDS_T_G_SYOZOKU.refresh();
        // With the sample flag set the calendar opens on January 20, 2011 instead of today, which
        // keeps the cell positions the same on whatever day the tests run.
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
    }
    void TearDown() override
    {
        // Either window may be missing, since only one test opens the list. Where a window has a
        // frame around it, the frame is deleted and takes the window along.
        for (QWidget *w : {F_m_kyoiku_j.data(), F_kyoiku_j.data()})
            if (w) delete (w->parentWidget() ? w->parentWidget() : w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TrainingFixture::TearDown();
    }
    // Numbers the records of one test from 601 upwards. The test framework builds a new fixture
    // object for each test, so the count starts again at 0.
    int n = 0;
    // Stores one record and returns its key. Hours and work category are variants, so an empty one
    // is written as null. The number of people is stored as given and no attendee lines are
    // created. NENDO and HANKI are fixed at 2010 and 2.
    QString addRecord(const QDate &day, const QString &kind, int kubun, const QVariant &work, const QVariant &hours,
                      int people, const QVariant &syozoku = {})
    {
        const QString id = K(600 + ++n);
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, JIKAN,"
               " NINZU, NENDO, HANKI, SYOZOKU_ID) VALUES (:I, :N, :D, :S, :K, :G, :J, :P, 2010, 2, :Z)"_s,
             {{u"I"_s, id}, {u"N"_s, u"講習%1"_s.arg(n)}, {u"D"_s, QDateTime(day, QTime(0, 0))}, {u"S"_s, kind},
              {u"K"_s, kubun}, {u"G"_s, work}, {u"J"_s, hours}, {u"P"_s, people}, {u"Z"_s, syozoku}});
        return id;
    }
    // The calendar opened by the main window's action, its first query run.
    TF_m_kyoiku_j *open()
    {
        showActive(main.get());
        main->A(u"A_M_KYOIKU_J"_s)->trigger();
        auto *w = qobject_cast<TF_m_kyoiku_j *>(F_m_kyoiku_j.data());
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        // The previous-month action becoming enabled is taken as the sign that the first query has
        // finished; before that the cells may still be empty.
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->A_ZENGETSU->isEnabled(); }, 3000));
        return w;
    }
    static void showMonth(TF_m_kyoiku_j *w, int year, int month)
    {
        // Sets the month directly and runs the query, so a test can jump to any month without
        // stepping through the ones between.
        w->CalYear = year;
        w->CalMonth = month;
        w->A_MEISAI_OPEN();
    }
    static QString cellOf(TF_m_kyoiku_j *w, int day)
    {
        const QPoint at = w->CellOfDay(day);
        // The line breaks inside a cell become " / ", which lets an expected text stand on one
        // line.
        return w->SG1->Cell(at.x(), at.y()).replace(u"\r\n"_s, u" / "_s);
    }
};

TEST(KyoikuCalendarCells, DayCellTexts)
{
    using R = kyoikucal::Record;
    const R general{u"新任教育（一般）"_s, u"基本教育"_s, {}, {}, 1.5, 12};
    const R duty{u"現任教育"_s, u"業務別教育"_s, u"0000000005"_s, u"1号警備"_s, 2.0, 5};
    const R facility{u"現任教育"_s, u"業務別教育"_s, u"0000000001"_s, u"施設警備業務"_s, 2.0, 5};
    const R noHours{u"現任教育"_s, u"基本教育"_s, {}, {}, {}, 3};
    // A cell starts with the day number, followed by two lines for each record. Missing hours
    // leave a bare "H", and 2.0 is written "2H" without decimals. Of five records three are shown
    // and the last line ends in " 他". A day without records shows just its number.
    const struct {
        QList<R> records;
        QString text;
    } cases[] = {
        {{general}, u"3\r\n○新任教育（一般）\r\n　[基本 1.5H  12人]"_s},
        {{duty}, u"3\r\n●現任教育\r\n　[業務別 1号 2H  5人]"_s},
        {{facility}, u"3\r\n●現任教育\r\n　[業務別 施 2H  5人]"_s},
        {{noHours}, u"3\r\n●現任教育\r\n　[基本 H  3人]"_s},
        {{general, duty, noHours, general, duty},
         u"3\r\n○新任教育（一般）\r\n　[基本 1.5H  12人]\r\n●現任教育\r\n　[業務別 1号 2H  5人]"
         "\r\n●現任教育\r\n　[基本 H  3人] 他"_s},
        {{}, u"3"_s},
    };
    for (const auto &c : cases) EXPECT_EQ(kyoikucal::dayCell(3, c.records), c.text) << c.text.toStdString();
}

// month -> week rows; day -> (column, row).
TEST_F(KyoikuCalendar, GridShapeAndTheDemonstrationDay)
{
    TF_m_kyoiku_j *w = open();
    ASSERT_TRUE(w);
    // January 2011 begins on a Saturday, so six blank cells and 31 days make 37 cells, which need
    // six weeks. The 20th is at index 6 + 19 = 25 from the first cell: column 25 % 7 = 4, and row
    // 25 / 7 = 3 plus the heading, giving 4.
    EXPECT_EQ(w->SG1->RowCount() - 1, 6);   // January 2011
    EXPECT_EQ(QPoint(w->SG1->Col(), w->SG1->Row()), QPoint(4, 4));
    EXPECT_EQ(w->SelectedDate(), QDate(2011, 1, 20));
    EXPECT_EQ(w->L_KIKAN->text(), u"【2011年1月度】"_s);
    const struct {
        int year, month, rows;
        // Two extremes: March 2025 starts on a Saturday and runs into a sixth week, where the 31st
        // has index 36 and so column 1, row 6. February 2026 starts on a Sunday with 28 days and
        // fills exactly four weeks.
        QList<QPair<int, QPoint>> days;
    } cases[] = {
        {2025, 3, 6, {{1, {6, 1}}, {2, {0, 2}}, {31, {1, 6}}}},
        {2026, 2, 4, {{1, {0, 1}}, {28, {6, 4}}}},
    };
    for (const auto &c : cases) {
        showMonth(w, c.year, c.month);
        EXPECT_EQ(w->SG1->RowCount() - 1, c.rows) << c.year << "/" << c.month;
        for (const auto &[day, at] : c.days) EXPECT_EQ(w->CellOfDay(day), at) << day;
    }
}

TEST_F(KyoikuCalendar, MonthMovesKeepTheSelectedColumn)
{
    TF_m_kyoiku_j *w = open();
    ASSERT_TRUE(w);
    // January is chosen so that the step back has to cross into December of the year before, and
    // the step forward has to return.
    showMonth(w, 2025, 1);
    w->A_ZENGETSU->trigger();
    EXPECT_EQ(std::pair(w->CalYear, w->CalMonth), std::pair(2024, 12));
    EXPECT_EQ(w->L_KIKAN->text(), u"【2024年12月度】"_s);
    w->A_YOKUGETSU->trigger();
    EXPECT_EQ(std::pair(w->CalYear, w->CalMonth), std::pair(2025, 1));
    showMonth(w, 2025, 3);
    // Column 2 of the sixth week lies after March 31 and is blank. February 2025 has five weeks,
    // so the row is cut to 5 while the column stays.
    w->SG1->SetCurrent(2, 6);
    w->A_ZENGETSU->trigger();
    EXPECT_EQ(QPoint(w->SG1->Col(), w->SG1->Row()), QPoint(2, 5));
}

TEST_F(KyoikuCalendar, DayCellsAndFilters)
{
    // The 3rd gets basic training without a work category, the 4th and the 5th duty-specific
    // training under two keys that share one name. The records go in before open() because its
    // first query is the one read below.
    const QDate d3(2011, 1, 3), d4(2011, 1, 4), d5(2011, 1, 5);
    addRecord(d3, u"新任教育（一般）"_s, 0, {}, 1.5, 12);
    addRecord(d4, u"現任教育"_s, 1, K(5), 2, 5);
    addRecord(d5, u"現任教育"_s, 1, K(6), 2, 5);
    for (int i = 0; i < 5; ++i) addRecord(QDate(2011, 1, 20), u"現任教育"_s, 0, {}, 1, 2);
    TF_m_kyoiku_j *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(cellOf(w, 3), u"3 / ○新任教育（一般） / 　[基本 1.5H  12人]"_s);
    EXPECT_EQ(cellOf(w, 4), u"4 / ●現任教育 / 　[業務別 1号 2H  5人]"_s);
    EXPECT_TRUE(cellOf(w, 20).endsWith(u"　[基本 1H  2人] 他"_s));
    // Five records fall on the 20th, but the cell names three of them and marks the rest with "他".
    EXPECT_EQ(cellOf(w, 20).count(u"●現任教育"_s), 3);

    // "基本教育": category 0 only; each box queries at once.
    w->CB_KUBUN->setCurrentIndex(w->CB_KUBUN->findText(u"基本教育"_s));
    EXPECT_EQ(cellOf(w, 4), u"4"_s);
    EXPECT_EQ(cellOf(w, 3), u"3 / ○新任教育（一般） / 　[基本 1.5H  12人]"_s);
    // Each box is put back to its first entry before the next one is tried; otherwise the filters
    // would apply together and empty more cells than the one under test.
    w->CB_KUBUN->setCurrentIndex(0);
    // A shared work-category name: the first row's key.
    w->CB_G_SYOZOKU->setCurrentIndex(w->CB_G_SYOZOKU->findText(u"1号警備"_s));
    EXPECT_EQ(cellOf(w, 4), u"4 / ●現任教育 / 　[業務別 1号 2H  5人]"_s);
    EXPECT_EQ(cellOf(w, 5), u"5"_s);
    // The record of the 3rd has no work category at all, so a filter on one removes it too.
    EXPECT_EQ(cellOf(w, 3), u"3"_s);
    w->CB_G_SYOZOKU->setCurrentIndex(0);
    w->CB_SHINNIN->setCurrentIndex(w->CB_SHINNIN->findText(u"新任教育（一般）"_s));
    EXPECT_EQ(cellOf(w, 20), u"20"_s);
    EXPECT_NE(cellOf(w, 3), u"3"_s);
}

TEST_F(KyoikuCalendar, DayActions)
{
    addRecord(QDate(2011, 1, 11), u"現任教育"_s, 0, {}, 1, 2);
    addRecord(QDate(2011, 1, 11), u"現任教育"_s, 0, {}, 2, 2);
    TF_m_kyoiku_j *w = open();
    ASSERT_TRUE(w);
    // An empty day: a new record of that date.
    {
        const QPoint at = w->CellOfDay(12);
        w->SG1->SetCurrent(at.x(), at.y());
        Msg::Script s;
        QDate day;
        s.dialog([&](QDialog *d) {
            auto *e = qobject_cast<TF_kyoiku_j_sub *>(d);
            EXPECT_TRUE(e);
            // The dialog is shown before the date is read, so that the new record has been set up
            // by then.
            e->show();
            day = kyoiku->CDS_KYOIKU_J.fieldByName(u"JISSHI_DATE"_s).value().toDateTime().date();
            return int(QDialog::Rejected);
        });
        // The click goes to the viewport because that is the widget in a scroll area that receives
        // the mouse, and the cell's rectangle is given in its coordinates.
        QTest::mouseDClick(w->SG1->viewport(), Qt::LeftButton, {}, w->SG1->CellRect(at.x(), at.y()).center());
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_EQ(day, QDate(2011, 1, 12));
    }
    // A blank cell before the 1st: nothing.
    {
        // January 2011 starts on a Saturday, so the first cell of the first week belongs to no
        // day. Edit and delete must then do nothing, not even show a message.
        w->SG1->SetCurrent(0, 1);
        Msg::Script s;
        w->A_EDIT->trigger();
        w->A_DELETE->trigger();
        EXPECT_TRUE(s.records.isEmpty());
    }
    // Two records: the chooser; its cancel changes nothing.
    const QPoint at = w->CellOfDay(11);
    w->SG1->SetCurrent(at.x(), at.y());
    const QString before = cellOf(w, 11);
    {
        Msg::Script s;
        int rows = 0;
        s.dialog([&](QDialog *d) {
            EXPECT_TRUE(qobject_cast<TF_m_kyoiku_j_list *>(d));
            rows = kyoiku->CDS_KYOIKU_J_TSUKI.visibleRowCount();
            return int(QDialog::Rejected);
        });
        w->A_DELETE->trigger();
        // The chooser is the one thing shown: cancelling it ends the delete before the question is
        // asked.
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_EQ(rows, 2);
    }
    EXPECT_EQ(cellOf(w, 11), before);
    // The delete asks; made to fail, it says so and keeps the cell.
    const auto chooseCurrent = [](QDialog *d) {
        auto *c = static_cast<TF_m_kyoiku_j_list *>(d);
        c->show();
        c->Choose();
        return c->result();
    };
    {
        // The open transaction on the shared connection makes the delete fail. It ends with this
        // block, so the same delete succeeds in the next one.
        fb::TransactionGuard busy(dm->SQLC_DB);
        Msg::Script s;
        s.dialog(chooseCurrent);
        s.answer(Msg::Yes).answer(Msg::Ok);
        w->A_DELETE->trigger();
        // The first entry belongs to the chooser and is skipped; the question and the error must
        // follow in this order.
        EXPECT_EQ(texts(s).mid(1), (QStringList{u"選択した教育実施簿を削除します。よろしいですか？"_s,
                                                 u"削除エラーが発生しました。"_s}));
    }
    EXPECT_EQ(cellOf(w, 11), before);
    {
        Msg::Script s;
        s.dialog(chooseCurrent);
        s.answer(Msg::Yes);
        w->A_DELETE->trigger();
    }
    // One of the two records is gone from the cell without the month being opened again by the
    // test, and the table agrees.
    EXPECT_EQ(cellOf(w, 11).count(u"●現任教育"_s), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYOIKU_J"_s).toInt(), 1);
}

TEST_F(KyoikuCalendar, TheListOpensOnTheMonthWithTheFilters)
{
    addRecord(QDate(2011, 1, 11), u"現任教育"_s, 0, {}, 1, 2);
    TF_m_kyoiku_j *w = open();
    ASSERT_TRUE(w);
    w->CB_SHINNIN->setCurrentIndex(w->CB_SHINNIN->findText(u"現任教育"_s));
    w->CB_G_SYOZOKU->setCurrentIndex(w->CB_G_SYOZOKU->findText(u"施設警備業務"_s));
    // The calendar's own action stays enabled; the right is taken from the main window's action,
    // and the refusal must leave no list window behind.
    main->A(u"A_KYOIKU_J"_s)->setEnabled(false);
    {
        Msg::Script s;
        w->A_KYOIKU_J->trigger();
        EXPECT_EQ(texts(s), QStringList{u"実行する権限がありません。"_s});
    }
    EXPECT_FALSE(F_kyoiku_j);
    main->A(u"A_KYOIKU_J"_s)->setEnabled(true);
    {
        Msg::Script s;
        w->A_KYOIKU_J->trigger();
        // The list opened this way already has its conditions, so no condition dialog or message
        // may appear.
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    auto *list = qobject_cast<TF_kyoiku_j *>(F_kyoiku_j.data());
    ASSERT_TRUE(list);
    // The shown month becomes the first and last day of the period, and the work category chosen
    // by name arrives as its code, "1". The category box was left on its first entry, so that
    // condition must stay unused.
    TF_kyoiku_j_sql *c = list->Sql();
    EXPECT_TRUE(c->isUsed(TF_kyoiku_j_sql::RowDate));
    EXPECT_EQ(c->E_S_DATE->text(), u"2011/01/01"_s);
    EXPECT_EQ(c->E_E_DATE->text(), u"2011/01/31"_s);
    EXPECT_TRUE(c->isUsed(TF_kyoiku_j_sql::RowShinnin));
    EXPECT_EQ(c->CB_SHINNIN->currentText(), u"現任教育"_s);
    EXPECT_TRUE(c->isUsed(TF_kyoiku_j_sql::RowGSyozoku));
    EXPECT_EQ(c->E_G_SYOZOKU_CD->text(), u"1"_s);
    EXPECT_FALSE(c->isUsed(TF_kyoiku_j_sql::RowKubun));
    EXPECT_FALSE(w->KyoikuOpenFlg);
}

}

// The cells fill the calendar at each size its window takes (maximised,
// restored, brought forward again), not the size it had before.
TEST_F(KyoikuCalendar, CellsFillTheCalendarAtEachSize)
{
    TF_m_kyoiku_j *w = open();
    ASSERT_TRUE(w);
    QWidget *frame = w->parentWidget() ? w->parentWidget() : w;
    // Going from 1000 down to 600 and up to 1200 covers both shrinking and growing, so cells that
    // keep an earlier size are noticed either way.
    for (const QSize size : {QSize(1000, 700), QSize(600, 400), QSize(1200, 800)}) {
        SCOPED_TRACE(size.width());
        frame->resize(size);
        // The new size reaches the calendar through layout and resize events, which have to be
        // delivered before anything is measured.
        QCoreApplication::processEvents();
        const QSize room = w->SG1->viewport()->size();
        // Seven columns share the width less 10, and six weeks the height less 30, with lower
        // limits of 30 and 20. A viewport 710 wide and 330 high would give columns of 100 and rows
        // of 50.
        EXPECT_EQ(w->SG1->ColWidth(3), qMax(30, (room.width() - 10) / 7));
        EXPECT_EQ(w->SG1->RowHeight(2), qMax(20, (room.height() - 30) / 6));
    }
}
