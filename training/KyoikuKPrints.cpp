// The training plan reports: the plan book in its two layouts, the batch of
// plan books and the plan list; the plan editor's print.
#include "TF_ap_kyoiku.h"
#include "TF_kyoiku_k_sub.h"

#include "TDM_db_kyoiku.h"

#include "core/TDM_db_lookup.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "reports/ListPaging.h"
#include "ui/DetailGrid.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QGuiApplication>
#include <QToolBar>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A column that the dataset lacks reads as empty text, so the caller prints a blank.
QString planField(const ds::ClientDataSet &d, const char *field)
{
    const ds::Field *f = d.findField(QString::fromLatin1(field));
    return f ? f->asString() : QString();
}

// Keeps the value's type and its null state, which planField loses by turning the value into text.
QVariant planValue(const ds::ClientDataSet &d, const char *field)
{
    return d.fieldByName(QString::fromLatin1(field)).value();
}

// Hours in ten-thousandths: the plan totals keep four decimals.
qint64 planFixed4(const QVariant &hours)
{
    // Whole numbers add up without binary rounding drift: 1.5 hours becomes 15000 and 0.25 becomes
    // 2500, together 17500 or 1.75 hours. Null counts as zero.
    return hours.isNull() ? 0 : qint64(std::llround(hours.toDouble() * 10000.0));
}

}

// Year 2024 with half 1 gives 2024年度前期. A half that is null or neither 1 nor 2 adds nothing, and a
// null year leaves 年度 without a number.
QString TF_ap_kyoiku::planPeriod(const QVariant &year, const QVariant &half)
{
    QString text = year.isNull() ? QString() : QString::number(year.toInt());
    text += u"年度"_s;
    if (!half.isNull() && half.toInt() == 1) text += u"前期"_s;
    else if (!half.isNull() && half.toInt() == 2) text += u"後期"_s;
    return text;
}

// Gives the hours column that belongs to the kind of training, or an empty name for another kind.
// KYOIKU_K_PRINT relies on the name ending in 1, 2 or 3.
QString TF_ap_kyoiku::planHoursField(const QString &kind)
{
    if (kind == u"新任教育（一般）"_s) return u"JIKAN1"_s;
    if (kind == u"新任教育（特例）"_s) return u"JIKAN2"_s;
    if (kind == u"現任教育"_s) return u"JIKAN3"_s;
    return {};
}

// Every kind other than 現任教育, an empty one included, gets the wording for newly assigned guards.
QString TF_ap_kyoiku::planGuards(const QString &kind)
{
    return kind == u"現任教育"_s ? u"現に警備業務に従事させている警備員"_s : u"新たに警備業務に従事させようとする警備員"_s;
}

// Fills the head of the current page. KYOIKU_K_PRINT calls it for the first page and also hands it
// to placeCourse as the head callback, so it must depend on nothing but the current plan record.
void TF_ap_kyoiku::KYOIKU_K_HEADER_PRINT()
{
    XlsReport &rep = report();
    const ds::ClientDataSet &plan = DM_db_kyoiku->CDS_KYOIKU_K;
    const QString kind = planField(plan, "SHINNIN");
    rep.cell(u"**SHINNIN"_s, 0, 0).setValue(kind);
    rep.cell(u"**KYOIKUKI"_s, 0, 0).setValue(planPeriod(planValue(plan, "NENDO"), planValue(plan, "HANKI")));
    rep.cell(u"**JIKI"_s, 0, 0).setValue(planField(plan, "JIKI"));
    rep.cell(u"**SYAIN_KUBUN"_s, 0, 0).setValue(planGuards(kind));
    QString basis = planField(plan, "KUBUN_NAME");
    const QString work = planField(plan, "G_SYOZOKU_NAME");
    // The work category follows the training category after a full-width space; without one, the
    // category stands alone.
    if (!work.isEmpty()) basis += u"　"_s + work;
    rep.cell(u"**KIHON"_s, 0, 0).setValue(basis);
    const QDate drawn = xls::dateOf(planValue(plan, "KEIKAKU_DATE"));
    if (drawn.isValid()) rep.cell(u"**KEIKAKU_DATE"_s, 0, 0).setValue(eraDate(drawn) + u"　作成"_s);
    // The company name is optional: a lookup module that is absent, or a company table that is
    // closed or empty, gives a blank cell.
    const ds::ClientDataSet *company = DM_db_lookup ? &DM_db_lookup->CDS_T_KAISYA : nullptr;
    const bool hasCompany = company && company->isActive() && !company->isEmpty();
    rep.cell(u"**KAISYA"_s, 0, 0).setValue(hasCompany ? planField(*company, "KAISYA_NAME") : QString());
    // This layout names one implementer for the whole plan in its head. In the other layout the
    // same cell name belongs to the course lines and is filled there.
    if (PrintName() == u"警備員教育計画書2"_s)
        rep.cell(u"**J_SYAIN_NAME"_s, 0, 0).setValue(planField(plan, "J_SYAIN_NAME"));
}

