#include "core/Messages.h"
#include "core/TDM_db_m.h"
#include "ui/DbControls.h"
#include "ui/DbTextControls.h"
#include "ui/FieldRows.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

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
        cds.define({ds::integer(S("TEIIN")), ds::number(S("TANKA")),
                    ds::dateTime(S("S_TIME")).setText(timeText).format(S("h:nn")),
                    ds::dateTime(S("KISYU")).setText(dateText).format(S("yyyy/mm/dd")).edit(S("yyyy/mm/dd")),
                    ds::text(S("SYAMEI"), 10)});
        cds.createDataSet();
        cds.append();
        cds.fieldByName(S("TEIIN")).setValue(5);
        cds.fieldByName(S("TANKA")).setValue(1200.5);
        cds.fieldByName(S("S_TIME")).setValue(QDateTime(QDate(1899, 12, 31), QTime(22, 0)));
        cds.fieldByName(S("KISYU")).setValue(QDateTime(QDate(2011, 4, 1), QTime(0, 0)));
        cds.fieldByName(S("SYAMEI")).setValue(S("ワゴン"));
        cds.post();

        teiin = new DBEdit(cds, S("TEIIN"));
        tanka = new DBEdit(cds, S("TANKA"));
        time = new DBTimeEdit(cds, S("S_TIME"));
        kisyu = new DBEdit(cds, S("KISYU"));
        syamei = new DBEdit(cds, S("SYAMEI"));
        next = new QPushButton(S("次"));
        FieldRows rows(&dialog);
        rows.add(S("定員"), {teiin, new QLabel(S("人"))});
        rows.add(S("基本単価"), tanka);
        rows.add(S("深夜時間"), time);
        rows.add(S("期首"), kisyu);
        rows.add(S("車名"), syamei);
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

TEST_F(TypedInput, RefusedTextIsNamedByItsCaptionAndTheFieldShowsWhatItKept)
{
    const QString numberMsg = S("'%1' は「%2」の値として正しくありません。");
    struct Case { DBEdit *edit; const char *typed; QString message; };
    const Case cases[] = {
        {teiin, "nan", numberMsg.arg(S("nan"), S("定員"))},
        {teiin, "inf", numberMsg.arg(S("inf"), S("定員"))},
        {teiin, "-Infinity", numberMsg.arg(S("-Infinity"), S("定員"))},
        {teiin, "4x", numberMsg.arg(S("4x"), S("定員"))},
        {teiin, "1.5", numberMsg.arg(S("1.5"), S("定員"))},
        {tanka, "nan", numberMsg.arg(S("nan"), S("基本単価"))},
        {tanka, "NaN", numberMsg.arg(S("NaN"), S("基本単価"))},
        {tanka, "INF", numberMsg.arg(S("INF"), S("基本単価"))},
        {tanka, "-inf", numberMsg.arg(S("-inf"), S("基本単価"))},
        {tanka, "infinity", numberMsg.arg(S("infinity"), S("基本単価"))},
        {tanka, "abc12x", numberMsg.arg(S("abc12x"), S("基本単価"))},
        {tanka, "1e999", numberMsg.arg(S("1e999"), S("基本単価"))},
        {time, "2599", S("入力した値は時刻として正しくありません。")},
        {kisyu, "2024/02/30", S("日付として認識できません。")},
        {kisyu, "10000/01/01", S("日付として認識できません。")},
        {kisyu, "2011/13/01", S("日付として認識できません。")},
        {syamei, "車😀", S("「車😀」はこのシステムで扱えない文字を含んでいます。（😀）")},
        {syamei, "𠮷野家", S("「𠮷野家」はこのシステムで扱えない文字を含んでいます。（𠮷）")},
    };
    for (const Case &c : cases) {
        const QString typed = S(c.typed);
        ds::Field &f = *c.edit->field();
        const QVariant kept = f.value();
        const QString keptText = f.displayText();
        ASSERT_TRUE(enter(c.edit)) << c.typed;
        type(c.edit, typed);
        Msg::Script s;
        QTest::keyClick(c.edit, Qt::Key_Tab);
        ASSERT_EQ(s.records.size(), 1) << c.typed;
        EXPECT_EQ(s.records[0].text, c.message) << c.typed;
        EXPECT_EQ(s.records[0].icon, Msg::IconError) << c.typed;
        EXPECT_EQ(f.value(), kept) << c.typed;
        EXPECT_FALSE(c.edit->hasFocus()) << c.typed;
        EXPECT_FALSE(c.edit->isDirty()) << c.typed;
        EXPECT_EQ(c.edit->text(), keptText) << c.typed;   // on screen is what is stored
    }
    EXPECT_EQ(cds.fieldByName(S("TEIIN")).asInteger(), 5);
    EXPECT_EQ(cds.fieldByName(S("TANKA")).asFloat(), 1200.5);
}

