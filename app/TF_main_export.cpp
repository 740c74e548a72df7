// Grid setup and the CSV and Excel exports of the main window.
#include "TF_main.h"

#include "platform/Shell.h"
#include "platform/WinColor.h"
#include "ui/GridExport.h"
#include "ui/GridSettings.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTableView>

// Replaceable hook that opens a finished workbook. When it returns false, or holds no function,
// writeWorkbook reports that the file cannot be opened; the file itself stays in the folder.
std::function<bool(const QString &)> TF_main::OpenWorkbook = [](const QString &path) {
    return Shell::OpenFile(path);
};
// While this is empty, writeWorkbook uses a subfolder of the system's temporary folder.
QString TF_main::WorkbookFolder;

namespace {

bool isOpen(const TMultiTitleRxDBGrid *grid)
{
    return grid && grid->DataSet() && grid->DataSet()->isActive();
}

// Both grids' columns over the first grid's dataset.
GridExport::DataGrid sourceOf(const TMultiTitleRxDBGrid *grid1, const TMultiTitleRxDBGrid *grid2)
{
    // grid1 must not be null; the callers test it with isOpen first. Only the columns of grid2 are
    // taken, placed after those of grid1, so 2 fixed and 10 further columns give 12. Its dataset
    // is not looked at, so both grids have to show the same one.
    GridExport::DataGrid g = grid1->ExportSource();
    if (grid2) g.columns += grid2->ExportSource().columns;
    return g;
}

// The text file chosen in the save dialog; empty when cancelled.
QString chooseTextFile(QWidget *parent, const QString &stem)
{
    QFileDialog dlg(parent, QStringLiteral("ファイルの保存"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(QStringLiteral("テキストファイル (*.txt)"));
    dlg.setDefaultSuffix(QStringLiteral("txt"));
    dlg.setDirectory(Shell::DocumentsFolder());
    dlg.selectFile(stem + QStringLiteral(".txt"));
    dlg.setSizeGripEnabled(true);
    if (Msg::Exec(&dlg) != QDialog::Accepted) return {};
    return dlg.selectedFiles().value(0);
}

template <class Write> void writeText(QWidget *parent, const QString &path, Write &&write)
{
    Hourglass wait;
    const GridExport::WriteResult r = write(path);
    // The busy cursor ends before one of the message boxes opens.
    wait.restore();
    switch (r) {
    case GridExport::WriteResult::CannotCreate:
        Msg::Error(QDir::toNativeSeparators(path)
                       + QStringLiteral("は他のアプリケーションで使用されているので書き込めません。"),
                   parent);
        break;
    case GridExport::WriteResult::WriteFailed:
        Msg::Error(QStringLiteral("書込みに失敗しました。"), parent);
        break;
    case GridExport::WriteResult::Written:
        Msg::Information(QStringLiteral("書込みが完了しました。"), parent);
        break;
    }
}

// Writes the workbook into the workbook folder and opens it.
template <class Cells> void writeWorkbook(QWidget *parent, const Cells &cells)
{
    QString folder = TF_main::WorkbookFolder;
    if (folder.isEmpty()) folder = QDir::tempPath() + QStringLiteral("/Ravomenda5");
    QDir().mkpath(folder);
    // The name comes from the clock down to the millisecond: an export at 14:07:09.042 ends in
    // _140709042.xlsx. A workbook from an earlier export, perhaps still open in another program,
    // thus keeps its own file.
    const QString path = folder + QStringLiteral("/Book_")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))
                         + QStringLiteral(".xlsx");
    QString error;
    if (!GridExport::writeXlsx(path, cells, &error)) {
        Msg::Error(error, parent);
        return;
    }
    if (!TF_main::OpenWorkbook || !TF_main::OpenWorkbook(path))
        Msg::Error(QDir::toNativeSeparators(path) + QStringLiteral(" を開けません。"), parent);
}

}

void TF_main::GridSetup(TMultiTitleRxDBGrid *grid, const QString &layoutName)
{
    // The callback may be called after the window is gone; the guarded pointer then makes it
    // answer false instead of reaching into a deleted object.
    QPointer<TF_main> self(this);
    MainLink::applyGridSettings(grid, *this, layoutName, [self] { return self && self->SaveGrids(); });
}

void TF_main::CSV_EXPORT(const QString &stem, TMultiTitleRxDBGrid *grid)
{
    CSV_EXPORT_FIX(stem, grid, nullptr);
}

void TF_main::CSV_EXPORT_FIX(const QString &stem, TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2)
{
    // A missing grid or closed dataset ends the export before the save dialog appears. The export
    // source is collected only after a file has been chosen, so cancelling writes nothing.
    if (!isOpen(grid1)) return;
    const QString path = chooseTextFile(this, stem);
    if (path.isEmpty()) return;
    const GridExport::DataGrid source = sourceOf(grid1, grid2);
    writeText(this, path, [&](const QString &p) { return GridExport::writeCsv(p, source); });
}

void TF_main::CSV_EXPORT2(const QString &stem, QTableView *grid)
{
    if (!grid || !grid->model()) return;
    const QString path = chooseTextFile(this, stem);
    if (path.isEmpty()) return;
    const GridExport::Table cells = GridExport::stringGridCells(*grid->model());
    writeText(this, path, [&](const QString &p) { return GridExport::writeCsv(p, cells); });
}

namespace {

// The size check takes the record count and the columns of both grids together, and comes before
// the sheet is built; visibleOnly plays no part in it. A refusal text that is not empty ends the
// export with that warning.
void excelExport(TF_main *main, TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2, bool visibleOnly)
{
    if (!isOpen(grid1)) return;
    const GridExport::DataGrid source = sourceOf(grid1, grid2);
    const QString refusal = GridExport::dataGridRefusal(source.dataSet->recordCount(), int(source.columns.size()));
    if (!refusal.isEmpty()) {
        Msg::Warning(refusal, main);
        main->repaint();
        return;
    }
    // Declared outside the try so that the handler can restore the cursor before the error is
    // shown.
    Hourglass wait;
    try {
        const GridExport::Sheet cells = GridExport::excelSheet(source, visibleOnly);
        writeWorkbook(main, cells);
    } catch (...) {
        wait.restore();
        // It is given the window but not the exception, so it has to be called while the handler
        // is still active.
        showCaughtError(main);
    }
}

}

void TF_main::EXCEL_EXPORT(TMultiTitleRxDBGrid *grid)
{
    excelExport(this, grid, nullptr, false);
}

void TF_main::EXCEL_EXPORT_FIX(TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2)
{
    excelExport(this, grid1, grid2, false);
}

void TF_main::EXCEL_EXPORT_VISIBLE(TMultiTitleRxDBGrid *grid)
{
    excelExport(this, grid, nullptr, true);
}

void TF_main::EXCEL_EXPORT2(QTableView *grid)
{
    if (!grid || !grid->model()) return;
    const QAbstractItemModel &model = *grid->model();
    // Row and column counts come straight from the model here, as a QTableView has no dataset to
    // ask for its records.
    const QString refusal = GridExport::stringGridRefusal(model.rowCount(), model.columnCount());
    if (!refusal.isEmpty()) {
        Msg::Warning(refusal, this);
        repaint();
        return;
    }
    Hourglass wait;
    writeWorkbook(this, GridExport::stringGridTable(model));
}
