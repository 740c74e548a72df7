/*
 * Writes a dataset as report pages in a single pass, with one counter, n, that is both the line
 * number on the page and the source of the row offset.
 */
#include "ListPages.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/TF_preview_vb.h"

namespace ListPages {

void write(TF_preview_vb &preview, const QString &sheet, const Lines &lines)
{
    XlsReport &rep = preview.XlsReport1;
    const QString copyMode = QStringLiteral("1");
    rep.page().add(sheet, copyMode);
    if (lines.header) lines.header(rep);
    int n = 0;
    auto newPageIfFull = [&] {
        if (n <= lines.rowMax) return;
        rep.page().end();
        preview.SetPageCount(preview.PageCount() + 1);
        rep.page().add(sheet, copyMode);
        if (lines.header) lines.header(rep);
        n = 0;
    };
    ds::ClientDataSet &rows = *lines.rows;
    for (rows.first(); !rows.eof(); rows.next()) {
        newPageIfFull();
        lines.record(rep, rows, n * lines.rowStep);
        ++n;
    }
    if (lines.closing) {
        newPageIfFull();
        lines.closing(rep, n * lines.rowStep);
    }
    rep.page().end();
}

}
