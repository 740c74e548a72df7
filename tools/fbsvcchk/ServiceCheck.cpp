/*
 * Tests the routes to the database one after another and collects a Result for each, in the order
 * tested. The file, the embedded engine and the server port are tried whatever the earlier ones
 * gave; the login through the server is tried only when the port answered. Both logins go through
 * attach, and the database string alone tells them apart: a bare path for the engine, host:path
 * for the server.
 */
#include "ServiceCheck.h"

#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbConnection.h"

#include <QFileInfo>
#include <QTcpSocket>

namespace ServiceCheck {

namespace {
Result attach(const QString &title, const QString &database, const Target &t, const QString &advice)
{
    Result r;
    r.title = title;
    fb::Connection c;
    c.setDatabase(database);
    c.setUser(t.user);
    c.setPassword(t.password);
    try {
        c.open();
        c.close();
        r.ok = true;
        r.detail = QStringLiteral("接続できました。");
    } catch (const fb::FbError &e) {
        if (fb::isDatabaseInUse(e)) {
            r.detail = fb::databaseInUseText();
            // A blank line in the advice text becomes a space, so the advice stays one run of text
            // in the report.
            r.advice = fb::databaseInUseAdvice().replace(QStringLiteral("\r\n\r\n"), QStringLiteral(" "));
        } else {
            r.detail = e.message();
            r.advice = advice;
        }
    }
    return r;
}
}

QList<Result> run(const Target &t)
{
    QList<Result> out;
    Result file;
    file.title = QStringLiteral("データベースファイル");
    const QFileInfo fi(t.dbPath);
    file.ok = fi.isFile() && fi.isReadable();
    file.detail = t.dbPath;
    if (!fi.exists())
        file.advice = QStringLiteral("ファイルがありません。プログラムのフォルダで mkdb を実行してデータベースを作成するか、環境設定のデータベースの場所を確認してください。");
    else if (!file.ok)
        file.advice = QStringLiteral("ファイルを読み取る権限がありません。ファイルの所有者と権限を確認してください。");
    out.append(file);

    out.append(attach(QStringLiteral("組み込みエンジン"), t.dbPath, t,
                      QStringLiteral("パッケージ firebird3.0-server-core が入っているか、ファイルに書き込み権限があるかを確認してください。")));

    Result port;
    port.title = QStringLiteral("ローカルサーバ (%1:%2)").arg(t.host).arg(t.port);
    QTcpSocket s;
    s.connectToHost(t.host, quint16(t.port));
    // Blocks for at most two seconds, so a host that never answers cannot hold up the tool.
    port.ok = s.waitForConnected(2000);
    s.abort();
    port.detail = port.ok ? QStringLiteral("応答があります。") : QStringLiteral("応答がありません。");
    if (!port.ok)
        port.advice = QStringLiteral("サーバで接続する設定のときは Firebird サーバ (firebird3.0-server) を起動してください。組み込みエンジンで使うときは不要です。");
    out.append(port);

    if (port.ok)
        out.append(attach(QStringLiteral("ローカルサーバへの接続"), t.host + QLatin1Char(':') + t.dbPath, t,
                          QStringLiteral("データベースのファイルは firebird ユーザーが読み書きできるフォルダに置いてください。ユーザー名とパスワードも確認してください。")));
    return out;
}

}
