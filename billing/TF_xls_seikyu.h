#pragma once
#include "InvoiceOutput.h"

#include "platform/xlsreport/XlsWorkbook.h"
#include "reports/ReportWriter.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QFileDialog;

// Writer of invoice workbooks (F_xls_seikyu): never shown, it hosts the
// workbook Xls1, the save dialog and the state the invoice sheet writers
// share. A_PRE_SYORI opens the workbook over the invoice template (nothing is
// written yet), A_AFTER_SYORI closes it, which writes the file.
//
// As an InvoiceOutput it writes the cells of Xls1's active sheet.
class TF_xls_seikyu : public QObject, public InvoiceOutput {
    Q_OBJECT
public:
    // The print folder of options (tests give theirs).
    explicit TF_xls_seikyu(const ReportOptions &options = ReportOptions::current(), QObject *parent = nullptr);
    ~TF_xls_seikyu() override;

    XlsWorkbook Xls1;
    // "Excelファイルの作成": .xlsx, overwrite asked, resizable.
    QFileDialog *SaveDialog1;

    void SetPrintName(const QString &v) { m_printName = v; }
    void SetFileName(const QString &v) { m_outputFileName = v; }
    void SetTemplatePath(const QString &v) { m_templatePath = v; }
    void SetPageNo(int n) override { m_pageNo = n; }
    void SetRowStep(int n) override { m_rowStep = n; }
    void SetRowsPerPage(int n) override { m_rowsPerPage = n; }
    QString PrintName() const { return m_printName; }
    QString OutputFileName() const { return m_outputFileName; }
    QString TemplatePath() const { return m_templatePath; }
    int PageNo() const override { return m_pageNo; }
    int RowStep() const override { return m_rowStep; }
    int RowsPerPage() const override { return m_rowsPerPage; }

    // The folder of the templates (print/ beside the program).
    QString PrintFolder;

    QAction *A_PRE_SYORI, *A_AFTER_SYORI, *A_SEIKYUSYO;

    // "請求書": the template by the open invoice's S_SYOKEI_HIKAZEI (empty
    // counts as 0), then OpenWorkbook. Errors pass on.
    void A_PRE_SYORIExecute();
    // CloseWorkbook, which writes the file. Errors pass on.
    void A_AFTER_SYORIExecute();
    // The whole workbook of the open invoice: page 1, A_PRE_SYORI, only the
    // two chosen layout sheets kept, the sheets by P_OPTION1, the layout
    // sheets removed, A_AFTER_SYORI. Errors pass on (no file is written).
    void A_SEIKYUSYOExecute();

    // The invoice header block on the active sheet.
    void SEIKYUSYO_ATENA_PRINT();
    // The summary sheet and the detail statement of the open invoice.
    void SEIKYUSYO_GOKEI_PRINT();
    void SEIKYUSYO_MEISAI_PRINT();

    // InvoiceOutput: cells of the active sheet.
    void WriteCell(const QString &name, int rowOffset, const QVariant &value) override;
    void WritePageNo(int pageNo) override;
    void WriteTimeText(const QString &name, int rowOffset, const QString &text) override;
    void BeginPage(const QString &layout, const QString &sheetName, bool first) override;
    void EndPages() override;

private:
    QString m_printName;
    QString m_outputFileName;
    QString m_templatePath;
    int m_pageNo = 0;
    int m_rowStep = 0;
    int m_rowsPerPage = 0;
};

extern QPointer<TF_xls_seikyu> F_xls_seikyu;
