/*
 * Paints result rows, decides which cells take typing and moves the cursor past columns where it
 * should not rest. The constructor hooks cellColors and, except for allowance rows, drawTwoLines
 * into the delegate, so painting asks the jisseki rules again with the current company flags. A
 * key press first records its direction in a bool owned by the grid's creator; a change of column
 * then queues skipColumn, which reads that bool to choose its way. Typing is checked through
 * lockedAt, on which both keyPressEvent and edit rely.
 */
#include "JissekiGrid.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/NumberFit.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <climits>

namespace {

// Settings are read only when a main window exists; without one the fallback colour keeps the grid
// usable.
QColor setting(int MainSettings::*member, const QColor &fallback)
{
    return MainLink::window() ? MainLink::settings().Color(member) : fallback;
}

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are tested.
bool isEnter(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}

// The direction is kept as a reference: the bool must outlive the grid, and whoever else holds it
// sees each change.
JissekiGrid::JissekiGrid(ds::ClientDataSet &rows, Kind kind, bool &direction, QWidget *parent)
    : KanseiRowGrid(rows, parent), m_kind(kind), m_direction(direction)
{
    // The three colours are read once, so a later change of the settings does not reach a grid
    // that already exists.
    m_readOnly = MainLink::readOnlyColour();
    m_lock = setting(&MainSettings::LockColor, QColor(0xDD, 0xF7, 0xD7));
    m_select = setting(&MainSettings::SelectGridColor, QColor(0xD1, 0xE8, 0xFF));
    company = jisseki::CompanyFlags::current();
    verticalHeader()->hide();
    twoLineRows();
    if (m_kind == Kind::Placements) {
        // fitWrapped adds one to its last row, so INT_MAX itself would overflow here.
        connect(model(), &QAbstractItemModel::modelReset, this, [this] { fitWrapped(0, INT_MAX - 1); });
        connect(model(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) { fitWrapped(from.row(), to.row()); });
    }
    // With another delegate type none of the hooks is set, and the colours and two-line cells of
    // this class do not appear.
    if (auto *d = qobject_cast<FramedGridDelegate *>(itemDelegate())) {
        d->cellColors = [this](const QModelIndex &index, bool, GridCellColors &colors) { colors = cellColors(index); };
        if (kind != Kind::Allowances) {
            d->drawCell = [this](QPainter *p, const QRect &rect, const QModelIndex &index) {
                return drawTwoLines(p, rect, index);
            };
            DrawnTexts = [this](const QModelIndex &index) { return drawnTexts(index); };
        }
    }
}

// Placement rows hold two text lines.
void JissekiGrid::twoLineRows()
{
    // A font 20 pixels high gives rows of 46; one of 14 would give 34 and is raised to the minimum
    // of 36.
    if (m_kind != Kind::Allowances) verticalHeader()->setDefaultSectionSize(qMax(36, 2 * fontMetrics().height() + 6));
}

// A text that runs over both lines (a site's or guard's name) is read whole:
// its column widens, up to 320 pixels, until the text takes no more lines
// than the row holds.
void JissekiGrid::fitWrapped(int first, int last)
{
    ds::ClientDataSet *d = DataSet();
    if (!d || !d->isActive()) return;
    constexpr int widest = 320, rowsLooked = 200;
    // The 4 pixels taken off here, and off the width below, are the 2-pixel margins that
    // drawTwoLines leaves on each side of a wrapped text.
    const int room = verticalHeader()->defaultSectionSize() - 4;
    const QFontMetrics fm = fontMetrics();
    // At most 200 rows are measured in one pass: a reset with 500 visible rows ends at row 200, a
    // change of rows 10 to 12 ends at 13.
    const int end = std::min({d->visibleRowCount(), last + 1, std::max(0, first) + rowsLooked});
    for (int c = 0; c < model()->columnCount(); ++c) {
        const ds::Field *f = FieldOf(c);
        if (!f || isColumnHidden(c)) continue;
        // The width carries over from row to row, so the column ends up fitting the most demanding
        // text. It grows in steps of 10 and the last step is cut: 315 becomes 320.
        int width = columnWidth(c);
        for (int r = std::max(0, first); r < end; ++r) {
            const jisseki::CellText t = jisseki::cellText(*d, r, f->name(), company);
            if (!t.own || !t.wrapped || t.upper.isEmpty()) continue;
            // The rectangle is far taller than a cell, so the measured height depends only on how
            // the text wraps at width w.
            const auto lines = [&](int w) {
                return fm.boundingRect(QRect(0, 0, w - 4, 10000), Qt::TextWordWrap, t.upper).height();
            };
            while (width < widest && lines(width) > room) width = std::min(widest, width + 10);
        }
        // Columns are only ever widened here; one that is already wider than its texts need keeps
        // its width.
        if (width > columnWidth(c)) horizontalHeader()->resizeSection(c, width);
    }
}

void JissekiGrid::changeEvent(QEvent *e)
{
    KanseiRowGrid::changeEvent(e);
    // The row height derives from the font height and has to be worked out again.
    if (e->type() == QEvent::FontChange) twoLineRows();
}

// Allowance and item rows are locked as a whole, placement rows cell by cell. An index without a
// field or beyond the visible rows counts as unlocked.
bool JissekiGrid::lockedAt(const QModelIndex &index) const
{
    const ds::Field *f = FieldOf(index.column());
    ds::ClientDataSet *d = DataSet();
    if (!f || !d || !index.isValid() || index.row() >= d->visibleRowCount()) return false;
    if (m_kind == Kind::Allowances) return jisseki::payLocked(*d, index.row(), company);
    if (m_kind == Kind::Items) return jisseki::billingLocked(*d, index.row(), company);
    return jisseki::cellLocked(*d, index.row(), f->name(), company);
}

bool JissekiGrid::currentLocked() const { return lockedAt(currentIndex()); }

// Starts from the base grid's colours and replaces the background, and for placement rows the text
// colour too.
GridCellColors JissekiGrid::cellColors(const QModelIndex &index) const
{
    GridCellColors c = colorsOf(index);
    const ds::Field *f = FieldOf(index.column());
    ds::ClientDataSet *d = DataSet();
    if (!f || !d || index.row() >= d->visibleRowCount()) return c;
    // An open cell editor holds the focus itself, so a focused child counts as the grid having
    // focus.
    const bool focused = hasFocus() || isAncestorOf(QApplication::focusWidget());
    const bool highlighted = rowHighlighted && rowHighlighted() && currentIndex().row() == index.row();
    if (m_kind == Kind::Placements) {
        const jisseki::CellText t = jisseki::cellText(*d, index.row(), f->name(), company);
        c.text = t.red ? QColor(0xFF, 0x00, 0x00) : palette().color(QPalette::WindowText);
    }
    // The order is the precedence: highlighted row, current cell, lock, read-only column, plain. A
    // locked cell under the cursor therefore shows the cursor's colour, not the lock's.
    if (highlighted) c.background = m_select;
    else if (focused && currentIndex() == index) c.background = EnterColor();
    else if (m_kind == Kind::Placements && jisseki::paintedLocked(*d, index.row(), f->name(), company))
        c.background = m_lock;
    else if (m_kind == Kind::Allowances && !isReadOnlyColumn(f->name()) && lockedAt(index))
        c.background = m_lock;
    else if (isReadOnlyColumn(f->name())) c.background = m_readOnly;
    else c.background = palette().color(QPalette::Base);
    return c;
}

QStringList JissekiGrid::drawnTexts(const QModelIndex &index) const
{
    const ds::Field *f = FieldOf(index.column());
    ds::ClientDataSet *d = DataSet();
    // An empty list stands for the plain display text. Wrapped texts are left out further down as
    // well, since fitWrapped looks after their width.
    if (m_kind == Kind::Items || !f || !d || index.row() >= d->visibleRowCount()) return {};
    const jisseki::CellText t = jisseki::cellText(*d, index.row(), f->name(), company);
    if (!t.own || t.wrapped) return {};
    return {t.upper, t.lower};
}

// Returns false without touching the painter when the cell has no drawing of its own, and true
// once it has painted the cell completely.
bool JissekiGrid::drawTwoLines(QPainter *p, const QRect &rect, const QModelIndex &index) const
{
    const ds::Field *f = FieldOf(index.column());
    ds::ClientDataSet *d = DataSet();
    if (!f || !d || index.row() >= d->visibleRowCount()) return false;
    jisseki::CellText t;
    if (m_kind == Kind::Items) {
        // Among the item columns only the date is split over two lines.
        if (f->name() != QLatin1String("KANSEI_DATE")) return false;
        t = jisseki::dateText(d->valueAt(index.row(), *f));
    } else {
        t = jisseki::cellText(*d, index.row(), f->name(), company);
    }
    const bool sep = separated.contains(f->name());
    if (!t.own) {
        // A cell with default text is painted here only when it needs a separator, because
        // returning true means the text must be drawn here too.
        if (!sep) return false;
        // The default text, then the separator.
        const int align = Qt::AlignVCenter | (f->type() == ds::FieldType::String ? Qt::AlignLeft : Qt::AlignRight);
        p->save();
        p->setPen(t.red ? QColor(0xFF, 0x00, 0x00) : palette().color(QPalette::WindowText));
        const QRect r = rect.adjusted(2, 0, -2, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        // Only right-aligned text goes through NumberFit; a cut number could be misread as a
        // smaller one, a cut word could not.
        p->drawText(r, align, align & Qt::AlignRight ? NumberFit::fitted(text, p->fontMetrics(), r.width()) : text);
        p->setPen(QColor(0xB4, 0xB4, 0xB4));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->restore();
        return true;
    }
    p->save();
    // With an odd height the lower half takes the spare pixel: 37 splits into 18 and 19.
    const int half = rect.height() / 2;
    const QRect upper(rect.left(), rect.top(), rect.width(), half);
    const QRect lower(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
    // The band is filled before the texts, which it would otherwise cover. In a highlighted row it
    // takes the selection colour so that the row looks unbroken.
    if (t.band) {
        const bool highlighted = rowHighlighted && rowHighlighted() && currentIndex().row() == index.row();
        p->fillRect(lower.adjusted(1, 0, -1, -1), highlighted ? m_select : m_readOnly);
    }
    p->setPen(t.red ? QColor(0xFF, 0x00, 0x00) : palette().color(QPalette::WindowText));
    // Only the horizontal part of the alignment is kept; each drawing call adds its own vertical
    // centring.
    const int h = int(t.align & Qt::AlignHorizontal_Mask);
    if (t.wrapped) {
        p->drawText(rect.adjusted(2, 2, -2, -2), h | Qt::AlignVCenter | Qt::TextWordWrap, t.upper);
    } else {
        // Numbers (right-aligned, or a rate below its word) wider than the
        // cell show as not fitting.
        const auto shown = [&](const QString &text, const QRect &r, bool number) {
            return number ? NumberFit::fitted(text, p->fontMetrics(), r.width()) : text;
        };
        const bool numbers = h & Qt::AlignRight;
        const QRect top = upper.adjusted(2, 1, -2, 0), bottom = lower.adjusted(2, 0, -2, -1);
        p->drawText(top, h | Qt::AlignVCenter, shown(t.upper, top, numbers));
        if (!t.lower.isEmpty()) {
            // Red applies to the upper line only, so the pen is set back before the lower one.
            p->setPen(palette().color(QPalette::WindowText));
            p->drawText(bottom, h | Qt::AlignVCenter, shown(t.lower, bottom, numbers || t.lowerNumber));
        }
    }
    if (sep) {
        p->setPen(QColor(0xB4, 0xB4, 0xB4));
        p->drawLine(rect.topRight(), rect.bottomRight());
    }
    p->restore();
    return true;
}

// Walks in the order shown on screen, not in model order, so moved columns are followed. With the
// cursor at position 2 and position 3 hidden, a step right lands on 4. At an edge nothing moves
// and the result is false.
bool JissekiGrid::stepColumn(bool right)
{
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return false;
    const QHeaderView *h = horizontalHeader();
    int visual = h->visualIndex(i.column());
    for (visual += right ? 1 : -1; visual >= 0 && visual < h->count(); visual += right ? 1 : -1) {
        const int logical = h->logicalIndex(visual);
        if (isColumnHidden(logical)) continue;
        setCurrentIndex(model()->index(i.row(), logical));
        return true;
    }
    return false;
}

bool JissekiGrid::skippedInDirection(const QString &field) const
{
    // The equipment grid's name and amounts are computed.
    if (m_kind == Kind::Items)
        return field == QLatin1String("BETTO_NAME") || field == QLatin1String("KINGAKU")
               || field == QLatin1String("G_KINGAKU");
    return jisseki::skippedInDirection(field);
}

// Moves the cursor off a column it should not rest on, repeating until it reaches one where it may
// stay.
void JissekiGrid::skipColumn()
{
    if (m_skipping) return;
    const ds::Field *f = FieldOf(currentIndex().column());
    if (!f) return;
    const QString name = f->name();
    bool right;
    // This test comes first, so such placement columns are left to the right even after a move to
    // the left.
    if (m_kind == Kind::Placements && jisseki::skippedRight(name)) right = true;
    else if (skippedInDirection(name)) right = m_direction;
    else return;
    m_skipping = true;
    // At the edge the other way round, so the cursor never rests on it.
    if (!stepColumn(right)) stepColumn(!right);
    m_skipping = false;
    // A column reached by the skip may be skipped too.
    const ds::Field *now = FieldOf(currentIndex().column());
    // An unchanged name means neither step found another column; without this comparison the call
    // would repeat itself endlessly.
    if (now && now->name() != name
        && ((m_kind == Kind::Placements && jisseki::skippedRight(now->name())) || skippedInDirection(now->name())))
        skipColumn();
}

void JissekiGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    KanseiRowGrid::currentChanged(current, previous);
    // Moving up or down within a column skips nothing. The skip is queued so that the present
    // change of cell finishes before the cursor moves again, and the timer is dropped if the grid
    // is destroyed first.
    if (current.isValid() && (!previous.isValid() || current.column() != previous.column()))
        QTimer::singleShot(0, this, [this] { skipColumn(); });
}

bool JissekiGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A mere change of the current cell still reaches the base class; the other triggers are
    // refused on a locked current cell, so no editor opens there.
    if (trigger != QAbstractItemView::CurrentChanged && index == currentIndex() && currentLocked()) return false;
    return KanseiRowGrid::edit(index, trigger, event);
}

void JissekiGrid::keyPressEvent(QKeyEvent *e)
{
    // The direction has to be set before the key is handled, because the move it causes leads to
    // skipColumn, which reads it.
    switch (e->key()) {
    case Qt::Key_Left: m_direction = false; break;
    case Qt::Key_Right:
    case Qt::Key_Tab: m_direction = true; break;
    case Qt::Key_Backtab: m_direction = false; break;
    default: break;
    }
    if (currentLocked()) {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;
        default:
            if (!isEnter(e)) {
                // Accepting the key ends it here; ignored, it would travel on to the parent
                // widget.
                e->accept();
                return;
            }
        }
    }
    // While an editor is open Enter belongs to the base class.
    if (isEnter(e) && state() != QAbstractItemView::EditingState) {
        m_direction = true;
        ds::ClientDataSet *d = DataSet();
        const QString field = currentField();
        // The value above is fetched only for an unlocked, empty field of an open dataset with
        // rows, and only if a copyFromAbove handler is set. The step to the right follows in
        // either case.
        if (!currentLocked() && d && d->isActive() && !d->isEmpty() && !field.isEmpty()
            && d->fieldByName(field).asString().isEmpty() && copyFromAbove)
            copyFromAbove();
        stepColumn(true);
        e->accept();
        return;
    }
    KanseiRowGrid::keyPressEvent(e);
}

#include "moc_JissekiGrid.cpp"
