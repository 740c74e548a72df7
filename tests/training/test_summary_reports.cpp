// The training hours summary and the monthly calendar as reports, printed
// from their windows, on a recording of the engine calls.
#include "ReportCalls.h"
#include "TrainingFixture.h"

#include "control/CalendarGrid.h"
#include "training/TF_kyoiku_j_syukei.h"
#include "training/TF_kyoiku_j_syukei_sql.h"
#include "training/TF_m_kyoiku_j.h"
#include "ui/Later.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

class SummaryReports : public TrainingFixture, public ReportCalls {
protected:
    SummaryReports() : TrainingFixture(u"training-summary-reports"_s) {}
    void TearDown() override
    {
        for (QWidget *w : {F_kyoiku_j_syukei.data(), F_m_kyoiku_j.data()})
            if (w) delete (w->parentWidget() ? w->parentWidget() : w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TrainingFixture::TearDown();
    }
    void addRecord(int id, QDate day, const QString &kind, double hours, const QList<int> &attendees)
    {
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, JIKAN, NINZU)"
               " VALUES (:I, :N, :D, :S, 0, :J, 3)"_s,
             {{u"I"_s, K(id)}, {u"N"_s, u"R%1"_s.arg(id)}, {u"D"_s, QDateTime(day, QTime(0, 0))}, {u"S"_s, kind},
              {u"J"_s, hours}});
        for (int guard : attendees)
            exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:I, :S)"_s,
                 {{u"I"_s, K(id)}, {u"S"_s, K(guard)}});
    }
    // The summary of May 2024, its conditions confirmed when offered.
    TF_kyoiku_j_syukei *openSummary()
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            if (auto *c = qobject_cast<TF_kyoiku_j_syukei_sql *>(d)) {
                c->E_S_DATE->setText(u"2024/05/01"_s);
                c->E_E_DATE->setText(u"2024/05/31"_s);
                c->A_COMMIT->trigger();
            }
            return d->result();
        });
        auto *w = new TF_kyoiku_j_syukei;
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->Searched() && !w->Running(); }, 3000));
        return w;
    }
    void printSummary(TF_kyoiku_j_syukei *w)
    {
        watch();
        previews = 0;
        w->A_PRINT->trigger();
    }
};

// Guards -> pages: the totals line under the last guard, alone on page 2
// with the condition line after 37, at row 0 of the only page without guards.
TEST_F(SummaryReports, TheHoursSummary)
{
    for (int g = 1; g <= 37; ++g)
        addGuard(g, u"%1"_s.arg(g, 4, 10, QLatin1Char('0')), u"隊員%1"_s.arg(g), u"たいいん"_s, K(1),
                 g == 2 ? QVariant(QDateTime(QDate(2024, 6, 30), QTime(0, 0))) : QVariant());
    addRecord(1, {2024, 5, 10}, u"現任教育"_s, 0, {1});
    addRecord(2, {2024, 5, 11}, u"新任教育（一般）"_s, 2.5, {1, 2});
    TF_kyoiku_j_syukei *w = openSummary();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->A_PRINT->isEnabled());
    ds::ClientDataSet &d = kyoiku->CDS_KYOIKU_J_SYUKEI;
    ASSERT_EQ(d.recordCount(), 37);
    const QString condition = u"【2024/05/01～2024/05/31】　【すべての業務別教育】"_s;

    // 37 guards: the totals line alone on page 2 under the condition line.
    d.locate(u"SYAIN_ID"_s, K(5));
    printSummary(w);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(title, u"教育時間集計表"_s);
    EXPECT_EQ(pageCount, 2);
    EXPECT_EQ(placesOf(u"**NO"_s).size(), 37);
    EXPECT_EQ(placesOf(u"**NO"_s).last(), qMakePair(1, 36));
    EXPECT_EQ(placesOf(u"**JOKEN"_s), (QList<QPair<int, int>>{{1, 0}, {2, 0}}));
    EXPECT_EQ(written(u"**JOKEN"_s, 2, 0).toString(), condition);
    EXPECT_EQ(written(u"**TAISYA"_s, 2, 0).toString(), u"合　　計"_s);
    EXPECT_EQ(written(u"**SUM_SHINNIN"_s, 2, 0), QVariant(5.0));
    EXPECT_EQ(written(u"**SUM_JIKAN"_s, 2, 0), QVariant(5.0));
    // The totals line carries the dataset's aggregates, a null one nothing.
    for (const char *cell : {"SHINNIN1", "SHINNIN2", "SUM_SHINNIN", "GENNIN1", "GENNIN2", "SUM_GENNIN", "SUM_JIKAN"}) {
        const QVariant total = d.fieldByName(u"SUM_"_s + QString::fromLatin1(cell)).value();
        const QString name = u"**"_s + QString::fromLatin1(cell);
        EXPECT_EQ(wasWritten(name, 2, 0), !total.isNull()) << cell;
        if (!total.isNull()) EXPECT_EQ(written(name, 2, 0), QVariant(total.toDouble())) << cell;
    }
    // Guard 1: a bucket of 0 prints 0, an empty one nothing; no leaving date, no "**TAISYA".
    EXPECT_EQ(written(u"**NO"_s, 1, 0).toString(), u"0001"_s);
    EXPECT_EQ(written(u"**SYAIN"_s, 1, 0).toString(), u"隊員1"_s);
    EXPECT_EQ(written(u"**SYOZOKU"_s, 1, 0).toString(), u"本社"_s);
    EXPECT_EQ(written(u"**GENNIN1"_s, 1, 0), QVariant(0.0));
    EXPECT_EQ(written(u"**SHINNIN1"_s, 1, 0), QVariant(2.5));
    EXPECT_FALSE(wasWritten(u"**SHINNIN2"_s, 1, 0));
    EXPECT_FALSE(wasWritten(u"**TAISYA"_s, 1, 0));
    EXPECT_EQ(written(u"**TAISYA"_s, 1, 1), QVariant(QDate(2024, 6, 30)));
    EXPECT_FALSE(wasWritten(u"**SHINNIN1"_s, 1, 2));
    // The window is back on its guard.
    EXPECT_EQ(d.fieldByName(u"SYAIN_ID"_s).asString(), K(5));

    // 36 guards: the totals line at row 36 of page 1.
    d.last();
    d.deleteRecord();
    printSummary(w);
    EXPECT_EQ(pageCount, 1);
    EXPECT_EQ(placesOf(u"**TAISYA"_s).last(), qMakePair(1, 36));
    EXPECT_EQ(written(u"**TAISYA"_s, 1, 36).toString(), u"合　　計"_s);

    // No guard: one page with the condition line and the totals line at row 0.
    while (!d.isEmpty()) d.deleteRecord();
    printSummary(w);
    EXPECT_EQ(pageCount, 1);
    EXPECT_EQ(placesOf(u"**JOKEN"_s), (QList<QPair<int, int>>{{1, 0}}));
    EXPECT_EQ(placesOf(u"**TAISYA"_s), (QList<QPair<int, int>>{{1, 0}}));
    EXPECT_TRUE(placesOf(u"**NO"_s).isEmpty());
}

