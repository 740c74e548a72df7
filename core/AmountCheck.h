#pragma once
#include <QList>
#include <QString>

#include <functional>

namespace ds {
class ClientDataSet;
class Field;
}

// The check of a save against the amount range (core/dataset/AmountRange.h):
// every stored number of the document's rows, typed or summed, within ten
// digits before anything is written.
namespace amounts {

// The name of a field in the words of the window that edits it.
using FieldName = std::function<QString(const ds::Field &field)>;

// True when every number field of the datasets' visible rows is within the
// range; else the warning naming the first one past (its name, else its
// label) and false. Datasets not open are passed over.
bool allInRange(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name = {});

// "「name」の値が大きすぎます。（10桁まで）"
QString tooLargeText(const QString &name);

}
