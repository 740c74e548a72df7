/*
 * Runs a client-side data set against a real database and checks what ends up in the tables. Rows
 * are read through a Provider, edited in memory as a change log, and written back by applyUpdates,
 * which returns the number of rows that failed. Without an open transaction the save commits and
 * merges the log itself; inside the caller's transaction, the caller commits or rolls back and
 * then merges. The tables are created once for the suite, and two known rows are put back before
 * each test, so tests rely on that starting state and not on each other.
 */
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/LineOwner.h"
#include "core/dataset/LineRule.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbQuery.h"
#include "core/fb/SqlScript.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace ds;

namespace {

class DataSetDb : public ::testing::Test {
protected:
    // Runs once, on a connection of its own. The tables outlive each test, so SetUp has to empty
    // them. T_DS_KIND gets no rows here, so a left join to it yields nulls.
    static void SetUpTestSuite()
    {
        auto c = TestDatabase::shared().connect();
        fb::SqlScript::run(*c, QStringLiteral(
            "CREATE TABLE T_DS_ITEM (ITEM_ID VARCHAR(5) CHARACTER SET SJIS_0208 NOT NULL PRIMARY KEY,"
            " ITEM_CD VARCHAR(5) CHARACTER SET SJIS_0208, NAME VARCHAR(10) CHARACTER SET SJIS_0208,"
            " KIN DOUBLE PRECISION, SU INTEGER, D TIMESTAMP, PHOTO BLOB SUB_TYPE 0, NOTE BLOB SUB_TYPE 1);"
            "CREATE TABLE T_DS_PAIR (A VARCHAR(5) CHARACTER SET SJIS_0208, B VARCHAR(5) CHARACTER SET SJIS_0208);"
            "CREATE TABLE T_DS_KIND (KIND_ID VARCHAR(5) CHARACTER SET SJIS_0208 NOT NULL PRIMARY KEY,"
            " KIND_NAME VARCHAR(10) CHARACTER SET SJIS_0208);"));
    }
    void SetUp() override
    {
        // The conflict test also calls this by hand to restart from the two rows for each of its
        // cases.
        conn = TestDatabase::shared().connect();
        conn->executeImmediate(QStringLiteral("DELETE FROM T_DS_ITEM"));
        conn->executeImmediate(QStringLiteral("DELETE FROM T_DS_PAIR"));
        // Row 1 fills every column. Row 2 leaves SU, D, PHOTO and NOTE out and sets NAME to null,
        // so locating it by its old values has to cope with nulls.
        conn->executeImmediate(QStringLiteral(
            "INSERT INTO T_DS_ITEM (ITEM_ID, ITEM_CD, NAME, KIN, SU, D, PHOTO, NOTE) VALUES "
            "('1', '01', '佐藤', 0.1, 5, '2011-01-31 08:05:00', x'FF00FE', '長い備考')"));
        conn->executeImmediate(QStringLiteral(
            "INSERT INTO T_DS_ITEM (ITEM_ID, ITEM_CD, NAME, KIN) VALUES ('2', '02', NULL, 1.0/3)"));
        provider = std::make_unique<Provider>(*conn);
        items = std::make_unique<ClientDataSet>(
            QStringLiteral("SELECT * FROM T_DS_ITEM WHERE ITEM_ID >= :FROM_ID ORDER BY ITEM_ID"), provider.get());
        // Only two of the eight columns are declared; the other six get their fields from the
        // query when the data set opens.
        items->define({text("ITEM_ID", 10).key(), text("NAME", 10).label("名称")});
        // ITEM_ID is text, so the comparison is by character: '1' and '2' both sort after '0', and
        // both rows are read.
        items->setParam("FROM_ID", "0");
    }
    // Returns the first column of the first row. With no row it returns an invalid QVariant, which
    // isNull() also reports as null and toLongLong() turns into 0. It queries through conn, so
    // inside an open transaction it would see that transaction's own writes.
    QVariant scalar(const QString &sql)
    {
        fb::Query q(*conn, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }
    // Members are destroyed in reverse order: items goes before the provider it points to, and
    // provider before the connection it refers to. Keep this order.
    std::unique_ptr<fb::Connection> conn;
    std::unique_ptr<Provider> provider;
    std::unique_ptr<ClientDataSet> items;
};

}

TEST_F(DataSetDb, OpensWithColumnTypesAndSizes)
{
    items->open();
    ASSERT_EQ(items->recordCount(), 2);
    EXPECT_EQ(items->fieldCount(), 8);
    EXPECT_EQ(items->field(0)->name(), "ITEM_ID");
    EXPECT_EQ(items->fieldByName("ITEM_CD").size(), 10);      // 5 characters of SJIS = 10 bytes
    EXPECT_EQ(items->fieldByName("KIN").type(), FieldType::Float);
    EXPECT_EQ(items->fieldByName("SU").type(), FieldType::Integer);
    EXPECT_EQ(items->fieldByName("D").type(), FieldType::DateTime);
    EXPECT_EQ(items->fieldByName("PHOTO").type(), FieldType::Blob);
    EXPECT_EQ(items->fieldByName("NOTE").type(), FieldType::Memo);
    EXPECT_EQ(items->fieldByName("NAME").displayLabel(), "名称");
    EXPECT_EQ(items->fieldByName("NOTE").asString(), "長い備考");
    // The length is passed because the data holds a zero byte; without it QByteArray would stop
    // there and hold one byte instead of three.
    EXPECT_EQ(items->fieldByName("PHOTO").asBytes(), QByteArray("\xFF\x00\xFE", 3));

    Field *declared = items->findField("NAME");
    items->close();
    EXPECT_EQ(items->findField("NAME"), declared);   // declared fields keep their identity
    // A field that came only from the query is gone after close, so a pointer to it must not be
    // kept across a close.
    EXPECT_EQ(items->findField("KIN"), nullptr);
    items->setParam("FROM_ID", "2");
    items->open();
    EXPECT_EQ(items->recordCount(), 1);

    // An order named while closed applies to the columns of the next open.
    items->close();
    items->setParam("FROM_ID", "0");
    // Naming KIN in both arguments gives a descending order: row 2 has the larger KIN and row 1
    // has 0.1, so row 2 comes first although the query orders by ITEM_ID.
    items->setIndexFieldNames("KIN", "KIN");
    items->open();
    EXPECT_EQ(items->fieldByName("ITEM_ID").asString(), "2");
}

TEST_F(DataSetDb, AppliesInsertsUpdatesAndDeletesWithNullsDoublesAndBlobs)
{
    items->open();
    // Row 1 has a blob, a memo and a timestamp; row 2 a null name and 1/3.
    items->first();
    items->edit();
    items->fieldByName("PHOTO").setValue(QByteArray(70000, 'x'));
    items->fieldByName("SU").setValue(6);
    items->post();
    items->next();
    items->edit();
    items->fieldByName("NAME").setValue("新しい名前");
    items->post();
    items->append();
    items->fieldByName("ITEM_ID").setValue("3");
    items->fieldByName("KIN").setValue(2.5);
    items->post();
    // The log counts rows, not fields: row 1 had two fields changed but counts once, next to the
    // edit of row 2 and the new row 3.
    ASSERT_EQ(items->changeCount(), 3);

    EXPECT_EQ(items->applyUpdates(0), 0) << items->applyErrors().value(0).message.toStdString();
    EXPECT_EQ(items->changeCount(), 0);   // own transaction: committed and merged
    EXPECT_EQ(scalar("SELECT SU FROM T_DS_ITEM WHERE ITEM_ID = '1'").toLongLong(), 6);
    EXPECT_EQ(scalar("SELECT OCTET_LENGTH(PHOTO) FROM T_DS_ITEM WHERE ITEM_ID = '1'").toLongLong(), 70000);
    EXPECT_EQ(scalar("SELECT NAME FROM T_DS_ITEM WHERE ITEM_ID = '2'").toString(), "新しい名前");
    // NAME was not set on the appended row and must arrive as null, not as an empty string.
    EXPECT_TRUE(scalar("SELECT NAME FROM T_DS_ITEM WHERE ITEM_ID = '3'").isNull());

    // Deleting rows located by every value (the null name, 1/3, the timestamp).
    items->first();
    // After a delete the following row becomes current, so the two calls remove rows 1 and 2
    // without a move between them. Row 1 is located by its values as merged after the first save,
    // such as SU 6 and not 5.
    items->deleteRecord();
    items->deleteRecord();
    EXPECT_EQ(items->applyUpdates(0), 0) << items->applyErrors().value(0).message.toStdString();
    EXPECT_EQ(scalar("SELECT LIST(ITEM_ID) FROM T_DS_ITEM").toString(), "3");
}

// Each case changes or removes row 2 through a second connection after items has read it. The save
// must then report one conflict, leave the transaction open and keep its change log.
TEST_F(DataSetDb, ChangedOrDeletedByAnotherUserIsAConflictAndNothingIsWritten)
{
    // In the first case the other user changes KIN while this side edits SU. It is still a
    // conflict, because the default mode compares the values read, not just the key or the edited
    // column.
    struct Case { const char *name; const char *otherSql; bool deleteHere; };
    const Case cases[] = {
        {"changed elsewhere, edited here", "UPDATE T_DS_ITEM SET KIN = 9 WHERE ITEM_ID = '2'", false},
        {"deleted elsewhere, edited here", "DELETE FROM T_DS_ITEM WHERE ITEM_ID = '2'", false},
        {"changed elsewhere, deleted here", "UPDATE T_DS_ITEM SET NAME = 'X' WHERE ITEM_ID = '2'", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        items->open();
        items->append();                       // a new row first: must be rolled back too
        items->fieldByName("ITEM_ID").setValue("5");
        items->post();
        // The appended row is current after its post, so the cursor has to be moved back to row 2.
        items->locate("ITEM_ID", "2");
        if (c.deleteHere) {
            items->deleteRecord();
        } else {
            items->edit();
            items->fieldByName("SU").setValue(42);
            items->post();
        }
        // This write has to come after items has read row 2 and before the save; the save then
        // looks for old values that are no longer there.
        auto other = TestDatabase::shared().connect();
        other->executeImmediate(QString::fromUtf8(c.otherSql));

        conn->startTransaction();
        EXPECT_EQ(items->applyUpdates(0), 1);
        ASSERT_EQ(items->applyErrors().size(), 1);
        EXPECT_EQ(items->applyErrors().at(0).message, Provider::conflictMessage());
        EXPECT_TRUE(conn->inTransaction());   // a conflict leaves the decision to the caller
        conn->rollback();
        // Two entries remain: the new row 5 and the edit or delete of row 2. Row 5 stays in the
        // log although its insert was rolled back.
        EXPECT_EQ(items->changeCount(), 2);   // the edits are kept for another try
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_DS_ITEM WHERE ITEM_ID = '5'").toLongLong(), 0);
        items->close();
    }
}

TEST_F(DataSetDb, CallerTransactionKeepsChangesUntilMerged)
{
    items->open();
    items->first();
    items->edit();
    items->fieldByName("NAME").setValue("変更");
    items->post();
    conn->startTransaction();
    EXPECT_EQ(items->applyUpdates(0), 0);
    // The caller could still roll back, so a save inside its transaction leaves the log alone.
    // Merge only after the commit; merging earlier would lose the record of edits that a rollback
    // then undoes.
    EXPECT_EQ(items->changeCount(), 1);
    conn->commit();
    items->mergeChangeLog();
    EXPECT_EQ(items->changeCount(), 0);
    EXPECT_EQ(items->fieldByName("NAME").oldValue().toString(), "変更");
    // The merged row is now the read value: the next save finds it.
    items->edit();
    items->fieldByName("NAME").setValue("再変更");
    items->post();
    // This save looks for NAME '変更', the merged old value. With '佐藤' still as the old value it
    // would find no row and report a conflict. No transaction is open now, so it commits by
    // itself.
    EXPECT_EQ(items->applyUpdates(0), 0);
    EXPECT_EQ(scalar("SELECT NAME FROM T_DS_ITEM WHERE ITEM_ID = '1'").toString(), "再変更");
}

TEST_F(DataSetDb, BeforeUpdateHookSeesOldAndNewValuesAndKind)
{
    // SetUp has emptied the table, so this opens with no rows and serves only to supply the
    // columns for appending.
    ClientDataSet log(QStringLiteral("SELECT * FROM T_DS_PAIR WHERE A IS NULL"), provider.get());
    log.open();
    struct Seen { UpdateKind kind; QString oldName, newName; bool changed; };
    QList<Seen> seen;
    // Called for each changed row while items is being saved, in the order the changes were made.
    // It captures log and seen by reference, so it must be removed before they go out of scope.
    provider->beforeUpdateRecord = [&](const UpdateRow &row, UpdateKind kind) {
        EXPECT_EQ(row.kind(), kind);
        seen << Seen{kind, row.oldValue("NAME").toString(), row.newValue("NAME").toString(),
                     row.isChanged("NAME")};
        log.append();   // the operation log adds its row here
        // value() gives the row's ID for all three kinds, including the deleted row 2, which has
        // no new values to read from.
        log.fieldByName("A").setValue(row.value("ITEM_ID"));
        log.fieldByName("B").setValue(kind == UpdateKind::Insert ? "新規" : kind == UpdateKind::Modify ? "編集" : "削除");
        log.post();
    };
    items->open();
    items->first();
    items->edit();
    items->fieldByName("NAME").setValue("改名");
    items->post();
    items->next();
    items->deleteRecord();
    items->append();
    items->fieldByName("ITEM_ID").setValue("7");
    items->fieldByName("NAME").setValue("新人");
    items->post();

    conn->startTransaction();
    ASSERT_EQ(items->applyUpdates(0), 0);
    // log saves through the same provider. With the hook still set, saving log would call it for
    // log's own rows and append to log during its own save.
    provider->beforeUpdateRecord = nullptr;
    // Saved in the same transaction as items, so the changes and their log rows are committed
    // together or not at all.
    ASSERT_EQ(log.applyUpdates(0), 0);
    conn->commit();
    items->mergeChangeLog();
    log.mergeChangeLog();

    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].kind, UpdateKind::Modify);
    EXPECT_EQ(seen[0].oldName, "佐藤");
    EXPECT_EQ(seen[0].newName, "改名");
    EXPECT_TRUE(seen[0].changed);
    EXPECT_EQ(seen[1].kind, UpdateKind::Delete);
    EXPECT_EQ(seen[2].kind, UpdateKind::Insert);
    EXPECT_EQ(seen[2].oldName, "新人");   // a new row's values as inserted
    // The inner query sorts by A so that LIST joins the rows in a fixed order: 1, 2, 7.
    EXPECT_EQ(scalar("SELECT LIST(A || B, ',') FROM (SELECT A, B FROM T_DS_PAIR ORDER BY A)").toString(),
              "1編集,2削除,7新規");
}

