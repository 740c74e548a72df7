// The workbook writer: sheets copied from a template's layouts, cells written
// by their marks, the file written only when the workbook is closed.
#include "XlsRenderer.h"
#include "XlsWorkbook.h"
#include "XlsxReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

using xls::XlsError;

namespace {

const QString kTemplate = QStringLiteral(XLSREPORT_TEST_TEMPLATE);

QVariant valueAt(const xls::Sheet& sheet, int row, int col)
{
    auto it = sheet.cells.find({row, col});
    return it == sheet.cells.end() ? QVariant() : it->second.value;
}

TEST(XlsWorkbookTest, CopiedSheetFilledLayoutsRemovedFileWrittenAtClose)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(u"請求書.xlsx"_s);
    XlsWorkbook xls;
    xls.OpenWorkbook(out, kTemplate);
    ASSERT_EQ(xls.SheetTotal(), 2);
    EXPECT_EQ(xls.SheetNameAt(0), u"名簿"_s);
    EXPECT_EQ(xls.FindSheet(u"明細"_s), 1);

    // A layout copied to the end as 合計 and made active, as the invoice sheets do.
    xls.DuplicateSheet(xls.FindSheet(u"名簿"_s), xls.SheetTotal(), u"合計"_s);
    xls.SetActiveSheetIndex(xls.SheetTotal() - 1);
    EXPECT_EQ(xls.SheetNameAt(2), u"合計"_s);
    xls.NamedCell(u"**KAISYA_NAME"_s, 0, 0);
    xls.SetCellText(u"東和警備"_s);
    xls.NamedCell(u"**NO"_s, 0, 0);
    xls.SetCellValue(1);
    xls.NamedCell(u"**NO"_s, 0, 2);          // the mark stays found after its cell was written
    xls.SetCellValue(3.5);
    xls.NamedCell(u"**AMOUNT"_s, 0, 1);
    xls.SetCellValue(12000);
    xls.SetCellAttribute(23);
    EXPECT_THROW(xls.NamedCell(u"**MISSING"_s, 0, 0), XlsError);
    EXPECT_THROW(xls.NamedCell(u"**TITLE"_s, 0, 0), XlsError);   // a mark of the other layout
    EXPECT_THROW(xls.FindSheet(u"A4縦"_s), XlsError);

    // Both layouts removed; the copy moves down to the front and stays active.
    xls.RemoveSheets(xls.FindSheet(u"名簿"_s), 1);
    xls.RemoveSheets(xls.FindSheet(u"明細"_s), 1);
    EXPECT_EQ(xls.SheetTotal(), 1);
    EXPECT_EQ(xls.ActiveSheetIndex(), 0);
    EXPECT_FALSE(QFile::exists(out));        // nothing on disk before the close
    xls.CloseWorkbook();
    ASSERT_TRUE(QFile::exists(out));
    EXPECT_EQ(dir.path(), QFileInfo(out).absolutePath());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"請求書.xlsx"_s});   // no leftover part file

    const xls::Book book = xls::XlsxReader::read(out);
    ASSERT_EQ(book.sheets.size(), 1);
    const xls::Sheet& s = book.sheets[0];
    EXPECT_EQ(s.name, u"合計"_s);
    EXPECT_EQ(valueAt(s, 1, 0).toString(), u"東和警備"_s);   // **KAISYA_NAME at A2
    EXPECT_EQ(valueAt(s, 3, 0).toDouble(), 1);                // **NO at A4
    EXPECT_EQ(valueAt(s, 5, 0).toDouble(), 3.5);
    EXPECT_EQ(valueAt(s, 4, 4).toDouble(), 12000);            // **AMOUNT at E4, one row down
    EXPECT_EQ(book.styles.value(s.cells.at({4, 4}).style).hAlign, xls::HRight);
    EXPECT_EQ(s.colWidths, xls::XlsxReader::read(kTemplate).sheets[0].colWidths);
    for (const auto& [pos, cell] : s.cells)
        EXPECT_FALSE(cell.value.toString().startsWith(u"**"_s)) << xls::cellRefName(pos.first, pos.second).toStdString();
}

TEST(XlsWorkbookTest, FailuresRaiseAndLeaveNoFile)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(u"out.xlsx"_s);
    XlsWorkbook xls;
    EXPECT_THROW(xls.SheetTotal(), XlsError);                               // not open
    EXPECT_THROW(xls.OpenWorkbook(out, dir.filePath(u"none.xlsx"_s)), XlsError);
    xls.OpenWorkbook(out, kTemplate);
    EXPECT_THROW(xls.OpenWorkbook(out, kTemplate), XlsError);               // already open
    EXPECT_THROW(xls.SetCellValue(1), XlsError);                            // no cell chosen
    EXPECT_THROW(xls.SetActiveSheetIndex(2), XlsError);
    EXPECT_THROW(xls.DuplicateSheet(0, 3, u"x"_s), XlsError);
    EXPECT_THROW(xls.DuplicateSheet(0, 2, u"明細"_s), XlsError);            // the name is taken
    EXPECT_THROW(xls.RemoveSheets(1, 2), XlsError);
    EXPECT_THROW(xls.SheetNameAt(-1), XlsError);
    EXPECT_FALSE(QFile::exists(out));

    // A workbook whose file cannot be written raises at the close.
    XlsWorkbook bad;
    bad.OpenWorkbook(dir.filePath(u"no/such/folder/out.xlsx"_s), kTemplate);
    EXPECT_THROW(bad.CloseWorkbook(), XlsError);
}

}
