#pragma once
// A demonstration database of the test program's own, made once per name in
// a temporary folder that lasts as long as the program. Its copies, like
// every test database, do not wait for the disk on a commit.
#include "support/TestDatabase.h"
#include "tools/SampleData.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

inline QString sampleFile(const QString &name)
{
    static QTemporaryDir dir;
    static QHash<QString, QString> made;
    if (const auto it = made.constFind(name); it != made.constEnd()) return *it;
    const QString path = dir.filePath(name + QStringLiteral(".FDB"));
    SampleData::create(path);
    TestDatabase::writeAsync(path);
    made.insert(name, path);
    return path;
}