TEST_F(DataSetDb, KeyOnlyModeAndTableFromMetadata)
{
    provider->setUpdateMode(Provider::UpdateMode::WhereKeyOnly);
    // No key is declared with define() here, so the key and the table to write must be worked out
    // from the query's columns.
    ClientDataSet joined(QStringLiteral(
        "SELECT I.ITEM_ID, I.NAME, K.KIND_NAME FROM T_DS_ITEM I LEFT JOIN T_DS_KIND K ON K.KIND_ID = I.ITEM_CD"),
        provider.get());
    joined.open();
    EXPECT_EQ(provider->resolveTable(joined), "T_DS_ITEM");
    joined.locate("ITEM_ID", "2");
    joined.edit();
    joined.fieldByName("NAME").setValue("鍵");
    joined.fieldByName("KIND_NAME").setValue("書かない");   // another table's column is not written
    joined.post();
    // Changed elsewhere: key-only still finds the row.
    conn->executeImmediate(QStringLiteral("UPDATE T_DS_ITEM SET KIN = 7 WHERE ITEM_ID = '2'"));
    EXPECT_EQ(joined.applyUpdates(0), 0) << joined.applyErrors().value(0).message.toStdString();
    EXPECT_EQ(scalar("SELECT NAME FROM T_DS_ITEM WHERE ITEM_ID = '2'").toString(), "鍵");
}

