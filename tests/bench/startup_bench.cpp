// Start to the data-selection dialog: the program is started on a private X
// server with a fresh company, demonstration and postal-code database and
// DataSelectFlg "True", and the time runs from the start of the process until
// the dialog "データの選択" is mapped. The anchor is a minimal Qt program
// showing one dialog, started and timed the same way in the same run,
// alternately. Prints the medians and their ratio, and the time of the
// database engine's first attachment in a process against a second one.
#include "core/fb/FbConnection.h"
#include "platform/Registry.h"
#include "support/PrivateX.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <vector>

namespace {

constexpr int kRuns = 7;

// Watches the top-level windows being mapped on the display.
class MapWatch {
public:
    explicit MapWatch(const QString &display)
    {
        m_c = xcb_connect(display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_c)) return;
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, screen->root, XCB_CW_EVENT_MASK, &mask);
        m_name = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        xcb_flush(m_c);
        m_ok = true;
    }
    ~MapWatch() { xcb_disconnect(m_c); }
    bool ok() const { return m_ok; }
    // Waits until a window titled `title` is mapped; false when `running` says the process ended first.
    template <typename Running> bool waitFor(const QByteArray &title, int timeoutMs, Running running)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t w = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(e)->window : 0;
                std::free(e);
                if (mapped && titleOf(w) == title) return true;
            }
            if (!running()) return false;
            pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
            ::poll(&p, 1, 5);
        }
        return false;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
        std::free(r);
        return a;
    }
    QByteArray titleOf(xcb_window_t w)
    {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, m_name, m_utf8, 0, 256), nullptr);
        QByteArray out;
        if (r) out = QByteArray(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return out;
    }

    xcb_connection_t *m_c = nullptr;
    xcb_atom_t m_name = XCB_ATOM_NONE, m_utf8 = XCB_ATOM_NONE;
    bool m_ok = false;
};

// Milliseconds from starting `program` until its window `title` is mapped, or -1.
double timeToWindow(MapWatch &watch, const QString &program, const QProcessEnvironment &env, const QByteArray &title)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForStarted()) return -1;
    const bool shown = watch.waitFor(title, 120000, [&p] { return p.state() == QProcess::Running; });
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.terminate();
    if (!p.waitForFinished(2000)) {
        p.kill();
        p.waitForFinished();
    }
    return shown ? ms : -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// In a process of its own: the engine's first attachment and a second one.
int firstAttachment(const QString &first, const QString &second)
{
    double ms[2] = {0, 0};
    fb::Connection a, b;
    int i = 0;
    for (fb::Connection *c : {&a, &b}) {
        c->setDatabase(i == 0 ? first : second);
        QElapsedTimer t;
        t.start();
        c->open();
        ms[i++] = double(t.nsecsElapsed()) / 1e6;
    }
    std::printf("%.1f %.1f\n", ms[0], ms[1]);
    return 0;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--attach") == 0)
        return firstAttachment(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    PrivateX x;
    if (x.display.isEmpty()) {
        std::printf("start-up: Xvfb is missing, nothing measured\n");
        return 1;
    }
    MapWatch watch(x.display);
    if (!watch.ok()) return 1;

    // The databases of a first start with the data selection offered.
    QTemporaryDir config, runtime;
    const QString db = TestDatabase::createFresh(QStringLiteral("startup-data.fdb"));
    const QString sample = TestDatabase::createFresh(QStringLiteral("startup-sample.fdb"));
    const QString zip = TestDatabase::createFresh(QStringLiteral("startup-zip.fdb"));
    Registry::setStorePath(config.filePath(QStringLiteral("TORVELANE/Ravomenda5.ini")));
    Registry path(Registry::Root + QStringLiteral("\\Path"));
    path.WriteString(QStringLiteral("DBPath"), db);
    path.WriteString(QStringLiteral("ZIPPath"), zip);
    path.WriteString(QStringLiteral("SAMPLEPath"), sample);
    Registry kankyo(Registry::Root + QStringLiteral("\\Kankyo"));
    kankyo.WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("True"));
    kankyo.WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("False"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("DISPLAY"), x.display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("TZ"));

    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = QStringLiteral(RAVOMENDA_PROGRAM), anchor = folder + QStringLiteral("/minimal_dialog");
    std::vector<double> programMs, anchorMs;
    // One start of each first, untimed: the files in the page cache.
    timeToWindow(watch, anchor, env, "minimal dialog");
    timeToWindow(watch, program, env, "データの選択");
    for (int i = 0; i < kRuns; ++i) {
        const double a = timeToWindow(watch, anchor, env, "minimal dialog");
        const double p = timeToWindow(watch, program, env, "データの選択");
        if (a < 0 || p < 0) {
            std::printf("start-up: run %d did not show its dialog (anchor %.0f, program %.0f)\n", i + 1, a, p);
            return 1;
        }
        anchorMs.push_back(a);
        programMs.push_back(p);
    }
    const double prog = median(programMs), base = median(anchorMs);
    std::printf("start to the data-selection dialog, median of %d: %.0f ms   minimal Qt dialog %.0f ms   %.2fx\n", kRuns,
                prog, base, prog / base);

    // The engine's start within the first attachment of a process.
    QProcess attach;
    attach.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    attach.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--attach"), db, zip});
    attach.waitForFinished(120000);
    const QList<QByteArray> times = attach.readAllStandardOutput().trimmed().split(' ');
    if (times.size() == 2)
        std::printf("first attachment in a process %s ms   a second one %s ms\n", times[0].constData(), times[1].constData());
    return 0;
}
