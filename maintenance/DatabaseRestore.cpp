#include "DatabaseRestore.h"

#include "core/CompanyDatabase.h"
#include "core/IsqlRunner.h"
#include "core/RestoreRecord.h"
#include "core/TDM_db_lookup.h"
#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/PartialFile.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A connection to another database file with the same login.
void restoreLogin(fb::Connection &c, const fb::Connection &like, const QString &database)
{
    c.setDatabase(database);
    c.setUser(like.user());
    c.setPassword(like.password());
}

// The part of a connection string before the file ("localhost:").
QString restoreServerPrefix(const QString &database, const QString &file)
{
    return database.left(database.size() - file.size());
}

// Exchanges the two names in one step; where the file system cannot, the
// new file replaces the old one in one step.
bool restoreExchange(const QString &newFile, const QString &file, QString *error)
{
    const QByteArray from = QFile::encodeName(newFile), to = QFile::encodeName(file);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        QFile::remove(newFile);
        return true;
    }
    if ((errno == EINVAL || errno == ENOSYS) && std::rename(from.constData(), to.constData()) == 0) return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Writes a file's data, or a folder's names, through to the disk.
bool syncToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Renames a complete file into place, both on the disk when it returns true.
bool renameDurably(const QString &from, const QString &to, QString *error)
{
    if (!syncToDisk(from)
        || std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0
        || !syncToDisk(QFileInfo(to).absolutePath())) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

DatabaseRestore::Result fromTool(const GbakTool::Result &r)
{
    using O = DatabaseRestore::Outcome;
    switch (r.outcome) {
    case GbakTool::Outcome::Done: return {.outcome = O::Done};
    case GbakTool::Outcome::Cancelled: return {.outcome = O::Cancelled};
    case GbakTool::Outcome::StartFailed: return {.outcome = O::StartFailed, .message = r.message};
    case GbakTool::Outcome::Failed: break;
    }
    return {.outcome = O::Failed,
            .message = GbakTool::FailureLead(GbakTool::Operation::Restore, r),
            .detail = r.message};
}

// A failure of this program's own steps around the tool.
DatabaseRestore::Result restoreFailure(const QString &cause, const QString &detail)
{
    return {.outcome = DatabaseRestore::Outcome::Failed,
            .message = u"リストアに失敗しました。\r\n\r\n※"_s + cause,
            .detail = detail};
}

// Refuses when the count fails or finds another attachment.
std::optional<DatabaseRestore::Result> restoreRefusal(const DatabaseRestore::Count &c)
{
    if (!c.ok) return restoreFailure(u"データベースに接続できませんでした。"_s, c.error);
    // Never a safety backup of a database that is not online.
    if (!c.online)
        return DatabaseRestore::Result{.outcome = DatabaseRestore::Outcome::ShutDown, .message = fb::databaseShutDownText()};
    if (c.attachments >= 2)
        return DatabaseRestore::Result{.outcome = DatabaseRestore::Outcome::InUse, .message = DatabaseRestore::InUseText()};
    return std::nullopt;
}

// A database that lacks this system's tables.
DatabaseRestore::Result notOwnData(const QStringList &missing)
{
    return restoreFailure(DatabaseRestore::NotOwnDataCause(), u"このシステムのテーブルがありません：\n"_s + missing.join(u", "_s));
}

// Why a database's data is not what this program can use; nothing when it
// is. The program's one judge (the upgrade run first when `upgrade`, so a
// database of an older version is judged as the program will read it).
std::optional<DatabaseRestore::Result> unusableData(fb::Connection &open, bool upgrade)
{
    using Kind = CompanyDatabase::Judged::Kind;
    const CompanyDatabase::Judged judged =
        CompanyDatabase::Judge(open, upgrade ? CompanyDatabase::Upgrade(TDM_db_lookup::UpgradeOn) : CompanyDatabase::Upgrade());
    switch (judged.kind) {
    case Kind::Whole: return std::nullopt;
    case Kind::NotOwnData: return notOwnData(judged.missing);
    case Kind::Incomplete:
        return restoreFailure(DatabaseRestore::IncompleteDataCause(), u"足りないテーブル・項目：\n"_s + judged.missing.join(u", "_s));
    case Kind::UpgradeFailed:
        return restoreFailure(DatabaseRestore::UpgradeFailedCause(), u"データベースの更新：\n"_s + judged.errors.join(u'\n'));
    case Kind::UpgradeNotRun:
        return restoreFailure(DatabaseRestore::UpgradeNotRunCause(), judged.errors.join(u'\n'));
    case Kind::NoLayout: break;
    }
    return restoreFailure(CompanyDatabase::NoLayoutText(), QString());
}

// A database judged through an attachment of its own (see unusableData); the
// database's text when it cannot be read.
std::optional<DatabaseRestore::Result> unusableDatabase(const fb::Connection &like, const QString &database,
                                                        const QString &unreadable, bool upgrade)
{
    fb::Connection check;
    restoreLogin(check, like, database);
    std::optional<DatabaseRestore::Result> refused;
    try {
        check.open();
        refused = unusableData(check, upgrade);
    } catch (const fb::FbError &e) {
        refused = restoreFailure(unreadable, e.message());
    }
    check.close();
    return refused;
}

// A database replaced in place, judged before any other workstation can use
// it: shut down to all but its owner's attachments (another workstation that
// starts meanwhile is told a restore is under way), judged, then online. One
// that fails stays shut down for the put-back, or for the next start.
std::optional<DatabaseRestore::Result> judgeReplacement(const fb::Connection &db)
{
    using M = fb::Connection::Maintenance;
    try {
        fb::Connection::maintain(db, M::ShutDownToOwner);
    } catch (const fb::FbError &e) {
        return restoreFailure(u"リストアしたデータベースを、確認が終わるまで他のコンピュータから使えないようにできませんでした。"_s,
                              e.message());
    }
    if (auto refused = unusableDatabase(db, db.database(), u"リストアしたデータベースを開けませんでした。"_s, true))
        return refused;
    try {
        fb::Connection::maintain(db, M::Online);
    } catch (const fb::FbError &e) {
        return restoreFailure(u"リストアしたデータベースを使用できる状態にできませんでした。"_s, e.message());
    }
    return std::nullopt;
}

// The chosen file is read as a backup before anything is replaced: its
// tables only, into a scratch database of this computer's own engine, which
// the program's upgrade brings up to the current schema.
std::optional<DatabaseRestore::Result> backupRefusal(const GbakTool &tool, const fb::Connection &db,
                                                     const QString &backupFile, QWidget *parent)
{
    const ScratchFolder scratch;
    if (!scratch.isValid())
        return restoreFailure(u"バックアップファイルを確認するための一時フォルダを作成できませんでした。"_s, scratch.errorString());
    const QString check = scratch.filePath(u"CHECK.FDB"_s);
    const GbakTool::Result read =
        tool.Run({u"-c"_s, u"-m"_s}, {backupFile, check}, u"バックアップファイル確認中．．．"_s, 0, parent);
    if (!read.ok()) return fromTool(read);
    fb::Connection local;
    local.setUser(db.user());
    return unusableDatabase(local, check, u"バックアップファイルの内容を確認できませんでした。"_s, true);
}

// The safety backup could not be written: told with its folder, never as a
// fault of the chosen file.
DatabaseRestore::Result safetyBackupFailure(const GbakTool::Result &r, const QString &safety)
{
    if (r.outcome != GbakTool::Outcome::Failed) return fromTool(r);
    return {.outcome = DatabaseRestore::Outcome::Failed,
            .message = GbakTool::FailureLead(GbakTool::Operation::SafetyBackup, r) + u"\r\n　保存先："_s
                       + QDir::toNativeSeparators(QFileInfo(safety).absolutePath()),
            .detail = r.message};
}

// Puts the safety backup back over the database. The attachment of a tool
// that was cut off or cancelled lingers on the server until its statement
// ends, and the database stays shut down meanwhile: the put-back waits a
// while for it.
GbakTool::Result putBack(const GbakTool &tool, const QString &safety, const QString &database, QWidget *parent)
{
    GbakTool::Result r;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        r = tool.Run({u"-rep"_s, u"-v"_s, u"-p"_s, u"8192"_s}, {safety, database}, u"データベース復元中．．．"_s, 0, parent);
        const QString lines = r.message.toLower();
        if (r.outcome != GbakTool::Outcome::Failed || r.killed || waited.elapsed() > DatabaseRestore::PutBackWaitMs
            || !(lines.contains(u"in use"_s) || lines.contains(u"shutdown"_s)))
            return r;
        QEventLoop pause;
        QTimer::singleShot(1000, &pause, &QEventLoop::quit);
        pause.exec();
    }
}

