// The editors' line grids on the demonstration data, used as a clerk uses
// them: a click lands on the line clicked and what is typed goes there, also
// after an empty line was appended and left, or a line was being edited; a
// value typed after a refused cell is kept.
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_nyukin_sub.h"
#include "billing/TF_seikyu_sub.h"
#include "billing/TF_seikyu_sub_grid.h"
#include "control/KanseiRowGrid.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_kansei_syain_list.h"
#include "core/TDM_trigger.h"
#include "core/dataset/DisplayFormat.h"
#include "core/fb/FbQuery.h"
#include "core/AmountCheck.h"
#include "masters/RateCalcDialog.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_tai_sub.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_jisseki_genba_sub.h"
#include "results/TF_jisseki_syain_sub.h"
#include "results/TF_jisseki_syain_teate.h"
#include "results/TF_teate_kakunin.h"
#include "results/TF_teate_kakunin_sql.h"
#include "results/JissekiGrid.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo_sub.h"
#include "payroll/TF_karibarai_sub.h"
#include "ui/DbControls.h"
#include "platform/xlsreport/XlsReport.h"
#include "reports/ReportWriter.h"
#include "support/DrawnTexts.h"
#include "support/TestDatabase.h"
#include "support/WindowFixture.h"
#include "support/WindowManager.h"
#include "training/Openers.h"
#include "training/TDM_db_kyoiku.h"
#include "training/TF_kyoiku_j_sub.h"
#include "training/TF_shido_j_sub.h"
#include "SampleFile.h"
#include "SampleModules.h"
#include "ui/DetailGrid.h"
#include "ui/GridExport.h"
#include "ui/GridPress.h"
#include "ui/Later.h"
#include "ui/MessageStand.h"
#include "ui/PickerDialog.h"
#include "ui/StatementGrid.h"

#include <QFile>
#include <QStyleHints>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <algorithm>
#include <tuple>
#include <QMainWindow>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class SampleGridClicks : public WindowFixture, protected SampleModules {
protected:
    SampleGridClicks() : WindowFixture(u"samplegrids"_s, {.connect = false, .mainWindow = true}) {}

    // The demonstration data the suite's tests share (and change).
    virtual QString sampleName() const { return u"GRIDS"_s; }

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->SQLC_DB.setDatabase(sampleFile(sampleName()));
        dm->SQLC_DB.open();
        ASSERT_TRUE(lookup->Master_Open());
        openModules(*dm);
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeModules();
        WindowFixture::TearDown();
    }

    // Site 0004 and the first guard placed there in January 2011.
    static std::pair<QString, QString> siteAndGuard()
    {
        const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0004'"_s).toString();
        const QString guard = scalar(u"SELECT FIRST 1 SYAIN_ID FROM T_KANSEI_MEISAI WHERE GENBA_ID = '%1'"
                                     " AND MEISAI_DATE BETWEEN '2011-01-01' AND '2011-01-31' ORDER BY MEISAI_DATE, MEISAI_ID"_s
                                         .arg(site)).toString();
        return {site, guard};
    }
    // The first record with at least two lines in the table.
    static QString withTwoLines(const char *table, const char *key)
    {
        return scalar(u"SELECT FIRST 1 %2 FROM %1 GROUP BY %2 HAVING COUNT(*) >= 2 ORDER BY %2"_s
                          .arg(QLatin1String(table), QLatin1String(key)))
            .toString();
    }
    // A results entry window over January 2011, shown.
    template <class W>
    W *january(W *d)
    {
        d->SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        d->SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        window.reset(d);
        showActive(d);
        return d;
    }
    void show(EditDialog *d)
    {
        window.reset(d);
        d->SetMode(EditDialog::Mode::Edit);
        showActive(d);
    }

    // 業務別実績入力 of a site over January 2011 on its 給与 page, its
    // allowance window active, a new line begun in the per-day or per-job
    // grid (the grid is null when the window did not come).
    struct NewAllowanceLine {
        TF_jisseki_genba_sub *entry = nullptr;
        TF_jisseki_syain_teate *window = nullptr;
        JissekiGrid *grid = nullptr;
    };
    NewAllowanceLine newAllowanceLine(const QString &site, bool perDay)
    {
        NewAllowanceLine out;
        auto *d = new TF_jisseki_genba_sub;
        d->SetGenbaId(site);
        out.entry = january(d);
        d->PageControl1->setCurrentIndex(2);
        d->A_TEATE->trigger();
        out.window = d->TeateWindow;
        if (!out.window || !out.window->isVisible()) return out;
        QApplication::setActiveWindow(out.window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(out.window));
        JissekiGrid *g = perDay ? out.window->RxDBGrid1 : out.window->RxDBGrid2;
        ds::ClientDataSet &a = *g->DataSet();
        g->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([g] { return g->hasFocus(); }));
        for (int i = 0; i <= a.visibleRowCount() && a.state() != ds::DataSetState::Insert; ++i) key(Qt::Key_Down);
        out.grid = g;
        return out;
    }
    // The new allowance line given its first allowance's code, its amount
    // framed (no editor): the line's row.
    static int codedAllowanceLine(JissekiGrid *g, bool perDay)
    {
        const int row = g->DataSet()->recNo() - 1;
        g->setCurrentIndex(cell(g, row, u"TEATE_ID"_s));
        type(perDay ? u"002"_s : u"001"_s);
        key(Qt::Key_Return);
        if (editorOpen(g)) key(Qt::Key_Escape);
        g->setCurrentIndex(cell(g, row, u"KINGAKU"_s));
        return row;
    }

    // The grids under test, each on its editor.
    DetailGrid *paymentSlip()
    {
        const QString id = withTwoLines("T_NYUKIN", "N_GROUP_ID");
        seikyu->SetNGroupId(id);
        auto *d = new TF_nyukin_sub(u"修正"_s);
        show(d);
        return d->RxDBGrid1;
    }
    DetailGrid *guardPlacement()
    {
        // An open record (a confirmed one takes no new line).
        const QString id = scalar(u"SELECT FIRST 1 M.KANSEI_ID FROM T_KANSEI_MEISAI M JOIN T_KANSEI K"
                                  " ON K.KANSEI_ID = M.KANSEI_ID WHERE K.K_KAKUTEI_FLG IS DISTINCT FROM '確'"
                                  " GROUP BY M.KANSEI_ID HAVING COUNT(*) >= 2 ORDER BY M.KANSEI_ID"_s).toString();
        auto *d = new TF_kansei_sub;
        d->SetKanseiId(id);
        show(d);
        return d->RxDBGrid1;
    }
    DetailGrid *trainingAttendees()
    {
        const QString id = withTwoLines("T_KYOIKU_J_SYAIN", "JISSHI_ID");
        // Guards not yet on the record, by their codes.
        fb::Query q(dm->SQLC_DB, u"SELECT FIRST 2 SYAIN_CD FROM T_SYAIN WHERE SYAIN_ID NOT IN"
                                 " (SELECT SYAIN_ID FROM T_KYOIKU_J_SYAIN WHERE JISSHI_ID = '%1') ORDER BY SYAIN_CD"_s.arg(id));
        q.exec();
        freeCodes.clear();
        while (q.next()) freeCodes << q.value(0).toString();
        auto *d = new TF_kyoiku_j_sub;
        d->SetJisshiId(id);
        show(d);
        return d->RxDBGrid2;
    }
    DetailGrid *invoiceManDays()
    {
        seikyu->SEIKYU_OPEN(withTwoLines("T_S_NINKU", "SEIKYU_ID"), u"編集"_s);
        auto *d = new TF_seikyu_sub;
        show(d);
        d->PageControl1->setCurrentIndex(1);
        return d->RxDBGrid2;
    }
    DetailGrid *statementDeductions()
    {
        kyuyo->KYUYO_OPEN(withTwoLines("T_KYUYO_KOJO", "KYUYO_ID"), u"編集"_s, QString(), QDate(), QDate(), 0, 0);
        auto *d = new TF_kyuyo_sub;
        show(d);
        d->PageControl1->setCurrentIndex(3);
        return d->RxDBGrid4;
    }
    DetailGrid *statementMonthly()
    {
        kyuyo->KYUYO_OPEN(withTwoLines("T_KYUYO_TEATE", "KYUYO_ID"), u"編集"_s, QString(), QDate(), QDate(), 0, 0);
        auto *d = new TF_kyuyo_sub;
        show(d);
        d->PageControl1->setCurrentIndex(2);
        return d->RxDBGrid3;
    }

    // The first record with at least n lines, its guards' codes, and n
    // guards not on it.
    struct GuardLines {
        QString id;
        QStringList codes, free;
    };
    static GuardLines guardLines(const char *table, const char *key, int n)
    {
        GuardLines out;
        out.id = scalar(u"SELECT FIRST 1 %2 FROM %1 GROUP BY %2 HAVING COUNT(*) >= %3 ORDER BY %2"_s
                            .arg(QLatin1String(table), QLatin1String(key)).arg(n))
                     .toString();
        out.codes = codesOf(table, key, out.id);
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT FIRST %3 SYAIN_CD FROM T_SYAIN WHERE SYAIN_ID NOT IN"
                                      " (SELECT SYAIN_ID FROM %1 WHERE %2 = :ID) ORDER BY SYAIN_CD"_s
                                          .arg(QLatin1String(table), QLatin1String(key)).arg(n));
        q.bind(u"ID"_s, out.id);
        q.exec();
        while (q.next()) out.free << q.value(0).toString();
        return out;
    }
    // The guards' codes stored on a record.
    static QStringList codesOf(const char *table, const char *key, const QString &id)
    {
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT S.SYAIN_CD FROM %1 L JOIN T_SYAIN S ON S.SYAIN_ID = L.SYAIN_ID"
                                      " WHERE L.%2 = :ID ORDER BY S.SYAIN_CD"_s.arg(QLatin1String(table), QLatin1String(key)));
        q.bind(u"ID"_s, id);
        q.exec();
        QStringList codes;
        while (q.next()) codes << q.value(0).toString();
        return codes;
    }
    DetailGrid *trainingAttendeesOf(const QString &id)
    {
        auto *d = new TF_kyoiku_j_sub;
        d->SetJisshiId(id);
        show(d);
        return d->RxDBGrid2;
    }
    DetailGrid *guidanceTargets(const QString &id)
    {
        auto *d = new TF_shido_j_sub;
        d->SetShidoJId(id);
        show(d);
        return d->RxDBGrid1;
    }
    // The grids whose lines are guards of one record, with the record's table and key.
    struct GuardGrid {
        const char *name, *table, *key;
        std::function<DetailGrid *(const QString &)> open;
    };
    std::vector<GuardGrid> guardGrids()
    {
        return {
            {"training attendees", "T_KYOIKU_J_SYAIN", "JISSHI_ID", [this](const QString &id) { return trainingAttendeesOf(id); }},
            {"guidance targets", "T_SHIDO_J_SYAIN", "SHIDO_J_ID", [this](const QString &id) { return guidanceTargets(id); }},
            {"squad members", "T_TAI_SYAIN", "TAI_ID", [this](const QString &id) { return squadMembers(id); }},
        };
    }
    // 登録 of the guards' window: it closes, the record stores its codes
    // with those gone taken out and those added, and nothing was said.
    void expectSavedGuards(const GuardGrid &c, const GuardLines &lines, const QStringList &gone, const QStringList &added,
                           const Msg::Script &script)
    {
        QStringList expected = lines.codes;
        for (const QString &code : gone) expected.removeAll(code);
        expected << added;
        expected.sort();
        auto *dialog = static_cast<EditDialog *>(window.get());
        dialog->A_COMMIT->trigger();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(codesOf(c.table, c.key, lines.id), expected);
        EXPECT_EQ(script.records.size(), 0) << (script.records.isEmpty() ? std::string() : script.records[0].text.toStdString());
        window.reset();
    }
    DetailGrid *squadMembers(const QString &id)
    {
        auto *d = new TF_tai_sub;
        d->SetTaiId(id);
        d->SetTaiCd(scalar(u"SELECT TAI_CD FROM T_TAI WHERE TAI_ID = '%1'"_s.arg(id)).toString());
        show(d);
        return d->RxDBGrid1;
    }

    // A real press and release at the pixel position of a cell.
    static QPoint at(DetailGrid *g, int row, const QString &field) { return g->visualRect(cell(g, row, field)).center(); }
    static void pressAt(DetailGrid *g, QPoint pos)
    {
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, pos);
    }
    // The text of the current line's cell.
    static QString currentText(DetailGrid *g, const QString &field) { return text(g, g->currentIndex().row(), field); }
    static bool editorOpen(DetailGrid *g)
    {
        QWidget *f = QApplication::focusWidget();
        return f && f != g && g->isAncestorOf(f) && g->indexWidget(g->currentIndex());
    }

    static QModelIndex cell(DetailGrid *g, int row, const QString &field)
    {
        return g->model()->index(row, g->ColumnOf(field));
    }
    static void click(DetailGrid *g, int row, const QString &field)
    {
        g->scrollTo(cell(g, row, field));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell(g, row, field)).center());
    }
    // Keys go to the focused widget; with none (the window went), the row
    // fails here instead of the test program ending in QTest.
    static void type(const QString &text)
    {
        for (const QChar ch : text) key(Qt::Key(0), {}, ch.toLatin1());
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {}, char ch = 0)
    {
        QWidget *f = QApplication::focusWidget();
        if (!f) {
            ADD_FAILURE() << "no widget has the focus for the key";
            return;
        }
        if (ch) QTest::keyClick(f, ch, m);
        else QTest::keyClick(f, k, m);
    }
    static QString text(DetailGrid *g, int row, const QString &field)
    {
        return g->model()->data(cell(g, row, field), Qt::DisplayRole).toString();
    }

    std::unique_ptr<QWidget> window;
    QStringList freeCodes;   // of the training editor's guards
};

// On the last line a value typed (or not), Down appending an empty line
// (or not), Esc; a click on the first line, a value typed and Enter: the
// first line is current and holds it, the last line keeps its own.
TEST_F(SampleGridClicks, AClickLandsOnTheLineClickedAndTheTypedValueGoesThere)
{
    const struct Case {
        const char *name;
        std::function<DetailGrid *()> open;
        const char *field;              // the cell typed into
        // Typed on the first line, on the last (edited cases), and shown;
        // none: the codes of two guards not on the record.
        const char *first, *last, *shownFirst, *shownLast;
    } cases[] = {
        {"payment slip", [this] { return paymentSlip(); }, "NYUKIN_TOTAL", "999", "777", "999", "777"},
        {"guard placement", [this] { return guardPlacement(); }, "BIKOU", "abc", "xyz", "abc", "xyz"},
        {"training attendees", [this] { return trainingAttendees(); }, "SYAIN_ID", nullptr, nullptr, nullptr, nullptr},
        {"invoice man-days", [this] { return invoiceManDays(); }, "TANKA", "20000", "19000", "20,000", "19,000"},
        {"statement deductions", [this] { return statementDeductions(); }, "KINGAKU", "444", "777", "444", "777"},
    };
    for (const Case &c : cases) {
        for (const auto &[edited, appended] : {std::pair{false, true}, {true, true}, {true, false}}) {
            SCOPED_TRACE(std::string(c.name) + (edited ? ", last line edited" : "") + (appended ? ", empty line appended" : ""));
            Msg::Script script;
            DetailGrid *g = c.open();
            ASSERT_TRUE(g && g->DataSet() && g->DataSet()->isActive());
            g->setFocus();
            const QString field = QString::fromLatin1(c.field);
            const auto valueOf = [this](const char *v, int i) { return v ? QString::fromUtf8(v) : freeCodes.value(i); };
            const QString first = valueOf(c.first, 0), lastTyped = valueOf(c.last, 1);
            const QString shownFirst = valueOf(c.shownFirst, 0), shownLast = valueOf(c.shownLast, 1);
            const int last = g->DataSet()->visibleRowCount() - 1;
            ASSERT_GE(last, 1);
            const QString lastBefore = text(g, last, field);
            click(g, last, field);
            if (edited) {
                type(lastTyped);
                key(Qt::Key_Return);
                if (QApplication::focusWidget() != g) key(Qt::Key_Escape);   // the next cell's editor
            }
            if (appended) {
                key(Qt::Key_Down);
                EXPECT_EQ(g->DataSet()->visibleRowCount(), last + 2);
                key(Qt::Key_Escape);
            }
            click(g, 0, field);
            EXPECT_EQ(g->currentIndex(), cell(g, 0, field));
            EXPECT_EQ(g->DataSet()->recNo(), 1);
            type(first);
            key(Qt::Key_Return);
            EXPECT_EQ(text(g, 0, field), shownFirst);
            EXPECT_EQ(text(g, last, field), edited ? shownLast : lastBefore);
            EXPECT_EQ(script.records.size(), 0);
            window.reset();
        }
    }
}

// 月別手当: a code too long for its column is refused with the database's
// message; the clerk puts the code right and types the amount: it is kept
// and stored.
TEST_F(SampleGridClicks, TheAmountTypedAfterARefusedCodeIsStored)
{
    DetailGrid *g = statementMonthly();
    auto *w = static_cast<TF_kyuyo_sub *>(window.get());
    ASSERT_TRUE(g->DataSet()->isActive());
    g->setFocus();
    const int row = g->DataSet()->visibleRowCount() - 1;
    const QString code = text(g, row, u"TEATE_ID"_s);
    Msg::Script script;
    click(g, row, u"TEATE_ID"_s);
    type(u"12345678901"_s);
    key(Qt::Key_Return);
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_TRUE(script.records[0].text.startsWith(u"入力された文字が長すぎます。"_s)) << script.records[0].text.toStdString();
    key(Qt::Key_A, Qt::ControlModifier);
    type(code);
    key(Qt::Key_Tab);
    EXPECT_EQ(g->currentIndex(), cell(g, row, u"KINGAKU"_s));
    type(u"55555"_s);
    key(Qt::Key_Tab);
    EXPECT_EQ(script.records.size(), 1);
    EXPECT_EQ(text(g, row, u"TEATE_ID"_s), code);
    EXPECT_EQ(text(g, row, u"KINGAKU"_s), u"55,555"_s);
    EXPECT_EQ(g->DataSet()->visibleRowCount(), row + 1 + (g->DataSet()->state() == ds::DataSetState::Insert));
    // "登録 ［F11］": the amount shown is the one stored.
    const QString line = g->DataSet()->valueAt(row, g->DataSet()->fieldByName(u"K_TEATE_ID"_s)).toString();
    w->A_COMMIT->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(scalar(u"SELECT KINGAKU FROM T_KYUYO_TEATE WHERE K_TEATE_ID = '%1'"_s.arg(line)).toDouble(), 55555);
    EXPECT_EQ(script.records.size(), 1);
}


