// The work results statement of TF_ap_kyuyo: header, first-page totals, the
// summary column, day counts, deductions and the day lines with their totals.
#include "TF_ap_kyuyo.h"

#include "TDM_db_kyuyo.h"

#include "core/PatternRules.h"
#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/FixedPoint.h"
#include "core/fb/FbQuery.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "results/JissekiCells.h"
#include "ui/MainLink.h"
#include "ui/ProgressRun.h"
#include "ui/TF_progress.h"
#include "ui/TF_preview_vb.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A column of the current record in four-decimal fixed point (null counts 0).
qint64 meisaiFixed(const ds::ClientDataSet &d, const char *field)
{
    return patterns::toFixed4(d.fieldByName(QLatin1String(field)).value()).value_or(0);
}

// Columns of the current record added up; every sum of the statement is a
// Sum, so it is held only for a held line in it, never for its size.
ds::fixed::Sum meisaiSum(const ds::ClientDataSet &d, std::initializer_list<const char *> fields)
{
    ds::fixed::Sum sum;
    for (const char *f : fields) sum += meisaiFixed(d, f);
    return sum;
}

// A sum for a page: "###" only when a held line is in it.
QVariant meisaiNumber(const ds::fixed::Sum &v) { return ds::fixed::figure(v); }

// A closed or empty company set gives an empty string, which the callers read as an unknown format
// or as options that are all off.
QString companyText(const char *field)
{
    ds::ClientDataSet &c = DM_db_lookup->CDS_T_KAISYA;
    return c.isActive() && !c.isEmpty() ? c.fieldByName(QLatin1String(field)).asString() : QString();
}

// The test is on the prefix, so both the break format and the per-allowance format in portrait
// count.
bool meisaiPortrait(const QString &format) { return format.startsWith(u"A4縦"_s); }
// Names are compared whole, so a new format prints its break time only after it is added here.
bool meisaiBreakKind(const QString &f)
{
    return f == u"A4横・労働時間休憩深夜有"_s || f == u"A4横・労働時間休憩有"_s || f == u"A4横・休憩有"_s || f == u"A4縦・休憩有"_s;
}
// The portrait formats are absent here because KYUYO_MEISAI_LINES tests for portrait beside this
// call and prints their hours anyway.
bool meisaiHoursKind(const QString &f)
{
    return f == u"A4横・労働時間休憩深夜有"_s || f == u"A4横・労働時間休憩有"_s || f == u"A4横・労働時間有"_s;
}
bool meisaiNightKind(const QString &f) { return f == u"A4横・労働時間休憩深夜有"_s; }
bool meisaiSplitKind(const QString &f) { return f == u"A4縦・手当別"_s; }

// An amount as text: the look 23, then ",0.## " or ",0 " with one blank.
void meisaiAmountText(XlsReport &rep, const QString &cell, int row, const ds::fixed::Sum &amount, bool fractions)
{
    rep.cell(cell, 0, row).setAttr(614, 23);
    // The cell receives text, not a number, so a workbook formula could not add it up; the totals
    // row is worked out from the datasets and running sums instead.
    rep.cell(cell, 0, row).setValue(jisseki::amountText(meisaiNumber(amount), fractions) + u" "_s);
}

// Characters of code 32 and below trimmed at both ends (the ideographic space stays).
QString meisaiTrim(const QString &s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from).unicode() <= 32) ++from;
    while (to > from && s.at(to - 1).unicode() <= 32) --to;
    // For a string of blanks alone, from stops at to and the result is empty.
    return s.mid(from, to - from);
}

XlsReport &meisaiReport()
{
    // Throwing here lets the callers hold a plain reference without testing for a closed preview
    // themselves.
    if (!F_preview_vb) throw xls::XlsError(u"プレビューが開かれていません。"_s);
    return F_preview_vb->XlsReport1;
}

}

void TF_ap_kyuyo::A_KYUYO_MEISAIExecute()
{
    // The destructor switches the calculation back on when the scope is left, also when an
    // exception passes through.
    struct Resume {
        ~Resume() { DM_db_kyuyo->SetCalcStop(false); }
    } resume;
    DM_db_kyuyo->SetCalcStop(true);
    // The header prints this number and then raises it, so each run has to start again from 1.
    SetMeisaiPageNo(1);
    RunReport([this] { KYUYO_MEISAI_PRINT(); });
}

void TF_ap_kyuyo::NISSU_PRINT_SET()
{
    CDS_NISSU_PRINT.clear();
    ds::ClientDataSet &m = DM_db_kyuyo->CDS_KYUYO_MEISAI;
    for (m.first(); !m.eof(); m.next()) {
        const qint64 n = meisaiFixed(m, "NISSU");
        // Zero lines are passed over before the search, so they don't open an entry of their own.
        if (n == 0) continue;
        const QString kubun = m.fieldByName(u"NISSU_KUBUN"_s).asString(), tani = m.fieldByName(u"NISSU_TANI"_s).asString();
        auto it = std::find_if(CDS_NISSU_PRINT.begin(), CDS_NISSU_PRINT.end(),
                               [&](const NissuPrint &p) { return p.kubun == kubun && p.tani == tani; });
        if (it != CDS_NISSU_PRINT.end()) it->nissu += n;
        else CDS_NISSU_PRINT.append({.kubun = kubun, .tani = tani, .nissu = ds::fixed::Sum{n}});
    }
}

