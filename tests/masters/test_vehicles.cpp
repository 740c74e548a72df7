// The vehicle picker's filters and colours, and the vehicle edit dialog.
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_syaryo_list.h"
#include "masters/TF_syaryo_sub.h"
#include "masters/TF_syozoku_list.h"
#include "ui/TF_calendar.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two affiliations and four vehicles, one of them out of use.
class Vehicles : public WindowFixture {
protected:
    Vehicles() : WindowFixture(QStringLiteral("vehicles"), {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('1', '01', '本社')"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('2', '02', '支社')"_s);
        //            key code name  affiliation  out of use
        addVehicle("1", "V1", u"1号車"_s, "1", false);
        addVehicle("2", "V2", u"2号車"_s, "1", true);
        addVehicle("3", "V3", u"3号車"_s, "2", false);
        addVehicle("4", "V4", u"4号車"_s, nullptr, false);
        lookup->Master_Open();
    }
    void addVehicle(const char *id, const char *cd, const QString &name, const char *syozoku, bool outOfUse)
    {
        exec(u"INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME, SYOZOKU_ID, DISABLE_FLG) VALUES (:I, :C, :N, :S, :D)"_s,
            {{u"I"_s, QString::fromUtf8(id)}, {u"C"_s, QString::fromUtf8(cd)}, {u"N"_s, name}, {u"S"_s, syozoku ? QVariant(QString::fromUtf8(syozoku)) : QVariant()},
             {u"D"_s, outOfUse ? QVariant(u"使用不可"_s) : QVariant()}});
    }
    void dispatch(const char *kansei, const char *haisya, const QDate &day, const char *syaryo)
    {
        exec(u"INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID) VALUES (:K, :H, :D, :S)"_s,
            {{u"K"_s, QString::fromUtf8(kansei)}, {u"H"_s, QString::fromUtf8(haisya)}, {u"D"_s, QDateTime(day, QTime(0, 0))}, {u"S"_s, QString::fromUtf8(syaryo)}});
    }
    static QStringList codes(TF_syaryo_list &p)
    {
        QStringList out;
        ds::ClientDataSet &l = p.list();
        const ds::Field &f = l.fieldByName(u"SYARYO_CD"_s);
        for (int r = 0; r < l.recordCount(); ++r) out << l.textAt(r, f, true);
        return out;
    }
};

}

TEST_F(Vehicles, PickerHidesDispatchedAndUsedVehiclesUnlessAskedOrHidden)
{
    const QDate day(2024, 5, 1);
    dispatch("K1", "H1", day, "1");              // another record on the day
    dispatch("K2", "H1", day.addDays(1), "3");   // another day
    TF_syaryo_list p;
    p.SetHaisyaDate(QDateTime(day, QTime(9, 30)));   // only the date counts
    p.SetUsedSyaryoIds(u"'2','4'"_s);
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(p), QStringList{u"V3"_s});
    p.CB_MIHAICHI->setChecked(true);
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(p), (QStringList{u"V1"_s, u"V2"_s, u"V3"_s, u"V4"_s}));

    // Hidden dispatch panel: the date and the used list have no effect.
    TF_syaryo_list search;
    search.P_HAISYA->hide();
    search.SetHaisyaDate(QDateTime(day, QTime()));
    search.SetUsedSyaryoIds(u"'2'"_s);
    search.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(search).size(), 4);
    // A typed code prefix narrows too.
    search.SYARYO_LIST_OPEN(u"V3"_s);
    EXPECT_EQ(codes(search), QStringList{u"V3"_s});
}

