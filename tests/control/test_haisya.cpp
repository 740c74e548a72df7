// The vehicle dispatch table: the blocks of vehicles, the dispatch and time
// texts, the guards in the cells, the conditions, and the window's sizes,
// enabling and edit.

#include "RosterFixture.h"
#include "control/CalendarGrid.h"
#include "control/TF_ap_kansei.h"
#include "control/TF_haisya.h"
#include "control/TF_haisya_ichiran.h"
#include "control/TF_haisya_ichiran_sql.h"
#include "control/TF_haisya_sql.h"
#include "control/TF_kansei_sub.h"

#include "ui/Later.h"
#include "ui/TF_preview_vb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

using namespace Qt::StringLiterals;

TEST_F(RosterData, DispatchTableBlocksTextsAndConditions)
{
    roster::Request rq = january();
    rq.guardsInCells = true;
    roster::Table t = build(roster::Kind::ByVehicle, rq);
    // V1 takes its busiest day's 3 rows, V2 2, V3 without dispatches 1.
    EXPECT_EQ(t.cols, 63);
    EXPECT_EQ(t.rows, 8);
    EXPECT_EQ(t.blockStarts, (QList<int>{1, 4, 6}));
    EXPECT_EQ(t.text(0, 1), u"V1　"_s + CrLf + u"軽トラ"_s + CrLf + u"品川 1"_s);
    EXPECT_EQ(t.text(0, 7), u"合　　計"_s);
    const int c = byGuard(5);
    const QString g1 = u"G1."_s + CrLf + u"東京商事"_s + CrLf + u"駅前"_s;
    // By start time; the record's guards in placement-row order.
    const struct { int row; QString text, time, haisyaId; } fifth[] = {
        {1, g1 + CrLf + u"甲"_s + CrLf + u"乙"_s + CrLf + u"丙"_s, u"7:00-8:00"_s, haisya(3)},
        {2, g1 + CrLf + u"甲"_s + CrLf + u"乙"_s + CrLf + u"丙"_s, u"9:00-12:00"_s, haisya(1)},
        {3, g1 + CrLf + u"丁"_s + CrLf + u"甲"_s, u"13:00-17:00"_s, haisya(2)},
    };
    for (const auto &f : fifth) {
        EXPECT_EQ(t.text(c, f.row), f.text) << f.row;
        EXPECT_EQ(t.text(c + 1, f.row), f.time) << f.row;
        EXPECT_EQ(t.meisaiId(c + 1, f.row), f.haisyaId) << f.row;
    }
    EXPECT_EQ(t.kanseiId(c, 3), R2);
    EXPECT_EQ(t.text(c, 7), u"配置：　3 回"_s);
    // The cancelled record shows 中止 and counts.
    EXPECT_EQ(t.text(byGuard(6) + 1, 5), u"中止"_s);
    EXPECT_EQ(t.text(byGuard(6), 7), u"配置：　2 回"_s);
    EXPECT_EQ(t.text(byGuard(2), 7), u"配置：　0 回"_s);

    // Without the guards.
    rq.guardsInCells = false;
    t = build(roster::Kind::ByVehicle, rq);
    EXPECT_EQ(t.text(c, 1), g1);

    TF_haisya_sql d;
    EXPECT_EQ(d.row(TF_haisya_sql::SyaryoKubun).choice->count(), 2);   // 普通, 軽
    EXPECT_EQ(d.RB_GENBA, nullptr);
    struct Case {
        int row;
        const char *value, *op;
        QStringList vehicles;
    };
    const QList<Case> cases = {
        {TF_haisya_sql::Syaryo, "V1", "である", {u"V1"_s}},
        {TF_haisya_sql::Syaryo, "V1", "でない", {u"V2"_s, u"V3"_s}},
        {TF_haisya_sql::SyaryoKubun, "普通", "である", {u"V2"_s, u"V3"_s}},
        {TF_haisya_sql::Syozoku, "", "である", {}},
        {TF_haisya_sql::Syaryo, "NONE", "である", {}},
    };
    for (const Case &k : cases) {
        for (int i = 1; i < d.rowCount(); ++i) d.SetUsed(i, false);
        d.SetUsed(k.row, true);
        if (d.row(k.row).edit) d.row(k.row).edit->setText(QString::fromLatin1(k.value));
        else d.row(k.row).choice->setCurrentText(QString::fromUtf8(k.value));
        d.row(k.row).op->setCurrentText(QString::fromUtf8(k.op));
        rq.conditions = d.Filters();
        t = build(roster::Kind::ByVehicle, rq);
        QStringList listed;
        for (int start : t.blockStarts) listed << t.text(0, start).left(2);
        EXPECT_EQ(listed, k.vehicles) << k.value << " " << k.op;
        if (k.vehicles.isEmpty()) EXPECT_EQ(t.rows, 2);
    }
}

