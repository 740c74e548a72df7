// The training record editor.
#include "TrainingFixture.h"

#include "training/TF_kyoiku_j_sub.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "ui/PickerDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the record editor. editor() opens the dialog on the datasets of the shared kyoiku
// module, so a test types into record(), lines() and attendees() and the dialog works on the same
// rows. What has been saved is read with committed() from the database, which keeps edits still in
// memory apart from stored ones. As the datasets are shared, an editor has to be ended before the
// next one is opened.
class RecordEditor : public TrainingFixture {
protected:
    RecordEditor() : TrainingFixture(u"training-record-editor"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        addGuard(1, u"0001"_s, u"見本　太郎"_s, u"みほん"_s);
        addGuard(2, u"0002"_s, u"見本　花子"_s, u"みほん"_s);
    }
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    // The editor shown on a key ("" for a new record dated date).
    std::unique_ptr<TF_kyoiku_j_sub> editor(const QString &id, const QDateTime &date = {},
                                            ds::ClientDataSet *copy = nullptr)
    {
        // Key, date, copy source and mode are all set before show(). An empty id means a new
        // record and any other id an edit; a copy is a new record with a source dataset, so it is
        // called with an empty id too.
        auto d = std::make_unique<TF_kyoiku_j_sub>();
        d->SetJisshiId(id);
        if (date.isValid()) d->SetJisshiDate(date);
        if (copy) {
            d->SetCopyFlg(true);
            d->SetCopyDataSet(copy);
        }
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        d->show();
        return d;
    }
    // Appends and posts a row with a single field set; the other fields keep what the dataset
    // gives a new row.
    static void addRow(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        d.append();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
        d.post();
    }
    // A line of a course (a line holds its course) with its hours.
    void addLine(double hours)
    {
        // The course is stored with the first line, since a second insert under the same key would
        // clash. The flag starts false in each test because GoogleTest builds a new fixture object
        // for each.
        if (!m_course) addCourse(1, u"K01"_s, u"講習"_s, 0);
        m_course = true;
        lines().append();
        lines().fieldByName(u"KOSYU_ID"_s).setValue(K(1));
        lines().fieldByName(u"JIKAN"_s).setValue(hours);
        lines().post();
    }
    bool m_course = false;
    // Returns the texts shown during the commit. An empty list means that no message appeared.
    static QStringList commit(TF_kyoiku_j_sub &d)
    {
        Msg::Script s;
        d.A_COMMITExecute();
        return texts(s);
    }
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user. The signal is emitted by hand so that the dialog reacts as it does to a real choice.
    static void choose(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // A stored record of year 2023, second half, duty-specific, with one line and one attendee.
    QString storedRecord()
    {
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, NENDO,"
               " HANKI) VALUES ('0000000050', '施設警備研修', '2023-10-02', '現任教育', 1, '0000000001', 2023, 2)"_s);
        // This line has a name and hours but no course key, unlike the lines made by addLine().
        exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN) VALUES ('0000000050',"
               " '0000000901', '巡回', 2)"_s);
        exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000050', '0000000001')"_s);
        return K(50);
    }
    ds::ClientDataSet &record() { return kyoiku->CDS_KYOIKU_J; }
    ds::ClientDataSet &lines() { return kyoiku->CDS_KYOIKU_J_SUB; }
    ds::ClientDataSet &attendees() { return kyoiku->CDS_KYOIKU_J_SYAIN; }
};

