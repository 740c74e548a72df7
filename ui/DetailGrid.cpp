#include "DetailGrid.h"

#include "FramedGridDelegate.h"
#include "MainLink.h"
#include "Messages.h"

#include "core/dataset/ClientDataSet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

DetailGrid::DetailGrid(QWidget *parent) : TMultiTitleRxDBGrid(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    Delegate = new FramedGridDelegate(this);
    const QColor readOnly = MainLink::settings().Color(&MainSettings::ReadOnlyColor);
    Delegate->borderColor = MainLink::settings().Color(&MainSettings::SelectGridBorderColor);
    Delegate->framed = [this] { return hasFocus(); };
    Delegate->readOnly = [this](const QModelIndex &index) {
        const ds::Field *f = FieldOf(index.column());
        return !f || ReadOnlyFields.contains(f->name());
    };
    Delegate->cellColors = [this, readOnly](const QModelIndex &index, bool selected, GridCellColors &c) {
        const ds::Field *f = FieldOf(index.column());
        if (f && ReadOnlyFields.contains(f->name())) c.background = readOnly;
        if (selected && hasFocus()) c.background = SelectGridColor();
    };
    Delegate->pickList = [this](const QModelIndex &index) {
        const ds::Field *f = FieldOf(index.column());
        return f && PickList ? PickList(f->name()) : QStringList();
    };
    Delegate->hasButton = [this](const QModelIndex &index) {
        const ds::Field *f = FieldOf(index.column());
        return f && ButtonFields.contains(f->name());
    };
    connect(Delegate, &FramedGridDelegate::buttonClicked, this, [this](const QModelIndex &index, const QString &text) {
        setCurrentIndex(index);
        if (const ds::Field *f = FieldOf(index.column())) emit ButtonClicked(f->name(), text);
    });
    setItemDelegate(Delegate);
}

QString DetailGrid::CurrentField() const
{
    const ds::Field *f = currentIndex().isValid() ? FieldOf(currentIndex().column()) : nullptr;
    return f ? f->name() : QString();
}

bool DetailGrid::RunButton()
{
    const QString field = CurrentField();
    if (!ButtonFields.contains(field)) return false;
    QString text = currentIndex().data(Qt::DisplayRole).toString();
    if (auto *editor = qobject_cast<QLineEdit *>(indexWidget(currentIndex()))) {
        text = editor->text();
        emit Delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    emit ButtonClicked(field, text);
    return true;
}

void DetailGrid::MoveToNextColumn()
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return;
    for (int c = cur.column() + 1; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        setCurrentIndex(model()->index(cur.row(), c));
        return;
    }
}

void DetailGrid::PostPending()
{
    ds::ClientDataSet *d = DataSet();
    if (!d || !d->isActive()) return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        emit Delegate->commitData(editor);
        emit Delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    dropUntouchedRow();
    if (d->state() == ds::DataSetState::Edit || d->state() == ds::DataSetState::Insert) d->post();
}

void DetailGrid::appendRow()
{
    ds::ClientDataSet *d = DataSet();
    if (!d || !d->isActive()) return;
    if (d->state() == ds::DataSetState::Insert && !d->isModified()) return;   // one new row at a time
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    try {
        d->append();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    } catch (const ds::Abort &) {
        return;
    }
    int first = column;
    while (first < model()->columnCount() && isColumnHidden(first)) ++first;
    setCurrentIndex(model()->index(d->recNo() - 1, first));
}

void DetailGrid::dropUntouchedRow()
{
    ds::ClientDataSet *d = DataSet();
    if (d && d->isActive() && d->state() == ds::DataSetState::Insert && !d->isModified()) d->cancel();
}

void DetailGrid::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Insert || (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))) return;
    ds::ClientDataSet *d = DataSet();
    if (e->key() == Qt::Key_Down && d && d->isActive() && state() != QAbstractItemView::EditingState
        && (d->isEmpty() || d->recNo() >= d->visibleRowCount())) {
        appendRow();
        return;
    }
    if (e->key() == Qt::Key_Up && d && d->isActive() && d->state() == ds::DataSetState::Insert && !d->isModified()) {
        dropUntouchedRow();
        return;
    }
    TMultiTitleRxDBGrid::keyPressEvent(e);
}

void DetailGrid::focusInEvent(QFocusEvent *e)
{
    TMultiTitleRxDBGrid::focusInEvent(e);
    ds::ClientDataSet *d = DataSet();
    if (d && d->isActive() && d->visibleRowCount() == 0) appendRow();
    viewport()->update();
}

void DetailGrid::focusOutEvent(QFocusEvent *e)
{
    TMultiTitleRxDBGrid::focusOutEvent(e);
    // A dialog opened from the grid (calendar, picker) or the cell editor
    // keeps the new row.
    QWidget *now = QApplication::focusWidget();
    const bool inside = now && isAncestorOf(now);
    if (!inside && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        dropUntouchedRow();
    viewport()->update();
}
