// The training record editor's record: new records, control records, copies, checks and totals.
#include "TrainingFixture.h"

#include "control/TDM_db_kansei.h"
#include "training/KyoikuRules.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the training record editor's three datasets (header, lines, attendees) and checks both
// what they hold in memory and what has reached the database. A test first puts them on one shared
// key with openNew() or openRecord(), then edits fields, then calls KYOIKU_J_TOTALS and after it
// KYOIKU_J_COMMIT, because the totals go into the header that the commit stores. Rows written with
// exec() do not pass through the datasets, which is how stored sources and another user's changes
// are staged. The placement rows of a control record live in a second data module, and
// KYOIKU_J_NEW receives just that record's key.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

class RecordEditing : public TrainingFixture {
protected:
    RecordEditing() : TrainingFixture(u"training-record-editing"_s) {}
    void SetUp() override
    {
        // The base set-up has to run first: the next line dereferences dm, and the guards and the
        // course below go in through the fixture's helpers.
        TrainingFixture::SetUp();
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        // Constructing the module must also register it in the global DM_db_kansei. The assert is
        // fatal, so no test data is added when that link is missing.
        ASSERT_EQ(DM_db_kansei, kansei.get());
        addGuard(1, u"0001"_s, u"見本　太郎"_s, u"みほん"_s);
        addGuard(2, u"0002"_s, u"見本　花子"_s, u"みほん"_s);
        addGuard(3, u"0003"_s, u"試験　一郎"_s, u"しけん"_s);
        addGuard(4, u"0004"_s, u"試験　二郎"_s, u"しけん"_s);
        // Category 0, no work category, and guard 1 as the default implementer. The source line in
        // sourceRecord() names guard 2 instead, so the copy test can tell a copied implementer
        // from the course's default.
        addCourse(1, u"K01"_s, u"救命講習"_s, 0, QVariant(), K(1));
    }
    void TearDown() override
    {
        // The module was built on a reference to *dm, so it is destroyed before the base class
        // takes its own objects down.
        kansei.reset();
        TrainingFixture::TearDown();
    }
    ds::ClientDataSet &record() { return kyoiku->CDS_KYOIKU_J; }
    ds::ClientDataSet &lines() { return kyoiku->CDS_KYOIKU_J_SUB; }
    ds::ClientDataSet &attendees() { return kyoiku->CDS_KYOIKU_J_SYAIN; }
    // Reads the dataset's current row, so the cursor has to be on the wanted row before the call.
    static QVariant v(ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).value(); }
    // Collects one column by row number through valueAt(), which leaves the cursor where it is and
    // gives the keys in the order the dataset shows them.
    static QStringList keys(ds::ClientDataSet &d, const char *field)
    {
        QStringList out;
        for (int r = 0; r < d.visibleRowCount(); ++r) out << d.valueAt(r, d.fieldByName(QString::fromLatin1(field))).toString();
        return out;
    }
    // The record's datasets opened on a key ("" for a new record), as the editor opens them.
    void openRecord(const QString &id)
    {
        for (ds::ClientDataSet *d : {&record(), &lines(), &attendees()}) {
            // The parameter is set while the dataset is closed, so the open that follows reads the
            // rows of the new key and edits left by an earlier case do not carry over.
            d->close();
            d->setParam(u"JISSHI_ID"_s, id);
            d->open();
        }
    }
    void openNew(const QDateTime &date, const QString &kanseiId = {}, ds::ClientDataSet *copy = nullptr,
                 const QDateTime &start = {}, const QDateTime &end = {})
    {
        openRecord(QString());
        // KYOIKU_J_NEW fills a row that already exists, so the append has to come first. The row
        // stays unposted afterwards, in the insert state.
        record().append();
        // The copy flag is derived from the pointer, so flag and source cannot disagree.
        kyoiku->KYOIKU_J_NEW({.jisshiDate = date, .kanseiId = kanseiId, .startTime = start, .endTime = end,
                              .copyFlg = copy != nullptr, .copySource = copy});
    }
    // A control record's placement rows (one per guard key, an empty key for a row without a guard), opened.
    void placements(const QString &kanseiId, const QStringList &guards)
    {
        // Row i gets the key K(101 + i) and the sort number i + 1: the fourth guard is stored as
        // row K(104) with sort number 4. An empty entry is written as NULL, not as an empty key.
        for (int i = 0; i < guards.size(); ++i)
            exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, SYAIN_ID, SORT_ID) VALUES (:K, :M, :S, :O)"_s,
                 {{u"K"_s, kanseiId}, {u"M"_s, K(101 + i)}, {u"S"_s, guards[i].isEmpty() ? QVariant() : guards[i]},
                  {u"O"_s, i + 1}});
        ds::ClientDataSet &m = kansei->CDS_KANSEI_MEISAI;
        // Reopened after the inserts, since a dataset that was already open would still show the
        // rows it read before.
        m.close();
        m.setParam(u"KANSEI_ID"_s, kanseiId);
        m.open();
    }
    // A stored record of 2023 with its lines L1 (course K01, hours 2, its own implementer name)
    // and L2 (no course, 1.5 hours, 9:00 to 10:30), attended by guards 2 and 4.
    QString sourceRecord()
    {
        const QString id = K(50);
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, NENDO, HANKI,"
               " SYOZOKU_ID, S_SYAIN_ID, JISSHI_BASYO, BIKOU) VALUES (:J, '救命講習会', '2023-06-01', '現任教育', 1,"
               " '0000000001', 2023, 2, '0000000001', '0000000001', '本社会議室', '年一回')"_s,
             {{u"J"_s, id}});
        // The hours of 2 and implementer 2 with a name of its own all differ from what course K01
        // would fill in for this kind of training.
        exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_ID, KOSYU_NAME, NAIYO, HOUHOU, JIKAN,"
               " J_SYAIN_ID, J_SYAIN_NAME) VALUES (:J, '0000000011', '0000000001', '救命講習', '心肺蘇生', '実技', 2,"
               " '0000000002', '消防署　講師')"_s,
             {{u"J"_s, id}});
        // This line has both times stored, so the copy test can show that they are dropped while
        // the 1.5 hours stay.
        exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN, S_TIME, E_TIME)"
               " VALUES (:J, '0000000012', '法令', 1.5, '2023-06-01 09:00', '2023-06-01 10:30')"_s,
             {{u"J"_s, id}});
        for (int g : {2, 4})
            exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:J, :S)"_s, {{u"J"_s, id}, {u"S"_s, K(g)}});
        ds::ClientDataSet &list = kyoiku->CDS_Q_KYOIKU_J;
        list.close();
        list.setCommandText(u"SELECT * FROM T_KYOIKU_J"_s);
        list.open();
        // The list is handed to KYOIKU_J_NEW as the copy source, so its cursor is placed on the
        // stored record first.
        EXPECT_TRUE(list.locate(u"JISSHI_ID"_s, id));
        return id;
    }

    std::unique_ptr<TDM_db_kansei> kansei;
};

