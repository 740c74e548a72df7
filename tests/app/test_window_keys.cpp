// The function keys of the area windows after a step that takes the keyboard
// away: the search through the condition dialog, a message box over the
// window, a date typed into the daily control's header. No click in between.
#include "app/TF_main.h"
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_syain_list.h"
#include "core/TDM_trigger.h"
#include "payroll/TDM_db_kyuyo.h"
#include "reports/TDM_db_syukei.h"
#include "results/TDM_db_jisseki.h"
#include "training/Openers.h"
#include "training/TDM_db_kyoiku.h"
#include "platform/DbLogin.h"
#include "platform/Registry.h"
#include "MainWindowFixture.h"
#include "SampleFile.h"
#include "ui/ConditionDialog.h"
#include "ui/Later.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Counts the shortcut events an action receives and keeps them from running
// it: the key reached the action, and nothing else happens.
class ShortcutCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Shortcut) return false;
        ++count;
        return true;
    }
};

// The main window on the demonstration data at its sample date.
class WindowKeys : public MainWindowFixture {
protected:
    WindowKeys() : MainWindowFixture(u"keys"_s, {.connect = false}) {}
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writeStartSettings(sampleFile(u"WINDOWS"_s));
        // The area data modules, as the program makes them at start.
        syukei = std::make_unique<TDM_db_syukei>();
        kansei = std::make_unique<TDM_db_kansei>();
        control::installPickers(*kansei);
        kyoiku = std::make_unique<TDM_db_kyoiku>();
        training::installPickers(*kyoiku);
        jisseki = std::make_unique<TDM_db_jisseki>();
        seikyu = std::make_unique<TDM_db_seikyu>();
        billing::installPickers(*seikyu);
        kyuyo = std::make_unique<TDM_db_kyuyo>();
        trigger = std::make_unique<TDM_trigger>();
        startMainWindow([](TF_main &m) {
            m.SampleFlg = true;
            m.A_ENABLED();   // every right, as for the administrator
        });
    }
    void TearDown() override
    {
        closeMainWindow();
        trigger.reset();
        kyuyo.reset();
        seikyu.reset();
        jisseki.reset();
        kyoiku.reset();
        kansei.reset();
        syukei.reset();
        MainWindowFixture::TearDown();
    }
    // The condition dialog as a clerk uses it: it takes the keyboard, then
    // "抽出実行" is clicked and the main window is active again.
    int runSearch(QDialog *d)
    {
        auto *c = qobject_cast<ConditionDialog *>(d);
        if (!c) return d->result();
        d->show();
        activate(d);
        c->BB_COMMIT->click();
        if (d->isVisible()) d->hide();
        backToMain();
        ++searches;
        return d->result();
    }
    // What the window manager does when a window over the main window closes.
    void backToMain() { activate(w.get()); }
    // The window active, down to the platform's own activation.
    static void activate(QWidget *window)
    {
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitFor([window] {
            return QGuiApplication::focusWindow() == window->windowHandle() && QApplication::activeWindow() == window;
        }, 2000)) << window->objectName().toStdString();
    }

    // The MDI child a main action opens.
    QWidget *openWindow(const QString &mainAction)
    {
        const QList<QMdiSubWindow *> before = w->MdiArea()->subWindowList();
        w->A(mainAction)->trigger();
        for (QMdiSubWindow *sub : w->MdiArea()->subWindowList())
            if (!before.contains(sub)) return sub->widget();
        ADD_FAILURE() << mainAction.toStdString() << " opened no window; enabled: " << w->A(mainAction)->isEnabled()
                      << " children " << w->MdiArea()->subWindowList().size();
        return nullptr;
    }

    // Opens the window of a main action and runs its search through its dialog.
    QWidget *openAndSearch(const QString &mainAction)
    {
        Msg::Script s;
        s.dialog([this](QDialog *d) { return runSearch(d); });
        const int before = searches;
        QWidget *win = openWindow(mainAction);
        if (!win) return nullptr;
        Later::runPending();   // the dialog of the first showing
        if (searches == before) {
            // A list that offers no dialog by itself: its search command (F5).
            for (QAction *a : win->actions())
                if (a->shortcuts().contains(QKeySequence(Qt::Key_F5))) {
                    a->trigger();
                    break;
                }
        }
        Later::runPending();
        EXPECT_GT(searches, before) << mainAction.toStdString();
        settle(win);
        return win;
    }
    // The window's own steps done: enabled, nothing put off; a progress
    // window that closed leaves the main window active, as the window
    // manager makes it.
    void settle(QWidget *win)
    {
        Msg::Script quiet;   // a dialog offered meanwhile is refused
        EXPECT_TRUE(QTest::qWaitFor([win] {
            Later::runPending();
            return win->isEnabled() && Later::pending() == 0;
        }, 5000));
        QApplication::processEvents();
        if (!QApplication::activeWindow()) backToMain();
    }

    // The key as the keyboard gives it: to the focus widget, else the active window.
    static void press(Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        ASSERT_TRUE(target) << "no window has the keyboard";
        QTest::keyClick(target, key);
    }
    // Each key reaches the enabled action of the window that carries it.
    static void expectKeysReach(QWidget *win, const QList<Qt::Key> &keys, const std::string &what)
    {
        for (const Qt::Key key : keys) {
            QAction *target = nullptr;
            for (QAction *a : win->actions())
                if (a->shortcuts().contains(QKeySequence(key))) target = a;
            ASSERT_TRUE(target) << what << " " << QKeySequence(key).toString().toStdString();
            EXPECT_TRUE(target->isEnabled()) << what << " " << target->objectName().toStdString();
            ShortcutCounter counter;
            target->installEventFilter(&counter);
            press(key);
            target->removeEventFilter(&counter);
            EXPECT_EQ(counter.count, 1) << what << " " << QKeySequence(key).toString().toStdString() << " focus: "
                                        << (QApplication::focusWidget()
                                                ? QApplication::focusWidget()->objectName().toStdString() + " in "
                                                      + QApplication::focusWidget()->window()->objectName().toStdString()
                                                      + (QApplication::focusWidget()->isVisible() ? " shown" : " hidden")
                                                : std::string("none"))
                                        << " active: "
                                        << (QApplication::activeWindow()
                                                ? QApplication::activeWindow()->objectName().toStdString()
                                                : std::string("none"));
        }
    }

    std::unique_ptr<TDM_db_syukei> syukei;
    std::unique_ptr<TDM_db_kansei> kansei;
    std::unique_ptr<TDM_db_kyoiku> kyoiku;
    std::unique_ptr<TDM_db_jisseki> jisseki;
    std::unique_ptr<TDM_db_seikyu> seikyu;
    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TDM_trigger> trigger;
    int searches = 0;
};

}

