// The payment slip dialog, the payments list and its report.
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_nyukin.h"
#include "billing/TF_nyukin_sql.h"
#include "billing/TF_nyukin_sub.h"
#include "platform/xlsreport/XlsNumberFormat.h"
#include "support/WindowFixture.h"
#include "ui/DateBox.h"
#include "ui/DetailGrid.h"
#include "ui/GridExport.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString key(int n) { return TDM_db_m::formatKey(n); }

// Two clients (C1 collected the month after, C2 in the same month), their
// destinations and a category; the sample date 2011/01/20 as today.
class NyukinWindows : public WindowFixture {
protected:
    NyukinWindows() : WindowFixture(QStringLiteral("nyukinwin"), {.mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        // The pickers are installed on the module, so it has to exist first; both come after the
        // base SetUp, which provides dm.
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        billing::installPickers(*seikyu);
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'K1', '官公庁')"_s.arg(key(1)));
        // C1 has a category and collects the month after; the saved slip's C_SYOZOKU_ID and its
        // 2010/12 billing month are checked against these. C2 has no category.
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID, NYUKIN_TSUKI)"
               " VALUES ('%1', 'C1', '東和建設', '%2', '翌月')"_s.arg(key(101), key(1)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, NYUKIN_TSUKI) VALUES ('%1', 'C2', '北星', '当月')"_s
                 .arg(key(102)));
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')"_s
                 .arg(key(201), key(101)));
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B2', '北星本店', '%2')"_s
                 .arg(key(202), key(102)));
        ASSERT_TRUE(lookup->Master_Open());
        // Fixing today makes the defaults predictable: a new slip is dated 2011/01/20 and the
        // list's period runs from 2011/01/01 to 2011/01/31.
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
        ReportOptions::use({.printFolder = QStringLiteral(PRINT_FOLDER),
                            .recorder = [this](const XlsCall &c) { calls << c; }});
    }
    void TearDown() override
    {
        ReportOptions::use({});
        seikyu.reset();
        WindowFixture::TearDown();
    }

    // A slip of lines (kind, amount) of a client, to its destination, saved through the module.
    QString slip(const QString &client, const QDate &day, const QList<QPair<const char *, double>> &lines)
    {
        ds::ClientDataSet &n = seikyu->CDS_NYUKIN;
        // A fresh number is set before the query reads NGroupId, so the lines open empty and the
        // appends below form a slip of their own.
        seikyu->SetNGroupId(seikyu->newSlipNumber());
        n.close();
        n.setParam(u"N_GROUP_ID"_s, seikyu->NGroupId);
        n.open();
        for (const auto &[kind, amount] : lines) {
            n.append();
            // A client other than C1, the empty one included, gets C2's destination.
            n.fieldByName(u"BASYO_ID"_s).setValue(client == key(101) ? key(201) : key(202));
            n.fieldByName(u"NYUKIN_KUBUN"_s).setValue(QString::fromUtf8(kind));
            n.fieldByName(u"NYUKIN_TOTAL"_s).setValue(amount);
            n.post();
        }
        // The billing month is fixed at 2011/1 whatever the day, and an empty client is passed on
        // as it is. The posts above stay in the dataset until this commit writes them.
        EXPECT_TRUE(seikyu->NYUKIN_COMMIT(2011, 1, QDateTime(day, QTime(0, 0)), client, QString()));
        n.close();
        return seikyu->NGroupId;
    }
    // A new slip dialog, shown and active.
    std::unique_ptr<TF_nyukin_sub> newSlip()
    {
        // Clears the number a former slip left in the module, so the dialog starts a slip of its
        // own and draws a new number.
        seikyu->SetNGroupId(QString());
        auto d = std::make_unique<TF_nyukin_sub>(u"新規"_s);
        showActive(d.get());
        return d;
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    QList<XlsCall> calls;
};

