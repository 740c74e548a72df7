// The main window's grid setup and its CSV and Excel exports, driven as the
// list windows call them, with the save dialog and the workbook opener scripted.
#include "app/TF_main.h"

#include "core/dataset/ClientDataSet.h"
#include "core/text/Cp932.h"
#include "platform/WinColor.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include "XlsxReader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// An unreadable or absent file gives an empty array, so a failed export shows up as a content
// mismatch in the test instead of a crash.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A guard list: key, code, name, amount.
struct Guards {
    ds::ClientDataSet cds;
    // Row i holds id 100+i, code S<i> and amount 1000*i+0.5, so row 2 is 102, S2 and 2000.5. The
    // half shows whether an export wrote the stored amount or one rounded by the "#,##0" format.
    explicit Guards(int rows = 3)
    {
        // The semicolon in a label splits a title into stacked parts. The CSV checks expect the
        // parts joined (所属コード), the workbook checks expect a line break between them.
        cds.define({ds::text("SYOZOKU_ID", 10).label(QStringLiteral("所属")),
                    ds::text("SYOZOKU_CD", 10).label(QStringLiteral("所属;コード")),
                    ds::text("NAME", 40).label(QStringLiteral("氏名")),
                    ds::number("KINGAKU").label(QStringLiteral("金額")).format(QStringLiteral("#,##0"))});
        cds.createDataSet();
        cds.disableControls();
        for (int i = 1; i <= rows; ++i) {
            cds.append();
            cds["SYOZOKU_ID"].setValue(QString::number(100 + i));
            cds["SYOZOKU_CD"].setValue(QStringLiteral("S%1").arg(i));
            cds["NAME"].setValue(QStringLiteral("警備%1").arg(i));
            cds["KINGAKU"].setValue(1000.0 * i + 0.5);
            cds.post();
        }
        cds.enableControls();
        // Appending leaves the last row current; the tests count on starting from record 1.
        cds.first();
    }
};

class Export : public ::testing::Test {
protected:
    // WorkbookFolder and OpenWorkbook are static members of TF_main, so they are set before each
    // test. The opener only notes the path and reports success, which keeps a real spreadsheet
    // program from starting.
    void SetUp() override
    {
        TF_main::WorkbookFolder = dir.filePath(QStringLiteral("books"));
        TF_main::OpenWorkbook = [this](const QString &path) { opened << path; return true; };
    }
    // The folder is static and would otherwise still name this test's temporary directory when the
    // next test runs.
    void TearDown() override { TF_main::WorkbookFolder.clear(); }

