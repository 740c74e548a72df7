#pragma once
#include <QString>

class QFontMetrics;
class QLineEdit;

// Numbers that do not fit where they are shown: a grid cell or a box shows
// "###" (core/dataset/AmountRange.h) instead of a number cut on the left,
// which would read as another number. Dates are never cut: their boxes widen.
namespace NumberFit {

// The text, or "###" when it is wider than width in the font.
QString fitted(const QString &text, const QFontMetrics &metrics, int width);
// The width a line edit leaves for its text (its buttons taken off).
int textWidth(const QLineEdit *box);
// The width a line edit needs to show text whole.
int widthFor(const QLineEdit *box, const QString &text);
// A date box: never narrower than its widest date (its format's text with
// the widest digit of its font), also after a fixed width set for another
// font; checked when it is polished, resized and when its font changes.
void keepDatesWhole(QLineEdit *box, const QString &format = QStringLiteral("yyyy/mm/dd"));
// A read-only box of a total: while its text does not fit, it shows "###";
// the whole text comes back when the box is wide enough.
void keepWhole(QLineEdit *box);

}
