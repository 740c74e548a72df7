/*
 * Keeps one check function per grid in a single static table, so that a grid's write can ask about
 * a text by its own pointer alone.
 */
#include "ListCells.h"

#include <QAbstractItemView>
#include <QHash>

namespace ListCells {

namespace {

QHash<const QAbstractItemView *, Check> &checks()
{
    static QHash<const QAbstractItemView *, Check> all;
    return all;
}

}

void declare(QAbstractItemView *grid, Check check)
{
    // Connected at the first declaration only; a later one just replaces the check. Without the
    // removal, a new grid at the same address would inherit it.
    if (!checks().contains(grid))
        QObject::connect(grid, &QObject::destroyed, [grid] { checks().remove(grid); });
    checks().insert(grid, std::move(check));
}

QString refusal(const QAbstractItemView *grid, const QModelIndex &index, const QString &text, const QString &caption)
{
    const auto it = checks().constFind(grid);
    return it == checks().constEnd() ? QString() : (*it)(index, text, caption);
}

QString refusedText(const QStringList &words, const QString &text, const QString &caption)
{
    if (text.isEmpty() || words.contains(text)) return {};
    return QStringLiteral("「%1」は%2のリストにありません。リストから選択してください。").arg(text, caption);
}

}
