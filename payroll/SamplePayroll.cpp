#include "SamplePayroll.h"

#include "core/fb/FbQuery.h"

namespace payroll {

void addSamplePayData(const QString &path)
{
    fb::Connection db;
    db.setDatabase(path);
    db.open();
    fb::TransactionGuard tr(db);
    const std::pair<const char *, const char *> kinds[] = {{"0002", "週払い"}, {"0003", "日払い"}};
    for (const auto &[code, kind] : kinds) {
        fb::Query q(db, QStringLiteral("UPDATE T_SYAIN SET SHIKYU_KUBUN = :KIND WHERE SYAIN_CD = :CODE"));
        q.bind(QStringLiteral("KIND"), QString::fromUtf8(kind));
        q.bind(QStringLiteral("CODE"), QString::fromLatin1(code));
        q.exec();
    }
    tr.commit();
    db.close();
}

}
