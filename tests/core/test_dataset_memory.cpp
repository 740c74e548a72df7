#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DataSetModel.h"
#include "core/dataset/DisplayFormat.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

#include <vector>

#include <tuple>

using namespace Qt::StringLiterals;

using namespace ds;

namespace {

// A scratch dataset of codes and names, in memory.
struct Codes {
    ClientDataSet cds;
    Codes()
    {
        cds.define({text(QStringLiteral("ID"), 10).key().label(QStringLiteral("キー")),
                    text(QStringLiteral("CD"), 4).setRequired().label(QStringLiteral("コードNo")),
                    text(QStringLiteral("NAME"), 10).label(QStringLiteral("名称")),
                    number(QStringLiteral("KIN")).format(QStringLiteral("#,##0"))});
        cds.createDataSet();
    }
    void add(const QString &id, const QString &cd, const QString &name, const QVariant &kin = {})
    {
        cds.append();
        cds[QStringLiteral("ID")].setValue(id);
        cds[QStringLiteral("CD")].setValue(cd);
        cds[QStringLiteral("NAME")].setValue(name);
        cds[QStringLiteral("KIN")].setValue(kin);
        cds.post();
    }
    QStringList column(const QString &name)
    {
        QStringList out;
        cds.first();
        while (!cds.eof()) {
            out << cds[name].asString();
            cds.next();
        }
        return out;
    }
};

}

TEST(DisplayFormat, NumbersAndDates)
{
    struct { const char *fmt; double v; const char *want; } nums[] = {
        {"#,##0", 1234567.4, "1,234,567"}, {"#,##0", -1234.5, "-1,235"}, {",0.##", 1234.5, "1,234.5"},
        {",0.##", 3, "3"}, {"0.00##", 1.5, "1.50"}, {"0.00##", 1.23456, "1.2346"},
        {"#,##0;-#,##0", -5, "-5"}, {"#,##0円", 1000, "1,000円"}, {"0分", 15, "15分"}, {"#,##0", -0.2, "0"},
    };
    for (const auto &c : nums) EXPECT_EQ(formatFloat(QString::fromUtf8(c.fmt), c.v), QString::fromUtf8(c.want)) << c.fmt << " " << c.v;
    const QDateTime dt(QDate(2011, 1, 5), QTime(8, 5, 9));
    struct { const char *fmt; const char *want; } dates[] = {
        {"yyyy/mm/dd", "2011/01/05"}, {"h:nn", "8:05"}, {"h:mm", "8:05"}, {"hh:mm:ss", "08:05:09"},
        {"yyyy/mm/dd(ddd)", "2011/01/05(水)"}, {"m月d日", "1月5日"}, {"yyyy/mm/dd h:mm", "2011/01/05 8:05"},
    };
    for (const auto &c : dates) EXPECT_EQ(formatDateTime(QString::fromUtf8(c.fmt), dt), QString::fromUtf8(c.want)) << c.fmt;
}

// A number of a record past the amount range shows as not fitting in every
// way a field is shown (its format, a get-text handler, a whole number, a
// computed product); the edge of the range and a sum over records whole.
TEST(DisplayFormat, ARecordsNumberPastTheRangeShowsAsNotFitting)
{
    ClientDataSet rows;
    rows.define({number("KIN").format(",0"), number("RATE").getText([](const Field &f, bool) {
                     return formatFloat(",0.##", f.asFloat() * 100) + " %";
                 }),
                 integer("SU"), calculated("KINGAKU", FieldType::Float).format(",0"),
                 aggregate("SUM_KIN", AggregateKind::Sum, "KIN").format(",0")});
    rows.onCalcFields = [](ClientDataSet &d) { d["KINGAKU"].setValue(d["SU"].asInteger() * d["KIN"].asFloat()); };
    rows.createDataSet();
    struct { const char *field; double value; const char *shown; } cases[] = {
        {"KIN", 9999999999, "9,999,999,999"}, {"KIN", -9999999999, "-9,999,999,999"},
        {"KIN", 10000000000, "###"},          {"KIN", -10000000000, "###"},
        {"KIN", 1e40, "###"},                 {"RATE", 10000000000, "###"},
        {"SU", 10000000000, "###"},           {"SU", 9999999999, "9999999999"},
    };
    for (const auto &c : cases) {
        rows.append();
        rows[c.field].setValue(c.value);
        EXPECT_EQ(rows[c.field].displayText(), QString::fromUtf8(c.shown)) << c.field << " " << c.value;
        rows.cancel();
    }
    EXPECT_EQ(formatShown(",0", 10000000000), "###");
    EXPECT_EQ(formatShown(",0", 9999999999), "9,999,999,999");
    // A product of a row past the range; the sum of rows within it each.
    for (double kin : {5000000000.0, 6000000000.0}) {
        rows.append();
        rows["KIN"].setValue(kin);
        rows["SU"].setValue(2);
        rows.post();
    }
    EXPECT_EQ(rows["KINGAKU"].displayText(), "###");
    EXPECT_EQ(rows["SUM_KIN"].displayText(), "11,000,000,000");
}

