/*
 * Hands out the one Theme, built with its defaults at the first call; changes through the
 * reference reach every later caller.
 */
#include "Theme.h"

namespace ui {
Theme &Theme::current()
{
    static Theme t;
    return t;
}
}