TEST_F(RosterWindows, DispatchTableSizesEnablingAndEdit)
{
    TF_haisya *w = open<TF_haisya>("A_HAISYA");
    ASSERT_TRUE(w);
    CalendarGrid *g = w->SG1;
    // A first start: 120-pixel dispatch columns, 78-pixel rows.
    EXPECT_EQ(w->TB_YOKO->value(), 120);
    EXPECT_EQ(w->TB_TATE->value(), 78);
    EXPECT_EQ(g->ColWidth(1), 120);
    EXPECT_EQ(g->RowHeight(1), 78);
    EXPECT_EQ(g->RowHeight(g->RowCount() - 1), 38);
    EXPECT_EQ(g->RowCount(), 8);
    EXPECT_EQ(g->Col(), byGuard(20));
    EXPECT_TRUE(w->L_KIKAN->text().isEmpty());
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
    EXPECT_EQ(w->ColumnDate(byGuard(5) + 1), QDate(2011, 1, 5));

    // Not on the totals row; an empty cell opens nothing.
    g->SetCurrent(byGuard(5), 7);
    EXPECT_FALSE(w->A_EDIT->isEnabled());
    g->SetCurrent(byGuard(2), 1);
    {
        Msg::Script s;
        w->A_EDITExecute();
        EXPECT_TRUE(s.records.isEmpty());
    }
    // A dispatch opens the control edit window on its vehicle row.
    g->SetCurrent(byGuard(5), 3);
    {
        Msg::Script s;
        QString shown;
        s.dialog([&shown](QDialog *d) {
            if (auto *sub = qobject_cast<TF_kansei_sub *>(d)) shown = sub->HaisyaId;
            d->reject();
            return 0;
        });
        w->A_EDITExecute();
        EXPECT_EQ(shown, haisya(2));
    }

    // The chosen sizes come back at the next start.
    w->TB_YOKO->setValue(150);
    w->TB_TATE->setValue(90);
    EXPECT_EQ(g->RowHeight(2), 90);
    delete w;
    w = open<TF_haisya>("A_HAISYA");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TB_YOKO->value(), 150);
    EXPECT_EQ(w->SG1->ColWidth(1), 150);
    EXPECT_EQ(w->SG1->RowHeight(1), 90);
}

TEST_F(RosterWindows, DispatchListFromTheTable)
{
    TF_haisya *w = open<TF_haisya>("A_HAISYA");
    ASSERT_TRUE(w);
    F_haisya_sql->SetUsed(TF_haisya_sql::Syaryo, true);
    F_haisya_sql->row(TF_haisya_sql::Syaryo).edit->setText(u"V1"_s);
    ASSERT_TRUE(w->A_EXECSQLExecute());
    EXPECT_TRUE(w->A_HAISYA_ICHIRAN->isEnabled());
    w->SG1->SetCurrent(byGuard(5) + 1, 1);
    TF_haisya_ichiran *l = nullptr;
    {
        Msg::Script s;
        w->A_HAISYA_ICHIRANExecute();
        l = TF_haisya_ichiran::instance();
        ASSERT_TRUE(l);
        windows << l;
        Later::runPending();   // no condition dialog after the first showing
        EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u"|"_s).toStdString();
    }
    EXPECT_FALSE(w->ListOpenFlg);
    EXPECT_EQ(l->L_DATE->text(), u"2011/01/05(水)"_s);
    EXPECT_TRUE(F_haisya_ichiran_sql->isUsed(TF_haisya_ichiran_sql::Syaryo));
    ds::ClientDataSet &d = kansei->CDS_HAISYA_ICHIRAN;
    ASSERT_EQ(d.recordCount(), 3);
    // By start time; the record's guards in placement order, joined by a full-width space.
    const struct { QString haisya, guards; } rows[] = {
        {haisya(3), u"甲　乙　丙"_s}, {haisya(1), u"甲　乙　丙"_s}, {haisya(2), u"丁　甲"_s}};
    d.first();
    for (const auto &r : rows) {
        EXPECT_EQ(d.fieldByName(u"HAISYA_ID"_s).asString(), r.haisya);
        EXPECT_EQ(d.fieldByName(u"SYAIN_STR"_s).asString(), r.guards);
        d.next();
    }
    EXPECT_EQ(l->SB_COUNT->text(), u"3 "_s + u"件"_s);
    EXPECT_TRUE(l->A_EXCEL->isEnabled());
    // 開始: the latest start first, then the earliest.
    l->TitleBtnClick(u"S_TIME"_s);
    d.first();
    EXPECT_EQ(d.fieldByName(u"HAISYA_ID"_s).asString(), haisya(2));
    l->TitleBtnClick(u"S_TIME"_s);
    d.first();
    EXPECT_EQ(d.fieldByName(u"HAISYA_ID"_s).asString(), haisya(3));

    // The 6th without conditions: the cancelled record stays in the list; a record without guards is empty.
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(R4));
    F_haisya_ichiran_sql->SetUsed(TF_haisya_ichiran_sql::Syaryo, false);
    F_haisya_ichiran_sql->E_DATE->setText(u"2011/01/06"_s);
    l->A_EXECSQLExecute();
    ASSERT_EQ(d.recordCount(), 2);
    ASSERT_TRUE(d.locate(u"HAISYA_ID"_s, haisya(5)));
    EXPECT_EQ(d.fieldByName(u"TYUSHI_FLG"_s).asString(), u"中止"_s);
    EXPECT_EQ(d.fieldByName(u"SYAIN_STR"_s).asString(), QString());

    // A day that is no date keeps the dialog open.
    F_haisya_ichiran_sql->E_DATE->setText(u"2011/13/40"_s);
    Msg::Script s;
    s.answer(Msg::Ok);
    F_haisya_ichiran_sql->A_COMMIT->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"日付として認識できません。"_s);
    EXPECT_FALSE(F_haisya_ichiran_sql->OkFlg);
}

