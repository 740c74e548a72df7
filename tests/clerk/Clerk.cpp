#include "Clerk.h"
#include "Expectation.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbQuery.h"
#include "support/WindowManager.h"
#include "ui/DbControls.h"
#include "ui/DetailGrid.h"
#include "ui/GridPress.h"
#include "ui/Later.h"
#include "ui/MessageStand.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace clerk {

namespace {

// --- What a failing run leaves behind, also when the program dies or hangs.

std::mutex journalLock;
std::string journalText;                 // the steps of the run going on
std::atomic<qint64> stepStarted{0};      // ms since the epoch; 0: no step running
std::atomic<bool> watching{false};
int journalFile = -1;                    // every line also written here as it comes (-1: none)

void toJournalFile(const std::string &text)
{
    if (journalFile < 0) return;
    ssize_t ignored = ::write(journalFile, text.data(), text.size());
    (void)ignored;
}

void writeJournal(const char *why)
{
    const std::string head = std::string("\n=== random clerk: ") + why + " ===\n";
    ssize_t ignored = ::write(2, head.data(), head.size());
    ignored = ::write(2, journalText.data(), journalText.size());
    (void)ignored;
    toJournalFile(head);
}

extern "C" void onFatalSignal(int sig)
{
    writeJournal(sig == SIGSEGV ? "the program crashed (SIGSEGV)" : "the program died");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A step that never returns (a message that keeps coming, a loop) ends the
// program with the steps written out.
void startWatchdog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::signal(SIGSEGV, onFatalSignal);
        std::signal(SIGABRT, onFatalSignal);
        std::thread([] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                const qint64 started = stepStarted.load();
                if (started && nowMs() - started > 30000) {
                    writeJournal("a step did not end within 30 s (the program hangs)");
                    ::_exit(3);
                }
            }
        }).detach();
    });
}

// --- Offscreen there is no window manager: the clerk plays the part of one
// the program meets. As a modal window (a box, a list) closes while it is
// active (or nothing is), the window it belongs to is activated again; one
// of no window's, the window it stood over, or the window under that one
// when it is a tool window (openbox passes over a tool window).

class WindowManagerStandIn : public QObject {
public:
    WindowManagerStandIn() { qApp->installEventFilter(this); }
    ~WindowManagerStandIn() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !w->isWindow() || !w->isModal()) return false;
        if (e->type() == QEvent::Show) {
            m_under.insert(w, QApplication::activeWindow());
            return false;
        }
        QPointer<QWidget> under = m_under.take(w);
        QWidget *active = QApplication::activeWindow();
        if (active && active != w) return false;
        if (w->parentWidget()) under = w->parentWidget()->window();
        else if (under && under->windowType() == Qt::Tool && under->parentWidget()) under = under->parentWidget()->window();
        if (under && under->isVisible()) QApplication::setActiveWindow(under);
        return false;
    }

private:
    QHash<const QObject *, QPointer<QWidget>> m_under;
};

// --- Rows by the dataset's own identity (the index into its rows), never by value.

struct Line {
    int index = -2;             // into rows(); -1: the unposted new row; -2: none
    size_t rows = 0;            // rows() then: an index stays valid while rows are only added
    const void *data = nullptr;
    QVector<QVariant> values;   // the row's values then, to follow it past a row taken out
};

Line lineAt(const ds::ClientDataSet &d, int pos)
{
    Line l;
    l.rows = d.rows().size();
    l.data = d.rows().data();
    if (pos < 0 || pos >= d.visibleRowCount()) return l;
    for (size_t i = 0; i < d.rows().size(); ++i)
        if (d.positionOfRow(int(i)) == pos) {
            l.index = int(i);
            l.values = d.rows()[i].cur;
            return l;
        }
    l.index = -1;
    return l;
}

// The line's index into rows() now: the same while rows were only added; one
// less or the same after a new row before it was taken out (told by its
// values); -3 when the rows were read again or it cannot be told.
int indexNow(const ds::ClientDataSet &d, const Line &l)
{
    if (l.index < 0) return l.index;
    const size_t n = d.rows().size();
    if (n == l.rows && d.rows().data() != l.data) return -3;   // read again
    if (n >= l.rows) return l.index;
    if (n + 1 != l.rows) return -3;
    const bool here = size_t(l.index) < n && d.rows()[size_t(l.index)].cur == l.values;
    const bool below = l.index > 0 && d.rows()[size_t(l.index - 1)].cur == l.values;
    if (here == below) return -3;
    return here ? l.index : l.index - 1;
}

// The visible position of a line now (-1: it went; -3: cannot be told).
int positionOf(const ds::ClientDataSet &d, const Line &l)
{
    int i = indexNow(d, l);
    // The new line posted: the last of the rows (a newer line may be open below it).
    if (i == -1 && d.rows().size() == l.rows + 1) i = int(l.rows);
    if (i >= 0) return d.positionOfRow(i);
    if (i == -1 && d.state() == ds::DataSetState::Insert && d.rows().size() == l.rows)
        for (int p = 0; p < d.visibleRowCount(); ++p)
            if (lineAt(d, p).index == -1) return p;
    return i == -3 ? -3 : -1;
}

QString lineName(const Line &l)
{
    return l.index == -1 ? u"the new line"_s : l.index == -2 ? u"no line"_s : u"row #%1"_s.arg(l.index);
}

// --- Widgets.

QList<TMultiTitleRxDBGrid *> gridsOf(QWidget *w)
{
    QList<TMultiTitleRxDBGrid *> out;
    for (TMultiTitleRxDBGrid *g : w->findChildren<TMultiTitleRxDBGrid *>())
        if (w->isAncestorOf(g) && g->isVisible() && g->DataSet() && g->DataSet()->isActive()
            && g->viewport()->width() > 10 && g->viewport()->height() > 10)
            out << g;
    return out;
}

TMultiTitleRxDBGrid *gridOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *g = qobject_cast<TMultiTitleRxDBGrid *>(w)) return g;
    return nullptr;
}

// The open cell editor of a grid (null: none).
QWidget *editorOf(TMultiTitleRxDBGrid *g)
{
    QWidget *f = QApplication::focusWidget();
    if (!f || f == g || !g->isAncestorOf(f)) return nullptr;
    if (!g->currentIndex().isValid()) return nullptr;
    return g->indexWidget(g->currentIndex()) ? f : nullptr;
}

QString editorText(QWidget *e)
{
    if (auto *l = qobject_cast<QLineEdit *>(e)) return l->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(e)) return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(e)) return t->toPlainText();
    for (QLineEdit *l : e->findChildren<QLineEdit *>()) return l->text();
    return {};
}

QString describe(const QWidget *w)
{
    if (!w) return u"nothing"_s;
    QString n = w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + (n.isEmpty() ? QString() : u" "_s + n);
}

QString fieldOf(TMultiTitleRxDBGrid *g, int column)
{
    ds::Field *f = g->FieldOf(column);
    return f ? f->name() : QString();
}

bool isNumber(const ds::Field *f)
{
    return f && (f->type() == ds::FieldType::Integer || f->type() == ds::FieldType::Float);
}

// The message texts by which a cell refuses what was typed.
bool isRefusal(const QString &text)
{
    static const char *marks[] = {"までの値を入力してください", "の値として正しくありません", "入力された文字が長すぎます",
                                  "日付として認識できません", "時刻として正しくありません", "範囲"};
    for (const char *m : marks)
        if (text.contains(QString::fromUtf8(m))) return true;
    return false;
}

// --- The stored rows, read back with SQL.


// Per table: rows whose must-hold columns are empty, rows with an amount past
// the range, and a fingerprint of every value.
struct TableState {
    QHash<QString, qint64> empty;      // by column
    QHash<QString, qint64> pastRange;  // by column
    QString print;
};

class Store {
public:
    void watch(const QString &table, const QStringList &must)
    {
        if (!m_tables.contains(table)) {
            const QList<Column> columns = columnsOf(table);
            if (columns.isEmpty()) return;   // no such table
            m_tables[table].columns = columns;
        }
        m_known = false;
        Watched &w = m_tables[table];
        for (const QString &c : must)
            if (!w.must.contains(c) && std::any_of(w.columns.begin(), w.columns.end(), [&c](const Column &x) { return x.name == c; }))
                w.must << c;
    }
    QStringList tables() const { return m_tables.keys(); }

    TableState read(const QString &table) const
    {
        const Watched &w = m_tables[table];
        QStringList parts{u"COUNT(*)"_s};
        for (const QString &c : w.must) parts << u"SUM(IIF(\"%1\" IS NULL, 1, 0))"_s.arg(c);
        QList<QString> amounts;
        for (const Column &c : w.columns)
            if (c.amount) {
                amounts << c.name;
                parts << u"SUM(IIF(ABS(\"%1\") > 9999999999, 1, 0))"_s.arg(c.name);
            }
        for (const Column &c : w.columns)
            if (!c.blob) parts << u"SUM(MOD(COALESCE(HASH(\"%1\"), 7), 1000003))"_s.arg(c.name);
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT %1 FROM \"%2\""_s.arg(parts.join(u", "_s), table));
        q.exec();
        TableState s;
        if (!q.next()) return s;
        int i = 1;
        for (const QString &c : w.must) s.empty[c] = q.value(i++).toLongLong();
        for (const QString &c : amounts) s.pastRange[c] = q.value(i++).toLongLong();
        QStringList print;
        for (const QVariant &v : q.row()) print << v.toString();
        s.print = print.join(u","_s);
        return s;
    }
    // Every watched table. The tables are read again only when a record was
    // written since the last reading, or a transaction was open then or now.
    QHash<QString, TableState> readAll()
    {
        const bool open = DM_db_m->SQLC_DB.inTransaction();
        const QString w = writes();
        if (m_known && !w.isEmpty() && !open && !m_knownOpen && w == m_knownWrites) return m_states;
        QHash<QString, TableState> out;
        for (auto it = m_tables.begin(); it != m_tables.end(); ++it) out[it.key()] = read(it.key());
        m_states = out;
        m_known = true;
        m_knownOpen = open;
        m_knownWrites = w;
        return out;
    }

private:
    // The program's attachment and the records inserted, updated and deleted
    // through it since it was opened.
    static QString writes()
    {
        fb::Query q(DM_db_m->SQLC_DB,
                    u"SELECT A.MON$ATTACHMENT_ID, R.MON$RECORD_INSERTS + R.MON$RECORD_UPDATES + R.MON$RECORD_DELETES"
                    " FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID"
                    " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"_s);
        q.exec();
        return q.next() ? q.value(0).toString() + u':' + q.value(1).toString() : QString();
    }

    struct Watched {
        QList<Column> columns;
        QStringList must;
    };
    QHash<QString, Watched> m_tables;
    QHash<QString, TableState> m_states;
    bool m_known = false, m_knownOpen = false;
    QString m_knownWrites;
};

