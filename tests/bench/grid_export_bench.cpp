// Writes a 10,000-row, 20-column grid to a CSV file (and the same to a
// workbook) and prints the times; the anchor (no database is read) is the
// same CSV bytes written to a file at once. The CSV aims at under a second.
#include "core/dataset/ClientDataSet.h"
#include "ui/GridExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// No window is opened, so a QCoreApplication is enough. The exit code is 1 only when the CSV is
// not written; the times do not affect it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kRows = 10000, kColumns = 20;
    ds::ClientDataSet cds;
    // The kinds repeat every four columns: a number, a date-time and two texts. Twenty columns
    // make 5 numbers, 5 date-times and 10 texts.
    for (int c = 0; c < kColumns; ++c) {
        const QString name = QStringLiteral("F%1").arg(c);
        if (c % 4 == 0) cds.addField(ds::number(name).format(QStringLiteral("#,##0")));
        else if (c % 4 == 1) cds.addField(ds::dateTime(name));
        else cds.addField(ds::text(name, 40).label(QStringLiteral("項目;%1").arg(c)));
    }
    cds.createDataSet();
    cds.disableControls();
    const QDateTime base(QDate(2011, 1, 1), QTime(0, 0));
    for (int r = 0; r < kRows; ++r) {
        cds.append();
        for (int c = 0; c < kColumns; ++c) {
            ds::Field *f = cds.field(c);
            // The steps of 1.25 give fractions that the format #,##0 has no place for: row 1001
            // holds 1251.25. The texts hold double quotes, as in 名前"7"-2, so half of the cells put
            // the CSV writer's quoting to work.
            if (c % 4 == 0) f->setValue(r * 1.25);
            else if (c % 4 == 1) f->setValue(base.addSecs(r * 60));
            else f->setValue(QStringLiteral("名前\"%1\"-%2").arg(r).arg(c));
        }
        cds.post();
    }
    cds.enableControls();

    GridExport::DataGrid grid{&cds, {}};
    for (ds::Field *f : cds.fields()) grid.columns << GridExport::Column{f->displayLabel(), f->name(), true};
    QTemporaryDir dir;

    QElapsedTimer t;
    t.start();
    const auto r = GridExport::writeCsv(dir.filePath(QStringLiteral("bench.txt")), grid);
    const double csvMs = double(t.nsecsElapsed()) / 1e6;
    if (r != GridExport::WriteResult::Written) {
        std::fprintf(stderr, "CSV not written\n");
        return 1;
    }
    t.restart();
    // Building the cell texts and writing the workbook are timed apart, which shows which of the
    // two a slower export comes from.
    const GridExport::Table table = GridExport::excelTable(grid);
    const double tableMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    GridExport::writeXlsx(dir.filePath(QStringLiteral("bench.xlsx")), table);
    const double xlsxMs = double(t.nsecsElapsed()) / 1e6;

    // The CSV is read back into memory before the timer restarts, so the anchor pays for opening,
    // writing and closing only. Closing belongs to it because QFile buffers what is written.
    QFile written(dir.filePath(QStringLiteral("bench.txt")));
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    t.restart();
    QFile again(dir.filePath(QStringLiteral("again.txt")));
    again.open(QIODevice::WriteOnly);
    again.write(bytes);
    again.close();
    const double floorMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("CSV  %d rows x %d columns: %.1f ms (%lld bytes)   the bytes written at once %.1f ms   %.1fx\n", kRows,
                kColumns, csvMs, qint64(bytes.size()), floorMs, csvMs / floorMs);
    std::printf("XLSX cell texts %.1f ms, workbook %.1f ms\n", tableMs, xlsxMs);
    return 0;
}
