// The training hours summary and the monthly calendar as reports, and the
// calendar's print.
#include "TF_ap_kyoiku.h"
#include "TF_kyoiku_j_syukei.h"
#include "TF_m_kyoiku_j.h"

#include "TDM_db_kyoiku.h"

#include "control/CalendarGrid.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "reports/ListPaging.h"
#include "ui/TF_preview_vb.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The guard line's hour cells and the totals line's aggregates.
const char *const kSummaryHourCells[][2] = {
    {"SHINNIN1", "SUM_SHINNIN1"}, {"SHINNIN2", "SUM_SHINNIN2"}, {"SUM_SHINNIN", "SUM_SUM_SHINNIN"},
    {"GENNIN1", "SUM_GENNIN1"},   {"GENNIN2", "SUM_GENNIN2"},   {"SUM_GENNIN", "SUM_SUM_GENNIN"},
    {"SUM_JIKAN", "SUM_SUM_JIKAN"},
};

// A number, or nothing for a null (the cell stays empty).
void summaryHours(XlsReport &rep, const char *cell, int r, const ds::ClientDataSet &d, const char *field)
{
    const QVariant v = d.fieldByName(QString::fromLatin1(field)).value();
    // A stored zero is still written as 0; only a null skips the cell.
    if (!v.isNull()) rep.cell(u"**"_s + QString::fromLatin1(cell), 0, r).setValue(v.toDouble());
}

}

// Prints the hours summary from CDS_KYOIKU_J_SYUKEI: the condition line in each page's heading
// cells, one row per guard, and a totals line at the close. The condition comes from the summary
// window and is empty when that window does not exist.
void TF_ap_kyoiku::A_KYOIKU_J_SYUKEIExecute()
{
    runPages([&](XlsReport &) {
        auto *window = qobject_cast<TF_kyoiku_j_syukei *>(F_kyoiku_j_syukei.data());
        const QString condition = window ? window->ConditionLine() : QString();
        ds::ClientDataSet &summary = DM_db_kyoiku->CDS_KYOIKU_J_SYUKEI;
        ListPaging::runClosed(
            {.sheet = F_preview_vb->PrintName(),
             .list = &summary,
             .pageRows = m_maxRow,
             .pageCells = [&](XlsReport &rep) { rep.cell(u"**JOKEN"_s, 0, 0).setValue(condition); },
             .rowCells =
                 [](XlsReport &rep, ds::ClientDataSet &list, int r) {
                     const auto text = [&](const char *cell, const char *field) {
                         rep.cell(QString::fromLatin1(cell), 0, r).setValue(list.fieldByName(QString::fromLatin1(field)).asString());
                     };
                     text("**NO", "SYAIN_CD");
                     text("**SYAIN", "SYAIN_NAME");
                     text("**SYOZOKU", "SYOZOKU_NAME");
                     text("**KOYO_KUBUN", "KOYO_KUBUN");
                     for (const char *field : {"NYUSYA", "TAISYA"}) {
                         // A date that cannot be read as valid leaves its cell untouched, so a
                         // guard without TAISYA gets no date there.
                         const QDate day = xls::dateOf(list.fieldByName(QString::fromLatin1(field)).value());
                         if (day.isValid()) rep.cell(u"**"_s + QString::fromLatin1(field), 0, r).setValue(day);
                     }
                     // In a guard's row the same name serves as report cell and as dataset field,
                     // hence hours[0] twice.
                     for (const auto &hours : kSummaryHourCells) summaryHours(rep, hours[0], r, list, hours[0]);
                 },
             .closing =
                 [&](XlsReport &rep, int r) {
                     // The totals line has no leaving date, so its label takes the TAISYA cell.
                     rep.cell(u"**TAISYA"_s, 0, r).setValue(u"合　　計"_s);
                     // The cell name stays that of the guard rows and only the field changes,
                     // which keeps the totals in their columns: cell SHINNIN1 receives
                     // SUM_SHINNIN1.
                     for (const auto &hours : kSummaryHourCells) summaryHours(rep, hours[0], r, summary, hours[1]);
                 }});
    });
}

// Prints the monthly calendar as one page, reading captions and cell texts straight from the
// calendar window. What is printed is therefore what the window shows at that moment, not a new
// query.
void TF_ap_kyoiku::A_M_KYOIKU_JExecute()
{
    runPages([&](XlsReport &rep) {
        auto *window = qobject_cast<TF_m_kyoiku_j *>(F_m_kyoiku_j.data());
        rep.page().add(F_preview_vb->PrintName(), u"1"_s);
        // The page has already been added, so this exit must end it too; without the window it
        // carries no values.
        if (!window) {
            rep.page().end();
            return;
        }
        rep.cell(u"**KIKAN"_s, 0, 0).setValue(window->L_KIKAN->text());
        rep.cell(u"**JOKEN"_s, 0, 0)
            .setValue(u"種別：　"_s + window->CB_SHINNIN->currentText() + u"　　教育区分：　"_s
                      + window->CB_KUBUN->currentText() + u"　　業務区分：　"_s + window->CB_G_SYOZOKU->currentText()
                      + u"　　所属：　"_s + window->CB_SYOZOKU->currentText());
        const CalendarGrid &grid = *window->SG1;
        // Grid row 0 is not printed: report row r takes grid row r + 1, so rows 0 to 5 take 1 to
        // 6. In a grid of 6 rows, r = 5 asks for row 6, which does not exist, and an empty text is
        // written instead.
        for (int c = 0; c < 7; ++c)
            for (int r = 0; r < 6; ++r)
                rep.cell(u"**YOTEI"_s, c, r).setValue(r + 1 < grid.RowCount() ? grid.Cell(c, r + 1) : QString());
        rep.page().end();
    });
}

void TF_m_kyoiku_j::A_PRINTExecute()
{
    // Tested here as well, because the method can be called without going through the action.
    if (!A_PRINT->isEnabled()) return;
    const Hourglass wait;
    TF_ap_kyoiku::Run(u"教育実施（月次）"_s, &TF_ap_kyoiku::A_M_KYOIKU_J);
}