// Builds two lists from the allowances: totals per type for the summary column, and single daily
// allowances that KYUYO_MEISAI_LINES hands out to the day lines. Monthly allowances enter the
// totals but not the second list.
void TF_ap_kyuyo::TEATE_PRINT_SET()
{
    CDS_TEATE_PRINT.clear();
    TeateLines.clear();
    // Every allowance type, by period kind and code.
    ds::ClientDataSet &types = DM_db_lookup->CDS_T_TEATE;
    struct Type {
        TeatePrint p;
        QString kikan, cd;
    };
    QList<Type> sorted;
    // Reads by position instead of stepping the cursor of the shared lookup set.
    for (int pos = 0; types.isActive() && pos < types.recordCount(); ++pos) {
        auto v = [&](const char *f) { return types.valueAt(pos, types.fieldByName(QLatin1String(f))).toString(); };
        sorted.append({{.teateId = v("TEATE_ID"), .name = v("TEATE_NAME"), .kazeiKubun = v("KAZEI_KUBUN")},
                       v("KIKAN_KUBUN"), v("TEATE_CD")});
    }
    // Codes compare as text, so "10" comes before "9". The stable sort leaves types with equal
    // period kind and code in dataset order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Type &a, const Type &b) {
        return a.kikan != b.kikan ? a.kikan < b.kikan : a.cd < b.cd;
    });
    // All types get an entry up front, which fixes the print order; those whose total stays zero
    // are skipped when the summary is written.
    for (const Type &t : sorted) CDS_TEATE_PRINT.append(t.p);
    // An id that matches no entry changes nothing in the totals. The count rises for daily
    // allowances alone, so a type paid just by the month keeps a count of 0 and prints none.
    auto add = [this](const QString &id, qint64 amount, bool count) {
        for (TeatePrint &p : CDS_TEATE_PRINT)
            if (p.teateId == id) {
                p.kingaku += amount;
                if (count) ++p.su;
                return;
            }
    };
    ds::ClientDataSet &t = DM_db_kyuyo->CDS_TEATE_MEISAI;
    for (t.first(); !t.eof(); t.next()) {
        const qint64 amount = meisaiFixed(t, "KINGAKU");
        add(t.fieldByName(u"TEATE_ID"_s).asString(), amount, true);
        // The line is recorded even for a zero amount. The wage-base flag later decides which of
        // the two allowance sums it joins.
        TeateLines.append({.date = t.fieldByName(u"MEISAI_DATE"_s).asDateTime(),
                           .genbaId = t.fieldByName(u"GENBA_ID"_s).asString(),
                           .kubun = t.fieldByName(u"KUBUN"_s).asString(),
                           .basyoName = t.fieldByName(u"BASYO_NAME"_s).asString(),
                           .genbaName = t.fieldByName(u"GENBA_NAME"_s).asString(),
                           .kingaku = amount,
                           .wageBase = t.fieldByName(u"CHINGIN_KUBUN"_s).asString() == u"対象"_s});
    }
    ds::ClientDataSet &tsuki = DM_db_kyuyo->CDS_TSUKI_TEATE;
    for (tsuki.first(); !tsuki.eof(); tsuki.next())
        add(tsuki.fieldByName(u"TEATE_ID"_s).asString(), meisaiFixed(tsuki, "KINGAKU"), false);
}

void TF_ap_kyuyo::KYUYO_MEISAI_HEADER() { statementHeader(m_meisaiPageNo); }

// Fills the head of the current page for both statements, each passing its own page counter. The
// counter is raised as the last step, so the page shows the old value and the next page gets the
// following one. An exception on the way leaves the number unchanged.
void TF_ap_kyuyo::statementHeader(int &pageNo)
{
    XlsReport &rep = meisaiReport();
    ds::ClientDataSet &k = DM_db_kyuyo->CDS_KYUYO;
    try {
        // The catch covers this one cell; a missing cell further down still ends the print with
        // its error.
        rep.cell(u"**SYAIN_CD"_s, 0, 0).setValue(k.fieldByName(u"SYAIN_CD"_s).value());
    } catch (const xls::XlsError &) {
        // The workbooks without the guard code have no such cell.
    }
    rep.cell(u"**SYAIN"_s, 0, 0).setValue(k.fieldByName(u"SYAIN_NAME"_s).asString());
    rep.cell(u"**KYUYO_NO"_s, 0, 0)
        .setValue(u"第"_s + k.fieldByName(u"KYUYO_NO"_s).asString() + u"号-"_s + QString::number(pageNo));
    const QDate hakko = xls::dateOf(k.fieldByName(u"HAKKO_DATE"_s).value());
    // Without a valid issue date the cell shows the era name of Today with blank places for year,
    // month and day.
    rep.cell(u"**HAKKO_DATE"_s, 0, 0)
        .setValue(hakko.isValid() ? xls::eraDateText(hakko) : xls::eraDateTexts(Today).nengo + u"　年　月　日"_s);
    const int y = int(k.fieldByName(u"KYUYO_Y"_s).asInteger()), m = int(k.fieldByName(u"KYUYO_M"_s).asInteger());
    const QDate first(y, m, 1);
    // A year and month that form no date, such as month 0, leave the period cell untouched.
    if (first.isValid()) {
        // The last day of the month picks the era. January 1989 is taken as 31 January and so
        // reads Heisei, although the month began in Showa.
        const xls::EraDateTexts e = xls::eraDateTexts(QDate(y, m, first.daysInMonth()));
        rep.cell(u"**K_YM"_s, 0, 0).setValue(u"（ "_s + e.nengo + e.year + u"年"_s + e.month + u"月分 ）"_s);
    }
    rep.cell(u"**KAISYA"_s, 0, 0).setValue(companyText("KAISYA_NAME"));
    ++pageNo;
}

