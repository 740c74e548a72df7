#pragma once
#include "core/fb/ShownError.h"

#include <stdexcept>

namespace ds {

// Thrown by an event handler to cancel the operation without a message:
// the operation and everything its caller would do after it stop, and the
// window's entry point (a command or event handler) catches it and carries on.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "ds::Abort"; }
};

// A refused dataset operation: the message is meant for the user.
class DataSetError : public ShownError {
public:
    explicit DataSetError(const QString &message) : ShownError(message) {}
};

}
