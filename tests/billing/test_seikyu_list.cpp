// The invoice list, the new-invoice dialog and the batch creation: closing
// periods, the dialog's checks and overlap probe, uncovered day ranges, the
// batch rules, and the list's search, locks, delete and issue mark.
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_seikyu.h"
#include "billing/TF_seikyu_ikkatsu.h"
#include "billing/TF_seikyu_insert.h"
#include "billing/TF_seikyu_sql.h"
#include "support/WindowFixture.h"
#include "ui/DateBox.h"
#include "ui/MainLink.h"
#include "ui/TF_progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
QString key(int n) { return TDM_db_m::formatKey(n); }
QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Destinations D1 (closing "末日", category K1), D2 (closing "20", category
// K1) and D3 (closing "末日", no category), one client, one site each.
class SeikyuList : public WindowFixture {
protected:
    SeikyuList() : WindowFixture(QStringLiteral("seikyulist"), {.mainWindow = true}) {}

    inline static const QString Client = key(101), K1 = key(11);
    static QString place(int i) { return key(200 + i); }
    static QString site(int i) { return key(300 + i); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return S("現場"); };
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        billing::installPickers(*seikyu);
        exec(S("UPDATE T_KAISYA SET TAX_RITSU = 10, TAX_KUBUN = '税抜き', S_SUMI_FLG = NULL"));
        exec(S("INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'K1', '官公庁')").arg(K1));
        exec(S("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C1', '東和建設', '%2')")
                 .arg(Client, K1));
        const std::tuple<int, const char *, QVariant> places[] = {{1, "末日", K1}, {2, "20", K1}, {3, "末日", QVariant()}};
        for (const auto &[i, closing, category] : places) {
            exec(S("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SHIMEBI, SYOZOKU_ID, HASU_SYORI)"
                   " VALUES (:ID, :CD, :NAME, :C, :SHIMEBI, :K, '四捨五入')"),
                 {{L("ID"), place(i)}, {L("CD"), QStringLiteral("D%1").arg(i)}, {L("NAME"), S("請求先%1").arg(i)},
                  {L("C"), Client}, {L("SHIMEBI"), S(closing)}, {L("K"), category}});
            exec(S("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID) VALUES ('%1', 'G%2', '現場%2', '%3', '%4')")
                     .arg(site(i)).arg(i).arg(Client, place(i)));
        }
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        listWindow.reset();
        seikyu.reset();
        WindowFixture::TearDown();
    }
    void companySwitch(bool on)
    {
        exec(on ? S("UPDATE T_KAISYA SET S_SUMI_FLG = '1'") : S("UPDATE T_KAISYA SET S_SUMI_FLG = NULL"));
        lookup->Master_Refresh();
    }
    // A stored invoice of a destination; its key.
    QString invoice(int n, int i, const QDate &from, const QDate &to, int y, int m, const QVariant &issued = QVariant(),
                    const QVariant &lock = QVariant())
    {
        exec(S("INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, SEIKYU_Y, SEIKYU_M, HAKKO_DATE, CUST_ID, BASYO_ID, C_SYOZOKU_ID,"
               " S_DATE, E_DATE, S_GOKEI, SUMI_FLG, LOCK_FLG) VALUES (:ID, :NO, :Y, :M, :H, :C, :B, :K, :S, :E, 1000, :I, :L)"),
             {{L("ID"), key(n)}, {L("NO"), QString::number(n)}, {L("Y"), y}, {L("M"), m}, {L("H"), QDateTime(to, QTime(0, 0))},
              {L("C"), Client}, {L("B"), place(i)}, {L("K"), i == 3 ? QVariant() : QVariant(K1)},
              {L("S"), QDateTime(from, QTime(0, 0))}, {L("E"), QDateTime(to, QTime(0, 0))}, {L("I"), issued}, {L("L"), lock}});
        return key(n);
    }
    // A billed placement row of a destination's site on a day.
    void placement(int n, int i, const QDate &d)
    {
        exec(S("INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, CUST_ID, BASYO_ID) VALUES ('%1', :D, '%2', '%3', '%4')")
                 .arg(key(600 + n), site(i), Client, place(i)),
             {{L("D"), QDateTime(d, QTime(0, 0))}});
        exec(S("INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, GENBA_ID, CUST_ID, BASYO_ID, S_PATTERN_ID,"
               " S_TANKA, S_CAL_KUBUN, S_KIHON_KIN) VALUES ('%1', '%2', :D, '%3', '%4', '%5', '%6', 10000, '円/日', 10000)")
                 .arg(key(600 + n), key(700 + n), site(i), Client, place(i), key(1)),
             {{L("D"), QDateTime(d, QTime(0, 0))}});
    }
    // The list shown and searched for a month (category row as set()).
    TF_seikyu &openList(int y, int m, const std::function<void(TF_seikyu_sql &)> &set = {})
    {
        Msg::Script s;
        s.dialog([y, m, set](QDialog *d) {
            auto *c = qobject_cast<TF_seikyu_sql *>(d);
            if (!c) return int(QDialog::Rejected);
            c->E_Y->setValue(y);
            c->E_M->setValue(m);
            c->SetUsed(TF_seikyu_sql::CategoryRow, false);
            if (set) set(*c);
            c->A_COMMIT->trigger();
            return c->result();
        });
        listWindow = std::make_unique<TF_seikyu>();
        showActive(listWindow.get());
        EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
        return *listWindow;
    }
    QStringList listed(const char *field = "SEIKYU_ID")
    {
        QStringList out;
        ds::ClientDataSet &l = seikyu->CDS_Q_SEIKYU;
        if (!l.isActive()) return out;
        for (int pos = 0; pos < l.visibleRowCount(); ++pos) out << l.valueAt(pos, l.fieldByName(L(field))).toString();
        return out;
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    std::unique_ptr<TF_seikyu> listWindow;
};

TEST_F(SeikyuList, ClosingPeriods)
{
    struct Case {
        const char *closing;
        int y, m;
        QDate from, to;
    } cases[] = {{"20", 2024, 1, D(2023, 12, 21), D(2024, 1, 20)}, {"末日", 2024, 1, D(2024, 1, 1), D(2024, 1, 31)},
                 {"30", 2024, 2, D(2024, 1, 31), D(2024, 2, 29)}, {"30", 2024, 3, D(2024, 3, 1), D(2024, 3, 30)},
                 {"29", 2023, 2, D(2023, 1, 30), D(2023, 2, 28)}, {"20", 2011, 1, D(2010, 12, 21), D(2011, 1, 20)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closing);
        EXPECT_EQ(dm->CALC_START_DATE(quint16(c.y), quint16(c.m), S(c.closing)), c.from);
        EXPECT_EQ(dm->CALC_END_DATE(quint16(c.y), quint16(c.m), S(c.closing)), c.to);
    }
}

TEST_F(SeikyuList, UncoveredRangesOfAPeriod)
{
    using seikyu_ikkatsu::Range;
    const QDate from = D(2024, 1, 1), to = D(2024, 1, 31);
    struct Case {
        QList<Range> existing, expected;
    } cases[] = {
        {{{D(2024, 1, 1), D(2024, 1, 10)}}, {{D(2024, 1, 11), D(2024, 1, 31)}}},
        {{{D(2024, 1, 1), D(2024, 1, 10)}, {D(2024, 1, 21), D(2024, 1, 31)}}, {{D(2024, 1, 11), D(2024, 1, 20)}}},
        {{{D(2024, 1, 5), D(2024, 1, 10)}}, {{D(2024, 1, 1), D(2024, 1, 4)}, {D(2024, 1, 11), D(2024, 1, 31)}}},
        {{{D(2023, 12, 21), D(2024, 1, 5)}}, {{D(2024, 1, 6), D(2024, 1, 31)}}},
        {{{D(2023, 12, 1), D(2024, 2, 29)}}, {}},
        {{}, {{from, to}}},
    };
    for (const Case &c : cases) EXPECT_EQ(seikyu_ikkatsu::uncoveredRanges(from, to, c.existing), c.expected);
}

TEST_F(SeikyuList, NewInvoiceDialogFollowsTheClosingDayAndChecksInOrder)
{
    seikyu->SetSeikyuY(2024);
    seikyu->SetSeikyuM(1);
    TF_seikyu_insert d;
    showActive(&d);
    EXPECT_EQ(d.E_S_DATE->text(), S("2024/01/01"));
    d.E_BASYO_CD->setText(S("D2"));
    EXPECT_EQ(d.E_SHIMEBI->text(), S("20"));
    EXPECT_EQ(d.E_BASYO_NAME->text(), S("請求先2"));
    EXPECT_EQ(d.E_S_DATE->text() + d.E_E_DATE->text(), S("2023/12/212024/01/20"));
    d.E_M->setText(S("2"));
    EXPECT_EQ(d.E_S_DATE->text() + d.E_E_DATE->text(), S("2024/01/212024/02/20"));
    d.E_M->setText(QString());   // being typed: the period stays
    EXPECT_EQ(d.E_S_DATE->text(), S("2024/01/21"));

    auto refusal = [&d] {
        Msg::Script s;
        d.A_COMMIT->trigger();
        return texts(s);
    };
    d.E_BASYO_CD->clear();
    EXPECT_EQ(refusal(), QStringList{S("請求先を選択してください。")});
    d.E_BASYO_CD->setText(S("ZZ"));   // no such destination
    EXPECT_EQ(refusal(), QStringList{S("請求先を選択してください。")});
    d.E_BASYO_CD->setText(S("D3"));
    EXPECT_EQ(d.E_SHIMEBI->text(), S("末日"));
    d.E_Y->clear();
    EXPECT_EQ(refusal(), QStringList{S("請求年を選択してください。")});
    d.E_Y->setText(S("2024"));
    EXPECT_EQ(refusal(), QStringList{S("請求月を選択してください。")});
    d.E_M->setText(S("1"));
    d.E_S_DATE->setText(S("2024/13/01"));
    EXPECT_EQ(refusal(), QStringList{S("日付として認識できません。")});
    EXPECT_TRUE(d.E_S_DATE->hasFocus());
    d.E_S_DATE->setText(S("2024/01/20"));
    d.E_E_DATE->setText(S("2024/01/15"));
    EXPECT_EQ(refusal(), QStringList{S("期間として正しくありません。")});
    EXPECT_TRUE(d.E_S_DATE->hasFocus());
    EXPECT_FALSE(d.CommitFlg);
    EXPECT_EQ(seikyu->SeikyuM, 1);
    d.E_E_DATE->setText(S("2024/01/20"));   // one day
    d.E_M->setText(S("3"));
    d.E_S_DATE->setText(S("2024/03/05"));
    d.E_E_DATE->setText(S("2024/03/05"));
    EXPECT_TRUE(refusal().isEmpty());
    EXPECT_TRUE(d.CommitFlg);
    EXPECT_EQ(seikyu->SeikyuM, 3);
}

TEST_F(SeikyuList, NewInvoiceDialogRefusesOverlapsOnlyUnderTheCompanySwitch)
{
    invoice(901, 1, D(2024, 1, 10), D(2024, 2, 9), 2024, 1, S("発行"), S("1"));
    seikyu->SetSeikyuY(2024);
    seikyu->SetSeikyuM(1);
    struct Case {
        QDate from, to;
        bool refusedUnderSwitch;
    } cases[] = {{D(2024, 1, 1), D(2024, 1, 31), true}, {D(2024, 2, 1), D(2024, 2, 29), true},
                 {D(2023, 12, 1), D(2023, 12, 31), false}};
    for (bool on : {true, false}) {
        companySwitch(on);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.from.toString().toStdString());
            TF_seikyu_insert d;
            d.E_BASYO_CD->setText(S("D1"));
            d.E_S_DATE->setText(c.from.toString(S("yyyy/MM/dd")));
            d.E_E_DATE->setText(c.to.toString(S("yyyy/MM/dd")));
            Msg::Script s;
            d.A_COMMIT->trigger();
            const bool refused = on && c.refusedUnderSwitch;
            EXPECT_EQ(texts(s), refused ? QStringList{S("すでに指定期間で集計済みです。")} : QStringList{});
            EXPECT_EQ(d.CommitFlg, !refused);
        }
    }
    // Cancel leaves the module's month alone.
    seikyu->SetSeikyuM(1);
    TF_seikyu_insert d;
    d.E_M->setText(S("5"));
    d.reject();
    EXPECT_EQ(seikyu->SeikyuM, 1);
}

