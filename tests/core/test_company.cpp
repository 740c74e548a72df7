/*
 * Covers the company record in T_KAISYA: its fiscal period, its typed times, its saving with a log
 * row and the defaults it gives to new records. The fixture opens CDS_KAISYA and leaves it in
 * edit, so a test sets fields directly, then posts, then calls CDS_COMMIT to write to the table.
 * Other code reads the company through lookup's copy, which has to be loaded by Master_Open or
 * refreshed after the table changes. Messages raised by refused input are collected and compared
 * through shown().
 */
#include "LookupFixture.h"

#include "core/Periods.h"

namespace {

// Times of day are stored as full timestamps on 1899-12-31, so onTimeDay(8, 5) is 1899-12-31
// 08:05:00. QDateTime equality includes the date; an expected time built on another day would not
// match.
QDateTime onTimeDay(int h, int m, int s = 0) { return QDateTime(QDate(1899, 12, 31), QTime(h, m, s)); }

class CompanyRecord : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        dm->CDS_KAISYA.open();
        // Field values can be set only while the dataset is in an editing state, so each test
        // starts in one.
        dm->CDS_KAISYA.edit();
    }
    ds::Field &field(const char *name) { return dm->CDS_KAISYA.fieldByName(QLatin1String(name)); }
    // Counts T_LOG without a condition, so 1 after a save also rules out extra rows, and 0 after a
    // failed save rules out rows of any kind.
    qint64 logRows()
    {
        return committed(QStringLiteral("SELECT COUNT(*) FROM T_LOG")).toLongLong();
    }
};

// A dataset over a table, opened empty, that takes the company defaults of one kind.
struct NewRecords {
    // WHERE 1 = 0 brings the table's columns without any row, so the appended record is the only
    // one and its values come from the defaults.
    NewRecords(TDM_db_m &dm, const QString &table, TDM_db_m::CompanyDefaults kind)
        : provider(dm.SQLC_DB, table), data(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table), &provider)
    {
        // Has to be set before append, because the defaults are filled in while the new record is
        // being made.
        dm.setCompanyDefaultsOnNewRecord(data, kind);
        data.open();
        data.append();
    }
    // Reads the record appended by the constructor. It is never posted, so nothing reaches the
    // table.
    QVariant operator[](const char *name) const { return data.fieldByName(QLatin1String(name)).value(); }
    // Has to stay declared before data: members are built in this order and data is given the
    // address of this one.
    ds::Provider provider;
    ds::ClientDataSet data;
};

}

TEST(FiscalPeriod, EndsTheDayBeforeTheNextStart)
{
    // The end is one day before the same date a year later: 2024-04-01 leads to 2025-04-01 and so
    // to 2025-03-31. For 2024-02-29, QDate::addYears(1) gives 2025-02-28, and a day less would be
    // the 27th; the expected 28th tells the two ways apart.
    const struct { QDate start, end; } cases[] = {
        {QDate(2024, 1, 1), QDate(2024, 12, 31)},
        {QDate(2024, 4, 1), QDate(2025, 3, 31)},
        {QDate(2024, 2, 29), QDate(2025, 2, 28)},   // no 2025/02/29: the next start is 1 March
        {QDate(2023, 3, 1), QDate(2024, 2, 29)},    // into a leap February
        {QDate(2023, 2, 28), QDate(2024, 2, 27)},
        {QDate(2024, 12, 31), QDate(2025, 12, 30)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(periods::fiscalPeriodEnd(c.start), c.end) << c.start.toString(Qt::ISODate).toStdString();
    // An invalid start gives an invalid end instead of some computed date.
    EXPECT_FALSE(periods::fiscalPeriodEnd(QDate()).isValid());
}

TEST_F(CompanyRecord, KisyuSetsKimatsuWhichIsNeverTyped)
{
    // The order matters: the last case leaves KISYU at 2024/04/01 and KIMATSU at 2025/03/31, which
    // the checks of refused input below expect to find unchanged.
    const struct { const char *typed; QDate end; } cases[] = {
        {"2024/01/01", QDate(2024, 12, 31)},
        {"2024/02/29", QDate(2025, 2, 28)},
        {"2024/4/1", QDate(2025, 3, 31)},
    };
    for (const auto &c : cases) {
        field("KISYU").setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(field("KIMATSU").asDateTime(), QDateTime(c.end, QTime(0, 0))) << c.typed;
    }
    EXPECT_EQ(field("KISYU").displayText(), QStringLiteral("2024/04/01"));

    // No date, or one whose end Firebird cannot hold: the date message, both kept.
    for (const char *typed : {"2024/13/45", "2024/02/30", "9999/06/01"}) {
        // The first two texts are no calendar dates. 9999/06/01 is one, but its period would end
        // on 10000-05-31, past the year 9999. Both fields have to keep their values, so KISYU may
        // not be stored before its end is known to fit.
        EXPECT_ANY_THROW(field("KISYU").setText(QString::fromLatin1(typed))) << typed;
        EXPECT_EQ(field("KISYU").asDateTime().date(), QDate(2024, 4, 1)) << typed;
        EXPECT_EQ(field("KIMATSU").asDateTime().date(), QDate(2025, 3, 31)) << typed;
    }
    // DATE_SetText shows its message itself; the end out of range is the dataset's refusal.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("日付として認識できません。"),
                                    QStringLiteral("日付として認識できません。")}));
    // An empty text clears both.
    field("KISYU").setText(QString());
    EXPECT_TRUE(field("KISYU").isNull());
    EXPECT_TRUE(field("KIMATSU").isNull());

    // Even a well-formed date is refused, because KIMATSU takes its value from KISYU.
    EXPECT_THROW(field("KIMATSU").setText(QStringLiteral("2030/01/01")), ds::DataSetError);
}

