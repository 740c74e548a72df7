// The pay statement window, its day-line editor and the re-aggregation
// choice: showing and the lock, the line insert, the deletes, the choice,
// the editor's moves, checks and picker, save, cancel and the close box.
#include "core/AmountCheck.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_syain_sub.h"
#include "payroll/StatementEditing.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo_sub.h"
#include "payroll/TF_kyuyo_sub_edit.h"
#include "payroll/TF_karibarai_sub.h"
#include "payroll/TF_kyuyo_syukei_choice.h"
#include "support/DrawnTexts.h"
#include "support/WindowFixture.h"
#include "ui/DbTextControls.h"
#include "ui/MainLink.h"
#include "ui/NumberFit.h"
#include "ui/StatementGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString key(int n) { return TDM_db_m::formatKey(n); }
// Midnight on a day of January 2011, the month the statements cover.
QDateTime day(int d) { return QDateTime(QDate(2011, 1, d), QTime(0, 0)); }

// The company ("現場" for a site, "四捨五入", reductions "含める", pay data
// lock off), a guard paid "日給" (9,000 a day, 1,125 an hour), the sites S01
// of client C1 / destination B1 and S02 of C2 / B2, the allowance types T1
// ("日別", "課税"), T2 ("日別", "非課税"), T3 ("月別", "課税"), T4 ("月別",
// "非課税"), the deductions K1 and K2.
// The statement of January 2011: monthly allowances 10,000 (T3) and 5,000
// (T4), per-day allowances 800 (T1, 01/05) and 300.5 (T2, 01/06), the
// deduction 5,000 (K1), an open advance of 20,000 (A1 for the first
// statement, A2 for the second...) and the day lines of 01/05 to 01/07
// (net 8,593); the larger statement adds the lines of 01/08 and 01/09, the
// per-day allowance 200 (T1, 01/08) and the deduction 1,000 (K2).
class KyuyoSub : public WindowFixture {
protected:
    KyuyoSub() : WindowFixture(u"kyuyosub"_s, {.mainWindow = true}) {}

    // The same number may stand for several things because each table has its own keys: key(1) is
    // at once the affiliation, the allowance type T1 and the deduction K1.
    inline static const QString Guard = key(401), Site = key(301), Site2 = key(302);
    inline static const QString DayTaxed = key(1), DayFree = key(2), MonthTaxed = key(3), MonthFree = key(4);
    inline static const QString K1 = key(1), K2 = key(2);

