#pragma once
#include "platform/xlsreport/XlsReport.h"

#include <QString>
#include <functional>

namespace ds { class ClientDataSet; }

// The list paging of the report writers on the preview's report: a page of
// sheet with its page cells, then the list from its first row, one line
// each at row offset line × lineStep; before a line whose number exceeds
// pageRows the page ends, the preview counts one more page and a new page
// starts with its page cells (so a page holds pageRows + 1 lines).
namespace ListPaging {

struct Pages {
    QString sheet;
    ds::ClientDataSet *list = nullptr;
    int pageRows = 0;
    int lineStep = 1;
    std::function<void(XlsReport &rep)> pageCells;
    std::function<void(XlsReport &rep, ds::ClientDataSet &list, int rowOffset)> rowCells;
    // The totals line after the last line (runClosed only; optional).
    std::function<void(XlsReport &rep, int rowOffset)> closing;
};

// The last page is left open and the list at its end. Returns the line
// number after the last line.
int run(const Pages &pages);
// As run, then the closing line, on a page of its own when the last page is
// full, and the last page ended.
void runClosed(const Pages &pages);

}
