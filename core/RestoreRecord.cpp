/*
 * Keeps the record of a running restore in a small file meant to survive a crash, and a short list
 * of safety backups in the settings store. Write builds a side file, flushes it, renames it over
 * the record, flushes the folder and reads the result back, so a reader finds either the old
 * record or the new one. Read prefers the file and falls back to the earlier settings entry, which
 * Clear therefore removes as well. The backup list is independent of the record and is kept oldest
 * first.
 */
#include "RestoreRecord.h"

#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// An earlier form of the record, kept in the settings store itself.
Registry settingsNotes() { return Registry(Registry::Root + u"\\Kankyo"_s); }
const QString settingsName = u"RestoreUnderway"_s;
const QString safetyNotes = u"SafetyBackups"_s;

QStringList notedSafetyBackups() { return settingsNotes().ReadString(safetyNotes).split(u'\n', Qt::SkipEmptyParts); }

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Writes a file's data, or a folder's names, through to the disk.
bool syncPath(const QByteArray &path, int *code)
{
    // A read-only descriptor is enough for fsync, and a folder cannot be opened for writing.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *code = errno;
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) *code = errno;
    ::close(fd);
    return ok;
}

QByteArray encoded(const RestoreRecord &r)
{
    // One value per line in fixed order, so no value may contain a line break; the fourth line is
    // filled only when replaced is set.
    return (r.database + u'\n' + r.safetyBackup + u'\n' + r.creation + u'\n'
            + (r.replaced ? QStringLiteral("replaced\n") : QString()))
        .toUtf8();
}

std::optional<RestoreRecord> decoded(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    // Database and backup path are required; a shorter text leaves creation empty and replaced
    // false.
    if (lines.size() < 2 || lines[0].isEmpty() || lines[1].isEmpty()) return std::nullopt;
    return RestoreRecord{.database = lines[0],
                         .safetyBackup = lines[1],
                         .creation = lines.value(2),
                         .replaced = lines.value(3) == QStringLiteral("replaced")};
}

}

QString RestoreRecord::FilePath() { return Registry::storePath() + u".RestoreUnderway"_s; }

std::optional<RestoreRecord> RestoreRecord::Read()
{
    QFile f(FilePath());
    // A file that opens decides alone: if its text cannot be decoded, the settings entry is not
    // consulted.
    if (f.open(QIODevice::ReadOnly)) return decoded(QString::fromUtf8(f.readAll()));
    return decoded(settingsNotes().ReadString(settingsName));
}

bool RestoreRecord::Pending(const QString &database)
{
    const std::optional<RestoreRecord> r = Read();
    return r && r->database == database;
}

bool RestoreRecord::Write(QString *error) const
{
    const QString file = FilePath();
    const QByteArray target = QFile::encodeName(file);
    // The side file lies in the record's own folder, since rename replaces a file in one step only
    // within one filesystem.
    const QByteArray part = target + ".new";
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const QByteArray text = encoded(*this);
    int code = 0;
    const auto failed = [&](int c) {
        *error = systemError(c) + u"\n"_s + QDir::toNativeSeparators(file);
        ::unlink(part.constData());
        return false;
    };
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return failed(errno);
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    // Taken before close, which can overwrite errno.
    code = errno;
    if (::close(fd) != 0 && written) code = errno;
    if (!written) return failed(code ? code : EIO);
    if (std::rename(part.constData(), target.constData()) != 0) return failed(errno);
    // The new name is part of the folder's data, so without this flush a power loss could bring
    // the old record back.
    if (!syncPath(folder, &code)) return failed(code);
    // What the disk holds now.
    QFile back(file);
    if (!back.open(QIODevice::ReadOnly) || back.readAll() != text) return failed(EIO);
    return true;
}

bool RestoreRecord::Clear(QString *error)
{
    const QString file = FilePath();
    const QByteArray target = QFile::encodeName(file);
    int code = 0;
    // A missing file counts as already cleared.
    if (::unlink(target.constData()) != 0 && errno != ENOENT) code = errno;
    if (!code && !syncPath(QFile::encodeName(QFileInfo(file).absolutePath()), &code) && code == ENOENT) code = 0;
    if (settingsNotes().ValueExists(settingsName)) {
        settingsNotes().DeleteValue(settingsName);
        // Whether the delete took effect is judged by reading the value again.
        if (!settingsNotes().ReadString(settingsName).isEmpty() && !code) code = EIO;
    }
    if (code == 0 && !QFileInfo::exists(file)) return true;
    *error = systemError(code ? code : EIO) + u"\n"_s + QDir::toNativeSeparators(file);
    return false;
}

void RestoreRecord::NoteSafetyBackup(const QString &file)
{
    QStringList noted = notedSafetyBackups();
    // Noting a file again moves it to the end, as the newest.
    noted.removeAll(file);
    noted << file;
    // Only the last few: older ones are named by none of the program's messages.
    while (noted.size() > 10) noted.removeFirst();
    settingsNotes().WriteString(safetyNotes, noted.join(u'\n'));
}

void RestoreRecord::ForgetSafetyBackup(const QString &file)
{
    QStringList noted = notedSafetyBackups();
    if (noted.removeAll(file) == 0) return;
    if (noted.isEmpty()) settingsNotes().DeleteValue(safetyNotes);
    else settingsNotes().WriteString(safetyNotes, noted.join(u'\n'));
}

QString RestoreRecord::NewestSafetyBackup()
{
    const QStringList noted = notedSafetyBackups();
    for (auto it = noted.rbegin(); it != noted.rend(); ++it)
        if (QFileInfo(*it).isFile()) return *it;
    return {};
}

QString RestoreRecord::Where(const QString &safetyBackup)
{
    const QFileInfo info(safetyBackup);
    return u"　ファイル名：%1\r\n　場所：%2"_s.arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}
