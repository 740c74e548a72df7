// The training data module: new rows, entry rules, hours, copies, saves and deletes.
#include "TrainingFixture.h"

#include "training/KyoikuRules.h"
#include "training/TF_kosyu_list.h"
#include "masters/TF_syain_list.h"

using namespace Qt::StringLiterals;

namespace {

// Tests the training data module from its pure date and sum rules through field entry to saving
// and deleting. Most dataset tests append a header and then a line or attendee, because lines take
// their key, date, kind and course filter from the header that is current at that moment. Two ways
// of filling a field are kept apart: typeText() goes through the entry rules for typed text, which
// may open a picker or refuse, while setValue() stores a value and sets off just the rules that
// follow a change. Dialogs and messages are answered and recorded by a Msg::Script, which has to
// exist before the entry that raises them.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

class Records : public TrainingFixture {
protected:
    Records() : TrainingFixture(QStringLiteral("training-records")) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        // The lambda reads the member each time it is called, so a test can switch the truncation
        // of seconds between two entries by setting truncate alone.
        dm->secondTruncation = [this] { return truncate; };
        addGuard(1, u"0001"_s, u"見本　太郎"_s, u"みほん"_s);
        addGuard(2, u"0002"_s, u"見本　花子"_s, u"みほん"_s);
    }
    ds::ClientDataSet &record() { return kyoiku->CDS_KYOIKU_J; }
    ds::ClientDataSet &lines() { return kyoiku->CDS_KYOIKU_J_SUB; }
    ds::ClientDataSet &attendees() { return kyoiku->CDS_KYOIKU_J_SYAIN; }

    // An empty new training record held on date with its line and attendee sets open.
    void newRecord(const QDate &held = QDate(2024, 5, 10), const QVariant &kind = {})
    {
        for (ds::ClientDataSet *d : {&record(), &lines(), &attendees()}) {
            d->close();
            d->setParam(u"JISSHI_ID"_s, QString());
            d->open();
        }
        record().append();
        // An invalid date leaves the field as append() filled it.
        if (held.isValid()) record().fieldByName(u"JISSHI_DATE"_s).setValue(QDateTime(held, QTime(0, 0)));
        record().fieldByName(u"SHINNIN"_s).setValue(kind);
    }
    static void typeText(ds::ClientDataSet &d, const char *field, const QString &text)
    {
        // A row in the insert state is already editable and stays there; edit() is called just for
        // a row that is being browsed.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setText(text);
    }
    static QVariant v(ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).value(); }
    // The course codes the picker lists when "K" is typed into a new line's course, sorted; the picker is
    // cancelled, which leaves the new line as it was, and the line is given up.
    static QStringList coursesOffered(ds::ClientDataSet &lines)
    {
        Msg::Script s;
        QStringList listed;
        s.dialog([&](QDialog *d) {
            // The list is read inside the handler, while the picker is still open.
            listed = column(static_cast<PickerDialog *>(d)->list(), "KOSYU_CD");
            return int(QDialog::Rejected);
        });
        EXPECT_NO_THROW(typeText(lines, "KOSYU_ID", u"K"_s));
        EXPECT_EQ(lines.state(), ds::DataSetState::Insert);
        EXPECT_TRUE(lines.fieldByName(u"KOSYU_ID"_s).isNull());
        lines.cancel();
        listed.sort();
        return listed;
    }
    QString readLog(const QString &where) const
    {
        // COALESCE keeps a log row without text in the result: joining a NULL with || gives NULL,
        // and LIST leaves NULLs out. The condition is appended as it is, so it has to bring its
        // own WHERE.
        return committed(u"SELECT LIST(TABLE_NAME || '|' || LOG_STATE || '|' || COALESCE(BIKOU, ''), ';') FROM T_LOG "_s + where)
            .toString();
    }

    bool truncate = false;
};

// ------------------------------------------------------------------ pure rules

TEST(KyoikuRules, TrainingYearTurnsInSeptember)
{
    const std::pair<QDate, int> cases[] = {{QDate(2025, 2, 28), 2025}, {QDate(2025, 8, 31), 2025},
                                           {QDate(2025, 9, 1), 2026}, {QDate(2025, 12, 31), 2026}};
    for (const auto &[today, year] : cases) EXPECT_EQ(kyoiku::trainingYear(today), year) << qPrintable(today.toString());
}

