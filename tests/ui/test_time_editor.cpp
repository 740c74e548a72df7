/*
 * Checks how times are typed into grid cells over a dataset: digits fill a mask, unfilled places
 * count as 0, an impossible time is refused with a message and an emptied mask clears the field.
 * The fixture fills one record and sends the core's messages to Msg::Error, where a Msg::Script
 * records them. show() has to come first in a test, since it creates the grid that typeInto() and
 * the tests work on. Keys then go to whichever widget has the focus, which is the grid or the cell
 * editor it has opened.
 */
#include "core/Messages.h"
#include "core/TDM_db_m.h"
#include "ui/DetailGrid.h"
#include "ui/Messages.h"
#include "ui/NumberFit.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/TimeEditor.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The day is fixed because a time field holds a full date and time. A typed time compares equal
// only if it is stored on the same day.
QVariant at(int h, int m) { return QDateTime(QDate(1899, 12, 31), QTime(h, m)); }

// A record of two time columns (one shown as "h:nn" only, one with the edit
// format "hh:nn:ss") in a window holding one grid of the given kind.
class TimeCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler is process-wide. The one it replaces is kept so that TearDown can put it
        // back for later tests.
        previous = messages::setHandler([](messages::Kind, const QString &text) { Msg::Error(text); });
        dm.secondTruncation = [] { return true; };
        // Typed text reaches a time field through this handler, so TIMESetText decides what is
        // accepted, cleared or refused.
        auto timeText = [this](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); };
        cds.define({ds::dateTime(u"JOBAN"_s).format(u"h:nn"_s).setText(timeText),
                    ds::dateTime(u"GEBAN"_s).format(u"h:mm"_s).edit(u"hh:nn:ss"_s).setText(timeText),
                    ds::dateTime(u"KANSEI_DATE"_s).format(u"yyyy/mm/dd"_s), ds::text(u"BIKOU"_s, 20)});
        cds.createDataSet();
        cds.append();
        cds.fieldByName(u"JOBAN"_s).setValue(at(9, 0));
        cds.fieldByName(u"GEBAN"_s).setValue(at(18, 0));
        cds.post();
    }
    void TearDown() override { messages::setHandler(previous); }

    // The window takes ownership of the grid through its layout. The caller has to keep the
    // returned pointer for as long as it uses grid, which dangles once the window is destroyed.
    std::unique_ptr<QWidget> show(const std::function<TMultiTitleRxDBGrid *()> &make)
    {
        auto window = std::make_unique<QWidget>();
        auto *lay = new QVBoxLayout(window.get());
        grid = make();
        lay->addWidget(grid);
        window->resize(500, 200);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Only an active window has a focus widget, so without this wait the key events could find
        // no receiver.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Types into the cell as a clerk does (the first key opens the editor), then Enter.
    void typeInto(int column, const QString &keys)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, column));
        for (QChar c : keys) {
            if (c == u'\b') {   // the editor opened, its text selected and deleted
                grid->edit(grid->currentIndex());
                if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget())) e->selectAll();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            } else {
                // The focus widget is looked up again for each key, because the first key opens an
                // editor that takes the focus from the grid.
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Declared before cds and so destroyed after it, because the handlers stored in the fields of
    // cds call into dm.
    TDM_db_m dm;
    ds::ClientDataSet cds;
    TMultiTitleRxDBGrid *grid = nullptr;
    messages::Handler previous = nullptr;
    // Both grids the time editor serves, over cds.
    struct Kind { const char *name; std::function<TMultiTitleRxDBGrid *()> make; };
    // Returns factories, not grids, because each window destroys its grid and every case needs a
    // new one.
    std::vector<Kind> gridKinds()
    {
        return {{"detail grid", [this] { return new DetailGrid(cds); }},
                {"plain grid", [this] {
                     auto *g = new TMultiTitleRxDBGrid;
                     g->SetDataSet(&cds);
                     return g;
                 }}};
    }
};

}

