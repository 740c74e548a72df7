#include "DatabaseInUse.h"

#include "FbError.h"

#include <firebird/Interface.h>

namespace fb {

bool isDatabaseInUse(const FbError &e)
{
    return e.hasCode(isc_already_opened);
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
