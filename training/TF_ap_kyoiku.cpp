/*
 * Fills the Excel templates of the training and guidance reports, page by page, from
 * DM_db_kyoiku's datasets. Run takes a print name and triggers an action on a writer;
 * A_PRE_SYORIExecute looks the name up in TemplateTable and sets the template, title, paper and
 * row limits the print methods rely on. Those methods write to the report of F_preview_vb inside
 * runPages or runBatch and turn pages with NextPage. m_bookPage, m_maxRow and m_rowNo carry the
 * position between them, so one print has to finish before the same writer starts another.
 */
#include "TF_ap_kyoiku.h"

#include "TDM_db_kyoiku.h"

#include "core/TDM_db_lookup.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "platform/xlsreport/XlsNumberFormat.h"
#include "reports/ListPaging.h"
#include "reports/PreviewRun.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

QPointer<TF_ap_kyoiku> F_ap_kyoiku;

namespace {

// The screen cursor back to the default, whatever the callers set.
struct KyoikuDefaultCursor {
    // Runs on each way out of the scope, an exception included. Override cursors are stacked, so
    // one restore would uncover only the cursor below; the loop empties the stack.
    ~KyoikuDefaultCursor()
    {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
};

// An absent column gives empty text instead of an error, so a sheet can be filled from a single
// record or from a list row that lacks some of the names.
QString kyoikuText(const ds::ClientDataSet &d, const char *field)
{
    const ds::Field *f = d.findField(QString::fromLatin1(field));
    return f ? f->asString() : QString();
}

// Returns the raw value, which keeps null apart from zero. Callers test for null before they
// format times and hours.
QVariant kyoikuValue(const ds::ClientDataSet &d, const char *field)
{
    return d.fieldByName(QString::fromLatin1(field)).value();
}

// A closed or empty company table gives empty text, and the company cell is then filled with
// nothing.
QString kyoikuCompany()
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty()) return {};
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(u"KAISYA_NAME"_s).asString();
}

// The names a page's attendee grid holds: five a row, from the grid's first
// row down to the foot of the print area.
int kyoikuGridNames(XlsReport &rep)
{
    // Rows are counted from the **SYAIN cell to the bottom of the print area, both included: top
    // 30 and bottom 34 give 5 rows, so 25 names. Without a print area 5 rows are assumed. The
    // lower bound of one row keeps the result at 5 or more, which the page loop at the end of
    // KYOIKU_J_PRINT needs in order to finish.
    const int top = rep.cell(u"**SYAIN"_s, 0, 0).row();
    const QRect area = rep.pageData(rep.pageCount()).setup.printArea;
    return 5 * std::max(1, area.isValid() ? area.bottom() - top + 1 : 5);
}

}

TF_ap_kyoiku::TF_ap_kyoiku(const ReportOptions &options, QObject *parent) : ReportWriter(options, parent)
{
    setObjectName(u"F_ap_kyoiku"_s);
    using T = TF_ap_kyoiku;
    // The actions are kept in members so that Run can name one by member pointer and trigger it on
    // the writer that hosts the print.
    A_PRE_SYORI = addAction("A_PRE_SYORI", "印刷前処理", &T::A_PRE_SYORIExecute);
    A_AFTER_SYORI = addAction("A_AFTER_SYORI", "印刷後処理", &T::A_AFTER_SYORIExecute);
    A_KYOIKU_K_ICHIRAN = addAction("A_KYOIKU_K_ICHIRAN", "教育計画一覧表", &T::A_KYOIKU_K_ICHIRANExecute);
    A_KYOIKU_K = addAction("A_KYOIKU_K", "警備員教育計画書", &T::A_KYOIKU_KExecute);
    A_KYOIKU_K_IKKATSU = addAction("A_KYOIKU_K_IKKATSU", "警備員教育計画書・一括", &T::A_KYOIKU_K_IKKATSUExecute);
    A_KYOIKU_J_ICHIRAN = addAction("A_KYOIKU_J_ICHIRAN", "教育実施一覧表", &T::A_KYOIKU_J_ICHIRANExecute);
    A_KYOIKU_J = addAction("A_KYOIKU_J", "教育実施簿", &T::A_KYOIKU_JExecute);
    A_KYOIKU_J_IKKATSU = addAction("A_KYOIKU_J_IKKATSU", "教育実施簿・一括", &T::A_KYOIKU_J_IKKATSUExecute);
    A_KYOIKU_J_SYUKEI = addAction("A_KYOIKU_J_SYUKEI", "教育時間集計表", &T::A_KYOIKU_J_SYUKEIExecute);
    A_M_KYOIKU_J = addAction("A_M_KYOIKU_J", "教育実施（月次）", &T::A_M_KYOIKU_JExecute);
    A_SHIDO_K = addAction("A_SHIDO_K", "警備員指導計画書", &T::A_SHIDO_KExecute);
    A_SHIDO_K_IKKATSU = addAction("A_SHIDO_K_IKKATSU", "警備員指導計画書・一括", &T::A_SHIDO_K_IKKATSUExecute);
    A_SHIDO_J = addAction("A_SHIDO_J", "警備員指導実施簿", &T::A_SHIDO_JExecute);
    A_SHIDO_J_IKKATSU = addAction("A_SHIDO_J_IKKATSU", "警備員指導実施簿・一括", &T::A_SHIDO_J_IKKATSUExecute);
}

