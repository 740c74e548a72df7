/*
 * Gives placement lists their colours, marks and columns through a delegate whose callbacks read
 * the grid's dataset at paint time. cellColors picks the background and text colour of a row,
 * while drawCell paints the few cells that need more than their plain text. Both look up fields by
 * name, so a column need not be visible for its flag to count. setGuardPlacementColumns sets the
 * dataset and columns first and then installs these cells with the default options.
 */
#include "PlacementCells.h"

#include "KanseiRules.h"
#include "PlacementGuards.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Gives a null QVariant when the grid has no dataset, the dataset is closed or the field is
// absent, so the flag comparisons below simply fail in those cases.
QVariant valueOf(TMultiTitleRxDBGrid *grid, int row, const char *name)
{
    const ds::ClientDataSet *d = grid->DataSet();
    const ds::Field *f = d && d->isActive() ? d->findField(QString::fromLatin1(name)) : nullptr;
    return f ? d->valueAt(row, *f) : QVariant();
}

// Asks for the company's pay or billing lock over the dataset's own connection. It runs during
// painting, where an exception must not pass through Qt's event handling, so an error counts as no
// lock and the row keeps its normal colour.
bool companyLock(TMultiTitleRxDBGrid *grid, bool pay)
{
    const ds::ClientDataSet *d = grid->DataSet();
    if (!d || !d->provider()) return false;
    try {
        return pay ? placement::payLockInUse(d->provider()->connection())
                   : placement::billingLockInUse(d->provider()->connection());
    } catch (...) {
        return false;
    }
}

// Red for a cancelled row, blue for a confirmed one, else the grid's text colour.
QColor rowText(TMultiTitleRxDBGrid *grid, int row)
{
    // Tested first, so a row both cancelled and confirmed is red.
    if (valueOf(grid, row, "TYUSHI_FLG").toString() == kansei::Cancelled) return QColor(0xFF, 0, 0);
    if (valueOf(grid, row, "K_KAKUTEI_FLG").toString() == kansei::Confirmed) return QColor(0, 0, 0xFF);
    return grid->palette().color(QPalette::Text);
}

bool marked(TMultiTitleRxDBGrid *grid, int row, const char *name)
{
    return valueOf(grid, row, name).toString() == QLatin1String("1");
}

}

void drawPlacementCells(TMultiTitleRxDBGrid *grid, const PlacementCellOptions &options)
{
    const MainSettings &s = MainLink::settings();
    // The colours are copied into the callbacks here; a later change of the settings shows only
    // after this function runs again.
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
        // Selection comes before the lock colour, and only while the grid has focus; without focus
        // the current row shows its lock or band colour.
        if (grid->hasFocus() && current.isValid() && current.row() == row)
            c.background = selection;
        else if (options.lockColour
                 && ((marked(grid, row, "S_SUMI_FLG") && companyLock(grid, false))
                     || (options.payLock && marked(grid, row, "K_SUMI_FLG") && companyLock(grid, true))))
            c.background = lock;
        else
            c.background = row % 2 == 0 ? QColor(Qt::white) : band;
        c.text = rowText(grid, row);
    };
    // Returns true only after painting the cell itself, and false when it has drawn nothing. Each
    // painting branch saves and restores the painter so that its font and pen do not reach the
    // next cell.
    cells->drawCell = [grid, options](QPainter *p, const QRect &r, const QModelIndex &index) {
        const ds::Field *f = grid->FieldOf(index.column());
        if (!f) return false;
        const QRect inner = r.adjusted(2, 2, -2, -2);
        if (options.shortage && f->name() == QLatin1String("CAL_FUSOKU_SU")) {
            const QVariant v = valueOf(grid, index.row(), "CAL_FUSOKU_SU");
            // Null, zero and negative values get no red number.
            if (v.isNull() || v.toLongLong() <= 0) return false;
            p->save();
            QFont bold = p->font();
            bold.setBold(true);
            p->setFont(bold);
            p->setPen(QColor(0xFF, 0, 0));
            p->drawText(inner, Qt::AlignCenter, QString::number(v.toLongLong()));
            p->restore();
            return true;
        }
        // Drawn here because the trainee mark comes from another field; the text colour must be
        // set again through rowText, as this branch paints the whole name.
        if (options.trainee && f->name() == QLatin1String("SYAIN_NAME")) {
            QString name = valueOf(grid, index.row(), "SYAIN_NAME").toString();
            if (valueOf(grid, index.row(), "MINARAI_FLG").toString() == QStringLiteral("＊"))
                name += QStringLiteral(" ＊");
            p->save();
            p->setFont(grid->font());
            p->setPen(rowText(grid, index.row()));
            p->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, name);
            p->restore();
            return true;
        }
        const int x = r.center().x(), y = r.top();
        // Each mark belongs to its own column, so at most one is true per cell, and a row both
        // cancelled and confirmed shows the cross and the tick side by side.
        const bool cross = f->name() == QLatin1String("TYUSHI_FLG")
                           && valueOf(grid, index.row(), "TYUSHI_FLG").toString() == kansei::Cancelled;
        const bool tick = f->name() == QLatin1String("K_KAKUTEI_FLG")
                          && valueOf(grid, index.row(), "K_KAKUTEI_FLG").toString() == kansei::Confirmed;
        if (!cross && !tick) return false;
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        if (cross) {
            // Centred across the cell but measured from its top, so the mark stays level with the
            // first text line in taller rows: with y = 100 the cross spans 104 to 112.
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

void setGuardPlacementColumns(TMultiTitleRxDBGrid *grid, ds::ClientDataSet *data, const QString &siteWord)
{
    grid->SetTitleHeight(32);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    grid->SetDataSet(data);
    // Both flag columns are needed here, as the cross and tick are drawn only in columns with
    // these field names. An empty siteWord falls back to a fixed title.
    grid->SetColumns({
        {.fieldName = u"K_KAKUTEI_FLG"_s, .title = u"確;定"_s, .width = 22, .titleAlignment = Qt::AlignCenter,
         .alignment = Qt::AlignCenter},
        {.fieldName = u"TYUSHI_FLG"_s, .title = u"中;止"_s, .width = 22, .titleAlignment = Qt::AlignCenter,
         .alignment = Qt::AlignCenter},
        {.fieldName = u"GENBA_CD"_s, .title = u"CodeNo"_s, .width = 60, .visible = false},
        {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 160},
        {.fieldName = u"GENBA_NAME"_s, .title = siteWord.isEmpty() ? u"業務"_s : siteWord, .width = 180},
        {.fieldName = u"G_SYOZOKU_NAME"_s, .title = u"業務区分"_s, .width = 60, .alignment = Qt::AlignCenter},
        {.fieldName = u"JOBAN"_s, .title = u"開始"_s, .width = 40, .alignment = Qt::AlignCenter},
        {.fieldName = u"GEBAN"_s, .title = u"終了"_s, .width = 40, .alignment = Qt::AlignCenter},
    });
    // Default options: billing lock colour on, with no pay lock, red shortage or trainee mark.
    drawPlacementCells(grid);
}