// Prints the current statement over as many pages as it needs. The fixed totals go on the first
// page; then four blocks each fill what fits and report through a flag whether they are finished.
// The statement's datasets must already be open.
void TF_ap_kyuyo::KYUYO_MEISAI_PRINT()
{
    XlsReport &rep = meisaiReport();
    TDM_db_kyuyo &dm = *DM_db_kyuyo;
    m_format = companyText("KYUYO_FORMAT");
    // A format outside the eight prints as "A4横" on the plain workbook's first sheet.
    QString sheet = F_preview_vb->PrintName();
    // An empty title marks the unknown format. The format has to be settled here, because the row
    // limits and column choices of the later methods read m_format.
    if (LayoutFor(u"勤務実績明細書"_s, m_format, QString(), false).previewTitle.isEmpty()) {
        m_format = u"A4横"_s;
        sheet = LayoutFor(u"勤務実績明細書"_s, m_format, QString(), false).previewTitle;
        F_preview_vb->SetPrintName(sheet);
    }
    // These sums grow while lines print, across page breaks, so they are cleared once per
    // statement and not per page. The bulk print would otherwise carry them from one guard to the
    // next.
    m_inTeateTotal = m_otherTeateTotal = {};
    NISSU_PRINT_SET();
    TEATE_PRINT_SET();
    // The page has to exist before the header or any other cell is written to it.
    rep.page().add(sheet, u"1"_s);
    KYUYO_MEISAI_HEADER();

    ds::ClientDataSet &k = dm.CDS_KYUYO;
    // The cells from here down to the summary items are filled before the page loop, so they
    // appear on the first page alone.
    rep.cell(u"**BIKOU"_s, 0, 0).setValue(k.fieldByName(u"BIKOU"_s).asString());
    rep.cell(u"**JIKAN"_s, 0, 0).setValue(k.fieldByName(u"JITSUDO_JIKAN"_s).value());
    rep.cell(u"**TOTAL"_s, 0, 0).setValue(k.fieldByName(u"SHIKYU_KEI"_s).value());
    rep.cell(u"**SHIKYU"_s, 0, 0).setValue(k.fieldByName(u"SASHIHIKI_KEI"_s).value());
    if (meisaiFixed(k, "KAZEI_KEI") != 0) rep.cell(u"**KAZEI"_s, 0, 0).setValue(k.fieldByName(u"KAZEI_KEI"_s).value());
    if (meisaiFixed(k, "HIKAZEI_KEI") != 0) rep.cell(u"**HIKAZEI"_s, 0, 0).setValue(k.fieldByName(u"HIKAZEI_KEI"_s).value());
    // Deductions and advances count together here; the cell stays blank when they add up to zero.
    if (const ds::fixed::Sum kojo = meisaiSum(k, {"KOJO_KEI", "KARI_KEI"}); kojo.value() != 0)
        rep.cell(u"**K_KIN_TOTAL"_s, 0, 0).setValue(meisaiNumber(kojo));
    const std::pair<const char *, ds::fixed::Sum> items[] = {
        {"基本給", meisaiSum(k, {"KIHON_KIN"})},
        {"時間外手当", meisaiSum(k, {"HAYADE_KIN", "ZANGYO_KIN"})},
        {"深夜手当", meisaiSum(k, {"SHINYA_KIN"})},
        {"休日勤務手当", meisaiSum(k, {"KYUJITSU_KIN"})},
        {"遅刻・早退減額", meisaiSum(k, {"CHIKOKU_KIN", "SOTAI_KIN"})},
        {"欠勤減額", meisaiSum(k, {"KEKKIN_KIN"})},
    };
    // This counter is not reset before the allowances, which continue right below the items. With
    // three non-zero items on rows 0 to 2, the first allowance lands on row 3.
    m_summaryLine = 0;
    for (const auto &[caption, amount] : items) {
        if (amount.value() == 0) continue;
        rep.cell(u"**SUMMARY"_s, 0, m_summaryLine).setValue(QString::fromUtf8(caption));
        rep.cell(u"**S_KIN"_s, 0, m_summaryLine).setValue(meisaiNumber(amount));
        ++m_summaryLine;
    }

    // The positions and the dataset cursors run through the whole statement, whereas the line
    // counters restart on each page. Both datasets are rewound because the print resumes from
    // their cursors.
    m_nissuPos = m_teatePos = 0;
    dm.CDS_KYUYO_KOJO.first();
    dm.CDS_KYUYO_MEISAI.first();
    m_nissuLine = m_kojoLine = m_meisaiLine = 0;
    m_nissuDone = m_teateDone = m_kojoDone = m_linesDone = false;
    // A finished block is not called again, so its area stays blank on later pages. For example,
    // 40 day lines in landscape with no allowance left over take 35 on the first page and 5 on the
    // second, even if the other blocks ended on page one.
    for (;;) {
        if (!m_nissuDone) KYUYO_MEISAI_NISSU();
        if (!m_teateDone) KYUYO_MEISAI_TEATE();
        if (!m_kojoDone) KYUYO_MEISAI_KOJO();
        if (!m_linesDone) KYUYO_MEISAI_LINES();
        if (m_nissuDone && m_teateDone && m_kojoDone && m_linesDone) break;
        rep.page().end();
        // The page count is raised for each further page; the first page doesn't raise it here.
        F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
        rep.page().add(sheet, u"1"_s);
        KYUYO_MEISAI_HEADER();
    }
    rep.page().end();
}

void TF_ap_kyuyo::KYUYO_MEISAI_NISSU()
{
    XlsReport &rep = meisaiReport();
    for (; m_nissuPos < CDS_NISSU_PRINT.size(); ++m_nissuPos) {
        // Three entries fit on a page, rows 0 to 2. On the next one the line goes back to 0 and
        // the method returns with m_nissuPos still on the entry, so the next page starts with it.
        if (m_nissuLine > 2) {
            m_nissuLine = 0;
            return;
        }
        const NissuPrint &p = CDS_NISSU_PRINT.at(m_nissuPos);
        // Lines that were not zero themselves can still cancel out in the sum, and such an entry
        // takes no row.
        if (p.nissu.value() == 0) continue;
        rep.cell(u"**NISSU_KUBUN"_s, 0, m_nissuLine).setValue(p.kubun);
        rep.cell(u"**NISSU"_s, 0, m_nissuLine).setValue(meisaiNumber(p.nissu));
        rep.cell(u"**NISSU_TANI"_s, 0, m_nissuLine).setValue(p.tani);
        ++m_nissuLine;
    }
    m_nissuDone = true;
}