TEST_F(TypedInput, AcceptedTextIsStored)
{
    struct Case { DBEdit *edit; const char *typed; QVariant want; };
    const Case cases[] = {
        {teiin, "12", QVariant(qint64(12))},
        {tanka, "1,500.25", QVariant(1500.25)},
        {time, "0830", QVariant(QDateTime(QDate(1899, 12, 31), QTime(8, 30)))},
        {kisyu, "2024/02/29", QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)))},
        {syamei, "①㈱髙", QVariant(S("①㈱髙"))},
    };
    Msg::Script s;
    for (const Case &c : cases) {
        ASSERT_TRUE(enter(c.edit)) << c.typed;
        type(c.edit, S(c.typed));
        QTest::keyClick(c.edit, Qt::Key_Tab);
        EXPECT_EQ(c.edit->field()->value(), c.want) << c.typed;
    }
    EXPECT_TRUE(s.records.isEmpty());
    // An empty date still clears.
    ASSERT_TRUE(enter(kisyu));
    QTest::keyClick(kisyu, Qt::Key_Delete);
    QTest::keyClick(kisyu, Qt::Key_Tab);
    EXPECT_TRUE(cds.fieldByName(S("KISYU")).isNull());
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
            syamei->setText(S(c.before));
            syamei->setCursorPosition(c.cursor);
            if (clipboard) {
                QGuiApplication::clipboard()->setText(S(c.pasted));
                QTest::keyClick(syamei, Qt::Key_V, Qt::ControlModifier);
            } else {
                syamei->insert(S(c.pasted));
            }
            EXPECT_EQ(syamei->text(), S(c.want)) << c.pasted << clipboard;
            QTest::keyClick(syamei, Qt::Key_Tab);
            EXPECT_EQ(cds.fieldByName(S("SYAMEI")).asString(), S(c.want)) << c.pasted << clipboard;
        }
    }
    EXPECT_TRUE(s.records.isEmpty());
}

TEST_F(TypedInput, ASaveRefusalShowsOnceAndKeepsTheTextSelected)
{
    ASSERT_TRUE(enter(syamei));
    type(syamei, S("車😀"));
    Msg::Script s;
    // A message or question over the dialog takes the focus to another window: nothing written.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(syamei, &away);
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(syamei->isDirty());
    // The save writes the field: one message, the typed text stays selected.
    EXPECT_FALSE(syamei->updateRecord());
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, S("「車😀」はこのシステムで扱えない文字を含んでいます。（😀）"));
    EXPECT_EQ(syamei->text(), S("車😀"));
    EXPECT_EQ(syamei->selectedText(), S("車😀"));
    EXPECT_EQ(cds.fieldByName(S("SYAMEI")).asString(), S("ワゴン"));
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
        {"I", QVariant(nan), S("'nan' は「定員」の値として正しくありません。")},
        {"I", QVariant(-inf), S("'-inf' は「定員」の値として正しくありません。")},
        {"I", QVariant(1e19), S("'1e+19' は「定員」の値として正しくありません。")},
        {"I", QVariant(S("nan")), S("'nan' は「定員」の値として正しくありません。")},
        {"F", QVariant(nan), S("'nan' は「単価」の値として正しくありません。")},
        {"F", QVariant(S("Infinity")), S("'Infinity' は「単価」の値として正しくありません。")},
        {"F", QVariant(S("-inf")), S("'-inf' は「単価」の値として正しくありません。")},
        {"D", QVariant(QDate(10000, 1, 1)), S("日付として認識できません。")},
        {"D", QVariant(QDate(-1, 12, 31)), S("日付として認識できません。")},
        {"T", QVariant(QDateTime(QDate(10000, 1, 1), QTime(0, 0))), S("日付として認識できません。")},
        {"T", QVariant(S("2024/02/30")), S("日付として認識できません。")},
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