// Why a put-back failed, as the clerk reads it.
QString putBackCause(const GbakTool::Result &r)
{
    switch (r.outcome) {
    case GbakTool::Outcome::Cancelled: return u"中止しました。"_s;
    case GbakTool::Outcome::StartFailed: return u"gbakを起動できませんでした。"_s;
    case GbakTool::Outcome::Done:
    case GbakTool::Outcome::Failed: break;
    }
    return GbakTool::FailureCause(GbakTool::Operation::Restore, r);
}

// A safety backup that holds nothing the database lacks goes.
void removeSafetyBackup(const QString &safety)
{
    QFile::remove(safety);
    RestoreRecord::ForgetSafetyBackup(safety);
}

}

QString DatabaseRestore::NotOwnDataCause()
{
    return u"指定されたファイルは、このシステムのデータのバックアップではありません。"_s;
}

QString DatabaseRestore::IncompleteDataCause()
{
    return u"指定されたファイルのデータには、このシステムで使うテーブルまたは項目が足りないため、使用できません。"_s;
}

QString DatabaseRestore::UpgradeFailedCause()
{
    return u"指定されたファイルのデータを、このプログラムで使えるように更新できませんでした。"_s;
}

QString DatabaseRestore::UpgradeNotRunCause()
{
    return u"データベースの更新を、このコンピュータで実行できませんでした（指定されたファイルの問題ではありません）。\r\n"_s
           u"　isqlのある場所と、一時フォルダ・データベースのパスを確認してください。"_s;
}