void TF_ap_kyuyo::KYUYO_MEISAI_TEATE()
{
    XlsReport &rep = meisaiReport();
    // The limit is the last row index, so portrait holds 12 rows and landscape 17, shared on the
    // first page with the summary items. With six items in portrait, six allowances fit there and
    // twelve on the following page.
    const int limit = meisaiPortrait(m_format) ? 11 : 16;
    for (; m_teatePos < CDS_TEATE_PRINT.size(); ++m_teatePos) {
        if (m_summaryLine > limit) {
            // The summary items are not repeated, so later pages start the allowances at the top
            // row.
            m_summaryLine = 0;
            return;
        }
        const TeatePrint &p = CDS_TEATE_PRINT.at(m_teatePos);
        if (p.kingaku.value() == 0) continue;
        // Non-taxable allowances are marked in front of their name.
        rep.cell(u"**SUMMARY"_s, 0, m_summaryLine)
            .setValue(p.kazeiKubun == u"非課税"_s ? u"［非］"_s + p.name : p.name);
        if (p.su != 0) rep.cell(u"**T_SU"_s, 0, m_summaryLine).setValue(double(p.su));
        rep.cell(u"**S_KIN"_s, 0, m_summaryLine).setValue(meisaiNumber(p.kingaku));
        ++m_summaryLine;
    }
    m_teateDone = true;
}

void TF_ap_kyuyo::KYUYO_MEISAI_KOJO()
{
    XlsReport &rep = meisaiReport();
    const int limit = meisaiPortrait(m_format) ? 11 : 12;
    ds::ClientDataSet &d = DM_db_kyuyo->CDS_KYUYO_KOJO;
    // The dataset's own cursor keeps the place between pages, so nothing else may move
    // CDS_KYUYO_KOJO while the statement prints.
    for (; !d.eof(); d.next()) {
        if (m_kojoLine > limit) {
            m_kojoLine = 0;
            return;
        }
        if (meisaiFixed(d, "KINGAKU") == 0) continue;
        rep.cell(u"**KOJO"_s, 0, m_kojoLine).setValue(d.fieldByName(u"KOJO_NAME"_s).asString());
        rep.cell(u"**K_KIN"_s, 0, m_kojoLine).setValue(d.fieldByName(u"KINGAKU"_s).value());
        ++m_kojoLine;
    }
    ds::ClientDataSet &k = DM_db_kyuyo->CDS_KYUYO;
    // The advance payment follows the last deduction. If the page is full, the method returns
    // unfinished; on the next page the loop above finds the set at its end and control comes
    // straight here.
    if (meisaiFixed(k, "KARI_KEI") != 0) {
        if (m_kojoLine > limit) {
            m_kojoLine = 0;
            return;
        }
        rep.cell(u"**KOJO"_s, 0, m_kojoLine).setValue(u"前払金"_s);
        rep.cell(u"**K_KIN"_s, 0, m_kojoLine).setValue(k.fieldByName(u"KARI_KEI"_s).value());
    }
    m_kojoDone = true;
}