// The first guard's code emptied, or typed unknown and its list cancelled
// (the line keeps its guard), left by a press on the third line: the line
// pressed is current and takes the code typed next; the save stores every
// guard not emptied or typed over.
TEST_F(SampleGridClicks, APressAfterADroppedLineLandsOnTheLinePressed)
{
    const std::vector<GuardGrid> cases = guardGrids();
    const QString field = u"SYAIN_ID"_s;
    for (const GuardGrid &c : cases) {
        for (const bool emptied : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (emptied ? ", code emptied" : ", code unknown"));
            const GuardLines lines = guardLines(c.table, c.key, 3);
            ASSERT_FALSE(lines.id.isEmpty());
            ASSERT_FALSE(lines.free.isEmpty());
            DetailGrid *g = c.open(lines.id);
            ASSERT_TRUE(g->DataSet()->isActive());
            ASSERT_GE(g->DataSet()->visibleRowCount(), 3);
            g->setFocus();
            const QString first = text(g, 0, field), third = text(g, 2, field);
            // The first line's code cell, its editor opened with F2.
            click(g, 1, field);
            click(g, 0, field);
            const QPoint thirdLine = at(g, 2, field);
            Msg::Script script;
            script.dialog([](QDialog *) { return int(QDialog::Rejected); });   // the guard list: Esc
            if (emptied) {
                key(Qt::Key_F2);
                key(Qt::Key_A, Qt::ControlModifier);
                key(Qt::Key_Backspace);
            } else {
                type(u"9999"_s);
            }
            ASSERT_TRUE(editorOpen(g)) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
            pressAt(g, thirdLine);
            if (!emptied) {
                // The list left by Esc: the press goes no further, the keys
                // stay on the cell it came from, its guard kept; the next
                // press lands on the line pressed.
                EXPECT_FALSE(editorOpen(g));
                EXPECT_EQ(g->currentIndex(), cell(g, 0, field));
                EXPECT_EQ(currentText(g, field), first);
                EXPECT_TRUE(g->hasFocus());
                // A press of its own, not the second of a double click: apart
                // from the first by more than a double click's distance.
                const QRect cellRect = g->visualRect(cell(g, 2, field));
                const int apart = QGuiApplication::styleHints()->mouseDoubleClickDistance() + 5;
                pressAt(g, thirdLine.x() + apart < cellRect.right() ? thirdLine + QPoint(apart, 0) : thirdLine - QPoint(apart, 0));
            }
            EXPECT_FALSE(editorOpen(g));
            EXPECT_EQ(currentText(g, field), third);
            EXPECT_EQ(g->currentIndex().column(), g->ColumnOf(field));
            EXPECT_EQ(g->DataSet()->recNo() - 1, g->currentIndex().row());
            type(lines.free.first());
            key(Qt::Key_Return);
            // Stored: every guard but the one emptied and the one replaced.
            QStringList expected = lines.codes;
            if (emptied) expected.removeAll(first);
            expected.removeAll(third);
            expected << lines.free.first();
            expected.sort();
            auto *dialog = static_cast<EditDialog *>(window.get());
            dialog->A_COMMIT->trigger();
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(codesOf(c.table, c.key, lines.id), expected);
            window.reset();
        }
    }
}

// 教育実施's course lines grow with their content: the first line's content
// typed shorter (the line shrinks) or onto two lines (it grows), then a
// press on the second line's 時間: the second line takes the hours.
TEST_F(SampleGridClicks, APressAfterTheLineLeftChangedItsHeightLandsOnTheLinePressed)
{
    const QString id = scalar(u"SELECT FIRST 1 JISSHI_ID FROM T_KYOIKU_J_SUB GROUP BY JISSHI_ID"
                              " HAVING COUNT(*) >= 3 ORDER BY JISSHI_ID"_s).toString();
    ASSERT_FALSE(id.isEmpty());
    const QString content = u"NAIYO"_s, hours = u"JIKAN"_s;
    for (const bool growing : {false, true}) {
        SCOPED_TRACE(growing ? "growing" : "shrinking");
        auto *d = new TF_kyoiku_j_sub;
        d->SetJisshiId(id);
        show(d);
        DetailGrid *g = d->RxDBGrid1;
        ds::ClientDataSet &l = *g->DataSet();
        ASSERT_GE(l.visibleRowCount(), 3);
        // The first line's content on two lines, or on one.
        l.first();
        l.edit();
        l.fieldByName(content).setValue(growing ? u"x"_s : u"一行目\r\n二行目"_s);
        l.post();
        ASSERT_EQ(g->rowHeight(0) > g->rowHeight(1), !growing);
        const auto keyAt = [&l](int row) { return l.valueAt(row, l.fieldByName(u"JISSHI_SUB_ID"_s)).toString(); };
        const QString second = keyAt(1), third = keyAt(2);
        const QString thirdHours = text(g, 2, hours);
        g->setFocus();
        click(g, 0, content);
        const QPoint secondLine = at(g, 1, hours);
        Msg::Script script;
        key(Qt::Key_F2);
        key(Qt::Key_A, Qt::ControlModifier);
        type(u"y"_s);
        if (growing) {
            key(Qt::Key_Return, Qt::AltModifier);
            type(u"z"_s);
        }
        ASSERT_TRUE(editorOpen(g));
        pressAt(g, secondLine);
        EXPECT_NE(g->rowHeight(0) > g->rowHeight(1), !growing);   // the line changed its height
        EXPECT_EQ(keyAt(g->currentIndex().row()), second);
        EXPECT_EQ(g->currentIndex().column(), g->ColumnOf(hours));
        type(u"7"_s);
        key(Qt::Key_Return);
        EXPECT_EQ(l.valueAt(0, l.fieldByName(content)).toString(), growing ? u"y\r\nz"_s : u"y"_s);
        for (int r = 0; r < l.visibleRowCount(); ++r) {
            if (keyAt(r) == second) EXPECT_EQ(text(g, r, hours).toDouble(), 7.0);
            if (keyAt(r) == third) EXPECT_EQ(text(g, r, hours), thirdHours);
        }
        EXPECT_EQ(script.records.size(), 0);
        window.reset();
    }
}

// 請求書 人工 scrolled to its end: the last line, Down appends an empty line,
// Esc, a double click on the last line's 単価. The first press drops the
// empty line and the lines move under the pointer: the editor opens on the
// line pressed, and what is typed is stored there.
TEST_F(SampleGridClicks, ADoubleClickAfterTheAppendedLineWentEditsTheLinePressed)
{
    const QString id = scalar(u"SELECT FIRST 1 SEIKYU_ID FROM T_S_NINKU GROUP BY SEIKYU_ID"
                              " ORDER BY COUNT(*) DESC, SEIKYU_ID"_s).toString();
    seikyu->SEIKYU_OPEN(id, u"編集"_s);
    auto *d = new TF_seikyu_sub;
    show(d);
    d->PageControl1->setCurrentIndex(1);
    DetailGrid *g = d->RxDBGrid2;
    ds::ClientDataSet &n = *g->DataSet();
    const int last = n.visibleRowCount() - 1;
    ASSERT_GE(last, 4);
    // Low enough to scroll.
    g->setFixedHeight(g->horizontalHeader()->height() + 4 * g->rowHeight(0) + g->rowHeight(0) / 2);
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->verticalScrollBar()->maximum() > 0; }));
    const QString price = u"TANKA"_s;
    const auto keyAt = [&n](int row) { return n.valueAt(row, n.fieldByName(u"S_NINKU_ID"_s)).toString(); };
    g->setFocus();
    click(g, 0, price);
    for (int i = 0; i <= last; ++i) key(Qt::Key_Down);
    ASSERT_EQ(n.visibleRowCount(), last + 2);
    key(Qt::Key_Escape);
    const QString pressed = keyAt(last), above = keyAt(last - 1);
    const QString aboveText = text(g, last - 1, price);
    const QPoint pos = at(g, last, price);
    Msg::Script script;
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, pos);
    EXPECT_EQ(n.visibleRowCount(), last + 1);
    ASSERT_TRUE(editorOpen(g));
    EXPECT_EQ(keyAt(g->currentIndex().row()), pressed);
    type(u"11111"_s);
    key(Qt::Key_Return);
    for (int r = 0; r < n.visibleRowCount(); ++r) {
        if (keyAt(r) == pressed) EXPECT_EQ(text(g, r, price), u"11,111"_s);
        if (keyAt(r) == above) EXPECT_EQ(text(g, r, price), aboveText);
    }
    EXPECT_EQ(script.records.size(), 0);
}

// The allowance window of 業務別実績入力, both grids: an amount past the range
// or not a number, left with Enter, Tab or a press on another cell. The
// refusal is said once (its box taking the activation as a box does); the
// window stays with the refused text in the open editor, or the line as it
// was; the save stores no allowance without its amount.
TEST_F(SampleGridClicks, ARefusedAllowanceAmountIsKeptAndNeverEndsTheProgram)
{
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0004'"_s).toString();
    ASSERT_FALSE(site.isEmpty());
    const QString code = u"TEATE_ID"_s, amount = u"KINGAKU"_s;
    enum class Leave { Enter, Tab, Press };
    for (const bool perDay : {false, true}) {
        for (const char *typed : {"10000000000", "abc"}) {
            for (const Leave leave : {Leave::Enter, Leave::Tab, Leave::Press}) {
                SCOPED_TRACE(std::string(perDay ? "per day, " : "per job, ") + typed + ", left with "
                             + (leave == Leave::Enter ? "Enter" : leave == Leave::Tab ? "Tab" : "a press"));
                const NewAllowanceLine opened = newAllowanceLine(site, perDay);
                ASSERT_TRUE(opened.grid);
                TF_jisseki_genba_sub *d = opened.entry;
                TF_jisseki_syain_teate *t = opened.window;
                JissekiGrid *g = opened.grid;
                ds::ClientDataSet &a = *g->DataSet();
                // A new line with the first allowance's code.
                ASSERT_EQ(a.state(), ds::DataSetState::Insert);
                const int row = a.recNo() - 1;
                g->setCurrentIndex(cell(g, row, code));
                type(perDay ? u"002"_s : u"001"_s);
                key(Qt::Key_Return);
                ASSERT_FALSE(text(g, row, u"TEATE_NAME"_s).isEmpty());
                if (editorOpen(g)) key(Qt::Key_Escape);
                const QString before = text(g, row, amount);
                g->setCurrentIndex(cell(g, row, amount));
                Msg::Script script;
                const Msg::Standing standing;
                type(QString::fromLatin1(typed));
                ASSERT_TRUE(editorOpen(g));
                if (leave == Leave::Enter) key(Qt::Key_Return);
                else if (leave == Leave::Tab) key(Qt::Key_Tab);
                else pressAt(g, at(g, row, code));
                ASSERT_EQ(script.records.size(), 1);
                EXPECT_EQ(script.records[0].icon, Msg::IconError);
                ASSERT_TRUE(t->isVisible());
                if (editorOpen(g)) {
                    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                    ASSERT_TRUE(editor);
                    EXPECT_EQ(editor->text(), QString::fromLatin1(typed));
                    EXPECT_EQ(g->currentIndex(), cell(g, row, amount));
                } else {
                    EXPECT_EQ(leave, Leave::Press);
                    EXPECT_EQ(text(g, row, amount), before);
                }
                // The amount put right, and saved.
                if (!editorOpen(g)) {
                    g->setCurrentIndex(cell(g, row, amount));
                    key(Qt::Key_F2);
                }
                key(Qt::Key_A, Qt::ControlModifier);
                type(u"1234"_s);
                pressAt(g, at(g, row, code));
                EXPECT_EQ(text(g, row, amount), u"1,234"_s);
                EXPECT_EQ(script.records.size(), 1);
                d->A_COMMIT->trigger();
                EXPECT_FALSE(d->isVisible());
                EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE KINGAKU IS NULL"_s).toInt(), 0);
                EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI WHERE KINGAKU IS NULL"_s).toInt(), 0);
                EXPECT_GT(scalar(u"SELECT COUNT(*) FROM %1 WHERE KINGAKU = 1234"_s
                                     .arg(perDay ? u"T_KANSEI_TEATE_HI"_s : u"T_KANSEI_TEATE"_s)).toInt(), 0);
                window.reset();
            }
        }
    }
}

// The first guard's code emptied, then the third line pressed: with the hand
// moved a few pixels (down onto the next line as drawn now) before the
// release, or a double click whose second press comes after the first line
// went. The whole gesture belongs to the line pressed: it is current and
// takes the code typed next; the save stores every guard not typed over.
TEST_F(SampleGridClicks, TheWholeGestureAfterADroppedLineBelongsToTheLinePressed)
{
    enum class Hand { MovedBeforeRelease, DoubleClick };
    const std::vector<GuardGrid> grids = guardGrids();
    const QString field = u"SYAIN_ID"_s;
    for (const Hand hand : {Hand::MovedBeforeRelease, Hand::DoubleClick}) {
        for (const GuardGrid &c : grids) {
            // A double click on the guidance targets opens the guard list to add guards.
            if (hand == Hand::DoubleClick && std::string(c.table) == "T_SHIDO_J_SYAIN") continue;
            SCOPED_TRACE(std::string(c.name) + (hand == Hand::DoubleClick ? ", double click" : ", moved while held"));
            const GuardLines lines = guardLines(c.table, c.key, 4);
            ASSERT_FALSE(lines.id.isEmpty());
            ASSERT_FALSE(lines.free.isEmpty());
            DetailGrid *g = c.open(lines.id);
            ASSERT_GE(g->DataSet()->visibleRowCount(), 4);
            g->setFocus();
            const QString first = text(g, 0, field), third = text(g, 2, field);
            click(g, 1, field);
            click(g, 0, field);
            const QPoint thirdLine = at(g, 2, field);
            // Inside the third line as drawn before the press; on the fourth
            // line's place once the first line went.
            const QPoint moved = thirdLine + QPoint(0, g->rowHeight(2) / 2 - 1);
            Msg::Script script;
            key(Qt::Key_F2);
            key(Qt::Key_A, Qt::ControlModifier);
            key(Qt::Key_Backspace);
            ASSERT_TRUE(editorOpen(g));
            if (hand == Hand::MovedBeforeRelease) {
                QTest::mousePress(g->viewport(), Qt::LeftButton, {}, thirdLine);
                QTest::mouseMove(g->viewport(), moved);
                QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, moved);
                EXPECT_FALSE(editorOpen(g));
            } else {
                // As the platform delivers a double click: press, release,
                // the second press within the interval, its double click, release.
                QTest::mousePress(g->viewport(), Qt::LeftButton, {}, thirdLine);
                QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, thirdLine);
                QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
                QTest::mousePress(g->viewport(), Qt::LeftButton, {}, thirdLine);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, thirdLine);
                QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, thirdLine);
                EXPECT_TRUE(editorOpen(g));
            }
            EXPECT_EQ(currentText(g, field), third);
            EXPECT_EQ(g->DataSet()->recNo() - 1, g->currentIndex().row());
            if (editorOpen(g)) key(Qt::Key_A, Qt::ControlModifier);
            type(lines.free.first());
            key(Qt::Key_Return);
            expectSavedGuards(c, lines, {first, third}, {lines.free.first()}, script);
        }
    }
}

// A new allowance line whose code list is left without a choice (a per-job
// code in 日別手当: the list opens empty; an unknown code in 業務別手当), then
// the windows activated in turn as a clerk goes back and forth: a message
// comes only from the clerk's action, at most once, and never comes back by
// itself; Esc ends the allowance window; nothing without its allowance is
// stored.
TEST_F(SampleGridClicks, AMessageSaysOnceAndNeverComesBackByItself)
{
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0003'"_s).toString();
    ASSERT_FALSE(site.isEmpty());
    const struct Case {
        const char *name;
        bool perDay;
        const char *code;
        bool amountFirst;   // the line holds an amount: it stays, without its allowance
    } cases[] = {{"per-job code in 日別手当", true, "001", false},
                 {"unknown code in 業務別手当", false, "999", false},
                 {"amount, then a per-job code in 日別手当", true, "001", true},
                 {"amount, then an unknown code in 業務別手当", false, "999", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NewAllowanceLine opened = newAllowanceLine(site, c.perDay);
        ASSERT_TRUE(opened.grid);
        TF_jisseki_genba_sub *d = opened.entry;
        TF_jisseki_syain_teate *t = opened.window;
        JissekiGrid *g = opened.grid;
        ds::ClientDataSet &a = *g->DataSet();
        ASSERT_EQ(a.state(), ds::DataSetState::Insert);
        if (c.amountFirst) a.fieldByName(u"KINGAKU"_s).setValue(500);
        g->setCurrentIndex(cell(g, a.recNo() - 1, u"TEATE_ID"_s));
        Msg::Script script;
        const Msg::Standing standing;
        // A message coming back again and again is cut short here.
        bool runaway = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (script.records.size() > 6 && !runaway) {
                runaway = true;
                Msg::setStanding(false);
            }
        });
        watch.start(20);
        // The list, left with Esc while it holds the activation.
        script.dialog([t](QDialog *list) {
            list->show();
            QApplication::setActiveWindow(list);
            EXPECT_TRUE(QTest::qWaitForWindowActive(list));
            list->hide();
            QApplication::setActiveWindow(t);
            return int(QDialog::Rejected);
        });
        type(QString::fromLatin1(c.code));
        key(Qt::Key_Return);
        const qsizetype afterList = script.records.size();
        EXPECT_LE(afterList, 2);   // the list, and at most one message
        // Back and forth between the windows.
        for (int i = 0; i < 3 && !runaway; ++i) {
            for (QWidget *w : {static_cast<QWidget *>(d), static_cast<QWidget *>(t)}) {
                QApplication::setActiveWindow(w);
                // A message coming back stands in between; the window is active after it.
                EXPECT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow() && !QApplication::activeModalWidget(); }));
            }
        }
        EXPECT_FALSE(runaway);
        EXPECT_EQ(script.records.size(), afterList);
        // Esc ends the allowance window.
        if (!runaway) {
            QTest::keyClick(t, Qt::Key_Escape);
            if (t->isVisible()) QTest::keyClick(t, Qt::Key_Escape);
            EXPECT_FALSE(t->isVisible());
            EXPECT_LE(script.records.size(), afterList + 1);
        }
        Msg::setStanding(false);
        d->A_COMMIT->trigger();
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE TEATE_ID IS NULL OR KINGAKU IS NULL"_s).toInt(), 0);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI WHERE TEATE_ID IS NULL OR KINGAKU IS NULL"_s).toInt(), 0);
        window.reset();
    }
}

