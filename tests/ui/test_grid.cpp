// The multi-title grid and the export logic behind the main window's CSV and
// Excel operations.
#include "core/dataset/AmountRange.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/FixedPoint.h"
#include "core/text/Cp932.h"
#include "platform/WinColor.h"
#include "ui/GridExport.h"
#include "ui/DetailGrid.h"
#include "ui/FramedGridDelegate.h"
#include "ui/GridRoles.h"
#include "ui/ListCells.h"
#include "ui/Messages.h"
#include "ui/MainHelpers.h"
#include "ui/NumberFit.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include "XlsxReader.h"
#include "platform/xlsreport/XlsCellValue.h"
#include "platform/xlsreport/XlsNumberFormat.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QProxyStyle>
#include <QStyleOption>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A file that cannot be opened reads as empty bytes and raises no error, so a comparison sees only
// contents and never the reason an open failed.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small staff list: codes, names with quotes, nulls, a line break and "黑".
struct Staff {
    // The records live inside the fixture, and grid() and GridWindow only point at them, so a
    // Staff has to outlive every grid or export made from it.
    ds::ClientDataSet cds;
    Staff()
    {
        // The order of the fields matters: tests address columns by position, so 0 is CD, 1 NAME,
        // 2 KETSU, 3 KINGAKU, 4 BIRTH and 5 NOTE. A semicolon in a label marks where a title
        // breaks into its second line.
        cds.define({ds::text("CD", 10).label(QStringLiteral("コード;No")),
                    ds::text("NAME", 40).label(QStringLiteral("氏名")),
                    ds::text("KETSU", 4).label(QStringLiteral("血液;型")),
                    ds::number("KINGAKU").label(QStringLiteral("金額")).format(QStringLiteral("#,##0")),
                    ds::dateTime("BIRTH").label(QStringLiteral("生年月日")),
                    ds::text("NOTE", 60).label(QStringLiteral("備考"))});
        cds.createDataSet();
        // The first line's date stands at midnight and the second's at 9:05, which lets the export
        // tests tell a date written alone from one written with its time.
        add({"001", "山田 \"太郎\"", "A", 1234567.5, QDateTime(QDate(2011, 1, 20), QTime(0, 0)),
             "一行目\r\n二行目, 黑三行目"});
        add({"002", {}, {}, {}, QDateTime(QDate(2011, 1, 20), QTime(9, 5)), "髙橋①～"});
    }
    // Values are matched to fields by position and posted as one record. An empty QVariant leaves
    // its field null, a shorter list leaves the last fields unset, and a list must not be longer
    // than the fields defined.
    void add(const QVariantList &v)
    {
        cds.append();
        for (int i = 0; i < v.size(); ++i) cds.field(i)->setValue(v.at(i));
        cds.post();
    }
    GridExport::DataGrid grid() const
    {
        // The export takes a plain pointer because it moves the current row while it reads, hence
        // the cast away from const. The columns follow the field order and all start out visible.
        GridExport::DataGrid g;
        g.dataSet = const_cast<ds::ClientDataSet *>(&cds);
        for (ds::Field *f : cds.fields()) g.columns << GridExport::Column{f->displayLabel(), f->name(), true};
        return g;
    }
};

}

TEST(GridExportTest, CsvBytesAreTheFixtureAndTheDataSetKeepsItsCurrentRow)
{
    QTemporaryDir dir;
    Staff s;
    // The row left current is the second of two. An export that ran to the end without coming back
    // would leave eof set, which could not be told apart as clearly from a start on the first row.
    s.cds.first();
    s.cds.moveTo(2);
    const QString path = dir.filePath(QStringLiteral("社員.txt"));
    ASSERT_EQ(GridExport::writeCsv(path, s.grid()), GridExport::WriteResult::Written);
    // The comparison is byte for byte, so the encoding, the quotes, the line ends and the
    // treatment of nulls are all held by the fixture file. Any intended change to the format needs
    // the fixture changed with it.
    EXPECT_EQ(readAll(path), readAll(QStringLiteral(RAVOMENDA_SOURCE_DIR "/tests/ui/fixtures/grid_export.csv")));
    EXPECT_FALSE(s.cds.eof());   // the last row current again, not past it
    EXPECT_EQ(s.cds.recNo(), 2);

    // No rows: the title line alone.
    s.cds.emptyDataSet();
    // The same path is written again, so this also holds that an earlier, longer file is replaced
    // and not appended to. The expected bytes are the fixture up to its first line feed, with the
    // line feed that split() removed put back.
    ASSERT_EQ(GridExport::writeCsv(path, s.grid()), GridExport::WriteResult::Written);
    EXPECT_EQ(readAll(path), readAll(QStringLiteral(RAVOMENDA_SOURCE_DIR "/tests/ui/fixtures/grid_export.csv"))
                                 .split('\n').first() + '\n');
}

TEST(GridExportTest, AFileThatCannotBeCreatedIsReportedAndNothingMoves)
{
    QTemporaryDir dir;
    Staff s;
    s.cds.first();
    // A folder bearing the file's name makes the open fail although its parent exists. The other
    // path fails for the opposite reason, a parent folder that does not exist, which writeCsv does
    // not create.
    QDir(dir.path()).mkdir(QStringLiteral("taken.txt"));
    for (const QString &path : {dir.filePath(QStringLiteral("missing/a.txt")), dir.filePath(QStringLiteral("taken.txt"))}) {
        EXPECT_EQ(GridExport::writeCsv(path, s.grid()), GridExport::WriteResult::CannotCreate) << path.toStdString();
        // The overload for string grid cells has to report the same failure as the one for a
        // dataset.
        EXPECT_EQ(GridExport::writeCsv(path, GridExport::Table{{"a"}}), GridExport::WriteResult::CannotCreate);
    }
    // A failed export leaves the current row where it was, on the first line.
    EXPECT_EQ(s.cds.recNo(), 1);
}

TEST(GridExportTest, StringGridCellsLoseLineBreaksAndCommasInTheTextFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    const GridExport::Table cells{{"1月", "2,3日"}, {"早\r\n番", "\"x\""}};
    ASSERT_EQ(GridExport::writeCsv(path, cells), GridExport::WriteResult::Written);
    // Each cell is put in quotes and a quote inside it is doubled, so "x" with its own quotes
    // comes out with three on each side. The comma of 2,3日 and the line break inside 早番 are
    // dropped, while the break between rows stays.
    EXPECT_EQ(readAll(path), cp932::encode(QStringLiteral("\"1月\",\"23日\"\r\n\"早番\",\"\"\"x\"\"\"\r\n")));
}

