// The monthly control: the calendar as plain functions, then the window on
// a fixture site (Monday to Friday, a contract period, squads, a locked
// invoice over one day) with its day actions, the bulk placement dialog and
// the saved patterns, driven through the message seam.

#include "control/CalendarGrid.h"
#include "control/MonthlyCells.h"
#include "control/MonthlyControlLink.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_ap_kansei.h"
#include "control/TF_d_kansei.h"
#include "control/TF_kansei_meisai_ikkatsu.h"
#include "control/TF_kansei_meisai_ikkatsu_save.h"
#include "control/TF_kansei_select.h"
#include "control/TF_kansei_syain_list.h"
#include "control/TF_m_haichi_list.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_m_kansei.h"
#include "support/WindowFixture.h"
#include "ui/DetailGrid.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
QString key(int n) { return TDM_db_m::formatKey(n); }
const QString CrLf = QStringLiteral("\r\n");

QStringList messagesOf(const Msg::Script &s)
{
    QStringList out;
    for (const Msg::Record &r : s.records)
        if (r.kind == Msg::Record::Message) out << r.text;
    return out;
}

QVariant at(int h, int m = 0) { return QDateTime(QDate(2011, 1, 5), QTime(h, m)); }

monthly::Record rec(const char *id, int planned, int shortage)
{
    monthly::Record k;
    k.KANSEI_ID = L(id);
    k.YOTEI_SU = planned;
    k.FUSOKU_SU = shortage;
    k.JOBAN = at(9);
    k.GEBAN = at(17);
    return k;
}

monthly::Row row(const char *id, const char *name)
{
    monthly::Row m;
    m.KANSEI_ID = L(id);
    m.SYAIN_NAME = S(name);
    m.JOBAN = at(9);
    m.GEBAN = at(17);
    return m;
}

}

// ---------------------------------------------------------------------------
// Plain functions

