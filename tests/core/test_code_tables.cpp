/*
 * Runs the key drawing, the edit datasets and the picker lists of the code tables against a
 * Firebird database. Tests store rows with asOtherUser, read them through dm or list, and check
 * what was saved with committed. Picker lists get names in two ways, from joins in the query and
 * from lookup's copies. Rows needed for the second way must therefore be stored before Master_Open
 * loads the copies. A list with an entry in kPickerQueries gets that SQL as its command text
 * before it is opened.
 */
#include "LookupFixture.h"

#include "core/CodeTables.h"
#include "core/TDM_db_list.h"

using namespace Qt::StringLiterals;

namespace {

class CodeTables : public LookupFixture {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first: the next line already dereferences dm and lookup, and
        // the list is built on both.
        LookupFixture::SetUp();
        list = std::make_unique<TDM_db_list>(dm->SQLC_DB, *lookup);
    }
    void TearDown() override
    {
        // Opposite order to SetUp: list was built on the connection and on lookup, so it goes
        // before the base class cleans up.
        list.reset();
        LookupFixture::TearDown();
    }
    // Finds the table's rule with codes::table and asks nextKey for a key. No row is stored here,
    // so a second call depends on the rule: a MAXID table gives the same key again, a generator
    // table the next one.
    QString key(const QString &table) { return codes::nextKey(*dm, codes::table(table)); }

    std::unique_ptr<TDM_db_list> list;
};

}

TEST_F(CodeTables, NewKeysFollowEachTablesRule)
{
    // MAXID tables: the largest key + 1, ten digits; 1 on an empty table.
    EXPECT_EQ(key(u"T_SYOZOKU"_s), u"0000000001"_s);
    // The larger key goes in first, so the expected 10 can only be the largest key, 9 + 1. The
    // last row inserted would lead to 4 and the number of rows to 3.
    asOtherUser(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD) VALUES ('0000000009', '9')"_s);
    asOtherUser(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD) VALUES ('0000000003', '3')"_s);
    EXPECT_EQ(key(u"T_SYOZOKU"_s), u"0000000010"_s);
    // Drawing does not reserve: the same key until a row takes it.
    EXPECT_EQ(key(u"T_SYOZOKU"_s), u"0000000010"_s);
    // Work categories 1-4 ship with the database.
    EXPECT_EQ(key(u"T_G_SYOZOKU"_s), u"0000000005"_s);

    // NEW_ID tables: the generator's next value as it is.
    for (const char *t : {"T_SYARYO", "T_TANTO", "T_KANSEIKAN", "T_K_BIKOU", "T_KM_BIKOU"}) {
        const QString table = QString::fromUtf8(t);
        // mid(2) drops the leading T_, so T_K_BIKOU gives GEN_K_BIKOU_ID.
        const QString generator = u"GEN_"_s + table.mid(2) + u"_ID"_s;
        const QString drawn = key(table);
        // GEN_ID with a step of 0 reads the generator without advancing it. Read after the draw,
        // it still holds the number just drawn, and the next draw has to give that number + 1.
        const qint64 current = committed(u"SELECT GEN_ID(%1, 0) FROM RDB$DATABASE"_s.arg(generator)).toLongLong();
        EXPECT_EQ(drawn, TDM_db_m::formatKey(current)) << t;
        EXPECT_EQ(key(table).toLongLong(), current + 1) << t;
    }
    // Every table's procedure answers with its rule.
    for (const codes::Table &t : codes::tables()) EXPECT_EQ(key(t.table).size(), 10) << qPrintable(t.table);
}