TEST_F(DataSetDb, RefreshKeepsPositionAndRefusesPendingChanges)
{
    items->open();
    items->last();
    conn->executeImmediate(QStringLiteral("UPDATE T_DS_ITEM SET NAME = '外部' WHERE ITEM_ID = '2'"));
    items->refresh();
    // recNo counts from 1, so the last of two rows is 2, the same position as before the refresh.
    EXPECT_EQ(items->recNo(), 2);
    EXPECT_EQ(items->fieldByName("NAME").asString(), "外部");
    items->edit();
    items->fieldByName("SU").setValue(1);
    items->post();
    // Reading the rows again would drop the unsaved edit, so refresh throws instead.
    EXPECT_THROW(items->refresh(), DataSetError);
}

// A typed whole number is refused by the field's name when its column cannot
// hold it (SMALLINT, INTEGER), before anything reaches the database; the
// edges are taken and stored as typed. A declared range comes first; a BIGINT
// column and a number column keep their own limits.
TEST_F(DataSetDb, TypedIntegersStayWithinTheirColumns)
{
    conn->executeImmediate(QStringLiteral("CREATE TABLE T_DS_COUNTS (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT,"
                                          " I INTEGER, B BIGINT, R INTEGER, F DOUBLE PRECISION)"));
    {
        // The enclosing block destroys counts before the table is dropped at the end of the test.
        ClientDataSet counts(QStringLiteral("SELECT * FROM T_DS_COUNTS"), provider.get());
        counts.define({integer("ID").key(), integer("R").range(0, 100).label("率")});
        counts.open();
        counts.append();
        counts.fieldByName("ID").setValue(1);
        // While this object lives, messages call the field '定員' instead of 'I', so it has to stay
        // in scope during the loop. S has neither caption nor label and appears under its column
        // name, while R uses its declared label.
        const ds::CaptionScope caption(counts.fieldByName("I"), QStringLiteral("定員"));
        // For each column the refused values come before the accepted one, so the accepted value
        // is what remains to be posted. The integer limits are tested one step outside and exactly
        // on the edge: 32768 is refused for S, -32768 is taken.
        struct Case {
            const char *field, *typed;
            const char *refused;   // empty: taken
        } cases[] = {
            {"I", "3000000000", "「定員」は -2147483648 から 2147483647 までの値を入力してください。"},
            {"I", "-2147483649", "「定員」は -2147483648 から 2147483647 までの値を入力してください。"},
            {"I", "2147483647", ""},
            {"S", "32768", "「S」は -32768 から 32767 までの値を入力してください。"},
            {"S", "-32768", ""},
            {"R", "101", "「率」は 0 から 100 までの値を入力してください。"},
            {"R", "100", ""},
            {"B", "3000000000", ""},
            {"F", "10000000000", "「F」は -9999999999 から 9999999999 までの値を入力してください。"},
            {"F", "3000000000", ""},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.typed);
            ds::Field &f = counts.fieldByName(QString::fromLatin1(c.field));
            // Kept to show that a refused text leaves the field's value as it was.
            const QVariant before = f.value();
            QString refused;
            try {
                f.setText(QString::fromLatin1(c.typed));
            } catch (const DataSetError &e) {
                refused = e.message();
            }
            EXPECT_EQ(refused, QString::fromUtf8(c.refused));
            // Compared as doubles because the fields hold different number types; whole numbers of
            // this size are exact in a double.
            if (refused.isEmpty()) EXPECT_EQ(f.value().toDouble(), QString::fromLatin1(c.typed).toDouble());
            else EXPECT_EQ(f.value(), before);
        }
        counts.post();
        EXPECT_EQ(counts.applyUpdates(0), 0) << counts.applyErrors().value(0).message.toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT I FROM T_DS_COUNTS")).toLongLong(), 2147483647);
    EXPECT_EQ(scalar(QStringLiteral("SELECT S FROM T_DS_COUNTS")).toLongLong(), -32768);
    EXPECT_EQ(scalar(QStringLiteral("SELECT B FROM T_DS_COUNTS")).toLongLong(), 3000000000LL);
    conn->executeImmediate(QStringLiteral("DROP TABLE T_DS_COUNTS"));
}

