/*
 * Tests that saving a client, a billing destination, a site or a guard also rewrites the copies of
 * its keys and categories kept in other tables, and that nothing else in the watched tables
 * changes. SetUp seeds masters whose categories are OLD and transaction rows that share chosen
 * keys. A test takes a snapshot, edits a dataset, calls the matching trigger method and compares a
 * second snapshot with the first one after the expected changes are applied to it. The second test
 * provokes failures and expects no rewrite, log row or open transaction to remain.
 */
#include "ClientFixture.h"

#include <QMap>

namespace {

// Each kind of key has its own hundreds digit, so a key written into the wrong column cannot match
// another master by chance. The last digit doubles as the row's code.
const QString C1 = QStringLiteral("0000000101"), C2 = QStringLiteral("0000000102");
const QString B1 = QStringLiteral("0000000201"), B2 = QStringLiteral("0000000202"), B3 = QStringLiteral("0000000203");
const QString G1 = QStringLiteral("0000000301"), G2 = QStringLiteral("0000000302"), G3 = QStringLiteral("0000000303");
const QString S1 = QStringLiteral("0000000401"), S2 = QStringLiteral("0000000402");
// Starting value of the category columns below, so a rewritten one stands out from an untouched
// one.
const QString Old = QStringLiteral("OLD");

// Every table a save of an existing master may touch, each row as text.
const QStringList kWatched{"T_CUSTMOR", "T_BASYO", "T_GENBA", "T_KANSEI", "T_KANSEI_MEISAI", "T_KANSEI_BETTO",
                           "T_KANSEI_TEATE", "T_KANSEI_TEATE_HI", "T_SHIDO_K", "T_SHIDO_J", "T_KUJYO"};
using Snapshot = QMap<QString, QList<QVariantMap>>;

// One expected change: in table, where keyColumn = key, set the columns.
struct Change {
    QString table, keyColumn, key;
    // A null QVariant in here means that the column is expected to become NULL.
    QVariantMap sets;
};

class Propagation : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        sql(QStringLiteral("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', '1', '東京商事', 'OLD')").arg(C1));
        sql(QStringLiteral("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', '2', '大阪物産', 'OLD')").arg(C2));
        for (auto [b, c] : {std::pair{B1, C1}, std::pair{B2, C1}, std::pair{B3, C2}})
            sql(QStringLiteral("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SYOZOKU_ID) VALUES ('%1', '%2', '請求先%2', '%3', 'OLD')")
                    .arg(b, b.right(1), c));
        // G3 belongs to client C2 but bills to B1, a destination of C1. A rewrite by client C1
        // must therefore reach G1 and G2, one by destination B1 must reach G1 and G3, and neither
        // filter can stand in for the other.
        for (auto [g, c, b] : {std::tuple{G1, C1, B1}, std::tuple{G2, C1, B2}, std::tuple{G3, C2, B1}})
            sql(QStringLiteral("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, SYOZOKU_ID, BASYO_ID, G_SYOZOKU_ID)"
                               " VALUES ('%1', '%2', '業務%2', '%3', 'OLD', '%4', 'OLD')").arg(g, g.right(1), c, b));
        // The rollback test edits this pattern and also changes it behind the dataset's back to
        // make a site save fail.
        sql(QStringLiteral("INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, KYUJITSU_KUBUN) VALUES ('%1', '0000000001', '1', '平日')").arg(G1));
        // S2 gets no T_SYAIN row; it appears just as another guard's key in the transaction rows.
        sql(QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES ('%1', '1', '山田　太郎', 'OLD')").arg(S1));

        // Transaction rows: the first carries every key of the masters saved
        // below, each of the others one of them only.
        struct Keys { QString cust, basyo, genba, syain; };
        // These become rows R1 to R5. Saving C1 must hit R1 and R2, B1 hits R1 and R3, G1 hits R1
        // and R4, S1 hits R1 and R5, so a wrong or missing filter shows up in a row that should
        // have stayed.
        const QList<Keys> keys{{C1, B1, G1, S1}, {C1, B2, G2, S2}, {C2, B1, G2, S2}, {C2, B2, G1, S2}, {C2, B2, G2, S1}};
        const QList<QPair<QString, QStringList>> tables{
            {"T_KANSEI", {"KANSEI_ID", "CUST_ID", "C_SYOZOKU_ID", "BASYO_ID", "GENBA_ID", "G_SYOZOKU_ID"}},
            {"T_KANSEI_MEISAI", {"KANSEI_ID", "MEISAI_ID", "SYAIN_ID", "CUST_ID", "BASYO_ID", "GENBA_ID", "C_SYOZOKU_ID", "G_SYOZOKU_ID", "SYOZOKU_ID"}},
            {"T_KANSEI_BETTO", {"BETTO1_ID", "CUST_ID", "BASYO_ID", "GENBA_ID", "CUST_SYOZOKU_ID", "G_SYOZOKU_ID"}},
            {"T_KANSEI_TEATE", {"TEATE1_ID", "SYAIN_ID", "CUST_ID", "BASYO_ID", "GENBA_ID", "C_SYOZOKU_ID", "SYOZOKU_ID", "G_SYOZOKU_ID"}},
            {"T_KANSEI_TEATE_HI", {"TEATE2_ID", "SYAIN_ID", "SYOZOKU_ID"}},
            {"T_SHIDO_K", {"SHIDO_K_ID", "SYOZOKU_ID", "CUST_ID", "C_SYOZOKU_ID", "BASYO_ID", "G_SYOZOKU_ID", "GENBA_ID"}},
            {"T_SHIDO_J", {"SHIDO_J_ID", "SYOZOKU_ID", "CUST_ID", "C_SYOZOKU_ID", "BASYO_ID", "G_SYOZOKU_ID", "GENBA_ID"}},
            {"T_KUJYO", {"KUJYO_ID", "CUST_ID", "BASYO_ID", "GENBA_ID"}},
        };
        for (const auto &[table, columns] : tables) {
            for (int n = 0; n < keys.size(); ++n) {
                QStringList values;
                for (const QString &c : columns) {
                    // Exact names are tested first; whatever else ends in SYOZOKU_ID, such as
                    // CUST_SYOZOKU_ID, is a category and starts as OLD. The rest are the table's
                    // own keys, so the first T_KANSEI_MEISAI row gets R1 in both KANSEI_ID and
                    // MEISAI_ID.
                    if (c == QLatin1String("CUST_ID")) values << keys[n].cust;
                    else if (c == QLatin1String("BASYO_ID")) values << keys[n].basyo;
                    else if (c == QLatin1String("GENBA_ID")) values << keys[n].genba;
                    else if (c == QLatin1String("SYAIN_ID")) values << keys[n].syain;
                    else if (c.endsWith(QLatin1String("SYOZOKU_ID"))) values << Old;
                    else values << QStringLiteral("R%1").arg(n + 1);   // own key
                }
                // The separator closes and reopens the quotes, so the single pair around %3 ends
                // up quoting every value.
                sql(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')")
                        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral("', '"))));
            }
        }
        // Opened after the inserts so that the lookup copies hold the seeded masters. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(lookup->Master_Open());
    }

    // Reads whole rows, so a change to a column that no test mentions is noticed too. Rows are
    // later compared by position, and apply edits them in place, so an expected change to one of
    // the two sort columns could shift the order.
    Snapshot snapshot()
    {
        Snapshot s;
        for (const QString &t : kWatched) s[t] = rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(t));
        return s;
    }
    // Works on its own copy of the snapshot, so the caller's "before" stays as it was read.
    // Changes run in list order, and a later one matches against rows that earlier ones have
    // already altered.
    static Snapshot apply(Snapshot s, const QList<Change> &changes)
    {
        for (const Change &c : changes) {
            EXPECT_TRUE(s.contains(c.table)) << c.table.toStdString();
            for (QVariantMap &row : s[c.table]) {
                if (row.value(c.keyColumn).toString() != c.key) continue;
                // A misspelt column name adds a new entry to the row, which text() prints, so the
                // comparison fails instead of passing unnoticed.
                for (auto it = c.sets.begin(); it != c.sets.end(); ++it) row[it.key()] = it.value();
            }
        }
        return s;
    }
    // Turns rows into lines of COLUMN=value in the map's key order. Values are compared as text,
    // so their variant types do not matter, while NULL is spelt out to keep it apart from an empty
    // string.
    static QStringList text(const QList<QVariantMap> &rows)
    {
        QStringList out;
        for (const QVariantMap &r : rows) {
            QStringList parts;
            for (auto it = r.begin(); it != r.end(); ++it)
                parts << it.key() + QLatin1Char('=') + (it.value().isNull() ? QStringLiteral("<null>") : it.value().toString());
            out << parts.join(QLatin1Char(' '));
        }
        return out;
    }
    // One check per table, so a failure names its table and the remaining ones are still compared.
    void expectSame(const Snapshot &actual, const Snapshot &expected)
    {
        for (const QString &t : kWatched) EXPECT_EQ(text(actual[t]), text(expected[t])) << t.toStdString();
    }

    void openCustomer(const QString &id) { open({&dm->CDS_CUSTMOR}, "CUST_ID", id); }
    // Opens the guard together with his five detail datasets under the same SYAIN_ID, the state in
    // which SYAIN_TRIGER is called below.
    void openGuard(const QString &id)
    {
        open({&dm->CDS_SYAIN, &dm->CDS_TAIYOBO, &dm->CDS_SHIKAKU, &dm->CDS_SYAIN_TEATE, &dm->CDS_SYAIN_KOJO,
              &dm->CDS_SYAIN_G_SYOZOKU}, "SYAIN_ID", id);
    }
    // Leaves the edit pending in the dataset; the database gets it when a trigger method applies
    // it. It sets whichever field is named, so it serves for WORK_KUBUN as well.
    static void rename(ds::ClientDataSet &d, const char *field, const QString &name)
    {
        d.edit();
        d.fieldByName(QLatin1String(field)).setValue(name);
        d.post();
    }
};