    void SetUp() override
    {
        WindowFixture::SetUp();
        // Supplies the word that the captions of the site action and the site column are checked
        // against.
        dm->siteWordSource = [] { return u"現場"_s; };
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        // Fixes the company's rounding and clears its flags, pay data lock included, so that the
        // amounts and lock states expected below do not hang on what the database held before.
        exec(u"UPDATE T_KAISYA SET GENBA_NAME = '現場', K_HASU_TANKA = '四捨五入', K_HASU_KIN_TOTAL = '四捨五入',"
             " K_GENGAKU_TEATE_FLG = '含める', K_HASU_KIRIAGE_FLG = NULL, K_SUMI_FLG = NULL,"
             " K_KARI_SHIMEBI = '給与締日', KYOYO_HIKADO_OUT_FLG = NULL"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A1', '本社')"_s.arg(key(1)));
        exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, KIHON_HOU, SYOTEI_JIKAN_HI,"
             " SYOTEI_JIKAN_TSUKI, NIKKYU, JIKYU) VALUES ('%1', 'S1', '鈴木　次郎', '%2', '日給', 8, 173.33, 9000, 1125)"_s
                 .arg(Guard, key(1)));
        // Each number makes a linked set. For n = 2 that is client 102, destination 202 and site
        // 302 (S02), which belongs to both; the site picker test needs the two sites under
        // different clients.
        for (const auto &[n, cd, name] : {std::tuple{1, "C1", "東和建設"}, std::tuple{2, "C2", "北辰工業"}}) {
            exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', '%2', '%3')"_s.arg(
                key(100 + n), QString::fromLatin1(cd), QString::fromUtf8(name)));
            exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B%2', '%3', '%4')"_s.arg(
                key(200 + n), QString::number(n), QString::fromUtf8(name), key(100 + n)));
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, END_FLG, G_SYOZOKU_ID)"
                 " VALUES ('%1', 'S0%2', '%3', '%4', '%5', '契約期間中', '%6')"_s.arg(
                     key(300 + n), QString::number(n), u"現場%1"_s.arg(n), key(100 + n), key(200 + n), key(1)));
        }
        const char *types[][5] = {{"T1", "日当", "日別", "対象", "課税"},
                                  {"T2", "交通費", "日別", "対象外", "非課税"},
                                  {"T3", "役職手当", "月別", "対象", "課税"},
                                  {"T4", "通勤手当", "月別", "対象外", "非課税"}};
        int i = 0;
        // The keys follow the order of the table, T1 as key(1) up to T4 as key(4). Reordering the
        // rows would break DayTaxed, DayFree, MonthTaxed and MonthFree.
        for (const auto &t : types)
            exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN, CHINGIN_KUBUN, KAZEI_KUBUN)"
                 " VALUES (:I, :C, :N, :K, :W, :T)"_s,
                 {{u"I"_s, key(++i)}, {u"C"_s, QString::fromUtf8(t[0])}, {u"N"_s, QString::fromUtf8(t[1])},
                  {u"K"_s, QString::fromUtf8(t[2])}, {u"W"_s, QString::fromUtf8(t[3])}, {u"T"_s, QString::fromUtf8(t[4])}});
        exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('%1', 'K1', '寮費')"_s.arg(K1));
        exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('%1', 'K2', '社会保険')"_s.arg(K2));
        // Opened last, when the company settings and master rows above are in place.
        ASSERT_TRUE(lookup->Master_Open());
    }
    // The window goes before the statement data it edits, and that data before the base, whose
    // data module it was built on.
    void TearDown() override
    {
        window.reset();
        kyuyo.reset();
        WindowFixture::TearDown();
    }

    ds::ClientDataSet &header() { return kyuyo->CDS_KYUYO; }
    ds::ClientDataSet &lines() { return kyuyo->CDS_KYUYO_MEISAI; }
    ds::ClientDataSet &perDay() { return kyuyo->CDS_TEATE_MEISAI; }
    ds::ClientDataSet &monthly() { return kyuyo->CDS_TSUKI_TEATE; }
    ds::ClientDataSet &deductions() { return kyuyo->CDS_KYUYO_KOJO; }
    ds::ClientDataSet &advances() { return kyuyo->CDS_KYUYO_KARIBARAI; }
    // Starts an edit only from Browse, so a row just appended stays an insert. Nothing is posted
    // here: a caller that wants the row posted does it itself, and several tests leave the header
    // unposted to see the window save it.
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    static QVariant get(const ds::ClientDataSet &d, const char *field)
    {
        return d.fieldByName(QString::fromLatin1(field)).value();
    }
    // Reads the column by row position, without moving the current record. A null comes back as an
    // empty string.
    static QStringList column(const ds::ClientDataSet &d, const char *field)
    {
        QStringList out;
        const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
        for (int pos = 0; pos < d.visibleRowCount(); ++pos) out << d.valueAt(pos, f).toString();
        return out;
    }

    // Serves both allowance lists: a per-day allowance passes its date, a monthly one leaves it
    // out and MEISAI_DATE stays unset.
    void addAllowance(ds::ClientDataSet &d, const QString &type, double amount, const QDateTime &on = {})
    {
        d.append();
        set(d, "TEATE_ID", type);
        set(d, "KINGAKU", amount);
        if (on.isValid()) set(d, "MEISAI_DATE", on);
        d.post();
    }
    void addDeduction(const QString &type, double amount)
    {
        deductions().append();
        set(deductions(), "KOJO_ID", type);
        set(deductions(), "KINGAKU", amount);
        deductions().post();
    }
    // Adds a weekday line at S01 paid by the day, with no hours. fill runs after these defaults
    // and before the post, so it can replace any of them and the line is posted once, complete.
    void addLine(int d, const std::function<void()> &fill = {})
    {
        lines().append();
        set(lines(), "MEISAI_DATE", day(d));
        set(lines(), "GENBA_ID", Site);
        set(lines(), "CAL_KUBUN", u"隊員の日給"_s);
        set(lines(), "NIKKYU", 9000);
        set(lines(), "JIKYU", 1125);
        set(lines(), "KIHON_RITSU", 1);
        set(lines(), "KEKKIN_RITSU", 1);
        set(lines(), "KYUJITSU_KUBUN", u"平日"_s);
        if (fill) fill();
        lines().post();
    }

    // A saved statement of the guard with nothing on it; its key.
    QString bare()
    {
        // An empty key with "新規" starts a new statement. The header is posted before the totals
        // are worked out and again after them, then committed. The period is the same on every
        // call, so a test that calls this repeatedly has to delete the statement in between.
        kyuyo->KYUYO_OPEN(QString(), u"新規"_s, Guard, QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
        header().post();
        kyuyo->CALC_KYUYO_TOTAL();
        header().post();
        EXPECT_TRUE(kyuyo->KYUYO_COMMIT());
        return get(header(), "KYUYO_ID").toString();
    }
    // A saved statement with the given number of day lines (0, 1, 3 or 5);
    // its key.
    QString store(int lineCount, const QVariantMap &changes = {})
    {
        // Each statement settles an advance of its own: A1, A2...
        const QString advance = u"A%1"_s.arg(++m_advances);
        exec(u"INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, KINGAKU, MEIMOKU) VALUES"
             " (:K, '2011-01-10', :S, 20000, '生活費')"_s,
             {{u"K"_s, advance}, {u"S"_s, Guard}});
        // One statement per guard and period: each further one starts a day earlier.
        kyuyo->KYUYO_OPEN(QString(), u"新規"_s, Guard, QDate(2011, 1, 1).addDays(1 - m_advances), QDate(2011, 1, 31), 2011, 1);
        header().post();
        addAllowance(monthly(), MonthTaxed, 10000);
        addAllowance(monthly(), MonthFree, 5000);
        addAllowance(perDay(), DayTaxed, 800, day(5));
        addAllowance(perDay(), DayFree, 300.5, day(6));
        addDeduction(K1, 5000);
        advances().append();
        set(advances(), "K_KARI_ID", key(m_advances));
        set(advances(), "KYUYO_ID", get(header(), "KYUYO_ID"));
        set(advances(), "KARI_ID", advance);
        set(advances(), "KARI_DATE", day(10));
        set(advances(), "MEIMOKU", u"生活費"_s);
        set(advances(), "KINGAKU", 20000);
        advances().post();
        // The first line carries every kind of extra hours except holiday work: 2 hours of
        // overtime at 1.25, 1 at 1.5 and 2 night hours at 0.25.
        if (lineCount >= 1)
            addLine(5, [&] {
                set(lines(), "KIHON_JIKAN", 8);
                set(lines(), "ZANGYO_JIKAN", 2);
                set(lines(), "ZANGYO_RITSU", 1.25);
                set(lines(), "ZANGYO60_JIKAN", 1);
                set(lines(), "ZANGYO60_RITSU", 1.5);
                set(lines(), "SHINYA_JIKAN", 2);
                set(lines(), "SHINYA_RITSU", 0.25);
            });
        if (lineCount >= 3) {
            // A holiday line with 8 holiday hours at 0.35 and half an hour late, followed by a day
            // of absence, so that reductions come into the totals as well.
            addLine(6, [&] {
                set(lines(), "KYUJITSU_KUBUN", u"休日"_s);
                set(lines(), "KIHON_JIKAN", 7.5);
                set(lines(), "KYUJITSU_JIKAN", 8);
                set(lines(), "KYUJITSU_RITSU", 0.35);
                set(lines(), "CHIKOKU_JIKAN", 0.5);
                set(lines(), "CHIKOKU_RITSU", 1);
            });
            addLine(7, [&] { set(lines(), "WORK_KUBUN", u"欠勤"_s); });
        }
        if (lineCount >= 5) {
            addLine(8, [&] { set(lines(), "KIHON_JIKAN", 8); });
            addLine(9, [&] { set(lines(), "KIHON_JIKAN", 8); });
            addAllowance(perDay(), DayTaxed, 200, day(8));
            addDeduction(K2, 1000);
        }
        // The header changes come after all lines and before the totals, so they are part of the
        // same commit. Callers use this to store a statement already issued or locked.
        for (auto it = changes.begin(); it != changes.end(); ++it) set(header(), qPrintable(it.key()), it.value());
        kyuyo->CALC_KYUYO_TOTAL();
        header().post();
        EXPECT_TRUE(kyuyo->KYUYO_COMMIT());
        return get(header(), "KYUYO_ID").toString();
    }
    // The window on a saved statement, shown and active.
    TF_kyuyo_sub &open(const QString &id, EditDialog::Mode mode = EditDialog::Mode::Edit)
    {
        // The former window is destroyed first, because the next line reopens the datasets it was
        // showing. A saved statement is found by its key alone, so guard, dates, year and month
        // stay empty.
        window.reset();
        kyuyo->KYUYO_OPEN(id, u"編集"_s, QString(), QDate(), QDate(), 0, 0);
        window = std::make_unique<TF_kyuyo_sub>();
        window->SetMode(mode);
        showActive(window.get());
        return *window;
    }
    // The day-line page in front with the grid focused on a line (1-based).
    void onLine(TF_kyuyo_sub &w, int n)
    {
        // The page has to be in front before its grid can take the focus, and the line actions
        // depend on both. Line n is model row n - 1, and the last check shows that the dataset
        // followed the grid. A failed ASSERT leaves this helper, not the test that called it.
        w.PageControl1->setCurrentIndex(1);
        w.RxDBGrid1->setFocus();
        w.RxDBGrid1->setCurrentIndex(w.RxDBGrid1->model()->index(n - 1, 0));
        ASSERT_EQ(lines().recNo(), n);
    }
    void companyLock(bool on)
    {
        exec(on ? u"UPDATE T_KAISYA SET K_SUMI_FLG = '1'"_s : u"UPDATE T_KAISYA SET K_SUMI_FLG = NULL"_s);
        // The company settings are held by the lookup data, so the change in the table takes
        // effect after this refresh.
        lookup->Master_Refresh();
    }
    QString committedText(const QString &sql) const { return committed(sql).toString(); }

    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TF_kyuyo_sub> window;
    // Starts at 0 in every test, since each test gets a fixture object of its own.
    int m_advances = 0;
};

TEST_F(KyuyoSub, ShowingTakesTheModeAndTheIssueMark)
{
    const QString id = store(3, {{u"SUMI_FLG"_s, u"発行"_s}});
    // The same issued statement is opened in both modes: green "新規" for a new one and red "修正" for
    // an edit, with the issue box ticked in both.
    for (const auto &[mode, text, colour] : {std::tuple{EditDialog::Mode::New, u"新規"_s, QColor(0x00, 0x80, 0x00)},
                                             std::tuple{EditDialog::Mode::Edit, u"修正"_s, QColor(0xFF, 0x00, 0x00)}}) {
        TF_kyuyo_sub &w = open(id, mode);
        EXPECT_EQ(w.P_KUBUN->text(), text);
        EXPECT_EQ(w.P_KUBUN->palette().color(QPalette::WindowText), colour);
        EXPECT_TRUE(w.CB_SUMI_FLG->isChecked());
        EXPECT_TRUE(w.CloseChkFlg());
        EXPECT_FALSE(w.L_LOCK->isVisible());
        // CANCEL_SUB closes the window without the question that A_CANCEL asks, so no answer has
        // to be scripted.
        w.CANCEL_SUB();
    }
    // The site word in the captions of the site action and columns.
    TF_kyuyo_sub &w = open(id);
    EXPECT_EQ(w.A_GENBA_INFO->text(), u"現場(&G)"_s);
    EXPECT_EQ(w.RxDBGrid1->Columns().at(2).title, u"現場"_s);
    w.CANCEL_SUB();
}