TEST_F(CompanyRecord, LateNightTimesAreTypedThroughTheMask)
{
    // Blanks left in the mask are accepted: " 8: 5:00" reads as 8:05, blank seconds read as 0, and
    // a wholly blank mask stores null. With truncate, 08:05:59 is stored as 08:05:00; without it
    // the 59 seconds stay.
    const struct { bool truncate; const char *typed; QVariant stored; } cases[] = {
        {true, " 8: 5:00", onTimeDay(8, 5)},
        {true, "08:05:59", onTimeDay(8, 5)},
        {false, "08:05:59", onTimeDay(8, 5, 59)},
        {false, "22:00:  ", onTimeDay(22, 0)},
        {true, "  :  :  ", QVariant()},
    };
    for (const auto &c : cases) {
        // The lambda refers to an element of cases, which lives until the test ends. The last
        // case's true therefore still applies to the SHINYA_E_TIME checks after the loop.
        dm->secondTruncation = [&c] { return c.truncate; };
        field("SHINYA_S_TIME").setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(field("SHINYA_S_TIME").value(), c.stored) << c.typed;
    }
    EXPECT_TRUE(shown().isEmpty());

    field("SHINYA_E_TIME").setText(QStringLiteral("05:30:00"));
    EXPECT_EQ(field("SHINYA_E_TIME").displayText(), QStringLiteral("5:30"));
    // The edit text keeps the full form with leading zero and seconds, as the mask takes it, while
    // the display text shortens it to 5:30.
    EXPECT_EQ(field("SHINYA_E_TIME").text(), QStringLiteral("05:30:00"));
    // Fits the mask but is no time: the setter stops with ds::Abort, the 5:30 stored before stays,
    // and one message is shown.
    EXPECT_THROW(field("SHINYA_E_TIME").setText(QStringLiteral("99:99:99")), ds::Abort);
    EXPECT_EQ(field("SHINYA_E_TIME").value(), QVariant(onTimeDay(5, 30)));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("入力した値は時刻として正しくありません。")});
}