// Builds the same change for the six transaction tables that carry the client's category. The
// category goes in under the column name that the table uses, on top of the columns in others.
// T_KUJYO and T_KANSEI_TEATE_HI are left out because they are seeded without that category; tests
// list them separately where they change.
QList<Change> onTransactionTables(const QString &keyColumn, const QString &key, const QVariant &category,
                                  QVariantMap others)
{
    QList<Change> out;
    for (const char *t : {"T_KANSEI", "T_KANSEI_MEISAI", "T_KANSEI_BETTO", "T_KANSEI_TEATE", "T_SHIDO_K", "T_SHIDO_J"}) {
        QVariantMap sets = others;
        sets[QLatin1String(t) == QLatin1String("T_KANSEI_BETTO") ? QStringLiteral("CUST_SYOZOKU_ID")
                                                                  : QStringLiteral("C_SYOZOKU_ID")] = category;
        out << Change{QLatin1String(t), keyColumn, key, sets};
    }
    return out;
}

// The four saves run on one database and build on each other, which is why each block takes a
// fresh snapshot.
TEST_F(Propagation, EachSaveRewritesExactlyTheListedCopies)
{
    // Client: its category into its billing destinations, sites and transaction rows.
    {
        const Snapshot before = snapshot();
        openCustomer(C1);
        dm->CDS_CUSTMOR.edit();
        set(dm->CDS_CUSTMOR, "SYOZOKU_ID", QStringLiteral("NEW1"));
        set(dm->CDS_CUSTMOR, "CUST_NAME", QStringLiteral("東京商事ＨＤ"));
        dm->CDS_CUSTMOR.post();
        ASSERT_TRUE(trigger->CUST_TRIGER(C1, get(dm->CDS_CUSTMOR, "SYOZOKU_ID").toString()));
        // T_BASYO changes for B1 and B2 and T_GENBA for G1 and G2. G3 keeps OLD because its client
        // is C2, and G_SYOZOKU_ID, the site's own category, stays in all of them.
        QList<Change> expected{{"T_CUSTMOR", "CUST_ID", C1, {{"SYOZOKU_ID", "NEW1"}, {"CUST_NAME", "東京商事ＨＤ"}}},
                               {"T_BASYO", "CUST_ID", C1, {{"SYOZOKU_ID", "NEW1"}}},
                               {"T_GENBA", "CUST_ID", C1, {{"SYOZOKU_ID", "NEW1"}}}};
        expected += onTransactionTables("CUST_ID", C1, "NEW1", {});
        expectSame(snapshot(), apply(before, expected));
        // The log has the name from before the edit, and one row in total: the rewrites in the
        // other tables are not logged.
        EXPECT_EQ(logRows(), QStringList{"契約先|編集|東京商事"});
        // The copies know the new category at once.
        EXPECT_EQ(lookup->CDS_T_BASYO.lookup("BASYO_ID", B2, "SYOZOKU_ID").toString(), QStringLiteral("NEW1"));
        EXPECT_EQ(lookup->CDS_T_CUSTMOR.lookup("CUST_ID", C1, "CUST_NAME").toString(), QStringLiteral("東京商事ＨＤ"));
    }
    // Billing destination moved to another client without a category: null copies.
    {
        const Snapshot before = snapshot();
        open({&dm->CDS_BASYO}, "BASYO_ID", B1);
        rename(dm->CDS_BASYO, "BASYO_NAME", QStringLiteral("本社経理部"));
        // The copies take their values from the arguments, not from the dataset: C9 is none of the
        // seeded clients, and the row of B1 itself keeps CUST_ID C1 since just its name was
        // edited. The null string must arrive as NULL.
        ASSERT_TRUE(trigger->BASYO_TRIGER(QStringLiteral("C9"), QString(), B1));
        QList<Change> expected{{"T_BASYO", "BASYO_ID", B1, {{"BASYO_NAME", "本社経理部"}}},
                               {"T_GENBA", "BASYO_ID", B1, {{"SYOZOKU_ID", QVariant()}, {"CUST_ID", "C9"}}}};
        expected += onTransactionTables("BASYO_ID", B1, QVariant(), {{"CUST_ID", "C9"}});
        expectSame(snapshot(), apply(before, expected));
        EXPECT_EQ(logRows().last(), QStringLiteral("請求先|編集|請求先1"));
    }
    // Site: four copies in the transaction rows, client and destination in complaints.
    {
        const Snapshot before = snapshot();
        openSite(G1);
        rename(dm->CDS_GENBA, "GENBA_NAME", QStringLiteral("本社ビル"));
        // The arguments are client, client's category, destination, site and site's category.
        // Distinct values for each make a mix-up visible in the comparison.
        ASSERT_TRUE(trigger->GENBA_TRIGER(QStringLiteral("C8"), QStringLiteral("N3"), QStringLiteral("B8"), G1, QStringLiteral("N4")));
        QList<Change> expected{{"T_GENBA", "GENBA_ID", G1, {{"GENBA_NAME", "本社ビル"}}},
                               {"T_KUJYO", "GENBA_ID", G1, {{"CUST_ID", "C8"}, {"BASYO_ID", "B8"}}}};
        expected += onTransactionTables("GENBA_ID", G1, "N3", {{"CUST_ID", "C8"}, {"BASYO_ID", "B8"}, {"G_SYOZOKU_ID", "N4"}});
        expectSame(snapshot(), apply(before, expected));
        EXPECT_EQ(logRows().last(), QStringLiteral("業務|編集|業務1"));
    }
    // Guard: his affiliation in placements and allowances.
    {
        // T_SYAIN is not a watched table, so the new name is checked through the lookup copy at
        // the end of this block.
        const Snapshot before = snapshot();
        openGuard(S1);
        rename(dm->CDS_SYAIN, "SYAIN_NAME", QStringLiteral("山田　一郎"));
        ASSERT_TRUE(trigger->SYAIN_TRIGER(S1, QStringLiteral("N5")));
        QList<Change> expected;
        for (const char *t : {"T_KANSEI_MEISAI", "T_KANSEI_TEATE", "T_KANSEI_TEATE_HI"})
            expected << Change{QLatin1String(t), "SYAIN_ID", S1, {{"SYOZOKU_ID", "N5"}}};
        expectSame(snapshot(), apply(before, expected));
        EXPECT_EQ(logRows().last(), QStringLiteral("隊員|編集|山田　太郎"));
        EXPECT_EQ(lookup->CDS_T_SYAIN.lookup("SYAIN_ID", S1, "SYAIN_NAME").toString(), QStringLiteral("山田　一郎"));
    }
    // Every save rewrites, also when nothing changed.
    sql(QStringLiteral("UPDATE T_KANSEI SET C_SYOZOKU_ID = 'OLD' WHERE CUST_ID = '%1'").arg(C1));
    // By now R1 has moved to client C8 through the destination and site saves, so R2 is the row
    // that was set back to OLD. The dataset is reopened and left unedited, yet the call must write
    // NEW1 again.
    openCustomer(C1);
    ASSERT_TRUE(trigger->CUST_TRIGER(C1, QStringLiteral("NEW1")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_KANSEI WHERE C_SYOZOKU_ID = 'OLD' AND CUST_ID = '%1'").arg(C1)), 0);
}

TEST_F(Propagation, AFailedApplyOfTheMasterRollsTheRewritesBack)
{
    const Snapshot before = snapshot();

    // The client row changed by another user meanwhile.
    openCustomer(C1);
    dm->CDS_CUSTMOR.edit();
    set(dm->CDS_CUSTMOR, "SYOZOKU_ID", QStringLiteral("NEW1"));
    dm->CDS_CUSTMOR.post();
    // TEL is not part of the pending edit; that the stored row differs from the one read is enough
    // to make the save fail.
    sql(QStringLiteral("UPDATE T_CUSTMOR SET TEL = '03-0000-0000' WHERE CUST_ID = '%1'").arg(C1));
    EXPECT_FALSE(trigger->CUST_TRIGER(C1, QStringLiteral("NEW1")));
    // The failed call must end the transaction it started, or the next save would be refused.
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());
    EXPECT_EQ(dm->CDS_CUSTMOR.changeCount(), 1);   // the edits are kept

    // A pay pattern of the site changed meanwhile: the site row fails after its own apply.
    openSite(G1);
    rename(dm->CDS_GENBA, "GENBA_NAME", QStringLiteral("本社ビル"));
    // Makes the seeded pattern the current record, as rename edits whichever record is current.
    ASSERT_TRUE(dm->CDS_K_PATTERN.locate(QStringLiteral("PATTERN_ID"), QStringLiteral("0000000001")));
    rename(dm->CDS_K_PATTERN, "WORK_KUBUN", QStringLiteral("夜勤"));
    sql(QStringLiteral("UPDATE T_K_PATTERN SET NISSU = 2 WHERE GENBA_ID = '%1'").arg(G1));
    EXPECT_FALSE(trigger->GENBA_TRIGER(C2, QStringLiteral("N3"), B3, G1, QStringLiteral("N4")));
    // The site's edit is still pending although its own apply had gone through, so the user can
    // try again.
    EXPECT_EQ(dm->CDS_GENBA.changeCount(), 1);

    // Refused while another transaction is open.
    open({&dm->CDS_BASYO}, "BASYO_ID", B1);
    // The method must refuse rather than join this transaction, which stays the caller's to end.
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(trigger->BASYO_TRIGER(C2, QStringLiteral("N3"), B1));
    dm->SQLC_DB.rollback();

    // The one difference left in the watched tables is the phone number that the test wrote
    // itself. T_K_PATTERN is not watched, so its NISSU needs no entry.
    Snapshot expected = before;
    for (QVariantMap &row : expected["T_CUSTMOR"])
        if (row.value("CUST_ID").toString() == C1) row["TEL"] = QStringLiteral("03-0000-0000");
    expectSame(snapshot(), expected);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG")), 0);
    // Log rows still queued here would be written by the next successful save.
    EXPECT_EQ(dm->CDS_LOG.changeCount(), 0);
}

}