TF_ap_kyoiku::~TF_ap_kyoiku()
{
    // The QPointer still points here, because QObject's own destructor clears it later. The
    // comparison leaves the pointer alone when it already names another writer.
    if (F_ap_kyoiku == this) F_ap_kyoiku = nullptr;
}

QAction *TF_ap_kyoiku::addAction(const char *name, const char *caption, void (TF_ap_kyoiku::*run)())
{
    return PreviewRun::memberAction(this, name, caption, run);
}

// Rows are found by printName, while title becomes the preview's print name and so the sheet that
// the pages are added from. 教育実施簿2 therefore has its own file and limit but shares the title
// 教育実施簿. In the record book maxRow is the last zero-based detail row, so 29 allows 30 rows. A
// maxRow of -1 also makes rowStep -1, and both settings are then left as they were.
const QList<TF_ap_kyoiku::TemplateRow> &TF_ap_kyoiku::TemplateTable()
{
    static const QList<TemplateRow> rows = [] {
        const QString a4 = u"A4 210 x 297 mm"_s, b4 = u"B4 257 x 364 mm"_s;
        auto row = [](const char *name, const char *file, const QString &paper, const char *title, int maxRow) {
            return TemplateRow{.printName = QString::fromUtf8(name),
                               .templateFile = QString::fromLatin1(file),
                               .paper = paper,
                               .title = QString::fromUtf8(title),
                               .maxRow = maxRow,
                               .rowStep = maxRow < 0 ? -1 : 1};
        };
        return QList<TemplateRow>{
            row("警備員教育計画書", "kyoiku_k.xlsx", a4, "警備員教育計画書", 29),
            row("警備員教育計画書2", "kyoiku_k.xlsx", a4, "警備員教育計画書2", 29),
            row("教育計画一覧表", "kyoiku_k_ichiran.xlsx", a4, "教育計画一覧表", 37),
            row("教育実施簿", "kyoiku_j.xlsx", a4, "教育実施簿", 29),
            row("教育実施簿2", "kyoiku_j2.xlsx", a4, "教育実施簿", 30),
            row("教育実施（月次）", "kyoiku_j_tsuki.xlsx", b4, "教育実施", -1),
            row("教育実施一覧表", "kyoiku_j_ichiran.xlsx", a4, "教育実施一覧表", 37),
            row("教育時間集計表", "kyoiku_j_syukei.xlsx", a4, "教育時間集計表", 36),
            row("警備員指導計画書", "shido_k.xlsx", a4, "警備員指導計画書", -1),
            row("警備員指導実施簿", "shido_j.xlsx", a4, "警備員指導実施簿", -1),
        };
    }();
    return rows;
}

XlsReport &TF_ap_kyoiku::report() { return F_preview_vb->XlsReport1; }

// The report is fetched inside the callback, so the pages go to the preview that exists when
// RunPages calls it. The guard object resets the cursor after the run, even a failed one.
void TF_ap_kyoiku::runPages(const std::function<void(XlsReport &rep)> &pages)
{
    KyoikuDefaultCursor defaultCursor;
    RunPages([&] { pages(report()); });
}