TEST_F(KyuyoSub, LockedOnlyUnderTheCompanyLockAndStillSaves)
{
    // The statement keeps its lock mark throughout the test. What changes between the two halves
    // is the company's setting.
    const QString id = store(3, {{u"LOCK_FLG"_s, u"1"_s}});
    companyLock(true);
    {
        TF_kyuyo_sub &w = open(id);
        EXPECT_TRUE(w.L_LOCK->isVisible());
        EXPECT_FALSE(w.CB_SUMI_FLG->isEnabled());
        EXPECT_TRUE(w.DBE_KYUYO_NO->isReadOnly());
        EXPECT_TRUE(w.RxDBGrid2->isLocked() && w.RxDBGrid3->isLocked() && w.RxDBGrid4->isLocked());
        // Puts the focus on a line, where these actions are on for an unlocked statement, so that
        // it is the lock that turns them off.
        onLine(w, 2);
        for (QAction *a : {w.A_INSERT, w.A_APPEND, w.A_DELETE, w.A_LOAD, w.A_SYUKEI})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        // F1, F2, F3, F5 and a double-click do nothing.
        {
            // Nothing is answered here; the script just records, and an empty record means that no
            // question or message came up.
            Msg::Script s;
            for (int k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F5}) QTest::keyClick(w.RxDBGrid1, Qt::Key(k));
            // Called directly, these get past the disabled actions, so the methods must themselves
            // refuse to work on a locked statement.
            w.A_INSERTExecute();
            w.A_DELETEExecute();
            w.A_SYUKEIExecute();
            QTest::mouseDClick(w.RxDBGrid1->viewport(), Qt::LeftButton, {},
                               w.RxDBGrid1->visualRect(w.RxDBGrid1->currentIndex()).center());
            EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u'|').toStdString();
        }
        EXPECT_EQ(lines().recordCount(), 3);
        // "登録 ［F11］" saves.
        set(header(), "BIKOU2", u"確認済み"_s);
        // The lock stops the clerk's inputs but not the save: a remark set on the header from code
        // is stored and the window closes.
        w.A_COMMIT->trigger();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.CommitFlg());
        EXPECT_EQ(committedText(u"SELECT BIKOU2 FROM T_KYUYO WHERE KYUYO_ID = '%1'"_s.arg(id)), u"確認済み"_s);
    }
    companyLock(false);
    // The same statement, still marked as locked, is open to editing once the company lock is off.
    TF_kyuyo_sub &w = open(id);
    EXPECT_FALSE(w.L_LOCK->isVisible());
    EXPECT_TRUE(w.CB_SUMI_FLG->isEnabled());
    EXPECT_FALSE(w.RxDBGrid2->isLocked());
    onLine(w, 1);
    for (QAction *a : {w.A_INSERT, w.A_APPEND, w.A_DELETE, w.A_LOAD, w.A_SYUKEI, w.A_GENBA_INFO})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The summary page leaves only the save, the print and the re-aggregation.
    w.PageControl1->setCurrentIndex(0);
    for (QAction *a : {w.A_INSERT, w.A_APPEND, w.A_DELETE, w.A_LOAD, w.A_GENBA_INFO})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    w.CANCEL_SUB();
}

TEST_F(KyuyoSub, InsertingMovesTheLinesDownWithoutNewKeys)
{
    const QString id = store(5);
    TF_kyuyo_sub &w = open(id);
    const QStringList keys = column(lines(), "K_MEISAI_ID");
    const QStringList days = column(lines(), "MEISAI_DATE");
    const QStringList totals = column(lines(), "KIN_TOTAL");
    onLine(w, 3);
    w.A_INSERT->trigger();
    ASSERT_EQ(lines().recordCount(), 6);
    const QStringList newKeys = column(lines(), "K_MEISAI_ID");
    // The first five keys stay in their places and the contents move between them. The new, larger
    // key goes to the last row, so the order by key remains the order of the lines.
    EXPECT_EQ(newKeys.mid(0, 5), keys);
    EXPECT_GT(newKeys.at(5), keys.at(4));
    // The days 5, 6, 7, 8, 9 become 5, 6, empty, 7, 8, 9: the line of 01/07 now sits under the key
    // that held 01/08.
    EXPECT_EQ(column(lines(), "MEISAI_DATE"), (QStringList{days[0], days[1], QString(), days[2], days[3], days[4]}));
    EXPECT_EQ(column(lines(), "KIN_TOTAL"), (QStringList{totals[0], totals[1], QString(), totals[2], totals[3], totals[4]}));
    EXPECT_TRUE(column(lines(), "GENBA_ID").at(2).isEmpty());
    // The empty line is the current one, ready to be filled in.
    EXPECT_EQ(lines().recNo(), 3);
    w.CANCEL_SUB();

    // Into an empty list: one line.
    const QString empty = store(0);
    // With no lines there is no row to put the grid on, so onLine is not used; focus on the empty
    // grid is enough for the insert.
    TF_kyuyo_sub &e = open(empty);
    e.PageControl1->setCurrentIndex(1);
    e.RxDBGrid1->setFocus();
    e.A_INSERT->trigger();
    EXPECT_EQ(lines().recordCount(), 1);
    e.CANCEL_SUB();
}

TEST_F(KyuyoSub, DeletesAskByGridAndTheAdvanceLeavesTheTotalsAtOnce)
{
    const QString id = store(3);
    TF_kyuyo_sub &w = open(id);
    EXPECT_EQ(get(header(), "SASHIHIKI_KEI").toDouble(), 8593);
    const QString line = u"選択している行を削除します。よろしいですか？"_s;
    // The advance has to stay last, because the check of the header after the loop looks at what
    // its removal did.
    struct Case {
        int page;
        StatementGrid *grid;
        ds::ClientDataSet *set;
        QString question;
    } cases[] = {{1, w.RxDBGrid1, &lines(), line},
                 {2, w.RxDBGrid2, &perDay(), line},
                 {2, w.RxDBGrid3, &monthly(), line},
                 {3, w.RxDBGrid4, &deductions(), line},
                 {3, w.RxDBGrid5, &advances(), u"選択している前払金を今回の清算から除外します。よろしいですか？"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid->objectName().toStdString());
        // A_DELETE works on the grid that has the focus, so the page comes to the front and the
        // grid is focused before each delete.
        w.PageControl1->setCurrentIndex(c.page);
        c.grid->setFocus();
        const int before = c.set->recordCount();
        {
            Msg::Script s;
            // Answering No must leave the count as it was; the same delete is then repeated with
            // Yes.
            s.answer(Msg::No);
            w.A_DELETE->trigger();
            EXPECT_EQ(texts(s), QStringList{c.question});
            ASSERT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        }
        EXPECT_EQ(c.set->recordCount(), before);
        {
            Msg::Script s;
            s.answer(Msg::Yes);
            w.A_DELETE->trigger();
        }
        EXPECT_EQ(c.set->recordCount(), before - 1);
    }
    // The advance went last: the totals follow at once, the advance stays
    // settled until the save.
    EXPECT_TRUE(get(header(), "KARI_KEI").isNull());
    // Taking the advance off the statement is so far a change in the window alone. In the database
    // it is still marked as settled.
    EXPECT_EQ(committedText(u"SELECT SEISAN_FLG FROM T_KARIBARAI WHERE KARI_ID = 'A1'"_s), u"清算済"_s);
    w.CANCEL_SUB();

    // On the statement as stored, the advance alone.
    TF_kyuyo_sub &again = open(id);
    again.PageControl1->setCurrentIndex(3);
    again.RxDBGrid5->setFocus();
    Msg::Script s;
    s.answer(Msg::Yes);
    again.A_DELETE->trigger();
    EXPECT_TRUE(get(header(), "KARI_KEI").isNull());
    // 8,593 plus the advance of 20,000 that is no longer taken off makes 28,593.
    EXPECT_EQ(get(header(), "SASHIHIKI_KEI").toDouble(), 28593);
    again.A_COMMIT->trigger();
    EXPECT_FALSE(again.isVisible());
    // Saving frees the advance: its settled mark goes back to null.
    EXPECT_TRUE(committed(u"SELECT SEISAN_FLG FROM T_KARIBARAI WHERE KARI_ID = 'A1'"_s).isNull());
}

