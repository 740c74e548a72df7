/*
 * Looks for the first stored number outside the allowed range and tells the user which field and
 * row hold it. firstPast looks at the rows a save writes and firstHeld at every row not deleted;
 * both share one search and differ only in the function that collects the rows. The Refusal they
 * return carries text for the warning and a Row that showRow and lineOf use afterwards. A Row is
 * only a pointer and an index, so it must be used while its dataset still holds the same rows.
 */
#include "AmountCheck.h"

#include "core/Messages.h"
#include "core/dataset/AmountRange.h"
#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbError.h"

namespace amounts {

namespace {

// The rows a save of d writes: inserted and changed ones, the row being
// edited and the new row not yet posted, in the dataset's order.
QList<Row> writtenRows(const ds::ClientDataSet &d)
{
    QList<Row> out;
    const QVector<int> order = d.rowsInOrder();
    int edited = -1;
    // The row under edit need not be marked as changed yet, so it is found by its place: recNo
    // counts from 1 and positionOfRow from 0, so record 3 is position 2.
    if (d.state() == ds::DataSetState::Edit)
        for (int index : order)
            if (d.positionOfRow(index) == d.recNo() - 1) edited = index;
    for (int index : order) {
        const ds::RowState state = d.rows()[size_t(index)].state;
        // One condition for all three cases, so an edited row that is already marked Modified is
        // listed once.
        if (state == ds::RowState::Inserted || state == ds::RowState::Modified || index == edited) out.append({&d, index});
    }
    // The unposted new row has no index of its own; -1 stands for it in Row::value, showRow and
    // lineOf.
    if (d.state() == ds::DataSetState::Insert) out.append({&d, -1});
    return out;
}

// Every row of d (filtered-out ones too), the new row not yet posted last.
QList<Row> everyRow(const ds::ClientDataSet &d)
{
    QList<Row> out;
    for (int index : d.rowsInOrder())
        if (d.rows()[size_t(index)].state != ds::RowState::Deleted) out.append({&d, index});
    if (d.state() == ds::DataSetState::Insert) out.append({&d, -1});
    return out;
}

// Goes by dataset, then field, then row: one field is checked in all rows before the next field.
// The result is therefore the first field with a bad value, not the topmost bad row.
Refusal firstPastAmong(const QList<const ds::ClientDataSet *> &dataSets,
                       const std::function<QList<Row>(const ds::ClientDataSet &)> &rowsOf, const FieldName &name,
                       const QStringList &sumsLast, const RowName &rowName)
{
    // Typed lines come before the totals made of them in the list given.
    for (const ds::ClientDataSet *d : dataSets) {
        if (!d->isActive()) continue;
        QList<const ds::Field *> fields, sums;
        for (const ds::Field *f : d->fields()) {
            // Calculated and looked-up fields are not stored, and integer fields are not Float, so
            // neither kind is checked.
            if (f->kind() != ds::FieldKind::Data || f->type() != ds::FieldType::Float) continue;
            (sumsLast.contains(f->name()) ? sums : fields).append(f);
        }
        const QList<Row> rows = rowsOf(*d);
        for (const ds::Field *f : fields + sums) {
            for (const Row &row : rows) {
                const QVariant v = row.value(*f);
                // A null amount passes; it must not be read as a number.
                if (v.isNull() || ds::amount::inRange(v.toDouble())) continue;
                const QString named = name ? name(*f, row) : QString();
                return {tooLargeText(named.isEmpty() ? f->displayLabel() : named, rowName ? rowName(row) : QString()),
                        row};
            }
        }
    }
    return {};
}

}

// A new row is read at the current position. An index past the end gives null, as does a Row
// without a dataset.
QVariant Row::value(const ds::Field &field) const
{
    if (!dataSet) return {};
    if (index < 0) return dataSet->valueAt(dataSet->recNo() - 1, field);
    if (index >= int(dataSet->rows().size())) return {};
    return dataSet->valueIn(dataSet->rows()[size_t(index)].cur, field);
}

QVariant Row::value(const QString &fieldName) const
{
    const ds::Field *f = dataSet ? dataSet->findField(fieldName) : nullptr;
    return f ? value(*f) : QVariant();
}

Refusal firstPast(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name, const QStringList &sumsLast,
                  const RowName &rowName)
{
    return firstPastAmong(dataSets, writtenRows, name, sumsLast, rowName);
}

Refusal firstHeld(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name, const QStringList &sumsLast,
                  const RowName &rowName)
{
    return firstPastAmong(dataSets, everyRow, name, sumsLast, rowName);
}

QString firstPastText(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name,
                      const QStringList &sumsLast, const RowName &rowName)
{
    return firstPast(dataSets, name, sumsLast, rowName).text;
}

bool accepted(const QString &refusal)
{
    if (refusal.isEmpty()) return true;
    messages::showMessage(messages::Kind::Warning, refusal);
    return false;
}

bool allInRange(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name, const QStringList &sumsLast,
                const RowName &rowName)
{
    return accepted(firstPastText(dataSets, name, sumsLast, rowName));
}

bool showRow(const Row &row)
{
    // Row holds a const pointer because the checks only read; moving to the row needs the dataset
    // itself.
    auto *d = const_cast<ds::ClientDataSet *>(row.dataSet);
    if (!d || !d->isActive()) return false;
    // The unposted row is already current, so it is enough that the insert is still open.
    if (row.index < 0) return d->state() == ds::DataSetState::Insert;
    if (row.index >= int(d->rows().size()) || d->rows()[size_t(row.index)].state == ds::RowState::Deleted) return false;
    // A pending edit is posted before the cursor moves. The post can throw, so a caller that must
    // go on has to catch.
    if (d->state() != ds::DataSetState::Browse) d->post();
    if (d->positionOfRow(row.index) < 0) d->setFiltered(false);
    // Asked again because taking the filter off changes the positions. Position 4 is record 5,
    // hence the + 1 below.
    const int pos = d->positionOfRow(row.index);
    if (pos < 0) return false;
    d->moveTo(pos + 1);
    return true;
}

int lineOf(const Row &row, const std::function<bool(const Row &other)> &sameGroup)
{
    if (!row.dataSet) return 0;
    if (row.index < 0) return row.dataSet->recNo();
    int line = 0;
    for (int index : row.dataSet->rowsInOrder()) {
        const Row other{row.dataSet, index};
        if (sameGroup && !sameGroup(other)) continue;
        ++line;
        if (index == row.index) return line;
    }
    return 0;
}

QString tooLargeText(const QString &name, const QString &row) { return fb::tooLargeText(name, row); }

}
