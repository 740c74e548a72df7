// The control area's report writer: the frame of every print, the operating
// tables, the placement list and the on-duty confirmation list.
#include "TF_ap_kansei.h"

#include "DailyOutputs.h"
#include "KanseiBoard.h"
#include "KanseiRules.h"
#include "Links.h"
#include "KanseihyoCells.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei.h"
#include "TF_kado_kakunin.h"
#include "CalendarGrid.h"
#include "GridPrint.h"
#include "RosterWindow.h"
#include "TF_haisya.h"
#include "TF_haisya_ichiran.h"
#include "TF_haisya_ichiran_sql.h"
#include "TF_haisya_sql.h"
#include "TF_kanseihyo.h"
#include "TF_kanseihyo_sql.h"
#include "TF_kinmu_yotei.h"
#include "TF_kinmuwari.h"
#include "TF_kinmuwari2.h"
#include "TF_m_kansei.h"
#include "TF_ninzuhyo.h"
#include "TF_shift.h"
#include "TF_shift_sql.h"
#include "core/fb/FbQuery.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "reports/PreviewRun.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>

using namespace Qt::StringLiterals;

// Fills the Excel templates of the control area's prints and counts the pages of the preview. A
// print name picks a row of the template table, A_PRE_SYORIExecute sets up the preview from it,
// and the print's own action then writes the cells, mostly inside runPages. The list prints walk
// the client data sets of DM_db_kansei and break pages themselves through newPage; the calendar
// prints hand a window's grid to gridprint. The writers share the line counter, row step and line
// limit of the report base, so these must be set before a list is written.
QPointer<TF_ap_kansei> F_ap_kansei;

namespace {

// Gives the raw value, so that callers can tell a null time or flag from an empty one; T below
// gives the text form, where that difference is not tested.
QVariant V(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)).value(); }
QString T(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)).asString(); }

// Gives the site word for the page heads from the current company row, or an empty string while
// the lookup module or its company table is not ready, so a print can still run without it.
QString siteWord()
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty())
        return QString();
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(u"GENBA_NAME"_s).asString();
}

// The time of day of a date-time (a value whose date part is zero).
QVariant timeOf(const QVariant &v) { return v.toDateTime().time(); }
// Cuts the time of day to midnight, so that the cell receives a plain day; timeOf is the
// counterpart that drops the day.
QVariant dateOf(const QVariant &v) { return QDateTime(v.toDateTime().date(), QTime(0, 0)); }

// The guard's affiliation name through the lookup copies (empty when none).
QString affiliation(const QString &syainId)
{
    // The name is reached in two steps, guard to office id and office id to office name; a null
    // office ends the search before the second lookup.
    const QVariant office = DM_db_lookup->CDS_T_SYAIN.lookup(u"SYAIN_ID"_s, syainId, u"SYOZOKU_ID"_s);
    if (office.isNull()) return QString();
    return DM_db_lookup->CDS_T_SYOZOKU.lookup(u"SYOZOKU_ID"_s, office, u"SYOZOKU_NAME"_s).toString();
}

// The text of a guard cell of the operating tables. A cell of one row (two
// template rows a line) takes the marks on the name's line, so that a
// cancellation is never cut off.
QString guardText(const ds::ClientDataSet &m, bool remarks, bool oneLine)
{
    // With oneLine the marks join the name directly, otherwise each starts a new line in the cell.
    // A cancelled guard with remark R gives the name, then （中止）, then [R], so the cancellation
    // comes before the longer remark.
    const QString br = oneLine ? QString() : u"\r\n"_s;
    QString text = T(m, "SYAIN_NAME") + T(m, "MINARAI_FLG");
    if (T(m, "TYUSHI_FLG") == kansei::Cancelled) text += br + u"（中止）"_s;
    if (remarks && !T(m, "BIKOU").isEmpty()) text += br + u"["_s + T(m, "BIKOU") + u"]"_s;
    return text;
}

// Formats a day as 2024/05/01 followed by its weekday word in brackets; an invalid date gives an
// empty string, which leaves the head blank instead of printing a broken date.
QString dayText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('(') + kanseihyo::weekdayWord(d)
                             + QLatin1Char(')')
                       : QString();
}

}

