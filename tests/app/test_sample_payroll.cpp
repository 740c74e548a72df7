// The demonstration data of payroll: the weekly pay words and the January
// 2011 statements of the monthly, weekly and daily paid guards, listed by
// the statement list with its defaults at the sample date.
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo.h"
#include "payroll/TF_kyuyo_sql.h"
#include "payroll/TF_kyuyo_sub.h"
#include "ui/StatementGrid.h"
#include "support/WindowFixture.h"
#include "SampleFile.h"
#include "ui/MainLink.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Drives the payroll list and the statement editor on demonstration data, and checks the stored
// rows behind them by SQL. SetUp() opens the database and the lookup masters before it makes the
// payroll module, then puts the main window on the sample date. The windows take no module as
// argument; the tests watch what they do through the datasets of the shared kyuyo module. That
// module must therefore exist before a window is built and outlive it.
class SamplePayroll : public WindowFixture {
protected:
    // The main window is requested because SetUp() sets the sample flag and date on it.
    SamplePayroll() : WindowFixture(u"samplepayroll"_s, {.connect = false, .mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->SQLC_DB.setDatabase(samplePath());
        dm->SQLC_DB.open();
        ASSERT_TRUE(lookup->Master_Open());
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
    }
    void TearDown() override
    {
        // The window goes before the module whose datasets it shows, and both go before the base
        // class takes down the connection.
        listWindow.reset();
        kyuyo.reset();
        WindowFixture::TearDown();
    }
    static QString samplePath() { return sampleFile(u"PAYROLL"_s); }

    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TF_kyuyo> listWindow;
};

TEST_F(SamplePayroll, TheListShowsEveryPayTypesStatementsOfJanuary)
{
    // Joining with || gives NULL as soon as one part is NULL, so a single comparison covers all
    // three columns. The words mean a week closing on Friday and paid on Monday of the following
    // week, which the last check of this test applies to the statements. In Firebird, weekday 6 is
    // Saturday and 5 is Friday: 8 to 14 January 2011 is paid on the 14th plus 3 days, Monday the
    // 17th.
    EXPECT_EQ(scalar(u"SELECT K_SHIMEBI_SYU || SHIKYUBI_SYU || SHIKYU_SYU FROM T_KAISYA"_s).toString(), u"金月翌週"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO WHERE LOCK_FLG = '1'"_s).toInt(), 0);
    Msg::Script s;
    bool defaults = false;
    // The defaults are read before A_COMMIT is triggered, while the dialog still holds what it
    // offered. The handler only notes the result; it is checked after the wait below.
    s.dialog([&defaults](QDialog *d) {
        auto *c = qobject_cast<TF_kyuyo_sql *>(d);
        defaults = c->E_Y->value() == 2011 && c->E_M->value() == 1
                   && c->row(TF_kyuyo_sql::PeriodRow).edit->text() == u"2011/01/01"_s
                   && c->row(TF_kyuyo_sql::PeriodRow).edit2->text() == u"2011/01/31"_s
                   && c->row(TF_kyuyo_sql::PayDayRow).edit->text() == u"2011/02/25"_s;
        c->A_COMMIT->trigger();
        return c->result();
    });
    listWindow = std::make_unique<TF_kyuyo>();
    showActive(listWindow.get());
    // The dialog may come after the window is shown, so the test waits until the script has
    // recorded it before it reads the list.
    ASSERT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
    EXPECT_TRUE(defaults);
    EXPECT_EQ(listWindow->L_KIKAN->text(), u"【2011年1月】"_s);
    ds::ClientDataSet &l = kyuyo->CDS_Q_KYUYO;
    QMap<QString, int> perType;
    int issued = 0;
    // Reads by visible position, so only rows the list shows are counted.
    for (int pos = 0; pos < l.visibleRowCount(); ++pos) {
        ++perType[l.valueAt(pos, l.fieldByName(u"SHIKYU_KUBUN"_s)).toString()];
        if (l.valueAt(pos, l.fieldByName(u"SUMI_FLG"_s)).toString() == u"発行"_s) ++issued;
    }
    // Statements with no SHIKYU_KUBUN arrive under the empty key and are counted together with the
    // monthly paid.
    EXPECT_GE(perType.value(QString()) + perType.value(u"月払い"_s), 2);
    EXPECT_GE(perType.value(u"週払い"_s), 2);
    EXPECT_GE(perType.value(u"日払い"_s), 2);
    // Together with the next check this asks for a mixed list: at least one statement issued and
    // at least one not.
    EXPECT_GT(issued, 0);
    EXPECT_LT(issued, l.visibleRowCount());
    // The weekly statements: Saturday to Friday, paid on the Monday after.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO K JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID"
                     " WHERE S.SHIKYU_KUBUN = '週払い' AND (EXTRACT(WEEKDAY FROM K.S_DATE) <> 6"
                     " OR EXTRACT(WEEKDAY FROM K.E_DATE) <> 5 OR K.HAKKO_DATE <> K.E_DATE + 3)"_s).toInt(), 0);
}

