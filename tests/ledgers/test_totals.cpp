/*
 * Checks the totals windows per site and per person against a small test database. SetUp adds four
 * sites with one invoice apiece; a test opens a window, sets rows of its condition dialog, and
 * run() confirms that dialog by script and lets the window compute. The results land in datasets
 * of the shared syukei module, which codes() and figures() turn into strings to compare. A window
 * has to exist before its dialog F_sql can be set, and the dialog keeps its rows between runs, so
 * a test that needs a clean start calls clearRows().
 */
#include "LedgerFixture.h"

#include "core/dataset/DisplayFormat.h"
#include "ledgers/IssuedChoice.h"
#include "ledgers/TF_genba_daityo.h"
#include "ledgers/TF_genba_daityo_sql.h"
#include "ledgers/TF_genba_syukei.h"
#include "ledgers/TF_genba_syukei_sql.h"
#include "ledgers/TF_tanto_syukei.h"
#include "ledgers/TF_tanto_syukei_sql.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/TF_progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QStatusBar>

// Besides S01 (documents of 2015/04 to 06, no controller, category C91):
// A (controller 山田, category C91, destination staff 高橋), B ('' , C92,
// 高橋), C (no controller, no category, 高橋), D (鈴木, C91, destination staff
// ''), each with one issued invoice of 2015/04 of 10,000 × its place; all
// four of the client C2, whose person in charge is 田中.
class Totals : public LedgerFixture {
protected:
    Totals() : LedgerFixture(u"totals"_s) {}