TEST_F(CompanyRecord, SavingWritesOneCompanyLogRowWithEmptyKeysAndSummary)
{
    // This copy is loaded before the save, so the new GENBA_NAME at the end of the test can come
    // only from the refresh there.
    ASSERT_TRUE(lookup->Master_Open());
    field("GENBA_NAME").setValue(QStringLiteral("現場"));
    field("KISYU").setText(QStringLiteral("2024/02/29"));
    dm->CDS_KAISYA.post();
    ASSERT_TRUE(dm->CDS_COMMIT(dm->CDS_KAISYA));

    EXPECT_EQ(logRows(), 1);
    // COALESCE lets null and empty text both count as an empty key or summary.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '自社情報' AND LOG_STATE = '編集' "
                                       "AND COALESCE(P_KEI1, '') = '' AND COALESCE(P_KEI2, '') = '' "
                                       "AND COALESCE(P_KEI3, '') = '' AND COALESCE(BIKOU, '') = ''")).toInt(), 1);
    // KIMATSU was not assigned in this test; the stored date follows from KISYU 2024/02/29 and
    // shows that the derived field is written too.
    EXPECT_EQ(committed(QStringLiteral("SELECT KIMATSU FROM T_KAISYA")).toDateTime(),
              QDateTime(QDate(2025, 2, 28), QTime(0, 0)));

    // Every area reads the new word once the copy is refreshed.
    lookup->CDS_T_KAISYA.refresh();
    EXPECT_EQ(lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString(), QStringLiteral("現場"));
}

TEST_F(CompanyRecord, SaveAfterAnotherUsersChangeFailsWithoutLogRow)
{
    // The row changes after SetUp has read it. FAX is not the field edited below, yet the commit
    // has to fail: a change by someone else to another column of the row is enough.
    asOtherUser(QStringLiteral("UPDATE T_KAISYA SET FAX = '03-1111-2222'"));
    field("GENBA_NAME").setValue(QStringLiteral("現場"));
    dm->CDS_KAISYA.post();
    EXPECT_FALSE(dm->CDS_COMMIT(dm->CDS_KAISYA));
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(committed(QStringLiteral("SELECT GENBA_NAME FROM T_KAISYA")).toString(), QStringLiteral("業務"));
    EXPECT_EQ(dm->CDS_KAISYA.changeCount(), 1);   // the edits stay for another try
}