TEST(GridExportTest, ExcelCellTextsFollowTheConversionTable)
{
    ds::ClientDataSet cds;
    cds.define({ds::text("SYOZOKU_ID", 10), ds::text("SYOZOKU_CD", 10), ds::text("KUBUN_ID", 10),
                ds::number("KINGAKU").format(QStringLiteral("#,##0")), ds::number("RITU"),
                ds::integer("KAISU").format(QStringLiteral("#,##0")), ds::text("MEMO", 20),
                ds::date("HI")});
    cds.createDataSet();
    cds.append();
    // The key and its code hold different values on purpose: 0000000012 against A01 shows which of
    // the two fields the text was taken from.
    cds["SYOZOKU_ID"].setValue(QStringLiteral("0000000012"));
    cds["SYOZOKU_CD"].setValue(QStringLiteral("A01"));
    cds["KUBUN_ID"].setValue(QStringLiteral("7"));
    cds["KINGAKU"].setValue(1234567.891);
    cds["RITU"].setValue(0.123456);
    cds["KAISU"].setValue(12345);
    cds["MEMO"].setValue(QStringLiteral("黑黑削除"));
    cds["HI"].setValue(QDate(2011, 1, 20));
    cds.post();

    struct Case { const char *field; const char *text; };
    const Case cases[] = {
        {"SYOZOKU_ID", "A01"},      // a key shows its code
        {"SYOZOKU_CD", "A01"},
        {"KUBUN_ID", "7"},          // no KUBUN_CD: its own value
        {"KINGAKU", "1,234,568"},   // display format
        {"RITU", "0.1235"},         // four decimals, general format
        {"KAISU", "12345"},         // not a floating-point field: plain value
        {"MEMO", ""},               // starts with 黑黑
        {"HI", "2011/01/20"},
    };
    // Each field is read from the one posted record, and the field's name is printed with a
    // failure because the cases share a single expectation.
    for (const Case &c : cases)
        EXPECT_EQ(GridExport::excelValue(cds[QString::fromUtf8(c.field)]), QString::fromUtf8(c.text)) << c.field;
    // The record is put back into edit only to make the amount null. A null gives an empty text,
    // not a formatted zero.
    cds.edit();
    cds["KINGAKU"].setValue(QVariant());
    EXPECT_EQ(GridExport::excelValue(cds["KINGAKU"]), QString());
    // The two exports differ on keys: the workbook replaces SYOZOKU_ID with the value of
    // SYOZOKU_CD from the same record, while the text file writes the ID with its leading zeros.
    EXPECT_EQ(GridExport::csvValue(cds["SYOZOKU_ID"]), QStringLiteral("0000000012"));   // text file: the key itself
}

// A held number (past the amount range) is exported as "###" in the
// workbook's text, its cell and the text file, as the grid shows it; the
// edge of the range is a number; a key column keeps its code.
TEST(GridExportTest, AHeldNumberIsExportedAsNotFitting)
{
    ds::ClientDataSet cds;
    cds.define({ds::number("KINGAKU").format(QStringLiteral("#,##0")), ds::integer("KAISU"), ds::text("KUBUN_ID", 20)});
    cds.createDataSet();
    struct Case {
        double value;
        const char *excel, *csv;
    };
    // The cases sit on both sides of the limit: ten nines is the last number shown, with either
    // sign, and one more turns to "###". The workbook text carries the thousands separators and
    // the text file does not.
    const Case cases[] = {
        {9999999999, "9,999,999,999", "9999999999"},
        {-9999999999, "-9,999,999,999", "-9999999999"},
        {10000000000, "###", "###"},
        {-19999999998, "###", "###"},
    };
    for (const Case &c : cases) {
        cds.append();
        cds["KINGAKU"].setValue(c.value);
        // The integer field gets the same figure through 64 bits, since 9999999999 is already past
        // what 32 bits hold.
        cds["KAISU"].setValue(qint64(c.value));
        cds["KUBUN_ID"].setValue(QStringLiteral("7"));
        EXPECT_EQ(GridExport::excelValue(cds["KINGAKU"]), QString::fromUtf8(c.excel)) << c.value;
        EXPECT_EQ(GridExport::csvValue(cds["KINGAKU"]), QString::fromUtf8(c.csv)) << c.value;
        // Both sides are truth values: the integer column must read "###" in exactly those cases
        // where the amount does, judged by the first character of the expected text.
        EXPECT_EQ(GridExport::csvValue(cds["KAISU"]) == QStringLiteral("###"), *c.csv == '#') << c.value;
        const GridExport::SheetCell cell = GridExport::excelCell(cds["KINGAKU"]);
        EXPECT_EQ(cell.text, QString::fromUtf8(c.excel));
        // A held number leaves the cell with its text and no numeric value, so nothing in the
        // workbook can add it up as if it were a figure.
        EXPECT_EQ(cell.number.has_value(), *c.excel != '#') << c.value;
        EXPECT_EQ(GridExport::excelValue(cds["KUBUN_ID"]), QStringLiteral("7"));
        // The fields are read while the new record is still being entered, and cancelling drops
        // it, so each case starts again from an empty dataset.
        cds.cancel();
    }
}

