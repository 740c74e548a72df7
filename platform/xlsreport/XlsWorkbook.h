#pragma once
/*
 * XlsWorkbook: writes a workbook from a template's sheets without drawing anything, over the
 * engine's workbook model, reader and saver.
 *
 *     XlsWorkbook xls;
 *     xls.OpenWorkbook(output, printFolder + "/seikyusyo.xlsx");   // reads the template only
 *     xls.DuplicateSheet(xls.FindSheet("A4縦"), xls.SheetTotal(), "合計");
 *     xls.SetActiveSheetIndex(xls.SheetTotal() - 1);
 *     xls.NamedCell("**SEIKYU_NO", 0, 0);
 *     xls.SetCellValue("第000042号");
 *     xls.RemoveSheets(xls.FindSheet("A4縦"), 1);
 *     xls.CloseWorkbook();                                        // writes the file
 *
 * Sheet indices are zero-based. Nothing is written before CloseWorkbook, so a build that fails
 * leaves no file. A copied sheet keeps its source's marks; a "**NAME" mark never written is
 * saved empty. Every failure raises xls::XlsError.
 */

#include "XlsModel.h"

#include <QHash>
#include <QString>
#include <QVariant>

class XlsWorkbook {
public:
    // The template's sheets, to be written to fileName; the option is not used.
    void OpenWorkbook(const QString& fileName, const QString& templatePath, const QVariant& option = QVariant());
    // Writes the workbook to the file name of OpenWorkbook and ends it.
    void CloseWorkbook();
    bool IsOpen() const { return m_open; }

    int SheetTotal() const;
    int ActiveSheetIndex() const { return m_active; }
    void SetActiveSheetIndex(int index);
    QString SheetNameAt(int index) const;
    // Index of the sheet of exactly that name.
    int FindSheet(const QString& name) const;
    // A copy of the sheet at source, marks included, inserted at position under name.
    void DuplicateSheet(int source, int position, const QString& name);
    // Deletes count sheets from index on; later sheets move down.
    void RemoveSheets(int index, int count);

    // Chooses the cell that many columns and rows from the mark of the active sheet.
    void NamedCell(const QString& name, int columnOffset, int rowOffset);
    // Store into the chosen cell.
    void SetCellValue(const QVariant& value);
    void SetCellText(const QString& text);
    // Look presets as the report's attribute 614: 21 heading, 22 totals, 23 right-aligned.
    void SetCellAttribute(int code);

    // The workbook as built so far, for inspection.
    const xls::Book& workbook() const { return m_book; }

private:
    void requireOpen() const;
    void requireSheet(int index) const;
    xls::Cell& chosenCell();

    bool m_open = false;
    QString m_fileName;
    xls::Book m_book;
    QList<QHash<QString, xls::CellPos>> m_marks;   // per sheet, the marks it was read or copied with
    int m_active = 0;
    bool m_cellChosen = false;
    xls::CellPos m_cell;
};
