// Building an invoice: the defaults of a new invoice and the aggregation of
// the work results into headings, man-day lines and extra-item lines.
#include "BuildFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds readers for the headings and man-day lines of the invoice that the base fixture builds. The
// two work as a pair: the heading located last decides which lines are read.
class SeikyuBuilding : public BuildFixture {
protected:
    // The man-day lines of the current heading as "SU/KIHON_KIN/TYUSHI_FLG/BIKOU", sorted.
    QStringList lines()
    {
        QStringList out;
        // Rows are read by visible position, so the result holds what the dataset shows for the
        // current heading. Locate a heading first, or the lines of another one are compared.
        ds::ClientDataSet &n = manDays();
        for (int pos = 0; pos < n.visibleRowCount(); ++pos) {
            const auto v = [&](const char *f) { return n.valueAt(pos, n.fieldByName(QLatin1String(f))).toString(); };
            out << v("SU") + u'/' + v("KIHON_KIN") + u'/' + v("TYUSHI_FLG") + u'/' + v("BIKOU");
        }
        // The order of the lines is not under test, so actual and expected lists are both sorted
        // as text. A slash sorts before the digits, which puts "1/12000//A" ahead of
        // "11/132000//A".
        out.sort();
        return out;
    }
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
    // Gives false when the invoice has no heading for the site. The tests assert on it, because
    // lines() would otherwise read from whichever heading was current before.
    bool toHeading(const QString &site) { return headings().locate(u"GENBA_ID"_s, site); }
};

