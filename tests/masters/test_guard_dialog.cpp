// The guard edit dialog: checks in order, close and cancel, the unbound
// boxes, numbering, the save routines, a conflicting save, the rate
// calculators and the mail link.
#include "core/AmountCheck.h"
#include "core/TDM_trigger.h"
#include "masters/TF_jikyu_tanka_calc.h"
#include "masters/TF_nikkyu_tanka_calc.h"
#include "masters/GuardPhoto.h"
#include "masters/TF_syain_picture.h"
#include "masters/TF_syain_sub.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "support/WindowFixture.h"
#include "ui/DbControls.h"
#include "ui/DateBox.h"
#include "ui/DetailGrid.h"
#include "ui/MainLink.h"
#include "ui/PickerDialog.h"
#include "ui/TF_preview_vb.h"

#include <QApplication>
#include <QTest>
#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// Two affiliations, an allowance type, a qualification type.
class GuardDialog : public WindowFixture {
protected:
    // The fixture name goes to the base with the main window switched on; the member datasets and
    // lookups used below (dm, lookup) come from that base.
    GuardDialog() : WindowFixture(QStringLiteral("guarddlg"), {.mainWindow = true}) {}
    // The base runs first because exec, dm and lookup belong to it. The master rows go in before
    // Master_Open, so that the lookups can find them; a test that adds master rows of its own
    // later opens or refreshes the lookups again.
    void SetUp() override
    {
        WindowFixture::SetUp();
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('1', '01', '本社')"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('2', '02', '支社')"_s);
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('1', '01', '皆勤手当', '月別')"_s);
        exec(u"INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('1', '01', '施設警備2級')"_s);
        // The calculators take their holidays from this row. With 105 holidays a year of 365 days
        // has 260 working days, so a monthly pay of 200,000 gives 200,000 × 12 / 260 = 9,230.7692
        // a day, the figure several tests expect.
        exec(u"UPDATE T_KAISYA SET KYUJITSUSU = 105, SYOTEI_JIKAN_HI = 8, SYOTEI_JIKAN_TSUKI = 173"_s);
        trigger = std::make_unique<TDM_trigger>(*dm);
        lookup->Master_Open();
    }
    // The trigger module was built on a reference to dm, so it is released before the base takes
    // its own objects down.
    void TearDown() override
    {
        trigger.reset();
        WindowFixture::TearDown();
    }

    // A guard as another user stored him.
    void addGuard(const char *id, const char *cd, const QString &name, const QVariantMap &more = {})
    {
        // The defaults describe a guard who passes the dialog's checks unchanged: paid by the day,
        // 9,000 a day and 1,200 an hour, with both kinds of hours set and no monthly pay. Tests
        // that open him can go straight to Error_Chk or Save.
        QVariantMap v{{u"SYAIN_ID"_s, QString::fromUtf8(id)}, {u"SYAIN_CD"_s, QString::fromUtf8(cd)}, {u"SYAIN_NAME"_s, name},
                      {u"SYAIN_NAME_KANA"_s, u"かな"_s}, {u"SYOZOKU_ID"_s, u"1"_s}, {u"KOYO_KUBUN"_s, u"正社員"_s},
                      {u"KIHON_HOU"_s, u"日給"_s}, {u"SHIKYU_KUBUN"_s, u"月払い"_s}, {u"NIKKYU"_s, 9000.0},
                      {u"JIKYU"_s, 1200.0}, {u"SYOTEI_JIKAN_HI"_s, 8.0}, {u"SYOTEI_JIKAN_TSUKI"_s, 173.0}};
        // Inserting under a key already in the map replaces its value, so the caller's entries win
        // over the defaults. A QVariant() passed for a column stores NULL there, as the tests
        // without daily hours need.
        for (auto it = more.begin(); it != more.end(); ++it) v.insert(it.key(), it.value());
        QStringList cols, params;
        // Column names and placeholders are collected in the same pass, so the n-th column stands
        // against the n-th placeholder. The values themselves are bound by name from the same map.
        for (auto it = v.begin(); it != v.end(); ++it) {
            cols << it.key();
            params << u":"_s + it.key();
        }
        exec(u"INSERT INTO T_SYAIN (%1) VALUES (%2)"_s.arg(cols.join(u','), params.join(u',')), v);
    }

    // An empty id means a new guard, otherwise the stored one is edited. Id, code and mode are set
    // before the dialog is shown, because showing it loads the record or, for a new guard, starts
    // the pending row and draws its key.
    static void open(TF_syain_sub &d, const QString &id, const QString &cd)
    {
        d.SetSyainId(id);
        d.SetSyainCd(cd);
        d.SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        showActive(&d);
    }
    // Writes to the shared guard record as a bound control would, so the dialog's reactions run
    // too: a pay may open a calculator, an affiliation refreshes its name. A test that sets a pay
    // therefore needs a Msg::Script alive beforehand.
    static void set(const char *field, const QVariant &v)
    {
        ds::ClientDataSet &g = DM_db_m->CDS_SYAIN;
        // Only a record at rest is switched to editing. A new guard's row is already in Insert,
        // and must stay there to be saved as a new row.
        if (g.state() == ds::DataSetState::Browse) g.edit();
        g.fieldByName(QString::fromUtf8(field)).setValue(v);
    }
    // A new guard that passes every check.
    static void fillValid()
    {
        set("SYAIN_CD", u"0100"_s);
        set("SYAIN_NAME", u"佐藤　花子"_s);
        set("SYAIN_NAME_KANA", u"さとう　はなこ"_s);
        set("SYOZOKU_ID", u"1"_s);
        set("KOYO_KUBUN", u"正社員"_s);
        set("KIHON_HOU", u"月給"_s);
        set("SHIKYU_KUBUN", u"月払い"_s);
        set("GEKKYU", 200000.0);
        set("NIKKYU", 9000.0);
        set("JIKYU", 1200.0);
        set("SYOTEI_JIKAN_TSUKI", 173.0);
        set("SYOTEI_JIKAN_HI", 8.0);
    }
    // The script records opened dialogs as well as messages. Tests that count messages filter with
    // this, so that a calculator opened by a pay field doesn't upset the count.
    static QList<Msg::Record> messages(const Msg::Script &s)
    {
        QList<Msg::Record> out;
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) out << r;
        return out;
    }

    std::unique_ptr<TDM_trigger> trigger;
};