    // The window is the grid's parent and deletes it. Without a column list the grid shows the
    // dataset's own fields, which the four-column expectations below rely on.
    TMultiTitleRxDBGrid *grid(ds::ClientDataSet &cds, const QList<GridColumn> &cols = {})
    {
        auto *g = new TMultiTitleRxDBGrid(&window);
        g->SetDataSet(&cds);
        if (!cols.isEmpty()) g->SetColumns(cols);
        return g;
    }
    // Answers the save dialog with a file of the temporary folder.
    void chooseFile(Msg::Script &s, const QString &path)
    {
        s.dialog([this, path](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            // Read before selectFile below, which replaces the name the export proposed.
            proposed = fd ? fd->selectedFiles().value(0) : QString();
            filter = fd ? fd->nameFilters().join(u'|') : QString();
            if (fd) fd->selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    // Reads the first sheet of the workbook opened last. With nothing opened it records a failure
    // but still returns an empty sheet, so the caller's later checks run without touching an empty
    // list.
    xls::Sheet lastSheet()
    {
        EXPECT_FALSE(opened.isEmpty());
        return opened.isEmpty() ? xls::Sheet{} : xls::XlsxReader::read(opened.last()).sheets.value(0);
    }

    QTemporaryDir dir;
    TF_main main;
    QWidget window;
    QStringList opened;
    QString proposed, filter;
};

// Rows and columns count from 0, with row 0 the titles. A cell absent from the sheet reads as an
// empty string, the same as a blank one.
QString cellText(const xls::Sheet &sh, int r, int c)
{
    auto it = sh.cells.find({r, c});
    return it == sh.cells.end() ? QString() : it->second.value.toString();
}

// The highest occupied row plus one: cells in rows 0 and 3 alone give 4. Blank rows at the end are
// not counted.
int rowsOf(const xls::Sheet &sh)
{
    int rows = 0;
    for (const auto &[pos, cell] : sh.cells) rows = std::max(rows, pos.first + 1);
    return rows;
}

}

TEST_F(Export, CsvExportAsksForTheFileWritesItAndSaysSo)
{
    Guards g;
    TMultiTitleRxDBGrid *gr = grid(g.cds);
    // Off the first row on purpose: an export that walks the dataset and fails to come back would
    // be caught by the recNo and eof checks below.
    g.cds.moveTo(2);
    const QString path = dir.filePath(QStringLiteral("一覧.txt"));
    {
        Msg::Script s;
        chooseFile(s, path);
        // Answers the completion message that follows the dialog; the two together make the two
        // records expected.
        s.answer(Msg::Ok);
        main.CSV_EXPORT(QStringLiteral("警備員一覧"), gr);
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[0].caption, QStringLiteral("ファイルの保存"));
        EXPECT_TRUE(proposed.endsWith(QStringLiteral("/警備員一覧.txt")));
        EXPECT_EQ(filter, QStringLiteral("テキストファイル (*.txt)"));
        EXPECT_EQ(s.records[1].text, QStringLiteral("書込みが完了しました。"));
        EXPECT_EQ(s.records[1].icon, Msg::IconInformation);
    }
    const QByteArray bytes = readAll(path);
    // Amounts go out as stored, 1000.5 and not in the grid's "#,##0" form, and every value is
    // quoted, numbers too.
    EXPECT_TRUE(bytes.startsWith(cp932::encode(QStringLiteral(
        "\"所属\",\"所属コード\",\"氏名\",\"金額\"\r\n\"101\",\"S1\",\"警備1\",\"1000.5\"\r\n"))));
    // One title line and three rows, the last one also ended by a line break.
    EXPECT_EQ(bytes.count("\r\n"), 4);
    EXPECT_FALSE(g.cds.eof());
    EXPECT_EQ(g.cds.recNo(), 2);   // the current row stays

    // Cancelled: nothing written, nothing shown.
    QFile::remove(path);
    {
        Msg::Script s;
        // The dialog itself is recorded, so a cancelled export leaves exactly one record.
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        main.CSV_EXPORT(QStringLiteral("警備員一覧"), gr);
        EXPECT_EQ(s.records.size(), 1);
    }
    EXPECT_FALSE(QFile::exists(path));
    // Closed: not even the dialog.
    g.cds.close();
    {
        Msg::Script s;
        main.CSV_EXPORT(QStringLiteral("警備員一覧"), gr);
        main.EXCEL_EXPORT(gr);
        EXPECT_TRUE(s.records.isEmpty());
    }
    // Neither the text exports nor the Excel export of the closed dataset reached the workbook
    // opener.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Export, ATextFileThatCannotBeCreatedIsReported)
{
    Guards g;
    TMultiTitleRxDBGrid *gr = grid(g.cds);
    // The file is chosen, then its folder goes away or a folder takes its name.
    const QString missing = dir.filePath(QStringLiteral("missing/a.txt"));
    const QString taken = dir.filePath(QStringLiteral("folder.txt"));
    // The folder has to exist while the dialog selects a file in it. The callback can then remove
    // it because it is still empty.
    QDir(dir.path()).mkdir(QStringLiteral("missing"));
    for (const QString &path : {missing, taken}) {
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            qobject_cast<QFileDialog *>(d)->selectFile(path);
            if (path == missing) QDir(dir.path()).rmdir(QStringLiteral("missing"));
            else QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));
            return int(QDialog::Accepted);
        });
        s.answer(Msg::Ok);
        main.CSV_EXPORT(QStringLiteral("一覧"), gr);
        ASSERT_EQ(s.records.size(), 2);
        // The message names the path with the platform's own separators, so the expected text is
        // converted the same way.
        EXPECT_EQ(s.records[1].text, QDir::toNativeSeparators(path)
                                         + QStringLiteral("は他のアプリケーションで使用されているので書き込めません。"));
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
        EXPECT_EQ(g.cds.recNo(), 1);   // nothing read
    }
}