void TF_ap_kyoiku::runBatch(const Batch &batch)
{
    KyoikuDefaultCursor defaultCursor;
    RunBatch(batch);
}

// Asks the writer's print name, not the preview's: the preview holds the title, which is the same
// for both layouts of the record book.
bool TF_ap_kyoiku::secondLayout() const { return PrintName() == u"教育実施簿2"_s; }

// Must run before a print method, since page names and row limits come from here. NewPreview
// precedes the loop because the loop writes title and paper into F_preview_vb. A print name
// without a row in the table changes no setting, and the preview starts with m_xlsName as it
// stands.
void TF_ap_kyoiku::A_PRE_SYORIExecute()
{
    NewPreview();
    for (const TemplateRow &row : TemplateTable()) {
        if (row.printName != PrintName()) continue;
        SetXlsName(QDir(ProgramFolder).filePath(u"print/"_s + row.templateFile));
        if (row.maxRow >= 0) SetMaxRow(row.maxRow);
        if (row.rowStep >= 0) SetRowStep(row.rowStep);
        F_preview_vb->SetPrintName(row.title);
        F_preview_vb->SetPaperName(row.paper);
        break;
    }
    StartPreview(m_xlsName);
}

// Needs an open page: it ends that page, raises the preview's page count and opens another from
// the same sheet. The new page starts as the bare template, so whatever has to be repeated on it
// must be written by head. Without a head the caller fills the page itself.
void TF_ap_kyoiku::NextPage(const std::function<void()> &head)
{
    XlsReport &rep = report();
    rep.page().end();
    F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
    rep.page().add(F_preview_vb->PrintName(), u"1"_s);
    if (head) head();
}

void TF_ap_kyoiku::Run(const QString &printName, QAction *TF_ap_kyoiku::*action,
                       const std::function<void(TF_ap_kyoiku &)> &prepare)
{
    // The action is looked up on the host that RunWriter passes in, so no writer has to exist when
    // Run is called.
    RunWriter<TF_ap_kyoiku>({.printName = printName,
                             .action = [action](TF_ap_kyoiku &host) { (host.*action)->trigger(); },
                             .prepare = prepare},
                            F_ap_kyoiku);
}

QString TF_ap_kyoiku::eraDate(const QDate &date) { return xls::eraDateText(date); }

// QDate counts Monday as 1 and Sunday as 7, hence the minus one: a Wednesday is 3 and picks index
// 2, 水. An invalid date returns early, as its day number 0 would index before the string.
QString TF_ap_kyoiku::eraDateWeekday(const QDate &date)
{
    if (!date.isValid()) return {};
    static const QString days = u"月火水木金土日"_s;
    return eraDate(date) + u"（"_s + days.at(date.dayOfWeek() - 1) + u"）"_s;
}

// Only the era name comes from the date; year, month and day stay as blanks on the sheet.
QString TF_ap_kyoiku::confirmationDate(const QDate &today)
{
    return xls::eraOf(today).name + u"　　　　年　　　　月　　　　日"_s;
}

// Accepts a plain time or a date with time. The hour is not padded but the minute is, so five past
// nine gives 9:05. Null gives empty text, which lets a range with one open end print the other end
// alone.
QString TF_ap_kyoiku::hourMinutes(const QVariant &time)
{
    if (time.isNull()) return {};
    const QTime t = time.typeId() == QMetaType::QTime ? time.toTime() : time.toDateTime().time();
    return QString::number(t.hour()) + u':' + QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
}

// Four decimals are written and the trailing zeros cut: 1.5 becomes 1.5000 and then 1.5 h. The
// decimal point stops the cutting, so 10.0000 ends as 10 and not 1. Null would print as 0 h, so
// callers test for it first.
QString TF_ap_kyoiku::hoursText(const QVariant &hours)
{
    QString text = QString::number(hours.toDouble(), 'f', 4);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text + u" h"_s;
}

// ---------------------------------------------------------------------------
// The training record book

