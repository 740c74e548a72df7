#pragma once
#include <QString>
#include <stdexcept>

// The base of the errors whose text is meant for the user (a refused dataset
// operation, a database error): a window catches this one type and shows
// message().
class ShownError : public std::runtime_error {
public:
    explicit ShownError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
