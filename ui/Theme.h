#pragma once
#include <QColor>

// Colours of the shared look, taken from the settings at start-up
// (the main window fills it; defaults are the settings' own defaults).
namespace ui {

struct Theme {
    QColor titleFrom = QColor(0x80, 0x80, 0x80);     // upper colour of titles and caption panels
    QColor title = QColor(0x4D, 0x4D, 0x4D);         // lower colour
    QColor titleFont = Qt::white;                    // their text
    QColor captionPanelFrame = QColor(0xA0, 0xA0, 0xA4);
    QColor enter = QColor(0xFF, 0xFC, 0x88);         // the focused input field
    QColor readOnly = QColor(0xE8, 0xE8, 0xE8);

    static Theme &current();
};

}