TEST_F(KyuyoSub, TheChoiceRefusesNothingTickedAndRebuildsOnlyWhatIsTicked)
{
    const QString id = store(3);
    // A paid leave day planned within the period but entered after the statement was stored, so
    // the header has no leave days until it is aggregated again.
    exec(u"INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES ('%1', '2011-01-14', '有休')"_s.arg(Guard));
    TF_kyuyo_sub &w = open(id);
    // The keys of the five lists are noted to show afterwards that re-aggregating the leave days
    // alone replaced no row in them.
    const QStringList lineKeys = column(lines(), "K_MEISAI_ID"), allowanceKeys = column(perDay(), "K_TEATE_ID2"),
                      monthlyKeys = column(monthly(), "K_TEATE_ID"), deductionKeys = column(deductions(), "K_KOJO_ID"),
                      advanceKeys = column(advances(), "K_KARI_ID");
    EXPECT_TRUE(get(header(), "YUKYU_DAY").isNull());
    {
        Msg::Script s;
        bool allTicked = false, refused = false;
        s.dialog([&](QDialog *d) {
            auto *c = qobject_cast<TF_kyuyo_syukei_choice *>(d);
            if (!c) return int(QDialog::Rejected);
            // Shown from here because the refusal is recognised by the dialog still being visible
            // after the commit button.
            c->show();
            allTicked = std::all_of(c->boxes().cbegin(), c->boxes().cend(), [](QCheckBox *b) { return b->isChecked(); });
            // With no box ticked the commit must be refused, leaving the dialog open and OkFlg
            // unset. Ticking the leave box alone then lets the same button through.
            for (QCheckBox *b : c->boxes()) b->setChecked(false);
            c->BB_COMMIT->click();
            refused = c->isVisible() && !c->OkFlg;
            c->CB_YUKYU->setChecked(true);
            c->BB_COMMIT->click();
            return c->result();
        });
        w.A_SYUKEI->trigger();
        EXPECT_TRUE(allTicked);
        EXPECT_TRUE(refused);
        // Looks just at the texts about choosing data, so other messages of the re-aggregation do
        // not disturb the check.
        EXPECT_EQ(texts(s).filter(u"集計するデータ"_s), QStringList{u"集計するデータを選択してください。"_s});
    }
    // The one planned day is now counted, while the lists and the net amount are as before.
    EXPECT_EQ(get(header(), "YUKYU_DAY").toDouble(), 1);
    EXPECT_EQ(column(lines(), "K_MEISAI_ID"), lineKeys);
    EXPECT_EQ(column(perDay(), "K_TEATE_ID2"), allowanceKeys);
    EXPECT_EQ(column(monthly(), "K_TEATE_ID"), monthlyKeys);
    EXPECT_EQ(column(deductions(), "K_KOJO_ID"), deductionKeys);
    EXPECT_EQ(column(advances(), "K_KARI_ID"), advanceKeys);
    EXPECT_EQ(get(header(), "SASHIHIKI_KEI").toDouble(), 8593);

    // A second showing ticks every box again; cancelling changes nothing.
    Msg::Script s;
    bool allTicked = false;
    s.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_kyuyo_syukei_choice *>(d);
        c->show();
        allTicked = std::all_of(c->boxes().cbegin(), c->boxes().cend(), [](QCheckBox *b) { return b->isChecked(); });
        c->BB_CANCEL->click();
        return c->result();
    });
    w.A_SYUKEI->trigger();
    EXPECT_TRUE(allTicked);
    EXPECT_EQ(column(lines(), "K_MEISAI_ID"), lineKeys);
    w.CANCEL_SUB();
}

TEST_F(KyuyoSub, TheEditorMovesChecksAndRecalculatesTheLine)
{
    // One line: no moves.
    const QString single = store(1);
    {
        TF_kyuyo_sub &w = open(single);
        onLine(w, 1);
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *e = qobject_cast<TF_kyuyo_sub_edit *>(d);
            e->show();
            // With a single line there is nowhere to go, so all four moves are off.
            for (QAction *a : {e->A_FIRST, e->A_PRI, e->A_NEXT, e->A_LAST}) EXPECT_FALSE(a->isEnabled());
            e->close();
            return e->result();
        });
        w.A_LOAD->trigger();
        // Shows that the editor did open. Without this, the checks inside the handler could be
        // skipped and the test would still pass.
        EXPECT_TRUE(s.allUsed());
        w.CANCEL_SUB();
    }

    const QString id = store(3);
    TF_kyuyo_sub &w = open(id);
    onLine(w, 1);
    Msg::Script s;
    s.dialog([this, &w](QDialog *d) {
        auto *e = qobject_cast<TF_kyuyo_sub_edit *>(d);
        e->show();
        EXPECT_FALSE(e->A_FIRST->isEnabled());
        EXPECT_FALSE(e->A_PRI->isEnabled());
        EXPECT_TRUE(e->A_NEXT->isEnabled() && e->A_LAST->isEnabled());
        e->A_LAST->trigger();
        EXPECT_EQ(lines().recNo(), 3);
        EXPECT_FALSE(e->A_NEXT->isEnabled());
        e->A_NEXT->trigger();   // does nothing on the last line
        EXPECT_EQ(lines().recNo(), 3);
        e->A_FIRST->trigger();
        EXPECT_EQ(lines().recNo(), 1);

        // A line with an amount and no site is refused on the move.
        {
            // A second script, inside the one that answers the editor, catches the messages the
            // editor gives while it is open.
            Msg::Script inner;
            type(e->DBE_GENBA_ID, QString());
            // Typing fills the box alone; updateRecord passes the text on to the line.
            e->DBE_GENBA_ID->updateRecord();
            e->A_NEXT->trigger();
            EXPECT_EQ(texts(inner), QStringList{u"金額発生時は現場を選択してください。"_s});
            EXPECT_EQ(lines().recNo(), 1);
        }
        // The clerk types the site's code, but the line stores the site's key.
        type(e->DBE_GENBA_ID, u"S01"_s);
        e->DBE_GENBA_ID->updateRecord();
        EXPECT_EQ(get(lines(), "GENBA_ID").toString(), Site);

        // A time that does not convert keeps the value.
        const QVariant joban = get(lines(), "JOBAN");
        {
            Msg::Script inner;
            type(e->DBE_JOBAN, u"25:00"_s);
            e->DBE_JOBAN->updateRecord();
            EXPECT_EQ(texts(inner), QStringList{u"入力した値は時刻として正しくありません。"_s});
        }
        EXPECT_EQ(get(lines(), "JOBAN"), joban);
        // Puts the kept value back in the box in place of the refused "25:00", so the rest of the
        // test does not run into that text again.
        e->DBE_JOBAN->reload();

        // "隊員の月給": the grid shows "月給" under the regular hours.
        e->DBCB_CAL_KUBUN->setCurrentIndex(0);
        // Setting the index from code does not emit activated, the signal Qt sends for a user's
        // choice, so it is sent by hand.
        emit e->DBCB_CAL_KUBUN->activated(0);
        EXPECT_EQ(get(lines(), "CAL_KUBUN").toString(), u"隊員の月給"_s);
        // Row 0 is the line being edited, in the grid behind the editor. value(1) is the second
        // text of the cell and is empty if there is none.
        const QModelIndex cell = w.RxDBGrid1->model()->index(0, w.RxDBGrid1->ColumnOf(u"KIHON_JIKAN"_s));
        EXPECT_EQ(w.cellLines(w.RxDBGrid1, cell).value(1), u"月給"_s);
        e->close();
        return e->result();
    });
    w.A_LOAD->trigger();
    EXPECT_TRUE(s.allUsed());
    // Closing the editor leaves no edit pending on the line.
    EXPECT_EQ(lines().state(), ds::DataSetState::Browse);
    w.CANCEL_SUB();
}

