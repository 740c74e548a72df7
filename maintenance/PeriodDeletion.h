#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace fb { class Connection; }

// Deletion of old business data of a period, area by area, in one read
// committed transaction on the given connection. The control area first
// condenses its placement rows with results into the work history; the
// invoice area first moves what it removes from every client's balance into
// the opening balance. Areas with secondary indexes switch them off for the
// deletes, then on again with fresh statistics, inside the same transaction.
// Any error, or a cancel, rolls the whole run back.
class PeriodDeletion {
public:
    enum Area : unsigned {
        Control = 1u << 0,      // control records, placement rows, schedules
        Invoices = 1u << 1,     // invoices with their details, payments
        Payroll = 1u << 2,      // pay statements with their details, advances
        Training = 1u << 3,
        Guidance = 1u << 4,
        Complaints = 1u << 5,
        Contacts = 1u << 6,     // contact history
        WorkHistory = 1u << 7,
    };
    static constexpr unsigned AllAreas = 0xFFu;

    // The indexes an area switches, in their order (empty for the others).
    static const QStringList &Indexes(Area area);
    static QStringList AllIndexes();

    enum class Outcome { Done, Busy, Failed, Cancelled };
    struct Result {
        Outcome outcome = Outcome::Done;
        QString error;          // Failed: the database's own text
        int historyRows = 0;    // work-history rows written
        bool ok() const { return outcome == Outcome::Done; }
    };

    // Called once per item of the long loops and between statements; false
    // cancels the run.
    using Step = std::function<bool()>;

    // Busy when the connection already holds a transaction (nothing done).
    static Result Run(fb::Connection &db, const QDate &from, const QDate &to, unsigned areas,
                      const Step &step = {});

    // Statements the run carries out, for a progress bar's range.
    static int StepCount(unsigned areas);
};
