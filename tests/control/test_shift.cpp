// The shift table: the cell texts, the enabling and the guard query as
// plain functions and on a database, then the table itself.

#include "control/CalendarGrid.h"
#include "control/CalendarGridSettings.h"
#include "control/ShiftCells.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_syain_list.h"
#include "control/TF_shift.h"
#include "control/TF_shift_sql.h"
#include "support/WindowFixture.h"
#include "ui/DateBox.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSlider>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
QString key(int n) { return TDM_db_m::formatKey(n); }
const QString CrLf = QStringLiteral("\r\n");

shift::Placement placement()
{
    shift::Placement p;
    p.GENBA_CD = L("G1");
    p.GENBA_NAME = S("駅前");
    p.CUST_NAME = S("東京商事");
    p.JOBAN = QDateTime(QDate(2011, 1, 5), QTime(9, 0));
    p.GEBAN = QDateTime(QDate(2011, 1, 5), QTime(17, 30));
    return p;
}

}

TEST(ShiftCells, LinesByTheDisplayBoxes)
{
    shift::Placement marked = placement();
    marked.cancelled = marked.confirmed = true;
    marked.MINARAI_FLG = S("＊");
    marked.BIKOU = S("早出");
    struct Case {
        const char *name;
        shift::CellOptions options;
        shift::Placement p;
        QString line;
    };
    const QList<Case> cases = {
        {"none", {}, placement(), L("G1")},
        {"site", {.site = true}, placement(), S("G1　駅前")},
        {"client", {.client = true}, placement(), S("G1　東京商事")},
        {"times", {.times = true}, placement(), S("G1　9:00-17:30")},
        {"other", {.other = true}, marked, S("G1　中止　確定　＊　[早出]")},
    };
    for (const Case &c : cases) EXPECT_EQ(shift::dayCell({c.p}, {}, c.options).text, c.line) << c.name;

    // A mark on its own line, two placements two lines and the count 2.
    const shift::Cell two = shift::dayCell({placement(), placement()}, S("休"), {});
    EXPECT_EQ(two.text, L("G1") + CrLf + L("G1") + CrLf + S("休"));
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(shift::dayCell({}, S("有休"), {}).text, S("有休"));
    // The flags follow the rows also when the words are hidden.
    const shift::Cell hidden = shift::dayCell({marked}, {}, {});
    EXPECT_TRUE(hidden.cancelled);
    EXPECT_TRUE(hidden.confirmed);
    EXPECT_EQ(hidden.text, L("G1"));
}

TEST(ShiftCells, EnablingRule)
{
    using shift::Spot;
    const QStringList marks = {L("A_NON"), L("A_KYUJITSU"), L("A_KYUJITSU_FUKA"), L("A_YUKYU"), L("A_AM"), L("A_PM"),
                               L("A_KINMU_YOTEI")};
    const struct { Spot spot; QStringList on; } cases[] = {
        {Spot::NoGuards, {}},
        {Spot::TotalsRow, {L("A_SERCH"), L("A_EXCEL")}},
        {Spot::TotalsColumn, {L("A_SERCH"), L("A_EXCEL"), L("A_SYAIN_INFO")}},
        {Spot::DayWithText, QStringList{L("A_SERCH"), L("A_EXCEL"), L("A_INSERT"), L("A_EDIT"), L("A_DELETE"),
                                        L("A_SYAIN_INFO"), L("A_M_KANSEI"), L("A_D_KANSEI")} + marks},
        {Spot::EmptyDay, QStringList{L("A_SERCH"), L("A_EXCEL"), L("A_INSERT"), L("A_SYAIN_INFO")} + marks},
    };
    for (const auto &c : cases) EXPECT_EQ(shift::enabledActions(c.spot), c.on) << int(c.spot);
}

// Guards S01..S20 of affiliation 01; S01 in work category W1 and squad T1;
// S20 of no known affiliation; S19 left on 2010/12/31, S18 leaves on
// 2011/01/15. In January 2011 S01 is placed at G1 on the 5th (twice), S02
// on the 5th (a cancelled and confirmed record) and has a mark on the 6th.
class ShiftTable : public WindowFixture {
protected:
    ShiftTable() : WindowFixture(QStringLiteral("shifttable"), {.mainWindow = true}) {}

