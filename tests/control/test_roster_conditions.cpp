// The duty rosters' condition dialogs: the first period, 今週, the rows'
// conditions in their order, and the refusal of a date that is no date.

#include "control/Links.h"
#include "control/TF_kinmuwari2_sql.h"
#include "control/TF_kinmuwari_sql.h"
#include "support/WindowFixture.h"
#include "ui/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class RosterConditionsTest : public WindowFixture {
protected:
    RosterConditionsTest() : WindowFixture(QStringLiteral("rosterconditions")) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社')"_s);
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        control::links().computerDate = [] { return QDate::currentDate(); };
        WindowFixture::TearDown();
    }
};

TEST_F(RosterConditionsTest, FirstShowingWeekAndRows)
{
    TF_kinmuwari_sql d;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(d.E_S_DATE->text(), DateText::format(QDate(today.year(), today.month(), 1)));
    EXPECT_EQ(d.E_E_DATE->text(), DateText::format(QDate(today.year(), today.month(), today.daysInMonth())));
    for (int i = 1; i < d.rowCount(); ++i) EXPECT_FALSE(d.isUsed(i)) << i;
    EXPECT_EQ(d.row(TF_kinmuwari_sql::Shimebi).choice->currentText(), u"末日"_s);
    EXPECT_TRUE(d.RB_GENBA->isChecked());
    EXPECT_TRUE(d.Filters().isEmpty());

    // 今週: Sunday to Saturday, from a Sunday and from a Saturday.
    const struct { QDate today; } weeks[] = {{QDate(2024, 4, 7)}, {QDate(2024, 4, 13)}, {QDate(2024, 4, 10)}};
    for (const auto &w : weeks) {
        control::links().computerDate = [w] { return w.today; };
        d.B_THIS_WEEK->click();
        EXPECT_EQ(d.E_S_DATE->text(), u"2024/04/07"_s);
        EXPECT_EQ(d.E_E_DATE->text(), u"2024/04/13"_s);
    }

    // 雇用区分 ticked with nothing chosen: null, or not null with でない.
    d.SetUsed(TF_kinmuwari_sql::KoyoKubun, true);
    EXPECT_EQ(d.Filters().joined(), u"T_SYAIN.KOYO_KUBUN IS NULL"_s);
    d.row(TF_kinmuwari_sql::KoyoKubun).op->setCurrentText(u"でない"_s);
    EXPECT_EQ(d.Filters().joined(), u"T_SYAIN.KOYO_KUBUN IS NOT NULL"_s);
    d.SetUsed(TF_kinmuwari_sql::KoyoKubun, false);

    // A known code shows its name; an unknown one binds an empty key; unticking keeps the code.
    d.SetUsed(TF_kinmuwari_sql::Syozoku, true);
    d.row(TF_kinmuwari_sql::Syozoku).edit->setText(u"01"_s);
    EXPECT_EQ(d.row(TF_kinmuwari_sql::Syozoku).name->text(), u"本社"_s);
    SqlConditions c = d.Filters();
    EXPECT_EQ(c.joined(), u"T_KANSEI_MEISAI.SYOZOKU_ID = :SYOZOKU_ID"_s);
    EXPECT_EQ(c.params.value(u"SYOZOKU_ID"_s).toString(), u"0000000001"_s);
    d.row(TF_kinmuwari_sql::Syozoku).edit->setText(u"99"_s);
    EXPECT_EQ(d.Filters().params.value(u"SYOZOKU_ID"_s).toString(), QString());
    d.SetUsed(TF_kinmuwari_sql::Syozoku, false);
    EXPECT_EQ(d.row(TF_kinmuwari_sql::Syozoku).edit->text(), u"99"_s);

    // The period's calendars are titled 開始日 and 終了日.
    for (const auto &[button, title] : {std::pair{d.row(0).button, u"開始日"_s}, std::pair{d.row(0).button2, u"終了日"_s}}) {
        QString shown;
        Msg::Script s;
        s.dialog([&shown](QDialog *c) {
            shown = c->windowTitle();
            return int(QDialog::Rejected);
        });
        button->click();
        EXPECT_EQ(shown, title);
    }

    // The closing day has no operator.
    d.SetUsed(TF_kinmuwari_sql::Shimebi, true);
    EXPECT_EQ(d.Filters().joined(), u"T_CUSTMOR.SHIMEBI = :SHIMEBI"_s);
}

TEST_F(RosterConditionsTest, ByGuardRowsAndDates)
{
    TF_kinmuwari2_sql d;
    EXPECT_TRUE(d.CB_KADO->isChecked());
    EXPECT_EQ(d.row(TF_kinmuwari2_sql::KoyoKubun).choice->currentText(), u"正社員"_s);
    // 業務区分 without a code: guards without any category, or with one under でない.
    d.SetUsed(TF_kinmuwari2_sql::GSyozoku, true);
    EXPECT_EQ(d.Filters().joined(),
              u"NOT EXISTS (SELECT 1 FROM T_SYAIN_G_SYOZOKU CND WHERE CND.SYAIN_ID = S.SYAIN_ID)"_s);
    // Applied as 所属, 雇用区分, 隊員, 業務区分.
    d.SetUsed(TF_kinmuwari2_sql::KoyoKubun, true);
    EXPECT_TRUE(d.Filters().joined().startsWith(u"S.KOYO_KUBUN = "_s));

    // A start that is no date is refused and the dialog stays open.
    d.E_S_DATE->setText(u"2024/13/01"_s);
    Msg::Script s;
    s.answer(Msg::Ok);
    d.A_COMMIT->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"日付として認識できません。"_s);
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    EXPECT_FALSE(d.CommitFlg);
    // A start after the end is accepted.
    d.E_S_DATE->setText(u"2024/04/30"_s);
    d.E_E_DATE->setText(u"2024/04/01"_s);
    d.A_COMMIT->trigger();
    EXPECT_TRUE(d.CommitFlg);
}

}
