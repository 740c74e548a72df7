#include "core/Messages.h"
#include "core/TDM_db_m.h"
#include "ui/DbControls.h"
#include "ui/DbTextControls.h"
#include "ui/FieldRows.h"
#include "ui/GridExport.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QAction>
#include <QToolButton>
#include <functional>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A dialog of one field per kind, laid out with captions, over a record that
// holds a value in each; the fields have no labels of their own.
class TypedInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = messages::setHandler([](messages::Kind, const QString &text) { Msg::Error(text); });
        dm.secondTruncation = [] { return true; };
        auto dateText = [this](ds::Field &f, const QString &t) { dm.DATE_SetText(f, t); };
        auto timeText = [this](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); };
        cds.define({ds::integer(u"TEIIN"_s), ds::number(u"TANKA"_s),
                    ds::dateTime(u"S_TIME"_s).setText(timeText).format(u"h:nn"_s),
                    ds::dateTime(u"KISYU"_s).setText(dateText).format(u"yyyy/mm/dd"_s).edit(u"yyyy/mm/dd"_s),
                    ds::text(u"SYAMEI"_s, 10)});
        cds.createDataSet();
        cds.append();
        cds.fieldByName(u"TEIIN"_s).setValue(5);
        cds.fieldByName(u"TANKA"_s).setValue(1200.5);
        cds.fieldByName(u"S_TIME"_s).setValue(QDateTime(QDate(1899, 12, 31), QTime(22, 0)));
        cds.fieldByName(u"KISYU"_s).setValue(QDateTime(QDate(2011, 4, 1), QTime(0, 0)));
        cds.fieldByName(u"SYAMEI"_s).setValue(u"ワゴン"_s);
        cds.post();

        teiin = new DBEdit(cds, u"TEIIN"_s);
        tanka = new DBEdit(cds, u"TANKA"_s);
        time = new DBTimeEdit(cds, u"S_TIME"_s);
        kisyu = new DBEdit(cds, u"KISYU"_s);
        syamei = new DBEdit(cds, u"SYAMEI"_s);
        next = new QPushButton(u"次"_s);
        FieldRows rows(&dialog);
        rows.add(u"定員"_s, {teiin, new QLabel(u"人"_s)});
        rows.add(u"基本単価"_s, tanka);
        rows.add(u"深夜時間"_s, time);
        rows.add(u"期首"_s, kisyu);
        rows.add(u"車名"_s, syamei);
        rows.addWide(next);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    void TearDown() override { messages::setHandler(previous); }

    // Puts the focus into edit with its text selected.
    bool enter(DBEdit *edit)
    {
        edit->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([edit] { return edit->hasFocus(); })) return false;
        edit->selectAll();
        return true;
    }

    // Typed as a keyboard does: one key per character (a pair is one key).
    static void type(QWidget *edit, const QString &text)
    {
        for (int i = 0; i < text.size(); ++i) {
            const int n = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
            i += n - 1;
        }
    }

    TDM_db_m dm;
    ds::ClientDataSet cds;
    QDialog dialog;
    DBEdit *teiin, *tanka, *time, *kisyu, *syamei;
    QPushButton *next;
    messages::Handler previous = nullptr;
};

}

