#include "PlacementCells.h"

#include "KanseiRules.h"
#include "PlacementGuards.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"

#include <QPainter>

namespace {

QVariant valueOf(TMultiTitleRxDBGrid *grid, int row, const char *name)
{
    const ds::ClientDataSet *d = grid->DataSet();
    const ds::Field *f = d && d->isActive() ? d->findField(QString::fromLatin1(name)) : nullptr;
    return f ? d->valueAt(row, *f) : QVariant();
}

bool companyBillingLock(TMultiTitleRxDBGrid *grid)
{
    const ds::ClientDataSet *d = grid->DataSet();
    if (!d || !d->provider()) return false;
    try {
        return placement::billingLockInUse(d->provider()->connection());
    } catch (...) {
        return false;
    }
}

}

void drawPlacementCells(TMultiTitleRxDBGrid *grid)
{
    const MainSettings &s = MainLink::settings();
    const QColor selection = s.Color(&MainSettings::SelectGridColor);
    const QColor band = s.Color(&MainSettings::GridColor);
    const QColor lock = s.Color(&MainSettings::LockColor);
    auto *cells = new FramedGridDelegate(grid);
    cells->borderColor = s.Color(&MainSettings::SelectGridBorderColor);
    cells->framed = [grid] { return grid->hasFocus(); };
    cells->readOnly = [](const QModelIndex &) { return true; };
    cells->cellColors = [=](const QModelIndex &index, bool, GridCellColors &c) {
        const int row = index.row();
        const QModelIndex current = grid->currentIndex();
        if (grid->hasFocus() && current.isValid() && current.row() == row)
            c.background = selection;
        else if (valueOf(grid, row, "S_SUMI_FLG").toString() == QLatin1String("1") && companyBillingLock(grid))
            c.background = lock;
        else
            c.background = row % 2 == 0 ? QColor(Qt::white) : band;
        if (valueOf(grid, row, "TYUSHI_FLG").toString() == kansei::Cancelled)
            c.text = QColor(0xFF, 0, 0);
        else if (valueOf(grid, row, "K_KAKUTEI_FLG").toString() == kansei::Confirmed)
            c.text = QColor(0, 0, 0xFF);
    };
    cells->drawCell = [grid](QPainter *p, const QRect &r, const QModelIndex &index) {
        const ds::Field *f = grid->FieldOf(index.column());
        if (!f) return false;
        const int x = r.center().x(), y = r.top();
        const bool cross = f->name() == QLatin1String("TYUSHI_FLG")
                           && valueOf(grid, index.row(), "TYUSHI_FLG").toString() == kansei::Cancelled;
        const bool tick = f->name() == QLatin1String("K_KAKUTEI_FLG")
                          && valueOf(grid, index.row(), "K_KAKUTEI_FLG").toString() == kansei::Confirmed;
        if (!cross && !tick) return false;
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        if (cross) {
            p->setPen(QPen(QColor(0xFF, 0, 0), 2));
            p->drawLine(x - 4, y + 4, x + 4, y + 12);
            p->drawLine(x - 4, y + 12, x + 4, y + 4);
        } else {
            p->setPen(QPen(QColor(0, 0, 0xFF), 2));
            p->drawPolyline(QPolygon({QPoint(x - 5, y + 9), QPoint(x - 2, y + 12), QPoint(x + 5, y + 5)}));
        }
        p->restore();
        return true;
    };
    grid->setItemDelegate(cells);
}