// One figure, one text: a line and a total over lines (a footer's, or one
// summed in fixed point) read the same on the screen, in a report's cell and
// in the exports. A total of lines within the
// range shows its number past ten digits too (10,000,000,000 exactly among
// them); a held line holds the total; a held line is "###" itself.
TEST(GridExportTest, AFigureReadsAlikeOnScreenInPrintAndInTheExports)
{
    struct Case {
        std::vector<double> lines;
        const char *total, *csv;
    };
    // The last case is the telling one: 10000000000 - 9999999999 - 1 is 0, well within the range,
    // yet the total is "###" because its first line is held. The second adds two lines that each
    // fit and shows 19,999,999,998, past the limit for a single line.
    const Case cases[] = {
        {{5000000000, 5000000000}, "10,000,000,000", "10000000000"},
        {{9999999999, 9999999999}, "19,999,999,998", "19999999998"},
        {{-9999999999, -9999999999, 1}, "-19,999,999,997", "-19999999997"},
        {{100000000000, 800}, "###", "###"},
        {{10000000000, -9999999999, -1}, "###", "###"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        ds::ClientDataSet cds;
        cds.define({ds::number("KINGAKU").format(QStringLiteral("#,##0")),
                    ds::aggregate("SUM_KINGAKU", ds::AggregateKind::Sum, "KINGAKU").format(QStringLiteral("#,##0"))});
        cds.createDataSet();
        for (double v : c.lines) {
            cds.append();
            cds["KINGAKU"].setValue(v);
            cds.post();
        }
        // The same lines summed in fixed point print as the footer shows them.
        ds::fixed::Sum sum;
        // Each line is scaled to fixed point before it is added. The cast to a whole number loses
        // nothing here because the lines of every case are whole.
        for (double v : c.lines) sum += qint64(v) * ds::fixed::kOne;
        EXPECT_EQ(xls::formatValue(xls::cellValue(ds::fixed::figure(sum)), QStringLiteral("#,##0")), QString::fromUtf8(c.total));
        // The total is read again on every row, so it must not depend on which line happens to be
        // current.
        for (cds.first(); !cds.eof(); cds.next()) {
            for (const char *name : {"KINGAKU", "SUM_KINGAKU"}) {
                const ds::Field &f = cds[QString::fromLatin1(name)];
                const QString screen = f.displayText();
                // The printed text is built from the field's figure with the same format the field
                // carries, so a difference from the screen text points at the value passed on and
                // not at the formatting.
                const QString print = xls::formatValue(xls::cellValue(ds::amount::figure(f)), QStringLiteral("#,##0"));
                EXPECT_EQ(print, screen) << name;
                EXPECT_EQ(GridExport::excelValue(f), screen) << name;
                EXPECT_EQ(GridExport::excelCell(f).number.has_value(), screen != QStringLiteral("###")) << name;
                if (QLatin1String(name) == QLatin1String("KINGAKU")) {
                    // For a single line the rule is exact in both directions: "###" appears if the
                    // magnitude is above 9999999999, and not otherwise. The checks below the
                    // continue are for the total alone.
                    EXPECT_EQ(screen == QStringLiteral("###"), std::fabs(f.asFloat()) > 9999999999.0);
                    continue;
                }
                EXPECT_EQ(screen, QString::fromUtf8(c.total));
                EXPECT_EQ(GridExport::csvValue(f), QString::fromUtf8(c.csv));
            }
        }
    }
}

TEST(GridExportTest, LimitsOfASheet)
{
    struct Case { int rows, cols; bool stringGrid; const char *refusal; };
    // A data grid may have one row fewer than a string grid because its titles take a row of the
    // sheet: 65535 lines and the title make 65536. A string grid's titles are already among its
    // own rows. The limit of 256 columns is the same for both.
    const Case cases[] = {
        {65535, 256, false, ""},
        {65536, 1, false, "表示している行数が多すぎます。"},
        {1, 257, false, "表示している列数が多すぎます。"},
        {65536, 256, true, ""},
        {65537, 1, true, "表示している行数が多すぎます。"},
        {1, 257, true, "表示している列数が多すぎます。"},
    };
    for (const Case &c : cases) {
        const QString r = c.stringGrid ? GridExport::stringGridRefusal(c.rows, c.cols)
                                       : GridExport::dataGridRefusal(c.rows, c.cols);
        EXPECT_EQ(r, QString::fromUtf8(c.refusal)) << c.rows << "x" << c.cols;
    }
}

TEST(GridExportTest, WorkbookReadsBackWithTextCellsAndTwoLineTitles)
{
    QTemporaryDir dir;
    Staff s;
    GridExport::DataGrid g = s.grid();
    // Hiding a column is used twice: excelTable(g) still writes it, and excelTable(g, true) leaves
    // it out.
    g.columns[3].visible = false;   // 金額 hidden
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QString error;

    const GridExport::Table all = GridExport::excelTable(g);
    ASSERT_TRUE(GridExport::writeXlsx(path, all, &error)) << error.toStdString();
    xls::Book book = xls::XlsxReader::read(path);
    ASSERT_EQ(book.sheets.size(), 1);
    const xls::Sheet &sheet = book.sheets[0];
    // A cell that was never written gives an invalid QVariant, which lets the test tell an empty
    // cell from one holding an empty text.
    auto cell = [&](int r, int c) { auto it = sheet.cells.find({r, c}); return it == sheet.cells.end() ? QVariant() : it->second.value; };
    EXPECT_EQ(cell(0, 0).toString(), QStringLiteral("コード\nNo"));
    EXPECT_EQ(cell(0, 2).toString(), QStringLiteral("血液\n型"));
    // The title holds a line feed, and a spreadsheet shows it as two lines only if the cell's
    // style wraps its text.
    EXPECT_TRUE(book.styles[sheet.cells.at({0, 0}).style].wrap);
    EXPECT_EQ(cell(1, 1).toString(), QStringLiteral("山田 \"太郎\""));
    EXPECT_EQ(cell(1, 3).typeId(), QMetaType::QString);   // every cell as text
    EXPECT_EQ(cell(1, 3).toString(), QStringLiteral("1,234,568"));
    EXPECT_EQ(cell(2, 4).toString(), QStringLiteral("2011/01/20 9:05:00"));
    EXPECT_FALSE(cell(2, 1).isValid());                   // null: empty cell
    // Six titles, six values of the first person and three of the second, whose name, blood type
    // and amount are null, make 15. Nulls write no cell at all.
    EXPECT_EQ(sheet.cells.size(), size_t(6 + 6 + 3));
    EXPECT_GT(sheet.colWidthChars(5), sheet.colWidthChars(2));   // widths follow the text
    EXPECT_FALSE(s.cds.eof());

    // Only the shown columns, in grid order.
    ASSERT_TRUE(GridExport::writeXlsx(path, GridExport::excelTable(g, true), &error));
    // The new contents replace the old sheets, so neither the reference to the first sheet nor the
    // lambda reading through it may be used from here on.
    book = xls::XlsxReader::read(path);
    const xls::Sheet &visible = book.sheets[0];
    // With 金額 gone the columns after it close up: the birth date moves from 4 to 3 and the note
    // from 5 to 4, which leaves nothing at 5.
    EXPECT_EQ(visible.cells.at({0, 3}).value.toString(), QStringLiteral("生年月日"));
    EXPECT_EQ(visible.cells.at({0, 4}).value.toString(), QStringLiteral("備考"));
    EXPECT_EQ(visible.cells.count({0, 5}), 0u);

    // A folder in its place: the reason comes back.
    QDir(dir.path()).mkdir(QStringLiteral("taken.xlsx"));
    // A folder with the book's name blocks the write, and the error text, which is shown to the
    // user's side of the call, must then be filled in.
    EXPECT_FALSE(GridExport::writeXlsx(dir.filePath(QStringLiteral("taken.xlsx")), all, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(GridExportTest, StringGridTableTurnsLineBreaksIntoLineFeeds)
{
    QStandardItemModel m(2, 2);
    // Only two of the four positions get an item, so the table must also cope with positions that
    // have none: they become empty strings. The model's rows are taken as they are, with no title
    // row added.
    m.setItem(0, 0, new QStandardItem(QStringLiteral("日")));
    m.setItem(1, 1, new QStandardItem(QStringLiteral("早\r\n番")));
    const GridExport::Table t = GridExport::stringGridTable(m);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], (QStringList{QStringLiteral("日"), QString()}));
    // The break is kept here as a single line feed for the workbook, unlike in the text file,
    // where the same cell loses it altogether.
    EXPECT_EQ(t[1][1], QStringLiteral("早\n番"));
}

// ---------------------------------------------------------------- the grid

namespace {

// A top-level window with one grid laid out in it. The window owns the grid through its layout,
// but the dataset belongs to the caller and has to be declared before this object so that it is
// destroyed after it.
struct GridWindow {
    QWidget window;
    TMultiTitleRxDBGrid *grid;
    // The window is left unshown, so a test can set columns, colours and layout files before the
    // first layout takes place.
    explicit GridWindow(ds::ClientDataSet &cds)
    {
        auto *lay = new QVBoxLayout(&window);
        grid = new TMultiTitleRxDBGrid;
        lay->addWidget(grid);
        grid->SetDataSet(&cds);
        window.resize(600, 300);
    }
};

}

TEST(GridTest, TitlesSplitIntoTwoLinesAtTheFirstSemicolon)
{
    struct Case { const char *caption, *text; };
    // Only the first semicolon splits, so a;b;c keeps its second one in the lower line. A leading
    // semicolon is not skipped: it gives an empty upper line with the text below.
    const Case cases[] = {
        {"健康診断;受診日", "健康診断\r\n受診日"},
        {"a;b;c", "a\r\nb;c"},
        {"氏名", "氏名"},
        {";後", "\r\n後"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MultiTitleHeader::TitleText(QString::fromUtf8(c.caption)), QString::fromUtf8(c.text)) << c.caption;
}

TEST(GridTest, TitleHeightResolvesToTheRowHeightAndANegativeValueIsZero)
{
    // A grid that has never been laid out answers -1, which stands for a height not settled yet
    // and is not a height to calculate with.
    EXPECT_EQ(TMultiTitleRxDBGrid().TitleHeight(), -1);   // until the first layout
    Staff s;
    GridWindow w(s.cds);
    w.window.show();
    QApplication::processEvents();
    // The first layout replaces -1 with the row height, and the header takes that same height.
    EXPECT_EQ(w.grid->TitleHeight(), w.grid->verticalHeader()->defaultSectionSize());
    EXPECT_EQ(w.grid->horizontalHeader()->height(), w.grid->TitleHeight());
    // An explicit height reaches the header at once, with no events processed in between. A
    // negative one is stored as 0, not as -1, so it hides the titles and does not bring back the
    // automatic height.
    w.grid->SetTitleHeight(32);
    EXPECT_EQ(w.grid->horizontalHeader()->height(), 32);
    w.grid->SetTitleHeight(-5);
    EXPECT_EQ(w.grid->TitleHeight(), 0);
    EXPECT_EQ(w.grid->horizontalHeader()->height(), 0);
}

TEST(GridTest, TitleCellsAreAGradientWithAFrameUnlessBorderLineFlg)
{
    Staff s;
    GridWindow w(s.cds);
    w.grid->SetTitleHeight(32);
    w.grid->SetTitleBackColor(QColor(0x80, 0x80, 0x80));
    w.grid->SetTitleBackColorTo(QColor(0x4D, 0x4D, 0x4D));
    w.window.show();
    QApplication::processEvents();
    QHeaderView *h = w.grid->horizontalHeader();
    // This is the last pixel column of the first title, its position plus its width less one,
    // where the frame line is drawn. With a title height of 32 the matching bottom line is at y =
    // 31.
    const int right = h->sectionViewportPosition(0) + h->sectionSize(0) - 1;
    // Every grab paints the header afresh, so a changed flag shows in the next image without
    // waiting for an update.
    auto grab = [&] { return h->viewport()->grab().toImage(); };

    const QColor frame(0xC0, 0xC0, 0xC0), face = w.grid->palette().color(QPalette::Button);
    QImage img = grab();
    EXPECT_EQ(img.pixelColor(right, 10), frame);         // the grid lines, framed
    EXPECT_EQ(img.pixelColor(5, 31), frame);
    // The two samples lie just inside the upper and lower ends of the gradient. Only their order
    // is checked, since the exact shades depend on how the gradient is interpolated.
    const QColor top = img.pixelColor(5, 1), bottom = img.pixelColor(5, 28);
    EXPECT_GT(top.red(), bottom.red());                  // lighter above, darker below
    EXPECT_EQ(img.pixelColor(right - 1, 10), face);      // the gradient stops one pixel short
    EXPECT_EQ(img.pixelColor(5, 30), face);
    // With the flag set, the pixels beside the frame line change from the button face to the
    // gradient. At y = 30 the red value is below 0x60, close to the lower colour's 0x4D.
    w.grid->SetBorderLineFlg(true);
    img = grab();
    EXPECT_EQ(img.pixelColor(right, 10), frame);
    EXPECT_LT(img.pixelColor(right - 1, 10).red(), 0x80);   // the gradient fills the cell
    EXPECT_LT(img.pixelColor(5, 30).red(), 0x60);

    // The selected column's title in the active colours when asked.
    w.grid->SetTitleHighlightFlg(true);
    // The current cell is put in the second column so that the first title, sampled at x = 5,
    // serves as the one that must not change.
    w.grid->setCurrentIndex(w.grid->model()->index(0, 1));
    img = grab();
    const int x1 = h->sectionViewportPosition(1) + 3;
    EXPECT_GT(img.pixelColor(x1, 1).red(), 0xE0);                           // TitleActiveColor is light yellow
    EXPECT_LT(img.pixelColor(5, 1).red(), 0xA0);                            // the others stay grey
}

TEST(GridTest, RowsAlternateAndTheSelectedRowTakesItsColour)
{
    Staff s;
    s.add({"003", "c", {}, {}, {}, {}});
    GridWindow w(s.cds);
    w.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    w.grid->SetGridColor(QColor(0xE8, 0xE8, 0xE8));
    w.grid->SetSelectGridColor(QColor(0xD1, 0xE8, 0xFF));
    w.window.show();
    // The row at index 2 would have the plain base colour by alternation, as row 0 does, so its
    // blue can come only from the selection.
    w.grid->setCurrentIndex(w.grid->model()->index(2, 0));
    QApplication::processEvents();
    const QImage img = w.grid->viewport()->grab().toImage();
    // Samples the background three pixels in from the cell's upper left corner, which keeps clear
    // of the grid lines.
    auto at = [&](int row) { return img.pixelColor(w.grid->columnViewportPosition(0) + 3, w.grid->rowViewportPosition(row) + 3); };
    EXPECT_EQ(at(0), w.grid->palette().color(QPalette::Base));
    EXPECT_EQ(at(1), QColor(0xE8, 0xE8, 0xE8));
    EXPECT_EQ(at(2), QColor(0xD1, 0xE8, 0xFF));
}

TEST(GridTest, SelectedColumnIsFollowedOnlyWhileTheDataSetIsOpen)
{
    Staff s;
    GridWindow w(s.cds);
    w.window.show();
    w.grid->setFocus();
    QApplication::processEvents();
    w.grid->setCurrentIndex(w.grid->model()->index(0, 2));
    // The remembered number is the index of the field in the dataset, not that of the column in
    // the view, so the test compares it with the field's own index.
    EXPECT_EQ(w.grid->Old_SelectedIndex(), s.cds["KETSU"].index());
    // The cell is changed in three ways, by the program, by a key and by the mouse, and each has
    // to be followed.
    QTest::keyClick(w.grid, Qt::Key_Right);
    EXPECT_EQ(w.grid->Old_SelectedIndex(), s.cds["KINGAKU"].index());
    const QRect cell = w.grid->visualRect(w.grid->model()->index(1, 0));
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w.grid->Old_SelectedIndex(), s.cds["CD"].index());
    s.cds.close();
    // The field left over from the click is cleared after the close, so that the old value cannot
    // be mistaken for the result of the step that follows.
    w.grid->SetOld_SelectedIndex(-1);
    w.grid->setCurrentIndex(QModelIndex());
    EXPECT_EQ(w.grid->Old_SelectedIndex(), -1);
}

TEST(GridTest, CellEditorTakesTheEntryColourAndTheInputMethodMode)
{
    Staff s;
    GridWindow w(s.cds);
    w.grid->SetEnterColor(QColor(0xFF, 0xFC, 0x88));
    w.grid->SetGridImeMode(ImeMode::Open);
    // Columns() is taken as a copy, so changing an entry has no effect until the list is handed
    // back through SetColumns.
    QList<GridColumn> cols = w.grid->Columns();
    // The first column gets a mode of its own and the others none: the header roles below show
    // Close for it and the grid's Open for its neighbour.
    cols[0].imeMode = ImeMode::Close;
    w.grid->SetColumns(cols);
    w.window.show();
    QApplication::processEvents();

    const QModelIndex name = w.grid->model()->index(0, 1);
    w.grid->setCurrentIndex(name);
    w.grid->edit(name);
    // A view creates its cell editors as children of its viewport, so that is where the open one
    // is looked for.
    auto *editor = w.grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(0xFF, 0xFC, 0x88));
    EXPECT_EQ(Ime::modeOf(editor), ImeMode::Open);
    EXPECT_TRUE(Ime::isOpen(editor));

    // The header roles the main window's helpers read.
    QAbstractItemModel *m = w.grid->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, GridRoles::FieldName).toString(), QStringLiteral("CD"));
    EXPECT_EQ(ImeMode(m->headerData(0, Qt::Horizontal, GridRoles::ImeMode).toInt()), ImeMode::Close);
    EXPECT_EQ(ImeMode(m->headerData(1, Qt::Horizontal, GridRoles::ImeMode).toInt()), ImeMode::Open);
    // The model keeps the caption with its semicolon; splitting it into two lines is left to the
    // header that draws it.
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("血液;型"));
}