TEST_F(NyukinWindows, CollectionMonthCountsBackFromThePaymentDate)
{
    const QDate today(2025, 6, 3);
    // The words for later months count back from the payment date: 翌月 paid on 2024/1/15 gives
    // 2023/12, 6ヶ月後 gives 2023/7. 当月 and an empty word ignore that date and give the month of
    // today, 2025/6. Results are the first of the month, so 2024/3/31 back one month is 2024/2/1
    // although February has no 31st.
    const struct {
        const char *word;
        QDate paid;
        QDate month;
    } cases[] = {
        {"翌月", {2024, 1, 15}, {2023, 12, 1}}, {"翌々月", {2024, 1, 15}, {2023, 11, 1}},
        {"6ヶ月後", {2024, 1, 15}, {2023, 7, 1}}, {"当月", {2024, 1, 15}, {2025, 6, 1}},
        {"", {2024, 1, 15}, {2025, 6, 1}},       {"翌月", {2024, 3, 31}, {2024, 2, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(TF_nyukin_sub::billingMonth(QString::fromUtf8(c.word), c.paid, today), c.month);
    }
}

TEST_F(NyukinWindows, NewSlipIsRefusedInOrderThenSaved)
{
    // The next number drawn is one above the generator's value, hence 57.
    exec(u"SET GENERATOR GEN_N_GROUP_ID TO 56"_s);
    auto d = newSlip();
    EXPECT_EQ(d->E_N_GROUP_ID->text(), u"57"_s);
    EXPECT_EQ(d->E_NYUKIN_DATE->text(), u"2011/01/20"_s);
    EXPECT_EQ(d->E_Y->text() + u'/' + d->E_M->text(), u"2011/1"_s);
    EXPECT_EQ(seikyu->CDS_NYUKIN.state(), ds::DataSetState::Insert);

    // Header refusals, one at a time in order.
    struct Step {
        // From the second step on, a change cures the fault just refused and plants the next one,
        // so the steps work in this order only.
        std::function<void()> change;
        QString message;
    } steps[] = {
        {[&] {}, TF_nyukin_sub::noClientText()},
        {[&] {
             d->E_CUST_CD->setText(u"C1"_s);
             d->E_Y->clear();
         }, TF_nyukin_sub::noYearText()},
        {[&] {
             d->E_Y->setText(u"2010"_s);
             d->E_M->clear();
         }, TF_nyukin_sub::noMonthText()},
        {[&] {
             d->E_M->setText(u"99"_s);   // what the month box leaves of 9999 typed
         }, TF_nyukin_sub::badMonthText()},
        {[&] {
             d->E_M->setText(u"12"_s);
             d->E_Y->setText(u"20"_s);
         }, TF_nyukin_sub::badYearText()},
        {[&] {
             d->E_Y->setText(u"2010"_s);
             d->E_NYUKIN_DATE->setText(u"2011/02/30"_s);
         }, u"日付として認識できません。"_s},
    };
    for (const Step &s : steps) {
        s.change();
        // A script per step keeps the records apart, so the comparison also proves that a single
        // message came up.
        Msg::Script script;
        script.answer(Msg::Ok);
        d->A_COMMIT->trigger();
        EXPECT_EQ(texts(script), QStringList{s.message});
        EXPECT_TRUE(d->isVisible());
    }
    // The client's collection month ("翌月") set 2010/12 from the payment date.
    d->E_NYUKIN_DATE->setText(u"2011/01/15"_s);
    // Clearing first makes the second setText a real change: a line edit given the text it already
    // holds emits no textChanged, and the month would not be worked out again from the new date.
    d->E_CUST_CD->setText(QString());
    d->E_CUST_CD->setText(u"C1"_s);
    EXPECT_EQ(d->E_Y->text() + u'/' + d->E_M->text(), u"2010/12"_s);
    EXPECT_EQ(d->E_CUST_NAME->text(), u"東和建設"_s);

    // The first line still in insert state is refused by the kind check.
    {
        Msg::Script script;
        script.answer(Msg::Ok);
        d->A_COMMIT->trigger();
        // The header now passes, so the check reaches the lines, where the first has no kind yet.
        EXPECT_EQ(texts(script), QStringList{TDM_db_seikyu::badKindText()});
        EXPECT_TRUE(d->isVisible());
    }
    ds::ClientDataSet &n = seikyu->CDS_NYUKIN;
    // The values go into the pending insert without a post; the commit has to post the line
    // itself.
    n.fieldByName(u"NYUKIN_KUBUN"_s).setValue(u"振込"_s);
    n.fieldByName(u"NYUKIN_TOTAL"_s).setValue(30000);
    n.fieldByName(u"BASYO_ID"_s).setValue(key(201));
    // No answer is scripted, since a save that succeeds is expected to show no message.
    Msg::Script script;
    d->A_COMMIT->trigger();
    EXPECT_EQ(script.records.size(), 0);
    EXPECT_TRUE(d->CommitFlg);
    EXPECT_FALSE(d->isVisible());
    // Concatenation gives null if one part is null, so the comparison also proves that these
    // columns are filled. The slip carries C1's category key although the test did not enter it.
    const auto row = committed(u"SELECT N_GROUP_ID || '|' || CUST_ID || '|' || C_SYOZOKU_ID || '|' || SEIKYU_Y || '/'"
                                 " || SEIKYU_M || '|' || NYUKIN_KUBUN FROM T_NYUKIN"_s);
    EXPECT_EQ(row.toString(), u"57|%1|%2|2010/12|振込"_s.arg(key(101), key(1)));
    EXPECT_EQ(committed(u"SELECT BIKOU FROM T_LOG WHERE TABLE_NAME = '入金'"_s).toString(), u"東和建設"_s);
}

// Keyboard travel in the slip's grid: Enter and Tab pass over the read-only
// destination name, and past the remark they start a new line (never the
// first cell of the same line, whose destination the next code would replace).
TEST_F(NyukinWindows, EnterAndTabTravelOverTheNameAndOnToANewLine)
{
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(k == Qt::Key_Tab ? "Tab" : "Enter");
        auto d = newSlip();
        d->E_CUST_CD->setText(u"C1"_s);
        DetailGrid *g = d->RxDBGrid1;
        ds::ClientDataSet &n = seikyu->CDS_NYUKIN;
        // Columns are looked up by field name, so the test does not depend on their order.
        const auto column = [g](const char *field) { return g->ColumnOf(QString::fromLatin1(field)); };
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, column("BASYO_ID")));
        QTest::keyClicks(g, u"B"_s);   // opens the editor
        // The editor now has the focus, so the rest of the code goes to the focus widget and not
        // to the grid.
        QTest::keyClicks(QApplication::focusWidget(), u"1"_s);
        QTest::keyClick(QApplication::focusWidget(), k);
        EXPECT_EQ(g->currentField(), u"NYUKIN_KUBUN"_s);
        EXPECT_EQ(n.fieldByName(u"BASYO_ID"_s).asString(), key(201));
        // The kind's editor opened there: left as it was, the kind set directly.
        if (g->indexWidget(g->currentIndex())) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        n.fieldByName(u"NYUKIN_KUBUN"_s).setValue(u"振込"_s);
        // Left from the kind passes over the name as well.
        g->setCurrentIndex(g->model()->index(0, column("NYUKIN_KUBUN")));
        QTest::keyClick(g, Qt::Key_Left);
        EXPECT_EQ(g->currentField(), u"BASYO_ID"_s);
        g->setCurrentIndex(g->model()->index(0, column("BIKOU2")));
        QTest::keyClicks(g, u"m"_s);
        QTest::keyClicks(QApplication::focusWidget(), u"emo"_s);
        QTest::keyClick(QApplication::focusWidget(), k);
        // The first line posted, a new one being inserted after it.
        EXPECT_EQ(n.recordCount(), 1);
        // The pending insert counts among the visible rows but not in recordCount.
        EXPECT_EQ(n.visibleRowCount(), 2);
        EXPECT_EQ(n.state(), ds::DataSetState::Insert);
        EXPECT_EQ(g->currentIndex().row(), 1);
        EXPECT_EQ(g->currentField(), u"BASYO_ID"_s);
        // Moves back to the posted line, whose destination must have survived the step to the new
        // line.
        n.first();
        EXPECT_EQ(n.fieldByName(u"BASYO_ID"_s).asString(), key(201));
        EXPECT_EQ(n.fieldByName(u"BIKOU2"_s).asString(), u"memo"_s);
        // The slip has unsaved lines, so closing could bring up the question, and no script is
        // there to answer it.
        d->SetCloseChkFlg(false);
        d->hide();
    }
}

