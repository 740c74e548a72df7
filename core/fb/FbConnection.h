#pragma once
#include "FbError.h"

#include <QString>

namespace Firebird {
class IAttachment;
class ITransaction;
class IMaster;
class IStatus;
class FbException;
}

namespace fb {

// One attachment to a Firebird database with lc_ctype SJIS_0208 and dialect 3.
// At most one explicit transaction is open at a time (read committed,
// record version, wait). Statements outside it run in a short transaction of
// their own.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // A plain path opens the file in-process; "host:path" goes to a server.
    void setDatabase(const QString &database) { m_database = database; }
    QString database() const { return m_database; }
    void setUser(const QString &user) { m_user = user; }
    QString user() const { return m_user; }
    void setPassword(const QString &password) { m_password = password; }
    QString password() const { return m_password; }

    void open();
    void close() noexcept;
    bool isOpen() const { return m_att != nullptr; }
    // Creates the database file (default charset SJIS_0208) and stays attached.
    void createDatabase(int pageSize = 16384);

    void startTransaction();
    void commit();
    void rollback() noexcept;
    bool inTransaction() const { return m_tra != nullptr; }

    // Shuts the database of `like` down to every attachment but those of its
    // owner and SYSDBA ("multi"), at once; Online brings it back. Through an
    // attachment of its own, closed again. Errors escape as FbError.
    enum class Maintenance { None, ShutDownToOwner, Online };
    static void maintain(const Connection &like, Maintenance what);

    // Runs one statement with no parameters and no result (DDL, scripts).
    void executeImmediate(const QString &sql);

    // Internal: used by Query.
    Firebird::IAttachment *attachment() const { return m_att; }
    Firebird::ITransaction *transaction() const { return m_tra; }
    Firebird::ITransaction *startAutoTransaction();
    // Turns a Firebird exception into FbError; rolls an explicit transaction back.
    [[noreturn]] void fail(const Firebird::FbException &e);
    static FbError toError(Firebird::IStatus *status);
    static QString statusText(Firebird::IStatus *status);
    // The table and column of the check or key a refusal names (a
    // read of the database's own tables; left as they are when not found).
    void columnsOf(RefusedColumn &refused);

private:
    void attach(bool create, int pageSize);
    Maintenance m_maintenance = Maintenance::None;

    QString m_database;
    QString m_user = QStringLiteral("SYSDBA");
    QString m_password;
    Firebird::IAttachment *m_att = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
};

// Rolls back on scope exit unless committed.
class TransactionGuard {
public:
    explicit TransactionGuard(Connection &c) : m_c(c) { m_c.startTransaction(); }
    ~TransactionGuard() { if (!m_done && m_c.inTransaction()) m_c.rollback(); }
    void commit() { m_c.commit(); m_done = true; }
private:
    Connection &m_c;
    bool m_done = false;
};

// Lets a run of reads share one transaction instead of a short one each
// (every transaction start and end is a synchronous page write). Joins the
// transaction already open, if any; its own one is rolled back on scope exit.
class SharedReads {
public:
    explicit SharedReads(Connection &c) : m_c(c), m_own(!c.inTransaction())
    {
        if (m_own) m_c.startTransaction();
    }
    ~SharedReads() { end(); }
    SharedReads(const SharedReads &) = delete;
    SharedReads &operator=(const SharedReads &) = delete;
    // Ends the own transaction early (before a save that needs its own).
    void end() noexcept
    {
        if (m_own && m_c.inTransaction()) m_c.rollback();
        m_own = false;
    }
private:
    Connection &m_c;
    bool m_own;
};

}