TEST_F(SeikyuList, ListSearchesTheMonthAndTheCategory)
{
    const QString a = invoice(901, 1, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    const QString b = invoice(902, 2, D(2010, 12, 21), D(2011, 1, 20), 2011, 1, S("発行"));
    const QString c = invoice(903, 3, D(2011, 1, 1), D(2011, 1, 31), 2011, 1, S("発行"));
    invoice(904, 1, D(2010, 12, 1), D(2010, 12, 31), 2010, 12);
    TF_seikyu &w = openList(2011, 1);
    EXPECT_EQ(w.L_KIKAN->text(), S("【2011年1月】"));
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(w.SB_COUNT->text(), S("3 件"));
    EXPECT_EQ(seikyu->SeikyuY, 2011);
    EXPECT_EQ(w.E_SUM_S_GOKEI->text(), S("3,000"));

    // The category row.
    struct Case {
        const char *code, *op;
        QStringList expected;
    } cases[] = {{"ZZ", "である", {}}, {"", "である", {c}}, {"", "でない", {b, a}}, {"K1", "である", {a, b}}};
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.code) + k.op);
        Msg::Script s;
        s.dialog([&k](QDialog *d) {
            auto *sql = qobject_cast<TF_seikyu_sql *>(d);
            sql->SetUsed(TF_seikyu_sql::CategoryRow, true);
            sql->row(TF_seikyu_sql::CategoryRow).edit->setText(L(k.code));
            sql->row(TF_seikyu_sql::CategoryRow).op->setCurrentText(S(k.op));
            sql->A_COMMIT->trigger();
            return sql->result();
        });
        w.A_SQLExecute();
        QStringList got = listed();
        QStringList want = k.expected;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
    // A year and month that are no month.
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *sql = qobject_cast<TF_seikyu_sql *>(d);
            sql->E_Y->setRange(0, 3000);
            sql->E_Y->setValue(0);
            sql->A_COMMIT->trigger();
            const int r = sql->result();
            sql->E_Y->setRange(1900, 2100);
            return r;
        });
        w.A_SQLExecute();
        EXPECT_TRUE(texts(s).contains(S("請求年月が不正です。")));
    }
}

