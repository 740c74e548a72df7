#pragma once
// The hourglass over a long step, and the plain cursor while a modal
// window runs inside one.
#include <QGuiApplication>
#include <QList>

struct Hourglass {
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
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