// Refused on leaving: the text stays in the field, selected, and the field
// keeps the focus; the record keeps its value. Esc gives the text up.
TEST_F(TypedInput, RefusedTextIsNamedByItsCaptionAndStaysInTheFieldUntilGivenUp)
{
    const QString numberMsg = u"'%1' は「%2」の値として正しくありません。"_s;
    struct Case { DBEdit *edit; const char *typed; QString message; };
    const Case cases[] = {
        {teiin, "nan", numberMsg.arg(u"nan"_s, u"定員"_s)},
        {teiin, "inf", numberMsg.arg(u"inf"_s, u"定員"_s)},
        {teiin, "-Infinity", numberMsg.arg(u"-Infinity"_s, u"定員"_s)},
        {teiin, "4x", numberMsg.arg(u"4x"_s, u"定員"_s)},
        {teiin, "1.5", numberMsg.arg(u"1.5"_s, u"定員"_s)},
        {tanka, "nan", numberMsg.arg(u"nan"_s, u"基本単価"_s)},
        {tanka, "NaN", numberMsg.arg(u"NaN"_s, u"基本単価"_s)},
        {tanka, "INF", numberMsg.arg(u"INF"_s, u"基本単価"_s)},
        {tanka, "-inf", numberMsg.arg(u"-inf"_s, u"基本単価"_s)},
        {tanka, "infinity", numberMsg.arg(u"infinity"_s, u"基本単価"_s)},
        {tanka, "abc12x", numberMsg.arg(u"abc12x"_s, u"基本単価"_s)},
        {tanka, "1e999", numberMsg.arg(u"1e999"_s, u"基本単価"_s)},
        {time, "2599", u"入力した値は時刻として正しくありません。"_s},
        {kisyu, "2024/02/30", u"日付として認識できません。"_s},
        {kisyu, "10000/01/01", u"日付として認識できません。"_s},
        {kisyu, "2011/13/01", u"日付として認識できません。"_s},
        {syamei, "車😀", u"「車😀」はこのシステムで扱えない文字を含んでいます。（😀）"_s},
        {syamei, "𠮷野家", u"「𠮷野家」はこのシステムで扱えない文字を含んでいます。（𠮷）"_s},
    };
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        ds::Field &f = *c.edit->field();
        const QVariant kept = f.value();
        const QString keptText = f.displayText();
        ASSERT_TRUE(enter(c.edit)) << c.typed;
        type(c.edit, typed);
        QString shown = c.edit->text();   // a time box shows it in its mask
        Msg::Script s;
        QTest::keyClick(c.edit, Qt::Key_Tab);
        ASSERT_EQ(s.records.size(), 1) << c.typed;
        EXPECT_EQ(s.records[0].text, c.message) << c.typed;
        EXPECT_EQ(s.records[0].icon, Msg::IconError) << c.typed;
        EXPECT_EQ(f.value(), kept) << c.typed;
        EXPECT_TRUE(c.edit->hasFocus()) << c.typed;
        EXPECT_TRUE(c.edit->isDirty()) << c.typed;
        // (A time box shows its mask's blanks only while typed into.)
        EXPECT_EQ(c.edit->text().remove(u'_'), shown.remove(u'_')) << c.typed;
        EXPECT_EQ(c.edit->selectedText().remove(u'_'), shown) << c.typed;
        // Given up: what is stored, and the field is left in peace.
        QTest::keyClick(c.edit, Qt::Key_Escape);
        EXPECT_FALSE(c.edit->isDirty()) << c.typed;
        QTest::keyClick(c.edit, Qt::Key_Tab);
        EXPECT_FALSE(c.edit->hasFocus()) << c.typed;
        EXPECT_EQ(c.edit->text(), keptText) << c.typed;   // on screen is what is stored
        EXPECT_EQ(s.records.size(), 1) << c.typed;
    }
    EXPECT_EQ(cds.fieldByName(u"TEIIN"_s).asInteger(), 5);
    EXPECT_EQ(cds.fieldByName(u"TANKA"_s).asFloat(), 1200.5);
}