TF_ap_kansei::TF_ap_kansei(const ReportOptions &options, QObject *parent) : ReportWriter(options, parent)
{
    setObjectName(QStringLiteral("F_ap_kansei"));
    using T = TF_ap_kansei;
    // Within this constructor T is the class alias and hides the file's field reader T(). Each
    // call ties a name and a caption to the member that runs when the action is triggered.
    A_PRE_SYORI = addAction("A_PRE_SYORI", "印刷前処理", &T::A_PRE_SYORIExecute);
    A_AFTER_SYORI = addAction("A_AFTER_SYORI", "印刷後処理", &T::A_AFTER_SYORIExecute);
    A_KINMU_YOTEI = addAction("A_KINMU_YOTEI", "休日予定表", &T::A_KINMU_YOTEIExecute);
    A_KANSEIHYO = addAction("A_KANSEIHYO", "管制表", &T::A_KANSEIHYOExecute);
    A_M_KANSEI = addAction("A_M_KANSEI", "月次稼働表", &T::A_M_KANSEIExecute);
    A_KADOHYO = addAction("A_KADOHYO", "稼働表", &T::A_KADOHYOExecute);
    A_KINMUWARI = addAction("A_KINMUWARI", "勤務割表", &T::A_KINMUWARIExecute);
    A_KINMUWARI2 = addAction("A_KINMUWARI2", "隊員別勤務割表", &T::A_KINMUWARI2Execute);
    A_KINMU_NINZU = addAction("A_KINMU_NINZU", "人数表", &T::A_KINMU_NINZUExecute);
    A_HAISYA = addAction("A_HAISYA", "配車表", &T::A_HAISYAExecute);
    A_KADOHYO2 = addAction("A_KADOHYO2", "稼働表（教育・指導あり）", &T::A_KADOHYO2Execute);
    A_SHIFT = addAction("A_SHIFT", "シフト表", &T::A_SHIFTExecute);
    A_KADO_KAKUNIN = addAction("A_KADO_KAKUNIN", "上番確認リスト", &T::A_KADO_KAKUNINExecute);
    A_D_KANSEI = addAction("A_D_KANSEI", "日次管制（配置一覧）", &T::A_D_KANSEIExecute);
    A_HAISYA_ICHIRAN = addAction("A_HAISYA_ICHIRAN", "配車一覧表", &T::A_HAISYA_ICHIRANExecute);
}

TF_ap_kansei::~TF_ap_kansei()
{
    // The shared pointer is cleared only if it still points to this object, so that destroying an
    // old writer does not unregister another one that has taken its place.
    if (F_ap_kansei == this) F_ap_kansei = nullptr;
}

QAction *TF_ap_kansei::addAction(const char *name, const char *caption, void (TF_ap_kansei::*run)())
{
    return PreviewRun::memberAction(this, name, caption, run);
}

const QList<TF_ap_kansei::TemplateRow> &TF_ap_kansei::TemplateTable()
{
    // The rows are built on the first call and kept for the life of the program, so the returned
    // reference stays valid.
    static const QList<TemplateRow> rows = [] {
        const QString a4 = u"A4 210 x 297 mm"_s, b4 = u"B4 257 x 364 mm"_s;
        const auto row = [](const char *name, const char *base, int rowStep, int lines, const char *title,
                            const QString &paper) {
            // A rowStep or linesPerPage of -1 means that A_PRE_SYORIExecute leaves that setting
            // alone. The title matters beyond the caption: it becomes the preview's print name,
            // which several writers use as the name of the template sheet to add.
            return TemplateRow{.printName = QString::fromUtf8(name),
                               .templateFile = QStringLiteral("print/") + QString::fromLatin1(base) + QStringLiteral(".xlsx"),
                               .rowStep = rowStep,
                               .linesPerPage = lines,
                               .title = QString::fromUtf8(title),
                               .paper = paper};
        };
        return QList<TemplateRow>{
            row("稼動表", "kadohyo", 2, 24, "稼動表", b4),
            row("稼動表2", "kadohyo", 4, 16, "稼動表2", b4),
            row("稼動表3", "kadohyo2", 2, -1, "稼動表", a4),
            row("休日予定表", "kinmuyotei", -1, -1, "休日予定表", a4),
            row("管制表", "kanseihyo", -1, -1, "管制表", b4),
            row("シフト表", "shift", -1, -1, "シフト表", b4),
            row("月次稼働表", "m_kansei", -1, -1, "月次稼動表", b4),
            row("勤務割表", "kinmuwari", -1, -1, "勤務割表", b4),
            row("隊員別勤務割表", "kinmuwari2", -1, -1, "隊員別勤務割表", b4),
            row("配車表", "haisyahyo", -1, -1, "配車表", b4),
            row("人数表", "kinmuninzu", -1, -1, "人数表", b4),
            row("上番確認リスト", "kado_kakunin", 1, 36, "上番確認リスト", a4),
            row("配置一覧", "d_kansei", 1, 37, "配置一覧", a4),
            row("配車一覧", "haisya_ichiran", 1, 48, "配車一覧", b4),
        };
    }();
    return rows;
}

XlsReport &TF_ap_kansei::report()
{
    // Without an open preview there is no report to write to, so the writers stop here with an
    // exception instead of following a null pointer.
    if (!F_preview_vb) throw xls::XlsError(u"プレビューが開かれていません。"_s);
    return F_preview_vb->XlsReport1;
}

// Prepares the preview for the current print name. The order matters: the preview must exist
// before its title and paper are set, and the template path must be known before StartPreview.
void TF_ap_kansei::A_PRE_SYORIExecute()
{
    NewPreview();
    for (const TemplateRow &row : TemplateTable()) {
        // The name must match a table row exactly. If none matches, the loop changes nothing and
        // the preview starts with the template path that was already set.
        if (row.printName != PrintName()) continue;
        SetTemplatePath(QDir(ProgramFolder).filePath(row.templateFile));
        // Negative values are the table's mark for "not given", so the step and limit in force are
        // kept for prints that lay out their own pages.
        if (row.rowStep >= 0) SetRowStep(row.rowStep);
        if (row.linesPerPage >= 0) SetLinesPerPage(row.linesPerPage);
        F_preview_vb->SetPrintName(row.title);
        F_preview_vb->SetPaperName(row.paper);
        break;
    }
    StartPreview(m_templatePath);
}