// A sum over records with a held line (a number past the range) is held, in
// every order and whatever the other lines bring back: "###", and a value
// past the range for what is computed from it; without one it is exact.
TEST(DisplayFormat, ASumOverRecordsIsHeldByAHeldLine)
{
    struct Case {
        std::vector<double> lines;
        const char *shown;
        double value;
    };
    const Case cases[] = {
        {{9999999999, 9999999999, -9999999999}, "9,999,999,999", 9999999999},
        {{10000000000, -9999999999}, "###", 10000000000},
        {{-9999999999, 10000000000}, "###", 10000000000},
        {{-10000000000, 9999999999, 9999999999}, "###", -10000000000},
        {{19999999998, -9999999999, -9999999999}, "###", 10000000000},
    };
    for (const Case &c : cases) {
        ClientDataSet rows;
        rows.define({number("KIN").format(",0"), integer("SU"), aggregate("SUM_KIN", AggregateKind::Sum, "KIN").format(",0"),
                     aggregate("SUM_SU", AggregateKind::Sum, "SU")});
        rows.createDataSet();
        for (double v : c.lines) {
            rows.append();
            rows["KIN"].setValue(v);
            rows["SU"].setValue(qint64(v));
            rows.post();
        }
        EXPECT_EQ(rows["SUM_KIN"].displayText(), QString::fromUtf8(c.shown)) << c.lines.size();
        EXPECT_EQ(rows["SUM_KIN"].value().toDouble(), c.value);
        EXPECT_EQ(rows["SUM_SU"].displayText() == "###", QLatin1String(c.shown) == QLatin1String("###"));
    }
}

// A footer is held by a held line among its own lines, never by its value:
// a group's lines within the range that add up to exactly the held value
// show their number, also while another group holds a held line; the count
// of a group and the largest of its lines are as they are.
TEST(DisplayFormat, AGroupsSumIsHeldOnlyByAHeldLineOfItsGroup)
{
    ClientDataSet rows;
    rows.define({text("GROUP", 4), number("KIN").format(",0"),
                 aggregate("SUM_KIN", AggregateKind::Sum, "KIN").groupedBy("GROUP").format(",0"),
                 aggregate("ALL_KIN", AggregateKind::Sum, "KIN").format(",0"),
                 aggregate("MAX_KIN", AggregateKind::Max, "KIN").groupedBy("GROUP").format(",0")});
    rows.createDataSet();
    const struct {
        const char *group;
        double kin;
    } lines[] = {{"A", 5000000000}, {"A", 5000000000}, {"B", 100000000000}, {"B", -90000000000}};
    for (const auto &l : lines) {
        rows.append();
        rows["GROUP"].setValue(QString::fromLatin1(l.group));
        rows["KIN"].setValue(l.kin);
        rows.post();
    }
    const struct {
        int row;
        const char *sum, *largest;
    } cases[] = {{1, "10,000,000,000", "5,000,000,000"}, {3, "###", "###"}};
    for (const auto &c : cases) {
        rows.moveTo(c.row);
        EXPECT_EQ(rows["SUM_KIN"].displayText(), QString::fromUtf8(c.sum)) << c.row;
        EXPECT_EQ(rows["MAX_KIN"].displayText(), QString::fromUtf8(c.largest)) << c.row;
        EXPECT_EQ(rows.textAt(c.row - 1, rows["SUM_KIN"], true), QString::fromUtf8(c.sum)) << c.row;
    }
    EXPECT_EQ(rows["ALL_KIN"].displayText(), "###");
    // Without the held line's group, the whole is its number.
    rows.moveTo(3);
    rows.deleteRecord();
    rows.moveTo(3);
    rows.deleteRecord();
    rows.moveTo(1);
    EXPECT_EQ(rows["ALL_KIN"].displayText(), "10,000,000,000");
}

