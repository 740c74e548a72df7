#pragma once
#include <QString>

class QFontMetrics;
class QLineEdit;

// Numbers that do not fit where they are shown: a grid cell or a box shows
// "###" (core/dataset/AmountRange.h) instead of a number cut on the left,
// which would read as another number.
namespace NumberFit {

// The text, or "###" when it is wider than width in the font.
QString fitted(const QString &text, const QFontMetrics &metrics, int width);
// The width a line edit leaves for its text.
int textWidth(const QLineEdit *box);
// A read-only box of a total: while its text does not fit, it shows "###";
// the whole text comes back when the box is wide enough.
void keepWhole(QLineEdit *box);

}
