/*
 * Passes messages and notices to two process-wide function pointers. They start at default
 * functions and return to them on nullptr, so the show functions can call them unchecked.
 */
#include "Messages.h"

#include <cstdio>

namespace messages {

namespace {
void toStderr(Kind kind, const QString &text)
{
    // Indexed by the Kind value, so the order must follow the enum.
    static const char *const names[] = {"warning", "error", "question", "information"};
    std::fprintf(stderr, "%s: %s\n", names[int(kind)], text.toUtf8().constData());
}

void noNotice(const QString &) {}

Handler g_handler = toStderr;
NoticeHandler g_notice = noNotice;
}

void showMessage(Kind kind, const QString &text) { g_handler(kind, text); }
void showNotice(const QString &text) { g_notice(text); }
void closeNotice() { g_notice(QString()); }

Handler setHandler(Handler handler)
{
    Handler old = g_handler;
    g_handler = handler ? handler : toStderr;
    return old;
}

NoticeHandler setNoticeHandler(NoticeHandler handler)
{
    NoticeHandler old = g_notice;
    g_notice = handler ? handler : noNotice;
    return old;
}

}
