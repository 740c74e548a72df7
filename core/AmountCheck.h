#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace ds {
class ClientDataSet;
class Field;
}

// The check of a save against the amount range (core/dataset/AmountRange.h):
// every stored number of the rows the save writes, typed or summed, within
// ten digits before anything is written, whatever a filter hides.
namespace amounts {

// One row the save writes: rows()[index] of its dataset, or its new row not
// yet posted (index -1).
struct Row {
    const ds::ClientDataSet *dataSet = nullptr;
    int index = -1;
    // The value of a field of the row (calculated and looked-up ones too).
    QVariant value(const ds::Field &field) const;
    QVariant value(const QString &fieldName) const;
};

// The name of a field of a row in the words of the window that edits it.
using FieldName = std::function<QString(const ds::Field &field, const Row &row)>;
// Which row it is, in the window's words ("2011/01/03　伊藤　隆"); empty: none told.
using RowName = std::function<QString(const Row &row)>;

// A number past the range: the refusal and the row that holds it.
struct Refusal {
    QString text;
    Row row;
    bool isEmpty() const { return text.isEmpty(); }
};

// The first number field past the range of the rows the datasets' save
// writes (inserted and changed rows, the filtered-out ones included), named
// by name, else by its label, and its row by rowName; empty when all are
// within. The fields named in sumsLast (a row's sums of its other numbers)
// come after the other fields of their dataset. Datasets not open are
// passed over.
Refusal firstPast(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name = {},
                  const QStringList &sumsLast = {}, const RowName &rowName = {});
// The same over every row of the datasets, stored or not: what a print or
// an export of them would show as "###".
Refusal firstHeld(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name = {},
                  const QStringList &sumsLast = {}, const RowName &rowName = {});
QString firstPastText(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name = {},
                      const QStringList &sumsLast = {}, const RowName &rowName = {});

// True when refusal is empty; else it is shown as a warning and false.
bool accepted(const QString &refusal);

// True when every number is within the range; else the warning of
// firstPastText and false.
bool allInRange(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name = {},
                const QStringList &sumsLast = {}, const RowName &rowName = {});

// Makes the refused row the current row of its dataset, the dataset's
// filter taken off when it hides the row. False when the row is gone.
bool showRow(const Row &row);

// The 1-based place of a row among the rows of its dataset (in its order,
// the filtered-out ones included) for which sameGroup is true; 0 if none.
int lineOf(const Row &row, const std::function<bool(const Row &other)> &sameGroup = {});

// "「name」の値が大きすぎます。（10桁まで）", with the row below when told.
QString tooLargeText(const QString &name, const QString &row = {});

}