// The dispatch table prints its grid on the sheet the guards box names; the
// list prints its rows under the day it was searched for, whatever the
// dialog's date field reads since.
TEST_F(RosterWindows, DispatchPrints)
{
    QList<XlsCall> calls;
    ReportOptions::use({.programFolder = QStringLiteral(PROGRAM_FOLDER),
                        .recorder = [&calls](const XlsCall &c) { calls << c; }});
    const auto printed = [&calls](QAction *print) {
        calls.clear();
        Msg::Script s;
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        print->trigger();
        EXPECT_EQ(s.unexpectedCount(), 0);
        QStringList sheets;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::PageAdd) sheets << c.name;
        return sheets;
    };
    const auto valueOf = [&calls](const char *cell) {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QString::fromUtf8(cell)) return c.value.toString();
        return QStringLiteral("<none>");
    };
    TF_haisya *w = open<TF_haisya>("A_HAISYA");
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->A_PRINT->isEnabled());
    for (const bool guards : {false, true}) {
        F_haisya_sql->CB_SYAIN->setChecked(guards);
        ASSERT_TRUE(w->A_EXECSQLExecute());
        const QStringList sheets = printed(w->A_PRINT);
        ASSERT_FALSE(sheets.isEmpty());
        EXPECT_EQ(sheets.first(), guards ? u"配車表隊員あり"_s : u"配車表"_s);
    }

    F_haisya_sql->SetUsed(TF_haisya_sql::Syaryo, true);
    F_haisya_sql->row(TF_haisya_sql::Syaryo).edit->setText(u"V1"_s);
    ASSERT_TRUE(w->A_EXECSQLExecute());
    w->SG1->SetCurrent(byGuard(5) + 1, 1);
    {
        Msg::Script s;
        w->A_HAISYA_ICHIRANExecute();
        Later::runPending();
    }
    TF_haisya_ichiran *l = TF_haisya_ichiran::instance();
    ASSERT_TRUE(l);
    windows << l;
    ASSERT_EQ(kansei->CDS_HAISYA_ICHIRAN.recordCount(), 3);
    ASSERT_TRUE(l->A_PRINT->isEnabled());
    F_haisya_ichiran_sql->E_DATE->setText(u"2011/01/09"_s);   // changed, not searched
    EXPECT_EQ(printed(l->A_PRINT), QStringList{u"配車一覧"_s});
    EXPECT_EQ(valueOf("**HAISYA_DATE"), u"2011/01/05"_s);
    int lines = 0;
    for (const XlsCall &c : calls)
        if (c.kind == XlsCall::CellValue && c.name == u"**GENBA_NO"_s) ++lines;
    EXPECT_EQ(lines, 3);
    ReportOptions::use({});
}
