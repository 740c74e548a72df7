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

using namespace Qt::StringLiterals;

namespace {

// Supplies a condition window preset to January 2011 and readers for its result. The result
// dataset belongs to the shared data module and not to the window, so the helpers always read the
// latest search, whichever window ran it.
class GenbaList : public GenbaFixture {
protected:
    // Only fills in the dates; nothing is searched until the test runs the search, so conditions
    // can still be ticked first.
    std::unique_ptr<TF_jisseki_genba> window(const char *from = "2011/01/01", const char *to = "2011/01/31")
    {
        auto w = std::make_unique<TF_jisseki_genba>();
        w->resize(900, 500);
        w->Conditions()->E_S_DATE->setText(QString::fromUtf8(from));
        w->Conditions()->E_E_DATE->setText(QString::fromUtf8(to));
        return w;
    }
    ds::ClientDataSet &list() { return jisseki->CDS_Q_JISSEKI_GENBA; }
    // Walks the dataset in its current order and leaves the cursor at the end, so a test that
    // needs a current row has to locate it afterwards.
    QStringList codes()
    {
        QStringList out;
        for (list().first(); !list().eof(); list().next()) out << list().fieldByName(u"GENBA_CD"_s).asString();
        return out;
    }
    QVariant value(const char *code, const char *field)
    {
        // An absent site yields a text rather than a null, or a case that expects an empty field
        // would pass for a site that is not listed at all.
        if (!list().locate(u"GENBA_CD"_s, QString::fromUtf8(code))) return u"missing"_s;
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
    EXPECT_EQ(codes(), (QStringList{u"G1"_s, u"G3"_s, u"G4"_s}));
    struct Case { const char *site, *field; QVariant expected; };
    // A null expectation means that the field itself must be empty, not 0: G1 has 2 rows counted
    // in MI_S_SU and nothing at all in MI_K_SU.
    const Case cases[] = {
        {"G1", "NISSU", 1},          // the record of 1/6 has no placement rows
        {"G1", "HAICHI_SU", 10},
        {"G1", "MI_S_SU", 2},
        {"G1", "MI_K_SU", QVariant()},
        {"G1", "S_GOKEI_KIN", 435000.0},
        {"G1", "K_GOKEI_KIN", 93000.0},
        {"G1", "SHIMEBI", u"末日"_s},
        {"G3", "HAICHI_SU", 1},      // the row of February is outside
        {"G3", "MI_S_SU", QVariant()},
        {"G3", "S_GOKEI_KIN", QVariant()},
        {"G4", "HAICHI_SU", 1},      // a cancelled row counts
        {"G4", "MI_S_SU", 1},
        {"G4", "CUST_NAME", u"西武商事"_s},
        {"G4", "G_SYOZOKU_NAME", u"業務区分B"_s},
    };
    for (const Case &c : cases) {
        const QVariant v = value(c.site, c.field);
        // Values are compared as text, so 435000.0 matches whatever numeric type the field has.
        if (c.expected.isNull()) EXPECT_TRUE(v.isNull()) << c.site << " " << c.field;
        else EXPECT_EQ(v.toString(), c.expected.toString()) << c.site << " " << c.field;
    }
    EXPECT_EQ(w->SB_COUNT->text(), u"3 件"_s);
    EXPECT_EQ(w->L_KIKAN->text(), u"2011/01/01(土) ～ 2011/01/31(月)"_s);
    EXPECT_TRUE(w->A_LOAD->isEnabled());
    EXPECT_EQ(w->windowTitle(), u"業務別実績"_s);
    EXPECT_EQ(w->RxDBGrid1->model()->headerData(1, Qt::Horizontal).toString(), u"業務"_s);
}

TEST_F(GenbaList, TheMonthlyPriceCountsOncePerSiteOverTwoMonths)
{
    auto w = window("2011/01/01", "2011/02/28");
    w->A_EXECSQLExecute();
    // The same 435,000 as for January alone, although the period now covers two months; a price
    // added per month would raise it.
    EXPECT_EQ(value("G1", "S_GOKEI_KIN").toDouble(), 435000.0);
    // February's row now falls inside the period, taking G3 from one placement to two.
    EXPECT_EQ(value("G3", "NISSU").toInt(), 2);
    EXPECT_EQ(value("G3", "HAICHI_SU").toInt(), 2);
}

TEST_F(GenbaList, EachCodeLineKeepsOrRemovesByTheKeyOfItsCode)
{
    using L = TF_jisseki_genba_sql;
    const QStringList all{u"G1"_s, u"G3"_s, u"G4"_s}, g1{u"G1"_s}, others{u"G3"_s, u"G4"_s}, none;
    struct Line { int line; const char *code; };
    const Line lines[] = {{L::CSyozoku, "CA"}, {L::Cust, "C1"}, {L::Basyo, "B1"}, {L::GSyozoku, "GA"},
                          {L::Genba, "G1"}};
    struct Case { const char *value; const char *op; QStringList expected; };
    for (const Line &line : lines) {
        // Six cases for each of the five lines. A code that matches nobody, and an empty one too,
        // gives no sites with である and all three with でない; the condition is never simply dropped.
        const Case cases[] = {{line.code, "である", g1}, {line.code, "でない", others}, {"ZZ", "である", none},
                              {"ZZ", "でない", all},     {"", "である", none},        {"", "でない", all}};
        for (const Case &c : cases) {
            // A new window per case, so that only the one line is ticked.
            auto w = window();
            tick(*w->Conditions(), line.line, QString::fromUtf8(c.value), QString::fromUtf8(c.op));
            w->A_EXECSQLExecute();
            EXPECT_EQ(codes(), c.expected) << "line " << line.line << " '" << c.value << "' " << c.op;
        }
    }
}

TEST_F(GenbaList, TheClosingDayLineComparesTheDestinationsDay)
{
    auto w = window();
    EXPECT_EQ(w->Conditions()->CB6->currentText(), u"末日"_s);
    EXPECT_EQ(w->Conditions()->CB6->count(), 32);
    // The line is used with its preset 末日, which G1 alone matches; changing it to 20 in the same
    // window then finds the other two.
    w->Conditions()->SetUsed(TF_jisseki_genba_sql::Shimebi, true);
    w->A_EXECSQLExecute();
    EXPECT_EQ(codes(), QStringList{u"G1"_s});
    w->Conditions()->CB6->setCurrentIndex(w->Conditions()->CB6->findText(u"20"_s));
    w->A_EXECSQLExecute();
    EXPECT_EQ(codes(), (QStringList{u"G3"_s, u"G4"_s}));
}

TEST_F(GenbaList, AStartDateThatIsNoDateIsRefusedAndTheDialogStays)
{
    auto w = window();
    TF_jisseki_genba_sql *c = w->Conditions();
    // The text has the form of a date but February has no 30th, so checking the pattern alone
    // would let it through.
    c->E_S_DATE->setText(u"2011/02/30"_s);
    Msg::Script script;
    script.answer(Msg::Ok);
    c->A_COMMITExecute();
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].text, u"日付として認識できません。"_s);
    // The flag stays false, so a caller does not search with the refused period.
    EXPECT_FALSE(c->OkFlg);
}

