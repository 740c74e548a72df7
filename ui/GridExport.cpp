/*
 * Turns grids into export texts and writes them as a code-page-932 CSV file or, through
 * libxlsxwriter, as an .xlsx workbook. A data grid is read by walking its dataset, a string grid
 * cell by cell from its model. CSV lines go out while the dataset moves, whereas a workbook is
 * first built in memory as a Sheet whose cells carry a text and, for numbers and dates, a value
 * with its Excel format. Titles and values are matched by position, so both must come from the
 * same column filter. The writers don't test the size limits; the refusal functions are separate
 * calls.
 */
#include "GridExport.h"

#include "core/dataset/AmountRange.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DisplayFormat.h"
#include "core/text/Cp932.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <cmath>

namespace GridExport {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kKuro(0x9ED1);   // "黑", code-page-932 FC4B

// Moves the dataset through its rows with its controls disabled, then back
// to the row that was current.
template <class F> void eachRow(ds::ClientDataSet &d, F &&row)
{
    // Held as a local so that the controls come back on every way out, an exception from row()
    // included.
    const ds::ControlsFrozen frozen(d);
    const int current = d.recNo();
    d.first();
    while (!d.eof()) {
        row();
        d.next();
    }
    // Without a current row to begin with there is none to return to, and the dataset stays past
    // its last row.
    if (current > 0) {
        d.first();
        d.moveTo(current);
    }
}

// The fields in column order. A field that isn't found keeps its place as a null entry, so that
// later values stay under their own titles; callers must test each pointer.
QList<ds::Field *> fieldsOf(const DataGrid &grid, bool visibleOnly)
{
    QList<ds::Field *> out;
    for (const Column &c : grid.columns)
        if (!visibleOnly || c.visible) out << grid.dataSet->findField(c.fieldName);
    return out;
}

// A held amount: "###" in every export, as on the screen.
bool isHeldAmount(const ds::Field &field) { return ds::amount::isHeld(field); }

// Appends one quoted value to a line.
void appendQuoted(QString &line, const QString &value)
{
    // Doubling the inner quotes keeps the value one CSV field: a"b is written as "a""b".
    line += u'"';
    if (value.contains(u'"')) {
        QString v = value;
        v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        line += v;
    } else {
        line += value;
    }
    line += u'"';
}

// A text file written line by line, with a failure that sticks: after the first one, write() does
// nothing and close() also returns false. create() must have succeeded before the first write.
class LineFile {
public:
    explicit LineFile(const QString &path) : m_file(path) {}
    bool create() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    // False once anything failed.
    bool write(const QStringList &values)
    {
        if (m_failed) return false;
        try {
            // The whole line is encoded before any of it is written, so a line the code page
            // cannot hold leaves no partial text in the file.
            m_failed = m_file.write(csvLine(values)) < 0;
        } catch (const cp932::EncodeError &) {
            m_failed = true;
        }
        return !m_failed;
    }
    bool close()
    {
        // QFile buffers its output, so an error such as a full disk may show up no earlier than
        // this flush.
        if (!m_file.flush()) m_failed = true;
        m_file.close();
        return !m_failed;
    }

private:
    QFile m_file;
    bool m_failed = false;
};

}

QString csvTitle(const QString &caption)
{
    QString t = caption;
    t.remove(u';');
    return t;
}

QString csvValue(const ds::Field &field)
{
    if (isHeldAmount(field)) return ds::amount::notFitting();
    QString v = field.asString();
    // Only whole CR LF pairs go; a lone CR or LF stays inside the quotes.
    if (v.contains(u'\r')) v.remove(kCrLf);
    // Removed wherever it stands, unlike in excelValue: "黑黑12" gives "12" here but an empty cell
    // in the sheet.
    v.remove(kKuro);
    return v;
}

QString csvStringCell(const QString &text)
{
    QString v = text;
    // Commas go even though csvLine quotes the value: "1,234" is written as "1234".
    v.remove(kCrLf);
    v.remove(u',');
    return v;
}