TEST_F(SeikyuBuilding, NewInvoiceTakesTheCompanysAndTheDestinationsDefaults)
{
    // The due date is the pay day in the month that lies the term's number of months after the
    // period end. 2024/11/30 with "3ヶ月後" and "15" gives 2025/2/15. A day the month lacks falls
    // back to its last one, so "30" in February 2024 becomes 2/29.
    struct Case {
        QDate end;
        // Variants, because a destination may have no term or no pay day. Either gap leaves the
        // due date null, and so does a term that is not recognised, such as "来月".
        QVariant term, payDay;
        QVariant expected;
    } cases[] = {
        {QDate(2024, 3, 20), u"翌月"_s, u"末日"_s, QDateTime(QDate(2024, 4, 30), QTime(0, 0))},
        {QDate(2023, 12, 31), u"翌々月"_s, u"30"_s, QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {QDate(2024, 11, 30), u"3ヶ月後"_s, u"15"_s, QDateTime(QDate(2025, 2, 15), QTime(0, 0))},
        {QDate(2024, 2, 10), u"当月"_s, u"末日"_s, QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {QDate(2011, 1, 31), u"翌月"_s, u"25"_s, QDateTime(QDate(2011, 2, 25), QTime(0, 0))},
        {QDate(2011, 1, 31), QVariant(), u"25"_s, QVariant()},
        {QDate(2011, 1, 31), u"翌月"_s, QVariant(), QVariant()},
        {QDate(2011, 1, 31), u"来月"_s, u"25"_s, QVariant()},
    };
    sql(u"UPDATE T_KAISYA SET TAX_KUBUN = '税込み', TAX_RITSU = 8, P_OPTION2 = '1', P_OPTION9 = '1'"_s);
    // The company record is already loaded in the lookup module, so a change made by plain SQL
    // must be read again before INS_INI can use it.
    lookup->CDS_T_KAISYA.refresh();
    // Company and destination fill different option fields: P_OPTION2 and P_OPTION9 come from the
    // company, P_OPTION1 and P_OPTION3 from the destination. The values differ enough to show a
    // mix-up in the checks below.
    sql(u"UPDATE T_BASYO SET SEIKYUSAKI = '東和建設株式会社', HASU_SYORI = '切捨て', TANTO = '山田',"
          " SEIKYU_BIKOU = '毎度ありがとうございます。', P_OPTION1 = 'RB2', P_OPTION3 = 'RB7', TAX_OUT = '税抜き合計'"_s);
    for (const Case &c : cases) {
        // The last four cases share the end date 2011-01-31, so the trace alone does not tell them
        // apart. Look at the expected due date as well.
        SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
        // Bound parameters let a null term or day reach the table as NULL. No refresh follows, yet
        // the next invoice must already show the new values, so the destination has to be read
        // afresh.
        sql(u"UPDATE T_BASYO SET NYUKIN_TSUKI = :T, NYUKINBI = :D"_s, {{"T", c.term}, {"D", c.payDay}});
        // Opening with an empty key and "新規" prepares the datasets for a new invoice; INS_INI then
        // fills in its defaults. The order matters, as the defaults go into the opened dataset.
        seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
        seikyu->INS_INI(Client, Destination, c.end.addDays(-20), c.end, c.end.year(), c.end.month());
        EXPECT_EQ(get(invoice(), "NYUKIN_YOTEI"), c.expected);
        EXPECT_EQ(get(invoice(), "HAKKO_DATE").toDateTime(), QDateTime(c.end, QTime(0, 0)));
        EXPECT_EQ(get(invoice(), "S_DATE").toDateTime(), QDateTime(c.end.addDays(-20), QTime(0, 0)));
    }
    seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
    seikyu->INS_INI(Client, Destination, QDate(2024, 2, 21), QDate(2024, 3, 20), 2024, 3);
    // The aggregation date is the last day of the billing month, not the end of the period: March
    // 2024 gives 3/31 although the period closes on 3/20.
    EXPECT_EQ(get(invoice(), "SYUKEI_DATE").toDateTime(), QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    EXPECT_EQ(get(invoice(), "SEIKYU_Y").toInt(), 2024);
    EXPECT_EQ(get(invoice(), "SEIKYU_M").toInt(), 3);
    EXPECT_EQ(get(invoice(), "TAX_KUBUN").toString(), u"税込み"_s);
    EXPECT_EQ(get(invoice(), "TAX_OUT").toString(), u"税抜き合計"_s);
    EXPECT_EQ(get(invoice(), "TAX_RITSU").toDouble(), 8);
    EXPECT_EQ(get(invoice(), "C_SYOZOKU_ID").toString(), Category);
    EXPECT_EQ(get(invoice(), "SEIKYUSAKI").toString(), u"東和建設株式会社"_s);
    EXPECT_EQ(get(invoice(), "HASU_SYORI").toString(), u"切捨て"_s);
    EXPECT_EQ(get(invoice(), "SEIKYU_TANTO").toString(), u"山田"_s);
    EXPECT_EQ(get(invoice(), "BIKOU1").toString(), u"毎度ありがとうございます。"_s);
    EXPECT_EQ(get(invoice(), "P_OPTION1").toString(), u"RB2"_s);
    EXPECT_EQ(get(invoice(), "P_OPTION2").toString(), u"1"_s);
    EXPECT_EQ(get(invoice(), "P_OPTION3").toString(), u"RB7"_s);
    EXPECT_EQ(get(invoice(), "P_OPTION9").toString(), u"1"_s);
    // The defaults are filled in but not posted, so the caller can still change or cancel the new
    // invoice.
    EXPECT_EQ(invoice().state(), ds::DataSetState::Insert);
}

TEST_F(SeikyuBuilding, BilledRowsAreGroupedIntoManDayLines)
{
    record(u"0000000501"_s, SiteS01, on(1, 10), u"A"_s);
    record(u"0000000502"_s, SiteS01, on(1, 10), u"B"_s);
    // Twelve alike rows, 0000000701 to 0000000712, which should collapse into a single man-day
    // line.
    for (int i = 1; i <= 12; ++i)
        placement(u"0000000501"_s, QStringLiteral("00000007%1").arg(i, 2, 10, QLatin1Char('0')), SiteS01, on(1, 10));
    // A cancelled row with results, a row of another record (remark "B"),
    // rows without billing at S010 and rows of S02 under the old destination.
    placement(u"0000000502"_s, u"0000000801"_s, SiteS01, on(1, 10), {{"TYUSHI_FLG", u"中止"_s}});
    placement(u"0000000502"_s, u"0000000802"_s, SiteS01, on(1, 10), {{"S_JOBAN", on(1, 10, 9)}});
    record(u"0000000503"_s, SiteS010, on(1, 11));
    // Without a billing pattern the row yields no man-day line. The site still gets a heading,
    // because a flat monthly fee is set for it below.
    placement(u"0000000503"_s, u"0000000803"_s, SiteS010, on(1, 11), {{"S_PATTERN_ID", QVariant()}});
    record(u"0000000504"_s, SiteC, on(1, 12));
    placement(u"0000000504"_s, u"0000000804"_s, SiteC, on(1, 12));
    // Outside the period.
    placement(u"0000000501"_s, u"0000000805"_s, SiteS01, on(2, 1));
    sql(u"UPDATE T_GENBA SET S_TSUKI_TANKA = 50000 WHERE GENBA_ID = '%1'"_s.arg(SiteS010));

    // The first flag asks for the man-day lines and the second for the item lines, so this run
    // builds man-days alone.
    buildJanuary(true, false);
    EXPECT_EQ(headingSites(), (QStringList{SiteS01, SiteS010, SiteC}));
    ASSERT_TRUE(toHeading(SiteS01));
    // Twelve rows at 12,000 make 144,000. The two rows of record "B" have the same amount but stay
    // apart, because one carries the cancellation mark.
    EXPECT_EQ(lines(), sorted({u"12/144000//A"_s, u"1/12000/中止/B"_s, u"1/12000//B"_s}));
    EXPECT_EQ(get(headings(), "SU").toLongLong(), 14);
    // The heading counts 13,500 a row where the basic amount is 12,000. All fourteen rows count,
    // the cancelled one included, which gives 189,000.
    EXPECT_EQ(get(headings(), "NINKU_KIN").toDouble(), 14 * 13500.0);
    ASSERT_TRUE(toHeading(SiteS010));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(get(headings(), "GETSUGAKU").toDouble(), 50000);
    EXPECT_EQ(get(headings(), "KIN_TOTAL").toDouble(), 50000);
    ASSERT_TRUE(toHeading(SiteC));
    EXPECT_EQ(get(headings(), "BASYO_ID").toString(), OtherDestination);
    EXPECT_TRUE(lines().isEmpty());
    // 189,000 for the man-days of the first site plus the 50,000 monthly fee of the second makes
    // 239,000. The third heading has no lines and adds nothing.
    EXPECT_EQ(get(invoice(), "S_SYOKEI").toDouble(), 14 * 13500.0 + 50000);

    // One guard with 1.5 hours of overtime splits the group.
    sql(u"UPDATE T_KANSEI_MEISAI SET S_ZANGYO_JIKAN = 1.5, S_ZANGYO_KIN = 2250 WHERE MEISAI_ID = '0000000707'"_s);
    seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), true, false);
    EXPECT_EQ(headingSites(), (QStringList{SiteS01, SiteS010, SiteC}));
    ASSERT_TRUE(toHeading(SiteS01));
    // The overtime row leaves the group of twelve, so 11 times 12,000 is 132,000. Its own line
    // still shows 12,000, as overtime pay is not part of the basic amount.
    EXPECT_EQ(lines(), sorted({u"11/132000//A"_s, u"1/12000//A"_s, u"1/12000/中止/B"_s, u"1/12000//B"_s}));
    EXPECT_EQ(seikyu->SyukeiFlg, false);
}

TEST_F(SeikyuBuilding, ItemsComeFromTheMonthlyItemsAndTheControlRecords)
{
    record(u"0000000501"_s, SiteS01, on(1, 10));
    placement(u"0000000501"_s, u"0000000701"_s, SiteS01, on(1, 10));
    // The stored amounts deliberately differ from quantity times price (2 x 1,500 is 3,000, 2 x
    // 1,000 is 2,000), so the checks reveal which figure is taken.
    insert("T_G_S_BETTO_TSUKI", {{"S_B_TSUKI_ID", u"0000000001"_s}, {"GENBA_ID", SiteS01}, {"BETTO_ID", TaxedItem},
                                 {"SU", 2}, {"TANKA", 1500}, {"KIN", 2900}, {"G_TANKA", 1000}, {"G_KIN", 1800}});
    controlItem(u"0000000901"_s, u"0000000501"_s, SiteS01, on(1, 10), ExemptItem, 1, 2000);
    // Belongs to the same record as the item before it but is dated February, so its own date must
    // keep it out of the January invoice.
    controlItem(u"0000000902"_s, u"0000000501"_s, SiteS01, on(2, 1), ExemptItem, 1, 2000);

    buildJanuary();
    ASSERT_EQ(items().recordCount(), 2);
    items().first();
    // The sales amount is worked out again as 2 x 1,500, while the G_ amount below keeps the
    // stored 1,800.
    EXPECT_EQ(get(items(), "KINGAKU").toDouble(), 3000);
    EXPECT_EQ(get(items(), "G_KINGAKU").toDouble(), 1800);
    // A monthly item belongs to no single day and has no date, unlike the item from a control
    // record, which takes over the date of that record.
    EXPECT_TRUE(get(items(), "MEISAI_DATE").isNull());
    items().next();
    EXPECT_EQ(get(items(), "KINGAKU").toDouble(), 2000);
    EXPECT_EQ(get(items(), "KAZEI_KUBUN").toString(), u"非課税"_s);
    EXPECT_EQ(get(items(), "MEISAI_DATE").toDateTime(), on(1, 10));
    EXPECT_EQ(get(items(), "BIKOU").toString(), u"夜間立替"_s);
    // The exempt 2,000 is contained in the 5,000 and is not added to it, so the subtotal is 13,500
    // + 5,000 = 18,500.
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
    // The old key is gone although the count is unchanged: item lines are deleted and written
    // anew, so a key kept from before the run is no longer valid.
    EXPECT_FALSE(items().locate(u"S_BETTO_ID"_s, oldItem));
    EXPECT_EQ(get(invoice(), "S_SYOKEI").toDouble(), 13500 + 5000);
}

TEST_F(SeikyuBuilding, HeadingsFollowTheSortOrderSetting)
{
    for (const auto &[record_, site] : {std::pair{"0000000501", SiteS010}, {"0000000502", SiteS00}, {"0000000503", SiteS01}}) {
        // The loop variable has a trailing underscore because a plain "record" would hide the
        // fixture method called here.
        record(QString::fromUtf8(record_), site, on(1, 5));
        // Replacing the first six digits derives a separate placement key from the record key:
        // 0000000501 becomes 0000070501.
        placement(QString::fromUtf8(record_), QString::fromUtf8(record_).replace(0, 6, u"000007"_s), site, on(1, 5));
    }
    settings.SortOrder = u"登録順"_s;
    buildJanuary();
    // The records were entered for S010, S00 and S01 in that order, so the registration order is
    // not the order of the work records.
    EXPECT_EQ(headingSites(), (QStringList{SiteS01, SiteS010, SiteS00}));
    settings.SortOrder = u"コードNo順"_s;
    // Running both kinds builds the headings again, which is what lets the changed setting take
    // effect on an existing invoice.
    seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), true, true);
    EXPECT_EQ(headingSites(), (QStringList{SiteS00, SiteS01, SiteS010}));
    // One kind only keeps the headings where they are and adds none twice.
    settings.SortOrder = u"登録順"_s;
    seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), true, false);
    EXPECT_EQ(headingSites(), (QStringList{SiteS00, SiteS01, SiteS010}));
    // The site key narrows the run to that site.
    seikyu->S_KANSEI_SYUKEI(Client, Destination, SiteS01, QDate(2011, 1, 1), QDate(2011, 1, 31), true, true);
    EXPECT_EQ(headingSites(), QStringList{SiteS01});
}

