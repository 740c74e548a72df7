/*
 * Tests whether TDM_db_delete lets a master record go while other tables refer to its key, and
 * whether its period statements remove the records of a date range. Most tests follow one path:
 * insertRow writes a referring row, a check is called with the key, and the message it raised is
 * read from shown(), which is cleared between steps so that index 0 belongs to the latest call.
 * The last test instead runs the period statements on dm->SQLC_DB, in an order that matters
 * because some of them find their rows through a parent table.
 */
#include "LookupFixture.h"

#include "core/TDM_db_delete.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

const QString kKey = QStringLiteral("0000000007");

class DeleteChecks : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // This word takes the place of {site} in a probe's data name. Fixing it here lets the
        // tests expect literal texts such as 現場データ.
        dm->siteWordSource = [] { return u"現場"_s; };
        del = std::make_unique<TDM_db_delete>(*dm);
    }
    void TearDown() override
    {
        // del was built on *dm, so it is released before the base fixture is torn down.
        del.reset();
        LookupFixture::TearDown();
    }

    // Inserts a row into table that satisfies its required columns, with the
    // given values. Required texts get unique ten-digit values.
    void insertRow(const QString &table, QVariantMap values)
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // A column counts as required when either the column itself or the domain it is based on
        // is NOT NULL; looking at the column flag alone would miss the second kind.
        fb::Query meta(c, QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF"
            " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
            " WHERE RF.RDB$RELATION_NAME = :T AND (RF.RDB$NULL_FLAG = 1 OR F.RDB$NULL_FLAG = 1)"));
        meta.bind(QStringLiteral("T"), table);
        meta.exec();
        while (meta.next()) {
            const QString col = meta.value(0).toString();
            // A value given by the caller wins over a filler, even for a required column.
            if (values.contains(col)) continue;
            const int type = meta.value(1).toInt();
            ++serial;
            // Types 35 and 12 get a date, 37 and 14 a ten-digit text, the rest the bare number.
            // The first filler uses serial 1001, giving 2022-09-28, 0000001001 or 1001. Filler
            // dates move on with serial, and 1186 would give 2023-04-01, so a test that depends on
            // a date has to pass it.
            if (type == 35 || type == 12) values[col] = QDateTime(QDate(2020, 1, 1).addDays(serial), QTime(0, 0));
            else if (type == 37 || type == 14) values[col] = QStringLiteral("%1").arg(serial, 10, 10, QLatin1Char('0'));
            else values[col] = serial;
        }
        meta.close();
        QStringList cols, params;
        // Names and placeholders are collected in the same pass, so the two lists of the INSERT
        // stay in step.
        for (auto it = values.begin(); it != values.end(); ++it) {
            cols << it.key();
            params << QLatin1Char(':') + it.key();
        }
        asOtherUser(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), params.join(',')), values);
    }

    // Calls a check by its name, so that the tests can loop over checkNames(). A check added to
    // that list needs an entry in the table here too.
    bool callCheck(const QString &name, const QString &key)
    {
        using F = bool (TDM_db_delete::*)(const QString &);
        static const QHash<QString, F> checks{
            {"CHK_BASYO_DELETE", &TDM_db_delete::CHK_BASYO_DELETE},
            {"CHK_BETTO_DELETE", &TDM_db_delete::CHK_BETTO_DELETE},
            {"CHK_BIHIN_DELETE", &TDM_db_delete::CHK_BIHIN_DELETE},
            {"CHK_CUST_DELETE", &TDM_db_delete::CHK_CUST_DELETE},
            {"CHK_C_SYOZOKU_DELETE", &TDM_db_delete::CHK_C_SYOZOKU_DELETE},
            {"CHK_GENBA_DELETE", &TDM_db_delete::CHK_GENBA_DELETE},
            {"CHK_G_SYOZOKU_DELETE", &TDM_db_delete::CHK_G_SYOZOKU_DELETE},
            {"CHK_KOJO_DELETE", &TDM_db_delete::CHK_KOJO_DELETE},
            {"CHK_KOSYU_DELETE", &TDM_db_delete::CHK_KOSYU_DELETE},
            {"CHK_R_KUBUN_DELETE", &TDM_db_delete::CHK_R_KUBUN_DELETE},
            {"CHK_SHIDO_DELETE", &TDM_db_delete::CHK_SHIDO_DELETE},
            {"CHK_SYAIN_DELETE", &TDM_db_delete::CHK_SYAIN_DELETE},
            {"CHK_SYARYO_DELETE", &TDM_db_delete::CHK_SYARYO_DELETE},
            {"CHK_SYOZOKU_DELETE", &TDM_db_delete::CHK_SYOZOKU_DELETE},
            {"CHK_SYUBETSU_DELETE", &TDM_db_delete::CHK_SYUBETSU_DELETE},
            {"CHK_TEATE_DELETE", &TDM_db_delete::CHK_TEATE_DELETE},
        };
        EXPECT_TRUE(checks.contains(name)) << name.toStdString();
        // unique_ptr has no ->* operator, hence the raw pointer from get().
        return (del.get()->*checks.value(name))(key);
    }

    // Raised before each filler, so required texts differ from row to row. Some tests also derive
    // their keys from it.
    int serial = 1000;
    std::unique_ptr<TDM_db_delete> del;
};

