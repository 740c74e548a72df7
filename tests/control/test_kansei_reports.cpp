// The control area's report writer: the template table, the placement list,
// the on-duty confirmation list and the operating tables, filled into the
// shipped templates with the engine's calls recorded.

#include "BoardFixture.h"

#include "control/TF_ap_kansei.h"
#include "control/TF_d_kansei_print.h"
#include "ui/TF_preview_vb.h"

#include <QCheckBox>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

using namespace dailycontrol;

// The calls of the reports, and the previews they showed (page counts).
class Reports : public BoardWindow {
protected:
    void SetUp() override
    {
        BoardWindow::SetUp();
        useFolder();
    }
    // The writers take the templates of folder.
    void useFolder()
    {
        ReportOptions::use({.programFolder = folder,
                            .recorder = [this](const XlsCall &c) { calls << c; },
                            .created = [this](ReportWriter &) { ++writers; }});
    }
    void TearDown() override
    {
        ReportOptions::use({});
        BoardWindow::TearDown();
    }
    // Answers the preview: its title, paper and page count noted.
    void expectPreview(Msg::Script &s)
    {
        s.dialog([this](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) previews << Preview{p->PrintName(), p->PageCount()};
            return int(QDialog::Rejected);
        });
    }
    QList<XlsCall> of(XlsCall::Kind kind, const QString &name = {}) const
    {
        QList<XlsCall> out;
        for (const XlsCall &c : calls)
            if (c.kind == kind && (name.isEmpty() || c.name == name)) out << c;
        return out;
    }
    // The merges of totals captions (attribute 619 on a block).
    QList<XlsCall> merges() const
    {
        QList<XlsCall> out;
        for (const XlsCall &c : of(XlsCall::Attr))
            if (c.code == 619) out << c;
        return out;
    }
    QStringList sheets() const
    {
        QStringList out;
        for (const XlsCall &c : of(XlsCall::PageAdd)) out << c.name;
        return out;
    }
    // "page:column:row=value" of one named cell.
    QStringList values(const char *name) const
    {
        QStringList out;
        for (const XlsCall &c : of(XlsCall::CellValue, QString::fromLatin1(name)))
            out << QStringLiteral("%1:%2:%3=%4").arg(c.page).arg(c.column).arg(c.row).arg(c.value.toString());
        return out;
    }
    // A record of the day at a site, with its guards (raw rows, sort order kept).
    QString addRecord(const QString &site, const QVariant &on, int guards, const QString &guardId = {})
    {
        const QString id = key(600 + ++m_records);
        exec(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, YOTEI_SU, HAICHI_SU, JOBAN, GEBAN)"
               " VALUES (:K, :D, :C, :G, :N, :N, :ON, :OFF)"_s,
             {{u"K"_s, id}, {u"D"_s, Day}, {u"C"_s, key(101)}, {u"G"_s, site}, {u"N"_s, guards}, {u"ON"_s, on},
              {u"OFF"_s, on.isNull() ? QVariant() : QVariant(on.toDateTime().addSecs(8 * 3600))}});
        for (int g = 0; g < guards; ++g)
            exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, CUST_ID, GENBA_ID, SYAIN_ID, SORT_ID)"
                   " VALUES (:K, :M, :D, :C, :G, :S, :N)"_s,
                 {{u"K"_s, id}, {u"M"_s, key(6000 + ++m_rows)}, {u"D"_s, Day}, {u"C"_s, key(101)}, {u"G"_s, site},
                  {u"S"_s, guardId.isEmpty() ? guard(1 + g % 6) : guardId}, {u"N"_s, g + 1}});
        return id;
    }
    TF_d_kansei *openDaily()
    {
        TF_d_kansei *w = open();
        if (w) w->A_ACTION_CONTROLExecute();
        return w;
    }
    void printTables(TF_d_kansei *w, bool remarks)
    {
        Msg::Script s;
        s.dialog([remarks](QDialog *d) {
            auto *p = qobject_cast<TF_d_kansei_print *>(d);
            p->CB_BIKOU->setChecked(remarks);
            p->Button1->click();
            return p->result();
        });
        expectPreview(s);
        w->A_P_KADOHYOExecute();
        EXPECT_EQ(s.unexpectedCount(), 0);
    }

    struct Preview {
        QString title;
        int pages = 0;
    };
    QString folder = QStringLiteral(PROGRAM_FOLDER);
    QList<XlsCall> calls;
    QList<Preview> previews;
    int writers = 0;
    int m_records = 0, m_rows = 0;
};

