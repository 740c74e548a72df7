// The editing chain of one control record: keys, typing rules, computed
// values and the completion of rows before post.

#include "KanseiFixture.h"

#include "control/KanseiRecords.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

#include <QApplication>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

using Kind = messages::Kind;

// The accessors return references into the shared control module, so a test edits the same data
// sets whose field and post handlers it checks. Typing helpers go through the field's text rules,
// while plain sets supply the starting values.
class Records : public KanseiFixture {
protected:
    ds::ClientDataSet &rec() { return kansei->CDS_KANSEI; }
    ds::ClientDataSet &rows() { return kansei->CDS_KANSEI_MEISAI; }
    ds::ClientDataSet &cars() { return kansei->CDS_KANSEI_HAISYA; }
};

TEST_F(Records, TablesAndKeyProceduresExist)
{
    for (const char *table : {"T_KANSEI", "T_KANSEI_MEISAI", "T_KANSEI_HAISYA"})
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'"_s.arg(QString::fromUtf8(table))), 1) << table;
    EXPECT_EQ(dm->NEW_KEY(u"STR_GET_KANSEI_ID"_s), u"0000000001"_s);
    EXPECT_EQ(dm->NEW_KEY(u"STR_GET_KANSEI_MEISAI_ID"_s), u"0000000001"_s);
    EXPECT_EQ(dm->NEW_KEY(u"STR_GET_HAISYA_ID"_s), u"0000000001"_s);
    // A new record takes its key at once.
    openRecord(QString());
    // STR_GET_KANSEI_ID already gave out 0000000001 above, so the new record must get 0000000002.
    // The key is there before any post, which lets dependent rows refer to it.
    rec().append();
    EXPECT_EQ(get(rec(), "KANSEI_ID").toString(), u"0000000002"_s);
}

// Each case starts with 7:00 in the field, so the three outcomes can be told apart: a new time
// replaces it, an empty mask clears it to null, and an impossible time leaves it and aborts with
// one error message.
TEST_F(Records, TimeTyping)
{
    struct Case {
        const char *text;
        bool truncate;
        QVariant stored;   // invalid: the old value stays, with the message
        bool refused;
    };
    const QDateTime old = typed(7, 0);
    // Blanks left in the mask are filled, not refused: " 8:3 :  " is read as 8:30:00, the lone 3
    // counting as tens of minutes. Truncation drops the 45 seconds of 8:30:45 but has no bearing
    // on the empty mask or on hour 25, which end the same way with it on or off.
    const Case cases[] = {
        {"8:30:45", true, typed(8, 30), false},
        {"8:30:45", false, typed(8, 30, 45), false},
        {" 8:3 :  ", false, typed(8, 30), false},
        {"  :  :  ", true, QVariant(), false},
        {"  :  :  ", false, QVariant(), false},
        {"25:00:00", true, old, true},
        {"25:00:00", false, old, true},
    };
    const QString record = addRecord(day(2024, 3, 1));
    openRecord(record);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        messagesShown().clear();
        // The case is captured by value because the hook stays installed in the data module after
        // this pass of the loop ends.
        dm->secondTruncation = [c] { return c.truncate; };
        rows().append();
        set(rows(), "JOBAN", old);
        if (c.refused) EXPECT_THROW(type(rows(), "JOBAN", QString::fromUtf8(c.text)), ds::Abort);
        else type(rows(), "JOBAN", QString::fromUtf8(c.text));
        EXPECT_EQ(get(rows(), "JOBAN"), c.stored);
        if (c.refused) {
            ASSERT_EQ(messagesShown().size(), 1);
            EXPECT_EQ(messagesShown().first().first, Kind::Error);
            EXPECT_EQ(messagesShown().first().second, u"入力した値は時刻として正しくありません。"_s);
        } else {
            EXPECT_TRUE(messagesShown().isEmpty());
        }
        // The row has no guard and could not be posted, so it is discarded; the next case then
        // appends to a data set that is back in browse state.
        rows().cancel();
    }
}