void TF_ap_kyoiku::placeCourse(int &r, const QString &content, const std::function<void()> &head,
                               const std::function<void(const CoursePiece &)> &write)
{
    // Places one course from row r on and leaves r on the next free row. last is an index, so a
    // page has last + 1 rows. The callback write may be called several times for a long text, but
    // only its first piece has begins set.
    const int last = m_maxRow;
    const auto newPage = [&] {
        NextPage(head);
        r = 0;
    };
    // The previous course may have filled the page exactly, leaving r one past the last row.
    if (r > last) newPage();
    // n is the distance from the first to the last row, so a course takes n + 1 rows and at least
    // five. With last 29, a short course at row 25 ends on 29 and fits; at row 26 it would end on
    // 30 and moves to a new page whole.
    const int n = std::max(4, int(content.count(u"\r\n"_s)));
    if (n <= last) {
        if (r + n > last) newPage();
        write({.first = r, .last = r + n, .content = content, .begins = true});
        r += n + 1;
        return;
    }
    // Taller than a page: from the top of a page, a page's rows at a time.
    const QStringList lines = content.split(u"\r\n"_s);
    for (qsizetype from = 0; from < lines.size();) {
        // A page that is still untouched is used as it is. With last 29, a text of 70 lines gives
        // pieces of 30, 30 and 10 rows, and r ends at 10, so the next course follows below the
        // remainder.
        if (r > 0) newPage();
        const int rows = int(std::min<qsizetype>(last + 1, lines.size() - from));
        write({.first = 0, .last = rows - 1, .content = lines.mid(from, rows).join(u"\r\n"_s), .begins = from == 0});
        from += rows;
        r = rows;
    }
}

void TF_ap_kyoiku::KYOIKU_J_SYAIN_PRINT()
{
    XlsReport &rep = report();
    ds::ClientDataSet &attendees = DM_db_kyoiku->CDS_KYOIKU_J_SYAIN;
    // A list the grid cannot hold continues on the book's following pages;
    // one it holds stands on every page.
    const int perPage = kyoikuGridNames(rep);
    const int from = attendees.recordCount() > perPage ? m_bookPage * perPage : 0;
    // The grid is six columns wide with one left out, column 3 in the second layout and column 4
    // in the first, which leaves the five names a row that kyoikuGridNames counts.
    const int skipped = secondLayout() ? 3 : 4;
    int c = 0, r = 0, i = 0;
    for (attendees.first(); !attendees.eof() && i < from + perPage; attendees.next()) {
        // i counts the records passed, printed or not. With 25 names a page, book page 1 has from
        // 25: it passes over the first 25 records, prints the next 25 and stops when i reaches 50.
        // A page beyond the end of the list gets no names.
        if (i++ < from) continue;
        if (c == skipped) ++c;
        if (c == 6) {
            c = 0;
            ++r;
        }
        rep.cell(u"**SYAIN"_s, c, r).setValue(kyoikuText(attendees, "SYAIN_NAME"));
        ++c;
    }
}

void TF_ap_kyoiku::KYOIKU_J_HEADER_PRINT()
{
    XlsReport &rep = report();
    const ds::ClientDataSet &h = DM_db_kyoiku->CDS_KYOIKU_J;
    QString title = kyoikuText(h, "KUBUN_NAME");
    const QString work = kyoikuText(h, "G_SYOZOKU_NAME");
    if (!work.isEmpty()) title += u"　"_s + work;
    rep.cell(u"**TITLE"_s, 0, 0).setValue(title);
    rep.cell(u"**JISSHI_BASYO"_s, 0, 0).setValue(kyoikuText(h, "JISSHI_BASYO"));
    const QVariant start = kyoikuValue(h, "S_TIME"), end = kyoikuValue(h, "E_TIME");
    // The range stays empty only when both times are null. It shares a cell with the date, so
    // without a valid date the times are not printed either.
    const QString times = start.isNull() && end.isNull() ? QString() : hourMinutes(start) + u" ～ "_s + hourMinutes(end);
    const QDate held = xls::dateOf(kyoikuValue(h, "JISSHI_DATE"));
    if (held.isValid()) rep.cell(u"**JISSHI_DATE"_s, 0, 0).setValue(eraDate(held) + u"　"_s + times);
    rep.cell(u"**KAISYA"_s, 0, 0).setValue(kyoikuCompany());
    rep.cell(u"**KAKUNIN_DATE"_s, 0, 0).setValue(confirmationDate(QDate::currentDate()));
    KYOIKU_J_SYAIN_PRINT();
}