TEST_F(Reports, TemplateTableByPrintName)
{
    struct Case {
        const char *name, *file;
        int rowStep, lines;
        const char *title, *paper;
    };
    const char *a4 = "A4 210 x 297 mm", *b4 = "B4 257 x 364 mm";
    const Case cases[] = {
        {"稼動表", "kadohyo", 2, 24, "稼動表", b4},           {"稼動表2", "kadohyo", 4, 16, "稼動表2", b4},
        {"稼動表3", "kadohyo2", 2, 0, "稼動表", a4},          {"休日予定表", "kinmuyotei", 0, 0, "休日予定表", a4},
        {"管制表", "kanseihyo", 0, 0, "管制表", b4},          {"シフト表", "shift", 0, 0, "シフト表", b4},
        {"月次稼働表", "m_kansei", 0, 0, "月次稼動表", b4},   {"勤務割表", "kinmuwari", 0, 0, "勤務割表", b4},
        {"隊員別勤務割表", "kinmuwari2", 0, 0, "隊員別勤務割表", b4}, {"配車表", "haisyahyo", 0, 0, "配車表", b4},
        {"人数表", "kinmuninzu", 0, 0, "人数表", b4},         {"上番確認リスト", "kado_kakunin", 1, 36, "上番確認リスト", a4},
        {"配置一覧", "d_kansei", 1, 37, "配置一覧", a4},      {"配車一覧", "haisya_ichiran", 1, 48, "配車一覧", b4},
    };
    ASSERT_EQ(TF_ap_kansei::TemplateTable().size(), int(std::size(cases)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TF_ap_kansei f;
        f.ProgramFolder = folder;
        f.SetPrintName(QString::fromUtf8(c.name));
        const bool shipped = QFileInfo::exists(folder + u"/print/%1.xlsx"_s.arg(QString::fromLatin1(c.file)));
        if (shipped) {
            ASSERT_NO_THROW(f.A_PRE_SYORIExecute());
            ASSERT_TRUE(F_preview_vb);
            EXPECT_EQ(F_preview_vb->PrintName(), QString::fromUtf8(c.title));
            EXPECT_EQ(F_preview_vb->PaperName(), QString::fromUtf8(c.paper));
            EXPECT_EQ(F_preview_vb->PageCount(), 1);
            delete F_preview_vb.data();
        } else {
            // A template not shipped yet: the engine's error and no preview.
            EXPECT_THROW(f.A_PRE_SYORIExecute(), std::exception);
            EXPECT_FALSE(F_preview_vb);
        }
        EXPECT_EQ(f.TemplatePath(), QDir(folder).filePath(u"print/%1.xlsx"_s.arg(QString::fromLatin1(c.file))));
        EXPECT_EQ(f.RowStep(), c.rowStep);
        EXPECT_EQ(f.LinesPerPage(), c.lines);
    }
    // Each of the four reports built here has its template and its sheets.
    for (const char *file : {"kadohyo", "kadohyo2", "kado_kakunin", "d_kansei"})
        EXPECT_TRUE(QFileInfo::exists(folder + u"/print/%1.xlsx"_s.arg(QString::fromLatin1(file)))) << file;
}

TEST_F(Reports, MissingTemplateShowsTheErrorAndNoPreview)
{
    QTemporaryDir empty;
    folder = empty.path();
    useFolder();
    TF_d_kansei *w = openDaily();
    ASSERT_TRUE(w);
    Msg::Script s;
    w->A_P_D_KANSEIExecute();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_FALSE(s.records[0].text.isEmpty());
    EXPECT_FALSE(F_preview_vb);
}

TEST_F(Reports, PlacementListPagesAndLines)
{
    // Guard 6 has no affiliation; R2 gets 37 more rows: 40 rows in all.
    exec(u"UPDATE T_SYAIN SET SYOZOKU_ID = NULL WHERE SYAIN_ID = '%1'"_s.arg(guard(6)));
    lookup->CDS_T_SYAIN.refresh();
    for (int i = 0; i < 37; ++i)
        exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, CUST_ID, GENBA_ID, SYAIN_ID, SORT_ID)"
               " VALUES ('%1', '%2', '2011-01-20', '%3', '%4', '%5', %6)"_s
                 .arg(r2, key(7000 + i), key(101), G2, guard(i == 0 ? 6 : 4))
                 .arg(i + 2));
    TF_d_kansei *w = openDaily();
    ASSERT_TRUE(w);
    {
        Msg::Script s;
        expectPreview(s);
        w->A_P_D_KANSEIExecute();
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].pages, 2);
    EXPECT_EQ(sheets(), (QStringList{u"配置一覧"_s, u"配置一覧"_s}));
    const QStringList names = values("**SYAIN");
    ASSERT_EQ(names.size(), 40);
    EXPECT_TRUE(names[37].startsWith(u"1:0:37="_s));
    EXPECT_TRUE(names[38].startsWith(u"2:0:0="_s));
    EXPECT_TRUE(names[39].startsWith(u"2:0:1="_s));
    // The record's cells on each of its guards' lines; G3's record has none.
    EXPECT_EQ(values("**GENBA_NO").mid(0, 2), (QStringList{u"1:0:0=G1"_s, u"1:0:1=G1"_s}));
    EXPECT_FALSE(values("**GENBA_NO").join(QLatin1Char(' ')).contains(u"G3"_s));
    const QString word = lookup->CDS_T_KAISYA.fieldByName(u"GENBA_NAME"_s).asString();
    EXPECT_EQ(values("**GENBA_NAME"), (QStringList{u"1:0:0="_s + word, u"2:0:0="_s + word}));
    // Times only where there are some (R1 9:00 to 17:00; R2 none; rows none).
    EXPECT_EQ(values("**KAISHI").size(), 2);
    EXPECT_TRUE(values("**JOBAN").isEmpty());
    // Affiliations, empty for guard 6.
    const QStringList offices = values("**SYOZOKU");
    ASSERT_EQ(offices.size(), 40);
    EXPECT_EQ(offices[0], u"1:0:0=本社"_s);
    EXPECT_EQ(offices[3], u"1:0:3="_s);

    // The cursor is back where it was; a day without records: one page, header only.
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);
    calls.clear();
    previews.clear();
    w->A_FILTER_TYUSHI->trigger();
    ASSERT_EQ(days().recordCount(), 0);
    Msg::Script s;
    expectPreview(s);
    w->A_P_D_KANSEIExecute();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].pages, 1);
    EXPECT_EQ(of(XlsCall::CellValue).size(), 1);
    EXPECT_EQ(writers, 2);
}