TEST(MonthlyCells, Layout)
{
    struct Case {
        const char *name;
        int year, month;
        int firstCol, weeks;
        int day;
        QPoint cell;
    };
    const Case cases[] = {
        {"February of 28 days from a Sunday", 2015, 2, 0, 4, 28, {6, 4}},
        {"31 days from a Saturday", 2011, 1, 6, 6, 31, {1, 6}},
        {"day 1 on a Wednesday", 2025, 1, 3, 5, 1, {3, 1}},
        {"day 5 of that month", 2025, 1, 3, 5, 5, {0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monthly::firstColumn(c.year, c.month), c.firstCol);
        EXPECT_EQ(monthly::weekRows(c.year, c.month), c.weeks);
        EXPECT_EQ(monthly::cellOf(c.firstCol, c.day), c.cell);
    }
    EXPECT_EQ(monthly::previousMonth(2025, 1), QDate(2024, 12, 1));
    EXPECT_EQ(monthly::nextMonth(2024, 12), QDate(2025, 1, 1));
    EXPECT_EQ(monthly::periodText(2025, 4), S("【2025年4月度】"));
}

TEST(MonthlyCells, Texts)
{
    const QString record = S("9:00-17:00 3人") + CrLf;
    const auto guards = [](const char *id, int from) {
        QList<monthly::Row> out;
        for (int i = from; i < from + 3; ++i) out << row(id, QString(S("隊員") + QString::number(i)).toUtf8().constData());
        return out;
    };
    const auto line = [](int i) { return S(" 隊員") + QString::number(i) + S(" 9:00-17:00") + CrLf; };
    const QList<monthly::Record> two{rec("1", 3, 0), rec("2", 3, 0)};
    const QList<monthly::Row> six = guards("1", 1) + guards("2", 4);
    const QString first = S("5") + CrLf + record + line(1) + line(2) + line(3) + record;

    struct Case {
        const char *name;
        QList<monthly::Record> records;
        QList<monthly::Row> rows;
        bool all;
        QString text;
    };
    monthly::Record remark = rec("1", 1, 0);
    remark.BIKOU = S("鍵受取");
    monthly::Record cancelled = rec("1", 1, 0);
    cancelled.TYUSHI_FLG = S("中止");
    cancelled.K_KAKUTEI_FLG = S("確");
    monthly::Row onOnly = row("1", "早番");
    onOnly.JOBAN = at(8);
    onOnly.GEBAN = QVariant();
    monthly::Row stopped = row("1", "休み");
    stopped.TYUSHI_FLG = S("中止");
    stopped.BIKOU = S("病欠");
    const Case cases[] = {
        {"two records of three, five lines", two, six, false, first + S("他 隊員：3人")},
        {"two records, all lines", two, six, true, first + line(4) + line(5) + line(6)},
        {"three records, five lines", two + QList<monthly::Record>{rec("3", 3, 0)}, six + guards("3", 7), false,
         first + S("他 現場：1件 隊員：6人")},
        {"a remark", {remark}, {}, false, S("5") + CrLf + S("9:00-17:00 1人") + CrLf + S("[鍵受取]") + CrLf},
        {"only an on-duty time", {rec("1", 1, 0)}, {onOnly}, false,
         S("5") + CrLf + S("9:00-17:00 1人") + CrLf + S(" 早番 8:00-  :  ") + CrLf},
        {"cancelled and confirmed", {cancelled}, {stopped}, false,
         S("5") + CrLf + S("9:00-17:00 1人　中止 確定") + CrLf + S(" 休み 中止 [病欠]") + CrLf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monthly::dayCell(5, c.records, c.rows, c.all, S("現場"), 0).text, c.text);
    }
    // Guidance on the day marks every record line.
    EXPECT_EQ(monthly::dayCell(5, {rec("1", 1, 0)}, {}, false, S("現場"), 1).text,
              S("5") + CrLf + S("9:00-17:00 1人 【指導】") + CrLf);

    // Shortage and the results mark: the last record with rows decides.
    QList<monthly::Row> done = guards("2", 1);
    for (monthly::Row &m : done) m.patterns = true;
    const monthly::DayCell mixed = monthly::dayCell(5, {rec("1", 3, 2), rec("2", 3, 0), rec("3", 1, 1)},
                                                    QList<monthly::Row>{row("1", "甲")} + done, false, S("現場"), 0);
    EXPECT_EQ(mixed.shortage, 3);
    EXPECT_TRUE(mixed.results);
    EXPECT_FALSE(monthly::dayCell(5, {rec("2", 3, 0), rec("1", 3, 0)}, QList<monthly::Row>{row("1", "甲")} + done, false,
                                  S("現場"), 0).results);

    EXPECT_EQ(monthly::countsText(1234, 0, 0), S("予定人数：　1,234人　配置人数：　0人　（うち中止人数：　0人）"));
}

TEST(MonthlyCells, Shades)
{
    using kanseihyo::Shade;
    struct Case {
        const char *name;
        bool selected, results;
        int shortage;
        const char *mark;
        bool day;
        Shade shade;
    };
    const Case cases[] = {
        {"short of guards", false, false, 1, "○", true, Shade::Mark},
        {"short on a day off", false, false, 2, "×", true, Shade::Mark},
        {"results, another record short", false, true, 1, "○", true, Shade::Results},
        {"day off without records", false, false, 0, "×", true, Shade::Grid},
        {"outside the month", false, false, 0, "×", false, Shade::Plain},
        {"over-placed working day", false, false, -1, "○", true, Shade::Plain},
        {"selected", true, true, 1, "○", true, Shade::Selected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monthly::shadeOf(c.selected, c.results, c.shortage, S(c.mark), c.day), c.shade);
    }
}

// ---------------------------------------------------------------------------
// The window

class MonthlyControl : public WindowFixture {
protected:
    MonthlyControl() : WindowFixture(QStringLiteral("monthly"), {.mainWindow = true}) {}

    inline static const QDate Day = QDate(2011, 1, 17);   // a Monday
    inline static const QString G1 = key(301), G2 = key(302);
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
        showActive(main.get());
    }
    void TearDown() override
    {
        if (TF_m_kansei *w = TF_m_kansei::instance()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kansei.reset();
        WindowFixture::TearDown();
    }

    void seed()
    {
        exec(S("INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '11', '民間')").arg(key(11)));
        exec(S("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C1', '東京商事', '%2')")
                 .arg(key(101), key(11)));
        for (const auto &s : {std::pair{G1, "G1"}, std::pair{G2, "G2"}})
            exec(S("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, HITSUYO_SU,"
                   " SYOZOKU_ID, START_TIME, END_TIME, Y_SYUTSUDO_MIN, START_DATE, END_DATE, SUN, MON, TUE, WED, THU,"
                   " FRI, SAT) VALUES ('%1', '%2', '駅前工事', '%3', '%4', '%5', 2, '%6', '1899-12-30 09:00',"
                   " '1899-12-30 17:00', 60, '2011-01-03', '2011-01-31', '×', '○', '○', '○', '○', '○', '×')")
                     .arg(s.first, L(s.second), key(101), key(201), key(1), key(11)));
        for (int i = 1; i <= 4; ++i)
            exec(S("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES ('%1', 'S0%2', '警備　%3', '%4')")
                     .arg(guard(i)).arg(i).arg(i).arg(key(1)));
        // Squads of G1: guards 2 and 3.
        exec(S("INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, GENBA_ID) VALUES ('%1', 'T1', '一班', '%2')").arg(key(51), G1));
        for (int i : {3, 2}) exec(S("INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('%1', '%2')").arg(key(51), guard(i)));
        // A locked invoice of G1 over the 20th.
        exec(S("INSERT INTO T_SEIKYU (SEIKYU_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('%1', '2011-01-20', '2011-01-20', '1')")
                 .arg(key(61)));
        exec(S("INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID) VALUES ('%1', '%1', '%2')").arg(key(61), G1));
        // The 17th: two records; r1 short (3 planned, 2 placed), r2 with one guard.
        r1 = record(3, Day);
        place(r1, guard(1), 1);
        place(r1, guard(2), 2);
        r2 = record(1, Day, 18);
        place(r2, guard(3), 1);
        // The 18th: one record without guards.
        r3 = record(2, Day.addDays(1));
    }
    QString record(int planned, const QDate &d, int start = 9)
    {
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(QDateTime(d, QTime(0, 0)), key(101), key(11), key(1), G1, key(201),
                                                planned, 0, QDateTime(d, QTime(start, 0)), QDateTime(d, QTime(17, 0)),
                                                QVariant()));
        return kansei->NEW_KANSEI_ID;
    }
    void place(const QString &rec, const QString &g, int sort, const QDate &d = Day)
    {
        EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(rec, g, QDateTime(d, QTime(0, 0)), key(1), key(101), key(11), key(1),
                                                G1, key(201), QString(), QVariant(), QVariant(), 0, sort, false));
    }
    void company(const char *billing)
    {
        exec(S("UPDATE T_KAISYA SET S_SUMI_FLG = '%1'").arg(L(billing)));
        lookup->Master_Refresh();
    }

    // The window on G1 at the day, as a jump opens it.
    TF_m_kansei *jump(const QDate &d = Day)
    {
        EXPECT_TRUE(kansei::openMonthlyControl({.genbaId = G1, .day = d}));
        return TF_m_kansei::instance();
    }
    void onDay(TF_m_kansei *w, int d)
    {
        const QPoint c = w->cellOfDay(d);
        w->SG1->SetCurrent(c.x(), c.y());
    }
    // The record chooser answered with a record.
    static std::function<int(QDialog *)> choose(const QString &id)
    {
        return [id](QDialog *d) {
            auto *c = qobject_cast<TF_kansei_select *>(d);
            if (!c) return 0;
            c->SetKanseiId(id);
            c->SetOkFlg(true);
            return 1;
        };
    }

    std::unique_ptr<TDM_db_kansei> kansei;
    QString r1, r2, r3;
};

