/*
 * Checks how typed text reaches a field: times and dates through the setters of TDM_db_m, numbers
 * through setText with a declared range, and new rows through an append flag. The fixture keeps
 * one appended row in edit and sends messages to a list instead of the screen. A refused text is
 * therefore judged by three things together: the exception, the message and the value the field
 * still holds.
 */
#include "core/Messages.h"
#include "core/TDM_db_m.h"

#include <gtest/gtest.h>

namespace {
// At namespace scope because the handler is a plain function with no access to the fixture; SetUp
// empties it, or one test's messages would count in the next.
QStringList shown;
void record(messages::Kind, const QString &text) { shown << text; }

class FieldText : public ::testing::Test {
protected:
    void SetUp() override
    {
        shown.clear();
        previous = messages::setHandler(record);
        // The fields must be defined before the dataset is created, and a row appended before a
        // setter has anything to write to.
        cds.define({ds::dateTime(QStringLiteral("T")), ds::dateTime(QStringLiteral("D"))});
        cds.createDataSet();
        cds.append();
    }
    void TearDown() override { messages::setHandler(previous); }
    ds::Field &t() { return cds.fieldByName(QStringLiteral("T")); }
    ds::Field &d() { return cds.fieldByName(QStringLiteral("D")); }
    TDM_db_m dm;
    ds::ClientDataSet cds;
    messages::Handler previous = nullptr;
};
}

TEST_F(FieldText, TimesAreStoredOnTheBaseDate)
{
    struct Case { const char *typed; bool trunc; QTime want; };
    // Blank digits are accepted: " 8: 5:  " gives 08:05:00, the empty seconds counting as zero.
    // The same 08:05:59 keeps or loses its 59 seconds by the truncation callback alone.
    const Case cases[] = {
        {" 8: 5:  ", false, QTime(8, 5, 0)},
        {"08:05:59", false, QTime(8, 5, 59)},
        {"08:05:59", true, QTime(8, 5, 0)},
        {"23:59:00", false, QTime(23, 59)},
    };
    for (const Case &c : cases) {
        dm.secondTruncation = [&c] { return c.trunc; };
        dm.TIMESetText(t(), QString::fromUtf8(c.typed));
        // Date and time are compared together, so the right time on another day fails too.
        EXPECT_EQ(t().asDateTime(), QDateTime(QDate(1899, 12, 31), c.want)) << c.typed;
    }
    // A mask with nothing but its colons means no time: the field becomes null, without a message.
    dm.TIMESetText(t(), QStringLiteral("  :  :  "));
    EXPECT_TRUE(t().isNull());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FieldText, BadTimeShowsTheErrorAndKeepsTheOldValue)
{
    // A good value goes in first; on an empty field, keeping and clearing would look the same.
    dm.TIMESetText(t(), QStringLiteral("10:30:00"));
    EXPECT_THROW(dm.TIMESetText(t(), QStringLiteral("99:99:99")), ds::Abort);
    EXPECT_EQ(t().asDateTime().time(), QTime(10, 30));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringLiteral("入力した値は時刻として正しくありません。"));
}

TEST_F(FieldText, DatesParseOrClear)
{
    dm.DATE_SetText(d(), QStringLiteral("2011/01/31"));
    EXPECT_EQ(d().asDateTime(), QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
    dm.DATE_SetText(d(), QStringLiteral(" 9999/12/31 "));
    EXPECT_EQ(d().asDateTime(), QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    dm.DATE_SetText(d(), QString());
    EXPECT_TRUE(d().isNull());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FieldText, BadDateShowsTheDateMessageAndKeepsTheOldValue)
{
    const QDateTime kept(QDate(2011, 1, 31), QTime(0, 0));
    // Each text fails for a reason of its own, such as a day February lacks even in leap year
    // 2024, a five-digit year, year zero or month 13.
    for (const char *typed : {"2024/02/30", "2011/2/30", "10000/01/01", "0000/01/01", "2011/13/01", "abc",
                              "-1/01/01"}) {
        dm.DATE_SetText(d(), QStringLiteral("2011/01/31"));
        shown.clear();
        EXPECT_THROW(dm.DATE_SetText(d(), QString::fromUtf8(typed)), ds::Abort) << typed;
        EXPECT_EQ(d().asDateTime(), kept) << typed;
        EXPECT_EQ(shown, QStringList{QStringLiteral("日付として認識できません。")}) << typed;
    }
}

TEST(AppendFlags, NewRecordsOnlyWhileTheFlagIsSet)
{
    TDM_db_m dm;
    ds::ClientDataSet rights;
    rights.define({ds::text(QStringLiteral("ACTION_ID"), 10)});
    // The guard follows the member itself: values given to the flag later decide the later
    // appends.
    TDM_db_m::guardAppend(rights, dm.AccActionAppendFlg);
    dm.SetAccActionAppendFlg(true);
    rights.createDataSet();  // opening clears the flag
    EXPECT_FALSE(dm.AccActionAppendFlg);
    EXPECT_THROW(rights.append(), ds::Abort);
    EXPECT_EQ(rights.recordCount(), 0);
    dm.SetAccActionAppendFlg(true);
    rights.append();
    rights.fieldByName(QStringLiteral("ACTION_ID")).setValue(QStringLiteral("1"));
    rights.post();
    EXPECT_EQ(rights.recordCount(), 1);
}

// A number outside its declared range is refused when typed, in words that
// name the field as the clerk sees it; the field keeps its value.
TEST(FieldRange, TypedNumbersOutsideTheRangeAreRefusedByName)
{
    ds::ClientDataSet cds;
    cds.define({ds::integer(QStringLiteral("YOTEI_SU")).range(0, 32767),
                ds::number(QStringLiteral("TAX_RITSU")).range(0, 100).label(QStringLiteral("消費税率"))});
    cds.createDataSet();
    cds.append();
    ds::Field &count = cds.fieldByName(QStringLiteral("YOTEI_SU"));
    ds::Field &rate = cds.fieldByName(QStringLiteral("TAX_RITSU"));
    // YOTEI_SU has no label, so its messages take the name from this caption; TAX_RITSU brings its
    // own.
    const ds::CaptionScope caption(count, QStringLiteral("予定人数"));
    count.setValue(3);
    rate.setValue(10.0);
    struct Case {
        ds::Field *field;
        const char *typed;
        QVariant kept;
        const char *message;   // empty: taken
    } cases[] = {
        {&count, "99999", 3, "「予定人数」は 0 から 32767 までの値を入力してください。"},
        {&count, "-3", 3, "「予定人数」は 0 から 32767 までの値を入力してください。"},
        {&count, "32767", 32767, ""},
        {&rate, "99999", 10.0, "「消費税率」は 0 から 100 までの値を入力してください。"},
        {&rate, "8", 8.0, ""},
        {&rate, "", QVariant(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share two fields, so an accepted value is the start of the next case; a
        // refused one is compared with this reading.
        const QVariant before = c.field->value();
        QString refused;
        try {
            c.field->setText(QString::fromLatin1(c.typed));
        } catch (const ds::DataSetError &e) {
            refused = e.message();
        }
        EXPECT_EQ(refused, QString::fromUtf8(c.message));
        if (refused.isEmpty()) EXPECT_EQ(c.field->value().toDouble(), c.kept.toDouble());
        else EXPECT_EQ(c.field->value(), before);
    }
}