TEST_F(SeikyuList, LocksDeleteAndTheIssueMark)
{
    const QString a = invoice(901, 1, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    const QString b = invoice(902, 2, D(2010, 12, 21), D(2011, 1, 20), 2011, 1, QVariant(), S("1"));
    invoice(903, 3, D(2011, 1, 1), D(2011, 1, 31), 2011, 1);
    companySwitch(true);
    TF_seikyu &w = openList(2011, 1);
    EXPECT_TRUE(w.A_LOCK->isEnabled() && w.A_LOCK_ON->isEnabled());
    EXPECT_EQ(w.A_LOCK_OFF->isEnabled(), MainLink::settings().S_LOCK_OFF);
    ds::ClientDataSet &l = seikyu->CDS_Q_SEIKYU;
    // "ロックする" on a locked invoice does nothing.
    ASSERT_TRUE(l.locate(L("SEIKYU_ID"), b));
    {
        Msg::Script s;
        w.A_LOCK_ONExecute();
        EXPECT_TRUE(s.records.isEmpty());
    }
    // The locked one is refused; the lock is read again from the table.
    {
        Msg::Script s;
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{S("この請求書はロックされています。\nロックを解除しないと削除できません。")});
    }
    ASSERT_TRUE(l.locate(L("SEIKYU_ID"), a));
    exec(S("UPDATE T_SEIKYU SET LOCK_FLG = '1' WHERE SEIKYU_ID = '%1'").arg(a));
    {
        Msg::Script s;
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{S("この請求書はロックされています。\nロックを解除しないと削除できません。")});
    }
    exec(S("UPDATE T_SEIKYU SET LOCK_FLG = NULL WHERE SEIKYU_ID = '%1'").arg(a));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{S("この請求書を削除します。よろしいですか？")});
    }
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_ID = '%1'").arg(a)).toInt(), 0);
    EXPECT_EQ(listed().size(), 2);

    // Without the switch: no lock actions, a locked invoice goes after the question alone.
    companySwitch(false);
    w.RecordCountCheck();
    EXPECT_FALSE(w.A_LOCK->isEnabled() || w.A_LOCK_ON->isEnabled() || w.A_LOCK_OFF->isEnabled());
    ASSERT_TRUE(l.locate(L("SEIKYU_ID"), b));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{S("この請求書を削除します。よろしいですか？")});
    }
    EXPECT_EQ(listed().size(), 1);

    // Every listed invoice issued.
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_SUMI_FLG_ALL->trigger();
        EXPECT_EQ(texts(s), QStringList{S("表示している請求書をすべて発行済みにします。よろしいですか？")});
    }
    EXPECT_EQ(listed("SUMI_FLG"), QStringList{S("発行")});
}

