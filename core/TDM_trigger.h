#pragma once
#include <QObject>
#include <QString>

class TDM_db_m;

// Saves an existing client, billing destination, site or guard: in one
// read-committed transaction on DM_db_m's business connection it first
// rewrites the copies of the master's keys and groupings in the deployment,
// results, guidance and complaint tables (and, for a client or a billing
// destination, in its billing destinations and sites), then applies the
// master's datasets of DM_db_m as its save there does, with the log rows.
// Every save rewrites, whether or not a grouping changed; an empty grouping is
// written as null. True after the commit (and the refresh of the lookup copies
// named below); False, with everything rolled back and the edits kept, when a
// transaction is already open or anything fails. Shows nothing.
class TDM_trigger : public QObject {
    Q_OBJECT
public:
    // On DM_db_m (which must exist).
    explicit TDM_trigger(QObject *parent = nullptr);
    explicit TDM_trigger(TDM_db_m &dm, QObject *parent = nullptr);
    ~TDM_trigger() override;

    // CDS_CUSTMOR; refreshes the client and billing-destination copies.
    bool CUST_TRIGER(const QString &CUST_ID, const QString &SYOZOKU_ID);
    // CDS_BASYO; refreshes the billing-destination copy.
    bool BASYO_TRIGER(const QString &CUST_ID, const QString &SYOZOKU_ID, const QString &BASYO_ID);
    // CDS_GENBA and its five satellites (all open).
    bool GENBA_TRIGER(const QString &CUST_ID, const QString &SYOZOKU_ID, const QString &BASYO_ID,
                      const QString &GENBA_ID, const QString &G_SYOZOKU_ID);
    // CDS_SYAIN and its five satellites (all open); refreshes the guard copy.
    bool SYAIN_TRIGER(const QString &SYAIN_ID, const QString &SYOZOKU_ID);

private:
    TDM_db_m &m_dm;
};

extern TDM_trigger *DM_trigger;
