/*
 * Runs Qt's colour dialog on BGR integers: stored custom colours fill its shared slots first, and
 * the slots are written back before a cancel returns nothing.
 */
#include "ColourChoice.h"

#include "Messages.h"
#include "platform/WinColor.h"

#include <QColorDialog>

using namespace Qt::StringLiterals;

namespace ColourChoice {

std::optional<int> Choose(QWidget *parent, std::optional<int> start, QStringList *customColors)
{
    if (customColors) {
        for (int i = 0; i < customColors->size() && i < QColorDialog::customCount(); ++i) {
            bool ok = false;
            const int bgr = (*customColors)[i].section(u'=', 1).toInt(&ok, 16);
            // An entry with no hexadecimal number after "=" leaves its slot alone, yet is
            // rewritten from that slot afterwards.
            if (ok) QColorDialog::setCustomColor(i, WinColor::toQColor(bgr));
        }
    }
    QColorDialog colours(parent);
    colours.setObjectName(u"ColorDialog1"_s);
    if (start) colours.setCurrentColor(WinColor::toQColor(*start));
    const int result = Msg::Exec(&colours);
    if (customColors) {
        // The name before "=" is kept, and the value is padded, so 255 is written as "0000FF".
        for (int i = 0; i < customColors->size() && i < QColorDialog::customCount(); ++i)
            (*customColors)[i] = (*customColors)[i].section(u'=', 0, 0) + u"="_s
                + QString::number(WinColor::fromQColor(QColorDialog::customColor(i)), 16).toUpper().rightJustified(6, u'0');
    }
    if (result != QDialog::Accepted) return std::nullopt;
    return WinColor::fromQColor(colours.selectedColor());
}

}
