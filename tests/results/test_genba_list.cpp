// The results list by site and its conditions.
#include "GenbaFixture.h"

#include "results/TF_jisseki_genba.h"
#include "results/TF_jisseki_genba_sql.h"
#include "ui/Messages.h"

#include "core/dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace {

class GenbaList : public GenbaFixture {
protected:
    std::unique_ptr<TF_jisseki_genba> window(const char *from = "2011/01/01", const char *to = "2011/01/31")
    {
        auto w = std::make_unique<TF_jisseki_genba>();
        w->resize(900, 500);
        w->Conditions()->E_S_DATE->setText(S(from));
        w->Conditions()->E_E_DATE->setText(S(to));
        return w;
    }
    ds::ClientDataSet &list() { return jisseki->CDS_Q_JISSEKI_GENBA; }
    QStringList codes()
    {
        QStringList out;
        for (list().first(); !list().eof(); list().next()) out << list().fieldByName(S("GENBA_CD")).asString();
        return out;
    }
    QVariant value(const char *code, const char *field)
    {
        if (!list().locate(S("GENBA_CD"), S(code))) return S("missing");
        return list().fieldByName(QString::fromLatin1(field)).value();
    }
    // Ticks a line with its value and operator.
    static void tick(TF_jisseki_genba_sql &c, int line, const QString &value, const QString &op)
    {
        c.SetUsed(line, true);
        const ConditionDialog::Row &r = c.row(line);
        if (r.edit) r.edit->setText(value);
        if (r.choice) r.choice->setCurrentIndex(r.choice->findText(value));
        if (r.op && r.op->findText(op) >= 0) r.op->setCurrentIndex(r.op->findText(op));
    }
};

TEST_F(GenbaList, OneLinePerSiteWithItsCountsAndAmounts)
{
    auto w = window();
    w->A_EXECSQLExecute();
    // G2 has no work category; by client, destination and site code.
    EXPECT_EQ(codes(), (QStringList{S("G1"), S("G3"), S("G4")}));
    struct Case { const char *site, *field; QVariant expected; };
    const Case cases[] = {
        {"G1", "NISSU", 1},          // the record of 1/6 has no placement rows
        {"G1", "HAICHI_SU", 10},
        {"G1", "MI_S_SU", 2},
        {"G1", "MI_K_SU", QVariant()},
        {"G1", "S_GOKEI_KIN", 435000.0},
        {"G1", "K_GOKEI_KIN", 93000.0},
        {"G1", "SHIMEBI", S("末日")},
        {"G3", "HAICHI_SU", 1},      // the row of February is outside
        {"G3", "MI_S_SU", QVariant()},
        {"G3", "S_GOKEI_KIN", QVariant()},
        {"G4", "HAICHI_SU", 1},      // a cancelled row counts
        {"G4", "MI_S_SU", 1},
        {"G4", "CUST_NAME", S("西武商事")},
        {"G4", "G_SYOZOKU_NAME", S("業務区分B")},
    };
    for (const Case &c : cases) {
        const QVariant v = value(c.site, c.field);
        if (c.expected.isNull()) EXPECT_TRUE(v.isNull()) << c.site << " " << c.field;
        else EXPECT_EQ(v.toString(), c.expected.toString()) << c.site << " " << c.field;
    }
    EXPECT_EQ(w->SB_COUNT->text(), S("3 件"));
    EXPECT_EQ(w->L_KIKAN->text(), S("2011/01/01(土) ～ 2011/01/31(月)"));
    EXPECT_TRUE(w->A_LOAD->isEnabled());
    EXPECT_EQ(w->windowTitle(), S("業務別実績"));
    EXPECT_EQ(w->RxDBGrid1->model()->headerData(1, Qt::Horizontal).toString(), S("業務"));
}

TEST_F(GenbaList, TheMonthlyPriceCountsOncePerSiteOverTwoMonths)
{
    auto w = window("2011/01/01", "2011/02/28");
    w->A_EXECSQLExecute();
    EXPECT_EQ(value("G1", "S_GOKEI_KIN").toDouble(), 435000.0);
    EXPECT_EQ(value("G3", "NISSU").toInt(), 2);
    EXPECT_EQ(value("G3", "HAICHI_SU").toInt(), 2);
}