// Prints one record as a book of its own. The header, line and attendee datasets must be open on
// that record; the lines run through placeCourse, and the attendees are spread over the pages by
// m_bookPage.
void TF_ap_kyoiku::KYOIKU_J_PRINT()
{
    XlsReport &rep = report();
    const auto head = [this] {
        // Counted up before the header is printed, because KYOIKU_J_SYAIN_PRINT takes its share of
        // the attendees from m_bookPage.
        ++m_bookPage;
        KYOIKU_J_HEADER_PRINT();
    };
    rep.page().add(F_preview_vb->PrintName(), u"1"_s);
    // Reset for each record, otherwise the second book of a batch would start in the middle of its
    // attendee list.
    m_bookPage = 0;
    KYOIKU_J_HEADER_PRINT();
    ds::ClientDataSet &lines = DM_db_kyoiku->CDS_KYOIKU_J_SUB;
    const bool second = secondLayout();
    constexpr int firstRow = 5;   // the sheet row of the first detail row
    if (!lines.isEmpty()) {
        int r = 0;
        for (lines.first(); !lines.eof(); lines.next()) {
            placeCourse(r, kyoikuText(lines, "NAIYO"), head, [&](const CoursePiece &p) {
                const struct {
                    int left, right;
                    const char *cell;
                } joins[] = {{0, 0, "**KOSYU"}, {1, 3, "**NAIYO"}, {4, 4, "**HOUHOU"}, {6, 6, "**J_SYAIN_NAME"}};
                // Ranges take sheet rows and cells take rows relative to their named cell, so only
                // the range adds firstRow: a piece starting at detail row 10 begins on sheet row
                // 15. No range covers sheet column 5.
                for (const auto &j : joins) {
                    rep.range(j.left, firstRow + p.first, j.right, firstRow + p.last).setAttr(619, true);
                    rep.cell(QString::fromLatin1(j.cell), 0, p.first).setAttr(615, 0).setAttr(617, true);
                }
                for (int c = 0; c <= 6; ++c) rep.cell(u"**KOSYU"_s, c, p.last).setAttr(607, 117440512);
                if (p.begins) rep.cell(u"**KOSYU"_s, 0, p.first).setValue(kyoikuText(lines, "KOSYU_NAME"));
                rep.cell(u"**NAIYO"_s, 0, p.first).setValue(p.content);
                // Later pieces of a long course carry on the text alone; name, method, hours and
                // instructor stand only beside its first piece.
                if (!p.begins) return;
                rep.cell(u"**HOUHOU"_s, 0, p.first).setValue(kyoikuText(lines, "HOUHOU"));
                const QVariant hours = kyoikuValue(lines, "JIKAN");
                if (second) {
                    const QVariant start = kyoikuValue(lines, "S_TIME"), end = kyoikuValue(lines, "E_TIME");
                    const QString range = start.isNull() && end.isNull()
                                              ? QString()
                                              : hourMinutes(start) + u"～"_s + hourMinutes(end);
                    rep.cell(u"**JIKAN"_s, 0, p.first).setValue(range);
                    // The hours go on the row below the times. That row always belongs to the
                    // course, since a first piece has at least five rows.
                    if (!hours.isNull()) rep.cell(u"**JIKAN"_s, 0, p.first + 1).setValue(hoursText(hours));
                } else {
                    rep.cell(u"**JIKAN"_s, 0, p.first).setValue(hours.isNull() ? QVariant() : QVariant(hours.toDouble()));
                }
                rep.cell(u"**J_SYAIN_NAME"_s, 0, p.first).setValue(kyoikuText(lines, "J_SYAIN_NAME"));
            });
        }
        if (second) {
            // The total needs one more row after the last course. Six five-row courses fill rows 0
            // to 29, so with the second layout's limit of 30 the total still fits on row 30; one
            // row further it opens a new page.
            if (r > m_maxRow) {
                NextPage(head);
                r = 0;
            }
            rep.cell(u"**HOUHOU"_s, 0, r).setValue(u"計"_s);
            const QVariant total = kyoikuValue(DM_db_kyoiku->CDS_KYOIKU_J, "JIKAN");
            if (!total.isNull()) rep.cell(u"**JIKAN"_s, 0, r).setValue(hoursText(total));
        }
    }
    // Attendees the pages so far could not hold go on pages of their own.
    const int perPage = kyoikuGridNames(rep);
    while ((m_bookPage + 1) * perPage < DM_db_kyoiku->CDS_KYOIKU_J_SYAIN.recordCount()) NextPage(head);
    // Closes the page opened last, whether by the first add or by NextPage, so that the next
    // record of a batch can add its own.
    rep.page().end();
}