QByteArray csvLine(const QStringList &values)
{
    QString line;
    line.reserve(64 * int(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        if (i) line += u',';
        appendQuoted(line, values.at(i));
    }
    line += kCrLf;
    // May throw for characters outside the code page; LineFile::write turns that into a failed
    // write.
    return cp932::encode(line);
}

WriteResult writeCsv(const QString &path, const DataGrid &grid)
{
    LineFile file(path);
    if (!file.create()) return WriteResult::CannotCreate;
    QStringList titles;
    for (const Column &c : grid.columns) titles << csvTitle(c.title);
    bool ok = file.write(titles);
    if (ok) {
        // Hidden columns are included, as in the title line above.
        const QList<ds::Field *> fields = fieldsOf(grid, false);
        QStringList values;
        try {
            eachRow(*grid.dataSet, [&] {
                // After a failed write the remaining rows are still walked but not read, so that
                // eachRow gets to put the dataset back on its row.
                if (!ok) return;
                values.clear();
                for (ds::Field *f : fields) values << (f ? csvValue(*f) : QString());
                ok = file.write(values);
            });
        } catch (const std::exception &) {
            // Errors from reading fields or moving the dataset end here; encoding errors were
            // already handled by LineFile.
            ok = false;
        }
    }
    // close() stands first so that it runs even when ok is already false.
    ok = file.close() && ok;
    return ok ? WriteResult::Written : WriteResult::WriteFailed;
}

WriteResult writeCsv(const QString &path, const Table &cells)
{
    LineFile file(path);
    if (!file.create()) return WriteResult::CannotCreate;
    bool ok = true;
    QStringList values;
    for (const QStringList &row : cells) {
        values.clear();
        for (const QString &c : row) values << csvStringCell(c);
        if (!(ok = file.write(values))) break;
    }
    ok = file.close() && ok;
    return ok ? WriteResult::Written : WriteResult::WriteFailed;
}

QString excelTitle(const QString &caption)
{
    QString t = caption;
    t.replace(u';', u'\n');
    return t;
}

QString excelValue(const ds::Field &field)
{
    if (isHeldAmount(field)) return ds::amount::notFitting();
    if (field.type() == ds::FieldType::Float) {
        // Tested before the number is read, so that a null shows as a blank and not as a zero.
        if (field.isNull()) return {};
        // As a fixed-point amount of four decimals.
        const double v = std::round(field.asFloat() * 10000.0) / 10000.0;
        const QString fmt = field.displayFormat();
        if (fmt.isEmpty()) return QString::number(v, 'g', 15);
        return ds::formatFloat(fmt, v);
    }
    const QString plain = field.asString();
    // The marker blanks the cell when it fills the first two characters; a single one is left in
    // the text.
    if (plain.size() >= 2 && plain.at(0) == kKuro && plain.at(1) == kKuro) return {};
    if (field.name().endsWith(QStringLiteral("_ID"))) {
        QString code = field.name();
        // For example, "DEPT_ID" looks up "DEPT_CD" in the same dataset; if that is not there, the
        // key's own value is returned below.
        code.replace(QStringLiteral("_ID"), QStringLiteral("_CD"));
        if (ds::Field *cd = field.dataSet().findField(code)) return cd->asString();
    }
    return plain;
}

QString dataGridRefusal(int recordCount, int columnCount)
{
    // One row is left for the titles: 65,535 records pass and 65,536 are refused. Rows are tested
    // before columns, so a grid too large both ways gets the row message.
    if (recordCount > MaxDataRows) return QStringLiteral("表示している行数が多すぎます。");
    if (columnCount > MaxColumns) return QStringLiteral("表示している列数が多すぎます。");
    return {};
}

QString stringGridRefusal(int rowCount, int columnCount)
{
    // A string grid counts its titles as rows, so it may have one row more. The row count is
    // mapped to a value that surely fails or surely passes the other check: 65,536 rows become 0,
    // and 65,537 become MaxDataRows + 1.
    return dataGridRefusal(rowCount > MaxStringGridRows ? MaxDataRows + 1 : 0, columnCount);
}

Table excelTable(const DataGrid &grid, bool visibleOnly)
{
    Table table;
    for (const QList<SheetCell> &row : excelSheet(grid, visibleOnly)) {
        QStringList texts;
        texts.reserve(row.size());
        for (const SheetCell &c : row) texts << c.text;
        table << texts;
    }
    return table;
}

Sheet excelSheet(const DataGrid &grid, bool visibleOnly)
{
    Sheet sheet;
    QList<SheetCell> titles;
    for (const Column &c : grid.columns)
        if (!visibleOnly || c.visible) titles << SheetCell{excelTitle(c.title), std::nullopt, {}};
    sheet.reserve(grid.dataSet->recordCount() + 1);
    sheet << titles;
    const QList<ds::Field *> fields = fieldsOf(grid, visibleOnly);
    eachRow(*grid.dataSet, [&] {
        QList<SheetCell> row;
        row.reserve(fields.size());
        // A missing field becomes an empty cell, which keeps the columns to its right in place.
        for (ds::Field *f : fields) row << (f ? excelCell(*f) : SheetCell{});
        sheet << row;
    });
    return sheet;
}

QString excelNumberFormat(const QString &displayFormat, bool dateTime)
{
    if (dateTime) {
        // Delphi's "nn" is the minute, "ddd" the weekday (Excel's "aaa" in Japanese).
        QString f = displayFormat;
        f.replace(QStringLiteral("nn"), QStringLiteral("mm"));
        // The longer run must go first: replacing "ddd" first would turn "dddd" into "aaad". The
        // "mm" made from "nn" is read by Excel as minutes because it stands beside the hours or
        // seconds.
        f.replace(QStringLiteral("dddd"), QStringLiteral("aaaa"));
        f.replace(QStringLiteral("ddd"), QStringLiteral("aaa"));
        return f;
    }
    if (displayFormat.isEmpty()) return QStringLiteral("General");
    // A comma anywhere in a section groups the thousands.
    QStringList sections = displayFormat.split(u';');
    for (QString &s : sections) {
        // Each section is treated on its own: ",0.00;-,0.00" loses its commas and gets "#,##"
        // before the first digit placeholder, giving "#,##0.00;-#,##0.00". A section already
        // holding "#,##" stays as it is.
        if (!s.contains(u',') || s.contains(QStringLiteral("#,##"))) continue;
        s.remove(u',');
        const qsizetype digit = s.indexOf(QRegularExpression(QStringLiteral("[0#]")));
        if (digit >= 0) s.insert(digit, QStringLiteral("#,##"));
    }
    return sections.join(u';');
}

SheetCell excelCell(const ds::Field &field)
{
    SheetCell cell{excelValue(field), std::nullopt, {}};
    // These stay text cells; a held amount must keep its "###" and not reveal the number behind
    // it.
    if (field.isNull() || cell.text.isEmpty() || isHeldAmount(field)) return cell;
    const bool lookedUp = field.name().endsWith(QStringLiteral("_ID"));
    switch (field.type()) {
    case ds::FieldType::Integer:
    case ds::FieldType::Float: {
        // A key column shows the text found by excelValue, so the key's number must not be stored
        // in its place.
        if (lookedUp) break;
        // The same rounding as in excelValue, so that the stored value agrees with the text.
        const double v = std::round(field.asFloat() * 10000.0) / 10000.0;
        // The format is then fitted to the value: with "0.##", 5 gets "0" while 5.25 keeps "0.##".
        QString format = excelNumberFormat(field.displayFormat(), false);
        // Optional decimals ("0.##") of a whole number would leave a bare point in Excel.
        if (v == std::trunc(v)) format.replace(QRegularExpression(QStringLiteral("\\.#+")), QString());
        cell.number = v;
        cell.numberFormat = format;
        break;
    }
    case ds::FieldType::DateTime:
    case ds::FieldType::Date:
    case ds::FieldType::Time: {
        const QDateTime at = field.type() == ds::FieldType::Time ? QDateTime(QDate(1899, 12, 30), field.value().toTime())
                             : field.type() == ds::FieldType::Date ? QDateTime(field.value().toDate(), QTime(0, 0))
                                                                   : field.asDateTime();
        // Without a valid date the cell remains text.
        if (!at.isValid()) break;
        // Excel counts days from 1899-12-30; a time alone (the base date) is a fraction of a day.
        const QDate base(1899, 12, 30);
        const qint64 days = at.date() <= QDate(1899, 12, 31) ? 0 : base.daysTo(at.date());
        // The time is added as a fraction of a day: 2000-01-01 18:00 gives 36526 + 0.75 =
        // 36526.75.
        cell.number = double(days) + at.time().msecsSinceStartOfDay() / 86400000.0;
        QString format = field.displayFormat();
        // Without a display format the value chooses one: time alone on day 0, date alone at
        // midnight, otherwise both. These use the "nn" notation because excelNumberFormat
        // translates them below.
        if (format.isEmpty()) {
            if (days == 0) format = QStringLiteral("h:nn");
            else if (at.time() == QTime(0, 0)) format = QStringLiteral("yyyy/mm/dd");
            else format = QStringLiteral("yyyy/mm/dd h:nn:ss");
        }
        cell.numberFormat = excelNumberFormat(format, true);
        break;
    }
    // Other types stay text, so a code such as "007" keeps its zeros.
    default:
        break;
    }
    return cell;
}

Table stringGridCells(const QAbstractItemModel &model)
{
    Table table;
    const int rows = model.rowCount(), cols = model.columnCount();
    table.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c) row << model.data(model.index(r, c)).toString();
        table << row;
    }
    return table;
}

