// The manual entry grid of the daily control: pasting, the row operations,
// the check before the import and the closing questions.

#include "control/TDM_db_kansei.h"
#include "control/TF_d_kansei_import.h"
#include "control/TF_kansei_syain_list.h"
#include "ControlWindowFixture.h"
#include "ui/DetailGrid.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

namespace {

// Drives the manual entry window through its actions on a small seeded database. The grid edits
// the kansei module's CDS_KANSEI_IMPORT, so the tests prepare and read rows there, while the
// window supplies pasting, row moves, the import and the closing questions. Msg::Script notes the
// texts of the messages and gives the queued answers, which have to be queued before the action
// that asks.
QString key(int n) { return TDM_db_m::formatKey(n); }

// Sites G1 and G2 of one client, guards S1 to S3.
class EntryGrid : public ControlWindowFixture {
protected:
    EntryGrid() : ControlWindowFixture(u"entrygrid"_s) {}

    void seed() override
    {
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東京商事')"_s.arg(key(101)));
        for (int i = 1; i <= 2; ++i)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, HITSUYO_SU) VALUES ('%1', 'G%2',"
                   " '現場%2', '%3', 1)"_s.arg(key(300 + i)).arg(i).arg(key(101)));
        for (int i = 1; i <= 3; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('%1', 'S%2', '隊員%2')"_s
                     .arg(key(400 + i)).arg(i));
    }
    void SetUp() override
    {
        ControlWindowFixture::SetUp();
        kansei->SetD_KANSEI_DATE(QDateTime(QDate(2011, 1, 20), QTime(0, 0)));
        grid = std::make_unique<TF_d_kansei_import>();
        showActive(grid.get());
        grid->RxDBGrid1->setFocus();
    }
    void TearDown() override
    {
        // The window works on kansei's dataset, so it goes before the base class ends the fixture.
        grid.reset();
        ControlWindowFixture::TearDown();
    }
    ds::ClientDataSet &rows() { return kansei->CDS_KANSEI_IMPORT; }
    // "site code/client/site name/guard code/guard name" of every row.
    QStringList content()
    {
        QStringList out;
        for (int r = 0; r < rows().visibleRowCount(); ++r) {
            QStringList cells;
            for (const char *f : {"GENBA_ID", "CUST_NAME", "GENBA_NAME", "SYAIN_ID", "SYAIN_NAME"})
                cells << rows().textAt(r, rows().fieldByName(QString::fromLatin1(f)), true);
            out << cells.join(QLatin1Char('/'));
        }
        return out;
    }
    void column(const char *field)
    {
        // recNo() counts from 1 and the model's rows from 0; qMax keeps the row at 0 on an empty
        // dataset. Pasting starts in the column chosen here.
        grid->RxDBGrid1->setCurrentIndex(
            grid->RxDBGrid1->model()->index(qMax(0, rows().recNo() - 1), grid->RxDBGrid1->ColumnOf(QString::fromLatin1(field))));
    }

    std::unique_ptr<TF_d_kansei_import> grid;
};

// The names come from the seeded tables by code, not from the pasted x cells. The seed has no
// guard S9, so Row3 ends with an empty guard code and name.
const QString Row1 = u"G1/東京商事/現場1/S1/隊員1"_s, Row2 = u"G2/東京商事/現場2/S2/隊員2"_s,
              Row3 = u"G1/東京商事/現場1//"_s;
const QString Lines = u"G1\tx\tx\tS1\tx\r\nG2\tx\tx\tS2\tx\r\nG1\tx\tx\tS9\tx\r\n"_s;

