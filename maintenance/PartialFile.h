#pragma once
#include <QString>
#include <QTemporaryDir>

// A file that a backup or a restore writes before it is complete, hidden
// beside the file it will become: "." + name + "." + 12 hex digits + suffix.
// While it exists it is noted in the settings, so that the next start
// removes one that a run ended from outside left behind. The destructor
// removes the file unless it was renamed away.
class PartialFile {
public:
    PartialFile(const QString &beside, const QString &suffix);
    ~PartialFile();
    PartialFile(const PartialFile &) = delete;
    PartialFile &operator=(const PartialFile &) = delete;

    const QString &path() const { return m_path; }

    // True for a name this class makes (any file, any suffix).
    static bool IsPartialName(const QString &path);
    // Removes the noted files of earlier runs (at start, before any run).
    static void RemoveLeftovers();

private:
    QString m_path;
};

// A scratch folder "<temp>/Ravomenda5-XXXXXX" for files of this run only (the
// restore's check database), noted as partial files are, so that the next
// start removes one that a run ended from outside left behind. The
// destructor removes it with its files.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString errorString() const { return m_dir.errorString(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // True for a folder name this class makes.
    static bool IsScratchName(const QString &path);

private:
    QTemporaryDir m_dir;
};