// The summary's print stays disabled until a search was confirmed.
TEST_F(SummaryReports, TheSummaryPrintWaitsForASearch)
{
    Msg::Script s;
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    auto *w = new TF_kyoiku_j_syukei;
    w->show();
    // The conditions offered after the first showing, refused.
    EXPECT_GE(Later::runPending(), 1);
    EXPECT_EQ(s.records.size(), 1);
    EXPECT_FALSE(w->Searched());
    EXPECT_FALSE(w->A_PRINT->isEnabled());
    watch();
    w->A_PRINTExecute();
    EXPECT_EQ(previews, 0);
}

// The month: B4, the title "教育実施", the condition line and all 42 cells.
TEST_F(SummaryReports, TheMonthlyCalendar)
{
    for (int id = 1; id <= 4; ++id) addRecord(id, {2026, 2, 10}, u"現任教育"_s, 1, {});
    auto *w = new TF_m_kyoiku_j;
    w->resize(900, 600);
    w->show();
    EXPECT_FALSE(w->A_PRINT->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->A_PRINT->isEnabled(); }, 3000));
    w->CalYear = 2026;
    w->CalMonth = 2;
    w->A_MEISAI_OPEN();
    ASSERT_EQ(w->SG1->RowCount(), 5);   // four weeks

    watch();
    previews = 0;
    w->A_PRINT->trigger();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(title, u"教育実施"_s);
    EXPECT_EQ(paper, u"B4 257 x 364 mm"_s);
    EXPECT_EQ(written(u"**KIKAN"_s, 1, 0).toString(), w->L_KIKAN->text());
    EXPECT_EQ(written(u"**JOKEN"_s, 1, 0).toString(),
              u"種別：　<すべて>　　教育区分：　<すべて>　　業務区分：　<すべて>　　所属：　<すべて>"_s);
    int cells = 0;
    for (const XlsCall &c : calls) cells += c.kind == XlsCall::CellValue && c.name == u"**YOTEI"_s;
    EXPECT_EQ(cells, 42);
    EXPECT_EQ(written(u"**YOTEI"_s, 1, 0, 0).toString(), u"1"_s);   // Sunday 1 February
    EXPECT_EQ(written(u"**YOTEI"_s, 1, 3, 6).toString(), u"28"_s);
    for (int c = 0; c < 7; ++c)
        for (int r : {4, 5}) {
            EXPECT_TRUE(wasWritten(u"**YOTEI"_s, 1, r, c));
            EXPECT_EQ(written(u"**YOTEI"_s, 1, r, c).toString(), QString());
        }
    // The 10th (Tuesday of week 2) holds four records: its text as shown, " 他" included.
    const QString tenth = written(u"**YOTEI"_s, 1, 1, 2).toString();
    EXPECT_EQ(tenth, w->SG1->Cell(2, 2));
    EXPECT_TRUE(tenth.endsWith(u" 他"_s)) << tenth.toStdString();

    // An empty box keeps its captions around an empty text.
    w->CB_SHINNIN->addItem(QString());
    {
        const QSignalBlocker quiet(w->CB_SHINNIN);
        w->CB_SHINNIN->setCurrentIndex(w->CB_SHINNIN->count() - 1);
    }
    watch();
    w->A_PRINT->trigger();
    EXPECT_TRUE(written(u"**JOKEN"_s, 1, 0).toString().startsWith(u"種別：　　　教育区分：　"_s));
}

}