// The year number changes on 1 April: 15 March 2025 still gives 2024, 1 April 2025 gives 2025.
// January belongs to the year before, so 20 January 2011 gives 2010. kyoiku::trainingYear follows
// a different calendar and must not be swapped with this one.
TEST(KyoikuRules, RecordYearTurnsInApril)
{
    const std::pair<QDate, int> cases[] = {{QDate(2025, 3, 15), 2024}, {QDate(2025, 4, 1), 2025},
                                           {QDate(2025, 1, 1), 2024},  {QDate(2011, 1, 20), 2010},
                                           {QDate(2025, 12, 31), 2025}};
    for (const auto &[held, year] : cases) EXPECT_EQ(kyoiku::recordYear(held), year) << qPrintable(held.toString());
}

TEST_F(RecordEditing, ANewRecordTakesItsDateYearAndKey)
{
    openNew(at(2025, 3, 15));
    EXPECT_EQ(record().state(), ds::DataSetState::Insert);
    EXPECT_EQ(v(record(), "JISSHI_DATE").toDateTime(), at(2025, 3, 15));
    // 15 March lies before the April turn, so the year is 2024 although the date is in 2025.
    EXPECT_EQ(v(record(), "NENDO").toInt(), 2024);
    // No record is stored yet, so the next free key is the first one.
    EXPECT_EQ(v(record(), "JISSHI_ID").toString(), K(1));
    EXPECT_TRUE(v(record(), "KANSEI_ID").isNull());
    EXPECT_TRUE(v(record(), "S_TIME").isNull());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(attendees().isEmpty());

}

