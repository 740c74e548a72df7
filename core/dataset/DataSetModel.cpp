#include "DataSetModel.h"

#include "RecordMark.h"

#include <QItemSelectionModel>

namespace ds {

namespace {

// Moves the dataset to the record shown at a row, leaving an edit first (the
// row left may go or move): false when that record went on the way.
bool moveToRow(ClientDataSet &d, int row)
{
    if (!d.isEditing()) {
        d.moveTo(row + 1);
        return true;
    }
    const int pos = leaveRowFor(d, markAt(d, row));
    if (pos < 0) return false;
    if (pos != d.recNo() - 1) d.moveTo(pos + 1);
    return true;
}

}

DataSetModel::DataSetModel(ClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_ds(dataSet)
{
    resetColumns();
    connect(m_ds, &ClientDataSet::reset, this, [this] {
        // The current cell's column outlives the reset, also one made while
        // the view moves the dataset (an empty new row dropped by a click on
        // a cell of another row): the view would lose its current cell.
        const int column = m_selection ? m_selection->currentIndex().column() : -1;
        beginResetModel();
        resetColumns();
        endResetModel();
        const int pos = m_ds->recNo() - 1;
        if (!m_selection || pos < 0 || pos >= rowCount()) return;
        const bool syncing = m_syncing;
        m_syncing = true;
        m_selection->setCurrentIndex(index(pos, qBound(0, column, columnCount() - 1)),
                                     QItemSelectionModel::ClearAndSelect);
        m_syncing = syncing;
    });
    connect(m_ds, &ClientDataSet::rowChanged, this, [this](int pos) {
        if (pos < rowCount() && !m_columns.isEmpty())
            emit dataChanged(index(pos, 0), index(pos, int(m_columns.size()) - 1));
    });
    connect(m_ds, &ClientDataSet::currentChanged, this, [this](int pos) { followDataSet(pos); });
}

void DataSetModel::setColumns(const QStringList &fieldNames)
{
    beginResetModel();
    m_names = fieldNames;
    resetColumns();
    endResetModel();
}

void DataSetModel::resetColumns()
{
    m_columns.clear();
    if (m_names.isEmpty()) {
        for (Field *f : m_ds->fields())
            if (f->isVisible()) m_columns << f;
    } else {
        for (const QString &n : m_names)
            m_columns << m_ds->findField(n);   // a field the dataset gets only when opened: an empty column
    }
}

Field *DataSetModel::fieldAt(int column) const
{
    if (column < 0 || column >= m_columns.size()) return nullptr;
    Field *f = m_columns.at(column);
    // While its controls are off the dataset may reopen with new fields and
    // tell the model only later: a field it no longer holds shows nothing.
    return f && m_ds->fields().contains(f) ? f : nullptr;
}

int DataSetModel::columnOf(const QString &fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (const Field *f = fieldAt(i); f && f->name().compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void DataSetModel::setSelectionModel(QItemSelectionModel *selection)
{
    m_selection = selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !current.isValid() || current.row() == m_ds->recNo() - 1) return;
                const int column = current.column();
                m_syncing = true;
                try {
                    moveToRow(*m_ds, current.row());
                } catch (const Abort &) {
                } catch (const ShownError &e) {
                    emit error(e.message());
                }
                m_syncing = false;
                // A reset on the way (a new row dropped, a posted row sorted)
                // put the view back on the row left: it follows the dataset,
                // in the column clicked.
                const int pos = m_ds->recNo() - 1;
                if (m_selection && pos >= 0 && pos < rowCount() && m_selection->currentIndex().row() != pos) {
                    m_syncing = true;
                    m_selection->setCurrentIndex(index(pos, qBound(0, column, columnCount() - 1)),
                                                 QItemSelectionModel::ClearAndSelect);
                    m_syncing = false;
                }
            });
}

void DataSetModel::followDataSet(int pos)
{
    if (!m_selection || m_syncing || pos < 0 || pos >= rowCount()) return;
    m_syncing = true;
    const int col = qMax(0, m_selection->currentIndex().column());
    m_selection->setCurrentIndex(index(pos, qMin(col, columnCount() - 1)),
                                 QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ds->isActive() ? 0 : m_ds->visibleRowCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    Field *f = fieldAt(index.column());
    if (!f || index.row() >= rowCount()) return {};
    switch (role) {
    case Qt::DisplayRole: return m_ds->textAt(index.row(), *f, true);
    case Qt::EditRole: return m_ds->textAt(index.row(), *f, false);
    case Qt::TextAlignmentRole:
        if (f->type() == FieldType::Integer || f->type() == FieldType::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) return section + 1;
    Field *f = fieldAt(section);
    return f ? QVariant(f->displayLabel()) : QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Field *f = fieldAt(index.column());
    if (!f) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool stored = f->kind() == FieldKind::Data || f->kind() == FieldKind::Internal;
    // A lookup with a set-text handler is chosen by its shown value (which sets its key).
    const bool chosen = f->kind() == FieldKind::Lookup && f->def().onSetText;
    if ((stored || chosen) && !f->isReadOnly()) fl |= Qt::ItemIsEditable;
    return fl;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *f = fieldAt(index.column());
    if (!f || role != Qt::EditRole || index.row() >= rowCount()) return false;
    try {
        // A row that went on the way (dropped or hidden) takes nothing: the
        // text is not written into the row that took its place.
        if (index.row() != m_ds->recNo() - 1 && !moveToRow(*m_ds, index.row())) return false;
        m_ds->edit();
        f->setText(value.toString());
        return true;
    } catch (const Abort &) {
        // Still on the row being edited: the handler refused the text (a row
        // that went, or a choice left, leaves the editing).
        const DataSetState s = m_ds->state();
        if (s == DataSetState::Edit || s == DataSetState::Insert) emit refused();
        return false;
    } catch (const ShownError &e) {
        // A dataset's or the database's refusal (a code longer than its
        // column): said here, so that the view's editing goes on whole.
        emit error(e.message());
        return false;
    }
}

}

#include "moc_DataSetModel.cpp"