// Only 1 and 2 name a half. Null, 0 and 3 all leave the text at the year, and a null year leaves
// just the suffix.
TEST(KyoikuRules, PeriodText)
{
    const struct { QVariant nendo, hanki; const char *text; } cases[] = {
        {2024, 1, "2024年度 前期"}, {2024, 2, "2024年度 後期"}, {2024, QVariant(), "2024年度"},
        {2024, 0, "2024年度"}, {2024, 3, "2024年度"}, {QVariant(), QVariant(), "年度"}};
    for (const auto &c : cases) EXPECT_EQ(kyoiku::periodText(c.nendo, c.hanki), QString::fromUtf8(c.text));
}

// Each pair is added up, then both sums together: 4 + 1.5 = 5.5 and 3 make 8.5. A null part counts
// as nothing, and a sum of 0 comes back as null, so a single 0 yields three nulls.
TEST(KyoikuRules, SummaryTotals)
{
    const struct { QVariant s1, s2, g1, g2, shinnin, gennin, jikan; } cases[] = {
        {{}, 2, 3, {}, 2, 3, 5},
        {4, 1.5, 3, {}, 5.5, 3, 8.5},
        {4, {}, 0, 2.5, 4, 2.5, 6.5},
        {0, {}, {}, {}, {}, {}, {}},
        {0.3333, 0.3333, 0.3334, {}, 0.6666, 0.3334, 1},
    };
    for (const auto &c : cases) {
        const kyoiku::SummaryTotals t = kyoiku::summaryTotals(c.s1, c.s2, c.g1, c.g2);
        EXPECT_EQ(t.shinnin.isNull(), c.shinnin.isNull());
        EXPECT_EQ(t.gennin.isNull(), c.gennin.isNull());
        EXPECT_EQ(t.jikan.isNull(), c.jikan.isNull());
        // In this table a row with an overall total also has both partial sums, so this one test
        // covers all three comparisons.
        if (!c.jikan.isNull()) {
            EXPECT_DOUBLE_EQ(t.shinnin.toDouble(), c.shinnin.toDouble());
            EXPECT_DOUBLE_EQ(t.gennin.toDouble(), c.gennin.toDouble());
            EXPECT_DOUBLE_EQ(t.jikan.toDouble(), c.jikan.toDouble());
        }
    }
}

// ------------------------------------------------------------------ datasets

TEST_F(Records, ANewPlanTakesTodayItsYearAndTheNextKey)
{
    // The clock is replaced before the append, because that is when the date and year are filled.
    // The chosen day is the first of the new training year, which gives 2026.
    kyoiku->today = [] { return QDate(2025, 9, 1); };
    ds::ClientDataSet &plan = kyoiku->CDS_KYOIKU_K;
    plan.setParam(u"KEIKAKU_ID"_s, QString());
    plan.open();
    plan.append();
    EXPECT_EQ(v(plan, "KEIKAKU_DATE").toDateTime(), at(2025, 9, 1));
    EXPECT_EQ(v(plan, "NENDO").toInt(), 2026);
    EXPECT_EQ(v(plan, "KEIKAKU_ID").toString(), K(1));
}

