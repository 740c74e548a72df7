// The duty rosters by site and by guard: cell texts, the build on a
// database (blocks, order, times, marks, totals, cancel), then the windows
// (enabling, jumps, reload).

#include "control/CalendarGrid.h"
#include "control/Links.h"
#include "control/Openers.h"
#include "control/RosterBuild.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_ap_kansei.h"
#include "control/TF_d_kansei.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_kinmuwari.h"
#include "control/TF_kinmuwari2.h"
#include "control/TF_kinmuwari2_sql.h"
#include "control/TF_kinmuwari_sql.h"
#include "RosterFixture.h"
#include "ui/TF_preview_vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

}

TEST(RosterCells, TimesColumnsAndMarks)
{
    const QVariant none;
    const QVariant on = at(5, 8), off = at(5, 17);
    struct Case {
        const char *name;
        bool cancelled, siteTimes;
        QVariant yOn, yOff, gOn, gOff;
        QString text;
    };
    const QList<Case> cases = {
        {"site both", false, true, on, off, none, none, u"8:00-17:00"_s},
        {"site missing end", false, true, on, none, none, none, u"8:00-0:00"_s},
        {"site none", false, true, none, none, on, off, u"0:00-0:00"_s},
        {"guard both", false, false, none, none, on, off, u"8:00-17:00"_s},
        {"guard on only", false, false, on, off, on, none, u"8:00-  :  "_s},
        {"guard off only", false, false, on, off, none, off, u"  :  -17:00"_s},
        {"guard none", false, false, on, off, none, none, QString()},
        {"cancelled", true, true, on, off, on, off, u"中止"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roster::timeText(c.cancelled, c.siteTimes, c.yOn, c.yOff, c.gOn, c.gOff), c.text) << c.name;

    using roster::Kind;
    const QDate d1(2011, 1, 1), d31(2011, 1, 31);
    EXPECT_EQ(roster::columnCount(Kind::BySite, d1, d31), 64);
    EXPECT_EQ(roster::columnCount(Kind::BySite, d1, d1), 4);
    EXPECT_EQ(roster::columnCount(Kind::BySite, d31, d1), 4);
    EXPECT_EQ(roster::columnCount(Kind::ByGuard, d1, d31), 63);
    EXPECT_EQ(roster::columnCount(Kind::ByGuard, d31, d1), 3);
    EXPECT_EQ(roster::dayHeading(QDate(2011, 1, 2)), u"1/2"_s + CrLf + u"日"_s);

    // Shading and red marks; 希望休 keeps the text colour.
    EXPECT_TRUE(roster::startsWithMark(u"【希望休】"_s + CrLf));
    EXPECT_FALSE(roster::redMark(u"【希望休】"_s + CrLf));
    EXPECT_TRUE(roster::redMark(u"【午後有休】"_s + CrLf + u"G1"_s));
    EXPECT_FALSE(roster::startsWithMark(u"G1"_s));

    // Jumps: not on the totals row, an empty cell or a day-off alone.
    roster::Table t;
    t.resize(4, 4);
    t.setText(2, 1, u"甲"_s);
    t.setText(2, 2, u"【休】"_s + CrLf);
    t.setText(2, 3, u"3 "_s + u"人"_s);
    EXPECT_TRUE(roster::cellHasPlacement(t, 2, 1));
    EXPECT_FALSE(roster::cellHasPlacement(t, 2, 2));
    EXPECT_FALSE(roster::cellHasPlacement(t, 2, 3));
    EXPECT_FALSE(roster::cellHasPlacement(t, 3, 1));
}

TEST_F(RosterData, BySiteBlocksOrderAndTotals)
{
    const roster::Table t = build(roster::Kind::BySite, january());
    // G1 takes 5 rows (busiest day over its HAICHI_SU 3), G2 and G3 2 each.
    EXPECT_EQ(t.cols, 64);
    EXPECT_EQ(t.rows, 11);
    EXPECT_EQ(t.blockStarts, (QList<int>{1, 6, 8}));
    EXPECT_EQ(t.selectedCol, bySite(20));
    EXPECT_EQ(t.text(0, 1), u"C1　東京商事"_s);
    EXPECT_EQ(t.text(1, 1), u"G1　駅前"_s);
    EXPECT_EQ(t.text(0, 6), QString());   // the same client
    EXPECT_EQ(t.text(1, 6), u"G2　本町"_s);
    EXPECT_EQ(t.text(0, 8), u"C2　大阪物産"_s);
    EXPECT_EQ(t.text(1, 10), u"合　　計"_s);
    EXPECT_EQ(t.text(bySite(5), 0), u"1/5"_s + CrLf + u"水"_s);

    // The 5th at G1: record R1 by SORT_ID, then R2 by SORT_ID (not by row key).
    const int c = bySite(5);
    const struct { int row; const char *name, *time; QString meisai; } fifth[] = {
        {1, "甲", "8:00-17:00", row(1)}, {2, "乙＊", "8:00-17:00", row(2)}, {3, "丙", "中止", row(3)},
        {4, "丁", "0:00-0:00", row(4)}, {5, "甲", "0:00-0:00", row(5)},
    };
    for (const auto &f : fifth) {
        EXPECT_EQ(t.text(c, f.row), QString::fromUtf8(f.name)) << f.row;
        EXPECT_EQ(t.text(c + 1, f.row), QString::fromUtf8(f.time)) << f.row;
        EXPECT_EQ(t.meisaiId(c, f.row), f.meisai) << f.row;
        EXPECT_EQ(t.meisaiId(c + 1, f.row), f.meisai) << f.row;
    }
    EXPECT_EQ(t.kanseiId(c + 1, 4), R2);
    // The cancelled placement counts.
    EXPECT_EQ(t.text(c, 10), u"5 "_s + u"人"_s);
    EXPECT_EQ(t.text(bySite(6), 10), u"4 "_s + u"人"_s);
    EXPECT_EQ(t.text(bySite(2), 10), u"0 "_s + u"人"_s);
    // The 7th: the placement without affiliation shows by site.
    EXPECT_EQ(t.text(bySite(7), 1), u"零"_s);
    // The 6th: site times, a missing end as 0:00.
    EXPECT_EQ(t.text(bySite(6) + 1, 6), u"8:00-0:00"_s);
    EXPECT_EQ(t.text(bySite(6), 8), u"乙"_s);
}

TEST_F(RosterData, BySiteGuardTimesPeriodsAndCancel)
{
    roster::Request rq = january();
    rq.siteTimes = false;
    roster::Table t = build(roster::Kind::BySite, rq);
    const int c = bySite(6) + 1;
    EXPECT_EQ(t.text(c, 6), u"  :  -18:00"_s);
    EXPECT_EQ(t.text(c, 7), QString());
    EXPECT_EQ(t.text(c, 8), u"9:00-18:00"_s);
    EXPECT_EQ(t.text(c, 9), u"9:00-  :  "_s);

    struct Case {
        const char *name;
        QDate from, to, base;
        int cols, rows, filled, selected;
    };
    const QList<Case> cases = {
        {"after the end", QDate(2011, 1, 10), QDate(2011, 1, 1), QDate(2011, 1, 5), 4, 2, 0, 2},
        {"one day", QDate(2011, 1, 5), QDate(2011, 1, 5), QDate(2011, 1, 5), 4, 7, 1, 2},
        {"base outside", QDate(2011, 1, 1), QDate(2011, 1, 10), QDate(2011, 2, 1), 22, 11, 10, 2},
        {"nothing placed", QDate(2011, 2, 1), QDate(2011, 2, 28), QDate(2011, 2, 3), 58, 2, 0, 6},
    };
    for (const Case &k : cases) {
        t = build(roster::Kind::BySite, {.from = k.from, .to = k.to}, k.base);
        EXPECT_EQ(t.cols, k.cols) << k.name;
        EXPECT_EQ(t.rows, k.rows) << k.name;
        EXPECT_EQ(t.daysFilled, k.filled) << k.name;
        EXPECT_EQ(t.selectedCol, k.selected) << k.name;
    }
    t = build(roster::Kind::BySite, {.from = QDate(2011, 1, 10), .to = QDate(2011, 1, 1)});
    for (int r = 0; r < t.rows; ++r) EXPECT_EQ(t.text(2, r), QString()) << r;
    t = build(roster::Kind::BySite, {.from = QDate(2011, 1, 5), .to = QDate(2011, 1, 5)});
    EXPECT_EQ(t.text(1, 6), u"合　　計"_s);
    EXPECT_EQ(t.text(2, 6), u"5 "_s + u"人"_s);

    // Cancelled before the 6th: the 5th stays filled, later days and their totals stay empty.
    t = build(roster::Kind::BySite, january(), QDate(2011, 1, 20), {.beforeDay = [](int day) { return day < 5; }});
    EXPECT_EQ(t.daysFilled, 5);
    EXPECT_EQ(t.text(bySite(5), 1), u"甲"_s);
    EXPECT_EQ(t.text(bySite(6), 8), QString());
    EXPECT_EQ(t.text(bySite(6), 10), QString());
    EXPECT_EQ(t.text(1, 6), u"G2　本町"_s);
}

TEST_F(RosterData, BySiteConditionsFromTheDialog)
{
    TF_kinmuwari_sql d;
    roster::Request rq = january();
    struct Case {
        int row;
        const char *code, *op;
        QList<int> starts;   // the blocks listed
    };
    const QList<Case> cases = {
        {TF_kinmuwari_sql::Genba, "G3", "である", {1}},
        {TF_kinmuwari_sql::Genba, "G3", "でない", {1, 6}},
        {TF_kinmuwari_sql::Cust, "C2", "である", {1}},
        {TF_kinmuwari_sql::Syain, "S04", "である", {1, 2}},
        {TF_kinmuwari_sql::Genba, "NONE", "である", {}},
        // 隊員所属 without a code: rows with an affiliation copy (all but S00's).
        {TF_kinmuwari_sql::Syozoku, "", "でない", {1, 6, 8}},
    };
    for (const Case &c : cases) {
        for (int i = 1; i < d.rowCount(); ++i) d.SetUsed(i, false);
        d.SetUsed(c.row, true);
        d.row(c.row).edit->setText(QString::fromLatin1(c.code));
        d.row(c.row).op->setCurrentText(QString::fromUtf8(c.op));
        rq.conditions = d.Filters();
        const roster::Table t = build(roster::Kind::BySite, rq);
        EXPECT_EQ(t.blockStarts, c.starts) << c.code << " " << c.op;
    }
    // Only S04: G1 holds one row, the rows of the other guards are not shown.
    d.SetUsed(TF_kinmuwari_sql::Syozoku, false);
    d.SetUsed(TF_kinmuwari_sql::Syain, true);
    d.row(TF_kinmuwari_sql::Syain).edit->setText(u"S04"_s);
    d.row(TF_kinmuwari_sql::Syain).op->setCurrentText(u"である"_s);
    rq.conditions = d.Filters();
    const roster::Table t = build(roster::Kind::BySite, rq);
    EXPECT_EQ(t.rows, 5);
    EXPECT_EQ(t.text(bySite(5), 1), u"丁"_s);
    EXPECT_EQ(t.text(bySite(5), 4), u"1 "_s + u"人"_s);
}

TEST_F(RosterData, ByGuardBlocksMarksAndSkippedPlacements)
{
    roster::Table t = build(roster::Kind::ByGuard, january());
    // Placed guards with an affiliation: S01 (2 rows: two placements on the 5th), S02, S03, S04.
    EXPECT_EQ(t.cols, 63);
    EXPECT_EQ(t.rows, 7);
    EXPECT_EQ(t.blockStarts, (QList<int>{1, 3, 4, 5}));
    EXPECT_EQ(t.text(0, 1), u"S01　"_s + CrLf + u"甲"_s + CrLf + u"【本社】"_s);
    EXPECT_EQ(t.text(0, 6), u"合　　計"_s);
    // The 5th: 休 tops both rows of S01; the time cells keep their text.
    const int c = byGuard(5);
    const QString g1 = u"G1"_s + CrLf + u"東京商事"_s + CrLf + u"駅前"_s;
    EXPECT_EQ(t.text(c, 1), u"【休】"_s + CrLf + g1);
    EXPECT_EQ(t.text(c, 2), u"【休】"_s + CrLf + g1);
    // Two placements of one guard on a day keep the database's order.
    EXPECT_EQ((QSet<QString>{t.text(c + 1, 1), t.text(c + 1, 2)}), (QSet<QString>{u"8:00-17:00"_s, u"0:00-0:00"_s}));
    EXPECT_EQ(t.text(c, 3), g1 + u"＊"_s);
    EXPECT_EQ(t.text(c + 1, 4), u"中止"_s);
    // Every mark of the day counts, also that of a guard not listed.
    EXPECT_EQ(t.text(c, 6), u"配置：　5 人"_s + CrLf + u"休日：　2 人"_s);
    EXPECT_EQ(t.text(byGuard(2), 6), u"配置：　0 人"_s + CrLf + u"休日：　0 人"_s);
    // The 7th: S00's placement (no affiliation copy, not listed) is skipped; S01 and S02 still show.
    EXPECT_EQ(t.text(byGuard(7), 1), g1);
    EXPECT_EQ(t.text(byGuard(7), 3), g1);
    EXPECT_EQ(t.text(byGuard(7), 6), u"配置：　3 人"_s + CrLf + u"休日：　0 人"_s);

    // All guards: S00 and S06 too (S06 with his mark only), not S05 who left before.
    roster::Request rq = january();
    rq.placedOnly = false;
    t = build(roster::Kind::ByGuard, rq);
    EXPECT_EQ(t.blockStarts, (QList<int>{1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(t.text(byGuard(7), 1), g1);
    EXPECT_EQ(t.text(byGuard(6), 7), u"【希望休】"_s + CrLf);
    EXPECT_TRUE(t.text(0, 7).startsWith(u"S06"_s));
    EXPECT_TRUE(t.meisaiId(byGuard(6), 7).isEmpty());
}

TEST_F(RosterData, ByGuardConditionsFromTheDialog)
{
    TF_kinmuwari2_sql d;
    roster::Request rq = january();
    rq.placedOnly = false;
    struct Case {
        int row;
        const char *code, *op;
        QStringList guards;   // first lines of the listed guards
    };
    const QList<Case> cases = {
        // 業務区分 without a code: guards without any work category, or with one.
        {TF_kinmuwari2_sql::GSyozoku, "", "である", {u"S00"_s, u"S01"_s, u"S02"_s, u"S03"_s, u"S06"_s}},
        {TF_kinmuwari2_sql::GSyozoku, "", "でない", {u"S04"_s}},
        {TF_kinmuwari2_sql::GSyozoku, "W1", "である", {u"S04"_s}},
        {TF_kinmuwari2_sql::Syain, "S02", "である", {u"S02"_s}},
        {TF_kinmuwari2_sql::Syain, "NONE", "である", {}},
    };
    for (const Case &c : cases) {
        for (int i = 1; i < d.rowCount(); ++i) d.SetUsed(i, false);
        d.SetUsed(c.row, true);
        d.row(c.row).edit->setText(QString::fromLatin1(c.code));
        d.row(c.row).op->setCurrentText(QString::fromUtf8(c.op));
        rq.conditions = d.Filters();
        const roster::Table t = build(roster::Kind::ByGuard, rq);
        QStringList listed;
        for (int start : t.blockStarts) listed << t.text(0, start).left(3);
        EXPECT_EQ(listed, c.guards) << c.code << " " << c.op;
        if (c.guards.isEmpty()) EXPECT_EQ(t.rows, 2);
    }
}

TEST_F(RosterWindows, BySiteWindowEnablingAndJumps)
{
    TF_kinmuwari *w = open<TF_kinmuwari>("A_KINMUWARI");
    ASSERT_TRUE(w);
    CalendarGrid *g = w->SG1;
    EXPECT_EQ(g->ColCount(), 64);
    EXPECT_EQ(g->RowCount(), 11);
    EXPECT_EQ(g->Col(), 40);   // the sample day
    EXPECT_EQ(w->L_KIKAN->text(), u"【現場の開始・終了時刻】"_s);
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
    EXPECT_TRUE(w->A_PRINT->isEnabled());
    EXPECT_EQ(g->Cell(10, 2), u"乙＊"_s);

    // Enabled only on a cell with a placement; never on the totals row.
    const struct { int col, row; bool on; } cells[] = {{10, 1, true}, {11, 3, true}, {12, 1, false}, {10, 10, false}};
    for (const auto &c : cells) {
        g->SetCurrent(c.col, c.row);
        EXPECT_EQ(w->A_EDIT->isEnabled(), c.on) << c.col << "," << c.row;
        EXPECT_EQ(w->A_D_KANSEI->isEnabled(), c.on) << c.col << "," << c.row;
        EXPECT_EQ(w->A_M_KANSEI->isEnabled(), c.on) << c.col << "," << c.row;
    }

    // Times hidden: the arrows go from name column to name column.
    w->CB_TIME->click();
    EXPECT_EQ(g->ColWidth(11), 0);
    g->SetCurrent(10, 1);
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(g->Col(), 12);
    QTest::keyClick(g, Qt::Key_Left);
    EXPECT_EQ(g->Col(), 10);
    g->SetCurrent(62, 1);
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(g->Col(), 62);
    w->CB_TIME->click();
    EXPECT_EQ(g->ColWidth(11), 77);

    // The daily control on the cell's placement; one removed meanwhile fails.
    g->SetCurrent(10, 2);
    w->A_D_KANSEIExecute();
    windows << F_d_kansei.data();
    ASSERT_TRUE(kansei->CDS_D_KANSEI_MEISAI.isActive());
    EXPECT_EQ(kansei->CDS_D_KANSEI_MEISAI.fieldByName(u"MEISAI_ID"_s).asString(), row(2));
    EXPECT_EQ(kansei->D_KANSEI_CALLER, u"メニュー"_s);
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(row(4)));
    g->SetCurrent(10, 4);
    {
        Msg::Script s;
        s.answer(Msg::Ok);
        w->A_D_KANSEIExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"ジャンプに失敗しました。"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
    }

    // The monthly control is handed the cell's record while MKanseiFlg is set.
    QString handed;
    bool flagged = false;
    control::links().monthlyControlAt = [&](const QString &id) {
        handed = id;
        flagged = w->MKanseiFlg;
    };
    g->SetCurrent(11, 4);
    w->A_M_KANSEIExecute();
    control::links().monthlyControlAt = {};
    EXPECT_EQ(handed, R2);
    EXPECT_TRUE(flagged);
    EXPECT_FALSE(w->MKanseiFlg);
}

TEST_F(RosterWindows, ReloadAfterWrites)
{
    TF_kinmuwari *w = open<TF_kinmuwari>("A_KINMUWARI");
    ASSERT_TRUE(w);
    CalendarGrid *g = w->SG1;
    // A save in the control edit window rebuilds the roster 200 ms later.
    exec(u"UPDATE T_KANSEI_MEISAI SET MINARAI_FLG = '＊' WHERE MEISAI_ID = '%1'"_s.arg(row(1)));
    g->SetCurrent(bySite(5), 1);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *sub = qobject_cast<TF_kansei_sub *>(d);
            EXPECT_TRUE(sub);
            if (sub) {
                sub->show();
                sub->A_COMMITExecute();
            }
            return d->result();
        });
        w->A_EDITExecute();
        EXPECT_EQ(s.unexpectedCount(), 0) << texts(s).join(u"|"_s).toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->Cell(bySite(5), 1) == u"甲＊"_s; }, 3000));

    // AutoRefresh "False": a raised flag stays raised and nothing is rebuilt.
    main->AutoRefresh = QStringLiteral("False");
    kansei->SetKINMUWARI_FLG(true);
    w->FormActivate();
    EXPECT_TRUE(kansei->KINMUWARI_FLG);
    EXPECT_FALSE(w->reloadWaiting());
    // "True": lowered, disabled until the rebuild is done.
    main->AutoRefresh = QStringLiteral("True");
    exec(u"UPDATE T_SYAIN SET SYAIN_NAME = '甲野' WHERE SYAIN_ID = '%1'"_s.arg(guard(1)));
    w->FormActivate();
    EXPECT_FALSE(kansei->KINMUWARI_FLG);
    EXPECT_FALSE(w->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 3000));
    EXPECT_EQ(g->Cell(bySite(5), 1), u"甲野＊"_s);
    EXPECT_FALSE(kansei->KINMUWARI_FLG);
}