TEST_F(SeikyuBuilding, AHeadingWithoutSiteStopsTheRunAndRestoresTheModule)
{
    record(u"0000000501"_s, SiteS01, on(1, 10));
    placement(u"0000000501"_s, u"0000000701"_s, SiteS01, on(1, 10));
    buildJanuary();
    headings().append();
    set(headings(), "BASYO_ID", Destination);
    // The heading must be posted to be among the rows the run works through.
    headings().post();
    // Drops what the first build may have shown, so the check below sees the messages of the
    // failing run alone.
    messagesShown().clear();
    // The heading without site takes the rows of every site of the destination.
    EXPECT_THROW(seikyu->S_KANSEI_SYUKEI(Client, Destination, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31),
                                         true, false),
                 ds::Abort);
    EXPECT_EQ(warnings(), QStringList{u"金額発生時は現場を選択してください。"_s});
    // The abort leaves the run halfway, so the flag, the disabled controls and the temporary
    // dataset must be put back on that path too. Otherwise the window would stay frozen and the
    // next run would start from leftovers.
    EXPECT_FALSE(seikyu->SyukeiFlg);
    EXPECT_FALSE(headings().controlsDisabled());
    EXPECT_FALSE(seikyu->CDS_NINKU_TMP.isActive());
}

}