TEST_F(KyuyoSub, TheEditorsSitePickerListsTheLinesClientOnly)
{
    const QString id = store(3);
    TF_kyuyo_sub &w = open(id);
    onLine(w, 2);
    // A fourth line without site, client and destination lists every site.
    lines().append();
    lines().post();
    struct Case {
        int line;
        QStringList listed;
    } cases[] = {{2, {u"S01"_s}}, {4, {u"S01"_s, u"S02"_s}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        lines().moveTo(c.line);
        QStringList listed;
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            auto *e = qobject_cast<TF_kyuyo_sub_edit *>(d);
            e->show();
            Msg::Script inner;
            // The picker opens from within the editor, so its answer is scripted inside the
            // editor's handler.
            inner.dialog([&](QDialog *p) {
                auto *picker = qobject_cast<TF_genba_list *>(p);
                if (!picker) return int(QDialog::Rejected);
                listed = column(picker->list(), "GENBA_CD");
                picker->list().last();
                picker->Choose();
                return picker->result();
            });
            e->A_GENBA_LIST->trigger();   // the site code's button
            e->close();
            return e->result();
        });
        w.A_LOAD->trigger();
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(get(lines(), "GENBA_CD").toString(), c.listed.last());
    }
    w.CANCEL_SUB();
}

TEST_F(KyuyoSub, SaveCancelAndTheCloseBox)
{
    const QString id = store(3);
    const QString conflict = u"登録が競合しました。\n\n編集中に他のユーザによりこのデータが変更または削除された可能性があります。\n"
                             u"編集を中止して再度開き直してください。"_s;
    const QString bikou = u"SELECT BIKOU2 FROM T_KYUYO WHERE KYUYO_ID = '%1'"_s.arg(id);
    // F11 saves and closes.
    {
        // Leaves "保存" as the stored remark, the value the following blocks compare with to show
        // that nothing was written.
        TF_kyuyo_sub &w = open(id);
        w.CB_SUMI_FLG->setChecked(true);
        set(header(), "BIKOU2", u"保存"_s);
        w.A_COMMIT->trigger();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(committedText(bikou), u"保存"_s);
        EXPECT_EQ(committedText(u"SELECT SUMI_FLG FROM T_KYUYO WHERE KYUYO_ID = '%1'"_s.arg(id)), u"発行"_s);
    }
    // Another user's change makes the save fail and keeps the edits.
    {
        TF_kyuyo_sub &w = open(id);
        set(header(), "BIKOU2", u"競合"_s);
        // Done after the window has read the statement. The other user changes a different column
        // from the one edited here, and the save must still fail.
        exec(u"UPDATE T_KYUYO SET KYUYO_NO = 'other' WHERE KYUYO_ID = '%1'"_s.arg(id));
        Msg::Script s;
        w.A_COMMIT->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, conflict);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        // After the failed save the window stays open with the typed remark, while the database
        // keeps the old one.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(get(header(), "BIKOU2").toString(), u"競合"_s);
        EXPECT_EQ(committedText(bikou), u"保存"_s);
        w.CANCEL_SUB();
    }
    // A key the database refuses is told as refused, never the conflict, and
    // the edits are kept: a new day line whose key is already taken by
    // another row.
    {
        TF_kyuyo_sub &w = open(id);
        set(header(), "BIKOU2", u"キー重複"_s);
        // In Firebird, GEN_ID with a step of 0 reads the generator without moving it on, so one
        // more is the key that the next new line will get.
        const QString taken = TDM_db_m::formatKey(committed(u"SELECT GEN_ID(GEN_K_MEISAI_ID, 0) + 1 FROM RDB$DATABASE"_s).toLongLong());
        // The row takes that key under another statement number, so it does not count among the
        // lines of the statement being tested.
        exec(u"INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID) VALUES ('9999999999', :K)"_s, {{u"K"_s, taken}});
        addLine(12, [&] { set(lines(), "KIHON_JIKAN", 8); });
        // Makes sure the new line did get the taken key; otherwise the save below would not meet a
        // duplicate.
        ASSERT_EQ(get(lines(), "K_MEISAI_ID").toString(), taken);
        Msg::Script s;
        w.A_COMMIT->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        EXPECT_EQ(s.records[0].text, u"同じデータがすでに登録されています。"_s);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(get(header(), "BIKOU2").toString(), u"キー重複"_s);
        // The window still has its four lines and the database the three it had before.
        EXPECT_EQ(column(lines(), "MEISAI_DATE").size(), 4);
        EXPECT_EQ(committedText(bikou), u"保存"_s);
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_MEISAI WHERE KYUYO_ID = '%1'"_s.arg(id)).toInt(), 3);
        w.CANCEL_SUB();
        // Takes the blocking row away again before the later saves.
        exec(u"DELETE FROM T_KYUYO_MEISAI WHERE KYUYO_ID = '9999999999'"_s);
    }
    // F12 with a change asks, No focused.
    {
        TF_kyuyo_sub &w = open(id);
        set(header(), "BIKOU2", u"中止"_s);
        Msg::Script s;
        s.answer(Msg::No);
        w.A_CANCEL->trigger();
        EXPECT_EQ(texts(s), QStringList{u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s});
        EXPECT_TRUE(w.isVisible());
        w.CANCEL_SUB();
    }
    // The close box.
    struct Case {
        const char *name;
        QList<Msg::Answer> answers;
        bool conflicting;
        bool open;
        QString stored;
    } cases[] = {
        {"yes", {Msg::Yes}, false, false, u"閉じる1"_s},
        {"yes, failing", {Msg::Yes}, true, true, u"保存"_s},
        {"no, yes", {Msg::No, Msg::Yes}, false, false, u"保存"_s},
        {"no, no", {Msg::No, Msg::No}, false, true, u"保存"_s},
        {"cancel", {Msg::Cancel}, false, true, u"保存"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the remark and the number before the window reads them, since earlier cases may
        // have changed either.
        exec(u"UPDATE T_KYUYO SET BIKOU2 = '保存', KYUYO_NO = NULL WHERE KYUYO_ID = '%1'"_s.arg(id));
        TF_kyuyo_sub &w = open(id);
        set(header(), "BIKOU2", u"閉じる1"_s);
        // Comes after the opening, so that the save triggered by Yes meets a row changed in the
        // meantime.
        if (c.conflicting) exec(u"UPDATE T_KYUYO SET KYUYO_NO = 'other' WHERE KYUYO_ID = '%1'"_s.arg(id));
        {
            Msg::Script s;
            for (Msg::Answer a : c.answers) s.answer(a);
            w.close();
            EXPECT_EQ(texts(s).value(0), u"内容を保存しますか？"_s);
        }
        // Whenever the window stays open the typed remark must still be in it, whether the save
        // failed or the clerk went back.
        EXPECT_EQ(w.isVisible(), c.open);
        if (c.open) EXPECT_EQ(get(header(), "BIKOU2").toString(), u"閉じる1"_s);
        EXPECT_EQ(committedText(bikou), c.stored);
        // The cases that closed the window have nothing left to cancel.
        if (c.open) w.CANCEL_SUB();
    }
    // A window only looked at still asks.
    TF_kyuyo_sub &w = open(id);
    Msg::Script s;
    s.answer(Msg::Cancel);
    w.close();
    EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
    w.CANCEL_SUB();
}