// Works in three stages: the day lines, the allowances none of them took, and the totals row.
// Either of the first two can return on a full page, and the next call resumes from the dataset
// cursor and the printed marks.
void TF_ap_kyuyo::KYUYO_MEISAI_LINES()
{
    XlsReport &rep = meisaiReport();
    const QString f = m_format;
    const bool portrait = meisaiPortrait(f), split = meisaiSplitKind(f);
    const int limit = portrait ? 21 : 34;
    SetRowStep(portrait ? 2 : 1);
    const bool fractions = companyText("K_HASU_PRINT_FLG") == u"1"_s;
    const QString option = companyText("KYUYO_P_OPTION1");
    // Each character switches one part of the site text, and a position beyond the end counts as
    // off. "1001" prints the customer and the work.
    auto on = [&option](int i) { return option.size() > i && option.at(i) == u'1'; };
    ds::ClientDataSet &m = DM_db_kyuyo->CDS_KYUYO_MEISAI;
    // Writes the allowances of one line, in two columns for the split format and joined in one for
    // the others. It must run once per printed line, since it also feeds the running totals.
    auto allowanceCells = [&](int row, const ds::fixed::Sum &w, const ds::fixed::Sum &o) {
        if (split) {
            if (w.value() != 0) meisaiAmountText(rep, u"**IN_TEATE_KIN"_s, row, w, fractions);
            if (o.value() != 0) meisaiAmountText(rep, u"**TEATE_KIN"_s, row, o, fractions);
        } else if (ds::fixed::Sum both = w; (both += o).value() != 0) {
            // The joined sum is a copy, so w and o still enter the totals separately below.
            meisaiAmountText(rep, u"**TEATE_KIN"_s, row, both, fractions);
        }
        m_inTeateTotal += w;
        m_otherTeateTotal += o;
    };
    for (; !m.eof(); m.next()) {
        // The cursor stays on the line that didn't fit, and the next page begins with it.
        if (m_meisaiLine > limit) {
            m_meisaiLine = 0;
            return;
        }
        const int row = m_meisaiLine * m_rowStep;
        auto value = [&m](const char *field) { return m.fieldByName(QLatin1String(field)).value(); };
        // The date serves twice: for the cell, and further down to find the allowances of the day.
        const QVariant date = value("MEISAI_DATE");
        if (!date.isNull()) rep.cell(u"**DATE"_s, 0, row).setValue(date.toDateTime().date());
        QString site;
        if (on(0)) site += m.fieldByName(u"CUST_NAME"_s).asString() + u"　"_s;
        if (on(1)) site += m.fieldByName(u"BASYO_NAME"_s).asString() + u"　"_s;
        if (on(2)) site += m.fieldByName(u"GENBA_NAME"_s).asString() + u"　"_s;
        if (on(3)) site += m.fieldByName(u"GENBA_WORK"_s).asString();
        rep.cell(u"**GENBA"_s, 0, row).setValue(meisaiTrim(site));
        rep.cell(u"**KUBUN"_s, 0, row).setValue(m.fieldByName(u"WORK_KUBUN"_s).asString());
        for (const auto &[cell, field] : {std::pair{"**JOBAN", "JOBAN"}, std::pair{"**GEBAN", "GEBAN"}})
            if (!value(field).isNull()) rep.cell(QLatin1String(cell), 0, row).setValue(value(field).toDateTime().time());
        if (meisaiBreakKind(f)) rep.cell(u"**KYUKEI"_s, 0, row).setValue(value("KYUKEI_JIKAN"));
        // All portrait formats show the hours, whatever the list of formats with hours says.
        if (meisaiHoursKind(f) || portrait) rep.cell(u"**JIKAN_KEI"_s, 0, row).setValue(value("JITSUDO_JIKAN"));
        if (meisaiNightKind(f)) rep.cell(u"**SHINYA_JIKAN"_s, 0, row).setValue(value("SHINYA_JIKAN"));
        if (const ds::fixed::Sum h = meisaiSum(m, {"HAYADE_JIKAN", "ZANGYO_JIKAN", "ZANGYO60_JIKAN"}); h.value() != 0)
            rep.cell(u"**GAI_JIKAN"_s, 0, row).setValue(meisaiNumber(h));
        if (const ds::fixed::Sum h = meisaiSum(m, {"CHIKOKU_JIKAN", "SOTAI_JIKAN"}); h.value() != 0)
            rep.cell(u"**C_S_JIKAN"_s, 0, row).setValue(meisaiNumber(h));
        rep.cell(u"**KIHON_KIN"_s, 0, row).setValue(value("KIHON_KIN"));
        // Landscape joins these two sums in one premium column; portrait prints them apart, each
        // with its hours.
        const ds::fixed::Sum gai = meisaiSum(m, {"HAYADE_KIN", "ZANGYO_KIN", "ZANGYO60_KIN"});
        const ds::fixed::Sum mashi = meisaiSum(m, {"SHINYA_KIN", "KYUJITSU_KIN"});
        if (!portrait) {
            if (ds::fixed::Sum all = gai; (all += mashi).value() != 0)
                meisaiAmountText(rep, u"**WARIMASHI_KIN"_s, row, all, fractions);
        } else {
            rep.cell(u"**KIHON_JIKAN"_s, 0, row).setValue(value("KIHON_JIKAN"));
            if (gai.value() != 0) meisaiAmountText(rep, u"**GAI_KIN"_s, row, gai, fractions);
            if (const ds::fixed::Sum h = meisaiSum(m, {"SHINYA_JIKAN", "KYUJITSU_JIKAN"}); h.value() != 0)
                rep.cell(u"**MASHI_JIKAN"_s, 0, row).setValue(meisaiNumber(h));
            if (mashi.value() != 0) meisaiAmountText(rep, u"**MASHI_KIN"_s, row, mashi, fractions);
        }
        if (const ds::fixed::Sum r = meisaiSum(m, {"CHIKOKU_KIN", "SOTAI_KIN", "KEKKIN_KIN"}); r.value() != 0)
            meisaiAmountText(rep, u"**KOJO_KIN"_s, row, r, fractions);

        // The allowances of the line: per job of its date and site, then per day of its date.
        ds::fixed::Sum w, o;
        // Date and site together pick the allowances per job; for those per day the date is
        // enough.
        const QDateTime day = date.toDateTime();
        const QString genba = m.fieldByName(u"GENBA_ID"_s).asString();
        // The job pass runs first, then the day pass. With two day lines on one date, the first
        // takes the per-day allowance and the second gets none, while a per-job allowance goes to
        // the first line of its own site.
        for (const bool perJob : {true, false})
            for (TeateLine &t : TeateLines) {
                // The mark outlives the page breaks, so an allowance given to a line is not given
                // out again on a later page.
                if (t.printed || t.date != day) continue;
                if (perJob ? (t.kubun != u"業務別"_s || t.genbaId != genba) : t.kubun != u"日別"_s) continue;
                (t.wageBase ? w : o) += t.kingaku;
                t.printed = true;
            }
        allowanceCells(row, w, o);
        // The line's amount is its stored total plus the allowances it has just taken.
        ds::fixed::Sum kin = meisaiSum(m, {"KIN_TOTAL"});
        kin += w;
        kin += o;
        if (kin.value() != 0) meisaiAmountText(rep, u"**KIN"_s, row, kin, fractions);
        ++m_meisaiLine;
    }
    // The allowances no day line took, as lines of their own.
    for (TeateLine &t : TeateLines) {
        // After a page break this loop starts from the front again, and the marks skip what is
        // already on paper.
        if (t.printed) continue;
        // Fullness is tested before the mark is set; the other way round, the allowance that meets
        // a full page would be lost.
        if (m_meisaiLine > limit) {
            m_meisaiLine = 0;
            return;
        }
        t.printed = true;
        // A zero allowance is already marked, so it is used up without taking a line.
        if (t.kingaku == 0) continue;
        const int row = m_meisaiLine * m_rowStep;
        if (t.date.isValid()) rep.cell(u"**DATE"_s, 0, row).setValue(t.date.date());
        rep.cell(u"**GENBA"_s, 0, row).setValue(t.basyoName + u"　"_s + t.genbaName);
        // The amount goes to one of the two allowance sums, and the empty sum stands for the
        // other.
        const ds::fixed::Sum a{t.kingaku}, none;
        allowanceCells(row, t.wageBase ? a : none, t.wageBase ? none : a);
        meisaiAmountText(rep, u"**KIN"_s, row, a, fractions);
        ++m_meisaiLine;
    }

    // The totals row.
    ds::ClientDataSet &k = DM_db_kyuyo->CDS_KYUYO;
    // Totals have cells of their own names, so they are addressed at offset 0 and don't depend on
    // how many lines were printed.
    auto number = [&rep](const char *cell, const ds::fixed::Sum &v) {
        rep.cell(QLatin1String(cell), 0, 0).setValue(meisaiNumber(v));
    };
    auto unlessZero = [&number](const char *cell, const ds::fixed::Sum &v) {
        if (v.value() != 0) number(cell, v);
    };
    // Control gets here after the last line and leftover allowance are out, so the totals row
    // appears on the page where the lines end.
    rep.cell(u"**GOKEI_NAME"_s, 0, 0).setValue(u"合　　　　　　　計"_s);
    if (f != u"A4横"_s && f != u"A4横・休憩有"_s) rep.cell(u"**SUM_JIKAN"_s, 0, 0).setValue(k.fieldByName(u"JITSUDO_JIKAN"_s).value());
    unlessZero("**SUM_GAI_JIKAN", meisaiSum(k, {"HAYADE_JIKAN", "ZANGYO_JIKAN"}));
    unlessZero("**SUM_C_S_JIKAN", meisaiSum(k, {"CHIKOKU_JIKAN", "SOTAI_JIKAN"}));
    // Base pay and the final sum are written even when they are zero; the amounts passed to
    // unlessZero stay blank instead.
    number("**SUM_KIHON_KIN", meisaiSum(k, {"KIHON_KIN"}));
    if (meisaiNightKind(f)) rep.cell(u"**SUM_SHINYA_JIKAN"_s, 0, 0).setValue(k.fieldByName(u"SHINYA_JIKAN"_s).value());
    if (!portrait) {
        unlessZero("**SUM_WARIMASHI_KIN", meisaiSum(k, {"HAYADE_KIN", "ZANGYO_KIN", "SHINYA_KIN", "KYUJITSU_KIN"}));
    } else {
        rep.cell(u"**SUM_KIHON_JIKAN"_s, 0, 0).setValue(k.fieldByName(u"KIHON_JIKAN"_s).value());
        unlessZero("**SUM_GAI_KIN", meisaiSum(k, {"HAYADE_KIN", "ZANGYO_KIN"}));
        unlessZero("**SUM_MASHI_JIKAN", meisaiSum(k, {"SHINYA_JIKAN", "KYUJITSU_JIKAN"}));
        unlessZero("**SUM_MASHI_KIN", meisaiSum(k, {"SHINYA_KIN", "KYUJITSU_KIN"}));
    }
    unlessZero("**SUM_KOJO_KIN", meisaiSum(k, {"CHIKOKU_KIN", "SOTAI_KIN", "KEKKIN_KIN"}));
    if (split) {
        // The split totals come from the lines as printed, while the other formats take the stored
        // daily allowance total of the statement.
        unlessZero("**SUM_IN_TEATE_KIN", m_inTeateTotal);
        unlessZero("**SUM_TEATE_KIN", m_otherTeateTotal);
    } else {
        rep.cell(u"**SUM_TEATE_KIN"_s, 0, 0).setValue(k.fieldByName(u"HI_TEATE_TOTAL"_s).value());
    }
    // The reductions are added like the other parts, so they enter with the sign they are stored
    // with.
    number("**SUM_KIN", meisaiSum(k, {"KIHON_KIN", "HI_TEATE_TOTAL", "HAYADE_KIN", "ZANGYO_KIN", "SHINYA_KIN", "KYUJITSU_KIN",
                                      "CHIKOKU_KIN", "SOTAI_KIN", "KEKKIN_KIN"}));
    // Set as the very last step; the page loop keeps calling this method until it sees the flag.
    m_linesDone = true;
}

