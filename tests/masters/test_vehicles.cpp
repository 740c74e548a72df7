// The vehicle picker's filters and colours, and the vehicle edit dialog.
#include "app/TF_main.h"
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

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// Two affiliations and four vehicles, one of them out of use.
class Vehicles : public WindowFixture {
protected:
    Vehicles() : WindowFixture(QStringLiteral("vehicles"), {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        exec(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('1', '01', '本社')"));
        exec(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('2', '02', '支社')"));
        //            key code name  affiliation  out of use
        addVehicle("1", "V1", S("1号車"), "1", false);
        addVehicle("2", "V2", S("2号車"), "1", true);
        addVehicle("3", "V3", S("3号車"), "2", false);
        addVehicle("4", "V4", S("4号車"), nullptr, false);
        lookup->Master_Open();
    }
    void addVehicle(const char *id, const char *cd, const QString &name, const char *syozoku, bool outOfUse)
    {
        exec(S("INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME, SYOZOKU_ID, DISABLE_FLG) VALUES (:I, :C, :N, :S, :D)"),
            {{S("I"), S(id)}, {S("C"), S(cd)}, {S("N"), name}, {S("S"), syozoku ? QVariant(S(syozoku)) : QVariant()},
             {S("D"), outOfUse ? QVariant(S("使用不可")) : QVariant()}});
    }
    void dispatch(const char *kansei, const char *haisya, const QDate &day, const char *syaryo)
    {
        exec(S("INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID) VALUES (:K, :H, :D, :S)"),
            {{S("K"), S(kansei)}, {S("H"), S(haisya)}, {S("D"), QDateTime(day, QTime(0, 0))}, {S("S"), S(syaryo)}});
    }
    static QStringList codes(TF_syaryo_list &p)
    {
        QStringList out;
        ds::ClientDataSet &l = p.list();
        const ds::Field &f = l.fieldByName(S("SYARYO_CD"));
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
    p.SetUsedSyaryoIds(S("'2','4'"));
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(p), QStringList{S("V3")});
    p.CB_MIHAICHI->setChecked(true);
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(p), (QStringList{S("V1"), S("V2"), S("V3"), S("V4")}));

    // Hidden dispatch panel: the date and the used list have no effect.
    TF_syaryo_list search;
    search.P_HAISYA->hide();
    search.SetHaisyaDate(QDateTime(day, QTime()));
    search.SetUsedSyaryoIds(S("'2'"));
    search.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(search).size(), 4);
    // A typed code prefix narrows too.
    search.SYARYO_LIST_OPEN(S("V3"));
    EXPECT_EQ(codes(search), QStringList{S("V3")});
}

TEST_F(Vehicles, PickerAffiliationFilterAndOutOfUseRows)
{
    TF_syaryo_list p;
    p.P_HAISYA->hide();
    // "<すべて>" then the names of the lookup copy; the condition starts disabled.
    ASSERT_EQ(p.CB_SYOZOKU->count(), 3);
    EXPECT_EQ(p.CB_SYOZOKU->itemText(0), S("<すべて>"));
    EXPECT_FALSE(p.CB1->isEnabled());
    EXPECT_EQ(p.CB1->currentText(), S("である"));

    struct Case { const char *name; const char *condition; QStringList codes; };
    const QList<Case> cases = {
        {"本社", "である", {"V1", "V2"}},
        {"本社", "でない", {"V3"}},          // V4 has no affiliation: in neither
        {"支社", "である", {"V3"}},
    };
    for (const Case &c : cases) {
        p.CB_SYOZOKU->setCurrentText(S(c.name));
        EXPECT_TRUE(p.CB1->isEnabled());
        p.CB1->setCurrentText(S(c.condition));
        p.SYARYO_LIST_OPEN(QString());
        EXPECT_EQ(codes(p), c.codes) << c.name << c.condition;
    }
    // Back to "<すべて>": the condition returns to "である", disabled; every vehicle.
    p.CB_SYOZOKU->setCurrentIndex(0);
    EXPECT_FALSE(p.CB1->isEnabled());
    EXPECT_EQ(p.CB1->currentText(), S("である"));
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(p).size(), 4);

    // An affiliation renamed meanwhile: "である" lists none, "でない" every vehicle with one.
    p.CB_SYOZOKU->setCurrentText(S("支社"));
    exec(S("UPDATE T_SYOZOKU SET SYOZOKU_NAME = '営業所' WHERE SYOZOKU_ID = '2'"));
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_TRUE(codes(p).isEmpty());
    p.CB1->setCurrentText(S("でない"));
    p.SYARYO_LIST_OPEN(QString());
    EXPECT_EQ(codes(p), (QStringList{S("V1"), S("V2"), S("V3")}));

