/*
 * Keeps one list of unfinished files and scratch folders in the registry value PartialFiles, one
 * path per line. Constructors add their path and destructors take it out, each by reading the
 * whole list and writing it back. RemoveLeftovers must run before any instance exists, since it
 * would delete the files of live ones too.
 */
#include "PartialFile.h"

#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

Registry partialNotes() { return Registry(Registry::Root + u"\\Kankyo"_s); }

QStringList notedPartials()
{
    return partialNotes().ReadString(u"PartialFiles"_s).split(u'\n', Qt::SkipEmptyParts);
}

void notePartials(const QStringList &files)
{
    if (files.isEmpty())
        partialNotes().DeleteValue(u"PartialFiles"_s);
    else
        partialNotes().WriteString(u"PartialFiles"_s, files.join(u'\n'));
}

}

PartialFile::PartialFile(const QString &beside, const QString &suffix)
{
    const QFileInfo info(beside);
    // For "/b/a.gbk" and suffix ".gbk" this gives "/b/.a.gbk.0123456789ab.gbk", drawn again while
    // such a file exists.
    do {
        m_path = info.dir().filePath(u"."_s + info.fileName() + u"."_s
                                     + QUuid::createUuid().toString(QUuid::Id128).left(12) + suffix);
    } while (QFileInfo::exists(m_path));
    notePartials(notedPartials() << m_path);
}

PartialFile::~PartialFile()
{
    QFile::remove(m_path);
    QStringList files = notedPartials();
    files.removeAll(m_path);
    notePartials(files);
}

bool PartialFile::IsPartialName(const QString &path)
{
    // The suffix must be a dot and letters, or RemoveLeftovers will not recognise the file.
    static const QRegularExpression name(u"^\\..+\\.[0-9a-f]{12}\\.[A-Za-z]+$"_s);
    return QFileInfo(path).isAbsolute() && name.match(QFileInfo(path).fileName()).hasMatch();
}

void PartialFile::RemoveLeftovers()
{
    const QStringList files = notedPartials();
    if (files.isEmpty()) return;
    QStringList kept;
    // Partial names start with a dot and scratch names do not, so a path is kept once at most.
    // Entries of neither pattern leave the list with nothing deleted.
    for (const QString &f : files) {
        // Only a name of the patterns is ever removed; one that cannot be
        // removed now is tried again at the next start.
        if (IsPartialName(f) && QFileInfo::exists(f) && !QFile::remove(f)) kept << f;
        if (ScratchFolder::IsScratchName(f) && QFileInfo(f).isDir() && !QDir(f).removeRecursively()) kept << f;
    }
    notePartials(kept);
}

namespace {
const QString scratchStem = u"Ravomenda5-"_s;
}

ScratchFolder::ScratchFolder() : m_dir(QDir(QDir::tempPath()).filePath(scratchStem + u"XXXXXX"_s))
{
    if (m_dir.isValid()) notePartials(notedPartials() << m_dir.path());
}

ScratchFolder::~ScratchFolder()
{
    if (!m_dir.isValid()) return;
    const QString path = m_dir.path();
    if (!m_dir.remove()) return;   // noted still: the next start tries again
    QStringList files = notedPartials();
    files.removeAll(path);
    notePartials(files);
}

bool ScratchFolder::IsScratchName(const QString &path)
{
    static const QRegularExpression name(u"^Ravomenda5-[A-Za-z0-9]{6}$"_s);
    // The folder must lie directly in the present temp folder.
    const QFileInfo info(path);
    return info.isAbsolute() && QDir(info.absolutePath()) == QDir(QDir::tempPath())
           && name.match(info.fileName()).hasMatch();
}