TEST_F(MonthlyControl, OpensWithThePickerOrOnAJump)
{
    // From the menu: the site picker after the first showing; closed, only day numbers.
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        main->A(L("A_M_KANSEI"))->trigger();
        TF_m_kansei *w = TF_m_kansei::instance();
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitFor([w] { return !w->GenbaListFlg; }, 3000));
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records.value(0).kind, Msg::Record::Dialog);
        EXPECT_EQ(w->L_KIKAN->text(), S("【2011年1月度】"));
        // January 2011 starts on a Saturday: six weeks, the sample day current.
        EXPECT_EQ(w->SG1->RowCount(), 7);
        EXPECT_EQ(w->SG1->Cell(6, 1), L("1"));
        EXPECT_EQ(w->SG1->Cell(1, 6), L("31"));
        EXPECT_EQ(w->SelectedDate(), QDate(2011, 1, 20));
        EXPECT_FALSE(w->A_INSERT->isEnabled());
        EXPECT_FALSE(w->A_IKKATSU->isEnabled());
        delete w;
    }
    // From the control sheet's day: the month of the site with the 17th current, no picker.
    Msg::Script s;
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    QTest::qWait(400);
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(w->E_GENBA_CD->text(), L("G1"));
    EXPECT_EQ(w->E_GENBA_NAME->text(), S("駅前工事"));
    EXPECT_EQ(w->E_CUST_NAME->text(), S("東京商事"));
    EXPECT_EQ(w->SelectedDate(), Day);
    EXPECT_TRUE(w->A_INSERT->isEnabled());
    EXPECT_TRUE(w->A_IKKATSU->isEnabled());
    const QPoint c17 = w->cellOfDay(17);
    EXPECT_EQ(w->SG1->Cell(c17.x(), c17.y()),
              S("17") + CrLf + S("9:00-17:00 3人") + CrLf + S(" 警備　1 ") + CrLf + S(" 警備　2 ") + CrLf
                  + S("18:00-17:00 1人") + CrLf + S(" 警備　3 ") + CrLf);
    EXPECT_EQ(w->M_KANSEI_CELL_DATA(c17.x(), c17.y()).shortage, 1);
    EXPECT_EQ(w->SB_PANEL1->text(), S("予定人数：　6人　配置人数：　3人　（うち中止人数：　0人）"));

    // Five lines at most: a fourth guard goes into the closing count.
    place(r2, guard(4), 2);
    w->CB_ALL_OUTPUT_FLG->setChecked(false);
    w->CB_ALL_OUTPUT_FLGClick();
    EXPECT_TRUE(w->SG1->Cell(c17.x(), c17.y()).endsWith(S(" 警備　3 ") + CrLf + S("他 隊員：1人")));
    w->CB_ALL_OUTPUT_FLG->setChecked(true);
    w->CB_ALL_OUTPUT_FLGClick();
    EXPECT_TRUE(w->SG1->Cell(c17.x(), c17.y()).endsWith(S(" 警備　4 ") + CrLf));
    w->A_YOKUGETSUExecute();
    EXPECT_EQ(w->L_KIKAN->text(), S("【2011年2月度】"));
    EXPECT_EQ(w->SB_PANEL1->text(), S("予定人数：　0人　配置人数：　0人　（うち中止人数：　0人）"));
    EXPECT_FALSE(w->A_JISSEKI->isEnabled());
    // Back past the year's start.
    w->JumpTo(G1, QDate(2025, 1, 10));
    w->A_ZENGETSUExecute();
    EXPECT_EQ(w->L_KIKAN->text(), S("【2024年12月度】"));
}