TEST_F(EntryGrid, PastingLinesOfCells)
{
    struct Case {
        const char *name;
        QString text;
        const char *column;
        QStringList before;   // site codes typed first ("" = an empty row)
        int cursor;
        QStringList after;
    };
    const QString empty = u"////"_s;
    // Lines overwrite the rows from the cursor down, add more when these run out, and one empty
    // row follows. In the last case row 1 stays, five lines fill rows 2 to 6 and row 7 is empty. A
    // single code without a line end makes no row here.
    const Case cases[] = {
        {"three lines on an empty grid", Lines, "GENBA_ID", {}, 0, {Row1, Row2, Row3, empty}},
        {"LF only", QString(Lines).remove(QLatin1Char('\r')), "GENBA_ID", {}, 0, {Row1, Row2, Row3, empty}},
        {"guard code column", u"S1\tx\tx\r\nS2\tx\r\n"_s, "SYAIN_ID", {u""_s}, 0,
         {u"///S1/隊員1"_s, u"///S2/隊員2"_s, empty}},
        {"one code, no end", u"G1"_s, "GENBA_ID", {}, 0, {}},
        {"an empty cell clears the site", u"\tx\r\n"_s, "GENBA_ID", {u"G2"_s}, 0,
         {empty, empty}},
        {"five lines from the second of three rows", Lines + u"G2\r\nG2\r\n"_s, "GENBA_ID",
         {u"G2"_s, u"G2"_s, u"G2"_s}, 1,
         {u"G2/東京商事/現場2//"_s, Row1, Row2, Row3, u"G2/東京商事/現場2//"_s, u"G2/東京商事/現場2//"_s, empty}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rows().emptyDataSet();
        for (const QString &site : c.before) {
            rows().append();
            rows().fieldByName(u"GENBA_ID"_s).setText(site);
            rows().post();
        }
        // The case's cursor counts from 0, moveTo() from 1; without typed rows there is no record
        // to move to.
        if (!c.before.isEmpty()) rows().moveTo(c.cursor + 1);
        column(c.column);
        // Replaces the clipboard reader, so the result doesn't depend on what the desktop's
        // clipboard holds.
        grid->clipboardText = [&c] { return c.text; };
        grid->A_PASTE->trigger();
        EXPECT_EQ(content(), c.after);
    }
}

TEST_F(EntryGrid, RowOperations)
{
    grid->Paste(u"G1\r\nG2\r\nG1\r\n"_s);
    rows().last();
    rows().deleteRecord();   // the empty row after the paste
    rows().first();
    const QStringList three = content();
    grid->A_INSERT->trigger();
    EXPECT_EQ(content(), QStringList{u"////"_s} + three);
    EXPECT_EQ(rows().recNo(), 1);
    // Row 2 is the former first row, G1, below the inserted one. Moved down it becomes row 3,
    // index 2 in content(), and the cursor goes with it.
    rows().moveTo(2);
    grid->A_MOVE_DOWM->trigger();
    EXPECT_EQ(content().value(2), three.value(0));
    EXPECT_EQ(rows().recNo(), 3);
    Msg::Script s;
    s.answer(Msg::No);
    grid->A_DELETE->trigger();
    EXPECT_EQ(texts(s), QStringList{u"選択している行を削除してよろしいですか？"_s});
    EXPECT_EQ(rows().recordCount(), 4);
    s.answer(Msg::Yes);
    grid->A_DELETE->trigger();
    EXPECT_EQ(rows().recordCount(), 3);
}

TEST_F(EntryGrid, CheckImportAndClosing)
{
    grid->Paste(u"G1\tx\tx\tS1\r\n\tx\tx\tS2\r\n"_s);
    {
        // A guard without a site blocks the import on that row.
        Msg::Script s;
        grid->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{u"隊員を配置する場合は現場を指定してください。"_s});
        EXPECT_EQ(rows().recNo(), 2);
        EXPECT_TRUE(grid->isVisible());
    }
    // Without its guard, row 2 is empty and passes the check, so the next commit gets as far as
    // the question.
    rows().edit();
    rows().fieldByName(u"SYAIN_ID"_s).setText(QString());
    rows().post();
    {
        // A failed import keeps the rows and the window.
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // Dividing by the difference of two equal lengths, n - n = 0, makes an insert into
        // T_KANSEI fail in the database. The rows pass the grid's own check and the import itself
        // breaks.
        c.executeImmediate(u"CREATE TRIGGER T_TEST_FAIL FOR T_KANSEI ACTIVE BEFORE INSERT POSITION 0 AS"
                             " DECLARE X INTEGER; BEGIN X = 1 / (CHAR_LENGTH(NEW.GENBA_ID) - CHAR_LENGTH(NEW.GENBA_ID));"
                             " END"_s);
    }
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        grid->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), (QStringList{u"編集したデータを日次管制にインポートします。よろしいですか？"_s,
                                         u"登録エラーが発生しました。"_s}));
        EXPECT_TRUE(grid->isVisible());
        EXPECT_FALSE(grid->CommitFlg);
        // The two pasted lines and the empty row after them.
        EXPECT_EQ(rows().recordCount(), 3);
    }
    {
        // The closing questions.
        Msg::Script s;
        s.answer(Msg::No);
        grid->A_CANCEL->trigger();
        EXPECT_EQ(texts(s), QStringList{u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s});
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        s.answer(Msg::No);
        // Closing the window asks a question of its own, worded differently from A_CANCEL's, and
        // No keeps the window open as well.
        grid->close();
        EXPECT_EQ(texts(s).value(1), u"編集データは破棄されます。画面を閉じますか？"_s);
        EXPECT_TRUE(grid->isVisible());
        QTest::keyClick(grid->RxDBGrid1, Qt::Key_Escape);
        EXPECT_TRUE(grid->isVisible());
        s.answer(Msg::Yes);
        grid->A_CANCEL->trigger();
        EXPECT_FALSE(grid->isVisible());
    }
}

}
