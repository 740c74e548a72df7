#pragma once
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