TEST_F(Export, TwoGridsExportTheFirstGridsColumnsThenTheSeconds)
{
    Guards g(2);
    TMultiTitleRxDBGrid *fixed = grid(g.cds, {{"SYOZOKU_CD", "コード"}, {"NAME", "氏名"}});
    // The title's semicolon is checked in both outputs: 金額 in the text file, 金 and 額 on two lines
    // in the workbook.
    TMultiTitleRxDBGrid *scroll = grid(g.cds, {{"KINGAKU", "金;額"}, {"SYOZOKU_ID", "所属"}});
    const QString path = dir.filePath(QStringLiteral("fix.txt"));
    {
        Msg::Script s;
        chooseFile(s, path);
        s.answer(Msg::Ok);
        main.CSV_EXPORT_FIX(QStringLiteral("一覧"), fixed, scroll);
    }
    // Both grids share one dataset, so each record becomes a single line: the fixed grid's two
    // values, then the scrolling grid's two. The whole file is compared, which also rules out
    // extra lines.
    EXPECT_EQ(readAll(path), cp932::encode(QStringLiteral(
        "\"コード\",\"氏名\",\"金額\",\"所属\"\r\n"
        "\"S1\",\"警備1\",\"1000.5\",\"101\"\r\n"
        "\"S2\",\"警備2\",\"2000.5\",\"102\"\r\n")));

    Msg::Script s;
    main.EXCEL_EXPORT_FIX(fixed, scroll);
    EXPECT_TRUE(s.records.isEmpty());
    const xls::Sheet sh = lastSheet();
    // Column 2 is the second grid's first column, after the two of the fixed grid.
    EXPECT_EQ(cellText(sh, 0, 2), QStringLiteral("金\n額"));
    EXPECT_EQ(sh.cells.at({1, 2}).value.toDouble(), 1000.5);   // a number, shown "#,##0"
    // Only the workbook swaps the key for its code: the text file above has 102 in this place.
    EXPECT_EQ(cellText(sh, 2, 3), QStringLiteral("S2"));      // the key shows its code
}

TEST_F(Export, ExcelExportWritesTypedCellsAndOpensTheWorkbook)
{
    Guards g;
    // The first record is current here, so it is row 1 of the sheet that has no amount.
    g.cds.edit();
    g.cds["KINGAKU"].setValue(QVariant());
    g.cds.post();
    TMultiTitleRxDBGrid *gr = grid(g.cds);
    gr->horizontalHeader()->hideSection(2);   // 氏名 hidden
    Msg::Script s;
    main.EXCEL_EXPORT(gr);
    EXPECT_TRUE(s.records.isEmpty());
    ASSERT_EQ(opened.size(), 1);
    xls::Sheet sh = lastSheet();
    EXPECT_EQ(rowsOf(sh), 4);
    EXPECT_EQ(cellText(sh, 0, 1), QStringLiteral("所属\nコード"));
    EXPECT_EQ(cellText(sh, 1, 0), QStringLiteral("S1"));      // SYOZOKU_ID as SYOZOKU_CD
    EXPECT_EQ(cellText(sh, 1, 2), QStringLiteral("警備1"));   // hidden columns too
    EXPECT_EQ(cellText(sh, 1, 3), QString());                 // null number
    EXPECT_EQ(sh.cells.at({3, 3}).value.toDouble(), 3000.5);
    // Amounts are numbers (a sum works in the workbook), everything else text.
    for (const auto &[pos, cell] : sh.cells)
        EXPECT_EQ(cell.value.typeId(), pos.first > 0 && pos.second == 3 ? QMetaType::Double : QMetaType::QString)
            << pos.first << "," << pos.second;
    EXPECT_FALSE(g.cds.eof());
    EXPECT_EQ(g.cds.recNo(), 1);   // the current row stays

    // The hidden 氏名 is left out here, so 金額 moves from column 3 to column 2 and column 3 has no
    // title cell.
    main.EXCEL_EXPORT_VISIBLE(gr);
    sh = lastSheet();
    EXPECT_EQ(cellText(sh, 0, 2), QStringLiteral("金額"));
    EXPECT_EQ(sh.cells.at({3, 2}).value.toDouble(), 3000.5);
    EXPECT_EQ(sh.cells.count({0, 3}), 0u);
}

