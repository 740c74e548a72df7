#pragma once
// Small writers of the list reports' cells.
#include "core/dataset/ClientDataSet.h"
#include "platform/xlsreport/XlsReport.h"

namespace reportcells {

inline QString textOf(const ds::ClientDataSet &d, const char *field)
{
    return d.fieldByName(QString::fromLatin1(field)).asString();
}

// A cell of the line: the field's text, empty for null.
inline void text(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    rep.cell(QString::fromLatin1(cell), 0, offset).setValue(textOf(d, field));
}

// A cell of the line given a date value; left as the template has it when null.
inline void date(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    if (!f.isNull()) rep.cell(QString::fromLatin1(cell), 0, offset).setValue(f.asDateTime());
}

// A cell of the line given a number; left as the template has it when null.
inline void number(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    if (!f.isNull()) rep.cell(QString::fromLatin1(cell), 0, offset).setValue(f.value().toDouble());
}

}
