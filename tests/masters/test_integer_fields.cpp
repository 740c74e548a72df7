// The whole-number fields of the master edit dialogs: a typed number their
// column cannot hold is refused as it is typed, by the caption beside it, and
// the field keeps its value; the largest the column holds is taken.
#include "MasterDialogFixture.h"
#include "masters/TF_bihin_sub.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_kaisya_sub.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_syaryo_sub.h"
#include "ui/DbControls.h"
#include "ui/DetailGrid.h"
#include "ui/Messages.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Passes the fixture its own name, "intfields", and adds nothing else. Both tests share one
// pattern: enter a value one step or more outside the range, check the message and that the old
// value survives, then enter the limit itself and read it back from the dataset.
class IntegerFields : public MasterDialogFixture {
protected:
    IntegerFields() : MasterDialogFixture(QStringLiteral("intfields")) {}
};

}

TEST_F(IntegerFields, APastItsColumnIsRefusedByTheCaptionAsItIsTyped)
{
    // These are held as plain callables taking no arguments, so the fixture's functions must stay
    // static to fit Case::open.
    const auto vehicle = &MasterDialogFixture::newVehicle;
    const auto guard = &MasterDialogFixture::newGuard;
    const auto site = &MasterDialogFixture::newSite;
    const auto company = []() -> std::unique_ptr<QWidget> { return std::make_unique<TF_kaisya_sub>(); };
    const QString integerRange = u"は -2147483648 から 2147483647 までの値を入力してください。"_s;
    const QString smallRange = u"は -32768 から 32767 までの値を入力してください。"_s;
    // The caption is given without its 「」, which the check adds. The edit's name must be "DBE_"
    // plus the field name, because the field is looked up from it. In the blood pressure low row
    // the lower limit is tested, so "largest" there holds the smallest value taken, -32768, and
    // pastIt is one below it.
    struct Case {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> open;
        const char *edit;
        QString caption, range;
        const char *pastIt, *largest;
    } cases[] = {
        {"vehicle seats (INTEGER)", vehicle, "DBE_TEIIN", u"定員"_s, integerRange, "3000000000", "2147483647"},
        {"guard blood pressure high (SMALLINT)", guard, "DBE_KETSUATSU_MAX", u"血圧"_s, smallRange, "32768", "32767"},
        {"guard blood pressure low (SMALLINT)", guard, "DBE_KETSUATSU_MIN", u"血圧"_s, smallRange, "-32769", "-32768"},
        {"site dispatch check minutes (INTEGER)", site, "DBE_Y_SYUTSUDO_MIN", u"出動確認"_s, integerRange, "3000000000",
         "2147483647"},
        {"site headcount (own range)", site, "DBE_HITSUYO_SU", u"予定人数"_s, u"は 0 から 32767 までの値を入力してください。"_s,
         "32768", "32767"},
        {"company holidays a year (SMALLINT)", company, "DBE_KYUJITSUSU", u"年間総休日日数"_s, smallRange, "40000", "32767"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a dialog of its own, destroyed at the end of the pass, so a value
        // accepted in one case cannot reach the next.
        const std::unique_ptr<QWidget> d = c.open();
        showActive(d.get());
        auto *e = d->findChild<QLineEdit *>(QString::fromLatin1(c.edit));
        ASSERT_NE(e, nullptr);
        reveal(e);
        e->setFocus();
        // The Tab below must take the focus away from this field, so the test stops here if the
        // field never had it.
        ASSERT_TRUE(QTest::qWaitFor([e] { return e->hasFocus(); }));
        const QString kept = e->text();
        {
            type(e, QString::fromLatin1(c.pastIt));
            // Set up after the typing, so the one message expected is the one raised by the Tab.
            Msg::Script s;
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_EQ(texts(s), QStringList{u"「"_s + c.caption + u"」"_s + c.range});
            // The text stays, selected, for the right one to be typed over it.
            EXPECT_TRUE(e->hasFocus());
            EXPECT_EQ(e->text(), QString::fromLatin1(c.pastIt));
            EXPECT_EQ(e->selectedText(), QString::fromLatin1(c.pastIt));
            // Escape gives up the refused text and brings back what the field showed before, which
            // also leaves the field ready for the second entry.
            QTest::keyClick(e, Qt::Key_Escape);
            EXPECT_EQ(e->text(), kept);
        }
        {
            type(e, QString::fromLatin1(c.largest));
            Msg::Script s;
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u'\n').toStdString();
            // The edit was found as a QLineEdit; the cast reaches its data-bound side and gives
            // null if it has none.
            auto *control = dynamic_cast<DataControl *>(e);
            ASSERT_NE(control, nullptr);
            // Dropping the first four characters turns "DBE_TEIIN" into TEIIN. Reading the dataset
            // shows that the number was stored, not just left standing in the edit.
            EXPECT_EQ(control->dataSet().fieldByName(QString::fromLatin1(c.edit).mid(4)).asInteger(), QString::fromLatin1(c.largest).toLongLong());
        }
    }
}

// The same in the cells of a master dialog's grids, named by the column's title.
TEST_F(IntegerFields, AGridCellPastItsColumnIsRefusedByTheColumnTitle)
{
    TF_bihin_sub d;
    d.SetBihinId(QString());
    d.SetBihinCd(QString());
    d.SetMode(EditDialog::Mode::New);
    showActive(&d);
    const QString integerRange = u"は -2147483648 から 2147483647 までの値を入力してください。"_s;
    // The lent and returned cases share one grid and one dataset and differ only in the column.
    struct Case {
        const char *what;
        QWidget *page;
        DetailGrid *grid;
        ds::ClientDataSet *rows;
        const char *field;
        QString title;
    } cases[] = {
        {"purchased", d.TS_SHIIRE, d.RxDBGrid3, &dm->CDS_BIHIN_SUB, "SU", u"仕入数量"_s},
        {"lent", d.TS_TAIYO, d.RxDBGrid1, &dm->CDS_BIHIN_TAIYO, "OUT_SU", u"貸与数"_s},
        {"returned", d.TS_TAIYO, d.RxDBGrid1, &dm->CDS_BIHIN_TAIYO, "IN_SU", u"返却数"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        d.PageControl1->setCurrentWidget(c.page);
        // A cell needs a row to belong to. One is added only when there is none, so the returned
        // case can use the row the lent case added.
        if (c.rows->isEmpty()) c.rows->append();
        const ds::Field &f = c.rows->fieldByName(QString::fromLatin1(c.field));
        QAbstractItemModel *m = c.grid->model();
        // recNo counts from 1 and model rows from 0, so record 1 is row 0. A field the grid does
        // not show should fail the validity check below.
        const QModelIndex cell = m->index(c.rows->recNo() - 1, c.grid->ColumnOf(QString::fromLatin1(c.field)));
        ASSERT_TRUE(cell.isValid());
        {
            Msg::Script s;
            EXPECT_FALSE(m->setData(cell, u"3000000000"_s, Qt::EditRole));
            EXPECT_EQ(texts(s), QStringList{u"「"_s + c.title + u"」"_s + integerRange});
            // The refused number must not reach the field, which still holds nothing as on a new
            // row.
            EXPECT_TRUE(f.isNull());
        }
        {
            // A fresh script, so the refusal recorded above does not count against the accepted
            // value.
            Msg::Script s;
            EXPECT_TRUE(m->setData(cell, u"2147483647"_s, Qt::EditRole));
            EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u'\n').toStdString();
            EXPECT_EQ(f.asInteger(), 2147483647);
        }
    }
}
