#include "KanaTabBar.h"

#include "Messages.h"
#include "SearchListWindow.h"
#include "WaitCursor.h"

#include "core/KanaRows.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"

#include <QTabBar>

namespace KanaTabBar {

QTabBar *create(const QString &hint)
{
    auto *t = new QTabBar;
    t->setObjectName(QStringLiteral("TC_KANA"));
    t->setToolTip(hint.isEmpty() ? QStringLiteral("ふりがなでリストを絞り込みます。") : hint);
    t->setExpanding(false);
    t->setDrawBase(false);
    // Arrows where the window is narrower than the eleven tabs (the pickers).
    t->setUsesScrollButtons(true);
    t->setFocusPolicy(Qt::NoFocus);
    // The style's own tabs: a style sheet on the tabs drew them as a thin strip of text.
    for (const QString &caption : KanaRows::tabs()) t->addTab(caption);
    return t;
}

QString row(const QTabBar *tabs)
{
    return tabs && tabs->currentIndex() > 0 ? tabs->tabText(tabs->currentIndex()) : QStringLiteral("全");
}

void addCondition(QStringList &where, QVariantMap &params, const QString &column, const QTabBar *tabs)
{
    const QString r = row(tabs);
    const QString term = KanaRows::condition(column, QStringLiteral("KANA"), r);
    if (term.isEmpty()) return;
    where << term;
    const QStringList letters = KanaRows::kanaOf(r);
    for (int i = 0; i < letters.size(); ++i) params.insert(QStringLiteral("KANA%1").arg(i), letters[i]);
}

void searchOnChange(QTabBar *tabs, SearchListWindow *list, std::function<bool()> when)
{
    QObject::connect(tabs, &QTabBar::currentChanged, list, [list, when] {
        if (when && !when()) return;
        list->Search([list] { list->A_EXECSQLExecute(); });
    });
}

}