// --- The clerk.

enum class Act { Press, DoubleClick, Wheel, Key, Type, Button, SaveKey, Tab, Filter, Box };

struct Typed {
    QPointer<TMultiTitleRxDBGrid> grid;
    Line line;
    int column = -1;
    QString field, token;
    bool number = false;
    bool code = false;
    bool unknown = false;   // a code its list does not hold, in a code cell
};

// The cell the clerk typed into last, as it sees it (the frame), and what
// the clerk expected of it before.
struct Pending {
    QPointer<ds::ClientDataSet> data;
    quint64 id = 0;
    ds::Field *field = nullptr;
    std::optional<Expectation::Cell> before;
    QPointer<TMultiTitleRxDBGrid> grid;   // the grid of the cell (null: a field of the head)
    int column = -1;
};

// The cell's editor is still open in its grid: what was typed there is written when it closes.
bool stillOpen(const Pending &p)
{
    if (!p.grid || !p.data || !p.grid->isVisible() || p.grid->DataSet() != p.data.data()) return false;
    const int pos = p.data->positionOfId(p.id);
    return pos >= 0 && p.grid->indexWidget(p.grid->model()->index(pos, p.column)) != nullptr;
}

class Clerk {
public:
    Clerk(const Workplace &place, unsigned seed, int steps)
        : m_place(place), m_seed(seed), m_steps(steps), m_rng(seed),
          m_expect({.computed = place.computed, .owners = place.owners, .ownerNow = place.ownerNow, .follows = place.follows,
                    .replacedByKey = place.replacedByKey})
    {
    }

    Outcome run()
    {
        startWatchdog();
        if (qEnvironmentVariableIsSet("CLERK_FOCUSLOG"))
            QObject::connect(qApp, &QApplication::focusChanged, [](QWidget *o, QWidget *n) {
                std::printf("  focus %s/%s -> %s/%s\n", o ? o->metaObject()->className() : "-", o ? qPrintable(o->objectName()) : "",
                            n ? n->metaObject()->className() : "-", n ? qPrintable(n->objectName()) : "");
            });
        journal(u"seed %1, window %2, %3 steps"_s.arg(m_seed).arg(m_place.name).arg(m_steps));
        journal(u"replay: CLERK_SEED=%1 CLERK_SEEDS=1 CLERK_STEPS=%2 CLERK_WINDOWS=%3"_s.arg(m_seed).arg(m_steps).arg(m_place.name));
        Msg::Script outside;   // nothing modal ever blocks, also between steps
        std::optional<WindowManagerStandIn> standIn;
        if (!WindowManager::present()) standIn.emplace();
        open();
        for (m_step = 1; m_step <= m_steps && !m_out.failed; ++m_step) {
            if (!m_home || !m_home->isVisible()) {
                open();
                if (!m_home) break;
            }
            stepStarted = nowMs();
            step();
            stepStarted = 0;
            if (!outside.records.isEmpty() && !m_out.failed)
                fail(u"a message came with no step of the clerk: 「%1」"_s.arg(outside.records.first().text));
        }
        m_out.stepsRun = m_step - 1;
        closeAll();
        std::lock_guard lock(journalLock);
        journalText.clear();
        return m_out;
    }

private:
    // --- the run

