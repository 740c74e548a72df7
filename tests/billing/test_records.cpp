// The invoice datasets: keys and numbering, headings and their lines, code,
// time, date and mark entry, opening an invoice, the tables' widths.
#include "SeikyuFixture.h"

#include "billing/SeikyuRules.h"

using namespace Qt::StringLiterals;

namespace {

// Works on the four datasets of an invoice, which SEIKYU_OPEN opens together: the invoice, its
// headings, and the man-day and item lines. The lines follow the current heading through
// S_LINK_ID, so moving in the headings changes which lines are in view and posts a line still
// being entered. set() puts a value into a field, while type() enters text that the field parses
// or looks up, which may raise a message, show a scripted picker or abort. Further tests use SQL
// directly, for the overlap probe and the column widths.
class SeikyuRecords : public SeikyuFixture {};

TEST_F(SeikyuRecords, NewInvoiceTakesItsKeyAndNumberFromOneKeyNumber)
{
    struct Case {
        qint64 number;
        const char *id, *no;
    } cases[] = {{7, "0000000007", "000007"}, {42, "0000000042", "000042"}, {1234567, "0001234567", "1234567"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // Set one below, because the next value drawn is the generator's plus one: 6 gives 7,
        // stored as 0000000007 in the key and 000007 in the number. Six digits are a minimum:
        // 1234567 keeps its seven.
        sql(QStringLiteral("SET GENERATOR GEN_SEIKYU_ID TO %1").arg(c.number - 1));
        seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
        EXPECT_EQ(invoice().state(), ds::DataSetState::Insert);
        EXPECT_EQ(get(invoice(), "SEIKYU_ID").toString(), QLatin1String(c.id));
        EXPECT_EQ(get(invoice(), "SEIKYU_NO").toString(), QLatin1String(c.no));
    }
}

TEST_F(SeikyuRecords, LinesBelongToTheHeadingCurrentWhenTheyAreMade)
{
    openNew();
    addHeading(SiteS01);
    addManDay(10000);
    addHeading(SiteS010);
    const QString secondLink = get(headings(), "S_LINK_ID").toString();
    // Without this, two empty links would compare equal and the link checks below would prove
    // nothing.
    ASSERT_NE(secondLink, QString());
    addManDay(20000, QVariant(), QVariant(), 2);
    addItem(TaxedItem, 1);

    EXPECT_EQ(get(manDays(), "S_LINK_ID").toString(), secondLink);
    EXPECT_EQ(get(manDays(), "GENBA_ID").toString(), SiteS010);
    EXPECT_EQ(get(manDays(), "BASYO_ID").toString(), Destination);
    EXPECT_EQ(get(manDays(), "CUST_ID").toString(), Client);
    EXPECT_EQ(get(manDays(), "C_SYOZOKU_ID").toString(), Category);
    EXPECT_EQ(get(manDays(), "SEIKYU_ID"), get(invoice(), "SEIKYU_ID"));
    EXPECT_EQ(get(items(), "S_LINK_ID").toString(), secondLink);

    // Each heading shows its own lines; the line sums follow, the heading sums do not.
    EXPECT_EQ(manDays().recordCount(), 1);
    EXPECT_EQ(get(manDays(), "SUM_SU").toLongLong(), 2);
    headings().first();
    EXPECT_EQ(manDays().recordCount(), 1);
    EXPECT_EQ(items().recordCount(), 0);
    EXPECT_EQ(get(manDays(), "SUM_SU").toLongLong(), 1);
    // The total spans both headings although the first is current. The 20000 counts once even
    // though that line's SU is 2, and 9500 is the price of one item.
    EXPECT_EQ(get(headings(), "SUM_KIN_TOTAL").toDouble(), 10000 + 20000 + 9500);
    headings().last();
    EXPECT_EQ(items().recordCount(), 1);
}

TEST_F(SeikyuRecords, LeavingAHeadingPostsTheLineBeingEnteredUnderIt)
{
    openNew();
    addHeading(SiteS01);
    addHeading(SiteS010);
    manDays().append();
    set(manDays(), "KIHON_KIN", 5000);
    headings().first();
    // No post() was called: moving in the headings did it. The amount must land on the heading
    // being left, not on the one moved to.
    EXPECT_EQ(manDays().state(), ds::DataSetState::Browse);
    headings().last();
    EXPECT_EQ(get(headings(), "NINKU_KIN").toDouble(), 5000);
    headings().first();
    // Null rather than 0, as no line was entered under this heading.
    EXPECT_TRUE(get(headings(), "NINKU_KIN").isNull());
}

TEST_F(SeikyuRecords, SiteCodeIsTakenAtOnceOnlyWhenThePickersFirstRowHasExactlyThatCode)
{
    // The case with S010 listed first shows why the first row matters: S01 is in the list, yet the
    // picker is shown for it. Blanks around the typed code are dropped before it is compared.
    struct Case {
        const char *name;
        QString typed;
        QList<QPair<QString, QString>> rows;
        std::optional<QString> answer;
        QString stored;       // "" = cleared; a list left without a choice keeps the code before
        QStringList shown;    // the picker was shown with
    } cases[] = {
        {"exact", u" S01 "_s, {{u"S01"_s, SiteS01}, {u"S010"_s, SiteS010}}, std::nullopt, SiteS01, {}},
        {"prefix only", u"S01"_s, {{u"S010"_s, SiteS010}, {u"S01"_s, SiteS01}}, SiteS01, SiteS01, {u"S01"_s}},
        {"nothing listed", u"X9"_s, {}, std::nullopt, SiteS010, {u"X9"_s}},
        {"cancelled", u"S0"_s, {{u"S01"_s, SiteS01}}, std::nullopt, SiteS010, {u"S0"_s}},
        {"empty text", u""_s, {{u"S01"_s, SiteS01}}, std::nullopt, QString(), {}},
    };
    openNew();
    addHeading(SiteS01);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script empties listed and shown as well, so each case is judged on its own
        // calls.
        sitePicker = PickerScript{.rows = c.rows, .answer = c.answer};
        headings().edit();
        set(headings(), "GENBA_ID", SiteS010);
        // The field holds the key of S010 by now, so a kept value can be told from a newly taken
        // S01 and from a cleared one.
        type(headings(), "GENBA_ID", c.typed);
        EXPECT_EQ(get(headings(), "GENBA_ID").toString(), c.stored);
        EXPECT_EQ(sitePicker.shown, c.shown);
        // The site's picker lists every site of the typed prefix.
        EXPECT_EQ(sitePicker.listed, c.typed.trimmed().isEmpty() ? QStringList() : QStringList{c.typed.trimmed()});
        headings().cancel();
    }
}

TEST_F(SeikyuRecords, CodeFieldsShowTheCodeOfTheirKey)
{
    openNew();
    addHeading(SiteS010);
    addItem(ExemptItem, 1);
    EXPECT_EQ(headings().fieldByName(u"GENBA_ID"_s).displayText(), u"S010"_s);
    EXPECT_EQ(headings().fieldByName(u"GENBA_ID"_s).text(), u"S010"_s);
    EXPECT_EQ(items().fieldByName(u"BETTO_ID"_s).displayText(), u"I1"_s);
    headings().edit();
    set(headings(), "GENBA_ID", u"0000009999"_s);
    // A key without a master row shows as empty text, not as the raw key.
    EXPECT_EQ(headings().fieldByName(u"GENBA_ID"_s).displayText(), QString());
    headings().cancel();
    items().edit();
    set(items(), "BETTO_ID", u"0000009999"_s);
    EXPECT_EQ(items().fieldByName(u"BETTO_ID"_s).displayText(), QString());
    items().cancel();
}

TEST_F(SeikyuRecords, ItemCodeGoesThroughItsPickerAndBringsTheItemsPrices)
{
    openNew();
    addHeading(SiteS01);
    items().append();
    set(items(), "SU", 2);
    bettoPicker = PickerScript{.rows = {{u"I2"_s, TaxedItem}}};
    type(items(), "BETTO_ID", u"I2"_s);
    EXPECT_TRUE(bettoPicker.shown.isEmpty());
    EXPECT_EQ(get(items(), "BETTO_ID").toString(), TaxedItem);
    EXPECT_EQ(get(items(), "TANKA").toDouble(), 9500);
    EXPECT_EQ(get(items(), "G_TANKA").toDouble(), 8000);
    // Follows from the SU of 2 set before the item was chosen: 2 x 9500 here and 2 x 8000 below.
    EXPECT_EQ(get(items(), "KINGAKU").toDouble(), 19000);
    EXPECT_EQ(get(items(), "G_KINGAKU").toDouble(), 16000);
    // A taxed item leaves the mark null; 非課税 is the value an exempt line carries.
    EXPECT_TRUE(get(items(), "KAZEI_KUBUN").isNull());

    // The picker left without a choice: the line keeps its item and prices.
    bettoPicker = PickerScript{.rows = {{u"I1"_s, ExemptItem}}};
    type(items(), "BETTO_ID", u"I"_s);
    EXPECT_EQ(bettoPicker.shown, QStringList{u"I"_s});
    EXPECT_EQ(get(items(), "BETTO_ID").toString(), TaxedItem);
    EXPECT_EQ(get(items(), "TANKA").toDouble(), 9500);
    // Clearing the item empties its prices (the amounts follow at 0).
    type(items(), "BETTO_ID", QString());
    EXPECT_TRUE(get(items(), "BETTO_ID").isNull());
    EXPECT_TRUE(get(items(), "TANKA").isNull());
    EXPECT_TRUE(get(items(), "G_TANKA").isNull());
    EXPECT_TRUE(get(items(), "KAZEI_KUBUN").isNull());
    EXPECT_EQ(get(items(), "KINGAKU").toDouble(), 0);
}

TEST_F(SeikyuRecords, TimesTakeTheLinesDateAndRefuseWhatIsNoTime)
{
    // The date a time gets when its line has none: 17:05 is then stored on 1899/12/30, day zero of
    // Delphi date values.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime old(QDate(2024, 4, 5), QTime(7, 0));
    // Typed texts keep the colons of an edit mask, with blanks for what was left out. Blank
    // seconds count as 0, an all-blank text clears the field, and 25:99 is no time and aborts,
    // keeping the old value. With truncation on, 08:30:45 loses its 45 seconds.
    struct Case {
        const char *typed;
        bool truncate;
        bool dated;
        QVariant stored;
        bool refused;
    } cases[] = {
        {"08:30:  ", false, true, QDateTime(QDate(2024, 4, 5), QTime(8, 30)), false},
        {"08:30:  ", true, true, QDateTime(QDate(2024, 4, 5), QTime(8, 30)), false},
        {"08:30:45", false, true, QDateTime(QDate(2024, 4, 5), QTime(8, 30, 45)), false},
        {"08:30:45", true, true, QDateTime(QDate(2024, 4, 5), QTime(8, 30)), false},
        {"  :  :  ", false, true, QVariant(), false},
        {"25:99:00", false, true, old, true},
        {"17:05:  ", false, false, QDateTime(zero.date(), QTime(17, 5)), false},
    };
    openNew();
    addHeading(SiteS01);
    manDays().append();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The switch has to be in place before type(), as the seconds are cut while the text is
        // taken.
        dm->secondTruncation = [&c] { return c.truncate; };
        set(manDays(), "MEISAI_DATE", c.dated ? QVariant(QDateTime(QDate(2024, 4, 5), QTime(0, 0))) : QVariant());
        for (const char *field : {"JOBAN", "GEBAN"}) {
            set(manDays(), field, old);
            messagesShown().clear();
            try {
                type(manDays(), field, QLatin1String(c.typed));
                // Reached when nothing was thrown, so both paths check the expectation: a missing
                // abort fails here, an unexpected one in the handler.
                EXPECT_FALSE(c.refused);
            } catch (const ds::Abort &) {
                EXPECT_TRUE(c.refused);
            }
            EXPECT_EQ(get(manDays(), field), c.stored);
            if (c.refused) {
                ASSERT_EQ(messagesShown().size(), 1);
                EXPECT_EQ(messagesShown().first().first, messages::Kind::Error);
                EXPECT_EQ(messagesShown().first().second, u"入力した値は時刻として正しくありません。"_s);
            } else {
                EXPECT_TRUE(messagesShown().isEmpty());
            }
        }
    }
}

