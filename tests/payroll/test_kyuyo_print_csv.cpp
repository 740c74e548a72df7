// The statement print selection (marks, counts, the allowance tick, the
// labels' source) and the payroll CSV wizard: its page checks, the column
// list's moves and save, and the file's cells byte for byte.
#include "core/text/Cp932.h"
#include "payroll/StatementPrints.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_ap_kyuyo.h"
#include "payroll/TF_kyuyo.h"
#include "payroll/TF_kyuyo_csv.h"
#include "payroll/TF_kyuyo_print.h"
#include "payroll/TF_kyuyo_sql.h"
#include "support/WindowFixture.h"
#include "ui/MarkPickGrids.h"
#include "ui/TF_label.h"
#include "ui/TF_preview_vb.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

// Keys are told apart by number range: 1 is the section, 11 to 13 allowance types, 21 and 22
// deduction types, 401 to 412 guards, 701 up day lines, 801 up allowance and deduction lines, 901
// to 912 statements. A new row needs a free number, as the ranges are all that keeps the keys
// distinct.
QString key(int n) { return TDM_db_m::formatKey(n); }
QVariant at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Twelve guards (kana あ.. in order, G1 in A1, with an address) with one
// statement each for January 2011; allowance types TD (日別), TM (月別),
// TN (no period kind), deduction types K1 and K2.
class KyuyoPrintCsv : public WindowFixture {
protected:
    // The main window is asked for because TearDown reaches into its MDI area.
    KyuyoPrintCsv() : WindowFixture(u"kyuyoprintcsv"_s, {.mainWindow = true}) {}

    inline static const QString TD = key(11), TM = key(12), TN = key(13), K1 = key(21), K2 = key(22);
    static QString guard(int i) { return key(400 + i); }
    static QString statementKey(int i) { return key(900 + i); }