    inline static const QDate Day = QDate(2011, 1, 5);
    static QString guard(int i) { return key(400 + i); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return S("現場"); };
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        control::installPickers(*kansei);
        seed();
        ASSERT_TRUE(lookup->Master_Open());
        main->SampleFlg = true;
        main->AutoRefresh = QStringLiteral("True");
        main->SortOrder = S("登録順");
        showActive(main.get());
    }
    void TearDown() override
    {
        if (TF_shift *w = TF_shift::instance()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kansei.reset();
        WindowFixture::TearDown();
    }
    void seed()
    {
        exec(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '01', '本社')").arg(key(1)));
        exec(S("INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'W1', '施設')").arg(key(21)));
        exec(S("INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME) VALUES ('%1', 'T1', '一番隊')").arg(key(31)));
        exec(S("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東京商事')").arg(key(101)));
        exec(S("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, HITSUYO_SU) VALUES ('%1', 'G1', '駅前', '%2', 2)")
                 .arg(key(301), key(101)));
        for (int i = 1; i <= 20; ++i)
            exec(S("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, KOYO_KUBUN) VALUES ('%1', 'S%2',"
                   " '警備　%3', %4, '%5')")
                     .arg(guard(i), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))).arg(i)
                     .arg(i == 20 ? S("NULL") : S("'%1'").arg(key(1)), i == 2 ? S("パート") : S("正社員")));
        exec(S("UPDATE T_SYAIN SET TAISYA = '2010-12-31' WHERE SYAIN_ID = '%1'").arg(guard(19)));
        exec(S("UPDATE T_SYAIN SET TAISYA = '2011-01-15' WHERE SYAIN_ID = '%1'").arg(guard(18)));
        exec(S("INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('%1', '%2')").arg(guard(1), key(21)));
        exec(S("INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('%1', '%2')").arg(key(31), guard(1)));
        r1 = record();
        place(r1, guard(1), 1);
        r2 = record();
        place(r2, guard(1), 1);
        place(r2, guard(2), 2);
        exec(S("UPDATE T_KANSEI SET TYUSHI_FLG = '中止', K_KAKUTEI_FLG = '確' WHERE KANSEI_ID = '%1'").arg(r2));
        EXPECT_TRUE(kansei->YOTEI_INSERT(guard(2), S("休"), QDateTime(Day.addDays(1), QTime(0, 0))));
    }
    QString record()
    {
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(QDateTime(Day, QTime(0, 0)), key(101), QString(), QString(), key(301),
                                                QString(), 2, 0, QDateTime(Day, QTime(9, 0)),
                                                QDateTime(Day, QTime(17, 0)), QVariant()));
        return committed(S("SELECT MAX(KANSEI_ID) FROM T_KANSEI")).toString();
    }
    void place(const QString &rec, const QString &g, int sort)
    {
        EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(rec, g, QDateTime(Day, QTime(0, 0)), key(1), key(101), QString(),
                                                QString(), key(301), QString(), QString(), QVariant(), QVariant(), 0,
                                                sort, false));
    }
    TF_shift *open()
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            if (auto *c = qobject_cast<TF_shift_sql *>(d)) c->A_COMMIT->trigger();
            return d->result();
        });
        main->A(QStringLiteral("A_SHIFT"))->trigger();
        TF_shift *w = TF_shift::instance();
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->FirstShowFlg && w->isVisible(); }, 3000));
        return w;
    }
    void period(const QDate &from, const QDate &to)
    {
        F_shift_sql->E_S_DATE->setText(from.toString(L("yyyy/MM/dd")));
        F_shift_sql->E_E_DATE->setText(to.toString(L("yyyy/MM/dd")));
    }
    QStringList listed(TF_shift *w) const
    {
        QStringList out;
        for (int r = 2; r <= w->SG1->RowCount() - 2; ++r) out << w->RowSyainId(r);
        return out;
    }

    std::unique_ptr<TDM_db_kansei> kansei;
    QString r1, r2;
};