// Starts from a valid new guard, spoils him in one way at a time and expects exactly one warning,
// with the focus on the field at fault and its page in front.
TEST_F(GuardDialog, ChecksRunInOrderEachWithItsFieldAndPage)
{
    // This guard owns the code 0009 and the name that the duplicate cases below run into.
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    TF_syain_sub d;
    open(d, {}, {});
    struct Case {
        const char *what;
        std::function<void()> breakIt;
        QString message;
        QWidget *field;
        QWidget *page;   // nullptr: the tab shown stays
    };
    // The rows hold pointers to widgets of d, so the list is built after the dialog and must not
    // outlive it. The hourly case clears all three pays and still gets only the hourly message: a
    // guard paid by the hour needs neither of the other two. The code with a trailing blank still
    // matches the stored 0009.
    const QList<Case> cases{
        {"no code", [] { set("SYAIN_CD", u"  "_s); }, u"コードNoを入力して下さい。"_s, d.DBE_CD, nullptr},
        {"no name", [] { set("SYAIN_NAME", QVariant()); }, u"氏名を入力してください。"_s, d.DBE_SYAIN_NAME, nullptr},
        {"code of another", [] { set("SYAIN_CD", u"0009 "_s); }, u"No： 0009 はすでに登録されています。"_s, d.DBE_CD, nullptr},
        {"no reading", [] { set("SYAIN_NAME_KANA", QVariant()); }, u"ふりがなを入力して下さい。"_s, d.DBE_SYAIN_NAME_KANA, nullptr},
        {"no affiliation", [] { set("SYOZOKU_ID", QVariant()); }, u"所属を選択して下さい。"_s, d.DBE_SYOZOKU_CD, nullptr},
        {"unknown affiliation", [] { set("SYOZOKU_ID", u"9"_s); }, u"所属を選択して下さい。"_s, d.DBE_SYOZOKU_CD, nullptr},
        {"no employment kind", [] { set("KOYO_KUBUN", QVariant()); }, u"雇用区分を選択して下さい。"_s, d.DBC_KOYO_KUBUN, d.TS_KIHON},
        {"no pay method", [] { set("KIHON_HOU", QVariant()); }, u"給与基本計算方法を選択して下さい。"_s, d.DBC_KIHON_HOU, d.TS_KYUYO},
        {"no payment cycle", [] { set("SHIKYU_KUBUN", QVariant()); }, u"給与支給区分を選択して下さい。"_s, d.DBC_SHIKYU_KUBUN, d.TS_KYUYO},
        {"monthly without monthly pay", [] { set("GEKKYU", QVariant()); }, u"月給を入力して下さい。"_s, d.DBE_GEKKYU, d.TS_KYUYO},
        {"monthly without daily pay", [] { set("NIKKYU", QVariant()); }, u"日給を入力して下さい。"_s, d.DBE_NIKKYU, d.TS_KYUYO},
        {"monthly without hourly pay", [] { set("JIKYU", QVariant()); }, u"時給を入力して下さい。"_s, d.DBE_JIKYU, d.TS_KYUYO},
        {"monthly paid weekly", [] { set("SHIKYU_KUBUN", u"週払い"_s); }, u"給与支給区分が正しくありません。"_s, d.DBC_SHIKYU_KUBUN, d.TS_KYUYO},
        {"daily without daily pay", [] { set("KIHON_HOU", u"日給"_s); set("NIKKYU", QVariant()); }, u"日給を入力して下さい。"_s, d.DBE_NIKKYU, d.TS_KYUYO},
        {"daily without hourly pay", [] { set("KIHON_HOU", u"日給"_s); set("JIKYU", QVariant()); }, u"時給を入力して下さい。"_s, d.DBE_JIKYU, d.TS_KYUYO},
        {"hourly without hourly pay", [] { set("KIHON_HOU", u"時給"_s); set("GEKKYU", QVariant()); set("NIKKYU", QVariant()); set("JIKYU", QVariant()); }, u"時給を入力して下さい。"_s, d.DBE_JIKYU, d.TS_KYUYO},
        {"no monthly hours", [] { set("SYOTEI_JIKAN_TSUKI", 0.0); }, u"１ヶ月の所定労働時間を入力して下さい。"_s, d.DBE_SYOTEI_JIKAN_TSUKI, d.TS_KYUYO},
        {"no daily hours", [] { set("SYOTEI_JIKAN_HI", QVariant()); }, u"１日の所定労働時間を入力して下さい。"_s, d.DBE_SYOTEI_JIKAN_HI, d.TS_KYUYO},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Msg::Script s;   // the calculators opened by the pay are cancelled
        // The same pending row serves all cases. Filling it again undoes what the previous case
        // spoiled, so the cases don't add up.
        fillValid();
        c.breakIt();
        // Page and focus start where no case expects the focus to end. A field on another page
        // must bring its page forward, while the cases with a null page show that the lending page
        // stays in front.
        d.PageControl1->setCurrentWidget(d.TS_TAIYO);
        d.BB_COMMIT->setFocus();
        EXPECT_FALSE(d.Error_Chk());
        const QList<Msg::Record> m = messages(s);
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].text, c.message);
        EXPECT_EQ(m[0].icon, Msg::IconWarning);
        EXPECT_EQ(d.PageControl1->currentWidget(), c.page ? c.page : d.TS_TAIYO);
        // focusWidget() of the dialog gives the child that last took the focus inside it, so the
        // test doesn't depend on the window being the active one.
        EXPECT_EQ(d.focusWidget(), c.field);
    }
    {
        // A pay of 0 passes; the name of another guard is asked about: No stops at the name.
        Msg::Script s;
        // The last case left the daily hours null, so the guard is made valid again before the two
        // values under test are set.
        fillValid();
        set("GEKKYU", 0.0);
        set("SYAIN_NAME", u"山田　太郎 "_s);
        // The answer is queued before the check runs, since the question is asked inside
        // Error_Chk. With No the check fails and goes to the name; the same record passes below
        // once the answer is Yes.
        s.answer(Msg::No);
        EXPECT_FALSE(d.Error_Chk());
        const QList<Msg::Record> m = messages(s);
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].text, u"山田　太郎 はすでに登録されています。登録してよろしいですか？"_s);
        EXPECT_EQ(m[0].icon, Msg::IconQuestion);
        EXPECT_EQ(d.focusWidget(), d.DBE_SYAIN_NAME);
        s.answer(Msg::Yes);
        EXPECT_TRUE(d.Error_Chk());
    }
    // A fresh script answers the question asked when a pending new row is dropped.
    Msg::Script s;
    s.answer(Msg::Yes);
    d.CANCEL_SUB();
}

// A name shared with another guard is asked about only for a new guard, but a code held by another
// guard is refused for a stored one too.
TEST_F(GuardDialog, ExistingGuardKeepsHisCodeAndNameWithoutQuestions)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    addGuard("0000000002", "0010", u"鈴木　一郎"_s);
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);
    Msg::Script s;
    set("SYAIN_NAME", u"鈴木　一郎"_s);   // another guard's name: no question for an existing guard
    // His own code 0009 is in the table as well, so a true result also shows that his own row
    // doesn't count as a duplicate.
    EXPECT_TRUE(d.Error_Chk());
    set("SYAIN_CD", u"0010"_s);
    EXPECT_FALSE(d.Error_Chk());
    // value(0) returns a default record when the list is empty, so a missing message fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(messages(s).value(0).text, u"No： 0010 はすでに登録されています。"_s);
    d.CANCEL_SUB();
}

TEST_F(GuardDialog, CloseQuestionAndCancelQuestionByMode)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    {
        // "修正" closed at once: one question, No closes.
        TF_syain_sub d;
        // Nothing is edited here, and the save question is asked all the same.
        open(d, u"0000000001"_s, u"0009"_s);
        Msg::Script s;
        s.answer(Msg::No);
        d.close();
        EXPECT_FALSE(d.isVisible());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"内容を保存しますか？"_s);
        // Callers read from CommitFlg whether something was saved; closing with No must leave it
        // false.
        EXPECT_FALSE(d.CommitFlg());
    }
    {
        // "新規": the new row is pending, so the cancel question follows (warning, No focused).
        TF_syain_sub d;
        open(d, {}, {});
        // The key is there as soon as the dialog is shown, before anything is typed or saved.
        const QString key = dm->CDS_SYAIN.fieldByName(u"SYAIN_ID"_s).asString();
        EXPECT_FALSE(key.isEmpty());
        Msg::Script s;
        // The first No declines the save, the second declines to throw the row away, so the dialog
        // must stay open.
        s.answer(Msg::No).answer(Msg::No);
        d.close();
        EXPECT_TRUE(d.isVisible());   // No to the cancel question keeps it
        s.answer(Msg::No).answer(Msg::Yes);
        d.close();
        EXPECT_FALSE(d.isVisible());
        // Two closings with two questions each make four records. The script keeps them from both
        // rounds, so index 1 is the cancel question of the first closing.
        ASSERT_EQ(s.records.size(), 4);
        // The dialog's text uses carriage return and line feed, the recorded one line feeds alone,
        // so the expected text is converted before comparing.
        EXPECT_EQ(s.records[1].text, EditDialog::cancelQuestionText().replace(u"\r\n"_s, u"\n"_s));
        EXPECT_EQ(s.records[1].icon, Msg::IconWarning);
        EXPECT_EQ(s.records[1].buttons, Msg::ButtonsYesNo);
        // The one row is the guard stored at the start; the discarded new row left nothing behind.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_SYAIN"_s).toInt(), 1);
    }
    {
        // F12 in "新規" always asks.
        TF_syain_sub d;
        open(d, {}, {});
        Msg::Script s;
        s.answer(Msg::Yes);
        // The cancel action goes straight to its own question, without the save question that
        // closing the window asks first, so one answer is enough.
        d.A_CANCEL->trigger();
        EXPECT_FALSE(d.isVisible());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    }
}

TEST_F(GuardDialog, BoxesLoadedAtOpenAndWrittenOnlyBySave)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s,
             {{u"SUN"_s, u"○"_s}, {u"MON"_s, u"×"_s}, {u"TUE"_s, QVariant()}, {u"WED"_s, u"?"_s},
              {u"THU"_s, u"○"_s}, {u"FRI"_s, u"○"_s}, {u"SAT"_s, u"×"_s}, {u"MINARAI_FLG"_s, u"＊"_s}});
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);
    QList<bool> shown;
    for (QCheckBox *c : d.CB_WEEK) shown << c->isChecked();
    // A weekday is ticked only by ○. The ×, the NULL and the unknown mark "?" all show as
    // unticked.
    EXPECT_EQ(shown, (QList<bool>{true, false, false, false, true, true, false}));
    // The trainee box is looser than the weekdays: the stored ＊ ticks it too.
    EXPECT_TRUE(d.CB_MINARAI->isChecked());
    EXPECT_FALSE(d.CB_HENKEI->isChecked());

    // A click starts an edit; nothing reaches the record before the save.
    d.CB_MINARAI->click();
    d.CB_HENKEI->click();
    d.CB_WEEK[1]->click();   // 月
    // The click has unticked the box, yet the record still holds the stored mark. Code that needs
    // the current state before a save has to read the box, not the field.
    EXPECT_EQ(dm->CDS_SYAIN.fieldByName(u"MINARAI_FLG"_s).asString(), u"＊"_s);
    Msg::Script s;
    ASSERT_TRUE(d.Save()) << texts(s).join(u'|').toStdString();
    // The save rewrites the seven days from the boxes: the NULL of Tuesday and the "?" of
    // Wednesday come back as ×, and Monday turned to ○ by the click. Joining with || would give
    // NULL if one day were still NULL, so the comparison also shows that none is.
    EXPECT_EQ(committed(u"SELECT SUN || MON || TUE || WED || THU || FRI || SAT FROM T_SYAIN"_s).toString(),
              u"○○××○○×"_s);
    // An unticked flag is stored as NULL, unlike a weekday, which gets ×. A ticked one is stored
    // as ○, whatever mark stood there before.
    EXPECT_TRUE(committed(u"SELECT MINARAI_FLG FROM T_SYAIN"_s).isNull());
    EXPECT_EQ(committed(u"SELECT HENKEI_JIKAN_FLG FROM T_SYAIN"_s).toString(), u"○"_s);
}

