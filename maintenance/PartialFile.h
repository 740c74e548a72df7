#pragma once
#include <QString>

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