    // The rows go in before Master_Open, so whatever that call loads already includes them. The
    // payroll module is built first, on the data module the base fixture set up, which is why the
    // base SetUp has to run before everything else.
    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A1', '本社')"_s.arg(key(1)));
        static const char *kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し"};
        // Everything about a guard follows from the number i. For i = 2 the code is G02, the name
        // 隊員2, the kana い, and the statement has key 902 and number 102, so the tests can work out
        // an expected key or number from a row position.
        for (int i = 1; i <= 12; ++i) {
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, SHIKYU_KUBUN,"
                 " KYUYO_CODE, YUBIN, ADDRESS1, ADDRESS2) VALUES (:ID, :CD, :N, :K, :A, '月払い', :KC, '100-0001', '東京都', '千代田区')"_s,
                 {{u"ID"_s, guard(i)}, {u"CD"_s, u"G%1"_s.arg(i, 2, 10, QLatin1Char('0'))}, {u"N"_s, u"隊員%1"_s.arg(i)},
                  {u"K"_s, QString::fromUtf8(kana[i - 1])}, {u"A"_s, key(1)}, {u"KC"_s, u"P%1"_s.arg(i)}});
            exec(u"INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, KYUYO_Y, KYUYO_M, HAKKO_DATE, SYAIN_ID, SYOZOKU_ID, KIHON_HOU,"
                 " S_DATE, E_DATE, SHIKYU_KEI, KAZEI_KEI, SASHIHIKI_KEI) VALUES (:ID, :NO, 2011, 1, :H, :G, :A, '月給',"
                 " :S, :E, 1000, 1000, 1000)"_s,
                 {{u"ID"_s, statementKey(i)}, {u"NO"_s, QString::number(100 + i)}, {u"H"_s, at(2011, 2, 25)},
                  {u"G"_s, guard(i)}, {u"A"_s, key(1)}, {u"S"_s, at(2011, 1, 1)}, {u"E"_s, at(2011, 1, 31)}});
        }
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', 'TD', '日当', '日別')"_s.arg(TD));
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', 'TM', '役職手当', '月別')"_s.arg(TM));
        // KIKAN_KUBUN is left out and so stays null. This is the type that
        // ColumnListMovesSwapValuesAndCancelLeavesTheTableAlone expects to miss in the offered
        // items.
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME) VALUES ('%1', 'TN', '未分類')"_s.arg(TN));
        exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('%1', 'K1', '寮費')"_s.arg(K1));
        exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('%1', 'K2', '親睦会費')"_s.arg(K2));
        ASSERT_TRUE(lookup->Master_Open());
    }
    // The order runs against SetUp: child windows first, then the list window, then the payroll
    // module the windows work on, and the base fixture last because the module holds on to its
    // data module. subWindowList returns a list by value, so deleting the windows inside the loop
    // does not disturb the iteration.
    void TearDown() override
    {
        for (QMdiSubWindow *sub : main->MdiArea()->subWindowList()) delete sub;
        listWindow.reset();
        kyuyo.reset();
        WindowFixture::TearDown();
    }

    // The list of January 2011, searched through its condition dialog.
    TF_kyuyo &openList()
    {
        // The answer to the condition dialog is queued before the window exists, since the dialog
        // comes up by itself once the list window is active. A dialog of another class is
        // rejected, so a wrong window shows up as a failed search and not as a null pointer.
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *c = qobject_cast<TF_kyuyo_sql *>(d);
            if (!c) return int(QDialog::Rejected);
            c->E_Y->setValue(2011);
            c->E_M->setValue(1);
            c->A_COMMIT->trigger();
            return c->result();
        });
        listWindow = std::make_unique<TF_kyuyo>();
        showActive(listWindow.get());
        // The dialog opens from the event loop, so the wait lasts until the script has recorded
        // something, for 3 seconds at most. The script is local to this helper and must outlive
        // that moment.
        EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
        return *listWindow;
    }
    static QStringList keysOf(ds::ClientDataSet &d, const char *field = "KYUYO_ID")
    {
        // Rows are read by position among the visible ones, so a filter or a kana tab counts, and
        // no cursor call is made on the way.
        QStringList out;
        for (int pos = 0; pos < d.visibleRowCount(); ++pos) out << d.valueAt(pos, d.fieldByName(QLatin1String(field))).toString();
        return out;
    }

    // A day line of statement 1.
    void dayLine(int n, const QVariant &kind, double hours, double overtime = 0, double over60 = 0)
    {
        // The number n serves twice, as the day of January and as part of the line's key, so it
        // must lie between 1 and 31 and be used once per test. Overtime of 0 is stored as null,
        // which lets the sums meet empty fields.
        exec(u"INSERT INTO T_KYUYO_MEISAI (K_MEISAI_ID, KYUYO_ID, MEISAI_DATE, NISSU_KUBUN, KIHON_JIKAN, ZANGYO_JIKAN,"
             " ZANGYO60_JIKAN) VALUES (:ID, :K, :D, :N, :H, :Z, :Z6)"_s,
             {{u"ID"_s, key(700 + n)}, {u"K"_s, statementKey(1)}, {u"D"_s, at(2011, 1, n)}, {u"N"_s, kind}, {u"H"_s, hours},
              {u"Z"_s, overtime ? QVariant(overtime) : QVariant()}, {u"Z6"_s, over60 ? QVariant(over60) : QVariant()}});
    }

    // Offers an item of page 2 (by FIELD_NAME, or by NAME_ID and group) and appends it.
    static void choose(TF_kyuyo_csv &w, const QString &fieldOrId, const QString &kubun = u"給与データ"_s)
    {
        // A_APPEND takes the current row of the offered items, so the loop stops on the match and
        // triggers it there. It returns at once because appending takes the row out of the dataset
        // being walked. Statement items are found by FIELD_NAME; allowances and deductions need
        // the group as well as the key.
        ds::ClientDataSet &names = DM_db_kyuyo->CDS_KYUYO_NAME_LIST;
        for (names.first(); !names.eof(); names.next()) {
            const bool hit = kubun == u"給与データ"_s ? names.fieldByName(u"FIELD_NAME"_s).asString() == fieldOrId
                                                     : names.fieldByName(u"NAME_ID"_s).asString() == fieldOrId
                                                           && names.fieldByName(u"KUBUN"_s).asString() == kubun;
            if (hit) {
                w.A_APPEND->trigger();
                return;
            }
        }
        // The failure is recorded without ending the test, so a missing item also shows later as a
        // missing column.
        ADD_FAILURE() << "not offered: " << fieldOrId.toStdString();
    }
    static QStringList chosen(const char *field = "DISP_NAME")
    {
        // This walks the real cursor and leaves it past the last row. A test that goes on to move
        // or delete a column has to position the list again first.
        QStringList out;
        ds::ClientDataSet &l = DM_db_kyuyo->CDS_KYUYO_CSV_LIST;
        for (l.first(); !l.eof(); l.next()) out << l.fieldByName(QLatin1String(field)).asString();
        return out;
    }
    // Marks the statements of these rows (from 1) on page 1.
    static void mark(MarkPickGrids &g, std::initializer_list<int> rows)
    {
        // Toggle flips the mark, so a row named twice, or one already marked, ends up unmarked.
        // The rows are handled in the order given, which lets a test mark them out of list order.
        for (int r : rows) {
            g.List().moveTo(r);
            g.Toggle();
        }
    }
    QString csvPath() const { return dir.filePath(u"out.csv"_s); }
    QString fileText() const
    {
        // The bytes are read without text translation, so the line ends reach the comparison as
        // they stand in the file.
        QFile f(csvPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return cp932::decode(f.readAll());
    }

    // The module is declared before the window, so even without TearDown the window would be
    // destroyed first.
    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TF_kyuyo> listWindow;
};

