#pragma once
// The hourglass over a long step, and the plain cursor while a modal
// window runs inside one.
#include <QGuiApplication>
#include <QList>

class Hourglass {
public:
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { restore(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
    // The plain cursor back before the end of the scope.
    void restore()
    {
        if (m_on) QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// Lifts every hourglass of the callers and puts them back afterwards.
class NormalCursorWhileModal {
public:
    NormalCursorWhileModal()
    {
        while (QGuiApplication::overrideCursor()) {
            m_shapes.prepend(QGuiApplication::overrideCursor()->shape());
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~NormalCursorWhileModal()
    {
        for (Qt::CursorShape s : m_shapes) QGuiApplication::setOverrideCursor(s);
    }
    NormalCursorWhileModal(const NormalCursorWhileModal &) = delete;
    NormalCursorWhileModal &operator=(const NormalCursorWhileModal &) = delete;

private:
    QList<Qt::CursorShape> m_shapes;
};