TEST_F(CodeTables, EditDatasetsOpenOneRowAndSaveItWithItsLogRow)
{
    for (const codes::Table &t : codes::tables()) {
        ds::ClientDataSet &d = dm->codeTableDataSet(t.table);
        // An empty key matches no row, so the dataset opens with its fields but without records,
        // and the append below makes the only one.
        d.setParam(t.keyField, QString());
        d.open();
        EXPECT_TRUE(d.isEmpty()) << qPrintable(t.table);
        d.append();
        d.fieldByName(t.keyField).setValue(key(t.table));
        // A table without a code column has an empty codeField, and there is no field to fetch by
        // that name.
        if (!t.codeField.isEmpty()) d.fieldByName(t.codeField).setValue(u"01"_s);
        d.fieldByName(t.nameField).setValue(u"名前　"_s + t.table);
        d.post();
        // Stops at the first failed commit, because the row counts and the log count below rely on
        // every table having received its row.
        ASSERT_TRUE(dm->CDS_COMMIT(d)) << qPrintable(t.table);
        d.close();
        // T_G_SYOZOKU already holds its four shipped categories, so the new row makes 5; the other
        // tables start empty and come to 1.
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM %1"_s.arg(t.table)).toLongLong(),
                  t.table == u"T_G_SYOZOKU"_s ? 5 : 1);
    }
    // One insert per table was committed in the loop, so the number of log rows marked 新規 equals
    // the number of tables. A save that wrote no log row, or two, would break the equality.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE LOG_STATE = '新規'"_s).toLongLong(),
              codes::tables().size());

    // Opened by key: that row only; prices keep their display and edit formats.
    asOtherUser(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA) VALUES ('0000000007', '7', 'コーン', 1234.5)"_s);
    dm->CDS_BETTO.setParam(u"BETTO_ID"_s, u"0000000007"_s);
    dm->CDS_BETTO.open();
    ASSERT_EQ(dm->CDS_BETTO.recordCount(), 1);
    EXPECT_EQ(dm->CDS_BETTO.fieldByName(u"TANKA"_s).displayText(), u"1,234.5"_s);
    // The edit text leaves out the thousands separator that the display text carries for the same
    // 1234.5.
    EXPECT_EQ(dm->CDS_BETTO.fieldByName(u"TANKA"_s).text(), u"1234.5"_s);

    // A vehicle draws its key before the post when it has none; typed dates are parsed.
    dm->CDS_SYARYO.setParam(u"SYARYO_ID"_s, QString());
    dm->CDS_SYARYO.open();
    dm->CDS_SYARYO.append();
    dm->CDS_SYARYO.fieldByName(u"SYARYO_CD"_s).setValue(u"1"_s);
    dm->CDS_SYARYO.fieldByName(u"SYAKEN_DATE"_s).setText(u"2011/01/31"_s);
    // A refused text leaves the field as it was, here null, which the last check confirms after
    // the post. The record stays open for editing, so the post can follow.
    EXPECT_THROW(dm->CDS_SYARYO.fieldByName(u"TOROKU_DATE"_s).setText(u"not a date"_s), ds::Abort);
    dm->CDS_SYARYO.post();
    // The key was not set after this append, so its ten characters were filled in during the post.
    EXPECT_EQ(dm->CDS_SYARYO.fieldByName(u"SYARYO_ID"_s).asString().size(), 10);
    EXPECT_EQ(dm->CDS_SYARYO.fieldByName(u"SYAKEN_DATE"_s).asDateTime().date(), QDate(2011, 1, 31));
    EXPECT_TRUE(dm->CDS_SYARYO.fieldByName(u"TOROKU_DATE"_s).isNull());
}

