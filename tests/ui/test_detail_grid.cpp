// The editable detail grid under the clerk's mouse and keys: a click lands on
// the line clicked and what is typed next goes there, whatever the grid
// dropped or posted on the way.
#include "core/dataset/ClientDataSet.h"
#include "ui/DetailGrid.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lines of a slip: a line number, an amount and a note; sorted by the line
// number when asked, as the editors' detail datasets are.
struct Lines {
    ds::ClientDataSet cds;
    QWidget window;
    DetailGrid *grid;

    explicit Lines(bool sorted, const QString &sortedBy = u"NO"_s)
    {
        // A code longer than the column is refused as the database refuses
        // it (not a dataset error); an amount outside 0..99,999,999 by the dataset.
        const auto refuseLong = [](ds::Field &f, const QString &t) {
            if (t.size() > 4) throw ShownError(u"入力された文字が長すぎます。（全角2文字・半角4文字まで）"_s);
            f.setValue(t);
        };
        const auto refuseRange = [](ds::Field &f, const QString &t) {
            if (t.toDouble() < 0 || t.toDouble() > 99999999) throw ds::DataSetError(u"範囲外です。"_s);
            f.setValue(t.toDouble());
        };
        cds.define({ds::text("NO", 6).label(u"No"_s), ds::text("CD", 10).label(u"コードNo"_s).setText(refuseLong),
                    ds::number("KIN").label(u"金額"_s).setText(refuseRange), ds::text("BIKO", 20).label(u"備考"_s)});
        cds.createDataSet();
        if (sorted) cds.setIndexFieldNames(sortedBy);
        add(u"001"_s, 363000);
        add(u"002"_s, 660);
        cds.first();
        auto *lay = new QVBoxLayout(&window);
        grid = new DetailGrid(cds);
        lay->addWidget(grid);
        window.resize(500, 300);
        window.show();
        grid->setFocus();
        QApplication::processEvents();
    }
    void add(const QString &no, double kin)
    {
        cds.append();
        cds["NO"].setValue(no);
        cds["KIN"].setValue(kin);
        cds.post();
    }
    QModelIndex cell(int row, const char *field) const
    {
        return grid->model()->index(row, grid->ColumnOf(QString::fromLatin1(field)));
    }
    void click(int row, const char *field)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(row, field)).center());
    }
    // Typed as the clerk types: the first key opens the cell editor.
    static void type(const QString &text)
    {
        for (const QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    QVariant kinOf(const QString &no) const
    {
        for (int pos = 0; pos < cds.visibleRowCount(); ++pos)
            if (cds.valueAt(pos, cds["NO"]).toString() == no) return cds.valueAt(pos, cds["KIN"]);
        return {};
    }
};

}