// ---------------------------------------------------------------------------
// The allowance statement

void TF_ap_kyuyo::A_TEATE_MEISAIExecute()
{
    struct Resume {
        ~Resume() { DM_db_kyuyo->SetCalcStop(false); }
    } resume;
    DM_db_kyuyo->SetCalcStop(true);
    // The allowance statement counts its pages apart from the work results.
    SetTeatePageNo(1);
    RunReport([this] { TEATE_MEISAI_WRITE(); });
}

void TF_ap_kyuyo::TEATE_MEISAI_WRITE()
{
    const QString f = companyText("KYUYO_FORMAT");
    // An unknown format writes nothing here, whereas the work results fall back to plain
    // landscape.
    if (LayoutFor(u"手当明細書"_s, f, QString(), false).previewTitle.isEmpty()) return;
    if (meisaiPortrait(f)) m_useOldTeateMeisai ? TEATE_MEISAI_TATE_OLD() : TEATE_MEISAI_TATE();
    else m_useOldTeateMeisai ? TEATE_MEISAI_YOKO_OLD() : TEATE_MEISAI_YOKO();
}

void TF_ap_kyuyo::TEATE_MEISAI_HEADER() { statementHeader(m_teatePageNo); }

// Twelve columns and 36 rows per page, with the total column and row counted among them.
void TF_ap_kyuyo::TEATE_MEISAI_YOKO() { teateCrossTable(12, 36); }

void TF_ap_kyuyo::TEATE_MEISAI_TATE() { teateCrossTable(8, 53); }

// The flag groups the lines by date, site and kind and prints the site; without it the date alone
// makes a line.
void TF_ap_kyuyo::TEATE_MEISAI_YOKO_OLD() { teateLines(true); }

void TF_ap_kyuyo::TEATE_MEISAI_TATE_OLD() { teateLines(false); }

