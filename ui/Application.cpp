/*
 * Catches what escapes an event handler and shows it as one message. notify is the entry point;
 * escapedErrorText turns the exception into text, and an empty text means that nothing is shown.
 */
#include "Application.h"

#include "Messages.h"
#include "core/dataset/DataSetError.h"
#include "core/text/Cp932.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

QString Application::escapedErrorText(const std::exception_ptr &error)
{
    // Rethrown so that the handlers can sort it by type; the specific ones stand before
    // std::exception to match first.
    try {
        std::rethrow_exception(error);
    } catch (const ds::Abort &) {
        // A refusal has said its message already.
        return {};
    } catch (const ShownError &e) {
        return e.message();
    } catch (const cp932::EncodeError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("予期しないエラーが発生しました。");
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Static because the message box runs its own event loop, which enters notify again.
    static bool telling = false;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString text = escapedErrorText(std::current_exception());
        // One message: errors thrown while it is up are not stacked on it.
        if (!text.isEmpty() && !telling) {
            telling = true;
            Msg::Error(text);
            telling = false;
        }
        return true;
    }
}