TEST_F(DeleteChecks, EveryCheckPassesAnUnreferencedRow)
{
    const QStringList names = TDM_db_delete::checkNames();
    EXPECT_EQ(names.size(), 16);   // and CHK_KANSEI_DELETE, which asks another question
    for (const QString &name : names) EXPECT_TRUE(callCheck(name, kKey)) << name.toStdString();
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    // The answer has another sense here: false means that the control record carries no results,
    // not that a deletion is refused.
    EXPECT_FALSE(del->CHK_KANSEI_DELETE(kKey));
}

// Each probe is reached only when the probes before it find nothing: filling
// the referring tables from the last probe to the first, every check names
// the table just filled.
TEST_F(DeleteChecks, EachCheckReportsTheFirstReferenceInItsOrder)
{
    for (const QString &name : TDM_db_delete::checkNames()) {
        const QList<TDM_db_delete::Probe> &probes = TDM_db_delete::probes(name);
        // The key runs 100 ahead of the filler counter: with serial at 1000 it is 0000001100,
        // while fillers go on from 0000001001. A filler equal to the key could land in a probed
        // column and count as a reference.
        const QString key = QStringLiteral("%1").arg(100 + serial, 10, 10, QLatin1Char('0'));
        // Rows of earlier rounds stay in place, so at index i the probes from i to the last all
        // have a match and only their order decides which is reported. Filling from the front
        // would leave the first table hiding the others.
        for (qsizetype i = probes.size() - 1; i >= 0; --i) {
            const TDM_db_delete::Probe &p = probes[i];
            insertRow(p.table, {{p.column, key}});
            shown().clear();
            EXPECT_FALSE(callCheck(name, key)) << name.toStdString() << " " << p.table.toStdString();
            // One refusal gives one message, however many tables match. The ASSERT also protects
            // the [0] accesses below.
            ASSERT_EQ(shown().size(), 1) << name.toStdString();
            const QString dataName = QString(p.dataName).replace(QStringLiteral("{site}"), u"現場"_s);
            // The Count form is a fixed sentence and can be compared whole. The other forms go on
            // with codes, which may be fillers here, so only their beginning is compared.
            if (p.form == TDM_db_delete::Probe::Count)
                EXPECT_EQ(shown()[0], dataName + u"データで使用されているので削除できません。"_s)
                    << name.toStdString() << " " << p.table.toStdString();
            else
                EXPECT_TRUE(shown()[0].startsWith(dataName + u"データ "_s))
                    << name.toStdString() << " " << shown()[0].toStdString();
        }
    }
}

