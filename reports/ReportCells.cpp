/*
 * Copies fields of a dataset's current row into report cells, named by cell and shifted down by
 * offset rows. The caller positions the dataset; nothing here moves it.
 */
#include "ReportCells.h"

#include "core/dataset/ClientDataSet.h"
#include "platform/xlsreport/XlsReport.h"

namespace ReportCells {

namespace {
// Latin-1 is enough because the cell and field names are plain ASCII.
QString L(const char *s) { return QString::fromLatin1(s); }
}

QString textOf(const ds::ClientDataSet &d, const char *field) { return d.fieldByName(L(field)).asString(); }

void text(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    rep.cell(L(cell), 0, offset).setValue(textOf(d, field));
}

void date(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    const ds::Field &f = d.fieldByName(L(field));
    if (!f.isNull()) rep.cell(L(cell), 0, offset).setValue(f.asDateTime());
}

void datePart(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    const ds::Field &f = d.fieldByName(L(field));
    // Midnight is set explicitly so that the cell receives a date-time without the field's hours.
    if (!f.isNull()) rep.cell(L(cell), 0, offset).setValue(QDateTime(f.asDateTime().date(), QTime(0, 0)));
}

void number(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset,
            const int *nullAs)
{
    const ds::Field &f = d.fieldByName(L(field));
    // A null field with nullAs pointing to 0 writes 0; without nullAs the cell is not touched.
    if (!f.isNull()) rep.cell(L(cell), 0, offset).setValue(int(f.asInteger()));
    else if (nullAs) rep.cell(L(cell), 0, offset).setValue(*nullAs);
}

}