    void journal(const QString &line)
    {
        m_out.steps << line;
        static const bool aloud = qEnvironmentVariableIsSet("CLERK_JOURNAL");   // every step as it goes
        if (aloud) std::printf("%s\n", line.toLocal8Bit().constData());
        std::lock_guard lock(journalLock);
        journalText += line.toStdString() + "\n";
        toJournalFile(line.toStdString() + "\n");
    }
    // The step under way, written out only if the program dies in it.
    static void doing(const QString &what)
    {
        std::lock_guard lock(journalLock);
        journalText += "   under way: " + what.toStdString() + "\n";
        toJournalFile("   under way: " + what.toStdString() + "\n");
    }
    void fail(const QString &fault)
    {
        if (m_out.failed) return;
        m_out.failed = true;
        m_out.fault = u"step %1: %2"_s.arg(m_step).arg(fault);
        // A fault found before its step was written: the step first.
        if (!m_stepDone.isEmpty())
            journal(u"%1. %2%3"_s.arg(m_step).arg(std::exchange(m_stepDone, QString()),
                                                  m_stepScript && !m_stepScript->records.isEmpty() ? u" | "_s + said(*m_stepScript) : QString()));
        journal(u"FAULT at step %1: %2"_s.arg(m_step).arg(fault));
    }

    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }
    template <class T> const T &oneOf(const QList<T> &l) { return l[pick(int(l.size()))]; }

    void open()
    {
        closeAll();
        Msg::Script s;
        m_home = m_place.open();
        settle();
        if (!m_home) {
            fail(u"the window did not open"_s);
            return;
        }
        journal(u"-- opened %1"_s.arg(m_home->windowTitle()));
        m_typed.reset();
        m_pending.reset();
        m_leftOpen.clear();
        m_typedCells.clear();
        // The window went: what its lines held unsaved went with it.
        m_expect.setLeftOpen({});
        if (const QString lost = m_expect.forgetGivenUp(std::nullopt); !lost.isEmpty()) fail(lost);
        learnWindow(m_home);
        // What the data held before the clerk's first save, table by table.
        for (const QString &t : m_store.tables())
            if (!m_baseline.contains(t)) m_baseline[t] = m_store.read(t);
    }
    void closeAll()
    {
        if (!m_home) return;
        Msg::Script s;
        // A window of the main window's area goes with its frame.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(m_home->parentWidget())) delete frame;
        else delete m_home.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    // The grids' tables and the codes their key columns show.
    void learnWindow(QWidget *w)
    {
        for (const QString &t : m_place.tables) {
            m_store.watch(t, mustOf(t));
            m_expect.watch(t);
        }
        followGrids();
        for (TMultiTitleRxDBGrid *g : w->findChildren<TMultiTitleRxDBGrid *>()) {
            ds::ClientDataSet *d = g->DataSet();
            if (!d || !d->provider() || d->provider()->tableName().isEmpty()) continue;
            const QString table = d->provider()->tableName().toUpper();
            QStringList must = mustOf(table);
            for (ds::Field *f : d->fields())
                if (f->isRequired() && f->kind() == ds::FieldKind::Data) must << f->name();
            m_store.watch(table, must);
            m_expect.follow(d);
            auto *dg = qobject_cast<DetailGrid *>(g);
            if (!dg || !d->isActive()) continue;
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                const QString field = fieldOf(g, c);
                if (field.isEmpty() || !dg->isKeyColumn(field)) continue;
                QStringList &codes = m_codes[field];
                for (int r = 0; r < g->model()->rowCount() && codes.size() < 30; ++r) {
                    const QString code = g->model()->index(r, c).data().toString();
                    if (!code.isEmpty() && !codes.contains(code)) codes << code;
                }
            }
        }
        for (auto it = m_place.codes.begin(); it != m_place.codes.end(); ++it)
            for (const QString &c : it.value())
                if (!m_codes[it.key()].contains(c)) m_codes[it.key()] << c;
    }
    QStringList mustOf(const QString &table) const
    {
        QStringList out;
        for (const QString &m : m_place.lineMusts)
            if (m.section(u'.', 0, 0) == table) out << m.section(u'.', 1);
        return out;
    }

    // Events run as the clerk waits a moment; what the windows put off runs now.
    static void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            Later::runPending();
        }
    }

    // Under a window manager what a step asked of it (an activation, a box or
    // a list closing and the program giving the activation back) comes a
    // moment later: the clerk waits until the window manager has dealt with
    // all that was asked of it and the program asks nothing more.
    static void settleWindows()
    {
        if (!WindowManager::present()) return;
        for (int round = 0; round < 20; ++round) {
            settle();
            const QPointer<QWidget> active = QApplication::activeWindow(), keys = QApplication::focusWidget();
            if (!WindowManager::sync()) return;
            settle();
            if (QApplication::activeWindow() == active && QApplication::focusWidget() == keys) return;
        }
    }

    // The clerk's windows: the window worked in and the windows it opened (a
    // 手当 window), each with its grids.
    QList<QWidget *> windows() const
    {
        QList<QWidget *> out;
        if (!m_home) return out;
        out << m_home.data();
        for (QWidget *w : m_home->findChildren<QWidget *>())
            if (w->isWindow() && w->isVisible() && !out.contains(w) && !gridsOf(w).isEmpty()) out << w;
        return out;
    }
    QWidget *activeWindow() const
    {
        QWidget *a = QApplication::activeWindow();
        const QList<QWidget *> all = windows();
        for (QWidget *w : all)
            if (w->window() == a) return w;
        return all.isEmpty() ? nullptr : all.first();
    }
    // The window a press goes to: mostly the active one, sometimes the one above or beside it.
    QWidget *targetWindow()
    {
        const QList<QWidget *> all = windows();
        QWidget *a = activeWindow();
        if (all.size() > 1 && chance(0.25)) return all[pick(int(all.size()))];
        return a;
    }
    // A press on another window activates it first. Under a window manager
    // the press is a real one, on the window's frame, and the window manager
    // activates the window (or the program keeps another one active: a
    // refused place there holds the keys). Offscreen there is no window
    // manager: the clerk plays one.
    // False when the window left wrote a place whose code list came up and
    // was left: that list took the press (a modal window blocks it under a
    // window manager), and the hand goes no further.
    bool activate(QWidget *w)
    {
        w = w->window();
        m_actWindow = w;
        if (QApplication::activeWindow() == w) return true;
        const bool leftBefore = m_listLeft || m_boxListLeft;
        if (WindowManager::present()) {
            m_windowsAsked = true;
            const bool active = WindowManager::activateByPress(w);
            settleWindows();
            if (!active)
                m_notes << u"a press on the frame of %1 left %2 active"_s.arg(
                    w->windowTitle(), QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : u"nothing"_s);
        } else {
            QApplication::setActiveWindow(w);
            settle();
        }
        return leftBefore || !(m_listLeft || m_boxListLeft);
    }
    static QString listTookPress() { return u" (a code list came up as the window was left, and took the press)"_s; }

    // The window a gesture goes on is active again after a box stood over it
    // (the program gives the activation back; a press there gives it too).
    void reactivate(QWidget *w)
    {
        w = w->window();
        if (!w->isVisible() || QApplication::activeWindow() == w || QApplication::activeModalWidget()) return;
        if (WindowManager::present()) {
            settleWindows();
            if (QApplication::activeWindow() == w) return;
        }
        activate(w);
    }

    // --- one step

    struct Watch {
        QPointer<TMultiTitleRxDBGrid> grid;
        Line pressed, before;
        QString pressedText;
        bool check = false;
        bool editing = false;   // a cell of a grid was open at the press
        bool twice = false;
        QString field;          // of the column pressed
        // The lines were read again during the gesture: a double click's own
        // action (a row copied in), which places the cursor as it says.
        std::shared_ptr<bool> reread = std::make_shared<bool>(false);
        QMetaObject::Connection rereading;
    };

    void step()
    {
        // A moment between two actions: what the windows put off runs first.
        settle();
        if (m_place.busy && m_place.busy()) (void)QTest::qWaitFor([this] { return !m_place.busy(); }, 3000);
        Msg::Script script;
        for (int i = 0; i < 3; ++i) script.answer(oneOf(QList<Msg::Answer>{Msg::Yes, Msg::Yes, Msg::No, Msg::Cancel}));
        for (int i = 0; i < 3; ++i)
            script.dialog([this](QDialog *d) { return answerDialog(d); });
        const bool standing = chance(0.5);
        Msg::setStanding(standing);
        // A message that keeps coming inside the step: stop standing so the step can end.
        QTimer loopGuard;
        loopGuard.setInterval(10);
        QObject::connect(&loopGuard, &QTimer::timeout, [&script] {
            if (script.records.size() > 10) Msg::setStanding(false);
        });
        loopGuard.start();

        const Act act = chooseAct();
        m_buttonPressed.clear();
        m_listLeft.reset();
        m_boxListLeft.reset();
        m_boxTyped.reset();
        m_choiceWithoutKeys = false;
        m_actWindow = QApplication::activeWindow();
        m_notes.clear();
        m_windowsAsked = false;
        m_lastKey = Qt::Key_unknown;
        // Where the keys are as the step starts, and which window is active.
        const QPointer<QWidget> keysBefore = QApplication::focusWidget();
        const QPointer<QWidget> activeBefore = QApplication::activeWindow();
        const bool maySave = act == Act::Button || act == Act::SaveKey || act == Act::Key;
        // Any step may store (a window left, a page changed): the store is read before each.
        const QHash<QString, TableState> before = m_store.readAll();
        m_stepGrid = gridOf(QApplication::focusWidget());
        Watch watch;
        QString did;
        switch (act) {
        case Act::Press: did = press(watch, false); break;
        case Act::DoubleClick: did = press(watch, true); break;
        case Act::Wheel: did = wheel(); break;
        case Act::Key: did = key(); break;
        case Act::Type: did = type(); break;
        case Act::Button: did = button(); break;
        case Act::SaveKey: did = saveKey(); break;
        case Act::Tab: did = tab(); break;
        case Act::Filter: did = filter(); break;
        case Act::Box: did = box(); break;
        }
        settle();
        m_stepDone = did;
        m_stepScript = &script;
        // What the window manager does as windows come and go (a box or a
        // list standing, a window opened or closed, the program asking for
        // the activation) comes before the checks.
        if (m_windowsAsked || act == Act::Button || !script.records.isEmpty()) settleWindows();
        // A code list left by Esc: the keys are in the cell it came from, and
        // the clerk types the code he meant at once.
        const bool typedOn = m_listLeft && !did.isEmpty() && !saidRefusal(script) && checkListLeft();
        if (typedOn) {
            const QString then = type();
            if (!then.isEmpty()) did += u" | Esc, then at once: "_s + then;
            settle();
        }
        // A box's code list left by Esc: the same, the box's own way (a run
        // kept from before types nothing then).
        if (m_boxListLeft && !m_listLeft && !did.isEmpty() && !m_out.failed && !saidRefusal(script) && checkBoxListLeft()
            && m_place.asNow) {
            m_boxTyped.reset();
            const QString then = typeIntoBoxLeft();
            if (!then.isEmpty()) did += u" | Esc, then at once: "_s + then;
            settle();
        }
        loopGuard.stop();
        Msg::setStanding(false);
        m_stepDone.clear();
        m_stepScript = nullptr;
        m_out.messages += int(script.records.size());
        journal(u"%1. %2%3%4%5"_s.arg(m_step).arg(did, standing ? u" (boxes stand)"_s : QString(),
                                                  script.records.isEmpty() ? QString() : u" | "_s + said(script),
                                                  m_notes.isEmpty() ? QString() : u" ("_s + m_notes.join(u"; "_s) + u")"_s));
        followGrids();
        leftOpen();
        if (did.isEmpty()) {
            if (!m_out.failed) checkStore(before, false, false, false);
            return;
        }

        checkMessagesOnce(script);
        checkNoLineMoved(script);
        checkKeys(act, script, watch, keysBefore, activeBefore);
        if (m_place.showsItsRows && m_home && m_home->isVisible() && !m_out.failed)
            if (const QString wrong = m_place.showsItsRows(m_home); !wrong.isEmpty()) fail(wrong);
        if (act == Act::Key && m_lineKey) checkOpenCellIsCurrent();
        const bool refused = std::any_of(script.records.begin(), script.records.end(),
                                         [](const Msg::Record &r) { return r.kind == Msg::Record::Message && isRefusal(r.text); });
        QObject::disconnect(watch.rereading);
        if (watch.grid) pressRules(watch);
        if (watch.check && !*watch.reread) checkPress(watch, script, refused);
        if (refused) refusedPending();
        checkTyped(script, act, did);
        checkBoxTyped(script);
        if (!m_out.failed) checkStore(before, refused, maySave, saveReported(act, script, refused));
        if (!m_out.failed && m_place.storedRule)
            if (const QString wrong = m_place.storedRule(); !wrong.isEmpty()) fail(wrong);
        // 中止 is the way out: confirmed, it closes the window whatever a cell
        // said as the window was activated for the press.
        const bool wayOut = m_buttonPressed == u"A_CANCEL"_s || m_buttonPressed == u"BB_CANCEL"_s;
        if (refused && (act == Act::Button || act == Act::SaveKey) && !wayOut && !m_out.failed && (!m_home || !m_home->isVisible()))
            fail(u"a cell was refused, yet the window closed"_s);
        if (!script.records.isEmpty() && !m_out.failed) idle();
    }

    // What the step's messages said and how they were answered, and the dialogs it met.
    static QString said(const Msg::Script &script)
    {
        QStringList out;
        for (const Msg::Record &r : script.records)
            out << (r.kind == Msg::Record::Dialog ? u"[%1]"_s.arg(r.text) : u"「%1」→%2"_s.arg(r.text).arg(int(r.answer)));
        return out.join(u" "_s);
    }

    static bool saidRefusal(const Msg::Script &script)
    {
        return std::any_of(script.records.begin(), script.records.end(),
                           [](const Msg::Record &r) { return r.kind == Msg::Record::Message && isRefusal(r.text); });
    }

    // The clerk's windows hold w.
    bool ours(const QWidget *w) const
    {
        if (!w) return false;
        const QList<QWidget *> all = windows();
        return std::any_of(all.begin(), all.end(), [w](QWidget *x) { return x->window() == w->window(); });
    }

    // Where the keys are after a step: in the grid they were in (or the
    // grid pressed), unless the step moved them on purpose (a button, a page
    // tab, a list box of the head, Tab, another window) or a refusal holds
    // them on the refused place. Never nowhere, never another box.
    void checkKeys(Act act, const Msg::Script &script, const Watch &watch, const QPointer<QWidget> &keysBefore,
                   const QPointer<QWidget> &activeBefore)
    {
        if (m_out.failed || !m_home || !m_home->isVisible()) return;
        // A refusal said by a write holds the keys on the place refused,
        // whatever asked for the write (what took the keys does nothing). A
        // save refused takes them to what it names (a date box of the head, a
        // line), never to a button or nowhere.
        const bool save = act == Act::SaveKey || m_buttonPressed == u"A_COMMIT"_s || m_buttonPressed == u"BB_COMMIT"_s;
        if (saidRefusal(script)) {
            QWidget *f = QApplication::focusWidget();
            if (save && f && !qobject_cast<QAbstractButton *>(f)) return;
            if (!m_choiceWithoutKeys) checkRefusedPlace();
            return;
        }
        QWidget *active = QApplication::activeWindow();
        if (!active || !ours(active) || active != activeBefore.data()) return;
        QWidget *f = QApplication::focusWidget();
        if (!f) return fail(u"the keys went nowhere: nothing in %1 holds them"_s.arg(active->windowTitle()));
        // A window of the program's own opened by the step (an editor, not a
        // code list) leaves the keys where its work leads.
        const bool ownWindow = std::any_of(script.records.begin(), script.records.end(), [](const Msg::Record &r) {
            return r.kind == Msg::Record::Dialog && !r.text.endsWith(u"_list"_s);
        });
        // A double click that places at once may take the keys to what it placed.
        const bool placed = act == Act::DoubleClick && watch.grid
                            && std::any_of(m_place.storedAtOnce.begin(), m_place.storedAtOnce.end(),
                                           [&watch](const Workplace::StoredAtOnce &a) { return a.grid == watch.grid->objectName(); });
        const bool moved = act == Act::Button || act == Act::Tab || act == Act::Filter || act == Act::Box || ownWindow || placed
                           || (act == Act::Key && (m_lastKey == Qt::Key_Tab || m_lastKey == Qt::Key_Backtab));
        if (moved) return;
        // A save refused with a warning may take the keys to what it names
        // (a box, a line of a grid), never to a button or nowhere.
        const bool saveRefused = save && std::any_of(script.records.begin(), script.records.end(), [](const Msg::Record &r) {
                                        return r.kind == Msg::Record::Message
                                               && (r.icon == Msg::IconWarning || r.icon == Msg::IconError);
                                    });
        if (saveRefused && !qobject_cast<QAbstractButton *>(f)) return;
        // A warning said by a write holds the keys on the place refused: the
        // open cell or the box typed in.
        const bool warned = std::any_of(script.records.begin(), script.records.end(), [](const Msg::Record &r) {
            return r.kind == Msg::Record::Message && (r.icon == Msg::IconWarning || r.icon == Msg::IconError);
        });
        TMultiTitleRxDBGrid *cellOf = gridOf(f);
        if (warned && refusedPlace(f).isEmpty()) return;
        // A box's code list left by Esc holds the keys in the box (checked as it was left).
        if (m_boxListLeft && m_boxListLeft->box && f == m_boxListLeft->box) return;
        TMultiTitleRxDBGrid *expected = gridOf(keysBefore);
        if (act == Act::Press || act == Act::DoubleClick) expected = watch.grid;
        // The press wrote a cell left open, whose code list was left: the
        // keys stay in the grid pressed or go back to that cell.
        if (m_listLeft && m_listLeft->grid && (act == Act::Press || act == Act::DoubleClick)
            && (f == m_listLeft->grid || m_listLeft->grid->isAncestorOf(f)))
            return;
        if (!expected || !expected->isVisible() || expected->focusPolicy() == Qt::NoFocus || expected->window() != active)
            return;
        if (f == expected || expected->isAncestorOf(f)) return;
        const QString to = cellOf && f != cellOf ? u"%1 (a cell of %2)"_s.arg(describe(f), describe(cellOf)) : describe(f);
        fail(u"the keys went to %1 in %2, away from %3 where the clerk was"_s.arg(to, active->windowTitle(), describe(expected)));
    }

    // Whether the keys are on a place a refusal holds them on: the open
    // editor of a cell the clerk typed into, or a box holding text not written.
    // Empty when they are; else where they are.
    QString refusedPlace(QWidget *f) const
    {
        if (!f) return u"nowhere"_s;
        if (auto *c = dynamic_cast<DataControl *>(f)) {
            if (c->isDirty()) return {};
            return u"the box %1, which holds no text refused"_s.arg(describe(f));
        }
        TMultiTitleRxDBGrid *g = gridOf(f);
        // A box of the window's own (a date of the head): one the clerk typed into.
        if (!g && qobject_cast<QLineEdit *>(f) && !f->objectName().isEmpty() && m_typedInto.contains(f->objectName())) return {};
        if (!g || f == g || f == g->viewport() || !g->viewport()->isAncestorOf(f)) return describe(f);
        QWidget *cell = f;
        while (cell->parentWidget() != g->viewport()) cell = cell->parentWidget();
        const auto typedThere = [g, cell](const Pending &p) {
            if (p.grid != g || !p.data || !g->model()) return false;
            const int pos = p.data->positionOfId(p.id);
            return pos >= 0 && g->indexWidget(g->model()->index(pos, p.column)) == cell;
        };
        if (std::any_of(m_typedCells.begin(), m_typedCells.end(), typedThere)) return {};
        return u"%1, the editor of a cell of %2 the clerk typed nothing into (row %3)"_s.arg(describe(f), describe(g)).arg(
            g->currentIndex().row());
    }
    void checkRefusedPlace()
    {
        QWidget *f = QApplication::focusWidget();
        if (const QString where = refusedPlace(f); !where.isEmpty())
            fail(u"a refusal was said, but the keys went to %1 in %2, not to the place refused"_s.arg(
                where, QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : u"no window"_s));
    }

    // After a code list was left by Esc: the keys and the frame are on the
    // cell it came from (its line, when it is still there, and its column).
    // The keys go back to that cell also when it was left open in another
    // grid and written as the clerk acted there (what he did goes no further).
    bool checkListLeft()
    {
        const ListLeft &l = *m_listLeft;
        if (!l.grid || !l.grid->isVisible() || !m_home || !m_home->isVisible()) return false;
        // A cell of another window written as the clerk acted in this one
        // (a guard chosen in the entry window over an allowance typed): the
        // keys stay in the window he acted in. Else the cell's window is
        // active again, never the one behind it.
        if (l.grid->window() != QApplication::activeWindow()) {
            if (m_actWindow == l.grid->window())
                fail(u"a code list left by Esc: %1 is active, not %2 the list came from"_s.arg(
                    QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : u"no window"_s,
                    l.grid->window()->windowTitle()));
            return false;
        }
        QWidget *f = QApplication::focusWidget();
        if (!f || !(f == l.grid || l.grid->isAncestorOf(f))) {
            fail(u"a code list left by Esc: the keys went to %1, not to the cell of %2 the list came from"_s.arg(
                describe(f), describe(l.grid)));
            return false;
        }
        ds::ClientDataSet *d = l.grid->DataSet();
        const int p = d && d->isActive() ? positionOf(*d, l.line) : -3;
        // A list left changes nothing: the line stays, a new one too (its code empty, still being made).
        if (p == -1) {
            fail(u"a code list left by Esc: %1 of %2 went with it"_s.arg(lineName(l.line), describe(l.grid)));
            return false;
        }
        if (l.line.index == -1 && d->state() != ds::DataSetState::Insert) {
            fail(u"a code list left by Esc: the new line of %1 the list came from is no longer being made"_s.arg(describe(l.grid)));
            return false;
        }
        if (p >= 0 && (l.grid->currentIndex().column() != l.column || l.grid->currentIndex().row() != p)) {
            fail(u"a code list left by Esc: the frame is on row %1 col %2 of %3, not on the cell the list came from (%4, col %5)"_s
                     .arg(l.grid->currentIndex().row()).arg(l.grid->currentIndex().column())
                     .arg(describe(l.grid), lineName(l.line)).arg(l.column));
            return false;
        }
        return true;
    }

    Act chooseAct()
    {
        // The code boxes only for the clerk as he works now: the draws of a
        // run kept from before stay what they were.
        QList<std::pair<Act, int>> weights{{Act::Press, 27}, {Act::DoubleClick, 8}, {Act::Wheel, 3}, {Act::Key, 28},
                                           {Act::Type, 22}, {Act::Button, 6}, {Act::SaveKey, 3}, {Act::Tab, 3},
                                           {Act::Filter, 2}};
        if (m_place.asNow) weights.append({Act::Box, 8});
        int total = 0;
        for (const auto &w : weights) total += w.second;
        int r = pick(total);
        for (const auto &w : weights) {
            if (r < w.second) return w.first;
            r -= w.second;
        }
        return Act::Key;
    }

    // Code lists: a line chosen, or left with Esc; other dialogs closed.
    int answerDialog(QDialog *d)
    {
        // Under a window manager the clerk answers a dialog he sees: once the
        // window manager has made it the active window.
        if (WindowManager::present() && d->isVisible()) (void)QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000);
        if (auto *p = qobject_cast<PickerDialog *>(d)) {
            // A code box being written when no cell is (it holds the text
            // typed): its codes, as far as the list shows them.
            const bool cellWritten = std::ranges::any_of(windows(), [](QWidget *w) {
                return std::ranges::any_of(gridsOf(w), [](TMultiTitleRxDBGrid *g) { return GridPress::writing(g); });
            });
            DBEdit *box = nullptr;
            if (!cellWritten)
                for (DBEdit *b : codeBoxes())
                    if (!box && b->isDirty()) box = b;
            if (box) learnCodes(box->field()->name(), *p);
            ds::ClientDataSet &l = p->list();
            if (l.isActive() && l.visibleRowCount() > 0 && chance(0.6)) {
                // The line the list was opened for takes the code and what comes with it.
                if (m_stepGrid && m_stepGrid->DataSet() && m_stepGrid->DataSet()->isActive()) {
                    ds::ClientDataSet &line = *m_stepGrid->DataSet();
                    m_expect.unsureLine(line, line.rowIdAt(line.recNo() - 1));
                }
                l.moveTo(1 + pick(l.visibleRowCount()));
                p->Choose();
                return d->result();
            }
            // The cell being written is the one the list came from.
            for (QWidget *w : windows())
                for (TMultiTitleRxDBGrid *g : gridsOf(w))
                    if (GridPress::writing(g) && g->DataSet() && g->DataSet()->isActive() && !m_listLeft)
                        m_listLeft = ListLeft{.grid = g, .line = lineAt(*g->DataSet(), g->currentIndex().row()),
                                              .column = g->currentIndex().column()};
            // Else the box: the code it held is its field's still.
            if (box && !m_boxListLeft) m_boxListLeft = BoxListLeft{.box = box, .held = box->field()->text()};
            QTest::keyClick(d, Qt::Key_Escape);
            if (d->result() == QDialog::Rejected) return QDialog::Rejected;
        }
        d->setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }

    // A few codes of a code list, for its box's field.
    void learnCodes(const QString &field, PickerDialog &p)
    {
        ds::ClientDataSet &l = p.list();
        const ds::Field *code = l.isActive() ? l.findField(p.declaration().codeField) : nullptr;
        if (!code) return;
        QStringList &codes = m_codes[field];
        for (int pos = 0; pos < l.visibleRowCount() && codes.size() < 30; ++pos)
            if (const QString c = l.valueAt(pos, *code).toString().trimmed(); !c.isEmpty() && !codes.contains(c)) codes << c;
    }

    // A press (or a double click) on a cell as drawn, the hand moving 1-4 px
    // inside the line while held or not.
    QString press(Watch &watch, bool twice)
    {
        QWidget *w = targetWindow();
        if (!w) return {};
        const QList<TMultiTitleRxDBGrid *> grids = gridsOf(w);
        if (grids.isEmpty()) return {};
        TMultiTitleRxDBGrid *g = grids[pick(int(grids.size()))];
        m_stepGrid = g;
        if (!activate(w)) return u"press %1 of %2"_s.arg(describe(g), w->windowTitle()) + listTookPress();
        // A window that reloads on its activation takes no press meanwhile:
        // the clerk waits for it as for the hourglass.
        if (!w->isEnabled()) (void)QTest::qWaitFor([w] { return w->isEnabled(); }, 5000);
        QWidget *vp = g->viewport();
        // A cell drawn in the viewport (or the empty space below the lines).
        QList<int> rows, columns;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            const int y = g->rowViewportPosition(r);
            if (y >= 0 && y + 4 < vp->height() && !g->isRowHidden(r)) rows << r;
        }
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            const int x = g->columnViewportPosition(c);
            if (!g->isColumnHidden(c) && g->columnWidth(c) > 6 && x >= 0 && x + 6 < vp->width()) columns << c;
        }
        if (columns.isEmpty()) return {};
        QPoint at;
        int drawnRow = -1;
        if (rows.isEmpty() || chance(0.03)) {
            const int bottom = rows.isEmpty() ? 0 : g->rowViewportPosition(rows.last()) + g->rowHeight(rows.last());
            if (bottom + 4 >= vp->height()) return {};
            at = QPoint(g->columnViewportPosition(columns.first()) + 3, bottom + 2 + pick(vp->height() - bottom - 3));
        } else {
            const int r = rows[pick(int(rows.size()))], c = columns[pick(int(columns.size()))];
            QRect rect = g->visualRect(g->model()->index(r, c)).intersected(vp->rect());
            rect.adjust(2, 2, -2, -2);
            if (rect.width() < 2 || rect.height() < 2) return {};
            at = QPoint(rect.left() + pick(rect.width()), rect.top() + pick(rect.height()));
            drawnRow = g->rowAt(at.y());
        }
        const int column = g->columnAt(at.x());
        ds::ClientDataSet &d = *g->DataSet();
        watch.grid = g;
        watch.pressed = lineAt(d, drawnRow);
        watch.before = lineAt(d, g->currentIndex().row());
        watch.pressedText = drawnRow >= 0 ? g->model()->index(drawnRow, column).data().toString() : QString();
        watch.check = true;
        watch.twice = twice;
        watch.field = fieldOf(g, column);
        if (twice)
            watch.rereading = QObject::connect(&d, &ds::ClientDataSet::reset, [flag = watch.reread] { *flag = true; });
        if (TMultiTitleRxDBGrid *open = gridOf(QApplication::focusWidget())) watch.editing = editorOf(open) != nullptr;
        // The move stays inside the line as drawn.
        QPoint to = at;
        const bool moving = chance(0.4);
        if (moving) {
            const QRect line(0, g->rowViewportPosition(qMax(drawnRow, 0)), vp->width(), g->rowHeight(qMax(drawnRow, 0)));
            const int dy = (1 + pick(4)) * (chance(0.5) ? 1 : -1);
            to = at + QPoint(pick(3) - 1, dy);
            if (drawnRow >= 0 && !line.contains(to)) to = at + QPoint(pick(3) - 1, -dy);
            if (drawnRow >= 0 && !line.contains(to)) to = at + QPoint(1 + pick(3), 0);
        }
        const QString what = u"%1 %2 at row %3 col %4 (%5,%6)%7 [%8] on %9 of %10"_s
                                 .arg(twice ? u"double-click"_s : u"press"_s, describe(g))
                                 .arg(drawnRow).arg(fieldOf(g, column))
                                 .arg(at.x()).arg(at.y())
                                 .arg(moving ? u" moved to (%1,%2) while held"_s.arg(to.x()).arg(to.y()) : QString())
                                 .arg(watch.pressedText, lineName(watch.pressed), w->windowTitle());
        // Between the events of the gesture the program may get its turn (as
        // with a real hand) or not (as with a quick one).
        const bool between = chance(0.5);
        const auto turn = [between] {
            if (between) QCoreApplication::processEvents();
        };
        doing(what);
        // A box that stood over the window during the gesture took its
        // activation: the rest of the gesture comes to the window active
        // again, as a press through a window manager does.
        const bool activeAtPress = QApplication::activeWindow() == w->window();
        const auto stillActive = [this, w, activeAtPress] {
            if (activeAtPress) reactivate(w);
        };
        // A code list the press brought up and the clerk left stops his hand:
        // he lets go, and looks where the keys are before he presses again.
        const auto listLeft = [this] { return m_listLeft || m_boxListLeft; };
        QTest::mousePress(vp, Qt::LeftButton, {}, at);
        turn();
        if (moving && !listLeft()) {
            stillActive();
            QTest::mouseMove(vp, to);
            turn();
        }
        stillActive();
        QTest::mouseRelease(vp, Qt::LeftButton, {}, listLeft() ? at : to);
        if (twice && !listLeft()) {
            turn();
            stillActive();
            QTest::mouseDClick(vp, Qt::LeftButton, {}, to);
            turn();
            stillActive();
            QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
        }
        if (listLeft() && (moving || twice)) m_notes << u"a code list came and was left: the hand let go"_s;
        return what + (between ? u", events between"_s : QString());
    }

    QString wheel()
    {
        QWidget *w = targetWindow();
        if (!w) return {};
        const QList<TMultiTitleRxDBGrid *> grids = gridsOf(w);
        if (grids.isEmpty()) return {};
        TMultiTitleRxDBGrid *g = grids[pick(int(grids.size()))];
        QWidget *vp = g->viewport();
        const QPoint at(pick(vp->width()), pick(vp->height()));
        const int delta = chance(0.5) ? 120 : -120;
        QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
        return u"wheel %1 on %2 of %3"_s.arg(delta > 0 ? u"up"_s : u"down"_s, describe(g), w->windowTitle());
    }

    static QWidget *keyTarget(QWidget *fallback)
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f : fallback;
    }

    QString key()
    {
        QWidget *w = activeWindow();
        if (!w) return {};
        struct K {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char *name;
            int weight;
        };
        static const K keys[] = {{Qt::Key_Return, {}, "Enter", 25}, {Qt::Key_Tab, {}, "Tab", 14},
                                 {Qt::Key_Escape, {}, "Esc", 12},   {Qt::Key_Down, {}, "Down", 15},
                                 {Qt::Key_Up, {}, "Up", 8},          {Qt::Key_Left, {}, "Left", 4},
                                 {Qt::Key_Right, {}, "Right", 4},    {Qt::Key_F2, {}, "F2", 7},
                                 {Qt::Key_Return, Qt::AltModifier, "Alt+Enter", 3}, {Qt::Key_Delete, {}, "Delete", 5}};
        int total = 0;
        for (const K &k : keys) total += k.weight;
        int r = pick(total);
        const K *k = &keys[0];
        for (const K &x : keys) {
            if (r < x.weight) {
                k = &x;
                break;
            }
            r -= x.weight;
        }
        QWidget *target = keyTarget(w);
        m_lastKey = k->key;
        doing(QString::fromLatin1(k->name));
        m_lineKey = !k->mods && (k->key == Qt::Key_Down || k->key == Qt::Key_Up || k->key == Qt::Key_Left
                                 || k->key == Qt::Key_Right);
        // Keys that change the text being typed leave nothing to check.
        if (k->key == Qt::Key_Escape || k->key == Qt::Key_Delete || k->key == Qt::Key_F2 || k->mods) m_typed.reset();
        // Enter on a grid's empty cell may copy the cell above into it, and
        // Enter or Tab writes an open cell even untouched (what follows from it
        // worked out again); a key in a list box (a cell's or the head's) may
        // choose another line of it; Enter in a multi-line box types a line break.
        TMultiTitleRxDBGrid *grid = gridOf(target);
        const bool open = grid && target != grid && target != grid->viewport();
        if (k->key == Qt::Key_Delete || (k->key == Qt::Key_Return && grid) || (k->key == Qt::Key_Tab && open)
            || qobject_cast<QComboBox *>(target) || (k->key == Qt::Key_Return && qobject_cast<QPlainTextEdit *>(target)))
            unsureFrame(target);
        // The key may close the window or the editor it went to.
        const QString where = u"%1 on %2 in %3"_s.arg(QString::fromLatin1(k->name), describe(target), w->windowTitle());
        // Esc gives up the new line being typed.
        m_expect.setGivingUp(k->key == Qt::Key_Escape);
        QTest::keyClick(target, k->key, k->mods);
        m_expect.setGivingUp(false);
        return where;
    }

    // A token typed into the cell with the focus: a code right or unknown,
    // nothing, an amount right or past the range, "abc", a long text.
    QString type()
    {
        QWidget *w = activeWindow();
        if (!w) return {};
        QWidget *target = keyTarget(w);
        TMultiTitleRxDBGrid *g = gridOf(target);
        QString field;
        ds::Field *f = nullptr;
        bool keyColumn = false;
        if (g && g->currentIndex().isValid()) {
            field = fieldOf(g, g->currentIndex().column());
            f = g->FieldOf(g->currentIndex().column());
            auto *dg = qobject_cast<DetailGrid *>(g);
            keyColumn = dg && dg->isKeyColumn(field);
        }
        QStringList choices;
        enum Kind { Code, Unknown, Empty, Amount, Past, Abc, Long };
        QList<Kind> kinds;
        if (keyColumn) kinds = {Code, Code, Code, Unknown, Unknown, Empty, Empty, Amount};
        else if (isNumber(f)) kinds = {Amount, Amount, Amount, Past, Past, Abc, Abc, Empty, Code};
        else kinds = {Long, Abc, Empty, Amount, Code, Unknown};
        const Kind kind = oneOf(kinds);
        QString token;
        switch (kind) {
        case Code: {
            const QStringList &codes = m_codes.value(field);
            token = codes.isEmpty() ? u"001"_s : oneOf(codes);
            break;
        }
        case Unknown: token = u"9999"_s; break;
        case Empty: break;
        case Amount: token = QString::number(1 + pick(99999)); break;
        case Past: token = u"10000000000"_s; break;
        case Abc: token = u"abc"_s; break;
        case Long: token = QString(60, u'x'); break;
        }
        doing(u"type %1 into %2"_s.arg(token.left(12), field));
        m_typedInto << field << target->objectName();
        QWidget *before = g ? editorOf(g) : nullptr;
        if (g && !before) {
            // The grid itself: F2 opens the cell with its text, typing opens it empty.
            if (token.isEmpty()) QTest::keyClick(target, Qt::Key_F2);
        }
        QWidget *into = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        if (!g || editorOf(g)) {
            QTest::keyClick(into, Qt::Key_A, Qt::ControlModifier);
            if (token.isEmpty()) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : into, Qt::Key_Backspace);
        }
        for (const QChar c : token) {
            QWidget *now = QApplication::focusWidget() ? QApplication::focusWidget() : into;
            if (c.unicode() < 32) continue;   // a line break of a stored text: no key types it
            if (c.unicode() < 127) QTest::keyClick(now, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, now, Qt::Key_unknown, QString(c), Qt::NoModifier);   // as an input method gives it
        }
        const QString what = u"type %1 into %2 %3 row %4 in %5"_s
                                 .arg(token.isEmpty() ? u"(empty)"_s : token.size() > 12 ? token.left(12) + u"…"_s : token,
                                      describe(into), field)
                                 .arg(g ? g->currentIndex().row() : -1)
                                 .arg(w->windowTitle());
        unsureFrame(QApplication::focusWidget() ? QApplication::focusWidget() : into);
        const bool unknownCode = kind == Unknown && keyColumn && m_place.codeCells.contains(field);
        if (g && f && !token.isEmpty() && m_place.codeCells.contains(field) && g->DataSet() && g->DataSet()->isActive())
            if (const quint64 id = g->DataSet()->rowIdAt(g->currentIndex().row()))
                m_expect.typedCode(*g->DataSet(), id, *f, token);
        if (unknownCode && m_pending && m_pending->data)
            m_expect.unknownCode(*m_pending->data, m_pending->id, *m_pending->field, token);
        // Remembered when an editor holds exactly the token: a right code or amount, or an unknown code.
        m_typed.reset();
        // A code made up for a column whose codes the window never showed
        // (a word column may clear what it does not know) is not checked.
        const bool madeUp = kind == Code && m_codes.value(field).isEmpty();
        if (g && ((!madeUp && (kind == Code || kind == Amount) && (keyColumn ? kind == Code : isNumber(f))) || unknownCode)) {
            QWidget *e = editorOf(g);
            if (e && editorText(e) == token) {
                Typed t;
                t.grid = g;
                t.line = lineAt(*g->DataSet(), g->currentIndex().row());
                t.column = g->currentIndex().column();
                t.field = field;
                t.token = token;
                t.number = kind == Amount;
                t.code = kind == Code;
                t.unknown = unknownCode;
                m_typed = t;
            }
        }
        return what;
    }

    // The buttons of the window and of the window above that a clerk uses
    // while editing lines (never printing or deleting the record).
    QString button()
    {
        static const QStringList allowed{u"A_COMMIT"_s, u"A_CANCEL"_s, u"A_CLOSE"_s, u"A_TEATE"_s, u"A_DEL_LINE"_s,
                                         u"A_FIRST"_s, u"A_PRI"_s, u"A_NEXT"_s, u"A_LAST"_s, u"BB_COMMIT"_s, u"BB_CANCEL"_s};
        QList<QAbstractButton *> buttons;
        for (QWidget *w : windows())
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                if (!b->isVisible() || !b->isEnabled() || !w->isAncestorOf(b)) continue;
                QString name = b->objectName();
                if (auto *tb = qobject_cast<QToolButton *>(b); tb && tb->defaultAction()) name = tb->defaultAction()->objectName();
                if (allowed.contains(name)) buttons << b;
            }
        if (buttons.isEmpty()) return {};
        QAbstractButton *b = buttons[pick(int(buttons.size()))];
        m_buttonPressed = b->objectName();
        if (auto *tb = qobject_cast<QToolButton *>(b); tb && tb->defaultAction()) m_buttonPressed = tb->defaultAction()->objectName();
        const QString what = u"button %1 「%2」 of %3"_s.arg(describe(b), b->text().simplified(), b->window()->windowTitle());
        doing(what);
        if (!activate(b->window())) return what + listTookPress();
        // 中止 gives up what was typed.
        m_expect.setGivingUp(m_buttonPressed == u"A_CANCEL"_s || m_buttonPressed == u"BB_CANCEL"_s);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        m_expect.setGivingUp(false);
        return what;
    }

    QString saveKey()
    {
        QWidget *w = activeWindow();
        if (!w) return {};
        QWidget *target = keyTarget(w);
        // The key may close the window it went to.
        const QString what = u"F11 on %1 in %2"_s.arg(describe(target), w->windowTitle());
        doing(what);
        QTest::keyClick(target, Qt::Key_F11);
        return what;
    }

    // A choice in a list of the window's head (the guard filter): a press
    // on the box, a line of its list.
    QString filter()
    {
        QList<QComboBox *> boxes;
        for (QWidget *w : windows())
            for (QComboBox *b : w->findChildren<QComboBox *>())
                if (b->isVisible() && b->isEnabled() && b->count() > 1 && w->isAncestorOf(b) && !gridOf(b)
                    && !dynamic_cast<DataControl *>(b))
                    boxes << b;
        if (boxes.isEmpty()) return {};
        QPointer<QComboBox> b = boxes[pick(int(boxes.size()))];
        const int i = pick(b->count());
        const QString what = u"choose 「%1」 in %2 of %3"_s.arg(b->itemText(i), describe(b), b->window()->windowTitle());
        doing(what);
        if (!activate(b->window())) return what + listTookPress();
        if (WindowManager::present()) {
            // A press opens its list; keys move to the line, Enter chooses it.
            if (!b || !b->isVisible() || !b->isEnabled()) return what + u" (the box went)"_s;
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            settleWindows();
            if (!b || !b->view()->isVisible()) return what + u" (no list opened)"_s;
            QWidget *list = b->view();
            for (int at = b->view()->currentIndex().row(); at != i; at += at < i ? 1 : -1)
                QTest::keyClick(list, at < i ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Return);
            return what;
        }
        b->setFocus(Qt::MouseFocusReason);
        settle();
        if (!b || !b->isVisible() || !b->isEnabled()) return what + u" (the box went)"_s;
        // The press took no keys (a refused place holds them): no list opens, nothing is chosen.
        if (QApplication::focusWidget() != b) {
            if (m_place.asNow) return what + u" (the press left the keys on %1)"_s.arg(describe(QApplication::focusWidget()));
            // A run kept from before chooses all the same: no clerk can, and
            // where the keys go then is not checked.
            m_choiceWithoutKeys = true;
        }
        b->setCurrentIndex(i);
        emit b->activated(i);
        return what;
    }

    // The code boxes of the clerk's windows: a data box whose field is a key
    // shown by its code (it takes a code typed, and lists the codes when
    // the code is not one of them), open to typing.
    QList<DBEdit *> codeBoxes() const
    {
        QList<DBEdit *> out;
        for (QWidget *w : windows())
            for (DBEdit *b : w->findChildren<DBEdit *>()) {
                const ds::Field *f = b->field();
                if (!f || !f->name().endsWith(u"_ID"_s) || !f->def().onSetText || !f->def().onGetText) continue;
                if (b->isVisible() && b->isEnabled() && !b->isReadOnly() && b->focusPolicy() != Qt::NoFocus && w->isAncestorOf(b)
                    && !gridOf(b) && b->dataSet().isActive())
                    out << b;
            }
        return out;
    }

    // The codes a code box takes, as far as the clerk knows them: seen in
    // its lists, shown in a key column of its table (a guard code for a
    // responsible guard), and the one it shows.
    QStringList boxCodes(DBEdit *b) const
    {
        const QString field = b->field()->name();
        QStringList codes = m_codes.value(field);
        if (codes.isEmpty() && (field.startsWith(u"S_"_s) || field.startsWith(u"J_"_s))) codes = m_codes.value(field.mid(2));
        if (const QString held = b->field()->text(); !held.isEmpty() && !codes.contains(held)) codes << held;
        return codes;
    }

    // A press on a code box and a code typed over what it shows: a right
    // one, one its list does not hold, or nothing; then Enter or Tab writes
    // it, or it waits for a later step to write it (a press, a save).
    QString box()
    {
        const QList<DBEdit *> boxes = codeBoxes();
        if (boxes.isEmpty()) return {};
        QPointer<DBEdit> b = boxes[pick(int(boxes.size()))];
        ds::Field *f = b->field();
        const QString field = f->name();
        const QStringList codes = boxCodes(b);
        enum Kind { Right, Unknown, Empty };
        Kind kind = oneOf(QList<Kind>{Right, Right, Unknown, Unknown, Unknown, Empty});
        if (kind == Right && codes.isEmpty()) kind = Unknown;
        const QString token = kind == Right ? oneOf(codes) : kind == Unknown ? u"9999"_s : QString();
        static const Qt::Key writes[] = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Tab, Qt::Key_unknown, Qt::Key_unknown};
        const Qt::Key then = writes[pick(5)];
        const QString what = u"press box %1, type %2%3 in %4"_s.arg(describe(b), token.isEmpty() ? u"(empty)"_s : token,
                                                                    then == Qt::Key_Return ? u", Enter"_s
                                                                    : then == Qt::Key_Tab  ? u", Tab"_s
                                                                                           : QString(),
                                                                    b->window()->windowTitle());
        doing(what);
        m_stepGrid = nullptr;
        if (!activate(b->window())) return what + listTookPress();
        if (!b || !b->isVisible() || !b->isEnabled()) return what + u" (the box went)"_s;
        // On its text, away from its list button at the right end.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4 + pick(qMax(1, b->width() / 3)), b->height() / 2));
        settle();
        if (!b || QApplication::focusWidget() != b)
            return what + u" (the press left the keys on %1)"_s.arg(describe(QApplication::focusWidget()));
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        if (token.isEmpty()) QTest::keyClick(b, Qt::Key_Backspace);
        for (const QChar c : token) QTest::keyClick(b, char(c.unicode()));
        m_typedInto << field << b->objectName();
        unsureFrame(b);
        if (kind == Unknown && m_pending && m_pending->data)
            m_expect.unknownCode(*m_pending->data, m_pending->id, *m_pending->field, token);
        if (kind != Empty) m_boxTyped = BoxTyped{.box = b.data(), .token = token, .right = kind == Right};
        if (then != Qt::Key_unknown) QTest::keyClick(b, then);
        return what;
    }

    // After a code list of a box was left by Esc: the box shows the code it
    // held, holds the keys, and its text is selected, to be typed over.
    bool checkBoxListLeft()
    {
        const BoxListLeft &l = *m_boxListLeft;
        if (!l.box || !l.box->isVisible() || !m_home || !m_home->isVisible()) return false;
        QWidget *f = QApplication::focusWidget();
        if (f != l.box) {
            fail(u"a code list left by Esc: the keys went to %1, not to the box %2 the list came from"_s.arg(describe(f), describe(l.box)));
            return false;
        }
        if (l.box->text() != l.held) {
            fail(u"a code list left by Esc: the box %1 shows 「%2」, not the code 「%3」 it held"_s.arg(describe(l.box), l.box->text(), l.held));
            return false;
        }
        if (!l.held.isEmpty() && l.box->selectedText() != l.held) {
            fail(u"a code list left by Esc: the code 「%1」 of the box %2 is not selected (「%3」 is): what is typed next goes beside it"_s
                     .arg(l.held, describe(l.box), l.box->selectedText()));
            return false;
        }
        return true;
    }

    // The code meant, typed at once into the box whose list was left: it
    // takes the place of what the box shows.
    QString typeIntoBoxLeft()
    {
        auto *b = qobject_cast<DBEdit *>(m_boxListLeft->box.data());
        if (!b || !b->field()) return {};
        const QStringList codes = boxCodes(b);
        if (codes.isEmpty()) return {};
        const QString token = oneOf(codes);
        for (const QChar ch : token) QTest::keyClick(b, char(ch.unicode()));
        if (b->text() != token)
            fail(u"a code list left by Esc: %1 typed at once into the box %2 did not take the place of its code (it shows 「%3」)"_s.arg(
                token, describe(b), b->text()));
        unsureFrame(b);
        return u"type %1 into %2"_s.arg(token, describe(b));
    }

    // A code typed into a box and written with no word nor list: a right
    // code is what the box shows, an unknown one never.
    void checkBoxTyped(const Msg::Script &script)
    {
        if (!m_boxTyped) return;
        const BoxTyped t = *std::exchange(m_boxTyped, std::nullopt);
        auto *c = dynamic_cast<DataControl *>(t.box.data());
        if (m_out.failed || !t.box || !c || !t.box->isVisible() || !script.records.isEmpty() || c->isDirty() || !c->field()) return;
        const QString shown = t.box->text();
        if (!t.right) {
            if (shown.compare(t.token, Qt::CaseInsensitive) == 0)
                fail(u"the unknown code %1 typed into the box %2 was taken without a word (the box shows it)"_s.arg(t.token, describe(t.box)));
            return;
        }
        if (shown.compare(t.token, Qt::CaseInsensitive) != 0)
            return fail(u"the code %1 typed into the box %2 was taken, but the box shows 「%3」"_s.arg(t.token, describe(t.box), shown));
        ds::ClientDataSet &d = c->dataSet();
        ds::Field *f = c->field();
        const quint64 id = d.rowIdAt(d.recNo() - 1);
        if (!id) return;
        m_expect.accepted(d, id, *f, f->value());
        if (m_pending && m_pending->data == &d && m_pending->id == id && m_pending->field == f) m_pending.reset();
    }

    QString tab()
    {
        QWidget *w = activeWindow();
        if (!w) return {};
        QList<QTabBar *> bars;
        for (QTabBar *b : w->findChildren<QTabBar *>())
            if (b->isVisible() && b->isEnabled() && b->count() > 1 && w->isAncestorOf(b)) bars << b;
        if (bars.isEmpty()) return {};
        QTabBar *b = bars[pick(int(bars.size()))];
        const int i = pick(b->count());
        const QString what = u"tab 「%1」 of %2"_s.arg(b->tabText(i), w->windowTitle());
        doing(what);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(i).center());
        return what;
    }

    // The window's rules for a press: a flag cell pressed may be ticked or
    // cleared (it holds what the line shows), a double click on a grid that
    // places at once stores rows of the program's.
    void pressRules(const Watch &w)
    {
        if (!w.grid || !w.grid->DataSet() || !w.grid->DataSet()->isActive()) return;
        ds::ClientDataSet &d = *w.grid->DataSet();
        if (m_place.toggles.contains(w.field) && w.pressed.index != -2) {
            const int p = positionOf(d, w.pressed);
            ds::Field *f = d.findField(w.field);
            if (const quint64 id = p >= 0 ? d.rowIdAt(p) : 0; f && id) m_expect.accepted(d, id, *f, d.valueAt(p, *f));
        }
        if (w.twice)
            for (const Workplace::StoredAtOnce &s : m_place.storedAtOnce)
                if (s.grid == w.grid->objectName())
                    for (const QString &t : s.tables) m_expect.takeNewRows(t);
    }

    // --- checks

    // The step asked the window to save (登録 by button or key, or the close
    // question answered はい), and the window reported it done: it closed, or
    // said nothing and has no line left to save.
    bool saveReported(Act act, const Msg::Script &script, bool refused) const
    {
        const bool commit = act == Act::SaveKey || m_buttonPressed == u"A_COMMIT"_s || m_buttonPressed == u"BB_COMMIT"_s;
        bool closeYes = false;
        for (const Msg::Record &r : script.records) {
            if (r.kind != Msg::Record::Message) continue;
            if (r.icon == Msg::IconWarning || r.icon == Msg::IconError) return false;
            const bool save = r.text.contains(u"保存しますか"_s);
            if (save && r.answer == Msg::Yes) closeYes = true;
            else if (r.answer == Msg::No || r.answer == Msg::Cancel) return false;
        }
        if (refused || !(commit || (closeYes && act == Act::Button))) return false;
        // The cell typed last was written by the save: its line is pending only while still changed.
        return !m_home || !m_home->isVisible() || !m_expect.anyPending(std::nullopt);
    }

    // A message said again inside one step, or again and again.
    void checkMessagesOnce(const Msg::Script &script)
    {
        QHash<QString, int> times;
        for (const Msg::Record &r : script.records)
            if (r.kind == Msg::Record::Message) ++times[r.text];
        for (auto it = times.begin(); it != times.end(); ++it) {
            if (it.value() >= 3) return fail(u"the message 「%1」 came %2 times in one step"_s.arg(it.key()).arg(it.value()));
            if (it.value() == 2 && isRefusal(it.key())) return fail(u"the refusal 「%1」 was said twice in one step"_s.arg(it.key()));
        }
    }

    // A line refused at a save as moved away from its record: only a column
    // tying a line to its record, typed, moves a line; when the clerk typed
    // into none, the program moved it.
    void checkNoLineMoved(const Msg::Script &script)
    {
        static const QString moved = u"に移された行は登録できません"_s;
        for (const Msg::Record &r : script.records) {
            if (r.kind != Msg::Record::Message || !r.text.contains(moved)) continue;
            for (const QStringList &columns : std::as_const(m_place.owners))
                for (const QString &c : columns)
                    if (m_typedInto.contains(c)) return;
            return fail(u"a line was refused as moved away from its record (「%1」), but the clerk typed into no column that ties a line to its record"_s
                            .arg(r.text.section(u'\n', 0, 0)));
        }
    }

    bool m_lineKey = false;   // the last key was one that moves the frame

    // After a key that moves the frame (Up, Down, Left, Right), a cell being
    // typed is on the line and in the column the grid shows current: what
    // the clerk types next goes where he sees the frame.
    void checkOpenCellIsCurrent()
    {
        if (m_out.failed) return;
        QWidget *f = QApplication::focusWidget();
        TMultiTitleRxDBGrid *g = gridOf(f);
        if (!g || f == g || f == g->viewport() || !g->viewport()->isAncestorOf(f)) return;
        QWidget *cell = f;
        while (cell->parentWidget() && cell->parentWidget() != g->viewport()) cell = cell->parentWidget();
        if (!g->currentIndex().isValid() || g->indexWidget(g->currentIndex()) != cell)
            fail(u"the cell being typed in %1 is not the one shown current (line %2)"_s
                     .arg(g->objectName()).arg(g->currentIndex().row() + 1));
    }

    // Nothing done but what a box does as it closes: a modal window stands
    // over the clerk's window a moment and gives the activation back. No
    // message may come.
    void idle()
    {
        Msg::Script quiet;
        QPointer<QWidget> a = QApplication::activeWindow();
        if (!a) return;
        const QPointer<TMultiTitleRxDBGrid> keysIn = gridOf(QApplication::focusWidget());
        // The program's own boxes say this; any other message came by itself.
        static const QString mine = u"しばらくお待ちください。"_s;
        const auto foreign = [&quiet] {
            for (const Msg::Record &r : std::as_const(quiet.records))
                if (r.text != mine) return &r;
            return static_cast<const Msg::Record *>(nullptr);
        };
        for (int i = 0; i < 2 && !foreign(); ++i) {
            if (WindowManager::present()) {
                // A box of the program's, shown and hidden: the window manager
                // activates it and, as it closes, whatever it chooses; the
                // program gives the activation back to the window it stood
                // over. One such box is enough: it is a real one.
                quiet.answer(Msg::Ok);
                Msg::setStanding(true);
                Msg::Information(mine, a);
                Msg::setStanding(false);
                settleWindows();
                break;
            }
            // Offscreen there is no window manager: the clerk plays one.
            {
                QDialog box(a);
                box.setWindowModality(Qt::ApplicationModal);
                box.resize(200, 80);
                box.show();
                QApplication::setActiveWindow(&box);
                settle();
                box.hide();
            }
            if (a) QApplication::setActiveWindow(a);
            settle();
        }
        if (const Msg::Record *r = foreign()) {
            journal(u"   (nothing done; a box stood and closed) | 「%1」"_s.arg(r->text));
            fail(u"the message 「%1」 came back by itself, with no step of the clerk"_s.arg(r->text));
            return;
        }
        if (WindowManager::present() && a && a->isVisible() && QApplication::activeWindow() != a) {
            journal(u"   (nothing done; a box stood and closed)"_s);
            fail(u"a box stood over %1 and closed: %2 is active, not the window it stood over"_s.arg(
                a->windowTitle(), QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : u"no window"_s));
            return;
        }
        QWidget *f = QApplication::focusWidget();
        if (keysIn && keysIn->isVisible() && a && QApplication::activeWindow() == a && !(f == keysIn || keysIn->isAncestorOf(f)))
            fail(u"a box stood over the window and closed: the keys went from %1 to %2"_s.arg(describe(keysIn), describe(f)));
    }

    void checkPress(const Watch &w, const Msg::Script &script, bool refused)
    {
        if (!w.grid || !w.grid->DataSet() || !w.grid->isVisible()) return;
        const ds::ClientDataSet &d = *w.grid->DataSet();
        if (!d.isActive()) return;
        const int current = w.grid->currentIndex().row();
        // A code list left by Esc as the press wrote a place it left: the
        // press goes no further, the line the clerk was on stays current.
        // (A place of another window, written as its window was left, keeps the
        // activation where the clerk went.)
        const QWidget *listPlace = m_listLeft && m_listLeft->grid ? static_cast<QWidget *>(m_listLeft->grid.data())
                                   : m_boxListLeft                ? static_cast<QWidget *>(m_boxListLeft->box.data())
                                                                  : nullptr;
        if (listPlace && listPlace->window() == w.grid->window() && w.before.index != -2) {
            const int p = positionOf(d, w.before);
            if (p >= 0 && current != p)
                fail(u"a code list left by Esc, yet the press went on: the pressed grid went from %1 to row %2 (%1 is at %3)"_s
                         .arg(lineName(w.before)).arg(current).arg(p));
            return;
        }
        if (refused) {
            if (!w.editing) return;   // a field's refusal, not a cell's
            // A refusal kept the line being left.
            if (w.before.index == -2) return;
            const int p = positionOf(d, w.before);
            if (p >= 0 && current != p)
                fail(u"a refusal was said, but the pressed grid went from %1 to row %2 (%1 is at %3)"_s.arg(lineName(w.before)).arg(current).arg(p));
            return;
        }
        if (!script.records.isEmpty()) return;   // a warning or a list decided where the line goes
        if (w.pressed.index == -2) return;
        const int p = positionOf(d, w.pressed);
        if (p < 0) return;   // the line went (the one in its place, by the rule), or cannot be told
        if (current != p)
            fail(u"the line pressed (%1, 「%2」 drawn under the pointer) is at row %3, but row %4 is current"_s
                     .arg(lineName(w.pressed), w.pressedText).arg(p).arg(current));
    }

    void checkTyped(const Msg::Script &script, Act act, const QString &)
    {
        if (!m_typed) return;
        if (!script.records.isEmpty()) {
            m_typed.reset();
            return;
        }
        Typed &t = *m_typed;
        if (!t.grid || !t.grid->isVisible() || !t.grid->DataSet()) {
            m_typed.reset();
            return;
        }
        if (act == Act::Type) return;
        ds::ClientDataSet &d = *t.grid->DataSet();
        // Still being typed; an editor open on another cell took the text
        // first, and what is written there later may work this one out again.
        if (editorOf(t.grid)) {
            const QModelIndex open = t.grid->currentIndex();
            if (!d.isActive() || (open.row() == positionOf(d, t.line) && open.column() == t.column)) return;
        }
        const Typed done = t;
        m_typed.reset();
        if (!d.isActive()) return;
        const int p = positionOf(d, done.line);
        if (p < 0) return;
        const QString shown = done.grid->model()->index(p, done.column).data().toString();
        // A code typed into a number cell ("001") is the number it reads as.
        bool shownNumber = false, typedNumber = false;
        const double shownValue = QString(shown).remove(u',').toDouble(&shownNumber);
        const double typedValue = done.token.toDouble(&typedNumber);
        const bool same = shown == done.token || (shownNumber && typedNumber && shownValue == typedValue);
        if (done.unknown) {
            if (shown == done.token)
                fail(u"the unknown code %1 typed into %2 of %3 was taken without a word (the line shows it)"_s.arg(
                    done.token, done.field, lineName(done.line)));
            return;
        }
        if (!same)
            return fail(u"%1 typed into %2 of %3 was accepted, but that line shows 「%4」"_s.arg(done.token, done.field, lineName(done.line), shown));
        // What the line holds now is what the clerk expects stored there;
        // a code brings its name and defaults with it.
        ds::Field *f = done.grid->FieldOf(done.column);
        const quint64 id = d.rowIdAt(p);
        if (!f || !id) return;
        // What was typed before on the line may be worked out again from this.
        m_expect.unsureLine(d, id);
        m_expect.accepted(d, id, *f, d.valueAt(p, *f));
        if (m_pending && m_pending->data == &d && m_pending->id == id && m_pending->field == f) m_pending.reset();
    }

    // The cell the clerk takes the keys to go to (the grid's frame, or a
    // field of the window's head) may hold anything now.
    void unsureFrame(QWidget *into)
    {
        ds::ClientDataSet *d = nullptr;
        ds::Field *f = nullptr;
        int pos = -1;
        TMultiTitleRxDBGrid *grid = gridOf(into);
        if (grid && grid->currentIndex().isValid()) {
            d = grid->DataSet();
            f = grid->FieldOf(grid->currentIndex().column());
            pos = grid->currentIndex().row();
        } else {
            grid = nullptr;
            for (QWidget *w = into; w && !d; w = w->parentWidget())
                if (auto *c = dynamic_cast<DataControl *>(w)) {
                    d = &c->dataSet();
                    f = c->field();
                    pos = d->recNo() - 1;
                }
        }
        if (!d || !f || !d->isActive()) return;
        const quint64 id = d->rowIdAt(pos);
        if (!id) return;
        Pending p{.data = d, .id = id, .field = f, .before = m_expect.cell({d, id}, *f), .grid = grid,
                  .column = grid ? grid->currentIndex().column() : -1};
        // A line's other cells may follow from the cell; of the window's
        // record, only the box typed into is the clerk's.
        if (grid) m_expect.unsureLine(*d, id);
        m_expect.unsure(*d, id, *f);
        // A cell typed into and left open as the keys go elsewhere still holds its text.
        if (m_pending && !(m_pending->data == p.data && m_pending->id == p.id) && stillOpen(*m_pending))
            m_leftOpen << *m_pending;
        m_pending = p;
        if (grid) m_typedCells << p;
    }

    // A refusal keeps the text typed out of the store: the cell typed last
    // is what it was, as long as a cell is still open (the refused one).
    void refusedPending()
    {
        if (!m_pending || !m_pending->data) return;
        QWidget *f = QApplication::focusWidget();
        TMultiTitleRxDBGrid *g = gridOf(f);
        const bool open = (g && f != g && f != g->viewport()) || dynamic_cast<DataControl *>(f);
        if (!open) return;
        m_expect.setCell(*m_pending->data, m_pending->id, *m_pending->field, m_pending->before);
        m_pending.reset();
    }

    void followGrids()
    {
        for (QWidget *w : windows()) {
            for (TMultiTitleRxDBGrid *g : gridsOf(w)) m_expect.follow(g->DataSet());
            // The record of the window's head, whose figures may follow its lines.
            for (DataControl *c : DataControl::controlsIn(w)) m_expect.follow(&c->dataSet());
        }
    }

    // The lines of cells still open elsewhere stay to be saved.
    void leftOpen()
    {
        m_leftOpen.removeIf([](const Pending &p) { return !stillOpen(p); });
        m_typedCells.removeIf([](const Pending &p) { return !stillOpen(p); });
        QList<Expectation::LineId> lines;
        for (const Pending &p : std::as_const(m_leftOpen)) lines << Expectation::LineId{p.data.data(), p.id};
        m_expect.setLeftOpen(lines);
    }

    // After every step: what must never be stored; after a save (the store
    // changed, or the window reported one), the stored rows equal what the
    // clerk expects, whatever the database counted.
    void checkStore(const QHash<QString, TableState> &before, bool refused, bool maySave, bool reported)
    {
        const QHash<QString, TableState> now = m_store.readAll();
        bool stored = false;
        for (auto it = now.begin(); it != now.end(); ++it) {
            const TableState &was = before.value(it.key()), &base = m_baseline.value(it.key());
            if (was.print != it.value().print) stored = true;
            for (auto c = it.value().empty.begin(); c != it.value().empty.end(); ++c)
                if (c.value() > base.empty.value(c.key()))
                    return fail(u"stored: %1 rows of %2 without %3 (%4 at the start)"_s.arg(c.value()).arg(it.key(), c.key()).arg(base.empty.value(c.key())));
            for (auto c = it.value().pastRange.begin(); c != it.value().pastRange.end(); ++c)
                if (c.value() > base.pastRange.value(c.key()))
                    return fail(u"stored: %1 rows of %2 with %3 past ±9,999,999,999"_s.arg(c.value()).arg(it.key(), c.key()));
        }
        if (stored || reported) {
            if (stored) ++m_out.saves;
            journal(stored ? u"   (stored)"_s : u"   (reported saved)"_s);
            if (const QString wrong = m_expect.check(); !wrong.isEmpty()) return fail(wrong);
        } else {
            std::optional<Expectation::LineId> typing;
            if (m_pending && m_pending->data) typing = Expectation::LineId{m_pending->data.data(), m_pending->id};
            if (const QString lost = m_expect.forgetGivenUp(typing); !lost.isEmpty()) return fail(lost);
        }
        if (stored && (m_listLeft || m_boxListLeft))
            return fail(u"a code list was left by Esc in this step, yet the step went on and stored"_s);
        if (stored && refused && maySave) {
            QStringList changed;
            for (auto it = now.begin(); it != now.end(); ++it)
                if (before.value(it.key()).print != it.value().print) changed << it.key();
            fail(u"a cell was refused in this step, yet the save stored (%1)"_s.arg(changed.join(u", "_s)));
        }
    }

    const Workplace &m_place;
    unsigned m_seed;
    int m_steps;
    std::mt19937 m_rng;
    int m_step = 0;
    QPointer<QWidget> m_home;
    Outcome m_out;
    Store m_store;
    QHash<QString, TableState> m_baseline;
    QHash<QString, QStringList> m_codes;
    std::optional<Typed> m_typed;
    Expectation m_expect;
    std::optional<Pending> m_pending;
    QList<Pending> m_leftOpen;   // cells typed into before it whose editors are still open
    QList<Pending> m_typedCells; // every cell typed into whose editor is still open (a refused one among them)
    QPointer<TMultiTitleRxDBGrid> m_stepGrid;   // the grid a code list of the step is for
    QString m_buttonPressed;                    // the action of the step's button
    QSet<QString> m_typedInto;                  // the fields and boxes typed into in the run
    // The cell a code list left by Esc in this step came from.
    struct ListLeft {
        QPointer<TMultiTitleRxDBGrid> grid;
        Line line;
        int column = -1;
    };
    std::optional<ListLeft> m_listLeft;
    // The code box whose list was left by Esc in this step, and the code it held.
    struct BoxListLeft {
        QPointer<QLineEdit> box;
        QString held;
    };
    std::optional<BoxListLeft> m_boxListLeft;
    // The code the box act typed into a box this step.
    struct BoxTyped {
        QPointer<QLineEdit> box;
        QString token;
        bool right = false;   // a code of its list; else one it does not hold
    };
    std::optional<BoxTyped> m_boxTyped;
    QStringList m_notes;           // what the step met beside its own doing, for its journal line
    QString m_stepDone;            // the step done, while its journal line is still to be written
    const Msg::Script *m_stepScript = nullptr;   // and what it met
    bool m_choiceWithoutKeys = false;   // a run kept from before chose in a list its press did not open
    QPointer<QWidget> m_actWindow;      // the window the step's act went to
    bool m_windowsAsked = false;   // the step asked the window manager for something (a press on a frame)
    Qt::Key m_lastKey = Qt::Key_unknown;        // the key of the step (Act::Key)
};

}

