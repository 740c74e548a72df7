/*
 * Fills Excel templates for the print preview with three reports: a ledger in two parts, totals
 * per site and totals per person in charge. A static Print function calls Run with a print name
 * and the action that writes the pages. A_PRE_SYORIExecute finds the template by that name and
 * sets the page rows and line step, which the page actions use, so it has to come before them. The
 * data is read from the datasets of DM_db_syukei, and the texts that depend on the company from
 * DM_db_lookup.
 */
#include "TF_ap_daityo.h"

#include "TF_genba_daityo.h"
#include "TF_genba_syukei.h"
#include "TF_tanto_syukei.h"
#include "TF_tanto_syukei_sql.h"

#include "core/TDM_db_lookup.h"
#include "reports/ListPaging.h"
#include "reports/PreviewRun.h"
#include "reports/TDM_db_syukei.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

QPointer<TF_ap_daityo> F_ap_daityo;

namespace {

// Gives empty text when the lookup module does not exist or its company table is closed or empty,
// so callers can use the result without a check.
QString daityoCompany(const char *field)
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty()) return {};
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(QString::fromLatin1(field)).asString();
}

// The company's own word for a site, used in headings, print names and template titles. With 現場
// stored the ledger is called 現場台帳; with nothing stored it is 業務台帳.
QString daityoWord()
{
    const QString word = daityoCompany("GENBA_NAME");
    return word.isEmpty() ? u"業務"_s : word;
}

// Page cells leave at as 0; row cells pass on the position that ListPaging gives them.
void daityoText(XlsReport &rep, const char *cell, const QString &text, int at = 0)
{
    rep.cell(QString::fromLatin1(cell), 0, at).setValue(text);
}

// The field's value as it is (empty for null).
void daityoValue(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int at)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    QVariant v;
    if (!f.isNull()) {
        switch (f.type()) {
        case ds::FieldType::DateTime: v = f.asDateTime(); break;
        case ds::FieldType::Integer: v = int(f.asInteger()); break;
        // Types other than DateTime and Integer are read as a number, so text fields have to go
        // through daityoText instead.
        default: v = f.asFloat(); break;
        }
    }
    // The cell is set for null too, with an invalid QVariant, so that a missing value does not
    // show as 0.
    rep.cell(QString::fromLatin1(cell), 0, at).setValue(v);
}

// A closed or empty dataset or an unknown field gives empty text, so the heading can be written
// even when its record is missing.
QString daityoField(const ds::ClientDataSet &d, const char *field)
{
    if (!d.isActive() || d.isEmpty()) return {};
    const ds::Field *f = d.findField(QString::fromLatin1(field));
    return f ? f->asString() : QString();
}

QString daityoDate(const ds::ClientDataSet &d, const char *field)
{
    if (!d.isActive() || d.isEmpty()) return {};
    const ds::Field *f = d.findField(QString::fromLatin1(field));
    // The null test keeps an unset date from being formatted as if it were a real one.
    return f && !f->isNull() ? f->asDateTime().date().toString(u"yyyy/MM/dd"_s) : QString();
}

QString daityoTime(const ds::ClientDataSet &d, const char *field)
{
    if (!d.isActive() || d.isEmpty()) return {};
    const ds::Field *f = d.findField(QString::fromLatin1(field));
    // The hour has no leading zero: five past eight prints as 8:05.
    return f && !f->isNull() ? f->asDateTime().time().toString(u"H:mm"_s) : QString();
}

