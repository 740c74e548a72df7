#pragma once
#include "platform/FontMap.h"

#include <QApplication>
#include <QFont>

// The program's own font (as its start sets it) for the life of the object:
// widths are measured as the clerk sees them, not in the test platform's font.
class ProgramFont {
public:
    ProgramFont() : m_old(QApplication::font()) { QApplication::setFont(FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 12)); }
    ~ProgramFont() { QApplication::setFont(m_old); }
    ProgramFont(const ProgramFont &) = delete;
    ProgramFont &operator=(const ProgramFont &) = delete;

private:
    QFont m_old;
};
