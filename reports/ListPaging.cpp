#include "ListPaging.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/TF_preview_vb.h"

namespace ListPaging {

int run(const Pages &p)
{
    XlsReport &rep = F_preview_vb->XlsReport1;
    auto newPage = [&] {
        rep.page().add(p.sheet, QStringLiteral("1"));
        if (p.pageCells) p.pageCells(rep);
    };
    newPage();
    ds::ClientDataSet &list = *p.list;
    int line = 0;
    for (list.first(); !list.eof(); list.next()) {
        if (line > p.pageRows) {
            rep.page().end();
            F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            line = 0;
            newPage();
        }
        p.rowCells(rep, list, line * p.lineStep);
        ++line;
    }
    return line;
}

}