QString DatabaseRestore::InUseText() { return u"他にデータベース接続者がいるのでリストアできません。"_s; }

QString DatabaseRestore::PendingText()
{
    const std::optional<RestoreRecord> record = RestoreRecord::Read();
    return u"前回のリストア（データの復元）の記録が残っているため、リストアできません。\r\n\r\n"_s
           u"プログラムを終了して、もう一度起動してください。起動時にデータベースの状態を確認し、"_s
           u"途中まで置き換えられていれば、次のバックアップから復元前のデータに戻します。\r\n"_s
           + (record ? RestoreRecord::Where(record->safetyBackup) : QString());
}

DatabaseRestore::Count DatabaseRestore::CountAttachments(const fb::Connection &db)
{
    Count count;
    fb::Connection check;
    restoreLogin(check, db, db.database());
    try {
        check.open();
        count.attachments = CompanyDatabase::Attachments(check);
        {
            fb::Query q(check, u"SELECT MON$SHUTDOWN_MODE, MON$CREATION_DATE FROM MON$DATABASE"_s);
            q.exec();
            if (q.next()) {
                count.online = q.value(0).toInt() == 0;
                count.creation = q.value(1).toDateTime().toString(Qt::ISODateWithMs);
            }
        }
        count.tables = DatabaseBackup::UserTableCount(check);
        count.ok = true;
    } catch (const fb::FbError &e) {
        // Another process's embedded engine holds the file.
        if (fb::isDatabaseInUse(e)) {
            count.ok = true;
            count.attachments = 2;
        } else if (fb::isDatabaseShutDown(e)) {
            count.ok = true;
            count.online = false;
        } else {
            count.error = e.message();
        }
    }
    check.close();
    return count;
}