TEST_F(GuardDialog, NumberingFollowsTheOtherCodes)
{
    struct Case {
        QStringList codes;
        QString expected;   // empty: refused
    };
    // The next code follows the largest number, not the largest text: as text "9" would sort after
    // "10". Leading zeros keep the width, so 0010 is followed by 0011, and an empty table starts
    // at 1. One code that isn't a number, such as A1, is enough to refuse.
    const QList<Case> cases{{{u"9"_s, u"10"_s}, u"11"_s},
                            {{u"0009"_s, u"0010"_s}, u"0011"_s},
                            {{}, u"1"_s},
                            {{u"9"_s, u"A1"_s}, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codes.join(u',').toStdString());
        // The guards of the previous case would otherwise count towards the next number.
        exec(u"DELETE FROM T_SYAIN"_s);
        int n = 0;
        // The byte arrays are temporaries that live until the end of this statement, which is long
        // enough for addGuard to copy the texts out of the pointers.
        for (const QString &code : c.codes) addGuard(QByteArray::number(++n).constData(), code.toLatin1().constData(), u"隊員%1"_s.arg(n));
        TF_syain_sub d;
        open(d, {}, {});
        Msg::Script s;
        s.answer(Msg::Yes);
        // The list action works on the field that has the focus, so the code box must have it for
        // numbering to be what is offered.
        d.DBE_CD->setFocus();
        d.A_LIST->trigger();
        if (c.expected.isEmpty()) {
            // The refusal comes instead of the question, not after it, and the code box stays
            // empty.
            ASSERT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records[0].text, EditDialog::numberingRefusalText());
            EXPECT_TRUE(d.DBE_CD->text().isEmpty());
        } else {
            EXPECT_EQ(s.records.value(0).text, EditDialog::numberingQuestionText());
            EXPECT_EQ(d.DBE_CD->text(), c.expected);
        }
        s.answer(Msg::Yes);
        d.CANCEL_SUB();
    }
}

TEST_F(GuardDialog, NewGuardSavedWithHisRowsAndExistingOneCarriesHisAffiliation)
{
    // New: the key drawn at showing stays the guard's and his rows'.
    {
        TF_syain_sub d;
        open(d, {}, {});
        // Remembered before the save, to compare with the key that reaches the tables.
        const QString key = dm->CDS_SYAIN.fieldByName(u"SYAIN_ID"_s).asString();
        Msg::Script s;
        fillValid();
        // The allowance row is given neither a guard key nor a post. The save has to complete
        // both, and an amount below zero is accepted as it stands.
        dm->CDS_SYAIN_TEATE.append();
        dm->CDS_SYAIN_TEATE.fieldByName(u"TEATE_ID"_s).setValue(u"1"_s);
        dm->CDS_SYAIN_TEATE.fieldByName(u"KIN"_s).setValue(-500.0);
        // Saving through the action, unlike calling Save() directly, also closes the dialog when
        // it succeeds and sets CommitFlg.
        d.A_COMMIT->trigger();
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.CommitFlg());
        EXPECT_EQ(committed(u"SELECT SYAIN_ID FROM T_SYAIN WHERE SYAIN_CD = '0100'"_s).toString(), key);
        EXPECT_EQ(committed(u"SELECT SYAIN_ID FROM T_SYAIN_TEATE"_s).toString(), key);
        EXPECT_EQ(committed(u"SELECT KIN FROM T_SYAIN_TEATE"_s).toDouble(), -500.0);
        // One allowance row written gives one log entry under the allowance table's name.
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '隊員（手当）'"_s).toInt(), 1);
    }
    // Existing: SYAIN_TRIGER rewrites the affiliation of his placements.
    addGuard("0000000050", "0009", u"山田　太郎"_s);
    // The placement carries its own copy of the affiliation, 1 at first. The save has to bring it
    // along when the guard moves to 2.
    exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, SYAIN_ID, SYOZOKU_ID) VALUES ('1', '1', '0000000050', '1')"_s);
    TF_syain_sub d;
    open(d, u"0000000050"_s, u"0009"_s);
    Msg::Script s;
    set("SYOZOKU_ID", u"2"_s);
    // The shown name follows the key at once, before the save.
    EXPECT_EQ(d.E_SYOZOKU_NAME->text(), u"支社"_s);
    ASSERT_TRUE(d.Save()) << texts(s).join(u'|').toStdString();
    EXPECT_EQ(committed(u"SELECT SYOZOKU_ID FROM T_KANSEI_MEISAI"_s).toString(), u"2"_s);
    // The guard saved above is still in the table, so the query names the key of the one meant.
    EXPECT_EQ(committed(u"SELECT SYOZOKU_ID FROM T_SYAIN WHERE SYAIN_ID = '0000000050'"_s).toString(), u"2"_s);
}

// Another user changes the stored row while the dialog holds unsaved edits. The save must fail as
// a whole, and the guard's and the allowance's edits must survive for another try.
TEST_F(GuardDialog, ConcurrentChangeGivesConflictAndKeepsEveryEdit)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);
    Msg::Script s;
    set("SYAIN_NAME", u"山田　次郎"_s);
    dm->CDS_SYAIN_TEATE.append();
    dm->CDS_SYAIN_TEATE.fieldByName(u"TEATE_ID"_s).setValue(u"1"_s);
    dm->CDS_SYAIN_TEATE.fieldByName(u"KIN"_s).setValue(3000.0);
    // The other user touches the remarks, a column the dialog didn't edit. That is still a
    // conflict, so the comparison isn't limited to the columns changed here.
    exec(u"UPDATE T_SYAIN SET BIKOU = '他の端末' WHERE SYAIN_ID = '0000000001'"_s);
    // Taken just before the attempts. A failed save that left log rows behind would raise this
    // count.
    const int logs = committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt();

    // The second attempt starts from what the first one left. It shows that a failed save neither
    // loses the edits nor makes the next save pass over the other user's change.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "save button" : "Yes to the close question");
        // Clearing the records makes the messages counted below belong to this attempt alone.
        s.records.clear();
        if (attempt == 0) d.A_COMMIT->trigger();
        else {
            s.answer(Msg::Yes);
            d.close();
        }
        EXPECT_TRUE(d.isVisible());
        const QList<Msg::Record> m = messages(s);
        ASSERT_FALSE(m.isEmpty());
        // The last message is compared, because on the second attempt the save question comes
        // before it.
        EXPECT_EQ(m.last().text, EditDialog::conflictText().replace(u"\r\n"_s, u"\n"_s));
        EXPECT_EQ(m.last().icon, Msg::IconError);
        EXPECT_EQ(dm->CDS_SYAIN.fieldByName(u"SYAIN_NAME"_s).asString(), u"山田　次郎"_s);
        EXPECT_EQ(dm->CDS_SYAIN_TEATE.recordCount(), 1);
        EXPECT_EQ(dm->CDS_SYAIN_TEATE.fieldByName(u"KIN"_s).value().toDouble(), 3000.0);
        // The database still has the old name, no allowance row and no new log row: nothing of the
        // failed save was kept.
        EXPECT_EQ(committed(u"SELECT SYAIN_NAME FROM T_SYAIN"_s).toString(), u"山田　太郎"_s);
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SYAIN_TEATE"_s).toInt(), 0);
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), logs);
    }
    s.answer(Msg::Yes);
    d.CANCEL_SUB();
}

// A save the database refuses, of a new guard or of a stored one (whose
// save rewrites the copies of his keys first), shows the database's text
// under the lead line, not the conflict message; the dialog keeps the edits.
TEST_F(GuardDialog, ADatabaseErrorShowsItsTextUnderTheLeadLine)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    exec(u"CREATE EXCEPTION E_GUARD_REFUSED 'この隊員は保存できません。'"_s);
    // The trigger refuses one particular name and lets other rows through, so the guard inserted
    // above and his later reads are not affected. Firing on insert and on update covers both cases
    // of the table below.
    exec(u"CREATE TRIGGER TR_GUARD_REFUSED FOR T_SYAIN BEFORE INSERT OR UPDATE AS BEGIN"
         " IF (NEW.SYAIN_NAME = '拒否') THEN EXCEPTION E_GUARD_REFUSED; END"_s);
    struct Case {
        const char *what;
        QString id, cd;
    } cases[] = {{"new guard", QString(), QString()}, {"stored guard", u"0000000001"_s, u"0009"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TF_syain_sub d;
        open(d, c.id, c.cd);
        // The stored guard already passes the checks; a new one has to be filled first. The script
        // in this block ends with it, so its records don't mix with those of the save.
        if (c.id.isEmpty()) {
            Msg::Script calculators;   // the calculators opened by the pay are cancelled
            fillValid();
        }
        set("SYAIN_NAME", u"拒否"_s);
        Msg::Script s;
        d.A_COMMIT->trigger();
        const QList<Msg::Record> m = messages(s);
        // A single message also shows that the dialog's own checks passed: a failed check would
        // have given a warning and stopped before the database was reached.
        ASSERT_EQ(m.size(), 1);
        // The lead line is followed by a blank line and then the database's own text, which is
        // searched for rather than compared whole because the server may put more around it.
        EXPECT_TRUE(m[0].text.startsWith(u"登録エラーが発生しました。\n\n"_s)) << m[0].text.toStdString();
        EXPECT_TRUE(m[0].text.contains(u"この隊員は保存できません。"_s)) << m[0].text.toStdString();
        EXPECT_EQ(m[0].icon, Msg::IconError);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dm->CDS_SYAIN.fieldByName(u"SYAIN_NAME"_s).asString(), u"拒否"_s);
        s.answer(Msg::Yes);
        d.CANCEL_SUB();
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SYAIN WHERE SYAIN_NAME = '拒否'"_s).toInt(), 0);
}

