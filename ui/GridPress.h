#pragma once
class QString;
class QWidget;
class TMultiTitleRxDBGrid;

// A press on a grid's cells lands on the line under the pointer as the clerk
// saw it, whatever writing the open cell and leaving the line being edited
// do to the lines (a line dropped, sorted again, grown or shrunk, the grid
// scrolled): the record under the pointer is taken at the press, before the
// cell being left is written; then the view goes to that record, in the
// column pressed. When the record itself went, the line that took its place
// becomes current and no editor opens; the double click after such a press
// edits the line it went to, never the one now under the pointer.
namespace GridPress {

// Every TMultiTitleRxDBGrid does it (its constructor calls this).
void install(TMultiTitleRxDBGrid *grid);

// Writes a cell editor's text through the grid's delegate; false when the
// model refused it. The refusal's message is said after the write (never
// while the view holds the editor), then the editor, open with the text,
// gets the focus back.
bool writeCell(TMultiTitleRxDBGrid *grid, QWidget *editor);
// True while a cell of the grid is being written.
bool writing(const TMultiTitleRxDBGrid *grid);
// An editor that lost the focus to a press on the grid: written by the press
// once the line under the pointer is known (false: no such loss).
bool deferWrite(TMultiTitleRxDBGrid *grid, QWidget *editor);
// A refusal said while a cell is written waits for the end of the write
// (true: kept until then).
bool holdRefusal(TMultiTitleRxDBGrid *grid, const QString &message);

}