// Re-reading the allowances (F2) while a new line holds an amount but no
// allowance: the line's refusal is said once, nothing escapes the action,
// and the window is usable again (enabled, no hourglass).
// A box coming up over the window while a cell is being typed in (a
// message or question of the program, not the clerk's leaving) writes
// nothing: the cell stays open with its text and nothing is said or opened
// meanwhile. The clerk's next Enter writes it: the list or the refusal comes
// then, once.
TEST_F(SampleGridClicks, ABoxOverTheWindowLeavesTheCellBeingTypedAsItIs)
{
    const struct Case {
        const char *name;
        std::function<DetailGrid *()> open;
        const char *field;
        const char *typed;
        bool list;   // Enter opens the code list (else a refusal is said)
    } cases[] = {
        {"入金, an unknown place code", [this] { return paymentSlip(); }, "BASYO_ID", "9999", true},
        {"入金, an amount that is no number", [this] { return paymentSlip(); }, "NYUKIN_TOTAL", "abc", false},
        {"請求書 人工, a price past the range", [this] { return invoiceManDays(); }, "TANKA", "10000000000", false},
        {"教育実施, an unknown guard code", [this] { return trainingAttendees(); }, "SYAIN_ID", "9999", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DetailGrid *g = c.open();
        const QString field = QString::fromLatin1(c.field);
        g->setFocus();
        click(g, 1, field);
        click(g, 0, field);
        key(Qt::Key_F2);
        ASSERT_TRUE(editorOpen(g));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QString::fromLatin1(c.typed));
        QWidget *editor = QApplication::focusWidget();
        QWidget *w = g->window();
        {
            Msg::Script script;
            for (int i = 0; i < 2; ++i) {
                QDialog box(w);
                box.setWindowModality(Qt::ApplicationModal);
                box.show();
                QApplication::setActiveWindow(&box);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
                box.hide();
                QApplication::setActiveWindow(w);
                ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            }
            EXPECT_TRUE(script.records.isEmpty()) << script.records.value(0).text.toStdString();
        }
        ASSERT_TRUE(editorOpen(g));
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(qobject_cast<QLineEdit *>(editor)->text(), QString::fromLatin1(c.typed));
        Msg::Script script;
        script.dialog([](QDialog *) { return int(QDialog::Rejected); });
        key(Qt::Key_Return);
        ASSERT_EQ(script.records.size(), 1);
        EXPECT_EQ(script.records[0].kind == Msg::Record::Dialog, c.list);
        window.reset();
    }
}

TEST_F(SampleGridClicks, ReReadingPastARefusedLineKeepsTheWindowUsable)
{
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0003'"_s).toString();
    for (const bool perDay : {true, false}) {
        SCOPED_TRACE(perDay ? "日別手当" : "業務別手当");
        const NewAllowanceLine opened = newAllowanceLine(site, perDay);
        ASSERT_TRUE(opened.grid);
        opened.grid->DataSet()->fieldByName(u"KINGAKU"_s).setValue(500);
        Msg::Script script;
        opened.window->A_READ->trigger();
        EXPECT_EQ(script.records.size(), 1);
        EXPECT_TRUE(opened.window->isEnabled());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        window.reset();
    }
}

// A new allowance line holding an amount but no allowance, the allowance
// window open or closed past it, then an action of the entry window that
// leaves the line: a press on another page's tab, 行削除 of a placement row,
// the bulk clear and the bulk input. The line's refusal is said once,
// nothing escapes the action and the action does nothing: the page stays,
// no row goes, no dialog opens; the line stays to be put right. A page
// change with the allowance window open touches none of its lines.
TEST_F(SampleGridClicks, TheEntryWindowsActionsStopAtARefusedAllowanceLine)
{
    enum class Action { TabPress, DeleteRow, BulkClear, BulkInput };
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0003'"_s).toString();
    for (const bool perDay : {true, false}) {
        for (const bool closed : {false, true}) {
            for (const Action action : {Action::TabPress, Action::DeleteRow, Action::BulkClear, Action::BulkInput}) {
                SCOPED_TRACE(std::string(perDay ? "日別手当" : "業務別手当") + (closed ? ", window closed" : "")
                             + ", action " + std::to_string(int(action)));
                const NewAllowanceLine opened = newAllowanceLine(site, perDay);
                ASSERT_TRUE(opened.grid);
                TF_jisseki_genba_sub *d = opened.entry;
                ds::ClientDataSet &a = *opened.grid->DataSet();
                a.fieldByName(u"KINGAKU"_s).setValue(500);
                const int page = d->PageControl1->currentIndex();
                const int rows = jisseki->CDS_KANSEI_MEISAI.recordCount();
                Msg::Script script;
                int dialogs = 0;
                script.dialog([&dialogs](QDialog *) {
                    ++dialogs;
                    return int(QDialog::Rejected);
                });
                if (closed) {
                    // Esc ends the allowance window; the line stays.
                    QTest::keyClick(opened.window, Qt::Key_Escape);
                    if (opened.window->isVisible()) QTest::keyClick(opened.window, Qt::Key_Escape);
                    ASSERT_FALSE(opened.window->isVisible());
                    script.records.clear();
                }
                switch (action) {
                case Action::TabPress: {
                    QTabBar *bar = d->PageControl1->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page == 0 ? 1 : 0).center());
                    break;
                }
                case Action::DeleteRow:
                    d->activeGrid()->setFocus();
                    d->A_DEL_LINE->trigger();
                    break;
                case Action::BulkClear: d->A_IKKATSU_CLEAR->trigger(); break;
                case Action::BulkInput: d->A_IKKATSU->trigger(); break;
                }
                Later::runPending();   // the bulk input starts a moment later
                // With the allowance window open a page change leaves its
                // lines alone: the line stays there, being entered.
                const bool untouched = action == Action::TabPress && !closed;
                EXPECT_EQ(script.records.size(), untouched ? 0 : 1);
                if (!script.records.isEmpty()) EXPECT_EQ(script.records[0].text, TDM_db_jisseki::noAllowanceText());
                EXPECT_EQ(dialogs, 0);
                if (untouched) EXPECT_NE(d->PageControl1->currentIndex(), page);
                else EXPECT_EQ(d->PageControl1->currentIndex(), page);
                EXPECT_EQ(jisseki->CDS_KANSEI_MEISAI.recordCount(), rows);
                EXPECT_EQ(a.state(), ds::DataSetState::Insert);
                EXPECT_EQ(a.fieldByName(u"KINGAKU"_s).value().toInt(), 500);
                EXPECT_TRUE(d->isEnabled());
                window.reset();
            }
        }
    }
}

// 'abc' refused in an allowance amount, a key in 業務別実績入力, then its
// 行削除 pressed on the tool bar: the deletion runs at the release and stops
// at the refused amount, saying it. That is the clerk's own press, no
// activation of the window: his next press, on another placement row, is a
// new action and says the refusal again (the row does not change).
TEST_F(SampleGridClicks, ARefusalAButtonsActionSaysIsNoActivations)
{
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0004'"_s).toString();
    // One row; a failing check ends its row only.
    const auto row = [&](bool perDay) {
        const NewAllowanceLine opened = newAllowanceLine(site, perDay);
        ASSERT_TRUE(opened.grid);
        TF_jisseki_genba_sub *d = opened.entry;
        JissekiGrid *g = opened.grid;
        const int line = codedAllowanceLine(g, perDay);
        Msg::Script script;
        type(u"abc"_s);
        key(Qt::Key_Return);
        ASSERT_EQ(script.records.size(), 1);
        const QString refusal = script.records[0].text;
        ASSERT_TRUE(editorOpen(g));
        QApplication::setActiveWindow(d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->BB_CANCEL->setFocus();
        QTest::keyClick(d->BB_CANCEL, Qt::Key_Down);
        QToolButton *del = nullptr;
        for (auto *b : d->findChildren<QToolButton *>())
            if (b->defaultAction() == d->A_DEL_LINE && b->isVisible()) del = b;
        ASSERT_TRUE(del);
        const int rows = jisseki->CDS_KANSEI_MEISAI.recordCount();
        QTest::mouseClick(del, Qt::LeftButton, {}, del->rect().center());
        ASSERT_EQ(script.records.size(), 2);
        EXPECT_EQ(script.records[1].text, refusal);
        EXPECT_EQ(jisseki->CDS_KANSEI_MEISAI.recordCount(), rows);
        DetailGrid *placements = d->activeGrid();
        const int current = placements->currentIndex().row();
        ASSERT_GE(placements->model()->rowCount(), 2);
        const int other = current == 0 ? 1 : 0;
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval + 1;
        pressAt(placements, placements->visualRect(placements->model()->index(other, 1)).center());
        ASSERT_EQ(script.records.size(), 3);
        EXPECT_EQ(script.records[2].text, refusal);
        EXPECT_EQ(placements->currentIndex().row(), current);
        EXPECT_EQ(g->DataSet()->state(), ds::DataSetState::Insert);
    };
    for (const bool perDay : {false, true}) {
        SCOPED_TRACE(perDay ? "日別手当" : "業務別手当");
        row(perDay);
        window.reset();
    }
}

// A refused allowance line, then the placement row moved without a press
// on the entry window (made active by its frame): another guard chosen in
// its guard list, or Down in its grid. The move stops at the line: its
// refusal is said once, the row and the guard chosen stay, and the line
// keeps what was typed, its open cell too.
TEST_F(SampleGridClicks, ThePlacementRowMovedWithoutAPressStopsAtARefusedAllowanceLine)
{
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0004'"_s).toString();
    enum class Move { GuardChosen, DownInTheGrid };
    // One row; a failing check ends its row only.
    const auto row = [&](bool perDay, bool openCell, Move move) {
        const NewAllowanceLine opened = newAllowanceLine(site, perDay);
        ASSERT_TRUE(opened.grid);
        TF_jisseki_genba_sub *d = opened.entry;
        JissekiGrid *g = opened.grid;
        ds::ClientDataSet &a = *g->DataSet();
        Msg::Script script;
        QString refusal = TDM_db_jisseki::noAllowanceText();
        if (openCell) {
            codedAllowanceLine(g, perDay);
            type(u"abc"_s);
            key(Qt::Key_Return);
            ASSERT_EQ(script.records.size(), 1);
            refusal = script.records[0].text;
            ASSERT_TRUE(GridPress::openEditor(g));
            script.records.clear();
        } else {
            a.fieldByName(u"KINGAKU"_s).setValue(500);
        }
        const QModelIndex line = g->currentIndex();
        ds::ClientDataSet &m = jisseki->CDS_KANSEI_MEISAI;
        const QString placement = m.fieldByName(u"MEISAI_ID"_s).asString();
        QApplication::setActiveWindow(d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        const int guardChosen = d->CB_SYAIN1->currentIndex();
        if (move == Move::GuardChosen) {
            // A line of its list chosen by keys: a guard other than the
            // current row's, so that the row would move.
            QComboBox *list = d->CB_SYAIN1;
            int other = 1;
            while (other < list->count() && list->itemData(other).toString() == m.fieldByName(u"SYAIN_ID"_s).asString())
                ++other;
            ASSERT_LT(other, list->count());
            list->showPopup();
            ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }));
            for (int i = guardChosen; i < other; ++i) QTest::keyClick(list->view(), Qt::Key_Down);
            QTest::keyClick(list->view(), Qt::Key_Return);
        } else {
            DetailGrid *placements = d->activeGrid();
            ASSERT_GE(placements->model()->rowCount(), 2);
            placements->setFocus();
            if (placements->currentIndex().row() == placements->model()->rowCount() - 1) key(Qt::Key_Up);
            else key(Qt::Key_Down);
        }
        ASSERT_EQ(script.records.size(), 1);
        EXPECT_EQ(script.records[0].text, refusal);
        EXPECT_EQ(m.fieldByName(u"MEISAI_ID"_s).asString(), placement);
        EXPECT_EQ(d->CB_SYAIN1->currentIndex(), guardChosen);
        EXPECT_EQ(a.state(), ds::DataSetState::Insert);
        if (openCell) {
            auto *editor = qobject_cast<QLineEdit *>(GridPress::openEditor(g));
            ASSERT_TRUE(editor);
            EXPECT_EQ(editor->text(), u"abc"_s);
            EXPECT_EQ(g->currentIndex(), line);
        } else {
            EXPECT_EQ(a.fieldByName(u"KINGAKU"_s).value().toInt(), 500);
        }
    };
    for (const bool perDay : {false, true})
        for (const bool openCell : {true, false})
            for (const Move move : {Move::GuardChosen, Move::DownInTheGrid}) {
                SCOPED_TRACE(std::string(perDay ? "日別手当" : "業務別手当") + (openCell ? ", 'abc' open" : ", no allowance")
                             + (move == Move::GuardChosen ? ", guard chosen" : ", Down"));
                row(perDay, openCell, move);
                window.reset();
            }
}