TEST_F(SeikyuList, BatchCreatesWhatNoInvoiceCovers)
{
    companySwitch(true);
    for (int day = 1; day <= 3; ++day) placement(day, 1, D(2024, 1, 10 * day));
    placement(4, 3, D(2023, 12, 15));   // D3 only outside the period
    const QString issued = invoice(901, 1, D(2024, 1, 1), D(2024, 1, 10), 2024, 1, S("発行"));
    const QString locked = invoice(902, 1, D(2024, 1, 25), D(2024, 1, 31), 2024, 1, QVariant(), S("1"));
    seikyu_ikkatsu::Options o;
    o.closingDay = S("末日");
    o.from = D(2024, 1, 1);
    o.to = D(2024, 1, 31);
    o.y = 2024;
    o.m = 1;
    o.ninku = o.betto = true;
    o.reaggregate = true;
    // Only destinations with results in the period.
    EXPECT_EQ(seikyu_ikkatsu::destinations(o), (QList<QPair<QString, QString>>{{Client, place(1)}}));
    o.onlyWithResults = false;
    EXPECT_EQ(seikyu_ikkatsu::destinations(o).size(), 2);

    QStringList failures;
    const int saved = seikyu_ikkatsu::runDestination(o, Client, place(1), [&failures](const QString &n) { failures << n; });
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(saved, 1);   // the locked one is skipped, the issued one kept
    const auto rows = committed(S("SELECT COUNT(*) FROM T_SEIKYU WHERE BASYO_ID = '%1' AND S_DATE = '2024-01-11'"
                                  " AND E_DATE = '2024-01-24' AND SEIKYU_Y = 2024 AND SEIKYU_M = 1").arg(place(1)));
    EXPECT_EQ(rows.toInt(), 1);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_S_NINKU N JOIN T_SEIKYU S ON S.SEIKYU_ID = N.SEIKYU_ID"
                          " WHERE S.S_DATE = '2024-01-11'")).toInt(), 1);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_S_NINKU WHERE SEIKYU_ID IN ('%1', '%2')").arg(issued, locked)).toInt(), 0);

    // Covered now: with "集計しない(&M)" nothing happens; without the switch the
    // locked, unissued invoice is built again.
    o.reaggregate = false;
    EXPECT_EQ(seikyu_ikkatsu::runDestination(o, Client, place(1), [](const QString &) {}), 0);
    companySwitch(false);
    o.reaggregate = true;
    EXPECT_EQ(seikyu_ikkatsu::runDestination(o, Client, place(1), [](const QString &) {}), 2);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_S_NINKU WHERE SEIKYU_ID = '%1'").arg(locked)).toInt(), 1);
}