TEST_F(Reports, ConfirmationListByHeadings)
{
    exec(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = '中止', BIKOU = '体調不良' WHERE SYAIN_ID = '%1'"_s.arg(guard(2)));
    TF_kado_kakunin *b = openBoard();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->A_PRINT->isEnabled());
    ASSERT_TRUE(board().locate(u"MEISAI_ID"_s, meisai(2)));
    {
        Msg::Script s;
        expectPreview(s);
        b->A_PRINT->trigger();
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    EXPECT_EQ(board().fieldByName(u"MEISAI_ID"_s).asString(), meisai(2));
    EXPECT_EQ(sheets(), QStringList{u"上番確認リスト・見出しあり"_s});
    EXPECT_EQ(values("**NOW"), QStringList{u"1:0:0=2011/01/20(木) 8:00"_s});
    // Only the heading row (line 0) prints date, code, site and counts.
    EXPECT_EQ(values("**NO"), QStringList{u"1:0:0=G1"_s});
    EXPECT_EQ(values("**YOTEI_SU"), QStringList{u"1:0:0=3"_s});
    EXPECT_EQ(values("**HAICHI_SU"), QStringList{u"1:0:0=2"_s});
    EXPECT_EQ(values("**FUSOKU_SU"), QStringList{u"1:0:0=1"_s});
    EXPECT_TRUE(values("**Y_JOBAN").isEmpty());
    EXPECT_EQ(values("**TYUSHI"), QStringList{u"1:0:2=×"_s});
    EXPECT_EQ(values("**SYAIN").size(), 3);
    EXPECT_EQ(values("**BIKOU").value(2), u"1:0:2=体調不良"_s);
    const QList<XlsCall> dates = of(XlsCall::CellValue, u"**DATE"_s);
    ASSERT_EQ(dates.size(), 1);
    EXPECT_EQ(dates[0].value.toDateTime(), Day);

    // Headings off: every row its date, code, site and planned times, no counts.
    exec(u"UPDATE T_KADO_KAKUNIN SET MIDASHI_VISIBLE_FLG = NULL"_s);
    lookup->CDS_T_KADO_KAKUNIN.refresh();
    b->A_ALLExecute();
    calls.clear();
    {
        Msg::Script s;
        expectPreview(s);
        b->A_PRINT->trigger();
    }
    EXPECT_EQ(sheets(), QStringList{u"上番確認リスト"_s});
    EXPECT_EQ(values("**NO"), (QStringList{u"1:0:0=G1"_s, u"1:0:1=G1"_s}));
    EXPECT_TRUE(values("**YOTEI_SU").isEmpty());
    const QList<XlsCall> starts = of(XlsCall::CellValue, u"**Y_JOBAN"_s);
    ASSERT_EQ(starts.size(), 2);
    EXPECT_EQ(starts[0].value.toTime(), QTime(9, 0));
    EXPECT_EQ(values("**Y_SYUTSUDO").size(), 2);
    EXPECT_EQ(values("**TYUSHI"), QStringList{u"1:0:1=×"_s});

    // 37 rows fill one page, the 38th starts a second.
    for (int extra : {35, 1}) {
        for (int i = 0; i < extra; ++i)
            exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, CUST_ID, GENBA_ID, SYAIN_ID,"
                   " SORT_ID) VALUES ('%1', '%2', '2011-01-20', '%3', '%4', '%5', 9)"_s
                     .arg(r1, key(8000 + m_rows++), key(101), G1, guard(3)));
        b->A_ALLExecute();
        calls.clear();
        previews.clear();
        Msg::Script s;
        expectPreview(s);
        b->A_PRINT->trigger();
        ASSERT_EQ(previews.size(), 1);
        EXPECT_EQ(previews[0].pages, extra == 35 ? 1 : 2) << board().recordCount();
    }
}

