#pragma once
// Backups made by hand for the restore tests: a database stripped to some
// of its tables.
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

#include <QStringList>

namespace stripping {

// The tables of the check a restore once knew by name: a backup that holds
// them and nothing else is no backup of this system's data.
inline QStringList oldCheckTables()
{
    return {u"T_KAISYA"_qs,        u"T_ACTION"_qs,        u"T_ACC_ACTION"_qs,   u"T_SYAIN"_qs,       u"T_BASYO"_qs,
            u"T_GENBA"_qs,         u"T_GENBA_RIREKI"_qs,  u"T_K_PATTERN"_qs,    u"T_K_PATTERN_M"_qs, u"T_KANSEI"_qs,
            u"T_KANSEI_BETTO"_qs,  u"T_KANSEI_MEISAI"_qs, u"T_SEIKYU"_qs,       u"T_S_MIDASHI"_qs,   u"T_S_BETTO"_qs,
            u"T_NYUKIN"_qs,        u"T_KARIBARAI"_qs,     u"T_KYUYO"_qs,        u"T_KYUYO_MEISAI"_qs,
            u"T_KYUYO_NAME_LIST"_qs, u"T_KYUYO_TEATE2"_qs, u"T_KYOIKU_J_SUB"_qs};
}

// The tables of an open database that are not among `keep`, dropped, with
// the procedures (which may read them).
inline void keepOnly(fb::Connection &c, const QStringList &keep)
{
    QStringList procedures, drop;
    {
        fb::Query q(c, u"SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"_qs);
        q.exec();
        while (q.next()) procedures << q.value(0).toString();
    }
    for (const QString &p : procedures) c.executeImmediate(u"DROP PROCEDURE "_qs + p);
    {
        fb::Query q(c, u"SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"_qs);
        q.exec();
        while (q.next())
            if (!keep.contains(q.value(0).toString())) drop << q.value(0).toString();
    }
    for (const QString &t : drop) c.executeImmediate(u"DROP TABLE "_qs + t);
}

}
