#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace fb { class Connection; }

// The one way the program attaches to the company database (at start, on
// re-connection, on a change of data, after a restore): never to a database
// that a restore is replacing or left half replaced, nor to one that does not
// hold this system's data.
class CompanyDatabase {
public:
    enum class Refusal {
        None,
        RestorePending,   // this workstation's in-place restore of it is not put right yet
        ShutDown,         // shut down (a restore replacing it, or one cut short)
        InUse,            // another program's embedded engine holds the file
        NotOwnData,       // it opens but holds none of this system's tables
        Incomplete,       // it holds some of them but lacks others (missing: which)
        Failed,           // any other failure to attach (error: the database's text)
    };
    struct Opened {
        Refusal refusal = Refusal::None;
        QString error;
        QStringList missing;
        bool ok() const { return refusal == Refusal::None; }
        // The Japanese message for the refusal (Failed: the database's text).
        QString text() const;
    };
    // Closes `db` and attaches it again; on a refusal it stays closed.
    static Opened Open(fb::Connection &db);
    // The same for a connection to a database the program uses beside the
    // company's (the postal codes): one that names the company database
    // itself is opened as Open opens it.
    static Opened OpenBeside(fb::Connection &c, const fb::Connection &company);

    // The tables of the current schema, each with its columns, as the base
    // schema the program creates them declares.
    using Layout = QMap<QString, QStringList>;
    static const Layout &CurrentLayout();
    // The tables this system's data holds whatever its version: those of the
    // current schema that no upgrade step creates.
    static QStringList OwnTables();
    // Those of OwnTables() an open database lacks; empty for this system's data.
    static QStringList MissingTables(fb::Connection &open);
    // What an open database lacks of the current schema: "TABLE" for a
    // missing table, "TABLE.COLUMN" for a missing column, the name of a
    // missing procedure or generator. Empty when the program can read all
    // it reads (after the upgrade).
    static QStringList MissingLayout(fb::Connection &open);
    // The procedures and generators the base schema makes.
    static const QStringList &CurrentProcedures();
    static const QStringList &CurrentGenerators();

    // The one judge of a database's data, at opening, before a restore takes
    // a backup, after a restore replaced the data and at the next start after
    // a restore cut short: it holds this system's tables, and after the
    // upgrade (when given) every table, column, procedure and generator of
    // the current schema. Without an upgrade only what an older version
    // holds is asked (the check before the upgrade runs).
    struct Judged {
        enum class Kind {
            Whole,
            NotOwnData,      // none of this system's tables
            Incomplete,      // missing: what it lacks
            UpgradeFailed,   // errors: the upgrade's
            UpgradeNotRun,   // errors: why the upgrade could not run at all
            NoLayout,        // the program's own schema was not found
        };
        Kind kind = Kind::Whole;
        QStringList missing;
        QStringList errors;
        bool ok() const { return kind == Kind::Whole; }
    };
    struct UpgradeRun {
        bool ok = false;
        bool notRun = false;
        QStringList errors;
    };
    using Upgrade = std::function<UpgradeRun(fb::Connection &)>;
    static Judged Judge(fb::Connection &open, const Upgrade &upgrade);
    // What a database lacking part of this system's layout is told: the
    // lead and the names.
    static QString IncompleteText(const QStringList &missing);
    static QString NoLayoutText();

    // User attachments to the database of an open connection, its own included.
    static int Attachments(fb::Connection &open);

    // The state of a database as seen through a short-lived attachment of
    // its own with the login of `like`.
    struct State {
        bool reached = false;   // attached, or refused as shut down
        bool online = false;    // not in a shutdown mode
        bool whole = false;     // holds this system's tables
        QString creation;       // its creation time, ISO text
        QString error;          // not reached: why
        bool inUse = false;     // not reached: another program's engine holds it
        bool missing = false;   // not reached: the file is not there (a replacement dropped it)
        bool damaged() const { return missing || (reached && (!online || !whole)); }
    };
    static State Probe(const fb::Connection &like);

    static QString PendingText();
    // A database that is not this system's, naming the newest safety backup
    // this workstation wrote before a restore.
    static QString NotOwnDataText();
};