TEST_F(Reports, OperatingTableLinesBlocksAndPages)
{
    // R1 gets seven guards (the 7th cancelled with a remark) and a remark of its own.
    for (int i = 3; i <= 7; ++i)
        exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, CUST_ID, GENBA_ID, SYAIN_ID, SORT_ID,"
               " TYUSHI_FLG, BIKOU, JOBAN, MINARAI_FLG) VALUES ('%1', '%2', '2011-01-20', '%3', '%4', '%5', %6, %7, %8,"
               " %9, %10)"_s
                 .arg(r1, key(7100 + i), key(101), G1, guard(i == 7 ? 6 : i))
                 .arg(i)
                 .arg(i == 7 ? u"'中止'"_s : u"NULL"_s, i == 7 ? u"'遅刻'"_s : u"NULL"_s,
                      i == 3 ? u"'2011-01-20 09:05:00'"_s : u"NULL"_s, i == 5 ? u"'＊'"_s : u"NULL"_s));
    exec(u"UPDATE T_KANSEI SET BIKOU = '鍵あり' WHERE KANSEI_ID = '%1'"_s.arg(r1));
    TF_d_kansei *w = openDaily();
    ASSERT_TRUE(w);
    printTables(w, false);
    // R1 takes lines 0-2 (3 + 3 + 1 guards), R2 line 3, R3 line 4, totals line 5.
    EXPECT_EQ(values("**CUST").size(), 4);
    EXPECT_EQ(values("**SYAIN").mid(0, 7),
              (QStringList{u"1:0:0=警備　一郎"_s, u"1:2:0=警備　二郎"_s, u"1:4:0=警備　三郎"_s, u"1:0:2=警備　四郎"_s,
                           u"1:2:2=警備　五郎＊"_s, u"1:4:2=警備　六郎"_s, u"1:0:4=警備　六郎（中止）"_s}));
    // The one-row guard cell keeps the cancellation on the name's line.
    const QList<XlsCall> onDuty = of(XlsCall::CellValue, u"**JOBAN"_s);
    ASSERT_EQ(onDuty.size(), 1);
    EXPECT_EQ(onDuty[0].column, 4);
    EXPECT_EQ(onDuty[0].row, 0);
    EXPECT_EQ(onDuty[0].value.toTime(), QTime(9, 5));
    EXPECT_TRUE(values("**BIKOU").isEmpty());
    EXPECT_EQ(values("**CUST").last(), u"1:0:10=【合　計】　　3　件"_s);
    ASSERT_EQ(merges().size(), 1);
    EXPECT_EQ(merges()[0].column, 2);
    EXPECT_EQ(merges()[0].row, 13);
    // The totals cell: centred first, then the totals look.
    QList<int> looks;
    for (const XlsCall &c : of(XlsCall::Attr, u"**CUST"_s)) looks << c.code << c.value.toInt();
    EXPECT_EQ(looks, (QList<int>{615, 1, 614, 22}));
    EXPECT_EQ(values("**Date"), QStringList{u"1:0:0=2011/01/20(木)"_s});
    EXPECT_EQ(values("**GENBA_NAME"),
              QStringList{u"1:0:0=契約先　/　"_s + lookup->CDS_T_KAISYA.fieldByName(u"GENBA_NAME"_s).asString()});

    // With remarks: the record's and the guard's.
    calls.clear();
    printTables(w, true);
    EXPECT_EQ(sheets(), QStringList{u"稼動表2"_s});
    EXPECT_EQ(values("**BIKOU"), QStringList{u"1:0:0=[鍵あり]"_s});
    EXPECT_TRUE(values("**SYAIN").contains(u"1:0:8=警備　六郎\r\n（中止）\r\n[遅刻]"_s));
}

