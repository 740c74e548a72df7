#pragma once
#include <functional>
#include <optional>
#include <type_traits>

class QString;
class QWidget;

// Runs one step of a command and shows its error once: the message of a
// ShownError (a refused dataset operation, a database error) as Msg::Error
// over parent; a ds::Abort stays silent (its handler has said what it had to).
// False when the step stopped on either; any other exception goes on up.
//     if (!attempt([&] { d.post(); }, this)) return;
bool attempt(const std::function<void()> &step, QWidget *parent = nullptr);

// The same for a step with a result: no value when it stopped.
//     const auto n = attemptValue([&] { return d.recordCount(); }, this);
template <class Step>
auto attemptValue(Step &&step, QWidget *parent = nullptr) -> std::optional<std::invoke_result_t<Step &>>
{
    std::optional<std::invoke_result_t<Step &>> result;
    attempt([&] { result.emplace(step()); }, parent);
    return result;
}

// For a block that does more than show the error (closes a list, puts the
// cursor back) before or after it: called inside its catch (...), the text of
// the error being handled: a ShownError's message, any other error's own
// text, empty for a ds::Abort.
QString caughtErrorText();
// The same text shown once over parent as Msg::Error (nothing for an abort).
//     } catch (...) {
//         list().close();
//         showCaughtError(this);
//     }
void showCaughtError(QWidget *parent = nullptr);
