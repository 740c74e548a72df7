#pragma once
#include <QString>

class QFontMetrics;
class QLineEdit;

// Numbers that do not fit where they are shown: a grid cell shows "###"
// (core/dataset/AmountRange.h) instead of a number cut on the left, which
// would read as another number; a box widens to show it whole, as a date box
// does ("###" in a box is a held figure only).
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
// A box widened to show text whole (never made narrower).
void widenFor(QLineEdit *box, const QString &text);
// A read-only box of a total: it widens to show every text it is given.
void keepWhole(QLineEdit *box);

}