TEST_F(GenbaList, EachCodeLineKeepsOrRemovesByTheKeyOfItsCode)
{
    using L = TF_jisseki_genba_sql;
    const QStringList all{S("G1"), S("G3"), S("G4")}, g1{S("G1")}, others{S("G3"), S("G4")}, none;
    struct Line { int line; const char *code; };
    const Line lines[] = {{L::CSyozoku, "CA"}, {L::Cust, "C1"}, {L::Basyo, "B1"}, {L::GSyozoku, "GA"},
                          {L::Genba, "G1"}};
    struct Case { const char *value; const char *op; QStringList expected; };
    for (const Line &line : lines) {
        const Case cases[] = {{line.code, "である", g1}, {line.code, "でない", others}, {"ZZ", "である", none},
                              {"ZZ", "でない", all},     {"", "である", none},        {"", "でない", all}};
        for (const Case &c : cases) {
            auto w = window();
            tick(*w->Conditions(), line.line, S(c.value), S(c.op));
            w->A_EXECSQLExecute();
            EXPECT_EQ(codes(), c.expected) << "line " << line.line << " '" << c.value << "' " << c.op;
        }
    }
}

TEST_F(GenbaList, TheClosingDayLineComparesTheDestinationsDay)
{
    auto w = window();
    EXPECT_EQ(w->Conditions()->CB6->currentText(), S("末日"));
    EXPECT_EQ(w->Conditions()->CB6->count(), 32);
    w->Conditions()->SetUsed(TF_jisseki_genba_sql::Shimebi, true);
    w->A_EXECSQLExecute();
    EXPECT_EQ(codes(), QStringList{S("G1")});
    w->Conditions()->CB6->setCurrentIndex(w->Conditions()->CB6->findText(S("20")));
    w->A_EXECSQLExecute();
    EXPECT_EQ(codes(), (QStringList{S("G3"), S("G4")}));
}

TEST_F(GenbaList, AStartDateThatIsNoDateIsRefusedAndTheDialogStays)
{
    auto w = window();
    TF_jisseki_genba_sql *c = w->Conditions();
    c->E_S_DATE->setText(S("2011/02/30"));
    Msg::Script script;
    script.answer(Msg::Ok);
    c->A_COMMITExecute();
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].text, S("日付として認識できません。"));
    EXPECT_FALSE(c->OkFlg);
}

TEST_F(GenbaList, TitleClicksSortDescendingThenAscendingTiesBySite)
{
    auto w = window();
    w->A_EXECSQLExecute();
    w->TitleBtnClick(S("HAICHI_SU"));
    EXPECT_EQ(codes(), (QStringList{S("G1"), S("G4"), S("G3")}));
    w->TitleBtnClick(S("HAICHI_SU"));
    EXPECT_EQ(codes(), (QStringList{S("G3"), S("G4"), S("G1")}));
}

TEST_F(GenbaList, PrintAndExcelComeOnlyWithAConfirmedSearchAndStayAfterAnEmptyOne)
{
    auto w = window("2012/01/01", "2012/01/31");
    // A kana tab searches with the dialog as it stands, but enables nothing.
    w->TC_KANA->setCurrentIndex(1);
    EXPECT_TRUE(list().isActive());
    EXPECT_FALSE(w->A_PRINT->isEnabled());
    EXPECT_FALSE(w->A_EXCEL->isEnabled());
    Msg::Script script;
    script.dialog([](QDialog *d) {
        static_cast<ConditionDialog *>(d)->A_COMMITExecute();
        return int(QDialog::Accepted);
    });
    w->A_SQLExecute();
    EXPECT_EQ(w->SB_COUNT->text(), S("0 件"));
    EXPECT_FALSE(w->A_LOAD->isEnabled());
    EXPECT_TRUE(w->A_PRINT->isEnabled());
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
}

TEST_F(GenbaList, EditOpensTheListedPeriodAfterACancelledChange)
{
    auto w = window();
    w->A_EXECSQLExecute();
    QString opened;
    QDate from, to;
    w->openEntry = [&](const QString &g, const QDate &f, const QDate &t) {
        opened = g;
        from = f;
        to = t;
        // A save in the entry window.
        exec(S("UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = :P WHERE GENBA_ID = :G"), {{"P", id(1)}, {"G", site(1)}});
    };
    w->Conditions()->E_S_DATE->setText(S("not a date"));   // changed, then cancelled
    ASSERT_TRUE(list().locate(S("GENBA_CD"), S("G1")));
    w->A_LOADExecute();
    EXPECT_EQ(opened, site(1));
    EXPECT_EQ(from, QDate(2011, 1, 1));
    EXPECT_EQ(to, QDate(2011, 1, 31));
    // The list shows the new counts.
    EXPECT_TRUE(value("G1", "MI_S_SU").isNull());
}

}

TEST_F(GenbaList, F6DropsTheThreeAllowanceTablesDownUnderItsButton)
{
    expectF6DropsTheAllowanceTables(*window());
}