TEST_F(SeikyuList, BatchDialogRefusalsAndNoDestination)
{
    TF_seikyu &w = openList(2024, 1);
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *b = qobject_cast<TF_seikyu_ikkatsu *>(d);
            b->A_COMMITExecute();   // no data kind
            b->CB_SHIMEBI->setCurrentText(S("20"));
            EXPECT_EQ(b->E_S_DATE->text(), S("2023/12/21"));
            b->CB_SHIMEBI->setCurrentText(S("15"));
            b->CB_NINKU->setChecked(true);
            b->A_COMMITExecute();
            return b->result();
        });
        w.A_IKKATSUExecute();
        EXPECT_EQ(texts(s).filter(S("。")), (QStringList{S("集計するデータを選択してください。"),
                                                        S("集計対象となる請求先はありませんでした。")}));
    }
    // The month of the list, not the one the new-invoice dialog left.
    seikyu->SetSeikyuY(2030);
    seikyu->SetSeikyuM(7);
    placement(1, 1, D(2024, 1, 5));
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *b = qobject_cast<TF_seikyu_ikkatsu *>(d);
            EXPECT_EQ(b->E_Y->text() + b->E_M->text(), S("20241"));
            b->CB_NINKU->setChecked(true);
            b->A_COMMITExecute();
            return b->result();
        });
        w.A_IKKATSUExecute();
        EXPECT_TRUE(texts(s).contains(S("1 件 集計しました。")));
    }
    EXPECT_EQ(committed(S("SELECT SEIKYU_Y * 100 + SEIKYU_M FROM T_SEIKYU WHERE BASYO_ID = '%1'").arg(place(1))).toInt(),
              202401);
    EXPECT_EQ(listed().size(), 1);
}