// The ledger heading of every page of both parts.
void daityoHeading(XlsReport &rep)
{
    // The heading describes the current record of CDS_GENBA, so that dataset has to stand on the
    // site being printed.
    const ds::ClientDataSet &g = DM_db_syukei->CDS_GENBA;
    const QString word = daityoWord();
    daityoText(rep, "**TITLE", word + u"台帳"_s);
    daityoText(rep, "**GENBA_NAME", word);
    const struct {
        const char *cell, *field;
    } texts[] = {{"**NO", "GENBA_CD"},           {"**SYOZOKU", "C_SYOZOKU_NAME"}, {"**CUST", "CUST_NAME"},
                 {"**BASYO", "BASYO_NAME"},      {"**GENBA", "GENBA_NAME"},       {"**G_SYOZOKU", "G_SYOZOKU_NAME"},
                 {"**GENBA_WORK", "GENBA_WORK"}, {"**KANSEIKAN", "KANSEIKAN"},    {"**S_SHIMEBI", "SHIMEBI"},
                 {"**BIKOU", "BIKOU"},           {"**END_FLG", "END_FLG"}};
    for (const auto &t : texts) daityoText(rep, t.cell, daityoField(g, t.field));
    daityoText(rep, "**KIKAN", TF_ap_daityo::SpanText(daityoDate(g, "START_DATE"), daityoDate(g, "END_DATE")));
    daityoText(rep, "**YOTEI_SU", daityoField(g, "HITSUYO_SU") + u"人/日"_s);
    daityoText(rep, "**JIKAN", TF_ap_daityo::SpanText(daityoTime(g, "START_TIME"), daityoTime(g, "END_TIME")));
    daityoText(rep, "**K_SHIMEBI", daityoCompany("K_SHIMEBI"));
    // Each weekday field marked ○ adds its character, in order from Monday: marks in MON, WED and
    // FRI give 月水金.
    QString days;
    for (const auto &[field, day] : {std::pair{"MON", "月"}, {"TUE", "火"}, {"WED", "水"}, {"THU", "木"},
                                     {"FRI", "金"}, {"SAT", "土"}, {"SUN", "日"}})
        if (daityoField(g, field) == u"○"_s) days += QString::fromUtf8(day);
    daityoText(rep, "**KADOBI", days);
}

// "**RITSU": the percentage as a fraction; nothing for no rate.
void daityoRate(XlsReport &rep, const ds::ClientDataSet &d, int at)
{
    const ds::Field &f = d.fieldByName(u"RIEKI_RITSU"_s);
    // A stored rate of 12.5 goes into the cell as 0.125, the form that Excel's percent formats
    // expect.
    if (!f.isNull()) rep.cell(u"**RITSU"_s, 0, at).setValue(f.asFloat() / 100.0);
}

// The total is looked up by name like an ordinary field, here one of the SUM_ names. A null total
// leaves the cell empty instead of showing 0.
void daityoSum(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *aggregate)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(aggregate));
    rep.cell(QString::fromLatin1(cell), 0, 0).setValue(f.isNull() ? QVariant() : QVariant(f.asFloat()));
}

}

TF_ap_daityo::TF_ap_daityo(const ReportOptions &options, QObject *parent) : ReportWriter(options, parent)
{
    setObjectName(u"F_ap_daityo"_s);
    // Makes an action that is owned by this writer and calls the given member function. With this
    // as the connection's context, the connection ends when the writer is destroyed.
    auto add = [this](const char *name, const char *caption, void (TF_ap_daityo::*run)()) {
        auto *a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
        return a;
    };
    A_PRE_SYORI = add("A_PRE_SYORI", "印刷前処理", &TF_ap_daityo::A_PRE_SYORIExecute);
    A_AFTER_SYORI = add("A_AFTER_SYORI", "印刷後処理", &TF_ap_daityo::A_AFTER_SYORIExecute);
    A_GENBA_SYUKEI = add("A_GENBA_SYUKEI", "業務別集計表", &TF_ap_daityo::A_GENBA_SYUKEIExecute);
    A_GENBA_DAITYO = add("A_GENBA_DAITYO", "業務台帳", &TF_ap_daityo::A_GENBA_DAITYOExecute);
    A_TANTO_SYUKEI = add("A_TANTO_SYUKEI", "担当者別集計表", &TF_ap_daityo::A_TANTO_SYUKEIExecute);
}

TF_ap_daityo::~TF_ap_daityo()
{
    // A QPointer turns null by itself only in QObject's destructor, which runs after this body.
    // The test leaves the global alone when it already refers to another writer.
    if (F_ap_daityo == this) F_ap_daityo = nullptr;
}

// The first text of a row is compared with the print name, so it must stay equal to what the Print
// functions pass to Run. The table is built on each call because the company's word is part of two
// of the titles. The last number is the count of rows on a page.
QList<TF_ap_daityo::TemplateRow> TF_ap_daityo::TemplateTable()
{
    const QString word = daityoWord();
    return {{word + u"別集計表"_s, u"/print/genbasyukei.xlsx"_s, word + u"別集計表"_s, 35},
            {word + u"台帳"_s, u"/print/genbadaityo.xlsx"_s, word + u"台帳"_s, 35},
            {u"担当者別集計表"_s, u"/print/tantosyukei.xlsx"_s, u"担当者別集計表"_s, 55}};
}

void TF_ap_daityo::A_PRE_SYORIExecute()
{
    NewPreview();
    for (const TemplateRow &row : TemplateTable()) {
        // The comparison is exact: a print name of 現場台帳 selects the ledger row only while
        // daityoWord still gives 現場.
        if (row.title != PrintName()) continue;
        m_templateName = ProgramFolder + row.templateFile;
        m_pageRows = row.pageRows;
        m_lineStep = 1;
        F_preview_vb->SetPrintName(row.previewTitle);
        F_preview_vb->SetPaperName(PaperName());
        break;
    }
    StartPreview(m_templateName);
}

