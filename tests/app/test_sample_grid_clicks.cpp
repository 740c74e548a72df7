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
#include "core/fb/FbQuery.h"
#include "masters/TF_tai_sub.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_jisseki_genba_sub.h"
#include "results/TF_jisseki_syain_teate.h"
#include "results/JissekiGrid.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo_sub.h"
#include "support/WindowFixture.h"
#include "training/Openers.h"
#include "training/TDM_db_kyoiku.h"
#include "training/TF_kyoiku_j_sub.h"
#include "training/TF_shido_j_sub.h"
#include "SampleFile.h"
#include "ui/DetailGrid.h"
#include "ui/MessageStand.h"
#include "ui/StatementGrid.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

class SampleGridClicks : public WindowFixture {
protected:
    SampleGridClicks() : WindowFixture(u"samplegrids"_s, {.connect = false, .mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->SQLC_DB.setDatabase(sampleFile(u"GRIDS"_s));
        dm->SQLC_DB.open();
        ASSERT_TRUE(lookup->Master_Open());
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        billing::installPickers(*seikyu);
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        kyoiku = std::make_unique<TDM_db_kyoiku>(*dm);
        training::installPickers(*kyoiku);
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        control::installPickers(*kansei);
        jisseki = std::make_unique<TDM_db_jisseki>(*dm);
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        jisseki.reset();
        kansei.reset();
        kyoiku.reset();
        kyuyo.reset();
        seikyu.reset();
        WindowFixture::TearDown();
    }

    // The first record with at least two lines in the table.
    static QString withTwoLines(const char *table, const char *key)
    {
        return scalar(u"SELECT FIRST 1 %2 FROM %1 GROUP BY %2 HAVING COUNT(*) >= 2 ORDER BY %2"_s
                          .arg(QLatin1String(table), QLatin1String(key)))
            .toString();
    }
    void show(EditDialog *d)
    {
        window.reset(d);
        d->SetMode(EditDialog::Mode::Edit);
        showActive(d);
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
    static void type(const QString &text)
    {
        for (const QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(QApplication::focusWidget(), k, m); }
    static QString text(DetailGrid *g, int row, const QString &field)
    {
        return g->model()->data(cell(g, row, field), Qt::DisplayRole).toString();
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TDM_db_kyoiku> kyoiku;
    std::unique_ptr<TDM_db_kansei> kansei;
    std::unique_ptr<TDM_db_jisseki> jisseki;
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


// The first guard's code emptied, or typed unknown and its list cancelled,
// left by a press on the third line: the line pressed is current and takes
// the code typed next; the save stores every guard not typed over.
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
            EXPECT_FALSE(editorOpen(g));
            EXPECT_EQ(currentText(g, field), third);
            EXPECT_EQ(g->currentIndex().column(), g->ColumnOf(field));
            EXPECT_EQ(g->DataSet()->recNo() - 1, g->currentIndex().row());
            type(lines.free.first());
            key(Qt::Key_Return);
            // Stored: every guard but the one typed over and the one replaced.
            QStringList expected = lines.codes;
            expected.removeAll(first);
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
                auto *d = new TF_jisseki_genba_sub;
                d->SetGenbaId(site);
                d->SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
                d->SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
                window.reset(d);
                showActive(d);
                d->PageControl1->setCurrentIndex(2);
                d->A_TEATE->trigger();
                TF_jisseki_syain_teate *t = d->TeateWindow;
                ASSERT_TRUE(t && t->isVisible());
                QApplication::setActiveWindow(t);
                ASSERT_TRUE(QTest::qWaitForWindowActive(t));
                JissekiGrid *g = perDay ? t->RxDBGrid1 : t->RxDBGrid2;
                ds::ClientDataSet &a = *g->DataSet();
                g->setFocus();
                ASSERT_TRUE(QTest::qWaitFor([g] { return g->hasFocus(); }));
                // A new line with the first allowance's code.
                for (int i = 0; i <= a.visibleRowCount() && a.state() != ds::DataSetState::Insert; ++i) key(Qt::Key_Down);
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

// The first guard's code emptied, then a press on the third line moved a
// few pixels (down onto the next line as drawn now) before the release. The
// whole gesture belongs to the line pressed: it is current and takes the
// code typed next; the save stores every guard not typed over.
TEST_F(SampleGridClicks, TheWholeGestureAfterADroppedLineBelongsToTheLinePressed)
{
    const std::vector<GuardGrid> cases = guardGrids();
    const QString field = u"SYAIN_ID"_s;
    for (const GuardGrid &c : cases) {
        {
            SCOPED_TRACE(c.name);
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
            QTest::mousePress(g->viewport(), Qt::LeftButton, {}, thirdLine);
            QTest::mouseMove(g->viewport(), moved);
            QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, moved);
            EXPECT_FALSE(editorOpen(g));
            EXPECT_EQ(currentText(g, field), third);
            EXPECT_EQ(g->DataSet()->recNo() - 1, g->currentIndex().row());
            type(lines.free.first());
            key(Qt::Key_Return);
            QStringList expected = lines.codes;
            expected.removeAll(first);
            expected.removeAll(third);
            expected << lines.free.first();
            expected.sort();
            auto *dialog = static_cast<EditDialog *>(window.get());
            dialog->A_COMMIT->trigger();
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(codesOf(c.table, c.key, lines.id), expected);
            EXPECT_EQ(script.records.size(), 0);
            window.reset();
        }
    }
}

// A refused amount in an open cell, then an action of the window or of the
// window above it: the save by its key, the save button of the window
// above, a press on that window's grid. The refusal is said once, the
// action does nothing (nothing saved, nothing closed) and the editor stays
// open with the text; put right, the amount is saved.
TEST_F(SampleGridClicks, ARefusedCellStopsEveryActionUntilPutRight)
{
    enum class Leave { SaveKey, SaveButtonAbove, GridAbove };
    struct Opened {
        DetailGrid *grid;
        EditDialog *saved;        // the window whose save is tried
        int row;
        QString field;
        std::function<int()> stored;   // rows holding the amount put right
    };
    const QString site = scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0004'"_s).toString();
    const auto allowances = [this, site](bool perDay) {
        auto *d = new TF_jisseki_genba_sub;
        d->SetGenbaId(site);
        d->SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        d->SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        window.reset(d);
        showActive(d);
        d->PageControl1->setCurrentIndex(2);
        d->A_TEATE->trigger();
        TF_jisseki_syain_teate *t = d->TeateWindow;
        QApplication::setActiveWindow(t);
        EXPECT_TRUE(QTest::qWaitForWindowActive(t));
        JissekiGrid *g = perDay ? t->RxDBGrid1 : t->RxDBGrid2;
        ds::ClientDataSet &a = *g->DataSet();
        g->setFocus();
        for (int i = 0; i <= a.visibleRowCount() && a.state() != ds::DataSetState::Insert; ++i) key(Qt::Key_Down);
        const int row = a.recNo() - 1;
        g->setCurrentIndex(cell(g, row, u"TEATE_ID"_s));
        type(perDay ? u"002"_s : u"001"_s);
        key(Qt::Key_Return);
        if (editorOpen(g)) key(Qt::Key_Escape);
        g->setCurrentIndex(cell(g, row, u"KINGAKU"_s));
        const QString table = perDay ? u"T_KANSEI_TEATE_HI"_s : u"T_KANSEI_TEATE"_s;
        return Opened{g, d, row, u"KINGAKU"_s,
                      [table] { return scalar(u"SELECT COUNT(*) FROM %1 WHERE KINGAKU = 1234"_s.arg(table)).toInt(); }};
    };
    const auto lineOf = [this](DetailGrid *g, const char *table, const char *keyField, const char *field) {
        auto *d = static_cast<EditDialog *>(window.get());
        ds::ClientDataSet &l = *g->DataSet();
        g->setFocus();
        click(g, 0, QString::fromLatin1(field));
        const QString id = l.valueAt(0, l.fieldByName(QString::fromLatin1(keyField))).toString();
        return Opened{g, d, 0, QString::fromLatin1(field), [=] {
                          return scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = '%3' AND %4 = 1234"_s.arg(
                                            QLatin1String(table), QLatin1String(keyField), id, QLatin1String(field)))
                              .toInt();
                      }};
    };
    const struct Case {
        const char *name;
        std::function<Opened()> open;
        std::vector<Leave> leaves;
        const char *typed;
    } cases[] = {
        {"per-job allowance", [&] { return allowances(false); }, {Leave::SaveButtonAbove, Leave::GridAbove, Leave::SaveKey}, "10000000000"},
        {"per-day allowance", [&] { return allowances(true); }, {Leave::SaveButtonAbove, Leave::GridAbove}, "abc"},
        {"statement deduction", [&] { return lineOf(statementDeductions(), "T_KYUYO_KOJO", "K_KOJO_ID", "KINGAKU"); }, {Leave::SaveKey}, "10000000000"},
        {"payment slip", [&] { return lineOf(paymentSlip(), "T_NYUKIN", "NYUKIN_ID", "NYUKIN_TOTAL"); }, {Leave::SaveKey}, "abc"},
    };
    for (const Case &c : cases) {
        for (const Leave leave : c.leaves) {
            SCOPED_TRACE(std::string(c.name) + (leave == Leave::SaveKey ? ", F11" : leave == Leave::SaveButtonAbove
                                                                                         ? ", the save button above" : ", the grid above"));
            const Opened o = c.open();
            DetailGrid *g = o.grid;
            ASSERT_TRUE(g->DataSet()->isActive());
            const int storedBefore = o.stored();
            Msg::Script script;
            const Msg::Standing standing;
            type(QString::fromLatin1(c.typed));
            ASSERT_TRUE(editorOpen(g));
            QWidget *editor = QApplication::focusWidget();
            if (leave == Leave::SaveKey) {
                key(Qt::Key_F11);
            } else if (leave == Leave::SaveButtonAbove) {
                QTest::mouseClick(o.saved->BB_COMMIT, Qt::LeftButton);
            } else {
                auto *d = static_cast<TF_jisseki_genba_sub *>(o.saved);
                JissekiGrid *above = d->RxDBGrid3;
                QTest::mouseClick(above->viewport(), Qt::LeftButton, {}, above->visualRect(above->model()->index(1, 1)).center());
            }
            EXPECT_EQ(script.records.size(), 1);
            EXPECT_TRUE(o.saved->isVisible());
            ASSERT_TRUE(editorOpen(g));
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ(qobject_cast<QLineEdit *>(editor)->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(g->currentIndex(), cell(g, o.row, o.field));
            // Put right: saved.
            key(Qt::Key_A, Qt::ControlModifier);
            type(u"1234"_s);
            o.saved->A_COMMIT->trigger();
            EXPECT_FALSE(o.saved->isVisible());
            EXPECT_EQ(o.stored(), storedBefore + 1);
            EXPECT_EQ(script.records.size(), 1);
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE KINGAKU IS NULL"_s).toInt(), 0);
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI WHERE KINGAKU IS NULL"_s).toInt(), 0);
            window.reset();
        }
    }
}

}
