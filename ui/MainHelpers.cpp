#include "MainHelpers.h"
#include "TMultiTitleRxDBGrid.h"

#include "platform/Shell.h"
#include "ui/DateText.h"
#include "ui/GridRoles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace MainHelpers {

ImeMode GetImeMode(const QWidget *control)
{
    if (auto *view = qobject_cast<const QAbstractItemView *>(control)) {
        // A grid: the mode of the column of the current cell.
        const QModelIndex cur = view->currentIndex();
        if (!cur.isValid() || !view->model()) return ImeMode::DontCare;
        const QVariant v = view->model()->headerData(cur.column(), Qt::Horizontal, GridRoles::ImeMode);
        return v.isValid() ? ImeMode(v.toInt()) : ImeMode::DontCare;
    }
    return Ime::modeOf(control);
}

void Imeset(QWidget *window, ImeMode mode)
{
    Ime::apply(window, mode);
}

namespace {
// Fits the column once the grid shows (a page of its window not shown yet has
// no width of its own: fitted then, it would be cut to nothing).
class FitWhenShown : public QObject {
public:
    FitWhenShown(QTableView *grid, const QString &field) : QObject(grid), m_grid(grid), m_field(field)
    {
        setObjectName(QStringLiteral("fitWhenShown:") + field);
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_grid && e->type() == QEvent::Show) {
            m_grid->removeEventFilter(this);
            QTimer::singleShot(0, m_grid, [grid = m_grid, field = m_field] { GRID_COLWIDTH_CONTROL(grid, field); });
            deleteLater();
        }
        return false;
    }

private:
    QTableView *m_grid;
    QString m_field;
};
}

void GRID_COLWIDTH_CONTROL(QTableView *grid, const QString &field)
{
    if (!grid || !grid->model()) return;
    if (!grid->isVisible() && grid->window()->isVisible()) {
        if (!grid->findChild<QObject *>(QStringLiteral("fitWhenShown:") + field, Qt::FindDirectChildrenOnly))
            new FitWhenShown(grid, field);
        return;
    }
    QHeaderView *h = grid->horizontalHeader();
    const int b = grid->property("BorderLineFlg").toBool() ? 1 : 0;
    const int s = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    int target = -1;
    int total = 0;
    for (int c = 0; c < h->count(); ++c) {
        const QString name = grid->model()->headerData(c, Qt::Horizontal, GridRoles::FieldName).toString();
        if (name == field) target = c;
    }
    for (int c = 0; c < h->count(); ++c)
        if (c != target && !h->isSectionHidden(c)) total += h->sectionSize(c) + b;
    if (target < 0) return;
    // A hidden column keeps its width while hidden: read it by showing it unpainted.
    int current = h->sectionSize(target);
    const bool hidden = h->isSectionHidden(target);
    if (hidden) {
        const bool blocked = h->blockSignals(true);
        h->showSection(target);
        current = h->sectionSize(target);
        h->hideSection(target);
        h->blockSignals(blocked);
    }
    const int w = grid->width() - s - total - b;
    // Never narrower than its title: the others scroll instead.
    const QString title = grid->model()->headerData(target, Qt::Horizontal, Qt::DisplayRole).toString();
    const int titleWidth = h->fontMetrics().horizontalAdvance(title) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4;
    // Nor narrower than its widest text in the first rows (up to a third of
    // the grid), as every column of a grid is.
    const int textWidth = TMultiTitleRxDBGrid::TextWidth(grid, target);
    if (w > 0 && w < current) h->resizeSection(target, std::min(current, std::max({w, titleWidth, textWidth})));
}

QString GetDateStr(const QString &text)
{
    return DateText::normalised(text);
}

QString GetTimeStr(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    const auto r = re.match(text);
    if (!r.hasMatch()) return text;
    const int h = r.captured(1).toInt();
    const int n = r.captured(2).toInt();
    const int s = r.captured(3).isEmpty() ? 0 : r.captured(3).toInt();
    if (h > 23 || n > 59 || s > 59) return text;
    return QStringLiteral("%1:%2").arg(h).arg(n, 2, 10, QLatin1Char('0'));
}

// Every "newer Windows" branch is the one this program takes.
WinVer GetWinVer()
{
    return WinVer{10, 0, 0};
}

QString GetMyDocFolderPath()
{
    return Shell::DocumentsFolder();
}

QString GetProductVersion()
{
    return QStringLiteral(RAVOMENDA_VERSION);
}

bool XLS_OPENED_CHK(const QString &path)
{
    return Shell::FileInUse(path);
}

}
