#pragma once
#include "maintenance/GbakTool.h"

#include <QString>

#include <optional>

class QWidget;
namespace fb { class Connection; }

// The restore of the business database from a backup file.
//
// A database file this program can reach and whose folder it may write (a
// local file, or a server database on this computer) is never replaced in
// place: the tool restores into a new file beside it, which is opened once
// and, with no other attachment, exchanged with the database file in one
// step, so that the path holds either the whole old or the whole new
// database at every instant. Any other database is restored in place
// ("-rep"), after a safety backup of it has been written beside the chosen
// file (under a partial name until complete). On both ways the chosen file
// is first read as a backup of this system's data: its tables restored into
// a scratch database, which the program's upgrade brings up and which must
// then hold every table and column of the current schema. The restored
// database is judged the same way (the upgrade run on it) before it counts:
// a new file that fails never replaces the old one, and a replacement in
// place that fails is a failed one. Before the replacement starts,
// this workstation records it on the disk (RestoreRecord) and counts the
// attachments once more. A replacement that fails or is cancelled puts the
// safety backup back only when it left the database damaged (not online, or
// without its tables); a database online and whole is left as it is. The
// record goes when the database is known whole; a safety backup of a
// database that was never replaced goes with it. A program that dies meanwhile
// takes the tool along, and its next start finds the record (FinishCutShort).
// While a record exists no other restore starts.
class DatabaseRestore {
public:
    struct Count {
        bool ok = false;
        int attachments = 0;   // user attachments, this count's own included
        int tables = 0;        // tables that hold data
        bool online = true;    // not in a shutdown mode
        QString creation;      // the database's creation time, ISO text
        QString error;
    };
    // Counts through a short-lived attachment of its own.
    static Count CountAttachments(const fb::Connection &db);
    // The database's file when it can be exchanged (see above), else empty.
    static QString SwappableFile(const QString &database);

    // InUse: another attachment; Pending: an earlier in-place restore is not
    // put right yet; ShutDown: the database is not online.
    enum class Outcome { Done, Failed, Cancelled, StartFailed, InUse, Pending, ShutDown };
    // What became of the data after an in-place restore that did not succeed.
    enum class Data {
        Unchanged,   // the tool never replaced it
        Replaced,    // the tool replaced it whole after all
        PutBack,     // the safety backup went back
        Damaged,     // left damaged: the next start puts the safety backup back
    };
    struct Result {
        Outcome outcome = Outcome::Done;
        QString message;        // Failed: the Japanese lead; InUse: the warning; StartFailed: the system's text
        QString detail;         // Failed: the tool's or the database's own lines
        QString safetyBackup;   // in-place restore: the backup written first
        bool safetyRestored = false;   // put back after a failed or cancelled in-place restore
        Data data = Data::Unchanged;   // in-place restore, not Done
        QString putBackCause;          // Damaged: why the put-back failed, in Japanese
        QString putBackDetail;         // Damaged: why the put-back failed, the tool's lines
        QString recordError;           // the record could not be removed: why
        bool ok() const { return outcome == Outcome::Done; }
    };
    static QString InUseText();
    // The cause told when a file's database is not this system's data.
    static QString NotOwnDataCause();
    // The causes told when a file's data lacks tables or columns of the
    // current schema, or the upgrade could not bring it up to it.
    static QString IncompleteDataCause();
    static QString UpgradeFailedCause();
    // The upgrade could not run here (no isql, a path it cannot take): told
    // as this computer's, never as the file's fault.
    static QString UpgradeNotRunCause();
    // How long a put-back tries again while the database is in use or shut
    // down (a tool cut off a moment ago still holds it).
    static constexpr int PutBackWaitMs = 30000;
    // A restore refused while an earlier one is not put right.
    static QString PendingText();

    // Restores `backupFile` into the database of `db`, which must be closed
    // (and stays closed). Refuses when another attachment is found, before
    // the tool starts and again before the exchange.
    static Result Run(const QString &gbak, const fb::Connection &db, const QString &backupFile, QWidget *parent);

    // The note of an in-place restore under way on this workstation.
    struct Underway {
        QString database;
        QString safetyBackup;
    };
    static std::optional<Underway> UnderwayRestore();

    // At start, before the business database opens: an in-place restore that
    // did not finish is settled. A database it left online and whole is
    // opened (the record cleared, the clerk told whether it was replaced); a
    // damaged one is told with its safety backup's name and folder, and on
    // the clerk's OK the safety backup goes back. `db` carries the login.
    // True when the database may be opened.
    static bool FinishCutShort(const QString &registryRoot, const fb::Connection &db, QWidget *parent);
};
