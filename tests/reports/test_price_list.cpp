// The billing price list: header, monthly and pattern lines, the zero
// patterns left out, 58 lines a page without a repeated header.
#include "ReportFixture.h"

#include "core/fb/FbQuery.h"
#include "ui/ListPrint.h"
#include "ui/TF_preview_vb.h"

using namespace Qt::StringLiterals;

namespace {

QString key(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

void exec(fb::Connection &db, const QString &sql, const QVariantMap &params = {})
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

// P01: no pattern and no monthly price. P02: a monthly price of 0, an
// all-zero pattern (1) and a priced one (2). P03: 60 priced patterns. P04:
// a monthly price, then only zero patterns.
void fillSites(fb::Connection &db)
{
    fb::TransactionGuard tr(db);
    exec(db, u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES (:I, 'PC', '単価契約先')"_s, {{"I", key(201)}});
    const std::pair<int, QVariant> sites[] = {{1, QVariant()}, {2, 0.0}, {3, QVariant()}, {4, 120000.0}};
    for (const auto &[n, monthly] : sites)
        exec(db, u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, S_TSUKI_TANKA) VALUES (:I, :C, :N, :U, :M)"_s,
             {{"I", key(200 + n)}, {"C", u"P0%1"_s.arg(n)}, {"N", u"単価現場%1"_s.arg(n)}, {"U", key(201)}, {"M", monthly}});
    auto pattern = [&db](int site, int id, const QVariant &tanka) {
        exec(db, u"INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN,"
                   " KYUKEI_JIKAN, TANKA, CAL_KUBUN, HAYADE_TANKA, ZANGYO_TANKA) VALUES (:G, :P, :C, '日勤', '平日', :H, 0,"
                   " :T, '日額', NULL, 0)"_s,
             {{"G", key(200 + site)}, {"P", key(id)}, {"C", QString::number(id)},
              {"H", tanka.toDouble() == 0 ? QVariant() : QVariant(8.0)}, {"T", tanka}});
    };
    pattern(2, 1, QVariant());
    pattern(2, 2, 18000.0);
    for (int id = 1; id <= 60; ++id) pattern(3, id, 10000.0 + id);
    pattern(4, 1, QVariant());
    pattern(4, 2, 0.0);
    tr.commit();
}

class PriceList : public ReportFixture {
protected:
    void SetUp() override
    {
        static bool filled = false;
        openReports(fillSites, filled);
    }
    // The site list holding the sites `codes` ("P01", ...) in code order.
    void print(const QString &where)
    {
        ds::ClientDataSet &list = dm->CDS_Q_GENBA;
        list.close();
        list.setCommandText(u"SELECT G.*, C.CUST_NAME FROM T_GENBA G LEFT OUTER JOIN T_CUSTMOR C ON G.CUST_ID = C.CUST_ID"
                              " WHERE G.GENBA_CD IN (%1) ORDER BY G.GENBA_CD"_s.arg(where));
        list.open();
        script.dialog([this](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) pages = p->PageCount();
            return int(QDialog::Rejected);
        });
        F_ap_m->SetPrintName(u"請求単価一覧表"_s);
        RunListPrint(nullptr, list, u"GENBA_ID"_s, [] { F_ap_m->A_S_PATTERNExecute(); });
    }
    int pages = 0;
};

TEST_F(PriceList, HeaderMonthlyAndPatternLines)
{
    print(u"'P01', 'P02'"_s);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(callsOf(XlsCall::Start).value(0).name.endsWith(u"/print/genba_tanka.xlsx"_s));
    // P01: its header alone. P02: header, the monthly 0, pattern 2 (pattern 1 is all zero).
    EXPECT_EQ(written(u"**NO"_s, 1, 0).toString(), u" P01　単価契約先　単価現場1"_s);
    EXPECT_EQ(written(u"**NO"_s, 1, 1).toString(), u" P02　単価契約先　単価現場2"_s);
    EXPECT_EQ(written(u"**WORK_KUBUN"_s, 1, 2).toString(), u"月極"_s);
    EXPECT_EQ(written(u"**TANKA"_s, 1, 2), QVariant(0.0));
    EXPECT_EQ(written(u"**CAL_KUBUN"_s, 1, 2).toString(), u"円/月"_s);
    const QVariant number = written(u"**NO"_s, 1, 3);
    EXPECT_EQ(number.typeId(), QMetaType::Int);
    EXPECT_EQ(number.toInt(), 2);
    EXPECT_EQ(written(u"**TANKA"_s, 1, 3).toDouble(), 18000.0);
    EXPECT_TRUE(written(u"**HAYADE_TANKA"_s, 1, 3).isNull());
    EXPECT_EQ(callsOf(XlsCall::CellValue, u"**NO"_s).size(), 3);
    // Every header merged over columns 0 to 8 of its sheet row, with the heading look.
    QList<int> mergedRows;
    for (const XlsCall &c : callsOf(XlsCall::Attr))
        if (c.code == 619) mergedRows << c.row;
    EXPECT_EQ(mergedRows, (QList<int>{3, 4}));
    int looks = 0;
    for (const XlsCall &c : callsOf(XlsCall::Attr)) looks += c.code == 614 && c.value.toInt() == 21;
    EXPECT_EQ(looks, 2);
}

TEST_F(PriceList, FiftyEightLinesAPageAndNoRepeatedHeader)
{
    // P02 takes lines 0 to 2, P03 its header on line 3 and patterns 1 to 54 on
    // lines 4 to 57; pattern 55 opens page 2 at offset 0.
    print(u"'P02', 'P03'"_s);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(written(u"**NO"_s, 1, 57).toInt(), 54);
    EXPECT_EQ(written(u"**NO"_s, 2, 0).toInt(), 55);
    EXPECT_EQ(written(u"**NO"_s, 2, 5).toInt(), 60);
    EXPECT_EQ(callsOf(XlsCall::PageAdd).size(), 2);
}

TEST_F(PriceList, EmptyListAndTrailingZeroPatterns)
{
    print(u"'NONE'"_s);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(callsOf(XlsCall::CellValue).isEmpty());
    // P04: header and monthly line; its zero patterns take no line.
    calls.clear();
    print(u"'P04'"_s);
    EXPECT_EQ(callsOf(XlsCall::CellValue, u"**NO"_s).size(), 1);
    EXPECT_EQ(written(u"**TANKA"_s, 1, 1).toDouble(), 120000.0);
    EXPECT_FALSE(written(u"**NO"_s, 1, 2).isValid());
}

}
