#pragma once
#include <QString>
#include <stdexcept>

namespace ds {

// Thrown by an event handler to cancel the operation silently (the caller
// stops too, as after Delphi's Abort). Entry points of windows catch it.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "ds::Abort"; }
};

// A refused dataset operation: the message is meant for the user.
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }
private:
    QString m_message;
};

}