void TF_ap_kyoiku::A_KYOIKU_JExecute()
{
    runPages([this](XlsReport &) { KYOIKU_J_PRINT(); });
}

void TF_ap_kyoiku::A_KYOIKU_J_IKKATSUExecute()
{
    TDM_db_kyoiku &k = *DM_db_kyoiku;
    // The lambda holds this array by reference, so the batch has to be finished before the method
    // returns.
    ds::ClientDataSet *record[] = {&k.CDS_KYOIKU_J, &k.CDS_KYOIKU_J_SUB, &k.CDS_KYOIKU_J_SYAIN};
    runBatch(
        {.driving = &k.CDS_Q_KYOIKU_J,
         .buildRecord =
             [this, &k, &record] {
                 const QString id = kyoikuText(k.CDS_Q_KYOIKU_J, "JISSHI_ID");
                 // KYOIKU_J_PRINT reads the module's single-record datasets, not the list, so all
                 // three are moved to the list row's JISSHI_ID before it runs.
                 for (ds::ClientDataSet *d : record) {
                     d->close();
                     d->setParam(u"JISSHI_ID"_s, id);
                     d->open();
                 }
                 KYOIKU_J_PRINT();
             },
         .closeDatasets =
             [&k] {
                 k.CDS_KYOIKU_J_SYAIN.close();
                 k.CDS_KYOIKU_J_SUB.close();
                 k.CDS_KYOIKU_J.close();
             }});
}

// ---------------------------------------------------------------------------
// The training record list

void TF_ap_kyoiku::A_KYOIKU_J_ICHIRANExecute()
{
    // ListPaging walks the list and turns the pages; the callback fills only the row it is given.
    // Sheet name, page rows and step are those set by A_PRE_SYORIExecute, here 37 and 1.
    runPages([&](XlsReport &) {
        ListPaging::runClosed(
            {.sheet = F_preview_vb->PrintName(),
             .list = &DM_db_kyoiku->CDS_Q_KYOIKU_J,
             .pageRows = m_maxRow,
             .lineStep = m_rowStep,
             .rowCells = [](XlsReport &rep, ds::ClientDataSet &list, int at) {
                 const QDate held = xls::dateOf(kyoikuValue(list, "JISSHI_DATE"));
                 if (held.isValid()) rep.cell(u"**JISSHI_DATE"_s, 0, at).setValue(held);
                 for (const char *field : {"JISSHI_NAME", "KYOIKUKI", "SHINNIN", "KUBUN_NAME"})
                     rep.cell(u"**"_s + QString::fromLatin1(field), 0, at).setValue(kyoikuText(list, field));
                 rep.cell(u"**G_SYOZOKU"_s, 0, at).setValue(kyoikuText(list, "G_SYOZOKU_NAME"));
                 const QVariant hours = kyoikuValue(list, "JIKAN"), count = kyoikuValue(list, "NINZU");
                 // Null clears the cell instead of printing 0, and other values are passed as
                 // numbers, not as text.
                 rep.cell(u"**JIKAN"_s, 0, at).setValue(hours.isNull() ? QVariant() : QVariant(hours.toDouble()));
                 rep.cell(u"**NINZU"_s, 0, at).setValue(count.isNull() ? QVariant() : QVariant(count.toInt()));
                 rep.cell(u"**SYOZOKU"_s, 0, at).setValue(kyoikuText(list, "SYOZOKU_NAME"));
             }});
    });
}

// ---------------------------------------------------------------------------
// The guidance record sheet