// A refused text in a cell of the entry window, then a press in the
// allowance window it owns: on that window's grid, on its 読込 button. Each
// press is a new action: the refusal is said once, the press does nothing
// (the allowance line stays, 読込 does not run) and the cell keeps its text.
TEST_F(SampleGridClicks, APressInTheWindowOverTheEntryStopsAtItsRefusedCell)
{
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0003'"_s).toString();
    auto *d = new TF_jisseki_genba_sub;
    d->SetGenbaId(site);
    january(d);
    d->PageControl1->setCurrentIndex(2);
    d->A_TEATE->trigger();
    TF_jisseki_syain_teate *t = d->TeateWindow;
    ASSERT_TRUE(t && t->isVisible());
    JissekiGrid *g = d->RxDBGrid3;
    const QString field = u"K_HAYADE_JIKAN"_s;
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    g->setFocus();
    click(g, 1, field);
    click(g, 0, field);
    key(Qt::Key_F2);
    key(Qt::Key_A, Qt::ControlModifier);
    type(u"abc"_s);
    ASSERT_TRUE(editorOpen(g));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    const QModelIndex line = t->RxDBGrid2->currentIndex();
    QSignalSpy read(t->A_READ, &QAction::triggered);
    Msg::Script script;
    const std::pair<const char *, std::function<void()>> presses[] = {
        {"the allowance grid",
         [t] { QTest::mouseClick(t->RxDBGrid2->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"読込",
         [t] {
             QWidget *button = t->ToolBar1->widgetForAction(t->A_READ);
             QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
         }},
    };
    qsizetype said = 0;
    for (const auto &[name, press] : presses) {
        SCOPED_TRACE(name);
        press();
        EXPECT_EQ(script.records.size(), ++said);
        EXPECT_EQ(read.count(), 0);
        EXPECT_EQ(t->RxDBGrid2->currentIndex(), line);
        EXPECT_TRUE(editorOpen(g));
        EXPECT_EQ(editor->text(), u"abc"_s);
    }
    key(Qt::Key_Escape);
    window.reset();
}

// A refused amount in an open cell, then an action of the window or of the
// window above it: the save by its key, the save button of the window
// above, a press or a double click on that window's grid or on another grid
// of the same window (each press takes the focus first). The refusal is said once, the
// action does nothing (nothing saved, nothing closed) and the editor stays
// open with the text; put right, the amount is saved.
TEST_F(SampleGridClicks, ARefusedCellStopsEveryActionUntilPutRight)
{
    enum class Leave { SaveKey, SaveButtonAbove, GridAbove, DoubleClickAbove, GridBeside, DoubleClickBeside, ActivatedAbove };
    struct Opened {
        DetailGrid *grid;
        EditDialog *saved;        // the window whose save is tried
        int row;
        QString field;
        std::function<int(int)> stored;   // rows holding the amount put right
    };
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0004'"_s).toString();
    const auto allowances = [this, site](bool perDay) {
        const NewAllowanceLine opened = newAllowanceLine(site, perDay);
        TF_jisseki_genba_sub *d = opened.entry;
        JissekiGrid *g = opened.grid;
        EXPECT_TRUE(g);
        const int row = codedAllowanceLine(g, perDay);
        const QString table = perDay ? u"T_KANSEI_TEATE_HI"_s : u"T_KANSEI_TEATE"_s;
        return Opened{g, d, row, u"KINGAKU"_s,
                      [table](int amount) {
                          return scalar(u"SELECT COUNT(*) FROM %1 WHERE KINGAKU = %2"_s.arg(table).arg(amount)).toInt();
                      }};
    };
    const auto lineOf = [this](DetailGrid *g, const char *table, const char *keyField, const char *field) {
        auto *d = static_cast<EditDialog *>(window.get());
        ds::ClientDataSet &l = *g->DataSet();
        g->setFocus();
        click(g, 0, QString::fromLatin1(field));
        const QString id = l.valueAt(0, l.fieldByName(QString::fromLatin1(keyField))).toString();
        return Opened{g, d, 0, QString::fromLatin1(field), [=](int amount) {
                          return scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = '%3' AND %4 = %5"_s
                                            .arg(QLatin1String(table), QLatin1String(keyField), id, QLatin1String(field))
                                            .arg(amount))
                              .toInt();
                      }};
    };
    const struct Case {
        const char *name;
        std::function<Opened()> open;
        std::vector<Leave> leaves;
        const char *typed;
    } cases[] = {
        {"per-job allowance", [&] { return allowances(false); },
         {Leave::SaveButtonAbove, Leave::GridAbove, Leave::DoubleClickAbove, Leave::ActivatedAbove, Leave::SaveKey},
         "10000000000"},
        {"per-day allowance", [&] { return allowances(true); }, {Leave::SaveButtonAbove, Leave::GridAbove}, "abc"},
        {"statement deduction", [&] { return lineOf(statementDeductions(), "T_KYUYO_KOJO", "K_KOJO_ID", "KINGAKU"); },
         {Leave::SaveKey, Leave::GridBeside, Leave::DoubleClickBeside}, "10000000000"},
        {"payment slip", [&] { return lineOf(paymentSlip(), "T_NYUKIN", "NYUKIN_ID", "NYUKIN_TOTAL"); }, {Leave::SaveKey}, "abc"},
    };
    for (const Case &c : cases) {
        for (const Leave leave : c.leaves) {
            static const char *const leaves[] = {", F11", ", the save button above", ", the grid above",
                                                 ", a double click on the grid above", ", the grid beside",
                                                 ", a double click on the grid beside",
                                                 ", the window above activated, then its save button"};
            SCOPED_TRACE(std::string(c.name) + leaves[int(leave)]);
            const Opened o = c.open();
            DetailGrid *g = o.grid;
            ASSERT_TRUE(g->DataSet()->isActive());
            const int amount = 1234 + int(leave);   // each put right with an amount of its own
            const int storedBefore = o.stored(amount);
            Msg::Script script;
            const Msg::Standing standing;
            type(QString::fromLatin1(c.typed));
            ASSERT_TRUE(editorOpen(g));
            QWidget *editor = QApplication::focusWidget();
            if (leave == Leave::SaveKey) {
                key(Qt::Key_F11);
            } else if (leave == Leave::SaveButtonAbove) {
                QTest::mouseClick(o.saved->BB_COMMIT, Qt::LeftButton);
            } else if (leave == Leave::ActivatedAbove) {
                // As a window manager does: the window pressed is activated, then the press.
                QApplication::setActiveWindow(o.saved);
                QTest::mouseClick(o.saved->BB_COMMIT, Qt::LeftButton);
            } else if (leave == Leave::GridBeside || leave == Leave::DoubleClickBeside) {
                TMultiTitleRxDBGrid *beside = nullptr;
                for (auto *other : g->window()->findChildren<TMultiTitleRxDBGrid *>())
                    if (other != g && other->isVisible()) beside = other;
                ASSERT_TRUE(beside);
                const QPoint at = beside->viewport()->rect().center();
                QTest::mouseClick(beside->viewport(), Qt::LeftButton, {}, at);
                if (leave == Leave::DoubleClickBeside) QTest::mouseDClick(beside->viewport(), Qt::LeftButton, {}, at);
            } else {
                auto *d = static_cast<TF_jisseki_genba_sub *>(o.saved);
                JissekiGrid *above = d->RxDBGrid3;
                const QPoint at = above->visualRect(above->model()->index(1, 1)).center();
                QTest::mouseClick(above->viewport(), Qt::LeftButton, {}, at);
                // Each press takes the focus from the editor before it arrives.
                if (leave == Leave::DoubleClickAbove) QTest::mouseDClick(above->viewport(), Qt::LeftButton, {}, at);
            }
            EXPECT_EQ(script.records.size(), 1);
            EXPECT_TRUE(o.saved->isVisible());
            // The activation stays where the window manager put it: the clerk
            // comes back to the cell, which kept its text.
            if (leave == Leave::ActivatedAbove) QApplication::setActiveWindow(g->window());
            ASSERT_TRUE(editorOpen(g));
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ(qobject_cast<QLineEdit *>(editor)->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(g->currentIndex(), cell(g, o.row, o.field));
            // Put right: saved.
            key(Qt::Key_A, Qt::ControlModifier);
            type(QString::number(amount));
            o.saved->A_COMMIT->trigger();
            EXPECT_FALSE(o.saved->isVisible());
            EXPECT_EQ(o.stored(amount), storedBefore + 1);
            EXPECT_EQ(script.records.size(), 1);
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE KINGAKU IS NULL"_s).toInt(), 0);
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI WHERE KINGAKU IS NULL"_s).toInt(), 0);
            window.reset();
        }
    }
}


// The tests that store lines on a copy of their own, leaving the other
// tests' data as it was.
class SampleLineOwners : public SampleGridClicks {
protected:
    QString sampleName() const override { return u"OWNERS"_s; }
};

// An allowance line typed in the allowance window for one placement row,
// its amount still in the cell, then the entry window's record changes
// under it: the guard filter, a page change, the entry window activated
// (and the allowance window again). The allowance window shows that row's
// lines throughout, and the save stores the line on the row it was typed
// for, never on the row current at the post.
TEST_F(SampleLineOwners, AnAllowanceLineStaysWithTheRowItWasTypedFor)
{
    enum class Change { GuardFilter, PageChange, Activation };
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0002'"_s).toString();
    for (const bool perDay : {true, false}) {
        for (const Change change : {Change::GuardFilter, Change::PageChange, Change::Activation}) {
            SCOPED_TRACE(std::string(perDay ? "日別手当" : "業務別手当") + ", change " + std::to_string(int(change)));
            const NewAllowanceLine opened = newAllowanceLine(site, perDay);
            ASSERT_TRUE(opened.grid);
            TF_jisseki_genba_sub *d = opened.entry;
            JissekiGrid *g = opened.grid;
            const ds::ClientDataSet &m = jisseki->CDS_KANSEI_MEISAI;
            const QString MEISAI_ID = m.fieldByName(u"MEISAI_ID"_s).asString();
            const QString SYAIN_ID = m.fieldByName(u"SYAIN_ID"_s).asString();
            const QDate day = m.fieldByName(u"MEISAI_DATE"_s).value().toDateTime().date();
            // Every line the allowance window shows is the row's.
            const auto showsOwnRow = [&] {
                for (const bool job : {false, true}) {
                    const ds::ClientDataSet &a = job ? jisseki->CDS_KANSEI_TEATE : jisseki->CDS_KANSEI_TEATE_HI;
                    for (int pos = 0; pos < a.visibleRowCount(); ++pos) {
                        const bool own = job ? a.valueAt(pos, a.fieldByName(u"MEISAI_ID"_s)).toString() == MEISAI_ID
                                             : a.valueAt(pos, a.fieldByName(u"SYAIN_ID"_s)).toString() == SYAIN_ID
                                                   && a.valueAt(pos, a.fieldByName(u"MEISAI_DATE"_s)).toDateTime().date() == day;
                        if (!own && !(a.state() == ds::DataSetState::Insert && pos == a.recNo() - 1)) return false;
                    }
                }
                return true;
            };
            const int row = codedAllowanceLine(g, perDay);
            const int amount = 4400 + int(change) + (perDay ? 10 : 0);
            type(QString::number(amount));   // no Enter
            ASSERT_TRUE(editorOpen(g));
            Msg::Script script;
            QApplication::setActiveWindow(d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            EXPECT_TRUE(showsOwnRow());
            switch (change) {
            case Change::GuardFilter: {
                int other = -1;
                for (int i = 1; i < d->CB_SYAIN1->count() && other < 0; ++i)
                    if (d->CB_SYAIN1->itemData(i).toString() != SYAIN_ID) other = i;
                ASSERT_GT(other, 0);
                d->CB_SYAIN1->setCurrentIndex(other);
                emit d->CB_SYAIN1->activated(other);
                // The list names the guard whose rows show, and only his rows show.
                const QString chosen = d->CB_SYAIN1->currentData().toString();
                EXPECT_EQ(chosen.isEmpty(), !m.isFiltered()) << d->CB_SYAIN1->currentText().toStdString();
                for (int pos = 0; pos < m.visibleRowCount(); ++pos)
                    EXPECT_EQ(m.valueAt(pos, m.fieldByName(u"SYAIN_ID"_s)).toString(), chosen);
                break;
            }
            case Change::PageChange: {
                QTabBar *bar = d->PageControl1->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
                break;
            }
            case Change::Activation:
                // A line no longer being entered: nothing holds the lists but the window itself.
                g->DataSet()->post();
                QApplication::setActiveWindow(opened.window);
                ASSERT_TRUE(QTest::qWaitForWindowActive(opened.window));
                QApplication::setActiveWindow(d);
                ASSERT_TRUE(QTest::qWaitForWindowActive(d));
                EXPECT_TRUE(opened.window->isVisible());
                if (m.fieldByName(u"MEISAI_ID"_s).asString() == MEISAI_ID) EXPECT_TRUE(showsOwnRow());
                break;
            }
            d->A_COMMIT->trigger();
            EXPECT_FALSE(d->isVisible());
            const QString stored = perDay
                ? scalar(u"SELECT SYAIN_ID || '|' || CAST(MEISAI_DATE AS DATE) FROM T_KANSEI_TEATE_HI WHERE KINGAKU = %1"_s.arg(amount)).toString()
                : scalar(u"SELECT MEISAI_ID FROM T_KANSEI_TEATE WHERE KINGAKU = %1"_s.arg(amount)).toString();
            EXPECT_EQ(stored, perDay ? SYAIN_ID + u'|' + day.toString(Qt::ISODate) : MEISAI_ID);
            const QString table = perDay ? u"T_KANSEI_TEATE_HI"_s : u"T_KANSEI_TEATE"_s;
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM %1 WHERE KINGAKU = %2"_s.arg(table).arg(amount)).toInt(), 1);
            if (!perDay) {
                // The row's own total holds its lines.
                EXPECT_EQ(scalar(u"SELECT COALESCE(M.TEATE_KIN, 0) - COALESCE((SELECT SUM(KINGAKU) FROM T_KANSEI_TEATE T"
                                 " WHERE T.MEISAI_ID = M.MEISAI_ID), 0) FROM T_KANSEI_MEISAI M WHERE M.MEISAI_ID = '%1'"_s
                                     .arg(MEISAI_ID)).toDouble(), 0.0);
            }
            window.reset();
        }
    }
}

// A refused text in a line grid's cell, then a key that moves the line
// (Up, Down, PgUp, PgDn): the move stops, the refusal is said once, the
// cell stays open on its line with the text, and the save by key still
// finds it. Typed over and saved, the value is stored on that line and no
// other stored line changes.
TEST_F(SampleLineOwners, AKeyThatMovesTheLineStopsAtARefusedCell)
{
    struct Opened {
        TMultiTitleRxDBGrid *grid;
        EditDialog *saved;
        QString field;
        std::function<QMap<QString, QString>()> lines;   // stored value by line key
        QString key;                                      // the line's key
    };
    // The stored values of a column, by key.
    const auto stored = [](const char *table, const char *keyField, const char *field) {
        return [=] {
            fb::Query q(DM_db_m->SQLC_DB,
                        u"SELECT %2, %3 FROM %1"_s.arg(QLatin1String(table), QLatin1String(keyField), QLatin1String(field)));
            q.exec();
            QMap<QString, QString> out;
            while (q.next()) out.insert(q.value(0).toString(), q.value(1).toString());
            return out;
        };
    };
    const auto lineOf = [&](TMultiTitleRxDBGrid *g, const char *table, const char *keyField, const char *field, int row) {
        auto *d = static_cast<EditDialog *>(window.get());
        ds::ClientDataSet &l = *g->DataSet();
        g->setFocus();
        g->scrollTo(g->model()->index(row, g->ColumnOf(QString::fromLatin1(field))));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, g->ColumnOf(QString::fromLatin1(field)))).center());
        return Opened{g, d, QString::fromLatin1(field), stored(table, keyField, field),
                      l.fieldByName(QString::fromLatin1(keyField)).asString()};
    };
    const auto results = [&](int row) {
        auto *d = new TF_jisseki_genba_sub;
        d->SetGenbaId(scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0003'"_s).toString());
        january(d);
        d->PageControl1->setCurrentIndex(2);
        return lineOf(d->RxDBGrid3, "T_KANSEI_MEISAI", "MEISAI_ID", "K_CHIKOKU_JIKAN", row);
    };
    const struct Case {
        const char *name;
        std::function<Opened(int row)> open;
        QString typed, over, storedOver;
    } cases[] = {
        {"入金 入金額", [&](int row) { return lineOf(paymentSlip(), "T_NYUKIN", "NYUKIN_ID", "NYUKIN_TOTAL", row); },
         u"abc"_s, u"5555"_s, u"5555"_s},
        {"業務別実績入力 遅刻", results, u"abc"_s, u"0.5"_s, u"0.5"_s},
        {"請求書 人工 単価", [&](int row) { return lineOf(invoiceManDays(), "T_S_NINKU", "S_NINKU_ID", "TANKA", row); },
         u"abc"_s, u"5555"_s, u"5555"_s},
        {"給与 控除", [&](int row) { return lineOf(statementDeductions(), "T_KYUYO_KOJO", "K_KOJO_ID", "KINGAKU", row); },
         u"10000000000"_s, u"5555"_s, u"5555"_s},
    };
    for (const Case &c : cases) {
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) [&] {
            SCOPED_TRACE(std::string(c.name) + ", key " + std::to_string(int(k)));
            // A failing row ends here, and the next row opens its own window.
            const auto next = qScopeGuard([&] { window.reset(); });
            // From the second line, so that Up has a line to go to as well.
            const Opened o = c.open(1);
            TMultiTitleRxDBGrid *g = o.grid;
            const QModelIndex line = g->currentIndex();
            const QMap<QString, QString> before = o.lines();
            Msg::Script script;
            type(c.typed);
            QWidget *editor = QApplication::focusWidget();
            ASSERT_TRUE(qobject_cast<QLineEdit *>(editor));
            key(k);
            EXPECT_EQ(script.records.size(), 1);
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ(qobject_cast<QLineEdit *>(editor)->text(), c.typed);
            EXPECT_EQ(g->currentIndex(), line);
            // The save by key still finds the cell: refused, nothing stored, the window stays.
            key(Qt::Key_F11);
            EXPECT_EQ(script.records.size(), 2);
            EXPECT_TRUE(o.saved->isVisible());
            EXPECT_EQ(o.lines(), before);
            // Typed over and saved: on its own line, nothing else changed.
            key(Qt::Key_A, Qt::ControlModifier);
            type(c.over);
            key(Qt::Key_Return);
            o.saved->A_COMMIT->trigger();
            EXPECT_FALSE(o.saved->isVisible());
            QMap<QString, QString> expected = before;
            expected[o.key] = c.storedOver;
            EXPECT_EQ(o.lines(), expected);
        }();
    }
}

// The ways out and the line's deletion over a refused cell: 行削除 by its
// key and by its tool button do the same, and 中止 by its key or its
// button closes the window without a word about the cell, storing nothing.
TEST_F(SampleLineOwners, AnActionIsTheSameByKeyAndButtonAndTheWayOutIsNeverStopped)
{
    enum class Way { DeleteKey, DeleteButton, CancelKey, CancelButton };
    for (const Way way : {Way::DeleteKey, Way::DeleteButton, Way::CancelKey, Way::CancelButton}) {
        SCOPED_TRACE(int(way));
        DetailGrid *g = paymentSlip();
        auto *d = static_cast<TF_nyukin_sub *>(window.get());
        g->setFocus();
        click(g, 0, u"NYUKIN_TOTAL"_s);
        const int lines = g->DataSet()->visibleRowCount();
        const QString total = scalar(u"SELECT SUM(NYUKIN_TOTAL) FROM T_NYUKIN"_s).toString();
        Msg::Script script;
        script.answer(Msg::Yes).answer(Msg::Yes);   // the deletion's question, then 中止's
        type(u"abc"_s);
        ASSERT_TRUE(editorOpen(g));
        switch (way) {
        case Way::DeleteKey: key(Qt::Key_F3); break;
        case Way::DeleteButton: {
            QWidget *button = nullptr;
            for (auto *bar : d->findChildren<QToolBar *>())
                if (QWidget *w = bar->widgetForAction(d->A_DELETE)) button = w;
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            break;
        }
        case Way::CancelKey: key(Qt::Key_F12); break;
        case Way::CancelButton: QTest::mouseClick(d->BB_CANCEL, Qt::LeftButton); break;
        }
        const bool deleting = way == Way::DeleteKey || way == Way::DeleteButton;
        if (deleting) {
            // The line went with its text: its question, no refusal.
            EXPECT_EQ(g->DataSet()->visibleRowCount(), lines - 1);
            EXPECT_EQ(script.records.size(), 1);
            EXPECT_TRUE(d->isVisible());
            d->A_CANCEL->trigger();
        } else {
            // Nothing was changed but the refused text: closed without a word.
            EXPECT_EQ(script.records.size(), 0);
        }
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(scalar(u"SELECT SUM(NYUKIN_TOTAL) FROM T_NYUKIN"_s).toString(), total);
        window.reset();
    }
}
}

