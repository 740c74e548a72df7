#pragma once
#include "core/IsqlRunner.h"

#include <QObject>
#include <QStringList>

// Lookup data module: the schema upgrade and the lookup datasets.
class TDM_db_lookup : public QObject {
    Q_OBJECT
public:
    explicit TDM_db_lookup(QObject *parent = nullptr);
    ~TDM_db_lookup() override;

    // Brings an older database up to the current schema: each step probes the
    // database and, when something is missing, runs its scripts through isql.
    // False after the first script that failed (its message already shown).
    // A failing row probe or backfill read throws fb::FbError.
    bool DB_UPDATE();
    // True when the query returns at least one row (errors escape).
    bool DB_RECORD_CHK(const QString &sql);
    // True when the query opens without error.
    bool DB_FIELD_CHK(const QString &sql);
    // Runs the lines as one isql script on the business database; the lines
    // are completed in place with the header and trailer. Shows its own
    // failure and returns False.
    bool DB_SCRIPT_EXEC(QStringList &lines);
    // Runs one statement in a transaction of its own and commits it. False
    // (showing nothing) on error or when a transaction is already open.
    bool DB_SQL_EXEC(const QString &sql);

    // Opens the lookup datasets.
    void Master_Open();
    void Master_Refresh();

    IsqlRunner &isqlRunner() { return m_isql; }

private:
    IsqlRunner m_isql;
};

extern TDM_db_lookup *DM_db_lookup;
