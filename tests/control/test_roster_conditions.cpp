// The duty rosters' condition dialogs: the first period, 今週, the rows'
// conditions in their order, and the refusal of a date that is no date.

#include "control/TF_kinmuwari2_sql.h"
#include "control/TF_kinmuwari_sql.h"
#include "support/WindowFixture.h"
#include "ui/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

class RosterConditionsTest : public WindowFixture {
protected:
    RosterConditionsTest() : WindowFixture(QStringLiteral("rosterconditions")) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        exec(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社')"));
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        RosterConditions::today = [] { return QDate::currentDate(); };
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
    EXPECT_EQ(d.row(TF_kinmuwari_sql::Shimebi).choice->currentText(), S("末日"));
    EXPECT_TRUE(d.RB_GENBA->isChecked());
    EXPECT_TRUE(d.Filters().isEmpty());

    // 今週: Sunday to Saturday, from a Sunday and from a Saturday.
    const struct { QDate today; } weeks[] = {{QDate(2024, 4, 7)}, {QDate(2024, 4, 13)}, {QDate(2024, 4, 10)}};
    for (const auto &w : weeks) {
        RosterConditions::today = [w] { return w.today; };
        d.B_THIS_WEEK->click();
        EXPECT_EQ(d.E_S_DATE->text(), S("2024/04/07"));
        EXPECT_EQ(d.E_E_DATE->text(), S("2024/04/13"));
    }

    // 雇用区分 ticked with nothing chosen: null, or not null with でない.
    d.SetUsed(TF_kinmuwari_sql::KoyoKubun, true);
    EXPECT_EQ(d.Filters().joined(), L("T_SYAIN.KOYO_KUBUN IS NULL"));
    d.row(TF_kinmuwari_sql::KoyoKubun).op->setCurrentText(S("でない"));
    EXPECT_EQ(d.Filters().joined(), L("T_SYAIN.KOYO_KUBUN IS NOT NULL"));
    d.SetUsed(TF_kinmuwari_sql::KoyoKubun, false);

    // A known code shows its name; an unknown one binds an empty key; unticking keeps the code.
    d.SetUsed(TF_kinmuwari_sql::Syozoku, true);
    d.row(TF_kinmuwari_sql::Syozoku).edit->setText(L("01"));
    EXPECT_EQ(d.row(TF_kinmuwari_sql::Syozoku).name->text(), S("本社"));
    SqlConditions c = d.Filters();
    EXPECT_EQ(c.joined(), L("T_KANSEI_MEISAI.SYOZOKU_ID = :SYOZOKU_ID"));
    EXPECT_EQ(c.params.value(L("SYOZOKU_ID")).toString(), L("0000000001"));
    d.row(TF_kinmuwari_sql::Syozoku).edit->setText(L("99"));
    EXPECT_EQ(d.Filters().params.value(L("SYOZOKU_ID")).toString(), QString());
    d.SetUsed(TF_kinmuwari_sql::Syozoku, false);
    EXPECT_EQ(d.row(TF_kinmuwari_sql::Syozoku).edit->text(), L("99"));

    // The period's calendars are titled 開始日 and 終了日.
    for (const auto &[button, title] : {std::pair{d.row(0).button, S("開始日")}, std::pair{d.row(0).button2, S("終了日")}}) {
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
    EXPECT_EQ(d.Filters().joined(), L("T_CUSTMOR.SHIMEBI = :SHIMEBI"));
}

TEST_F(RosterConditionsTest, ByGuardRowsAndDates)
{
    TF_kinmuwari2_sql d;
    EXPECT_TRUE(d.CB_KADO->isChecked());
    EXPECT_EQ(d.row(TF_kinmuwari2_sql::KoyoKubun).choice->currentText(), S("正社員"));
    // 業務区分 without a code: guards without any category, or with one under でない.
    d.SetUsed(TF_kinmuwari2_sql::GSyozoku, true);
    EXPECT_EQ(d.Filters().joined(),
              L("NOT EXISTS (SELECT 1 FROM T_SYAIN_G_SYOZOKU CND WHERE CND.SYAIN_ID = S.SYAIN_ID)"));
    // Applied as 所属, 雇用区分, 隊員, 業務区分.
    d.SetUsed(TF_kinmuwari2_sql::KoyoKubun, true);
    EXPECT_TRUE(d.Filters().joined().startsWith(L("S.KOYO_KUBUN = ")));

    // A start that is no date is refused and the dialog stays open.
    d.E_S_DATE->setText(L("2024/13/01"));
    Msg::Script s;
    s.answer(Msg::Ok);
    d.A_COMMIT->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, S("日付として認識できません。"));
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    EXPECT_FALSE(d.CommitFlg);
    // A start after the end is accepted.
    d.E_S_DATE->setText(L("2024/04/30"));
    d.E_E_DATE->setText(L("2024/04/01"));
    d.A_COMMIT->trigger();
    EXPECT_TRUE(d.CommitFlg);
}

}
