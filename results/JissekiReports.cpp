// The check lists of the two results lists and the detail reports of the two
// entry windows. They read the open windows' datasets, never the database.
#include "TF_ap_jisseki.h"

#include "JissekiReportCells.h"
#include "ResultsListWindow.h"
#include "TDM_db_jisseki.h"
#include "TF_jisseki_syain.h"

#include "core/PatternRules.h"
#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/FixedPoint.h"

#include <QLabel>

using namespace Qt::StringLiterals;

// A QPointer turns null once its window is destroyed, which is what lets periodOf be called after
// the list was closed.
extern QPointer<QWidget> F_jisseki_genba;

namespace {

const ds::Field &F(const ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)); }

// The period label of a results list ("" when the window is gone).
QString periodOf(QWidget *window)
{
    // The cast gives null both for a null pointer and for a widget of another class, so either
    // case ends in the empty label.
    auto *w = qobject_cast<ResultsListWindow *>(window);
    return w ? w->L_KIKAN->text() : QString();
}

// Reads the current row of the company table. A closed or empty table gives "", so callers get a
// blank heading or an unset flag instead of a failed field access.
QString companyText(const char *field)
{
    const ds::ClientDataSet &c = DM_db_lookup->CDS_T_KAISYA;
    return c.isActive() && !c.isEmpty() ? F(c, field).asString() : QString();
}

// Writes the field as its display text, so the cell receives a string formatted the way the field
// shows it. Use value() below where the cell should get the raw variant.
void text(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    rep.cell(QString::fromLatin1(cell), 0, offset).setValue(F(d, field).displayText());
}

// Passes the variant on unformatted, which leaves its look to the cell's own format.
void value(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    rep.cell(QString::fromLatin1(cell), 0, offset).setValue(F(d, field).value());
}

// The rows still without billing and pay results; empty at 0.
void missingCounts(XlsReport &rep, const ds::ClientDataSet &d, int offset)
{
    JissekiReportCells::valueOrEmpty(rep, "**MI_S", F(d, "MI_S_SU").value(), offset);
    JissekiReportCells::valueOrEmpty(rep, "**MI_K", F(d, "MI_K_SU").value(), offset);
}

// The amount columns of the site check list with their cells, in order.
struct AmountCell {
    const char *cell;
    const char *field;
    // True leaves the cell empty for a null or zero amount; false writes the value as it comes, so
    // a 0 is passed on.
    bool emptyAtZero;
};
// The position of an entry is also its index in the totals of the site check list. That array
// takes its size from this one, so an added column is summed and closed without further changes.
const AmountCell kGenbaAmounts[] = {
    {"**S_TSUKI_TANKA", "S_TSUKI_TANKA", false}, {"**S_KIHON_KIN", "S_KIHON_KIN", false},
    {"**S_HAYADE_KIN", "S_HAYADE_KIN", false},   {"**S_ZANGYO_KIN", "S_ZANGYO_KIN", false},
    {"**S_GOKEI_KIN", "S_GOKEI_KIN", true},      {"**K_KIN_TOTAL", "K_KIN_TOTAL", false},
    {"**TEATE_KIN", "TEATE_KIN", false},         {"**K_GOKEI_KIN", "K_GOKEI_KIN", true},
};

}

// The callbacks capture word, period and totals by reference, so they may run only while this
// method is on the stack. The record callback adds each row to the totals, and the closing
// callback reads them, which makes it depend on all rows having been written first.
void TF_ap_jisseki::A_JISSEKI_GENBAExecute()
{
    const QString word = companyText("GENBA_NAME");
    const QString period = periodOf(F_jisseki_genba);
    // Held only by a held row, whatever their size.
    ds::fixed::Sum totals[std::size(kGenbaAmounts)];
    RunRowReport({
        .rows = &DM_db_jisseki->CDS_Q_JISSEKI_GENBA,
        .header =
            [&](XlsReport &rep) {
                rep.cell(u"**GENBA_NAME"_s, 0, 0).setValue(word);
                rep.cell(u"**KIKAN"_s, 0, 0).setValue(period);
            },
        .record =
            [&](XlsReport &rep, ds::ClientDataSet &d, int n) {
                text(rep, "**NO", d, "GENBA_CD", n);
                text(rep, "**CUST", d, "CUST_NAME", n);
                text(rep, "**GENBA", d, "GENBA_NAME", n);
                text(rep, "**SHIMEBI", d, "SHIMEBI", n);
                text(rep, "**NISSU", d, "NISSU", n);
                text(rep, "**HAICHI", d, "HAICHI_SU", n);
                missingCounts(rep, d, n);
                for (size_t i = 0; i < std::size(kGenbaAmounts); ++i) {
                    const AmountCell &a = kGenbaAmounts[i];
                    const QVariant v = F(d, a.field).value();
                    if (a.emptyAtZero) JissekiReportCells::valueOrEmpty(rep, a.cell, v, n);
                    else rep.cell(QString::fromLatin1(a.cell), 0, n).setValue(v);
                    // Sums run on four-decimal fixed-point integers, so adding many amounts brings
                    // in no binary rounding error. A field without a usable number adds 0.
                    totals[i] += patterns::toFixed4(v).value_or(0);
                }
            },
        .closing =
            [&](XlsReport &rep, int n) {
                rep.cell(u"**GENBA"_s, 0, n).setValue(u"合　　　計"_s).setAttr(614, 22);
                // A column that sums to 0 leaves its total cell untouched. A held total is written
                // even if its value is 0, because the hold itself has to show.
                for (size_t i = 0; i < std::size(kGenbaAmounts); ++i)
                    if (totals[i].isHeld() || totals[i].value() != 0)
                        rep.cell(QString::fromLatin1(kGenbaAmounts[i].cell), 0, n).setValue(ds::fixed::figure(totals[i]));
            },
    });
}

