#pragma once
#include "maintenance/GbakTool.h"

#include <QDate>
#include <QString>

class QWidget;
namespace fb { class Connection; }

// The manual backup of the business database into a file the user chose.
class DatabaseBackup {
public:
    // "Ravomenda5_" + version + "_" + yyyymmdd + ".GBK".
    static QString DefaultFileName(const QString &productVersion, const QDate &date);
    // Tables of the open database that hold data (the tool reports each);
    // 0 when the connection is closed or the count fails.
    static int UserTableCount(fb::Connection &db);

    struct Result {
        GbakTool::Result tool;
        QString reconnectError;   // re-opening the connection afterwards failed
    };
    // Runs the tool into a partial file in the chosen folder, which takes
    // the chosen name only after the tool ended well: an earlier file of that
    // name survives a failed or cancelled run. A local database is let go
    // while the tool works on it and opened again afterwards.
    static Result Run(const QString &gbak, fb::Connection &db, const QString &file, QWidget *parent);
};