TEST_F(TimeCells, DigitsFillTheMaskOfATimeCell)
{
    struct Kind { const char *name; std::function<TMultiTitleRxDBGrid *()> make; };
    // The editable grids (results, placement rows, invoice lines) are detail grids.
    const Kind kinds[] = {
        {"detail grid", [this] { return new DetailGrid(cds); }},
    };
    struct Case { const char *keys; const char *field; QVariant want; const char *message; };
    // An invalid QVariant is also the wanted value of the clearing case, so the checks below go by
    // the message, not by this value.
    const QVariant kept;   // marks "the old value stays"
    const Case cases[] = {
        {"0830", "JOBAN", at(8, 30), nullptr},
        {"2100", "GEBAN", at(21, 0), nullptr},
        {"0700", "JOBAN", at(7, 0), nullptr},
        {"1700", "GEBAN", at(17, 0), nullptr},
        {"08:30", "JOBAN", at(8, 30), nullptr},        // the colons may be typed too
        {"083", "GEBAN", at(8, 30), nullptr},          // an unfilled place counts as 0
        {"2400", "JOBAN", kept, "入力した値は時刻として正しくありません。"},
        {"0875", "GEBAN", kept, "入力した値は時刻として正しくありません。"},
        {"\b", "JOBAN", QVariant(), nullptr},          // the empty mask clears
    };
    for (const Kind &k : kinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(k.name) + " " + c.keys);
            // Both times are reset for each case, so a value left by the case before cannot pass
            // for a result.
            cds.first();
            cds.edit();
            cds.fieldByName(u"JOBAN"_s).setValue(at(9, 0));
            cds.fieldByName(u"GEBAN"_s).setValue(at(18, 0));
            cds.post();
            auto window = show(k.make);
            const int column = cds.fieldByName(QString::fromUtf8(c.field)).index();
            const QVariant before = cds.fieldByName(QString::fromUtf8(c.field)).value();
            Msg::Script s;
            typeInto(column, QString::fromUtf8(c.keys));
            if (c.message) {
                // Asserted before the access to the first record. One refused time must bring
                // exactly one message.
                ASSERT_EQ(s.records.size(), 1);
                EXPECT_EQ(s.records[0].text, QString::fromUtf8(c.message));
                EXPECT_EQ(cds.fieldByName(QString::fromUtf8(c.field)).value(), before);
                // A refused time can leave its editor open. Escape drops the text, so that it is
                // not written again when the window goes.
                if (QWidget *e = QApplication::focusWidget(); e && e != grid)
                    QTest::keyClick(e, Qt::Key_Escape);
            } else {
                EXPECT_TRUE(s.records.isEmpty());
                EXPECT_EQ(cds.fieldByName(QString::fromUtf8(c.field)).value(), c.want);
            }
            // Writing a cell leaves the dataset in edit state. Posting brings it back to browsing
            // before the next case moves to the first record.
            if (cds.state() != ds::DataSetState::Browse) cds.post();
        }
    }
}