namespace {

// The "###" a grid draws for in-range values: "date row/column: text" of
// every cell of every row that draws it (none past the range in the
// demonstration data).
QStringList notFittingCells(TMultiTitleRxDBGrid *g)
{
    QStringList out;
    const int rows = std::min(g->model()->rowCount(), 200);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) == 0) continue;
            const QModelIndex cell = g->model()->index(r, c);
            g->scrollTo(cell);
            if (drawnInCell(g, cell).contains(u"###"_s)) {
                const ds::Field *f = g->FieldOf(c);
                out << u"%1 %2: %3"_s.arg(r + 1).arg(f ? f->name() : QString::number(c),
                                           g->model()->data(cell, Qt::DisplayRole).toString());
            }
        }
    return out;
}

// The key and the name of every row a query reads.
QList<QPair<QString, QString>> keysAndNames(const QString &sql)
{
    fb::Query q(DM_db_m->SQLC_DB, sql);
    q.exec();
    QList<QPair<QString, QString>> out;
    while (q.next()) out << qMakePair(q.value(0).toString(), q.value(1).toString());
    return out;
}

}

// The money grids of the results, invoice and statement editors on the
// demonstration data at their default widths: no in-range amount drawn as
// "###" (an hours line over its amount included, as 中村 浩二's 残業 of
// 9.00 hours and 13,050 yen on site 0003).
TEST_F(SampleGridClicks, NoInRangeAmountIsDrawnAsNotFittingAtTheDefaultWidths)
{
    QStringList found;
    const auto look = [&found](const QString &where, TMultiTitleRxDBGrid *g) {
        ASSERT_TRUE(g->isVisible()) << where.toStdString();
        for (const QString &c : notFittingCells(g)) found << where + u" "_s + c;
    };
    const auto siteIds = keysAndNames(u"SELECT GENBA_ID, GENBA_CD FROM T_GENBA ORDER BY GENBA_CD"_s);
    for (const auto &[id, code] : siteIds) {
        auto *d = new TF_jisseki_genba_sub;
        d->SetGenbaId(id);
        january(d);
        const JissekiGrid *grids[] = {d->RxDBGrid1, d->RxDBGrid2, d->RxDBGrid3};
        for (int page = 0; page < 3; ++page) {
            d->PageControl1->setCurrentIndex(page);
            look(u"業務別実績入力 %1 page %2"_s.arg(code).arg(page), const_cast<JissekiGrid *>(grids[page]));
        }
        window.reset();
    }
    const auto invoiceIds = keysAndNames(u"SELECT SEIKYU_ID, SEIKYU_NO FROM T_SEIKYU ORDER BY SEIKYU_NO"_s);
    for (const auto &[id, no] : invoiceIds) {
        seikyu->SEIKYU_OPEN(id, u"編集"_s);
        auto *d = new TF_seikyu_sub;
        show(d);
        const std::pair<int, TMultiTitleRxDBGrid *> grids[] = {{0, d->RxDBGrid1}, {1, d->RxDBGrid2}, {2, d->RxDBGrid3}};
        for (const auto &[page, g] : grids) {
            d->PageControl1->setCurrentIndex(page);
            look(u"請求書 %1 page %2"_s.arg(no).arg(page), g);
        }
        window.reset();
    }
    const auto statementIds = keysAndNames(u"SELECT KYUYO_ID, KYUYO_NO FROM T_KYUYO ORDER BY KYUYO_NO"_s);
    for (const auto &[id, no] : statementIds) {
        kyuyo->KYUYO_OPEN(id, u"編集"_s, QString(), QDate(), QDate(), 0, 0);
        auto *d = new TF_kyuyo_sub;
        show(d);
        const std::pair<int, TMultiTitleRxDBGrid *> grids[] = {
            {1, d->RxDBGrid1}, {2, d->RxDBGrid2}, {2, d->RxDBGrid3}, {3, d->RxDBGrid4}, {3, d->RxDBGrid5}};
        for (const auto &[page, g] : grids) {
            d->PageControl1->setCurrentIndex(page);
            look(u"給与 %1 page %2"_s.arg(no).arg(page), g);
        }
        window.reset();
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u"\n"_s).toStdString();
    EXPECT_GT(siteIds.size() + invoiceIds.size() + statementIds.size(), 10);
}

// One held input in each window with money on the demonstration data: every
// figure computed from it is "###" on the screen and in the print (the
// report's cell texts), and an invoice holding one is not printed at all.
TEST_F(SampleGridClicks, OneHeldInputMakesEveryFigureFromItNotFittingOnScreenAndInPrint)
{
    QList<XlsCall> calls;
    ReportOptions::use({.programFolder = QStringLiteral(PROGRAM_FOLDER),
                        .recorder = [&calls](const XlsCall &c) { calls << c; }});
    const auto cleanup = qScopeGuard([] { ReportOptions::use({}); });
    // The texts written into the cells of a mark.
    const auto printed = [&calls](const char *mark) {
        QStringList out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QLatin1String(mark)) out << c.value.toString();
        return out;
    };
    const auto print = [&calls](QAction *a) {
        calls.clear();
        Msg::Script script;
        script.dialog([](QDialog *) { return 0; });
        a->trigger();
        return script.records;
    };
    const auto shownIn = [](TMultiTitleRxDBGrid *g, int row, const char *field) {
        const QModelIndex cell = g->model()->index(row, g->ColumnOf(QString::fromLatin1(field)));
        g->scrollTo(cell);
        return drawnInCell(g, cell);
    };
    // 単価 9,999,999,999 円/時間 on a billed row with hours: its amounts held.
    const auto holdPrice = [this] {
        ds::ClientDataSet &m = jisseki->CDS_KANSEI_MEISAI;
        for (m.first(); !m.eof(); m.next())
            if (m.fieldByName(u"S_KIHON_JIKAN"_s).asFloat() > 1 && !m.fieldByName(u"S_PATTERN_ID"_s).isNull()) break;
        EXPECT_FALSE(m.eof());
        m.edit();
        m.fieldByName(u"S_CAL_KUBUN"_s).setValue(u"円/時間"_s);
        m.fieldByName(u"S_TANKA"_s).setValue(9999999999.0);
        m.post();
        return m.recNo() - 1;
    };

    SCOPED_TRACE("業務別実績入力");
    {
        auto *d = new TF_jisseki_genba_sub;
        d->SetGenbaId(scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0001'"_s).toString());
        january(d);
        d->PageControl1->setCurrentIndex(1);
        const int row = holdPrice();
        for (const char *f : {"S_KIHON_JIKAN", "S_GOKEI_KIN"})
            EXPECT_TRUE(shownIn(d->RxDBGrid2, row, f).contains(u"###"_s)) << f;
        EXPECT_TRUE(shownIn(d->RxDBGrid1, row, "S_GOKEI_KIN").contains(u"###"_s));
        print(d->A_PRINT);
        EXPECT_TRUE(printed("**S_GOKEI_KIN").contains(u"###"_s));
        EXPECT_TRUE(printed("**S_KIHON_KIN").contains(u"###"_s));
        for (const char *mark : {"**S_GOKEI_KIN", "**S_KIHON_KIN"})
            for (const QString &t : printed(mark)) EXPECT_FALSE(t.startsWith(u"10000000000"_s)) << mark;
        // The grid's export, as the main window writes it: the sheet's cell
        // and the text file's value.
        const GridExport::DataGrid source = d->RxDBGrid2->ExportSource();
        qsizetype column = -1;
        for (qsizetype c = 0; c < source.columns.size(); ++c)
            if (source.columns[c].fieldName == u"S_GOKEI_KIN"_s) column = c;
        ASSERT_GE(column, 0);
        const GridExport::Sheet sheet = GridExport::excelSheet(source);
        ASSERT_GT(sheet.size(), row + 1);
        EXPECT_EQ(sheet[row + 1][column].text, u"###"_s);
        EXPECT_FALSE(sheet[row + 1][column].number.has_value());
        QTemporaryDir dir;
        const QString csv = dir.filePath(u"export.csv"_s);
        ASSERT_EQ(GridExport::writeCsv(csv, source), GridExport::WriteResult::Written);
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> csvLines = file.readAll().split('\n');
        ASSERT_GT(csvLines.size(), row + 1);
        EXPECT_TRUE(csvLines[row + 1].contains("\"###\"")) << csvLines[row + 1].toStdString();
        EXPECT_FALSE(csvLines[row + 1].contains("10000000000"));
        jisseki->CDS_KANSEI_MEISAI.cancelUpdates();
        window.reset();
    }
    SCOPED_TRACE("隊員別実績入力");
    {
        const QString guard = scalar(u"SELECT FIRST 1 M.SYAIN_ID FROM T_KANSEI_MEISAI M WHERE M.S_KIHON_JIKAN > 1"
                                     " AND M.MEISAI_DATE BETWEEN '2011-01-01' AND '2011-01-31' ORDER BY M.SYAIN_ID"_s)
                                  .toString();
        auto *d = new TF_jisseki_syain_sub;
        d->SetSyainId(guard);
        january(d);
        d->PageControl1->setCurrentIndex(1);
        const int row = holdPrice();
        EXPECT_TRUE(shownIn(d->RxDBGrid2, row, "S_GOKEI_KIN").contains(u"###"_s));
        print(d->A_PRINT);
        EXPECT_TRUE(printed("**S_GOKEI_KIN").contains(u"###"_s));
        jisseki->CDS_KANSEI_MEISAI.cancelUpdates();
        window.reset();
    }
    SCOPED_TRACE("請求書 000005");
    {
        seikyu->SEIKYU_OPEN(scalar(u"SELECT SEIKYU_ID FROM T_SEIKYU WHERE SEIKYU_NO = '000005'"_s).toString(), u"編集"_s);
        auto *d = new TF_seikyu_sub;
        show(d);
        const QString item = scalar(u"SELECT FIRST 1 BETTO_ID FROM T_BETTO ORDER BY BETTO_CD"_s).toString();
        ds::ClientDataSet &b = seikyu->CDS_S_BETTO;
        for (const double quantity : {2.0, -1.0}) {
            b.append();
            b.fieldByName(u"BETTO_ID"_s).setValue(item);
            b.fieldByName(u"TANKA"_s).setValue(9999999999.0);
            b.fieldByName(u"SU"_s).setValue(quantity);
            b.post();
        }
        for (QLineEdit *box : {d->DBE_S_SYOKEI, d->DBE_S_TAX, d->DBE_S_GOKEI}) EXPECT_EQ(box->text(), u"###"_s) << box->objectName().toStdString();
        const QList<Msg::Record> said = print(d->A_PRINT);
        ASSERT_EQ(said.size(), 1);
        EXPECT_EQ(said[0].icon, Msg::IconWarning);
        EXPECT_TRUE(calls.isEmpty());
        d->CANCEL_SUB();
        window.reset();
    }
    SCOPED_TRACE("給与");
    {
        // A statement with night hours on a day: its per-day allowances held.
        const QString id = scalar(u"SELECT FIRST 1 KYUYO_ID FROM T_KYUYO_MEISAI ORDER BY SHINYA_JIKAN DESC NULLS LAST, KYUYO_ID"_s).toString();
        ASSERT_FALSE(id.isEmpty());
        kyuyo->KYUYO_OPEN(id, u"編集"_s, QString(), QDate(), QDate(), 0, 0);
        auto *d = new TF_kyuyo_sub;
        show(d);
        ds::ClientDataSet &lines = kyuyo->CDS_KYUYO_MEISAI;
        for (lines.first(); !lines.eof() && lines.fieldByName(u"SHINYA_JIKAN"_s).asFloat() <= 0; lines.next()) {}
        if (lines.eof()) {
            lines.first();
            lines.edit();
            lines.fieldByName(u"SHINYA_JIKAN"_s).setValue(2.0);
            lines.post();
        }
        const QVariant day = lines.fieldByName(u"MEISAI_DATE"_s).value();
        const QString allowance = scalar(u"SELECT FIRST 1 TEATE_ID FROM T_TEATE WHERE KIKAN_KUBUN = '日別' ORDER BY TEATE_CD"_s).toString();
        ds::ClientDataSet &perDay = kyuyo->CDS_TEATE_MEISAI;
        for (int i = 0; i < 2; ++i) {
            perDay.append();
            perDay.fieldByName(u"TEATE_ID"_s).setValue(allowance);
            perDay.fieldByName(u"MEISAI_DATE"_s).setValue(day);
            perDay.fieldByName(u"KINGAKU"_s).setValue(6000000000.0);
            perDay.post();
        }
        kyuyo->TEATE_TANKA_HI_CALC();
        kyuyo->KYUYO_MEISAI_CALC_ROOP();
        kyuyo->CALC_KYUYO_TOTAL();
        d->PageControl1->setCurrentIndex(0);
        for (const char *f : {"SHINYA_KIN", "SHIKYU_KEI", "SASHIHIKI_KEI"})
            EXPECT_EQ(kyuyo->CDS_KYUYO.fieldByName(QLatin1String(f)).displayText(), u"###"_s) << f;
        d->CANCEL_SUB();
        window.reset();
    }
    SCOPED_TRACE("業務登録");
    {
        // 資機材 2 × 9,999,999,999 on a stored site: its amount held, the save refused.
        const TDM_trigger rewrites(*dm);   // a site's save runs its rewrites
        const QString site = scalar(u"SELECT FIRST 1 GENBA_ID FROM T_GENBA ORDER BY GENBA_CD"_s).toString();
        auto *d = new TF_genba_sub;
        d->SetGenbaId(site);
        d->SetGenbaCd(scalar(u"SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = '%1'"_s.arg(site)).toString());
        show(d);
        ds::ClientDataSet &items = dm->CDS_G_S_BETTO;
        TMultiTitleRxDBGrid *g = nullptr;
        for (auto *grid : d->findChildren<TMultiTitleRxDBGrid *>())
            if (grid->DataSet() == &items) g = grid;
        ASSERT_TRUE(g);
        for (QWidget *w = g; w; w = w->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
        items.append();
        items.fieldByName(u"BETTO_ID"_s).setValue(scalar(u"SELECT FIRST 1 BETTO_ID FROM T_BETTO ORDER BY BETTO_CD"_s));
        items.fieldByName(u"SU"_s).setValue(2.0);
        items.fieldByName(u"TANKA"_s).setValue(9999999999.0);
        items.post();
        EXPECT_TRUE(shownIn(g, items.recNo() - 1, "KIN").contains(u"###"_s));
        {
            Msg::Script s;
            d->A_COMMIT->trigger();
            ASSERT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        }
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_G_S_BETTO WHERE TANKA = 9999999999"_s).toInt(), 0);
        d->CANCEL_SUB();
        window.reset();
    }
    SCOPED_TRACE("手当確認表");
    {
        // One results row with the per-job allowances +L, -L, +L (its total
        // L): deleting -L, which would store 2L, is refused and nothing of
        // it is stored.
        fb::Query row(dm->SQLC_DB, u"SELECT FIRST 1 M.KANSEI_ID, M.MEISAI_ID, M.MEISAI_DATE, M.SYAIN_ID, K.GENBA_ID"
                                   " FROM T_KANSEI_MEISAI M JOIN T_KANSEI K ON K.KANSEI_ID = M.KANSEI_ID"
                                   " WHERE M.MEISAI_DATE BETWEEN '2011-01-01' AND '2011-01-31' AND M.SYAIN_ID IS NOT NULL"
                                   " AND M.K_SUMI_FLG IS NULL ORDER BY M.MEISAI_DATE, M.MEISAI_ID"_s);
        row.exec();
        ASSERT_TRUE(row.next());
        const QString kanseiId = row.value(0).toString(), meisaiId = row.value(1).toString();
        const QString allowance = scalar(u"SELECT FIRST 1 TEATE_ID FROM T_TEATE WHERE KIKAN_KUBUN = '業務別' ORDER BY TEATE_CD"_s).toString();
        const double L = 9999999999.0;
        const struct { const char *id; double amount; } lines[] = {{"H0001", L}, {"H0002", -L}, {"H0003", L}};
        // Into the demonstration data the windows read.
        const auto write = [this](const QString &sql, const QVariantMap &params = {}) {
            TestDatabase::commit(dm->SQLC_DB, sql, params);
        };
        for (const auto &line : lines)
            write(u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, TEATE_ID, KINGAKU)"
                 " VALUES (:I, :K, :M, :D, :S, :G, :T, :KIN)"_s,
                 {{"I", QString::fromLatin1(line.id)}, {"K", kanseiId}, {"M", meisaiId}, {"D", row.value(2)},
                  {"S", row.value(3)}, {"G", row.value(4)}, {"T", allowance}, {"KIN", line.amount}});
        const auto rowTotal = [&] {
            return scalar(u"SELECT TEATE_KIN FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND MEISAI_ID = '%2'"_s.arg(kanseiId, meisaiId));
        };
        write(u"UPDATE T_KANSEI_MEISAI SET TEATE_KIN = (SELECT SUM(KINGAKU) FROM T_KANSEI_TEATE T WHERE T.KANSEI_ID = '%1'"
             " AND T.MEISAI_ID = '%2') WHERE KANSEI_ID = '%1' AND MEISAI_ID = '%2'"_s.arg(kanseiId, meisaiId));
        const QVariant totalBefore = rowTotal();
        auto *w = new TF_teate_kakunin;
        window.reset(w);
        w->resize(900, 500);
        w->Conditions()->E_S_DATE->setText(u"2011/01/01"_s);
        w->Conditions()->E_E_DATE->setText(u"2011/01/31"_s);
        showActive(w);
        w->A_EXECSQLExecute();
        ASSERT_TRUE(jisseki->CDS_TEATE_KAKUNIN.isActive());
        // The list's total is the exact sum of its lines, whatever their order.
        const double listed = scalar(u"SELECT SUM(KINGAKU) FROM T_KANSEI_TEATE WHERE MEISAI_DATE BETWEEN '2011-01-01'"
                                     " AND '2011-01-31'"_s).toDouble()
                              + scalar(u"SELECT COALESCE(SUM(KINGAKU), 0) FROM T_KANSEI_TEATE_HI WHERE MEISAI_DATE"
                                       " BETWEEN '2011-01-01' AND '2011-01-31'"_s).toDouble();
        EXPECT_EQ(w->E_SUM_KINGAKU->text(), ds::formatFloat(u",0"_s, listed));
        ASSERT_TRUE(jisseki->CDS_TEATE_KAKUNIN.locate(u"TEATE1_ID"_s, u"H0002"_s));
        {
            Msg::Script s;
            s.answer(Msg::Yes);
            w->A_DELETE->trigger();
            ASSERT_EQ(s.records.size(), 2);
            EXPECT_TRUE(s.records[1].text.contains(u"大きすぎます"_s)) << s.records[1].text.toStdString();
        }
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE TEATE1_ID = 'H0002'"_s).toInt(), 1);
        EXPECT_EQ(rowTotal(), totalBefore);
        window.reset();
    }
    SCOPED_TRACE("隊員登録の単価計算");
    {
        // 月給 9,999,999,999 with one working day a year: the daily rate, 12
        // times it, is "###" in the calculator and refused by its OK. The
        // guard is saved with his rates as they were.
        const TDM_trigger rewrites(*dm);   // a guard's save runs its rewrites
        const QString guard = scalar(u"SELECT FIRST 1 SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"_s).toString();
        const auto rates = [&guard] {
            return scalar(u"SELECT COALESCE(NIKKYU, 0) || '/' || COALESCE(JIKYU, 0) FROM T_SYAIN WHERE SYAIN_ID = '%1'"_s.arg(guard))
                .toString();
        };
        const QString ratesBefore = rates();
        auto *d = new TF_syain_sub;
        d->SetSyainId(guard);
        d->SetSyainCd(scalar(u"SELECT SYAIN_CD FROM T_SYAIN WHERE SYAIN_ID = '%1'"_s.arg(guard)).toString());
        d->SetMode(EditDialog::Mode::Edit);
        show(d);
        ds::ClientDataSet &g = dm->CDS_SYAIN;
        if (g.state() == ds::DataSetState::Browse) g.edit();
        g.fieldByName(u"KIHON_HOU"_s).setValue(u"月給"_s);
        QStringList opened, shown;
        Msg::Script s;
        s.dialog([&](QDialog *w) {
            auto *c = static_cast<RateCalcDialog *>(w);
            opened << QString::fromLatin1(w->metaObject()->className());
            c->findChild<QLineEdit *>(u"E_NISSU"_s)->setText(u"1"_s);
            c->findChild<QLineEdit *>(u"E_KYUJITSU"_s)->setText(u"0"_s);
            shown << c->L_TANKA->text();
            c->OKExecute();
            return c->OkFlg ? int(QDialog::Accepted) : int(QDialog::Rejected);   // refused: cancelled
        });
        g.fieldByName(u"GEKKYU"_s).setValue(9999999999.0);
        EXPECT_EQ(opened, QStringList{u"TF_nikkyu_tanka_calc"_s});
        EXPECT_EQ(shown, QStringList{u"###"_s});
        QStringList warned;
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) warned << r.text;
        EXPECT_EQ(warned, QStringList{amounts::tooLargeText(u"日給"_s)});
        ASSERT_TRUE(d->Save());
        EXPECT_EQ(rates(), ratesBefore);
        EXPECT_EQ(scalar(u"SELECT GEKKYU FROM T_SYAIN WHERE SYAIN_ID = '%1'"_s.arg(guard)).toDouble(), 9999999999.0);
        window.reset();
    }
}