TEST_F(GuardDialog, RowDeleteAsksByGrid)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    exec(u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES ('1', '0000000001', '1', 1000)"_s);
    exec(u"INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID) VALUES ('1', '0000000001', '1')"_s);
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);
    // The delete action depends on the page in front: it is off on the basic page and comes on
    // with the pay page.
    EXPECT_FALSE(d.A_DELETE->isEnabled());   // "基本情報"
    d.PageControl1->setCurrentWidget(d.TS_KYUYO);
    EXPECT_TRUE(d.A_DELETE->isEnabled());
    // The grid shows the code 01 although the row stores only the key of the allowance type.
    EXPECT_EQ(d.RxDBGrid3->Model()->data(d.RxDBGrid3->Model()->index(0, 0)).toString(), u"01"_s);
    Msg::Script s;
    // The answers are used in order: Yes removes the allowance, No keeps the qualification.
    s.answer(Msg::Yes).answer(Msg::No);
    // The grid with the focus decides which row the action deletes and how the question is worded,
    // so the focus is set before each trigger.
    d.RxDBGrid3->setFocus();
    d.A_DELETE->trigger();
    d.RxDBGrid1->setFocus();
    d.A_DELETE->trigger();
    EXPECT_EQ(texts(s), (QStringList{u"選択している手当を削除してよろしいですか？"_s, u"選択している資格を削除してよろしいですか？"_s}));
    EXPECT_EQ(dm->CDS_SYAIN_TEATE.recordCount(), 0);
    EXPECT_EQ(dm->CDS_SHIKAKU.recordCount(), 1);
    // The row so far has gone from the dialog's dataset; the save deletes it in the table and logs
    // the deletion.
    ASSERT_TRUE(d.Save());
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SYAIN_TEATE"_s).toInt(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '隊員（手当）' AND LOG_STATE = '削除'"_s).toInt(), 1);
}

// ---------------------------------------------------------------------------
// Rate calculators

TEST_F(GuardDialog, CalculatorsPresetComputeAndShareTheRounding)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s, {{u"GEKKYU"_s, 200000.0}, {u"KIHON_HOU"_s, u"月給"_s}});
    // The calculators read the guard record directly, so this test opens the record itself and
    // does without the dialog.
    dm->CDS_SYAIN.setParam(u"SYAIN_ID"_s, u"0000000001"_s);
    dm->CDS_SYAIN.open();
    {
        TF_jikyu_tanka_calc c;
        // The pay method picks the page: monthly pay works from pay, days and hours, daily pay
        // from pay and hours.
        c.SetKihonHou(u"月給"_s);
        EXPECT_EQ(c.PageControl1->currentWidget(), c.TS_GEKKYU);
        EXPECT_EQ(c.E_KYUJITSU->text(), u"105"_s);
        EXPECT_EQ(c.E_G_JIKAN->text(), u"8"_s);
        // 200,000 × 12 / (365 − 105) / 8 = 1,153.846. The first two rounding choices both give
        // 1,154 here; the third doesn't round to whole yen and shows two decimals.
        const QStringList expected{u"1,154"_s, u"1,154"_s, u"1,153.85"_s};
        for (int i = 0; i < 3; ++i) {
            c.CB_HASU->setCurrentIndex(i);
            EXPECT_EQ(c.L_TANKA->text(), expected[i]);
        }
        // With no rounding to whole yen the rate itself keeps four decimals, although the label
        // shows two.
        EXPECT_DOUBLE_EQ(c.Tanka, 1153.8462);
        c.CB_HASU->setCurrentIndex(1);
    }
    {
        TF_nikkyu_tanka_calc c;
        EXPECT_EQ(c.CB_HASU->currentIndex(), 1);   // kept from the other calculator
        // Changing a box recalculates at once: 200,000 × 12 / (365 − 120) = 9,795.92, shown as
        // 9,796.
        c.E_KYUJITSU->setText(u"120"_s);
        EXPECT_EQ(c.L_TANKA->text(), u"9,796"_s);
        c.CB_HASU->setCurrentIndex(0);
    }
    // Both calculators keep their rounding under this one value, so a choice made in one is found
    // by the other. The default of −1 tells a stored 0 from a missing value.
    EXPECT_EQ(Registry(Registry::Root + u"\\Kankyo"_s).ReadInteger(u"JikyuHasu"_s, -1), 0);
    // The new pay is set but not posted, and the next calculator must still see it: 250,000 × 12 /
    // 245 = 12,244.9, hence 12,245.
    dm->CDS_SYAIN.edit();
    dm->CDS_SYAIN.fieldByName(u"GEKKYU"_s).setValue(250000.0);
    {
        TF_nikkyu_tanka_calc c;
        c.E_KYUJITSU->setText(u"120"_s);
        for (int i : {0, 1}) {
            c.CB_HASU->setCurrentIndex(i);
            EXPECT_EQ(c.L_TANKA->text(), u"12,245"_s);
        }
    }
    dm->CDS_SYAIN.fieldByName(u"NIKKYU"_s).setValue(9000.0);
    // The guard's own 7.5 hours are preset, not the company's 8. As 9,000 / 7.5 is exactly 1,200,
    // the three rounding choices agree.
    dm->CDS_SYAIN.fieldByName(u"SYOTEI_JIKAN_HI"_s).setValue(7.5);
    TF_jikyu_tanka_calc c;
    c.SetKihonHou(u"日給"_s);
    EXPECT_EQ(c.PageControl1->currentWidget(), c.TS_NIKKYU);
    EXPECT_EQ(c.E_N_JIKAN->text(), u"7.5"_s);
    for (int i = 0; i < 3; ++i) {
        c.CB_HASU->setCurrentIndex(i);
        EXPECT_EQ(c.L_TANKA->text(), u"1,200"_s);
    }
    // Hours changed and confirmed: the guard's daily hours follow.
    c.E_N_JIKAN->setText(u"6"_s);
    // 9,000 / 6 gives 1,500. Confirming writes the changed hours back to the guard's record, which
    // is why that record must be open for editing.
    c.OKExecute();
    EXPECT_TRUE(c.OkFlg);
    EXPECT_EQ(c.Tanka, 1500.0);
    EXPECT_EQ(dm->CDS_SYAIN.fieldByName(u"SYOTEI_JIKAN_HI"_s).value().toDouble(), 6.0);
    // The record was edited without a dialog around it, so the test drops the edit itself.
    dm->CDS_SYAIN.cancel();
}

// The rate is blank whenever the working days or the hours are not above zero, and OK refuses a
// blank rate.
TEST_F(GuardDialog, CalculatorWithoutResultRefusesOk)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s, {{u"GEKKYU"_s, 200000.0}, {u"SYOTEI_JIKAN_HI"_s, QVariant()}});
    dm->CDS_SYAIN.setParam(u"SYAIN_ID"_s, u"0000000001"_s);
    dm->CDS_SYAIN.open();
    TF_jikyu_tanka_calc c;
    c.SetKihonHou(u"月給"_s);
    EXPECT_EQ(c.E_G_JIKAN->text(), u"0"_s);   // null hours preset as "0"
    EXPECT_TRUE(c.L_TANKA->text().isEmpty());
    struct Case {
        const char *days, *holidays, *hours;
        bool result;
    };
    // An empty box counts as 0. Empty holidays therefore leave 365 working days and give a rate,
    // while empty days leave −105 and give none. 365 holidays leave zero days, 400 leave fewer
    // than zero, and hours that are zero or not a number give no rate either.
    const Case cases[] = {{"365", "105", "8", true},   {"365", "105", "0.0", false}, {"365", "365", "8", false},
                          {"365", "400", "8", false},  {"365", "105", "abc", false}, {"365", "", "8", true},
                          {"", "105", "8", false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.days) + "/" + k.holidays + "/" + k.hours);
        c.E_NISSU->setText(QString::fromUtf8(k.days));
        c.E_KYUJITSU->setText(QString::fromUtf8(k.holidays));
        c.E_G_JIKAN->setText(QString::fromUtf8(k.hours));
        EXPECT_EQ(!c.L_TANKA->text().isEmpty(), k.result);
    }
    Msg::Script s;
    c.OKExecute();   // the last case has no result
    EXPECT_FALSE(c.OkFlg);
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"計算式を入力して下さい。"_s);
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
}