// Writes the ledger as two lists, one after the other: the monthly figures on the first sheet and
// the employees on the second. Both are paged separately and carry the same heading.
void TF_ap_daityo::A_GENBA_DAITYOExecute()
{
    RunPages([this] {
        TDM_db_syukei &m = *DM_db_syukei;
        XlsReport &rep = F_preview_vb->XlsReport1;
        // Caption of a column on the first sheet, made of the company's word for it and 売上. It is
        // built once here and used for the page cells by reference.
        const QString ninku = daityoCompany("NINKU_NAME") + u"売上"_s;
        ListPaging::run({.sheet = u"業務台帳1"_s,
                         .list = &m.CDS_DAITYO_TMP,
                         .pageRows = m_pageRows,
                         .lineStep = m_lineStep,
                         .pageCells = [&ninku](XlsReport &r) {
                             daityoHeading(r);
                             daityoText(r, "**NINKU_NAME", ninku);
                         },
                         .rowCells = [](XlsReport &r, ds::ClientDataSet &d, int at) {
                             daityoText(r, "**TSUKI", d.fieldByName(u"TSUKI"_s).asString(), at);
                             const struct {
                                 const char *cell, *field;
                             } values[] = {{"**S_NINKU", "S_NINKU"}, {"**S_BETTO", "S_BETTO"},
                                           {"**SEIKYU", "SEIKYU"},   {"**NEBIKI", "SEIKYU_NEBIKI"},
                                           {"**KYUYO", "KYUYO"},     {"**G_BETTO", "G_BETTO"},
                                           {"**GENKA", "GENKA"},     {"**RIEKI", "RIEKI"}};
                             for (const auto &v : values) daityoValue(r, v.cell, d, v.field, at);
                         }});
        // ListPaging leaves its last page open, so it has to be ended before the second list
        // starts on another sheet.
        rep.page().end();
        ListPaging::run({.sheet = u"業務台帳2"_s,
                         .list = &m.CDS_GENBA_SYAIN,
                         .pageRows = m_pageRows,
                         .lineStep = m_lineStep,
                         .pageCells = daityoHeading,
                         .rowCells = [](XlsReport &r, ds::ClientDataSet &d, int at) {
                             daityoText(r, "**SYAIN_NO", d.fieldByName(u"SYAIN_CD"_s).asString(), at);
                             daityoText(r, "**SYAIN", d.fieldByName(u"SYAIN_NAME"_s).asString(), at);
                             daityoText(r, "**S_SYOZOKU", d.fieldByName(u"SYOZOKU_NAME"_s).asString(), at);
                             daityoValue(r, "**S_DATE", d, "S_DATE", at);
                             daityoValue(r, "**E_DATE", d, "E_DATE", at);
                             daityoValue(r, "**NISSU", d, "NISSU", at);
                             // The cell name differs from the field here: KYUYO goes to **S_KYUYO
                             // on this sheet but to **KYUYO on the first.
                             daityoValue(r, "**S_KYUYO", d, "KYUYO", at);
                         }});
        rep.page().end();
    });
}

