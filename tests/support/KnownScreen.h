#pragma once
// Test programs of windows that fit themselves onto the screen run on a
// screen of a clerk's size, 1440x960 like the window manager tests' Xvfb,
// instead of the offscreen platform's 800x800 (smaller than the report
// preview's minimum size). Called first thing in main().
#include <QByteArray>
#include <QtGlobal>

namespace KnownScreen {

inline void use(const char *sourceDir)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    qputenv("QT_QPA_PLATFORM",
            QByteArray("offscreen:configfile=") + sourceDir + "/tests/support/screen-1440x960.json");
}

}