// A rate past the range of amounts is shown as not fitting and refused by
// OK with the guard's field named: nothing goes to the guard.
TEST_F(GuardDialog, CalculatorsRefuseARatePastTheRange)
{
    // The largest amount accepted. It is far below the range where a double loses whole numbers,
    // so the multiples of it below can be compared exactly.
    constexpr double L = 9999999999.0;
    addGuard("0000000001", "0009", u"山田　太郎"_s, {{u"GEKKYU"_s, L}, {u"NIKKYU"_s, L}});
    dm->CDS_SYAIN.setParam(u"SYAIN_ID"_s, u"0000000001"_s);
    dm->CDS_SYAIN.open();
    // The boxes are named by object name and filled in order. The expected rates follow from them:
    // one working day turns a monthly L into 12 × L, half an hour turns a daily L into 2 × L, and
    // a full hour gives L itself, which still fits.
    struct Case {
        const char *what;
        const char *kihon;   // the hourly calculator's tab; nullptr: the daily calculator
        QList<std::pair<const char *, const char *>> boxes;
        const char *refusedAs;   // "": accepted
        double rate;
    };
    const Case cases[] = {
        {"daily from monthly, one working day", nullptr, {{"E_NISSU", "1"}, {"E_KYUJITSU", "0"}}, "日給", 12 * L},
        {"hourly from monthly, one working day of one hour", "月給",
         {{"E_NISSU", "1"}, {"E_KYUJITSU", "0"}, {"E_G_JIKAN", "1"}}, "時給", 12 * L},
        {"hourly from daily, half an hour", "日給", {{"E_N_JIKAN", "0.5"}}, "時給", 2 * L},
        {"hourly from daily, one hour: the largest", "日給", {{"E_N_JIKAN", "1"}}, "", L},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        std::unique_ptr<RateCalcDialog> c;
        // The tab is chosen through the hourly calculator's own type, before the pointer is handed
        // to the common base that the rest of the loop uses.
        if (k.kihon) {
            auto hourly = std::make_unique<TF_jikyu_tanka_calc>();
            hourly->SetKihonHou(QString::fromUtf8(k.kihon));
            c = std::move(hourly);
        } else {
            c = std::make_unique<TF_nikkyu_tanka_calc>();
        }
        // Each text set recalculates the rate, and in between it may be based on boxes not yet
        // filled. It is read only after the last one.
        for (const auto &[box, text] : k.boxes)
            c->findChild<QLineEdit *>(QString::fromLatin1(box))->setText(QString::fromUtf8(text));
        // The rate holds the real result even when it is too large; what marks it as not fitting
        // is the label and the refusal at OK.
        EXPECT_EQ(c->Tanka, k.rate);
        Msg::Script s;
        c->OKExecute();
        if (*k.refusedAs) {
            EXPECT_EQ(c->L_TANKA->text(), u"###"_s);
            EXPECT_FALSE(c->OkFlg);
            ASSERT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records[0].text, amounts::tooLargeText(QString::fromUtf8(k.refusedAs)));
            EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        } else {
            // The limit itself is accepted without a message, so the comparison with the range
            // includes its end.
            EXPECT_EQ(c->L_TANKA->text(), u"9,999,999,999"_s);
            EXPECT_TRUE(c->OkFlg);
            EXPECT_TRUE(s.records.isEmpty());
        }
    }
    // Confirming the last case writes its one hour to the guard's daily hours, so an edit is still
    // open and is dropped here.
    dm->CDS_SYAIN.cancel();
}

// A window opened while a box is written (the hourly calculator the daily
// pay typed opens) says its messages at once, over itself, once for each
// OK; after キャンセル nothing more is said and the rate is kept.
TEST_F(GuardDialog, ACalculatorOpenedByATypedPaySaysItsRefusalAtOnce)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s);   // paid daily, 時給 1,200
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);
    d.PageControl1->setCurrentWidget(d.TS_KYUYO);
    Msg::Script s;
    QList<qsizetype> saidAtOk;
    // The handler stands in for the user while the calculator is open. It runs inside the Return
    // key sent below, so the locals it captures by reference are still alive and filled
    // afterwards.
    s.dialog([&](QDialog *w) {
        auto *c = static_cast<RateCalcDialog *>(w);
        c->show();
        // The typed daily pay of 9,999,999,999 is itself in range; over half an hour it makes an
        // hourly rate of twice that, which isn't.
        c->findChild<QLineEdit *>(u"E_N_JIKAN"_s)->setText(u"0.5"_s);
        for (int press = 0; press < 2; ++press) {
            c->BB_OK->click();
            // Counting inside the handler is what proves the timing: a message held back until the
            // calculator closed would leave 0 after both presses.
            saidAtOk << messages(s).size();
        }
        c->BB_CANCEL->click();
        return c->result();
    });
    d.DBE_NIKKYU->setFocus();
    // The stored pay is in the box, so it is selected first and the typed digits replace it.
    d.DBE_NIKKYU->selectAll();
    QTest::keyClicks(d.DBE_NIKKYU, u"9999999999"_s);
    // The box writes its value to the record when it is left or confirmed; that write opens the
    // calculator.
    QTest::keyClick(d.DBE_NIKKYU, Qt::Key_Return);
    EXPECT_EQ(texts(s).value(0), u"TF_jikyu_tanka_calc"_s);
    EXPECT_EQ(saidAtOk, (QList<qsizetype>{1, 2}));
    const QList<Msg::Record> said = messages(s);
    ASSERT_EQ(said.size(), 2);
    for (const Msg::Record &r : said) {
        EXPECT_EQ(r.text, amounts::tooLargeText(u"時給"_s));
        EXPECT_EQ(r.parentClass, u"TF_jikyu_tanka_calc"_s);
    }
    // The daily pay typed stays although the calculator was cancelled; the hourly pay is untouched
    // because a cancelled calculator writes nothing.
    EXPECT_EQ(dm->CDS_SYAIN.fieldByName(u"NIKKYU"_s).value().toDouble(), 9999999999.0);
    EXPECT_EQ(dm->CDS_SYAIN.fieldByName(u"JIKYU"_s).value().toDouble(), 1200.0);
    Msg::Script close;
    close.answer(Msg::No);
    d.CANCEL_SUB();
}

// A new monthly pay opens the daily calculator. The daily pay it writes in turn opens the hourly
// one, except for a guard paid by the hour, whose hourly pay is left as entered.
TEST_F(GuardDialog, PayChangesOpenTheCalculatorsInTurn)
{
    struct Case {
        const char *kihon;
        QStringList dialogs;   // opened in this order
        bool jikyuWritten;
    };
    const QList<Case> cases{{"月給", {u"TF_nikkyu_tanka_calc"_s, u"TF_jikyu_tanka_calc"_s}, true},
                            {"日給", {u"TF_nikkyu_tanka_calc"_s, u"TF_jikyu_tanka_calc"_s}, true},
                            {"時給", {u"TF_nikkyu_tanka_calc"_s}, false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kihon);
        exec(u"DELETE FROM T_SYAIN"_s);
        // The hourly pay starts at 1, a value no calculation here gives, so a write to it can be
        // recognised.
        addGuard("0000000001", "0009", u"山田　太郎"_s, {{u"KIHON_HOU"_s, QString::fromUtf8(k.kihon)}, {u"JIKYU"_s, 1.0}});
        TF_syain_sub d;
        open(d, u"0000000001"_s, u"0009"_s);
        Msg::Script s;
        // OK is carried out without showing the window, so the preset figures go through
        // unchanged.
        auto ok = [](QDialog *w) {
            static_cast<RateCalcDialog *>(w)->OKExecute();
            return w->result();
        };
        // Two handlers are queued for each case; a guard paid by the hour uses just the first.
        s.dialog(ok).dialog(ok);
        set("GEKKYU", 200000.0);
        EXPECT_EQ(texts(s), k.dialogs);
        // No rounding stored: "端数処理しない".
        EXPECT_DOUBLE_EQ(dm->CDS_SYAIN.fieldByName(u"NIKKYU"_s).value().toDouble(), 9230.7692);
        EXPECT_EQ(dm->CDS_SYAIN.fieldByName(u"JIKYU"_s).value().toDouble() != 1.0, k.jikyuWritten);
        Msg::Script c;
        c.answer(Msg::Yes);
        d.CANCEL_SUB();
    }
    // A cancelled daily calculator writes nothing and opens no hourly one.
    TF_syain_sub d;
    // The guard of the last case is still stored with 9,000 a day, since that edit was cancelled.
    // Any write by the calculator would show against it.
    open(d, u"0000000001"_s, u"0009"_s);
    Msg::Script s;
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    set("GEKKYU", 300000.0);
    EXPECT_EQ(texts(s), QStringList{u"TF_nikkyu_tanka_calc"_s});
    EXPECT_EQ(dm->CDS_SYAIN.fieldByName(u"NIKKYU"_s).value().toDouble(), 9000.0);
    s.answer(Msg::Yes);
    d.CANCEL_SUB();
}