TEST_F(Records, TimeEntry)
{
    // The typed text holds a time alone, and the stored value joins it to the record's date. Blank
    // places count as zero once an hour is given, an all-blank mask stores null, and truncation
    // turns 09:30:45 into 09:30:00.
    const struct { const char *typed; bool truncation; QVariant stored; bool refused; } cases[] = {
        {"  :  :  ", true, QVariant(), false},
        {" 9:30:  ", false, at(2024, 5, 10, 9, 30), false},
        {"09:30:45", true, at(2024, 5, 10, 9, 30), false},
        {"09:30:45", false, at(2024, 5, 10, 9, 30, 45), false},
        {"25:00:00", false, at(2024, 5, 10, 8), true},
    };
    for (const auto &c : cases) {
        newRecord();
        // A time already in the field shows both outcomes: an accepted entry replaces 8:00, even
        // with null, and a refused one leaves it.
        record().fieldByName(u"S_TIME"_s).setValue(at(2024, 5, 10, 8));
        truncate = c.truncation;
        Msg::Script s;
        if (c.refused) {
            // The refusal shows its message and then raises ds::Abort, which stops the entry
            // before the field changes.
            EXPECT_THROW(typeText(record(), "S_TIME", QString::fromUtf8(c.typed)), ds::Abort);
            EXPECT_EQ(texts(s), QStringList{u"入力した値は時刻として正しくありません。"_s});
        } else {
            typeText(record(), "S_TIME", QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(v(record(), "S_TIME"), c.stored) << c.typed;
    }
}

// Start and end give the hours, and a start with hours but no end gives the end. Hours are rounded
// to four decimals, so 20 minutes become 0.3333. When deriving an end, the minutes are cut to
// whole ones: 1.3333 hours are 79.998 minutes, taken as 79, which gives 10:19 and hours of 1.3167.
TEST_F(Records, LineHours)
{
    struct Case {
        const char *start, *end;
        QVariant before;
        QVariant hours;
        QVariant endStored;
    };
    const Case cases[] = {
        {"09:00:00", "10:30:00", 7, 1.5, at(2024, 5, 10, 10, 30)},
        {"09:00:00", "09:20:00", {}, 0.3333, at(2024, 5, 10, 9, 20)},
        {"09:00:00", "09:10:00", {}, 0.1667, at(2024, 5, 10, 9, 10)},
        {"09:00:00", nullptr, 1.3333, 1.3167, at(2024, 5, 10, 10, 19)},
        {"13:00:00", nullptr, 2, 2, at(2024, 5, 10, 15)},
        {"09:00:00", nullptr, {}, {}, {}},
        {"22:00:00", "06:00:00", {}, 8, at(2024, 5, 10, 6)},
        {"23:00:00", nullptr, 2, 2, at(2024, 5, 10, 1)},
        {"09:00:00", "09:00:00", 3, 0, at(2024, 5, 10, 9)},
    };
    for (const Case &c : cases) {
        newRecord();
        lines().append();
        // The hours go in before the start is typed, because typing the start derives the end from
        // them. In the first case 7 hours first give an end of 16:00, which the typed 10:30 then
        // replaces, along with the hours.
        lines().fieldByName(u"JIKAN"_s).setValue(c.before);
        typeText(lines(), "S_TIME", QString::fromUtf8(c.start));
        if (c.end) typeText(lines(), "E_TIME", QString::fromUtf8(c.end));
        EXPECT_EQ(v(lines(), "JIKAN").isNull(), c.hours.isNull()) << c.start;
        if (!c.hours.isNull()) EXPECT_DOUBLE_EQ(v(lines(), "JIKAN").toDouble(), c.hours.toDouble()) << c.start;
        EXPECT_EQ(v(lines(), "E_TIME"), c.endStored) << c.start;
    }
    // An emptied end keeps the hours.
    newRecord();
    lines().append();
    typeText(lines(), "S_TIME", u"09:00:00"_s);
    typeText(lines(), "E_TIME", u"10:30:00"_s);
    typeText(lines(), "E_TIME", u"  :  :  "_s);
    EXPECT_DOUBLE_EQ(v(lines(), "JIKAN").toDouble(), 1.5);
}

TEST_F(Records, ANewDateMovesTheTimesAndKeepsTheHours)
{
    newRecord();
    lines().append();
    typeText(lines(), "S_TIME", u"09:00:00"_s);
    lines().post();
    // Changing the record's date must also reach lines that are already posted. If the start
    // stayed on 10 May, it and the end typed below would lie on different dates.
    record().fieldByName(u"JISSHI_DATE"_s).setValue(at(2024, 5, 11));
    lines().edit();
    typeText(lines(), "E_TIME", u"10:30:00"_s);
    EXPECT_DOUBLE_EQ(v(lines(), "JIKAN").toDouble(), 1.5);
    EXPECT_EQ(v(lines(), "S_TIME"), at(2024, 5, 11, 9));
    EXPECT_EQ(v(lines(), "E_TIME"), at(2024, 5, 11, 10, 30));
    // Hours typed over the times stay.
    lines().fieldByName(u"JIKAN"_s).setValue(1);
    lines().post();
    record().fieldByName(u"JISSHI_DATE"_s).setValue(at(2024, 5, 12));
    EXPECT_DOUBLE_EQ(v(lines(), "JIKAN").toDouble(), 1);
    EXPECT_EQ(v(lines(), "E_TIME"), at(2024, 5, 12, 10, 30));
    // A start without end stays without end.
    lines().append();
    typeText(lines(), "S_TIME", u"09:00:00"_s);
    // Set after the start, so no end is derived. The date change moves that start too and must not
    // treat it as a typed one, which would fill in an end of 11:00.
    lines().fieldByName(u"JIKAN"_s).setValue(2);
    lines().post();
    record().fieldByName(u"JISSHI_DATE"_s).setValue(at(2024, 5, 13));
    EXPECT_TRUE(v(lines(), "E_TIME").isNull());
    EXPECT_DOUBLE_EQ(v(lines(), "JIKAN").toDouble(), 2);
    EXPECT_EQ(v(lines(), "S_TIME"), at(2024, 5, 13, 9));
}

TEST_F(Records, CourseDefaults)
{
    addCourse(1, u"K01"_s, u"基本原則"_s, 0, {}, K(1));
    exec(u"UPDATE T_KOSYU SET NAIYO = '内容', HOUHOU = '講義'"_s);
    // The record's kind selects which of the course's three default hours a line gets: 4, 2 or 1.
    // Without a kind the hours stay null, while the other course fields are filled all the same.
    const std::pair<const char *, QVariant> kinds[] = {
        {"新任教育（一般）", 4}, {"新任教育（特例）", 2}, {"現任教育", 1}, {nullptr, QVariant()}};
    for (const auto &[kind, hours] : kinds) {
        newRecord(QDate(2024, 5, 10), kind ? QVariant(QString::fromUtf8(kind)) : QVariant());
        lines().append();
        // The start is entered before the course, to show that the course's defaults leave a time
        // already in the line alone.
        typeText(lines(), "S_TIME", u"09:00:00"_s);
        lines().fieldByName(u"KOSYU_ID"_s).setValue(K(1));
        EXPECT_EQ(v(lines(), "JIKAN").isNull(), hours.isNull());
        if (!hours.isNull()) EXPECT_DOUBLE_EQ(v(lines(), "JIKAN").toDouble(), hours.toDouble());
        EXPECT_EQ(v(lines(), "KOSYU_NAME").toString(), u"基本原則"_s);
        EXPECT_EQ(v(lines(), "NAIYO").toString(), u"内容"_s);
        EXPECT_EQ(v(lines(), "HOUHOU").toString(), u"講義"_s);
        EXPECT_EQ(v(lines(), "J_SYAIN_ID").toString(), K(1));
        EXPECT_EQ(v(lines(), "J_SYAIN_NAME").toString(), u"見本　太郎"_s);
        EXPECT_EQ(v(lines(), "S_TIME"), at(2024, 5, 10, 9));
    }
    record().fieldByName(u"SHINNIN"_s).setValue(u"現任教育"_s);
    EXPECT_TRUE(v(lines(), "JIKAN").isNull());   // no kind when the course was chosen: stays so
    // Clearing the course also empties what it had filled in, the implementer and the hours
    // included.
    lines().fieldByName(u"KOSYU_ID"_s).clear();
    for (const char *f : {"KOSYU_NAME", "NAIYO", "HOUHOU", "J_SYAIN_ID", "J_SYAIN_NAME", "JIKAN"})
        EXPECT_TRUE(v(lines(), f).isNull()) << f;

    // A plan line takes the three hours as they are.
    ds::ClientDataSet &plan = kyoiku->CDS_KYOIKU_K, &planLines = kyoiku->CDS_KYOIKU_K_SUB;
    for (ds::ClientDataSet *d : {&plan, &planLines}) {
        d->setParam(u"KEIKAKU_ID"_s, QString());
        d->open();
    }
    // The plan row comes first: the line takes its key from the plan, which is itself still
    // unposted.
    plan.append();
    planLines.append();
    planLines.fieldByName(u"KOSYU_ID"_s).setValue(K(1));
    EXPECT_EQ((QList<double>{v(planLines, "JIKAN1").toDouble(), v(planLines, "JIKAN2").toDouble(),
                             v(planLines, "JIKAN3").toDouble()}),
              (QList<double>{4, 2, 1}));
    EXPECT_EQ(v(planLines, "KEIKAKU_ID"), v(plan, "KEIKAKU_ID"));
}

// The name is limited to 40 bytes, with two bytes for a kanji. 25 kanji are cut to 20, exactly 40
// bytes. One letter and 20 kanji make 41 bytes, so the last kanji goes as a whole and 39 bytes
// remain.
TEST_F(Records, ImplementerNameIsCutAtACharacter)
{
    const std::pair<QString, QString> cases[] = {
        {QString(25, QChar(0x6F22)), QString(20, QChar(0x6F22))},
        {u"A"_s + QString(20, QChar(0x6F22)), u"A"_s + QString(19, QChar(0x6F22))},
    };
    for (const auto &[name, kept] : cases) {
        exec(u"UPDATE T_SYAIN SET SYAIN_NAME = :N WHERE SYAIN_ID = '0000000001'"_s, {{u"N"_s, name}});
        newRecord();
        lines().append();
        lines().fieldByName(u"J_SYAIN_ID"_s).setValue(K(1));
        EXPECT_EQ(v(lines(), "J_SYAIN_NAME").toString(), kept);
    }
}

TEST_F(Records, CodeEntry)
{
    addCourse(1, u"K01"_s, u"基本原則"_s, 0);
    addCourse(2, u"K02"_s, u"施設"_s, 1, K(1));
    newRecord();
    lines().append();
    {
        Msg::Script s;
        // A code that matches completely is accepted without a dialog, and upper and lower case
        // are treated alike.
        typeText(lines(), "KOSYU_ID", u"k01"_s);
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(v(lines(), "KOSYU_ID").toString(), K(1));
    }
    {
        Msg::Script s;
        QString search;
        s.dialog([&](QDialog *d) {
            search = static_cast<PickerDialog *>(d)->E_ID->text();
            return int(QDialog::Rejected);
        });
        // K0 matches no complete code, so the picker opens with the typed text as its search text.
        typeText(lines(), "KOSYU_ID", u"K0"_s);
        EXPECT_EQ(search, u"K0"_s);
        // The list left without a choice: the line keeps its course.
        EXPECT_EQ(v(lines(), "KOSYU_ID").toString(), K(1));
    }
    // A plan of category 1 with work category W1: the picker lists its courses only.
    ds::ClientDataSet &plan = kyoiku->CDS_KYOIKU_K, &planLines = kyoiku->CDS_KYOIKU_K_SUB;
    for (ds::ClientDataSet *d : {&plan, &planLines}) {
        d->setParam(u"KEIKAKU_ID"_s, QString());
        d->open();
    }
    plan.append();
    // Category and work category are set before the line is appended, since the picker's list
    // depends on the plan's current values.
    plan.fieldByName(u"KUBUN_ID"_s).setValue(1);
    plan.fieldByName(u"G_SYOZOKU_ID"_s).setValue(K(1));
    planLines.append();
    EXPECT_EQ(coursesOffered(planLines), QStringList{u"K02"_s});
    // A plan of category 0: its courses only, whatever the work category.
    planLines.cancel();
    // The work category is still set at this point, yet the course listed has none: for category 0
    // it plays no part in the filter.
    plan.fieldByName(u"KUBUN_ID"_s).setValue(0);
    planLines.append();
    EXPECT_EQ(coursesOffered(planLines), QStringList{u"K01"_s});
    planLines.cancel();
    // A record line: every course.
    lines().cancel();
    lines().append();
    EXPECT_EQ(coursesOffered(lines()), (QStringList{u"K01"_s, u"K02"_s}));
    lines().cancel();
    // An attendee already in another row: one row for him, the cursor on it.
    attendees().append();
    typeText(attendees(), "SYAIN_ID", u"0001"_s);
    attendees().post();
    attendees().append();
    typeText(attendees(), "SYAIN_ID", u"0002"_s);
    attendees().post();
    attendees().append();
    // Guard 1 already has a row, so the new row is dropped and the cursor goes to the existing
    // one. ds::Abort tells the caller that the row being typed into is gone.
    EXPECT_THROW(typeText(attendees(), "SYAIN_ID", u"0001"_s), ds::Abort);
    EXPECT_EQ(attendees().recordCount(), 2);
    EXPECT_EQ(v(attendees(), "SYAIN_ID").toString(), K(1));
    // A key no guard has is dropped on post without a message.
    Msg::Script s;
    attendees().append();
    attendees().fieldByName(u"SYAIN_ID"_s).setValue(K(99));
    // The value was set directly, so the entry rules did not look the guard up and the check on
    // post is what catches it.
    EXPECT_THROW(attendees().post(), ds::Abort);
    EXPECT_EQ(attendees().recordCount(), 2);
    EXPECT_TRUE(s.records.isEmpty());
}

// The hours summary: each row's totals, and the totals of every column over the rows.
TEST_F(Records, HoursSummaryTotalsEveryColumn)
{
    addGuard(3, u"0003"_s, u"見本　三郎"_s, u"みほん"_s);
    addGuard(4, u"0004"_s, u"見本　四郎"_s, u"みほん"_s);
    addGuard(5, u"0005"_s, u"見本　五郎"_s, u"みほん"_s);
    // SHINNIN1, SHINNIN2, GENNIN1, GENNIN2 per guard.
    const QMap<QString, QList<QVariant>> hours{
        {K(1), {{}, 2, 3, {}}},
        {K(2), {4, 1.5, 3, {}}},
        {K(3), {4, {}, 0, 2.5}},
        {K(4), {0, {}, {}, {}}},
        {K(5), {0.3333, 0.3333, 0.3334, {}}},
    };
    ds::ClientDataSet &sum = kyoiku->CDS_KYOIKU_J_SYUKEI;
    sum.open();
    // One row per guard, though no training is stored: two guards from the set-up and the three
    // added above.
    ASSERT_EQ(sum.recordCount(), 5);
    const char *columns[] = {"SHINNIN1", "SHINNIN2", "GENNIN1", "GENNIN2"};
    for (sum.first(); !sum.eof(); sum.next()) {
        // The hours are looked up by the row's key, so the test does not depend on the order of
        // the summary.
        const QList<QVariant> h = hours.value(v(sum, "SYAIN_ID").toString());
        sum.edit();
        for (int i = 0; i < 4; ++i) sum.fieldByName(QString::fromLatin1(columns[i])).setValue(h.at(i));
        sum.post();
    }
    // Nulls count as nothing in the columns: SHINNIN1 is 4 + 4 + 0 + 0.3333 = 8.3333. The last
    // three are the sums of the row totals, 12.1666 + 8.8334 = 21.
    const std::pair<const char *, double> totals[] = {
        {"SUM_SHINNIN1", 8.3333}, {"SUM_SHINNIN2", 3.8333}, {"SUM_GENNIN1", 6.3334}, {"SUM_GENNIN2", 2.5},
        {"SUM_SUM_SHINNIN", 12.1666}, {"SUM_SUM_GENNIN", 8.8334}, {"SUM_SUM_JIKAN", 21},
    };
    for (const auto &[field, total] : totals) {
        SCOPED_TRACE(field);
        EXPECT_NEAR(v(sum, field).toDouble(), total, 1e-9);
    }
    // A row's totals follow its hours at once.
    sum.first();
    sum.edit();
    // This row had no GENNIN2, so 1 hour raises the overall total from 21 to 22 without the
    // summary being opened again.
    sum.fieldByName(u"GENNIN2"_s).setValue(1);
    sum.post();
    EXPECT_NEAR(v(sum, "SUM_SUM_JIKAN").toDouble(), 22, 1e-9);
}

TEST_F(Records, AttendeePickerOffersGuardsStillEmployedOnTheDate)
{
    // The two guards leave on 11 May and 10 May, and the record is held on 10 May. The leaving
    // date has to be later than the training day, so the one leaving that same day is not offered.
    addGuard(3, u"0003"_s, u"退職　一"_s, u"たいしょく"_s, K(1), at(2024, 5, 11));
    addGuard(4, u"0004"_s, u"退職　二"_s, u"たいしょく"_s, K(1), at(2024, 5, 10));
    newRecord();
    attendees().append();
    Msg::Script s;
    QStringList listed;
    s.dialog([&](QDialog *d) {
        listed = column(static_cast<PickerDialog *>(d)->list(), "SYAIN_CD");
        return int(QDialog::Rejected);
    });
    // Cancelled on the new attendee holding nothing: the line stays as it was.
    EXPECT_NO_THROW(typeText(attendees(), "SYAIN_ID", u"000"_s));
    EXPECT_EQ(attendees().state(), ds::DataSetState::Insert);
    EXPECT_TRUE(attendees().fieldByName(u"SYAIN_ID"_s).isNull());
    attendees().cancel();
    EXPECT_EQ(attendees().recordCount(), 0);
    EXPECT_TRUE(listed.contains(u"0003"_s));
    EXPECT_FALSE(listed.contains(u"0004"_s));
}

TEST_F(Records, SiteCopy)
{
    exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('0000000001', 'C1', 'A社', '0000000009')"_s);
    exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID)"
           " VALUES ('0000000001', 'G1', 'B現場', '0000000001', '0000000002', '0000000001')"_s);
    ds::ClientDataSet &g = kyoiku->CDS_SHIDO_J;
    g.setParam(u"SHIDO_J_ID"_s, QString());
    g.open();
    g.append();
    // Stands for a value entered beforehand. The site's customer has an affiliation of its own,
    // and choosing or clearing the site must not write over this field.
    g.fieldByName(u"C_SYOZOKU_ID"_s).setValue(u"X"_s);
    g.fieldByName(u"GENBA_ID"_s).setValue(K(1));
    EXPECT_EQ(v(g, "CUST_ID").toString(), K(1));
    EXPECT_EQ(v(g, "BASYO_ID").toString(), K(2));
    EXPECT_EQ(v(g, "G_SYOZOKU_ID").toString(), K(1));
    EXPECT_EQ(v(g, "GENBA_CD").toString(), u"G1"_s);
    EXPECT_EQ(v(g, "GENBA_NAME").toString(), u"B現場"_s);
    // The place is built from the customer's name, a line break and the site's name. Clearing the
    // site rebuilds it from two missing names, which leaves the line break alone.
    EXPECT_EQ(v(g, "SHIDO_BASYO").toString(), u"A社\r\nB現場"_s);
    g.fieldByName(u"GENBA_ID"_s).clear();
    for (const char *f : {"CUST_ID", "BASYO_ID", "G_SYOZOKU_ID", "GENBA_CD", "GENBA_NAME"}) EXPECT_TRUE(v(g, f).isNull()) << f;
    EXPECT_EQ(v(g, "SHIDO_BASYO").toString(), u"\r\n"_s);
    EXPECT_EQ(v(g, "C_SYOZOKU_ID").toString(), u"X"_s);

    ds::ClientDataSet &p = kyoiku->CDS_SHIDO_K;
    p.setParam(u"SHIDO_K_ID"_s, QString());
    p.open();
    p.append();
    // On a plan, choosing a site still fills the site's name but leaves the place text as entered,
    // unlike on a record.
    p.fieldByName(u"SHIDO_BASYO"_s).setValue(u"そのまま"_s);
    p.fieldByName(u"GENBA_ID"_s).setValue(K(1));
    EXPECT_EQ(v(p, "SHIDO_BASYO").toString(), u"そのまま"_s);
    EXPECT_EQ(v(p, "GENBA_NAME").toString(), u"B現場"_s);

    // Names of 200 bytes each: 400 bytes ending on a whole character.
    exec(u"UPDATE T_CUSTMOR SET CUST_NAME = :N"_s, {{u"N"_s, QString(100, QChar(0x6F22))}});
    exec(u"UPDATE T_GENBA SET GENBA_NAME = :N"_s, {{u"N"_s, QString(100, QChar(0x5B57))}});
    // The site was cleared above, so this is a real change and the longer names are read. In full
    // the text would be 200 + 2 + 200 = 402 bytes. Dropping the last kanji brings it to exactly
    // the limit of 400.
    g.fieldByName(u"GENBA_ID"_s).setValue(K(1));
    EXPECT_EQ(v(g, "SHIDO_BASYO").toString(), QString(100, QChar(0x6F22)) + u"\r\n"_s + QString(99, QChar(0x5B57)));
}

