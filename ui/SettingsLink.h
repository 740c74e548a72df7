#pragma once
#include "ui/MainSettings.h"

#include <functional>

// What the settings dialog hands to the main window (nothing without one).
namespace SettingsLink {

struct Hooks {
    // Stores the values as they are; the menu tabs and the main window's own
    // hints follow them.
    std::function<void(const MainSettings &values)> apply;
    // Every open MDI child takes the main window's hint setting.
    std::function<void()> childHints;
};

void set(const Hooks &hooks);
void clear();
void apply(const MainSettings &values);
void childHints();

}
