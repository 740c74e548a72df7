/*
 * Builds a database with the Zip schema, then opens a connection of its own on it and inserts a
 * fixed set of addresses. The schema has to come first, since the inserts need its T_ZIP table.
 */
#include "support/SampleZip.h"

#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"
#include "schema/SchemaCreator.h"

using namespace Qt::StringLiterals;

QString createSampleZip(const QString &path)
{
    SchemaCreator::create(path, SchemaCreator::Zip);
    fb::Connection c;
    c.setDatabase(path);
    c.open();
    // One transaction spans the whole loop: the rows are committed together after the last insert,
    // and a failing one leaves before the commit.
    fb::TransactionGuard tr(c);
    const char *rows[][4] = {{"100-0001", "東京都", "千代田区", "千代田"},
                             {"100-0002", "東京都", "千代田区", "皇居外苑"},
                             {"060-0001", "北海道", "札幌市中央区", "北一条西"},
                             {"530-0001", "大阪府", "大阪市北区", "梅田"}};
    for (const auto &r : rows) {
        fb::Query q(c, u"INSERT INTO T_ZIP (ZIPCODE, TODOUHUKEN, SIKUTYOUSON, TYOUIKI) "
                       "VALUES (:Z, :K, :S, :T)"_s);
        q.bind(u"Z"_s, QString::fromUtf8(r[0]));
        q.bind(u"K"_s, QString::fromUtf8(r[1]));
        q.bind(u"S"_s, QString::fromUtf8(r[2]));
        q.bind(u"T"_s, QString::fromUtf8(r[3]));
        q.exec();
    }
    tr.commit();
    return path;
}