void TF_ap_kansei::runPages(const std::function<void(XlsReport &rep)> &pages)
{
    // The report is fetched inside the callback, when the pages are about to be written, so an
    // error from report() arises within RunPages and not before it.
    RunPages([&] { pages(report()); });
}

// Opens a page on a copy of the given sheet. It closes the page before it but never the one it
// opens, so each writer must call page().end() after its last line.
void TF_ap_kansei::newPage(XlsReport &rep, const QString &sheet, bool first)
{
    // The first page has no predecessor to close and adds nothing to the count. A print of three
    // pages therefore raises the page count twice.
    if (!first) {
        rep.page().end();
        F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
    }
    rep.page().add(sheet, QStringLiteral("1"));
}

bool TF_ap_kansei::Run(const Call &call) { return RunWriter(call, F_ap_kansei); }

std::function<void(TF_ap_kansei &)> TF_ap_kansei::NamedAction(const QString &actionName)
{
    // The name is captured by value, because the returned function may run after the caller's
    // string is gone. An unknown or disabled action is passed over without a message.
    return [actionName](TF_ap_kansei &writer) {
        if (auto *a = writer.findChild<QAction *>(actionName); a && a->isEnabled()) a->trigger();
    };
}

// ---------------------------------------------------------------------------
// The placement list

void TF_ap_kansei::A_D_KANSEIExecute()
{
    // Writes one line per guard, with the placement's site fields repeated on each; a placement
    // without guards leaves no line.
    runPages([this](XlsReport &rep) {
        TDM_db_kansei &k = *DM_db_kansei;
        ds::ClientDataSet &d = k.CDS_D_KANSEI, &m = k.CDS_D_KANSEI_MEISAI;
        const QString sheet = F_preview_vb->PrintName();
        const QString word = siteWord();
        // Every page gets the site word again and restarts the shared line counter, from which the
        // row offset of each line is worked out.
        const auto start = [&](bool first) {
            newPage(rep, sheet, first);
            rep.cell(u"**GENBA_NAME"_s).setValue(word);
            SetLineNo(0);
        };
        const auto pageTest = [&] {
            if (m_lineNo > m_linesPerPage) start(false);
        };
        // The first page is opened before the data is looked at, so an inactive or empty list
        // still gives one page with its head.
        start(true);
        if (d.isActive()) {
            for (d.first(); !d.eof(); d.next()) {
                pageTest();
                // The guard count is read again for each placement, since the rows of m belong to
                // the current row of d.
                const int count = m.isActive() ? m.recordCount() : 0;
                if (count > 0) m.first();
                for (int i = 0; i < count; ++i) {
                    pageTest();
                    const int y = m_lineNo * m_rowStep;
                    const auto put = [&](const char *cell, const QVariant &v) { rep.cell(QString::fromUtf8(cell), 0, y).setValue(v); };
                    // A null time leaves the cell as the template has it, where converting it
                    // would pass an invalid date-time.
                    const auto putTime = [&](const char *cell, const QVariant &v) {
                        if (!v.isNull()) put(cell, v.toDateTime());
                    };
                    put("**GENBA_NO", T(d, "GENBA_CD"));
                    put("**GENBA", T(d, "GENBA_NAME"));
                    put("**CUST", T(d, "CUST_NAME"));
                    putTime("**KAISHI", V(d, "JOBAN"));
                    putTime("**SYURYO", V(d, "GEBAN"));
                    put("**SYAIN_NO", T(m, "SYAIN_CD"));
                    // The affiliation is the one value here that needs lookups in other tables, so
                    // it has its own try: an exception costs this cell and not the whole print.
                    try {
                        put("**SYOZOKU", affiliation(T(m, "SYAIN_ID")));
                    } catch (...) {
                        // The line goes on without the affiliation.
                    }
                    put("**SYAIN", T(m, "SYAIN_NAME"));
                    putTime("**JOBAN", V(m, "JOBAN"));
                    putTime("**GEBAN", V(m, "GEBAN"));
                    SetLineNo(m_lineNo + 1);
                    m.next();
                }
            }
        }
        rep.page().end();
    });
}

// ---------------------------------------------------------------------------
// The on-duty confirmation list