    void SetUp() override
    {
        LedgerFixture::SetUp();
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000092', 'C92', '民間')"_s);
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, TANTO) VALUES ('0000000102', 'C2', '北斗商事', '田中')"_s);
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, TANTO) VALUES ('0000000202', 'B2',"
             " '北斗商事　本社', '0000000102', '高橋')"_s);
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, TANTO) VALUES ('0000000203', 'B3',"
             " '北斗商事　支店', '0000000102', '')"_s);
        // B has an empty string as controller while C has QVariant(), a NULL, in both columns. The
        // condition tests depend on that difference, so neither value may be tidied into the
        // other.
        const struct {
            const char *cd;
            QVariant kanseikan, category;
            const char *basyo;
        } sites[] = {{"A", u"山田"_s, u"0000000091"_s, "0000000202"},
                     {"B", u""_s, u"0000000092"_s, "0000000202"},
                     {"C", QVariant(), QVariant(), "0000000202"},
                     {"D", u"鈴木"_s, u"0000000091"_s, "0000000203"}};
        int n = 0;
        for (const auto &s : sites) {
            ++n;
            site(QString::fromLatin1(s.cd), s.kanseikan, s.category, QString::fromLatin1(s.basyo));
            // siteKey(n) names the site inserted one line above because m_sites counts up in step
            // with n. The amounts are 10,000, 20,000, 30,000 and 40,000, so the four sites add
            // 100,000 to the billed sum.
            siteInvoice(siteKey(n), day(2015, 4, 30), 10000.0 * n);
        }
        // Opened after the inserts, so that the lookup lists already hold the client, places and
        // category added above.
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // Both pointers start as nullptr and deleting a null pointer does nothing, so a test that
        // opened one window or none needs no check here.
        delete people;
        delete w;
        // Windows the drill-downs opened, before their data module goes.
        delete F_genba_syukei.data();
        delete F_genba_daityo.data();
        LedgerFixture::TearDown();
    }

    // The number is padded with zeros to ten digits, the width of the ID columns: siteKey(1) is
    // "0000000501".
    static QString siteKey(int n) { return u"%1"_s.arg(500 + n, 10, 10, QLatin1Char('0')); }
    // The counter is raised before the key is made, so the first call gives 0000000501 and a site
    // added by a test after SetUp gets siteKey(5), then siteKey(6). The client and the running
    // contract state are the same for every site made here.
    void site(const QString &cd, const QVariant &kanseikan, const QVariant &category, const QString &basyo)
    {
        exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, SYOZOKU_ID, KANSEIKAN, END_FLG)"
             " VALUES (:I, :C, :N, '0000000102', :B, :S, :K, '契約期間中')"_s,
             {{u"I"_s, siteKey(++m_sites)}, {u"C"_s, cd}, {u"N"_s, cd + u"工区"_s}, {u"B"_s, basyo},
              {u"S"_s, category}, {u"K"_s, kanseikan}});
    }
    // Writes the invoice head and one heading row that ties it to the site. The billed figure
    // follows KIN_TOTAL of that heading row, as the activation test shows by changing nothing
    // else.
    void siteInvoice(const QString &genba, const QDateTime &month, double kin)
    {
        // The counter is shared with statement(), so the two kinds of document take their keys
        // from one sequence. SetUp uses 901 to 904, and the first document of a test gets 905.
        const QString k = key(900 + ++m_docs);
        exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SYUKEI_DATE, TAX_KUBUN, TAX_RITSU, S_BE_NEBIKI, S_AF_NEBIKI, S_SYOKEI,"
             " S_GOKEI, SUMI_FLG) VALUES (:I, :D, '税抜き', 8, 0, 0, :K, :K, '発行')"_s,
             {{u"I"_s, k}, {u"D"_s, month}, {u"K"_s, kin}});
        exec(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID, KIN_TOTAL, NINKU_KIN, BETTO_KIN, G_BETTO_KIN)"
             " VALUES (:I, '0000000001', :G, :K, :K, 0, 0)"_s,
             {{u"I"_s, k}, {u"G"_s, genba}, {u"K"_s, kin}});
    }
    // An issued statement of G1 with one row at the site; hours 0 send the
    // salary to the pay no site can take.
    void statement(const QString &genba, const QDateTime &month, double kin, double hours = 8)
    {
        const QString k = key(900 + ++m_docs);
        exec(u"INSERT INTO T_KYUYO (KYUYO_ID, SYUKEI_DATE, SYAIN_ID, SYOZOKU_ID, SHIKYU_KEI, KIHON_KIN_TSUKI,"
             " KIHON_JIKAN, JITSUDO_JIKAN, SUMI_FLG) VALUES (:I, :D, :S, '0000000001', :K, :K, :H, :H, '発行')"_s,
             {{u"I"_s, k}, {u"D"_s, month}, {u"S"_s, G1}, {u"K"_s, kin}, {u"H"_s, hours}});
        // The row's own amount is 0, so the pay stands only in the head and reaches the site by
        // hours: with 8 of 8 hours there, a statement of 12,000 counts as 12,000 for the site.
        exec(u"INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, GENBA_ID, KIN_TOTAL, KIHON_JIKAN, JITSUDO_JIKAN)"
             " VALUES (:I, :I, :G, 0, :H, :H)"_s,
             {{u"I"_s, k}, {u"G"_s, genba}, {u"H"_s, hours}});
    }

    // Keeps the window in w, which TearDown deletes.
    TF_genba_syukei *open()
    {
        w = new TF_genba_syukei;
        return w;
    }
    // Every row unused but the ones a case sets.
    static void clearRows(TotalsConditionDialog &d)
    {
        // The dialog for persons lacks rows 3, 4, 7, 8 and 9, hence the question to hasRow. Row 1,
        // the period, is switched off without asking.
        for (int n = 1; n <= 9; ++n)
            if (n == 1 || d.hasRow(n)) d.setUsed(n, false);
    }
    static void months(TotalsConditionDialog &d, int sy, int sm, int ey, int em)
    {
        // Also switches the period row on. The values are written as given, so a case can pass an
        // end before the start.
        d.setUsed(1, true);
        d.E_S_Y->setText(QString::number(sy));
        d.E_S_M->setText(QString::number(sm));
        d.E_E_Y->setText(QString::number(ey));
        d.E_E_M->setText(QString::number(em));
    }
    // A_SQL with the dialog confirmed; the messages shown.
    QStringList run(TotalsWindow *t)
    {
        // The script has to exist before the window runs, because it answers the condition dialog
        // and records the messages. The answer goes through A_COMMITExecute, so the dialog's own
        // checks run before its result is read.
        Msg::Script s;
        s.dialog([](QDialog *d) {
            static_cast<ConditionDialog *>(d)->A_COMMITExecute();
            return d->result();
        });
        t->A_SQLExecute();
        return texts(s);
    }
    // "code" of every row of the site totals (S01 left out when asked).
    QStringList codes(bool withS01 = true) const
    {
        QStringList out;
        ds::ClientDataSet &d = syukei->CDS_GENBA_SYUKEI;
        // A dataset that is not active counts as having no rows, which is how a run that found no
        // site reads.
        if (!d.isActive()) return out;
        for (d.first(); !d.eof(); d.next())
            if (withS01 || d[u"GENBA_CD"_s].asString() != u"S01"_s) out << d[u"GENBA_CD"_s].asString();
        return out;
    }
    // "name|SEIKYU|KYUYO|RIEKI|rate text" of every row of a totals dataset.
    static QStringList figures(ds::ClientDataSet &d, const char *nameField)
    {
        // Uses the display texts, so thousands separators and rounding are part of what is
        // compared. A null field becomes an empty part: a site without billing ends in "|", and a
        // row without name and figures reads "||||".
        QStringList out;
        if (!d.isActive()) return out;
        for (d.first(); !d.eof(); d.next())
            out << QStringList{d[QString::fromLatin1(nameField)].asString(), d[u"SEIKYU"_s].displayText(),
                               d[u"KYUYO"_s].displayText(), d[u"RIEKI"_s].displayText(),
                               d[u"RIEKI_RITSU"_s].displayText()}
                       .join(u'|');
        return out;
    }

    TF_genba_syukei *w = nullptr;
    TF_tanto_syukei *people = nullptr;

