#pragma once
// The paging of a list report on the preview's report: a page holds the lines
// at offsets 0 to rowMax (rowMax + 1 lines), a new page starts before a line
// that would pass it, and the closing line follows the last one, on a page of
// its own when the last page is full.
#include "platform/xlsreport/XlsReport.h"

#include <QString>
#include <functional>

class TF_preview_vb;
namespace ds { class ClientDataSet; }

namespace ListPages {

struct Lines {
    ds::ClientDataSet *rows = nullptr;
    int rowMax = 0;
    int rowStep = 1;
    // Cells at offset 0 of every page.
    std::function<void(XlsReport &rep)> header;
    // The cells of the current row at its row offset.
    std::function<void(XlsReport &rep, ds::ClientDataSet &rows, int rowOffset)> record;
    // The totals line at the row offset after the last line (optional).
    std::function<void(XlsReport &rep, int rowOffset)> closing;
};

// Pages of sheet in preview's report over rows from their first, each new
// page counted on the preview; the last page is ended.
void write(TF_preview_vb &preview, const QString &sheet, const Lines &lines);

}