TEST_F(RecordEditing, AControlRecordsPlacedGuardsAttendOnceInRowOrder)
{
    const QString kanseiId = K(70);
    // Guards A, B, A, C and a row without a guard.
    placements(kanseiId, {K(3), K(1), K(3), K(2), QString()});
    ds::ClientDataSet &m = kansei->CDS_KANSEI_MEISAI;
    // The cursor is parked on the third row so that the checks below can tell whether collecting
    // the guards put it back.
    m.moveTo(3);
    const QVariant current = v(m, "MEISAI_ID");

    openNew(at(2024, 5, 10), kanseiId, nullptr, at(2024, 5, 10, 8), at(2024, 5, 10, 17));
    // Five rows give three attendees: guard 3 stands in rows 1 and 3 and keeps his first place,
    // and the row without a guard adds nobody.
    EXPECT_EQ(keys(attendees(), "SYAIN_ID"), (QStringList{K(3), K(1), K(2)}));
    EXPECT_EQ(v(record(), "KANSEI_ID").toString(), kanseiId);
    EXPECT_EQ(v(record(), "S_TIME").toDateTime(), at(2024, 5, 10, 8));
    EXPECT_EQ(v(record(), "E_TIME").toDateTime(), at(2024, 5, 10, 17));
    // The placement dataset must be handed back as it was found: same row number, same row, and
    // its controls enabled again.
    EXPECT_EQ(m.recNo(), 3);
    EXPECT_EQ(v(m, "MEISAI_ID"), current);
    EXPECT_FALSE(m.controlsDisabled());

    record().fieldByName(u"JISSHI_NAME"_s).setValue(u"現任教育"_s);
    // Needed before the commit, because the attendee count that is read back as NINZU is written
    // into the header here.
    kyoiku->KYOIKU_J_TOTALS(0, QVariant());
    ASSERT_TRUE(kyoiku->KYOIKU_J_COMMIT());
    EXPECT_EQ(committed(u"SELECT NINZU FROM T_KYOIKU_J"_s).toInt(), 3);
    EXPECT_EQ(committed(u"SELECT KANSEI_ID FROM T_KYOIKU_J"_s).toString(), kanseiId);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SYAIN"_s).toInt(), 3);
}

TEST_F(RecordEditing, ACopyTakesTheHeaderTheLinesWithoutTimesAndTheAttendees)
{
    sourceRecord();
    openNew(at(2025, 6, 1), QString(), &kyoiku->CDS_Q_KYOIKU_J);
    EXPECT_EQ(v(record(), "JISSHI_DATE").toDateTime(), at(2025, 6, 1));
    // The year comes from the source record. Worked out from the new date, 1 June 2025, it would
    // be 2025.
    EXPECT_EQ(v(record(), "NENDO").toInt(), 2023);
    const std::pair<const char *, QVariant> header[] = {
        {"JISSHI_NAME", u"救命講習会"_s}, {"SHINNIN", u"現任教育"_s},     {"KUBUN_ID", 1},
        {"G_SYOZOKU_ID", K(1)},          {"HANKI", 2},                   {"SYOZOKU_ID", K(1)},
        {"S_SYAIN_ID", K(1)},            {"JISSHI_BASYO", u"本社会議室"_s}, {"BIKOU", u"年一回"_s}};
    // Both sides are compared as text, so a number matches whatever numeric type the column
    // returns.
    for (const auto &[field, value] : header) EXPECT_EQ(v(record(), field).toString(), value.toString()) << field;
    EXPECT_TRUE(v(record(), "KANSEI_ID").isNull());

    // The course's own hours (1 for this kind), implementer and name are overwritten by the source's.
    ASSERT_EQ(lines().recordCount(), 2);
    lines().first();
    EXPECT_EQ(v(lines(), "KOSYU_ID").toString(), K(1));
    EXPECT_EQ(v(lines(), "NAIYO").toString(), u"心肺蘇生"_s);
    EXPECT_DOUBLE_EQ(v(lines(), "JIKAN").toDouble(), 2);
    EXPECT_EQ(v(lines(), "J_SYAIN_ID").toString(), K(2));
    EXPECT_EQ(v(lines(), "J_SYAIN_NAME").toString(), u"消防署　講師"_s);
    lines().next();
    EXPECT_TRUE(v(lines(), "KOSYU_ID").isNull());
    EXPECT_EQ(v(lines(), "KOSYU_NAME").toString(), u"法令"_s);
    // The hours are copied as a value of their own: 9:00 to 10:30 is gone from the copy, yet 1.5
    // remains.
    EXPECT_DOUBLE_EQ(v(lines(), "JIKAN").toDouble(), 1.5);
    EXPECT_TRUE(v(lines(), "S_TIME").isNull());
    EXPECT_TRUE(v(lines(), "E_TIME").isNull());
    // The lines must carry the new record's key. With the source's key they would be saved as
    // further lines of the old record.
    EXPECT_NE(v(lines(), "JISSHI_ID").toString(), K(50));
    EXPECT_EQ(keys(attendees(), "SYAIN_ID"), (QStringList{K(2), K(4)}));

    // For a control record the attendees are the placed guards only.
    placements(K(70), {K(3)});
    openNew(at(2025, 6, 1), K(70), &kyoiku->CDS_Q_KYOIKU_J);
    // Just the attendees come from the placement here; the lines are still copied from the source
    // record.
    EXPECT_EQ(lines().recordCount(), 2);
    EXPECT_EQ(keys(attendees(), "SYAIN_ID"), QStringList{K(3)});

    // A copy from the plan list is not a record copy.
    kyoiku->CDS_Q_KYOIKU_K.open();
    openNew(at(2025, 6, 1), QString(), &kyoiku->CDS_Q_KYOIKU_K);
    EXPECT_TRUE(v(record(), "JISSHI_NAME").isNull());
    EXPECT_TRUE(lines().isEmpty());
}