// Prints dates against allowance types with a total row and column, cut into pages. In landscape,
// 13 types and 40 dates make a grid of 14 by 41, hence two column bands and two row bands, four
// pages. Without records the grid is one by one and a single page still comes out.
void TF_ap_kyuyo::teateCrossTable(int columns, int rows)
{
    XlsReport &rep = meisaiReport();
    ds::ClientDataSet &t = DM_db_kyuyo->CDS_TEATE_MEISAI;
    // Types and dates ascending; the amounts in four-decimal fixed point.
    QStringList types, dates;
    QHash<QString, ds::fixed::Sum> cells;   // "date|type"
    for (t.first(); !t.eof(); t.next()) {
        const QString type = t.fieldByName(u"TEATE_ID"_s).asString();
        // In this form the text order of the dates is also their calendar order, which the plain
        // sort below relies on.
        const QString date = t.fieldByName(u"MEISAI_DATE"_s).asDateTime().toString(u"yyyy/MM/dd"_s);
        if (!types.contains(type)) types << type;
        if (!dates.contains(date)) dates << date;
        // Several records of one date and type add up in a single cell.
        cells[date + u'|' + type] += meisaiFixed(t, "KINGAKU");
    }
    types.sort();
    dates.sort();
    const QString total = u"計"_s;
    // A cell or a total: held only by a held line in it.
    auto amount = [&](int r, int c) {
        // An index one past the end stands for the total. With three dates and two types,
        // amount(3, 0) adds the three cells of the first type and amount(3, 2) adds all six.
        ds::fixed::Sum sum;
        for (int dr = r == dates.size() ? 0 : r; dr < (r == dates.size() ? dates.size() : r + 1); ++dr)
            for (int dc = c == types.size() ? 0 : c; dc < (c == types.size() ? types.size() : c + 1); ++dc)
                sum += cells.value(dates.at(dr) + u'|' + types.at(dc));
        return sum;
    };
    // Just the names and dates go through this helper; a missing amount cell still raises its
    // error.
    auto tolerant = [&rep](const QString &cell, int column, int row, const QVariant &v) {
        try {
            rep.cell(cell, column, row).setValue(v);
        } catch (const xls::XlsError &) {
            // Layouts may leave out the names and dates.
        }
    };
    const int gridColumns = int(types.size()) + 1, gridRows = int(dates.size()) + 1;
    const QString sheet = F_preview_vb->PrintName();
    bool first = true;
    // Row bands form the outer loop, so the column pages of one date range follow each other.
    for (int r0 = 0; r0 < gridRows; r0 += rows)
        for (int c0 = 0; c0 < gridColumns; c0 += columns) {
            if (!first) F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            first = false;
            rep.page().add(sheet, u"1"_s);
            TEATE_MEISAI_HEADER();
            // Neighbouring types lie 15 sheet columns apart, so the third one on a page is written
            // at offset 30. The offset restarts with each page.
            for (int c = c0; c < std::min(gridColumns, c0 + columns); ++c)
                tolerant(u"**T_NAME"_s, (c - c0) * 15, 0,
                         c == types.size() ? QVariant(total)
                                           : DM_db_lookup->CDS_T_TEATE.lookup(u"TEATE_ID"_s, types.at(c), u"TEATE_NAME"_s));
            for (int r = r0; r < std::min(gridRows, r0 + rows); ++r) {
                tolerant(u"**DATE"_s, 0, r - r0,
                         r == dates.size() ? QVariant(total) : QVariant(QDate::fromString(dates.at(r), u"yyyy/MM/dd"_s)));
                // A held sum is printed even when its value is 0, so its mark is not lost; an
                // ordinary zero leaves the cell blank.
                for (int c = c0; c < std::min(gridColumns, c0 + columns); ++c)
                    if (const ds::fixed::Sum v = amount(r, c); v.isHeld() || v.value() != 0)
                        rep.cell(u"**TEATE"_s, (c - c0) * 15, r - r0).setValue(ds::fixed::figure(v));
            }
            rep.page().end();
        }
}

// Prints one line per group of records, with a numbered cell for each allowance type. Types and
// names are collected first, because the page heads need them, and then a single walk over the
// records writes the lines.
void TF_ap_kyuyo::teateLines(bool landscape)
{
    XlsReport &rep = meisaiReport();
    ds::ClientDataSet &t = DM_db_kyuyo->CDS_TEATE_MEISAI;
    QStringList types;
    for (t.first(); !t.eof(); t.next())
        if (const QString type = t.fieldByName(u"TEATE_ID"_s).asString(); !types.contains(type)) types << type;
    // The position in this list numbers the name, amount and total cells alike, so the list must
    // be final before the first page is begun.
    types.sort();
    // Names and totals of the types T_TEATE holds.
    QHash<QString, QString> names;
    QHash<QString, ds::fixed::Sum> totals;
    {
        fb::Query q(DM_db_kyuyo->connection(), u"SELECT TEATE_ID, TEATE_NAME FROM T_TEATE"_s);
        q.exec();
        while (q.next()) names.insert(q.value(0).toString(), q.value(1).toString());
    }
    for (t.first(); !t.eof(); t.next()) {
        const QString type = t.fieldByName(u"TEATE_ID"_s).asString();
        // A type without a row in T_TEATE keeps its column but gets neither a name nor a column
        // total.
        if (names.contains(type)) totals[type] += meisaiFixed(t, "KINGAKU");
    }
    QHash<QString, QString> works;
    // Each site is queried once. One that isn't found is stored as an empty text, so it isn't
    // asked for again.
    auto work = [&works](const QString &genba) {
        if (genba.isEmpty()) return QString();
        if (!works.contains(genba)) {
            fb::Query q(DM_db_kyuyo->connection(), u"SELECT GENBA_WORK FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"_s);
            q.bind(u"GENBA_ID"_s, genba);
            q.exec();
            works.insert(genba, q.next() ? q.value(0).toString() : QString());
        }
        return works.value(genba);
    };
    const QString option = companyText("KYUYO_P_OPTION1");
    auto on = [&option](int i) { return option.size() > i && option.at(i) == u'1'; };
    const QString sheet = F_preview_vb->PrintName();
    auto newPage = [&] {
        rep.page().add(sheet, u"1"_s);
        TEATE_MEISAI_HEADER();
        for (int k = 0; k < types.size(); ++k)
            rep.cell(u"**T_NAME"_s + QString::number(k), 0, 0).setValue(names.value(types.at(k)));
    };
    newPage();
    int line = 0;
    QString previous;
    bool started = false;
    QHash<QString, ds::fixed::Sum> lineSums;   // type of the current line
    for (t.first(); !t.eof(); t.next()) {
        const QDateTime date = t.fieldByName(u"MEISAI_DATE"_s).asDateTime();
        const QString genba = t.fieldByName(u"GENBA_ID"_s).asString();
        QString key = date.toString(u"yyyy/MM/dd"_s);
        // Just neighbouring records are compared, so a key that comes back after another one opens
        // a new line.
        if (landscape) key += genba + t.fieldByName(u"KUBUN"_s).asString();
        if (started && key != previous) {
            ++line;
            lineSums.clear();
        }
        started = true;
        previous = key;
        // m_rowMax is the last line index, so a page holds one line more than its value. The sums
        // were cleared with the change of line and need no reset here.
        if (line > m_rowMax) {
            rep.page().end();
            F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            newPage();
            line = 0;
        }
        const int row = line * m_rowStep;
        if (date.isValid()) rep.cell(u"**DATE"_s, 0, row).setValue(date.date());
        if (landscape) {
            QString site;
            if (on(0)) site += t.fieldByName(u"CUST_NAME"_s).asString() + u" "_s;
            if (on(1)) site += t.fieldByName(u"BASYO_NAME"_s).asString() + u" "_s;
            if (on(2)) site += t.fieldByName(u"GENBA_NAME"_s).asString() + u" "_s;
            if (on(3)) site += work(genba);
            rep.cell(u"**GENBA"_s, 0, row).setValue(site);
        }
        const QString type = t.fieldByName(u"TEATE_ID"_s).asString();
        // The cell is rewritten with the sum so far for each record of the line, and the last
        // write stands. 1000 and then 500 leave 1500; 500 and then -500 blank the cell again.
        const ds::fixed::Sum sum = lineSums[type] += meisaiFixed(t, "KINGAKU");
        // Amounts that cancel out print blank.
        rep.cell(u"**TEATE"_s + QString::number(types.indexOf(type)), 0, row)
            .setValue(sum.value() != 0 ? meisaiNumber(sum) : QVariant());
    }
    // The totals are written after the walk and so land on the last page.
    for (int k = 0; k < types.size(); ++k)
        if (const ds::fixed::Sum v = totals.value(types.at(k)); v.value() != 0)
            rep.cell(u"**SUM_TEATE"_s + QString::number(k), 0, 0).setValue(meisaiNumber(v));
    rep.page().end();
}

