#pragma once
#include <QString>

class XlsReport;
namespace ds { class ClientDataSet; }

// Cells of one line of a list report, written at a row offset.
namespace ReportCells {

// The field's text, empty for null.
QString textOf(const ds::ClientDataSet &d, const char *field);
// The field's text into the cell.
void text(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset);
// The field's date and time as a date value; left as the template has it when null.
void date(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset);
// The same with the time of day dropped.
void datePart(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset);
// A whole number; left as the template has it when null, or nullAs when given.
void number(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset,
            const int *nullAs = nullptr);

}