TEST_F(MonthlyControl, AddDeleteAndConfirm)
{
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    // Adding on the locked invoice's day: refused only while the billing lock is in use.
    onDay(w, 20);
    company("1");
    {
        Msg::Script s;
        w->A_INSERTExecute();
        EXPECT_EQ(messagesOf(s), QStringList{S("この現場はロックされています。\nロックを解除しないと追加できません。")});
    }
    company("0");
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        w->A_INSERTExecute();
        EXPECT_TRUE(messagesOf(s).isEmpty());
        EXPECT_EQ(s.records.value(0).text, L("TF_kansei_sub"));
    }
    // Edit on a day without records opens a new record.
    onDay(w, 19);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        w->A_EDITExecute();
        EXPECT_EQ(s.records.value(0).text, L("TF_kansei_sub"));
    }

    // Two records on the 17th: the chooser first; closed, nothing happens.
    onDay(w, 17);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) { d->reject(); return 0; });
        w->A_DELETEExecute();
        EXPECT_EQ(s.records.size(), 1);
    }
    struct Case {
        const char *name;
        std::function<void()> prepare;
        QString record;
        Msg::Answer answer;
        QString text;
        Msg::Icon icon;
        bool gone;
    };
    const Case cases[] = {
        {"billing mark under the lock", [this] { exec(S("UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'").arg(r2)); company("1"); },
         r2, Msg::Yes, S("このデータはロックされています。\nロックを解除しないと削除できません。"), Msg::IconWarning, false},
        {"confirmed", [this] { company("0"); ASSERT_TRUE(kansei->KANSEI_KAKUTEI(r2, false)); },
         r2, Msg::Yes, S("配置確定データは削除できません。"), Msg::IconError, false},
        {"with results", [this] { ASSERT_TRUE(kansei->KANSEI_KAKUTEI(r2, true));
                                  exec(S("UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = '%1' WHERE KANSEI_ID = '%2'").arg(key(1), r2)); },
         r2, Msg::Yes, S("実績入力済みなので削除できません。"), Msg::IconError, false},
        {"answered No", [this] { exec(S("UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = NULL")); },
         r2, Msg::No, S("2011/01/17(月) のデータを削除してよろしいですか？"), Msg::IconQuestion, false},
        {"made to fail", [this] { dm->SQLC_DB.startTransaction(); },
         r2, Msg::Yes, S("登録エラーが発生しました。"), Msg::IconError, false},
        {"deleted", [this] { dm->SQLC_DB.rollback(); },
         r2, Msg::Yes, S("2011/01/17(月) のデータを削除してよろしいですか？"), Msg::IconQuestion, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        w->A_MEISAI_OPEN();
        onDay(w, 17);
        Msg::Script s;
        s.dialog(choose(c.record));
        s.answer(c.answer);
        w->A_DELETEExecute();
        ASSERT_FALSE(s.records.isEmpty());
        EXPECT_EQ(s.records.last().text, c.text);
        EXPECT_EQ(s.records.last().icon, c.icon);
        EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(c.record)).toInt(), c.gone ? 0 : 1);
    }
    // One record left: the cell shows it alone, without the chooser.
    const QPoint c17 = w->cellOfDay(17);
    EXPECT_FALSE(w->SG1->Cell(c17.x(), c17.y()).contains(S("18:00")));

    // Confirming: short asks; over-placed and cancelled short records do not; undo asks.
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(messagesOf(s), QStringList{S("隊員数が足りません。確定しますか？")});
        EXPECT_EQ(committed(S("SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(r1)).toString(), S("確"));
        EXPECT_TRUE(w->SG1->Cell(c17.x(), c17.y()).contains(S(" 確定")));
    }
    {
        Msg::Script s;
        s.answer(Msg::No);
        w->A_KAKUTEIExecute();
        EXPECT_EQ(messagesOf(s), QStringList{S("確定を取り消しますか？")});
        EXPECT_EQ(committed(S("SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(r1)).toString(), S("確"));
    }
    exec(S("UPDATE T_KANSEI SET YOTEI_SU = 2, HAICHI_SU = 3 WHERE KANSEI_ID = '%1'").arg(r3));
    exec(S("UPDATE T_KANSEI SET YOTEI_SU = 5, TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1'").arg(r1));
    ASSERT_TRUE(kansei->KANSEI_KAKUTEI(r1, true));
    for (const auto &[d, id] : {std::pair{18, r3}, std::pair{17, r1}}) {
        onDay(w, d);
        Msg::Script s;
        w->A_KAKUTEIExecute();
        EXPECT_TRUE(messagesOf(s).isEmpty());
        EXPECT_EQ(committed(S("SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(id)).toString(), S("確"));
    }
    // A billing-marked record is refused, re-read before the checks.
    ASSERT_TRUE(kansei->KANSEI_KAKUTEI(r3, true));
    exec(S("UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'").arg(r3));
    company("1");
    onDay(w, 18);
    {
        Msg::Script s;
        w->A_KAKUTEIExecute();
        EXPECT_EQ(messagesOf(s), QStringList{S("このデータはロックされています。\nロックを解除しないと編集できません。")});
        EXPECT_TRUE(committed(S("SELECT K_KAKUTEI_FLG FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(r3)).isNull());
    }
    // The daily control at a day without records, then back to the monthly control's menu caller.
    onDay(w, 19);
    w->A_D_KANSEIExecute();
    ASSERT_TRUE(kansei->CDS_D_KANSEI.isActive());
    EXPECT_EQ(kansei->D_KANSEI_DATE.date(), QDate(2011, 1, 19));
    EXPECT_EQ(kansei->D_KANSEI_CALLER, S("メニュー"));
    if (QWidget *daily = TF_d_kansei::instance()) delete daily;

    // The site dialog without the right.
    main->A(L("A_M_GENBA"))->setEnabled(false);
    {
        Msg::Script s;
        w->A_GENBA_INFOExecute();
        EXPECT_EQ(messagesOf(s), QStringList{S("実行する権限がありません。")});
    }
}

// A record deleted elsewhere while the month still shows it: editing it says
// so, opens no editor and redraws the day without it.
TEST_F(MonthlyControl, EditingARecordDeletedElsewhereSaysSoAndRefreshes)
{
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    onDay(w, 18);
    const QPoint c18 = w->cellOfDay(18);
    const QString shown = w->SG1->Cell(c18.x(), c18.y());
    ASSERT_FALSE(shown.trimmed().isEmpty());
    exec(S("DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'").arg(r3));
    exec(S("DELETE FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(r3));
    Msg::Script s;
    s.dialog([](QDialog *d) { d->reject(); return 0; });
    w->A_EDITExecute();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].kind, Msg::Record::Message);
    EXPECT_EQ(s.records[0].text, TF_kansei_sub::goneRecordText().replace(S("\r\n"), S("\n")));
    EXPECT_NE(w->SG1->Cell(c18.x(), c18.y()), shown);
}

TEST_F(MonthlyControl, BulkChecksAndRun)
{
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    TF_kansei_meisai_ikkatsu d(MainLink::window());
    d.SetGenbaId(G1);
    d.SetDates(QDate(2011, 1, 1), QDate(2011, 1, 31));
    EXPECT_EQ(d.E_JOBAN->text(), L("9:00"));
    EXPECT_EQ(d.E_HAICHI_SU->text(), L("2"));
    EXPECT_EQ(d.E_Y_SYUTSUDO_MIN->text(), L("60"));

    struct Case {
        const char *name;
        QLineEdit *field;
        QString value;
        QString text;
        QLineEdit *focus;
    };
    const Case cases[] = {
        {"start no date", d.E_S_DATE, L("2011/13/45"), S("日付として認識できません。"), d.E_S_DATE},
        {"end no date", d.E_E_DATE, L("x"), S("日付として認識できません。"), d.E_E_DATE},
        {"end before start", d.E_E_DATE, L("2010/12/31"), S("期間として正しくありません。"), d.E_S_DATE},
        {"no headcount", d.E_HAICHI_SU, QString(), S("予定人数を入力してください。"), d.E_HAICHI_SU},
        {"no dispatch lead", d.E_Y_SYUTSUDO_MIN, L("a"), S("出動確認時刻を入力してください。"), d.E_Y_SYUTSUDO_MIN},
        {"no time", d.E_GEBAN, L("25:00"), S("時間として認識できません。"), d.E_GEBAN},
    };
    const QString good[] = {L("2011/01/01"), L("2011/01/31"), L("2011/01/31"), L("2"), L("60"), L("17:00")};
    d.show();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        c.field->setText(c.value);
        Msg::Script s;
        d.A_COMMITExecute();
        EXPECT_EQ(messagesOf(s), QStringList{c.text});
        EXPECT_EQ(d.focusWidget(), c.focus);
        EXPECT_FALSE(d.CommitFlg);
        c.field->setText(good[i]);
    }
    // Outside the contract (3rd to 31st): both questions; No keeps the dialog.
    {
        Msg::Script s;
        s.answer(Msg::Yes).answer(Msg::No);
        d.E_E_DATE->setText(L("2011/02/01"));
        d.A_COMMITExecute();
        EXPECT_EQ(messagesOf(s), (QStringList{S("契約開始前の日付です。このまま配置しますか？"),
                                         S("契約期間を過ぎた日付です。このまま配置しますか？")}));
        EXPECT_FALSE(d.CommitFlg);
    }

    // The squads' guards, without doubles; deleting a row asks with the name.
    ds::ClientDataSet &rows = d.rows();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d.A_SYAIN_READExecute();
        s.answer(Msg::Yes);
        d.A_SYAIN_READExecute();
        EXPECT_EQ(messagesOf(s).value(0), S("警備隊に所属する隊員を読み込みます。よろしいですか？"));
    }
    ASSERT_EQ(rows.recordCount(), 2);
    rows.first();
    EXPECT_EQ(rows.fieldByName(L("SYAIN_ID")).asString(), guard(2));
    // New rows work the site's weekdays.
    EXPECT_EQ(rows.fieldByName(L("MON")).asString(), S("○"));
    EXPECT_TRUE(rows.fieldByName(L("SUN")).isNull());
    {
        Msg::Script s;
        s.answer(Msg::No);
        d.A_DELETEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{S("警備　2 を削除してよろしいですか？")});
        EXPECT_EQ(rows.recordCount(), 2);
    }

    // The run through the window: the 24th to the 26th, both guards.
    d.reject();
    Msg::Script s;
    s.dialog([](QDialog *dlg) {
        auto *b = qobject_cast<TF_kansei_meisai_ikkatsu *>(dlg);
        if (!b) return 0;
        b->SetDates(QDate(2011, 1, 24), QDate(2011, 1, 26));
        Msg::Script inner;
        inner.answer(Msg::Yes);
        b->A_SYAIN_READExecute();
        b->A_COMMITExecute();
        return 1;
    });
    w->A_IKKATSUExecute();
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE BETWEEN '2011-01-24' AND '2011-01-26'")).toInt(), 3);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_DATE BETWEEN '2011-01-24' AND '2011-01-26'"))
                  .toInt(), 6);
    const QPoint c25 = w->cellOfDay(25);
    EXPECT_TRUE(w->SG1->Cell(c25.x(), c25.y()).contains(S("警備　3")));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(w->isEnabled());

    // Cancelled in the progress window after the first day: that day written, the calendar as it was.
    const auto bulkFrom = [](const QDate &first, const QDate &last) {
        return [first, last](QDialog *dlg) {
            auto *b = qobject_cast<TF_kansei_meisai_ikkatsu *>(dlg);
            if (!b) return 0;
            b->SetDates(first, last);
            Msg::Script inner;
            inner.answer(Msg::Yes);
            b->A_SYAIN_READExecute();
            b->A_COMMITExecute();
            return 1;
        };
    };
    {
        Msg::Script cancelled;
        cancelled.dialog(bulkFrom(QDate(2011, 1, 19), QDate(2011, 1, 21)));
        QTimer::singleShot(0, [] {
            if (F_progress) F_progress->SetCancelFlg(true);
        });
        w->A_IKKATSUExecute();
        EXPECT_TRUE(messagesOf(cancelled).isEmpty());
        EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE BETWEEN '2011-01-19' AND '2011-01-21'"))
                      .toInt(), 1);
        const QPoint c19 = w->cellOfDay(19);
        EXPECT_EQ(w->SG1->Cell(c19.x(), c19.y()), L("19") + CrLf);
        EXPECT_FALSE(F_progress);
        EXPECT_TRUE(main->isEnabled());
    }

    // A day whose save fails ends the run with the message; the day before stays written.
    exec(S("CREATE EXCEPTION E_TEST_FAIL 'refused'"));
    exec(S("CREATE TRIGGER T_TEST_FAIL FOR T_KANSEI ACTIVE BEFORE INSERT POSITION 0 AS BEGIN"
           " IF (NEW.KANSEI_DATE = '2011-01-28') THEN EXCEPTION E_TEST_FAIL; END"));
    Msg::Script failing;
    failing.dialog([](QDialog *dlg) {
        auto *b = qobject_cast<TF_kansei_meisai_ikkatsu *>(dlg);
        if (!b) return 0;
        b->SetDates(QDate(2011, 1, 27), QDate(2011, 1, 31));
        Msg::Script inner;
        inner.answer(Msg::Yes);
        b->A_SYAIN_READExecute();
        b->A_COMMITExecute();
        return 1;
    });
    w->A_IKKATSUExecute();
    EXPECT_EQ(messagesOf(failing), QStringList{S("登録エラーが発生しました。")});
    EXPECT_EQ(failing.records.last().icon, Msg::IconError);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE >= '2011-01-27'")).toInt(), 1);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MonthlyControl, SavedPatterns)
{
    TF_kansei_meisai_ikkatsu d(MainLink::window());
    d.SetGenbaId(G1);
    ds::ClientDataSet &rows = d.rows();
    // Nothing to save yet.
    {
        Msg::Script s;
        d.A_SAVEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{S("配置する隊員を選択してください。")});
    }
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d.A_SYAIN_READExecute();
    }
    // A name of blanks only is refused; leading blanks go.
    const auto save = [](const QString &name, bool asNew) {
        return [name, asNew](QDialog *dlg) {
            auto *v = qobject_cast<TF_kansei_meisai_ikkatsu_save *>(dlg);
            if (!v) return 0;
            v->E_NAME->setText(QStringLiteral("　 "));
            v->Button1Click();
            v->E_NAME->setText(name);
            (asNew ? v->RB_NEW : v->RB_OVERWRITE)->setChecked(true);
            v->Button1Click();
            return v->CommitFlg ? 1 : 0;
        };
    };
    {
        Msg::Script s;
        s.dialog(save(S("　平日"), true));
        d.A_SAVEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{S("名称を入力してください。")});
    }
    const QString p = d.GHaichiId;
    EXPECT_FALSE(p.isEmpty());
    EXPECT_EQ(d.HaichiName, S("平日"));
    EXPECT_EQ(d.windowTitle(), S("一括配置　-　平日"));
    // The next save offers the pattern itself; overwriting renames it.
    {
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            auto *v = qobject_cast<TF_kansei_meisai_ikkatsu_save *>(dlg);
            EXPECT_TRUE(v->RB_OVERWRITE->isChecked());
            EXPECT_TRUE(v->RB_OVERWRITE->isEnabled());
            EXPECT_EQ(v->E_NAME->text(), S("平日"));
            v->E_NAME->setText(S("平日A"));
            v->Button1Click();
            return 1;
        });
        d.A_SAVEExecute();
    }
    EXPECT_EQ(d.GHaichiId, p);
    EXPECT_EQ(committed(S("SELECT HAICHI_NAME FROM T_G_HAICHI WHERE G_HAICHI_ID = '%1'").arg(p)).toString(), S("平日A"));
    // Saved as new: the next save offers the new one.
    {
        Msg::Script s;
        s.dialog(save(S("土曜"), true));
        d.A_SAVEExecute();
    }
    EXPECT_NE(d.GHaichiId, p);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_G_HAICHI")).toInt(), 2);
    // A save made to fail keeps the dialog and the pattern as it was.
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            auto *v = qobject_cast<TF_kansei_meisai_ikkatsu_save *>(dlg);
            v->E_NAME->setText(S("別名"));
            v->Button1Click();
            EXPECT_FALSE(v->CommitFlg);
            return 0;
        });
        d.A_SAVEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{S("登録エラーが発生しました。")});
    }
    dm->SQLC_DB.rollback();
    EXPECT_EQ(d.HaichiName, S("土曜"));

    // Loading replaces every row, typed ones included, marks as stored.
    exec(S("UPDATE T_G_HAICHI_SUB SET MON = NULL WHERE G_HAICHI_ID = '%1'").arg(p));
    rows.append();
    rows.fieldByName(L("SYAIN_ID")).setValue(guard(4));
    rows.post();
    ASSERT_EQ(rows.recordCount(), 3);
    {
        Msg::Script s;
        s.dialog([p](QDialog *dlg) {
            auto *l = qobject_cast<TF_m_haichi_list *>(dlg);
            EXPECT_EQ(l->SB_COUNT->text(), S("2 件"));
            EXPECT_TRUE(l->list().locate(L("G_HAICHI_ID"), p));
            l->Choose();
            return 1;
        });
        d.A_ZENKAIExecute();
    }
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_FALSE(rows.locate(L("SYAIN_ID"), guard(4)));
    rows.first();
    EXPECT_TRUE(rows.fieldByName(L("MON")).isNull());
    EXPECT_EQ(d.windowTitle(), S("一括配置　-　平日A"));

    // A pattern row of a guard the lookup no longer knows stops the loading.
    exec(S("UPDATE T_G_HAICHI_SUB SET SYAIN_ID = '%1' WHERE SYAIN_ID = '%2'").arg(key(499), guard(3)));
    {
        Msg::Script s;
        EXPECT_FALSE(d.LoadPattern(p, S("平日A")));
        EXPECT_EQ(messagesOf(s), QStringList{S("隊員を選択してください。")});
    }

    // The list: deleting asks with the name; the last one gone leaves 0 and no delete.
    TF_m_haichi_list list;
    list.SetGenbaId(G1);
    for (int i = 0; i < 2; ++i) {
        Msg::Script s;
        s.answer(Msg::Yes);
        list.list().first();
        const QString name = list.list().fieldByName(L("HAICHI_NAME")).asString();
        list.A_DELETEExecute();
        EXPECT_EQ(messagesOf(s), QStringList{name + S(" を削除してよろしいですか？")});
    }
    EXPECT_EQ(list.SB_COUNT->text(), S("0 件"));
    EXPECT_FALSE(list.A_DELETE->isEnabled());
    // Choosing from the empty list chooses nothing: the guard list and caption stay.
    list.Choose();
    EXPECT_FALSE(list.OkFlg);
    const int before = rows.recordCount();
    {
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            auto *l = qobject_cast<TF_m_haichi_list *>(dlg);
            l->Choose();
            return 0;
        });
        d.A_ZENKAIExecute();
    }
    EXPECT_EQ(rows.recordCount(), before);
    EXPECT_EQ(d.windowTitle(), S("一括配置　-　平日A"));
}

