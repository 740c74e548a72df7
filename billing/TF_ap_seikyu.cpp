/*
 * Fills Excel-template previews with billing lists and invoices. A_PRE_SYORIExecute opens the
 * preview and picks the template by print name, a print method walks its dataset and writes the
 * pages, and A_AFTER_SYORIExecute finishes the run. The list methods share one scheme: a line
 * counter times m_rowStep gives the row offset of named template cells, and a counter past
 * m_rowsPerPage ends the page and begins another. The data comes from the datasets of
 * DM_db_seikyu, which the list methods read but do not open. Nearly all cell writing goes through
 * report(), so a preview must exist first.
 */
#include "TF_ap_seikyu.h"

#include "InvoiceSheets.h"
#include "SeikyuHeader.h"
#include "TDM_db_seikyu.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/AmountRange.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"
#include "reports/PreviewRun.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

// A QPointer turns null by itself when the object is destroyed, so a test against null is enough
// to tell whether a writer exists.
QPointer<TF_ap_seikyu> F_ap_seikyu;

namespace {

// These names go to SetPaperName unchanged. The B4 here is the JIS size, 257 x 364 mm, not ISO B4,
// which is 250 x 353 mm.
const QString A4 = QStringLiteral("A4 210 x 297 mm");
const QString B4 = QStringLiteral("B4 257 x 364 mm");
// Shared by the table row and the test in A_PRE_SYORIExecute. The two must be equal, or the
// invoice would lose its choice between two templates.
const QString InvoicePrint = QStringLiteral("請求書");

}

TF_ap_seikyu::TF_ap_seikyu(const ReportOptions &options, QObject *parent) : ReportWriter(options, parent)
{
    setObjectName(QStringLiteral("F_ap_seikyu"));
    A_PRE_SYORI = addAction(QStringLiteral("A_PRE_SYORI"), QStringLiteral("印刷前処理"));
    A_AFTER_SYORI = addAction(QStringLiteral("A_AFTER_SYORI"), QStringLiteral("印刷後処理"));
    A_SEIKYU = addAction(QStringLiteral("A_SEIKYU"), QStringLiteral("請求一覧表"));
    A_NYUKIN = addAction(QStringLiteral("A_NYUKIN"), QStringLiteral("入金一覧表"));
    A_NYUKIN_YOTEI = addAction(QStringLiteral("A_NYUKIN_YOTEI"), QStringLiteral("入金予定一覧表"));
    A_URIAGETYO = addAction(QStringLiteral("A_URIAGETYO"), QStringLiteral("売上帳"));
    A_SEIKYU_NYUKIN = addAction(QStringLiteral("A_SEIKYU_NYUKIN"), QStringLiteral("請求入金一覧表"));
    A_SEIKYUSYO = addAction(QStringLiteral("A_SEIKYUSYO"), QStringLiteral("請求書"));
    A_SEIKYUSYO_IKKATSU = addAction(QStringLiteral("A_SEIKYUSYO_IKKATSU"), QStringLiteral("請求書・一括"));
    A_SEIKYU_SEARCH = addAction(QStringLiteral("A_SEIKYU_SEARCH"), QStringLiteral("請求書検索"));
    // Every action is connected through this wrapper. Qt does not support exceptions leaving a
    // slot, so an error is shown here and goes no further. Code that calls an Execute method
    // directly gets the exception itself.
    auto run = [this](QAction *a, void (TF_ap_seikyu::*fn)()) {
        connect(a, &QAction::triggered, this, [this, fn] {
            try {
                (this->*fn)();
            } catch (...) {
                showCaughtError();
            }
        });
    };
    run(A_PRE_SYORI, &TF_ap_seikyu::A_PRE_SYORIExecute);
    run(A_AFTER_SYORI, &TF_ap_seikyu::A_AFTER_SYORIExecute);
    run(A_SEIKYUSYO, &TF_ap_seikyu::A_SEIKYUSYOExecute);
    run(A_SEIKYUSYO_IKKATSU, &TF_ap_seikyu::A_SEIKYUSYO_IKKATSUExecute);
    run(A_NYUKIN, &TF_ap_seikyu::A_NYUKINExecute);
    run(A_SEIKYU, &TF_ap_seikyu::A_SEIKYUExecute);
    run(A_SEIKYU_SEARCH, &TF_ap_seikyu::A_SEIKYU_SEARCHExecute);
    run(A_SEIKYU_NYUKIN, &TF_ap_seikyu::A_SEIKYU_NYUKINExecute);
    run(A_URIAGETYO, &TF_ap_seikyu::A_URIAGETYOExecute);
    run(A_NYUKIN_YOTEI, &TF_ap_seikyu::A_NYUKIN_YOTEIExecute);
}

