#pragma once
#include <QStringList>

#include <optional>

class QWidget;

// The colour dialog ("ColorDialog1") of the settings windows, through the
// message seam. start: the colour it opens on (BGR; none: the dialog's own).
// customColors: the settings' custom colours ("ColorA=BGRHEX" .. "ColorP=..."),
// given to the dialog and read back from it whatever the answer (nullptr:
// left alone). Returns the chosen colour as BGR, or nothing when cancelled.
namespace ColourChoice {
std::optional<int> Choose(QWidget *parent, std::optional<int> start = {}, QStringList *customColors = nullptr);
}
