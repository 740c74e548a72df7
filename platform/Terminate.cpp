#include "Terminate.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace Terminate {

namespace {
int fds[2] = {-1, -1};
volatile std::sig_atomic_t arrived = 0;
QPointer<QWidget> target;
QPointer<QSocketNotifier> notifier;

void onSignal(int)
{
    arrived = 1;
    const char c = 1;
    (void)::write(fds[0], &c, 1);
}

void endInOrder()
{
    // Rejecting hides the dialog, which takes it off the modal stack.
    for (int i = 0; i < 20; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) break;
        if (auto *d = qobject_cast<QDialog *>(modal)) d->reject();
        else modal->close();
    }
    // Closed once the dialogs' own loops have returned.
    QTimer::singleShot(0, qApp, [] {
        if (target && target->isVisible()) target->close();
    });
}

std::function<void()> &cleanupFunction()
{
    static std::function<void()> f;
    return f;
}

void runCleanup()
{
    std::function<void()> f;
    f.swap(cleanupFunction());
    if (f) f();
}
}

bool requested() { return arrived != 0; }

void closeOnSignal(QWidget *window)
{
    if (fds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return;
    target = window;
    if (!notifier) {
        notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
            char c;
            (void)::read(fds[1], &c, 1);
            endInOrder();
        });
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

void onAbruptExit(std::function<void()> cleanup)
{
    // Handlers run in reverse order of registration: registering anew puts
    // this one before everything loaded since the last call.
    cleanupFunction() = std::move(cleanup);
    if (cleanupFunction()) std::atexit(runCleanup);
}

}