// Tab and a click on another cell write the typed time as Enter does: the
// blanks count as 0, an impossible time keeps the old value with the field's
// message, the empty mask clears.
TEST_F(TimeCells, TabAndAClickElsewhereWriteTheTimeAsEnterDoes)
{
    enum class Way { Enter, Tab, Click };
    const std::vector<Kind> kinds = gridKinds();
    struct Case { const char *keys; QVariant want; const char *message; };
    const QVariant kept;   // with the message: the old value stays
    const Case cases[] = {
        {"0700", at(7, 0), nullptr},
        {"07", at(7, 0), nullptr},
        {"1700", at(17, 0), nullptr},
        {"2400", kept, "入力した値は時刻として正しくありません。"},
        {"2500", kept, "入力した値は時刻として正しくありません。"},
        {"\b", QVariant(), nullptr},
    };
    // The second column only serves as the other cell that is clicked to leave the editor.
    const int geban = cds.fieldByName(u"GEBAN"_s).index(), bikou = cds.fieldByName(u"BIKOU"_s).index();
    for (const Kind &k : kinds) {
        for (const Way way : {Way::Enter, Way::Tab, Way::Click}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(k.name) + " way " + std::to_string(int(way)) + " " + c.keys);
                cds.first();
                cds.edit();
                cds.fieldByName(u"GEBAN"_s).setValue(at(18, 0));
                cds.post();
                auto window = show(k.make);
                grid->setFocus();
                grid->setCurrentIndex(grid->model()->index(0, geban));
                grid->edit(grid->currentIndex());
                auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                ASSERT_TRUE(e && TimeEditor::isTimeEditor(e));
                // The old time is removed first, so the keys fill the mask from its first place:
                // "07" gives 07 with blank minutes and is read as 7:00.
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Delete);
                // "\b" stands for typing nothing, as the mask is already empty by now.
                if (QString::fromUtf8(c.keys) != u"\b"_s) QTest::keyClicks(e, QString::fromUtf8(c.keys));
                // Created after the typing, so the records hold only what leaving the cell brings
                // up.
                Msg::Script s;
                switch (way) {
                case Way::Enter: QTest::keyClick(e, Qt::Key_Return); break;
                case Way::Tab: QTest::keyClick(e, Qt::Key_Tab); break;
                case Way::Click: {
                    // visualRect gives viewport coordinates, so the click is sent to the viewport
                    // and not to the grid.
                    const QRect other = grid->visualRect(grid->model()->index(0, bikou));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
                    break;
                }
                }
                // A plain grid writes after Enter once the key is through; a
                // refused time stays in its open editor.
                if (c.message) ASSERT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 2000));
                else ASSERT_TRUE(QTest::qWaitFor([e] { return QApplication::focusWidget() != e; }, 2000));
                // A refused time must keep the focus in the same editor, however the user tried to
                // leave it.
                if (c.message) EXPECT_EQ(QApplication::focusWidget(), e);
                QStringList shown;
                for (const Msg::Record &r : s.records) shown << r.text;
                EXPECT_EQ(shown, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
                // 18:00 is the value set at the start of the case, so it shows that a refused time
                // has changed nothing.
                EXPECT_EQ(cds.fieldByName(u"GEBAN"_s).value(), c.message ? at(18, 0) : c.want);
                if (QWidget *f = QApplication::focusWidget(); f && f != grid) QTest::keyClick(f, Qt::Key_Escape);
                if (cds.state() != ds::DataSetState::Browse) cds.post();
            }
        }
    }
}

TEST_F(TimeCells, TheEditorShowsTheTimeInTheMaskAndOnlyTimeColumnsGetIt)
{
    auto window = show([this] {
        auto *g = new TMultiTitleRxDBGrid;
        g->SetDataSet(&cds);
        return g;
    });
    struct Case { const char *field; bool time; const char *shown; };
    // Both time columns open with the full mask including seconds, though JOBAN is displayed as
    // hours and minutes. The date column must not be taken for a time.
    const Case cases[] = {
        {"JOBAN", true, "09:00:00"},
        {"GEBAN", true, "18:00:00"},
        {"KANSEI_DATE", false, nullptr},
        {"BIKOU", false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(TimeEditor::isTimeField(cds.fieldByName(QString::fromUtf8(c.field))), c.time);
        const QModelIndex index = grid->model()->index(0, cds.fieldByName(QString::fromUtf8(c.field)).index());
        grid->setFocus();
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(e);
        EXPECT_EQ(TimeEditor::isTimeEditor(e), c.time);
        if (c.time) EXPECT_EQ(e->displayText(), QString::fromUtf8(c.shown));
        // Closes the editor without writing, so the next column can open its own.
        QTest::keyClick(e, Qt::Key_Escape);
    }
}

// In a column narrower than the mask the editor shows the whole time, not its
// end (where 18:00 would read "8:00:00").
TEST_F(TimeCells, TheWholeTimeShowsInANarrowCell)
{
    const std::vector<Kind> kinds = gridKinds();
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        auto window = show(k.make);
        const int column = cds.fieldByName(u"GEBAN"_s).index();
        // Narrowed before the editor opens, so that the editor is created in a cell too small for
        // the mask.
        grid->horizontalHeader()->resizeSection(column, 30);
        const QModelIndex index = grid->model()->index(0, column);
        grid->setFocus();
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(e);
        ASSERT_EQ(e->displayText(), u"18:00:00"_s);
        // displayText returns the whole text even when part of it is scrolled out of sight. So its
        // width in the editor's font is measured against the room inside the editor.
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->displayText()), NumberFit::textWidth(e));
        QTest::keyClick(e, Qt::Key_Escape);
    }
}