private:
    int m_sites = 0, m_docs = 0;
};

TEST(TotalsRate, RoundsToFourDecimalsTiesToEvenAndShowsTheWholeNumber)
{
    // A profit of 0 and a net of 0 both expect a null rate and not a zero. 1 of 3,200 is 0.03125
    // percent, a tie at the fourth decimal that goes to the even 0.0312.
    const struct {
        qint64 profit, net;
        QVariant rate;
        const char *shown;
    } cases[] = {
        {32000, 95000, 33.6842, "34%"}, {1, 3200, 0.0312, "0%"},      {-1, 3200, -0.0312, "-0%"},
        {0, 95000, QVariant(), ""},     {500, 0, QVariant(), ""},     {-12500, 100000, -12.5, "-13%"},
    };
    for (const auto &c : cases) {
        // Both amounts are passed multiplied by 10,000. The factor cancels in the quotient, so
        // 32,000 of 95,000 still gives 33.6842.
        const QVariant r = totals::rate(c.profit * 10000, c.net * 10000);
        // Compared on its own because a null QVariant converts to 0.0 and would otherwise look
        // like a rate of zero.
        EXPECT_EQ(r.isNull(), c.rate.isNull()) << c.profit << "/" << c.net;
        if (!c.rate.isNull()) EXPECT_DOUBLE_EQ(r.toDouble(), c.rate.toDouble()) << c.profit << "/" << c.net;
    }
    // The grid shows the percentage itself followed by "%".
    EXPECT_EQ(ds::formatFloat(u",0%"_s, 33.6842), u"34%"_s);
}

