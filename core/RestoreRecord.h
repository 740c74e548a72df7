#pragma once
#include <QString>

#include <optional>

// The record of an in-place restore under way on this workstation: which
// database the tool replaces, the safety backup of the data replaced, and
// the database's creation time before the replacement (a database the tool
// recreated has another). It is a small file of its own beside the settings
// store, written through to the disk and read back from it; it stays until
// the database is known whole again.
class RestoreRecord {
public:
    QString database;
    QString safetyBackup;
    QString creation;   // the database's creation time, ISO text (empty: unknown)
    // The tool replaced the data whole; the judge of the replacement (which
    // keeps the database shut down to others until it passes) has begun.
    bool replaced = false;

    // The record on the disk, if any.
    static std::optional<RestoreRecord> Read();
    // Writes the record through to the disk and reads it back; false with
    // the system's reason when the disk does not hold it afterwards.
    bool Write(QString *error) const;
    // Removes the record from the disk; false with the reason when it stays.
    static bool Clear(QString *error);
    // The record's file (beside the settings store).
    static QString FilePath();
    // The record names this database (a pending put-back refuses it).
    static bool Pending(const QString &database);

    // The safety backups this workstation wrote before in-place restores,
    // kept in the settings store: a new one is noted, one removed again is
    // forgotten, and the newest still on the disk is named when the company
    // database turns out not to hold this system's data.
    static void NoteSafetyBackup(const QString &file);
    static void ForgetSafetyBackup(const QString &file);
    static QString NewestSafetyBackup();
    // A safety backup's name and folder, as the clerk is told them.
    static QString Where(const QString &safetyBackup);
};