// A new guard's row is not posted until the save: what the dialog shows and
// does from the record works on it as on a saved guard's.
TEST_F(GuardDialog, ANewGuardBehavesAsASavedOne)
{
    // The cases get the dialog and the running script as arguments. Their functions capture
    // nothing, so the record is reached through DM_db_m instead of the fixture's member.
    struct Case {
        const char *what;
        std::function<void(TF_syain_sub &, Msg::Script &)> check;
    };
    const Case cases[] = {
        {"weekdays start ticked",
         [](TF_syain_sub &d, Msg::Script &) {
             // A new guard starts with seven ticked days, whereas NULL days of a stored guard show
             // as unticked.
             for (QCheckBox *c : d.CB_WEEK) EXPECT_TRUE(c->isChecked());
         }},
        {"affiliation name",
         [](TF_syain_sub &d, Msg::Script &) {
             set("SYOZOKU_ID", u"2"_s);
             EXPECT_EQ(d.E_SYOZOKU_NAME->text(), u"支社"_s);
         }},
        {"age and length of service",
         [](TF_syain_sub &d, Msg::Script &) {
             set("BIRTH", QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
             set("NYUSYA", QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
             // Age and service change with today's date, so only the units are checked, not the
             // numbers.
             EXPECT_TRUE(d.L_AGE->text().endsWith(u"歳"_s)) << d.L_AGE->text().toStdString();
             EXPECT_TRUE(d.L_KINZOKU->text().contains(u"年"_s)) << d.L_KINZOKU->text().toStdString();
         }},
        {"mail and map take what was typed",
         [](TF_syain_sub &d, Msg::Script &) {
             set("EMAIL", u"hanako@example.com"_s);
             set("ADDRESS1", u"東京都"_s);
             set("ADDRESS2", u"港区"_s);
             EXPECT_EQ(d.mailLink().path(QUrl::FullyDecoded), u"hanako@example.com"_s);
             // The address parts are joined without a separator, and those not filled in add
             // nothing.
             EXPECT_EQ(d.mapLink().path(QUrl::FullyDecoded), u"/maps/place/東京都港区"_s);
         }},
        {"both calculators from the monthly pay",
         [](TF_syain_sub &, Msg::Script &s) {
             set("KIHON_HOU", u"月給"_s);
             QList<double> shownPay;
             // The handler notes the monthly pay the calculator shows before confirming it. It
             // refers to a local list, so both queued handlers have to be used up before this
             // function returns; the comparison of the opened windows would show one left over.
             auto ok = [&shownPay](QDialog *w) {
                 if (auto *e = w->findChild<QLineEdit *>(u"E_GEKKYU"_s)) shownPay << QLocale::c().toDouble(e->text().remove(u','));
                 static_cast<RateCalcDialog *>(w)->OKExecute();
                 return w->result();
             };
             s.dialog(ok).dialog(ok);
             set("GEKKYU", 200000.0);
             QStringList opened;
             for (const Msg::Record &r : s.records) opened << r.text;
             EXPECT_EQ(opened, (QStringList{u"TF_nikkyu_tanka_calc"_s, u"TF_jikyu_tanka_calc"_s}));
             // The calculator saw the 200,000 just set, though the row has not been posted.
             EXPECT_EQ(shownPay.value(0), 200000.0);
             EXPECT_DOUBLE_EQ(DM_db_m->CDS_SYAIN.fieldByName(u"NIKKYU"_s).value().toDouble(), 9230.7692);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TF_syain_sub d;
        open(d, QString(), QString());
        // The cases mean something only while the row is still pending, so this is a condition for
        // going on.
        ASSERT_EQ(dm->CDS_SYAIN.state(), ds::DataSetState::Insert);
        Msg::Script s;
        c.check(d, s);
        // The closing answer gets a script of its own, so it can't be taken by a question that the
        // case itself raised.
        Msg::Script close;
        close.answer(Msg::Yes);
        d.CANCEL_SUB();
    }
}

// An impossible date typed in the lending grid follows the program's date
// rule: said once, the cell keeps its date and the editor lets go.
TEST_F(GuardDialog, ImpossibleLendingDateIsSaidAndTheOldDateKept)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    exec(u"INSERT INTO T_BIHIN (BIHIN_ID, BIHIN_CD, HINMEI) VALUES ('1', '01', '制帽')"_s);
    exec(u"INSERT INTO T_TAIYOBO (TAIYO_ID, SYAIN_ID, BIHIN_ID, OUT_SU, OUT_DATE) VALUES ('1', '0000000001', '1', 1,"
           " '2011-01-10')"_s);
    // The item was added after SetUp opened the lookups, so they are read again before the dialog
    // uses them.
    lookup->Master_Refresh();
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);
    d.PageControl1->setCurrentWidget(d.TS_TAIYO);
    DetailGrid *g = d.RxDBGrid2;
    g->setFocus();
    // The column is found by field name, so the test survives a change in the column order.
    g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"OUT_DATE"_s)));
    Msg::Script s;
    // The first digit both opens the editor and becomes its first character. The rest goes to
    // whatever has the focus, which is then the editor, and together they make 2011/02/30.
    QTest::keyClicks(g, u"2"_s);   // opens the editor
    QTest::keyClicks(QApplication::focusWidget(), u"011/02/30"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(texts(s), QStringList{u"日付として認識できません。"_s});
    // The refused text stays in its open cell; the stored date is kept.
    EXPECT_NE(g->indexWidget(g->model()->index(0, g->ColumnOf(u"OUT_DATE"_s))), nullptr);
    EXPECT_EQ(dm->CDS_TAIYOBO.fieldByName(u"OUT_DATE"_s).value().toDateTime().date(), QDate(2011, 1, 10));
    // Escape closes the editor, so no half-typed date is left when the dialog is cancelled.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Msg::Script close;
    close.answer(Msg::Yes);
    d.CANCEL_SUB();
}

// The stored address and street contain characters that separate the parts of a link. They must
// end up encoded inside the path, not split it.
TEST_F(GuardDialog, MailLinkKeepsOneRecipientAndMapLinkIsOneEncodedPath)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s,
             {{u"EMAIL"_s, u"taro@example.com?cc=all@example.com&bcc=x@example.com"_s},
              {u"ADDRESS1"_s, u"東京都"_s}, {u"ADDRESS2"_s, u"千代田区"_s}, {u"ADDRESS3"_s, u"千代田"_s},
              {u"ADDRESS4"_s, u"1-1 #2?a=b"_s}});
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);
    const QUrl mail = d.mailLink();
    EXPECT_EQ(mail.scheme(), u"mailto"_s);
    // The whole stored text is the recipient. If its "?" were left as it is, what follows would be
    // read as headers and add the two further addresses.
    EXPECT_EQ(mail.path(QUrl::FullyDecoded), u"taro@example.com?cc=all@example.com&bcc=x@example.com"_s);
    const QUrlQuery q(mail);
    EXPECT_EQ(q.queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{{u"subject"_s, u"無題"_s}, {u"body"_s, QString()}}));
    // The decoded path alone wouldn't show how the text is encoded, so the encoded form is checked
    // as well.
    EXPECT_FALSE(mail.toString(QUrl::FullyEncoded).contains(u"?cc="_s));
    const QUrl map = d.mapLink();
    EXPECT_EQ(map.host(), u"www.google.co.jp"_s);
    // Likewise "#2?a=b" belongs to the street: read as link syntax it would cut the path short and
    // leave a fragment or a query.
    EXPECT_EQ(map.path(QUrl::FullyDecoded), u"/maps/place/東京都千代田区千代田1-1 #2?a=b"_s);
    EXPECT_TRUE(map.query().isEmpty());
    EXPECT_TRUE(map.fragment().isEmpty());
    // Only mail and web links are opened.
    EXPECT_FALSE(Shell::OpenUrl(QUrl(u"file:///etc/passwd"_s)));
    Msg::Script s;
    s.answer(Msg::No);
    d.close();
}

// ---------------------------------------------------------------------------
// Pages, photo and print options

// A JPEG of the given size, in one colour.
QByteArray jpegOf(int w, int h)
{
    // A new QImage holds undefined pixels until it is filled, so the fill comes before the save.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 40, 40));
    QByteArray out;
    // The buffer writes straight into out, which holds the finished JPEG when the save returns.
    // The buffer must be open for writing by then.
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    return out;
}

// Answers the next file dialog with this path (accepted), or cancels it.
void chooseFile(Msg::Script &s, const QString &path)
{
    // The path is captured by value because the handler runs later, when this function has already
    // returned. A dialog of another kind is turned down rather than answered by mistake.
    s.dialog([path](QDialog *d) {
        auto *f = qobject_cast<QFileDialog *>(d);
        if (!f || path.isEmpty()) return int(QDialog::Rejected);
        f->selectFile(path);
        return int(QDialog::Accepted);
    });
}