// A line belongs to the record shown when it was made: a post under
// another record keeps it there, and a save refuses a line whose owner
// was rewritten after it was made or read, storing nothing.
TEST_F(DataSetDb, ALineKeepsTheRecordItWasMadeFor)
{
    // The lambdas below capture this by reference, so assigning to it acts as the user moving to
    // another record in the window.
    QString shown = QStringLiteral("A");   // the owner record the window shows
    const auto declare = [&](ClientDataSet &d) {
        d.setLineRule({.line = QStringLiteral("品目"), .required = {{QStringLiteral("NAME"), QStringLiteral("名称")}}});
        // The values returned by 'of' follow the order of fields and then copied: ITEM_CD first,
        // SU second. Record A gives {"A", 1} and record B gives {"B", 2}.
        d.setLineOwner({.fields = {QStringLiteral("ITEM_CD")}, .copied = {QStringLiteral("SU")},
                        .caption = QStringLiteral("伝票"),
                        .of = [&shown](const ClientDataSet &) { return QVariantList{shown, shown == "A" ? 1 : 2}; }});
    };
    // The first two steps append a line, the last two edit a line read from the table. Only the
    // two that rewrite ITEM_CD, PostRewritesOwner and ReadLineRewritten, must be refused.
    enum class Step { MadeThenOwnerMoves, PostRewritesOwner, ReadLineRewritten, ReadLineOtherValue };
    for (const Step step : {Step::MadeThenOwnerMoves, Step::PostRewritesOwner, Step::ReadLineRewritten,
                            Step::ReadLineOtherValue}) {
        SCOPED_TRACE(int(step));
        conn->executeImmediate(QStringLiteral("DELETE FROM T_DS_ITEM WHERE ITEM_ID = '9'"));
        conn->executeImmediate(QStringLiteral("UPDATE T_DS_ITEM SET ITEM_CD = '01', NAME = '佐藤' WHERE ITEM_ID = '1'"));
        shown = QStringLiteral("A");
        declare(*items);
        // The same items object serves every step, so a hook left from PostRewritesOwner would
        // otherwise run in the later ones.
        items->beforePost = nullptr;
        items->open();
        const bool newLine = step == Step::MadeThenOwnerMoves || step == Step::PostRewritesOwner;
        if (step == Step::PostRewritesOwner)
            items->beforePost = [&shown](ClientDataSet &d) { d.fieldByName("ITEM_CD").setValue(shown); };
        if (newLine) {
            // The owner's values are copied in at this moment, while A is shown. A later change of
            // the shown record must not alter them.
            items->append();
            EXPECT_EQ(items->fieldByName("ITEM_CD").asString(), "A");
            EXPECT_EQ(items->fieldByName("SU").value().toInt(), 1);
            items->fieldByName("ITEM_ID").setValue("9");
            items->fieldByName("NAME").setValue("新");
            shown = QStringLiteral("B");   // the window's record changes before the line is posted
            items->post();
        } else {
            ASSERT_TRUE(items->locate("ITEM_ID", "1"));
            items->edit();
            // The line was read with ITEM_CD '01', so writing 'B' moves it to another owner.
            // ReadLineOtherValue skips this and is accepted although '01' is not the shown record
            // 'A': the check compares with the owner as read, not with the window.
            if (step == Step::ReadLineRewritten) items->fieldByName("ITEM_CD").setValue("B");
            items->fieldByName("NAME").setValue("鈴木");
            items->post();
        }
        const bool refused = step == Step::PostRewritesOwner || step == Step::ReadLineRewritten;
        bool said = false;
        try {
            // A refused line is reported by an exception, not in the returned error count.
            items->applyUpdates(0);
        } catch (const LineRefused &e) {
            said = true;
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("入力したときと別の伝票に移された行は登録できません。")))
                << e.message().toStdString();
        }
        EXPECT_EQ(said, refused);
        // A refused new line must leave no row 9, so scalar returns an invalid QVariant. A refused
        // edit must leave row 1 as it was, '佐藤' with '01'.
        if (newLine)
            EXPECT_EQ(scalar(QStringLiteral("SELECT ITEM_CD FROM T_DS_ITEM WHERE ITEM_ID = '9'")),
                      refused ? QVariant() : QVariant(QStringLiteral("A")));
        else
            EXPECT_EQ(scalar(QStringLiteral("SELECT NAME || ITEM_CD FROM T_DS_ITEM WHERE ITEM_ID = '1'")).toString(),
                      refused ? QStringLiteral("佐藤01") : QStringLiteral("鈴木01"));
        // Refused steps end with their change still unsaved; closing here lets the next step open
        // with freshly read rows.
        items->close();
    }
}
