#include "TDM_db_m.h"

#include "core/Periods.h"
#include "core/fb/FbQuery.h"

#include <QHostAddress>
#include <QHostInfo>

TDM_db_m *DM_db_m = nullptr;

TDM_db_m::TDM_db_m(QObject *parent) : QObject(parent)
{
    if (!DM_db_m) DM_db_m = this;
}

TDM_db_m::~TDM_db_m()
{
    SQLC_ZIP.close();
    SQLC_DB.close();
    if (DM_db_m == this) DM_db_m = nullptr;
}

QDateTime TDM_db_m::GET_SERVER_TIME()
{
    try {
        fb::Query q(SQLC_DB, QStringLiteral("select current_timestamp as jikan from rdb$database"));
        q.exec();
        if (q.next()) {
            const QDateTime t = q.value(0).toDateTime();
            q.close();
            if (t.isValid()) return t;
        }
    } catch (const fb::FbError &) {
    }
    return QDateTime::currentDateTime();
}

QDate TDM_db_m::CALC_START_DATE(quint16 y, quint16 m, const QString &closingDay) const
{
    return periods::calcStartDate(y, m, closingDay);
}

QDate TDM_db_m::CALC_END_DATE(quint16 y, quint16 m, const QString &closingDay) const
{
    return periods::calcEndDate(y, m, closingDay);
}

QString TDM_db_m::workstationName()
{
    const QString host = QHostInfo::localHostName();
    QString ip;
    const QHostInfo info = QHostInfo::fromName(host);
    for (const QHostAddress &a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) { ip = a.toString(); break; }
    }
    return host + QStringLiteral(" (") + ip + QStringLiteral(")");
}

bool TDM_db_m::LOGON_COMMIT()
{
    const QString host = workstationName();
    QString account;
    const QString id = currentAccountId ? currentAccountId() : QString();
    if (!id.isEmpty()) {
        try {
            fb::Query q(SQLC_DB, QStringLiteral("SELECT ACCOUNT_NAME FROM T_ACCOUNT WHERE ACCOUNT_ID = :ACCOUNT_ID"));
            q.bind(QStringLiteral("ACCOUNT_ID"), id);
            q.exec();
            if (q.next()) account = q.value(0).toString();
        } catch (const fb::FbError &) {
            return false;
        }
    }
    if (SQLC_DB.inTransaction()) return false;
    try {
        const QDateTime now = GET_SERVER_TIME();
        fb::TransactionGuard tr(SQLC_DB);
        fb::Query q(SQLC_DB, QStringLiteral(
            "INSERT INTO T_LOGON_LOG (LOGON_TIME, HOST_NAME, ACCOUNT_NAME) VALUES (:LOGON_TIME, :HOST_NAME, :ACCOUNT_NAME)"));
        q.bind(QStringLiteral("LOGON_TIME"), now);
        q.bind(QStringLiteral("HOST_NAME"), host);
        q.bind(QStringLiteral("ACCOUNT_NAME"), account);
        q.exec();
        tr.commit();
        m_logonTime = now;
        m_logonHost = host;
        m_logonAccount = account;
        return true;
    } catch (const fb::FbError &) {
        return false;
    }
}

bool TDM_db_m::LOGOUT_COMMIT()
{
    if (SQLC_DB.inTransaction()) return false;
    try {
        const QDateTime now = GET_SERVER_TIME();
        fb::TransactionGuard tr(SQLC_DB);
        fb::Query q(SQLC_DB, QStringLiteral(
            "UPDATE T_LOGON_LOG SET LOGOUT_TIME = :LOGOUT_TIME WHERE LOGON_TIME = :LOGON_TIME AND HOST_NAME = :HOST_NAME"));
        q.bind(QStringLiteral("LOGOUT_TIME"), now);
        q.bind(QStringLiteral("LOGON_TIME"), m_logonTime.isValid() ? QVariant(m_logonTime) : QVariant());
        q.bind(QStringLiteral("HOST_NAME"), m_logonHost);
        q.exec();
        tr.commit();
        return true;
    } catch (const fb::FbError &) {
        return false;
    }
}

bool TDM_db_m::deleteBefore(const QString &sql, const QDate &before)
{
    if (SQLC_DB.inTransaction()) return false;
    try {
        fb::TransactionGuard tr(SQLC_DB);
        fb::Query q(SQLC_DB, sql);
        q.bind(QStringLiteral("S_DATE"), QDateTime(before, QTime(0, 0)));
        q.exec();
        tr.commit();
        return true;
    } catch (const fb::FbError &) {
        return false;
    }
}

bool TDM_db_m::LOGON_LOGDELETE(const QDate &before)
{
    return deleteBefore(QStringLiteral("DELETE FROM T_LOGON_LOG WHERE LOGON_TIME < :S_DATE"), before);
}

bool TDM_db_m::LOG_DELETE(const QDate &before)
{
    return deleteBefore(QStringLiteral("DELETE FROM T_LOG WHERE MODIFY_TIME < :S_DATE"), before);
}
