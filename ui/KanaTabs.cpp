/*
 * Builds a compact tab strip from KanaRows::tabs() and reads the chosen row back as the current
 * tab's caption.
 */
#include "KanaTabs.h"

#include "core/KanaRows.h"

#include <QTabBar>

namespace KanaTabs {

QTabBar *create(const QString &hint)
{
    auto *tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("TC_KANA"));
    tabs->setToolTip(hint);
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setUsesScrollButtons(false);
    tabs->setFocusPolicy(Qt::NoFocus);
    QFont small = tabs->font();
    small.setPixelSize(11);
    tabs->setFont(small);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 1px 3px; min-width: 14px; }"));
    for (const QString &t : KanaRows::tabs()) tabs->addTab(t);
    return tabs;
}

QString row(const QTabBar *tabs)
{
    // Index 0 and Qt's -1 for no current tab both give "全", as does a null strip.
    return tabs && tabs->currentIndex() > 0 ? tabs->tabText(tabs->currentIndex()) : QStringLiteral("全");
}

}