QString DatabaseRestore::SwappableFile(const QString &database)
{
    QString file;
    if (IsqlRunner::isLocalDatabase(database)) {
        file = database;
    } else if (!database.startsWith(u"\\\\"_s)) {
        const qsizetype colon = database.indexOf(u':');
        const QString host = database.left(colon).toLower();
        if (host == u"localhost"_s || host == u"127.0.0.1"_s) file = database.mid(colon + 1);
    }
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isAbsolute() || !info.isFile() || !QFileInfo(info.absolutePath()).isWritable())
        return {};
    return file;
}

DatabaseRestore::Result DatabaseRestore::Run(const QString &gbak, const fb::Connection &db, const QString &backupFile,
                                             QWidget *parent)
{
    if (RestoreRecord::Read()) return {.outcome = Outcome::Pending, .message = PendingText()};
    const Count before = CountAttachments(db);
    if (auto refused = restoreRefusal(before)) return *refused;
    const GbakTool tool(gbak, db.user(), db.password());
    if (auto refused = backupRefusal(tool, db, backupFile, parent)) return *refused;
    const QString caption = u"データベース復元中．．．"_s;
    const QStringList restoreSwitches{u"-v"_s, u"-p"_s, u"8192"_s};

    const QString file = SwappableFile(db.database());
    if (file.isEmpty()) {
        // In place, as the server sees the file: a safety backup first.
        const QString stem = QFileInfo(backupFile).dir().filePath(
            QFileInfo(db.database().section(u':', -1).section(u'\\', -1)).completeBaseName() + u"_"_s
            + QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s));
        // An earlier safety backup of the same second is kept.
        QString safety = stem + u".GBK"_s;
        for (int n = 2; QFileInfo::exists(safety); ++n) safety = stem + u"_"_s + QString::number(n) + u".GBK"_s;
        {
            // Written under a partial name: a run cut short leaves nothing that looks complete.
            const PartialFile partial(safety, u".part"_s);
            const GbakTool::Result saved =
                tool.Run({u"-b"_s, u"-v"_s}, {db.database(), partial.path()}, caption, before.tables, parent);
            if (!saved.ok()) return safetyBackupFailure(saved, safety);
            QString error;
            if (!renameDurably(partial.path(), safety, &error))
                return restoreFailure(u"復元前のデータのバックアップを保存できませんでした。"_s, error);
        }
        RestoreRecord::NoteSafetyBackup(safety);
        // Recorded on the disk before anything is replaced.
        const RestoreRecord record{.database = db.database(), .safetyBackup = safety, .creation = before.creation};
        QString error;
        if (!record.Write(&error)) {
            removeSafetyBackup(safety);
            return restoreFailure(u"リストアの開始を記録できませんでした。\r\n　記録するフォルダに書き込めるか確認してください。"_s, error);
        }
        // Another workstation that attached meanwhile refuses the replacement.
        if (auto refused = restoreRefusal(CountAttachments(db))) {
            Result r = *refused;
            if (RestoreRecord::Clear(&error)) {
                removeSafetyBackup(safety);
            } else {
                r.recordError = error;
                r.safetyBackup = safety;
            }
            return r;
        }
        Result r = fromTool(tool.Run(QStringList{u"-rep"_s} + restoreSwitches, {backupFile, db.database()}, caption,
                                     before.tables, parent));
        r.safetyBackup = safety;
        // A replacement the program cannot use whole, upgraded, failed: the
        // old data goes back.
        bool unusable = false;
        // Noted before the judge: a shutdown the next start meets is then
        // the judge's own; and before a put-back, whose tool may be cut off.
        const auto note = [&record](bool replaced) {
            RestoreRecord now = record;
            now.replaced = replaced;
            QString ignored;
            now.Write(&ignored);
        };
        if (r.ok()) {
            note(true);
            if (auto refused = judgeReplacement(db)) {
                r = *refused;
                r.safetyBackup = safety;
                unusable = true;
            }
        }
        if (!r.ok()) {
            // Only a database the replacement left damaged or unusable is overwritten again.
            const CompanyDatabase::State state = unusable ? CompanyDatabase::State{} : CompanyDatabase::Probe(db);
            // A replacement the tool finished after all is judged as one it reported.
            const bool replacedUnjudged = !unusable && !state.damaged() && state.creation != record.creation;
            if (replacedUnjudged) {
                note(true);
                if (judgeReplacement(db)) unusable = true;
            }
            if (!unusable && !state.reached && !state.missing) {
                r.data = Data::Damaged;
                r.putBackDetail = state.error;
            } else if (!unusable && !state.damaged()) {
                r.data = state.creation == record.creation ? Data::Unchanged : Data::Replaced;
            } else {
                note(false);
                const GbakTool::Result back = putBack(tool, safety, db.database(), parent);
                r.safetyRestored = back.ok();
                r.data = back.ok() ? Data::PutBack : Data::Damaged;
                if (!back.ok()) {
                    r.putBackCause = putBackCause(back);
                    r.putBackDetail = back.outcome == GbakTool::Outcome::Failed ? back.message : r.putBackCause;
                }
            }
        }
        // The record stays while the database may be damaged.
        if (r.ok() || r.data != Data::Damaged) {
            if (!RestoreRecord::Clear(&error)) r.recordError = error;
        }
        // Nothing replaced: the safety backup holds what the database holds.
        if (!r.ok() && r.data == Data::Unchanged && r.recordError.isEmpty()) {
            removeSafetyBackup(safety);
            r.safetyBackup.clear();
        }
        return r;
    }

    const QString prefix = restoreServerPrefix(db.database(), file);
    const PartialFile partial(file, u".fdb"_s);
    const QString &newFile = partial.path();
    Result r = fromTool(tool.Run(QStringList{u"-c"_s} + restoreSwitches, {backupFile, prefix + newFile}, caption,
                                 before.tables, parent));
    // The new database opens whole and is upgraded before the old one goes.
    if (r.ok()) {
        if (auto refused = unusableDatabase(db, prefix + newFile, u"復元したデータベースを開けませんでした。"_s, true))
            r = *refused;
    }
    if (r.ok()) {
        if (auto refused = restoreRefusal(CountAttachments(db))) r = *refused;
    }
    if (r.ok()) {
        QString error;
        if (!restoreExchange(newFile, file, &error))
            r = restoreFailure(u"データベースファイルを置き換えられませんでした。"_s, error);
    }
    return r;
}

