#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ds {
class ClientDataSet;
class Field;
}

// The check of a save against the amount range (core/dataset/AmountRange.h):
// every stored number of the document's rows, typed or summed, within ten
// digits before anything is written.
namespace amounts {

// The name of a field of a visible row (0-based) in the words of the window
// that edits it.
using FieldName = std::function<QString(const ds::Field &field, int row)>;

// The refusal of the first number field of the datasets' visible rows past
// the range (named by name, else by its label); empty when all are within.
// The fields named in sumsLast (a row's sums of its other numbers) come
// after the other fields of their dataset. Datasets not open are passed over.
QString firstPastText(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name = {},
                      const QStringList &sumsLast = {});

// True when refusal is empty; else it is shown as a warning and false.
bool accepted(const QString &refusal);

// True when every number is within the range; else the warning of
// firstPastText and false.
bool allInRange(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name = {},
                const QStringList &sumsLast = {});

// "「name」の値が大きすぎます。（10桁まで）"
QString tooLargeText(const QString &name);

}