// The grid export of the main window writes numbers and dates as values with
// the grid's formats, so that a sum in the workbook works; texts stay text.
TEST(GridExportTest, WorkbookCellsAreTypedWithTheGridsFormats)
{
    QTemporaryDir dir;
    Staff s;
    const QString path = dir.filePath(QStringLiteral("typed.xlsx"));
    QString error;
    // excelSheet gives typed cells, where excelTable used above gives texts only. The null amount
    // of the second person still writes no cell.
    ASSERT_TRUE(GridExport::writeXlsx(path, GridExport::excelSheet(s.grid()), &error)) << error.toStdString();
    const xls::Book book = xls::XlsxReader::read(path);
    ASSERT_EQ(book.sheets.size(), 1);
    const xls::Sheet &sheet = book.sheets[0];
    struct Case {
        int row, column;
        QMetaType::Type type;
        QVariant value;
        const char *format;
    } cases[] = {
        {0, 3, QMetaType::QString, QStringLiteral("金額"), ""},
        {1, 0, QMetaType::QString, QStringLiteral("001"), ""},
        {1, 3, QMetaType::Double, 1234567.5, "#,##0"},
        {1, 4, QMetaType::Double, 40563.0, "yyyy/mm/dd"},                          // 2011/01/20
        {2, 4, QMetaType::Double, 40563.0 + (9 * 60 + 5) / 1440.0, "yyyy/mm/dd h:mm:ss"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        const auto it = sheet.cells.find({c.row, c.column});
        ASSERT_NE(it, sheet.cells.end());
        EXPECT_EQ(it->second.value.typeId(), int(c.type));
        // Numbers are compared with a small tolerance because a time of day has no exact binary
        // fraction, whereas texts have to match exactly.
        if (c.type == QMetaType::Double) EXPECT_NEAR(it->second.value.toDouble(), c.value.toDouble(), 1e-6);
        else EXPECT_EQ(it->second.value, c.value);
        EXPECT_EQ(book.styles[it->second.style].numFmt, QString::fromLatin1(c.format));
    }
    EXPECT_EQ(sheet.cells.count({2, 3}), 0u);   // null: empty cell
}

TEST(GridExportTest, ExcelFormatsOfTheDisplayFormats)
{
    // A leading comma is the short form of thousands separators and is written out, so ,0 becomes
    // #,##0, while #,##0 passes through unchanged. In date formats nn means minutes and becomes
    // mm, and the weekday ddd becomes aaa. An empty format becomes General.
    const struct {
        const char *display;
        bool dateTime;
        const char *excel;
    } cases[] = {{"", false, "General"},          {",0", false, "#,##0"},
                 {"#,##0", false, "#,##0"},       {",0.##", false, "#,##0.##"},
                 {"0.00", false, "0.00"},          {"h:nn", true, "h:mm"},
                 {"yyyy/mm/dd(ddd)", true, "yyyy/mm/dd(aaa)"}};
    for (const auto &c : cases)
        EXPECT_EQ(GridExport::excelNumberFormat(QString::fromLatin1(c.display), c.dateTime), QString::fromLatin1(c.excel))
            << c.display;
}

TEST(GridTest, LayoutIsSavedWhenTheWindowClosesAndRestored)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grids/F_test.grd"));   // folder created on save
    Staff s;
    // The callback captures this flag by reference, so changing it later decides what the next
    // close does.
    bool save = true;
    {
        GridWindow w(s.cds);
        w.grid->SetColumns({{"CD", "コード;No", 60}, {"NAME", "氏名", 120}, {"NOTE", "備考", 200},
                            {"KETSU", "血液;型", 50}});
        // No file exists yet at this point, so setting the path must leave the declared columns as
        // they are.
        w.grid->SetLayoutFile(file, [&] { return save; });
        w.window.show();
        QApplication::processEvents();
        w.grid->horizontalHeader()->resizeSection(1, 150);
        w.grid->horizontalHeader()->hideSection(3);
        // The user drags 備考 before 氏名.
        w.grid->horizontalHeader()->moveSection(2, 1);
        QApplication::processEvents();
        // The first close is answered with no and must not even create the folder's file. The
        // window is then shown again so that a second close can be answered with yes.
        save = false;
        w.window.close();            // not asked to save: nothing written
        EXPECT_FALSE(QFile::exists(file));
        w.window.show();
        QApplication::processEvents();
        save = true;
        w.window.close();
        ASSERT_TRUE(QFile::exists(file));
    }
    {
        GridWindow w(s.cds);
        // Only two columns are declared here, and with a narrower 氏名, yet the saved file wins:
        // four columns come back in the order CD, NOTE, NAME, KETSU, with 150 in place of 80.
        w.grid->SetColumns({{"CD", "コード;No", 60}, {"NAME", "氏名", 80}});
        w.grid->SetLayoutFile(file, [] { return true; });
        const QList<GridColumn> cols = w.grid->Columns();
        ASSERT_EQ(cols.size(), 4);
        EXPECT_EQ(cols[1].fieldName, QStringLiteral("NOTE"));
        EXPECT_EQ(cols[2].fieldName, QStringLiteral("NAME"));
        EXPECT_EQ(cols[2].width, 150);
        EXPECT_EQ(cols[0].title, QStringLiteral("コード;No"));
        EXPECT_FALSE(cols[3].visible);
        QHeaderView *h = w.grid->horizontalHeader();
        // The section number is the logical one. The saved order became the real order of the
        // columns, so 氏名 is now section 2 and not a section 1 moved on screen.
        EXPECT_EQ(h->sectionSize(2), 150);
        EXPECT_TRUE(h->isSectionHidden(3));
        // Closing and creating the dataset again resets the grid's model, which would put default
        // widths and visibility back if the grid did not apply its layout again.
        s.cds.close();
        s.cds.createDataSet();        // a reset keeps the layout
        EXPECT_EQ(h->sectionSize(2), 150);
        EXPECT_TRUE(h->isSectionHidden(3));
    }
    // A fresh account: neither the folder nor its parent exist; both are made.
    {
        GridWindow w(s.cds);
        w.grid->SetColumns({{"CD", "コード;No", 60}, {"NAME", "氏名", 80}});
        // Two levels of folders are absent here, where the first part of the test lacked only one.
        const QString deep = dir.filePath(QStringLiteral("x/y/F_test.grd"));
        w.grid->SetLayoutFile(deep, [] { return true; });
        w.window.show();
        QApplication::processEvents();
        w.grid->horizontalHeader()->resizeSection(1, 140);
        w.window.close();
        ASSERT_TRUE(QFile::exists(deep));
        // The second window loads the file the first has just written on closing. Its width of 140
        // can come only from there, since the column is declared with 80.
        GridWindow again(s.cds);
        again.grid->SetColumns({{"CD", "コード;No", 60}, {"NAME", "氏名", 80}});
        again.grid->SetLayoutFile(deep, [] { return true; });
        EXPECT_EQ(again.grid->Columns().value(1).width, 140);
    }
}