void TF_ap_kansei::A_KADO_KAKUNINExecute()
{
    // The clock text is taken once from the confirmation window before the pages are written, so
    // all pages carry the same time; without the window it is empty.
    const QString clock = TF_kado_kakunin::instance() ? TF_kado_kakunin::instance()->L_TIME->text() : QString();
    runPages([this, clock](XlsReport &rep) {
        ds::ClientDataSet &d = DM_db_kansei->CDS_KADO_KAKUNIN;
        // The setting chooses between two sheets of the same template, and the same flag decides
        // below which cells are filled. Both must agree, since the cells written differ between
        // the two layouts.
        const bool headings = kansei::board::Settings::current().MIDASHI_VISIBLE;
        const QString sheet = headings ? u"上番確認リスト・見出しあり"_s : u"上番確認リスト"_s;
        const QString word = siteWord();
        // This list counts its lines in a local variable and leaves the shared line counter
        // untouched; only the limit and the row step come from the table.
        int n = 0;
        const auto start = [&](bool first) {
            newPage(rep, sheet, first);
            rep.cell(u"**GENBA_NAME"_s).setValue(word);
            rep.cell(u"**NOW"_s).setValue(clock);
            n = 0;
        };
        start(true);
        if (d.isActive()) {
            for (d.first(); !d.eof(); d.next()) {
                if (n > m_linesPerPage) start(false);
                const int y = n * m_rowStep;
                const auto put = [&](const char *cell, const QVariant &v) { rep.cell(QString::fromUtf8(cell), 0, y).setValue(v); };
                const auto putTime = [&](const char *cell, const char *field) {
                    if (!V(d, field).isNull()) put(cell, timeOf(V(d, field)));
                };
                // A row without a MEISAI_ID stands for the site itself and not for a guard; this
                // is how heading rows are told apart in the mixed list.
                const bool heading = T(d, "MEISAI_ID").isEmpty();
                // Without headings each line must name its own day and site. With headings they
                // are written on the heading row alone, and the guard rows under it leave these
                // cells blank.
                if (!headings || heading) {
                    if (!V(d, "MEISAI_DATE").isNull()) put("**DATE", dateOf(V(d, "MEISAI_DATE")));
                    put("**NO", T(d, "GENBA_CD"));
                    put("**GENBA", T(d, "GENBA_NAME"));
                }
                // The planned, placed and missing numbers belong to the site, so they appear only
                // on heading rows of the sheet with headings.
                if (headings && heading) {
                    put("**YOTEI_SU", V(d, "YOTEI_SU"));
                    put("**HAICHI_SU", V(d, "CAL_HAICHI_SU"));
                    put("**FUSOKU_SU", V(d, "CAL_FUSOKU_SU"));
                }
                put("**MINARAI", T(d, "MINARAI_FLG"));
                // Any value that is not null sets the mark here; the content of the flag is not
                // compared, unlike in guardText.
                if (!V(d, "TYUSHI_FLG").isNull()) put("**TYUSHI", u"×"_s);
                put("**SYAIN", T(d, "SYAIN_NAME"));
                putTime("**SYUTSUDO", "SYUTSUDO");
                putTime("**JOBAN", "JOBAN");
                putTime("**GEBAN", "GEBAN");
                // The Y_ times are written only on the sheet without headings.
                if (!headings) {
                    putTime("**Y_SYUTSUDO", "Y_SYUTSUDO");
                    putTime("**Y_JOBAN", "Y_JOBAN");
                    putTime("**Y_GEBAN", "Y_GEBAN");
                }
                put("**BIKOU", T(d, "BIKOU"));
                ++n;
            }
        }
        rep.page().end();
    });
}

// ---------------------------------------------------------------------------
// The operating tables

namespace {

// Writes the lines of the daily control's records: the record cells on its
// first line, its guards three to a line. The caller's breakCheck moves the
// line to the next block when it passed the block's last line; it returns
// false where the block cannot go on (the guards left wait for the next page).
struct RecordLines {
    // Held by reference, so a RecordLines object must not outlive the report run in which it was
    // made.
    XlsReport &rep;
    int rowStep;
    bool recordRemarks;   // "**BIKOU" of the record
    bool guardRemarks;    // "[remark]" under a guard