// The layouts of the page in front are written when the window closes,
// only with the grid-save setting on and the statement not locked.
TEST_F(KyuyoSub, TheFrontPagesLayoutsAreKeptOnCloseOnlyUnlockedWithGridSave)
{
    // The statement is marked as locked in all three cases. Just in the last one does the company
    // lock make it count.
    const QString id = store(3, {{u"LOCK_FLG"_s, u"1"_s}});
    struct Case {
        const char *name;
        bool gridSave, companyLocked, kept;
    } cases[] = {
        {"saved", true, false, true},
        {"setting off", false, false, false},
        {"locked", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        main->GridSave = c.gridSave ? u"True"_s : u"False"_s;
        companyLock(c.companyLocked);
        TF_kyuyo_sub &w = open(id);
        // Brings the day lines to the front, so RxDBGrid1 is on the front page and RxDBGrid4 on
        // one behind it.
        w.PageControl1->setCurrentIndex(1);
        const QString front = w.RxDBGrid1->LayoutFile(), behind = w.RxDBGrid4->LayoutFile();
        ASSERT_FALSE(front.isEmpty());
        ASSERT_FALSE(behind.isEmpty());
        // Both files are removed first, so a file found after the close was written by that close.
        QFile::remove(front);
        QFile::remove(behind);
        w.CANCEL_SUB();
        EXPECT_EQ(QFile::exists(front), c.kept);
        EXPECT_FALSE(QFile::exists(behind));
    }
    // Turns off the company lock that the last case switched on.
    companyLock(false);
}

TEST_F(KyuyoSub, TheGuardButtonNeedsTheGuardMasterRight)
{
    const QString id = store(1);
    TF_kyuyo_sub &w = open(id);
    // The main window's guard master action carries the right: while it is disabled, the button in
    // the statement must open nothing.
    QAction *right = MainLink::action(u"A_M_SYAIN"_s);
    ASSERT_TRUE(right);
    right->setEnabled(false);
    {
        Msg::Script s;
        w.A_SYAIN_INFO->trigger();
        EXPECT_TRUE(s.records.isEmpty());
    }
    right->setEnabled(true);
    {
        Msg::Script s;
        QString shownGuard;
        // Reads which guard the master window was opened for and turns it away at once; a
        // different dialog leaves shownGuard empty.
        s.dialog([&](QDialog *d) {
            if (auto *g = qobject_cast<TF_syain_sub *>(d)) shownGuard = g->Id();
            return int(QDialog::Rejected);
        });
        w.A_SYAIN_INFO->trigger();
        EXPECT_EQ(shownGuard, Guard);
    }
    w.CANCEL_SUB();
}

TEST_F(KyuyoSub, TheListsOpenTheRegisteredEditor)
{
    const QString id = store(1);
    // Registers the statement window itself as the editor, so the call below goes the way the
    // lists take.
    payroll::setStatementEditor(&TF_kyuyo_sub::editOpenStatement);
    Msg::Script s;
    QString mode;
    s.dialog([&](QDialog *d) {
        auto *w = qobject_cast<TF_kyuyo_sub *>(d);
        if (!w) return int(QDialog::Rejected);
        w->show();
        mode = w->P_KUBUN->text();
        // Closes the window from inside its own handler; its result then ends the dialog.
        w->CANCEL_SUB();
        return w->result();
    });
    payroll::editStatement(id, nullptr);
    // Unregistered once it has served, before the checks.
    payroll::setStatementEditor({});
    EXPECT_EQ(mode, u"修正"_s);
    // The statement's data is closed again once the editor has ended.
    EXPECT_FALSE(header().isActive());
}

}