TEST_F(Totals, ConditionTableKeepsTheSitesOfEachCase)
{
    open();
    TF_genba_syukei_sql &d = *w->F_sql;
    // An empty value means different things by row. In row 7 it matches the empty string, so B is
    // kept and C with its NULL is not; in row 2 it matches the missing category, so C is kept.
    // "でない" with a value drops NULLs as well, which is why C is absent from both of those cases.
    const struct {
        int row;
        QString value, op;
        QStringList kept;
    } cases[] = {
        {7, u"山田"_s, u"である"_s, {u"A"_s}},
        {7, u"山田"_s, u"でない"_s, {u"B"_s, u"D"_s}},
        {7, u""_s, u"である"_s, {u"B"_s}},
        {7, u""_s, u"でない"_s, {u"A"_s, u"D"_s}},
        {2, u"C91"_s, u"である"_s, {u"A"_s, u"D"_s}},
        {2, u"C91"_s, u"でない"_s, {u"B"_s}},
        {2, u""_s, u"である"_s, {u"C"_s}},
        {2, u""_s, u"でない"_s, {u"A"_s, u"B"_s, u"D"_s}},
        {2, u"NONE"_s, u"である"_s, {}},
        {8, u""_s, u"である"_s, {u"D"_s}},
        {8, u"高橋"_s, u"でない"_s, {u"D"_s}},
        {9, u"田中"_s, u"である"_s, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}},
    };
    for (const auto &c : cases) {
        // The dialog is the same object in each pass, so the row of the previous case would
        // otherwise narrow this one too.
        clearRows(d);
        d.setUsed(c.row, true);
        d.Edit(c.row)->setText(c.value);
        d.CB(c.row)->setCurrentText(c.op);
        const QStringList shown = run(w);
        EXPECT_EQ(codes(false), c.kept) << c.row << " " << c.value.toStdString() << " " << c.op.toStdString();
        // codes(false) hides S01, so an empty list there does not yet mean an empty result. The
        // message is expected only when S01 is gone as well.
        if (c.kept.isEmpty() && codes().isEmpty())
            EXPECT_TRUE(shown.contains(dm->siteWord() + u"がありません。"_s));
    }
    // The contract state: D has ended.
    exec(u"UPDATE T_GENBA SET END_FLG = '契約終了' WHERE GENBA_CD = 'D'"_s);
    // The loop ended with row 9 in use, which has to go before row 6 is tested alone.
    clearRows(d);
    d.setUsed(6, true);
    d.CB(6)->setCurrentText(u"契約終了"_s);
    run(w);
    EXPECT_EQ(codes(), QStringList{u"D"_s});
}

// E has pay in the month but no invoice, and F has an invoice of January 2014. With April 2015 as
// the period E is listed and F is not; without a period both are.
TEST_F(Totals, DocumentsInTheMonthsChooseTheSites)
{
    site(u"E"_s, QVariant(), QVariant(), u"0000000202"_s);
    // SetUp made four sites, so the one added above is siteKey(5).
    statement(siteKey(5), day(2015, 4, 30), 12000);
    site(u"F"_s, QVariant(), QVariant(), u"0000000202"_s);
    siteInvoice(siteKey(6), day(2014, 1, 31), 5000);
    open();
    TF_genba_syukei_sql &d = *w->F_sql;
    clearRows(d);
    months(d, 2015, 4, 2015, 4);
    EXPECT_FALSE(run(w).contains(dm->siteWord() + u"がありません。"_s));
    EXPECT_EQ(codes(), (QStringList{u"S01"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}));
    EXPECT_EQ(w->L_KIKAN->text(), u"【2015年4月～2015年4月】"_s);
    // S01 in April: 100,000 billed, 30,000 paid and 2,000 of extra cost.
    EXPECT_EQ(figures(syukei->CDS_GENBA_SYUKEI, "GENBA_CD").value(0), u"S01|100,000|32,000|68,000|68%"_s);
    // Nothing is billed to E, so the profit is 0 less 12,000 and the rate stays empty.
    EXPECT_EQ(figures(syukei->CDS_GENBA_SYUKEI, "GENBA_CD").value(5), u"E|0|12,000|-12,000|"_s);
    EXPECT_EQ(w->SB_COUNT->text(), u"6 件"_s);
    // S01 brings 100,000, A to D bring 10,000 to 40,000, and E brings 0.
    EXPECT_EQ(w->DBE_SUM_SEIKYU->text(), u"200,000"_s);
    EXPECT_TRUE(w->A_LOAD->isEnabled());

    // A start after the end: no site.
    months(d, 2015, 6, 2015, 4);
    EXPECT_TRUE(run(w).contains(dm->siteWord() + u"がありません。"_s));
    EXPECT_TRUE(codes().isEmpty());

    // No months: every site over its own period (S01: April to June, issued only).
    d.setUsed(1, false);
    EXPECT_FALSE(run(w).contains(dm->siteWord() + u"がありません。"_s));
    EXPECT_TRUE(w->L_KIKAN->text().isEmpty());
    EXPECT_EQ(codes(), (QStringList{u"S01"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s}));
    // The billed sum grows to 150,000 while the pay stays at 32,000, and 118,000 of 150,000 is
    // 78.67 percent, shown as 79%.
    EXPECT_EQ(figures(syukei->CDS_GENBA_SYUKEI, "GENBA_CD").value(0), u"S01|150,000|32,000|118,000|79%"_s);
}