Table stringGridTable(const QAbstractItemModel &model)
{
    Table table = stringGridCells(model);
    // A bare line feed is what columnWidth and writeXlsx take as a line break; a CR left in would
    // count towards the width.
    for (QStringList &row : table)
        for (QString &t : row) t.replace(kCrLf, QStringLiteral("\n"));
    return table;
}

double columnWidth(const QStringList &texts)
{
    // Excel's unit is one digit of the default font; a full-width character
    // takes two. Widest line, a little margin, Excel's own limit 255.
    int widest = 0;
    for (const QString &t : texts) {
        for (const QStringView line : QStringView(t).split(u'\n')) {
            int units = 0;
            // ASCII and the half-width katakana (U+FF61 to U+FF9F) count one, the rest two.
            for (const QChar c : line) units += c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
            widest = std::max(widest, units);
        }
    }
    // A widest line of six units gives 7.6. An empty column gets the minimum of 4, and from 231
    // units on the limit of 255 applies.
    return std::clamp(widest * 1.1 + 1.0, 4.0, 255.0);
}

bool writeXlsx(const QString &path, const Table &cells, QString *error)
{
    Sheet sheet;
    sheet.reserve(cells.size());
    for (const QStringList &row : cells) {
        QList<SheetCell> typed;
        typed.reserve(row.size());
        // No number is set, so a text of digits such as "0012" is stored as text.
        for (const QString &t : row) typed << SheetCell{t, std::nullopt, {}};
        sheet << typed;
    }
    return writeXlsx(path, sheet, error);
}

