#pragma once
#include <QWidget>

// Input-method mode a field asks for, in this fixed order:
// disabled, closed, open, no preference, then the conversion modes.
enum class ImeMode {
    Disable, Close, Open, DontCare,
    SAlpha, Alpha, Hira, SKata, Kata, Chinese, SHanguel, Hanguel
};

namespace Ime {

// The mode stored on a field (dynamic property "imeMode"); DontCare when none.
ImeMode modeOf(const QWidget *w);
void setMode(QWidget *w, ImeMode mode);
// Opens (Open) or closes (Close) the input method of the widget; other modes
// change nothing. Applied through the widget's input-method hints.
void apply(QWidget *w, ImeMode mode);
// True when the widget's input method is currently allowed.
bool isOpen(const QWidget *w);

}