// Pay with no hours cannot be shared out to a site, so it is kept in a closing row with the code
// "*". The sums then still hold the whole pay.
TEST_F(Totals, PayNoSiteCanTakeEndsWithItsOwnRow)
{
    statement(S1, day(2015, 4, 30), 20000, 0);
    open();
    TF_genba_syukei_sql &d = *w->F_sql;
    clearRows(d);
    months(d, 2015, 4, 2016, 3);
    run(w);
    EXPECT_EQ(figures(syukei->CDS_GENBA_SYUKEI, "GENBA_NAME").constLast(), u"給与集計不能額|0|20,000|-20,000|"_s);
    ds::ClientDataSet &l = syukei->CDS_GENBA_SYUKEI;
    // figures() has walked through the dataset, so the cursor is put on the closing row again
    // before its fields are read.
    l.last();
    EXPECT_EQ(l[u"GENBA_CD"_s].asString(), u"*"_s);
    EXPECT_TRUE(l[u"RIEKI_RITSU"_s].isNull());
    // S01, the four sites of SetUp and the closing row.
    EXPECT_EQ(w->SB_COUNT->text(), u"6 件"_s);
    // Sums: S01 30,000 + 2,000 + the 20,000 no site took.
    EXPECT_EQ(w->DBE_SUM_KYUYO->text(), u"52,000"_s);
    // 250,000 billed, which is 150,000 for S01 and 100,000 for the others, less the 52,000 of pay.
    EXPECT_EQ(w->DBE_SUM_RIEKI->text(), u"198,000"_s);
    EXPECT_EQ(l[u"SUM_SEIKYU"_s].displayText(), u"250,000"_s);
}

