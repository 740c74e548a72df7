#pragma once
#include <QString>
#include <QVariant>

// The invoice page being written: a report page of the preview (TF_ap_seikyu)
// or a sheet of the invoice workbook (TF_xls_seikyu). The invoice sheet
// writers are written once over it; the two outputs differ only where the
// methods below say.
class InvoiceOutput {
public:
    virtual ~InvoiceOutput() = default;

    // The value into the cell marked name (such as "**SEIKYU_NO") on the
    // current page, column offset 0, at the row offset. A page without the
    // mark raises xls::XlsError.
    virtual void WriteCell(const QString &name, int rowOffset, const QVariant &value) = 0;
    // "**PAGE_NO": an integer on the report, decimal text on the workbook.
    virtual void WritePageNo(int pageNo) = 0;

    // A time text right-aligned like the numbers of its column (look preset
    // 23: set before the value on the report, after it on the workbook).
    virtual void WriteTimeText(const QString &name, int rowOffset, const QString &text) = 0;

    // Starts a page as a copy of the layout sheet: a new report page (after
    // ending the current one and counting it in the preview unless first),
    // or a copy of the layout appended to the workbook as sheetName and made
    // active.
    virtual void BeginPage(const QString &layout, const QString &sheetName, bool first) = 0;
    // After the last line: the report ends its page; the workbook does nothing.
    virtual void EndPages() = 0;

    // The page number the header block prints on the next page, and its setter.
    virtual int PageNo() const = 0;
    virtual void SetPageNo(int n) = 0;
    // The largest line index of a page, and template rows per line.
    virtual int RowsPerPage() const = 0;
    virtual void SetRowsPerPage(int n) = 0;
    virtual int RowStep() const = 0;
    virtual void SetRowStep(int n) = 0;
};