// Prints the plan that is open in CDS_KYOIKU_K and its lines in CDS_KYOIKU_K_SUB. Both the single
// print and the batch end up here, so the two datasets must already stand on the right plan. A
// plan without lines gives a page with its head and no total.
void TF_ap_kyoiku::KYOIKU_K_PRINT()
{
    XlsReport &rep = report();
    const auto head = [this] { KYOIKU_K_HEADER_PRINT(); };
    rep.page().add(F_preview_vb->PrintName(), u"1"_s);
    head();
    ds::ClientDataSet &lines = DM_db_kyoiku->CDS_KYOIKU_K_SUB;
    const QString hoursField = planHoursField(planField(DM_db_kyoiku->CDS_KYOIKU_K, "SHINNIN"));
    const bool perLine = PrintName() == u"警備員教育計画書"_s;
    // Sheet rows per printed row; a step that is not set counts as one.
    const int step = m_rowStep > 0 ? m_rowStep : 1;
    constexpr int firstRow = 5;   // the sheet row of the first course line
    if (!lines.isEmpty()) {
        qint64 totals[3] = {0, 0, 0};
        int r = 0;
        for (lines.first(); !lines.eof(); lines.next()) {
            // A course can be placed in several pieces. Each piece gets its borders and its part
            // of the content, while the name, method, hours and implementer go on the piece that
            // begins the course.
            placeCourse(r, planField(lines, "NAIYO"), head, [&](const CoursePiece &p) {
                // With a step of 2, a piece on rows 3 to 4 has top 6 and bottom 8, which are sheet
                // rows 11 to 13.
                const int top = p.first * step, bottom = p.last * step;
                struct Join {
                    int left, right;
                    const char *cell;
                };
                QList<Join> joins{{1, 2, "**KOSYU"}, {3, 5, "**NAIYO"}, {6, 6, "**HOUHOU"}};
                if (perLine) joins.append({8, 8, "**J_SYAIN_NAME"});
                for (const Join &j : joins) {
                    // The range counts in sheet rows and needs firstRow added; the cells are
                    // offsets from their named cell and do not.
                    rep.range(j.left, firstRow + top, j.right, firstRow + bottom).setAttr(619, true);
                    rep.cell(QString::fromLatin1(j.cell), 0, top).setAttr(615, 0).setAttr(617, true);
                }
                for (int c = 0; c <= 7; ++c) rep.cell(u"**KOSYU"_s, c, bottom).setAttr(607, 117440512);
                if (p.begins) rep.cell(u"**KOSYU"_s, 0, top).setValue(planField(lines, "KOSYU_NAME"));
                rep.cell(u"**NAIYO"_s, 0, top).setValue(p.content);
                if (!p.begins) return;
                rep.cell(u"**HOUHOU"_s, 0, top).setValue(planField(lines, "HOUHOU"));
                if (!hoursField.isEmpty()) {
                    const QVariant hours = lines.fieldByName(hoursField).value();
                    // Null hours leave the cell empty instead of showing 0.
                    rep.cell(u"**JIKAN"_s, 0, top).setValue(hours.isNull() ? QVariant() : QVariant(hours.toDouble()));
                }
                if (perLine) rep.cell(u"**J_SYAIN_NAME"_s, 0, top).setValue(planField(lines, "J_SYAIN_NAME"));
            });
            // All three columns are summed once per course, outside the callback, so a course
            // split into pieces is not counted twice.
            totals[0] += planFixed4(planValue(lines, "JIKAN1"));
            totals[1] += planFixed4(planValue(lines, "JIKAN2"));
            totals[2] += planFixed4(planValue(lines, "JIKAN3"));
        }
        if (!hoursField.isEmpty()) {
            // The last digit of the column name picks the total: JIKAN2 gives index 1.
            const qint64 total = totals[hoursField.back().digitValue() - 1];
            rep.cell(u"**JIKAN_KEI"_s, 0, 0).setValue(double(total) / 10000.0);
        }
    }
    rep.page().end();
}

void TF_ap_kyoiku::A_KYOIKU_KExecute()
{
    runPages([this](XlsReport &) { KYOIKU_K_PRINT(); });
}