TEST_F(KyuyoPrintCsv, SelectionCountsMarksAndRefusesAnEmptyChoice)
{
    TF_kyuyo &list = openList();
    TF_kyuyo_print pick(list);
    Msg::Script script;
    // The callback stands in for the user while Msg::Exec runs the dialog, so all clicks and
    // checks on the open window belong in here.
    script.dialog([&](QDialog *d) {
        d->show();
        EXPECT_EQ(pick.L_SU->text(), u"0 / 12"_s);
        pick.BB_ALL_ON->click();
        EXPECT_EQ(pick.L_SU->text(), u"12 / 12"_s);
        // With all 12 marked, one toggle on row 3 takes the count to 11, and the cursor has to
        // stay on that row.
        pick.List().moveTo(3);
        pick.A_SELECT->trigger();
        EXPECT_EQ(pick.L_SU->text(), u"11 / 12"_s);
        EXPECT_EQ(pick.List().recNo(), 3);
        pick.BB_ALL_OFF->click();
        EXPECT_EQ(pick.L_SU->text(), u"0 / 12"_s);
        // OK with nothing chosen: the warning, the window stays.
        pick.BB_OK->click();
        EXPECT_FALSE(pick.OkFlg);
        EXPECT_TRUE(pick.isVisible());
        // The rows are marked 5 first and 2 second, so the check on ChosenKeys can tell list order
        // from the order of marking.
        mark(*pick.Grids, {5, 2});
        pick.BB_OK->click();
        EXPECT_TRUE(pick.OkFlg);
        return int(QDialog::Accepted);
    });
    // The answer is queued before Exec because the warning appears while the callback is still
    // running.
    script.answer(Msg::Ok);
    Msg::Exec(&pick);
    // The script records the dialog under its class name and the warning under its text, in the
    // order they opened. A second warning on the later OK would make this list longer.
    ASSERT_EQ(texts(script), (QStringList{u"TF_kyuyo_print"_s, TF_kyuyo_print::nothingMarkedText()}));
    EXPECT_EQ(script.records.last().icon, Msg::IconWarning);
    // The chosen keys in the list's order; the filter is off again.
    EXPECT_EQ(pick.ChosenKeys(), (QStringList{statementKey(2), statementKey(5)}));
    EXPECT_EQ(pick.List().recordCount(), 12);
}

TEST_F(KyuyoPrintCsv, SelectionListsWhatTheListShowsWithItsHourSums)
{
    // The null HAYADE_JIKAN must not turn the overtime sum into null: it stays 2.5. The lateness
    // sum is 0.25 + 1 = 1.25. The update comes before openList so that the search reads these
    // values.
    exec(u"UPDATE T_KYUYO SET HAYADE_JIKAN = NULL, ZANGYO_JIKAN = 2.5, CHIKOKU_JIKAN = 0.25, SOTAI_JIKAN = 1"
         " WHERE KYUYO_ID = '%1'"_s.arg(statementKey(1)));
    TF_kyuyo &list = openList();
    // A kana tab narrows the list; the selection shows the same rows in the same order.
    list.TC_KANA->setCurrentIndex(2);
    const QStringList listed = keysOf(kyuyo->CDS_Q_KYUYO);
    // These two checks keep the comparison meaningful: the tab has to leave some rows, but fewer
    // than the 12 of the full list.
    ASSERT_FALSE(listed.isEmpty());
    ASSERT_LT(listed.size(), 12);
    TF_kyuyo_print pick(list);
    pick.show();
    EXPECT_EQ(keysOf(pick.List()), listed);
    EXPECT_EQ(pick.L_SU->text(), u"0 / %1"_s.arg(listed.size()));

    // Back on the first tab, statement 1 must be listed again, or the locate below ends the test.
    list.TC_KANA->setCurrentIndex(0);
    TF_kyuyo_print all(list);
    all.show();
    ASSERT_TRUE(all.List().locate(u"KYUYO_ID"_s, statementKey(1)));
    EXPECT_DOUBLE_EQ(all.List().fieldByName(u"FUTSU_ZANGYO_JIKAN"_s).asFloat(), 2.5);
    EXPECT_DOUBLE_EQ(all.List().fieldByName(u"CHIKOKU_SOTAI_JIKAN"_s).asFloat(), 1.25);
    EXPECT_EQ(all.List().fieldByName(u"ADDRESS2"_s).asString(), u"千代田区"_s);
}

TEST_F(KyuyoPrintCsv, AllowanceTickIsKeptUnderTheWindowsKey)
{
    // Each window lives in its own block, so the first is destroyed before the second is built and
    // the tick can only have come through the stored setting.
    TF_kyuyo &list = openList();
    {
        TF_kyuyo_print pick(list);
        EXPECT_TRUE(pick.CB_TEATE->isChecked());
        pick.CB_TEATE->setChecked(false);
    }
    // This local hides the key() helper for the rest of the test.
    QString key;
    {
        TF_kyuyo_print pick(list);
        EXPECT_FALSE(pick.CB_TEATE->isChecked());
        key = pick.SettingsKey().key();
    }
    EXPECT_EQ(Registry(key).ReadString(u"TEATE"_s), u"False"_s);
    Registry(key).WriteString(u"TEATE"_s, u"no"_s);
    // Anything but "False" ticks it.
    TF_kyuyo_print pick(list);
    EXPECT_TRUE(pick.CB_TEATE->isChecked());
}