TEST_F(ShiftTable, GridCellsAndTotals)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    CalendarGrid *g = w->SG1;
    // January: guards S01..S18 (S19 left before, S20 has no affiliation).
    EXPECT_EQ(g->ColCount(), 33);
    EXPECT_EQ(g->RowCount(), 21);
    EXPECT_EQ(w->SB_PANEL1->text(), S("18件"));
    EXPECT_EQ(g->Col(), 20);   // the sample day
    EXPECT_EQ(g->Cell(0, 2), S("S01　警備　1"));
    EXPECT_EQ(g->Cell(32, 0), S("回数"));
    EXPECT_EQ(g->Cell(32, 1), S("計"));
    EXPECT_EQ(g->Cell(0, 20), S("回数　計"));
    EXPECT_EQ(g->Cell(5, 2), L("G1") + CrLf + L("G1"));
    EXPECT_EQ(w->Count(5, 2), 2);
    EXPECT_EQ(g->Cell(6, 3), S("休"));
    EXPECT_TRUE(w->Flag(5, 3, 1));
    EXPECT_TRUE(w->Flag(5, 3, 2));
    EXPECT_EQ(g->Cell(32, 2), L("2"));
    EXPECT_EQ(g->Cell(5, 20), L("3"));
    EXPECT_EQ(g->Cell(32, 20), L("3"));
    // The display boxes at the next rebuild.
    F_shift_sql->CB_OTHER->setChecked(true);
    F_shift_sql->CB_JIKAN->setChecked(true);
    w->A_EXECSQLExecute();
    EXPECT_EQ(g->Cell(5, 3), S("G1　9:00-17:00　中止　確定"));

    // Grid sizes.
    struct Case {
        QDate from, to;
        const char *code;
        int cols, rows;
    };
    const QList<Case> cases = {
        {QDate(2011, 1, 1), QDate(2011, 1, 31), "", 33, 21},
        {QDate(2011, 1, 2), QDate(2011, 1, 1), "", 2, 21},
        {QDate(2011, 1, 1), QDate(2011, 1, 31), "NONE", 33, 3},
    };
    for (const Case &c : cases) {
        period(c.from, c.to);
        F_shift_sql->SetUsed(TF_shift_sql::RowSyain, *c.code != 0);
        F_shift_sql->row(TF_shift_sql::RowSyain).edit->setText(L(c.code));
        w->A_EXECSQLExecute();
        EXPECT_EQ(g->ColCount(), c.cols) << c.cols << "x" << c.rows;
        EXPECT_EQ(g->RowCount(), c.rows) << c.cols << "x" << c.rows;
        if (c.cols == 2) EXPECT_EQ(g->Cell(1, 2), L("0"));
    }
    EXPECT_EQ(w->SB_PANEL1->text(), S("0件"));
    for (QAction *a : {w->A_SERCH, w->A_EXCEL, w->A_INSERT, w->A_EDIT}) EXPECT_FALSE(a->isEnabled());
    // Today outside the period: the first day column.
    F_shift_sql->SetUsed(TF_shift_sql::RowSyain, false);
    period(QDate(2011, 2, 1), QDate(2011, 2, 28));
    w->A_EXECSQLExecute();
    EXPECT_EQ(g->Col(), 1);
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
}

TEST_F(ShiftTable, GuardQuery)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    TF_shift_sql *d = F_shift_sql;
    QStringList all;
    for (int i = 1; i <= 18; ++i) all << guard(i);
    struct Case {
        int row;
        const char *value;
        const char *op;
        QStringList guards;
    };
    const QList<Case> cases = {
        {TF_shift_sql::RowSyain, "ZZ", "である", {}},
        {TF_shift_sql::RowSyain, "ZZ", "でない", all},
        {TF_shift_sql::RowSyozoku, "", "である", {}},
        {TF_shift_sql::RowGSyozoku, "", "である", all.mid(1)},
        {TF_shift_sql::RowGSyozoku, "W1", "である", {guard(1)}},
        {TF_shift_sql::RowTai, "", "である", all.mid(1)},
        {TF_shift_sql::RowTai, "T1", "でない", all.mid(1)},
        {TF_shift_sql::RowKoyoKubun, "パート", "である", {guard(2)}},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < d->rowCount(); ++i) d->SetUsed(i, i == c.row);
        if (d->row(c.row).edit) d->row(c.row).edit->setText(S(c.value));
        if (d->row(c.row).choice) d->row(c.row).choice->setCurrentText(S(c.value));
        d->row(c.row).op->setCurrentText(S(c.op));
        w->A_EXECSQLExecute();
        EXPECT_EQ(listed(w), c.guards) << c.row << c.value << c.op;
    }
    // A guard who leaves within the period is listed, one who left before is not.
    for (int i = 0; i < d->rowCount(); ++i) d->SetUsed(i, false);
    period(QDate(2011, 1, 16), QDate(2011, 1, 31));
    w->A_EXECSQLExecute();
    EXPECT_FALSE(listed(w).contains(guard(18)));
    period(QDate(2011, 1, 1), QDate(2011, 1, 31));
    w->A_EXECSQLExecute();
    EXPECT_TRUE(listed(w).contains(guard(18)));
    EXPECT_FALSE(listed(w).contains(guard(19)));
}