TEST_F(DeleteChecks, MessageFormsNameTheReferringCodes)
{
    // Form A, the first hit only: a client used by a control record and a destination.
    insertRow("T_BASYO", {{"CUST_ID", kKey}, {"BASYO_CD", "B1"}});
    // Inserted after the T_BASYO row yet reported instead of it: the order of the probes counts,
    // not that of the inserts.
    insertRow("T_KANSEI", {{"CUST_ID", kKey}});
    EXPECT_FALSE(del->CHK_CUST_DELETE(kKey));
    EXPECT_EQ(shown().value(0), u"管制データで使用されているので削除できません。"_s);

    // Form B: an affiliation of a guard.
    shown().clear();
    insertRow("T_SYAIN", {{"SYOZOKU_ID", kKey}, {"SYAIN_CD", "0042"}});
    EXPECT_FALSE(del->CHK_SYOZOKU_DELETE(kKey));
    EXPECT_EQ(shown().value(0), u"隊員データ コードNo. 0042\r\nで使用されているので削除できません。"_s);

    // Form B with the smallest client code of a client category.
    shown().clear();
    const QString cat = QStringLiteral("0000000003");
    // The codes go in as 0007, 0003, 0005, so the smallest is neither the first nor the last row,
    // and taking either of those would fail the test.
    insertRow("T_CUSTMOR", {{"SYOZOKU_ID", cat}, {"CUST_CD", "0007"}});
    insertRow("T_CUSTMOR", {{"SYOZOKU_ID", cat}, {"CUST_CD", "0003"}});
    insertRow("T_CUSTMOR", {{"SYOZOKU_ID", cat}, {"CUST_CD", "0005"}});
    EXPECT_FALSE(del->CHK_C_SYOZOKU_DELETE(cat));
    EXPECT_EQ(shown().value(0), u"契約先データ コードNo. 0003\r\nで使用されているので削除できません。"_s);

    // Form C: the client's code comes from the lookup copy by the destination's client.
    shown().clear();
    // A category of its own, which the three clients above do not match.
    const QString cat2 = QStringLiteral("0000000004");
    insertRow("T_CUSTMOR", {{"CUST_ID", "0000000077"}, {"CUST_CD", "C077"}});
    insertRow("T_BASYO", {{"SYOZOKU_ID", cat2}, {"CUST_ID", "0000000077"}, {"BASYO_CD", "B9"}});
    // Has to follow the T_CUSTMOR insert, or the lookup copy would not hold C077.
    ASSERT_TRUE(lookup->Master_Open());
    EXPECT_FALSE(del->CHK_C_SYOZOKU_DELETE(cat2));
    EXPECT_EQ(shown().value(0), u"請求先データ \r\n　契約先 コードNo. C077\r\n　請求先 コードNo. B9\r\n"
                                  "で使用されているので削除できません。"_s);

    // Form B through a site: the site's code; a site that is gone leaves it empty.
    shown().clear();
    insertRow("T_GENBA", {{"GENBA_ID", "0000000055"}, {"GENBA_CD", "G55"}});
    insertRow("T_G_K_TEATE", {{"TEATE_ID", kKey}, {"GENBA_ID", "0000000055"}});
    EXPECT_FALSE(del->CHK_TEATE_DELETE(kKey));
    EXPECT_EQ(shown().value(0), u"現場データ コードNo. G55\r\nで使用されているので削除できません。"_s);
    shown().clear();
    // No T_GENBA row has the key 0000000099. The reference alone is enough to refuse; the site
    // only supplies the code.
    insertRow("T_G_S_BETTO_TSUKI", {{"BETTO_ID", kKey}, {"GENBA_ID", "0000000099"}});
    EXPECT_FALSE(del->CHK_BETTO_DELETE(kKey));
    EXPECT_EQ(shown().value(0), u"現場データ コードNo. \r\nで使用されているので削除できません。"_s);
}

TEST_F(DeleteChecks, AddedProbesGuardEveryKeyThatCouldDangle)
{
    insertRow("T_SYARYO", {{"SYOZOKU_ID", kKey}, {"SYARYO_CD", "V1"}});
    EXPECT_FALSE(del->CHK_SYOZOKU_DELETE(kKey));
    EXPECT_EQ(shown().value(0), u"車両データ コードNo. V1\r\nで使用されているので削除できません。"_s);

    for (const char *check : {"CHK_BASYO_DELETE", "CHK_GENBA_DELETE"}) {
        shown().clear();
        const QString key = QStringLiteral("%1").arg(++serial, 10, 10, QLatin1Char('0'));
        // The column name is cut from the check's name: CHK_BASYO_DELETE loses its first four
        // characters, the part before the next underscore is BASYO, and the column is BASYO_ID. A
        // name like CHK_C_SYOZOKU_DELETE would give C_ID, so this works only for single-word
        // names.
        insertRow("T_SHIDO_J", {{QString::fromLatin1(check).mid(4).section('_', 0, 0) + "_ID", key}});
        EXPECT_FALSE(callCheck(QString::fromLatin1(check), key));
        EXPECT_EQ(shown().value(0), u"指導実施簿データで使用されているので削除できません。"_s) << check;
    }

    // Guidance content stays deletable whatever refers to its text.
    insertRow("T_SHIDO_K", {{"SHIDO_JIKOU", "x"}});
    EXPECT_TRUE(del->CHK_SHIDO_DELETE(kKey));
}