TEST_F(GenbaList, TitleClicksSortDescendingThenAscendingTiesBySite)
{
    auto w = window();
    w->A_EXECSQLExecute();
    // G1 has 10 placements, G3 and G4 have 1 each. The first click puts G4 before G3 and the
    // second reverses the whole order, ties included.
    w->TitleBtnClick(u"HAICHI_SU"_s);
    EXPECT_EQ(codes(), (QStringList{u"G1"_s, u"G4"_s, u"G3"_s}));
    w->TitleBtnClick(u"HAICHI_SU"_s);
    EXPECT_EQ(codes(), (QStringList{u"G3"_s, u"G4"_s, u"G1"_s}));
}

TEST_F(GenbaList, PrintAndExcelComeOnlyWithAConfirmedSearchAndStayAfterAnEmptyOne)
{
    // No results exist in 2012, so every search in this window comes back empty.
    auto w = window("2012/01/01", "2012/01/31");
    // A kana tab searches with the dialog as it stands, but enables nothing.
    w->TC_KANA->setCurrentIndex(1);
    EXPECT_TRUE(list().isActive());
    EXPECT_FALSE(w->A_PRINT->isEnabled());
    EXPECT_FALSE(w->A_EXCEL->isEnabled());
    Msg::Script script;
    // The search action opens the condition dialog; the handler confirms it unchanged, and that
    // confirmation is what enables printing and Excel.
    script.dialog([](QDialog *d) {
        static_cast<ConditionDialog *>(d)->A_COMMITExecute();
        return int(QDialog::Accepted);
    });
    w->A_SQLExecute();
    EXPECT_EQ(w->SB_COUNT->text(), u"0 件"_s);
    // Editing needs a site to open, so it stays off with 0 rows while the other two are on.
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
    // The hook replaces the entry window. It notes what it was called with and changes G1's rows
    // in the database, as a save there would.
    w->openEntry = [&](const QString &g, const QDate &f, const QDate &t) {
        opened = g;
        from = f;
        to = t;
        // A save in the entry window.
        exec(u"UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = :P WHERE GENBA_ID = :G"_s, {{"P", id(1)}, {"G", site(1)}});
    };
    // The dialog now holds text that is no date, yet the entry must get January 1 to 31, the
    // period the list was searched with.
    w->Conditions()->E_S_DATE->setText(u"not a date"_s);   // changed, then cancelled
    ASSERT_TRUE(list().locate(u"GENBA_CD"_s, u"G1"_s));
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
    // The temporary window lives until the end of this statement, which covers the whole call.
    expectF6DropsTheAllowanceTables(*window());
}

TEST_F(GenbaList, ASearchEndsOnTheFirstSite)
{
    // Site 1 is G1, the first line in list order, so the cursor must not be left where the search
    // stopped reading.
    expectSearchEndsOnTheFirstRow(*window(), site(1));
}