TEST_F(Export, ExcelRefusesMoreThan65535RowsOr256Columns)
{
    // 65535 records and the title row fill 65536 sheet rows, the most accepted. The record
    // appended further down is one too many.
    Guards big(65535);
    TMultiTitleRxDBGrid *gr = grid(big.cds, {{"SYOZOKU_CD", "コード"}});
    {
        Msg::Script s;
        main.EXCEL_EXPORT(gr);
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(rowsOf(lastSheet()), 65536);
    }
    big.cds.append();
    big.cds["SYOZOKU_CD"].setValue(QStringLiteral("X"));
    big.cds.post();
    // Forgets the workbook of the accepted export, so that an empty list proves the refused one
    // opened nothing.
    opened.clear();
    {
        Msg::Script s;
        main.EXCEL_EXPORT(gr);
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QStringLiteral("表示している行数が多すぎます。"));
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_TRUE(opened.isEmpty());
    }

    Guards g(1);
    QList<GridColumn> cols200, cols57;
    for (int i = 0; i < 200; ++i) cols200 << GridColumn{QStringLiteral("NAME")};
    // 56 columns at first, despite the name: 200 + 56 = 256 is the limit for both grids together.
    // The 57th is added later to go one past it.
    for (int i = 0; i < 56; ++i) cols57 << GridColumn{QStringLiteral("NAME")};
    TMultiTitleRxDBGrid *a = grid(g.cds, cols200), *b = grid(g.cds, cols57);
    {
        Msg::Script s;
        main.EXCEL_EXPORT_FIX(a, b);   // 256 columns
        EXPECT_TRUE(s.records.isEmpty());
        // Index 255 is the last of the 256 columns, so none was cut off.
        EXPECT_EQ(cellText(lastSheet(), 1, 255), QStringLiteral("警備1"));
    }
    cols57 << GridColumn{QStringLiteral("NAME")};
    // The grid takes the longer list only through this call; changing the local list alone would
    // leave it at 56 columns.
    b->SetColumns(cols57);
    opened.clear();
    {
        Msg::Script s;
        main.EXCEL_EXPORT_FIX(a, b);   // 257
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QStringLiteral("表示している列数が多すぎます。"));
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(Export, StringGridsExportEveryCellTitleRowsIncluded)
{
    // The headings are ordinary cells of the model's first row. The exports take them as they come
    // and add no title row from the view's header.
    QStandardItemModel m(2, 3);
    const char *texts[2][3] = {{"日付", "1日", "2日"}, {"山田", "早\r\n番", "1,2"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) m.setItem(r, c, new QStandardItem(QString::fromUtf8(texts[r][c])));
    QTableView view;
    view.setModel(&m);
    const QString path = dir.filePath(QStringLiteral("cal.txt"));
    {
        Msg::Script s;
        chooseFile(s, path);
        s.answer(Msg::Ok);
        main.CSV_EXPORT2(QStringLiteral("勤務表"), &view);
        EXPECT_EQ(s.records.value(1).text, QStringLiteral("書込みが完了しました。"));
    }
    // The text file drops line breaks and commas inside a value: "早\r\n番" becomes 早番 and "1,2"
    // becomes 12. The workbook below keeps the comma and turns the break into a single line feed.
    EXPECT_EQ(cp932::decode(readAll(path)), QStringLiteral("\"日付\",\"1日\",\"2日\"\r\n\"山田\",\"早番\",\"12\"\r\n"));

    main.EXCEL_EXPORT2(&view);
    const xls::Sheet sh = lastSheet();
    EXPECT_EQ(cellText(sh, 0, 0), QStringLiteral("日付"));
    EXPECT_EQ(cellText(sh, 1, 1), QStringLiteral("早\n番"));
    EXPECT_EQ(cellText(sh, 1, 2), QStringLiteral("1,2"));

    opened.clear();
    // With no title row added, the model may itself have 65536 rows; 65537 is refused.
    m.setRowCount(65536);
    main.EXCEL_EXPORT2(&view);
    EXPECT_EQ(opened.size(), 1);
    m.setRowCount(65537);
    Msg::Script s;
    main.EXCEL_EXPORT2(&view);
    EXPECT_EQ(s.records.value(0).text, QStringLiteral("表示している行数が多すぎます。"));
    // Still the one workbook from the accepted export.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(Export, GridSetupTakesTheSettingsAndKeepsTheLayoutInTheGridFolder)
{
    main.GRIDPass = dir.filePath(QStringLiteral("grids"));
    main.TitleFromColor = 0x808080;
    main.TitleColor = 0x4D4D4D;
    main.TitleFontColor = 0xFFFFFF;
    main.EnterColor = 0x88FCFF;
    main.GridColor = 0xE8E8E8;
    main.SelectGridColor = 0xFFE8D1;
    Guards g;
    // The layout file takes its name from the second argument of GridSetup.
    const QString file = main.GRIDPass + QStringLiteral("/F_guard_list.grd");
    // "False" has to come first: after the "True" pass the file exists, and its absence could no
    // longer be checked.
    for (const char *save : {"False", "True"}) {
        main.GridSave = QString::fromLatin1(save);
        QWidget form;
        auto *lay = new QVBoxLayout(&form);
        auto *gr = new TMultiTitleRxDBGrid;
        lay->addWidget(gr);
        gr->SetDataSet(&g.cds);
        // The two widths add up to 360 in a form 300 wide, so 氏名 has to give way when
        // GRID_COLWIDTH_CONTROL fits it.
        gr->SetColumns({{"SYOZOKU_CD", "コード", 60}, {"NAME", "氏名", 300}});
        main.GridSetup(gr, QStringLiteral("F_guard_list"));
        EXPECT_EQ(gr->EnterColor(), WinColor::toQColor(0x88FCFF));
        // Greys have three equal bytes and read the same in either byte order, so they are
        // compared directly. EnterColor and SelectGridColor need the WinColor conversion.
        EXPECT_EQ(gr->TitleBackColor(), QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(gr->TitleBackColorTo(), QColor(0x4D, 0x4D, 0x4D));
        EXPECT_EQ(gr->TitleFontColor(), QColor(Qt::white));
        EXPECT_EQ(gr->SelectGridColor(), WinColor::toQColor(0xFFE8D1));
        form.resize(300, 200);
        form.show();
        // Lets the layout give the grid its real size before the column is fitted to it.
        QApplication::processEvents();
        // The main window's helpers read the grid's columns.
        TF_main::GRID_COLWIDTH_CONTROL(gr, QStringLiteral("NAME"));
        EXPECT_LT(gr->horizontalHeader()->sectionSize(1), 300);
        gr->SetGridImeMode(ImeMode::Open);
        // GetImeMode is asked with a cell of 氏名 current.
        gr->setCurrentIndex(gr->model()->index(0, 1));
        EXPECT_EQ(TF_main::GetImeMode(gr), ImeMode::Open);
        // Closing the form is what writes the layout, and only when GridSave is "True".
        form.close();
        EXPECT_EQ(QFile::exists(file), main.GridSave == QStringLiteral("True")) << save;
    }
    QWidget form;
    auto *gr = new TMultiTitleRxDBGrid(&form);
    gr->SetDataSet(&g.cds);
    // GridSave is still "True" from the last pass. This grid was given no columns, so having two
    // instead of the dataset's four, with 氏名 narrower than 300, shows that they came from the
    // saved file.
    main.GridSetup(gr, QStringLiteral("F_guard_list"));
    ASSERT_EQ(gr->Columns().size(), 2);
    EXPECT_LT(gr->Columns()[1].width, 300);
}