// Every way of leaving a field with a refused text stops what it started:
// the refusal is said once for the action, the button, shortcut or other
// control does nothing, and the field keeps the focus and the text. What
// the program does meanwhile (a focus moved by code) says nothing again.
TEST_F(TypedInput, EveryWayOfLeavingARefusedFieldStopsThere)
{
    int clicked = 0, triggered = 0;
    QObject::connect(next, &QPushButton::clicked, [&clicked] { ++clicked; });
    auto *save = new QAction(&dialog);
    save->setShortcut(Qt::Key_F11);
    dialog.addAction(save);
    QObject::connect(save, &QAction::triggered, [&triggered] { ++triggered; });
    auto *tool = new QToolButton(&dialog);   // takes no focus when pressed
    tool->setFocusPolicy(Qt::NoFocus);
    tool->setGeometry(0, 0, 20, 20);
    tool->show();
    QObject::connect(tool, &QToolButton::clicked, [&clicked] { ++clicked; });
    const struct Way {
        const char *name;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", [&] { QTest::keyClick(kisyu, Qt::Key_Tab); }},
        {"Shift+Tab", [&] { QTest::keyClick(kisyu, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a press on a button", [&] { QTest::mouseClick(next, Qt::LeftButton); }},
        {"a double click on a button", [&] {
             QTest::mouseClick(next, Qt::LeftButton);
             QTest::mouseDClick(next, Qt::LeftButton);
             QTest::mouseRelease(next, Qt::LeftButton);
         }},
        {"a press on a button that takes no focus", [&] { QTest::mouseClick(tool, Qt::LeftButton); }},
        {"a press on another field", [&] { QTest::mouseClick(syamei, Qt::LeftButton); }},
        {"the save by its key", [&] { QTest::keyClick(kisyu, Qt::Key_F11); }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(enter(kisyu));
        type(kisyu, u"2024/02/30"_s);
        clicked = triggered = 0;
        Msg::Script s;
        w.leave();
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_EQ(clicked + triggered, 0);
        EXPECT_TRUE(kisyu->hasFocus());
        EXPECT_EQ(kisyu->text(), u"2024/02/30"_s);
        EXPECT_EQ(cds.fieldByName(u"KISYU"_s).asDateTime().date(), QDate(2011, 4, 1));
        // The program moves the focus: nothing said again, the text stays.
        syamei->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_TRUE(kisyu->hasFocus());
        // A new action says it again, once.
        QTest::keyClick(kisyu, Qt::Key_Tab);
        EXPECT_EQ(s.records.size(), 2);
        QTest::keyClick(kisyu, Qt::Key_Escape);
    }
    // Put right, the field is left as asked.
    ASSERT_TRUE(enter(kisyu));
    type(kisyu, u"2024/02/29"_s);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(cds.fieldByName(u"KISYU"_s).asDateTime().date(), QDate(2024, 2, 29));
}

TEST_F(TypedInput, AcceptedTextIsStored)
{
    struct Case { DBEdit *edit; const char *typed; QVariant want; };
    const Case cases[] = {
        {teiin, "12", QVariant(qint64(12))},
        {tanka, "1,500.25", QVariant(1500.25)},
        {time, "0830", QVariant(QDateTime(QDate(1899, 12, 31), QTime(8, 30)))},
        {kisyu, "2024/02/29", QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)))},
        {syamei, "①㈱髙", QVariant(u"①㈱髙"_s)},
    };
    Msg::Script s;
    for (const Case &c : cases) {
        ASSERT_TRUE(enter(c.edit)) << c.typed;
        type(c.edit, QString::fromUtf8(c.typed));
        QTest::keyClick(c.edit, Qt::Key_Tab);
        EXPECT_EQ(c.edit->field()->value(), c.want) << c.typed;
    }
    EXPECT_TRUE(s.records.isEmpty());
    // An empty date still clears.
    ASSERT_TRUE(enter(kisyu));
    QTest::keyClick(kisyu, Qt::Key_Delete);
    QTest::keyClick(kisyu, Qt::Key_Tab);
    EXPECT_TRUE(cds.fieldByName(u"KISYU"_s).isNull());
    EXPECT_TRUE(s.records.isEmpty());
}

TEST_F(TypedInput, APasteLongerThanTheFieldKeepsWhatFits)
{
    struct Case { const char *before; int cursor; const char *pasted; const char *want; };
    const Case cases[] = {
        {"", 0, "ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
        {"", 0, "あいうえおかきくけこ", "あいうえお"},
        {"", 0, "aあいうえおか", "aあいうえ"},       // never half a character
        {"ワゴ", 1, "ABCDEFGHIJ", "ワABCDEFゴ"},     // the text after the cursor stays
        {"ワゴン", 3, "abc", "ワゴンabc"},
    };
    Msg::Script s;
    for (const Case &c : cases) {
        // Through the clipboard, and inserted as a drop or a middle click does.
        for (bool clipboard : {true, false}) {
            ASSERT_TRUE(enter(syamei)) << c.pasted;
            syamei->setText(QString::fromUtf8(c.before));
            syamei->setCursorPosition(c.cursor);
            if (clipboard) {
                QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
                QTest::keyClick(syamei, Qt::Key_V, Qt::ControlModifier);
            } else {
                syamei->insert(QString::fromUtf8(c.pasted));
            }
            EXPECT_EQ(syamei->text(), QString::fromUtf8(c.want)) << c.pasted << clipboard;
            QTest::keyClick(syamei, Qt::Key_Tab);
            EXPECT_EQ(cds.fieldByName(u"SYAMEI"_s).asString(), QString::fromUtf8(c.want)) << c.pasted << clipboard;
        }
    }
    EXPECT_TRUE(s.records.isEmpty());
}

TEST_F(TypedInput, ASaveRefusalShowsOnceAndKeepsTheTextSelected)
{
    ASSERT_TRUE(enter(syamei));
    type(syamei, u"車😀"_s);
    Msg::Script s;
    // A message or question over the dialog takes the focus to another window: nothing written.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(syamei, &away);
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(syamei->isDirty());
    // The save writes the field: one message, the typed text stays selected.
    EXPECT_FALSE(syamei->updateRecord());
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"「車😀」はこのシステムで扱えない文字を含んでいます。（😀）"_s);
    EXPECT_EQ(syamei->text(), u"車😀"_s);
    EXPECT_EQ(syamei->selectedText(), u"車😀"_s);
    EXPECT_EQ(cds.fieldByName(u"SYAMEI"_s).asString(), u"ワゴン"_s);
}

TEST(FieldConversion, NonFiniteNumbersAndDatesFirebirdCannotHoldAreRefused)
{
    ds::ClientDataSet cds;
    cds.define({ds::integer(QStringLiteral("I")).label(QStringLiteral("定員")),
                ds::number(QStringLiteral("F")).label(QStringLiteral("単価")),
                ds::date(QStringLiteral("D")), ds::dateTime(QStringLiteral("T"))});
    cds.createDataSet();
    cds.append();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { const char *field; QVariant value; QString message; };
    const Case cases[] = {
        {"I", QVariant(nan), u"'nan' は「定員」の値として正しくありません。"_s},
        {"I", QVariant(-inf), u"'-inf' は「定員」の値として正しくありません。"_s},
        {"I", QVariant(1e19), u"'1e+19' は「定員」の値として正しくありません。"_s},
        {"I", QVariant(u"nan"_s), u"'nan' は「定員」の値として正しくありません。"_s},
        {"F", QVariant(nan), u"'nan' は「単価」の値として正しくありません。"_s},
        {"F", QVariant(u"Infinity"_s), u"'Infinity' は「単価」の値として正しくありません。"_s},
        {"F", QVariant(u"-inf"_s), u"'-inf' は「単価」の値として正しくありません。"_s},
        {"D", QVariant(QDate(10000, 1, 1)), u"日付として認識できません。"_s},
        {"D", QVariant(QDate(-1, 12, 31)), u"日付として認識できません。"_s},
        {"T", QVariant(QDateTime(QDate(10000, 1, 1), QTime(0, 0))), u"日付として認識できません。"_s},
        {"T", QVariant(u"2024/02/30"_s), u"日付として認識できません。"_s},
    };
    for (const Case &c : cases) {
        ds::Field &f = cds.fieldByName(QString::fromLatin1(c.field));
        try {
            if (c.value.typeId() == QMetaType::QString) f.setText(c.value.toString());
            else f.setValue(c.value);
            ADD_FAILURE() << c.field << " took " << c.value.toString().toStdString();
        } catch (const ds::DataSetError &e) {
            EXPECT_EQ(e.message(), c.message) << c.field;
        }
        EXPECT_TRUE(f.isNull()) << c.field;
    }
    bool ok = true;
    EXPECT_TRUE(ds::Field::convert(ds::FieldType::Integer, QVariant(nan), &ok).isNull());
    EXPECT_FALSE(ok);
    cds.fieldByName(QStringLiteral("I")).setValue(-42.9);   // a finite double still truncates
    EXPECT_EQ(cds.fieldByName(QStringLiteral("I")).asInteger(), -42);
    cds.fieldByName(QStringLiteral("D")).setValue(QDate(9999, 12, 31));
    cds.fieldByName(QStringLiteral("D")).setValue(QDate(1, 1, 1));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("D")).value().toDate(), QDate(1, 1, 1));
}