TEST_F(GuardDialog, PhotoRoundTripReductionAndDelete)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    QTemporaryDir dir;
    const QString big = dir.filePath(u"big.jpg"_s);
    // Kept to compare with the stored and exported bytes: the photo is reduced for display only.
    const QByteArray bigBytes = jpegOf(600, 400);
    {
        // The inner block closes the file, so its contents are on disk before the dialog reads
        // them.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bigBytes);
    }
    const QString notJpeg = dir.filePath(u"text.jpg"_s);
    {
        QFile f(notJpeg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    {
        TF_syain_sub d;
        open(d, u"0000000001"_s, u"0009"_s);
        EXPECT_TRUE(d.IMG_PHOTO->isEmpty());
        EXPECT_TRUE(d.A_PHOTO_POPUP->isEnabled());
        EXPECT_FALSE(d.A_PHOTO_SAVE->isEnabled());
        EXPECT_FALSE(d.A_PHOTO_DELETE->isEnabled());
        Msg::Script s;
        // The name ends in .jpg but the contents are text. The picture is judged by its contents,
        // and a refusal leaves both the frame and the field empty.
        chooseFile(s, notJpeg);
        d.A_PHOTO_OPEN->trigger();
        ASSERT_EQ(messages(s).size(), 1);
        EXPECT_EQ(messages(s)[0].icon, Msg::IconError);
        EXPECT_TRUE(d.IMG_PHOTO->isEmpty());
        EXPECT_TRUE(dm->CDS_SYAIN.fieldByName(u"PICTURE1"_s).isNull());

        chooseFile(s, big);
        d.A_PHOTO_OPEN->trigger();
        EXPECT_FALSE(d.IMG_PHOTO->isEmpty());
        EXPECT_TRUE(d.A_PHOTO_SAVE->isEnabled());
        // Reduced with its proportions, from the top left.
        EXPECT_EQ(d.IMG_PHOTO->pictureRect().size(), QSize(165, 110));
        EXPECT_EQ(d.IMG_PHOTO->pictureRect().topLeft(), d.IMG_PHOTO->contentsRect().topLeft());
        ASSERT_TRUE(d.Save());
        d.PageControl1->setCurrentWidget(d.TS_KYUYO);
        // The photo menu belongs to the page with the photo and goes off when another page is
        // shown.
        EXPECT_FALSE(d.A_PHOTO_POPUP->isEnabled());
    }
    // The full original is stored, not the reduced picture on the screen.
    EXPECT_EQ(committed(u"SELECT PICTURE1 FROM T_SYAIN"_s).toByteArray(), bigBytes);

    // Saved back to a file: the same bytes; a small photo keeps its size.
    {
        TF_syain_sub d;
        open(d, u"0000000001"_s, u"0009"_s);
        ASSERT_FALSE(d.IMG_PHOTO->isEmpty());
        EXPECT_TRUE(d.A_PHOTO_DELETE->isEnabled());
        Msg::Script s;
        const QString copy = dir.filePath(u"copy.jpg"_s);
        chooseFile(s, copy);
        d.A_PHOTO_SAVE->trigger();
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bigBytes);

        // Deleted, then the dialog cancelled: the stored photo stays.
        s.answer(Msg::Yes);
        // Deleting empties the frame and the record at once, but the table changes only with a
        // save.
        d.A_PHOTO_DELETE->trigger();
        EXPECT_EQ(texts(s).last(), u"画像をデータベースから消去してよろしいですか？"_s);
        EXPECT_TRUE(d.IMG_PHOTO->isEmpty());
        EXPECT_FALSE(d.A_PHOTO_SAVE->isEnabled());
        s.answer(Msg::Yes);
        d.A_CANCEL->trigger();
    }
    EXPECT_EQ(committed(u"SELECT PICTURE1 FROM T_SYAIN"_s).toByteArray(), bigBytes);

    // A stored value that is no picture: an empty frame, and the save refused.
    exec(u"UPDATE T_SYAIN SET PICTURE1 = :P"_s, {{u"P"_s, QByteArray("broken")}});
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);
    EXPECT_TRUE(d.IMG_PHOTO->isEmpty());
    EXPECT_FALSE(d.A_PHOTO_SAVE->isEnabled());
    Msg::Script s;
    // The handler is called directly because its action is disabled, and triggering a disabled
    // action does nothing.
    d.A_PHOTO_SAVEExecute();
    EXPECT_EQ(texts(s), QStringList{u"画像が登録されていません。"_s});
    const QByteArray small = jpegOf(60, 80);
    QTemporaryDir other;
    QFile f(other.filePath(u"small.jpg"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(small);
    // This file object lives on to the end of the test, so it is closed by hand before the dialog
    // opens the file.
    f.close();
    chooseFile(s, f.fileName());
    d.A_PHOTO_OPEN->trigger();
    // The photo fits the frame, so it is not enlarged.
    EXPECT_EQ(d.IMG_PHOTO->pictureRect().size(), QSize(60, 80));
    s.answer(Msg::Yes);
    d.A_CANCEL->trigger();
}

// Options are stored when OK succeeds and read by the next dialog. Cancel stores nothing, not even
// for choices already changed.
TEST_F(GuardDialog, PrintOptionsDefaultsAndCancel)
{
    {
        TF_syain_picture o;
        EXPECT_EQ(o.windowTitle(), u"警備員名簿印刷条件"_s);
        EXPECT_TRUE(o.CB_PHOTO->isChecked());
        EXPECT_EQ(o.E_WIDTH->text(), u"30"_s);
        EXPECT_EQ(o.E_POSX->text(), u"3"_s);
        EXPECT_EQ(o.E_POSY->text(), u"3"_s);
        EXPECT_TRUE(o.RB_ALL->isChecked());
        // The third argument locks the period boxes; the dates come from the caller.
        o.SetPeriod(u"2011/01/01"_s, u"2011/01/31"_s, true);
        EXPECT_FALSE(o.E_S_DATE->isEnabled());
        o.RB_TEN->setChecked(true);
        o.BB_CANCEL->click();
        EXPECT_FALSE(o.OkFlg);
    }
    Registry reg(MainLink::settingsKey(TF_syain_picture::key()));
    // TryReadString tells a value that was never written from one that is empty, which a plain
    // read couldn't.
    EXPECT_FALSE(reg.TryReadString(u"AllRecords"_s).has_value());
    {
        TF_syain_picture o;
        const struct { QLineEdit *edit; const char *message; } bad[] = {
            {o.E_WIDTH, "横幅の値が不正です。"}, {o.E_POSX, "左余白の値が不正です。"}, {o.E_POSY, "上余白の値が不正です。"}};
        // Each box is set right after its test, so the next round has a single wrong value and the
        // message can be traced to it.
        for (const auto &b : bad) {
            b.edit->setText(u"x"_s);
            Msg::Script s;
            o.BB_OK->click();
            EXPECT_EQ(texts(s), QStringList{QString::fromUtf8(b.message)});
            EXPECT_FALSE(o.OkFlg);
            b.edit->setText(u"12"_s);
        }
        o.RB_TEN->setChecked(true);
        o.BB_OK->click();
        EXPECT_TRUE(o.OkFlg);
        EXPECT_EQ(o.PhotoWidth, 12);
    }
    // The value says whether all records are printed. With the other choice ticked it is stored as
    // False, and the next dialog opens with that choice.
    EXPECT_EQ(reg.ReadString(u"AllRecords"_s), u"False"_s);
    TF_syain_picture again;
    EXPECT_TRUE(again.RB_TEN->isChecked());

    TF_syain_taiyobo_print t;
    EXPECT_EQ(t.windowTitle(), u"貸与簿印刷条件"_s);
    EXPECT_FALSE(t.CB_NAME->isChecked());
    t.CB_NAME->setChecked(true);
    t.BB_CANCEL->click();
    EXPECT_FALSE(Registry(MainLink::settingsKey(u"F_syain_sub"_s)).TryReadString(u"TaiyoboNamePrint"_s).has_value());
}

TEST_F(GuardDialog, WorkCategoriesLendingsAndHistory)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    exec(u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('1', '01', '施設')"_s);
    exec(u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('0000000001', '1')"_s);
    exec(u"INSERT INTO T_BIHIN (BIHIN_ID, BIHIN_CD, HINMEI) VALUES ('1', '01', '制帽')"_s);
    exec(u"INSERT INTO T_TAIYOBO (TAIYO_ID, SYAIN_ID, BIHIN_ID, OUT_SU) VALUES ('1', '0000000001', '1', 1)"_s);
    // Two history rows for different sites, both on 5 January 2011. One bound value serves as row
    // key, site key and site code.
    for (const char *site : {"1", "2"})
        exec(u"INSERT INTO T_GENBA_RIREKI (G_RIREKI_ID, SYAIN_ID, GENBA_ID, GENBA_CD, GENBA_NAME, S_DATE, E_DATE, NISSU)"
               " VALUES (:I, '0000000001', :I, :I, :N, '2011-01-05', '2011-01-05', 1)"_s,
             {{u"I"_s, QString::fromUtf8(site)}, {u"N"_s, u"現場"_s + QString::fromUtf8(site)}});
    // The category and the item were added after SetUp, so the lookups are opened again to include
    // them.
    lookup->Master_Open();
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);

    // A category already held: its row, nothing added.
    Msg::Script s;
    // The handler plays the user picking the category with key 1, which the guard already has; the
    // picker hands its choice back through these two members.
    s.dialog([](QDialog *p) {
        auto *picker = qobject_cast<PickerDialog *>(p);
        picker->OkFlg = true;
        picker->SelectId = u"1"_s;
        return int(QDialog::Accepted);
    });
    d.A_G_SYOZOKU_ADD->trigger();
    EXPECT_EQ(dm->CDS_SYAIN_G_SYOZOKU.recordCount(), 1);
    s.answer(Msg::No);
    d.A_G_SYOZOKU_DELETE->trigger();
    EXPECT_EQ(texts(s).last(), u"選択している業務区分を削除してよろしいですか？"_s);
    EXPECT_EQ(dm->CDS_SYAIN_G_SYOZOKU.recordCount(), 1);

    // Lendings: the item's name from its key; F3 asks about the item.
    d.PageControl1->setCurrentWidget(d.TS_TAIYO);
    // The lending row stores only the item's key; the name comes from the item master.
    EXPECT_EQ(dm->CDS_TAIYOBO.fieldByName(u"HINMEI"_s).asString(), u"制帽"_s);
    d.RxDBGrid2->setFocus();
    s.answer(Msg::No);
    d.A_DELETE->trigger();
    EXPECT_EQ(texts(s).last(), u"選択している被服・装備品を削除してよろしいですか？"_s);

    // Training: loaded when first shown, empty for this guard; no row delete.
    d.PageControl1->setCurrentWidget(d.TS_KYOIKU);
    EXPECT_TRUE(dm->CDS_SYAIN_KYOIKU.isActive());
    EXPECT_EQ(dm->CDS_SYAIN_KYOIKU.recordCount(), 0);
    EXPECT_FALSE(d.A_DELETE->isEnabled());

    // History: F3 removes a row from the list only; leaving a period box brings it back.
    d.PageControl1->setCurrentWidget(d.TS_GYOMU);
    ds::ClientDataSet &h = dm->CDS_SYAIN_GENBA;
    ASSERT_EQ(h.recordCount(), 2);
    s.answer(Msg::Yes);
    d.A_DELETE->trigger();
    // The wording differs from the other grids because this deletion is temporary: the table still
    // holds both rows afterwards.
    EXPECT_EQ(texts(s).last(), u"選択している履歴を一時的に削除します。よろしいですか？"_s);
    EXPECT_EQ(h.recordCount(), 1);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_GENBA_RIREKI"_s).toInt(), 2);
    // The date box acts when it loses the focus, so the text is set while it has the focus and the
    // focus then moves on. That formats the date and loads the history again; both rows fall after
    // 1 January.
    d.E_S_DATE->setFocus();
    d.E_S_DATE->setText(u"2011/1/1"_s);
    d.E_E_DATE->setFocus();
    EXPECT_EQ(d.E_S_DATE->text(), u"2011/01/01"_s);
    EXPECT_EQ(h.recordCount(), 2);
    d.E_E_DATE->setText(u"nonsense"_s);
    d.E_S_DATE->setFocus();
    // A text that isn't a date is cleared on leaving the box, without a message.
    EXPECT_EQ(d.E_E_DATE->text(), QString());
    s.answer(Msg::No);
    d.close();
}
// The print menu's rosters: the options take the history page's period
// read-only; the roster carries the dialog's photo and leaves the training
// page with all its lines; the labour roster shows the name as edited.
TEST_F(GuardDialog, RostersFromThePrintMenu)
{
    addGuard("0000000001", "0009", u"山田　太郎"_s, {{u"PICTURE1"_s, jpegOf(60, 80)}});
    // One course for new guards and one for serving guards, so the roster has both kinds to report
    // and the training page has two lines to lose if a filter stayed on.
    exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_DATE, SHINNIN, NENDO, HANKI, KUBUN_ID)"
           " VALUES ('1', '2010-04-05', '新任教育（一般）', 2010, 1, 0)"_s);
    exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_DATE, SHINNIN, NENDO, HANKI, KUBUN_ID)"
           " VALUES ('2', '2010-09-10', '現任教育', 2010, 1, 0)"_s);
    for (const char *j : {"1", "2"}) {
        exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:J, '0000000001')"_s, {{u"J"_s, QString::fromUtf8(j)}});
        exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN) VALUES (:J, '1', '法令', 2)"_s,
             {{u"J"_s, QString::fromUtf8(j)}});
    }
    TF_syain_sub d;
    open(d, u"0000000001"_s, u"0009"_s);
    EXPECT_TRUE(d.A_P_MEIBO->isEnabled());
    EXPECT_TRUE(d.A_P_RODOSYA->isEnabled());
    d.E_S_DATE->setText(u"2010/04/01"_s);

    Msg::Script s;
    bool periodCopied = false;
    // The first window must be the options. Another window is rejected, which leaves periodCopied
    // false and makes the test fail.
    s.dialog([&periodCopied](QDialog *dlg) {
        auto *o = qobject_cast<TF_syain_picture *>(dlg);
        if (!o) return int(QDialog::Rejected);
        periodCopied = o->E_S_DATE->text() == u"2010/04/01"_s && !o->E_S_DATE->isEnabled();
        o->OkExecute();
        return o->result();
    });
    QStringList sheets;
    // −1 tells a preview that never opened from a roster without a picture.
    int pictures = -1;
    s.dialog([&](QDialog *dlg) {
        // The pages are read while the preview is open, since its report goes with the window.
        // Page numbers start at 1.
        if (auto *p = qobject_cast<TF_preview_vb *>(dlg)) {
            for (int i = 1; i <= p->XlsReport1.pageCount(); ++i) sheets << p->XlsReport1.pageSheetName(i);
            pictures = int(p->XlsReport1.pageData(1).pictures.size());
        }
        return int(QDialog::Rejected);
    });
    d.A_P_MEIBO->trigger();
    EXPECT_TRUE(periodCopied);
    EXPECT_EQ(sheets, (QStringList{u"警備員名簿"_s, u"従事させる警備業務"_s, u"教育実施状況"_s, u"警備員名簿補助用紙"_s}));
    EXPECT_EQ(pictures, 1);
    // No message or window came up beyond the two that were scripted.
    EXPECT_EQ(s.unexpectedCount(), 0);
    d.PageControl1->setCurrentWidget(d.TS_KYOIKU);
    // The roster and the training page use the same dataset, so a filter set for printing would
    // hide lines on the page if it were left on.
    EXPECT_FALSE(dm->CDS_SYAIN_KYOIKU.isFiltered());
    EXPECT_EQ(d.RxDBGrid4->model()->rowCount(), 2);

    // The labour roster of the guard as edited, not yet saved.
    set("SYAIN_NAME", u"山田　次郎"_s);
    bool edited = false;
    s.dialog([&edited](QDialog *dlg) {
        if (auto *p = qobject_cast<TF_preview_vb *>(dlg)) {
            EXPECT_EQ(p->PrintName(), u"労働者名簿"_s);
            // The name is searched for in all cells of the first page, so the test doesn't depend
            // on the form's layout.
            for (const auto &[at, cell] : p->XlsReport1.pageData(1).cells)
                if (cell.value == QVariant(u"山田　次郎"_s)) edited = true;
        }
        return int(QDialog::Rejected);
    });
    d.A_P_RODOSYA->trigger();
    EXPECT_TRUE(edited);
    EXPECT_EQ(s.unexpectedCount(), 0);
    // The name is edited, so closing asks twice: No to saving, Yes to dropping the edit.
    s.answer(Msg::No).answer(Msg::Yes);
    d.close();
}
}