TEST(GridTest, TitleClicksArriveWhileOpenAndSortByOrdersTheRows)
{
    Staff s;
    s.add({"003", "b", {}, {}, {}, {}});
    GridWindow w(s.cds);
    w.window.show();
    QApplication::processEvents();
    QSignalSpy spy(w.grid, &TMultiTitleRxDBGrid::TitleBtnClick);
    QHeaderView *h = w.grid->horizontalHeader();
    // The point lies five pixels inside the second title, away from the border between sections,
    // where a press would start resizing instead of counting as a click.
    const QPoint title(h->sectionViewportPosition(1) + 5, 5);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, title);
    ASSERT_EQ(spy.size(), 1);
    // The signal's second argument is the name of the field, which is what SortBy takes.
    EXPECT_EQ(spy[0][1].toString(), QStringLiteral("NAME"));

    // The last argument asks for descending order. The dataset is sorted itself and stands on its
    // first row afterwards, so its current record is 003 and the grid's third row is 001.
    w.grid->SortBy(QStringLiteral("CD"), {}, true);
    EXPECT_EQ(s.cds.recNo(), 1);
    EXPECT_EQ(s.cds["CD"].asString(), QStringLiteral("003"));
    EXPECT_EQ(w.grid->model()->index(2, 0).data().toString(), QStringLiteral("001"));

    // After the close the header is still there and can be clicked, but the signal is not sent, so
    // the count stays at one.
    s.cds.close();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(spy.size(), 1);
}