void TF_ap_kyoiku::A_KYOIKU_K_IKKATSUExecute()
{
    TDM_db_kyoiku &k = *DM_db_kyoiku;
    runBatch(
        {.driving = &k.CDS_Q_KYOIKU_K,
         .buildRecord =
             [this, &k] {
                 // The current row of the list selects the plan. Both datasets are closed before
                 // their parameter is set and opened again, so that they load this plan instead of
                 // the previous one.
                 const QString id = planField(k.CDS_Q_KYOIKU_K, "KEIKAKU_ID");
                 for (ds::ClientDataSet *d : {&k.CDS_KYOIKU_K, &k.CDS_KYOIKU_K_SUB}) {
                     d->close();
                     d->setParam(u"KEIKAKU_ID"_s, id);
                     d->open();
                 }
                 KYOIKU_K_PRINT();
             },
         .closeDatasets =
             [&k] {
                 k.CDS_KYOIKU_K_SUB.close();
                 k.CDS_KYOIKU_K.close();
             }});
}

void TF_ap_kyoiku::A_KYOIKU_K_ICHIRANExecute()
{
    runPages([&](XlsReport &) {
        ListPaging::runClosed(
            {.sheet = F_preview_vb->PrintName(),
             .list = &DM_db_kyoiku->CDS_Q_KYOIKU_K,
             .pageRows = m_maxRow,
             .lineStep = m_rowStep,
             .rowCells = [](XlsReport &rep, ds::ClientDataSet &list, int at) {
                 const QDate drawn = xls::dateOf(planValue(list, "KEIKAKU_DATE"));
                 // The list gets the date as a value, where the plan book writes it as era text.
                 if (drawn.isValid()) rep.cell(u"**KEIKAKU_DATE"_s, 0, at).setValue(drawn);
                 for (const char *field : {"KEIKAKU_NAME", "KYOIKUKI", "SHINNIN", "KUBUN_NAME", "JIKI"})
                     rep.cell(u"**"_s + QString::fromLatin1(field), 0, at).setValue(planField(list, field));
                 // The two affiliation cells have shorter names than their fields, so they cannot
                 // join the loop above.
                 rep.cell(u"**G_SYOZOKU"_s, 0, at).setValue(planField(list, "G_SYOZOKU_NAME"));
                 rep.cell(u"**SYOZOKU"_s, 0, at).setValue(planField(list, "SYOZOKU_NAME"));
             }});
    });
}

// ---------------------------------------------------------------------------
// The plan editor's print

QString TF_kyoiku_k_sub::printName()
{
    // KYOIKU_K_HEADER_PRINT and KYOIKU_K_PRINT compare this name to choose the layout, so its text
    // must match theirs exactly.
    return implementersPerLine() ? u"警備員教育計画書"_s : u"警備員教育計画書2"_s;
}

void TF_kyoiku_k_sub::A_PRINTExecute()
{
    const Hourglass wait;
    // Focus leaves the input field, then the grid's pending line is posted and A_CB_TO_DBExecute
    // runs, all before the datasets are read for printing.
    ToolBar1->setFocus();
    RxDBGrid1->postPending();
    A_CB_TO_DBExecute();
    ds::ClientDataSet &plan = DM_db_kyoiku->CDS_KYOIKU_K;
    ds::ClientDataSet &lines = DM_db_kyoiku->CDS_KYOIKU_K_SUB;
    // The lines are printed whole: a filter is set aside while printing.
    struct Resume {
        ds::ClientDataSet &plan, &lines;
        QVariant current;
        bool filtered;
        ~Resume()
        {
            // The destructor runs on every way out, the warning included. The filter comes back
            // before the line is looked up, so that the position is found among the rows the user
            // sees. The controls are enabled last.
            lines.setFiltered(filtered);
            if (!current.isNull()) lines.locate(u"KEIKAKU_SUB_ID"_s, current);
            lines.enableControls();
            plan.enableControls();
        }
    } resume{plan, lines, lines.isEmpty() ? QVariant() : lines.fieldByName(u"KEIKAKU_SUB_ID"_s).value(),
             lines.isFiltered()};
    plan.disableControls();
    lines.disableControls();
    lines.setFiltered(false);
    // Tested after the filter is off: a plan whose lines are merely all filtered out can still be
    // printed.
    if (lines.isEmpty()) {
        NormalCursorWhileModal plain;
        Msg::Warning(u"教育内容を入力してください。"_s, this);
        return;
    }
    TF_ap_kyoiku::Run(printName(), &TF_ap_kyoiku::A_KYOIKU_K);
}