    void record(const ds::ClientDataSet &d, int c, int n)
    {
        const int y = n * rowStep;
        rep.cell(u"**KAKUTEI"_s, c, y).setValue(T(d, "K_KAKUTEI_FLG"));
        rep.cell(u"**TYUSHI"_s, c, y).setValue(T(d, "TYUSHI_FLG"));
        rep.cell(u"**CUST"_s, c, y).setValue(T(d, "CUST_NAME"));
        rep.cell(u"**GENBA"_s, c, y).setValue(T(d, "GENBA_NAME"));
        if (recordRemarks && !T(d, "BIKOU").isEmpty())
            rep.cell(u"**BIKOU"_s, c, y).setValue(u"["_s + T(d, "BIKOU") + u"]"_s);
        rep.cell(u"**SU"_s, c, y).setValue(V(d, "YOTEI_SU"));
    }
    // Writes one guard at column c + slot. The callers step slot by 2, so the three guards of a
    // line stand at offsets 0, 2 and 4.
    void guard(const ds::ClientDataSet &m, int c, int n, int slot)
    {
        const int y = n * rowStep;
        // A row step below 4 leaves too few template rows for several text lines, so the marks
        // then go on the name's line.
        rep.cell(u"**SYAIN"_s, c + slot, y).setValue(guardText(m, guardRemarks, rowStep < 4));
        if (!V(m, "JOBAN").isNull()) rep.cell(u"**JOBAN"_s, c + slot, y).setValue(timeOf(V(m, "JOBAN")));
        if (!V(m, "GEBAN").isNull()) rep.cell(u"**GEBAN"_s, c + slot, y).setValue(timeOf(V(m, "GEBAN")));
    }
    // Turns line n into the total line by changing the format of cells made for a record, so it
    // must be called on a free line, after the last record.
    void totals(const ds::ClientDataSet &d, int c, int n, int captionColumn, int firstRow, int rows)
    {
        const int y = n * rowStep;
        // The range covers `rows` rows from firstRow below the line's top. With n = 10, a row step
        // of 2, firstRow 3 and rows 2, it is rows 23 to 24.
        rep.range(captionColumn, y + firstRow, captionColumn, y + firstRow + rows - 1).setAttr(619, true);
        XlsCell cust = rep.cell(u"**CUST"_s, c, y);
        cust.setAttr(615, 1);
        cust.setAttr(614, 22);
        // An inactive data set counts as zero records, and the sum below is then a plain 0,
        // because the aggregate field is read only from an active set.
        const int count = d.isActive() ? d.recordCount() : 0;
        cust.setValue(u"【合　計】　　"_s + QString::number(count) + u"　件"_s);
        rep.cell(u"**SU"_s, c, y).setValue(d.isActive() ? V(d, "SUM_YOTEI_SU") : QVariant(0));
    }
};

// The header date: the current record's day, else the day the daily control shows.
QString headerDay(const ds::ClientDataSet &d)
{
    // Reads the record the data set stands on, so callers place the cursor on the first row before
    // they write the first head.
    if (d.isActive() && !d.isEmpty()) return dayText(V(d, "KANSEI_DATE").toDateTime().date());
    // With no record to take the day from, the open daily control window supplies it, and without
    // that window the data module's own date does.
    TF_d_kansei *w = TF_d_kansei::instance();
    return dayText(w ? w->shownDay().date() : DM_db_kansei->D_KANSEI_DATE.date());
}

QString filterText()
{
    TF_d_kansei *w = TF_d_kansei::instance();
    return w ? w->filterText() : QString();
}

}

void TF_ap_kansei::A_KADOHYOExecute()
{
    runPages([this](XlsReport &rep) {
        TDM_db_kansei &k = *DM_db_kansei;
        ds::ClientDataSet &d = k.CDS_D_KANSEI, &m = k.CDS_D_KANSEI_MEISAI;
        const QString sheet = F_preview_vb->PrintName();
        // The two prints share this writer and differ in remarks: only 稼動表2, with four template
        // rows a line, shows those of records and guards.
        const bool remarks = PrintName() == u"稼動表2"_s;
        RecordLines lines{rep, m_rowStep, remarks, remarks};
        const QString filter = filterText(), caption = u"契約先　/　"_s + siteWord();
        const auto header = [&] {
            rep.cell(u"**Date"_s).setValue(headerDay(d));
            rep.cell(u"**FILTER"_s).setValue(filter);
            rep.cell(u"**GENBA_NAME"_s).setValue(caption);
        };
        int n = 0, c = 0;
        const auto breakCheck = [&] {
            if (n <= m_linesPerPage) return;
            n = 0;
            if (c == 10) {
                newPage(rep, sheet, false);
                c = 0;
                header();
            } else {
                c = 10;
            }
        };
        newPage(rep, sheet, true);
        // The cursor must stand on the first record before header() runs, because the head takes
        // its day from the current record.
        if (d.isActive()) d.first();
        header();
        if (d.isActive()) {
            for (; !d.eof(); d.next()) {
                breakCheck();
                lines.record(d, c, n);
                const int count = m.isActive() ? m.recordCount() : 0;
                if (count > 0) m.first();
                // Guards fill slots 0, 2 and 4; the fourth would get slot 6, so it moves to the
                // next line at slot 0. The break test runs before each guard, so a long record can
                // go on in the next block, where its record cells are not repeated.
                for (int i = 0, slot = 0; i < count; ++i, m.next()) {
                    if (slot > 4) {
                        ++n;
                        slot = 0;
                    }
                    breakCheck();
                    lines.guard(m, c, n, slot);
                    slot += 2;
                }
                // Even a record without guards uses up its line, as its own cells were written
                // there.
                ++n;
            }
        }
        // The total line needs a free line like any other, so it may move to the next block or
        // open a page of its own.
        breakCheck();
        lines.totals(d, c, n, c + 2, 3, m_rowStep);
        rep.page().end();
    });
}

