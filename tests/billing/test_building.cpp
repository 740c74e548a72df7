// Building an invoice: the defaults of a new invoice and the aggregation of
// the work results into headings, man-day lines and extra-item lines.
#include "BuildFixture.h"

namespace {

class SeikyuBuilding : public BuildFixture {
protected:
    // The man-day lines of the current heading as "SU/KIHON_KIN/TYUSHI_FLG/BIKOU", sorted.
    QStringList lines()
    {
        QStringList out;
        ds::ClientDataSet &n = manDays();
        for (int pos = 0; pos < n.visibleRowCount(); ++pos) {
            const auto v = [&](const char *f) { return n.valueAt(pos, n.fieldByName(QLatin1String(f))).toString(); };
            out << v("SU") + u'/' + v("KIHON_KIN") + u'/' + v("TYUSHI_FLG") + u'/' + v("BIKOU");
        }
        out.sort();
        return out;
    }
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
    bool toHeading(const QString &site) { return headings().locate(S("GENBA_ID"), site); }
};

TEST_F(SeikyuBuilding, NewInvoiceTakesTheCompanysAndTheDestinationsDefaults)
{
    struct Case {
        QDate end;
        QVariant term, payDay;
        QVariant expected;
    } cases[] = {
        {QDate(2024, 3, 20), S("翌月"), S("末日"), QDateTime(QDate(2024, 4, 30), QTime(0, 0))},
        {QDate(2023, 12, 31), S("翌々月"), S("30"), QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {QDate(2024, 11, 30), S("3ヶ月後"), S("15"), QDateTime(QDate(2025, 2, 15), QTime(0, 0))},
        {QDate(2024, 2, 10), S("当月"), S("末日"), QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {QDate(2011, 1, 31), S("翌月"), S("25"), QDateTime(QDate(2011, 2, 25), QTime(0, 0))},
        {QDate(2011, 1, 31), QVariant(), S("25"), QVariant()},
        {QDate(2011, 1, 31), S("翌月"), QVariant(), QVariant()},
        {QDate(2011, 1, 31), S("来月"), S("25"), QVariant()},
    };
    sql(S("UPDATE T_KAISYA SET TAX_KUBUN = '税込み', TAX_RITSU = 8, P_OPTION2 = '1', P_OPTION9 = '1'"));
    lookup->CDS_T_KAISYA.refresh();
    sql(S("UPDATE T_BASYO SET SEIKYUSAKI = '東和建設株式会社', HASU_SYORI = '切捨て', TANTO = '山田',"
          " SEIKYU_BIKOU = '毎度ありがとうございます。', P_OPTION1 = 'RB2', P_OPTION3 = 'RB7', TAX_OUT = '税抜き合計'"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
        sql(S("UPDATE T_BASYO SET NYUKIN_TSUKI = :T, NYUKINBI = :D"), {{"T", c.term}, {"D", c.payDay}});
        seikyu->SEIKYU_OPEN(QString(), S("新規"));
        seikyu->INS_INI(Client, Destination, c.end.addDays(-20), c.end, c.end.year(), c.end.month());
        EXPECT_EQ(get(invoice(), "NYUKIN_YOTEI"), c.expected);
        EXPECT_EQ(get(invoice(), "HAKKO_DATE").toDateTime(), QDateTime(c.end, QTime(0, 0)));
        EXPECT_EQ(get(invoice(), "S_DATE").toDateTime(), QDateTime(c.end.addDays(-20), QTime(0, 0)));
    }
    seikyu->SEIKYU_OPEN(QString(), S("新規"));
    seikyu->INS_INI(Client, Destination, QDate(2024, 2, 21), QDate(2024, 3, 20), 2024, 3);
    EXPECT_EQ(get(invoice(), "SYUKEI_DATE").toDateTime(), QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    EXPECT_EQ(get(invoice(), "SEIKYU_Y").toInt(), 2024);
    EXPECT_EQ(get(invoice(), "SEIKYU_M").toInt(), 3);
    EXPECT_EQ(get(invoice(), "TAX_KUBUN").toString(), S("税込み"));
    EXPECT_EQ(get(invoice(), "TAX_OUT").toString(), S("税抜き合計"));
    EXPECT_EQ(get(invoice(), "TAX_RITSU").toDouble(), 8);
    EXPECT_EQ(get(invoice(), "C_SYOZOKU_ID").toString(), Category);
    EXPECT_EQ(get(invoice(), "SEIKYUSAKI").toString(), S("東和建設株式会社"));
    EXPECT_EQ(get(invoice(), "HASU_SYORI").toString(), S("切捨て"));
    EXPECT_EQ(get(invoice(), "SEIKYU_TANTO").toString(), S("山田"));
    EXPECT_EQ(get(invoice(), "BIKOU1").toString(), S("毎度ありがとうございます。"));
    EXPECT_EQ(get(invoice(), "P_OPTION1").toString(), S("RB2"));
    EXPECT_EQ(get(invoice(), "P_OPTION2").toString(), S("1"));
    EXPECT_EQ(get(invoice(), "P_OPTION3").toString(), S("RB7"));
    EXPECT_EQ(get(invoice(), "P_OPTION9").toString(), S("1"));
    EXPECT_EQ(invoice().state(), ds::DataSetState::Insert);
}

TEST_F(SeikyuBuilding, BilledRowsAreGroupedIntoManDayLines)
{
    record(S("0000000501"), SiteS01, on(1, 10), S("A"));
    record(S("0000000502"), SiteS01, on(1, 10), S("B"));
    for (int i = 1; i <= 12; ++i)
        placement(S("0000000501"), QStringLiteral("00000007%1").arg(i, 2, 10, QLatin1Char('0')), SiteS01, on(1, 10));
    // A cancelled row with results, a row of another record (remark "B"),
    // rows without billing at S010 and rows of S02 under the old destination.
    placement(S("0000000502"), S("0000000801"), SiteS01, on(1, 10), {{"TYUSHI_FLG", S("中止")}});
    placement(S("0000000502"), S("0000000802"), SiteS01, on(1, 10), {{"S_JOBAN", on(1, 10, 9)}});
    record(S("0000000503"), SiteS010, on(1, 11));
    placement(S("0000000503"), S("0000000803"), SiteS010, on(1, 11), {{"S_PATTERN_ID", QVariant()}});
    record(S("0000000504"), SiteC, on(1, 12));
    placement(S("0000000504"), S("0000000804"), SiteC, on(1, 12));
    // Outside the period.
    placement(S("0000000501"), S("0000000805"), SiteS01, on(2, 1));
    sql(S("UPDATE T_GENBA SET S_TSUKI_TANKA = 50000 WHERE GENBA_ID = '%1'").arg(SiteS010));

    buildJanuary(true, false);
    EXPECT_EQ(headingSites(), (QStringList{SiteS01, SiteS010, SiteC}));
    ASSERT_TRUE(toHeading(SiteS01));
    EXPECT_EQ(lines(), sorted({S("12/144000//A"), S("1/12000/中止/B"), S("1/12000//B")}));
    EXPECT_EQ(get(headings(), "SU").toLongLong(), 14);
    EXPECT_EQ(get(headings(), "NINKU_KIN").toDouble(), 14 * 13500.0);
    ASSERT_TRUE(toHeading(SiteS010));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(get(headings(), "GETSUGAKU").toDouble(), 50000);
    EXPECT_EQ(get(headings(), "KIN_TOTAL").toDouble(), 50000);
    ASSERT_TRUE(toHeading(SiteC));
    EXPECT_EQ(get(headings(), "BASYO_ID").toString(), OtherDestination);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(get(invoice(), "S_SYOKEI").toDouble(), 14 * 13500.0 + 50000);

    // One guard with 1.5 hours of overtime splits the group.
    sql(S("UPDATE T_KANSEI_MEISAI SET S_ZANGYO_JIKAN = 1.5, S_ZANGYO_KIN = 2250 WHERE MEISAI_ID = '0000000707'"));
    seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), true, false);
    EXPECT_EQ(headingSites(), (QStringList{SiteS01, SiteS010, SiteC}));
    ASSERT_TRUE(toHeading(SiteS01));
    EXPECT_EQ(lines(), sorted({S("11/132000//A"), S("1/12000//A"), S("1/12000/中止/B"), S("1/12000//B")}));
    EXPECT_EQ(seikyu->SyukeiFlg, false);
}

TEST_F(SeikyuBuilding, ItemsComeFromTheMonthlyItemsAndTheControlRecords)
{
    record(S("0000000501"), SiteS01, on(1, 10));
    placement(S("0000000501"), S("0000000701"), SiteS01, on(1, 10));
    insert("T_G_S_BETTO_TSUKI", {{"S_B_TSUKI_ID", S("0000000001")}, {"GENBA_ID", SiteS01}, {"BETTO_ID", TaxedItem},
                                 {"SU", 2}, {"TANKA", 1500}, {"KIN", 2900}, {"G_TANKA", 1000}, {"G_KIN", 1800}});
    controlItem(S("0000000901"), S("0000000501"), SiteS01, on(1, 10), ExemptItem, 1, 2000);
    controlItem(S("0000000902"), S("0000000501"), SiteS01, on(2, 1), ExemptItem, 1, 2000);

    buildJanuary();
    ASSERT_EQ(items().recordCount(), 2);
    items().first();
    EXPECT_EQ(get(items(), "KINGAKU").toDouble(), 3000);
    EXPECT_EQ(get(items(), "G_KINGAKU").toDouble(), 1800);
    EXPECT_TRUE(get(items(), "MEISAI_DATE").isNull());
    items().next();
    EXPECT_EQ(get(items(), "KINGAKU").toDouble(), 2000);
    EXPECT_EQ(get(items(), "KAZEI_KUBUN").toString(), S("非課税"));
    EXPECT_EQ(get(items(), "MEISAI_DATE").toDateTime(), on(1, 10));
    EXPECT_EQ(get(items(), "BIKOU").toString(), S("夜間立替"));
    EXPECT_EQ(get(headings(), "BETTO_KIN").toDouble(), 5000);
    EXPECT_EQ(get(headings(), "BETTO_KIN_HIKAZEI").toDouble(), 2000);
    EXPECT_EQ(get(invoice(), "S_SYOKEI").toDouble(), 13500 + 5000);

    // Items again: headings and man-day lines stay, the item lines are replaced.
    const QString heading = get(headings(), "S_MIDASHI_ID").toString();
    const QString manDay = get(manDays(), "S_NINKU_ID").toString();
    const QString oldItem = get(items(), "S_BETTO_ID").toString();
    seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), false, true);
    EXPECT_EQ(get(headings(), "S_MIDASHI_ID").toString(), heading);
    EXPECT_EQ(get(manDays(), "S_NINKU_ID").toString(), manDay);
    EXPECT_EQ(items().recordCount(), 2);
    EXPECT_FALSE(items().locate(S("S_BETTO_ID"), oldItem));
    EXPECT_EQ(get(invoice(), "S_SYOKEI").toDouble(), 13500 + 5000);
}

TEST_F(SeikyuBuilding, HeadingsFollowTheSortOrderSetting)
{
    for (const auto &[record_, site] : {std::pair{"0000000501", SiteS010}, {"0000000502", SiteS00}, {"0000000503", SiteS01}}) {
        record(S(record_), site, on(1, 5));
        placement(S(record_), S(record_).replace(0, 6, S("000007")), site, on(1, 5));
    }
    settings.SortOrder = S("登録順");
    buildJanuary();
    EXPECT_EQ(headingSites(), (QStringList{SiteS01, SiteS010, SiteS00}));
    settings.SortOrder = S("コードNo順");
    seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), true, true);
    EXPECT_EQ(headingSites(), (QStringList{SiteS00, SiteS01, SiteS010}));
    // One kind only keeps the headings where they are and adds none twice.
    settings.SortOrder = S("登録順");
    seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), true, false);
    EXPECT_EQ(headingSites(), (QStringList{SiteS00, SiteS01, SiteS010}));
    // The site key narrows the run to that site.
    seikyu->S_KANSEI_SYUKEI(Client, Destination, SiteS01, QDate(2011, 1, 1), QDate(2011, 1, 31), true, true);
    EXPECT_EQ(headingSites(), QStringList{SiteS01});
}

TEST_F(SeikyuBuilding, AHeadingWithoutSiteStopsTheRunAndRestoresTheModule)
{
    record(S("0000000501"), SiteS01, on(1, 10));
    placement(S("0000000501"), S("0000000701"), SiteS01, on(1, 10));
    buildJanuary();
    headings().append();
    set(headings(), "BASYO_ID", Destination);
    headings().post();
    messagesShown().clear();
    // The heading without site takes the rows of every site of the destination.
    EXPECT_THROW(seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31),
                                         true, false),
                 ds::Abort);
    EXPECT_EQ(warnings(), QStringList{S("金額発生時は現場を選択してください。")});
    EXPECT_FALSE(seikyu->SyukeiFlg);
    EXPECT_FALSE(headings().controlsDisabled());
    EXPECT_FALSE(seikyu->CDS_NINKU_TMP.isActive());
}

}
