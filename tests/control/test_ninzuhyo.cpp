// The headcount table: the site rows, the day and total cells with their
// format, cancelled records, the conditions, the cancel of the fill and the
// window's label.

#include "RosterFixture.h"
#include "control/CalendarGrid.h"
#include "control/HeadcountBuild.h"
#include "control/TF_ninzuhyo.h"
#include "control/TF_ninzuhyo_sql.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

TEST(HeadcountCells, NumbersAndDayHeadings)
{
    const struct { qint64 n; const char *text; } numbers[] = {{0, "0"}, {999, "999"}, {1234, "1,234"},
                                                             {1234567, "1,234,567"}};
    for (const auto &n : numbers) EXPECT_EQ(headcount::grouped(n.n), QString::fromLatin1(n.text));
    EXPECT_EQ(headcount::dayText(QDate(2011, 1, 30), true), QStringLiteral("1/30"));
    EXPECT_EQ(headcount::dayText(QDate(2011, 1, 31), false), QStringLiteral("31"));
    EXPECT_EQ(headcount::dayText(QDate(2011, 2, 1), false), QStringLiteral("2/1"));
}

// In January G1 has R1 (3 heads), R2 (1) on the 5th and R5 (1) on the 7th,
// G3 R3 (2) on the 6th; G2's only record R4 is cancelled.
TEST_F(RosterData, HeadcountRowsCellsAndTotals)
{
    roster::Table t = headcount::build(january(), false, *kansei);
    EXPECT_EQ(t.cols, 34);
    EXPECT_EQ(t.rows, 5);
    const struct { int col, row; const char *text; } cells[] = {
        {2, 0, "1/1"}, {3, 0, "2"}, {2, 1, "土"}, {3, 1, "日"}, {33, 0, "合計"},
        {0, 2, "C1　東京商事"}, {1, 2, "G1　駅前"}, {0, 3, "C2　大阪物産"}, {1, 3, "G3　港"}, {1, 4, "合　　計"},
        {6, 2, "4"}, {7, 2, ""}, {8, 2, "1"}, {7, 3, "2"},
        {6, 4, "4"}, {7, 4, "2"}, {2, 4, "0"},
        {33, 2, "5"}, {33, 3, "2"}, {33, 4, "7"},
    };
    for (const auto &c : cells) EXPECT_EQ(t.text(c.col, c.row), QString::fromUtf8(c.text)) << c.col << "," << c.row;

    // Placed heads, thousands separators.
    exec(u"UPDATE T_KANSEI SET HAICHI_SU = 2 WHERE KANSEI_ID = '%1'"_s.arg(R1));
    exec(u"UPDATE T_KANSEI SET HAICHI_SU = 1234 WHERE KANSEI_ID = '%1'"_s.arg(R3));
    t = headcount::build(january(), true, *kansei);
    EXPECT_EQ(t.text(6, 2), u"3"_s);
    EXPECT_EQ(t.text(7, 3), u"1,234"_s);
    EXPECT_EQ(t.text(33, 4), u"1,238"_s);

    // Cancelled before the 6th: the days counted so far stay, the totals column stays empty.
    t = headcount::build(january(), false, *kansei, {.beforeDay = [](int day) { return day < 5; }});
    EXPECT_EQ(t.text(6, 2), u"4"_s);
    EXPECT_EQ(t.text(7, 3), QString());
    EXPECT_EQ(t.text(33, 2), QString());
    EXPECT_EQ(t.text(33, 4), QString());

    // A period across a month.
    t = headcount::build({.from = QDate(2011, 1, 30), .to = QDate(2011, 2, 2)}, false, *kansei);
    EXPECT_EQ(t.rows, 3);   // nothing placed then: no site, no totals label
    EXPECT_EQ(t.text(2, 0), u"1/30"_s);
    EXPECT_EQ(t.text(3, 0), u"31"_s);
    EXPECT_EQ(t.text(4, 0), u"2/1"_s);
    EXPECT_EQ(t.text(1, 2), QString());

    // Two sites of one client: the client once.
    exec(u"UPDATE T_KANSEI SET TYUSHI_FLG = NULL WHERE KANSEI_ID = '%1'"_s.arg(R4));
    t = headcount::build(january(), false, *kansei);
    EXPECT_EQ(t.rows, 6);
    EXPECT_EQ(t.text(1, 3), u"G2　本町"_s);
    EXPECT_EQ(t.text(0, 3), QString());
}

TEST_F(RosterData, HeadcountConditionsFromTheDialog)
{
    TF_ninzuhyo_sql d;
    roster::Request rq = january();
    struct Case {
        int row;
        const char *code, *op;
        QStringList sites;
    };
    const QList<Case> cases = {
        {TF_ninzuhyo_sql::Genba, "G3", "である", {u"G3　港"_s}},
        {TF_ninzuhyo_sql::Genba, "G3", "でない", {u"G1　駅前"_s}},
        {TF_ninzuhyo_sql::Genba, "NONE", "である", {}},
        {TF_ninzuhyo_sql::Cust, "C1", "である", {u"G1　駅前"_s}},
        {TF_ninzuhyo_sql::GSyozoku, "", "である", {u"G1　駅前"_s, u"G3　港"_s}},
    };
    for (const Case &c : cases) {
        for (int i = 1; i < d.rowCount(); ++i) d.SetUsed(i, false);
        d.SetUsed(c.row, true);
        d.row(c.row).edit->setText(QString::fromLatin1(c.code));
        d.row(c.row).op->setCurrentText(QString::fromUtf8(c.op));
        rq.conditions = d.Filters();
        const roster::Table t = headcount::build(rq, false, *kansei);
        QStringList sites;
        for (int r : t.blockStarts) sites << t.text(1, r);
        EXPECT_EQ(sites, c.sites) << c.code << " " << c.op;
        if (c.sites.isEmpty()) EXPECT_EQ(t.rows, 3);
    }
}

TEST_F(RosterWindows, HeadcountWindowAndLabel)
{
    TF_ninzuhyo *w = open<TF_ninzuhyo>("A_NINZUHYO");
    ASSERT_TRUE(w);
    CalendarGrid *g = w->SG1;
    EXPECT_EQ(g->ColCount(), 34);
    EXPECT_EQ(g->RowCount(), 5);
    EXPECT_EQ(g->ColWidth(33), 55);
    EXPECT_EQ(g->ColWidth(5), 45);
    EXPECT_EQ(w->L_KIKAN->text(), u"【予定人数】"_s);
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
    F_ninzuhyo_sql->RB_HAICHI->setChecked(true);
    ASSERT_TRUE(w->A_EXECSQLExecute());
    EXPECT_EQ(w->L_KIKAN->text(), u"【配置済人数】"_s);
    // A search with no site keeps the label and the Excel action.
    F_ninzuhyo_sql->SetUsed(TF_ninzuhyo_sql::Genba, true);
    F_ninzuhyo_sql->row(TF_ninzuhyo_sql::Genba).edit->setText(u"NONE"_s);
    ASSERT_TRUE(w->A_EXECSQLExecute());
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_EQ(w->L_KIKAN->text(), u"【配置済人数】"_s);
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
}