namespace {

// The searches the pickers run: the joins bring the codes and names of the
// related masters, the equipment search the lending sums.
struct PickerQuery {
    // Compared with a list's objectName in pickerQuery, so it has to match that name exactly.
    const char *list;
    const char *query;   // nullptr: the default query
};

// The master joins are LEFT JOINs, so a record whose key is null or unmatched still appears, with
// null codes and names. Both T_KYOIKU searches join two masters that each have a SYOZOKU_NAME, so
// one is renamed to G_SYOZOKU_NAME to keep the columns apart. The T_BIHIN sums are subqueries per
// item: several lendings do not repeat the item's row, and an item without lendings gets null
// sums.
const PickerQuery kPickerQueries[] = {
    {"CDS_SYAIN_LIST", "SELECT S.*, Z.SYOZOKU_CD, Z.SYOZOKU_NAME FROM T_SYAIN S "
                       "LEFT JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = S.SYOZOKU_ID ORDER BY S.SYAIN_CD"},
    {"CDS_KANSEI_SYAIN_LIST", "SELECT S.*, Z.SYOZOKU_CD, Z.SYOZOKU_NAME FROM T_SYAIN S "
                              "LEFT JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = S.SYOZOKU_ID"},
    {"CDS_KYOIKU_SYAIN_LIST", "SELECT S.*, Z.SYOZOKU_CD, Z.SYOZOKU_NAME FROM T_SYAIN S "
                              "LEFT JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = S.SYOZOKU_ID"},
    {"CDS_CUST_LIST", "SELECT C.*, Z.SYOZOKU_CD, Z.SYOZOKU_NAME FROM T_CUSTMOR C "
                      "LEFT JOIN T_C_SYOZOKU Z ON Z.SYOZOKU_ID = C.SYOZOKU_ID"},
    {"CDS_BASYO_LIST", "SELECT B.*, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA FROM T_BASYO B "
                       "LEFT JOIN T_CUSTMOR C ON C.CUST_ID = B.CUST_ID"},
    {"CDS_GENBA_LIST", "SELECT G.*, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, Z.SYOZOKU_CD AS G_SYOZOKU_CD, "
                       "Z.SYOZOKU_NAME AS G_SYOZOKU_NAME FROM T_GENBA G LEFT JOIN T_CUSTMOR C ON C.CUST_ID = G.CUST_ID "
                       "LEFT JOIN T_G_SYOZOKU Z ON Z.SYOZOKU_ID = G.G_SYOZOKU_ID"},
    {"CDS_KANSEI_GENBA_LIST", "SELECT G.*, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, Z.SYOZOKU_CD AS G_SYOZOKU_CD, "
                              "Z.SYOZOKU_NAME AS G_SYOZOKU_NAME FROM T_GENBA G "
                              "LEFT JOIN T_CUSTMOR C ON C.CUST_ID = G.CUST_ID "
                              "LEFT JOIN T_G_SYOZOKU Z ON Z.SYOZOKU_ID = G.G_SYOZOKU_ID"},
    {"CDS_KANSEI_OLD_LIST", "SELECT G.*, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, Z.SYOZOKU_CD AS G_SYOZOKU_CD, "
                            "Z.SYOZOKU_NAME AS G_SYOZOKU_NAME FROM T_GENBA G "
                            "LEFT JOIN T_CUSTMOR C ON C.CUST_ID = G.CUST_ID "
                            "LEFT JOIN T_G_SYOZOKU Z ON Z.SYOZOKU_ID = G.G_SYOZOKU_ID"},
    {"CDS_BIHIN_LIST", "SELECT B.*, (SELECT SUM(T.OUT_SU) FROM T_TAIYOBO T WHERE T.BIHIN_ID = B.BIHIN_ID) AS OUT_SU, "
                       "(SELECT SUM(T.IN_SU) FROM T_TAIYOBO T WHERE T.BIHIN_ID = B.BIHIN_ID) AS IN_SU "
                       "FROM T_BIHIN B ORDER BY B.BIHIN_CD"},
    {"CDS_KYOIKU_K_LIST", "SELECT K.*, G.SYOZOKU_NAME AS G_SYOZOKU_NAME, U.KUBUN_NAME, Z.SYOZOKU_NAME "
                          "FROM T_KYOIKU_K K LEFT JOIN T_G_SYOZOKU G ON G.SYOZOKU_ID = K.G_SYOZOKU_ID "
                          "LEFT JOIN T_KOSYU_KUBUN U ON U.KUBUN_ID = K.KUBUN_ID "
                          "LEFT JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = K.SYOZOKU_ID"},
    {"CDS_KANSEI_KYOIKU_J_LIST", "SELECT K.*, G.SYOZOKU_NAME AS G_SYOZOKU_NAME, U.KUBUN_NAME, Z.SYOZOKU_NAME "
                                 "FROM T_KYOIKU_J K LEFT JOIN T_G_SYOZOKU G ON G.SYOZOKU_ID = K.G_SYOZOKU_ID "
                                 "LEFT JOIN T_KOSYU_KUBUN U ON U.KUBUN_ID = K.KUBUN_ID "
                                 "LEFT JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = K.SYOZOKU_ID"},
    {"CDS_SHIDO_K_LIST", "SELECT K.*, G.GENBA_NAME FROM T_SHIDO_K K LEFT JOIN T_GENBA G ON G.GENBA_ID = K.GENBA_ID"},
};

// Linear search by list name. The result points to a string literal and stays valid for the whole
// run. A list without an entry gives nullptr, which EveryPickerListReturnsItsDeclaredFields takes
// as leaving the command text alone. The other tests pass the result straight to
// QString::fromUtf8, so they need the entries they ask for by name.
const char *pickerQuery(const QString &list)
{
    for (const PickerQuery &p : kPickerQueries)
        if (list == QLatin1String(p.list)) return p.query;
    return nullptr;
}

}

