#include "Terminate.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace Terminate {

namespace {
int fds[2] = {-1, -1};
void onSignal(int)
{
    const char c = 1;
    (void)::write(fds[0], &c, 1);
}
}

void closeOnSignal(QWidget *window)
{
    if (fds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return;
    auto *n = new QSocketNotifier(fds[1], QSocketNotifier::Read, window);
    QObject::connect(n, &QSocketNotifier::activated, window, [window] {
        char c;
        (void)::read(fds[1], &c, 1);
        window->close();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

}
