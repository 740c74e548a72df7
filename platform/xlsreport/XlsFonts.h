#pragma once

#include <QFont>
#include <QString>

namespace xls {

// The installed family that stands for a font name of the workbooks (the Windows names of
// the Japanese fonts map to the IPA fonts); unknown names pass unchanged.
QString fontFamilyFor(const QString& workbookName);

// A font of the family for workbookName, sized to sizeInUnits logical units on a painter whose
// device has the given vertical resolution.
QFont fontFor(const QString& workbookName, double sizeInUnits, int deviceDpiY);

} // namespace xls
