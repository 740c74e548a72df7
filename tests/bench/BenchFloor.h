#pragma once
// The anchor every benchmark prints beside its figure: the floor, the same
// rows read through Firebird's OO API with nothing converted (each row is
// fetched into the message buffer and left there).
#include "core/fb/FbConnection.h"

#include <QByteArrayList>
#include <QString>
#include <QVariantMap>

#include <cstdio>

namespace ds { class ClientDataSet; }

namespace bench {

struct Floor {
    double ms = 0;   // best of the runs
    int rows = 0;
};

// sql may use :NAME parameters; values are sent as text and the engine
// converts them to the parameters' types.
Floor floor(fb::Connection &db, const QString &sql, const QVariantMap &params = {}, int runs = 3);
// Several statements read one after the other, each counted once per run.
Floor floor(fb::Connection &db, const QList<QPair<QString, QVariantMap>> &statements, int runs = 3);

// The rows of a dataset's own query with its parameters as set now.
Floor floorOf(ds::ClientDataSet &cds, int runs = 3);
// Several datasets' queries read one after the other.
Floor floorOf(std::initializer_list<ds::ClientDataSet *> sets, int runs = 3);

// Rows written through one INSERT prepared once, in one transaction that is
// committed: each row's values are CP932 texts (an empty one stands for null)
// laid into the message buffer of the statement's own parameters.
Floor insertFloor(fb::Connection &db, const QString &sql, const QList<QByteArrayList> &rows);

// "<what> <figure> ms   floor <ms> ms (<rows> rows)   <ratio>x"
inline void printBeside(const char *what, double figureMs, const Floor &f)
{
    std::printf("  %-34s %9.1f ms   floor %8.1f ms (%d rows)   %.2fx\n", what, figureMs, f.ms, f.rows,
                f.ms > 0 ? figureMs / f.ms : 0.0);
}

}