TEST_F(RosterWindows, ByGuardWindowAndDrawing)
{
    TF_kinmuwari2 *w = open<TF_kinmuwari2>("A_KINMUWARI2");
    ASSERT_TRUE(w);
    CalendarGrid *g = w->SG1;
    EXPECT_EQ(g->ColCount(), 63);
    EXPECT_EQ(g->RowCount(), 7);
    EXPECT_EQ(g->Col(), byGuard(20));
    EXPECT_EQ(g->RowHeight(1), 48);
    EXPECT_EQ(g->RowHeight(6), 38);
    EXPECT_TRUE(g->Cell(byGuard(5), 1).startsWith(u"【休】"_s));

    // The guard's times and all guards at the next build.
    F_kinmuwari2_sql->RB_SYAIN->setChecked(true);
    F_kinmuwari2_sql->CB_KADO->setChecked(false);
    ASSERT_TRUE(w->A_EXECSQLExecute());
    EXPECT_EQ(w->L_KIKAN->text(), u"【隊員の上番・下番時刻】"_s);
    EXPECT_EQ(g->RowCount(), 9);
    EXPECT_EQ(g->Cell(byGuard(6), 7), u"【希望休】"_s + CrLf);
    g->SetCurrent(byGuard(6), 4);
    EXPECT_TRUE(w->A_EDIT->isEnabled());
    EXPECT_EQ(w->CellKanseiId(byGuard(6) + 1, 4), R3);

    // The shading and colours of the marks on screen.
    g->SetCurrent(1, 1);
    w->CB_TIME->setChecked(true);
    w->TB_YOKO->setValue(120);
    w->resize(1500, 900);
    g->SetLeftCol(byGuard(5));
    QCoreApplication::processEvents();
    const QImage shot = g->viewport()->grab().toImage();
    const QRect mark = g->CellRect(byGuard(5), 2);
    ASSERT_FALSE(mark.isEmpty());
    const QColor shaded = MainLink::settings().Color(&MainSettings::GridColor);
    EXPECT_EQ(shot.pixelColor(mark.right() - 3, mark.bottom() - 3), shaded);
    const QRect time = g->CellRect(byGuard(5) + 1, 2);
    EXPECT_EQ(shot.pixelColor(time.right() - 3, time.bottom() - 3), shaded);
    const QRect plain = g->CellRect(byGuard(6), 2);
    EXPECT_NE(shot.pixelColor(plain.right() - 3, plain.bottom() - 3), shaded);
}