// Every window with a condition dialog: after the search, and again after a
// message box over it closed, its function keys work without a click.
TEST_F(WindowKeys, FunctionKeysWorkAfterTheSearchAndAfterAMessage)
{
    struct Case {
        const char *mainAction;
        QList<Qt::Key> keys;
    };
    const QList<Case> cases = {
        // deployment control
        {"A_KANSEIHYO", {Qt::Key_F5, Qt::Key_F8}},
        {"A_SHIFT", {Qt::Key_F5}},
        {"A_KINMU_YOTEI", {Qt::Key_F5}},
        {"A_KINMUWARI", {Qt::Key_F5, Qt::Key_F8}},
        {"A_KINMUWARI2", {Qt::Key_F5, Qt::Key_F8}},
        {"A_NINZUHYO", {Qt::Key_F5}},
        {"A_HAISYA", {Qt::Key_F5, Qt::Key_F10}},
        {"A_HAISYA_ICHIRAN", {Qt::Key_F5}},
        // results
        {"A_KINMU_JISSEKI", {Qt::Key_F5, Qt::Key_F8}},
        {"A_ZANGYO_KAKUNIN", {Qt::Key_F5, Qt::Key_F8}},
        {"A_TEATE_KAKUNIN", {Qt::Key_F5}},
        {"A_JISSEKI_GENBA", {Qt::Key_F5}},
        {"A_JISSEKI_SYAIN", {Qt::Key_F5}},
        // ledgers
        {"A_GENBA_DAITYO", {Qt::Key_F5}},
        {"A_GENBA_SYUKEI", {Qt::Key_F5, Qt::Key_F10}},
        {"A_TANTO_SYUKEI", {Qt::Key_F5, Qt::Key_F10}},
        // training
        {"A_KYOIKU_J_SYUKEI", {Qt::Key_F2, Qt::Key_F5, Qt::Key_F10}},
        {"A_KYOIKU_J", {Qt::Key_F5}},
        {"A_KYOIKU_K", {Qt::Key_F5}},
        // billing and payroll
        {"A_SEIKYU", {Qt::Key_F5}},
        {"A_NYUKIN", {Qt::Key_F5}},
        {"A_SEIKYU_SEARCH", {Qt::Key_F5}},
        {"A_MISYU", {Qt::Key_F5}},
        {"A_URIAGETYO", {Qt::Key_F5}},
        {"A_NYUKIN_YOTEI", {Qt::Key_F5}},
        {"A_KYUYO", {Qt::Key_F5}},
        {"A_KARIBARAI", {Qt::Key_F5}},
        {"A_KARIBARAI_ZANDAKA", {Qt::Key_F5}},
        {"A_KYUYO_SEARCH", {Qt::Key_F5}},
        {"A_SYAIN_TEATE", {Qt::Key_F5}},
        {"A_SYAIN_KOJO", {Qt::Key_F5}},
        // masters
        {"A_M_SYAIN", {Qt::Key_F5}},
        {"A_SHIKAKUSYA", {Qt::Key_F5}},
        {"A_M_TAI", {Qt::Key_F5}},
        {"A_M_CUSTMOR", {Qt::Key_F5}},
        {"A_M_BASYO", {Qt::Key_F5}},
        {"A_KUJYO", {Qt::Key_F5}},
        {"A_TAIO_RIREKI", {Qt::Key_F5}},
        {"A_M_GENBA", {Qt::Key_F5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mainAction);
        QPointer<QWidget> win = openAndSearch(QString::fromLatin1(c.mainAction));
        ASSERT_TRUE(win) << c.mainAction;
        expectKeysReach(win, c.keys, c.mainAction);

        // A message box over the window takes the keyboard, then closes.
        {
            QMessageBox box(QMessageBox::Information, u"確認"_s, u"確認です。"_s, QMessageBox::Ok, w.get());
            box.show();
            activate(&box);
            box.button(QMessageBox::Ok)->click();
            backToMain();
            settle(win);
        }
        expectKeysReach(win, c.keys, std::string(c.mainAction) + " after a message");
        if (QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(win->parentWidget())) delete sub;
        QApplication::processEvents();
    }
}

// The daily control: a day typed into "稼働日" and Enter, then F8 exports.
TEST_F(WindowKeys, TheDailyControlsKeysWorkAfterADayTypedIntoItsHeader)
{
    QPointer<QWidget> win = openWindow(u"A_D_KANSEI"_s);
    ASSERT_TRUE(win);
    settle(win);
    auto *date = win->findChild<QLineEdit *>(u"E_DATE"_s);
    ASSERT_TRUE(date);
    QTest::mouseClick(date, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([date] { return date->hasFocus(); }, 2000));
    type(date, u"2011/01/21"_s);
    QTest::keyClick(date, Qt::Key_Return);
    settle(win);
    expectKeysReach(win, {Qt::Key_F8}, "A_D_KANSEI after a day typed");
}
