#include "core/dataset/DataSetError.h"
#include "platform/Registry.h"
#include "core/fb/FbError.h"
#include "ui/Application.h"
#include "support/KnownScreen.h"
#include "ui/Attempt.h"
#include "ui/StatementListRules.h"
#include "core/dataset/ClientDataSet.h"
#include "ui/FieldBehaviour.h"
#include "ui/KanaTabBar.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"
#include "ui/ProgressRun.h"
#include "ui/TF_progress.h"
#include "ui/Theme.h"
#include "support/PlacementCycle.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QKeyEvent>
#include <functional>
#include <memory>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
class Ui : public ::testing::Test {
protected:
    void SetUp() override { Registry::setStorePath(dir.filePath(QStringLiteral("r.ini"))); }
    QTemporaryDir dir;
};
}

TEST(MessagesTest, ScriptAnswersAndRecordsEveryMessageAndDialog)
{
    Msg::Script s;
    s.answer(Msg::No).answer(Msg::Cancel);
    EXPECT_FALSE(Msg::Question(QStringLiteral("削除してよろしいですか？")));
    EXPECT_EQ(Msg::CloseQuestion(), Msg::Cancel);
    Msg::Error(QStringLiteral("a\r\nb")); // nothing queued: recorded as unexpected, answered OK
    QDialog d;
    d.setWindowTitle(QStringLiteral("ログオン"));
    s.dialog([](QDialog *dlg) { dlg->accept(); return dlg->result(); });
    EXPECT_EQ(Msg::Exec(&d), QDialog::Accepted);
    QDialog other;
    EXPECT_EQ(Msg::Exec(&other), QDialog::Rejected); // unscripted

    ASSERT_EQ(s.records.size(), 5);
    EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
    EXPECT_EQ(s.records[0].buttons, Msg::ButtonsYesNo);
    EXPECT_EQ(s.records[1].text, QStringLiteral("内容を保存しますか？"));
    EXPECT_EQ(s.records[1].buttons, Msg::ButtonsYesNoCancel);
    EXPECT_EQ(s.records[2].text, QStringLiteral("a\nb"));
    EXPECT_EQ(s.records[2].caption, QStringLiteral("エラー"));
    EXPECT_TRUE(s.records[2].unexpected);
    EXPECT_EQ(s.records[3].kind, Msg::Record::Dialog);
    EXPECT_EQ(s.records[3].caption, QStringLiteral("ログオン"));
    EXPECT_EQ(s.unexpectedCount(), 2);
    EXPECT_TRUE(s.allUsed());
}

TEST_F(Ui, CalendarRemembersItsPositionAndReturnsTheChosenDate)
{
    {
        // Never saved: centred over the window of the calling field.
        QWidget caller;
        caller.setGeometry(400, 300, 600, 400);
        auto *field = new QLineEdit(&caller);
        caller.show();
        QApplication::setActiveWindow(&caller);
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &caller; }));
        TF_calendar first;
        EXPECT_EQ(first.pos(), QPoint(120, 120));
        first.show();
        EXPECT_LE((first.frameGeometry().center() - caller.frameGeometry().center()).manhattanLength(), 4);
        first.hide();
        first.move(300, 250);
    }
    TF_calendar c;
    EXPECT_EQ(c.pos(), QPoint(300, 250));
    c.show(); // a stored place is kept
    EXPECT_EQ(c.pos(), QPoint(300, 250));
    c.hide();
    EXPECT_EQ(c.CalendarDate(), QDate::currentDate());

    Msg::Script s;
    // OK takes the date picked in the calendar.
    c.SetDate(QDate(2011, 1, 5));
    s.dialog([](QDialog *d) {
        d->show();
        auto *cal = static_cast<TF_calendar *>(d);
        EXPECT_EQ(cal->calendar()->selectedDate(), QDate(2011, 1, 5));
        cal->calendar()->setSelectedDate(QDate(2011, 1, 20));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BB_OK")), Qt::LeftButton);
        return d->result();
    });
    EXPECT_EQ(Msg::Exec(&c), QDialog::Accepted);
    EXPECT_TRUE(c.OkFlg());
    EXPECT_EQ(c.CalendarDate(), QDate(2011, 1, 20));
    // Esc cancels: the flag is cleared on showing and stays False.
    s.dialog([](QDialog *d) {
        d->show();
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    });
    EXPECT_EQ(Msg::Exec(&c), QDialog::Rejected);
    EXPECT_FALSE(c.OkFlg());
}

// The windows of this folder that keep their place in the settings.
TEST_F(Ui, WindowsOpenWhereTheirFrameWasStored)
{
    const PlacementCycle::Window windows[] = {
        {"TF_calendar", TF_calendar::RegistryKey(), [] { return std::make_unique<TF_calendar>(); }},
    };
    for (const auto &w : windows) PlacementCycle::check(w);
}