// The commit checks the name, then the kind, then the work category, and stops at the first one
// missing. Each gap is filled only after its message has been seen, so a changed order of checks
// fails here.
TEST_F(RecordEditor, ANewRecordChecksInOrderAndSavesItsTotals)
{
    auto d = editor(QString(), day(2025, 3, 15));
    EXPECT_EQ(d->P_KUBUN->text(), u"新規"_s);
    // 15 March 2025 still belongs to the year 2024.
    EXPECT_EQ(d->SE_NENDO->value(), 2024);
    EXPECT_EQ(d->CB_KUBUN->currentText(), TF_kyoiku_j_sub::basicCategory());
    // The basic category has no work category, so the field is closed until another category is
    // chosen.
    EXPECT_FALSE(d->DBE_G_SYOZOKU_ID->isEnabled());
    EXPECT_TRUE(d->EditFlg());
    EXPECT_TRUE(d->A_KEIKAKU_READ->isEnabled());
    EXPECT_TRUE(d->A_PRINT->isEnabled());

    EXPECT_EQ(commit(*d), QStringList{u"実施名を入力して下さい。"_s});
    // A window gets keyboard focus only while it is active. Where the test window is not
    // activated, the focus check is passed over.
    EXPECT_TRUE(d->DBCB_JISSHI_NAME->hasFocus() || !d->isActiveWindow());
    set(record(), "JISSHI_NAME", u"業務別教育"_s);
    EXPECT_EQ(commit(*d), QStringList{u"種別を選択して下さい。"_s});
    set(record(), "SHINNIN", u"現任教育"_s);
    choose(d->CB_KUBUN, 1);
    EXPECT_TRUE(d->DBE_G_SYOZOKU_ID->isEnabled());
    EXPECT_EQ(commit(*d), QStringList{u"業務別教育の業務区分を選択して下さい。"_s});
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());

    set(record(), "G_SYOZOKU_ID", K(1));
    // Setting the key is enough for the name beside it to be looked up and shown.
    EXPECT_FALSE(d->DBE_G_SYOZOKU_NAME->text().isEmpty());
    // Index 1 is the second half and is stored as 2, the second value in the row checked below.
    choose(d->CB_HANKI, 1);
    for (double h : {1.5, 2.0}) addLine(h);
    addRow(attendees(), "SYAIN_ID", K(1));
    // An attendee still being entered is saved too.
    attendees().append();
    // The row is left unposted on purpose: the commit has to post it, which makes the head count
    // 2.
    attendees().fieldByName(u"SYAIN_ID"_s).setValue(K(2));
    EXPECT_TRUE(commit(*d).isEmpty());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_FALSE(d->EditFlg());
    EXPECT_FALSE(d->isVisible());
    // Read after the save, as the test did not choose the key of the new record.
    const QString id = record().fieldByName(u"JISSHI_ID"_s).asString();
    // The fields are joined into one text for a single comparison. In SQL a null in any of them
    // makes the whole text null, so a field that was not saved shows up too.
    const QVariant row = committed(u"SELECT NENDO || '|' || HANKI || '|' || KUBUN_ID || '|' || NINZU || '|'"
                                   " || G_SYOZOKU_ID FROM T_KYOIKU_J WHERE JISSHI_ID = '"_s
                                   + id + u"'"_s);
    EXPECT_EQ(row.toString(), u"2024|2|1|2|"_s + K(1));
    // The total comes from the lines: 1.5 + 2.0 = 3.5. No condition on the key is needed, since
    // this is the one record in the table.
    EXPECT_DOUBLE_EQ(committed(u"SELECT JIKAN FROM T_KYOIKU_J"_s).toDouble(), 3.5);
    // The three refused commits left no entry in the log; the one that saved wrote one.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '教育実施' AND LOG_STATE = '新規'"_s).toInt(), 1);
}

TEST_F(RecordEditor, ACopyShowsTheSourcesYearHalfAndCategory)
{
    storedRecord();
    ds::ClientDataSet &list = kyoiku->CDS_Q_KYOIKU_J;
    list.open();
    // The copy is taken from the row the list stands on, so the source has to be current before
    // the editor opens.
    ASSERT_TRUE(list.locate(u"JISSHI_ID"_s, K(50)));
    // The date given is in 2025 and the source is of 2023. The year must follow the source and the
    // date the argument, which tells the two apart.
    auto d = editor(QString(), day(2025, 6, 1), &list);
    EXPECT_EQ(d->SE_NENDO->value(), 2023);
    EXPECT_EQ(d->CB_HANKI->currentText(), u"後期"_s);
    EXPECT_EQ(d->CB_KUBUN->currentIndex(), 1);
    EXPECT_TRUE(d->DBE_G_SYOZOKU_ID->isEnabled());
    EXPECT_EQ(record().fieldByName(u"JISSHI_DATE"_s).value().toDateTime(), day(2025, 6, 1));
    EXPECT_EQ(lines().recordCount(), 1);
    EXPECT_EQ(attendees().recordCount(), 1);
    // Choosing the basic category empties the work category.
    choose(d->CB_KUBUN, 0);
    EXPECT_TRUE(record().fieldByName(u"G_SYOZOKU_ID"_s).isNull());
    EXPECT_FALSE(d->DBE_G_SYOZOKU_ID->isEnabled());
    // The change made by the choice is already posted; the record is not left in an edit state.
    EXPECT_EQ(record().state(), ds::DataSetState::Browse);
    d->CANCEL_SUB();
}