TF_ap_seikyu::~TF_ap_seikyu()
{
    // Clears the global only if it points at this object, so destroying one writer leaves a
    // pointer to another one intact.
    if (F_ap_seikyu == this) F_ap_seikyu = nullptr;
}

QAction *TF_ap_seikyu::addAction(const QString &name, const QString &caption)
{
    // The writer is the parent, so Qt deletes the action together with it.
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    return a;
}

// Each row gives the print name, template file, rows per page, row step and paper. The print name
// is the search key and must match PrintName() exactly.
const QList<TF_ap_seikyu::PrintRow> &TF_ap_seikyu::PrintTable()
{
    // Built on the first call and then kept, so the returned reference stays valid. The invoice
    // row has no file and zero sizes: its file depends on the data, and the zero tells
    // A_PRE_SYORIExecute to leave the page size alone.
    static const QList<PrintRow> rows = {
        {QStringLiteral("請求一覧表"), QStringLiteral("seikyu.xlsx"), 37, 1, A4},
        {InvoicePrint, QString(), 0, 0, A4},
        {QStringLiteral("請求書検索"), QStringLiteral("seikyu_search.xlsx"), 37, 1, A4},
        {QStringLiteral("入金一覧表"), QStringLiteral("nyukin.xlsx"), 37, 1, A4},
        {QStringLiteral("入金予定一覧表"), QStringLiteral("nyukin_yotei.xlsx"), 47, 1, B4},
        {QStringLiteral("請求入金一覧表"), QStringLiteral("seikyu_nyukin.xlsx"), 37, 1, B4},
        {QStringLiteral("売上帳"), QStringLiteral("uriagetyo.xlsx"), 43, 1, A4},
    };
    return rows;
}

// Picks the invoice template from the current invoice: any S_SYOKEI_HIKAZEI other than 0, negative
// included, selects seikyusyo_hi.xlsx. With no data module, a closed dataset or no record, the
// amount stays 0 and seikyusyo.xlsx is used.
QString TF_ap_seikyu::InvoiceTemplateFile()
{
    double hikazei = 0;
    if (DM_db_seikyu) {
        const ds::ClientDataSet &inv = DM_db_seikyu->CDS_SEIKYU;
        // A record still being inserted counts as current even while the dataset is otherwise
        // empty, so its amount is read too.
        if (inv.isActive() && (!inv.isEmpty() || inv.state() == ds::DataSetState::Insert)) hikazei = inv.fieldByName(QStringLiteral("S_SYOKEI_HIKAZEI")).asFloat();
    }
    return hikazei == 0 ? QStringLiteral("seikyusyo.xlsx") : QStringLiteral("seikyusyo_hi.xlsx");
}

// The single way to the workbook for the writers below. It throws instead of returning a null
// object, so callers need no test of their own.
XlsReport &TF_ap_seikyu::report()
{
    if (!F_preview_vb) throw xls::XlsError(QStringLiteral("プレビューが開かれていません。"));
    return F_preview_vb->XlsReport1;
}