// The month printed on the sheet "月次稼動表": the site read by its code,
// its non-working weekday marked on the days of the month only.
TEST_F(MonthlyControl, PrintMarksTheSitesClosedWeekdays)
{
    exec(S("UPDATE T_GENBA SET SUN = '×', SAT = '○' WHERE GENBA_ID = '%1'").arg(G1));
    QList<XlsCall> calls;
    TF_ap_kansei::OnCreate = [&calls](TF_ap_kansei &f) {
        f.ProgramFolder = QStringLiteral(PROGRAM_FOLDER);
        f.Recorder = [&calls](const XlsCall &c) { calls << c; };
    };
    Msg::Script s;
    TF_m_kansei *w = jump();
    ASSERT_TRUE(w);
    QTest::qWait(300);
    ASSERT_TRUE(w->A_PRINT->isEnabled());
    QString title;
    s.dialog([&title](QDialog *d) {
        if (auto *p = qobject_cast<TF_preview_vb *>(d)) title = p->PrintName();
        return int(QDialog::Rejected);
    });
    w->A_PRINT->trigger();
    TF_ap_kansei::OnCreate = {};
    EXPECT_EQ(title, S("月次稼動表"));
    QStringList sheets, marked;
    QString site;
    for (const XlsCall &c : calls) {
        if (c.kind == XlsCall::PageAdd) sheets << c.name;
        if (c.kind == XlsCall::Attr && c.code == 612) marked << w->SG1->Cell(c.column, c.row + 1).section(CrLf, 0, 0);
        if (c.kind == XlsCall::CellValue && c.name == S("**GENBA")) site = c.value.toString();
    }
    EXPECT_EQ(sheets, QStringList{S("月次稼動表")});
    EXPECT_EQ(site, S("駅前工事"));
    EXPECT_EQ(marked, (QStringList{L("2"), L("9"), L("16"), L("23"), L("30")}));
}
