/*
 * Puts a refusal by the database into the clerk's words and sorts Firebird's status codes into
 * conditions a caller can act on. An error built from a RefusedColumn takes its message from
 * refusalText, without a row; one built from a text keeps that text. Both keep the status codes,
 * and the two tests at the end read those, with one case that also needs the message.
 */
#include "FbError.h"

#include <firebird/Interface.h>

namespace fb {

QString tooLargeText(const QString &name, const QString &row)
{
    const QString text = QStringLiteral("「%1」の値が大きすぎます。（10桁まで）").arg(name);
    return row.isEmpty() ? text : text + QStringLiteral("\n\n該当の行：　") + row;
}

QString refusalText(RefusedColumn::Cause cause, const QString &name, const QString &row)
{
    QString text;
    switch (cause) {
    // Returns at once because tooLargeText adds the row itself; going on to the shared return
    // would show it twice.
    case RefusedColumn::Range: return tooLargeText(name, row);
    case RefusedColumn::Check:
        text = name.isEmpty() ? QStringLiteral("入力した値が正しくありません。")
                              : QStringLiteral("「%1」の値が正しくありません。").arg(name);
        break;
    case RefusedColumn::NotNull: text = QStringLiteral("「%1」を入力してください。").arg(name); break;
    case RefusedColumn::Unique:
        text = name.isEmpty() ? QStringLiteral("同じデータがすでに登録されています。")
                              : QStringLiteral("「%1」はすでに登録されています。").arg(name);
        break;
    }
    return row.isEmpty() ? text : text + QStringLiteral("\n\n該当の行：　") + row;
}

FbError::FbError(const QString &message, QList<long> codes, int sqlCode)
    : ShownError(message), m_codes(std::move(codes)), m_sqlCode(sqlCode)
{
}

FbError::FbError(const RefusedColumn &refused, QList<long> codes, int sqlCode)
    : ShownError(refusalText(refused.cause, refused.column)), m_codes(std::move(codes)), m_sqlCode(sqlCode), m_refused(refused)
{
}

bool FbError::isConnectionLost() const
{
    // One of these anywhere in the list is enough: the engine reports a chain of codes, and the
    // telling one need not come first.
    static const long lost[] = {isc_network_error, isc_net_read_err, isc_net_write_err,
                                isc_lost_db_connection, isc_shutdown, isc_att_shutdown,
                                isc_conn_lost, isc_net_connect_err, isc_net_lookup_err,
                                isc_bad_db_handle, isc_io_error};
    for (long c : lost)
        if (hasCode(c)) return true;
    return false;
}

bool FbError::isUpdateConflict() const
{
    if (hasCode(isc_update_conflict) || hasCode(isc_deadlock) || hasCode(isc_lock_conflict)) return true;
    // A row another transaction deleted (and committed) while this one waited
    // for it: the engine gives no code of its own, only its fixed English text
    // under isc_random.
    return hasCode(isc_random) && message().contains(QLatin1String("cannot update erased record"));
}

}
