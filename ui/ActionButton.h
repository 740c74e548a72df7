#pragma once
#include <QString>

class QAction;
class QToolButton;

// A flat text button of a window's tool bar that runs action and follows
// its enabled state (name: the button's object name).
QToolButton *actionTextButton(QAction *action, const QString &caption, const QString &name);

// Sizes a tool-bar button with its caption under the icon: the usual 73 x 43,
// wider where the caption would not fit.
void fitToolButton(QToolButton *button);