// Times are typed without regard to the record's day, and the post puts them on it. An end earlier
// than its start belongs to the next day: 22:00 to 6:00 on 1 March becomes 1 March 22:00 and 2
// March 6:00. Equal times stay on the same day here, although the planned hours of a record count
// them as a full 24. A missing time stays null and does not stop the other from being moved.
TEST_F(Records, PostingMovesTimesOntoTheRecordsDay)
{
    struct Case {
        const char *name;
        QVariant on, off;
        QVariant storedOn, storedOff;
    };
    const Case cases[] = {
        {"night", typed(22, 0), typed(6, 0), at(2024, 3, 1, 22, 0), at(2024, 3, 2, 6, 0)},
        {"equal", typed(9, 0), typed(9, 0), at(2024, 3, 1, 9, 0), at(2024, 3, 1, 9, 0)},
        {"on only", typed(8, 0), QVariant(), at(2024, 3, 1, 8, 0), QVariant()},
        {"off only", QVariant(), typed(17, 0), QVariant(), at(2024, 3, 1, 17, 0)},
        {"none", QVariant(), QVariant(), QVariant(), QVariant()},
    };
    const QString record = addRecord(day(2024, 3, 1));
    openRecord(record);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rows().append();
        set(rows(), "SYAIN_ID", Guard1);
        set(rows(), "JOBAN", c.on);
        set(rows(), "GEBAN", c.off);
        rows().post();
        EXPECT_EQ(get(rows(), "JOBAN"), c.storedOn);
        EXPECT_EQ(get(rows(), "GEBAN"), c.storedOff);
        EXPECT_EQ(get(rows(), "MEISAI_DATE"), QVariant(day(2024, 3, 1)));
        EXPECT_EQ(get(rows(), "KANSEI_ID").toString(), record);
        // The number differs for each pass because every new row draws another key, so only the
        // width of ten characters is checked.
        EXPECT_EQ(get(rows(), "MEISAI_ID").toString().size(), 10);

        // Vehicle rows follow the same day rule under other field names, so they run through the
        // same cases.
        cars().append();
        set(cars(), "SYARYO_ID", Vehicle1);
        set(cars(), "S_TIME", c.on);
        set(cars(), "E_TIME", c.off);
        cars().post();
        EXPECT_EQ(get(cars(), "S_TIME"), c.storedOn);
        EXPECT_EQ(get(cars(), "E_TIME"), c.storedOff);
        EXPECT_EQ(get(cars(), "HAISYA_DATE"), QVariant(day(2024, 3, 1)));
        EXPECT_EQ(get(cars(), "HAISYA_ID").toString().size(), 10);
    }
    // The check that follows reads the table by SQL, so the posted rows have to be written first.
    // Finding the night row by its start of 1 March 22:00 also proves that the start was stored
    // with its date.
    ASSERT_TRUE(kansei->KANSEI_COMMIT());
    EXPECT_EQ(committed(u"SELECT GEBAN FROM T_KANSEI_MEISAI WHERE JOBAN = :J"_s, {{"J", at(2024, 3, 1, 22, 0)}}),
              QVariant(at(2024, 3, 2, 6, 0)));
}

// KADO_JIKAN holds hours with a fraction, so 8:30 to 17:00 gives 8.5. An end before the start runs
// past midnight, 22:00 to 6:00 being 8 hours, and equal times mean 24 hours, not 0.
TEST_F(Records, PlannedHours)
{
    struct Case {
        QVariant on, off;
        QVariant hours;
    };
    const Case cases[] = {
        {typed(9, 0), typed(9, 0), 24.0},
        {typed(22, 0), typed(6, 0), 8.0},
        {typed(8, 30), typed(17, 0), 8.5},
        {typed(8, 30), QVariant(), QVariant()},
    };
    openRecord(addRecord(day(2024, 3, 1)));
    rec().edit();
    // The record stays in edit throughout, so the hours must follow each change of the two times
    // without a post. The last case comes after 8.5 hours and must end in null, which shows that
    // removing the end clears the earlier result.
    for (const Case &c : cases) {
        set(rec(), "JOBAN", c.on);
        set(rec(), "GEBAN", c.off);
        EXPECT_EQ(get(rec(), "KADO_JIKAN"), c.hours) << c.on.toString().toStdString();
    }
}