TEST_F(Vehicles, PickerAffiliationFilterAndOutOfUseRows)
{
    TF_syaryo_list p;
    p.P_HAISYA->hide();
    // "<すべて>" then the names of the lookup copy; the condition starts disabled.
    ASSERT_EQ(p.CB_SYOZOKU->count(), 3);
    EXPECT_EQ(p.CB_SYOZOKU->itemText(0), u"<すべて>"_s);
    EXPECT_FALSE(p.CB1->isEnabled());
    EXPECT_EQ(p.CB1->currentText(), u"である"_s);

    struct Case { const char *name; const char *condition; QStringList codes; };
    const QList<Case> cases = {
        {"本社", "である", {"V1", "V2"}},
        {"本社", "でない", {"V3"}},          // V4 has no affiliation: in neither
        {"支社", "である", {"V3"}},
    };
    for (const Case &c : cases) {
        p.CB_SYOZOKU->setCurrentText(QString::fromUtf8(c.name));
        EXPECT_TRUE(p.CB1->isEnabled());
        p.CB1->setCurrentText(QString::fromUtf8(c.condition));
        p.SYARYO_LIST_OPEN(QString());
        EXPECT_EQ(codes(p), c.codes) << c.name << c.condition;
    }
    // Back to "<すべて>": the condition returns to "である", disabled; every vehicle.
    p.CB_SYOZOKU->setCurrentIndex(0);
    EXPECT_FALSE(p.CB1->isEnabled());
    EXPECT_EQ(p.CB1->currentText(), u"である"_s);
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(p).size(), 4);

    // An affiliation renamed meanwhile: "である" lists none, "でない" every vehicle with one.
    p.CB_SYOZOKU->setCurrentText(u"支社"_s);
    exec(u"UPDATE T_SYOZOKU SET SYOZOKU_NAME = '営業所' WHERE SYOZOKU_ID = '2'"_s);
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_TRUE(codes(p).isEmpty());
    p.CB1->setCurrentText(u"でない"_s);
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(p), (QStringList{u"V1"_s, u"V2"_s, u"V3"_s}));

    // The out-of-use vehicle is listed, in red, and can be chosen.
    p.CB_SYOZOKU->setCurrentIndex(0);
    p.SYARYO_LIST_OPEN(QString());
    ASSERT_TRUE(p.list().locate(u"SYARYO_CD"_s, u"V2"_s));
    const int row = p.list().recNo() - 1;
    QModelIndex cell = p.RxDBGrid1->model()->index(row, 0);
    GridCellColors colors;
    p.RxDBGrid1->OnDrawColumnCell(cell, false, colors);
    EXPECT_EQ(colors.text, QColor(Qt::red));
    p.RxDBGrid1->OnDrawColumnCell(p.RxDBGrid1->model()->index(0, 0), false, colors);
    EXPECT_EQ(colors.text, QColor(Qt::black));
    p.Choose();
    EXPECT_TRUE(p.OkFlg);
    EXPECT_EQ(p.SelectId, u"2"_s);
}

TEST_F(Vehicles, EditDialogStoresTheOutOfUseWordAndDrawsTheKeyAtTheFirstValidPost)
{
    exec(u"UPDATE T_SYARYO SET MAKER_NAME = 'トヨタ', SYARYO_KUBUN = '普通' WHERE SYARYO_ID = '1'"_s);
    exec(u"UPDATE T_SYARYO SET MAKER_NAME = ' ', SYARYO_KUBUN = '普通' WHERE SYARYO_ID = '2'"_s);
    exec(u"UPDATE T_SYARYO SET MAKER_NAME = 'いすゞ' WHERE SYARYO_ID = '3'"_s);
    TF_syaryo_sub d;
    d.SetSyaryoId(QString());
    d.SetSyaryoCd(QString());
    d.show();
    // Each stored maker once, in order, without blanks.
    QStringList makers;
    for (int i = 0; i < d.DBCB_MAKER_NAME->count(); ++i) makers << d.DBCB_MAKER_NAME->itemText(i);
    EXPECT_EQ(makers, (QStringList{u"いすゞ"_s, u"トヨタ"_s}));
    EXPECT_EQ(d.DBCB_SYARYO_KUBUN->count(), 1);
    EXPECT_FALSE(d.CB_DISABLE_FLG->isChecked());

    // A failed check draws no key.
    const qint64 before = scalar(u"SELECT GEN_ID(GEN_SYARYO_ID, 0) FROM RDB$DATABASE"_s).toLongLong();
    {
        Msg::Script s;
        EXPECT_FALSE(d.Save());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"コードNoを入力して下さい。"_s);
    }
    EXPECT_EQ(scalar(u"SELECT GEN_ID(GEN_SYARYO_ID, 0) FROM RDB$DATABASE"_s).toLongLong(), before);

    d.DBE_CD->setText(u"V9"_s);
    emit d.DBE_CD->textEdited(u"V9"_s);
    d.DBE_NAME->setText(u"9号車"_s);
    emit d.DBE_NAME->textEdited(u"9号車"_s);
    d.DBMemo1->setPlainText(u"一行目\n二行目"_s);
    d.CB_DISABLE_FLG->setChecked(true);
    {
        Msg::Script s;
        EXPECT_TRUE(d.Save());
        EXPECT_TRUE(s.records.isEmpty());
    }
    EXPECT_EQ(scalar(u"SELECT DISABLE_FLG FROM T_SYARYO WHERE SYARYO_CD = 'V9'"_s).toString(), u"使用不可"_s);
    EXPECT_EQ(scalar(u"SELECT BIKOU FROM T_SYARYO WHERE SYARYO_CD = 'V9'"_s).toString(), u"一行目\r\n二行目"_s);
    EXPECT_EQ(scalar(u"SELECT SYARYO_ID FROM T_SYARYO WHERE SYARYO_CD = 'V9'"_s).toString(),
              TDM_db_m::formatKey(before + 1));
    d.close();

    // Unticked and saved: null again.
    TF_syaryo_sub e;
    e.SetSyaryoId(TDM_db_m::formatKey(before + 1));
    e.SetSyaryoCd(u"V9"_s);
    e.SetMode(EditDialog::Mode::Edit);
    e.show();
    EXPECT_TRUE(e.CB_DISABLE_FLG->isChecked());
    e.CB_DISABLE_FLG->setChecked(false);
    {
        Msg::Script s;
        EXPECT_TRUE(e.Save());
    }
    EXPECT_TRUE(scalar(u"SELECT DISABLE_FLG FROM T_SYARYO WHERE SYARYO_CD = 'V9'"_s).isNull());
    e.close();
}