// The date fields follow the program's date rule: a date that is not one is
// refused with "日付として認識できません。" and the field keeps its value.
TEST_F(SeikyuRecords, DatesAndTaxExemptMarkTakeOnlyWhatTheyUnderstand)
{
    openNew();
    addHeading(SiteS01);
    items().append();
    const QVariant before = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    // One text is tried as a date and as a mark. date and refused belong to the date fields; the
    // mark accepts 非課税 and turns the other texts into null without a message, so 2011/01/31 is a
    // good date but an empty mark.
    struct Case {
        const char *typed;
        QVariant date;
        QVariant mark;
        bool refused;
    } cases[] = {
        {"2011/01/31", QDateTime(QDate(2011, 1, 31), QTime(0, 0)), QVariant(), false},
        {"非課税", before, u"非課税"_s, true},
        {"課税", before, QVariant(), true},
        {"2011/02/30", before, QVariant(), true},
        {"", QVariant(), QVariant(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        for (ds::ClientDataSet *d : {&invoice(), &items()}) {
            const char *field = d == &invoice() ? "HAKKO_DATE" : "MEISAI_DATE";
            SCOPED_TRACE(field);
            messagesShown().clear();
            set(*d, field, before);
            // The abort itself is not judged here; the field's value and the message below tell
            // whether the text was refused.
            try {
                type(*d, field, QString::fromUtf8(c.typed));
            } catch (const ds::Abort &) {
            }
            EXPECT_EQ(get(*d, field), c.date);
            QStringList said;
            for (const auto &[kind, text] : messagesShown()) said << text;
            EXPECT_EQ(said, c.refused ? QStringList{u"日付として認識できません。"_s} : QStringList());
        }
        // Drops the date messages; otherwise the check that the mark stays silent would see them.
        messagesShown().clear();
        set(items(), "KAZEI_KUBUN", u"非課税"_s);
        type(items(), "KAZEI_KUBUN", QString::fromUtf8(c.typed));
        EXPECT_EQ(get(items(), "KAZEI_KUBUN"), c.mark);
        EXPECT_TRUE(messagesShown().isEmpty());
    }
}

TEST_F(SeikyuRecords, OpeningAStoredInvoiceRecomputesItAndLeavesItInEdit)
{
    const QString id = u"0000000055"_s;
    // The stored sums 1, 2 and 3 do not fit the headings, so an opening that merely read them
    // would be caught.
    sql(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, CUST_ID, BASYO_ID, HASU_SYORI, TAX_KUBUN, TAX_OUT, TAX_RITSU,"
          " S_SYOKEI, S_TAX, S_GOKEI) VALUES ('%1', '000055', '%2', '%3', '四捨五入', '税抜き', '税抜き合計', 10,"
          " 1, 2, 3)"_s.arg(id, Client, Destination));
    sql(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, S_LINK_ID, GENBA_ID, BASYO_ID, GETSUGAKU, NINKU_KIN,"
          " KIN_TOTAL) VALUES ('%1', '0000000001', '0000000011', '%2', '%3', 30000, 12000, 42000)"_s
            .arg(id, SiteS01, Destination));
    sql(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, S_LINK_ID, GENBA_ID, BASYO_ID, GETSUGAKU, KIN_TOTAL)"
          " VALUES ('%1', '0000000002', '0000000012', '%2', '%3', 8000, 8000)"_s.arg(id, SiteS010, Destination));
    sql(u"INSERT INTO T_S_NINKU (SEIKYU_ID, S_NINKU_ID, S_LINK_ID, SU, KIHON_KIN) VALUES ('%1', '0000000001',"
          " '0000000011', 1, 12000)"_s.arg(id));
    // This 500 is missing from its heading's stored total of 8000, which tells two ways of summing
    // apart: the headings give 42000 + 8000 = 50000, while adding up the lines again would give
    // 50500. The expected 50000 shows that the headings' totals are used.
    sql(u"INSERT INTO T_S_NINKU (SEIKYU_ID, S_NINKU_ID, S_LINK_ID, SU, KIHON_KIN) VALUES ('%1', '0000000002',"
          " '0000000012', 1, 500)"_s.arg(id));

    seikyu->SEIKYU_OPEN(id, u"編集"_s);
    EXPECT_EQ(invoice().state(), ds::DataSetState::Edit);
    EXPECT_EQ(get(invoice(), "S_SYOKEI").toDouble(), 50000);
    EXPECT_EQ(get(invoice(), "S_TAX").toDouble(), 5000);
    EXPECT_EQ(get(invoice(), "S_GOKEI").toDouble(), 55000);
    EXPECT_EQ(get(invoice(), "CUST_CD").toString(), u"C1"_s);
    EXPECT_EQ(get(invoice(), "BASYO_NAME").toString(), u"東和建設　本社"_s);
    // On the first heading, with its site's names and its own lines only.
    EXPECT_EQ(headings().recNo(), 1);
    EXPECT_EQ(get(headings(), "GENBA_NAME").toString(), u"駅前工事"_s);
    EXPECT_EQ(get(headings(), "GENBA_WORK").toString(), u"交通誘導"_s);
    EXPECT_EQ(manDays().recordCount(), 1);
    EXPECT_EQ(get(manDays(), "KIHON_KIN").toDouble(), 12000);
    headings().next();
    EXPECT_EQ(get(headings(), "GENBA_CD").toString(), u"S010"_s);

    // An unknown key is no error: the datasets end up open and empty, and no record is started,
    // unlike with 新規.
    seikyu->SEIKYU_OPEN(u"0000000999"_s, u"編集"_s);
    for (ds::ClientDataSet *d : {&invoice(), &headings(), &manDays(), &items()}) {
        EXPECT_TRUE(d->isActive());
        EXPECT_TRUE(d->isEmpty());
    }
    EXPECT_EQ(invoice().state(), ds::DataSetState::Browse);
}

TEST_F(SeikyuRecords, OpeningAnInvoiceLeavesTheCallersTransactionAsItFoundIt)
{
    fb::Connection &db = dm->SQLC_DB;
    // Its own reads end with it: a save can start at once.
    seikyu->SEIKYU_OPEN(u"0000000999"_s, u"編集"_s);
    EXPECT_FALSE(db.inTransaction());
    seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
    EXPECT_FALSE(db.inTransaction());
    // Inside a caller's transaction it reads there and leaves it open.
    db.startTransaction();
    seikyu->SEIKYU_OPEN(u"0000000999"_s, u"編集"_s);
    EXPECT_TRUE(db.inTransaction());
    db.rollback();
}

TEST_F(SeikyuRecords, SortOrderIsForgottenOnClose)
{
    ds::ClientDataSet &list = seikyu->CDS_Q_SEIKYU;
    list.open();
    list.setIndexFieldNames(u"SORT_COLUMN;SEIKYU_ID"_s);
    list.close();
    EXPECT_EQ(list.indexFieldNames(), QString());
    seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
    headings().setIndexFieldNames(u"GENBA_ID"_s);
    // Opening again closes the datasets first, and that is what drops the order.
    seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
    EXPECT_EQ(headings().indexFieldNames(), QString());
}

TEST_F(SeikyuRecords, ProbeFindsTheInvoicesWhosePeriodOverlaps)
{
    const auto at = [](int m, int d) { return QDateTime(QDate(2011, m, d), QTime(0, 0)); };
    sql(u"INSERT INTO T_SEIKYU (SEIKYU_ID, BASYO_ID, S_DATE, E_DATE) VALUES ('0000000001', '%1', '2011-01-01',"
          " '2011-01-31')"_s.arg(Destination));
    // The stored period is 2011/1/1 to 1/31, both days included: a range ending on 1/1 is found,
    // one starting on 2/1 is not. The last case has the same dates and fails on the destination
    // alone.
    struct Case {
        QDateTime from, to;
        QString destination;
        bool found;
    } cases[] = {
        {at(1, 21), at(2, 20), Destination, true},    // starts inside
        {QDateTime(QDate(2010, 12, 1), QTime(0, 0)), at(1, 1), Destination, true},   // ends on its first day
        {at(1, 10), at(1, 20), Destination, true},    // lies inside
        {at(2, 1), at(2, 28), Destination, false},
        {at(1, 1), at(1, 31), OtherDestination, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString());
        ds::ClientDataSet &probe = seikyu->SQLQ_ALREADY;
        // Closed before the parameters change, so that open() runs the query again with the new
        // values.
        probe.close();
        probe.setParam(u"BASYO_ID"_s, c.destination);
        probe.setParam(u"S_DATE"_s, c.from);
        probe.setParam(u"E_DATE"_s, c.to);
        probe.open();
        EXPECT_EQ(!probe.isEmpty(), c.found);
    }
}

TEST_F(SeikyuRecords, EveryInvoiceTableHoldsATenDigitKeyAndATwoHundredByteRemark)
{
    const QString key = u"0001234567"_s;
    // A hundred characters of two bytes each, as in Shift_JIS, fill the two hundred bytes.
    const QString remark = QString(100, QChar(u'請'));
    const char *const tables[][3] = {{"T_SEIKYU", "SEIKYU_ID", "BIKOU2"},
                                     {"T_S_MIDASHI", "S_MIDASHI_ID", "BIKOU"},
                                     {"T_S_NINKU", "S_NINKU_ID", "BIKOU"},
                                     {"T_S_BETTO", "S_BETTO_ID", "BIKOU"}};
    for (const auto &t : tables) {
        SCOPED_TRACE(t[0]);
        const QString table = QLatin1String(t[0]), keyColumn = QLatin1String(t[1]), remarkColumn = QLatin1String(t[2]);
        // The other three tables need the invoice key and the link beside their own key; the same
        // :K serves all three columns.
        const QString columns = table == QLatin1String("T_SEIKYU")
                                    ? keyColumn + QLatin1String(", ") + remarkColumn
                                    : QLatin1String("SEIKYU_ID, ") + keyColumn + QLatin1String(", S_LINK_ID, ") + remarkColumn;
        const QString values = table == QLatin1String("T_SEIKYU") ? u":K, :R"_s : u":K, :K, :K, :R"_s;
        sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, values), {{"K", key}, {"R", remark}});
        // Compares the whole text read back, so a remark cut short on the way would fail.
        EXPECT_EQ(committed(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :K").arg(remarkColumn, table, keyColumn),
                            {{"K", key}}).toString(), remark);
    }
}

}