void TF_ap_seikyu::A_PRE_SYORIExecute()
{
    // The preview comes first because the loop sets its print name and paper. Everything after it
    // is inside the try, so that a failure discards the half-prepared preview before the error
    // goes on to the caller.
    NewPreview();
    try {
        for (const PrintRow &row : PrintTable()) {
            if (row.printName != PrintName()) continue;
            const QString file = row.printName == InvoicePrint ? InvoiceTemplateFile() : row.templateFile;
            SetTemplatePath(PrintFolder + QLatin1Char('/') + file);
            // Zero marks a form whose line count is not managed here. The list methods rely on
            // both values, since they compute page breaks and row offsets from them.
            if (row.rowsPerPage > 0) {
                SetRowsPerPage(row.rowsPerPage);
                SetRowStep(row.rowStep);
            }
            F_preview_vb->SetPrintName(PrintName());
            F_preview_vb->SetPaperName(row.paper);
            break;
        }
        // Must follow the loop, which sets the template path that is passed here.
        PreviewRun::start(F_preview_vb, m_templatePath, Recorder);
    } catch (...) {
        DiscardPreview();
        throw;
    }
}

void TF_ap_seikyu::A_AFTER_SYORIExecute()
{
    // Called only for its check: it throws when no preview is open, before the run is finished.
    report();
    PreviewRun::finish();
}

// P_OPTION1 of the open invoice decides the sheets: RB1 writes the GOKEI sheet alone, RB2 writes
// GOKEI and then MEISAI, and anything else, an empty value included, writes MEISAI alone. The
// order of the RB2 calls is the page order in the preview.
void TF_ap_seikyu::writeInvoiceSheets()
{
    const QString option = DM_db_seikyu->CDS_SEIKYU.fieldByName(QStringLiteral("P_OPTION1")).asString();
    if (option == QLatin1String("RB1")) {
        SEIKYUSYO_GOKEI_PRINT();
    } else if (option == QLatin1String("RB2")) {
        SEIKYUSYO_GOKEI_PRINT();
        SEIKYUSYO_MEISAI_PRINT();
    } else {
        SEIKYUSYO_MEISAI_PRINT();
    }
}

void TF_ap_seikyu::A_SEIKYUSYOExecute()
{
    SetPageNo(1);
    RunPages([this] { writeInvoiceSheets(); });
}