void TF_ap_kansei::A_KADOHYO2Execute()
{
    // Prints four independent lists on the same pages, each in its own area. Every pass of the
    // loop writes one page and gives each unfinished list its share; the cursors of the data sets
    // keep the place between pages.
    runPages([this](XlsReport &rep) {
        TDM_db_kansei &k = *DM_db_kansei;
        ds::ClientDataSet &d = k.CDS_D_KANSEI, &m = k.CDS_D_KANSEI_MEISAI;
        ds::ClientDataSet &plans = k.SQLQ_KADOHYO_SK, &guidance = k.SQLQ_KADOHYO_SJ, &training = k.SQLQ_KADOHYO_KJ;
        const QString sheet = F_preview_vb->PrintName();
        RecordLines lines{rep, m_rowStep, false, true};
        const QString filter = filterText(), caption = u"契約先　/　"_s + siteWord();
        const auto header = [&] {
            rep.cell(u"**DATE"_s).setValue(headerDay(d));
            rep.cell(u"**FILTER"_s).setValue(filter);
            rep.cell(u"**GENBA_NAME"_s).setValue(caption);
        };
        // An inactive data set counts as finished, so a list that was not opened cannot keep the
        // page loop running.
        const auto atEnd = [](ds::ClientDataSet &q) { return !q.isActive() || q.eof(); };
        // All four sets go to their first row before any page is written, since later pages carry
        // on from wherever the cursors stand.
        for (ds::ClientDataSet *q : {&d, &plans, &guidance, &training})
            if (q->isActive()) q->first();
        bool recordsDone = false, plansDone = false, guidanceDone = false, trainingDone = false;
        // A record whose guards ran past the block goes on with guard `resume`.
        int resume = -1;
        // These are last line indexes, not counts: a page takes 25 record lines, 8 plans, 8
        // guidance rows and 6 training rows. They are fixed here, and the shared line limit is not
        // used.
        constexpr int RecordLast = 24, PlanLast = 7, GuidanceLast = 7, TrainingLast = 5;
        // Gives the time as text such as 9:05; a null stays null, so the callers can skip the
        // cell.
        const auto hm = [](const QVariant &v) {
            return v.isNull() ? QVariant() : QVariant(v.toDateTime().time().toString(QStringLiteral("h:mm")));
        };
        for (bool first = true;; first = false) {
            newPage(rep, sheet, first);
            header();
            if (!recordsDone) {
                int n = 0;
                while (!atEnd(d) && n <= RecordLast) {
                    const int count = m.isActive() ? m.recordCount() : 0;
                    int i = 0, slot = 0;
                    // The record cells are written only when a record begins; a record carried
                    // over from the page before goes straight on with its remaining guards.
                    if (resume < 0) {
                        lines.record(d, 0, n);
                    } else {
                        // The stored position is taken and cleared at once, so that it can be set
                        // anew if the rest of the guards does not fit on this page either.
                        i = resume;
                        resume = -1;
                    }
                    // moveTo counts rows from 1 while i counts from 0, hence the + 1: a resume
                    // value of 3 goes to the fourth guard.
                    if (count > 0) m.moveTo(i + 1);
                    for (; i < count; ++i, m.next()) {
                        if (slot > 4) {
                            ++n;
                            slot = 0;
                        }
                        if (n > RecordLast) {
                            resume = i;
                            break;
                        }
                        lines.guard(m, 0, n, slot);
                        slot += 2;
                    }
                    // Leaves before d.next(), so that the data set still stands on the unfinished
                    // record when the next page begins.
                    if (resume >= 0) break;
                    ++n;
                    d.next();
                }
                if (resume < 0 && atEnd(d) && n <= RecordLast) {
                    lines.totals(d, 0, n, 2, 4, 2);
                    recordsDone = true;
                }
            }
            if (!plansDone) {
                // The line restarts at 0 on each page but the cursor does not. Ten plans give
                // eight rows on the first page and two on the second.
                for (int n = 0; !atEnd(plans) && n <= PlanLast; ++n, plans.next()) {
                    const int y = n * m_rowStep;
                    rep.cell(u"**SK_CUST"_s, 0, y).setValue(T(plans, "CUST_NAME"));
                    rep.cell(u"**SK_GENBA"_s, 0, y).setValue(T(plans, "GENBA_NAME"));
                    rep.cell(u"**SK_GYOMU"_s, 0, y).setValue(T(plans, "TANTO_GYOMU"));
                    rep.cell(u"**SK_SYAIN"_s, 0, y).setValue(T(plans, "S_SYAIN_NAME"));
                }
                plansDone = atEnd(plans);
            }
            if (!guidanceDone) {
                for (int n = 0; !atEnd(guidance) && n <= GuidanceLast; ++n, guidance.next()) {
                    const int y = n * m_rowStep;
                    rep.cell(u"**SJ_CUST"_s, 0, y).setValue(T(guidance, "CUST_NAME"));
                    rep.cell(u"**SJ_GENBA"_s, 0, y).setValue(T(guidance, "GENBA_NAME"));
                    rep.cell(u"**SJ_JIKOU"_s, 0, y).setValue(T(guidance, "SHIDO_JIKOU"));
                    if (const QVariant t = hm(V(guidance, "S_TIME")); !t.isNull())
                        rep.cell(u"**SJ_S_TIME"_s, 0, y).setValue(t);
                    if (const QVariant t = hm(V(guidance, "E_TIME")); !t.isNull())
                        rep.cell(u"**SJ_E_TIME"_s, 0, y).setValue(t);
                    rep.cell(u"**SJ_SYAIN"_s, 0, y).setValue(T(guidance, "S_SYAIN_NAME"));
                }
                guidanceDone = atEnd(guidance);
            }
            if (!trainingDone) {
                for (int n = 0; !atEnd(training) && n <= TrainingLast; ++n, training.next()) {
                    const int y = n * m_rowStep;
                    rep.cell(u"**KJ_NAME"_s, 0, y).setValue(T(training, "JISSHI_NAME"));
                    rep.cell(u"**KJ_KUBUN"_s, 0, y).setValue(T(training, "SHINNIN"));
                    rep.cell(u"**KJ_KUBUN2"_s, 0, y).setValue(T(training, "KUBUN_NAME"));
                    if (const QVariant t = hm(V(training, "S_TIME")); !t.isNull())
                        rep.cell(u"**KJ_S_TIME"_s, 0, y).setValue(t);
                    if (const QVariant t = hm(V(training, "E_TIME")); !t.isNull())
                        rep.cell(u"**KJ_E_TIME"_s, 0, y).setValue(t);
                    rep.cell(u"**KJ_SU"_s, 0, y).setValue(V(training, "NINZU"));
                    rep.cell(u"**KJ_SYAIN"_s, 0, y).setValue(T(training, "S_SYAIN_NAME"));
                }
                trainingDone = atEnd(training);
            }
            // Pages are added until the longest list is done; the areas of lists that ended
            // earlier stay as the template has them.
            if (recordsDone && plansDone && guidanceDone && trainingDone) break;
        }
        rep.page().end();
    });
}

