#include "ui/ConditionDialog.h"
#include "ui/FocusWatch.h"
#include "ui/FocusReturn.h"
#include "ui/MdiFront.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// An area window: a grid and an F5 action that works while the focus is inside.
struct AreaWindow : QWidget {
    QTableView *grid = new QTableView;
    QLineEdit *field = new QLineEdit;
    QAction *f5 = new QAction(this);
    MdiFront front{this};
    AreaWindow()
    {
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(field);
        lay->addWidget(grid);
        f5->setShortcut(Qt::Key_F5);
        f5->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(f5);
    }
};

// The main window with two area windows and a field of its own outside them.
struct Main {
    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    QLineEdit *outside = new QLineEdit;
    AreaWindow *one = new AreaWindow, *two = new AreaWindow;
    QMdiSubWindow *subOne = nullptr, *subTwo = nullptr;
    explicit Main(const std::function<void(AreaWindow *)> &install)
    {
        main.setCentralWidget(area);
        main.addToolBar(QStringLiteral("bar"))->addWidget(outside);
        subOne = area->addSubWindow(one);
        subTwo = area->addSubWindow(two);
        main.resize(900, 600);
        main.show();
        QApplication::setActiveWindow(&main);
        install(one);
        install(two);
        QApplication::processEvents();
    }
};

bool focusIn(QWidget *w)
{
    return QTest::qWaitFor([w] {
        QWidget *f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }, 1000);
}

}

// Each way a window gets it: the list windows' call, the grid windows' MdiFront.
TEST(FocusReturn, TheFrontWindowGetsTheKeyboardBackAfterAModalAndFromItsAreaButton)
{
    struct Kind { const char *name; std::function<void(AreaWindow *)> install; };
    const Kind kinds[] = {
        {"list window", [](AreaWindow *w) { FocusReturn::install(w, w->grid); }},
        {"grid window", [](AreaWindow *w) { w->front.attach({}); }},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        Main m(k.install);
        m.area->setActiveSubWindow(m.subOne);
        ASSERT_TRUE(focusIn(m.one));

        // A modal dialog or message over it closes while the focus was outside.
        m.outside->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.outside->hasFocus(); }));
        {
            QDialog box(&m.main);
            box.show();
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        }
        // Activated through the platform, as a desktop does when the box goes.
        m.main.activateWindow();
        ASSERT_TRUE(focusIn(m.one));
        EXPECT_TRUE(m.one->isAncestorOf(QApplication::focusWidget()));
        QSignalSpy fired(m.one->f5, &QAction::triggered);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(fired.size(), 1);

        // The other window brought forward by its area button, the keyboard outside.
        m.outside->setFocus();
        m.area->setActiveSubWindow(m.subTwo);
        ASSERT_TRUE(focusIn(m.two));
        QSignalSpy firedTwo(m.two->f5, &QAction::triggered);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(firedTwo.size(), 1);

        // The control that last had the focus there gets it back.
        m.two->field->setFocus();
        m.outside->setFocus();
        m.area->setActiveSubWindow(m.subOne);
        ASSERT_TRUE(focusIn(m.one));
        m.area->setActiveSubWindow(m.subTwo);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m.two->field->hasFocus(); }, 1000));

        // A window not in front is left alone (the front one's own return done first).
        QApplication::processEvents();
        m.outside->setFocus();
        FocusReturn::restore(m.one);
        QApplication::processEvents();
        EXPECT_TRUE(m.outside->hasFocus());
    }
}

TEST(FocusReturn, AConditionDialogHandsTheKeyboardToItsListWindow)
{
    Main m([](AreaWindow *w) { FocusReturn::install(w, w->grid); });
    m.area->setActiveSubWindow(m.subOne);
    ASSERT_TRUE(focusIn(m.one));
    ConditionDialog conditions({.formName = QStringLiteral("F_test_sql"), .caption = QStringLiteral("抽出条件"),
                                .prompt = QStringLiteral("条件"), .rows = {}},
                               m.one);
    m.outside->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.outside->hasFocus(); }));
    Msg::Script s;
    s.dialog([](QDialog *) { return int(QDialog::Accepted); });
    conditions.Execute();
    EXPECT_TRUE(focusIn(m.one));
}