TEST_F(Reports, OperatingTableBlocksAndTheEmptyDay)
{
    for (int i = 0; i < 48; ++i) addRecord(G2, QVariant(), 0);   // 51 records of one line each
    TF_d_kansei *w = openDaily();
    ASSERT_TRUE(w);
    ASSERT_EQ(days().recordCount(), 51);
    printTables(w, false);
    const QStringList cust = values("**CUST");
    ASSERT_EQ(cust.size(), 52);
    EXPECT_TRUE(cust[24].startsWith(u"1:0:48="_s));
    EXPECT_TRUE(cust[25].startsWith(u"1:10:0="_s));   // the 26th line: the right block
    EXPECT_TRUE(cust[49].startsWith(u"1:10:48="_s));
    EXPECT_TRUE(cust[50].startsWith(u"2:0:0="_s));    // the 51st: a new page
    EXPECT_EQ(values("**Date").size(), 2);
    EXPECT_EQ(previews.last().pages, 2);

    // The empty day: the totals on line 0 of one page.
    calls.clear();
    w->A_FILTER_TYUSHI->trigger();
    printTables(w, false);
    EXPECT_EQ(values("**CUST"), QStringList{u"1:0:0=【合　計】　　0　件"_s});
    EXPECT_EQ(values("**Date"), QStringList{u"1:0:0=2011/01/20(木)"_s});
    EXPECT_TRUE(values("**FILTER").value(0).startsWith(u"1:0:0=中止の"_s));
    EXPECT_EQ(previews.last().pages, 1);
}

