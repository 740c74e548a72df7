#include "ActionButton.h"

#include <QAction>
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
    QObject::connect(action, &QAction::changed, b, [b, action] {
        b->setEnabled(action->isEnabled());
        b->setToolTip(action->toolTip());
    });
    return b;
}