// Line 2 edited or not, an empty line appended after it by Tab past the last
// cell or by Down (or none), Esc, a click on line 1's amount, "999" Enter:
// line 1 is current and takes 999, line 2 keeps its amount.
TEST(DetailGridTest, AClickLandsOnTheLineClickedAndTheTypedTextGoesThere)
{
    enum Append { None, ByTab, ByDown };
    const struct Case {
        const char *name;
        bool sorted;
        bool edited;   // line 2's amount typed before
        Append append;
    } cases[] = {
        {"appended by tab", false, false, ByTab},
        {"appended by down", false, false, ByDown},
        {"sorted, appended by tab", true, false, ByTab},
        {"sorted, appended by down", true, false, ByDown},
        {"edited, appended by tab", false, true, ByTab},
        {"sorted, edited, appended by tab", true, true, ByTab},
        {"sorted, edited, appended by down", true, true, ByDown},
        {"sorted, edited, nothing appended", true, true, None},
        {"nothing edited or appended", false, false, None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lines l(c.sorted);
        l.click(1, "BIKO");
        ASSERT_EQ(l.grid->currentIndex(), l.cell(1, "BIKO"));
        double second = 660;
        if (c.edited) {
            l.click(1, "KIN");
            l.type(u"777"_s);
            l.key(Qt::Key_Return);   // on to the note's open editor
            second = 777;
            ASSERT_TRUE(l.cds.isEditing());
            ASSERT_EQ(l.grid->currentIndex(), l.cell(1, "BIKO"));
            if (c.append == ByDown) l.key(Qt::Key_Escape);
        }
        if (c.append == ByTab) l.key(Qt::Key_Tab);
        if (c.append == ByDown) l.key(Qt::Key_Down);
        if (c.append != None) ASSERT_EQ(l.cds.visibleRowCount(), 3);
        l.key(Qt::Key_Escape);
        l.click(0, "KIN");
        EXPECT_EQ(l.grid->currentIndex(), l.cell(0, "KIN"));
        EXPECT_EQ(l.cds.recNo(), 1);
        l.type(u"999"_s);
        l.key(Qt::Key_Return);
        if (l.cds.isEditing()) l.cds.post();
        EXPECT_EQ(l.kinOf(u"001"_s).toDouble(), 999);
        EXPECT_EQ(l.kinOf(u"002"_s).toDouble(), second);
        EXPECT_EQ(l.cds.recordCount(), 2);
    }
}

// The lines sorted by amount: the line left takes its new place when the
// click posts it, and the line clicked is the one current.
TEST(DetailGridTest, TheLineClickedStaysCurrentWhenTheLineLeftIsSortedElsewhere)
{
    Lines l(true, u"KIN"_s);
    l.add(u"003"_s, 5000);   // 660 (002), 5000 (003), 363,000 (001)
    l.click(0, "KIN");
    l.type(u"999999"_s);
    l.key(Qt::Key_Return);
    l.key(Qt::Key_Escape);
    ASSERT_EQ(l.cds.valueAt(2, l.cds["NO"]).toString(), u"001"_s);
    l.click(2, "KIN");   // 001: after the post it stands second
    EXPECT_EQ(l.cds["NO"].asString(), u"001"_s);
    EXPECT_EQ(l.grid->currentIndex().row(), l.cds.recNo() - 1);
    l.type(u"1"_s);
    l.key(Qt::Key_Return);
    l.cds.post();
    EXPECT_EQ(l.kinOf(u"001"_s).toDouble(), 1);
    EXPECT_EQ(l.kinOf(u"002"_s).toDouble(), 999999);
    EXPECT_EQ(l.kinOf(u"003"_s).toDouble(), 5000);
}

// A refused cell keeps its text in its open editor; the clerk puts it right
// (or leaves it) and types on: the amount typed after it is stored, never
// dropped, and nothing more is said.
TEST(DetailGridTest, ValuesTypedAfterARefusedCellAreKept)
{
    const struct Case {
        const char *name;
        const char *field;     // the cell refused first
        const char *refused;   // its text
        const char *message;
    } cases[] = {
        {"code too long for its column", "CD", "12345678901", "入力された文字が長すぎます。（全角2文字・半角4文字まで）"},
        {"amount out of range", "KIN", "-5", "範囲外です。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lines l(false);
        Msg::Script script;
        l.click(1, c.field);
        l.type(QString::fromLatin1(c.refused));
        l.key(Qt::Key_Return);
        ASSERT_EQ(script.records.size(), 1);
        EXPECT_EQ(script.records[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(l.grid->currentIndex(), l.cell(1, c.field));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.refused));
        if (QLatin1String(c.field) == "CD") {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        } else {
            l.key(Qt::Key_Escape);
            l.click(1, "CD");
        }
        l.type(u"004"_s);
        l.key(Qt::Key_Tab);
        EXPECT_EQ(l.grid->currentIndex(), l.cell(1, "KIN"));
        l.type(u"55555"_s);
        l.key(Qt::Key_Tab);
        EXPECT_EQ(script.records.size(), 1);
        if (l.cds.isEditing()) l.cds.post();
        EXPECT_EQ(l.cds.valueAt(1, l.cds["CD"]).toString(), u"004"_s);
        EXPECT_EQ(l.kinOf(u"002"_s).toDouble(), 55555);
        EXPECT_EQ(l.kinOf(u"001"_s).toDouble(), 363000);
    }
}

// A line the database refuses to leave (its post fails with the database's
// message): the click is said no once, and the grid stays on that line with
// the dataset.
TEST(DetailGridTest, AClickThatCannotLeaveTheLineStaysOnIt)
{
    Lines l(false);
    l.cds.beforePost = [](ds::ClientDataSet &) { throw ShownError(u"更新できません。"_s); };
    Msg::Script script;
    l.click(1, "KIN");
    l.type(u"777"_s);
    l.key(Qt::Key_Return);
    l.key(Qt::Key_Escape);
    l.click(0, "KIN");
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].text, u"更新できません。"_s);
    EXPECT_EQ(l.cds.recNo(), 2);
    EXPECT_EQ(l.grid->currentIndex(), l.cell(1, "KIN"));
    l.cds.beforePost = {};
    l.click(0, "KIN");
    EXPECT_EQ(l.cds.recNo(), 1);
    EXPECT_EQ(l.grid->currentIndex(), l.cell(0, "KIN"));
    EXPECT_EQ(l.kinOf(u"002"_s).toDouble(), 777);
}

// A click on the current cell opens it a moment later, through the view's own
// call of edit() with no event. By then the clerk may have gone on: to a box
// of the window, or to another page (the grid hidden). The cell opens only if
// the keys are still in the grid; otherwise they stay where the clerk took them.
TEST(DetailGridTest, ACellOpenedAMomentAfterItsClickOpensOnlyWhereTheKeysStill)
{
    struct Row {
        const char *name;
        bool toBox, hideGrid, opens;
    };
    for (const Row &r : {Row{"keys still in the grid", false, false, true}, Row{"keys taken to a box", true, false, false},
                         Row{"grid's page left", false, true, false}}) {
        SCOPED_TRACE(r.name);
        Lines l(false);
        auto *box = new QLineEdit(&l.window);
        l.window.layout()->addWidget(box);
        QApplication::processEvents();
        l.click(0, "BIKO");
        ASSERT_EQ(l.grid->currentIndex(), l.cell(0, "BIKO"));
        if (r.toBox) box->setFocus();
        if (r.hideGrid) {
            box->setFocus();
            l.grid->hide();
        }
        QWidget *keys = QApplication::focusWidget();
        l.grid->edit(l.grid->currentIndex());   // what the view's timer does
        QWidget *now = QApplication::focusWidget();
        EXPECT_EQ(now && now != l.grid && l.grid->isAncestorOf(now), r.opens);   // a cell editor has them
        if (!r.opens) EXPECT_EQ(now, keys);
    }
}
