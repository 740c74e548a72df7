#pragma once
#include <QApplication>
#include <QWidget>

#include <utility>

// The application's focus changes, watched by a window for as long as it
// is whole. Held as a member: the watch ends with the holder's own
// destructor, before its base classes delete its children (whose going
// moves the focus and would call the slot on a window half destroyed).
class FocusWatch {
public:
    FocusWatch() = default;
    FocusWatch(const FocusWatch &) = delete;
    FocusWatch &operator=(const FocusWatch &) = delete;
    ~FocusWatch() { stop(); }

    // slot(QWidget *old, QWidget *now), or one without arguments.
    template <typename Slot>
    void start(QObject *holder, Slot &&slot)
    {
        stop();
        m_connection = QObject::connect(qApp, &QApplication::focusChanged, holder, std::forward<Slot>(slot));
    }
    void stop() { QObject::disconnect(std::exchange(m_connection, {})); }

private:
    QMetaObject::Connection m_connection;
};