TEST_F(ShiftTable, ConditionDialogAndRemembrance)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    TF_shift_sql *d = F_shift_sql;
    for (QCheckBox *b : {d->CB_GENBA, d->CB_CUST, d->CB_JIKAN, d->CB_OTHER}) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(d->CB_GENBA->text(), S("現場名(&A)"));
    EXPECT_EQ(d->E_S_DATE->text(), L("2011/01/01"));
    d->BB_WEEK->click();
    EXPECT_EQ(d->StartDate().dayOfWeek(), 7);
    EXPECT_EQ(d->StartDate().daysTo(d->EndDate()), 6);
    EXPECT_LE(d->StartDate(), QDate::currentDate());
    d->E_E_DATE->setText(L("x"));
    d->show();
    {
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_EQ(s.records.value(0).text, S("日付として認識できません。"));
        EXPECT_EQ(d->focusWidget(), d->E_E_DATE);
    }
    d->hide();
    // Changing the period and cancelling keeps the table; the next rebuild uses it.
    period(QDate(2011, 2, 1), QDate(2011, 2, 3));
    {
        Msg::Script s;
        s.dialog([](QDialog *dlg) { dlg->reject(); return 0; });
        w->A_SQLExecute();
    }
    EXPECT_EQ(w->SG1->ColCount(), 33);
    kansei->SetSHIFT_FLG(true);
    w->FormActivate();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 3000));
    EXPECT_EQ(w->SG1->ColCount(), 5);

    d->CB_CUST->setChecked(true);
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(F_shift_sql);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(F_shift_sql->CB_CUST->isChecked());
    EXPECT_FALSE(F_shift_sql->CB_GENBA->isChecked());
}

TEST_F(ShiftTable, ReloadKeepsTheCellAndDisplaySettings)
{
    TF_shift *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Settings->ColWidth(), 34);
    EXPECT_EQ(w->Settings->RowHeight(), 32);
    EXPECT_EQ(w->Settings->FontSize(), 9);
    EXPECT_EQ(w->SG1->RowHeight(w->SG1->RowCount() - 1), 18);
    w->Settings->TB_TATE->setValue(20);
    EXPECT_EQ(w->SG1->RowHeight(2), 20);
    EXPECT_EQ(w->SG1->RowHeight(w->SG1->RowCount() - 1), 18);
    w->SG1->SetCurrent(5, 18);
    place(r1, guard(3), 2);
    EXPECT_TRUE(kansei->SHIFT_FLG);
    w->FormActivate();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 3000));
    EXPECT_FALSE(kansei->SHIFT_FLG);
    EXPECT_EQ(w->SG1->Cell(5, 4), L("G1"));
    EXPECT_EQ(w->SG1->Col(), 5);
    EXPECT_EQ(w->SG1->Row(), 18);
    // A shorter list: the kept row beyond it is not made current.
    exec(S("UPDATE T_SYAIN SET TAISYA = '2010-01-01' WHERE SYAIN_ID IN ('%1', '%2', '%3')").arg(guard(16), guard(17), guard(18)));
    kansei->SetSHIFT_FLG(true);
    w->FormActivate();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 3000));
    EXPECT_LT(w->SG1->Row(), w->SG1->RowCount());

    main->AutoRefresh = QStringLiteral("False");
    place(r1, guard(4), 3);
    w->FormActivate();
    QTest::qWait(300);
    EXPECT_TRUE(kansei->SHIFT_FLG);
    EXPECT_EQ(w->SG1->Cell(5, 5), QString());
    delete w;
    EXPECT_EQ(Registry(MainLink::settingsKey(L("F_shift"))).ReadInteger(L("RowHeight"), 0), 20);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Settings->RowHeight(), 20);
}
