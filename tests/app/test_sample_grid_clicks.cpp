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
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo_sub.h"
#include "support/WindowFixture.h"
#include "training/Openers.h"
#include "training/TDM_db_kyoiku.h"
#include "training/TF_kyoiku_j_sub.h"
#include "SampleFile.h"
#include "ui/DetailGrid.h"
#include "ui/StatementGrid.h"

#include <QLineEdit>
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
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

}