TEST(MessagesTest, TheWindowThatOpenedADialogGetsTheKeyboardBack)
{
    QWidget list;
    list.setGeometry(100, 100, 500, 300);
    auto *grid = new QLineEdit(&list);
    auto *other = new QLineEdit(&list);
    other->move(0, 40);
    list.show();
    QWidget elsewhere;
    elsewhere.setGeometry(700, 100, 200, 200);
    elsewhere.show();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QApplication::setActiveWindow(&list);
        grid->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }));
        QDialog edit(&list);
        // After the cancel question closes the dialog the window manager
        // puts the focus elsewhere.
        QTimer::singleShot(0, &edit, [&] {
            QApplication::setActiveWindow(&elsewhere);
            edit.reject();
        });
        EXPECT_EQ(Msg::Exec(&edit), QDialog::Rejected);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &list; }));
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
}

TEST_F(Ui, ProgressCancelStopsAtTheNextItemAndFreesTheWindow)
{
    QWidget main;
    F_progress = new TF_progress(&main);
    F_progress->SetCancelFlg(false);
    F_progress->show();
    EXPECT_EQ(F_progress->Count(), 0);
    EXPECT_EQ(F_progress->focusWidget(), F_progress->BB_CANCEL);
    F_progress->PB_NOW->setRange(0, 11);
    int done = 0;
    for (int i = 0; i < 10; ++i) {
        ++done;
        F_progress->SetCount(F_progress->Count() + 1);
        F_progress->PB_NOW->setValue(F_progress->Count());
        if (i == 3) QTest::mouseClick(F_progress->BB_CANCEL, Qt::LeftButton); // the user presses 中止
        QCoreApplication::processEvents();
        if (F_progress->CancelFlg()) {
            F_progress->close();
            break;
        }
    }
    EXPECT_EQ(done, 4);
    EXPECT_TRUE(F_progress.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.findChildren<TF_progress *>().isEmpty());
}

// The shared progress run: the bar follows the count (at most full), "中止"
// stops the run at the next item, and the window goes with the run.
TEST_F(Ui, ProgressRunStopsOnCancelAndClosesWithTheRun)
{
    QWidget main;
    {
        ProgressRun run(&main, QStringLiteral("計算中"), 5);
        ASSERT_EQ(F_progress, run.window());
        EXPECT_EQ(run.window()->windowTitle(), QStringLiteral("計算中"));
        EXPECT_TRUE(run.step());
        EXPECT_EQ(run.window()->PB_NOW->value(), 1);
        EXPECT_TRUE(run.advance(9));
        EXPECT_EQ(run.window()->Count(), 9);
        EXPECT_EQ(run.window()->PB_NOW->value(), 5);
        QTest::mouseClick(run.window()->BB_CANCEL, Qt::LeftButton);
        EXPECT_TRUE(run.stopped());
        EXPECT_FALSE(run.step());
    }
    EXPECT_TRUE(F_progress.isNull());
    {
        ProgressRun run(&main, {}, 1);
        EXPECT_EQ(run.window()->windowTitle(), QStringLiteral("集計中..."));
        run.close();
        EXPECT_TRUE(run.stopped());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.findChildren<TF_progress *>().isEmpty());
}

TEST_F(Ui, FieldsTakeTheEnterColourAndKeysMoveTheFocus)
{
    QDialog d;
    auto *a = new QLineEdit(&d);
    auto *b = new QLineEdit(&d);
    auto *c = new QLineEdit(&d);
    auto *lay = new QVBoxLayout(&d);
    lay->addWidget(a);
    lay->addWidget(b);
    lay->addWidget(c);
    FieldBehaviour::install(&d);
    d.show();
    QApplication::setActiveWindow(&d);
    const QColor normal = b->palette().color(QPalette::Base);
    a->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([a] { return a->hasFocus(); }));
    EXPECT_EQ(a->palette().color(QPalette::Base), ui::Theme::current().enter);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(a->palette().color(QPalette::Base), normal);
    QTest::keyClick(b, Qt::Key_Down);
    EXPECT_TRUE(c->hasFocus());
    QTest::keyClick(c, Qt::Key_Up);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