// Keys 1 to 4 are refused by their value, with no row referring to them and with a message that
// names no table; 5 is the first that passes.
TEST_F(DeleteChecks, FixedWorkCategoriesAreNeverDeleted)
{
    for (const char *key : {"0000000001", "0000000002", "0000000003", "0000000004"}) {
        shown().clear();
        EXPECT_FALSE(del->CHK_G_SYOZOKU_DELETE(QString::fromLatin1(key)));
        EXPECT_EQ(shown(), QStringList{u"このデータは削除できません。"_s});
    }
    shown().clear();
    EXPECT_TRUE(del->CHK_G_SYOZOKU_DELETE(QStringLiteral("0000000005")));
    EXPECT_TRUE(shown().isEmpty());
    // Asked by table name, checkDelete has to arrive at the same refusal.
    EXPECT_FALSE(del->checkDelete("T_G_SYOZOKU", "0000000002"));
}

// True means that results exist, and no message is shown either way. A detail row without a
// pattern does not count, one with K_PATTERN_ID does, and a T_KANSEI_BETTO row is enough without
// any details.
TEST_F(DeleteChecks, ControlRecordCarriesResults)
{
    const QString k = QStringLiteral("0000000031");
    insertRow("T_KANSEI_MEISAI", {{"KANSEI_ID", k}});
    EXPECT_FALSE(del->CHK_KANSEI_DELETE(k));
    insertRow("T_KANSEI_MEISAI", {{"KANSEI_ID", k}, {"K_PATTERN_ID", "0000000001"}});
    EXPECT_TRUE(del->CHK_KANSEI_DELETE(k));
    const QString k2 = QStringLiteral("0000000032");
    insertRow("T_KANSEI_BETTO", {{"KANSEI_ID", k2}});
    EXPECT_TRUE(del->CHK_KANSEI_DELETE(k2));
    EXPECT_TRUE(shown().isEmpty());
}