TEST_F(SeikyuList, StoppingTheBatchFinishesTheCurrentDestination)
{
    placement(1, 1, D(2024, 1, 5));
    placement(2, 3, D(2024, 1, 6));
    TF_seikyu &w = openList(2024, 1);
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *b = qobject_cast<TF_seikyu_ikkatsu *>(d);
        b->CB_NINKU->setChecked(true);
        b->A_COMMITExecute();
        // "中止" as soon as the progress window lets messages through.
        QTimer::singleShot(0, [] {
            if (F_progress) F_progress->SetCancelFlg(true);
        });
        return b->result();
    });
    w.A_IKKATSUExecute();
    EXPECT_TRUE(texts(s).contains(S("1 件 集計しました。")));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_SEIKYU")).toInt(), 1);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(listed().size(), 1);
}

TEST_F(SeikyuList, EachBatchInvoiceIsSavedWholeOrNotAtAll)
{
    exec(S("UPDATE T_BASYO SET SHIMEBI = '末日'"));
    for (int i = 1; i <= 3; ++i) placement(i, i, D(2024, 1, 4 + i));
    // Another user's invoice already holds the key the second destination's invoice will draw.
    const int next = committed(S("SELECT GEN_ID(GEN_SEIKYU_ID, 0) FROM RDB$DATABASE")).toInt();
    invoice(next + 2, 2, D(2020, 1, 1), D(2020, 1, 31), 2020, 1);
    TF_seikyu &w = openList(2024, 1);
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *b = qobject_cast<TF_seikyu_ikkatsu *>(d);
        b->CB_NINKU->setChecked(true);
        b->A_COMMITExecute();
        return b->result();
    });
    w.A_IKKATSUExecute();
    QString failure = seikyu_ikkatsu::failedText() + S("請求先2");
    failure.replace(S("\r\n"), S("\n"));
    EXPECT_EQ(texts(s).filter(S("。")), (QStringList{failure, S("2 件 集計しました。")}));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_Y = 2024")).toInt(), 2);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_Y = 2024 AND BASYO_ID = '%1'").arg(place(2))).toInt(), 0);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_S_NINKU N JOIN T_SEIKYU S ON S.SEIKYU_ID = N.SEIKYU_ID"
                          " WHERE S.SEIKYU_Y = 2024")).toInt(), 2);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_S_MIDASHI H JOIN T_SEIKYU S ON S.SEIKYU_ID = H.SEIKYU_ID"
                          " WHERE S.SEIKYU_Y = 2024")).toInt(), 2);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '請求書'")).toInt(), 2);
}

}