TEST_F(RecordEditor, DeleteQuestionsAndTheCancelQuestion)
{
    auto d = editor(storedRecord());
    // The delete goes by the grid that has the focus, and focus needs an active window.
    showActive(d.get());
    EXPECT_EQ(d->P_KUBUN->text(), u"修正"_s);
    // One delete action serves both grids; the grid decides the question and the dataset that
    // loses a row.
    const struct { DetailGrid *grid; ds::ClientDataSet *rows; const char *question; } cases[] = {
        {d->RxDBGrid1, &lines(), "選択している行を削除してよろしいですか？"},
        {d->RxDBGrid2, &attendees(), "選択している隊員を削除してよろしいですか？"},
    };
    for (const auto &c : cases) {
        c.grid->setFocus();
        ASSERT_TRUE(c.grid->hasFocus());
        {
            Msg::Script s;
            s.answer(Msg::No);
            d->A_DELETEExecute();
            EXPECT_EQ(texts(s), QStringList{QString::fromUtf8(c.question)});
            // No leaves the row in place, so the same row is there for the Yes below.
            EXPECT_EQ(c.rows->recordCount(), 1);
        }
        Msg::Script s;
        s.answer(Msg::Yes);
        d->A_DELETEExecute();
        // The row is gone from the dataset alone. The last check of this test still finds the line
        // in the database, because nothing was committed.
        EXPECT_EQ(c.rows->recordCount(), 0);
    }
    // Elsewhere F3 asks nothing.
    d->DBE_BIKOU->setFocus();
    {
        Msg::Script s;
        d->A_DELETEExecute();
        EXPECT_TRUE(s.records.isEmpty());
    }
    Msg::Script s;
    s.answer(Msg::No);
    d->A_CANCELExecute();
    ASSERT_EQ(s.records.size(), 1);
    // The question is written with CR LF and recorded with plain line feeds, so the expected text
    // is converted before comparing.
    EXPECT_EQ(s.records[0].text, EditDialog::cancelQuestionText().replace(u"\r\n"_s, u"\n"_s));
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SUB"_s).toInt(), 1);
}

TEST_F(RecordEditor, AConflictKeepsTheEditsAndTheCloseBoxAsks)
{
    const QString id = storedRecord();
    auto d = editor(id);
    // An editor counts as open for the dataset it works on; after d.reset() below the same
    // question must give false.
    EXPECT_TRUE(EditDialog::isOpenFor(record()));
    set(record(), "JISSHI_NAME", u"改名"_s);
    addLine(1);
    addRow(attendees(), "SYAIN_ID", K(2));
    // Changes the stored name behind the editor's back, as another terminal would. The row no
    // longer matches what the editor read, so its save must fail.
    exec(u"UPDATE T_KYOIKU_J SET JISSHI_NAME = '他の端末' WHERE JISSHI_ID = '0000000050'"_s);
    const QString conflict = EditDialog::conflictText().replace(u"\r\n"_s, u"\n"_s);
    EXPECT_EQ(commit(*d), QStringList{conflict});
    EXPECT_TRUE(d->isVisible());
    // The failed save must not cost the user his work: the new name, the added line and the added
    // attendee are still there.
    EXPECT_EQ(record().fieldByName(u"JISSHI_NAME"_s).asString(), u"改名"_s);
    EXPECT_EQ(lines().recordCount(), 2);
    EXPECT_EQ(attendees().recordCount(), 2);

    // The close box asks; Yes with the save failing again shows the message and keeps the dialog.
    {
        Msg::Script s;
        // One answer, for the question whether to save. Yes starts the save, which meets the same
        // conflict, so the conflict text comes second.
        s.answer(Msg::Yes);
        d->close();
        EXPECT_EQ(texts(s), (QStringList{u"内容を保存しますか？"_s, conflict}));
        EXPECT_TRUE(d->isVisible());
    }
    // Puts back the name the editor had read. The stored row matches again and the edits kept from
    // before can be saved without reloading.
    exec(u"UPDATE T_KYOIKU_J SET JISSHI_NAME = '施設警備研修' WHERE JISSHI_ID = '0000000050'"_s);
    EXPECT_EQ(commit(*d), QStringList());
    EXPECT_EQ(committed(u"SELECT JISSHI_NAME || '|' || NINZU FROM T_KYOIKU_J"_s).toString(), u"改名|2"_s);
    // The stored line of 2 hours and the added one of 1 make 3; the head count of 2 is made up in
    // the same way.
    EXPECT_DOUBLE_EQ(committed(u"SELECT JIKAN FROM T_KYOIKU_J"_s).toDouble(), 3);
    // Two saves failed and one went through, and the log holds one entry: a failed save leaves
    // none behind.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), 1);
    // The first editor has to be gone before another is opened on the same datasets.
    d.reset();
    EXPECT_FALSE(EditDialog::isOpenFor(record()));

    // An untouched record asks too; Cancel keeps it open.
    auto e = editor(id);
    Msg::Script s;
    s.answer(Msg::Cancel);
    e->close();
    EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
    EXPECT_TRUE(e->isVisible());
    e->CANCEL_SUB();
}

}

