#pragma once
#include <QVariant>
#include <QVector>

namespace ds {

class ClientDataSet;

// A visible row's record as a click sees it, found again after the row being
// edited was posted or dropped (which may drop, sort or hide rows): by the
// values of its stored fields, the nearest match to where it was. The row
// being edited (the current one) is known by its neighbours instead, whose
// values its editing does not change.
struct RecordMark {
    int pos = -1;                   // where it was (-1: no record)
    bool edited = false;            // the current row (its editor may change it)
    QVector<QVariant> values;       // its own (other rows)
    QVector<QVariant> before, after;   // of its neighbours (the edited row)
};

RecordMark markAt(const ClientDataSet &d, int pos);
// The record's visible row now, -1 when it went.
int posOf(const ClientDataSet &d, const RecordMark &mark);
// The row that took the place of a record that went.
int placeOf(const ClientDataSet &d, const RecordMark &mark);
// Leaves the row being edited for the record as a click does: posted, or
// dropped when it holds nothing. The record's row then, or -1 when it went.
// A refusal throws as the dataset does.
int leaveRowFor(ClientDataSet &d, const RecordMark &mark);

}