// The check returns the first failure and stops: name, then kind, then work category. The first
// case lacks all three and reports the name alone. The work category is required for KUBUN_ID 1
// and not for 0, as the last two cases and the fourth show.
TEST_F(RecordEditing, ChecksInTheirOrder)
{
    const struct { QVariant name, kind, kubun, workCategory; const char *field; const char *message; } cases[] = {
        {{}, {}, 0, {}, "JISSHI_NAME", "実施名を入力して下さい。"},
        {u""_s, u"現任教育"_s, 0, {}, "JISSHI_NAME", "実施名を入力して下さい。"},
        {u"講習"_s, {}, 1, {}, "SHINNIN", "種別を選択して下さい。"},
        {u"講習"_s, u"現任教育"_s, 1, {}, "G_SYOZOKU_ID", "業務別教育の業務区分を選択して下さい。"},
        {u"講習"_s, u"現任教育"_s, 1, K(1), nullptr, nullptr},
        {u"講習"_s, u"現任教育"_s, 0, {}, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        openNew(at(2024, 5, 10));
        for (auto [field, value] : {std::pair{"JISSHI_NAME", c.name}, std::pair{"SHINNIN", c.kind},
                                    std::pair{"KUBUN_ID", c.kubun}, std::pair{"G_SYOZOKU_ID", c.workCategory}})
            record().fieldByName(QString::fromLatin1(field)).setValue(value);
        const std::optional<KyoikuJCheck> check = kyoiku->KYOIKU_J_CHECK();
        // A case without an expected field must return no result at all. The assert is fatal
        // because the comparisons below dereference the result.
        ASSERT_EQ(check.has_value(), c.field != nullptr) << c.name.toString().toStdString();
        if (!check) continue;
        EXPECT_EQ(check->field, QString::fromLatin1(c.field));
        EXPECT_EQ(check->message, QString::fromUtf8(c.message));
    }
}

TEST_F(RecordEditing, TotalsWrittenAtSave)
{
    // Lines without hours are skipped, so 1.5 + 2 + null gives 3.5. With no hours in any line the
    // total is null rather than 0. Three thirds entered as 0.3333, 0.3333 and 0.3334 add up to
    // exactly 1.
    const struct { QVariantList hours; int guards; QVariant jikan; int ninzu; } cases[] = {
        {{1.5, 2, QVariant()}, 3, 3.5, 3},
        {{}, 0, QVariant(), 0},
        {{QVariant(), QVariant()}, 1, QVariant(), 1},
        {{0.3333, 0.3333, 0.3334}, 1, 1.0, 1},
    };
    for (const auto &c : cases) {
        // The totals are read back without a WHERE clause, so the record of the case before has to
        // go first.
        exec(u"DELETE FROM T_KYOIKU_J"_s);
        openNew(at(2024, 5, 10));
        record().fieldByName(u"JISSHI_NAME"_s).setValue(u"講習"_s);
        for (const QVariant &h : c.hours) {
            lines().append();
            lines().fieldByName(u"KOSYU_ID"_s).setValue(K(1));   // a line holds its course
            // Set after the course, because choosing a course writes that course's own hours into
            // the line.
            lines().fieldByName(u"JIKAN"_s).setValue(h);
        }
        // The last attendee is still being edited: the totals post it.
        for (int g = 1; g <= c.guards; ++g) {
            attendees().append();
            attendees().fieldByName(u"SYAIN_ID"_s).setValue(K(g));
            if (g < c.guards) attendees().post();
        }
        kyoiku->KYOIKU_J_TOTALS(1, QVariant(u""_s));
        ASSERT_TRUE(kyoiku->KYOIKU_J_COMMIT());
        const QVariant jikan = committed(u"SELECT JIKAN FROM T_KYOIKU_J"_s);
        EXPECT_EQ(jikan.isNull(), c.jikan.isNull()) << c.hours.size();
        if (!c.jikan.isNull()) EXPECT_DOUBLE_EQ(jikan.toDouble(), c.jikan.toDouble());
        EXPECT_EQ(committed(u"SELECT NINZU FROM T_KYOIKU_J"_s).toInt(), c.ninzu);
        EXPECT_EQ(committed(u"SELECT KUBUN_ID FROM T_KYOIKU_J"_s).toInt(), 1);
        EXPECT_TRUE(committed(u"SELECT HANKI FROM T_KYOIKU_J"_s).isNull());
    }
    // The half is written as given; an attendee without a known guard is dropped, not counted.
    exec(u"DELETE FROM T_KYOIKU_J"_s);
    openNew(at(2024, 5, 10));
    attendees().append();
    attendees().fieldByName(u"SYAIN_ID"_s).setValue(K(99));
    // The pending attendee is posted from within this call. A direct post() of an unknown guard
    // raises ds::Abort, so the totals have to absorb that and go on to count 0.
    kyoiku->KYOIKU_J_TOTALS(0, 2);
    ASSERT_TRUE(kyoiku->KYOIKU_J_COMMIT());
    EXPECT_EQ(committed(u"SELECT HANKI FROM T_KYOIKU_J"_s).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT NINZU FROM T_KYOIKU_J"_s).toInt(), 0);
}

TEST_F(RecordEditing, AConflictKeepsEveryEditForASecondSave)
{
    const QString id = sourceRecord();
    openRecord(id);
    record().edit();
    record().fieldByName(u"JISSHI_NAME"_s).setValue(u"改名した講習会"_s);
    lines().append();
    lines().fieldByName(u"KOSYU_ID"_s).setValue(K(1));
    lines().fieldByName(u"KOSYU_NAME"_s).setValue(u"追加の講習"_s);
    attendees().append();
    attendees().fieldByName(u"SYAIN_ID"_s).setValue(K(1));
    // Changes the stored name after the editor has read it, so the row no longer matches the
    // values the save compares with.
    exec(u"UPDATE T_KYOIKU_J SET JISSHI_NAME = '他の端末' WHERE JISSHI_ID = :J"_s, {{u"J"_s, id}});

    // Two stored attendees and the new one make 3. The call is not repeated before the second
    // save, so that number has to survive the failed one.
    kyoiku->KYOIKU_J_TOTALS(1, 2);
    EXPECT_FALSE(kyoiku->KYOIKU_J_COMMIT());
    EXPECT_GT(record().changeCount(), 0);
    EXPECT_GT(lines().changeCount(), 0);
    EXPECT_GT(attendees().changeCount(), 0);
    // The header's conflict must undo the whole save: the added line is not stored and no log row
    // is left behind.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SUB"_s).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), 0);

    // Putting the old name back makes the stored row equal to what the editor read, so the same
    // pending edits now go through.
    exec(u"UPDATE T_KYOIKU_J SET JISSHI_NAME = '救命講習会' WHERE JISSHI_ID = :J"_s, {{u"J"_s, id}});
    ASSERT_TRUE(kyoiku->KYOIKU_J_COMMIT());
    EXPECT_EQ(committed(u"SELECT JISSHI_NAME FROM T_KYOIKU_J"_s).toString(), u"改名した講習会"_s);
    EXPECT_EQ(committed(u"SELECT NINZU FROM T_KYOIKU_J"_s).toInt(), 3);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SUB"_s).toInt(), 3);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SYAIN"_s).toInt(), 3);
    // One log row for two attempts, and its text is the name before the edit, not the new one.
    EXPECT_EQ(committed(u"SELECT LIST(LOG_STATE || '|' || BIKOU) FROM T_LOG"_s).toString(), u"編集|救命講習会"_s);
}

}