// ------------------------------------------------------------------ saves and deletes

TEST_F(Records, SaveWritesEverythingWithOneLogRowOrNothing)
{
    newRecord(QDate(2024, 5, 10), u"現任教育"_s);
    record().fieldByName(u"JISSHI_NAME"_s).setValue(u"現任教育（前期）"_s);
    addCourse(1, u"K01"_s, u"講習"_s, 0);
    for (int i = 0; i < 2; ++i) {
        lines().append();
        lines().fieldByName(u"KOSYU_ID"_s).setValue(K(1));
        lines().post();
    }
    for (int g : {1, 2}) {
        attendees().append();
        attendees().fieldByName(u"SYAIN_ID"_s).setValue(K(g));
        attendees().post();
    }
    // A failure while the attendees apply: a row already stored by someone else.
    const QString id = v(record(), "JISSHI_ID").toString();
    // Uses the new record's key together with guard 2, so the insert of that attendee collides
    // with a stored row.
    exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:J, '0000000002')"_s, {{u"J"_s, id}});
    EXPECT_FALSE(kyoiku->KYOIKU_J_COMMIT());
    // The failed save must close its own transaction, or the attempt further down would be turned
    // away for that reason alone.
    EXPECT_FALSE(dm->SQLC_DB.inTransaction());
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J"_s).toInt(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SUB"_s).toInt(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), 0);
    // One header, two lines and two attendees are still pending, so the same edits can be saved
    // again once the obstacle is gone.
    EXPECT_EQ(record().changeCount() + lines().changeCount() + attendees().changeCount(), 5);
    exec(u"DELETE FROM T_KYOIKU_J_SYAIN"_s);
    EXPECT_TRUE(kyoiku->KYOIKU_J_COMMIT());
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SUB"_s).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SYAIN"_s).toInt(), 2);
    // Just the successful save leaves a log row; the one of the failed attempt was rolled back
    // with the rest.
    EXPECT_EQ(readLog(QString()), u"教育実施|新規|現任教育（前期）"_s);

    // Renamed: "編集" with the old name.
    record().edit();
    record().fieldByName(u"JISSHI_NAME"_s).setValue(u"改名"_s);
    EXPECT_TRUE(kyoiku->KYOIKU_J_COMMIT());
    EXPECT_EQ(readLog(u"WHERE LOG_STATE = '編集'"_s), u"教育実施|編集|現任教育（前期）"_s);

    // Changed by another connection since it was read: nothing written.
    exec(u"UPDATE T_KYOIKU_J SET BIKOU = 'x'"_s);
    record().edit();
    record().fieldByName(u"JISSHI_NAME"_s).setValue(u"もう一度"_s);
    EXPECT_FALSE(kyoiku->KYOIKU_J_COMMIT());
    EXPECT_EQ(committed(u"SELECT JISSHI_NAME FROM T_KYOIKU_J"_s).toString(), u"改名"_s);

    // A transaction already open.
    dm->SQLC_DB.startTransaction();
    // Save and delete each need a transaction of their own. They return false instead of joining
    // one that is open, and leave it for its owner to end.
    EXPECT_FALSE(kyoiku->KYOIKU_J_COMMIT());
    EXPECT_FALSE(kyoiku->KYOIKU_J_DELETE(id));
    dm->SQLC_DB.rollback();
}

