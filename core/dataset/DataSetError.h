#pragma once
#include "core/fb/ShownError.h"

#include <stdexcept>

namespace ds {

// Thrown by an event handler to cancel the operation without a message:
// the operation and everything its caller would do after it stop, and the
// window's entry point (a command or event handler) catches it and carries on.
// No std::exception: a block that shows what() of what it catches never
// catches it.
class Abort {};

// A refused dataset operation: the message is meant for the user.
class DataSetError : public ShownError {
public:
    explicit DataSetError(const QString &message) : ShownError(message) {}
};

// "「name」を入力してください。": a value a record must hold is missing.
inline QString requiredText(const QString &name)
{
    return QStringLiteral("「%1」を入力してください。").arg(name);
}

}
