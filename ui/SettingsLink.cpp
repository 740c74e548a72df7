/*
 * Holds one set of callbacks for the whole program; a call whose callback is empty, as after
 * clear(), does nothing.
 */
#include "SettingsLink.h"

namespace SettingsLink {

namespace {
Hooks &settingsLinkHooks()
{
    static Hooks hooks;
    return hooks;
}
}

void set(const Hooks &hooks) { settingsLinkHooks() = hooks; }
void clear() { settingsLinkHooks() = {}; }

void apply(const MainSettings &values)
{
    if (settingsLinkHooks().apply) settingsLinkHooks().apply(values);
}

void childHints()
{
    if (settingsLinkHooks().childHints) settingsLinkHooks().childHints();
}

}