// The new SORT_ID is one more than that of the row standing last in the order now in force, not
// one more than the largest. Changing the order of the rows therefore changes the number a new row
// gets.
TEST_F(Records, NewRowSortsAfterTheLastRowInThePresentOrder)
{
    struct Case {
        const char *name;
        QList<int> sortIds;    // in the order the rows are added
        const char *index;     // "" keeps the query's order
        int expected;
    };
    // Keys rise in the order the rows are added. With 5, 1, 2 sorted by MEISAI_ID the last row
    // holds 2, so the new row gets 3 and not 6; with no rows the count starts at 1.
    const Case cases[] = {
        {"by SORT_ID", {1, 2, 5}, "", 6},
        {"by key: the last is not the largest", {5, 1, 2}, "MEISAI_ID", 3},
        {"empty record", {}, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString record = addRecord(day(2024, 3, 1));
        for (int id : c.sortIds) addGuard(record, Guard1, day(2024, 3, 1), id);
        openRecord(record);
        // The order has to be set before the append, since the number is taken from the row that
        // is last at that time.
        if (*c.index) rows().setIndexFieldNames(QString::fromUtf8(c.index));
        rows().append();
        set(rows(), "SYAIN_ID", Guard2);
        rows().post();
        EXPECT_EQ(get(rows(), "SORT_ID").toInt(), c.expected);
        EXPECT_EQ(get(rows(), "SYAIN_ID").toString(), Guard2);   // the posted row stays current
    }
}

// Age counts completed years. The two days lie on either side of the birthday: 2024 less 1990 is
// 34 on both, yet 1 April must still give 33. A guard without a birth date gets null, not 0.
TEST_F(Records, AgeOfTheGuard)
{
    sql(u"UPDATE T_SYAIN SET BIRTH = NULL WHERE SYAIN_ID = '%1'"_s.arg(Guard2));
    // The birth date was cleared directly in the table, so the lookup data has to be read again
    // before the ages are worked out from it.
    lookup->Master_Refresh();
    const QString record = addRecord(day(2024, 3, 1));
    addGuard(record, Guard1, day(2024, 3, 1), 1);
    addGuard(record, Guard2, day(2024, 3, 1), 2);
    struct Case {
        QDate today;
        QVariant born1990, noBirth;
    };
    const Case cases[] = {{QDate(2024, 4, 1), qint64(33), QVariant()}, {QDate(2024, 4, 2), qint64(34), QVariant()}};
    for (const Case &c : cases) {
        // The day is set before the record is opened, so its rows are loaded with that day in
        // force.
        today = c.today;
        openRecord(record);
        ASSERT_TRUE(rows().locate(u"SYAIN_ID"_s, Guard1));
        EXPECT_EQ(get(rows(), "AGE"), c.born1990) << c.today.toString().toStdString();
        ASSERT_TRUE(rows().locate(u"SYAIN_ID"_s, Guard2));
        EXPECT_EQ(get(rows(), "AGE"), c.noBirth);
    }
}

// A refused post throws Abort and leaves the data set in insert state, so the row is kept and can
// be completed. This is why the second attempt can fill in a guard on the same row without another
// append.
TEST_F(Records, RowsWithoutGuardOrVehicleAreRefused)
{
    openRecord(addRecord(day(2024, 3, 1)));
    rows().append();
    EXPECT_THROW(rows().post(), ds::Abort);
    EXPECT_EQ(rows().state(), ds::DataSetState::Insert);
    // A guard key the lookup does not know is no guard either.
    set(rows(), "SYAIN_ID", u"0000009999"_s);
    EXPECT_THROW(rows().post(), ds::Abort);
    EXPECT_EQ(rows().state(), ds::DataSetState::Insert);

    cars().append();
    EXPECT_THROW(cars().post(), ds::Abort);
    EXPECT_EQ(cars().state(), ds::DataSetState::Insert);

    // The whole list is compared, so each refused post must give exactly one warning, in this
    // order, and nothing else may be shown. The unknown guard key gets the same text as the
    // missing one.
    const QList<QPair<Kind, QString>> expected{{Kind::Warning, u"隊員を選択してください。"_s},
                                               {Kind::Warning, u"隊員を選択してください。"_s},
                                               {Kind::Warning, u"車両を選択してください。"_s}};
    EXPECT_EQ(messagesShown(), expected);
}

// A filled K_PATTERN_ID marks the row as having results. The refusal comes before the code is
// looked up: S2 is a valid guard, yet no picker opens, the old guard stays and one warning is
// shown.
TEST_F(Records, GuardOfARowWithResultsCannotBeChanged)
{
    const QString record = addRecord(day(2024, 3, 1));
    addGuard(record, Guard1, day(2024, 3, 1), 1);
    // The pattern is written before the record is opened, so the loaded row already carries it.
    sql(u"UPDATE T_KANSEI_MEISAI SET K_PATTERN_ID = '0000000001'"_s);
    openRecord(record);
    Msg::Script script;
    rows().edit();
    EXPECT_THROW(type(rows(), "SYAIN_ID", u"S2"_s), ds::Abort);
    EXPECT_EQ(get(rows(), "SYAIN_ID").toString(), Guard1);
    EXPECT_TRUE(script.records.isEmpty());   // no picker
    ASSERT_EQ(messagesShown().size(), 1);
    EXPECT_EQ(messagesShown().first(), qMakePair(Kind::Warning, u"実績入力されているので変更できません"_s));
}

// The record is confirmed before it is opened. The append is then stopped without a message, and
// the data set must return to browse state with no half-made row left in it.
TEST_F(Records, ConfirmedRecordTakesNoNewRow)
{
    const QString record = addRecord(day(2024, 3, 1));
    ASSERT_TRUE(kansei->KANSEI_GENBA_K_KAKUTEI(record, false));
    openRecord(record);
    EXPECT_THROW(rows().append(), ds::Abort);
    EXPECT_EQ(rows().state(), ds::DataSetState::Browse);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(messagesShown().isEmpty());
}

// A text outside a field's own words is stored as null without an abort, whereas a wrong time or
// date is refused and the old value kept. The match is exact: the full-width ＊ is kept, the plain
// * is not.
TEST_F(Records, FlagFieldsKeepOnlyTheirWords)
{
    struct Case {
        const char *field, *text;
        QVariant stored;
    };
    const Case cases[] = {
        {"Q_FLG", "メール", u"メール"_s}, {"Q_FLG", "直接", u"直接"_s}, {"Q_FLG", "x", QVariant()},
        {"A_FLG", "済", u"済"_s},         {"A_FLG", "未", QVariant()},
        {"MINARAI_FLG", "＊", u"＊"_s},   {"MINARAI_FLG", "*", QVariant()},
        {"TYUSHI_FLG", "中止", u"中止"_s}, {"TYUSHI_FLG", "取消", QVariant()},
    };
    openRecord(addRecord(day(2024, 3, 1)));
    rows().append();
    // The field is filled before each case, so a null afterwards shows that the unknown text
    // cleared it and that it was not merely empty from the start.
    for (const Case &c : cases) {
        set(rows(), c.field, u"済"_s);
        type(rows(), c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(get(rows(), c.field), c.stored) << c.field << " " << c.text;
    }
}

// The key, client, site and day fields are filled by the append itself, before anything is typed.
// The start time is copied only when the setting is on; otherwise it stays null even though the
// record has one.
TEST_F(Records, NewRowsCopyTheRecord)
{
    const QString record = addRecord(day(2024, 3, 1));
    asOtherUser(u"UPDATE T_KANSEI SET JOBAN = :J, GEBAN = :G"_s, {{"J", at(2024, 3, 1, 8, 0)}, {"G", at(2024, 3, 1, 17, 0)}});
    for (bool copyTimes : {false, true}) {
        kansei->SetKANSEI_SUB_TIME_COPY(copyTimes);
        openRecord(record);
        rows().append();
        for (const char *f : {"KANSEI_ID", "CUST_ID", "C_SYOZOKU_ID", "BASYO_ID", "GENBA_ID", "G_SYOZOKU_ID"})
            EXPECT_EQ(get(rows(), f), get(rec(), f)) << f;
        EXPECT_EQ(get(rows(), "MEISAI_DATE"), QVariant(day(2024, 3, 1)));
        EXPECT_EQ(get(rows(), "JOBAN"), copyTimes ? QVariant(at(2024, 3, 1, 8, 0)) : QVariant());
        rows().cancel();
    }
}

// The fields store keys, while the user types and sees codes: "c1" stores the client's key and
// shows C1. The steps build on each other, as the site and date entered in the record are what the
// placement picker is told at the end.
TEST_F(Records, CodeTyping)
{
    openRecord(QString());
    rec().append();
    {
        // Lower case is searched in upper case; an exact first match is taken at once.
        Msg::Script script;
        type(rec(), "CUST_ID", u"c1"_s);
        EXPECT_EQ(get(rec(), "CUST_ID").toString(), Client);
        EXPECT_EQ(get(rec(), "C_SYOZOKU_ID").toString(), Category);
        EXPECT_EQ(rec().fieldByName(u"CUST_ID"_s).displayText(), u"C1"_s);
        EXPECT_TRUE(script.records.isEmpty());
    }
    {
        // No exact match: the picker opens with the text; a choice is stored.
        Msg::Script script;
        QString searched;
        // The handler runs while the picker is open, inside the typing call below, so the searched
        // text is already filled when that call returns.
        script.dialog([&searched](QDialog *d) {
            auto *p = qobject_cast<PickerDialog *>(d);
            searched = p->E_ID->text();
            p->Choose();
            return d->result();
        });
        set(rec(), "YOTEI_SU", QVariant());
        type(rec(), "GENBA_ID", u"g"_s);
        EXPECT_EQ(searched, u"G"_s);
        EXPECT_EQ(get(rec(), "GENBA_ID").toString(), Site);
        // The site change fills the copies and the planned count while it is empty.
        EXPECT_EQ(get(rec(), "GENBA_CD").toString(), u"G1"_s);
        EXPECT_EQ(get(rec(), "GENBA_NAME").toString(), u"駅前工事"_s);
        EXPECT_EQ(get(rec(), "TOKUTEI_FLG").toString(), u"特"_s);
        EXPECT_EQ(get(rec(), "BASYO_ID").toString(), Destination);
        EXPECT_EQ(get(rec(), "G_SYOZOKU_ID").toString(), WorkCategory);
        EXPECT_EQ(get(rec(), "YOTEI_SU").toInt(), 3);
        EXPECT_EQ(rec().fieldByName(u"GENBA_ID"_s).displayText(), u"G1"_s);
    }
    // A planned count already there stays.
    set(rec(), "YOTEI_SU", 5);
    // The change handler is called directly to repeat the site's effect without a new code. It
    // would fill in 3 if the count were empty, but must leave the 5 alone.
    kansei::CDS_KANSEIGENBA_IDChange(*kansei, rec().fieldByName(u"GENBA_ID"_s));
    EXPECT_EQ(get(rec(), "YOTEI_SU").toInt(), 5);
    set(rec(), "KANSEI_DATE", day(2024, 3, 1));
    // The record is posted with its date before vehicles and guards are added, since their rows
    // take their day from it.
    rec().post();

    // Vehicles: "V1" is the first row and exactly the code; "V" opens the picker, cancelled.
    cars().append();
    {
        Msg::Script script;
        type(cars(), "SYARYO_ID", u"v1"_s);
        EXPECT_EQ(get(cars(), "SYARYO_ID").toString(), Vehicle1);
        EXPECT_TRUE(script.records.isEmpty());
    }
    {
        Msg::Script script;
        script.dialog([](QDialog *d) { d->reject(); return d->result(); });
        type(cars(), "SYARYO_ID", u"v"_s);
        EXPECT_EQ(get(cars(), "SYARYO_ID").toString(), Vehicle1);   // left without a choice: kept
        EXPECT_EQ(script.records.size(), 1);
    }

    // Guards: the code among the listed guards is taken at once; the row
    // takes the guard's affiliation and trainee mark.
    rows().append();
    {
        Msg::Script script;
        type(rows(), "SYAIN_ID", u"s3"_s);
        EXPECT_EQ(get(rows(), "SYAIN_ID").toString(), Guard3);
        EXPECT_EQ(get(rows(), "SYOZOKU_ID").toString(), u"0000000001"_s);
        EXPECT_EQ(get(rows(), "MINARAI_FLG").toString(), u"＊"_s);
        EXPECT_EQ(rows().fieldByName(u"SYAIN_ID"_s).displayText(), u"S3"_s);
        EXPECT_TRUE(script.records.isEmpty());
        // Emptying the code removes the guard and also the trainee mark that came with it, so the
        // next guard does not inherit it.
        type(rows(), "SYAIN_ID", QString());
        EXPECT_TRUE(get(rows(), "SYAIN_ID").isNull());
        EXPECT_TRUE(get(rows(), "MINARAI_FLG").isNull());
    }
    // A registered placement picker is given the record and the guards already on it.
    PlacementPickerContext seen;
    // The code arrives already in upper case, since "s2" has to match S2 here. The first member of
    // the answer decides whether the key counts: for S9 it is false, so the row stays without a
    // guard although a key is returned.
    kansei->placementPicker = [&seen](const PlacementPickerContext &c, const QString &code) {
        seen = c;
        return TypedCode{code == u"S2"_s, Guard2};
    };
    type(rows(), "SYAIN_ID", u"s2"_s);
    EXPECT_EQ(get(rows(), "SYAIN_ID").toString(), Guard2);
    // The row is posted before the next code is typed, so that its guard is among those reported
    // as used in the second call. That call overwrites the captured context, which is therefore
    // the one checked below.
    rows().post();
    rows().append();
    type(rows(), "SYAIN_ID", u"s9"_s);
    EXPECT_TRUE(get(rows(), "SYAIN_ID").isNull());
    EXPECT_EQ(seen.GENBA_ID, Site);
    EXPECT_EQ(seen.G_SYOZOKU_ID, WorkCategory);
    EXPECT_EQ(seen.KANSEI_DATE, day(2024, 3, 1));
    EXPECT_EQ(seen.caller, u"管制明細"_s);
    EXPECT_EQ(seen.usedSyainIds, u"'%1'"_s.arg(Guard2));
}

// The posted vehicle must be reported as used, in single quotes, together with the record's day,
// while the new row is still without one.
TEST_F(Records, VehiclePickerIsToldTheDayAndTheUsedVehicles)
{
    const QString record = addRecord(day(2024, 3, 1));
    openRecord(record);
    cars().append();
    set(cars(), "SYARYO_ID", Vehicle1);
    cars().post();
    QDateTime toldDay;
    QString toldIds;
    // This hook does not return the chosen key, as the placement hook does, but a picker that the
    // caller owns and searches with the typed code.
    kansei->vehiclePicker = [&](const QDateTime &d, const QString &ids) {
        toldDay = d;
        toldIds = ids;
        PickerDeclaration decl;
        decl.clientSize = QSize(400, 300);
        decl.minimumSize = QSize(200, 150);
        decl.list = &list->CDS_SYARYO_LIST;
        decl.table = u"T_SYARYO"_s;
        decl.keyField = u"SYARYO_ID"_s;
        decl.codeField = u"SYARYO_CD"_s;
        decl.searchColumns = {{u"コードNo"_s, u"SYARYO_CD"_s}};
        return std::make_unique<PickerDialog>(decl);
    };
    cars().append();
    Msg::Script script;
    type(cars(), "SYARYO_ID", u"V12"_s);
    EXPECT_EQ(get(cars(), "SYARYO_ID").toString(), Vehicle2);
    EXPECT_EQ(toldDay, day(2024, 3, 1));
    EXPECT_EQ(toldIds, u"'%1'"_s.arg(Vehicle1));
}

// The date is shown with its weekday, 1 March 2024 being a Friday, though it is typed without one.
// 30 February is refused with an abort and a message.
TEST_F(Records, DateTextThatIsNoDateKeepsTheDate)
{
    openRecord(QString());
    rec().append();
    type(rec(), "KANSEI_DATE", u"2024/03/01"_s);
    EXPECT_EQ(get(rec(), "KANSEI_DATE"), QVariant(day(2024, 3, 1)));
    EXPECT_EQ(rec().fieldByName(u"KANSEI_DATE"_s).displayText(), u"2024/03/01 (金)"_s);
    // Earlier messages are dropped so that the count of one below belongs to the refused date
    // alone.
    messagesShown().clear();
    EXPECT_THROW(type(rec(), "KANSEI_DATE", u"2024/02/30"_s), ds::Abort);
    EXPECT_EQ(get(rec(), "KANSEI_DATE"), QVariant(day(2024, 3, 1)));
    ASSERT_EQ(messagesShown().size(), 1);
    EXPECT_EQ(messagesShown().first().second, u"日付として認識できません。"_s);
}

}

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is read when the application object is built, so the variable must be set
    // before this line; a value already in the environment is respected. The object must also
    // exist before any test creates a widget, and it lives until all tests have run.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