// Prints every marked invoice of CDS_SEIKYU_PRINT into one preview. It calls the steps before and
// after printing itself instead of going through RunPages, because the preview has to be finished
// on a normal end, a cancel and an error alike.
void TF_ap_seikyu::A_SEIKYUSYO_IKKATSUExecute()
{
    TDM_db_seikyu &dm = *DM_db_seikyu;
    ds::ClientDataSet &pick = dm.CDS_SEIKYU_PRINT;
    F_progress = new TF_progress(MainLink::window());
    F_progress->setWindowTitle(QStringLiteral("プレビュー作成中"));
    F_progress->show();
    // Lets the window paint itself before the long work starts on this same thread.
    QCoreApplication::processEvents();
    F_progress->PB_NOW->setRange(0, pick.isActive() ? pick.recordCount() : 0);
    F_progress->PB_NOW->setValue(0);
    F_progress->repaint();

    // The preview is shown whatever ends the run: the pages written so far.
    struct Completion {
        TF_ap_seikyu &self;
        ~Completion()
        {
            if (F_progress) F_progress->close();
            // After a failed start there may be no preview left, and A_AFTER_SYORIExecute would
            // then throw from report().
            if (!F_preview_vb) return;
            // Nothing may leave this destructor: it can run while another exception is unwinding,
            // and a second one would end the program.
            try {
                self.A_AFTER_SYORIExecute();
            } catch (...) {
                showCaughtError();
            }
        }
    } completion{*this};

    A_PRE_SYORIExecute();
    // Each invoice on its own template: the one started for the invoice
    // current now, and the other one beside it.
    const QString started = QFileInfo(m_templatePath).fileName();
    // The started template has index 0 and this one index 1. If the run started on
    // seikyusyo_hi.xlsx, an invoice with a zero S_SYOKEI_HIKAZEI gets seikyusyo.xlsx, which
    // differs from the started name, so index 1 is chosen.
    const QString other = started == QLatin1String("seikyusyo.xlsx") ? QStringLiteral("seikyusyo_hi.xlsx")
                                                                      : QStringLiteral("seikyusyo.xlsx");
    report().addTemplate(PrintFolder + QLatin1Char('/') + other);

    // Both references are taken once and read again on each pass, so they must stay valid while
    // the cursor moves through the list.
    const ds::Field &choice = pick.fieldByName(QStringLiteral("CHOICE"));
    const ds::Field &key = pick.fieldByName(QStringLiteral("SEIKYU_ID"));
    pick.first();
    while (!pick.eof()) {
        // Tested once per row, so a cancel takes effect between invoices and never leaves one half
        // written. The pages already made are still shown by Completion.
        if (F_progress && F_progress->CancelFlg()) {
            F_progress->close();
            QCoreApplication::processEvents();
            return;
        }
        // Without this the loop would block the event queue, and a click on cancel would not be
        // noticed until the end.
        QCoreApplication::processEvents();
        if (choice.asString() == QStringLiteral("●")) {
            // Has to come before the template choice and the sheets, as both read the invoice from
            // CDS_SEIKYU.
            dm.SEIKYU_OPEN(key.asString(), QStringLiteral("編集"));
            // An invoice with a held amount makes no page: it is named instead.
            if (const amounts::Refusal held = dm.amountPastRange(true); !held.isEmpty()) {
                const QString no = dm.CDS_SEIKYU.isActive() ? dm.CDS_SEIKYU.fieldByName(QStringLiteral("SEIKYU_NO")).asString()
                                                            : QString();
                Msg::Warning(QStringLiteral("請求書 %1 は印刷しません。\n\n").arg(no) + held.text, F_progress);
            } else {
                // Page numbers restart at 1 for each invoice, although all of them share one
                // preview.
                SetPageNo(1);
                report().setActiveTemplate(InvoiceTemplateFile() == started ? 0 : 1);
                writeInvoiceSheets();
            }
        }
        // Unmarked and refused rows count as well, because the range of the bar was set from all
        // the records in the list.
        if (F_progress) {
            F_progress->SetCount(F_progress->Count() + 1);
            F_progress->PB_NOW->setValue(F_progress->Count());
            F_progress->repaint();
        }
        pick.next();
    }
    for (ds::ClientDataSet *d : {&dm.CDS_S_BETTO, &dm.CDS_S_NINKU, &dm.CDS_S_MIDASHI, &dm.CDS_SEIKYU}) d->close();
    if (F_progress) F_progress->close();
    QCoreApplication::processEvents();
}

void TF_ap_seikyu::A_NYUKINExecute()
{
    ds::ClientDataSet &list = DM_db_seikyu->CDS_Q_NYUKIN;
    // The lambda captures by reference, so it must run before RunPages returns. The same holds for
    // the other list methods.
    RunPages([&] {
        XlsReport &rep = report();
        int line = 0;
        rep.page().add(PrintName(), QStringLiteral("1"));
        // A line past the page's last begins the next page.
        auto room = [&] {
            if (line <= m_rowsPerPage) return;
            rep.page().end();
            F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            rep.page().add(PrintName(), QStringLiteral("1"));
            line = 0;
        };
        auto field = [&](const char *name) -> const ds::Field & { return list.fieldByName(QString::fromLatin1(name)); };
        list.first();
        while (!list.eof()) {
            room();
            const int r = line * m_rowStep;
            // Written as a number, not as text. A group id that is empty or not numeric becomes 0.
            rep.cell(QStringLiteral("**NO"), 0, r).setValue(field("N_GROUP_ID").asString().toLongLong());
            const QVariant day = field("NYUKIN_DATE").value();
            if (!day.isNull()) rep.cell(QStringLiteral("**N_DATE"), 0, r).setValue(day.toDateTime().date());
            rep.cell(QStringLiteral("**SYOZOKU"), 0, r).setValue(field("C_SYOZOKU_NAME").asString());
            rep.cell(QStringLiteral("**CUST"), 0, r).setValue(field("CUST_NAME").asString());
            rep.cell(QStringLiteral("**BASYO"), 0, r).setValue(field("BASYO_NAME").asString());
            rep.cell(QStringLiteral("**SYUBETSU"), 0, r).setValue(field("NYUKIN_KUBUN").asString());
            rep.cell(QStringLiteral("**NYUKIN"), 0, r).setValue(ds::amount::figure(field("NYUKIN_TOTAL")));
            rep.cell(QStringLiteral("**BIKOU"), 0, r).setValue(field("BIKOU2").asString());
            ++line;
            list.next();
        }
        room();
        const int r = line * m_rowStep;
        XlsCell total = rep.cell(QStringLiteral("**SYUBETSU"), 0, r);
        total.setAttr(614, 22);
        total.setValue(QStringLiteral("合　　　計"));
        // The sum is a field of the dataset, not added up in the loop. An empty list still gets
        // one page, with the total on its first line.
        rep.cell(QStringLiteral("**NYUKIN"), 0, r).setValue(ds::amount::figure(field("SUM_NYUKIN_TOTAL")));
        rep.page().end();
    });
}