std::optional<DatabaseRestore::Underway> DatabaseRestore::UnderwayRestore()
{
    const std::optional<RestoreRecord> r = RestoreRecord::Read();
    if (!r) return std::nullopt;
    return Underway{r->database, r->safetyBackup};
}

bool DatabaseRestore::FinishCutShort(const QString &registryRoot, const fb::Connection &db, QWidget *parent)
{
    const std::optional<RestoreRecord> underway = RestoreRecord::Read();
    if (!underway) return true;
    const QFileInfo safety(underway->safetyBackup);
    const QString lead = u"前回のリストア（データの復元）が最後まで終わっていません。\r\n"_s;
    const QString where = RestoreRecord::Where(safety.absoluteFilePath());
    const QString later = u"\r\n\r\nデータベースは開いていません。次回の起動時にもう一度確認します。"_s;
    fb::Connection probe;
    restoreLogin(probe, db, underway->database);
    const CompanyDatabase::State state = CompanyDatabase::Probe(probe);
    if (!state.reached && !state.missing) {
        Msg::ErrorDetail(lead + u"データベースの状態を確認できませんでした。\r\n\r\n"_s
                             + (state.inUse ? fb::databaseInUseAdvice()
                                            : u"サーバが起動しているか、ネットワークが切断されていないか確認してください。"_s)
                             + later,
                         state.error, parent);
        return false;
    }
    // The judge of a replacement, as after the restore: a database it passes
    // (brought online again when the judge's shutdown stayed) is kept. A
    // database shut down by anything but the judge (the tool cut off while
    // it replaced the data) is damaged whatever it holds.
    bool judged = state.reached && !state.missing && (state.online || underway->replaced)
                  && !unusableDatabase(probe, underway->database, QString(), true);
    if (judged && !state.online) {
        try {
            fb::Connection::maintain(probe, fb::Connection::Maintenance::Online);
        } catch (const fb::FbError &) {
            judged = false;
        }
    }
    if (judged) {
        // Never touched, or replaced whole: what the database holds now stays.
        QString error;
        if (!RestoreRecord::Clear(&error)) {
            Msg::ErrorDetail(lead + u"リストアの記録を消せませんでした。\r\n記録するフォルダに書き込めるか確認してください。"_s + later,
                             error, parent);
            return false;
        }
        const bool replaced = !underway->creation.isEmpty() && state.creation != underway->creation;
        const bool unchanged = !underway->creation.isEmpty() && !replaced;
        Msg::Information(unchanged ? lead + u"データベースは置き換えられていませんでした。\r\n\r\n現在のデータは変更されていません。"_s
                         : replaced ? u"前回のリストア（データの復元）は、データベースの置き換えまで終わっていました。\r\n"_s
                                      u"データベースはリストアしたデータのまま開きます。\r\n\r\n"_s
                                      u"復元前のデータは次のバックアップにあります。\r\n"_s + where
                                    : lead + u"データベースは正常な状態のため、そのまま開きます。\r\n\r\n"_s
                                      u"復元前のデータは次のバックアップにあります。\r\n"_s + where,
                         parent);
        return true;
    }
    const QString damaged = lead + u"データベースは途中まで置き換えられています。\r\n\r\n"_s;
    if (!safety.isFile()) {
        Msg::Error(damaged + u"復元前のデータのバックアップが見つかりません。\r\n"_s + where
                       + u"\r\n\r\nこのファイルを元の場所に戻してから、もう一度起動してください。"_s
                         u"\r\nファイルが見つからないときは、システム管理者に連絡してください。"_s + later,
                   parent);
        return false;
    }
    // Asked only of a damaged database: putting the old data back is the way on.
    const Msg::Answer answer = Msg::Show({.text = damaged + u"復元前のデータを、リストアの前に作成した次のバックアップから元に戻します。\r\n"_s
                                                      + where + u"\r\n\r\nよろしいですか？"_s,
                                          .icon = Msg::IconWarning,
                                          .buttons = Msg::ButtonsOkCancel,
                                          .defaultAnswer = Msg::Ok,
                                          .parent = parent});
    if (answer != Msg::Ok) {
        Msg::Warning(u"復元前のデータは次のバックアップにあります。\r\n"_s + where + later, parent);
        return false;
    }
    const QString gbak = GbakTool::Locate(registryRoot, GbakTool::RestoreWording(), parent);
    if (gbak.isEmpty()) return false;
    const GbakTool tool(gbak, db.user(), db.password());
    const GbakTool::Result r = putBack(tool, safety.absoluteFilePath(), underway->database, parent);
    if (!r.ok()) {
        Msg::ErrorDetail(u"復元前のデータに戻せませんでした。\r\n\r\n※"_s + putBackCause(r) + u"\r\n"_s + where
                             + u"\r\n\r\n他のコンピュータでこのデータベースを使っているプログラムを終了するなど、"_s
                               u"原因を取り除いてから、もう一度起動してください。"_s + later,
                         r.message, parent);
        return false;
    }
    QString error;
    if (!RestoreRecord::Clear(&error)) {
        Msg::ErrorDetail(u"データベースを復元前のデータに戻しましたが、リストアの記録を消せませんでした。\r\n"_s
                         u"記録するフォルダに書き込めるか確認してください。"_s + later,
                         error, parent);
        return false;
    }
    Msg::Information(u"データベースを復元前のデータに戻しました。"_s, parent);
    return true;
}