void TF_ap_kyoiku::SHIDO_J_PRINT(ds::ClientDataSet &d)
{
    // Fills the page already added by the caller. d may be the open record or a row of the list,
    // so both must have the date and time columns read here.
    XlsReport &rep = report();
    const QDate day = xls::dateOf(kyoikuValue(d, "SHIDO_DATE"));
    if (day.isValid()) rep.cell(u"**SHIDO_DATE"_s, 0, 0).setValue(eraDateWeekday(day));
    const auto time = [](const QVariant &t) {
        const QTime at = t.typeId() == QMetaType::QTime ? t.toTime() : t.toDateTime().time();
        return QString::number(at.hour()) + u"時"_s + QStringLiteral("%1").arg(at.minute(), 2, 10, QLatin1Char('0'))
               + u"分"_s;
    };
    const QVariant start = kyoikuValue(d, "S_TIME"), end = kyoikuValue(d, "E_TIME");
    if (!start.isNull()) rep.cell(u"**S_TIME"_s, 0, 0).setValue(u"自　"_s + time(start));
    if (!end.isNull()) rep.cell(u"**E_TIME"_s, 0, 0).setValue(u"至　"_s + time(end));
    for (const char *field : {"S_SYAIN_NAME", "SHIDO_BASYO", "SHIDO_JIKOU"})
        rep.cell(u"**"_s + QString::fromLatin1(field), 0, 0).setValue(kyoikuText(d, field));
    const QString confirmation = confirmationDate(QDate::currentDate());
    rep.cell(u"**KAKUNIN_DATE"_s, 0, 0).setValue(confirmation);

    ds::ClientDataSet &targets = DM_db_kyoiku->CDS_SHIDO_J_SYAIN;
    // Targets that are already open are printed as they are, so they must belong to d. A caller
    // that moves to another record has to close them first.
    if (!targets.isActive()) {
        targets.setParam(u"SHIDO_J_ID"_s, kyoikuText(d, "SHIDO_J_ID"));
        targets.open();
    }
    SetRowNo(0);
    int c = 0;
    for (targets.first(); !targets.eof(); targets.next()) {
        // Names run down the columns, five in each of six, so a page holds 30. The 31st finds c at
        // 6 and opens a new page. The test comes before the write, so exactly 30 names add no
        // empty page.
        if (m_rowNo >= 5) {
            ++c;
            SetRowNo(0);
            if (c >= 6) {
                NextPage();
                c = 0;
                // NextPage gets no head here, so this cell is written again for the continuation
                // page.
                rep.cell(u"**KAKUNIN_DATE"_s, 0, 0).setValue(confirmation);
            }
        }
        rep.cell(u"**SYAIN_NAME"_s, c, m_rowNo).setValue(kyoikuText(targets, "SYAIN_NAME"));
        SetRowNo(m_rowNo + 1);
    }
}

void TF_ap_kyoiku::A_SHIDO_JExecute()
{
    runPages([&](XlsReport &rep) {
        rep.page().add(F_preview_vb->PrintName(), u"1"_s);
        SHIDO_J_PRINT(DM_db_kyoiku->CDS_SHIDO_J);
        rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(kyoikuCompany());
        rep.page().end();
    });
}

void TF_ap_kyoiku::A_SHIDO_J_IKKATSUExecute()
{
    runPages([&](XlsReport &rep) {
        ds::ClientDataSet &list = DM_db_kyoiku->CDS_Q_SHIDO_J;
        for (list.first(); !list.eof(); list.next()) {
            rep.page().add(F_preview_vb->PrintName(), u"1"_s);
            rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(kyoikuCompany());
            // Makes SHIDO_J_PRINT open the targets again for this list row; left open, they would
            // still be those of the previous record.
            DM_db_kyoiku->CDS_SHIDO_J_SYAIN.close();
            SHIDO_J_PRINT(list);
            rep.page().end();
        }
    });
}

// ---------------------------------------------------------------------------
// The guidance plan sheets

void TF_ap_kyoiku::shidoKHead(const ds::ClientDataSet *plan)
{
    XlsReport &rep = report();
    // A single plan shows its own date as both start and end of the period. The batch sheet holds
    // several plans and passes null, so the period comes from m_sDate and m_eDate, which must be
    // set before the print.
    if (plan) {
        const QDate day = xls::dateOf(kyoikuValue(*plan, "SHIDO_DATE"));
        if (day.isValid()) {
            rep.cell(u"**S_DATE"_s, 0, 0).setValue(eraDateWeekday(day));
            rep.cell(u"**E_DATE"_s, 0, 0).setValue(eraDateWeekday(day));
        }
    } else {
        rep.cell(u"**S_DATE"_s, 0, 0).setValue(m_sDate);
        rep.cell(u"**E_DATE"_s, 0, 0).setValue(m_eDate);
    }
    rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(kyoikuCompany());
}

