#pragma once
#include <QtGlobal>

namespace ds {

class ClientDataSet;

// A visible row's record as a click sees it, found again after the row being
// edited was posted or dropped (which may drop, sort, renumber or hide rows):
// by the row's own identity in the dataset, never by its values.
struct RecordMark {
    int pos = -1;           // where it was (-1: no record)
    bool edited = false;    // the current row (its editor may change it)
    quint64 id = 0;         // the row's identity
    quint64 before = 0;     // the identity of the row shown before it
};

RecordMark markAt(const ClientDataSet &d, int pos);
// The record's visible row now, -1 when it went (deleted, dropped, or hidden
// by the filter).
int posOf(const ClientDataSet &d, const RecordMark &mark);
// The row that took the place of a record that went.
int placeOf(const ClientDataSet &d, const RecordMark &mark);
// Leaves the row being edited for the record as a click does: posted, or
// dropped when it holds nothing. The record's row then, or -1 when it went.
// A refusal throws as the dataset does.
int leaveRowFor(ClientDataSet &d, const RecordMark &mark);

}