// Writes either totals report. persons selects the dataset, the title and the leading columns,
// while the amounts, the rate and the closing totals are shared. Both datasets therefore need the
// same amount fields and SUM_ aggregates.
void TF_ap_daityo::totalsPages(const QString &sheet, TotalsWindow *window, bool persons)
{
    RunPages([&] {
        TDM_db_syukei &m = *DM_db_syukei;
        ds::ClientDataSet &list = persons ? m.CDS_TANTO_SYUKEI : m.CDS_GENBA_SYUKEI;
        XlsReport &rep = F_preview_vb->XlsReport1;
        // The period is copied from the window's label, so the paper shows the same text as the
        // screen. With no window it stays blank.
        const QString period = window ? window->L_KIKAN->text() : QString();
        // The title for persons depends on the kind of person chosen and is set by
        // PrintPersonTotals; the title for sites follows the company's word.
        const QString title = persons ? m_printTitle : daityoWord() + u"別集計表"_s;
        ListPaging::run({.sheet = sheet,
                         .list = &list,
                         .pageRows = m_pageRows,
                         .lineStep = m_lineStep,
                         .pageCells = [&](XlsReport &r) {
                             daityoText(r, "**DATE", period);
                             daityoText(r, "**TITLE", title);
                             if (!persons) daityoText(r, "**GENBA_NAME", daityoWord());
                         },
                         .rowCells = [persons](XlsReport &r, ds::ClientDataSet &d, int at) {
                             if (persons) {
                                 daityoText(r, "**KANSEIKAN", d.fieldByName(u"KANSEIKAN"_s).asString(), at);
                             } else {
                                 // Only the first pair names its type; the list takes its element
                                 // type from it, and the braces after it convert to that type.
                                 for (const auto &[cell, field] : {std::pair{"**NO", "GENBA_CD"}, {"**CUST", "CUST_NAME"},
                                                                   {"**GENBA", "GENBA_NAME"},
                                                                   {"**G_SYOZOKU", "G_SYOZOKU_NAME"},
                                                                   {"**END_FLG", "END_FLG"}})
                                     daityoText(r, cell, d.fieldByName(QString::fromLatin1(field)).asString(), at);
                             }
                             daityoValue(r, "**SEIKYU", d, "SEIKYU", at);
                             daityoValue(r, "**NEBIKI", d, "SEIKYU_NEBIKI", at);
                             daityoValue(r, "**KYUYO", d, "KYUYO", at);
                             daityoValue(r, "**RIEKI", d, "RIEKI", at);
                             daityoRate(r, d, at);
                         }});
        // A closed dataset counts as 0 rows, and its aggregates are not looked up below.
        const int rows = list.isActive() ? list.recordCount() : 0;
        // Written between run and end because the last page is still open then, which puts the
        // totals on that page. Twelve rows give "12 件" in the text.
        daityoText(rep, "**TOTAL", u"合　　　計　（　"_s + QString::number(rows) + u" 件　）"_s);
        if (list.isActive()) {
            daityoSum(rep, "**SUM_SEIKYU", list, "SUM_SEIKYU");
            daityoSum(rep, "**SUM_NEBIKI", list, "SUM_SEIKYU_NEBIKI");
            daityoSum(rep, "**SUM_KYUYO", list, "SUM_KYUYO");
            daityoSum(rep, "**SUM_RIEKI", list, "SUM_RIEKI");
        }
        rep.page().end();
    });
}

void TF_ap_daityo::A_GENBA_SYUKEIExecute()
{
    // The sheet name is fixed, unlike the title, which changes with the company's word. The cast
    // gives null when the window is closed, and totalsPages accepts that.
    totalsPages(u"業務別集計表"_s, qobject_cast<TotalsWindow *>(F_genba_syukei.data()), false);
}

void TF_ap_daityo::A_TANTO_SYUKEIExecute()
{
    totalsPages(u"担当者別集計表"_s, qobject_cast<TotalsWindow *>(F_tanto_syukei.data()), true);
}

bool TF_ap_daityo::Run(const Call &call) { return RunWriter(call, F_ap_daityo); }

// The window is not used, as the pages read the shared datasets; the parameter is there to fit the
// hook TF_genba_daityo::printLedger.
void TF_ap_daityo::PrintLedger(TF_genba_daityo &)
{
    Run({.printName = daityoWord() + u"台帳"_s, .action = &TF_ap_daityo::A_GENBA_DAITYOExecute});
}

void TF_ap_daityo::PrintSiteTotals(TotalsWindow &)
{
    // The name is put together the same way as in TemplateTable, which is what lets the template
    // be found.
    Run({.printName = daityoWord() + u"別集計表"_s, .action = &TF_ap_daityo::A_GENBA_SYUKEIExecute});
}

// w must be a TF_tanto_syukei, because the static_cast does not check it. The choice in its
// condition dialog decides the heading.
void TF_ap_daityo::PrintPersonTotals(TotalsWindow &w)
{
    auto *sql = static_cast<TF_tanto_syukei &>(w).F_sql;
    // The last title applies when neither of the two tested buttons is checked.
    const QString title = sql->RB_KANSEIKAN->isChecked() ? u"管制担当者別集計表"_s
                          : sql->RB_B_TANTO->isChecked() ? u"請求先担当者別集計表"_s
                                                         : u"契約先担当者別集計表"_s;
    // The print name stays the fixed one that TemplateTable lists, and the chosen heading goes
    // separately through SetPrintTitle. prepare refers to the local title, so it must not be
    // called after this function returns.
    Run({.printName = u"担当者別集計表"_s,
         .action = &TF_ap_daityo::A_TANTO_SYUKEIExecute,
         .prepare = [&title](TF_ap_daityo &w) { w.SetPrintTitle(title); }});
}

#include "moc_TF_ap_daityo.cpp"