namespace {

class SampleRefusals : public SampleGridClicks {
protected:
    QString sampleName() const override { return u"REFUSALS"_s; }

    // The rows of a record as stored, one text.
    static QString storedRows(const QString &table, const QString &key, const QString &id, const QString &columns)
    {
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT %1 FROM %2 WHERE %3 = :ID ORDER BY 1"_s.arg(columns, table, key));
        q.bind(u"ID"_s, id);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i) row << q.value(i).toString();
            out << row.join(u'|');
        }
        return out.join(u'\n');
    }
    static void doubleClick(DetailGrid *g, int row, const QString &field)
    {
        const QPoint pos = at(g, row, field);
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, pos);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, pos);
    }
    static QString focusName()
    {
        QWidget *f = QApplication::focusWidget();
        if (!f) return u"none"_s;
        return QString::fromLatin1(f->metaObject()->className()) + u' ' + f->objectName() + u" in "_s
               + (f->parentWidget() ? f->parentWidget()->objectName() : QString());
    }
};

}

// 隊員配置 of site 0004 on 2011/01/20: the first line's code emptied and left
// for the third line (its results refuse the change), 中止 answered いいえ,
// Down to the start time, 9999 typed there, then presses on the grid and on
// the first line's code. Each press says one refusal and does nothing else;
// the window stays and nothing is stored.
TEST_F(SampleRefusals, TwoRefusedPlacesNeverPassTheFocusToEachOther)
{
    const QString id = scalar(u"SELECT K.KANSEI_ID FROM T_KANSEI K JOIN T_GENBA G ON G.GENBA_ID = K.GENBA_ID"
                              " WHERE G.GENBA_CD = '0004' AND K.KANSEI_DATE = '2011-01-20'"_s).toString();
    ASSERT_FALSE(id.isEmpty());
    const QString columns = u"MEISAI_ID, SYAIN_ID, JOBAN, GEBAN, MINARAI_FLG, TYUSHI_FLG"_s;
    const QString stored = storedRows(u"T_KANSEI_MEISAI"_s, u"KANSEI_ID"_s, id, columns);
    const QString record = storedRows(u"T_KANSEI"_s, u"KANSEI_ID"_s, id, u"KANSEI_ID, JOBAN, GEBAN"_s);
    auto *d = new TF_kansei_sub;
    d->SetKanseiId(id);
    show(d);
    DetailGrid *g = d->RxDBGrid1;
    ASSERT_GE(g->DataSet()->visibleRowCount(), 3);
    const QString code = u"SYAIN_ID"_s;
    Msg::Script script;
    // A click on the current cell opens its editor once no second click
    // follows; F2 is the window's 編集, which has nothing to do here.
    click(g, 0, code);
    ASSERT_TRUE(QTest::qWaitFor([g] { return editorOpen(g); }));
    key(Qt::Key_F2);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    click(g, 2, code);
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].text, u"実績入力されているので変更できません"_s);
    script.answer(Msg::No);
    // 中止 [F12] by its button, answered いいえ: the keys stay in the cell,
    // open with its empty code, unwritten. From there the focus goes to the
    // button and on to the start time with no press.
    QTest::mouseClick(d->BB_CANCEL, Qt::LeftButton, {}, d->BB_CANCEL->rect().center());
    ASSERT_EQ(script.records.size(), 2);
    ASSERT_TRUE(editorOpen(g));
    d->BB_CANCEL->setFocus(Qt::OtherFocusReason);
    auto *start = d->findChild<QLineEdit *>(u"DBE_JOBAN"_s);
    ASSERT_TRUE(start);
    start->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(start->hasFocus());
    key(Qt::Key_A, Qt::ControlModifier);
    type(u"9999"_s);
    const auto pressOnce = [&](const char *what, const std::function<void()> &press) {
        SCOPED_TRACE(what);
        const qsizetype before = script.records.size();
        press();
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(script.records.size(), before + 1);
    };
    pressOnce("上番 of line 1", [&] { click(g, 0, u"JOBAN"_s); });
    pressOnce("見習 of line 3", [&] { click(g, 2, u"MINARAI_FLG"_s); });
    pressOnce("中止 of line 2, twice", [&] { doubleClick(g, 1, u"TYUSHI_FLG"_s); });
    pressOnce("line 1's code", [&] { click(g, 0, code); });
    pressOnce("line 1's code again", [&] { click(g, 0, code); });
    pressOnce("登録 [F11]", [&] { key(Qt::Key_F11); });
    EXPECT_EQ(storedRows(u"T_KANSEI_MEISAI"_s, u"KANSEI_ID"_s, id, columns), stored);
    EXPECT_EQ(storedRows(u"T_KANSEI"_s, u"KANSEI_ID"_s, id, u"KANSEI_ID, JOBAN, GEBAN"_s), record);
    window.reset();
}

// The allowance window over 業務別実績入力 and 隊員別実績入力, active, a line
// added to each of its grids, one grid chosen by a press on its line:
// 行削除 by F1 or by its button asks about that grid's line and deletes it,
// the other grid's line stays. While the window is active a key both
// windows hold is its own (F5 is its 先頭, never the entry's 一括入力), and
// F12 closes it. No key is reported ambiguous.
TEST_F(SampleRefusals, TheAllowanceWindowOwnsItsKeysWhileActive)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        warnings << m;
    });
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    const auto [site, guard] = siteAndGuard();
    ASSERT_FALSE(site.isEmpty());
    ASSERT_FALSE(guard.isEmpty());
    for (const bool bySite : {true, false}) {
        for (const bool perDay : {true, false}) {
            for (const bool button : {false, true}) {
                SCOPED_TRACE(std::string(bySite ? "業務別" : "隊員別") + (perDay ? ", 日別手当" : ", 業務別手当")
                             + (button ? ", button" : ", F1"));
                JissekiEntryDialog *d = nullptr;
                if (bySite) {
                    auto *w = new TF_jisseki_genba_sub;
                    w->SetGenbaId(site);
                    d = january(w);
                } else {
                    auto *w = new TF_jisseki_syain_sub;
                    w->SetSyainId(guard);
                    d = january(w);
                }
                d->PageControl1->setCurrentIndex(2);
                d->A_TEATE->trigger();
                TF_jisseki_syain_teate *t = d->TeateWindow;
                ASSERT_TRUE(t && t->isVisible());
                QApplication::setActiveWindow(t);
                ASSERT_TRUE(QTest::qWaitForWindowActive(t));
                // A line in each grid.
                for (JissekiGrid *g : {t->RxDBGrid1, t->RxDBGrid2}) {
                    ds::ClientDataSet &a = *g->DataSet();
                    g->setFocus();
                    for (int i = 0; i <= a.visibleRowCount() && a.state() != ds::DataSetState::Insert; ++i) key(Qt::Key_Down);
                    ASSERT_EQ(a.state(), ds::DataSetState::Insert);
                    g->setCurrentIndex(cell(g, a.recNo() - 1, u"TEATE_ID"_s));
                    type(g == t->RxDBGrid1 ? u"002"_s : u"001"_s);
                    key(Qt::Key_Return);
                    if (editorOpen(g)) key(Qt::Key_Escape);
                    a.post();
                }
                JissekiGrid *chosen = perDay ? t->RxDBGrid1 : t->RxDBGrid2, *other = perDay ? t->RxDBGrid2 : t->RxDBGrid1;
                const int chosenLines = chosen->DataSet()->recordCount(), otherLines = other->DataSet()->recordCount();
                const QString name = text(chosen, 0, u"TEATE_NAME"_s);
                click(chosen, 0, u"TEATE_NAME"_s);
                Msg::Script script;
                int dialogs = 0;
                script.dialog([&dialogs](QDialog *) {
                    ++dialogs;
                    return int(QDialog::Rejected);
                });
                script.answer(Msg::Yes);
                if (button) {
                    QWidget *b = t->ToolBar1->widgetForAction(t->A_DEL_LINE);
                    ASSERT_TRUE(b);
                    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                } else {
                    key(Qt::Key_F1);
                }
                ASSERT_EQ(script.records.size(), 1);
                EXPECT_EQ(script.records[0].text, (perDay ? u"日別手当：　"_s : u"業務別手当：　"_s) + name + u"　を削除してよろしいですか？"_s);
                EXPECT_EQ(chosen->DataSet()->recordCount(), chosenLines - 1);
                EXPECT_EQ(other->DataSet()->recordCount(), otherLines);
                // A key both windows hold is the allowance window's: F5 is 先頭, not 一括入力.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                Later::runPending();
                EXPECT_EQ(dialogs, 0);
                EXPECT_EQ(script.records.size(), 1);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
                EXPECT_FALSE(t->isVisible());
                EXPECT_TRUE(d->isVisible());
                window.reset();
            }
        }
    }
    EXPECT_FALSE(warnings.join(u'\n').contains(u"Ambiguous"_s)) << warnings.join(u'\n').toStdString();
}

// 警備隊登録, 指導実施 and 教育実施: a guard code already listed typed over the
// first line's code, the cell left by Enter, Tab, Down, Up or a press on
// the grid's empty space below its lines: the line typed in goes without a
// word, and the frame stands on the line holding the code, in the code's
// column, with the grid holding the keys (the key that left the cell moves
// nothing more), and the editor that went is written no second time (the
// view would say it is not one of its own). Down then moves the frame one
// line, and a code typed there replaces that line's guard; the save stores it.
TEST_F(SampleRefusals, TheKeysWorkAfterTheLineTypedInWent)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        warnings << m;
    });
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    const QString field = u"SYAIN_ID"_s;
    const struct Way {
        const char *name;
        Qt::Key key;   // none: the press below the lines
    } ways[] = {{"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},
                {"a press below the lines", Qt::Key(0)}};
    // A guard who has not left (a code typed finds him at once).
    const auto present = [](const QString &code) {
        return scalar(u"SELECT COUNT(*) FROM T_SYAIN WHERE SYAIN_CD = '%1' AND (TAISYA IS NULL OR TAISYA > CURRENT_TIMESTAMP)"_s
                          .arg(code))
                   .toInt()
               > 0;
    };
    for (const Way &way : ways) {
        for (const GuardGrid &c : guardGrids()) {
            SCOPED_TRACE(std::string(c.name) + ", left by " + way.name);
            // The record with the most lines (each row takes one away), and a guard not on it.
            GuardLines lines;
            lines.id = scalar(u"SELECT FIRST 1 %2 FROM %1 GROUP BY %2 HAVING COUNT(*) >= 4 ORDER BY COUNT(*) DESC, %2"_s
                                  .arg(QLatin1String(c.table), QLatin1String(c.key)))
                           .toString();
            ASSERT_FALSE(lines.id.isEmpty());
            lines.codes = codesOf(c.table, c.key, lines.id);
            fb::Query free(DM_db_m->SQLC_DB, u"SELECT FIRST 2 SYAIN_CD FROM T_SYAIN WHERE TAISYA IS NULL AND SYAIN_ID NOT IN"
                                             " (SELECT SYAIN_ID FROM %1 WHERE %2 = '%3') ORDER BY SYAIN_CD"_s
                                                 .arg(QLatin1String(c.table), QLatin1String(c.key), lines.id));
            free.exec();
            while (free.next()) lines.free << free.value(0).toString();
            ASSERT_EQ(lines.free.size(), 2);
            const QString fresh = lines.free.first();
            DetailGrid *g = c.open(lines.id);
            const int rows = g->DataSet()->visibleRowCount();
            ASSERT_GE(rows, 4);
            g->setFocus();
            // The code typed is held by a line past the next one, and a line follows it.
            int holder = 2;
            while (holder < rows - 1 && !present(text(g, holder, field))) ++holder;
            ASSERT_LT(holder, rows - 1);
            const QString first = text(g, 0, field), held = text(g, holder, field), below = text(g, holder + 1, field);
            click(g, 1, field);
            click(g, 0, field);
            Msg::Script script;
            type(held);
            ASSERT_TRUE(editorOpen(g));
            if (way.key) {
                key(way.key);
            } else {
                const int last = g->DataSet()->visibleRowCount() - 1;
                const QRect lastLine = g->visualRect(cell(g, last, field));
                const QPoint empty(lastLine.center().x(), lastLine.bottom() + 3 * lastLine.height() / 2);
                ASSERT_TRUE(g->viewport()->rect().contains(empty));
                ASSERT_FALSE(g->indexAt(empty).isValid());
                pressAt(g, empty);
            }
            EXPECT_EQ(g->DataSet()->visibleRowCount(), lines.codes.size() - 1);
            EXPECT_FALSE(editorOpen(g));
            EXPECT_EQ(QApplication::focusWidget(), g);
            EXPECT_FALSE(warnings.join(u'\n').contains(u"does not belong"_s)) << warnings.join(u'\n').toStdString();
            warnings.clear();
            EXPECT_EQ(currentText(g, field), held);
            EXPECT_EQ(g->currentIndex().column(), g->ColumnOf(field));
            EXPECT_EQ(g->DataSet()->recNo() - 1, g->currentIndex().row());
            // The keys typed next work where the frame is.
            key(Qt::Key_Down);
            EXPECT_EQ(currentText(g, field), below);
            EXPECT_EQ(g->DataSet()->recNo() - 1, g->currentIndex().row());
            type(fresh);
            EXPECT_TRUE(editorOpen(g));
            key(Qt::Key_Return);
            EXPECT_EQ(text(g, g->DataSet()->recNo() - 1, field), fresh);
            // Another guard on a new line after the last: the record keeps its size for the next row.
            click(g, g->DataSet()->visibleRowCount() - 1, field);
            key(Qt::Key_Down);
            EXPECT_EQ(g->DataSet()->state(), ds::DataSetState::Insert);
            type(lines.free.last());
            key(Qt::Key_Return);
            expectSavedGuards(c, lines, {first, below}, lines.free, script);
        }
    }
}

