/*
 * Recognises a held or shut-down database and supplies the Japanese texts shown for each case. The
 * error tests read only the codes carried by the exception, so they serve after a failed attach,
 * when there is no connection to query; isShutDown() instead asks the monitoring tables through an
 * open one.
 */
#include "DatabaseInUse.h"

#include "FbConnection.h"
#include "FbError.h"
#include "FbQuery.h"

#include <firebird/Interface.h>

namespace fb {

bool isDatabaseInUse(const FbError &e)
{
    return e.hasCode(isc_already_opened);
}

bool isDatabaseShutDown(const FbError &e)
{
    return e.hasCode(isc_shutdown) || e.hasCode(isc_shutinprog);
}

bool isShutDown(Connection &db)
{
    try {
        Query q(db, QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE"));
        q.exec();
        // MON$SHUTDOWN_MODE is 0 while the database is online; a missing row counts as online.
        return q.next() && q.value(0).toInt() != 0;
    } catch (const FbError &) {
        return false;
    }
}

QString databaseShutDownText()
{
    return QStringLiteral("データベースはリストア（データの復元）中のため使用できません。\r\n\r\n"
                          "リストアが終わってから、もう一度起動してください。\r\n"
                          "※リストアが途中で終わったときは、リストアを行ったコンピュータでプログラムを起動すると、"
                          "復元前のデータに戻せます。");
}

QString databaseInUseText()
{
    return QStringLiteral("データベースは他のプログラムで使用中です。");
}

QString databaseInUseAdvice()
{
    return QStringLiteral("このデータベースを開いている他のプログラム（Ravomenda5、gbak、isql など）を終了してから、"
                          "もう一度実行してください。\r\n\r\n"
                          "※複数のコンピュータで同じデータベースを使うときは、Firebird サーバを起動し、"
                          "環境設定でサーバに接続する設定にしてください。");
}

}
