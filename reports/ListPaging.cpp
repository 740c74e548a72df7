/*
 * Pages a list through the global preview F_preview_vb, which has to exist beforehand. run()
 * leaves its last page open so that runClosed(), or another caller, can still add lines to it
 * before ending it.
 */
#include "ListPaging.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/TF_preview_vb.h"

namespace ListPaging {

namespace {

void newPage(const Pages &p, XlsReport &rep)
{
    rep.page().add(p.sheet, QStringLiteral("1"));
    if (p.pageCells) p.pageCells(rep);
}

// Ends a full page and starts the next; the line number on the page.
int nextLine(const Pages &p, XlsReport &rep, int line)
{
    if (line <= p.pageRows) return line;
    rep.page().end();
    F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
    newPage(p, rep);
    return 0;
}

}

int run(const Pages &p)
{
    XlsReport &rep = F_preview_vb->XlsReport1;
    newPage(p, rep);
    ds::ClientDataSet &list = *p.list;
    int line = 0;
    for (list.first(); !list.eof(); list.next()) {
        line = nextLine(p, rep, line);
        p.rowCells(rep, list, line * p.lineStep);
        ++line;
    }
    return line;
}

void runClosed(const Pages &p)
{
    XlsReport &rep = F_preview_vb->XlsReport1;
    int line = run(p);
    if (p.closing) {
        line = nextLine(p, rep, line);
        p.closing(rep, line * p.lineStep);
    }
    rep.page().end();
}

}
