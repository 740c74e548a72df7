#pragma once
#include "core/dataset/ClientDataSet.h"
#include "platform/xlsreport/XlsReport.h"

// Cells of the master-area reports written from a field of the current row.
namespace ReportCells {

inline QString textOf(const ds::ClientDataSet &d, const char *field)
{
    return d.fieldByName(QString::fromLatin1(field)).asString();
}

// The field's text, empty for null.
inline void text(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    rep.cell(QString::fromLatin1(cell), 0, offset).setValue(textOf(d, field));
}

// A text of several lines on one list line: CR LF pairs removed.
inline void joined(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    rep.cell(QString::fromLatin1(cell), 0, offset).setValue(textOf(d, field).remove(QStringLiteral("\r\n")));
}

// The field's date value; the cell left as the template has it for null.
inline void date(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    if (!f.isNull()) rep.cell(QString::fromLatin1(cell), 0, offset).setValue(f.asDateTime());
}

// The same with the time of day dropped.
inline void datePart(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    if (!f.isNull()) rep.cell(QString::fromLatin1(cell), 0, offset).setValue(QDateTime(f.asDateTime().date(), QTime(0, 0)));
}

// A number; the cell left as the template has it for null.
inline void number(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    if (!f.isNull()) rep.cell(QString::fromLatin1(cell), 0, offset).setValue(f.value().toDouble());
}

// A whole number; the cell left as the template has it for null, or nullAs when given.
inline void whole(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset,
                  const int *nullAs = nullptr)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    if (!f.isNull()) rep.cell(QString::fromLatin1(cell), 0, offset).setValue(int(f.asInteger()));
    else if (nullAs) rep.cell(QString::fromLatin1(cell), 0, offset).setValue(*nullAs);
}

}