// The print button shows the preview of the grid as it stands: one page per
// block of days, client and site on the first line.
TEST_F(RosterWindows, PrintShowsTheGridInThePreview)
{
    QList<XlsCall> calls;
    ReportOptions::use({.programFolder = QStringLiteral(PROGRAM_FOLDER),
                        .recorder = [&calls](const XlsCall &c) { calls << c; }});
    struct Case {
        const char *action;
        const char *title;
        std::function<RosterWindow *()> open;
    };
    const QList<Case> cases{
        {"A_KINMUWARI", "勤務割表", [this] { return open<TF_kinmuwari>("A_KINMUWARI"); }},
        {"A_KINMUWARI2", "隊員別勤務割表", [this] { return open<TF_kinmuwari2>("A_KINMUWARI2"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        calls.clear();
        RosterWindow *w = c.open();
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->A_PRINT->isEnabled());
        QString title;
        int pages = -1;
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
                title = p->PrintName();
                pages = p->PageCount();
            }
            return int(QDialog::Rejected);
        });
        w->A_PRINT->trigger();
        EXPECT_EQ(s.unexpectedCount(), 0);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        // 31 days of two columns: 5 blocks of 7 days; the rows fit one page down.
        EXPECT_EQ(pages, 5);
        int firstData = 0;
        for (const XlsCall &k : calls)
            if (k.kind == XlsCall::CellValue && k.page == 1 && k.name == u"**DATA"_s && k.column == 8 && k.row == 1) {
                EXPECT_EQ(k.value.toString(), w->SG1->Cell(w == TF_kinmuwari::instance() ? 10 : 9, 2));
                ++firstData;
            }
        EXPECT_EQ(firstData, 1);
    }
    ReportOptions::use({});
}