TEST_F(Records, OtherKindsLogTheirTexts)
{
    ds::ClientDataSet &plan = kyoiku->CDS_KYOIKU_K;
    plan.setParam(u"KEIKAKU_ID"_s, QString());
    plan.open();
    kyoiku->CDS_KYOIKU_K_SUB.open();
    plan.append();
    plan.fieldByName(u"KEIKAKU_NAME"_s).setValue(u"年間計画"_s);
    // The plan is still in the insert state here, so the commit has to post it before applying it.
    EXPECT_TRUE(kyoiku->KYOIKU_K_COMMIT());
    ds::ClientDataSet &gp = kyoiku->CDS_SHIDO_K;
    gp.open();
    kyoiku->CDS_SHIDO_K_SYAIN.open();
    gp.append();
    gp.fieldByName(u"TANTO_GYOMU"_s).setValue(u"出入管理"_s);
    EXPECT_TRUE(kyoiku->SHIDO_K_COMMIT());
    ds::ClientDataSet &gr = kyoiku->CDS_SHIDO_J;
    gr.open();
    kyoiku->CDS_SHIDO_J_SYAIN.open();
    gr.append();
    gr.fieldByName(u"SHIDO_DATE"_s).setValue(at(2024, 5, 10));
    EXPECT_TRUE(kyoiku->SHIDO_J_COMMIT());
    // The logged text depends on the kind: the plan's name, the guidance plan's TANTO_GYOMU, and
    // for a guidance record, which has no name here, its date written as year/month/day.
    EXPECT_EQ(readLog(QString()), u"教育計画|新規|年間計画;指導計画|新規|出入管理;指導実施|新規|2024/05/10"_s);
}