TEST_F(Totals, PeriodIsRefusedUnlessItMakesMonths)
{
    TF_genba_syukei_sql d;
    months(d, 2015, 4, 2016, 3);
    d.E_S_Y->clear();
    {
        Msg::Script s;
        d.A_COMMITExecute();
        EXPECT_EQ(texts(s), QStringList{u"集計期間が不正です。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
        // The focus goes to the year field of the half that failed, also below, where it is the
        // end month that is empty.
        EXPECT_EQ(d.focusWidget(), d.E_S_Y);
        EXPECT_FALSE(d.OkFlg);
    }
    // The start is made whole again so that the end is what gets refused next.
    d.E_S_Y->setText(u"2015"_s);
    d.E_E_M->clear();
    {
        Msg::Script s;
        d.A_COMMITExecute();
        EXPECT_EQ(texts(s), QStringList{u"集計期間が不正です。"_s});
        EXPECT_EQ(d.focusWidget(), d.E_E_Y);
        EXPECT_FALSE(d.OkFlg);
    }
    // The end month is still empty here. A period row that is not used is not checked, so the
    // dialog accepts.
    d.setUsed(1, false);
    Msg::Script s;
    d.A_COMMITExecute();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(d.OkFlg);
}

TEST_F(Totals, DialogsStartFromTheFiscalPeriodAndKeepTheirChoice)
{
    {
        TF_tanto_syukei_sql d;
        EXPECT_EQ(d.windowTitle(), u"担当者別集計条件"_s);
        EXPECT_TRUE(d.used(1));
        for (int n : {3, 4, 7, 8, 9}) EXPECT_FALSE(d.hasRow(n)) << n;
        for (int n : {2, 5, 6}) EXPECT_FALSE(d.used(n)) << n;
        EXPECT_EQ(d.CB(2)->currentText(), u"である"_s);
        EXPECT_EQ(d.CB(6)->currentText(), u"契約期間中"_s);
        EXPECT_TRUE(d.RB_C_TANTO->isChecked());
        // The start year can be compared only when the company record holds a valid date.
        const QDate from = lookup->CDS_T_KAISYA[u"KISYU"_s].asDateTime().date();
        if (from.isValid()) EXPECT_EQ(d.E_S_Y->text(), QString::number(from.year()));
        // The controls must carry these object names, since they are looked up by name here and
        // must be the same ones the accessors return.
        EXPECT_EQ(d.findChild<QCheckBox *>(u"CheckBox5"_s), d.CheckBox(5));
        EXPECT_EQ(d.findChild<QComboBox *>(u"CB6"_s), d.CB(6));
        d.RB_ALL->setChecked(true);
        d.RB_KANSEIKAN->setChecked(true);
    }
    TF_tanto_syukei_sql d;
    // The choice of documents made in the first dialog survives it, while the kind of person
    // starts again at the client's.
    EXPECT_TRUE(d.RB_ALL->isChecked());
    EXPECT_TRUE(d.RB_C_TANTO->isChecked());
    TF_genba_syukei_sql g;
    EXPECT_EQ(g.windowTitle(), dm->siteWord() + u"別集計条件"_s);
    EXPECT_TRUE(g.RB_SUMI->isChecked());
    // Ten typed characters; a picked name is kept whole.
    QLineEdit *name = g.Edit(7);
    g.setUsed(7, true);
    // Twelve letters are typed and ten remain, yet the twelve characters set by code below stay
    // whole. A plain maxLength of QLineEdit would cut the second text too.
    QTest::keyClicks(name, u"ABCDEFGHIJKL"_s);
    EXPECT_EQ(name->text(), u"ABCDEFGHIJ"_s);
    name->setText(u"長い名前の管制担当者さん"_s);
    EXPECT_EQ(name->text(), u"長い名前の管制担当者さん"_s);
}

TEST_F(Totals, PersonsOfEachKindSumTheirSitesWithInvoices)
{
    site(u"E"_s, u"山田"_s, QVariant(), u"0000000202"_s);
    statement(siteKey(5), day(2015, 4, 30), 12000);   // pay but no invoice
    people = new TF_tanto_syukei;
    TF_tanto_syukei_sql &d = *people->F_sql;
    ds::ClientDataSet &l = syukei->CDS_TANTO_SYUKEI;
    months(d, 2015, 4, 2016, 3);
    // Sorted because the order of the persons is not under test. The dataset is read anew on each
    // call, so one lambda serves the three kinds.
    auto sorted = [&l] {
        QStringList f = figures(l, "KANSEIKAN");
        f.sort();
        return f;
    };
    d.RB_KANSEIKAN->setChecked(true);
    EXPECT_FALSE(run(people).contains(u"データがありません。"_s));
    EXPECT_EQ(people->L_KUBUN->text(), u"【管制担当者】"_s);
    // '' takes B once (C and S01 have no controller); 山田 only A: E has no invoice.
    EXPECT_EQ(sorted(), (QStringList{u"|20,000|0|20,000|100%"_s, u"山田|10,000|0|10,000|100%"_s,
                                     u"鈴木|40,000|0|40,000|100%"_s}));
    d.RB_B_TANTO->setChecked(true);
    run(people);
    EXPECT_EQ(people->L_KUBUN->text(), u"【請求先担当者】"_s);
    // The empty name has D with 40,000; 高橋 has A, B and C with 10,000, 20,000 and 30,000.
    EXPECT_EQ(sorted(), (QStringList{u"|40,000|0|40,000|100%"_s, u"高橋|60,000|0|60,000|100%"_s}));
    d.RB_C_TANTO->setChecked(true);
    run(people);
    EXPECT_EQ(people->L_KUBUN->text(), u"【契約先担当者】"_s);
    // C1's person is missing: a row with empty figures.
    EXPECT_EQ(sorted(), (QStringList{u"||||"_s, u"田中|100,000|0|100,000|100%"_s}));
    EXPECT_EQ(people->SB_COUNT->text(), u"2 件"_s);

    // Without places there is no destination staff left to list, so the run ends with the message.
    exec(u"DELETE FROM T_BASYO"_s);
    d.RB_B_TANTO->setChecked(true);
    EXPECT_TRUE(run(people).contains(u"データがありません。"_s));
}

// The rows of the sites exist before their figures are filled in. Cancelling at the second post
// therefore leaves S01 and A complete and B to D empty, and the closing row for the 20,000 no site
// took is not added.
TEST_F(Totals, CancelKeepsTheRowsDone)
{
    statement(S1, day(2015, 4, 30), 20000, 0);
    open();
    TF_genba_syukei_sql &d = *w->F_sql;
    clearRows(d);
    int posts = 0;
    syukei->CDS_GENBA_SYUKEI.afterPost = [&posts](ds::ClientDataSet &) {
        if (++posts == 2 && F_progress) F_progress->SetCancelFlg(true);
    };
    run(w);
    // The handler refers to the local counter, so it must not outlive this test.
    syukei->CDS_GENBA_SYUKEI.afterPost = nullptr;
    EXPECT_EQ(figures(syukei->CDS_GENBA_SYUKEI, "GENBA_CD"),
              (QStringList{u"S01|150,000|32,000|118,000|79%"_s, u"A|10,000|0|10,000|100%"_s, u"B||||"_s, u"C||||"_s,
                           u"D||||"_s}));
    EXPECT_TRUE(w->SB_COUNT->text().isEmpty());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(F_progress.isNull());
    EXPECT_FALSE(w->BusyFlg());
    EXPECT_TRUE(w->RepaintFlg());
}

// An unsorted run starts with S01, which both sorted orders can be told from: by amount D follows
// it, and by code it comes last. The second run expects the unsorted order again.
TEST_F(Totals, TitleClicksSortDescendingThenAscendingUntilTheNextRun)
{
    open();
    TF_genba_syukei_sql &d = *w->F_sql;
    clearRows(d);
    run(w);
    w->TitleBtnClick(u"SEIKYU"_s);
    EXPECT_EQ(codes(), (QStringList{u"S01"_s, u"D"_s, u"C"_s, u"B"_s, u"A"_s}));
    w->TitleBtnClick(u"GENBA_CD"_s);
    EXPECT_EQ(codes(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"S01"_s}));
    run(w);
    EXPECT_EQ(codes(), (QStringList{u"S01"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
}

TEST_F(Totals, ActivationRebuildsUnderAutoRefreshUnlessBusyOrPrinted)
{
    open();
    TF_genba_syukei_sql &d = *w->F_sql;
    clearRows(d);
    run(w);
    exec(u"UPDATE T_S_MIDASHI SET KIN_TOTAL = 15000 WHERE GENBA_ID = :G"_s, {{u"G"_s, siteKey(1)}});
    // Row 1 is A, after S01, and part 1 of its text is the billed figure.
    auto aBilled = [this] { return figures(syukei->CDS_GENBA_SYUKEI, "GENBA_CD").value(1).section(u'|', 1, 1); };
    main->AutoRefresh = u"False"_s;
    w->FormActivate();
    // Runs the deferred work now, so a rebuild that had been scheduled by mistake would show in
    // the next check.
    Later::runPending();
    EXPECT_EQ(aBilled(), u"10,000"_s);
    main->AutoRefresh = u"True"_s;
    w->SetBusyFlg(true);
    w->FormActivate();
    Later::runPending();
    EXPECT_EQ(aBilled(), u"10,000"_s);
    w->SetBusyFlg(false);
    w->FormActivate();
    EXPECT_EQ(aBilled(), u"10,000"_s);   // not at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return aBilled() == u"15,000"_s; }, 3000));
    // Changes the amount once more, so that a rebuild despite the printed flag would show 17,000.
    exec(u"UPDATE T_S_MIDASHI SET KIN_TOTAL = 17000 WHERE GENBA_ID = :G"_s, {{u"G"_s, siteKey(1)}});
    w->SetPrintedFlg(true);
    w->FormActivate();
    Later::runPending();
    EXPECT_EQ(aBilled(), u"15,000"_s);
}

TEST_F(Totals, DrillDownFromPersonToSitesToTheLedger)
{
    people = new TF_tanto_syukei;
    TF_tanto_syukei_sql &pd = *people->F_sql;
    months(pd, 2015, 4, 2016, 3);
    pd.setUsed(2, true);
    pd.Edit(2)->setText(u"C91"_s);
    pd.RB_KANSEIKAN->setChecked(true);
    pd.RB_ALL->setChecked(true);
    run(people);
    // The drill-down takes its person from the current row, so the cursor is placed on 山田 first.
    ASSERT_TRUE(syukei->CDS_TANTO_SYUKEI.locate(u"KANSEIKAN"_s, u"山田"_s));
    {
        Msg::Script s;
        people->A_LOAD->trigger();
        EXPECT_TRUE(s.records.isEmpty());   // no dialog
    }
    EXPECT_FALSE(people->DrillDownFlg());
    // The sites window is reached through the global pointer because the drill-down creates it,
    // not this test.
    auto *sites = qobject_cast<TF_genba_syukei *>(F_genba_syukei.data());
    ASSERT_NE(sites, nullptr);
    TF_genba_syukei_sql &sd = *sites->F_sql;
    EXPECT_TRUE(sd.used(7));
    EXPECT_EQ(sd.Edit(7)->text(), u"山田"_s);
    EXPECT_TRUE(sd.used(1));
    EXPECT_EQ(sd.E_E_Y->text(), u"2016"_s);
    EXPECT_TRUE(sd.used(2));
    EXPECT_EQ(sd.Edit(2)->text(), u"C91"_s);
    EXPECT_TRUE(sd.RB_ALL->isChecked());
    // The new window fills itself later, hence the wait. 山田 with category C91 leaves just A.
    ASSERT_TRUE(QTest::qWaitFor([this] { return codes() == QStringList{u"A"_s}; }, 3000));

    // A double-click there: the ledger of A with "すべて".
    auto *ledger = qobject_cast<TF_genba_daityo *>(F_genba_daityo.data());
    if (!ledger) {
        Msg::Script s;
        sites->A_LOAD->trigger();
        EXPECT_TRUE(s.records.isEmpty());
        ledger = qobject_cast<TF_genba_daityo *>(F_genba_daityo.data());
    }
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->F_sql->E_GENBA_CD->text(), u"A"_s);
    EXPECT_TRUE(ledger->F_sql->RB_ALL->isChecked());
    EXPECT_FALSE(sites->DrillDownFlg());
}