// ---------------------------------------------------------------------------
// The prints of the views' grids

void TF_ap_kansei::runGrid(const CalendarGrid *grid,
                           const std::function<gridprint::Member(const gridprint::Grid &)> &member)
{
    // A window that is not open gives a null grid, and the print then ends before any page work
    // starts.
    if (!grid) return;
    runPages([&](XlsReport &rep) {
        const gridprint::Grid g = gridprint::Grid::of(*grid);
        // The sink's callback adds one to the page count, and one is taken off again after the
        // print: three calls leave a net rise of two, the same rule as in newPage, where the first
        // page is not counted.
        gridprint::ReportSink sink(rep, [] { F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1); });
        gridprint::print(sink, member(g));
        F_preview_vb->SetPageCount(F_preview_vb->PageCount() - 1);
    });
}

namespace {
// Lets the calendar prints pass a missing window on as a null grid, which runGrid then turns away.
template <class W> const CalendarGrid *gridOf(W *w) { return w ? w->SG1 : nullptr; }
template <class W> QString kikanOf(W *w) { return w ? w->L_KIKAN->text() : QString(); }
}

void TF_ap_kansei::A_KINMUWARIExecute()
{
    TF_kinmuwari *w = TF_kinmuwari::instance();
    // The period text is read inside the callback, which runs only after runGrid has found a grid.
    runGrid(gridOf(w), [&](const gridprint::Grid &g) { return gridprint::rosterBySite(g, kikanOf(w)); });
}

void TF_ap_kansei::A_KINMUWARI2Execute()
{
    TF_kinmuwari2 *w = TF_kinmuwari2::instance();
    runGrid(gridOf(w), [&](const gridprint::Grid &g) { return gridprint::rosterByGuard(g, kikanOf(w)); });
}

void TF_ap_kansei::A_KINMU_NINZUExecute()
{
    TF_ninzuhyo *w = TF_ninzuhyo::instance();
    runGrid(gridOf(w), [&](const gridprint::Grid &g) { return gridprint::headcount(g, kikanOf(w)); });
}

void TF_ap_kansei::A_HAISYAExecute()
{
    TF_haisya *w = TF_haisya::instance();
    // The tick box belongs to the search dialog; if that dialog does not exist, the guards option
    // counts as off.
    const bool guards = F_haisya_sql && F_haisya_sql->CB_SYAIN->isChecked();
    runGrid(gridOf(w), [&](const gridprint::Grid &g) { return gridprint::dispatchTable(g, kikanOf(w), guards); });
}

void TF_ap_kansei::A_KANSEIHYOExecute()
{
    TF_kanseihyo *w = TF_kanseihyo::instance();
    // The displayed text of the combo box is passed on as it is, and a missing dialog gives an
    // empty string.
    const QString lines = F_kanseihyo_sql ? F_kanseihyo_sql->CB_VIEW_SYAIN_SU->currentText() : QString();
    runGrid(gridOf(w), [&](const gridprint::Grid &g) { return gridprint::controlSheet(g, lines); });
}

void TF_ap_kansei::A_SHIFTExecute()
{
    TF_shift *w = TF_shift::instance();
    // Becomes true as soon as one of the four boxes is ticked; without the search dialog it stays
    // false.
    bool options = false;
    if (F_shift_sql)
        for (const QCheckBox *b : {F_shift_sql->CB_GENBA, F_shift_sql->CB_CUST, F_shift_sql->CB_JIKAN, F_shift_sql->CB_OTHER})
            options = options || b->isChecked();
    runGrid(gridOf(w), [&](const gridprint::Grid &g) { return gridprint::shiftTable(g, options); });
}

