#pragma once
// What the clerk expects the stored tables to hold: the rows read at the
// start by their primary key, every value it typed that a cell accepted (on
// its row's key and column), the lines it added (with the record they were
// made for) and the lines it deleted. After a save that stored, check() tells
// the first stored value that differs.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/dataset/ClientDataSet.h"

#include <functional>
#include <optional>

namespace ds { class ClientDataSet; class Field; }

namespace clerk {

// A stored table's column as the database declares it.
struct Column {
    QString name;
    bool amount = false;
    bool blob = false;
};
QList<Column> columnsOf(const QString &table);

struct ExpectationDeclaration {
    // Columns the program computes, by table ("*": rows the program writes itself):
    // on a line it changed they may take any value, elsewhere they stay.
    QHash<QString, QStringList> computed;
    // Columns tying a line to its record, by table; a line made takes them
    // from ownerNow (the record the window shows then). A table not named:
    // the _ID columns every line read at the start shares.
    QHash<QString, QStringList> owners;
    std::function<QVariant(const QString &column)> ownerNow;
    // Columns following the lines of another table, by table: never compared.
    QHash<QString, QStringList> follows;
    // Tables whose line goes when a code already listed is typed over its key.
    QStringList replacedByKey;
};

class Expectation {
public:
    explicit Expectation(ExpectationDeclaration declared) : m_declared(std::move(declared)) {}
    ~Expectation();
    Expectation(const Expectation &) = delete;
    Expectation &operator=(const Expectation &) = delete;

    // Reads the table's rows as the start, once.
    void watch(const QString &table);
    // Follows a dataset's lines (added, deleted, their keys) as it changes.
    void follow(ds::ClientDataSet *d);

    // A cell of a line: sure of its value, or not.
    struct Cell {
        bool sure = false;
        QVariant value;
        QString never;   // a code typed that its list does not hold: never stored
    };
    using LineId = QPair<const ds::ClientDataSet *, quint64>;
    // The state of a cell before it is changed, to be put back.
    std::optional<Cell> cell(const LineId &line, const ds::Field &f) const;
    void setCell(ds::ClientDataSet &d, quint64 id, const ds::Field &f, const std::optional<Cell> &c);
    void accepted(ds::ClientDataSet &d, quint64 id, const ds::Field &f, const QVariant &v) { setCell(d, id, f, Cell{true, v}); }
    void unsure(ds::ClientDataSet &d, quint64 id, const ds::Field &f) { setCell(d, id, f, Cell{}); }
    // An unknown code typed into the cell: whatever it holds, never that code.
    void unknownCode(ds::ClientDataSet &d, quint64 id, const ds::Field &f, const QString &code)
    {
        setCell(d, id, f, Cell{.never = code});
    }
    // Every column of the line but its key and its record's.
    void unsureLine(ds::ClientDataSet &d, quint64 id);
    // A code typed into a code cell of the line, before the cell is written:
    // when another line holds it, the line may go with it (replacedByKey).
    void typedCode(ds::ClientDataSet &d, quint64 id, const ds::Field &f, const QString &code);

    // The rows a gesture of the program's own stored in the table (a guard
    // placed at once) are the start from now on.
    void takeNewRows(const QString &table);
    // After a save that stored: the first stored value not expected (empty:
    // none). The stored rows are then the start for the next save.
    QString check();
    // After a step that stored nothing: lines whose changes went (given up,
    // read again) are forgotten, except the line being typed. A line that
    // still shows a value typed as its saved one, not stored: the fault.
    QString forgetGivenUp(const std::optional<LineId> &typing);
    // A line still to be saved: changed, being edited, or the one being typed.
    bool anyPending(const std::optional<LineId> &typing) const;
    // Lines with a cell typed into whose editor is still open: still to be saved.
    void setLeftOpen(QList<LineId> lines) { m_leftOpen = std::move(lines); }
    // While the clerk gives up what he typed (Esc, 中止), a new line may go with it.
    void setGivingUp(bool on) { m_givingUp = on; }

private:
    struct Tracked {
        QString table;
        QString key;            // as stored; empty until known
        QString movedTo;        // the key a code typed over its key gives it (empty: none)
        bool added = false, deleted = false, rowWide = false;
        bool changed = false;   // the program changed the line (a cell written, a figure derived)
        QHash<QString, Cell> cells;       // by column
        QHash<QString, QVariant> owner;   // an added line's record
        QHash<QString, QString> typedCodes;   // codes typed into its code cells, by field
    };
    struct Followed {
        QPointer<ds::ClientDataSet> d;
        QString table;
        QStringList keyColumns;
        QStringList owners;     // columns tying its lines to their record
        QHash<QString, QVariant> shared;   // their values common to the rows read
        QSet<quint64> seen;     // its lines at the last scan
    };
    struct Table {
        QStringList columns, key;
        QHash<QString, QVector<QVariant>> rows;   // by key
    };

    bool pending(const LineId &line, const std::optional<LineId> &typing, const ds::ClientDataSet::Row **row = nullptr) const;
    Table read(const QString &table) const;
    void scan(ds::ClientDataSet *d);
    Tracked &track(Followed &f, quint64 id);
    QString keyOf(const Followed &f, const QVector<QVariant> &values) const;
    QString columnOf(const Followed &f, const ds::Field &field) const;
    bool computed(const QString &table, const QString &column) const;
    // A code typed on the line is held by another line of its dataset now.
    bool codeHeldElsewhere(const Followed &f, quint64 id, const Tracked &t) const;
    // The record the line belongs to (its owner column naming the key of
    // another table watched) is no longer stored: the line went with it.
    bool ownerGone(const QString &table, const QHash<QString, QVariant> &values) const;

    ExpectationDeclaration m_declared;
    QHash<QString, Table> m_tables;
    QHash<const ds::ClientDataSet *, Followed> m_followed;
    QHash<LineId, Tracked> m_lines;
    QList<LineId> m_leftOpen;
    bool m_givingUp = false;
    QList<QMetaObject::Connection> m_connections;   // the datasets outlive the clerk
};

}
