/*
 * Tests the label layout checks as a plain function first, then through the settings dialog with a
 * database behind it. The dialog tests register a lambda with Msg::Script, and Msg::Exec runs it
 * in place of a user: it types into the edits, presses OK or Cancel and returns the dialog's
 * result. The script must therefore be registered before Msg::Exec is called. What was saved is
 * read back over a second connection, so an edit that only reached the dialog's dataset does not
 * count.
 */
#include "core/LabelSettings.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"
#include "ui/TF_label.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

// One fault is reported, the first found, so the case with both margins wrong gives Width. The
// base nearly fills A4 (210 by 297 mm): 3 × 70 = 210 across with nothing to spare, and 7 × 42.3 =
// 296.1 down with 0.9 left. A left margin of 1 makes 211 and a top margin of 1 makes 297.1, so
// each is refused.
TEST(LabelFit, ChecksInTheirOrder)
{
    // A4, three columns of 70 mm, seven rows of 42.3 mm.
    const LabelLayout base{QStringLiteral("A4"), 3, 7, 70, 42.3, 0, 0, 5, 4, 10};
    struct Case { const char *what; std::function<void(LabelLayout &)> change; LabelFault want; };
    // The fit has a small tolerance: 0.00004 mm too much passes, 0.0001 mm does not. An inner
    // margin may equal the label's width but not exceed it. With B5 even a left margin of 500
    // gives no fault, as the sum is not held against a paper size there.
    const Case cases[] = {
        {"fits exactly", [](LabelLayout &) {}, LabelFault::None},
        {"left margin 1", [](LabelLayout &l) { l.leftMargin = 1; }, LabelFault::Width},
        {"below the fourth decimal", [](LabelLayout &l) { l.leftMargin = 0.00004; }, LabelFault::None},
        {"at the fourth decimal", [](LabelLayout &l) { l.leftMargin = 0.0001; }, LabelFault::Width},
        {"gaps not counted", [](LabelLayout &l) { l.leftMargin = 0; }, LabelFault::None},
        {"top margin 1", [](LabelLayout &l) { l.topMargin = 1; }, LabelFault::Height},
        {"width before height", [](LabelLayout &l) { l.leftMargin = 1; l.topMargin = 1; }, LabelFault::Width},
        {"inner margin = width", [](LabelLayout &l) { l.writeLeft = 70; }, LabelFault::None},
        {"inner margin > width", [](LabelLayout &l) { l.writeLeft = 71; }, LabelFault::WriteLeft},
        {"inner margin < 0", [](LabelLayout &l) { l.writeLeft = -1; }, LabelFault::WriteLeft},
        {"inner top > height", [](LabelLayout &l) { l.writeTop = 43; }, LabelFault::WriteTop},
        {"font 0", [](LabelLayout &l) { l.fontSize = 0; }, LabelFault::FontSize},
        {"other paper: no fit", [](LabelLayout &l) { l.size = QStringLiteral("B5"); l.leftMargin = 500; }, LabelFault::None},
    };
    for (const Case &c : cases) {
        LabelLayout l = base;
        c.change(l);
        EXPECT_EQ(checkLabelLayout(l), c.want) << c.what;
    }
    EXPECT_EQ(labelFaultMessage(LabelFault::Width), QStringLiteral("横幅設定が正しくありません。"));
    EXPECT_EQ(labelFaultMessage(LabelFault::Height), QStringLiteral("縦幅設定が正しくありません。"));
    EXPECT_EQ(labelFaultMessage(LabelFault::WriteTop), QStringLiteral("印刷開始位置設定が正しくありません。"));
    EXPECT_EQ(labelFaultMessage(LabelFault::FontSize), QStringLiteral("フォントサイズが正しくありません。"));
}

namespace {

class LabelDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is shared by the fixture's tests, so within one run each gets a file of its
        // own (label-1.fdb, then label-2.fdb) and none sees rows another has saved.
        path = TestDatabase::createFresh(QStringLiteral("label-%1.fdb").arg(++counter));
        db.setDatabase(path);
        db.open();
        labels = std::make_unique<TLabelSettings>(db);
    }
    void TearDown() override { labels.reset(); }

    // Uses a connection of its own, so it sees committed data only. The column name goes into the
    // SQL text as it stands, and just the first row is read; an empty table gives an invalid
    // QVariant, whose toInt() is 0.
    QVariant stored(const QString &column)
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM T_LABEL"));
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }
    qint64 logRows()
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, QStringLiteral("SELECT COUNT(*) FROM T_LOG"));
        q.exec();
        q.next();
        return q.value(0).toLongLong();
    }
    // Types the layout of three 70 mm columns and presses OK.
    void runOk(TF_label &d, Msg::Script &s, const std::function<void()> &more)
    {
        // The lambda runs inside Msg::Exec below, while d and more are still alive. Three columns
        // of 70 mm use up A4's 210 mm, so the left margin has to be typed as 0 as well.
        s.dialog([&](QDialog *) {
            d.show();
            d.E_LABEL_COL->setText(QStringLiteral("3"));
            d.E_LABEL_WIDTH->setText(QStringLiteral("70"));
            d.E_LEFT_MARGIN->setText(QStringLiteral("0"));
            more();
            d.BB_OK->click();
            // A refused OK leaves the dialog open, so it is cancelled here to end the run.
            if (d.isVisible()) d.BB_CANCEL->click();
            return d.result();
        });
        Msg::Exec(&d);
    }

    static inline int counter = 0;
    QString path;
    fb::Connection db;
    std::unique_ptr<TLabelSettings> labels;
};

}