void setJournalFile(const QString &path)
{
    std::lock_guard lock(journalLock);
    if (journalFile >= 0) ::close(journalFile);
    journalFile = path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
}

Outcome work(const Workplace &place, unsigned seed, int steps)
{
    Clerk c(place, seed, steps);
    return c.run();
}

void closingRun(bool on)
{
    if (on) {
        const std::string line = "   (the run is over; its windows and data close)\n";
        std::lock_guard lock(journalLock);
        journalText += line;
        toJournalFile(line);
    }
    startWatchdog();
    stepStarted = on ? nowMs() : 0;
}

bool Settings::wanted(const QString &name) const
{
    if (windows.isEmpty()) return true;
    return std::any_of(windows.begin(), windows.end(), [&name](const QString &w) { return name.contains(w, Qt::CaseInsensitive); });
}

Settings settings()
{
    Settings s;
    bool ok = false;
    if (const unsigned v = qEnvironmentVariable("CLERK_SEED").toUInt(&ok); ok) s.firstSeed = v;
    if (const int v = qEnvironmentVariableIntValue("CLERK_SEEDS", &ok); ok && v > 0) s.seeds = v;
    if (const int v = qEnvironmentVariableIntValue("CLERK_STEPS", &ok); ok && v > 0) s.steps = v;
    // Unset or "all": every window.
    const QString asked = qEnvironmentVariable("CLERK_WINDOWS", u"all"_s);
    if (asked != u"all"_s)
        for (const QString &w : asked.split(u',', Qt::SkipEmptyParts)) s.windows << w.trimmed();
    return s;
}

}
