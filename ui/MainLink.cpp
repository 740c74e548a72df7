#include "MainLink.h"

#include <QAction>

namespace MainLink {

namespace {
Link &current()
{
    static Link link;
    return link;
}
}

void set(const Link &link) { current() = link; }
void clear() { current() = Link(); }

const MainSettings &settings()
{
    static const MainSettings defaults;
    return current().settings ? *current().settings : defaults;
}

bool mayOpen(const QString &actionName)
{
    if (!current().action) return true;
    QAction *a = current().action(actionName);
    return !a || a->isEnabled();
}

void gridSetup(TMultiTitleRxDBGrid *grid, const QString &layoutName)
{
    if (current().gridSetup) current().gridSetup(grid, layoutName);
}

}
