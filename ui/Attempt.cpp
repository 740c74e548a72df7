/*
 * Runs steps that may throw and reports their errors, sharing Application's mapping from exception
 * to text.
 */
#include "Attempt.h"

#include "Application.h"
#include "Messages.h"
#include "core/dataset/DataSetError.h"

bool attempt(const std::function<void()> &step, QWidget *parent)
{
    try {
        step();
        return true;
    } catch (const ShownError &e) {
        Msg::Error(e.message(), parent);
    } catch (const ds::Abort &) {
    }
    return false;
}

QString caughtErrorText()
{
    // Valid only while an exception is being handled; elsewhere there is nothing to rethrow.
    return Application::escapedErrorText(std::current_exception());
}

void showCaughtError(QWidget *parent)
{
    const QString text = caughtErrorText();
    if (!text.isEmpty()) Msg::Error(text, parent);
}