// ---------------------------------------------------------------------------
// The bulk print

void TF_ap_kyuyo::KyuyoMeisaiIkkatsu(const QList<StatementKey> &keys, bool withTeate)
{
    TDM_db_kyuyo &dm = *DM_db_kyuyo;
    // Cleans up on any way out, including an exception. It is declared before the progress object
    // and therefore runs after that one is destroyed.
    struct Finish {
        TDM_db_kyuyo &dm;
        ~Finish()
        {
            if (F_progress) F_progress->close();
            dm.SetCalcStop(false);
            for (ds::ClientDataSet *d : {&dm.CDS_KYUYO_KARIBARAI, &dm.CDS_KYUYO_MEISAI, &dm.CDS_K_TEATE_HI,
                                         &dm.CDS_TEATE_MEISAI, &dm.CDS_TSUKI_TEATE, &dm.CDS_KYUYO_KOJO, &dm.CDS_KYUYO})
                d->close();
            QGuiApplication::restoreOverrideCursor();
        }
    };
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Finish finish{dm};
    ProgressRun progress(MainLink::window(), u"プレビュー作成中"_s, int(keys.size()));
    QCoreApplication::processEvents();

    A_PRE_SYORIExecute();
    const QString format = companyText("KYUYO_FORMAT");
    // Both layouts depend on the company's format alone, so they are worked out once for the whole
    // batch.
    const Layout work = LayoutFor(u"勤務実績明細書"_s, format, QString(), false);
    const Layout teate = LayoutFor(u"手当明細書"_s, format, QString(), m_useOldTeateMeisai);
    auto closeProgress = [] {
        if (F_progress) F_progress->close();
        QCoreApplication::processEvents();
    };
    try {
        for (const StatementKey &key : keys) {
            // Cancelling takes effect between statements; the pages already built are still shown.
            if (!F_progress || F_progress->CancelFlg()) break;
            QCoreApplication::processEvents();
            dm.KYUYO_OPEN(key.kyuyoId, u"編集"_s, key.syainId, QDate(), QDate(), 0, 0);
            // The stop begins after the statement is opened and ends before the next one is, so it
            // covers the printing and not the opening.
            dm.SetCalcStop(true);
            SetMeisaiPageNo(1);
            // Without a layout the title is left as it was, and KYUYO_MEISAI_PRINT sets its own
            // fallback.
            if (work.set) {
                SetRowStep(work.rowStep);
                F_preview_vb->SetPrintName(work.previewTitle);
            }
            KYUYO_MEISAI_PRINT();
            // The allowance statement follows directly behind the same guard's work results and is
            // left out when there are no daily allowances.
            if (withTeate && teate.set && !dm.CDS_TEATE_MEISAI.isEmpty()) {
                SetRowMax(teate.rowMax);
                // KYUYO_MEISAI_LINES leaves a step of 2 after a portrait statement, which would
                // spread the allowance lines, so it goes back to 1.
                SetRowStep(1);
                SetTeatePageNo(1);
                F_preview_vb->SetPrintName(teate.previewTitle);
                TEATE_MEISAI_WRITE();
            }
            dm.SetCalcStop(false);
            if (F_progress) {
                F_progress->SetCount(F_progress->Count() + 1);
                F_progress->PB_NOW->setValue(F_progress->Count());
                F_progress->repaint();
            }
        }
    } catch (...) {
        // The pages built so far are shown, then the error passes on.
        closeProgress();
        // Runs on the error path too, as the counterpart of A_PRE_SYORIExecute above the loop.
        A_AFTER_SYORIExecute();
        throw;
    }
    closeProgress();
    A_AFTER_SYORIExecute();
}