void TF_ap_kansei::A_M_KANSEIExecute()
{
    TF_m_kansei *w = TF_m_kansei::instance();
    if (!w) return;
    runPages([&](XlsReport &rep) {
        // The site's weekday columns, read by its code ("×": not working that day).
        QStringList closed;
        // The column order of the query fixes the meaning of the list: index 0 is Sunday and 6 is
        // Saturday. The site code is bound as a parameter, not joined into the text.
        fb::Query q(DM_db_kansei->connection(),
                    u"SELECT SUN, MON, TUE, WED, THU, FRI, SAT FROM T_GENBA WHERE GENBA_CD = :GENBA_CD"_s);
        q.bind(u"GENBA_CD"_s, w->E_GENBA_CD->text());
        q.exec();
        // An unknown site code leaves the list empty instead of filling it with seven blank
        // entries.
        if (q.next())
            for (int d = 0; d < 7; ++d) closed << q.value(d).toString();
        q.close();
        // No page callback is given to the sink here, so this writer does not change the preview's
        // page count itself.
        gridprint::ReportSink sink(rep);
        gridprint::monthlyTable(sink, gridprint::Grid::of(*w->SG1), w->L_KIKAN->text(), w->E_GENBA_NAME->text(),
                                w->SB_PANEL1->text(), closed);
    });
}

void TF_ap_kansei::A_KINMU_YOTEIExecute()
{
    TF_kinmu_yotei *w = TF_kinmu_yotei::instance();
    if (!w) return;
    runPages([&](XlsReport &rep) {
        const ds::ClientDataSet &guards = DM_db_kansei->CDS_YOTEI_SYAIN;
        // The name comes from the current row of the guard list, and the schedule prints with an
        // empty name when that list is closed or has no rows.
        const QString name = guards.isActive() && !guards.isEmpty() ? T(guards, "SYAIN_NAME") : QString();
        gridprint::ReportSink sink(rep);
        gridprint::holidaySchedule(sink, gridprint::Grid::of(*w->SG1), w->L_KIKAN->text(), name);
    });
}

// ---------------------------------------------------------------------------
// The dispatch list

void TF_ap_kansei::A_HAISYA_ICHIRANExecute()
{
    // This print does not go through runPages: it runs the preparation, the pages and the closing
    // step itself. The preparation must come first, since report() needs the open preview and the
    // line limit comes from the template table.
    A_PRE_SYORIExecute();
    try {
        XlsReport &rep = report();
        ds::ClientDataSet &d = DM_db_kansei->CDS_HAISYA_ICHIRAN;
        const QString sheet = F_preview_vb->PrintName();
        const QString word = siteWord();
        // The day the rows were searched for, not the dialog's text as it stands now.
        TF_haisya_ichiran *w = TF_haisya_ichiran::instance();
        const QDate day = w ? w->SearchedDate : QDate();
        // This local hides the dayText function above and gives the day without its weekday; with
        // no window or no valid day the head stays empty.
        const QString dayText = day.isValid() ? day.toString(QStringLiteral("yyyy/MM/dd")) : QString();
        const auto start = [&](bool first) {
            newPage(rep, sheet, first);
            rep.cell(u"**GENBA_NAME"_s).setValue(word);
            rep.cell(u"**HAISYA_DATE"_s).setValue(dayText);
            SetLineNo(0);
        };
        start(true);
        if (d.isActive()) {
            for (d.first(); !d.eof(); d.next()) {
                if (m_lineNo > m_linesPerPage) start(false);
                const int y = m_lineNo * m_rowStep;
                const auto put = [&](const char *cell, const QVariant &v) { rep.cell(QString::fromUtf8(cell), 0, y).setValue(v); };
                put("**GENBA_NO", T(d, "GENBA_CD"));
                put("**CUST", T(d, "CUST_NAME"));
                put("**GENBA", T(d, "GENBA_NAME"));
                put("**SYAIN", T(d, "SYAIN_STR"));
                put("**SYARYO_NO", T(d, "SYARYO_CD"));
                put("**SYARYO", T(d, "SYARYO_NAME"));
                put("**TYUSHI_FLG", T(d, "TYUSHI_FLG"));
                if (!V(d, "S_TIME").isNull()) put("**S_TIME", V(d, "S_TIME").toDateTime());
                if (!V(d, "E_TIME").isNull()) put("**E_TIME", V(d, "E_TIME").toDateTime());
                put("**BIKOU", T(d, "BIKOU"));
                SetLineNo(m_lineNo + 1);
            }
        }
        // The last page must be closed before the closing step runs, because newPage closes only
        // the pages before it.
        rep.page().end();
        A_AFTER_SYORIExecute();
    } catch (...) {
        // A print that failed halfway is discarded before the message appears, so that no partly
        // filled preview is left open.
        PreviewRun::discard();
        showCaughtError();
    }
}

// ---------------------------------------------------------------------------

void kansei::installReportWriter()
{
    // The print name picks the template and the action name picks the writer, so the two must fit
    // together. Other screens print through these links and need no knowledge of this class.
    control::links().dailyPrint = [](const QString &printName, const QString &action) {
        TF_ap_kansei::Run({.printName = printName, .action = TF_ap_kansei::NamedAction(action)});
    };
    // The member is passed directly here, so the test for an enabled action in NamedAction does
    // not apply to this print.
    control::links().kadoKakuninPrint = [] {
        TF_ap_kansei::Run({.printName = u"上番確認リスト"_s, .action = &TF_ap_kansei::A_KADO_KAKUNINExecute});
    };
}

#include "moc_TF_ap_kansei.cpp"