TEST_F(CodeTables, EveryPickerListReturnsItsDeclaredFields)
{
    // Guards the loop below, where a list missing from lists() would simply go unchecked. A new
    // picker list means raising this number.
    ASSERT_EQ(list->lists().size(), 33);
    // No record is stored for this site; the test looks at the columns of the result and needs no
    // rows.
    const QString site = u"0000000001"_s;
    for (PickerList *l : list->lists()) {
        SCOPED_TRACE(qPrintable(l->objectName()));
        l->close();
        if (const char *q = pickerQuery(l->objectName())) l->setCommandText(QString::fromUtf8(q));
        if (l->paramNames().contains(u"GENBA_ID"_s)) l->setParam(u"GENBA_ID"_s, site);
        ASSERT_NO_THROW(l->open());
        for (ds::Field *f : l->fields()) {
            // Only Data fields have to be among the query's columns; lookup and calculated fields
            // are filled on the client. EXPECT instead of ASSERT lets one run name every missing
            // column.
            if (f->kind() == ds::FieldKind::Data) EXPECT_TRUE(f->inResult()) << qPrintable(f->name());
        }
        l->close();
    }
    // Only the three site-bound lists have a parameter.
    QStringList withParam;
    for (PickerList *l : list->lists())
        if (!l->paramNames().isEmpty()) withParam << l->objectName();
    // QStringList equality depends on order, so the names stand in the order in which lists()
    // returns them.
    EXPECT_EQ(withParam, (QStringList{u"CDS_G_HAICHI_LIST"_s, u"CDS_S_PATTERN_LIST"_s, u"CDS_K_PATTERN_LIST"_s}));
}