// c is the column offset of the plan on the sheet: 0 for a single plan, and 0, 2 or 4 in a batch.
void TF_ap_kyoiku::shidoKPlan(const ds::ClientDataSet &plan, int c)
{
    XlsReport &rep = report();
    const QDate day = xls::dateOf(kyoikuValue(plan, "SHIDO_DATE"));
    if (day.isValid()) rep.cell(u"**SHIDO_DATE"_s, c, 0).setValue(eraDateWeekday(day));
    for (const char *field :
         {"GENBA_NAME", "TANTO_GYOMU", "SHIDO_JIKOU", "SHIDO_HOU", "S_SYAIN_NAME", "SHIDO_BASYO", "BIKOU"})
        rep.cell(u"**"_s + QString::fromLatin1(field), c, 0).setValue(kyoikuText(plan, field));
}

// Prints the open targets from column c on, ten to a column, and leaves c on the last column used,
// so the caller knows where the next plan can stand. From column 0, the 11th name moves to column
// 1 and the 61st to a new page, where pageHead repeats the headings and c starts again at 0.
void TF_ap_kyoiku::shidoKNames(int &c, const std::function<void()> &pageHead)
{
    XlsReport &rep = report();
    ds::ClientDataSet &targets = DM_db_kyoiku->CDS_SHIDO_K_SYAIN;
    SetRowNo(0);
    for (targets.first(); !targets.eof(); targets.next()) {
        if (m_rowNo >= 10) {
            SetRowNo(0);
            if (++c >= 6) {
                NextPage(pageHead);
                c = 0;
            }
        }
        rep.cell(u"**SYAIN_NAME"_s, c, m_rowNo).setValue(kyoikuText(targets, "SYAIN_NAME"));
        SetRowNo(m_rowNo + 1);
    }
}

void TF_ap_kyoiku::A_SHIDO_KExecute()
{
    runPages([&](XlsReport &rep) {
        const ds::ClientDataSet &plan = DM_db_kyoiku->CDS_SHIDO_K;
        const auto head = [&] {
            shidoKHead(&plan);
            shidoKPlan(plan, 0);
        };
        rep.page().add(F_preview_vb->PrintName(), u"1"_s);
        head();
        int c = 0;
        // The targets are not opened here; CDS_SHIDO_K_SYAIN must already be open on this plan.
        shidoKNames(c, head);
        rep.page().end();
    });
}

void TF_ap_kyoiku::A_SHIDO_K_IKKATSUExecute()
{
    runPages([&](XlsReport &rep) {
        ds::ClientDataSet &list = DM_db_kyoiku->CDS_Q_SHIDO_K;
        ds::ClientDataSet &targets = DM_db_kyoiku->CDS_SHIDO_K_SYAIN;
        const auto head = [this] { shidoKHead(nullptr); };
        // An empty list adds no page at all.
        if (!list.isEmpty()) {
            rep.page().add(F_preview_vb->PrintName(), u"1"_s);
            head();
            int c = 0;
            for (list.first(); !list.eof(); list.next()) {
                // Tested when another plan is about to be placed, not after the last one, so a
                // full sheet is not followed by an empty one.
                if (c == 6) {
                    NextPage(head);
                    c = 0;
                }
                shidoKPlan(list, c);
                targets.close();
                targets.setParam(u"SHIDO_K_ID"_s, kyoikuText(list, "SHIDO_K_ID"));
                targets.open();
                // A plan whose names run over the sheet is written again at column 0 of the new
                // one, above its remaining names. A plan at column 4 with 25 targets fills columns
                // 4 and 5 and puts the last five names there.
                shidoKNames(c, [&] {
                    head();
                    shidoKPlan(list, 0);
                });
                ++c;
                // Each plan starts on an even column. Ending on column 0 gives 1 and then 2;
                // ending on column 1 gives 2, which stays. A plan ending on column 4 or 5 leads to
                // 6, the sign for a new page.
                if (c % 2) ++c;
            }
            rep.page().end();
        }
    });
}

#include "moc_TF_ap_kyoiku.cpp"