namespace {

// A memo or address on one line: each line break becomes one blank.
QString oneLine(const QString &text)
{
    QString t = text;
    // The pair must go first. Replacing the single line feed first would break up each pair and
    // leave a stray carriage return in the text. Two breaks in a row give two blanks, and a lone
    // carriage return is kept.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// An invoice line of "請求一覧表" and "請求書検索".
void invoiceLine(XlsReport &rep, ds::ClientDataSet &list, int r)
{
    auto field = [&](const char *name) -> const ds::Field & { return list.fieldByName(QString::fromLatin1(name)); };
    // A null date leaves the template's cell as it is.
    auto day = [&](const char *cell, const char *name) {
        const QVariant v = field(name).value();
        if (!v.isNull()) rep.cell(QString::fromLatin1(cell), 0, r).setValue(v.toDateTime().date());
    };
    day("**HAKKO", "HAKKO_DATE");
    rep.cell(QStringLiteral("**NO"), 0, r).setValue(field("SEIKYU_NO").asString());
    rep.cell(QStringLiteral("**CUST"), 0, r).setValue(field("CUST_NAME").asString());
    rep.cell(QStringLiteral("**BASYO"), 0, r).setValue(field("BASYO_NAME").asString());
    rep.cell(QStringLiteral("**SAKI"), 0, r).setValue(oneLine(field("SEIKYUSAKI").asString()));
    day("**S_DATE", "S_DATE");
    day("**E_DATE", "E_DATE");
    rep.cell(QStringLiteral("**SEIKYU"), 0, r).setValue(ds::amount::figure(field("S_GOKEI")));
    rep.cell(QStringLiteral("**BIKOU"), 0, r).setValue(oneLine(field("BIKOU2").asString()));
}

// An amount or a total as the list shows it (held only for a held line).
QVariant number(const ds::Field &f) { return ds::amount::figure(f); }

}

// Writes a list followed by one total line, driven by the TotalledList description. list and
// rowCells are required; header is optional and is called again on each page. t is held by
// reference, so the temporary that the callers pass must outlive the run, which it does as long as
// RunPages works synchronously.
void TF_ap_seikyu::RunTotalledList(const TotalledList &t)
{
    ds::ClientDataSet &list = *t.list;
    RunPages([&] {
        XlsReport &rep = report();
        auto newPage = [&] {
            rep.page().add(PrintName(), QStringLiteral("1"));
            if (t.header) t.header(rep);
        };
        int line = 0;
        // A line past the page's last begins the next page.
        auto room = [&] {
            if (line <= m_rowsPerPage) return;
            rep.page().end();
            F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            newPage();
            line = 0;
        };
        newPage();
        list.first();
        while (!list.eof()) {
            // Must come before the offset is computed, since it may reset line to 0.
            room();
            t.rowCells(rep, list, line * m_rowStep);
            ++line;
            list.next();
        }
        if (t.blankBeforeTotal) ++line;
        room();
        const int r = line * m_rowStep;
        XlsCell caption = rep.cell(t.captionCell, 0, r);
        if (t.captionLook) caption.setAttr(614, 22);
        caption.setValue(t.caption);
        // Each pair names a cell and the dataset field holding its sum. They share the row offset
        // of the caption, so caption and totals stay on one line.
        for (const auto &[cell, aggregate] : t.totals) rep.cell(cell, 0, r).setValue(number(list.fieldByName(aggregate)));
        rep.page().end();
    });
}

void TF_ap_seikyu::A_SEIKYUExecute()
{
    RunTotalledList({.list = &DM_db_seikyu->CDS_Q_SEIKYU,
                     .header = [this](XlsReport &rep) { rep.cell(QStringLiteral("**DATE"), 0, 0).setValue(PeriodText); },
                     .rowCells = invoiceLine,
                     .blankBeforeTotal = true,
                     .captionCell = QStringLiteral("**SAKI"),
                     .caption = QStringLiteral("合　　　計"),
                     .totals = {{QStringLiteral("**SEIKYU"), QStringLiteral("SUM_S_GOKEI")}}});
}

// Same lines and total as A_SEIKYUExecute, but with no header, so the period is not written to
// **DATE.
void TF_ap_seikyu::A_SEIKYU_SEARCHExecute()
{
    RunTotalledList({.list = &DM_db_seikyu->CDS_SEIKYU_SEARCH,
                     .rowCells = invoiceLine,
                     .blankBeforeTotal = true,
                     .captionCell = QStringLiteral("**SAKI"),
                     .caption = QStringLiteral("合　　　計"),
                     .totals = {{QStringLiteral("**SEIKYU"), QStringLiteral("SUM_S_GOKEI")}}});
}

void TF_ap_seikyu::A_SEIKYU_NYUKINExecute()
{
    RunTotalledList({
        .list = &DM_db_seikyu->CDS_MISYU,
        .header = [this](XlsReport &rep) { rep.cell(QStringLiteral("**DATE"), 0, 0).setValue(PeriodText); },
        .rowCells =
            [](XlsReport &rep, ds::ClientDataSet &list, int r) {
                auto field = [&](const char *name) -> const ds::Field & { return list.fieldByName(QString::fromLatin1(name)); };
                rep.cell(QStringLiteral("**SYOZOKU"), 0, r).setValue(field("C_SYOZOKU_NAME").asString());
                rep.cell(QStringLiteral("**CUST"), 0, r).setValue(field("CUST_NAME").asString());
                rep.cell(QStringLiteral("**BASYO"), 0, r).setValue(field("BASYO_NAME").asString());
                // Here the cell name is the field name with two asterisks in front: MISYU goes to
                // **MISYU. S_SU and N_SU appear on the lines but get no total.
                for (const char *name : {"S_SU", "N_SU", "S_GOKEI", "N_GOKEI", "MISYU"})
                    rep.cell(QStringLiteral("**") + QString::fromLatin1(name), 0, r).setValue(number(field(name)));
            },
        .captionCell = QStringLiteral("**BASYO"),
        .caption = QStringLiteral("合　　　　計"),
        .totals = {{QStringLiteral("**S_GOKEI"), QStringLiteral("SUM_S_GOKEI")},
                   {QStringLiteral("**N_GOKEI"), QStringLiteral("SUM_N_GOKEI")},
                   {QStringLiteral("**MISYU"), QStringLiteral("SUM_MISYU")}},
    });
}

void TF_ap_seikyu::A_NYUKIN_YOTEIExecute()
{
    // Pairs of cell name and field name, used for both the lines and the totals. ZANDAKA, for
    // example, reads ZAN into **ZANDAKA on a line and SUM_ZAN into the same cell name on the total
    // line. The array is static, so the row lambda can use it without a capture.
    static const char *const amounts[][2] = {{"SEIKYU-2", "SEIKYU_2"}, {"SEIKYU-1", "SEIKYU_1"}, {"SEIKYU", "SEIKYU"},
                                             {"YOTEI", "YOTEI"},       {"NYUKIN", "NYUKIN"},     {"NEBIKI", "NEBIKI"},
                                             {"ZANDAKA", "ZAN"},       {"YOTEI1", "YOTEI1"},     {"YOTEI2", "YOTEI2"}};
    QList<QPair<QString, QString>> totals;
    for (const auto &a : amounts)
        totals << qMakePair(QStringLiteral("**") + QString::fromLatin1(a[0]), QStringLiteral("SUM_") + QString::fromLatin1(a[1]));
    RunTotalledList({
        .list = &DM_db_seikyu->CDS_NYUKIN_YOTEI,
        .header =
            [this](XlsReport &rep) {
                // Fills all nine title cells: missing titles are written as empty text and extra
                // ones are ignored. Semicolons are removed from a copy, so PageTitles itself does
                // not change.
                for (int i = 0; i < 9; ++i)
                    rep.cell(QStringLiteral("**TITLE%1").arg(i + 1), 0, 0)
                        .setValue(i < PageTitles.size() ? QString(PageTitles[i]).remove(QLatin1Char(';')) : QString());
            },
        .rowCells =
            [](XlsReport &rep, ds::ClientDataSet &list, int r) {
                auto text = [&](const char *cell, const char *name) {
                    rep.cell(QString::fromLatin1(cell), 0, r).setValue(list.fieldByName(QString::fromLatin1(name)).asString());
                };
                text("**NO", "CUST_CD");
                text("**CUST", "CUST_NAME");
                text("**SYOZOKU", "C_SYOZOKU_NAME");
                for (const auto &a : amounts)
                    rep.cell(QStringLiteral("**") + QString::fromLatin1(a[0]), 0, r)
                        .setValue(number(list.fieldByName(QString::fromLatin1(a[1]))));
                text("**SHIMEBI", "SHIMEBI");
                text("**NYUKINBI", "NYUKINBI_CAL");
                text("**NYUKIN_HOU", "NYUKIN_HOU");
                text("**TANTO", "TANTO");
            },
        .captionLook = false,
        .captionCell = QStringLiteral("**SYOZOKU"),
        .caption = QStringLiteral("合　計"),
        .totals = totals,
    });
}

void TF_ap_seikyu::A_URIAGETYOExecute()
{
    RunPages([this] { URIAGETYO_PRINT(CustomerText); });
}

// Writes the lines of one customer, grouped by SEIKYU_ID, with no total line. The rows must arrive
// with equal ids next to each other, because a group is recognised only by a change from the row
// before. An empty list gives one page with just the customer name.
void TF_ap_seikyu::URIAGETYO_PRINT(const QString &customer)
{
    ds::ClientDataSet &list = DM_db_seikyu->CDS_URIAGETYO;
    XlsReport &rep = report();
    auto newPage = [&] {
        rep.page().add(PrintName(), QStringLiteral("1"));
        rep.cell(QStringLiteral("**CUST_NAME"), 0, 0).setValue(customer);
    };
    auto field = [&](const char *name) -> const ds::Field & { return list.fieldByName(QString::fromLatin1(name)); };
    newPage();
    list.first();
    bool firstOfGroup = true;
    // Starting from the first row's id avoids a false change on the first pass; firstOfGroup is
    // already true for it.
    QString group = list.eof() ? QString() : field("SEIKYU_ID").asString();
    int line = 0;
    while (!list.eof()) {
        if (field("SEIKYU_ID").asString() != group) {
            firstOfGroup = true;
            group = field("SEIKYU_ID").asString();
        }
        if (line > m_rowsPerPage) {
            rep.page().end();
            F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            newPage();
            line = 0;
        }
        const int r = line * m_rowStep;
        // The date stands only on the first line of a group. A page break does not set the flag
        // again, so a group that runs on to the next page shows no date there. A null date also
        // uses up the flag, and the later lines of the group stay without one.
        if (firstOfGroup) {
            const QVariant day = field("HAKKO_DATE").value();
            if (!day.isNull()) rep.cell(QStringLiteral("**DATE"), 0, r).setValue(day.toDateTime().date());
            firstOfGroup = false;
        }
        const QString place = field("BASYO_NAME").asString();
        rep.cell(QStringLiteral("**GENBA"), 0, r)
            .setValue(field("SORT_ID").value().toInt() == 0
                          ? QStringLiteral(" No.") + field("SEIKYU_NO").asString() + QStringLiteral("　") + place
                          : QStringLiteral(" ") + place);
        const QVariant kind = field("NYUKIN_KUBUN").value();
        // A null kind is passed on as an empty variant rather than as an empty string.
        rep.cell(QStringLiteral("**SYUBETSU"), 0, r).setValue(kind.isNull() ? QVariant() : QVariant(kind.toString()));
        rep.cell(QStringLiteral("**KEI"), 0, r).setValue(number(field("SEIKYU")));
        rep.cell(QStringLiteral("**KESSAI"), 0, r).setValue(number(field("NYUKIN")));
        rep.cell(QStringLiteral("**ZANDAKA"), 0, r).setValue(number(field("ZANDAKA")));
        rep.cell(QStringLiteral("**BIKOU"), 0, r).setValue(field("BIKOU").asString());
        ++line;
        list.next();
    }
    rep.page().end();
}


// The plain form of RunTotalledList, without a total line: the ListReport supplies the dataset,
// the row writer and optional cells repeated on each page. An empty list still produces one page.
void TF_ap_seikyu::RunListReport(const ListReport &r)
{
    RunPages([&] {
        XlsReport &rep = report();
        const QString sheet = PrintName();
        auto newPage = [&] {
            rep.page().add(sheet, QStringLiteral("1"));
            if (r.pageCells) r.pageCells(rep);
        };
        newPage();
        ds::ClientDataSet &list = *r.list;
        int line = 0;
        list.first();
        while (!list.eof()) {
            if (line > m_rowsPerPage) {
                rep.page().end();
                F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
                line = 0;
                newPage();
            }
            r.rowCells(rep, list, line * m_rowStep);
            ++line;
            list.next();
        }
        rep.page().end();
    });
}

void TF_ap_seikyu::SEIKYUSYO_ATENA_PRINT()
{
    billing::SEIKYUSYO_ATENA_PRINT(*this, DM_db_seikyu->CDS_SEIKYU, DM_db_lookup->CDS_T_KAISYA);
}

// The layout lives in the billing function, which receives this object as well as the data. It
// gets the whole data module, while the ATENA function above needs only CDS_SEIKYU.
void TF_ap_seikyu::SEIKYUSYO_GOKEI_PRINT()
{
    billing::SEIKYUSYO_GOKEI_PRINT(*this, *DM_db_seikyu, DM_db_lookup->CDS_T_KAISYA);
}

void TF_ap_seikyu::SEIKYUSYO_MEISAI_PRINT()
{
    billing::SEIKYUSYO_MEISAI_PRINT(*this, *DM_db_seikyu, DM_db_lookup->CDS_T_KAISYA);
}

// rowOffset counts down from the named cell, so 0 is the cell itself. Throws when no preview is
// open.
void TF_ap_seikyu::WriteCell(const QString &name, int rowOffset, const QVariant &value)
{
    report().cell(name, 0, rowOffset).setValue(value);
}

void TF_ap_seikyu::WritePageNo(int pageNo) { report().cell(QStringLiteral("**PAGE_NO"), 0, 0).setValue(pageNo); }

bool TF_ap_seikyu::Run(const Call &call) { return RunWriter(call, F_ap_seikyu); }

void TF_ap_seikyu::WriteTimeText(const QString &name, int rowOffset, const QString &text)
{
    XlsCell cell = report().cell(name, 0, rowOffset);
    cell.setAttr(614, 23);
    cell.setValue(text);
}

// first must be true for the opening page of a run, as there is no page to end yet. Each later
// call ends the page before it and raises the page count.
void TF_ap_seikyu::BeginPage(const QString &layout, const QString &, bool first)
{
    XlsReport &rep = report();
    if (!first) {
        rep.page().end();
        F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
    }
    rep.page().add(layout, QStringLiteral("1"));
}

// Ends the last page, which no further BeginPage will do. For three pages, BeginPage ends two and
// this call the third.
void TF_ap_seikyu::EndPages() { report().page().end(); }

#include "moc_TF_ap_seikyu.cpp"