TEST_F(CodeTables, PickerSearchesFillTheJoinedCodesAndTheLookedUpNames)
{
    asOtherUser(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社')"_s);
    asOtherUser(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES ('0000000001', '100', '佐藤　太郎', '0000000001')"_s);
    // This row has no SYOZOKU_ID, the case in which the join finds nothing.
    asOtherUser(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('0000000002', '101', '鈴木')"_s);
    asOtherUser(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', 'C1', '高橋建設')"_s);
    asOtherUser(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, G_SYOZOKU_ID) VALUES ('0000000001', 'G1', '駅前', '0000000001', '0000000002')"_s);
    // KUBUN_ID 0 is a real key with a row behind it and must not be taken for a missing one.
    // J_SYAIN_ID 0000000009 matches none of the rows inserted above, so its name has to come out
    // empty.
    asOtherUser(u"INSERT INTO T_KOSYU (KOSYU_ID, KOSYU_CD, KOSYU_NAME, KUBUN_ID, G_SYOZOKU_ID, J_SYAIN_ID) VALUES ('0000000001', '1', '基本', 0, '0000000002', '0000000009')"_s);
    // Has to follow the inserts: CDS_KOSYU_LIST takes its names from the copies loaded here, not
    // from a join.
    ASSERT_TRUE(lookup->Master_Open());

    list->CDS_SYAIN_LIST.setCommandText(QString::fromUtf8(pickerQuery(u"CDS_SYAIN_LIST"_s)));
    list->CDS_SYAIN_LIST.open();
    ASSERT_TRUE(list->CDS_SYAIN_LIST.locate(u"SYAIN_CD"_s, u"100"_s));
    EXPECT_EQ(list->CDS_SYAIN_LIST[u"SYOZOKU_CD"_s].asString(), u"01"_s);
    EXPECT_EQ(list->CDS_SYAIN_LIST[u"SYOZOKU_NAME"_s].asString(), u"本社"_s);
    // Finding this row is part of the check: an inner join would drop it, while the left join
    // keeps it with a null code.
    ASSERT_TRUE(list->CDS_SYAIN_LIST.locate(u"SYAIN_CD"_s, u"101"_s));
    EXPECT_TRUE(list->CDS_SYAIN_LIST[u"SYOZOKU_CD"_s].isNull());

    list->CDS_GENBA_LIST.setCommandText(QString::fromUtf8(pickerQuery(u"CDS_GENBA_LIST"_s)));
    list->CDS_GENBA_LIST.open();
    ASSERT_EQ(list->CDS_GENBA_LIST.recordCount(), 1);
    EXPECT_EQ(list->CDS_GENBA_LIST[u"CUST_CD"_s].asString(), u"C1"_s);
    EXPECT_EQ(list->CDS_GENBA_LIST[u"CUST_NAME"_s].asString(), u"高橋建設"_s);
    // The category ships with the database, so the expected text is read from its table instead of
    // being written out here.
    EXPECT_EQ(list->CDS_GENBA_LIST[u"G_SYOZOKU_CD"_s].asString(),
              committed(u"SELECT SYOZOKU_CD FROM T_G_SYOZOKU WHERE SYOZOKU_ID = '0000000002'"_s).toString());

    // Names looked up in the lookup copies; a key with no row shows empty.
    list->CDS_KOSYU_LIST.open();
    EXPECT_EQ(list->CDS_KOSYU_LIST[u"KUBUN_NAME"_s].asString(),
              committed(u"SELECT KUBUN_NAME FROM T_KOSYU_KUBUN WHERE KUBUN_ID = 0"_s).toString());
    // Without this line the comparison above would also pass with two empty strings, for example
    // if no row had KUBUN_ID 0.
    EXPECT_FALSE(list->CDS_KOSYU_LIST[u"KUBUN_NAME"_s].asString().isEmpty());
    EXPECT_EQ(list->CDS_KOSYU_LIST[u"G_SYOZOKU_NAME"_s].asString(),
              committed(u"SELECT SYOZOKU_NAME FROM T_G_SYOZOKU WHERE SYOZOKU_ID = '0000000002'"_s).toString());
    EXPECT_TRUE(list->CDS_KOSYU_LIST[u"J_SYAIN_NAME"_s].asString().isEmpty());
}

TEST_F(CodeTables, SiteBoundListsRunTheirDefaultQueryForOneSite)
{
    // Each site gets one row in each of the three tables, so a query that ignored its parameter
    // would return 2 records and fail the count of 1.
    for (const char *site : {"0000000001", "0000000002"}) {
        asOtherUser(u"INSERT INTO T_G_HAICHI (G_HAICHI_ID, GENBA_ID, HAICHI_NAME) VALUES (:ID, :S, '日勤')"_s,
                    {{u"ID"_s, QString::fromUtf8(site)}, {u"S"_s, QString::fromUtf8(site)}});
        // Both sites use PATTERN_ID 0000000001, so GENBA_ID alone tells their rows apart.
        for (const char *t : {"T_S_PATTERN", "T_K_PATTERN"})
            asOtherUser(u"INSERT INTO %1 (GENBA_ID, PATTERN_ID, PATTERN_CD) VALUES (:S, '0000000001', '1')"_s.arg(QString::fromUtf8(t)),
                        {{u"S"_s, QString::fromUtf8(site)}});
    }
    for (PickerList *l : {&list->CDS_G_HAICHI_LIST, &list->CDS_S_PATTERN_LIST, &list->CDS_K_PATTERN_LIST}) {
        l->setParam(u"GENBA_ID"_s, u"0000000002"_s);
        l->open();
        ASSERT_EQ(l->recordCount(), 1) << qPrintable(l->objectName());
        EXPECT_EQ((*l)[u"GENBA_ID"_s].asString(), u"0000000002"_s);
        l->close();
    }
}

TEST_F(CodeTables, EquipmentListCountsOnLoanAndInStock)
{
    // lending holds pairs of OUT_SU and IN_SU. onLoan is the sum lent minus the sum returned,
    // inStock is su minus onLoan. For the first item that is 5 + 2 = 7 out and 3 back, since SUM
    // skips the null: 7 - 3 = 4 on loan, 10 - 4 = 6 in stock. The second item has no rows and the
    // third only a null IN_SU; those sums are null and have to count as 0.
    struct Item { const char *id; int su; QList<QPair<QVariant, QVariant>> lending; int onLoan, inStock; };
    const QList<Item> items{
        {"0000000001", 10, {{5, 3}, {2, QVariant()}}, 4, 6},   // out 7, in 3
        {"0000000002", 8, {}, 0, 8},                           // never lent
        {"0000000003", 2, {{5, QVariant()}}, 5, -3},           // more out than owned: not clamped
    };
    // Runs on across the items, so every T_TAIYOBO row gets its own key: 1 and 2 for the first
    // item, 3 for the third.
    int n = 0;
    for (const Item &it : items) {
        asOtherUser(u"INSERT INTO T_BIHIN (BIHIN_ID, BIHIN_CD, SU) VALUES (:ID, :ID, :SU)"_s,
                    {{u"ID"_s, QString::fromUtf8(it.id)}, {u"SU"_s, it.su}});
        for (const auto &l : it.lending)
            asOtherUser(u"INSERT INTO T_TAIYOBO (TAIYO_ID, BIHIN_ID, OUT_SU, IN_SU) VALUES (:T, :ID, :O, :I)"_s,
                        {{u"T"_s, TDM_db_m::formatKey(++n)}, {u"ID"_s, QString::fromUtf8(it.id)}, {u"O"_s, l.first}, {u"I"_s, l.second}});
    }
    ds::ClientDataSet &b = list->CDS_BIHIN_LIST;
    b.setCommandText(QString::fromUtf8(pickerQuery(u"CDS_BIHIN_LIST"_s)));
    b.open();
    for (const Item &it : items) {
        ASSERT_TRUE(b.locate(u"BIHIN_ID"_s, QString::fromUtf8(it.id)));
        EXPECT_EQ(b[u"KASHI_SU"_s].asInteger(), it.onLoan) << it.id;
        EXPECT_EQ(b[u"ZAIKO_SU"_s].asInteger(), it.inStock) << it.id;
    }

    // A delete from the list removes the item by its key alone.
    ASSERT_TRUE(b.locate(u"BIHIN_ID"_s, u"0000000002"_s));
    b.deleteRecord();
    // The delete stays a pending change of the dataset until applyUpdates carries it to T_BIHIN.
    // The two counts below show that the item is gone and that the other two remain.
    EXPECT_EQ(b.applyUpdates(0), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_BIHIN WHERE BIHIN_ID = '0000000002'"_s).toLongLong(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_BIHIN"_s).toLongLong(), 2);
}