TEST_F(Vehicles, EditDialogF4ByField)
{
    TF_syaryo_sub d;
    d.SetSyaryoId(u"1"_s);
    d.SetSyaryoCd(u"V1"_s);
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.DBE_SYOZOKU_ID->text(), u"01"_s);
    EXPECT_EQ(d.DBE_SYOZOKU_NAME->text(), u"本社"_s);
    {   // Seats: nothing.
        Msg::Script s;
        d.DBE_TEIIN->setFocus();
        d.A_LIST->trigger();
        EXPECT_TRUE(s.records.isEmpty());
    }
    {   // The inspection date: the calendar captioned "次回車検日", on today when empty.
        Msg::Script s;
        s.dialog([](QDialog *c) {
            EXPECT_EQ(c->windowTitle(), u"次回車検日"_s);
            auto *cal = qobject_cast<TF_calendar *>(c);
            EXPECT_EQ(cal->CalendarDate(), QDate::currentDate());
            cal->SetDate(QDate(2025, 3, 31));
            cal->SetOkFlg(true);
            return 1;
        });
        d.DBE_SYAKEN_DATE->setFocus();
        d.A_LIST->trigger();
        EXPECT_EQ(d.DBE_SYAKEN_DATE->text(), u"2025/03/31"_s);
    }
    {   // The affiliation: its picker on the current code; the choice is stored.
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            auto *p = qobject_cast<TF_syozoku_list *>(dlg);
            EXPECT_EQ(p->list().fieldByName(u"SYOZOKU_CD"_s).asString(), u"01"_s);
            p->list().locate(u"SYOZOKU_CD"_s, u"02"_s);
            p->Choose();
            return p->result();
        });
        d.DBE_SYOZOKU_ID->setFocus();
        d.A_LIST->trigger();
        EXPECT_EQ(d.dataSet().fieldByName(u"SYOZOKU_ID"_s).asString(), u"2"_s);
        EXPECT_EQ(d.DBE_SYOZOKU_ID->text(), u"02"_s);
        EXPECT_EQ(d.DBE_SYOZOKU_NAME->text(), u"支社"_s);
    }
    d.CANCEL_SUB();
}

// An edit made only to the remark or only to the out-of-use box is an edit:
// F12 and the close box (answered "No") ask before dropping it.
TEST_F(Vehicles, EditDialogRemarkOrOutOfUseAloneAsksBeforeDiscarding)
{
    struct Case {
        const char *name;
        std::function<void(TF_syaryo_sub &)> edit;
    };
    const Case cases[] = {
        {"remark typed", [](TF_syaryo_sub &d) {
             d.DBMemo1->setFocus();
             QTest::keyClicks(d.DBMemo1, QStringLiteral("abc"));
         }},
        {"remark typed and left", [](TF_syaryo_sub &d) {
             d.DBMemo1->setFocus();
             QTest::keyClicks(d.DBMemo1, QStringLiteral("abc"));
             d.DBE_CD->setFocus();
         }},
        {"box ticked", [](TF_syaryo_sub &d) { d.CB_DISABLE_FLG->click(); }},
        {"box ticked and unticked", [](TF_syaryo_sub &d) {
             d.CB_DISABLE_FLG->click();
             d.CB_DISABLE_FLG->click();
         }},
    };
    const QString question = u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TF_syaryo_sub d;
        d.SetSyaryoId(u"1"_s);
        d.SetSyaryoCd(u"V1"_s);
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        c.edit(d);
        {   // F12, answered No: stays with the edit.
            Msg::Script s;
            s.answer(Msg::No);
            d.A_CANCEL->trigger();
            ASSERT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records[0].text, question);
            EXPECT_TRUE(d.isVisible());
        }
        {   // The close box, "No" (do not save), then No again: stays.
            Msg::Script s;
            s.answer(Msg::No).answer(Msg::No);
            d.close();
            ASSERT_EQ(s.records.size(), 2);
            EXPECT_EQ(s.records[1].text, question);
            EXPECT_TRUE(d.isVisible());
        }
        {   // F12, Yes: closes; nothing was stored.
            Msg::Script s;
            s.answer(Msg::Yes);
            d.A_CANCEL->trigger();
            EXPECT_FALSE(d.isVisible());
        }
        EXPECT_TRUE(scalar(u"SELECT BIKOU FROM T_SYARYO WHERE SYARYO_ID = '1'"_s).isNull());
        EXPECT_TRUE(scalar(u"SELECT DISABLE_FLG FROM T_SYARYO WHERE SYARYO_ID = '1'"_s).isNull());
    }
}

