#pragma once
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbConnection.h"

#include <QDateTime>
#include <QObject>

#include <functional>

// Main data module: the business and postal-code connections and the shared
// services every area saves through.
class TDM_db_m : public QObject {
    Q_OBJECT
public:
    explicit TDM_db_m(QObject *parent = nullptr);
    ~TDM_db_m() override;

    fb::Connection SQLC_DB;   // business database
    fb::Connection SQLC_ZIP;  // postal-code database

    // Operation log: rows are appended by the providers' before-update hooks
    // and written by the save that caused them.
    ds::Provider DSP_LOG{SQLC_DB, QStringLiteral("T_LOG")};
    ds::ClientDataSet CDS_LOG{QStringLiteral("SELECT * FROM T_LOG WHERE LOG_ID IS NULL"), &DSP_LOG};

    // Applies a dataset and then CDS_LOG in one read-committed transaction.
    bool CDS_COMMIT(ds::ClientDataSet &dataSet);
    // The same for several datasets, applied in the order given.
    bool COMMIT_ALL(std::initializer_list<ds::ClientDataSet *> dataSets);
    // Appends one operation-log row to CDS_LOG.
    void ADD_LOG(const QString &tableName, const QString &key1, const QString &key2,
                 const QString &state, const QString &summary);

    // Key rule: the next value of STR_GET_<X>_ID as ten digits ("0000000123").
    QString NEW_KEY(const QString &procedure);
    // The same for MAXID procedures: MAXID + 1, 1 when the table is empty.
    QString NEXT_MAX_KEY(const QString &procedure);
    static QString formatKey(qint64 n);
    // New-record handler that stores the next key in keyField.
    void setKeyOnNewRecord(ds::ClientDataSet &dataSet, const QString &keyField, const QString &procedure);
    // Before-post handler that stores the next key only while keyField is null.
    void setKeyBeforePost(ds::ClientDataSet &dataSet, const QString &keyField, const QString &procedure);

    // The database server's current time, else the local clock.
    QDateTime GET_SERVER_TIME();
    QDate CALC_START_DATE(quint16 y, quint16 m, const QString &closingDay) const;
    QDate CALC_END_DATE(quint16 y, quint16 m, const QString &closingDay) const;

    // Logon log. The values of the current logon row are kept for the
    // logout and for every operation-log row.
    bool LOGON_COMMIT();
    bool LOGOUT_COMMIT();
    bool LOGON_LOGDELETE(const QDate &before);
    bool LOG_DELETE(const QDate &before);
    QDateTime logonTime() const { return m_logonTime; }
    QString logonHostName() const { return m_logonHost; }
    QString logonAccountName() const { return m_logonAccount; }
    // "host (first IPv4)" of this computer.
    static QString workstationName();

    // The main window tells who is logged on ("" or "-999": nobody).
    std::function<QString()> currentAccountId;

private:
    bool deleteBefore(const QString &sql, const QDate &before);

    QDateTime m_logonTime;
    QString m_logonHost;
    QString m_logonAccount;
};

extern TDM_db_m *DM_db_m;