TEST_F(KyuyoPrintCsv, ListEnablesTheSelectionPrintsAndLabelsAddressTheMarkedGuards)
{
    TF_kyuyo &list = openList();
    EXPECT_TRUE(list.A_P_LABEL->isEnabled());
    EXPECT_TRUE(list.A_CSV_WIZARD->isEnabled());
    // The statement print is off until a print is registered; then it gets the marked keys.
    const payroll::StatementPrint registered = payroll::statementPrint();
    EXPECT_TRUE(registered);
    payroll::setStatementPrint({});
    list.RecordCountCheck();
    EXPECT_FALSE(list.A_P_KINMUJISSEKI->isEnabled());
    QStringList printed;
    bool withAllowances = false;
    payroll::setStatementPrint([&](const QStringList &keys, bool teate, QWidget *) {
        printed = keys;
        withAllowances = teate;
    });
    // The action's state is refreshed by this call, not by the registration itself.
    list.RecordCountCheck();
    ASSERT_TRUE(list.A_P_KINMUJISSEKI->isEnabled());
    Msg::Script script;
    script.dialog([](QDialog *d) {
        auto *pick = qobject_cast<TF_kyuyo_print *>(d);
        d->show();
        // Row 4 is statement key 904, and the allowance tick is left as the window opened it,
        // which is why withAllowances is expected true.
        mark(*pick->Grids, {4});
        pick->A_OKExecute();
        return d->result();
    });
    list.A_P_KINMUJISSEKI->trigger();
    payroll::setStatementPrint(registered);
    EXPECT_EQ(printed, QStringList{statementKey(4)});
    EXPECT_TRUE(withAllowances);

    // Labels: the selection, the sheet with every row and no choice of one,
    // then one label per chosen statement, addressed with "様".
    QStringList names;
    // Three callbacks are queued for one trigger, and they are used up in this order: selection,
    // label sheet, preview.
    script.dialog([](QDialog *d) {
        auto *pick = qobject_cast<TF_kyuyo_print *>(d);
        d->show();
        mark(*pick->Grids, {2, 5});
        pick->A_OKExecute();
        return d->result();
    });
    script.dialog([](QDialog *d) {
        auto *sheet = qobject_cast<TF_label *>(d);
        EXPECT_TRUE(sheet->RB_ALL->isChecked());
        EXPECT_FALSE(sheet->RB_SELECT->isEnabled());
        sheet->BB_OK->click();
        return d->result();
    });
    script.dialog([&names](QDialog *d) {
        auto *p = qobject_cast<TF_preview_vb *>(d);
        if (!p) return 0;
        // The addressee is the last text run of a label's box, so only that run is taken. Empty
        // boxes are skipped, which leaves one name for each label printed.
        for (const auto &box : p->XlsReport1.pageData(1).textBoxes)
            if (!box.runs.isEmpty()) names << box.runs.last().text.trimmed();
        return 0;
    });
    list.A_P_LABEL->trigger();
    // A dialog that failed to open would leave its callback unused and be caught here.
    EXPECT_TRUE(script.allUsed());
    EXPECT_EQ(names, (QStringList{u"隊員2　様"_s, u"隊員5　様"_s}));
}

TEST_F(KyuyoPrintCsv, ChosenStatementsPrintTheirWorkResultsStatementsInOnePreview)
{
    TF_kyuyo &list = openList();
    ASSERT_TRUE(list.A_P_KINMUJISSEKI->isEnabled());
    QStringList statements;
    QList<XlsCall> calls;
    // The recorder collects each call made to the report engine, so the test can check what was
    // printed without reading the preview's pictures.
    ReportOptions::use({.programFolder = QStringLiteral(PROGRAM_FOLDER),
                        .recorder = [&calls](const XlsCall &c) { calls.append(c); }});
    Msg::Script script;
    script.dialog([](QDialog *d) {
        auto *pick = qobject_cast<TF_kyuyo_print *>(d);
        d->show();
        // The tick is cleared so that the absence of allowance statement pages can be checked
        // below.
        pick->CB_TEATE->setChecked(false);
        mark(*pick->Grids, {2, 5});
        pick->A_OKExecute();
        return d->result();
    });
    bool previewed = false;
    script.dialog([&previewed](QDialog *d) {
        previewed = qobject_cast<TF_preview_vb *>(d) != nullptr;
        return 0;
    });
    list.A_P_KINMUJISSEKI->trigger();
    // The options are reset before the test ends because the recorder refers to the local list of
    // calls.
    ReportOptions::use({});
    EXPECT_TRUE(previewed);
    // The statement number cell is filled once per printed statement, so the number of these calls
    // is the number of statements.
    for (const XlsCall &c : calls)
        if (c.kind == XlsCall::CellValue && c.name == u"**KYUYO_NO"_s) statements << c.value.toString();
    // One work results statement for each chosen one, in the list's order, and no allowance statement.
    ASSERT_EQ(statements.size(), 2);
    // Rows 2 and 5 carry the numbers 102 and 105. The cell may hold more than the number, hence
    // contains and not equality.
    EXPECT_TRUE(statements[0].contains(u"102"_s)) << statements[0].toStdString();
    EXPECT_TRUE(statements[1].contains(u"105"_s)) << statements[1].toStdString();
    for (const XlsCall &c : calls)
        if (c.kind == XlsCall::PageAdd) EXPECT_FALSE(c.name.startsWith(u"手当明細書"_s)) << c.name.toStdString();
    // The list is back on a row and nothing was left open.
    EXPECT_FALSE(DM_db_kyuyo->CDS_KYUYO.isActive());
    EXPECT_TRUE(list.list().isActive());
}