    // The out-of-use vehicle is listed, in red, and can be chosen.
    p.CB_SYOZOKU->setCurrentIndex(0);
    p.SYARYO_LIST_OPEN(QString());
    ASSERT_TRUE(p.list().locate(S("SYARYO_CD"), S("V2")));
    const int row = p.list().recNo() - 1;
    QModelIndex cell = p.RxDBGrid1->model()->index(row, 0);
    GridCellColors colors;
    p.RxDBGrid1->OnDrawColumnCell(cell, false, colors);
    EXPECT_EQ(colors.text, QColor(Qt::red));
    p.RxDBGrid1->OnDrawColumnCell(p.RxDBGrid1->model()->index(0, 0), false, colors);
    EXPECT_EQ(colors.text, QColor(Qt::black));
    p.Choose();
    EXPECT_TRUE(p.OkFlg);
    EXPECT_EQ(p.SelectId, S("2"));
}

TEST_F(Vehicles, EditDialogStoresTheOutOfUseWordAndDrawsTheKeyAtTheFirstValidPost)
{
    exec(S("UPDATE T_SYARYO SET MAKER_NAME = 'トヨタ', SYARYO_KUBUN = '普通' WHERE SYARYO_ID = '1'"));
    exec(S("UPDATE T_SYARYO SET MAKER_NAME = ' ', SYARYO_KUBUN = '普通' WHERE SYARYO_ID = '2'"));
    exec(S("UPDATE T_SYARYO SET MAKER_NAME = 'いすゞ' WHERE SYARYO_ID = '3'"));
    TF_syaryo_sub d;
    d.SetSyaryoId(QString());
    d.SetSyaryoCd(QString());
    d.show();
    // Each stored maker once, in order, without blanks.
    QStringList makers;
    for (int i = 0; i < d.DBCB_MAKER_NAME->count(); ++i) makers << d.DBCB_MAKER_NAME->itemText(i);
    EXPECT_EQ(makers, (QStringList{S("いすゞ"), S("トヨタ")}));
    EXPECT_EQ(d.DBCB_SYARYO_KUBUN->count(), 1);
    EXPECT_FALSE(d.CB_DISABLE_FLG->isChecked());

    // A failed check draws no key.
    const qint64 before = scalar(S("SELECT GEN_ID(GEN_SYARYO_ID, 0) FROM RDB$DATABASE")).toLongLong();
    {
        Msg::Script s;
        EXPECT_FALSE(d.Save());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S("コードNoを入力して下さい。"));
    }
    EXPECT_EQ(scalar(S("SELECT GEN_ID(GEN_SYARYO_ID, 0) FROM RDB$DATABASE")).toLongLong(), before);

    d.DBE_CD->setText(S("V9"));
    emit d.DBE_CD->textEdited(S("V9"));
    d.DBE_NAME->setText(S("9号車"));
    emit d.DBE_NAME->textEdited(S("9号車"));
    d.DBMemo1->setPlainText(S("一行目\n二行目"));
    d.CB_DISABLE_FLG->setChecked(true);
    {
        Msg::Script s;
        EXPECT_TRUE(d.Save());
        EXPECT_TRUE(s.records.isEmpty());
    }
    EXPECT_EQ(scalar(S("SELECT DISABLE_FLG FROM T_SYARYO WHERE SYARYO_CD = 'V9'")).toString(), S("使用不可"));
    EXPECT_EQ(scalar(S("SELECT BIKOU FROM T_SYARYO WHERE SYARYO_CD = 'V9'")).toString(), S("一行目\r\n二行目"));
    EXPECT_EQ(scalar(S("SELECT SYARYO_ID FROM T_SYARYO WHERE SYARYO_CD = 'V9'")).toString(),
              TDM_db_m::formatKey(before + 1));
    d.close();

    // Unticked and saved: null again.
    TF_syaryo_sub e;
    e.SetSyaryoId(TDM_db_m::formatKey(before + 1));
    e.SetSyaryoCd(S("V9"));
    e.SetMode(EditDialog::Mode::Edit);
    e.show();
    EXPECT_TRUE(e.CB_DISABLE_FLG->isChecked());
    e.CB_DISABLE_FLG->setChecked(false);
    {
        Msg::Script s;
        EXPECT_TRUE(e.Save());
    }
    EXPECT_TRUE(scalar(S("SELECT DISABLE_FLG FROM T_SYARYO WHERE SYARYO_CD = 'V9'")).isNull());
    e.close();
}