namespace {

// An unknown code typed over an attendee, the guard picker cancelled: the
// attendee keeps his guard, and the first 登録 saves the record with him.
TEST_F(RecordEditor, TheFirstSaveAfterAnAttendeeWentGoesThrough)
{
    const QString id = storedRecord();
    // A second attendee, so that a lost row would show in the count.
    exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000050', '0000000002')"_s);
    auto d = editor(id);
    showActive(d.get());
    ASSERT_EQ(attendees().recordCount(), 2);
    DetailGrid *g = d->RxDBGrid2;
    g->setFocus();
    // Selects the code cell of the first attendee. The next line makes sure that the dataset moved
    // to the same row, K(1).
    g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"SYAIN_ID"_s)));
    ASSERT_EQ(attendees().fieldByName(u"SYAIN_ID"_s).asString(), K(1));
    {
        Msg::Script s;
        // Plays the user who cancels the guard picker.
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        QTest::keyClicks(g, u"9"_s);   // opens the editor
        // The first key opened a cell editor that now has the focus, so the remaining digits go
        // there and make 9999, a code no guard has.
        QTest::keyClicks(QApplication::focusWidget(), u"999"_s);
        // Return ends the entry and brings up the picker while the key is being handled, which is
        // why the script had to be in place before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(s.records.size(), 1);
    }
    EXPECT_EQ(attendees().recordCount(), 2);
    EXPECT_EQ(attendees().fieldByName(u"SYAIN_ID"_s).asString(), K(1));
    Msg::Script s;
    // A real click on the button and a single one: the save must not be used up by leftovers of
    // the cancelled entry.
    QTest::mouseClick(d->BB_COMMIT, Qt::LeftButton);
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SYAIN"_s).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT NINZU FROM T_KYOIKU_J"_s).toInt(), 2);
}

