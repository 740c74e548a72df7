#pragma once
#include <QString>

namespace fb { class Connection; }

// The one way the program attaches to the company database (at start, on
// re-connection, on a change of data, after a restore): never to a database
// that a restore is replacing or left half replaced.
class CompanyDatabase {
public:
    enum class Refusal {
        None,
        RestorePending,   // this workstation's in-place restore of it is not put right yet
        ShutDown,         // shut down (a restore replacing it, or one cut short)
        InUse,            // another program's embedded engine holds the file
        Failed,           // any other failure to attach (error: the database's text)
    };
    struct Opened {
        Refusal refusal = Refusal::None;
        QString error;
        bool ok() const { return refusal == Refusal::None; }
        // The Japanese message for the refusal (Failed: the database's text).
        QString text() const;
    };
    // Closes `db` and attaches it again; on a refusal it stays closed.
    static Opened Open(fb::Connection &db);

    // The state of a database as seen through a short-lived attachment of
    // its own with the login of `like`.
    struct State {
        bool reached = false;   // attached, or refused as shut down
        bool online = false;    // not in a shutdown mode
        bool whole = false;     // holds the company table
        QString creation;       // its creation time, ISO text
        QString error;          // not reached: why
        bool inUse = false;     // not reached: another program's engine holds it
        bool missing = false;   // not reached: the file is not there (a replacement dropped it)
        bool damaged() const { return missing || (reached && (!online || !whole)); }
    };
    static State Probe(const fb::Connection &like);

    static QString PendingText();
};