namespace {

// A window that watches the focus and records a slot run while it is being
// destroyed (its own destructor done, its children going).
struct Watcher : QDialog {
    static inline const Watcher *going = nullptr;
    static inline int slotsWhileGoing = 0;
    QLineEdit *field = new QLineEdit(this);
    explicit Watcher(bool watched)
    {
        const auto slot = [this] {
            if (going == this) ++slotsWhileGoing;
        };
        if (watched) watch.start(this, slot);
        else QObject::connect(qApp, &QApplication::focusChanged, this, slot);
    }
    ~Watcher() override { going = this; }
    FocusWatch watch;
};

}

// A window destroyed while a child of its own holds the focus: the focus
// moves as the children go, and a focus slot of a watch held by the window
// no longer runs then (a plain connection does, on a window half gone).
TEST(FocusWatchTest, NoSlotRunsOnAWindowBeingDestroyed)
{
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "FocusWatch" : "plain connection");
        Watcher::slotsWhileGoing = 0;
        auto *w = new Watcher(watched);
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->field->hasFocus(); }));
        delete w;
        EXPECT_EQ(Watcher::slotsWhileGoing, watched ? 0 : 1);
        Watcher::going = nullptr;
    }
}

namespace {

// A cell editor that stays open while another window has the keys.
struct KeptOpen : QStyledItemDelegate {
    bool eventFilter(QObject *o, QEvent *e) override
    {
        return e->type() == QEvent::FocusOut ? false : QStyledItemDelegate::eventFilter(o, e);
    }
};

// A dialog with a box first in its tab order and a grid below it.
struct BoxAndGrid : QDialog {
    QLineEdit *box = new QLineEdit;
    QTableView *grid = new QTableView;
    QStandardItemModel model{3, 2};
    KeptOpen delegate;
    BoxAndGrid()
    {
        grid->setItemDelegate(&delegate);
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(box);
        lay->addWidget(grid);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) model.setItem(r, c, new QStandardItem(QString::number(r * 2 + c)));
        grid->setModel(&model);
        grid->setEditTriggers(QAbstractItemView::EditKeyPressed);
        resize(400, 300);
    }
    // A cell of the second line open for typing, holding the keys.
    QWidget *openCell()
    {
        grid->setFocus();
        grid->setCurrentIndex(model.index(1, 1));
        grid->edit(model.index(1, 1));
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
};

}

// Whatever goes while a box stands over the window (the cell editor it was
// typing in closed under a code list) or as the keys are in it (an editor
// hidden), the keys go back to the grid with its frame on the cell, never
// to the window's first box; a box that still stands gets them back.
TEST(KeysOwner, TheKeysGoBackToThePlaceThatHadThemWhenItWent)
{
    FocusReturn::keepEverywhere();
    enum class Went { EditorClosedUnderABox, EditorHiddenWhileTyping, NothingWent };
    for (const Went went : {Went::EditorClosedUnderABox, Went::EditorHiddenWhileTyping, Went::NothingWent}) {
        SCOPED_TRACE(int(went));
        BoxAndGrid w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QPointer<QWidget> editor = w.openCell();
        ASSERT_TRUE(editor && w.grid->viewport()->isAncestorOf(editor));
        if (went == Went::EditorHiddenWhileTyping) {
            // Hidden by the program while the keys are in it.
            editor->hide();
        } else {
            // A box over the window; the editor closes while it stands.
            auto over = std::make_unique<QDialog>(&w);
            over->setWindowModality(Qt::ApplicationModal);
            over->show();
            over->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&over] { return over->isActiveWindow(); }));
            if (went == Went::EditorClosedUnderABox) {
                emit w.delegate.closeEditor(editor, QAbstractItemDelegate::NoHint);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                ASSERT_FALSE(editor);
            }
            over.reset();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&w] { return w.isActiveWindow(); }));
        }
        QApplication::processEvents();
        QWidget *f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        if (went == Went::NothingWent) {
            EXPECT_EQ(f, editor.data());
            continue;
        }
        EXPECT_EQ(f, w.grid) << f->metaObject()->className();
        EXPECT_EQ(w.grid->currentIndex().column(), 1);
    }
}