TEST_F(Vehicles, EditDialogF4ByField)
{
    TF_syaryo_sub d;
    d.SetSyaryoId(S("1"));
    d.SetSyaryoCd(S("V1"));
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.DBE_SYOZOKU_ID->text(), S("01"));
    EXPECT_EQ(d.DBE_SYOZOKU_NAME->text(), S("本社"));
    {   // Seats: nothing.
        Msg::Script s;
        d.DBE_TEIIN->setFocus();
        d.A_LIST->trigger();
        EXPECT_TRUE(s.records.isEmpty());
    }
    {   // The inspection date: the calendar captioned "次回車検日", on today when empty.
        Msg::Script s;
        s.dialog([](QDialog *c) {
            EXPECT_EQ(c->windowTitle(), S("次回車検日"));
            auto *cal = qobject_cast<TF_calendar *>(c);
            EXPECT_EQ(cal->CalendarDate(), QDate::currentDate());
            cal->SetDate(QDate(2025, 3, 31));
            cal->SetOkFlg(true);
            return 1;
        });
        d.DBE_SYAKEN_DATE->setFocus();
        d.A_LIST->trigger();
        EXPECT_EQ(d.DBE_SYAKEN_DATE->text(), S("2025/03/31"));
    }
    {   // The affiliation: its picker on the current code; the choice is stored.
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            auto *p = qobject_cast<TF_syozoku_list *>(dlg);
            EXPECT_EQ(p->list().fieldByName(S("SYOZOKU_CD")).asString(), S("01"));
            p->list().locate(S("SYOZOKU_CD"), S("02"));
            p->Choose();
            return p->result();
        });
        d.DBE_SYOZOKU_ID->setFocus();
        d.A_LIST->trigger();
        EXPECT_EQ(d.dataSet().fieldByName(S("SYOZOKU_ID")).asString(), S("2"));
        EXPECT_EQ(d.DBE_SYOZOKU_ID->text(), S("02"));
        EXPECT_EQ(d.DBE_SYOZOKU_NAME->text(), S("支社"));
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
    const QString question = S("中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TF_syaryo_sub d;
        d.SetSyaryoId(S("1"));
        d.SetSyaryoCd(S("V1"));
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
        EXPECT_TRUE(scalar(S("SELECT BIKOU FROM T_SYARYO WHERE SYARYO_ID = '1'")).isNull());
        EXPECT_TRUE(scalar(S("SELECT DISABLE_FLG FROM T_SYARYO WHERE SYARYO_ID = '1'")).isNull());
    }
}

// Typed text the seats, the dates or the name cannot take: the message names
// the caption, and the field shows the value it kept.
TEST_F(Vehicles, EditDialogRefusesBadInputByCaptionAndKeepsTheValue)
{
    exec(S("UPDATE T_SYARYO SET TEIIN = 5, TOROKU_DATE = '2020-04-01' WHERE SYARYO_ID = '1'"));
    TF_syaryo_sub d;
    d.SetSyaryoId(S("1"));
    d.SetSyaryoCd(S("V1"));
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    struct Case { QLineEdit *edit; const char *typed; QString message; const char *shown; };
    const Case cases[] = {
        {d.DBE_TEIIN, "4x", S("'4x' は「定員」の値として正しくありません。"), "5"},
        {d.DBE_TEIIN, "nan", S("'nan' は「定員」の値として正しくありません。"), "5"},
        {d.DBE_TOROKU_DATE, "2024/02/30", S("日付として認識できません。"), "2020/04/01"},
        {d.DBE_TOROKU_DATE, "10000/01/01", S("日付として認識できません。"), "2020/04/01"},
        {d.DBE_SYAMEI, "車😀", S("「車😀」はこのシステムで扱えない文字を含んでいます。（😀）"), ""},
    };
    for (const Case &c : cases) {
        c.edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&c] { return c.edit->hasFocus(); }));
        c.edit->selectAll();
        QTest::sendKeyEvent(QTest::Click, c.edit, Qt::Key_unknown, S(c.typed), Qt::NoModifier);
        Msg::Script s;
        QTest::keyClick(c.edit, Qt::Key_Tab);
        ASSERT_EQ(s.records.size(), 1) << c.typed;
        EXPECT_EQ(s.records[0].text, c.message) << c.typed;
        EXPECT_EQ(c.edit->text(), S(c.shown)) << c.typed;
    }
    EXPECT_EQ(d.dataSet().fieldByName(S("TEIIN")).asInteger(), 5);
    EXPECT_EQ(d.dataSet().fieldByName(S("TOROKU_DATE")).asDateTime().date(), QDate(2020, 4, 1));
    Msg::Script s;
    s.answer(Msg::Yes);
    d.CANCEL_SUB();
}