// Errors that escape an event handler end at the application: shown once,
// and the program goes on delivering events.
TEST(ApplicationTest, AnEscapedErrorIsShownOnceAndEventsGoOn)
{
    class Throwing : public QWidget {
    public:
        std::function<void()> onKey;
        int keys = 0;
    protected:
        void keyPressEvent(QKeyEvent *) override
        {
            ++keys;
            if (onKey) onKey();
        }
    };
    Throwing w;
    w.show();
    struct Case { const char *what; std::function<void()> thrown; QStringList shown; };
    const Case cases[] = {
        {"dataset refusal", [] { throw ds::DataSetError(QStringLiteral("更新できません。")); }, {QStringLiteral("更新できません。")}},
        {"silent refusal", [] { throw ds::Abort(); }, {}},
        {"anything else", [] { throw 42; }, {QStringLiteral("予期しないエラーが発生しました。")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w.keys = 0;
        w.onKey = c.thrown;
        Msg::Script s;
        QTest::keyClick(&w, Qt::Key_A);
        QStringList shown;
        for (const Msg::Record &r : s.records) shown << r.text;
        EXPECT_EQ(shown, c.shown);
        for (const Msg::Record &r : s.records) EXPECT_EQ(r.icon, Msg::IconError);
        w.onKey = {};
        QTest::keyClick(&w, Qt::Key_B);
        EXPECT_EQ(w.keys, 2);
    }
}

// A step run through attempt(): an error meant for the user is shown once
// over the window, an abort stays silent, anything else goes on up.
TEST(AttemptTest, ShowsTheUsersErrorOnceAndKeepsAnAbortSilent)
{
    QWidget w;
    struct Case { const char *what; std::function<void()> step; bool ran; QStringList shown; };
    const Case cases[] = {
        {"runs through", [] {}, true, {}},
        {"dataset refusal", [] { throw ds::DataSetError(QStringLiteral("更新できません。")); }, false,
         {QStringLiteral("更新できません。")}},
        {"database error", [] { throw fb::FbError(QStringLiteral("lock conflict")); }, false,
         {QStringLiteral("lock conflict")}},
        {"silent refusal", [] { throw ds::Abort(); }, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Msg::Script s;
        EXPECT_EQ(attempt(c.step, &w), c.ran);
        QStringList shown;
        for (const Msg::Record &r : s.records) {
            shown << r.text;
            EXPECT_EQ(r.icon, Msg::IconError);
        }
        EXPECT_EQ(shown, c.shown);
    }
    Msg::Script s;
    EXPECT_THROW(attempt([] { throw std::logic_error("bug"); }), std::logic_error);
    EXPECT_EQ(attemptValue([] { return 7; }), std::optional<int>(7));
    EXPECT_EQ(attemptValue([]() -> int { throw ds::Abort(); }), std::nullopt);
    EXPECT_TRUE(s.records.isEmpty());
}

// An error raised inside a list's refresh: a refusal's text shown once over
// the window, an abort (its handler has said what it had to) no box at all,
// never the text "ds::Abort". An abort is no std::exception, so the blocks
// that show what() of what they catch never see it.
TEST(AttemptTest, AnAbortInsideAListsRefreshShowsNoBox)
{
    static_assert(!std::is_base_of_v<std::exception, ds::Abort>);
    QWidget w;
    struct Case { const char *what; std::function<void()> refuse; QStringList shown; };
    const Case cases[] = {
        {"abort", [] { throw ds::Abort(); }, {}},
        {"refusal", [] { throw ds::DataSetError(QStringLiteral("この行は保存できません。")); },
         {QStringLiteral("この行は保存できません。")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ds::ClientDataSet list;
        list.define({ds::text(QStringLiteral("KEY_ID"), 10), ds::text(QStringLiteral("NAME"), 20)});
        list.createDataSet();
        list.append();
        list.fieldByName(QStringLiteral("KEY_ID")).setValue(QStringLiteral("1"));
        list.post();
        // A row being typed into: the refresh posts it first, and its check refuses.
        list.edit();
        list.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("変更"));
        list.beforePost = [&c](ds::ClientDataSet &) { c.refuse(); };
        Msg::Script s;
        StatementListRules::refreshOnRow(list, QStringLiteral("KEY_ID"), &w);
        QStringList shown;
        for (const Msg::Record &r : s.records) shown << r.text;
        EXPECT_EQ(shown, c.shown);
        // The same through a block that catches everything and shows what it caught.
        Msg::Script t;
        try {
            c.refuse();
        } catch (...) {
            showCaughtError(&w);
        }
        shown.clear();
        for (const Msg::Record &r : t.records) shown << r.text;
        EXPECT_EQ(shown, c.shown);
    }
}

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    KnownScreen::use(RAVOMENDA_SOURCE_DIR);
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The kana tabs are tabs a clerk can hit: each as tall as its text and a
// margin, and wider than its letter (not a strip of letters and bars).
TEST(KanaTabsTest, EachTabHasRoomAroundItsLetter)
{
    QWidget w;
    auto *lay = new QVBoxLayout(&w);
    QTabBar *tabs = KanaTabBar::create();
    lay->addWidget(tabs);
    lay->addStretch(1);
    w.resize(600, 200);
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(tabs->count(), 11);
    const QFontMetrics fm = tabs->fontMetrics();
    EXPECT_GE(tabs->height(), fm.height() + 8);
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect r = tabs->tabRect(i);
        EXPECT_GE(r.width(), fm.horizontalAdvance(tabs->tabText(i)) + 12) << i;
        EXPECT_GE(r.height(), fm.height() + 6) << i;
    }
    // A bar narrower than the eleven tabs (a picker) still reaches the last one.
    std::unique_ptr<QTabBar> narrow(KanaTabBar::create());
    narrow->resize(narrow->sizeHint().width() * 2 / 3, narrow->sizeHint().height());
    narrow->show();
    narrow->setCurrentIndex(narrow->count() - 1);
    QApplication::processEvents();
    EXPECT_TRUE(narrow->rect().contains(narrow->tabRect(narrow->count() - 1)));
}