TEST_F(LabelDialog, ShowsTheFirstLayoutRow)
{
    TF_label d(nullptr, &labels->CDS_LABEL);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ラベル用紙設定"));
    EXPECT_TRUE(labels->CDS_LABEL.isActive());
    EXPECT_EQ(d.E_LABEL_SIZE->text(), QStringLiteral("A4"));
    EXPECT_TRUE(d.E_LABEL_SIZE->isReadOnly());
    EXPECT_EQ(d.E_LABEL_COL->text(), QStringLiteral("2"));
    EXPECT_EQ(d.E_LABEL_WIDTH->text(), QStringLiteral("86.4"));
    EXPECT_EQ(d.CB_FONT_SIZE->currentText(), QStringLiteral("10"));
    EXPECT_EQ(d.CB_FONT_SIZE->count(), 10);
    EXPECT_TRUE(d.RB_SELECT->isChecked());
    EXPECT_FALSE(d.OkFlg());
}

TEST_F(LabelDialog, OkSavesAFittingLayoutByKeyWithoutALogRow)
{
    const qint64 logBefore = logRows();
    // Someone renames the layout after it was read: the key alone finds the row.
    {
        // The dialog loads the row in its constructor, so the rename has to come afterwards to
        // make the loaded name out of date.
        TF_label d(nullptr, &labels->CDS_LABEL);
        fb::Connection other;
        other.setDatabase(path);
        other.open();
        other.executeImmediate(QStringLiteral("UPDATE T_LABEL SET LABEL_NAME = 'A4 21面'"));
        Msg::Script s;
        runOk(d, s, [] {});
        EXPECT_TRUE(d.OkFlg());
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    EXPECT_FALSE(labels->CDS_LABEL.isActive()); // closed with the dialog
    EXPECT_EQ(stored(QStringLiteral("LABEL_COL")).toInt(), 3);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("LABEL_WIDTH")).toDouble(), 70.0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("LEFT_MARGIN")).toDouble(), 0.0);
    // The new name survives because the save does not write the loaded one back.
    EXPECT_EQ(stored(QStringLiteral("LABEL_NAME")).toString(), QStringLiteral("A4 21面"));
    EXPECT_EQ(logRows(), logBefore);
}

TEST_F(LabelDialog, FailedChecksKeepTheDialogOpenAndWriteNothing)
{
    struct Case { const char *field; const char *text; const char *message; const char *focus; };
    const Case cases[] = {
        {"LEFT_MARGIN", "1", "横幅設定が正しくありません。", nullptr},
        {"TOP_MARGIN", "50", "縦幅設定が正しくありません。", nullptr},
        {"WRITE_LEFT", "71", "印刷開始位置設定が正しくありません。", "E_WRITE_LEFT"},
        {"WRITE_TOP", "43", "印刷開始位置設定が正しくありません。", "E_WRITE_TOP"},
    };
    for (const Case &c : cases) {
        TF_label d(nullptr, &labels->CDS_LABEL);
        Msg::Script s;
        bool open = false;
        QString focused;
        s.dialog([&](QDialog *) {
            d.show();
            d.E_LABEL_COL->setText(QStringLiteral("3"));
            d.E_LABEL_WIDTH->setText(QStringLiteral("70"));
            d.E_LEFT_MARGIN->setText(QStringLiteral("0"));
            // The layout typed above fits, so this one value causes the fault: a left margin of 1
            // gives 3 × 70 + 1 = 211 against 210.
            qobject_cast<QLineEdit *>(d.fieldEdit(QLatin1String(c.field)))->setText(QLatin1String(c.text));
            d.BB_OK->click();
            // Visibility and focus must be read before Cancel closes the dialog.
            open = d.isVisible();
            focused = d.focusWidget() ? d.focusWidget()->objectName() : QString();
            EXPECT_EQ(d.E_LABEL_COL->text(), QStringLiteral("3")); // edits kept
            d.BB_CANCEL->click();
            return d.result();
        });
        Msg::Exec(&d);
        EXPECT_TRUE(open) << c.field;
        EXPECT_FALSE(d.OkFlg());
        // The warning is the second record; a count of two shows that it appeared once.
        ASSERT_EQ(s.records.size(), 2) << c.field;
        EXPECT_EQ(s.records[1].text, QString::fromUtf8(c.message));
        EXPECT_EQ(s.records[1].icon, Msg::IconWarning);
        if (c.focus) EXPECT_EQ(focused, QLatin1String(c.focus));
        EXPECT_EQ(stored(QStringLiteral("LABEL_COL")).toInt(), 2) << c.field;
        EXPECT_EQ(labels->CDS_LABEL.changeCount(), 0) << c.field; // cancel discarded the edits
    }
}

TEST_F(LabelDialog, CancelAfterEditsLeavesTheTableUnchanged)
{
    TF_label d(nullptr, &labels->CDS_LABEL);
    Msg::Script s;
    s.dialog([&](QDialog *) {
        d.show();
        d.E_LABEL_ROW->setText(QStringLiteral("3"));
        d.CB_FONT_SIZE->setCurrentText(QStringLiteral("14"));
        d.BB_CANCEL->click();
        return d.result();
    });
    EXPECT_EQ(Msg::Exec(&d), QDialog::Rejected);
    EXPECT_FALSE(d.OkFlg());
    EXPECT_EQ(stored(QStringLiteral("LABEL_ROW")).toInt(), 6);
    EXPECT_EQ(stored(QStringLiteral("FONT_SIZE")).toInt(), 10);
    // Cancel also returns the edit to the stored 6 from the typed 3.
    EXPECT_EQ(d.E_LABEL_ROW->text(), QStringLiteral("6"));
}
