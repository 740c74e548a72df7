#pragma once
#include "core/CompanyDatabase.h"
#include "core/IsqlRunner.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"

#include <QList>
#include <QObject>
#include <QStringList>

class TDM_db_lookup;
namespace fb { class Connection; }

struct LookupCopyOptions {
    bool editable = false;
    QStringList omittedColumns;   // columns of the table the copy leaves out
};

// A read copy of one table, held whole in memory, over a provider of its own
// on the business connection. Copies refuse edits unless made editable.
class LookupCopy : public ds::ClientDataSet {
public:
    using Options = LookupCopyOptions;
    LookupCopy(TDM_db_lookup &owner, const char *query, Options options = {});
    ~LookupCopy() override;

    // The table the copy reads ("T_KAISYA").
    QString tableName() const { return m_table; }
    bool isEditable() const { return m_editable; }

private:
    ds::Provider m_dsp;
    QString m_table;
    bool m_editable;
};

// Lookup data module: the schema upgrade and the read copies of the company
// record and of the small and often-used masters, which windows use for
// drop-down lists, key-to-code-and-name translation and the company settings.
class TDM_db_lookup : public QObject {
    Q_OBJECT
public:
    // On the business connection of DM_db_m (which must exist).
    explicit TDM_db_lookup(QObject *parent = nullptr);
    explicit TDM_db_lookup(fb::Connection &db, QObject *parent = nullptr);
    ~TDM_db_lookup() override;

    // Brings an older database up to the current schema: each step probes the
    // database and, when something is missing, runs its scripts through isql.
    // False after the first script that failed (its message already shown).
    // A failing row probe or backfill read throws fb::FbError.
    bool DB_UPDATE();
    // The upgrade run on another database (a restore's copy or replacement)
    // through a module of its own, the database re-opened as it is after each
    // script. Its errors are kept, not shown; a failing read is one of them.
    // notRun: the scripts could not be run at all (no isql, a script that
    // could not be written, a path isql cannot take): no fault of the data.
    using Upgraded = CompanyDatabase::UpgradeRun;
    static Upgraded UpgradeOn(fb::Connection &db);
    // The tables an upgrade step creates (older databases lack them).
    static QStringList UpgradeMadeTables();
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

    // Closes the copies, lets pending events through, pauses 10 ms and opens
    // them again in order. False when an open failed: that copy and the ones
    // after it stay closed. Shows nothing.
    bool Master_Open();
    // Re-reads every copy in order, keeping it open; an error escapes and the
    // copies after the failing one are not re-read.
    void Master_Refresh();

    IsqlRunner &isqlRunner() { return m_isql; }
    fb::Connection &connection() const { return m_db; }
    // The copies in the order they are opened and refreshed.
    const QList<LookupCopy *> &lookupCopies() const { return m_copies; }
    // The copy of a table ("T_SYOZOKU"); nullptr when the table has none.
    LookupCopy *copyOf(const QString &table) const;

private:
    friend class LookupCopy;
    static LookupCopy::Options Editable() { return {true, {}}; }

    IsqlRunner m_isql;
    fb::Connection &m_db;
    bool m_plainReopen = false;   // UpgradeOn: the database is not yet the company's
    IsqlRunner::Outcome m_scriptOutcome = IsqlRunner::Outcome::Done;   // of the last script run
    QList<LookupCopy *> m_copies;   // filled by the copies below, in declaration order

public:
    // The copies, in the order they are opened and refreshed. The company row
    // (the table's only row) is the current record of CDS_T_KAISYA.
    LookupCopy CDS_T_KAISYA{*this, "SELECT * FROM T_KAISYA", Editable()};
    LookupCopy CDS_T_S_PATTERN_M{*this, "SELECT * FROM T_S_PATTERN_M"};
    LookupCopy CDS_T_K_PATTERN_M{*this, "SELECT * FROM T_K_PATTERN_M"};
    LookupCopy CDS_T_ACCOUNT{*this, "SELECT * FROM T_ACCOUNT ORDER BY ACCOUNT_CD"};
    LookupCopy CDS_T_ACTION{*this, "SELECT * FROM T_ACTION ORDER BY SORT_ID"};
    LookupCopy CDS_T_SYOZOKU{*this, "SELECT * FROM T_SYOZOKU"};
    LookupCopy CDS_T_G_SYOZOKU{*this, "SELECT * FROM T_G_SYOZOKU ORDER BY SYOZOKU_ID"};
    LookupCopy CDS_T_C_SYOZOKU{*this, "SELECT * FROM T_C_SYOZOKU ORDER BY SYOZOKU_ID"};
    LookupCopy CDS_T_BETTO{*this, "SELECT * FROM T_BETTO ORDER BY BETTO_CD"};
    LookupCopy CDS_T_SYUBETSU{*this, "SELECT * FROM T_SYUBETSU ORDER BY SYUBETSU_CD"};
    LookupCopy CDS_T_TEATE{*this, "SELECT * FROM T_TEATE ORDER BY TEATE_CD"};
    LookupCopy CDS_T_KOJO{*this, "SELECT * FROM T_KOJO ORDER BY KOJO_CD"};
    LookupCopy CDS_T_BIHIN{*this, "SELECT * FROM T_BIHIN ORDER BY BIHIN_CD"};
    // Without the photo and the variable-hours mark.
    LookupCopy CDS_T_SYAIN{*this, "SELECT * FROM T_SYAIN ORDER BY SYAIN_ID",
                           {false, {QStringLiteral("PICTURE1"), QStringLiteral("HENKEI_JIKAN_FLG")}}};
    LookupCopy CDS_T_CUSTMOR{*this, "SELECT * FROM T_CUSTMOR ORDER BY CUST_ID"};
    LookupCopy CDS_T_R_KUBUN{*this, "SELECT * FROM T_R_KUBUN"};
    LookupCopy CDS_T_BASYO{*this, "SELECT * FROM T_BASYO ORDER BY BASYO_ID"};
    LookupCopy CDS_T_SHIDO{*this, "SELECT * FROM T_SHIDO ORDER BY SHIDO_ID"};
    LookupCopy CDS_T_KOSYU{*this, "SELECT * FROM T_KOSYU ORDER BY KOSYU_ID"};
    LookupCopy CDS_T_KOSYU_KUBUN{*this, "SELECT * FROM T_KOSYU_KUBUN"};
    LookupCopy CDS_T_SYARYO{*this, "SELECT * FROM T_SYARYO ORDER BY SYARYO_ID"};
    // The settings row of the on-duty confirmation board.
    LookupCopy CDS_T_KADO_KAKUNIN{*this, "SELECT * FROM T_KADO_KAKUNIN", Editable()};
};

extern TDM_db_lookup *DM_db_lookup;