// Declared columns stand with their titles and widths before the dataset is
// opened (a list before its first search, a control grid on an empty day),
// and date and time columns are never narrower than their text.
TEST(GridTest, DeclaredColumnsStandBeforeTheDataSetOpensAndDatesFitTheirText)
{
    ds::ClientDataSet cds;
    // Before opening, the dataset knows only the calculated age. The other three columns exist
    // purely because SetColumns declares them.
    cds.define({ds::calculated(QStringLiteral("AGE"), ds::FieldType::Integer)});
    auto *grid = new TMultiTitleRxDBGrid;
    QWidget window;
    (new QVBoxLayout(&window))->addWidget(grid);
    grid->SetDataSet(&cds);
    grid->SetColumns({{.fieldName = QStringLiteral("CD"), .title = QStringLiteral("コード;No"), .width = 60},
                      {.fieldName = QStringLiteral("AGE"), .title = QStringLiteral("年齢"), .width = 30},
                      {.fieldName = QStringLiteral("U_DATE"), .title = QStringLiteral("受付日"), .width = 20},
                      {.fieldName = QStringLiteral("JOBAN"), .title = QStringLiteral("上番"), .width = 10}});
    QAbstractItemModel *m = grid->model();
    ASSERT_EQ(m->columnCount(), 4);
    const QStringList titles{QStringLiteral("コード;No"), QStringLiteral("年齢"), QStringLiteral("受付日"),
                             QStringLiteral("上番")};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), titles[c]) << c;
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, GridRoles::FieldName).toString(), QStringLiteral("U_DATE"));
    EXPECT_EQ(grid->columnWidth(0), 60);
    EXPECT_EQ(m->rowCount(), 0);

    // Opened: the same columns, now with their data; the date and the time
    // columns widened to their longest text.
    cds.define({ds::text(QStringLiteral("CD"), 10),
                ds::dateTime(QStringLiteral("U_DATE")).format(QStringLiteral("yyyy/mm/dd")),
                ds::dateTime(QStringLiteral("JOBAN")).format(QStringLiteral("h:nn"))});
    // Opening must not add, drop or reorder columns: the four titles are compared again after the
    // first row is in.
    cds.createDataSet();
    cds.append();
    cds.fieldByName(QStringLiteral("CD")).setValue(QStringLiteral("01"));
    cds.fieldByName(QStringLiteral("U_DATE")).setValue(QDateTime(QDate(2011, 1, 20), QTime()));
    // A time of day is kept as a date and time on 1899/12/30, the zero day of such values, and the
    // format h:nn shows only 20:58 of it.
    cds.fieldByName(QStringLiteral("JOBAN")).setValue(QDateTime(QDate(1899, 12, 30), QTime(20, 58)));
    cds.post();
    ASSERT_EQ(m->columnCount(), 4);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), titles[c]) << c;
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("2011/01/20"));
    const QFontMetrics fm = grid->fontMetrics();
    // The declared widths of 20 and 10 are too small and give way to the text plus some margin.
    // The text column CD is not widened and keeps its 60.
    EXPECT_GT(grid->columnWidth(2), fm.horizontalAdvance(QStringLiteral("2011/01/20")));
    EXPECT_GT(grid->columnWidth(3), fm.horizontalAdvance(QStringLiteral("20:58")));
    EXPECT_EQ(grid->columnWidth(0), 60);
}

// A column fitted while its grid sits on a page not shown yet is fitted when
// the page shows, not cut to the hidden page's size.
TEST(GridTest, AColumnFittedOnAHiddenPageIsFittedWhenThePageShows)
{
    QStandardItemModel model(1, 3);
    const char *fields[] = {"CD", "KOFU_NO", "BIKOU"};
    for (int c = 0; c < 3; ++c)
        model.setHeaderData(c, Qt::Horizontal, QString::fromLatin1(fields[c]), GridRoles::FieldName);
    QTabWidget pages;
    pages.addTab(new QWidget, QStringLiteral("基本"));
    auto *holder = new QWidget;
    auto *grid = new QTableView;
    (new QVBoxLayout(holder))->addWidget(grid);
    pages.addTab(holder, QStringLiteral("資格"));
    grid->setModel(&model);
    for (int c = 0; c < 3; ++c) grid->horizontalHeader()->resizeSection(c, 100);
    pages.resize(600, 300);
    pages.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages));
    // The grid's page has not been shown, so its size means nothing yet and the call may only be
    // remembered. The width therefore stays at 100.
    MainHelpers::GRID_COLWIDTH_CONTROL(grid, QStringLiteral("KOFU_NO"));
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 100);   // nothing yet
    // The width is set far too large so that the fit made later can be seen to happen; left at
    // 100, a missing fit could go unnoticed.
    grid->horizontalHeader()->resizeSection(1, 2000);
    pages.setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->horizontalHeader()->sectionSize(1) < 2000; }, 1000));
    const int s = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    // The fitted column gets the grid's width less a scroll bar and the two other columns of 100
    // each.
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), grid->width() - s - 200);
    EXPECT_GT(grid->horizontalHeader()->sectionSize(1), 100);
}

namespace {

// The texts the cells of a grid are drawn with.
class DrawnTexts : public QProxyStyle {
public:
    // It is mutable because drawControl is const in QStyle and still has to add to the list. Tests
    // clear it before they paint, so that it holds the texts of one painting only.
    mutable QStringList texts;
    void drawControl(ControlElement e, const QStyleOption *o, QPainter *p, const QWidget *w) const override
    {
        // Item cells alone are recorded, with the text the delegate passed on, so a number
        // replaced by "###" is seen as such. The cast gives null for an option of another type,
        // which is then skipped.
        if (e == CE_ItemViewItem)
            if (auto *v = qstyleoption_cast<const QStyleOptionViewItem *>(o)) texts << v->text;
        // Everything is still drawn by the base style, so recording does not change the picture or
        // the sizes.
        QProxyStyle::drawControl(e, o, p, w);
    }
};

}