bool writeXlsx(const QString &path, const Sheet &cells, QString *error)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb) {
        if (error) *error = QStringLiteral("%1 を作成できません。").arg(path);
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    // Formats belong to the workbook, which frees them when it is closed.
    lxw_format *wrap = workbook_add_format(wb);
    format_set_text_wrap(wrap);
    format_set_align(wrap, LXW_ALIGN_VERTICAL_TOP);

    // One format object per number format.
    QHash<QString, lxw_format *> numberFormats;
    const auto numberFormat = [&](const QString &f) {
        // A new key starts as a null pointer; the reference lets the format created below be
        // stored straight into the hash.
        lxw_format *&fmt = numberFormats[f];
        if (!fmt) {
            fmt = workbook_add_format(wb);
            format_set_num_format(fmt, f.toUtf8().constData());
        }
        return fmt;
    };

    int columns = 0;
    // Rows may differ in length, so the longest one sets the number of columns.
    for (const QList<SheetCell> &row : cells) columns = std::max(columns, int(row.size()));
    QList<QStringList> byColumn(columns);
    for (const QList<SheetCell> &row : cells)
        for (int c = 0; c < row.size(); ++c) byColumn[c] << row.at(c).text;
    for (int c = 0; c < columns; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), columnWidth(byColumn.at(c)), nullptr);

    lxw_error rc = LXW_NO_ERROR;
    for (int r = 0; r < cells.size() && rc == LXW_NO_ERROR; ++r) {
        const QList<SheetCell> &row = cells.at(r);
        int lines = 1;
        for (int c = 0; c < row.size() && rc == LXW_NO_ERROR; ++c) {
            const SheetCell &cell = row.at(c);
            // The value goes into the sheet; the cell's text has served to measure the column
            // width.
            if (cell.number) {
                rc = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *cell.number,
                                            numberFormat(cell.numberFormat));
                continue;
            }
            const QString &t = cell.text;
            if (t.isEmpty()) continue;
            // Excel breaks a text at its line feeds only in a cell with wrapping on.
            const bool multiLine = t.contains(u'\n');
            // The cell with the most lines decides the row's height: one line feed makes two
            // lines, a height of 30.
            if (multiLine) lines = std::max(lines, int(t.count(u'\n')) + 1);
            rc = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), t.toUtf8().constData(),
                                        multiLine ? wrap : nullptr);
        }
        // Rows of several lines are as tall as their text.
        if (lines > 1 && rc == LXW_NO_ERROR) worksheet_set_row(ws, lxw_row_t(r), 15.0 * lines, nullptr);
    }
    // Closing is what writes the file and frees the workbook, so it runs even after a failed cell,
    // and nothing may use wb, ws or the formats afterwards. An earlier cell error takes precedence
    // over the one from closing.
    const lxw_error closed = workbook_close(wb);
    if (rc == LXW_NO_ERROR) rc = closed;
    if (rc != LXW_NO_ERROR) {
        if (error) *error = QString::fromUtf8(lxw_strerror(rc));
        return false;
    }
    return true;
}

}