TEST(FieldConversion, AChangeHandlerThatRefusesLeavesTheFieldAsItWas)
{
    ds::ClientDataSet cds;
    auto fiscalEnd = [](ds::Field &start) {
        start.dataSet().fieldByName(QStringLiteral("END")).setValue(start.asDateTime().addYears(1));
    };
    cds.define({ds::dateTime(QStringLiteral("START")).changed(fiscalEnd), ds::dateTime(QStringLiteral("END"))});
    cds.createDataSet();
    cds.append();
    ds::Field &start = cds.fieldByName(QStringLiteral("START"));
    start.setText(QStringLiteral("2011/04/01"));
    EXPECT_THROW(start.setText(QStringLiteral("9999/06/01")), ds::DataSetError);
    EXPECT_EQ(start.asDateTime().date(), QDate(2011, 4, 1));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("END")).asDateTime().date(), QDate(2012, 4, 1));
}

// A memo's lines are stored ending in CR LF whatever typed them, as stored
// data has them: a value read back shows its lines, and a list's export
// takes the line breaks out of the value, its record on one line.
TEST(MemoLines, AreStoredEndingInCrLfAndExportOnOneLine)
{
    ds::ClientDataSet cds;
    cds.define({ds::text(u"SEIKYUSAKI"_s, 200)});
    cds.createDataSet();
    cds.append();
    cds.fieldByName(u"SEIKYUSAKI"_s).setValue(u"株式会社東西\r\n経理部"_s);
    cds.post();
    QDialog dialog;
    auto *memo = new DBMemo(cds, u"SEIKYUSAKI"_s, &dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(memo->toPlainText(), u"株式会社東西\n経理部"_s);
    memo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([memo] { return memo->hasFocus(); }));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    for (const QChar c : u"御中"_s) QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    ASSERT_TRUE(memo->updateRecord());
    const ds::Field &f = cds.fieldByName(u"SEIKYUSAKI"_s);
    EXPECT_EQ(f.asString(), u"株式会社東西\r\n経理部\r\n御中"_s);
    EXPECT_EQ(GridExport::csvValue(f), u"株式会社東西経理部御中"_s);
}