TEST_F(Records, DeleteRemovesTheRecordWithItsRows)
{
    const QString id = K(7);
    exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME) VALUES (:J, '削除する記録')"_s, {{u"J"_s, id}});
    for (int i = 1; i <= 3; ++i)
        exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID) VALUES (:J, :S)"_s, {{u"J"_s, id}, {u"S"_s, K(i)}});
    for (int i = 1; i <= 4; ++i)
        exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:J, :S)"_s, {{u"J"_s, id}, {u"S"_s, K(i)}});
    // Works from the key alone, with none of the three datasets opened in this test. The name for
    // the log has to be read before the row is deleted.
    EXPECT_TRUE(kyoiku->KYOIKU_J_DELETE(id));
    for (const char *t : {"T_KYOIKU_J", "T_KYOIKU_J_SUB", "T_KYOIKU_J_SYAIN"})
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(t)).toInt(), 0) << t;
    EXPECT_EQ(readLog(QString()), u"教育実施|削除|削除する記録"_s);
    // Gone meanwhile: true, a log row with an empty text.
    EXPECT_TRUE(kyoiku->KYOIKU_J_DELETE(id));
    EXPECT_EQ(readLog(u"WHERE BIKOU IS NULL OR BIKOU = ''"_s), u"教育実施|削除|"_s);
}

}