TEST_F(KyuyoPrintCsv, WizardChecksEachPageBeforeGoingOn)
{
    TF_kyuyo &list = openList();
    TF_kyuyo_csv w(list);
    w.show();
    // The path is emptied so that page 3 meets a missing path whatever the wizard filled in by
    // itself.
    w.E_PATH->clear();
    {
        // Each step has its own script, so its records hold the messages of that step alone.
        Msg::Script s;
        s.answer(Msg::Ok);
        w.BB_NEXT->click();
        EXPECT_EQ(texts(s), QStringList{TF_kyuyo_csv::noStatementText()});
        EXPECT_EQ(w.Page(), 1);
    }
    mark(*w.Statements, {1});
    w.BB_NEXT->click();
    ASSERT_EQ(w.Page(), 2);
    EXPECT_TRUE(w.BB_BACK->isEnabled());
    {
        Msg::Script s;
        s.answer(Msg::Ok);
        w.BB_NEXT->click();
        EXPECT_EQ(texts(s), QStringList{TF_kyuyo_csv::noItemText()});
        EXPECT_EQ(w.Page(), 2);
    }
    choose(w, u"KYUYO_NO"_s);
    w.BB_NEXT->click();
    ASSERT_EQ(w.Page(), 3);
    EXPECT_EQ(w.BB_NEXT->text(), u"作成"_s);
    {
        Msg::Script s;
        s.answer(Msg::Ok);
        w.BB_NEXT->click();
        EXPECT_EQ(texts(s), QStringList{TF_kyuyo_csv::noPathText()});
    }
    // A file with known content is put in place to bring up the overwrite question; after the
    // answer No it must still read "old".
    QFile existing(csvPath());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    w.E_PATH->setText(csvPath());
    {
        Msg::Script s;
        s.answer(Msg::No);
        w.BB_NEXT->click();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, csvPath() + u"　は既に存在します。\n\n上書きしますか？"_s);
        EXPECT_EQ(w.Page(), 3);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(fileText(), u"old"_s);
    }
    // Back keeps the choices; Esc does not close the wizard.
    w.BB_BACK->click();
    w.BB_BACK->click();
    EXPECT_EQ(w.Page(), 1);
    EXPECT_FALSE(w.BB_BACK->isEnabled());
    EXPECT_EQ(w.Statements->SelCount, 1);
    EXPECT_EQ(chosen(), QStringList{u"給与No"_s});
    // A QDialog closes on Escape by default, so this holds the wizard to its own handling of the
    // key.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(KyuyoPrintCsv, ColumnListMovesSwapValuesAndCancelLeavesTheTableAlone)
{
    TF_kyuyo &list = openList();
    {
        TF_kyuyo_csv w(list);
        w.show();
        choose(w, u"KYUYO_NO"_s);
        choose(w, u"SYAIN_NAME"_s);
        choose(w, TD, u"日別手当データ"_s);
        // The type without a period kind is in neither allowance group.
        ds::ClientDataSet &names = kyuyo->CDS_KYUYO_NAME_LIST;
        EXPECT_FALSE(keysOf(names, "NAME_ID").contains(TN));
        // The row keys are noted before any move. They must stay in place afterwards, because a
        // move swaps the other values between two rows and leaves CSV_ID alone.
        const QStringList keys = chosen("CSV_ID");
        ds::ClientDataSet &l = kyuyo->CDS_KYUYO_CSV_LIST;
        // Up on the first row and Down on the last must change nothing.
        l.first();
        w.A_UPExecute();
        l.last();
        w.A_DOWNExecute();
        EXPECT_EQ(chosen(), (QStringList{u"給与No"_s, u"隊員"_s, u"日当"_s}));
        // Moving row 3 up exchanges 隊員 and 日当, and the cursor follows the moved column to row 2.
        // TEATE_ID has to travel with the name, or the column would print another item's figures.
        l.moveTo(3);
        w.A_UPExecute();
        EXPECT_EQ(l.recNo(), 2);
        EXPECT_EQ(chosen(), (QStringList{u"給与No"_s, u"日当"_s, u"隊員"_s}));
        EXPECT_EQ(chosen("TEATE_ID"), (QStringList{QString(), TD, QString()}));
        EXPECT_EQ(chosen("CSV_ID"), keys);
        // "<" offers the item again; ">>" appends the rest in the available order.
        const int offered = names.recordCount();
        // Row 2 now holds 日当. Deleting it leaves 給与No and 隊員, so the first item appended by ">>"
        // lands in third place.
        l.moveTo(2);
        w.A_DELETEExecute();
        EXPECT_EQ(names.recordCount(), offered + 1);
        w.A_APPEND_ALLExecute();
        EXPECT_EQ(names.recordCount(), 0);
        EXPECT_EQ(chosen().mid(0, 3), (QStringList{u"給与No"_s, u"隊員"_s, u"給与ID"_s}));
        w.BB_CANCEL->click();
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST"_s).toInt(), 0);
}

TEST_F(KyuyoPrintCsv, FileCellsDayKindsAndSums)
{
    // The note holds a quote and two line breaks. In the file the quote is doubled and the breaks
    // are dropped, giving a""bcd, so a statement stays on one line. The negative reduction shows
    // the effect of the sign option.
    exec(u"UPDATE T_KYUYO SET CHIKOKU_KIN = -1500, KAZEI_KEI = 28292.5, SHIKYU_KEI = 33593,"
         " BIKOU2 = :B WHERE KYUYO_ID = :K"_s,
         {{u"B"_s, u"a\"b\r\nc\r\nd"_s}, {u"K"_s, statementKey(1)}});
    // An empty date is written "0", while an empty note in the same statement is written as an
    // empty cell.
    exec(u"UPDATE T_KYUYO SET HAKKO_DATE = NULL WHERE KYUYO_ID = '%1'"_s.arg(statementKey(2)));
    // The lines give these sums: 日勤 8 + 7.5 = 15.5, night overtime 1 + 0.5 = 1.5, 研修 4, and 6 for
    // the line without a kind. GA_KIHON_JIKAN is 29, which is all the hours, 33, less the 4 of 研修.
    dayLine(1, u"日勤"_s, 8);
    dayLine(2, u"日勤"_s, 7.5);
    dayLine(3, u"夜勤"_s, 7.5, 1, 0.5);
    dayLine(4, u"研修"_s, 4);
    dayLine(5, QVariant(), 6);
    // Two lines of one type are added up in a single cell: 800 + 300.5 = 1100.5.
    exec(u"INSERT INTO T_KYUYO_TEATE2 (K_TEATE_ID2, KYUYO_ID, TEATE_ID, KINGAKU) VALUES ('%1', '%2', '%3', 800)"_s
             .arg(key(801), statementKey(1), TD));
    exec(u"INSERT INTO T_KYUYO_TEATE2 (K_TEATE_ID2, KYUYO_ID, TEATE_ID, KINGAKU) VALUES ('%1', '%2', '%3', 300.5)"_s
             .arg(key(802), statementKey(1), TD));
    exec(u"INSERT INTO T_KYUYO_TEATE (K_TEATE_ID, KYUYO_ID, TEATE_ID, KINGAKU) VALUES ('%1', '%2', '%3', 5000)"_s
             .arg(key(803), statementKey(1), TM));
    exec(u"INSERT INTO T_KYUYO_KOJO (K_KOJO_ID, KYUYO_ID, KOJO_ID, KINGAKU) VALUES ('%1', '%2', '%3', 2000)"_s
             .arg(key(804), statementKey(1), K1));
    TF_kyuyo &list = openList();
    const auto write = [&](bool header, bool gengaku) {
        TF_kyuyo_csv w(list);
        w.show();
        mark(*w.Statements, {1, 2});
        // Only the first run chooses columns. The second finds the list the first one saved, and
        // could not choose K2 again because the type is deleted by then.
        if (chosen().isEmpty()) {
            for (const char *f : {"KYUYO_NO", "CHIKOKU_KIN", "KEKKIN_KIN", "KAZEI_KEI", "SHIKYU_KEI", "HAKKO_DATE", "BIKOU2",
                                  "NI_KIHON_JIKAN", "YA_ZANGYO_JIKAN", "YA_FUTSU_ZANGYO_JIKAN", "KE_KIHON_JIKAN",
                                  "KU_KIHON_JIKAN", "GA_KIHON_JIKAN", "TO_KIHON_JIKAN"})
                choose(w, QString::fromLatin1(f));
            choose(w, TD, u"日別手当データ"_s);
            choose(w, TM, u"月別手当データ"_s);
            choose(w, K1, u"控除データ"_s);
            choose(w, K2, u"控除データ"_s);
        }
        w.CB_HEADER->setChecked(header);
        w.CB_GENGAKU->setChecked(gengaku);
        w.E_PATH->setText(csvPath());
        // The earlier file is removed so that fileText can only read what this run wrote.
        QFile::remove(csvPath());
        Msg::Script s;
        EXPECT_TRUE(w.CSV_CREATE());
        EXPECT_EQ(s.records.size(), 0);
        return fileText();
    };
    const QString first = write(true, false);
    // 14 statement items and 4 allowance or deduction types make 18 saved columns.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST"_s).toInt(), 18);
    // The deleted deduction type's column stays chosen and writes "0".
    exec(u"DELETE FROM T_KOJO WHERE KOJO_ID = '%1'"_s.arg(K2));
    const QString statement1 =
        u"\"101\",\"1500\",\"0\",\"28292.5\",\"33593\",\"2011/02/25\",\"a\"\"bcd\",\"15.5\",\"1.5\",\"1.5\",\"4\",\"6\",\"29\",\"0\","
        "\"1100.5\",\"5000\",\"2000\",\"0\"\r\n"_s;
    const QString statement2 =
        u"\"102\",\"0\",\"0\",\"1000\",\"1000\",\"0\",\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n"_s;
    // The count of three line ends covers the header and two statements, and shows that the breaks
    // inside the note did not reach the file.
    EXPECT_TRUE(first.startsWith(u"\"給与No\",\"遅刻減額\""_s)) << first.left(80).toStdString();
    EXPECT_TRUE(first.endsWith(statement1 + statement2)) << first.toStdString();
    EXPECT_EQ(first.count(u"\r\n"_s), 3);
    // The header off: one line per chosen statement; the reduction keeps its sign with Gengaku.
    const QString second = write(false, true);
    // The whole file is compared, so nothing but the sign of the reduction may differ from the
    // first run, and no header may come before it.
    EXPECT_EQ(second, QString(statement1).replace(u"\"1500\""_s, u"\"-1500\""_s) + statement2);
}

// The pay-data file writes a held figure "###" as the list shows it, never
// its number: a statement's amount stored past the range by an older
// version (a reduction too, written with its sign turned), a sum of an
// allowance or a deduction type with such a line in it. A sum of lines
// within the range is its number, past ten digits too.
TEST_F(KyuyoPrintCsv, FileWritesAHeldFigureAsNotFitting)
{
    const QString s1 = statementKey(1);
    struct Line {
        const char *table, *typeColumn;
        QString type;
        double amount;
    };
    // 9999999999 is the largest amount here that still prints, and 100000000000 lies past the
    // range. The two K1 lines add up to 0 but still give "###", so the test is on each line and
    // not on the sum. The two TM lines both fit, and their sum 19999999998 is written although it
    // has eleven digits.
    const Line lines[] = {
        {"T_KYUYO_TEATE2", "TEATE_ID", TD, 100000000000.0}, {"T_KYUYO_TEATE2", "TEATE_ID", TD, 800},
        {"T_KYUYO_TEATE", "TEATE_ID", TM, 9999999999.0},    {"T_KYUYO_TEATE", "TEATE_ID", TM, 9999999999.0},
        {"T_KYUYO_KOJO", "KOJO_ID", K1, 100000000000.0},    {"T_KYUYO_KOJO", "KOJO_ID", K1, -100000000000.0},
        {"T_KYUYO_KOJO", "KOJO_ID", K2, 9999999999.0},
    };
    int n = 0;
    for (const Line &l : lines) {
        const QString table = QString::fromLatin1(l.table);
        // Each table names its key column differently, so the name is picked along with the table.
        const QString id = table == u"T_KYUYO_TEATE2"_s ? u"K_TEATE_ID2"_s : table == u"T_KYUYO_TEATE"_s ? u"K_TEATE_ID"_s : u"K_KOJO_ID"_s;
        execAsOlderVersion(u"INSERT INTO %1 (%2, KYUYO_ID, %3, KINGAKU) VALUES (:ID, :K, :T, :A)"_s.arg(table, id,
                                                                                                    QString::fromLatin1(l.typeColumn)),
                           {{u"ID"_s, key(810 + n++)}, {u"K"_s, s1}, {u"T"_s, l.type}, {u"A"_s, l.amount}});
    }
    // The reduction is out of range as well, and turning its sign must not bring the number back.
    // KAZEI_KEI sits on the limit and has to print.
    execAsOlderVersion(u"UPDATE T_KYUYO SET SHIKYU_KEI = 100000000000, CHIKOKU_KIN = 100000000000,"
                       " KAZEI_KEI = 9999999999 WHERE KYUYO_ID = :K"_s,
                       {{u"K"_s, s1}});
    struct Cell {
        const char *item;
        const char *kubun;   // null: an item of the statement
        // held is the cell expected for statement 1, plain the one for statement 2, which has none
        // of these lines.
        const char *held, *plain;
    };
    const Cell cells[] = {
        {"KYUYO_NO", nullptr, "101", "102"},
        {"SHIKYU_KEI", nullptr, "###", "1000"},
        {"CHIKOKU_KIN", nullptr, "###", "0"},
        {"KAZEI_KEI", nullptr, "9999999999", "1000"},
        {"TD", "日別手当データ", "###", "0"},
        {"TM", "月別手当データ", "19999999998", "0"},
        {"K1", "控除データ", "###", "0"},
        {"K2", "控除データ", "9999999999", "0"},
    };
    TF_kyuyo &list = openList();
    TF_kyuyo_csv w(list);
    w.show();
    mark(*w.Statements, {1, 2});
    const QHash<QString, QString> types{{u"TD"_s, TD}, {u"TM"_s, TM}, {u"K1"_s, K1}, {u"K2"_s, K2}};
    QStringList first, second;
    // Choosing the column and building both expected lines in one loop keeps the columns and the
    // cells in the same order.
    for (const Cell &c : cells) {
        const QString item = QString::fromLatin1(c.item);
        if (c.kubun) choose(w, types.value(item), QString::fromUtf8(c.kubun));
        else choose(w, item);
        first << u'"' + QString::fromUtf8(c.held) + u'"';
        second << u'"' + QString::fromUtf8(c.plain) + u'"';
    }
    w.CB_HEADER->setChecked(false);
    w.CB_GENGAKU->setChecked(false);
    w.E_PATH->setText(csvPath());
    QFile::remove(csvPath());
    Msg::Script script;
    EXPECT_TRUE(w.CSV_CREATE());
    EXPECT_EQ(script.records.size(), 0);
    EXPECT_EQ(fileText().toStdString(), (first.join(u',') + u"\r\n"_s + second.join(u',') + u"\r\n"_s).toStdString());
}

TEST_F(KyuyoPrintCsv, FailuresLeaveTheListAsItWas)
{
    TF_kyuyo &list = openList();
    {
        TF_kyuyo_csv w(list);
        w.show();
        mark(*w.Statements, {1});
        choose(w, u"KYUYO_NO"_s);
        w.BB_NEXT->click();
        w.BB_NEXT->click();
        // The folder does not exist, so the file cannot be created. The column list must then stay
        // unsaved as well, which the count of 0 checks.
        w.E_PATH->setText(dir.filePath(u"missing/out.csv"_s));
        Msg::Script s;
        s.answer(Msg::Ok);
        w.BB_NEXT->click();
        EXPECT_EQ(texts(s), QStringList{TF_kyuyo_csv::failedText()});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST"_s).toInt(), 0);
        // Saved once, the list is there for the next test of the wizard.
        w.E_PATH->setText(csvPath());
        // The same window goes on to succeed once the path is good, so a failed attempt must not
        // spoil its state.
        EXPECT_TRUE(w.CSV_CREATE());
    }
    ASSERT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST"_s).toInt(), 1);
    // Another user changes the shared list after the wizard read it: the save fails whole.
    TF_kyuyo_csv w(list);
    w.show();
    mark(*w.Statements, {1});
    choose(w, u"SYAIN_NAME"_s);
    // Moving the first row down swaps the values of the saved row and the new one, so the save has
    // to update the saved row and not merely insert another.
    kyuyo->CDS_KYUYO_CSV_LIST.first();
    w.A_DOWNExecute();
    // This changes the very row the wizard has read and altered, so its copy no longer matches the
    // table when it saves.
    exec(u"UPDATE T_KYUYO_CSV_LIST SET DISP_NAME = '番号'"_s);
    w.E_PATH->setText(csvPath());
    // The file written above would otherwise bring up the overwrite question and use up one of the
    // two queued answers.
    QFile::remove(csvPath());
    Msg::Script s;
    s.answer(Msg::Ok);
    s.answer(Msg::Ok);
    // The first two calls go from page 1 to page 3, and the third creates the file. It brings two
    // messages: one without an icon, then the failure text.
    w.NextPage();
    w.NextPage();
    w.NextPage();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[0].icon, Msg::IconNone);
    EXPECT_EQ(s.records[1].text, TF_kyuyo_csv::failedText());
    // One row with the other user's name shows that neither the new column nor the swap was kept.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST"_s).toInt(), 1);
    EXPECT_EQ(committed(u"SELECT DISP_NAME FROM T_KYUYO_CSV_LIST"_s).toString(), u"番号"_s);
}

TEST_F(KyuyoPrintCsv, CellTexts)
{
    // Currency text keeps at most four decimals and drops trailing zeros, so -0.12345 becomes
    // -0.1235.
    EXPECT_EQ(TF_kyuyo_csv::currencyText(8), u"8"_s);
    EXPECT_EQ(TF_kyuyo_csv::currencyText(7.5), u"7.5"_s);
    EXPECT_EQ(TF_kyuyo_csv::currencyText(-0.12345), u"-0.1235"_s);
    EXPECT_EQ(TF_kyuyo_csv::plainNumberText(28292.5), u"28292.5"_s);
    EXPECT_EQ(TF_kyuyo_csv::plainNumberText(-3), u"-3"_s);
    // A large number is written out in full digits, without an exponent.
    EXPECT_EQ(TF_kyuyo_csv::plainNumberText(1e20), u"100000000000000000000"_s);
}

}