// A press on the current cell, and a code or figure typed at once (before a
// double click could come, as a quick clerk does): the first key opens that
// cell's editor with itself, never searching the lines for a text starting
// with it (the frame jumped to the next line), and Enter stores the whole
// text on the line pressed.
TEST_F(SampleRefusals, AKeyTypedAtOnceAfterAPressOnTheCurrentCellGoesIntoIt)
{
    const QString code = u"SYAIN_ID"_s;
    std::vector<std::tuple<std::string, std::function<DetailGrid *()>, QString>> cases;
    for (const GuardGrid &c : guardGrids())
        cases.emplace_back(c.name, [this, c] { return c.open(guardLines(c.table, c.key, 3).id); }, code);
    cases.emplace_back("payment slip", [this] { return paymentSlip(); }, u"NYUKIN_TOTAL"_s);
    cases.emplace_back("statement deductions", [this] { return statementDeductions(); }, u"KINGAKU"_s);
    for (const auto &[name, open, field] : cases) {
        SCOPED_TRACE(name);
        DetailGrid *g = open();
        ds::ClientDataSet &d = *g->DataSet();
        ASSERT_GE(d.visibleRowCount(), 2);
        const QString next = text(g, 1, field);
        ASSERT_FALSE(next.isEmpty());
        // Typed: a guard not on the record, or a figure; either starts as
        // the next line's text does (a search of the lines finds that line).
        QString typed, shown;
        if (field == code) {
            typed = scalar(u"SELECT FIRST 1 SYAIN_CD FROM T_SYAIN WHERE SYAIN_CD STARTING WITH '%1' ORDER BY SYAIN_CD DESC"_s
                               .arg(next.left(1)))
                        .toString();
            shown = typed;
        } else {
            typed = next.left(1) + u"2345"_s;
            shown = QLocale(QLocale::English).toString(typed.toLongLong());
        }
        ASSERT_TRUE(typed.startsWith(next.left(1)));
        for (int r = 0; r < d.visibleRowCount(); ++r) ASSERT_NE(text(g, r, field), typed);
        g->setFocus();
        click(g, 1, field);
        click(g, 0, field);
        // A press of its own (no double click) on the cell now current.
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval + 1;
        click(g, 0, field);
        Msg::Script script;
        type(typed);
        EXPECT_TRUE(editorOpen(g));
        EXPECT_EQ(g->currentIndex().row(), 0);
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget())) EXPECT_EQ(e->text(), typed);
        key(Qt::Key_Return);
        EXPECT_EQ(text(g, 0, field), shown);
        EXPECT_EQ(text(g, 1, field), next);
        EXPECT_EQ(script.records.size(), 0) << (script.records.isEmpty() ? std::string() : script.records[0].text.toStdString());
        window.reset();
    }
}

// A statement line whose code was emptied, left by Enter or Tab from its last
// cell: its post is refused once, and the cell that opens is the one the
// frame shows on that line, never one on the next line. The code typed
// there puts the line right; the next line keeps its own.
TEST_F(SampleRefusals, ALineRefusedAtItsPostKeepsTheCellTypedWhereTheFrameIs)
{
    const struct Row {
        const char *name;
        std::function<DetailGrid *()> open;
        QString code;
        QString refusal;
    } rows[] = {
        {"statement deductions", [this] { return statementDeductions(); }, u"KOJO_ID"_s, u"控除を選択してください。"_s},
        {"statement monthly allowances", [this] { return statementMonthly(); }, u"TEATE_ID"_s, u"手当を選択してください。"_s},
    };
    const QString amount = u"KINGAKU"_s;
    for (const Row &r : rows) {
        for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(r.name) + (leave == Qt::Key_Return ? ", Enter" : ", Tab"));
            DetailGrid *g = r.open();
            ASSERT_GE(g->DataSet()->visibleRowCount(), 2);
            const QString code = text(g, 0, r.code), next = text(g, 1, r.code);
            ASSERT_FALSE(code.isEmpty());
            g->setFocus();
            click(g, 0, r.code);
            type(u"x"_s);
            key(Qt::Key_Backspace);
            key(Qt::Key_Return);
            click(g, 0, amount);
            Msg::Script script;
            type(u"38971"_s);
            key(leave);
            ASSERT_EQ(script.records.size(), 1);
            EXPECT_EQ(script.records[0].text, r.refusal);
            EXPECT_EQ(g->currentIndex().row(), 0);
            // What the clerk types goes where the frame is.
            if (!editorOpen(g)) {
                g->setCurrentIndex(cell(g, 0, r.code));
                type(code);
            } else {
                EXPECT_EQ(g->currentIndex(), cell(g, 0, r.code));
                key(Qt::Key_A, Qt::ControlModifier);
                type(code);
            }
            key(Qt::Key_Return);
            EXPECT_EQ(text(g, 0, r.code), code);
            EXPECT_EQ(text(g, 0, amount), u"38,971"_s);
            EXPECT_EQ(text(g, 1, r.code), next);
            EXPECT_EQ(script.records.size(), 1);
            window.reset();
        }
    }
}

// 隊員登録 → 給与・手当・資格 → 手当: an empty line opened by Enter past the
// last 金額 or by Down on the last line: Esc removes it, either key, and
// the window closes by 中止 without a word; or 登録 [F11] stores the guard
// without a word, his allowance lines as they were.
TEST_F(SampleRefusals, ABlankLineGoesTheSameWayWhicheverKeyMadeIt)
{
    const TDM_trigger rewrites(*dm);   // a guard's save runs its rewrites
    const QString guard = scalar(u"SELECT FIRST 1 SYAIN_ID FROM T_SYAIN_TEATE GROUP BY SYAIN_ID"
                                 " HAVING COUNT(*) >= 2 ORDER BY SYAIN_ID"_s).toString();
    ASSERT_FALSE(guard.isEmpty());
    const auto lines = [&guard] {
        return storedRows(u"T_SYAIN_TEATE"_s, u"SYAIN_ID"_s, guard, u"SYAIN_TEATE_ID, TEATE_ID, KIN"_s);
    };
    const QString stored = lines();
    for (const bool byEnter : {true, false}) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(byEnter ? "Enter" : "Down") + (escape ? ", Esc" : ", F11"));
            auto *d = new TF_syain_sub;
            d->SetSyainId(guard);
            d->SetSyainCd(scalar(u"SELECT SYAIN_CD FROM T_SYAIN WHERE SYAIN_ID = '%1'"_s.arg(guard)).toString());
            show(d);
            d->PageControl1->setCurrentIndex(1);
            DetailGrid *g = d->RxDBGrid3;
            ds::ClientDataSet &a = *g->DataSet();
            const int last = a.visibleRowCount() - 1;
            ASSERT_GE(last, 1);
            g->setFocus();
            Msg::Script script;
            click(g, last, u"KIN"_s);
            if (byEnter) {
                key(Qt::Key_F2);
                key(Qt::Key_Return);
            } else {
                key(Qt::Key_Down);
            }
            ASSERT_EQ(a.visibleRowCount(), last + 2);
            ASSERT_EQ(a.state(), ds::DataSetState::Insert);
            if (escape) {
                key(Qt::Key_Escape);
                EXPECT_EQ(a.visibleRowCount(), last + 1);
                EXPECT_EQ(a.state(), ds::DataSetState::Browse);
                EXPECT_EQ(QApplication::focusWidget(), g);
                d->A_CANCEL->trigger();
            } else {
                key(Qt::Key_F11);
            }
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(script.records.size(), 0) << (script.records.isEmpty() ? std::string() : script.records[0].text.toStdString());
            EXPECT_EQ(lines(), stored);
            window.reset();
        }
    }
}

// 請求書: a heading's code typed unknown and its list left with Esc: the
// heading keeps its code, said nothing.
TEST_F(SampleRefusals, AHeadingKeepsItsCodeWhenItsListIsLeft)
{
    const QString id = withTwoLines("T_S_MIDASHI", "SEIKYU_ID");
    ASSERT_FALSE(id.isEmpty());
    seikyu->SEIKYU_OPEN(id, u"編集"_s);
    auto *d = new TF_seikyu_sub;
    show(d);
    DetailGrid *g = d->RxDBGrid1;
    ASSERT_GE(g->DataSet()->visibleRowCount(), 1);
    const QString field = u"GENBA_ID"_s;
    const QString site = g->DataSet()->valueAt(0, g->DataSet()->fieldByName(field)).toString();
    const QString code = text(g, 0, field);
    ASSERT_FALSE(code.isEmpty());
    g->setFocus();
    click(g, 0, field);
    Msg::Script script;
    int lists = 0;
    script.dialog([&lists](QDialog *) {
        ++lists;
        return int(QDialog::Rejected);   // Esc
    });
    type(u"ZZZ9"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(text(g, 0, field), code);
    EXPECT_EQ(g->DataSet()->valueAt(0, g->DataSet()->fieldByName(field)).toString(), site);
    // The list, and no message.
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].kind, Msg::Record::Dialog);
    window.reset();
}

// Two places holding text their field refuses, of each kind (a box and a
// cell, two boxes, two cells), in 隊員配置, 業務別実績入力 and 給与: the text
// typed into the first, the way out taking the focus (nothing written, as
// 中止 answered いいえ leaves it), the second typed, then presses elsewhere
// and F11. Each says one refusal and does nothing else: the window stays,
// the focus stays in a refused place, nothing is stored.
TEST_F(SampleRefusals, TwoRefusedPlacesOfEachKindSayOneRefusalPerPress)
{
    struct Place {
        const char *name;
        std::function<void(EditDialog *)> enter;   // the focus there, ready to type
        QString typed;
    };
    struct Case {
        const char *name;
        std::function<EditDialog *()> open;
        Place first, second;
        std::function<void(EditDialog *)> pressElsewhere;
        QString stored;   // a query of what must not change
    };
    const auto boxOf = [](const char *objectName) {
        return [objectName](EditDialog *d) {
            auto *b = d->findChild<QLineEdit *>(QString::fromLatin1(objectName));
            ASSERT_TRUE(b);
            b->setFocus();
            b->selectAll();
        };
    };
    const auto cellOf = [](std::function<DetailGrid *(EditDialog *)> grid, int row, const char *field) {
        return [grid, row, field](EditDialog *d) {
            DetailGrid *g = grid(d);
            g->setFocus();
            // What is typed opens the cell over its text (F2 is a window's
            // action in some of them, and would write the other place first).
            g->setCurrentIndex(cell(g, row, QString::fromLatin1(field)));
        };
    };
    const QString placementId = scalar(u"SELECT K.KANSEI_ID FROM T_KANSEI K JOIN T_GENBA G ON G.GENBA_ID = K.GENBA_ID"
                                       " WHERE G.GENBA_CD = '0004' AND K.KANSEI_DATE = '2011-01-20'"_s).toString();
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0004'"_s).toString();
    const QString statement = withTwoLines("T_KYUYO_KOJO", "KYUYO_ID");
    const auto placement = [this, placementId]() -> EditDialog * {
        auto *d = new TF_kansei_sub;
        d->SetKanseiId(placementId);
        show(d);
        return d;
    };
    const auto entry = [this, site]() -> EditDialog * {
        auto *d = new TF_jisseki_genba_sub;
        d->SetGenbaId(site);
        JissekiSyainOptions options = d->Options();
        options.TeatePanel = true;
        d->SetOptions(options);
        january(d);
        d->PageControl1->setCurrentIndex(2);
        return d;
    };
    const auto pay = [this, statement]() -> EditDialog * {
        kyuyo->KYUYO_OPEN(statement, u"編集"_s, QString(), QDate(), QDate(), 0, 0);
        auto *d = new TF_kyuyo_sub;
        show(d);
        d->PageControl1->setCurrentIndex(3);
        return d;
    };
    const auto guards = [](EditDialog *d) -> DetailGrid * { return static_cast<TF_kansei_sub *>(d)->RxDBGrid1; };
    const auto payRows = [](EditDialog *d) -> DetailGrid * { return static_cast<TF_jisseki_genba_sub *>(d)->RxDBGrid3; };
    const auto perJob = [](EditDialog *d) -> DetailGrid * { return static_cast<TF_jisseki_genba_sub *>(d)->RxDBGrid6; };
    const auto deductions = [](EditDialog *d) -> DetailGrid * { return static_cast<TF_kyuyo_sub *>(d)->RxDBGrid4; };
    const auto pressOn = [](std::function<DetailGrid *(EditDialog *)> grid, int row, const char *field) {
        return [grid, row, field](EditDialog *d) { click(grid(d), row, QString::fromLatin1(field)); };
    };
    const QString placementRows = u"SELECT LIST(COALESCE(JOBAN, '') || GEBAN) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(placementId);
    const QString placementRecord = u"SELECT COALESCE(JOBAN, '') || GEBAN FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(placementId);
    const QString entryRows = u"SELECT LIST(COALESCE(K_HAYADE_JIKAN, -1)) FROM T_KANSEI_MEISAI WHERE GENBA_ID = '%1'"_s.arg(site);
    const QString payRowsStored = u"SELECT LIST(COALESCE(KINGAKU, -1)) || MAX(HAKKO_DATE) FROM T_KYUYO_KOJO L JOIN T_KYUYO K"
                                  " ON K.KYUYO_ID = L.KYUYO_ID WHERE L.KYUYO_ID = '%1'"_s.arg(statement);
    const Case cases[] = {
        {"隊員配置: a box and a cell", placement, {"開始", boxOf("DBE_JOBAN"), u"9999"_s},
         {"上番 of line 2", cellOf(guards, 1, "JOBAN"), u"9999"_s}, pressOn(guards, 2, "MINARAI_FLG"), placementRows},
        {"隊員配置: a cell and a box", placement, {"上番 of line 2", cellOf(guards, 1, "JOBAN"), u"9999"_s},
         {"開始", boxOf("DBE_JOBAN"), u"9999"_s}, pressOn(guards, 0, "BIKOU"), placementRecord},
        {"隊員配置: two boxes", placement, {"開始", boxOf("DBE_JOBAN"), u"9999"_s},
         {"終了", boxOf("DBE_GEBAN"), u"9999"_s}, pressOn(guards, 0, "JOBAN"), placementRecord},
        {"業務別実績入力: two cells", entry, {"早出 of line 1", cellOf(payRows, 0, "K_HAYADE_JIKAN"), u"abc"_s},
         {"業務別手当's 金額", cellOf(perJob, 0, "KINGAKU"), u"abc"_s}, pressOn(payRows, 1, "K_HAYADE_JIKAN"), entryRows},
        {"給与: a cell and a box", pay, {"控除's 金額", cellOf(deductions, 0, "KINGAKU"), u"abc"_s},
         {"支給日", boxOf("DBE_HAKKO_DATE"), u"abc"_s}, pressOn(deductions, 1, "KINGAKU"), payRowsStored},
        {"給与: a box and a cell", pay, {"支給日", boxOf("DBE_HAKKO_DATE"), u"abc"_s},
         {"控除's 金額", cellOf(deductions, 0, "KINGAKU"), u"abc"_s}, pressOn(deductions, 1, "KINGAKU"), payRowsStored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant before = scalar(c.stored);
        EditDialog *d = c.open();
        Msg::Script script;
        c.first.enter(d);
        type(c.first.typed);
        QWidget *first = QApplication::focusWidget();
        d->BB_CANCEL->setFocus();
        c.second.enter(d);
        type(c.second.typed);
        QWidget *second = QApplication::focusWidget();
        ASSERT_NE(first, second);
        ASSERT_EQ(script.records.size(), 0) << script.records[0].text.toStdString();
        for (int press = 0; press < 4; ++press) {
            SCOPED_TRACE(press);
            const qsizetype said = script.records.size();
            if (press == 3) QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
            else c.pressElsewhere(d);
            ASSERT_TRUE(d->isVisible());
            EXPECT_EQ(script.records.size(), said + 1);
            QWidget *f = QApplication::focusWidget();
            EXPECT_TRUE(f == first || f == second) << focusName().toStdString();
        }
        EXPECT_EQ(scalar(c.stored), before);
        window.reset();
    }
}

// 隊員登録, a new guard (コードNo 001) on 被服・装備品: a line with the item
// 001, a double click and Delete in its 備考, then 49251 (no such item)
// typed into its コードNo, F2 and F11. The item list comes up over the
// window (and is left); the window stays, with no message beyond the save's
// own check, and nothing is stored.
TEST_F(SampleRefusals, AnUnknownItemCodeSavedByItsKeyNeverEndsTheProgram)
{
    const int guards = scalar(u"SELECT COUNT(*) FROM T_SYAIN"_s).toInt();
    const int lendings = scalar(u"SELECT COUNT(*) FROM T_TAIYOBO"_s).toInt();
    auto *d = new TF_syain_sub;
    d->SetSyainId(QString());
    d->SetSyainCd(QString());
    window.reset(d);
    d->SetMode(EditDialog::Mode::New);
    showActive(d);
    Msg::Script script;
    QStringList lists;
    for (int i = 0; i < 4; ++i)
        script.dialog([&lists](QDialog *w) {
            lists << QString::fromLatin1(w->metaObject()->className());
            return int(QDialog::Rejected);
        });
    WindowFixture::type(d->DBE_CD, u"001"_s);
    d->PageControl1->setCurrentIndex(2);
    DetailGrid *g = d->RxDBGrid2;
    g->setFocus();
    key(Qt::Key_Down);
    ASSERT_EQ(g->DataSet()->visibleRowCount(), 1);
    g->setCurrentIndex(cell(g, 0, u"BIHIN_ID"_s));
    type(u"001"_s);
    key(Qt::Key_Return);
    if (editorOpen(g)) key(Qt::Key_Escape);
    SampleRefusals::doubleClick(g, 0, u"BIKOU"_s);
    key(Qt::Key_Delete);
    click(g, 0, u"BIHIN_ID"_s);
    type(u"49251"_s);
    key(Qt::Key_F2);
    key(Qt::Key_F11);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(lists.isEmpty());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_SYAIN"_s).toInt(), guards);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_TAIYOBO"_s).toInt(), lendings);
    window.reset();
}

// A code list over a window drawn by a window manager, which gives the
// activation back to the window a moment after the list closed: a code
// typed wrong, Enter, the list left by Esc, the code meant typed at once.
// The code goes into the cell the list came from; the statement's number
// and every other box keep what they held.
class SampleGridsUnderWindowManager : public SampleGridClicks {};