// Typed text the seats, the dates or the name cannot take (seats past what
// the INTEGER column holds among them): the message names the caption, and
// the field keeps the text until it is given up, then shows the value kept.
TEST_F(Vehicles, EditDialogRefusesBadInputByCaptionAndKeepsTheValue)
{
    exec(u"UPDATE T_SYARYO SET TEIIN = 5, TOROKU_DATE = '2020-04-01' WHERE SYARYO_ID = '1'"_s);
    TF_syaryo_sub d;
    d.SetSyaryoId(u"1"_s);
    d.SetSyaryoCd(u"V1"_s);
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    struct Case { QLineEdit *edit; const char *typed; QString message; const char *shown; };
    const Case cases[] = {
        {d.DBE_TEIIN, "4x", u"'4x' は「定員」の値として正しくありません。"_s, "5"},
        {d.DBE_TEIIN, "nan", u"'nan' は「定員」の値として正しくありません。"_s, "5"},
        {d.DBE_TEIIN, "3000000000", u"「定員」は -2147483648 から 2147483647 までの値を入力してください。"_s, "5"},
        {d.DBE_TOROKU_DATE, "2024/02/30", u"日付として認識できません。"_s, "2020/04/01"},
        {d.DBE_TOROKU_DATE, "10000/01/01", u"日付として認識できません。"_s, "2020/04/01"},
        {d.DBE_SYAMEI, "車😀", u"「車😀」はこのシステムで扱えない文字を含んでいます。（😀）"_s, ""},
    };
    for (const Case &c : cases) {
        c.edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&c] { return c.edit->hasFocus(); }));
        c.edit->selectAll();
        QTest::sendKeyEvent(QTest::Click, c.edit, Qt::Key_unknown, QString::fromUtf8(c.typed), Qt::NoModifier);
        Msg::Script s;
        QTest::keyClick(c.edit, Qt::Key_Tab);
        ASSERT_EQ(s.records.size(), 1) << c.typed;
        EXPECT_EQ(s.records[0].text, c.message) << c.typed;
        // The text stays in the field until given up; then the kept value.
        EXPECT_TRUE(c.edit->hasFocus()) << c.typed;
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.typed)) << c.typed;
        QTest::keyClick(c.edit, Qt::Key_Escape);
        QTest::keyClick(c.edit, Qt::Key_Tab);
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    EXPECT_EQ(d.dataSet().fieldByName(u"TEIIN"_s).asInteger(), 5);
    EXPECT_EQ(d.dataSet().fieldByName(u"TOROKU_DATE"_s).asDateTime().date(), QDate(2020, 4, 1));
    Msg::Script s;
    s.answer(Msg::Yes);
    d.CANCEL_SUB();
}

// A save the database refuses (here the key it draws is already taken) shows
// the database's text under the lead line; the dialog stays open with the
// edits, and a second save after the cause is gone stores them.
TEST_F(Vehicles, EditDialogTellsTheKeyTheDatabaseRefused)
{
    const qint64 next = scalar(u"SELECT GEN_ID(GEN_SYARYO_ID, 0) FROM RDB$DATABASE"_s).toLongLong() + 1;
    addVehicle(TDM_db_m::formatKey(next).toUtf8().constData(), "VX", u"先客"_s, nullptr, false);
    TF_syaryo_sub d;
    d.SetSyaryoId(QString());
    d.SetSyaryoCd(QString());
    d.show();
    d.DBE_CD->setText(u"006"_s);
    emit d.DBE_CD->textEdited(u"006"_s);
    d.DBE_NAME->setText(u"6号車"_s);
    emit d.DBE_NAME->textEdited(u"6号車"_s);
    {
        Msg::Script s;
        EXPECT_FALSE(d.Save());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"同じデータがすでに登録されています。"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.dataSet().fieldByName(u"SYARYO_NAME"_s).asString(), u"6号車"_s);
    exec(u"DELETE FROM T_SYARYO WHERE SYARYO_CD = 'VX'"_s);
    {
        Msg::Script s;
        EXPECT_TRUE(d.Save());
        EXPECT_TRUE(s.records.isEmpty());
    }
    EXPECT_EQ(scalar(u"SELECT SYARYO_NAME FROM T_SYARYO WHERE SYARYO_CD = '006'"_s).toString(), u"6号車"_s);
}
