#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QFile;

namespace ds { class ClientDataSet; class Field; }

// What the CSV and Excel exports of the main window do with a grid, without
// any window: the cell texts, the limits, the CSV bytes and the .xlsx file.
namespace GridExport {

// A sheet receives at most 65,536 rows and 256 columns: a data grid's rows
// plus its title row, a string grid's rows with its own title rows.
constexpr int MaxDataRows = 65535;
constexpr int MaxStringGridRows = 65536;
constexpr int MaxColumns = 256;

// One column of a data grid as exported: its title caption (";" splits two
// title lines), the field it shows, and whether it is shown.
struct Column {
    QString title;
    QString fieldName;
    bool visible = true;
};

// A data grid (or two side by side over the same dataset): the dataset and
// its columns in grid order, hidden ones included.
struct DataGrid {
    ds::ClientDataSet *dataSet = nullptr;
    QList<Column> columns;
};

// Texts of a sheet or a file: rows of cells.
using Table = QList<QStringList>;

// A cell of a workbook: its text as the grid shows it and, for a number, a
// date or a time, the value Excel stores (a date as its serial number) with
// the Excel number format that shows it as the grid does.
struct SheetCell {
    QString text;
    std::optional<double> number;
    QString numberFormat;
};
using Sheet = QList<QList<SheetCell>>;

// --- Text (CSV) ---
// A title in the text file: every ";" removed.
QString csvTitle(const QString &caption);
// A value in the text file: the field's plain value (no display format or
// handler) with every CR LF pair and every "黑" removed.
QString csvValue(const ds::Field &field);
// A string-grid cell in the text file: CR LF pairs and commas removed.
QString csvStringCell(const QString &text);
// One line: every value in double quotes (a quote inside is doubled),
// separated by ",", ended by CR LF, in code page 932. Throws
// cp932::EncodeError for text the code page cannot hold.
QByteArray csvLine(const QStringList &values);

enum class WriteResult { Written, CannotCreate, WriteFailed };

// Writes the title line and one line per row of the dataset, moving it from
// its first row until past its last and back to its current row (controls
// disabled meanwhile).
// Nothing happens to the dataset when the file cannot be created.
WriteResult writeCsv(const QString &path, const DataGrid &grid);
// Writes every row of a string grid (title rows included), no title line.
WriteResult writeCsv(const QString &path, const Table &cells);

// --- Excel ---
// A title in the sheet: every ";" becomes a line feed.
QString excelTitle(const QString &caption);
// A cell of the sheet: numbers through the field's display format (four
// decimals at most, empty when null), values starting "黑黑" empty, a key
// column "<X>_ID" shown as the text of its "<X>_CD" field (its own value
// when the dataset has no such field), any other field its plain value.
QString excelValue(const ds::Field &field);

// The warning that refuses a grid too large for a sheet, empty when it fits.
// "表示している行数が多すぎます。" / "表示している列数が多すぎます。"
QString dataGridRefusal(int recordCount, int columnCount);
QString stringGridRefusal(int rowCount, int columnCount);

// Title row and one row per record (the dataset moved from its first row
// until past its last and back to its current row, controls disabled meanwhile). visibleOnly keeps only
// the shown columns, in grid order.
Table excelTable(const DataGrid &grid, bool visibleOnly = false);
// The same rows as typed cells: numbers and dates as values, so that sums work
// in the workbook.
Sheet excelSheet(const DataGrid &grid, bool visibleOnly = false);
// A field's cell; the Excel format of a display format ("," thousands, "nn"
// minutes, "ddd" the weekday).
SheetCell excelCell(const ds::Field &field);
QString excelNumberFormat(const QString &displayFormat, bool dateTime);
// Every cell text of a string grid (a model holding its title rows as rows).
Table stringGridCells(const QAbstractItemModel &model);
// The same for the sheet: CR LF pairs turned into line feeds.
Table stringGridTable(const QAbstractItemModel &model);

// Writes the cells as text into the sheet "Sheet1" of a new workbook, each
// column as wide as its longest line of text, cells of several lines wrapped.
// False with the reason in error when it cannot.
bool writeXlsx(const QString &path, const Table &cells, QString *error = nullptr);
// The same with typed cells: values with their number formats, texts as text.
bool writeXlsx(const QString &path, const Sheet &cells, QString *error = nullptr);
// Width of a column in Excel's character units for the given texts.
double columnWidth(const QStringList &texts);

}