TEST_F(CompanyRecord, NewRecordsTakeTheCompanyDefaults)
{
    // Distinct values, so that a value taken from the wrong column shows.
    asOtherUser(QStringLiteral(
        "UPDATE T_KAISYA SET HAYADE_RITSU = 1.01, ZANGYO_RITSU = 1.02, ZANGYO60_RITSU = 1.03, SHINYA_RITSU = 1.04, "
        "KYUJITSU_RITSU = 1.05, CHIKOKU_RITSU = 1.06, SOTAI_RITSU = 1.07, HAYADE_RITSU_F = 2.01, "
        "ZANGYO_RITSU_F = 2.02, ZANGYO60_RITSU_F = 2.03, SHINYA_RITSU_F = 2.04, KYUJITSU_RITSU_F = 2.05, "
        "CHIKOKU_RITSU_F = 2.06, SOTAI_RITSU_F = 2.07, "
        "SEIKYU_BIKOU = '毎度ありがとうございます。', P_OPTION1 = 'RB1', P_OPTION2 = '1', P_OPTION3 = 'RB8', "
        "P_OPTION4 = '4', P_OPTION5 = '101', P_OPTION6 = '001', P_OPTION7 = '0110', P_OPTION8 = NULL, "
        "P_OPTION9 = '1', SEIKYU_FORMAT = 'A4横　人数', SEIKYU_MEISAI_FORMAT = 'A4縦　時間内', TAX_OUT = '税抜き合計', "
        "TAX_KUBUN = '税込み', TAX_RITSU = 8, "
        "SYOTEI_JIKAN_HI = 7.5, SYOTEI_JIKAN_TSUKI = 160.25, HENKEI_JIKAN_FLG = '○'"));
    // Has to follow the UPDATE, so that the copy loaded here holds the distinct values.
    ASSERT_TRUE(lookup->Master_Open());
    using K = TDM_db_m::CompanyDefaults;

    NewRecords site(*dm, QStringLiteral("T_GENBA"), K::Site);
    // The company column gets a K_ prefix in T_GENBA: ZANGYO_RITSU goes to K_ZANGYO_RITSU. Values
    // from 1.01 belong to the plain columns and those from 2.01 to the _F columns, so a mix-up of
    // the two sets shows at once.
    const struct { const char *name; double value; } rates[] = {
        {"K_HAYADE_RITSU", 1.01},   {"K_ZANGYO_RITSU", 1.02},   {"K_ZANGYO60_RITSU", 1.03},
        {"K_SHINYA_RITSU", 1.04},   {"K_KYUJITSU_RITSU", 1.05}, {"K_CHIKOKU_RITSU", 1.06},
        {"K_SOTAI_RITSU", 1.07},    {"K_HAYADE_RITSU_F", 2.01}, {"K_ZANGYO_RITSU_F", 2.02},
        {"K_ZANGYO60_RITSU_F", 2.03}, {"K_SHINYA_RITSU_F", 2.04}, {"K_KYUJITSU_RITSU_F", 2.05},
        {"K_CHIKOKU_RITSU_F", 2.06}, {"K_SOTAI_RITSU_F", 2.07},
    };
    for (const auto &r : rates) EXPECT_DOUBLE_EQ(site[r.name].toDouble(), r.value) << r.name;
    // The UPDATE above leaves both SHINYA times alone, so 22:00 and 5:00 are not among its values.
    EXPECT_EQ(site["SHINYA_S_TIME"], QVariant(onTimeDay(22, 0)));
    EXPECT_EQ(site["SHINYA_E_TIME"], QVariant(onTimeDay(5, 0)));

    NewRecords basyo(*dm, QStringLiteral("T_BASYO"), K::BillingDestination);
    // P_OPTION8 is NULL in the company row and has to arrive as null. Values such as 0110 are text
    // and keep their leading zero.
    const struct { const char *name; QVariant value; } billing[] = {
        {"SEIKYU_BIKOU", QStringLiteral("毎度ありがとうございます。")},
        {"SEIKYU_FORMAT", QStringLiteral("A4横　人数")}, {"SEIKYU_MEISAI_FORMAT", QStringLiteral("A4縦　時間内")},
        {"P_OPTION1", QStringLiteral("RB1")}, {"P_OPTION2", QStringLiteral("1")}, {"P_OPTION3", QStringLiteral("RB8")},
        {"P_OPTION4", QStringLiteral("4")}, {"P_OPTION5", QStringLiteral("101")}, {"P_OPTION6", QStringLiteral("001")},
        {"P_OPTION7", QStringLiteral("0110")}, {"P_OPTION8", QVariant()}, {"TAX_OUT", QStringLiteral("税抜き合計")},
    };
    for (const auto &b : billing) EXPECT_EQ(basyo[b.name], b.value) << b.name;

    NewRecords guard(*dm, QStringLiteral("T_SYAIN"), K::Guard);
    EXPECT_DOUBLE_EQ(guard["SYOTEI_JIKAN_HI"].toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(guard["SYOTEI_JIKAN_TSUKI"].toDouble(), 160.25);
    EXPECT_EQ(guard["HENKEI_JIKAN_FLG"], QVariant(QStringLiteral("○")));

    // An invoice takes the tax settings and two print options.
    ds::ClientDataSet invoice;
    // This dataset has no provider or table: its four fields are declared by hand and
    // createDataSet builds it in memory.
    invoice.define({ds::text(QStringLiteral("TAX_KUBUN"), 16), ds::number(QStringLiteral("TAX_RITSU")),
                    ds::text(QStringLiteral("P_OPTION2")), ds::text(QStringLiteral("P_OPTION9"))});
    dm->setCompanyDefaultsOnNewRecord(invoice, K::Invoice);
    invoice.createDataSet();
    invoice.append();
    EXPECT_EQ(invoice.fieldByName(QStringLiteral("TAX_KUBUN")).asString(), QStringLiteral("税込み"));
    EXPECT_DOUBLE_EQ(invoice.fieldByName(QStringLiteral("TAX_RITSU")).asFloat(), 8);
    EXPECT_EQ(invoice.fieldByName(QStringLiteral("P_OPTION2")).asString(), QStringLiteral("1"));
    EXPECT_EQ(invoice.fieldByName(QStringLiteral("P_OPTION9")).asString(), QStringLiteral("1"));

    // Defaults are taken when the record is made; a later company change leaves it.
    lookup->CDS_T_KAISYA.edit();
    lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("SYOTEI_JIKAN_HI")).setValue(6.0);
    lookup->CDS_T_KAISYA.post();
    // guard's record was appended before the change, so it still holds 7.5; a default read late
    // would give 6.0.
    EXPECT_DOUBLE_EQ(guard["SYOTEI_JIKAN_HI"].toDouble(), 7.5);
}