TEST_F(Reports, OperatingTableWithTrainingAndGuidance)
{
    // 30 records: the first page holds 25, the second the rest and the totals;
    // one guidance plan ends on page 1, its section stays empty on page 2.
    for (int i = 0; i < 27; ++i) addRecord(G2, QVariant(), 0);
    exec(u"INSERT INTO T_SHIDO_K (SHIDO_K_ID, SHIDO_DATE, CUST_ID, GENBA_ID, TANTO_GYOMU, S_SYAIN_ID)"
           " VALUES ('%1', '2011-01-20', '%2', '%3', '巡回', '%4')"_s
             .arg(key(1), key(101), G1, guard(1)));
    exec(u"UPDATE T_KANSEI_MEISAI SET BIKOU = '早出' WHERE SYAIN_ID = '%1'"_s.arg(guard(1)));
    exec(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = '中止' WHERE SYAIN_ID = '%1'"_s.arg(guard(2)));
    TF_d_kansei *w = openDaily();
    ASSERT_TRUE(w);
    Msg::Script s;
    expectPreview(s);
    w->A_P_KADOHYO2Execute();
    EXPECT_EQ(s.unexpectedCount(), 0);
    EXPECT_EQ(sheets(), (QStringList{u"稼動表"_s, u"稼動表"_s}));
    EXPECT_EQ(values("**SK_GYOMU"), QStringList{u"1:0:0=巡回"_s});
    EXPECT_EQ(values("**DATE").size(), 2);
    const QStringList cust = values("**CUST");
    ASSERT_EQ(cust.size(), 31);
    EXPECT_TRUE(cust[24].startsWith(u"1:0:48="_s));
    EXPECT_TRUE(cust[25].startsWith(u"2:0:0="_s));
    EXPECT_EQ(cust.last(), u"2:0:10=【合　計】　　30　件"_s);
    // Guards' remarks print here, the record's never.
    const QStringList guards = values("**SYAIN");
    EXPECT_TRUE(std::any_of(guards.begin(), guards.end(),
                            [](const QString &g) { return g.endsWith(u"=警備　一郎[早出]"_s); }))
        << guards.join(u" | "_s).toStdString();
    // The guard cell is one row high: a cancellation stands on the name's line.
    EXPECT_TRUE(std::any_of(guards.begin(), guards.end(),
                            [](const QString &g) { return g.endsWith(u"=警備　二郎（中止）"_s); }))
        << guards.join(u" | "_s).toStdString();
    EXPECT_TRUE(values("**BIKOU").isEmpty());
    ASSERT_EQ(merges().size(), 1);
    EXPECT_EQ(merges()[0].row, 14);
}

TEST_F(Reports, OperatingTableWithTrainingContinuesAGuardListOnTheNextPage)
{
    // 24 one-line records, a 25th with seven guards from line 24, a 26th of one guard.
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE MEISAI_DATE = '2011-01-20'"_s);
    exec(u"DELETE FROM T_KANSEI WHERE KANSEI_DATE = '2011-01-20'"_s);
    for (int i = 0; i < 26; ++i)
        addRecord(G2, QDateTime(Day.date(), QTime(6, i)), i == 24 ? 7 : 1);
    TF_d_kansei *w = openDaily();
    ASSERT_TRUE(w);
    ASSERT_EQ(days().recordCount(), 26);
    Msg::Script s;
    expectPreview(s);
    w->A_P_KADOHYO2Execute();
    EXPECT_EQ(sheets().size(), 2);
    const QStringList guards = values("**SYAIN");
    ASSERT_EQ(guards.size(), 32);
    QStringList places;
    for (const QString &g : guards.mid(24, 8)) places << g.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(places, (QStringList{u"1:0:48"_s, u"1:2:48"_s, u"1:4:48"_s, u"2:0:0"_s, u"2:2:0"_s, u"2:4:0"_s,
                                   u"2:0:2"_s, u"2:0:4"_s}));
    const QStringList cust = values("**CUST");
    ASSERT_EQ(cust.size(), 27);
    EXPECT_TRUE(cust[24].startsWith(u"1:0:48="_s));
    EXPECT_TRUE(cust[25].startsWith(u"2:0:4="_s));
    EXPECT_EQ(cust[26], u"2:0:6=【合　計】　　26　件"_s);
}

}
