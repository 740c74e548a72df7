/*
 * Fills a copy of a template workbook in memory and writes it to a new file on closing. Opening
 * reads the template and indexes the "**" marks of each sheet; NamedCell then chooses a cell
 * through that index, and the setters act on the chosen cell. Changing the active sheet or the
 * sheet list drops the choice, so NamedCell must be called again before the next setter. Failures
 * are raised as XlsError.
 */
#include "XlsWorkbook.h"

#include "XlsCellValue.h"
#include "XlsLook.h"
#include "XlsRenderer.h"
#include "XlsxReader.h"
#include "XlsxSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

using xls::XlsError;

namespace {

// If a mark occurs twice on a sheet, the first one met is kept.
QHash<QString, xls::CellPos> marksOf(const xls::Sheet& sheet)
{
    QHash<QString, xls::CellPos> marks;
    for (const auto& [pos, cell] : sheet.cells)
        if (xls::isNameMark(cell.value) && !marks.contains(cell.value.toString()))
            marks.insert(cell.value.toString(), pos);
    return marks;
}

} // namespace

void XlsWorkbook::OpenWorkbook(const QString& fileName, const QString& templatePath, const QVariant&)
{
    if (m_open) throw XlsError(QStringLiteral("ブックはすでに開かれています。"));
    if (fileName.isEmpty()) throw XlsError(QStringLiteral("作成するファイルが指定されていません。"));
    if (!QFileInfo::exists(templatePath))
        throw XlsError(QStringLiteral("テンプレートファイルがありません: ") + templatePath);
    m_book = xls::XlsxReader::read(templatePath);
    m_marks.clear();
    // m_marks runs parallel to m_book.sheets, so every insert or removal must be made in both
    // lists. The index is taken once, so a name is still found after its cell has been filled.
    for (const xls::Sheet& s : m_book.sheets) m_marks.append(marksOf(s));
    m_fileName = fileName;
    m_active = 0;
    m_cellChosen = false;
    m_open = true;
}

void XlsWorkbook::CloseWorkbook()
{
    requireOpen();
    if (m_book.sheets.isEmpty()) throw XlsError(QStringLiteral("ブックにシートがありません。"));
    // Written beside the target first: a failed save leaves an earlier file as it was.
    const QFileInfo target(m_fileName);
    // Placed in the target's own folder so that the final rename stays on one volume.
    QTemporaryFile part(target.absoluteDir().filePath(QStringLiteral("~%1.XXXXXX").arg(target.completeBaseName())));
    if (!part.open()) throw XlsError(QStringLiteral("ファイルを作成できません: ") + m_fileName);
    const QString partName = part.fileName();
    part.close();
    xls::XlsxSaver::save(m_book, m_book.sheets, partName);
    // QFile::rename does not overwrite, so an existing target has to go first.
    if (QFile::exists(m_fileName) && !QFile::remove(m_fileName))
        throw XlsError(QStringLiteral("ファイルを上書きできません: ") + m_fileName);
    if (!QFile::rename(partName, m_fileName))
        throw XlsError(QStringLiteral("ファイルを保存できません: ") + m_fileName);
    // Until here, a throw lets the destructor delete the temporary file, and the book stays open.
    part.setAutoRemove(false);
    m_open = false;
    m_book = {};
    m_marks.clear();
    m_cellChosen = false;
}

int XlsWorkbook::SheetTotal() const
{
    requireOpen();
    return int(m_book.sheets.size());
}

void XlsWorkbook::SetActiveSheetIndex(int index)
{
    requireSheet(index);
    m_active = index;
    m_cellChosen = false;
}

QString XlsWorkbook::SheetNameAt(int index) const
{
    requireSheet(index);
    return m_book.sheets[index].name;
}

int XlsWorkbook::FindSheet(const QString& name) const
{
    requireOpen();
    const int i = m_book.sheetIndex(name);
    if (i < 0) throw XlsError(QStringLiteral("ブックにシート「%1」がありません。").arg(name));
    return i;
}

void XlsWorkbook::DuplicateSheet(int source, int position, const QString& name)
{
    requireSheet(source);
    if (position < 0 || position > m_book.sheets.size())
        throw XlsError(QStringLiteral("シートの位置 %1 はブックの外です。").arg(position));
    if (name.trimmed().isEmpty()) throw XlsError(QStringLiteral("シート名が空です。"));
    if (m_book.sheetIndex(name) >= 0) throw XlsError(QStringLiteral("シート「%1」はすでにあります。").arg(name));
    // Copied out before the insert, which shifts the list it comes from.
    xls::Sheet copy = m_book.sheets[source];
    copy.name = name;
    const QHash<QString, xls::CellPos> marks = m_marks[source];
    m_book.sheets.insert(position, copy);
    m_marks.insert(position, marks);
    // Keeps the same sheet active: with sheet 2 active, a copy inserted at 1 or 2 makes it 3.
    if (m_active >= position) ++m_active;
    m_cellChosen = false;
}

void XlsWorkbook::RemoveSheets(int index, int count)
{
    requireSheet(index);
    if (count < 1 || index + count > m_book.sheets.size())
        throw XlsError(QStringLiteral("削除するシートの数 %1 が正しくありません。").arg(count));
    m_book.sheets.remove(index, count);
    m_marks.remove(index, count);
    if (m_active >= index + count) m_active -= count;
    else if (m_active >= index) m_active = std::max(0, std::min(index, int(m_book.sheets.size()) - 1));
    m_cellChosen = false;
}

void XlsWorkbook::NamedCell(const QString& name, int columnOffset, int rowOffset)
{
    requireSheet(m_active);
    const QString key = name.startsWith(QLatin1String("**")) ? name : QStringLiteral("**") + name;
    const auto it = m_marks[m_active].constFind(key);
    if (it == m_marks[m_active].cend()) {
        throw XlsError(QStringLiteral("シート「%1」に名前付きセル「%2」がありません。")
                           .arg(m_book.sheets[m_active].name, key));
    }
    // A mark at row 4, column 2 with column offset 1 and row offset 3 gives row 7, column 3.
    const int row = it->first + rowOffset, col = it->second + columnOffset;
    if (row < 0 || col < 0) throw XlsError(QStringLiteral("名前付きセル「%1」からの位置がシートの外です。").arg(key));
    m_cell = {row, col};
    m_cellChosen = true;
}

xls::Cell& XlsWorkbook::chosenCell()
{
    requireSheet(m_active);
    if (!m_cellChosen) throw XlsError(QStringLiteral("セルが選ばれていません。"));
    // An offset may lead to a cell the sheet does not hold yet; indexing creates it.
    return m_book.sheets[m_active].cells[m_cell];
}

void XlsWorkbook::SetCellValue(const QVariant& value) { chosenCell().value = xls::cellValue(value); }

void XlsWorkbook::SetCellText(const QString& text) { chosenCell().value = text; }

void XlsWorkbook::SetCellAttribute(int code)
{
    xls::Cell& c = chosenCell();
    // Works on a copy, because cells share styles by index; an unknown index falls back to style
    // 0.
    xls::Style s = m_book.styles.value(c.style, m_book.styles.value(0));
    xls::applyLookPreset(s, code);
    c.style = m_book.internStyle(s);
}

void XlsWorkbook::requireOpen() const
{
    if (!m_open) throw XlsError(QStringLiteral("ブックが開かれていません。"));
}

void XlsWorkbook::requireSheet(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_book.sheets.size())
        throw XlsError(QStringLiteral("シート番号 %1 はブックにありません。").arg(index));
}
