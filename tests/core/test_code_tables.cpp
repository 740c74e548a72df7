#include "LookupFixture.h"

#include "core/CodeTables.h"
#include "core/TDM_db_list.h"

namespace {

class CodeTables : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        list = std::make_unique<TDM_db_list>(dm->SQLC_DB, *lookup);
    }
    void TearDown() override
    {
        list.reset();
        LookupFixture::TearDown();
    }
    QString key(const QString &table) { return codes::nextKey(*dm, codes::table(table)); }

    std::unique_ptr<TDM_db_list> list;
};

const QString S(const char *s) { return QString::fromUtf8(s); }

}

TEST_F(CodeTables, NewKeysFollowEachTablesRule)
{
    // MAXID tables: the largest key + 1, ten digits; 1 on an empty table.
    EXPECT_EQ(key(S("T_SYOZOKU")), S("0000000001"));
    asOtherUser(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD) VALUES ('0000000009', '9')"));
    asOtherUser(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD) VALUES ('0000000003', '3')"));
    EXPECT_EQ(key(S("T_SYOZOKU")), S("0000000010"));
    // Drawing does not reserve: the same key until a row takes it.
    EXPECT_EQ(key(S("T_SYOZOKU")), S("0000000010"));
    // Work categories 1-4 ship with the database.
    EXPECT_EQ(key(S("T_G_SYOZOKU")), S("0000000005"));

    // NEW_ID tables: the generator's next value as it is.
    for (const char *t : {"T_SYARYO", "T_TANTO", "T_KANSEIKAN", "T_K_BIKOU", "T_KM_BIKOU"}) {
        const QString table = S(t);
        const QString generator = S("GEN_") + table.mid(2) + S("_ID");
        const QString drawn = key(table);
        const qint64 current = committed(S("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generator)).toLongLong();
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
        d.setParam(t.keyField, QString());
        d.open();
        EXPECT_TRUE(d.isEmpty()) << qPrintable(t.table);
        d.append();
        d.fieldByName(t.keyField).setValue(key(t.table));
        if (!t.codeField.isEmpty()) d.fieldByName(t.codeField).setValue(S("01"));
        d.fieldByName(t.nameField).setValue(S("名前　") + t.table);
        d.post();
        ASSERT_TRUE(dm->CDS_COMMIT(d)) << qPrintable(t.table);
        d.close();
        EXPECT_EQ(committed(S("SELECT COUNT(*) FROM %1").arg(t.table)).toLongLong(),
                  t.table == S("T_G_SYOZOKU") ? 5 : 1);
    }
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG WHERE LOG_STATE = '新規'")).toLongLong(),
              codes::tables().size());

    // Opened by key: that row only; prices keep their display and edit formats.
    asOtherUser(S("INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA) VALUES ('0000000007', '7', 'コーン', 1234.5)"));
    dm->CDS_BETTO.setParam(S("BETTO_ID"), S("0000000007"));
    dm->CDS_BETTO.open();
    ASSERT_EQ(dm->CDS_BETTO.recordCount(), 1);
    EXPECT_EQ(dm->CDS_BETTO.fieldByName(S("TANKA")).displayText(), S("1,234.5"));
    EXPECT_EQ(dm->CDS_BETTO.fieldByName(S("TANKA")).text(), S("1234.5"));

    // A vehicle draws its key before the post when it has none; typed dates are parsed.
    dm->CDS_SYARYO.setParam(S("SYARYO_ID"), QString());
    dm->CDS_SYARYO.open();
    dm->CDS_SYARYO.append();
    dm->CDS_SYARYO.fieldByName(S("SYARYO_CD")).setValue(S("1"));
    dm->CDS_SYARYO.fieldByName(S("SYAKEN_DATE")).setText(S("2011/01/31"));
    EXPECT_THROW(dm->CDS_SYARYO.fieldByName(S("TOROKU_DATE")).setText(S("not a date")), ds::Abort);
    dm->CDS_SYARYO.post();
    EXPECT_EQ(dm->CDS_SYARYO.fieldByName(S("SYARYO_ID")).asString().size(), 10);
    EXPECT_EQ(dm->CDS_SYARYO.fieldByName(S("SYAKEN_DATE")).asDateTime().date(), QDate(2011, 1, 31));
    EXPECT_TRUE(dm->CDS_SYARYO.fieldByName(S("TOROKU_DATE")).isNull());
}

namespace {

// The searches the pickers run: the joins bring the codes and names of the
// related masters, the equipment search the lending sums.
struct PickerQuery {
    const char *list;
    const char *query;   // nullptr: the default query
};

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

const char *pickerQuery(const QString &list)
{
    for (const PickerQuery &p : kPickerQueries)
        if (list == QLatin1String(p.list)) return p.query;
    return nullptr;
}

}

TEST_F(CodeTables, EveryPickerListReturnsItsDeclaredFields)
{
    ASSERT_EQ(list->lists().size(), 33);
    const QString site = S("0000000001");
    for (PickerList *l : list->lists()) {
        SCOPED_TRACE(qPrintable(l->objectName()));
        l->close();
        if (const char *q = pickerQuery(l->objectName())) l->setCommandText(S(q));
        if (l->paramNames().contains(S("GENBA_ID"))) l->setParam(S("GENBA_ID"), site);
        ASSERT_NO_THROW(l->open());
        for (ds::Field *f : l->fields()) {
            if (f->kind() == ds::FieldKind::Data) EXPECT_TRUE(f->inResult()) << qPrintable(f->name());
        }
        l->close();
    }
    // Only the three site-bound lists have a parameter.
    QStringList withParam;
    for (PickerList *l : list->lists())
        if (!l->paramNames().isEmpty()) withParam << l->objectName();
    EXPECT_EQ(withParam, (QStringList{S("CDS_G_HAICHI_LIST"), S("CDS_S_PATTERN_LIST"), S("CDS_K_PATTERN_LIST")}));
}

TEST_F(CodeTables, PickerSearchesFillTheJoinedCodesAndTheLookedUpNames)
{
    asOtherUser(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社')"));
    asOtherUser(S("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES ('0000000001', '100', '佐藤　太郎', '0000000001')"));
    asOtherUser(S("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('0000000002', '101', '鈴木')"));
    asOtherUser(S("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', 'C1', '高橋建設')"));
    asOtherUser(S("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, G_SYOZOKU_ID) VALUES ('0000000001', 'G1', '駅前', '0000000001', '0000000002')"));
    asOtherUser(S("INSERT INTO T_KOSYU (KOSYU_ID, KOSYU_CD, KOSYU_NAME, KUBUN_ID, G_SYOZOKU_ID, J_SYAIN_ID) VALUES ('0000000001', '1', '基本', 0, '0000000002', '0000000009')"));
    ASSERT_TRUE(lookup->Master_Open());

    list->CDS_SYAIN_LIST.setCommandText(S(pickerQuery(S("CDS_SYAIN_LIST"))));
    list->CDS_SYAIN_LIST.open();
    ASSERT_TRUE(list->CDS_SYAIN_LIST.locate(S("SYAIN_CD"), S("100")));
    EXPECT_EQ(list->CDS_SYAIN_LIST[S("SYOZOKU_CD")].asString(), S("01"));
    EXPECT_EQ(list->CDS_SYAIN_LIST[S("SYOZOKU_NAME")].asString(), S("本社"));
    ASSERT_TRUE(list->CDS_SYAIN_LIST.locate(S("SYAIN_CD"), S("101")));
    EXPECT_TRUE(list->CDS_SYAIN_LIST[S("SYOZOKU_CD")].isNull());

    list->CDS_GENBA_LIST.setCommandText(S(pickerQuery(S("CDS_GENBA_LIST"))));
    list->CDS_GENBA_LIST.open();
    ASSERT_EQ(list->CDS_GENBA_LIST.recordCount(), 1);
    EXPECT_EQ(list->CDS_GENBA_LIST[S("CUST_CD")].asString(), S("C1"));
    EXPECT_EQ(list->CDS_GENBA_LIST[S("CUST_NAME")].asString(), S("高橋建設"));
    EXPECT_EQ(list->CDS_GENBA_LIST[S("G_SYOZOKU_CD")].asString(),
              committed(S("SELECT SYOZOKU_CD FROM T_G_SYOZOKU WHERE SYOZOKU_ID = '0000000002'")).toString());

    // Names looked up in the lookup copies; a key with no row shows empty.
    list->CDS_KOSYU_LIST.open();
    EXPECT_EQ(list->CDS_KOSYU_LIST[S("KUBUN_NAME")].asString(),
              committed(S("SELECT KUBUN_NAME FROM T_KOSYU_KUBUN WHERE KUBUN_ID = 0")).toString());
    EXPECT_FALSE(list->CDS_KOSYU_LIST[S("KUBUN_NAME")].asString().isEmpty());
    EXPECT_EQ(list->CDS_KOSYU_LIST[S("G_SYOZOKU_NAME")].asString(),
              committed(S("SELECT SYOZOKU_NAME FROM T_G_SYOZOKU WHERE SYOZOKU_ID = '0000000002'")).toString());
    EXPECT_TRUE(list->CDS_KOSYU_LIST[S("J_SYAIN_NAME")].asString().isEmpty());
}

TEST_F(CodeTables, SiteBoundListsRunTheirDefaultQueryForOneSite)
{
    for (const char *site : {"0000000001", "0000000002"}) {
        asOtherUser(S("INSERT INTO T_G_HAICHI (G_HAICHI_ID, GENBA_ID, HAICHI_NAME) VALUES (:ID, :S, '日勤')"),
                    {{S("ID"), S(site)}, {S("S"), S(site)}});
        for (const char *t : {"T_S_PATTERN", "T_K_PATTERN"})
            asOtherUser(S("INSERT INTO %1 (GENBA_ID, PATTERN_ID, PATTERN_CD) VALUES (:S, '0000000001', '1')").arg(S(t)),
                        {{S("S"), S(site)}});
    }
    for (PickerList *l : {&list->CDS_G_HAICHI_LIST, &list->CDS_S_PATTERN_LIST, &list->CDS_K_PATTERN_LIST}) {
        l->setParam(S("GENBA_ID"), S("0000000002"));
        l->open();
        ASSERT_EQ(l->recordCount(), 1) << qPrintable(l->objectName());
        EXPECT_EQ((*l)[S("GENBA_ID")].asString(), S("0000000002"));
        l->close();
    }
}

TEST_F(CodeTables, EquipmentListCountsOnLoanAndInStock)
{
    struct Item { const char *id; int su; QList<QPair<QVariant, QVariant>> lending; int onLoan, inStock; };
    const QList<Item> items{
        {"0000000001", 10, {{5, 3}, {2, QVariant()}}, 4, 6},   // out 7, in 3
        {"0000000002", 8, {}, 0, 8},                           // never lent
        {"0000000003", 2, {{5, QVariant()}}, 5, -3},           // more out than owned: not clamped
    };
    int n = 0;
    for (const Item &it : items) {
        asOtherUser(S("INSERT INTO T_BIHIN (BIHIN_ID, BIHIN_CD, SU) VALUES (:ID, :ID, :SU)"),
                    {{S("ID"), S(it.id)}, {S("SU"), it.su}});
        for (const auto &l : it.lending)
            asOtherUser(S("INSERT INTO T_TAIYOBO (TAIYO_ID, BIHIN_ID, OUT_SU, IN_SU) VALUES (:T, :ID, :O, :I)"),
                        {{S("T"), TDM_db_m::formatKey(++n)}, {S("ID"), S(it.id)}, {S("O"), l.first}, {S("I"), l.second}});
    }
    ds::ClientDataSet &b = list->CDS_BIHIN_LIST;
    b.setCommandText(S(pickerQuery(S("CDS_BIHIN_LIST"))));
    b.open();
    for (const Item &it : items) {
        ASSERT_TRUE(b.locate(S("BIHIN_ID"), S(it.id)));
        EXPECT_EQ(b[S("KASHI_SU")].asInteger(), it.onLoan) << it.id;
        EXPECT_EQ(b[S("ZAIKO_SU")].asInteger(), it.inStock) << it.id;
    }

    // A delete from the list removes the item by its key alone.
    ASSERT_TRUE(b.locate(S("BIHIN_ID"), S("0000000002")));
    b.deleteRecord();
    EXPECT_EQ(b.applyUpdates(0), 0);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_BIHIN WHERE BIHIN_ID = '0000000002'")).toLongLong(), 0);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_BIHIN")).toLongLong(), 2);
}
