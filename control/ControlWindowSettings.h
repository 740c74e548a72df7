#pragma once
#include "ui/WindowSetting.h"

// Settings of the control windows that more than one window follows.
namespace controlsettings {

// The control edit window's copy of the planned times ("TimeCopy" under
// "\F_kansei_sub"), also used by the shift table's placements.
inline const WindowSetting<bool> kanseiSubTimeCopy{
    .window = QStringLiteral("F_kansei_sub"), .name = QStringLiteral("TimeCopy"), .fallback = false};

}