// Every period statement runs on the schema; children go with their parents' dates.
TEST_F(DeleteChecks, PeriodStatementsDeleteInsideThePeriodOnly)
{
    const QDateTime s(QDate(2023, 4, 1), QTime(0, 0)), e(QDate(2023, 4, 30), QTime(0, 0));
    // The two invoices sit on either side of the period's end: 30 April is its last day and must
    // go, 1 May must stay.
    insertRow("T_SEIKYU", {{"SEIKYU_ID", "0000000001"}, {"HAKKO_DATE", QDateTime(QDate(2023, 4, 30), QTime(0, 0))}});
    insertRow("T_SEIKYU", {{"SEIKYU_ID", "0000000002"}, {"HAKKO_DATE", QDateTime(QDate(2023, 5, 1), QTime(0, 0))}});
    insertRow("T_S_NINKU", {{"SEIKYU_ID", "0000000001"}});
    insertRow("T_S_NINKU", {{"SEIKYU_ID", "0000000002"}});
    insertRow("T_GENBA", {{"GENBA_ID", "0000000010"}, {"GENBA_CD", "G10"}, {"GENBA_NAME", u"本社ビル"_s}});
    // Of these three details the first two share site, guard and day and differ only in the
    // pattern column, so they must merge into one history row. The third, on 4 April, is marked 中止
    // and must add none.
    insertRow("T_KANSEI_MEISAI", {{"GENBA_ID", "0000000010"}, {"SYAIN_ID", "0000000020"},
                                  {"MEISAI_DATE", QDateTime(QDate(2023, 4, 3), QTime(0, 0))},
                                  {"S_PATTERN_ID", "0000000001"}});
    insertRow("T_KANSEI_MEISAI", {{"GENBA_ID", "0000000010"}, {"SYAIN_ID", "0000000020"},
                                  {"MEISAI_DATE", QDateTime(QDate(2023, 4, 3), QTime(0, 0))},
                                  {"K_PATTERN_ID", "0000000001"}});
    insertRow("T_KANSEI_MEISAI", {{"GENBA_ID", "0000000010"}, {"SYAIN_ID", "0000000020"},
                                  {"MEISAI_DATE", QDateTime(QDate(2023, 4, 4), QTime(0, 0))},
                                  {"S_PATTERN_ID", "0000000001"}, {"TYUSHI_FLG", u"中止"_s}});

    // The statements and the counts at the end share this connection and its transaction, so the
    // counts see the deletions without a commit.
    fb::TransactionGuard tr(dm->SQLC_DB);
    // The site history of the period: one row per site, guard and day.
    {
        fb::Query q(dm->SQLC_DB, TDM_db_delete::periodStatement("SQLQ_KANSEI_TMP"));
        q.bind("S_DATE", s);
        q.bind("E_DATE", e);
        q.exec();
        int rows = 0;
        while (q.next()) {
            ++rows;
            fb::Query ins(dm->SQLC_DB, TDM_db_delete::periodStatement("SQLQ_G_RIREKI_INSERT"));
            // The same names serve as result columns of the select and as parameters of the
            // insert, so the two statements must agree on them.
            for (const QString &c : TDM_db_delete::siteHistoryColumns()) ins.bind(c, q.value(c));
            // One literal key will do, since a single row is expected.
            ins.bind("G_RIREKI_ID", "0000000900");
            ins.exec();
        }
        EXPECT_EQ(rows, 1);
    }
    // Children through their parents' dates first, then the rest.
    QList<TDM_db_delete::PeriodStatement> order;
    // These find their rows by a subselect on the parent's date. Were T_SEIKYU emptied first, the
    // subselect would no longer find invoice 1 and its T_S_NINKU row would be left behind.
    for (const TDM_db_delete::PeriodStatement &st : TDM_db_delete::periodStatements())
        if (st.sql.contains(" IN (SELECT")) order << st;
    // The two site history statements are left out because they already ran above with real
    // values.
    for (const TDM_db_delete::PeriodStatement &st : TDM_db_delete::periodStatements())
        if (!st.sql.contains(" IN (SELECT") && st.name != "SQLQ_G_RIREKI_INSERT" && st.name != "SQLQ_KANSEI_TMP")
            order << st;
    for (const TDM_db_delete::PeriodStatement &st : order) {
        fb::Query q(dm->SQLC_DB, st.sql);
        // Binds whatever parameters a statement names. Those not listed get a ten-digit key, so a
        // new date or number parameter needs its own branch.
        for (const QString &p : q.paramNames()) {
            if (p == "S_DATE") q.bind(p, s);
            else if (p == "E_DATE") q.bind(p, e);
            else if (p == "ZAN") q.bind(p, 0.0);
            else q.bind(p, "0000000001");
        }
        // A failure is reported with the statement's name and the loop goes on. An error also ends
        // the open transaction and rolls it back, so the counts below may then fail as well; look
        // at the first statement named.
        EXPECT_NO_THROW(q.exec()) << st.name.toStdString();
        q.close();
    }
    {
        // Exactly one child may remain, that of the 1 May invoice; the second next() shows that
        // nothing else was left.
        fb::Query left(dm->SQLC_DB, "SELECT SEIKYU_ID FROM T_S_NINKU");
        left.exec();
        ASSERT_TRUE(left.next());
        EXPECT_EQ(left.value(0).toString(), "0000000002");
        EXPECT_FALSE(left.next());
    }
    {
        fb::Query history(dm->SQLC_DB, "SELECT COUNT(*) FROM T_GENBA_RIREKI");
        history.exec();
        ASSERT_TRUE(history.next());
        EXPECT_EQ(history.value(0).toInt(), 0);   // SQLQ_GENBA_RIREKI took the new row again
    }
    fb::Query invoices(dm->SQLC_DB, "SELECT COUNT(*) FROM T_SEIKYU");
    invoices.exec();
    ASSERT_TRUE(invoices.next());
    EXPECT_EQ(invoices.value(0).toInt(), 1);
}

}
