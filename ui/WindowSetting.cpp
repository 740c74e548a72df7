/*
 * Stores a flag as text under its window's settings key, opened anew for each read or write.
 */
#include "WindowSetting.h"

#include "platform/Registry.h"
#include "ui/MainLink.h"

using namespace Qt::StringLiterals;

template <>
bool WindowSetting<bool>::read() const
{
    const QString text = Registry(MainLink::settingsKey(window)).ReadString(name);
    // The match is exact: "true" or "1" gives the fallback.
    if (text == u"True"_s) return true;
    if (text == u"False"_s) return false;
    return fallback;
}

template <>
void WindowSetting<bool>::write(const bool &value) const
{
    Registry(MainLink::settingsKey(window)).WriteString(name, value ? u"True"_s : u"False"_s);
}