// A number column is as wide as its widest value: values computed after the
// grid opened, and past the width a saved layout gave it. A value too wide
// for any reasonable column keeps "###".
TEST(GridTest, NumbersAreShownWholeAtTheDefaultWidthAndAfterASavedLayout)
{
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("F_test.grd"));
    {
        ds::ClientDataSet empty;
        empty.define({ds::text("CD", 4), ds::number("JIKAN")});
        // The layout is saved from a grid without rows, so its 40 for the number column was never
        // widened by any value.
        empty.createDataSet();
        TMultiTitleRxDBGrid grid;
        grid.SetDataSet(&empty);
        grid.SetColumns({{.fieldName = QStringLiteral("CD"), .title = QStringLiteral("No"), .width = 30},
                         {.fieldName = QStringLiteral("JIKAN"), .title = QStringLiteral("時間"), .width = 40}});
        ASSERT_TRUE(grid.SaveToFile(layout));
    }
    struct Case {
        const char *what;
        const char *format;
        double value;
        bool savedLayout;
        bool afterOpening;   // set on a shown row (a computed value), not read with the rows
        const char *shown;
    };
    // The two thirds appear both read with the rows and set on a shown line, because widening on
    // load and widening on a change are separate occasions. The value 1e40 has 41 digits and marks
    // the point where a column stops growing.
    const Case cases[] = {
        {"hours computed on a shown line", "0.0000", 2.0 / 3, false, true, "0.6667"},
        {"hours read with the rows", "0.0000", 2.0 / 3, false, false, "0.6667"},
        {"a daily wage after a saved layout", "#,##0.00", 13846.15, true, false, "13,846.15"},
        {"a daily wage typed after a saved layout", "#,##0.00", 13846.15, true, true, "13,846.15"},
        {"past any reasonable width", "#,##0", 1e40, false, false, "###"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ds::ClientDataSet cds;
        cds.define({ds::text("CD", 4), ds::number("JIKAN").format(QString::fromLatin1(c.format))});
        cds.createDataSet();
        cds.append();
        cds.field(0)->setValue(QStringLiteral("1"));
        // For a value set later the row is posted with the number still null, so nothing in it can
        // widen the column when the grid opens.
        if (!c.afterOpening) cds.field(1)->setValue(c.value);
        cds.post();
        GridWindow w(cds);
        DrawnTexts style;
        w.grid->setStyle(&style);
        w.grid->setItemDelegate(new FramedGridDelegate(w.grid));
        w.grid->SetColumns({{.fieldName = QStringLiteral("CD"), .title = QStringLiteral("No"), .width = 30},
                            {.fieldName = QStringLiteral("JIKAN"), .title = QStringLiteral("時間"), .width = 40}});
        if (c.savedLayout) ASSERT_TRUE(w.grid->LoadFromFile(layout));
        w.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
        if (c.afterOpening) {
            cds.edit();
            cds.field(1)->setValue(c.value);
            cds.post();
        }
        // Texts from the earlier paintings are dropped, and the grab then paints the cells once
        // with the widths as they are now.
        style.texts.clear();
        w.grid->viewport()->grab();
        EXPECT_TRUE(style.texts.contains(QString::fromLatin1(c.shown))) << style.texts.join(u'|').toStdString();
        // The style is declared after the window and so is destroyed before it, and setStyle does
        // not take ownership. The grid has to let go of it here, or it would be left pointing at a
        // destroyed style.
        w.grid->setStyle(nullptr);
    }
}

// A word list in a narrow column opens with every word whole, in the editor
// and in its drop-down.
TEST(GridTest, PickListWordsShowWholeInANarrowColumn)
{
    ds::ClientDataSet cds;
    cds.define({ds::text("TEATE_ID", 10), ds::text("OUT_KUBUN", 20)});
    cds.createDataSet();
    cds.append();
    cds.field(0)->setValue(QStringLiteral("01"));
    cds.field(1)->setValue(QStringLiteral("該当する隊員"));
    cds.post();
    QWidget window;
    auto *grid = new DetailGrid(cds);
    (new QVBoxLayout(&window))->addWidget(grid);
    // The list column is declared 40 wide, too narrow for 該当する隊員, so an editor kept to the cell's
    // size would cut the word.
    grid->SetColumns({{.fieldName = QStringLiteral("TEATE_ID"), .title = QStringLiteral("コードNo"), .width = 70},
                      {.fieldName = QStringLiteral("OUT_KUBUN"), .title = QStringLiteral("計上区分"), .width = 40}});
    grid->setPickList(QStringLiteral("OUT_KUBUN"), {QStringLiteral("全員"), QStringLiteral("該当する隊員")});
    window.resize(400, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QModelIndex cell = grid->model()->index(0, 1);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // The focus may be on the combo box or on the line edit inside it, so the parent is tried when
    // the focus widget is not a combo box itself.
    auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
    if (!box && QApplication::focusWidget()) box = qobject_cast<QComboBox *>(QApplication::focusWidget()->parentWidget());
    ASSERT_TRUE(box);
    // Measured against the room the line edit has for text, not its outer width, which includes
    // frame and margins.
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->currentText()), NumberFit::textWidth(box->lineEdit()));
    box->showPopup();
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 1000));
    // The widest entry must fit the visible part of the drop-down, which can be narrower than the
    // list itself when a scroll bar shows.
    EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width())
        << list->sizeHintForColumn(0) << " " << list->viewport()->width() << " " << box->width();
    box->hidePopup();
}

// A list cell takes only its words, or nothing (which clears it): any other
// text typed and written by Enter is refused once by name, the editor keeps
// it and the row keeps its value.
TEST(GridTest, AListCellTakesOnlyItsWords)
{
    ds::ClientDataSet cds;
    cds.define({ds::text("OUT_KUBUN", 20), ds::text("HOUHOU", 20)});
    cds.createDataSet();
    QWidget window;
    auto *grid = new DetailGrid(cds);
    (new QVBoxLayout(&window))->addWidget(grid);
    grid->SetColumns({{.fieldName = QStringLiteral("OUT_KUBUN"), .title = QStringLiteral("計上;区分"), .width = 90},
                      {.fieldName = QStringLiteral("HOUHOU"), .title = QStringLiteral("教育方法"), .width = 90}});
    const QStringList words{QStringLiteral("全員"), QStringLiteral("該当する隊員")};
    grid->setPickList(QStringLiteral("OUT_KUBUN"), words);
    grid->setSuggestions(QStringLiteral("HOUHOU"), {QStringLiteral("講義")});
    window.resize(400, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A null stored text means refused, which is different from an empty one: the last case types
    // nothing and must store an empty value.
    struct Case {
        const char *field, *typed;
        const char *stored;   // nullptr: refused, the value kept
    };
    const Case cases[] = {
        {"OUT_KUBUN", "全員", "全員"},   {"OUT_KUBUN", "7777", nullptr}, {"OUT_KUBUN", "abc", nullptr},
        {"OUT_KUBUN", "", ""},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromUtf8(c.field), typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.field + std::string(" ") + c.typed);
        cds.first();
        cds.edit();
        // Every case starts from the same valid word, so a refusal can be recognised by that word
        // still being there, whatever the case before it stored.
        cds.fieldByName(field).setValue(QStringLiteral("該当する隊員"));
        cds.post();
        const QModelIndex cell = grid->model()->index(0, grid->ColumnOf(field));
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && grid->isAncestorOf(editor));
        // The line edit is found wherever the focus landed: the focus widget itself, a child of
        // it, or the edit of a combo box around it.
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line) line = editor->findChild<QLineEdit *>();
        if (!line && editor->parentWidget()) line = qobject_cast<QComboBox *>(editor->parentWidget())->lineEdit();
        ASSERT_TRUE(line);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        // Key clicks can type only plain characters, so Japanese text is sent as an input method
        // would commit it. The first character decides for the whole text, and an empty one sends
        // nothing after the Backspace.
        if (!typed.isEmpty() && typed.at(0).unicode() >= 128) {
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QApplication::sendEvent(line, &commit);
        } else {
            QTest::keyClicks(line, typed);
        }
        // The script stands in for the message boxes and records them. It is set up just before
        // Enter, so the single record expected below must come from that key.
        Msg::Script s;
        QTest::keyClick(line, Qt::Key_Return);
        if (c.stored) {
            EXPECT_TRUE(s.records.isEmpty()) << s.records.value(0).text.toStdString();
            EXPECT_EQ(cds.fieldByName(field).asString(), QString::fromUtf8(c.stored));
        } else {
            ASSERT_EQ(s.records.size(), 1);
            // The message names the column by its title without the semicolon that splits it in
            // the header: 計上;区分 is called 計上区分.
            EXPECT_EQ(s.records.at(0).text, ListCells::refusedText(words, typed, QStringLiteral("計上区分")));
            EXPECT_EQ(cds.fieldByName(field).asString(), QStringLiteral("該当する隊員"));
            // The refused text is still in the open editor, and Escape discards it so that the
            // next case can open the cell afresh.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        if (cds.isEditing()) cds.post();
    }
}