TEST_F(SamplePayroll, TheCsvColumnListNamesItemsTheWizardOffers)
{
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST"_s).toInt(), 12);
    // Every statement column has its catalogue item; the allowance and deduction their types.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST C WHERE C.KUBUN = '給与データ' AND NOT EXISTS"
                     " (SELECT 1 FROM T_KYUYO_NAME_LIST N WHERE N.FIELD_NAME = C.FIELD_NAME)"_s).toInt(), 0);
    // Rows of the other kinds keep their id in TEATE_ID, whether it belongs to T_TEATE or to
    // T_KOJO, so both tables are searched. EXISTS counts a row once even if its id occurs in both.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST C WHERE C.KUBUN <> '給与データ' AND EXISTS"
                     " (SELECT 1 FROM T_TEATE T WHERE T.TEATE_ID = C.TEATE_ID UNION ALL"
                     " SELECT 1 FROM T_KOJO K WHERE K.KOJO_ID = C.TEATE_ID)"_s).toInt(), 2);
}

}

// A weekly paid guard's statement with overtime and a monthly allowance
// counted for overtime, typed with keys and left open for the summary page:
// the overtime and totals the window shows are the ones 登録 stores.
TEST_F(SamplePayroll, AMonthlyAllowanceTypedMovesTheOvertimeShownAsItIsStored)
{
    // A weekly paid guard's latest statement (guards paid weekly have several a month).
    const QString id = scalar(u"SELECT FIRST 1 KYUYO_ID FROM T_KYUYO WHERE SYAIN_ID IN"
                              " (SELECT SYAIN_ID FROM T_KYUYO GROUP BY SYAIN_ID HAVING COUNT(*) BETWEEN 2 AND 4)"
                              " ORDER BY S_DATE DESC, KYUYO_ID"_s)
                           .toString();
    const QString counted = scalar(u"SELECT FIRST 1 TEATE_CD FROM T_TEATE WHERE KIKAN_KUBUN = '月別' AND CHINGIN_KUBUN = '対象'"_s).toString();
    // These are preconditions: without overtime hours or an allowance that counts for overtime,
    // typing the amount could not move the overtime pay.
    ASSERT_FALSE(id.isEmpty());
    ASSERT_FALSE(counted.isEmpty());
    ASSERT_GT(scalar(u"SELECT SUM(ZANGYO_JIKAN) FROM T_KYUYO_MEISAI WHERE KYUYO_ID = '%1'"_s.arg(id)).toDouble(), 0.0);
    kyuyo->KYUYO_OPEN(id, u"編集"_s, QString(), QDate(), QDate(), 0, 0);
    auto *w = new TF_kyuyo_sub;
    // Owned locally, so the editor is destroyed at the end of the test body, before TearDown()
    // releases the module.
    const std::unique_ptr<TF_kyuyo_sub> owned(w);
    w->SetMode(EditDialog::Mode::Edit);
    showActive(w);
    // ZANGYO_KIN has to stay first, because shown.at(0) is compared with the earlier overtime
    // below.
    const QStringList fields{u"ZANGYO_KIN"_s, u"SHIKYU_KEI"_s, u"SASHIHIKI_KEI"_s, u"TSUKI_TEATE_TOTAL"_s};
    const double overtimeBefore = kyuyo->CDS_KYUYO.fieldByName(u"ZANGYO_KIN"_s).asFloat();
    w->PageControl1->setCurrentIndex(2);
    StatementGrid *g = w->RxDBGrid3;
    ds::ClientDataSet &m = kyuyo->CDS_TSUKI_TEATE;
    g->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->hasFocus(); }));
    // Moves down past the last row until the grid begins a new one. The limit keeps the loop from
    // running forever: with three rows, at most five presses.
    for (int i = 0; i <= m.visibleRowCount() + 1 && m.state() != ds::DataSetState::Insert; ++i) QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(m.state(), ds::DataSetState::Insert);
    g->setCurrentIndex(g->model()->index(g->currentIndex().row(), g->ColumnOf(u"TEATE_ID"_s)));
    // The first character goes to the grid and opens the cell's editor, which then has the focus
    // and receives the rest. A code of one character leaves nothing more to type.
    QTest::keyClicks(g, counted.left(1));
    QTest::keyClicks(QApplication::focusWidget(), counted.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    g->setCurrentIndex(g->model()->index(g->currentIndex().row(), g->ColumnOf(u"KINGAKU"_s)));
    QTest::keyClicks(g, u"9"_s);
    // The amount is now 999999999. No Return follows, so the value is still only in the open
    // editor when the tab is clicked.
    QTest::keyClicks(QApplication::focusWidget(), u"99999999"_s);
    // The summary page, by its tab, with the amount's cell still open.
    QTabBar *tabs = w->PageControl1->tabBar();
    // A real mouse click, not setCurrentIndex(), so that the open cell is left the way a user
    // leaves it.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_EQ(w->PageControl1->currentIndex(), 0);
    QList<double> shown;
    // Taken before saving, so these are the figures on display and not ones recalculated by the
    // commit.
    for (const QString &f : fields) shown << kyuyo->CDS_KYUYO.fieldByName(f).asFloat();
    EXPECT_GT(shown.at(0), overtimeBefore + 1000000.0);
    Msg::Script s;
    w->A_COMMIT->trigger();
    // The window closes only after a successful save; otherwise the first recorded message
    // explains the failure.
    EXPECT_FALSE(w->isVisible()) << s.records.value(0).text.toStdString();
    QList<double> stored;
    for (const QString &f : fields)
        stored << scalar(u"SELECT %1 FROM T_KYUYO WHERE KYUYO_ID = '%2'"_s.arg(f, id)).toDouble();
    // Compared without tolerance, so a difference in rounding between display and storage also
    // fails.
    EXPECT_EQ(stored, shown);
}