// Money at the top of the amount range, typed where the clerk types it in
// the statement's grids, the day-line editor and the advance: the largest
// amount is kept, saved and summed exactly; one yen more is refused by the
// column's title or the caption beside the box, and nothing of it is kept.
TEST_F(KyuyoSub, MoneyAtTheLimitIsSavedAndSummedExactlyOneMoreIsRefusedByItsCaption)
{
    // Ten digits. A double holds whole numbers of this size exactly, so the comparisons below can
    // ask for equality.
    constexpr double largest = 9999999999.0;
    const QString largestText = u"9999999999"_s, onePast = u"10000000000"_s;
    const auto refusal = [](const QString &caption) {
        return u"「%1」は -9999999999 から 9999999999 までの値を入力してください。"_s.arg(caption);
    };
    // A null reads as 0 here, the same as a stored zero.
    const auto stored = [this](const QString &sql) { return committed(sql).toDouble(); };

    // The grid is given as a member pointer because every case opens a window of its own. netSign
    // says how the amount enters the net: allowances raise it, a deduction takes it to
    // -9,999,999,999.
    struct Line {
        const char *what;
        StatementGrid *TF_kyuyo_sub::*grid;
        int page;
        std::function<ds::ClientDataSet &()> rows;
        std::function<void()> fill;   // the new line's type (and day)
        const char *table;
        const char *total;            // the header's sum of the lines
        double netSign;
    } cases[] = {
        {"monthly allowance", &TF_kyuyo_sub::RxDBGrid3, 2, [this]() -> ds::ClientDataSet & { return monthly(); },
         [this] { set(monthly(), "TEATE_ID", MonthTaxed); }, "T_KYUYO_TEATE", "TSUKI_TEATE_TOTAL", 1},
        {"per-day allowance", &TF_kyuyo_sub::RxDBGrid2, 2, [this]() -> ds::ClientDataSet & { return perDay(); },
         [this] {
             set(perDay(), "TEATE_ID", DayTaxed);
             set(perDay(), "MEISAI_DATE", day(5));
         },
         "T_KYUYO_TEATE2", "HI_TEATE_TOTAL", 1},
        {"deduction", &TF_kyuyo_sub::RxDBGrid4, 3, [this]() -> ds::ClientDataSet & { return deductions(); },
         [this] { set(deductions(), "KOJO_ID", K1); }, "T_KYUYO_KOJO", "KOJO_KEI", -1},
    };
    for (const Line &c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = bare();
        TF_kyuyo_sub &w = open(id);
        w.PageControl1->setCurrentIndex(c.page);
        StatementGrid *g = w.*c.grid;
        ds::ClientDataSet &rows = c.rows();
        rows.append();
        c.fill();
        // The new row is the current record, whose number counts from 1 while the model's rows
        // count from 0.
        const QModelIndex amount = g->model()->index(rows.recNo() - 1, g->ColumnOf(u"KINGAKU"_s));
        EXPECT_TRUE(g->model()->setData(amount, largestText));
        {
            Msg::Script s;
            // The refused amount must leave the one before it in place, which the check after this
            // block confirms.
            EXPECT_FALSE(g->model()->setData(amount, onePast));
            EXPECT_EQ(texts(s), QStringList{refusal(u"金額"_s)});
        }
        EXPECT_EQ(get(rows, "KINGAKU").toDouble(), largest);
        {
            Msg::Script s;
            // The new line has not been posted by the test; the save has to take it along as it
            // stands.
            w.A_COMMIT->trigger();
            EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u","_s).toStdString();
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(stored(u"SELECT KINGAKU FROM %1 WHERE KYUYO_ID = '%2'"_s.arg(QLatin1String(c.table), id)), largest);
        const QString header = u"SELECT %1 FROM T_KYUYO WHERE KYUYO_ID = '%2'"_s;
        EXPECT_EQ(stored(header.arg(QLatin1String(c.total), id)), largest);
        EXPECT_EQ(stored(header.arg(u"SASHIHIKI_KEI"_s, id)), c.netSign * largest);
        // Frees the guard's period, which bare() uses again for the next case.
        ASSERT_TRUE(kyuyo->KYUYO_DELETE(id));
    }

    // Two amounts each within the range whose sum is past it: the save names
    // the first total past it ("総支給額" before "月別手当") and writes nothing.
    {
        const QString id = bare();
        TF_kyuyo_sub &w = open(id);
        // 9,999,999,999 and 1 are each within the range, but their sum of 10,000,000,000 is one
        // past it.
        addAllowance(monthly(), MonthTaxed, largest);
        addAllowance(monthly(), MonthFree, 1);
        Msg::Script s;
        w.A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{amounts::tooLargeText(u"総支給額"_s)});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_TEATE WHERE KYUYO_ID = '%1'"_s.arg(id)).toInt(), 0);
        // The total is still what bare() stored, with neither allowance in it.
        EXPECT_EQ(stored(u"SELECT SHIKYU_KEI FROM T_KYUYO WHERE KYUYO_ID = '%1'"_s.arg(id)), 0.0);
        w.CANCEL_SUB();
        ASSERT_TRUE(kyuyo->KYUYO_DELETE(id));
    }

    // The day-line editor: the day rate typed in "日給" makes the line's pay
    // and the statement's base pay.
    {
        kyuyo->KYUYO_OPEN(QString(), u"新規"_s, Guard, QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
        header().post();
        // A line paid by the day with no hours and no allowances, so the day rate alone makes the
        // pay.
        addLine(5);
        kyuyo->CALC_KYUYO_TOTAL();
        header().post();
        ASSERT_TRUE(kyuyo->KYUYO_COMMIT());
        const QString id = get(header(), "KYUYO_ID").toString();
        TF_kyuyo_sub &w = open(id);
        onLine(w, 1);
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            auto *e = qobject_cast<TF_kyuyo_sub_edit *>(d);
            e->show();
            type(e->DBE_NIKKYU, largestText);
            EXPECT_TRUE(e->DBE_NIKKYU->updateRecord());
            {
                Msg::Script inner;
                type(e->DBE_NIKKYU, onePast);
                EXPECT_FALSE(e->DBE_NIKKYU->updateRecord());
                EXPECT_EQ(texts(inner), QStringList{refusal(u"日給"_s)});
            }
            EXPECT_EQ(get(lines(), "NIKKYU").toDouble(), largest);
            // Puts the accepted rate back in the box in place of the refused text before the
            // editor is closed.
            e->DBE_NIKKYU->reload();
            e->close();
            return e->result();
        });
        w.A_LOAD->trigger();
        EXPECT_TRUE(s.allUsed());
        {
            Msg::Script saving;
            w.A_COMMIT->trigger();
            EXPECT_TRUE(saving.records.isEmpty()) << texts(saving).join(u","_s).toStdString();
        }
        // The same figure must arrive in all three places: the line's rate, the line's base pay
        // and the statement's gross pay.
        EXPECT_EQ(stored(u"SELECT NIKKYU FROM T_KYUYO_MEISAI WHERE KYUYO_ID = '%1'"_s.arg(id)), largest);
        EXPECT_EQ(stored(u"SELECT KIHON_KIN FROM T_KYUYO_MEISAI WHERE KYUYO_ID = '%1'"_s.arg(id)), largest);
        EXPECT_EQ(stored(u"SELECT SHIKYU_KEI FROM T_KYUYO WHERE KYUYO_ID = '%1'"_s.arg(id)), largest);
        ASSERT_TRUE(kyuyo->KYUYO_DELETE(id));
    }

    // The advance.
    {
        TF_karibarai_sub d;
        // An empty key in New mode starts a fresh advance, whose guard and date are then set on
        // the dataset directly.
        d.SetKariId(QString());
        d.SetMode(EditDialog::Mode::New);
        showActive(&d);
        set(kyuyo->CDS_KARIBARAI, "SYAIN_ID", Guard);
        set(kyuyo->CDS_KARIBARAI, "KARI_DATE", day(10));
        type(d.DBE_KINGAKU, largestText);
        EXPECT_TRUE(d.DBE_KINGAKU->updateRecord());
        {
            Msg::Script s;
            type(d.DBE_KINGAKU, onePast);
            EXPECT_FALSE(d.DBE_KINGAKU->updateRecord());
            EXPECT_EQ(texts(s), QStringList{refusal(u"金額"_s)});
        }
        d.DBE_KINGAKU->reload();
        Msg::Script s;
        d.A_COMMIT->trigger();
        EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u","_s).toStdString();
        // This test stores its statements without advances, so the guard's sum is this one amount.
        EXPECT_EQ(stored(u"SELECT SUM(KINGAKU) FROM T_KARIBARAI WHERE SYAIN_ID = '%1'"_s.arg(Guard)), largest);
    }
}

// The sums the statement makes of what was typed: a date's per-day
// allowances and the hours, past the range, are refused by the window's own
// words and nothing is saved.
TEST_F(KyuyoSub, SumsAndHoursPastTheRangeAreRefusedByTheWindowsWords)
{
    const auto hoursLine = [this](int d, const char *field, double hours) {
        addLine(d, [&] { set(lines(), field, hours); });
    };
    // Each value is within the range and the sum is one past it: 5,000,000,000 twice, or
    // 9,999,999,999 and 1 hour of overtime, both make 10,000,000,000. The last case breaks within
    // one line, so its message names that line; the sums over several rows name none.
    struct Case {
        const char *what;
        std::function<void()> fill;
        const char *caption;
        const char *line = "";
    } cases[] = {
        {"two per-day allowances of one date",
         [this] {
             addAllowance(perDay(), DayTaxed, 5000000000.0, day(5));
             addAllowance(perDay(), DayTaxed, 5000000000.0, day(5));
         },
         "2011/01/05 の日別手当の合計"},
        {"hours inside of two lines",
         [&] {
             hoursLine(5, "KIHON_JIKAN", 5000000000.0);
             hoursLine(6, "KIHON_JIKAN", 5000000000.0);
         },
         "時間内"},
        {"overtime hours of two lines",
         [&] {
             hoursLine(5, "ZANGYO_JIKAN", 5000000000.0);
             hoursLine(6, "ZANGYO_JIKAN", 5000000000.0);
         },
         "残業時間"},
        {"a line's worked hours",
         [this] {
             addLine(5, [this] {
                 set(lines(), "KIHON_JIKAN", 9999999999.0);
                 set(lines(), "ZANGYO_JIKAN", 1);
             });
         },
         "実働時間", "2011/01/05　現場1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = bare();
        TF_kyuyo_sub &w = open(id);
        // The rows are added after the window has opened, so the counts of 0 below mean that the
        // refused save wrote none of them.
        c.fill();
        Msg::Script s;
        w.A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{amounts::tooLargeText(QString::fromUtf8(c.caption), QString::fromUtf8(c.line))});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_MEISAI WHERE KYUYO_ID = '%1'"_s.arg(id)).toInt(), 0);
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_TEATE2 WHERE KYUYO_ID = '%1'"_s.arg(id)).toInt(), 0);
        w.CANCEL_SUB();
        ASSERT_TRUE(kyuyo->KYUYO_DELETE(id));
    }
}

