#pragma once
#include <QString>

// Messages of the data modules. The user interface installs handlers that show
// them as message boxes and notice windows; tests install handlers that record
// them. Without a handler, messages go to standard error.
namespace messages {

enum class Kind { Warning, Error, Question, Information };

using Handler = void (*)(Kind kind, const QString &text);
// A notice window shown while a long operation runs; empty text closes it.
using NoticeHandler = void (*)(const QString &text);

void showMessage(Kind kind, const QString &text);
void showNotice(const QString &text);
void closeNotice();

// Install a handler (nullptr restores the default); returns the previous one.
Handler setHandler(Handler handler);
NoticeHandler setNoticeHandler(NoticeHandler handler);

}