// Has no closing callback, so the guard check list ends after its last row without totals. Its
// record callback captures nothing and works from the row alone.
void TF_ap_jisseki::A_JISSEKI_SYAINExecute()
{
    const QString period = periodOf(F_jisseki_syain);
    RunRowReport({
        .rows = &DM_db_jisseki->CDS_Q_JISSEKI_SYAIN,
        .header = [&](XlsReport &rep) { rep.cell(u"**KIKAN"_s, 0, 0).setValue(period); },
        .record =
            [](XlsReport &rep, ds::ClientDataSet &d, int n) {
                text(rep, "**NO", d, "SYAIN_CD", n);
                text(rep, "**SYAIN", d, "SYAIN_NAME", n);
                text(rep, "**SYOZOKU", d, "SYOZOKU_NAME", n);
                value(rep, "**KOYO", d, "KOYO_KUBUN", n);
                value(rep, "**CAL_KUBUN", d, "KIHON_HOU", n);
                value(rep, "**SHIKYU_KUBUN", d, "SHIKYU_KUBUN", n);
                value(rep, "**NISSU", d, "NISSU", n);
                value(rep, "**HAICHI", d, "HAICHI_SU", n);
                missingCounts(rep, d, n);
            },
    });
}

void TF_ap_jisseki::A_JISSEKI_GENBA_MEISAIExecute() { detailReport(true); }

void TF_ap_jisseki::A_JISSEKI_SYAIN_MEISAIExecute() { detailReport(false); }

// Both detail reports run over the same placement rows; bySite picks the heading record, the
// source of the monthly price and the partner column. The heading values are read before the run,
// and the callbacks refer to these locals, so they must not outlive this call.
void TF_ap_jisseki::detailReport(bool bySite)
{
    const TDM_db_jisseki &dm = *DM_db_jisseki;
    const QString word = companyText("GENBA_NAME");
    // A closed or empty company table yields "", which leaves the fraction format off.
    const bool fractions = companyText("K_HASU_PRINT_FLG") == QLatin1String("1");
    QString second;
    // Stays null if the site record is closed or empty, and writeDetail then never puts "月極" in a
    // by-site report.
    QVariant siteMonthly;
    if (bySite) {
        const ds::ClientDataSet &g = dm.CDS_KANSEI_GENBA;
        if (g.isActive() && !g.isEmpty()) {
            // Code, customer and site name share one cell, parted by full-width spaces.
            second = F(g, "GENBA_CD").asString() + u"　"_s + F(g, "CUST_NAME").asString() + u"　"_s
                     + F(g, "GENBA_NAME").asString();
            siteMonthly = F(g, "S_TSUKI_TANKA").value();
        }
    } else {
        const ds::ClientDataSet &s = dm.CDS_KANSEI_SYAIN;
        if (s.isActive() && !s.isEmpty()) second = F(s, "SYAIN_NAME").asString();
    }
    RunRowReport({
        .rows = &DM_db_jisseki->CDS_KANSEI_MEISAI,
        .header =
            [&](XlsReport &rep) {
                rep.cell(u"**GENBA_NAME"_s, 0, 0).setValue(bySite ? word + u"："_s : word);
                // The heading takes the tag that the rows do not use: by site it fills **GENBA
                // while the rows fill **SYAIN, and by guard the other way round.
                rep.cell(bySite ? u"**GENBA"_s : u"**SYAIN"_s, 0, 0).setValue(second);
            },
        .record =
            [&](XlsReport &rep, ds::ClientDataSet &d, int n) {
                // By site, one price from the heading record holds for all rows. By guard, each
                // row names its own site, so the price has to come from the row itself.
                JissekiReportCells::DetailRecord r{.rep = rep, .row = d, .offset = n,
                                                   .monthlyPrice = bySite ? siteMonthly : F(d, "S_TSUKI_TANKA").value(),
                                                   .payFractions = fractions, .bySite = bySite};
                JissekiReportCells::writeDetail(r);
            },
    });
}