// The statement's refusal names its line and makes it current, on the page
// that shows it, whichever page the window was on: a day line's overtime
// amount past the range on 勤務実績, a deduction on 控除・前払金.
TEST_F(KyuyoSub, TheRefusalNamesItsLineAndMakesItCurrentOnItsPage)
{
    // The overtime comes to 1,000,000,000 an hour for 10 hours at rate 1, which is 10,000,000,000
    // and one past the range. The deduction is past it as entered, being set on the dataset and
    // not typed into the grid. Each bad line is followed by a good one.
    struct Case {
        const char *what;
        std::function<void()> fill;
        const char *caption;
        const char *line;
        int page;
        StatementGrid *TF_kyuyo_sub::*grid;
        std::function<ds::ClientDataSet &()> rows;
    } cases[] = {
        {"a day line's overtime",
         [this] {
             addLine(2, [this] {
                 set(lines(), "CAL_KUBUN", u"隊員の時給"_s);
                 set(lines(), "JIKYU", 1000000000.0);
                 set(lines(), "ZANGYO_JIKAN", 10);
                 set(lines(), "ZANGYO_RITSU", 1);
             });
             addLine(5);
         },
         "残業の金額", "2011/01/02　現場1", 1, &TF_kyuyo_sub::RxDBGrid1, [this]() -> ds::ClientDataSet & { return lines(); }},
        {"a deduction",
         [this] {
             addDeduction(K1, 100);
             addDeduction(K1, 10000000000.0);
             addDeduction(K1, 200);
         },
         "控除の金額", "", 3, &TF_kyuyo_sub::RxDBGrid4, [this]() -> ds::ClientDataSet & { return deductions(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = bare();
        TF_kyuyo_sub &w = open(id);
        c.fill();
        // Moves to the good line at the end and to the summary page, so that finding the bad line
        // current on its own page is the work of the refusal.
        c.rows().last();
        w.PageControl1->setCurrentIndex(0);
        Msg::Script s;
        w.A_COMMIT->trigger();
        QString line = QString::fromUtf8(c.line);
        ds::ClientDataSet &rows = c.rows();
        // For a deduction the message carries its name, read here from the row that the refusal
        // made current.
        if (line.isEmpty()) line = rows.fieldByName(u"KOJO_NAME"_s).asString();
        EXPECT_EQ(texts(s), QStringList{amounts::tooLargeText(QString::fromUtf8(c.caption), line)});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.PageControl1->currentIndex(), c.page);
        // The refused line is the current one.
        if (c.page == 1) EXPECT_EQ(get(rows, "MEISAI_DATE").toDateTime().date(), day(2).date());
        else EXPECT_EQ(get(rows, "KINGAKU").toDouble(), 10000000000.0);
        // The focus may be on the grid itself or on a widget inside it.
        EXPECT_TRUE(w.*c.grid == QApplication::focusWidget() || (w.*c.grid)->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_MEISAI WHERE KYUYO_ID = '%1'"_s.arg(id)).toInt(), 0);
        w.CANCEL_SUB();
        ASSERT_TRUE(kyuyo->KYUYO_DELETE(id));
    }
}

// A large negative net and a day line's amount over 10,000 with decimals
// shown: the summary box shows the net with its sign and every digit, or
// "###" while it is too narrow; the day line's cell draws its amount whole,
// or "###" when narrowed, never past its edge (cut on the left).
TEST_F(KyuyoSub, LargeAmountsAreShownWholeOrAsNotFittingNeverCut)
{
    // Has amounts shown with decimals and drops the rounding of the rates; the refresh makes the
    // new settings count.
    exec(u"UPDATE T_KAISYA SET K_HASU_PRINT_FLG = '1', K_HASU_TANKA = NULL"_s);
    lookup->Master_Refresh();
    kyuyo->KYUYO_OPEN(QString(), u"新規"_s, Guard, QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
    header().post();
    // A day rate of 14,503.85 less a deduction of 9,999,999,999 gives the net of -9,999,985,495
    // expected below.
    addLine(5, [&] { set(lines(), "NIKKYU", 14503.85); });
    addDeduction(K1, 9999999999.0);
    kyuyo->CALC_KYUYO_TOTAL();
    header().post();
    ASSERT_TRUE(kyuyo->KYUYO_COMMIT());
    const QString id = get(header(), "KYUYO_ID").toString();
    const QString net = header().fieldByName(u"SASHIHIKI_KEI"_s).displayText();
    ASSERT_EQ(net, u"-9,999,985,495"_s);

    TF_kyuyo_sub &w = open(id);
    w.PageControl1->setCurrentIndex(0);
    auto *box = w.findChild<DBEdit *>(u"DBE_SASHIHIKI_KEI"_s);
    ASSERT_TRUE(box);
    // A figure that is not held is shown whole, the box widened to it ("###" is a held figure's only).
    EXPECT_EQ(box->text(), net);
    // The width the net needs must be no more than the box has.
    EXPECT_LE(NumberFit::widthFor(box, net), box->width());
    box->setFixedWidth(240);
    EXPECT_EQ(box->text(), net);

    onLine(w, 1);
    StatementGrid *g = w.RxDBGrid1;
    const QModelIndex cell = g->model()->index(0, g->ColumnOf(u"KIHON_JIKAN"_s));
    // The second text of the cell under the regular hours is the line's base pay.
    ASSERT_EQ(w.cellLines(g, cell).value(1), u"14,503.85"_s);
    // With decimals shown the column takes such an amount whole; narrowed, the
    // cell shows it as not fitting.
    EXPECT_TRUE(drawnInCell(g, cell).contains(u"14,503.85"_s));
    // At 40 pixels the amount no longer fits, and a part of the digits would read as another
    // amount.
    g->setColumnWidth(cell.column(), 40);
    EXPECT_TRUE(drawnInCell(g, cell).contains(u"###"_s));
    w.CANCEL_SUB();
}

// A monthly allowance counted for overtime, typed into its grid and left
// unposted, moves the statement's figures at once: the summary shows the
// overtime and totals that 登録 then stores.
TEST_F(KyuyoSub, TheFiguresFollowAnAllowanceLineAsItIsTypedAndAreStoredAsShown)
{
    const QString id = store(1);
    TF_kyuyo_sub &w = open(id);
    const QStringList fields{u"ZANGYO_KIN"_s, u"SHIKYU_KEI"_s, u"SASHIHIKI_KEI"_s, u"TSUKI_TEATE_TOTAL"_s};
    // The overtime before the new allowance, to measure the rise against.
    const QVariant before = get(header(), "ZANGYO_KIN");
    w.PageControl1->setCurrentIndex(2);
    StatementGrid *g = w.RxDBGrid3;
    // The row is never posted by the test, so the figures checked below must come from the line
    // while it is still being entered.
    monthly().append();
    set(monthly(), "TEATE_ID", MonthTaxed);
    const QModelIndex cell = g->model()->index(monthly().recNo() - 1, g->ColumnOf(u"KINGAKU"_s));
    g->setFocus();
    g->setCurrentIndex(cell);
    // The first digit goes to the grid and opens the cell's editor, which then has the focus and
    // takes the other eight: 999,999,999 in all.
    QTest::keyClicks(g, u"9"_s);
    QTest::keyClicks(QApplication::focusWidget(), u"99999999"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    w.PageControl1->setCurrentIndex(0);
    QList<double> shown;
    for (const QString &f : fields) shown << header().fieldByName(f).asFloat();
    // The two stored monthly allowances and the typed one make 1,000,014,999. The indexes follow
    // the order of fields: 0 is the overtime and 3 the monthly allowances.
    EXPECT_EQ(shown.at(3), 10000.0 + 5000.0 + 999999999.0);
    // T3 counts toward the overtime rate, so the overtime has to rise with it, here by more than a
    // million.
    EXPECT_GT(shown.at(0), before.toDouble() + 1000000.0);
    Msg::Script s;
    w.A_COMMIT->trigger();
    EXPECT_FALSE(w.isVisible()) << s.records.value(0).text.toStdString();
    QList<double> stored;
    for (const QString &f : fields)
        stored << committed(u"SELECT %1 FROM T_KYUYO WHERE KYUYO_ID = '%2'"_s.arg(f, id)).toDouble();
    // The figures read before the save and those in the database must agree in all four fields, so
    // the save adds no correction of its own.
    EXPECT_EQ(stored, shown);
}
