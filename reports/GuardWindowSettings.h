#pragma once
#include "ui/WindowSetting.h"

// Settings of the guard dialog ("\F_syain_sub") that its prints follow too.
namespace guardsettings {

// "従事業務": the site history grouped one line per site.
inline const WindowSetting<bool> perSite{
    .window = QStringLiteral("F_syain_sub"), .name = QStringLiteral("JYUJI_GYOMU"), .fallback = false};
// The lending register prints the guard's name.
inline const WindowSetting<bool> lendingRegisterName{
    .window = QStringLiteral("F_syain_sub"), .name = QStringLiteral("TaiyoboNamePrint"), .fallback = false};

}