// Esc on the appended empty line, a click on the first line's remark, Tab:
// a new line, never the first cell of the first line; a code typed there and
// its picker left alone never touch the first line's destination.
TEST_F(NyukinWindows, TabFromASavedLinesRemarkNeverWrapsIntoItsCode)
{
    auto d = newSlip();
    d->E_CUST_CD->setText(u"C1"_s);
    DetailGrid *g = d->RxDBGrid1;
    ds::ClientDataSet &n = seikyu->CDS_NYUKIN;
    const auto column = [g](const char *field) { return g->ColumnOf(QString::fromLatin1(field)); };
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, column("BASYO_ID")));
    QTest::keyClicks(g, u"B"_s);
    QTest::keyClicks(QApplication::focusWidget(), u"1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The move to the kind may have opened its editor; Escape closes it so that the next keys
    // reach the grid.
    if (g->indexWidget(g->currentIndex())) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    n.fieldByName(u"NYUKIN_KUBUN"_s).setValue(u"振込"_s);
    g->setCurrentIndex(g->model()->index(0, column("BIKOU2")));
    QTest::keyClicks(g, u"m"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(g->currentIndex().row(), 1);
    // Reads row 0 through valueAt without moving the current record, so the check does not disturb
    // the line being edited.
    const auto firstDestination = [&n] {
        return n.valueAt(0, n.fieldByName(u"BASYO_ID"_s)).toString();
    };
    ASSERT_EQ(firstDestination(), key(201));

    // Esc on the empty line, a click on the first line's remark, Tab.
    Msg::Script s;
    // Answers the picker that the unknown code further down brings up, as if it were closed
    // without a choice.
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    QTest::keyClick(g, Qt::Key_Escape);
    const QModelIndex remark = g->model()->index(0, column("BIKOU2"));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(remark).center());
    ASSERT_EQ(g->currentIndex(), remark);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab must stay within the grid, be it on the grid itself or on a cell editor inside it, and
    // not pass on to the next control of the dialog.
    EXPECT_TRUE(g->hasFocus() || g->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentField(), u"BASYO_ID"_s);
    // A code of no destination there, its picker left without a choice.
    QTest::keyClicks(QApplication::focusWidget(), u"003"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(s.records.size(), 1);   // the picker only
    EXPECT_EQ(firstDestination(), key(201));
    EXPECT_EQ(n.valueAt(0, n.fieldByName(u"BIKOU2"_s)).toString(), u"m"_s);
    if (g->indexWidget(g->currentIndex())) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    d->SetCloseChkFlg(false);
    d->hide();
}

TEST_F(NyukinWindows, CancelAsksOnlyWithLineChangesAndUsesUpTheNumber)
{
    {
        auto d = newSlip();
        // Kept to show below that the cancelled slip's number is not handed out again: with 5 here
        // the next one is 6.
        const int first = d->E_N_GROUP_ID->text().toInt();
        // A new slip's first line is still being inserted: the question comes.
        Msg::Script script;
        script.answer(Msg::Yes);
        d->A_CANCEL->trigger();
        // The recorded text has plain line feeds, so CRLF is converted before comparing.
        EXPECT_EQ(texts(script), QStringList{TF_nyukin_sub::cancelQuestionText().replace(u"\r\n"_s, u"\n"_s)});
        EXPECT_FALSE(d->isVisible());
        d.reset();
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_NYUKIN"_s).toInt(), 0);
        EXPECT_EQ(seikyu->newSlipNumber().toInt(), first + 1);
    }
    // An existing slip with only its header changed closes without a question.
    const QString no = slip(key(101), QDate(2011, 1, 10), {{"現金", 100}});
    seikyu->SetNGroupId(no);
    TF_nyukin_sub d(u"修正"_s);
    showActive(&d);
    EXPECT_EQ(d.E_CUST_CD->text(), u"C1"_s);
    EXPECT_EQ(d.E_NYUKIN_DATE->text(), u"2011/01/10"_s);
    d.E_M->setText(u"3"_s);
    // No answer is scripted; an unexpected question would show up in records.
    Msg::Script script;
    d.A_CANCEL->trigger();
    EXPECT_TRUE(script.records.isEmpty());
    EXPECT_FALSE(d.isVisible());
}

TEST_F(NyukinWindows, AConflictKeepsTheSlipOpenWithItsLines)
{
    const QString no = slip(key(101), QDate(2011, 1, 10), {{"現金", 100}, {"振込", 200}});
    seikyu->SetNGroupId(no);
    TF_nyukin_sub d(u"修正"_s);
    showActive(&d);
    // Changes the row behind the dialog, which still holds 100 as the old value, so saving its own
    // 120 meets a different row and conflicts.
    exec(u"UPDATE T_NYUKIN SET NYUKIN_TOTAL = 150 WHERE NYUKIN_TOTAL = 100"_s);
    ds::ClientDataSet &n = seikyu->CDS_NYUKIN;
    n.first();
    n.edit();
    n.fieldByName(u"NYUKIN_TOTAL"_s).setValue(120);
    // The post keeps the change in the dataset; the database is not touched until the commit.
    n.post();
    {
        Msg::Script script;
        script.answer(Msg::Ok);
        d.A_COMMIT->trigger();
        ASSERT_EQ(script.records.size(), 1);
        EXPECT_EQ(script.records[0].icon, Msg::IconError);
        EXPECT_EQ(script.records[0].text, TF_nyukin_sub::conflictText().replace(u"\r\n"_s, u"\n"_s));
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(n.recordCount(), 2);
    // A non-zero change count shows that the failed save did not drop the edit.
    EXPECT_GT(n.changeCount(), 0);
    // No log entry may remain from the refused save, or the log would report an edit that did not
    // take place.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '入金' AND LOG_STATE = '編集'"_s).toInt(), 0);
    // The close question's Yes with a failing save keeps it open too.
    {
        Msg::Script script;
        // Yes asks to save, which fails on the same conflict; Ok then answers the error message.
        script.answer(Msg::Yes).answer(Msg::Ok);
        d.close();
        EXPECT_TRUE(d.isVisible());
    }
}

TEST_F(NyukinWindows, ListConditionsPeriodDeleteAndReport)
{
    const QString a = slip(key(101), QDate(2011, 1, 5), {{"振込", 1000}, {"手数料", 440}});
    const QString b = slip(key(102), QDate(2011, 1, 31), {{"現金", 500}});
    // The third slip drawn, hence the literal number 3 in the expectations below; slips a and b
    // took 1 and 2 from a fresh generator.
    slip(QString(), QDate(2011, 1, 15), {{"相殺", 70}});
    // One day past the default period, so it appears once the period condition is off.
    slip(key(101), QDate(2011, 2, 1), {{"現金", 9}});

    TF_nyukin list;
    TF_nyukin_sql *c = list.Sql();
    EXPECT_TRUE(c->isUsed(TF_nyukin_sql::Period));
    EXPECT_EQ(c->E_S_DATE->text(), u"2011/01/01"_s);
    EXPECT_EQ(c->E_E_DATE->text(), u"2011/01/31"_s);
    // Runs the query again on each call, so a changed condition takes effect, and gives the listed
    // lines as number:kind in list order.
    auto rows = [&] {
        list.A_EXECSQLExecute();
        QStringList out;
        ds::ClientDataSet &l = DM_db_seikyu->CDS_Q_NYUKIN;
        for (l.first(); !l.eof(); l.next())
            out << l.fieldByName(u"N_GROUP_ID"_s).asString() + u':' + l.fieldByName(u"NYUKIN_KUBUN"_s).asString();
        return out;
    };
    // The lines come by payment date, 5, 15 and 31 January, with the two lines of slip a in the
    // order they were entered.
    EXPECT_EQ(rows(), (QStringList{a + u":振込"_s, a + u":手数料"_s, u"3:相殺"_s, b + u":現金"_s}));
    EXPECT_EQ(list.L_KIKAN->text(), u"2011/01/01(土) ～ 2011/01/31(月)"_s);
    // The total covers the listed lines: 1000 + 440 + 70 + 500 = 2,010.
    EXPECT_EQ(list.E_SUM_NYUKIN_TOTAL->text(), u"2,010"_s);

    // Client rows: an empty code with "でない" lists lines with a client, "である" those without;
    // an unknown code with "である" lists nothing.
    c->SetUsed(TF_nyukin_sql::Period, false);
    c->SetUsed(TF_nyukin_sql::Client, true);
    const ConditionDialog::Row &client = c->row(TF_nyukin_sql::Client);
    client.op->setCurrentText(ConditionOp::IsNot);
    // These are the two lines of a, the one of b and the February line.
    EXPECT_EQ(rows().size(), 4);
    client.op->setCurrentText(ConditionOp::Is);
    EXPECT_EQ(rows(), QStringList{u"3:相殺"_s});
    client.edit->setText(u"ZZ"_s);
    EXPECT_TRUE(rows().isEmpty());
    client.edit->setText(u"C1"_s);
    // C1 owns both lines of a and the February one.
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(list.L_KIKAN->text().isEmpty());

    // Delete the whole slip a (also its lines outside the conditions).
    DM_db_seikyu->CDS_Q_NYUKIN.first();
    {
        Msg::Script script;
        script.answer(Msg::Yes);
        list.A_DELETE->setEnabled(true);
        // The delete works on the slip of the current row, which is a's first line after first().
        list.A_DELETEExecute();
        ASSERT_EQ(script.records.size(), 1);
        EXPECT_EQ(script.records[0].text, TF_nyukin::deleteQuestionText(a).replace(u"\r\n"_s, u"\n"_s));
        EXPECT_TRUE(script.records[0].text.startsWith(u"No. "_s + a + u"　の入金伝票"_s));
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_NYUKIN WHERE N_GROUP_ID = '%1'"_s.arg(a)).toInt(), 0);
    // Of the three C1 lines listed before, the February one is left.
    EXPECT_EQ(DM_db_seikyu->CDS_Q_NYUKIN.recordCount(), 1);
}

TEST_F(NyukinWindows, ReportPutsTheTotalOnTheLineAfterTheLast)
{
    for (const int lines : {37, 38}) {
        SCOPED_TRACE(lines);
        // Removes the former round's slip, as the query below adds no condition of its own.
        exec(u"DELETE FROM T_NYUKIN"_s);
        QList<QPair<const char *, double>> l;
        for (int i = 0; i < lines; ++i) l << QPair<const char *, double>("振込", 100);
        slip(key(101), QDate(2011, 1, 5), l);
        ds::ClientDataSet &q = DM_db_seikyu->CDS_Q_NYUKIN;
        q.close();
        q.setCommandText(TF_nyukin::baseQuery() + u"ORDER BY N.NYUKIN_ID"_s);
        q.open();
        calls.clear();
        Msg::Script script;
        int pages = 0;
        script.dialog([&](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) pages = p->PageCount();
            return 0;
        });
        ASSERT_TRUE(TF_ap_seikyu::Run({.printName = u"入金一覧表"_s, .action = &TF_ap_seikyu::A_NYUKINExecute,
                                       .dataset = &q, .keyFields = {u"NYUKIN_ID"_s}}));
        const XlsCall *total = nullptr;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == u"**SYUBETSU"_s && c.value.toString() == u"合　　　計"_s) total = &c;
        ASSERT_TRUE(total);
        EXPECT_EQ(pages, lines == 37 ? 1 : 2);
        EXPECT_EQ(total->page, pages);
        EXPECT_EQ(total->row, lines == 37 ? 37 : 0);
        bool looked = false, sum = false, integer = false;
        for (const XlsCall &c : calls) {
            if (c.kind == XlsCall::Attr && c.name == u"**SYUBETSU"_s && c.code == 614 && c.value.toInt() == 22) looked = true;
            if (c.kind == XlsCall::CellValue && c.name == u"**NYUKIN"_s && c.row == total->row && c.page == total->page)
                sum = c.value.toDouble() == 100.0 * lines;
            // The slip number has to reach the cell as a whole number, not as text.
            if (c.kind == XlsCall::CellValue && c.name == u"**NO"_s) integer = c.value.typeId() == QMetaType::LongLong;
        }
        EXPECT_TRUE(looked);
        EXPECT_TRUE(sum);
        EXPECT_TRUE(integer);
    }
}


// A slip's total reads the same in the slip, in the printed list and in the
// list's export: a total of lines within the range is its number past ten
// digits too; a line stored past the range by an older version holds it.
TEST_F(NyukinWindows, TheTotalReadsAlikeInTheSlipThePrintedListAndTheExport)
{
    struct Case {
        QList<QPair<const char *, double>> lines;
        double olderLine;   // stored over the first line by an older version; 0: none
        const char *total;
    };
    // Two lines of 5,000,000,000 add up to eleven digits and are still shown in full. In the last
    // case the line of 100 is overwritten with 100,000,000,000 and the total shows as ###.
    const Case cases[] = {
        {{{"振込", 5000000000}, {"現金", 5000000000}}, 0, "10,000,000,000"},
        {{{"振込", 9999999999}, {"現金", 9999999999}}, 0, "19,999,999,998"},
        {{{"振込", 100}, {"現金", 200}}, 100000000000, "###"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        exec(u"DELETE FROM T_NYUKIN"_s);
        const QString no = slip(key(101), QDate(2011, 1, 5), c.lines);
        if (c.olderLine != 0)
            execAsOlderVersion(u"UPDATE T_NYUKIN SET NYUKIN_TOTAL = :A WHERE N_GROUP_ID = :N AND NYUKIN_KUBUN = '振込'"_s,
                               {{u"A"_s, c.olderLine}, {u"N"_s, no}});
        const QString total = QString::fromUtf8(c.total);
        {
            seikyu->SetNGroupId(no);
            TF_nyukin_sub d(u"修正"_s);
            showActive(&d);
            EXPECT_EQ(d.E_SUM_NYUKIN_TOTAL->text(), total);
            d.hide();
        }
        ds::ClientDataSet &q = DM_db_seikyu->CDS_Q_NYUKIN;
        q.close();
        q.setCommandText(TF_nyukin::baseQuery() + u"ORDER BY N.NYUKIN_ID"_s);
        q.open();
        calls.clear();
        Msg::Script script;
        script.dialog([](QDialog *) { return 0; });
        ASSERT_TRUE(TF_ap_seikyu::Run({.printName = u"入金一覧表"_s, .action = &TF_ap_seikyu::A_NYUKINExecute,
                                       .dataset = &q, .keyFields = {u"NYUKIN_ID"_s}}));
        // No row is -1, so if the total line is not found, printed stays empty and the comparison
        // fails.
        int totalRow = -1;
        for (const XlsCall &call : calls)
            if (call.kind == XlsCall::CellValue && call.name == u"**SYUBETSU"_s && call.value.toString() == u"合　　　計"_s)
                totalRow = call.row;
        // The page is not compared here, since two rows and the total fit on one page.
        QString printed;
        for (const XlsCall &call : calls)
            if (call.kind == XlsCall::CellValue && call.name == u"**NYUKIN"_s && call.row == totalRow)
                printed = xls::formatValue(call.value, u"#,##0"_s);
        EXPECT_EQ(printed, total);
        EXPECT_EQ(GridExport::excelValue(q.fieldByName(u"SUM_NYUKIN_TOTAL"_s)), total);
        q.close();
    }
}
}

TEST_F(NyukinWindows, TheModePanelKeepsItsWholeWordAtTheSmallestSize)
{
    auto d = newSlip();
    for (const QSize size : {QSize(900, 600), d->minimumSize()}) {
        d->resize(size);
        // Lets the layout apply the new size before the widths are read.
        QApplication::processEvents();
        EXPECT_GE(d->P_KUBUN->contentsRect().width(), d->P_KUBUN->fontMetrics().horizontalAdvance(u"新規"_s))
            << size.width();
        EXPECT_TRUE(d->P_KUBUN->isVisible());
        // Larger than the other texts, never a dot.
        EXPECT_GT(d->P_KUBUN->fontMetrics().height(), d->fontMetrics().height()) << size.width();
    }
    // Turned off because the new slip's pending line would bring up the question on close().
    d->SetCloseChkFlg(false);
    d->close();
}