TEST_F(SampleGridsUnderWindowManager, TheCodeMeantAfterAListLeftGoesIntoItsCell)
{
    DetailGrid *g = statementDeductions();
    auto *d = qobject_cast<TF_kyuyo_sub *>(g->window());
    ASSERT_TRUE(d);
    const QString number = kyuyo->CDS_KYUYO.fieldByName(u"KYUYO_NO"_s).asString();
    click(g, 1, u"KOJO_ID"_s);
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->hasFocus() || g->isAncestorOf(QApplication::focusWidget()); }));
    const QString codeBefore = text(g, 1, u"KOJO_ID"_s);
    type(u"999"_s);
    ASSERT_TRUE(editorOpen(g));
    // The clerk leaves the list with Esc once it is up.
    QStringList lists;
    QTimer esc;
    esc.setInterval(20);
    QObject::connect(&esc, &QTimer::timeout, [&lists] {
        if (auto *list = qobject_cast<PickerDialog *>(QApplication::activeModalWidget()); list && list->isActiveWindow()) {
            lists << list->windowTitle();
            QTest::keyClick(list, Qt::Key_Escape);
        }
    });
    esc.start();
    key(Qt::Key_Return);
    esc.stop();
    EXPECT_EQ(lists.size(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    // The window manager's activation has reached the window's keys.
    (void)QTest::qWaitFor([d] { QWidget *f = QApplication::focusWidget(); return f && f->window() == d; });
    QWidget *f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f == g || g->isAncestorOf(f)) << f->metaObject()->className() << " " << f->objectName().toStdString();
    EXPECT_EQ(g->currentIndex(), cell(g, 1, u"KOJO_ID"_s));
    EXPECT_EQ(text(g, 1, u"KOJO_ID"_s), codeBefore);
    type(u"3"_s);
    ASSERT_TRUE(editorOpen(g));
    EXPECT_EQ(g->currentIndex(), cell(g, 1, u"KOJO_ID"_s));
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), u"3"_s);
    EXPECT_EQ(kyuyo->CDS_KYUYO.fieldByName(u"KYUYO_NO"_s).asString(), number);
    key(Qt::Key_Escape);
}

// The allowance window over the results entry, a code typed into its per-day
// or per-job grid on a stored or a new line, its list left by Esc or a
// choice, under a window manager (which gives the activation to the entry
// window as a tool window's list closes): the allowance window is active
// again with its grid holding the keys on the cell the list came from. After
// Esc the cell holds what it held, the new line stays, and the code typed at
// once goes there; after a choice the code chosen is there. The entry
// window's line is never written.
TEST_F(SampleGridsUnderWindowManager, TheAllowanceWindowGetsItsKeysBackAfterItsList)
{
    const auto [site, guard] = siteAndGuard();
    ASSERT_FALSE(site.isEmpty());
    ASSERT_FALSE(guard.isEmpty());
    // The main window the clerk works in, holding the keys first.
    QMainWindow top;
    top.resize(1200, 800);
    top.show();
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&top] { return WindowManager::hasInputFocus(&top); }));
    // The entry window goes before the main window that holds it.
    const auto release = qScopeGuard([this] { window.reset(); });
    for (const bool bySite : {true, false})
        for (const bool perDay : {true, false})
            for (const bool stored : {true, false})
                for (const bool choice : {false, true}) {
                    SCOPED_TRACE(std::string(bySite ? "業務別" : "隊員別") + (perDay ? ", 日別手当" : ", 業務別手当")
                                 + (stored ? ", a stored line" : ", a new line") + (choice ? ", a choice" : ", Esc"));
                    // As the program opens it: a modal dialog over the main window.
                    JissekiEntryDialog *d = nullptr;
                    if (bySite) {
                        auto *w = new TF_jisseki_genba_sub(&top);
                        w->SetGenbaId(site);
                        d = w;
                    } else {
                        auto *w = new TF_jisseki_syain_sub(&top);
                        w->SetSyainId(guard);
                        d = w;
                    }
                    window.reset(d);
                    d->SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
                    d->SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
                    d->setWindowModality(Qt::ApplicationModal);
                    d->show();
                    // The entry window holds the keys as the window manager sees it,
                    // before the allowance window comes over it.
                    d->activateWindow();
                    ASSERT_TRUE(QTest::qWaitFor([d] { return WindowManager::hasInputFocus(d); }));
                    d->PageControl1->setCurrentIndex(2);
                    JissekiGrid *entryGrid = d->RxDBGrid3;
                    const auto entryLine = [entryGrid] {
                        QStringList cells;
                        const int row = entryGrid->currentIndex().row();
                        for (int c = 0; c < entryGrid->model()->columnCount(); ++c)
                            cells << entryGrid->model()->index(row, c).data().toString();
                        return cells.join(u'|');
                    };
                    d->A_TEATE->trigger();
                    TF_jisseki_syain_teate *t = d->TeateWindow;
                    ASSERT_TRUE(t && t->isVisible());
                    t->activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
                    JissekiGrid *g = perDay ? t->RxDBGrid1 : t->RxDBGrid2;
                    ds::ClientDataSet &a = *g->DataSet();
                    const QString code = perDay ? u"002"_s : u"001"_s;
                    g->setFocus();
                    ASSERT_TRUE(QTest::qWaitFor([g] { return g->hasFocus(); }));
                    for (int i = 0; i <= a.visibleRowCount() && a.state() != ds::DataSetState::Insert; ++i) key(Qt::Key_Down);
                    ASSERT_EQ(a.state(), ds::DataSetState::Insert);
                    if (stored) {
                        g->setCurrentIndex(cell(g, a.recNo() - 1, u"TEATE_ID"_s));
                        type(code);
                        key(Qt::Key_Return);
                        if (editorOpen(g)) key(Qt::Key_Escape);
                        a.post();
                    }
                    const int row = a.recNo() - 1, lines = a.visibleRowCount();
                    const QString entryBefore = entryLine();
                    const QString held = text(g, row, u"TEATE_ID"_s);
                    click(g, row, u"TEATE_ID"_s);
                    ASSERT_EQ(g->currentIndex(), cell(g, row, u"TEATE_ID"_s));
                    // Keys through the X server, as a hand types them, to the window the
                    // window manager gave the input focus: an unknown code (Esc), or the
                    // first figure of every code (a choice), then Enter. No script: the
                    // list runs as it does for a clerk, left by Esc or a line chosen.
                    const auto typeReal = [](const QString &text) {
                        for (const QChar ch : text) ASSERT_TRUE(WindowManager::pressKey(ch.unicode()));
                    };
                    typeReal(choice ? u"0"_s : u"999"_s);
                    ASSERT_TRUE(QTest::qWaitFor([g] { return editorOpen(g); }));
                    QString chosen, unexpected;
                    int lists = 0;
                    bool answered = false;
                    QTimer clerk;
                    clerk.setInterval(20);
                    QObject::connect(&clerk, &QTimer::timeout, [&] {
                        QWidget *modal = QApplication::activeModalWidget();
                        if (!modal || modal == d || answered || QApplication::activeWindow() != modal) return;
                        auto *list = qobject_cast<PickerDialog *>(modal);
                        if (!list) {
                            unexpected = modal->metaObject()->className();
                            WindowManager::pressKey(WindowManager::Escape);
                            return;
                        }
                        if (!list->list().isActive()) return;
                        answered = true;
                        ++lists;
                        if (choice && list->list().visibleRowCount() >= 1) {
                            list->list().moveTo(std::min(2, list->list().visibleRowCount()));
                            chosen = list->list().fieldByName(list->declaration().codeField).asString();
                            list->Choose();
                        } else {
                            WindowManager::pressKey(WindowManager::Escape);
                        }
                    });
                    clerk.start();
                    ASSERT_TRUE(WindowManager::pressKey(WindowManager::Return));
                    ASSERT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 5000)) << "no list came";
                    ASSERT_TRUE(QTest::qWaitFor([] { return !qobject_cast<PickerDialog *>(QApplication::activeModalWidget()); }, 5000));
                    // The window manager and the program have dealt with the closing: the
                    // X server's input focus is where Qt's activation is.
                    const bool back = QTest::qWaitFor([t, g] {
                        QWidget *f = QApplication::focusWidget();
                        return QApplication::activeWindow() == t && f && (f == g || g->isAncestorOf(f))
                               && WindowManager::hasInputFocus(t);
                    }, 3000);
                    clerk.stop();
                    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.toStdString();
                    EXPECT_EQ(lists, 1);
                    QWidget *f = QApplication::focusWidget();
                    ASSERT_TRUE(back && QApplication::activeWindow() == t)
                        << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none")
                        << ", keys: " << (f ? f->metaObject()->className() : "none");
                    ASSERT_TRUE(f == g || g->isAncestorOf(f)) << f->metaObject()->className();
                    EXPECT_TRUE(WindowManager::onTop(t));
                    EXPECT_EQ(a.visibleRowCount(), lines);
                    if (choice) {
                        ASSERT_FALSE(chosen.isEmpty());
                        EXPECT_EQ(text(g, row, u"TEATE_ID"_s), chosen);
                        // Enter's own move: the next cell of the line.
                        EXPECT_EQ(g->currentIndex().row(), row);
                        EXPECT_GT(g->currentIndex().column(), g->ColumnOf(u"TEATE_ID"_s));
                    } else {
                        EXPECT_EQ(g->currentIndex(), cell(g, row, u"TEATE_ID"_s));
                        EXPECT_EQ(text(g, row, u"TEATE_ID"_s), held);
                        EXPECT_EQ(a.state() == ds::DataSetState::Insert, !stored);
                        // The code meant, typed at once.
                        typeReal(code);
                        ASSERT_TRUE(QTest::qWaitFor([g] { return editorOpen(g); }));
                        ASSERT_TRUE(WindowManager::pressKey(WindowManager::Return));
                        EXPECT_TRUE(QTest::qWaitFor([&] { return text(g, row, u"TEATE_ID"_s) == code; }, 3000))
                            << text(g, row, u"TEATE_ID"_s).toStdString();
                        EXPECT_EQ(QApplication::activeWindow(), t);
                    }
                    EXPECT_EQ(entryLine().toStdString(), entryBefore.toStdString());
                    if (editorOpen(g)) key(Qt::Key_Escape);
                    a.cancel();
                    t->hide();
                    window.reset();
                }
}

namespace {

// The code boxes of the edit dialogs, each in a dialog opened fresh.
struct CodeBoxPlace {
    const char *name;
    std::function<EditDialog *()> open;
};

}

// A code box of an edit dialog: an unknown code typed and its list left by
// Esc, or a prefix typed and a line of its list chosen, whatever key asked
// for the list (Enter, Tab, Up, the save's F11). After Esc the box shows what
// it held, with the keys and its text selected, the record is as it was and
// the dialog stays; the code typed at once replaces the text. After a choice
// the record holds the code chosen and the key made its move.
class CodeBoxesLeft : public SampleGridClicks {
protected:
    std::vector<CodeBoxPlace> places()
    {
        return {
            {"前払金", [] {
                 auto *d = new TF_karibarai_sub;
                 d->SetKariId(QString());
                 return d;
             }},
            {"教育実施", [] {
                 auto *d = new TF_kyoiku_j_sub;
                 d->SetJisshiId(withTwoLines("T_KYOIKU_J_SYAIN", "JISSHI_ID"));
                 d->SetMode(EditDialog::Mode::Edit);
                 return d;
             }},
            {"指導実施", [] {
                 auto *d = new TF_shido_j_sub;
                 d->SetShidoJId(withTwoLines("T_SHIDO_J_SYAIN", "SHIDO_J_ID"));
                 d->SetMode(EditDialog::Mode::Edit);
                 return d;
             }},
        };
    }
    // Every row: place × code box × key × way out; the boxes whose list came.
    void runRows(const std::vector<CodeBoxPlace> &chosenPlaces, QStringList &listed)
    {
        const QStringList codeFields{u"SYAIN_ID"_s, u"S_SYAIN_ID"_s, u"J_SYAIN_ID"_s, u"G_SYOZOKU_ID"_s, u"SYOZOKU_ID"_s,
                                     u"GENBA_ID"_s};
        const struct Key {
            Qt::Key key;
            const char *name;
        } keys[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Up, "Up"}, {Qt::Key_F11, "F11"},
                    {Qt::Key_unknown, "a press on 登録"}};
        for (const CodeBoxPlace &place : chosenPlaces) {
            // The code boxes of the dialog, by field.
            QStringList boxes;
            {
                std::unique_ptr<EditDialog> probe(place.open());
                for (DataControl *c : DataControl::controlsIn(probe.get()))
                    if (auto *e = dynamic_cast<DBEdit *>(c); e && codeFields.contains(c->fieldName()) && !e->isReadOnly())
                        boxes << c->fieldName();
            }
            EXPECT_FALSE(boxes.isEmpty()) << place.name;
            for (const QString &field : boxes)
                for (const Key &k : keys)
                    for (const bool choice : {false, true}) [&] {
                        const std::string what = std::string(place.name) + " " + field.toStdString() + " by " + k.name
                                                 + (choice ? ", a choice" : ", Esc");
                        SCOPED_TRACE(what);
                        EditDialog *d = place.open();
                        window.reset(d);
                        showActive(d);
                        DBEdit *box = nullptr;
                        for (DataControl *c : DataControl::controlsIn(d))
                            if (c->fieldName() == field) box = dynamic_cast<DBEdit *>(c);
                        ASSERT_TRUE(box);
                        for (QWidget *p = box; p && p != d; p = p->parentWidget())
                            if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
                                if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) tabs->setCurrentWidget(p);
                        if (!box->isVisible() || !box->isEnabled()) return;
                        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
                        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
                        ds::ClientDataSet &rec = box->dataSet();
                        const auto values = [&rec] {
                            QStringList out;
                            for (const ds::Field *f : rec.fields()) out << f->asString();
                            return out;
                        };
                        const QStringList before = values();
                        const QString shown = box->text();
                        box->selectAll();
                        type(choice ? u"0"_s : u"9999"_s);
                        Msg::Script script;
                        QString chosenKey;
                        script.dialog([choice, &chosenKey](QDialog *dialog) {
                            auto *list = qobject_cast<PickerDialog *>(dialog);
                            if (!choice || !list || list->list().visibleRowCount() < 1) {
                                QTest::keyClick(dialog, Qt::Key_Escape);
                                return int(QDialog::Rejected);
                            }
                            list->list().moveTo(2);
                            chosenKey = list->list().fieldByName(list->declaration().keyField).asString();
                            list->Choose();
                            return dialog->result();
                        });
                        for (int i = 0; i < 3; ++i) script.answer(Msg::No);
                        {
                            const Msg::Standing standing;
                            if (k.key == Qt::Key_unknown) {
                                // A press on 登録.
                                QPushButton *commit = d->BB_COMMIT;
                                QTest::mouseClick(commit, Qt::LeftButton, {}, commit->rect().center());
                            } else {
                                key(k.key);
                            }
                        }
                        // The give-back's answer: the dialog active again, unless it closed.
                        (void)QTest::qWaitFor([d] { return !d->isVisible() || QApplication::activeWindow() == d; }, 2000);
                        int lists = 0;
                        for (const Msg::Record &r : script.records)
                            if (r.kind == Msg::Record::Dialog) ++lists;
                        if (lists == 0) return;   // the key writes nothing here (Up in a box that keeps it)
                        listed << QString::fromUtf8(place.name) + u' ' + field + u' ' + QLatin1String(k.name);
                        EXPECT_EQ(lists, 1) << "one code list for one key";
                        if (!choice || chosenKey.isEmpty()) {
                            for (const Msg::Record &r : script.records)
                                EXPECT_EQ(r.kind, Msg::Record::Dialog) << r.text.toStdString();
                            ASSERT_TRUE(d->isVisible()) << "the dialog closed";
                            QWidget *f = QApplication::focusWidget();
                            ASSERT_EQ(f, box) << "the keys went to " << (f ? f->metaObject()->className() : "nothing") << " "
                                              << (f ? f->objectName().toStdString() : "");
                            EXPECT_EQ(box->text(), shown);
                            EXPECT_EQ(box->selectedText(), shown);
                            EXPECT_EQ(values(), before);
                            // The code meant, typed at once, replaces the text.
                            type(u"1"_s);
                            EXPECT_EQ(box->text(), u"1"_s);
                            QTest::keyClick(box, Qt::Key_Escape);
                            EXPECT_EQ(box->text(), shown);
                            EXPECT_EQ(values(), before);
                        } else if (d->isVisible()) {
                            EXPECT_EQ(rec.fieldByName(field).asString(), chosenKey);
                            // The key's own move: the keys left the box (the save stayed, refused elsewhere).
                            if (k.key != Qt::Key_F11 && k.key != Qt::Key_unknown) EXPECT_NE(QApplication::focusWidget(), box);
                        }
                        window.reset();
                    }();
        }
    }
};

TEST_F(CodeBoxesLeft, TheBoxKeepsWhatItHeldAndTheKeysAfterItsListIsLeft)
{
    QStringList listed;
    runRows(places(), listed);
    for (const char *must : {"前払金 SYAIN_ID Enter", "前払金 SYAIN_ID Tab", "前払金 SYAIN_ID F11", "教育実施 S_SYAIN_ID Enter",
                             "指導実施 S_SYAIN_ID Enter", "指導実施 GENBA_ID Tab"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(must))) << must << " not reached; reached: " << listed.join(u", "_s).toStdString();
}

class CodeBoxesLeftUnderWindowManager : public CodeBoxesLeft {};

TEST_F(CodeBoxesLeftUnderWindowManager, TheBoxKeepsWhatItHeldAndTheKeysAfterItsListIsLeft)
{
    QStringList listed;
    runRows({places().front()}, listed);
    EXPECT_TRUE(listed.contains(u"前払金 SYAIN_ID Enter"_s)) << listed.join(u", "_s).toStdString();
}
