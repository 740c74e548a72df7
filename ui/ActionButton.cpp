/*
 * Ties tool-bar buttons to their actions and gives captioned ones their size.
 */
#include "ActionButton.h"

#include <QAction>
#include <algorithm>
#include <QToolButton>

QToolButton *actionTextButton(QAction *action, const QString &caption, const QString &name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(action->toolTip());
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(28);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(action->isEnabled());
    QObject::connect(b, &QToolButton::clicked, action, &QAction::trigger);
    // The button is the connection's context object, so its deletion ends the connection. The
    // caption is not refreshed here.
    QObject::connect(action, &QAction::changed, b, [b, action] {
        b->setEnabled(action->isEnabled());
        b->setToolTip(action->toolTip());
    });
    return b;
}

void fitToolButton(QToolButton *button)
{
    const int text = button->fontMetrics().horizontalAdvance(button->text());
    // A caption 50 pixels wide keeps 73; one of 80 gives 94.
    button->setFixedSize(std::max(73, text + 14), 43);
}
