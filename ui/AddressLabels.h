#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class XlsReport;
namespace ds { class ClientDataSet; }

// Address labels on a sheet of A4 label paper: one text box per label with
// the postal code (OCR-B), the address in two lines and the addressee. The
// sheet's layout is the current row of the label-sheet settings (T_LABEL).
// Lengths are kept in 1/10000 mm so that the positions are exact.
namespace AddressLabels {

constexpr qint64 Unit = 10000;   // fixed-point units per mm

struct Sheet {
    int columns = 0, rows = 0;
    qint64 width = 0, height = 0, gap = 0;   // W, H, M
    qint64 topMargin = 0, leftMargin = 0;
    int writeLeft = 0, writeTop = 0;         // inner margins, whole mm
    int fontSize = 10;
};
// Reads the current row of the label-sheet settings.
Sheet sheetOf(const ds::ClientDataSet &labels);
// A length in mm as fixed point, rounded to the nearest unit.
qint64 fixed(double mm);

// Page margins in whole mm.
struct Margins { int left = 0, right = 0, top = 0, bottom = 0; };
Margins pageMargins(const Sheet &s);

// The text box of the label at row r, column c (from 0), in mm from the
// top-left corner of the printable area.
struct Box { double left = 0, top = 0, width = 0, height = 0; };
Box boxAt(const Sheet &s, int r, int c);

// Why the layout cannot be printed ("" when it can): no column, no row, or
// an inner margin over half the label.
QString refusal(const Sheet &s);

// The five runs of a label (each ending in CR LF, an empty text as one space):
// postal code, address lines 1-4, address line 5, a spacer, the name line.
struct Run { QString text; QString font; double size; };
QList<Run> runs(const Sheet &s, const QString &yubin, const QString &address1to4, const QString &address5,
                const QString &nameLine);

// The rows a title prints and how its name line reads.
struct Source {
    ds::ClientDataSet *data = nullptr;
    std::function<QString(const ds::ClientDataSet &)> nameLine;
};
// "顧客登録", "顧客一覧" (client name, ideographic space, honorific),
// "請求先登録", "請求先一覧" (the billing addressee), the titles other areas
// registered; data is null for any other title.
Source sourceFor(const QString &title);
// A title of another area (the billing area's "請求書一覧").
void registerSource(const QString &title, std::function<Source()> source);

// Draws the labels onto a blank report: all rows (from the first, filling
// each page row by row) or the current row on every position of one page.
// Returns the number of pages.
int draw(XlsReport &rep, const Sheet &s, const Source &source, bool allRows);

// The label command: refuses a layout it cannot print (warning), builds the
// labels and shows them in the preview; a failure shows its message (error)
// and nothing is shown. The dataset's current row is kept.
void print(const QString &title, const ds::ClientDataSet &labels, bool allRows, QWidget *parent = nullptr);

}