TEST_F(RecordEditor, PickersOfTheLinesAndAttendees)
{
    // The last argument is the same day as the record's date below, and the guard picker must
    // leave this guard out.
    addGuard(3, u"0003"_s, u"退職　三郎"_s, u"たいしょく"_s, K(1), day(2024, 5, 10));
    // One course without a work category and two of category 1 that differ in it, so the picker's
    // list shows which conditions were applied.
    addCourse(1, u"K01"_s, u"基本"_s, 0);
    addCourse(2, u"K02"_s, u"施設"_s, 1, K(1));
    addCourse(3, u"K03"_s, u"交通"_s, 1, K(2));
    auto d = editor(QString(), day(2024, 5, 10));
    // Makes a handler for a picker: it notes the codes offered, then rejects if key is empty or
    // chooses key. listed is held by reference and must outlive the handler. The cast is
    // unchecked, so the handler may be used only where a PickerDialog comes up.
    const auto pick = [](QStringList &listed, const char *codeField, const QString &key) {
        return [&listed, codeField, key](QDialog *dialog) {
            auto *p = static_cast<PickerDialog *>(dialog);
            listed = column(p->list(), codeField);
            if (key.isEmpty()) return int(QDialog::Rejected);
            p->OkFlg = true;
            p->SelectId = key;
            return int(QDialog::Accepted);
        };
    };

    // "追加 ［F1］": guards employed on the record's date, each once.
    QStringList listed;
    // The same guard is chosen twice; the second time must not add a row.
    for (int i = 0; i < 2; ++i) {
        Msg::Script s;
        s.dialog(pick(listed, "SYAIN_CD", K(1)));
        d->A_SYAIN_INSERTExecute();
        EXPECT_TRUE(listed.contains(u"0002"_s));
        EXPECT_FALSE(listed.contains(u"0003"_s));
        EXPECT_EQ(attendees().recordCount(), 1);
    }
    // The attendee button choosing a guard listed already: the row being entered goes.
    {
        // Leaves a new row open while the picker chooses K(1), who is already listed. The open row
        // is dropped and the list ends on the existing one.
        attendees().append();
        Msg::Script s;
        s.dialog(pick(listed, "SYAIN_CD", K(1)));
        emit d->RxDBGrid2->pickRequested();
        EXPECT_EQ(attendees().recordCount(), 1);
        EXPECT_EQ(attendees().state(), ds::DataSetState::Browse);
        EXPECT_EQ(attendees().fieldByName(u"SYAIN_ID"_s).asString(), K(1));
    }

    // The course button offers the courses of the record's category and work category.
    lines().append();
    d->RxDBGrid1->setCurrentIndex(d->RxDBGrid1->model()->index(0, 0));
    // What the button offers depends on the current column, so the course column has to be current
    // first.
    ASSERT_EQ(d->RxDBGrid1->currentField(), u"KOSYU_ID"_s);
    {
        Msg::Script s;
        s.dialog(pick(listed, "KOSYU_CD", QString()));
        emit d->RxDBGrid1->pickRequested();
        // The new record is of the basic category, which leaves K01 alone. The empty key rejects
        // the picker, and the line stays open for the next choice.
        EXPECT_EQ(listed, QStringList{u"K01"_s});
    }
    choose(d->CB_KUBUN, 1);
    set(record(), "G_SYOZOKU_ID", K(1));
    set(record(), "SHINNIN", u"新任教育（特例）"_s);
    // Selects the course cell again after the record's category, work category and kind were
    // changed.
    d->RxDBGrid1->setCurrentIndex(d->RxDBGrid1->model()->index(0, 0));
    Msg::Script s;
    s.dialog(pick(listed, "KOSYU_CD", K(2)));
    emit d->RxDBGrid1->pickRequested();
    // K03 is of the same category but has another work category, so it must not be offered.
    EXPECT_EQ(listed, QStringList{u"K02"_s});
    EXPECT_EQ(lines().fieldByName(u"KOSYU_ID"_s).asString(), K(2));
    // Choosing the course fills in the hours as well, 2 here, without anything being typed.
    EXPECT_DOUBLE_EQ(lines().fieldByName(u"JIKAN"_s).asFloat(), 2);

    // "実施者" is read-only on a line with an implementer, typed on one without.
    lines().post();
    // A second line, row 1 in the checks below, with a name but no course key.
    addRow(lines(), "KOSYU_NAME", u"外部講習"_s);
    set(lines(), "J_SYAIN_ID", K(1));
    lines().post();
    EXPECT_TRUE(d->RxDBGrid1->isReadOnlyCell(1, u"J_SYAIN_NAME"_s));
    set(lines(), "J_SYAIN_ID", QVariant());
    // The null takes the implementer off the line, and the name cell must open for typing again.
    lines().post();
    EXPECT_FALSE(d->RxDBGrid1->isReadOnlyCell(1, u"J_SYAIN_NAME"_s));
    EXPECT_TRUE(d->RxDBGrid1->isReadOnlyCell(1, u"KOSYU_NAME"_s));
    d->CANCEL_SUB();
}

}

// Hours computed from a line's times are read whole in their 40-pixel column.
TEST_F(RecordEditor, ComputedHoursAreReadWhole)
{
    auto d = editor(storedRecord());
    // Without a line there would be no cell to measure, so the test stops here.
    ASSERT_GT(lines().visibleRowCount(), 0);
    lines().first();
    lines().edit();
    // Date fields that hold just a time use 1899-12-30 as their day, the zero day of the OLE date
    // format. Both times need the same day for their difference to be the hours worked.
    lines().fieldByName(u"S_TIME"_s).setValue(QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
    lines().fieldByName(u"E_TIME"_s).setValue(QDateTime(QDate(1899, 12, 30), QTime(12, 40)));
    lines().post();
    TMultiTitleRxDBGrid *g = d->RxDBGrid1;
    const int column = g->ColumnOf(u"JIKAN"_s);
    ASSERT_GE(column, 0);
    const QString shown = g->model()->index(0, column).data().toString();
    // 12:00 to 12:40 is 40 minutes, and 40 / 60 shows as 0.6667. It replaces the stored 2 hours
    // when the line is posted.
    ASSERT_EQ(shown, u"0.6667"_s);
    // Qt's item views keep this margin on either side of a cell's text. The column has to hold the
    // text and four such margins, more than the bare text width.
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    EXPECT_GE(g->columnWidth(column), g->fontMetrics().horizontalAdvance(shown) + 4 * margin);
}
