#pragma once
#include "core/fb/FbConnection.h"

#include <QStringList>

// Creates new databases with the current schema and seed rows.
class SchemaCreator {
public:
    enum Kind { Business, Zip };
    // The script resources of a kind, in the order they run.
    static QStringList scripts(Kind kind);
    // Applies the scripts of a kind to an open, empty database.
    static void apply(fb::Connection &conn, Kind kind);
    // Creates the file at path (embedded engine) and applies the scripts.
    static void create(const QString &path, Kind kind);
};
