#pragma once
#include "InvoiceOutput.h"

#include "platform/xlsreport/XlsReport.h"
#include "reports/ReportWriter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
namespace ds { class ClientDataSet; }

// Report writer of the billing area (F_ap_seikyu): never shown, it hosts the
// billing report actions. A billing window prints through Run, ReportWriter's
// protocol (key remembered, the dataset's controls frozen, hourglass, writer
// created and named, action run, writer freed, key located again, an error
// of the action shown in an error box):
//
//     TF_ap_seikyu::Run({.printName = QStringLiteral("入金一覧表"),
//                        .action = &TF_ap_seikyu::A_NYUKINExecute,
//                        .dataset = &DM_db_seikyu->CDS_Q_NYUKIN,
//                        .keyFields = {QStringLiteral("NYUKIN_ID")}});
//
// Each report action runs A_PRE_SYORI (template, lines per page, preview title
// and paper text by the print name, the report begun in F_preview_vb's
// XlsReport1), fills pages and ends with A_AFTER_SYORI (the engine's page
// count, the display options, the modal preview, the preview freed). An error
// while the pages are built discards the preview and passes on.
//
// As an InvoiceOutput it writes the cells of the preview's current page.
class TF_ap_seikyu : public ReportWriter, public InvoiceOutput {
    Q_OBJECT
public:
    explicit TF_ap_seikyu(const ReportOptions &options = ReportOptions::current(), QObject *parent = nullptr);
    ~TF_ap_seikyu() override;

    void SetTemplatePath(const QString &v) { m_templatePath = v; }
    void SetRowStep(int n) override { m_rowStep = n; }
    void SetRowsPerPage(int n) override { m_rowsPerPage = n; }
    void SetPageNo(int n) override { m_pageNo = n; }
    QString TemplatePath() const { return m_templatePath; }
    int RowStep() const override { return m_rowStep; }
    int RowsPerPage() const override { return m_rowsPerPage; }
    int PageNo() const override { return m_pageNo; }

    // One row of the print-name table: template base name in the print
    // folder, lines per page and rows per line (0: not set here), paper text.
    struct PrintRow {
        QString printName;
        QString templateFile;
        int rowsPerPage = 0;
        int rowStep = 0;
        QString paper;
    };
    static const QList<PrintRow> &PrintTable();
    // The template file of "請求書": seikyusyo_hi.xlsx when the open
    // invoice's S_SYOKEI_HIKAZEI is not 0, else seikyusyo.xlsx (a closed
    // invoice reads 0).
    static QString InvoiceTemplateFile();

    QAction *A_PRE_SYORI, *A_AFTER_SYORI;
    QAction *A_SEIKYU, *A_NYUKIN, *A_NYUKIN_YOTEI, *A_URIAGETYO, *A_SEIKYU_NYUKIN;
    QAction *A_SEIKYUSYO, *A_SEIKYUSYO_IKKATSU, *A_SEIKYU_SEARCH;

    void A_PRE_SYORIExecute() override;
    void A_AFTER_SYORIExecute() override;
    // The open invoice: PageNo 1, A_PRE_SYORI, the sheets by P_OPTION1,
    // A_AFTER_SYORI. An error discards the preview and passes on.
    void A_SEIKYUSYOExecute();
    // The marked rows ("●" in CHOICE) of CDS_SEIKYU_PRINT into one preview,
    // under TF_progress ("プレビュー作成中", a step per row, cancel tested
    // before each row): each invoice opened, PageNo 1, its sheets on its own
    // template. A cancel or an error still shows the pages written.
    void A_SEIKYUSYO_IKKATSUExecute();
    // "入金一覧表" over CDS_Q_NYUKIN in its order, the total on the line after.
    void A_NYUKINExecute();
    // "請求一覧表" over the invoice list CDS_Q_SEIKYU, PeriodText in "**DATE"
    // on every page, a blank line, then the total.
    void A_SEIKYUExecute();
    // "請求書検索" over CDS_SEIKYU_SEARCH in its order: the same lines, no header.
    void A_SEIKYU_SEARCHExecute();
    // "請求入金一覧表" over the receivables CDS_MISYU, PeriodText in "**DATE",
    // the totals on the line after the last row.
    void A_SEIKYU_NYUKINExecute();
    // PeriodText, the calling window's period label, is written into "**DATE".
    // "売上帳" of CDS_URIAGETYO in its order: CustomerText in "**CUST_NAME"
    // on every page, 44 lines a page, a group's date (rows of one SEIKYU_ID)
    // on its first line only, never repeated after a page break.
    void A_URIAGETYOExecute();
    void URIAGETYO_PRINT(const QString &customer);
    // The ledger's client code and name joined by a blank.
    QString CustomerText;
    // "入金予定一覧表" of CDS_NYUKIN_YOTEI in its order: PageTitles (";"
    // removed) in "**TITLE1".."**TITLE9" on every page, 48 lines a page,
    // "合　計" and the nine sums on the line after the last row.
    void A_NYUKIN_YOTEIExecute();
    QStringList PageTitles;

    // A list with one total line: a header on every page (when given), a
    // line per row, optionally a blank line, then the total line (its
    // caption cell looked 22 first). A page break is tested before each row
    // and once before the total.
    struct TotalledList {
        ds::ClientDataSet *list = nullptr;
        std::function<void(XlsReport &rep)> header;
        std::function<void(XlsReport &rep, ds::ClientDataSet &list, int rowOffset)> rowCells;
        bool blankBeforeTotal = false;
        bool captionLook = true;   // the caption cell takes the look 22
        QString captionCell, caption;
        QList<QPair<QString, QString>> totals;   // cell, aggregate field
    };
    void RunTotalledList(const TotalledList &report);
    // The sheets of the open invoice by its P_OPTION1: "RB1" summary, "RB2"
    // summary then detail, anything else detail.
    void writeInvoiceSheets();

    // A list report: A_PRE_SYORI, a page from the sheet named after the print
    // name with pageCells at offset 0, one line per row of list from its
    // first (rowCells at row offset line × RowStep; a new page, with
    // pageCells again, before a line whose index would pass RowsPerPage),
    // then A_AFTER_SYORI.
    struct ListReport {
        ds::ClientDataSet *list = nullptr;
        std::function<void(XlsReport &rep)> pageCells;
        std::function<void(XlsReport &rep, ds::ClientDataSet &list, int rowOffset)> rowCells;
    };
    void RunListReport(const ListReport &report);

    // The invoice header block on the preview's current page.
    void SEIKYUSYO_ATENA_PRINT();
    // The summary sheet and the detail statement of the open invoice.
    void SEIKYUSYO_GOKEI_PRINT();
    void SEIKYUSYO_MEISAI_PRINT();

    // InvoiceOutput: cells of the preview's current page.
    void WriteCell(const QString &name, int rowOffset, const QVariant &value) override;
    void WritePageNo(int pageNo) override;
    void WriteTimeText(const QString &name, int rowOffset, const QString &text) override;
    void BeginPage(const QString &layout, const QString &sheetName, bool first) override;
    void EndPages() override;

    // The calling protocol (ReportWriter): a writer in F_ap_seikyu while it
    // runs. False when the action raised (its message shown as an error).
    using Call = PrintCall<TF_ap_seikyu>;
    static bool Run(const Call &call);

private:
    QAction *addAction(const QString &name, const QString &caption);
    XlsReport &report();

    QString m_templatePath;
    int m_rowStep = 0;
    int m_rowsPerPage = 0;
    int m_pageNo = 0;
};

extern QPointer<TF_ap_seikyu> F_ap_seikyu;