TEST(DataSetMemory, NavigationEditingAndStates)
{
    Codes c;
    EXPECT_TRUE(c.cds.isEmpty());
    EXPECT_TRUE(c.cds.eof());
    c.add("1", "01", "A");
    c.add("2", "02", "B");
    c.add("3", "03", "C");
    EXPECT_EQ(c.cds.recordCount(), 3);
    EXPECT_EQ(c.column("NAME"), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(c.cds.eof());
    c.cds.last();
    EXPECT_EQ(c.cds.recNo(), 3);
    c.cds.prior();
    EXPECT_EQ(c.cds["NAME"].asString(), "B");
    c.cds.first();
    c.cds.prior();
    EXPECT_TRUE(c.cds.bof());

    // Insert goes before the current record; cancel removes it again.
    c.cds.moveTo(2);
    c.cds.insert();
    EXPECT_EQ(c.cds.state(), DataSetState::Insert);
    EXPECT_EQ(c.cds.recNo(), 2);
    c.cds["ID"].setValue("9");
    c.cds.cancel();
    EXPECT_EQ(c.cds.recordCount(), 3);
    EXPECT_EQ(c.cds["NAME"].asString(), "B");

    // Setting a value needs edit mode.
    EXPECT_THROW(c.cds["NAME"].setValue("X"), DataSetError);
    c.cds.edit();
    c.cds["NAME"].setValue("X");
    EXPECT_EQ(c.cds["NAME"].oldValue().toString(), "B");
    c.cds.next();   // posts the modified record
    EXPECT_EQ(c.cds.state(), DataSetState::Browse);
    EXPECT_EQ(c.column("NAME"), (QStringList{"A", "X", "C"}));

    // Edit without a change is cancelled by moving.
    c.cds.first();
    c.cds.edit();
    c.cds.next();
    c.cds.first();
    EXPECT_EQ(c.cds.rowState(), RowState::Inserted);

    c.cds.moveTo(2);
    c.cds.deleteRecord();
    EXPECT_EQ(c.column("NAME"), (QStringList{"A", "C"}));
    // Empty strings are null; null numbers stay null.
    c.cds.first();
    c.cds.edit();
    c.cds["NAME"].setValue(QString());
    c.cds["KIN"].setText("1,234.5");
    c.cds.post();
    EXPECT_TRUE(c.cds["NAME"].isNull());
    EXPECT_DOUBLE_EQ(c.cds["KIN"].asFloat(), 1234.5);
    EXPECT_EQ(c.cds["KIN"].displayText(), "1,235");

    // Edit on an empty dataset inserts.
    c.cds.emptyDataSet();
    c.cds.edit();
    EXPECT_EQ(c.cds.state(), DataSetState::Insert);
}

TEST(DataSetMemory, EventsAndAbort)
{
    Codes c;
    QStringList log;
    bool refuseInsert = false;
    c.cds.beforeInsert = [&](ClientDataSet &) { log << "beforeInsert"; if (refuseInsert) throw Abort(); };
    c.cds.onNewRecord = [&](ClientDataSet &d) { log << "newRecord"; d["CD"].setValue("00"); };
    c.cds.beforePost = [&](ClientDataSet &d) {
        log << "beforePost";
        if (d["ID"].isNull()) d["ID"].setValue("K" + d["CD"].asString());   // key drawn when null
        if (d["NAME"].asString() == "NG") throw Abort();
    };
    c.cds.afterPost = [&](ClientDataSet &) { log << "afterPost"; };
    c.cds.beforeDelete = [&](ClientDataSet &d) { log << "beforeDelete"; if (d["CD"].asString() == "00") throw Abort(); };
    c.cds.afterScroll = [&](ClientDataSet &) { log << "afterScroll"; };

    c.cds.append();
    EXPECT_EQ(c.cds["CD"].asString(), "00");
    EXPECT_FALSE(c.cds.isModified());   // defaults of a new record do not count as an edit
    c.cds.post();
    EXPECT_EQ(c.cds["ID"].asString(), "K00");
    EXPECT_EQ(log, (QStringList{"beforeInsert", "newRecord", "afterScroll", "beforePost", "afterPost"}));

    // A refused post keeps the record in edit with its values.
    c.cds.edit();
    c.cds["NAME"].setValue("NG");
    EXPECT_THROW(c.cds.post(), Abort);
    EXPECT_EQ(c.cds.state(), DataSetState::Edit);
    EXPECT_EQ(c.cds["NAME"].asString(), "NG");
    c.cds.cancel();
    EXPECT_TRUE(c.cds["NAME"].isNull());

    EXPECT_THROW(c.cds.deleteRecord(), Abort);
    EXPECT_EQ(c.cds.recordCount(), 1);

    refuseInsert = true;
    EXPECT_THROW(c.cds.append(), Abort);
    EXPECT_EQ(c.cds.state(), DataSetState::Browse);
    EXPECT_EQ(c.cds.recordCount(), 1);

    // A new record scrolled away from without edits is dropped.
    refuseInsert = false;
    c.cds.append();
    c.cds.first();
    EXPECT_EQ(c.cds.recordCount(), 1);

    // Field change handler.
    int changes = 0;
    c.cds["NAME"].setOnChange([&](Field &f) { ++changes; EXPECT_EQ(f.asString(), "Z"); });
    c.cds.edit();
    c.cds["NAME"].setValue("Z");
    c.cds.post();
    EXPECT_EQ(changes, 1);
}

TEST(DataSetMemory, RequiredAndSizeChecks)
{
    Codes c;
    c.cds.append();
    c.cds["ID"].setValue("1");
    try {
        c.cds.post();
        FAIL() << "posted without the code";
    } catch (const DataSetError &e) {
        EXPECT_TRUE(e.message().contains("コードNo")) << e.message().toStdString();
    }
    EXPECT_EQ(c.cds.state(), DataSetState::Insert);

    // Made optional or required after posts: the next post follows.
    c.cds["CD"].setRequired(false);
    c.cds.post();
    c.cds["NAME"].setRequired(true);
    c.cds.edit();
    c.cds["CD"].setValue("01");
    EXPECT_THROW(c.cds.post(), DataSetError);
    c.cds["NAME"].setRequired(false);
    c.cds.post();
    EXPECT_EQ(c.cds.state(), DataSetState::Browse);
    c.cds["CD"].setRequired(true);
    c.cds.append();

    // Size counts CP932 bytes: 10 bytes take five kanji, or ten ASCII letters.
    c.cds["NAME"].setValue("佐藤太郎様");
    c.cds["NAME"].setValue("ABCDEFGHIJ");
    try {
        c.cds["NAME"].setValue("佐藤太郎様a");
        FAIL() << "11 bytes stored in a 10-byte field";
    } catch (const DataSetError &e) {
        EXPECT_TRUE(e.message().contains("名称"));
        EXPECT_TRUE(e.message().contains("10"));
    }
    EXPECT_EQ(c.cds["NAME"].asString(), "ABCDEFGHIJ");   // never truncated
    EXPECT_THROW(c.cds["NAME"].setValue("😀"), DataSetError);
    EXPECT_THROW(c.cds["KIN"].setText("abc"), DataSetError);

    // A text field declared without a size holds 20 bytes.
    ClientDataSet d;
    d.define({text("T")});
    d.createDataSet();
    EXPECT_EQ(d["T"].size(), 20);
}

TEST(DataSetMemory, FilterSortAndLocate)
{
    Codes c;
    c.add("1", "03", "さとう", 30);
    c.add("2", "01", "いとう", 10);
    c.add("3", "02", "Abe", 20);
    c.add("4", "01", "abe", QVariant());

    c.cds.setIndexFieldNames("CD;ID");
    EXPECT_EQ(c.column("ID"), (QStringList{"2", "4", "3", "1"}));
    c.cds.setIndexFieldNames("CD;ID", "CD;ID");
    EXPECT_EQ(c.column("ID"), (QStringList{"1", "3", "4", "2"}));
    c.cds.setIndexFieldNames("KIN");   // nulls first
    EXPECT_EQ(c.column("ID"), (QStringList{"4", "2", "3", "1"}));

    // A posted row moves to its place in the order.
    c.cds.first();
    c.cds.edit();
    c.cds["KIN"].setValue(99);
    c.cds.post();
    EXPECT_EQ(c.cds["ID"].asString(), "4");
    EXPECT_EQ(c.cds.recNo(), 4);
    c.cds.setIndexFieldNames("");

    ASSERT_TRUE(c.cds.locate("NAME", "ABE", CaseInsensitive));
    EXPECT_EQ(c.cds["ID"].asString(), "3");
    EXPECT_FALSE(c.cds.locate("NAME", "ABE"));
    EXPECT_EQ(c.cds["ID"].asString(), "3");   // unchanged when not found
    ASSERT_TRUE(c.cds.locate("NAME", "さ", PartialKey));
    EXPECT_EQ(c.cds["ID"].asString(), "1");
    ASSERT_TRUE(c.cds.locate("CD;NAME", QVariantList{"01", "abe"}));
    EXPECT_EQ(c.cds["ID"].asString(), "4");
    ASSERT_TRUE(c.cds.locate("KIN", 20));   // integer given for a float field
    EXPECT_EQ(c.cds["ID"].asString(), "3");
    EXPECT_EQ(c.cds.lookup("CD", "02", "NAME").toString(), "Abe");
    EXPECT_TRUE(c.cds.lookup("CD", "77", "NAME").isNull());

    c.cds.setFilter([](ClientDataSet &d) { return d["CD"].asString() == "01"; });
    c.cds.setFiltered(true);
    EXPECT_EQ(c.column("ID"), (QStringList{"2", "4"}));
    EXPECT_FALSE(c.cds.locate("ID", "1"));
    c.cds.setFiltered(false);
    EXPECT_EQ(c.cds.recordCount(), 4);
}

// Turning a filter on or off, or changing it while on, moves the cursor to
// the first row shown: a scroll like any other, its before-event first. A
// before-event that stops it leaves the rows shown and the current row.
TEST(DataSetMemory, AFiltersMoveIsAScrollItsBeforeEventMayStop)
{
    Codes c;
    c.add("1", "03", "さとう");
    c.add("2", "01", "いとう");
    c.add("3", "02", "Abe");
    c.add("4", "01", "abe");
    bool refuse = false;
    int scrolls = 0;
    c.cds.beforeScroll = [&](ClientDataSet &) {
        ++scrolls;
        if (refuse) throw Abort();
    };
    const auto only = [](const char *cd) {
        return [cd](ClientDataSet &d) { return d["CD"].asString() == QLatin1String(cd); };
    };
    const struct Step {
        const char *name;
        std::function<void()> change;
        QStringList shownAfter;
    } steps[] = {
        {"filter set while off", [&] { c.cds.setFilter(only("01")); }, {"1", "2", "3", "4"}},
        {"filter on", [&] { c.cds.setFiltered(true); }, {"2", "4"}},
        {"filter changed while on", [&] { c.cds.setFilter(only("02")); }, {"3"}},
        {"filter off", [&] { c.cds.setFiltered(false); }, {"1", "2", "3", "4"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        refuse = false;
        const QStringList before = c.column("ID");
        c.cds.last();
        const QString current = c.cds["ID"].asString();
        const bool moves = before != step.shownAfter;
        refuse = true;
        scrolls = 0;
        if (moves) EXPECT_THROW(step.change(), Abort);
        else step.change();
        EXPECT_EQ(scrolls, moves ? 1 : 0);
        EXPECT_EQ(c.cds["ID"].asString(), current);
        refuse = false;
        EXPECT_EQ(c.column("ID"), before);
        c.cds.last();
        scrolls = 0;
        step.change();
        EXPECT_EQ(scrolls, moves ? 1 : 0);
        EXPECT_EQ(c.column("ID"), step.shownAfter);
    }
}

TEST(DataSetMemory, LookupCalculatedAndAggregateFields)
{
    Codes kinds;
    kinds.add("K1", "01", "警備");
    kinds.add("K2", "02", "交通");

    ClientDataSet rows;
    rows.define({text("ID", 10), text("KIND_ID", 10), integer("SU"), number("TANKA"),
                 lookup("KIND_NAME", kinds.cds, "KIND_ID", "ID", "NAME"),
                 calculated("KINGAKU", FieldType::Float),
                 aggregate("SUM_SU", AggregateKind::Sum, "SU"),
                 aggregate("CNT", AggregateKind::Count, "ID")});
    int calcs = 0;
    rows.onCalcFields = [&](ClientDataSet &d) {
        ++calcs;
        if (!d["TANKA"].isNull()) d["KINGAKU"].setValue(d["SU"].asInteger() * d["TANKA"].asFloat());
    };
    rows.createDataSet();
    EXPECT_TRUE(rows["SUM_SU"].isNull());   // no rows: no sum
    EXPECT_EQ(rows["KIND_NAME"].type(), FieldType::String);

    rows.append();
    rows["ID"].setValue("1");
    rows["KIND_ID"].setValue("K2");
    rows["SU"].setValue(3);
    rows["TANKA"].setValue(1000.5);
    EXPECT_EQ(rows["KIND_NAME"].asString(), "交通");     // follows the key while editing
    EXPECT_DOUBLE_EQ(rows["KINGAKU"].asFloat(), 3001.5);
    rows.post();
    rows.append();
    rows["ID"].setValue("2");
    rows["KIND_ID"].setValue("K9");
    rows["SU"].setValue(4);
    rows.post();
    EXPECT_TRUE(rows["KIND_NAME"].isNull());
    EXPECT_TRUE(rows["KINGAKU"].isNull());
    EXPECT_EQ(rows["SUM_SU"].asInteger(), 7);
    EXPECT_EQ(rows["CNT"].asInteger(), 2);
    EXPECT_THROW(rows["KIND_NAME"].setValue("x"), DataSetError);

    // The lookup follows changes of the other dataset.
    kinds.cds.locate("ID", "K2");
    kinds.cds.edit();
    kinds.cds["NAME"].setValue("雑踏");
    kinds.cds.post();
    rows.first();
    EXPECT_EQ(rows["KIND_NAME"].asString(), "雑踏");

    rows.last();
    rows.deleteRecord();
    EXPECT_EQ(rows["SUM_SU"].asInteger(), 3);
    EXPECT_GT(calcs, 0);
}

// A lookup read again and again keeps its row only while the key and the
// looked-up rows stay as they were.
TEST(DataSetMemory, LookupFollowsKeyFilterAndEmptiedRows)
{
    Codes kinds;
    kinds.add("K1", "01", "警備");
    kinds.add("K2", "02", "交通");
    ClientDataSet rows;
    rows.define({text("KIND_ID", 10), lookup("KIND_NAME", kinds.cds, "KIND_ID", "ID", "NAME")});
    rows.createDataSet();
    rows.append();
    const auto name = [&rows] { return rows["KIND_NAME"].value(); };
    rows["KIND_ID"].setValue("K1");
    EXPECT_EQ(name().toString(), "警備");
    rows["KIND_ID"].setValue("K2");
    EXPECT_EQ(name().toString(), "交通");
    rows["KIND_ID"].setValue("K1");
    EXPECT_EQ(name().toString(), "警備");
    rows["KIND_ID"].clear();
    EXPECT_TRUE(name().isNull());
    rows["KIND_ID"].setValue("K1");
    EXPECT_EQ(name().toString(), "警備");

    // Hidden by a filter of the other dataset: not found.
    kinds.cds.setFilter([](ClientDataSet &d) { return d["ID"].asString() != "K1"; });
    kinds.cds.setFiltered(true);
    EXPECT_TRUE(name().isNull());
    kinds.cds.setFiltered(false);
    EXPECT_EQ(name().toString(), "警備");

    // Rows of the other dataset replaced.
    kinds.cds.emptyDataSet();
    EXPECT_TRUE(name().isNull());
    kinds.add("K1", "01", "施設");
    EXPECT_EQ(name().toString(), "施設");
    kinds.cds.close();
    EXPECT_TRUE(name().isNull());
}

// Calculated fields that wait until read give the same values as ones
// calculated after every assignment, with fewer calculations.
TEST(DataSetMemory, CalculatedWhenReadMatchesCalculatedAtOnce)
{
    ClientDataSet rows;
    rows.define({integer("SU"), integer("TANKA"), integer("SHOWN"), calculated("KINGAKU", FieldType::Integer)});
    int calcs = 0;
    bool showData = false;
    rows.onCalcFields = [&](ClientDataSet &d) {
        ++calcs;
        d["KINGAKU"].setValue(d["SU"].asInteger() * d["TANKA"].asInteger());
        if (showData) d["SHOWN"].setValue(1);
    };
    rows.setCalcWhenRead(true);
    rows.createDataSet();
    rows.append();
    calcs = 0;
    for (int su = 1; su <= 5; ++su) rows["SU"].setValue(su);
    rows["TANKA"].setValue(100);
    EXPECT_EQ(calcs, 0);
    EXPECT_EQ(rows["KINGAKU"].asInteger(), 500);
    EXPECT_EQ(calcs, 1);
    rows["SU"].setValue(2);
    rows.post();
    EXPECT_EQ(rows["KINGAKU"].asInteger(), 200);   // calculated when posted

    // A calculation that sets a data field turns the waiting off again.
    showData = true;
    rows.edit();
    rows["SU"].setValue(3);
    EXPECT_EQ(rows["KINGAKU"].asInteger(), 300);
    calcs = 0;
    rows["SU"].setValue(4);
    EXPECT_EQ(calcs, 1);
    EXPECT_EQ(rows["SHOWN"].asInteger(), 1);
    rows.post();
    EXPECT_EQ(rows["KINGAKU"].asInteger(), 400);
}

TEST(DataSetMemory, GroupedAggregateAndDataFieldsSetWhileCalculating)
{
    ClientDataSet rows;
    rows.define({text("GROUP", 10), integer("SU"), integer("SHOWN"),
                 aggregate("MAX_SU", AggregateKind::Max, "SU").groupedBy("GROUP"),
                 aggregate("SUM_SU", AggregateKind::Sum, "SU").groupedBy("GROUP"),
                 calculated("TWICE", FieldType::Integer)});
    rows.onCalcFields = [](ClientDataSet &d) {
        d["TWICE"].setValue(d["SU"].asInteger() * 2);
        if (d["GROUP"].isNull()) d["SHOWN"].setValue(99);   // a shown value of the row, not a change
    };
    rows.createDataSet();
    const auto add = [&rows](const QVariant &group, int su) {
        rows.append();
        rows["GROUP"].setValue(group);
        rows["SU"].setValue(su);
        rows.post();
    };
    add("A", 2);
    add("B", 1);
    add("A", 5);
    add(QVariant(), 3);
    const auto perRow = [&rows]() {
        QStringList out;
        for (rows.first(); !rows.eof(); rows.next())
            out << rows["MAX_SU"].asString() + QLatin1Char('/') + rows["SUM_SU"].asString();
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(perRow(), "5/7 1/1 5/7 3/3");
    rows.moveTo(3);
    rows.edit();
    rows["SU"].setValue(1);
    rows.post();
    EXPECT_EQ(perRow(), "2/3 1/1 2/3 3/3");
    rows.last();
    EXPECT_EQ(rows["SHOWN"].asInteger(), 99);
    EXPECT_EQ(rows.rowState(), RowState::Inserted);
    EXPECT_EQ(rows.textAt(0, rows["MAX_SU"], true), "2");
}

TEST(DataSetMemory, ChangeLog)
{
    Codes c;
    c.add("1", "01", "A");
    c.add("2", "02", "B");
    c.cds.mergeChangeLog();
    EXPECT_EQ(c.cds.changeCount(), 0);
    c.cds.first();
    c.cds.edit();
    c.cds["NAME"].setValue("X");
    c.cds.post();
    c.cds.last();
    c.cds.deleteRecord();
    c.add("3", "03", "C");
    EXPECT_EQ(c.cds.changeCount(), 3);
    c.cds.cancelUpdates();
    EXPECT_EQ(c.cds.changeCount(), 0);
    EXPECT_EQ(c.column("NAME"), (QStringList{"A", "B"}));

    // An inserted row deleted again leaves nothing to apply.
    c.add("4", "04", "D");
    c.cds.deleteRecord();
    EXPECT_EQ(c.cds.changeCount(), 0);
}

// A row edited several times keeps its values as read: for oldValue, for a
// delete after the edits and for cancelUpdates, whatever was changed, set
// back or set to an equal value of another kind.
TEST(DataSetMemory, RowsEditedAgainKeepTheirValuesAsRead)
{
    struct Step {
        const char *field;
        QVariant value;
    };
    const QList<QList<Step>> edits = {
        {{"NAME", u"X"_s}},
        {{"NAME", u"X"_s}, {"KIN", 5.0}, {"NAME", u"Y"_s}},
        {{"NAME", u"X"_s}, {"NAME", u"B"_s}},                        // back to the value as read
        {{"KIN", 1.0}, {"CD", u"09"_s}, {"KIN", QVariant()}, {"KIN", 2.5}},
        {{"NAME", QVariant()}, {"NAME", u""_s}},                      // null, then empty text
    };
    for (const bool del : {false, true}) {
        for (int i = 0; i < edits.size(); ++i) {
            SCOPED_TRACE(i);
            Codes c;
            c.add("1", "01", "A", 1.0);
            c.add("2", "02", "B", 2.0);
            c.cds.mergeChangeLog();
            c.cds.last();
            for (const Step &s : edits.at(i)) {   // each step its own edit
                c.cds.edit();
                c.cds[QString::fromLatin1(s.field)].setValue(s.value);
                c.cds.post();
            }
            EXPECT_EQ(c.cds["ID"].oldValue().toString(), "2");
            EXPECT_EQ(c.cds["CD"].oldValue().toString(), "02");
            EXPECT_EQ(c.cds["NAME"].oldValue().toString(), "B");
            EXPECT_EQ(c.cds["KIN"].oldValue().toDouble(), 2.0);
            EXPECT_EQ(c.cds.changeCount(), 1);
            if (del) c.cds.deleteRecord();
            c.cds.cancelUpdates();
            EXPECT_EQ(c.cds.changeCount(), 0);
            EXPECT_EQ(c.column("CD"), (QStringList{"01", "02"}));
            EXPECT_EQ(c.column("NAME"), (QStringList{"A", "B"}));
            c.cds.last();
            EXPECT_EQ(c.cds["KIN"].value(), QVariant(2.0));
            EXPECT_EQ(c.cds["NAME"].value(), QVariant(u"B"_s));
        }
    }
}

// A row is edited in place: until the post, what other rows, sums, searches
// and other datasets' lookups read is the row as posted, and a cancel or a
// delete puts back every value the edit wrote. Calculated fields, waiting
// for a read or not, follow the edit and the cancel.
TEST(DataSetMemory, EditInProgressStaysOutOfOtherReadsUntilPosted)
{
    for (const bool whenRead : {false, true}) {
        SCOPED_TRACE(whenRead);
        ClientDataSet rows;
        rows.define({text("ID", 10).key(), text("CD", 4), text("NAME", 10), number("KIN"),
                     aggregate("SUM_KIN", AggregateKind::Sum, "KIN"), calculated("TWICE", FieldType::Float)});
        int calcs = 0;
        rows.onCalcFields = [&calcs](ClientDataSet &d) {
            ++calcs;
            d["TWICE"].setValue(d["KIN"].asFloat() * 2);
        };
        rows.setCalcWhenRead(whenRead);
        rows.createDataSet();
        for (const auto &[id, cd, name, kin] : {std::tuple{"1", "01", "A", 1.0}, std::tuple{"2", "02", "B", 2.0}}) {
            rows.append();
            rows["ID"].setValue(id);
            rows["CD"].setValue(cd);
            rows["NAME"].setValue(name);
            rows["KIN"].setValue(kin);
            rows.post();
        }
        rows.mergeChangeLog();
        ClientDataSet lines;
        lines.define({text("ID", 10), lookup("NAME", rows, "ID", "ID", "NAME")});
        lines.createDataSet();
        lines.append();
        lines["ID"].setValue("2");
        lines.post();

        rows.last();
        rows.edit();
        rows["CD"].setValue("09");
        rows["NAME"].setValue("X");
        rows["KIN"].setValue(5.0);
        EXPECT_EQ(rows["NAME"].value(), QVariant(u"X"_s));
        EXPECT_EQ(rows.valueAt(1, rows["NAME"]), QVariant(u"X"_s));
        EXPECT_EQ(rows["TWICE"].asFloat(), 10.0);
        EXPECT_EQ(rows["NAME"].oldValue(), QVariant(u"B"_s));
        EXPECT_EQ(rows["KIN"].oldValue(), QVariant(2.0));
        EXPECT_EQ(rows["SUM_KIN"].asFloat(), 3.0);
        EXPECT_EQ(rows.lookup("CD", "02", "NAME"), QVariant(u"B"_s));
        EXPECT_TRUE(rows.lookup("CD", "09", "NAME").isNull());
        EXPECT_EQ(lines["NAME"].value(), QVariant(u"B"_s));

        rows.cancel();
        EXPECT_EQ(rows["CD"].value(), QVariant(u"02"_s));
        EXPECT_EQ(rows["NAME"].value(), QVariant(u"B"_s));
        EXPECT_EQ(rows["KIN"].value(), QVariant(2.0));
        EXPECT_EQ(rows["TWICE"].asFloat(), 4.0);
        EXPECT_EQ(rows.rowState(), RowState::Unchanged);
        EXPECT_EQ(rows.changeCount(), 0);

        // Deleted while edited: the row as read is what the delete keeps.
        rows.edit();
        rows["NAME"].setValue("Y");
        rows.deleteRecord();
        EXPECT_EQ(rows.changeCount(), 1);
        rows.cancelUpdates();
        rows.last();
        EXPECT_EQ(rows["NAME"].value(), QVariant(u"B"_s));

        // Posted: everything reads the new values; a calculation waiting
        // for a read runs once, when read.
        rows.edit();
        rows["KIN"].setValue(7.0);
        rows["NAME"].setValue("Z");
        rows.post();
        calcs = 0;
        EXPECT_EQ(rows["SUM_KIN"].asFloat(), 8.0);
        EXPECT_EQ(lines["NAME"].value(), QVariant(u"Z"_s));
        EXPECT_EQ(rows["KIN"].oldValue(), QVariant(2.0));
        EXPECT_EQ(rows.valueAt(1, rows["TWICE"]).toDouble(), 14.0);
        EXPECT_EQ(rows["TWICE"].asFloat(), 14.0);
        EXPECT_EQ(calcs, whenRead ? 1 : 0);
    }
}

TEST(DataSetMemory, GetAndSetTextHandlers)
{
    Codes kinds;
    kinds.add("0000000001", "01", "警備");
    ClientDataSet rows;
    rows.define({text("KIND_ID", 10)
                     .label("種別")
                     .getText([&](const Field &f, bool) {
                         return kinds.cds.lookup("ID", f.value(), "CD").toString();
                     })
                     .setText([&](Field &f, const QString &t) {
                         const QVariant id = kinds.cds.lookup("CD", t, "ID");
                         if (id.isNull()) throw Abort();
                         f.setValue(id);
                     }),
                 dateTime("D").format("yyyy/mm/dd")});
    rows.createDataSet();
    rows.append();
    rows["KIND_ID"].setText("01");
    EXPECT_EQ(rows["KIND_ID"].asString(), "0000000001");
    EXPECT_EQ(rows["KIND_ID"].text(), "01");
    EXPECT_THROW(rows["KIND_ID"].setText("99"), Abort);
    EXPECT_EQ(rows["KIND_ID"].asString(), "0000000001");
    rows["D"].setText("2011/1/31");
    EXPECT_EQ(rows["D"].displayText(), "2011/01/31");
    rows["D"].setText("");
    EXPECT_TRUE(rows["D"].isNull());
}

TEST(DataSetMemory, ModelShowsAndEditsRows)
{
    Codes c;
    c.add("1", "01", "A", 1234);
    c.add("2", "02", "B");
    c.cds["ID"].setVisible(false);
    DataSetModel model(&c.cds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QItemSelectionModel sel(&model);
    model.setSelectionModel(&sel);

    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "コードNo");
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "1,234");
    EXPECT_EQ(model.rowCount(), 2);

    // Editing a cell moves the dataset there and edits through set-text.
    EXPECT_TRUE(model.setData(model.index(1, 1), "Z"));
    EXPECT_EQ(c.cds.recNo(), 2);
    EXPECT_EQ(c.cds.state(), DataSetState::Edit);
    QString error;
    QObject::connect(&model, &DataSetModel::error, [&](const QString &m) { error = m; });
    EXPECT_FALSE(model.setData(model.index(1, 1), "ABCDEFGHIJK"));
    EXPECT_TRUE(error.contains("名称"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Z");

    // The view's current row moves the dataset (posting the edit) and back.
    sel.setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(c.cds.recNo(), 1);
    EXPECT_EQ(c.cds.state(), DataSetState::Browse);
    c.cds.last();
    EXPECT_EQ(sel.currentIndex().row(), 1);

    // An unposted new record shows as a row.
    c.cds.append();
    EXPECT_EQ(model.rowCount(), 3);
    c.cds.cancel();
    EXPECT_EQ(model.rowCount(), 2);
}

// isEditing is true in the two editing states only; the controls guard
// re-enables on every way out, nested guards included.
TEST(DataSetMemory, EditingStateAndFrozenControls)
{
    Codes c;
    c.add(u"1"_s, u"A"_s, u"あ"_s);
    EXPECT_FALSE(c.cds.isEditing());
    c.cds.edit();
    EXPECT_TRUE(c.cds.isEditing());
    c.cds.cancel();
    c.cds.append();
    EXPECT_TRUE(c.cds.isEditing());
    c.cds.cancel();
    EXPECT_FALSE(c.cds.isEditing());
    c.cds.close();
    EXPECT_FALSE(c.cds.isEditing());

    ClientDataSet &d = c.cds;
    {
        const ControlsFrozen outer(d);
        {
            const ControlsFrozen inner(d);
            EXPECT_TRUE(d.controlsDisabled());
        }
        EXPECT_TRUE(d.controlsDisabled());
    }
    EXPECT_FALSE(d.controlsDisabled());
    try {
        const ControlsFrozen frozen(d);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(d.controlsDisabled());
}