// A list shows each text whole on its line: an addressee of two lines reads as
// one, and a long address widens its column up to a third of the grid.
TEST(GridTest, TextsOfSeveralLinesAndLongTextsReadWholeInAList)
{
    const QString address = QStringLiteral("000-0013 東京都サンプル市例示野4丁目4番5号 サンプルビル");
    struct Case {
        const char *what;
        QString value;
        QString shown;
    };
    const Case cases[] = {
        {"two lines", QStringLiteral("サンプル市役所\r\n経理部"), QStringLiteral("サンプル市役所 経理部")},
        {"a long address", address, address},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ds::ClientDataSet none, cds;
        // Both datasets get the same fields but only one gets a row, so exchanging them later
        // changes the rows and not the columns.
        for (ds::ClientDataSet *d : {&none, &cds}) {
            d->define({ds::text("CD", 4), ds::text("SAKI", 200), ds::text("BIKOU", 100)});
            d->createDataSet();
        }
        cds.append();
        cds.field(0)->setValue(QStringLiteral("1"));
        cds.field(1)->setValue(c.value);
        cds.post();
        GridWindow w(none);
        DrawnTexts style;
        w.grid->setStyle(&style);
        w.grid->setItemDelegate(new FramedGridDelegate(w.grid));
        w.grid->SetColumns({{.fieldName = QStringLiteral("CD"), .title = QStringLiteral("No"), .width = 30},
                            {.fieldName = QStringLiteral("SAKI"), .title = QStringLiteral("宛先"), .width = 60},
                            {.fieldName = QStringLiteral("BIKOU"), .title = QStringLiteral("備考"), .width = 100}});
        // The window is wide on purpose: a third of about 1500 pixels leaves the address room to
        // be shown whole under the limit.
        w.window.resize(1500, 300);
        w.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
        w.grid->SetDataSet(&cds);   // the rows read while the list is shown
        style.texts.clear();
        w.grid->viewport()->grab();
        // The line break inside the value is drawn as one space; the stored text is not what is
        // looked for here.
        EXPECT_TRUE(style.texts.contains(c.shown)) << style.texts.join(u'|').toStdString();
        EXPECT_GE(w.grid->columnWidth(1), w.grid->fontMetrics().horizontalAdvance(c.shown))
            << w.grid->width();
        // As above, the style goes out of scope before the window and must be detached first.
        w.grid->setStyle(nullptr);
    }
}

// The column fitted to the rest of a narrow grid keeps its widest text whole
// (the other columns scroll instead).
TEST(GridTest, AColumnFittedToTheGridKeepsItsTextsWhole)
{
    QStandardItemModel model(2, 4);
    const char *fields[] = {"GENBA_CD", "GENBA_NAME", "G_SYOZOKU_NAME", "S_DATE"};
    for (int c = 0; c < 4; ++c)
        model.setHeaderData(c, Qt::Horizontal, QString::fromLatin1(fields[c]), GridRoles::FieldName);
    model.setData(model.index(0, 1), QStringLiteral("サンプル市役所 本庁舎"));
    model.setData(model.index(1, 1), QStringLiteral("サンプル市役所 夜間"));
    QWidget window;
    auto *grid = new QTableView;
    (new QVBoxLayout(&window))->addWidget(grid);
    grid->setModel(&model);
    // The columns ask for 700 pixels in a window of 380. The three others take 300, which leaves
    // less than 80 for the fitted one, so the width of its longest text has to act as the lower
    // limit.
    for (int c = 0; c < 4; ++c) grid->horizontalHeader()->resizeSection(c, c == 1 ? 400 : 100);
    window.resize(380, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MainHelpers::GRID_COLWIDTH_CONTROL(grid, QStringLiteral("GENBA_NAME"));
    const int shown = grid->horizontalHeader()->sectionSize(1);
    // Both limits count: the column must have shrunk from 400, and it must not have shrunk below
    // its longest text.
    EXPECT_LT(shown, 400);   // still fitted to the grid
    EXPECT_GE(shown, grid->fontMetrics().horizontalAdvance(QStringLiteral("サンプル市役所 本庁舎")));
}

// A shortcut of the window writes the open cell first, and that write brings
// up grids of their own (as a code list over the window does), many of them:
// the action runs once after it and the program goes on.
TEST(GridTest, AShortcutWhoseCellWriteMakesGridsRunsOnce)
{
    Staff s;
    std::vector<std::unique_ptr<TMultiTitleRxDBGrid>> made;
    // A handler set here is responsible for storing the text, hence the setValue. The 300 grids
    // are kept in a list so that they stay alive together and any register of grids has to grow
    // while it is being walked.
    s.cds.fieldByName(QStringLiteral("NOTE")).setOnSetText([&made](ds::Field &f, const QString &t) {
        for (int i = 0; i < 300; ++i) made.push_back(std::make_unique<TMultiTitleRxDBGrid>());
        f.setValue(t);
    });
    GridWindow w(s.cds);
    // A grid made after the window's: the walk over the grids goes on past
    // the cell written, over the grids the write made.
    TMultiTitleRxDBGrid after;
    auto *save = new QAction(&w.window);
    save->setShortcut(Qt::Key_F11);
    // The shortcut belongs to the whole window, so it is reached even though the key is pressed
    // inside the cell editor.
    save->setShortcutContext(Qt::WindowShortcut);
    w.window.addAction(save);
    int ran = 0;
    QObject::connect(save, &QAction::triggered, [&ran] { ++ran; });
    w.window.show();
    QApplication::setActiveWindow(&w.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    const QModelIndex note = w.grid->model()->index(0, 5);
    w.grid->setFocus();
    w.grid->setCurrentIndex(note);
    w.grid->edit(note);
    auto *editor = w.grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // The letter is typed but not confirmed, so only the shortcut can cause it to be written.
    QTest::keyClicks(editor, QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key_F11);
    EXPECT_EQ(ran, 1);
    // Exactly 300 grids mean that the cell was written once; a second write would have made 600.
    EXPECT_EQ(made.size(), 300u);
    // Read from the dataset's row and not from the editor, so the write must have got through
    // before the action's run was over.
    EXPECT_EQ(s.cds.valueAt(0, s.cds.fieldByName(QStringLiteral("NOTE"))).toString(), QStringLiteral("x"));
}