// Standing allowances and deductions at the top of the amount range, typed in
// their grids: the largest amount is saved exactly; one yen more is refused by
// the column's title and nothing of it is kept.
TEST_F(GuardDialog, StandingAmountsAtTheLimitAreSavedOneMoreIsRefusedByTheColumnsTitle)
{
    exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('1', '01', '寮費')"_s);
    addGuard("0000000001", "0009", u"山田　太郎"_s);
    struct Case {
        const char *what;
        // A pointer to member, because a new dialog is made for each case and its grid doesn't
        // exist yet. The dataset belongs to dm and can be pointed at directly.
        DetailGrid *TF_syain_sub::*grid;
        ds::ClientDataSet *rows;
        const char *typeField;
        const char *table;
    } cases[] = {
        {"allowance", &TF_syain_sub::RxDBGrid3, &dm->CDS_SYAIN_TEATE, "TEATE_ID", "T_SYAIN_TEATE"},
        {"deduction", &TF_syain_sub::RxDBGrid6, &dm->CDS_SYAIN_KOJO, "KOJO_ID", "T_SYAIN_KOJO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TF_syain_sub d;
        open(d, u"0000000001"_s, u"0009"_s);
        d.PageControl1->setCurrentWidget(d.TS_KYUYO);
        ds::ClientDataSet &rows = *c.rows;
        rows.append();
        rows.fieldByName(QString::fromLatin1(c.typeField)).setValue(u"1"_s);
        DetailGrid *g = d.*c.grid;
        // Record numbers start at 1 and model rows at 0. The row just appended is the current one,
        // so its number leads to the right cell.
        const QModelIndex amount = g->Model()->index(rows.recNo() - 1, g->ColumnOf(u"KIN"_s));
        // The value goes in as text, the way the cell editor passes it, so parsing and the range
        // check both take part. The lower end of the range is used, which also covers the sign.
        EXPECT_TRUE(g->Model()->setData(amount, u"-9999999999"_s));
        {
            Msg::Script s;
            // One yen further is refused by the model itself, and the message names the column's
            // title with both ends of the range.
            EXPECT_FALSE(g->Model()->setData(amount, u"-10000000000"_s));
            EXPECT_EQ(texts(s), QStringList{u"「金額」は -9999999999 から 9999999999 までの値を入力してください。"_s});
        }
        // The refused value didn't replace the earlier one, so the save below writes the limit.
        EXPECT_EQ(rows.fieldByName(u"KIN"_s).value().toDouble(), -9999999999.0);
        ASSERT_TRUE(d.Save());
        // Ten digits fit a double exactly, so the stored amount is compared without a tolerance.
        EXPECT_EQ(committed(u"SELECT KIN FROM %1 WHERE SYAIN_ID = '0000000001'"_s.arg(QLatin1String(c.table))).toDouble(),
                  -9999999999.0);
    }
}
