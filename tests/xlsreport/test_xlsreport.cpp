/*
 * Exercises the report library from template to output: it fills pages through XlsReport, then
 * checks the cells in memory, the rendered pixels, the PDF pages and the saved workbook read back
 * by XlsxReader. Most cases run against one sample template with the sheets 名簿 and 明細, and
 * buildSampleReport gives the output tests the same three filled pages. The calls have a fixed
 * order: file name, start, add a page, write its cells, end the page, then render or save. Pixel
 * checks turn a cell's position in points into image pixels through at() and count ink with
 * darkPixels(). Files written through outDir() share one temporary folder, so they carry different
 * names.
 */
#include "XlsCellValue.h"
#include "XlsNumberFormat.h"
#include "XlsRenderer.h"
#include "XlsReport.h"
#include "XlsWorkbook.h"
#include "XlsxReader.h"
#include "builder/TemplateSource.h"

#include "../support/PageInk.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <cmath>

using xls::XlsError;

namespace {

const QString kTemplate = QStringLiteral(XLSREPORT_TEST_TEMPLATE);

// The folder is created on the first call and removed when the program exits, not when a test
// ends. A new test must pick a file name that no other test uses here, or the two will overwrite
// each other.
QString outDir()
{
    static QTemporaryDir dir;
    return dir.path();
}

// Fills the sample the way a front end does: a roster page, a detail page, a second roster.
void buildSampleReport(XlsReport& rep)
{
    // Page 1 is a filled roster, page 2 a filled detail sheet and page 3 a roster left untouched.
    // Tests rely on these numbers: a page they add themselves is page 4.
    rep.setFileName(kTemplate);
    // Option 300 mutes the progress callback, so it is switched off here; the cancel test counts
    // the calls it receives while printing this sample.
    rep.option().set(300, false);
    rep.report().start();
    rep.page().add(QStringLiteral("名簿"), QStringLiteral("1"));
    rep.cell(QStringLiteral("**KAISYA_NAME")).setValue(QStringLiteral("東西警備保障株式会社"));
    const QStringList names = {QStringLiteral("佐藤　太郎"), QStringLiteral("髙橋　花子"), QStringLiteral("鈴木　一郎")};
    for (int i = 0; i < names.size(); ++i) {
        // The arguments after the mark are a column offset and a row offset from the marked cell.
        // **SYAIN_NAME stands in B4, so i = 2 writes the third name to B6.
        rep.cell(QStringLiteral("**NO"), 0, i).setValue(i + 1);
        rep.cell(QStringLiteral("**SYAIN_NAME"), 0, i).setValue(names[i]);
        rep.cell(QStringLiteral("**BIRTH"), 0, i).setValue(QDate(1970 + i, 1, 5));
        // The amounts are multiples that tell the rows apart: i = 1 gives 2469134 in E5, which the
        // saved workbook is checked for.
        rep.cell(QStringLiteral("**AMOUNT"), 0, i).setValue(1234567.0 * (i + 1));
    }
    rep.page().end();
    rep.page().add(QStringLiteral("明細"), QStringLiteral("1"));
    rep.cell(QStringLiteral("**TITLE")).setValue(QStringLiteral("明細書"));
    rep.cell(QStringLiteral("**LINE"), 0, 0).setValue(QStringLiteral("一行目"));
    // Two columns right and one row down from **LINE in A3 is C4.
    rep.cell(QStringLiteral("**LINE"), 2, 1).setValue(QStringLiteral("C列の二行目"));
    rep.cell(QStringLiteral("**WHEN")).setValue(QDateTime(QDate(2011, 1, 5), QTime(0, 0)));
    rep.page().end();
    // Nothing is written to this page, so it shows that a second page from the same sheet starts
    // from the template's marks and not from the values of page 1.
    rep.page().add(QStringLiteral("名簿"), QStringLiteral("1"));
    rep.page().end();
}

// Pictures of rendered pages for a look by eye: set XLSREPORT_PNG_DIR.
void savePng(const QImage& img, const char* name)
{
    // An unset or empty variable turns this off, so a normal run leaves no pictures behind. The
    // folder must already exist, because saving does not create it, and a failed save does not
    // fail the test.
    const QString dir = qEnvironmentVariable("XLSREPORT_PNG_DIR");
    if (!dir.isEmpty()) img.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

void keepFile(const QString& path)
{
    const QString dir = qEnvironmentVariable("XLSREPORT_PNG_DIR");
    if (!dir.isEmpty()) {
        // QFile::copy refuses to replace an existing file, so the copy of an earlier run has to go
        // first or the folder would keep showing old output.
        QFile::remove(dir + QLatin1Char('/') + QFileInfo(path).fileName());
        QFile::copy(path, dir + QLatin1Char('/') + QFileInfo(path).fileName());
    }
}

QByteArray redJpeg(int w, int h)
{
    // One flat colour makes the picture easy to recognise on the page, but JPEG is lossy, so tests
    // compare its pixels with thresholds and not with exactly 220, 0, 0.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(220, 0, 0));
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 95);
    return data;
}

// Pixel position (at the given pixels per mm) of a point given in points from A1 of a page
// drawn at scale 1 with its top-left margins.
QPoint at(const xls::Sheet& s, double xPt, double yPt, double ppm)
{
    // Margins are in millimetres and cell positions in points, so the points are converted first
    // (72 points are 25.4 mm). At 200 % there are about 7.56 pixels per mm, so x = 0 with a left
    // margin of 15 mm lands on pixel 113.
    const double mmX = s.setup.marginLeft + xPt * 25.4 / 72;
    const double mmY = s.setup.marginTop + yPt * 25.4 / 72;
    return QPoint(int(std::lround(mmX * ppm)), int(std::lround(mmY * ppm)));
}

int darkPixels(const QImage& img, const QRect& r)
{
    // Dark means a grey value below 100, so black text and lines count while the light grey head
    // fill (0xd9 = 217) and white paper do not. Both edges of the rectangle are included, and it
    // must lie inside the image.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100) ++n;
    return n;
}

QStringList zipEntries(const QString& path)
{
    QStringList out;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    // An archive that cannot be opened gives an empty list, which makes the caller's contains()
    // check fail instead of crashing.
    if (!z) return out;
    // The name returned by libzip belongs to the archive, so it is copied into a QString before
    // the archive is closed.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    // Closes the archive without writing anything back, which suits a file that was only listed.
    zip_discard(z);
    return out;
}

} // namespace

TEST(XlsTemplate, BuiltTemplateReadsBackWithLayoutAndStyles)
{
    const xls::Book book = xls::XlsxReader::read(kTemplate);
    ASSERT_EQ(book.sheets.size(), 2);
    const xls::Sheet& roster = book.sheets[book.sheetIndex(QStringLiteral("名簿"))];
    const xls::Sheet& detail = book.sheets[book.sheetIndex(QStringLiteral("明細"))];
    // Looks up a style by a reference such as "B3". A cell missing from the sheet makes at()
    // throw, so the test fails there rather than comparing a default style.
    auto style = [&](const xls::Sheet& s, const QString& ref) {
        const auto p = xls::parseCellRef(ref);
        return book.styles[s.cells.at(p).style];
    };

    // Widths given in mm come back within a pixel; heights exactly.
    EXPECT_NEAR(roster.colWidthPt(1) * 25.4 / 72, 35.0, 0.3);
    EXPECT_NEAR(roster.colWidthPt(0) * 25.4 / 72, 8.0, 0.3);
    EXPECT_NEAR(roster.rowHeightPt(0) * 25.4 / 72, 12.0, 0.01);
    EXPECT_DOUBLE_EQ(roster.rowHeightPt(1), 18.0);
    EXPECT_TRUE(roster.merges.contains(xls::parseRangeRef(QStringLiteral("A1:F1"))));

    const xls::PageSetup& su = roster.setup;
    // Paper codes are those of the spreadsheet format: 9 is A4 and 12 is B4, the same sizes that
    // paperName() spells out in the fill test.
    EXPECT_EQ(su.paper, 9);
    EXPECT_FALSE(su.landscape);
    EXPECT_NEAR(su.marginLeft, 15, 0.01);
    EXPECT_NEAR(su.marginTop, 20, 0.01);
    EXPECT_NEAR(su.marginHeader, 8, 0.01);
    EXPECT_TRUE(su.fitToPage);
    EXPECT_EQ(su.printArea, xls::parseRangeRef(QStringLiteral("A1:F30")));
    EXPECT_EQ(detail.setup.paper, 12);
    EXPECT_TRUE(detail.setup.landscape);

    const xls::Style title = style(roster, QStringLiteral("A1"));
    EXPECT_EQ(title.fontName, QStringLiteral("ＭＳ Ｐ明朝"));
    EXPECT_DOUBLE_EQ(title.fontSize, 16);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.hAlign, xls::HCenter);
    EXPECT_EQ(title.vAlign, xls::VCenter);
    EXPECT_EQ(title.bottom.style, xls::LineDouble);

    const xls::Style head = style(roster, QStringLiteral("B3"));
    EXPECT_EQ(head.pattern, xls::PatternSolid);
    EXPECT_EQ(head.fgColor, 0xffd9d9d9u);
    EXPECT_EQ(head.fontName, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_DOUBLE_EQ(head.fontSize, 10);
    EXPECT_EQ(style(roster, QStringLiteral("A3")).left.style, xls::LineMedium);   // frame over head
    EXPECT_EQ(style(roster, QStringLiteral("B10")).left.style, xls::LineThin);    // grid inside
    EXPECT_EQ(style(roster, QStringLiteral("F20")).right.style, xls::LineMedium);
    EXPECT_EQ(style(roster, QStringLiteral("E4")).numFmt, QStringLiteral("#,##0"));
    EXPECT_EQ(style(roster, QStringLiteral("D4")).numFmt, QStringLiteral("yyyy/mm/dd"));
    EXPECT_EQ(style(detail, QStringLiteral("B3")).numFmt, QStringLiteral("[$-411]ggge\"年\"m\"月\"d\"日\""));
    EXPECT_EQ(style(detail, QStringLiteral("C10")).top.style, xls::LineHair);
    EXPECT_EQ(roster.cells.at(xls::parseCellRef(QStringLiteral("B4"))).value.toString(), QStringLiteral("**SYAIN_NAME"));
}

TEST(XlsTemplate, SourceErrorsNameTheLine)
{
    const struct { const char* source; const char* expected; } cases[] = {
        {"sheet \"S\"\ncell A1 \"x\" nosuchstyle", "2 行目"},
        {"cell A1 \"x\"", "1 行目"},                           // before any sheet
        {"sheet \"S\"\nmerge A1:B1\nmerge B1:C1", "3 行目"},  // overlapping merges
        {"sheet \"S\"\nformat A1 border=wavy", "2 行目"},
        {"sheet \"S\"\ncell 1A \"x\"", "2 行目"},
    };
    for (const auto& c : cases) {
        try {
            // Parsing has to throw. When it returns, the next statement records a failure without
            // ending the test, so the remaining sources are still tried.
            xls::TemplateSource::parse(QString::fromUtf8(c.source));
            ADD_FAILURE() << "no error for: " << c.source;
        } catch (const XlsError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.what();
        }
    }
}

// Layout variants: a sheet copied from another, a block cleared and redrawn, rows merged one by
// one, an earlier sheet edited again, and a source included from beside this one.
TEST(XlsTemplate, CopiedClearedEditedAndIncludedSheets)
{
    QTemporaryDir dir;
    QFile base(dir.filePath(QStringLiteral("base.tpl")));
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.write("sheet \"A\"\ncol B 20\nmerge A1:C1 \"**TITLE\" bold\ncell A3 \"**NO\" border=thin\n"
               "cell B3 \"**NAME\"\ncopy \"B\" \"A\"\nclear A3:B3\nrowmerge A3:B5 \"**WIDE\" border=thin\n");
    // Closing flushes the source to disk; the include below reads it by name, so it must be
    // complete before parsing starts.
    base.close();
    const QString source = QStringLiteral("include \"base.tpl\"\nedit \"A\"\ncell D1 \"**EXTRA\"\n");
    // The file top.tpl is never created. Its path only tells the parser which folder to search for
    // the included base.tpl.
    const xls::Book book = xls::TemplateSource::parse(source, dir.filePath(QStringLiteral("top.tpl")));
    ASSERT_EQ(book.sheets.size(), 2);
    // Sheets keep the order in which they were made: A comes from the included source and B from
    // the copy, and editing A afterwards does not move it.
    const xls::Sheet &a = book.sheets[0], &b = book.sheets[1];
    auto value = [](const xls::Sheet &s, const char *ref) {
        auto it = s.cells.find(xls::parseCellRef(QString::fromLatin1(ref)));
        return it == s.cells.end() ? QVariant() : it->second.value;
    };
    EXPECT_EQ(value(a, "A3").toString(), QStringLiteral("**NO"));
    EXPECT_EQ(value(a, "D1").toString(), QStringLiteral("**EXTRA"));   // edited after the copy
    EXPECT_FALSE(value(b, "D1").isValid());
    EXPECT_EQ(value(b, "A1").toString(), QStringLiteral("**TITLE"));   // copied with its merge and widths
    EXPECT_EQ(b.merges.first(), xls::parseRangeRef(QStringLiteral("A1:C1")));
    EXPECT_EQ(b.colWidths.at(1), 20);
    EXPECT_FALSE(value(b, "B3").isValid());                            // cleared
    EXPECT_EQ(value(b, "A3").toString(), QStringLiteral("**WIDE"));
    // The title merge came along with the copy, and rowmerge over A3:B5 adds A3:B3, A4:B4 and
    // A5:B5, which makes four.
    EXPECT_EQ(b.merges.size(), 4);                                     // the title and one per row
    EXPECT_EQ(b.merges.last(), xls::parseRangeRef(QStringLiteral("A5:B5")));
    // Row 4, column 1 is B5, the right-hand cell of the last merged row: the border is set on the
    // covered cells too, not just on the first one of a merge.
    EXPECT_EQ(book.styles[b.cells.at({4, 1}).style].bottom.style, xls::LineThin);

    // Each source breaks one rule: copying a sheet that does not exist, copying onto a name
    // already taken, editing an unknown sheet, including a missing file, and a row merge only one
    // column wide, which has nothing to join.
    for (const char *bad : {"copy \"X\" \"none\"", "sheet \"A\"\ncopy \"A\" \"A\"", "edit \"none\"",
                            "include \"none.tpl\"", "sheet \"A\"\nrowmerge A1:A3"})
        EXPECT_THROW(xls::TemplateSource::parse(QString::fromUtf8(bad), dir.filePath(QStringLiteral("t.tpl"))), XlsError)
            << bad;
}

TEST(XlsReportFill, PagesFromTwoSheetsWithOffsetsAndTypedValues)
{
    XlsReport rep;
    buildSampleReport(rep);
    EXPECT_EQ(rep.page().count(), 3);
    // Page numbers start at 1, unlike the rows, columns and offsets, which start at 0.
    EXPECT_EQ(rep.pageSheetName(1), QStringLiteral("名簿"));
    EXPECT_EQ(rep.pageSheetName(2), QStringLiteral("明細"));
    EXPECT_EQ(rep.paperName(1), QStringLiteral("A4 210 x 297 mm"));
    EXPECT_EQ(rep.paperName(2), QStringLiteral("B4 257 x 364 mm"));

    auto value = [&](int page, const QString& ref) {
        const auto p = xls::parseCellRef(ref);
        const auto& cells = rep.pageData(page).cells;
        auto it = cells.find(p);
        return it == cells.end() ? QVariant() : it->second.value;
    };
    // The marker cell itself (offset 0) is overwritten, later offsets still find it.
    EXPECT_EQ(value(1, QStringLiteral("B4")).toString(), QStringLiteral("佐藤　太郎"));
    EXPECT_EQ(value(1, QStringLiteral("B6")).toString(), QStringLiteral("鈴木　一郎"));
    // The row number was set as an int and is held as a 64-bit integer, so code that inspects a
    // cell's type must not expect QMetaType::Int.
    EXPECT_EQ(value(1, QStringLiteral("A5")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(value(1, QStringLiteral("D5")).toDate(), QDate(1971, 1, 5));
    EXPECT_EQ(value(2, QStringLiteral("A3")).toString(), QStringLiteral("一行目"));
    EXPECT_EQ(value(2, QStringLiteral("C4")).toString(), QStringLiteral("C列の二行目"));   // column offset 2
    // A later page starts again from the template sheet.
    EXPECT_EQ(value(3, QStringLiteral("B4")).toString(), QStringLiteral("**SYAIN_NAME"));
    // Page 1 has a name in B5, but the template has only the mark in B4, so a fresh page has no
    // value there.
    EXPECT_FALSE(value(3, QStringLiteral("B5")).isValid());

    // Shown text follows the cells' formats.
    rep.page().add(QStringLiteral("明細"));
    rep.cell(QStringLiteral("**WHEN")).setValue(QDate(2011, 1, 5));
    // The format of the cell asks for the Japanese era. Heisei 1 is 1989, so 2011 becomes 2011 -
    // 1988 = 23.
    EXPECT_EQ(rep.cell(QStringLiteral("**WHEN")).text(), QStringLiteral("平成23年1月5日"));
    rep.page().end();
    EXPECT_EQ(rep.page().count(), 4);

    // A null value empties the cell.
    rep.cell(QStringLiteral("**LINE")).setValue(QStringLiteral("x"));
    // This also shows two things about lookup: the last page can still be written after its end(),
    // and the mark is still found once its text has been replaced or emptied.
    rep.cell(QStringLiteral("**LINE")).setValue(QVariant());
    EXPECT_FALSE(rep.cell(QStringLiteral("**LINE")).value().isValid());
}

TEST(XlsReportFill, ErrorsAreClearMessages)
{
    XlsReport rep;
    EXPECT_THROW(rep.report().start(), XlsError);   // no file name
    rep.setFileName(outDir() + QStringLiteral("/missing.xlsx"));
    EXPECT_THROW(rep.report().start(), XlsError);
    rep.setFileName(kTemplate);
    // The failed start above must not leave the report half started, so adding a page is still
    // refused even though the file name is now valid.
    EXPECT_THROW(rep.page().add(QStringLiteral("名簿")), XlsError);   // not started
    rep.report().start();
    EXPECT_THROW(rep.cell(QStringLiteral("**NO")), XlsError);         // no page yet
    EXPECT_THROW(rep.page().add(QStringLiteral("請求書")), XlsError);
    rep.page().add(QStringLiteral("名簿"));
    try {
        rep.cell(QStringLiteral("**NO_SUCH_FIELD"), 0, 3).setValue(1);
        ADD_FAILURE() << "missing named cell accepted";
    } catch (const XlsError& e) {
        // The message has to name both the mark and the sheet, so that whoever edits a template
        // knows what is missing and where.
        EXPECT_TRUE(e.message().contains(QStringLiteral("**NO_SUCH_FIELD")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("名簿")));
    }
    EXPECT_THROW(rep.range(0, 0).setAttr(999, 1), XlsError);
    EXPECT_THROW(rep.option().set(299, 1), XlsError);
    // Only the one successful add counts; the refused sheet name left no empty page behind.
    EXPECT_EQ(rep.page().count(), 1);
}

TEST(XlsReportFill, AttributesChangeTheCellsLook)
{
    XlsReport rep;
    rep.setFileName(kTemplate);
    rep.report().start();
    rep.page().add(QStringLiteral("明細"));
    // The range takes first column, first row, last column, last row, counted from 0, so this is
    // A6:C6. Attribute 619 merges it, as the QRect check below confirms.
    rep.range(0, 5, 2, 5).setAttr(619, true);
    // The line style sits in the top byte of the value: 7 gives a hair line here and 1 a thin line
    // in the next call. Attribute 606 is checked on the top edge and 607 on the bottom edge.
    rep.cell(QStringLiteral("**LINE"), 0, 0).setAttr(606, 117440512);   // $07000000
    rep.cell(QStringLiteral("**LINE"), 0, 1).setAttr(607, 16777216);    // $01000000
    rep.cell(QStringLiteral("**LINE"), 1, 0).setAttr(612, 285212672);   // $11000000
    // setAttr returns the cell, so calls can be chained. In this test 615 sets the vertical
    // alignment (1 centre, 0 top) and 614 the horizontal one (23 right).
    rep.cell(QStringLiteral("**LINE"), 2, 0).setAttr(615, 1).setAttr(614, 22);
    rep.cell(QStringLiteral("**LINE"), 3, 0).setAttr(614, 23);
    rep.cell(QStringLiteral("**LINE"), 4, 0).setAttr(617, true).setAttr(615, 0);
    rep.cell(QStringLiteral("**LINE"), 5, 0).attr().set(600, QStringLiteral("0.0"));
    rep.cell(QStringLiteral("**LINE"), 5, 0).setValue(2.25);

    const xls::Sheet& page = rep.pageData(1);
    EXPECT_TRUE(page.merges.contains(QRect(0, 5, 3, 1)));
    // styleAt takes the page, then the row, then the column, the reverse of the column-first order
    // of range() and cell(). Row 2, column 0 is A3, where **LINE stands.
    EXPECT_EQ(rep.styleAt(1, 2, 0).top.style, xls::LineHair);
    EXPECT_EQ(rep.styleAt(1, 2, 0).left.style, xls::LineHair);   // the template's own grid stays
    EXPECT_EQ(rep.styleAt(1, 3, 0).bottom.style, xls::LineThin);
    EXPECT_EQ(rep.styleAt(1, 2, 1).pattern, xls::PatternGray125);
    EXPECT_EQ(rep.styleAt(1, 2, 1).fgColor, 0xff000000u);
    EXPECT_TRUE(rep.styleAt(1, 2, 2).bold);
    EXPECT_EQ(rep.styleAt(1, 2, 2).pattern, xls::PatternSolid);
    EXPECT_EQ(rep.styleAt(1, 2, 2).vAlign, xls::VCenter);
    EXPECT_EQ(rep.styleAt(1, 2, 3).hAlign, xls::HRight);
    EXPECT_TRUE(rep.styleAt(1, 2, 4).wrap);
    EXPECT_EQ(rep.styleAt(1, 2, 4).vAlign, xls::VTop);
    // 2.25 is exact in binary, so this fixes the rounding rule: a half goes away from zero to 2.3,
    // where rounding to even would give 2.2.
    EXPECT_EQ(rep.cell(QStringLiteral("**LINE"), 5, 0).text(), QStringLiteral("2.3"));
    // Naming one cell inside the merge, here B6, is enough to dissolve the whole of A6:C6.
    rep.range(1, 5).setAttr(619, false);
    EXPECT_FALSE(rep.pageData(1).merges.contains(QRect(0, 5, 3, 1)));
}

TEST(XlsReportFill, NameMarksTakeLettersDigitsUnderscoreAndHyphen)
{
    // A hyphen is accepted inside a mark but not as its first character, so "**SEIKYU-2" is a mark
    // while a text such as "**-2" stays ordinary content. A space anywhere, a single asterisk or a
    // bare "**" also disqualifies the text.
    const struct {
        const char *text;
        bool mark;
    } cases[] = {{"**NO", true}, {"**SEIKYU_ID", true}, {"**SEIKYU-2", true}, {"**TITLE1", true},
                 {"**-2", false}, {"**", false}, {"*NO", false}, {"**NO 2", false}, {"NO", false}};
    for (const auto &c : cases) EXPECT_EQ(xls::isNameMark(QString::fromLatin1(c.text)), c.mark) << c.text;
}

TEST(XlsNumberFormatTest, FormatsAsTheSpreadsheetShows)
{
    // The cases fix the less obvious rules. Halves round away from zero (-1234.5 gives -1,235), a
    // second section replaces the minus sign and a third one handles zero. Without a format, 0.1 +
    // 0.2 shows no binary tail. A time on 1899-12-31 counts as a time of day, so it shows 8:30
    // without a date. The era dates sit on boundaries: 1989-01-07 is the last day of Shōwa 64 and
    // 2019-05-01 the first of Reiwa 1.
    const struct { QVariant value; const char* format; const char* expected; } cases[] = {
        {1234567.0, "#,##0", "1,234,567"},
        {-1234.5, "#,##0", "-1,235"},
        {-1234.5, "#,##0;(#,##0)", "(1,235)"},
        {0.0, "#,##0;-#,##0;\"-\"", "-"},
        {2.5, "0.00", "2.50"},
        {0.125, "0.0%", "12.5%"},
        {1.5, "0.##", "1.5"},
        {3.0, "0\"人\"", "3人"},
        {QVariant(qlonglong(42)), "", "42"},
        {0.1 + 0.2, "", "0.3"},
        {QDate(2011, 1, 5), "yyyy/mm/dd", "2011/01/05"},
        {QDate(2011, 1, 5), "", "2011/01/05"},
        {QDate(2019, 5, 1), "[$-411]ggge\"年\"m\"月\"d\"日\"", "令和1年5月1日"},
        {QDate(1989, 1, 7), "[$-411]gge.m.d", "昭64.1.7"},
        {QDate(2011, 1, 5), "m/d(aaa)", "1/5(水)"},
        {QDateTime(QDate(1899, 12, 31), QTime(8, 30)), "", "8:30"},
        {QDateTime(QDate(1899, 12, 31), QTime(17, 5)), "h:mm", "17:05"},
        {QDateTime(QDate(2011, 1, 5), QTime(9, 7)), "yyyy/m/d h:mm", "2011/1/5 9:07"},
        {QStringLiteral("abc"), "#,##0", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xls::formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.format << " " << c.value.toString().toStdString();
}

TEST(XlsReportOutput, RenderedPageShowsFillBorderAndText)
{
    XlsReport rep;
    buildSampleReport(rep);
    const double zoom = 200;
    // Pixels per millimetre at 96 dpi and the given zoom: 96 / 25.4 * 2 is about 7.56, so an A4
    // page is about 1587 pixels wide. The value passed to at() must match the zoom given to
    // pageImage().
    const double ppm = 96.0 / 25.4 * zoom / 100;
    const QImage img = rep.pageImage(1, zoom);
    EXPECT_NEAR(img.width(), 210 * ppm, 1);
    EXPECT_NEAR(img.height(), 297 * ppm, 1);
    savePng(img, "xlsreport_page1");

    const xls::Sheet& s = rep.pageData(1);
    // Head cell B3: grey fill near its top-left corner, away from the centred caption.
    const QPoint fill = at(s, s.colLeftPt(1) + 4, s.rowTopPt(2) + 4, ppm);
    EXPECT_EQ(img.pixelColor(fill).red(), 0xd9);
    EXPECT_EQ(img.pixelColor(fill).green(), 0xd9);
    // Medium frame on the left edge of A10, and nothing left of it in the margin.
    const QPoint edge = at(s, 0, s.rowTopPt(9) + 8, ppm);
    EXPECT_LT(qGray(img.pixel(edge)), 80);
    // Two millimetres are 15 pixels here, well inside the 15 mm left margin, so the pixel must be
    // pure white.
    EXPECT_EQ(qGray(img.pixel(edge - QPoint(int(2 * ppm), 0))), 255);
    // Text in the filled name cell B5; the unfilled mark "**KANA" in C4 is not drawn.
    auto cellRect = [&](int row, int col) {
        // The rectangle is drawn in by 2 points on every side so that the cell's border lines are
        // not counted as text.
        const QPoint tl = at(s, s.colLeftPt(col) + 2, s.rowTopPt(row) + 2, ppm);
        const QPoint br = at(s, s.colLeftPt(col + 1) - 2, s.rowTopPt(row + 1) - 2, ppm);
        return QRect(tl, br);
    };
    EXPECT_GT(darkPixels(img, cellRect(4, 1)), 50);
    EXPECT_EQ(darkPixels(img, cellRect(3, 2)), 0);
    // The marks show when the view asks for them (option 306).
    rep.option().set(306, true);
    // The option is read when a page is drawn, so the same filled page can be rendered with and
    // without its marks.
    EXPECT_GT(darkPixels(rep.pageImage(1, zoom), cellRect(3, 2)), 20);
    rep.option().set(306, false);

    savePng(rep.pageImage(2, 100), "xlsreport_page2");
    const QImage landscape = rep.pageImage(2, 100);
    EXPECT_GT(landscape.width(), landscape.height());
}

// A cell shrunk to fit keeps its text inside itself (no run into the empty
// cell beside), and a text of two lines is shrunk by its longest line, not by
// both lines laid end to end.
TEST(XlsReportOutput, ShrunkTextStaysInItsCellAndTwoLinesStayReadable)
{
    XlsReport rep;
    rep.setFileName(kTemplate);
    rep.option().set(300, false);
    rep.report().start();
    rep.page().add(QStringLiteral("明細"), QStringLiteral("1"));
    // 46 characters are far too wide for the cell at its normal size; D3 must show ink while the
    // empty E3 beside it, where overflowing text would run, must not.
    rep.cell(QStringLiteral("**SHRUNK")).setValue(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJ"));
    rep.cell(QStringLiteral("**SHRUNK2")).setValue(QStringLiteral("軽トラック\n品川 1"));
    rep.page().end();
    const double zoom = 200;
    const double ppm = 96.0 / 25.4 * zoom / 100;
    const QImage img = rep.pageImage(1, zoom);
    const xls::Sheet& s = rep.pageData(1);
    auto cellRect = [&](int row, int col) {
        const QPoint tl = at(s, s.colLeftPt(col) + 2, s.rowTopPt(row) + 2, ppm);
        const QPoint br = at(s, s.colLeftPt(col + 1) - 2, s.rowTopPt(row + 1) - 2, ppm);
        return QRect(tl, br);
    };
    EXPECT_GT(darkPixels(img, cellRect(2, 3)), 50);
    EXPECT_EQ(darkPixels(img, cellRect(2, 4)), 0);   // E3 stays empty
    // The two lines: their ink spans more than a third of the cell's height.
    const QRect two = cellRect(2, 5);
    // Scans the cell in strips one pixel high and keeps the first and last that hold ink; -1 means
    // none was found yet. Text shrunk as if both lines stood end to end would leave only a thin
    // band and fail the height check.
    int top = -1, bottom = -1;
    for (int y = two.top(); y <= two.bottom(); ++y)
        if (darkPixels(img, QRect(two.left(), y, two.width(), 1)) > 0) {
            if (top < 0) top = y;
            bottom = y;
        }
    ASSERT_GE(top, 0);
    EXPECT_GT(bottom - top, two.height() / 3);
}

// Printed whole: a wrapped text taller than its cell shows every line inside
// it, drawn smaller; a number is never wrapped, and one too wide is drawn smaller.
TEST(XlsReportOutput, WrappedTextShrinksAndNumbersStayOnOneLine)
{
    XlsReport rep;
    rep.setFileName(kTemplate);
    rep.report().start();
    rep.page().add(QStringLiteral("明細"), QStringLiteral("1"));
    // Seven lines separated by CR LF. Counting exactly seven rows of ink below shows that each
    // pair is one break and that no line was cut off or merged with its neighbour.
    rep.cell(QStringLiteral("**WRAPPED")).setValue(QStringLiteral("一行目\r\n二行目\r\n三行目\r\n四行目\r\n五行目\r\n六行目\r\n七行目"));
    rep.cell(QStringLiteral("**LONGNUM")).setValue(123456.6666666667);
    rep.page().end();
    const QImage wrapped = pageink::cell(rep.workbook(), rep.pageData(1), 2, 7);
    savePng(wrapped, "xlsreport_wrapped");
    EXPECT_EQ(pageink::lines(wrapped), 7);
    EXPECT_FALSE(pageink::atEdges(wrapped));
    const QImage number = pageink::cell(rep.workbook(), rep.pageData(1), 2, 8);
    savePng(number, "xlsreport_longnum");
    EXPECT_EQ(pageink::lines(number), 1);
    EXPECT_FALSE(pageink::atEdges(number));
}

TEST(XlsReportOutput, PictureIsPlacedInItsCell)
{
    XlsReport rep;
    buildSampleReport(rep);
    rep.page().add(QStringLiteral("名簿"));
    const QByteArray jpeg = redJpeg(60, 80);
    // The offsets from the cell and the width are in millimetres: 3 right, 1 down, 15 wide. The
    // height follows from the 60 x 80 pixels: 15 * 80 / 60 = 20 mm.
    rep.cell(QStringLiteral("**PICTURE")).picture().place(jpeg, 3, 1, 15);
    rep.page().end();
    const xls::Sheet& s = rep.pageData(4);
    ASSERT_EQ(s.pictures.size(), 1);
    EXPECT_DOUBLE_EQ(s.pictures[0].height, 20.0);   // 15 mm wide, proportions kept
    EXPECT_EQ(s.pictures[0].col, 5);
    EXPECT_EQ(s.pictures[0].row, 3);

    const double ppm = 96.0 / 25.4 * 2;
    const QImage img = rep.pageImage(4, 200);
    savePng(img, "xlsreport_picture");
    // The middle of the picture is its offset plus half its size, 3 + 7.5 mm across and 1 + 10 mm
    // down, converted to points because at() expects points.
    const double x = s.colLeftPt(5) + (3 + 7.5) * 72 / 25.4;
    const double y = s.rowTopPt(3) + (1 + 10) * 72 / 25.4;
    const QColor mid = img.pixelColor(at(s, x, y, ppm));
    EXPECT_GT(mid.red(), 180);
    EXPECT_LT(mid.green(), 60);
    // Just outside the picture the page is white.
    const QColor out = img.pixelColor(at(s, s.colLeftPt(5) + 1 * 72 / 25.4, y, ppm));
    EXPECT_EQ(out, QColor(Qt::white));

    // Bytes that are no picture raise an error at the call instead of leaving an empty frame to be
    // discovered in print.
    EXPECT_THROW(rep.cell(QStringLiteral("**PICTURE")).picture().place(QByteArray("not a jpeg"), 0, 0, 10), XlsError);
}

TEST(XlsReportOutput, PdfHasOnePageEachWithItsPaper)
{
    XlsReport rep;
    buildSampleReport(rep);
    const QString pdf = outDir() + QStringLiteral("/two.pdf");
    ASSERT_TRUE(rep.writePdf(pdf, 1, 2));
    keepFile(pdf);
    ASSERT_TRUE(QFileInfo(pdf).size() > 1000);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // Without the tool only the page sizes go unchecked; that the PDF was written and is not
    // nearly empty has been tested by then.
    if (pdfinfo.isEmpty()) GTEST_SKIP() << "pdfinfo not installed";
    QProcess p;
    // With a first and last page given, pdfinfo prints a size line for each page in that range;
    // the patterns below depend on those lines.
    p.start(pdfinfo, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), pdf});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
    // A4 portrait, then JIS B4 landscape (364 x 257 mm).
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+(595|595\\.\\d+) x (842|841\\.\\d+)"))))
        << info.toStdString();
    // 364 mm are 1031.8 points and 257 mm are 728.5 points, so the pattern allows the value
    // rounded either way, with or without decimals.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+103[12](\\.\\d+)? x 72[89](\\.\\d+)?"))))
        << info.toStdString();
}

TEST(XlsReportOutput, SavedWorkbookReadsBack)
{
    XlsReport rep;
    buildSampleReport(rep);
    rep.page().add(QStringLiteral("名簿"));
    rep.cell(QStringLiteral("**PICTURE")).picture().place(redJpeg(30, 40), 1, 1, 10);
    rep.range(0, 21, 2, 21).setAttr(619, true);
    // The value goes to A22, the first cell of the merge made just before, which is where the
    // saved file is checked for it.
    rep.range(0, 21).setValue(QStringLiteral("結合"));
    rep.page().end();
    const QString path = outDir() + QStringLiteral("/filled.xlsx");
    rep.saveAs(path);
    keepFile(path);

    const xls::Book back = xls::XlsxReader::read(path);
    ASSERT_EQ(back.sheets.size(), 4);
    EXPECT_EQ(back.sheets[0].name, QStringLiteral("名簿"));
    EXPECT_EQ(back.sheets[1].name, QStringLiteral("明細"));
    // Sheet names must be unique within a workbook, so the second page made from 名簿 is saved with
    // a number added.
    EXPECT_EQ(back.sheets[2].name, QStringLiteral("名簿 (2)"));
    const xls::Sheet& p1 = back.sheets[0];
    auto cell = [](const xls::Sheet& s, const QString& ref) { return s.cells.at(xls::parseCellRef(ref)); };
    EXPECT_EQ(cell(p1, QStringLiteral("B4")).value.toString(), QStringLiteral("佐藤　太郎"));
    // Formatting the value with the style read back tests two things at once: the date survived as
    // a value, and the cell still points to its date format.
    EXPECT_EQ(xls::formatValue(cell(p1, QStringLiteral("D4")).value, back.styles[cell(p1, QStringLiteral("D4")).style].numFmt),
              QStringLiteral("1970/01/05"));
    EXPECT_DOUBLE_EQ(cell(p1, QStringLiteral("E5")).value.toDouble(), 2469134.0);
    EXPECT_EQ(back.styles[cell(p1, QStringLiteral("B3")).style].fgColor, 0xffd9d9d9u);
    // Marks not filled are written empty.
    EXPECT_FALSE(cell(back.sheets[2], QStringLiteral("B4")).value.isValid());
    EXPECT_EQ(back.sheets[1].setup.paper, 12);
    EXPECT_TRUE(back.sheets[1].setup.landscape);
    EXPECT_TRUE(back.sheets[3].merges.contains(QRect(0, 21, 3, 1)));
    EXPECT_EQ(cell(back.sheets[3], QStringLiteral("A22")).value.toString(), QStringLiteral("結合"));
    // The picture is stored under a .jpeg name, in contrast to the text boxes of a blank report,
    // which end up as a PNG.
    EXPECT_TRUE(zipEntries(path).contains(QStringLiteral("xl/media/image1.jpeg")));
}

TEST(XlsReportOutput, CancelInProgressStopsPrinting)
{
    XlsReport rep;
    buildSampleReport(rep);
    QList<int> counts;
    int totalSeen = 0;
    rep.setOnProgress([&](int type, int count, int total, bool& stop) {
        EXPECT_EQ(type, XlsReport::ProgressPrint);
        counts << count;
        totalSeen = total;
        // Setting stop on the second printed page ends the job: no call with 3 follows and
        // printRange returns false.
        if (count == 2) stop = true;
    });
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outDir() + QStringLiteral("/cancel.pdf"));
    // Pages 1 to 3 in 2 copies make a total of 6. The first call comes with count 0, before a page
    // is done, which gives the counts 0, 1, 2.
    EXPECT_FALSE(rep.printRange(&printer, 1, 3, 2));
    EXPECT_EQ(counts, (QList<int>{0, 1, 2}));
    EXPECT_EQ(totalSeen, 6);

    // Muted progress (option 300): the whole range prints.
    counts.clear();
    rep.option().set(300, true);
    printer.setOutputFileName(outDir() + QStringLiteral("/all.pdf"));
    // The callback that stops at 2 is still installed. Muted, it is not called at all, so it
    // cannot cancel either and the job runs to its end.
    EXPECT_TRUE(rep.printRange(&printer, 1, 3, 2));
    EXPECT_TRUE(counts.isEmpty());
    rep.option().set(300, false);
    printer.setOutputFileName(outDir() + QStringLiteral("/range.pdf"));
    rep.setOnProgress([&](int, int count, int, bool&) { counts << count; });
    // Asking for pages 2 to 9 of 3 is not an error. Two pages print, so the counts are 0, 1, 2.
    EXPECT_TRUE(rep.printRange(&printer, 2, 9, 1));   // clamped to 2..3
    EXPECT_EQ(counts, (QList<int>{0, 1, 2}));
}

TEST(XlsReportOutput, BlankReportDrawsTextBoxesInMillimetres)
{
    XlsReport rep;
    rep.report().startBlank(97);
    rep.page().add(QStringLiteral("Sheet1"), QStringLiteral("1"));
    rep.page().setup().set(802, 0);
    rep.page().setup().paper(2, 100, 9);
    rep.page().setup().margins(18, 52, 21, 24, 5, 5);
    // Position of the box in millimetres from the margins, not from the paper's edge; the pixel
    // check below adds the margins of 18 (left) and 21 (top) again.
    const double left = 0.6 + 4, top = 0.5 + 3;
    rep.range(0, 0).picture().textBox(left, top, 62, 36, 21, 0, 100, 1);
    // Every call appends one run to the text box opened above, with its own font and size, and the
    // text carries its own line break. Five calls give the five runs counted below.
    rep.range(0, 0).picture().addText(QStringLiteral("100-0001\r\n"), QStringLiteral("OCRB"), 10, 0, 0, 0);
    rep.range(0, 0).picture().addText(QStringLiteral("東京都千代田区千代田1-1\r\n"), QStringLiteral("ＭＳ Ｐ明朝"), 10, 0, 0, 0);
    rep.range(0, 0).picture().addText(QStringLiteral(" \r\n"), QStringLiteral("ＭＳ Ｐ明朝"), 10, 0, 0, 0);
    rep.range(0, 0).picture().addText(QStringLiteral(" \r\n"), QStringLiteral("ＭＳ Ｐ明朝"), 3, 0, 0, 0);
    rep.range(0, 0).picture().addText(QStringLiteral("東西警備保障　御中\r\n"), QStringLiteral("ＭＳ Ｐ明朝"), 10, 0, 0, 0);
    rep.page().end();
    EXPECT_EQ(rep.page().count(), 1);
    EXPECT_EQ(rep.paperName(1), QStringLiteral("A4 210 x 297 mm"));
    EXPECT_EQ(rep.pageData(1).textBoxes.first().runs.size(), 5);

    const double ppm = 96.0 / 25.4 * 2;
    const QImage img = rep.pageImage(1, 200);
    savePng(img, "xlsreport_label");
    // With both margins added, the box spans 22.6 to 84.6 mm across and 24.5 to 60.5 mm down,
    // which is about pixels 170 to 639 and 185 to 457.
    const QRect box(QPoint(int((18 + left) * ppm), int((21 + top) * ppm)),
                    QPoint(int((18 + left + 62) * ppm), int((21 + top + 36) * ppm)));
    EXPECT_GT(darkPixels(img, box), 200);
    // No ink may lie above or to the left of the box. This would catch a margin left out or a
    // position taken for points instead of millimetres.
    EXPECT_EQ(darkPixels(img, QRect(0, 0, img.width(), box.top() - 1)), 0);
    EXPECT_EQ(darkPixels(img, QRect(0, 0, box.left() - 1, img.height())), 0);

    const QString path = outDir() + QStringLiteral("/labels.xlsx");
    rep.saveAs(path);
    keepFile(path);
    // No picture was placed on this page, so the PNG in the archive is the text box itself, saved
    // as an image.
    EXPECT_TRUE(zipEntries(path).contains(QStringLiteral("xl/media/image1.png")));
}

int main(int argc, char** argv)
{
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Rendering text and printing need a Qt application object, so it must exist before the first
    // test runs. The platform is chosen in its constructor, which is why the variable is set
    // before this line. The tests defined below main still run, because they register themselves
    // before main starts.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The cell writer: a number past the amount range is a held amount and every
// page, preview and saved workbook shows "###" for it, whole numbers and
// doubles, either sign; the edge of the range is a number.
TEST(XlsReportFill, ANumberPastTheAmountRangeIsWrittenAsNotFitting)
{
    struct Case {
        QVariant value;
        bool held;
    };
    // The limit is ten digits: 9999999999 is still a number and 10000000000 is held. 9999999999.5
    // is held as well, so a fraction past the edge is enough.
    const Case cases[] = {
        {9999999999.0, false}, {-9999999999.0, false}, {qint64(9999999999), false}, {10000000000.0, true},
        {-10000000000.0, true}, {qint64(10000000000), true}, {9999999999.5, true}, {1e300, true},
    };
    XlsReport rep;
    rep.setFileName(kTemplate);
    rep.report().start();
    rep.page().add(QStringLiteral("名簿"), QStringLiteral("1"));
    for (const Case& c : cases) {
        XlsCell cell = rep.cell(QStringLiteral("**AMOUNT"), 0, 0);
        cell.setValue(c.value);
        // The shown text and the stored type are checked together: a held amount is really stored
        // as the string "###", not as a number that merely displays that way, so it cannot be
        // summed later.
        EXPECT_EQ(cell.text() == QStringLiteral("###"), c.held) << c.value.toString().toStdString();
        EXPECT_EQ(cell.value().typeId() == QMetaType::QString, c.held) << c.value.toString().toStdString();
    }
    rep.page().end();
    // The workbook writer of the invoice export too.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("held.xlsx"));
    XlsWorkbook xls;
    xls.OpenWorkbook(out, kTemplate);
    xls.NamedCell(QStringLiteral("**AMOUNT"), 0, 0);
    xls.SetCellValue(10000000000.0);
    // The second mark gets the largest amount that still fits, so the same file holds one refused
    // number and one accepted number.
    xls.NamedCell(QStringLiteral("**NO"), 0, 0);
    xls.SetCellValue(9999999999.0);
    xls.CloseWorkbook();
    const xls::Sheet& s = xls::XlsxReader::read(out).sheets[0];
    EXPECT_EQ(s.cells.at({3, 4}).value.toString(), QStringLiteral("###"));   // **AMOUNT at E4
    EXPECT_EQ(s.cells.at({3, 0}).value.toDouble(), 9999999999.0);            // **NO at A4
}

// A figure says itself whether it is held: the cell holds "###" for a held
// one whatever its size, and the number of one not held past ten digits too.
TEST(XlsReportFill, AFigureIsWrittenAsItsMakerDecided)
{
    struct Case {
        double value;
        bool held;
        const char *text;
    };
    // The flag decides and the size does not: 10000000000 not held keeps its digits, though as a
    // plain number it would become "###", while a held 5 is hidden.
    const Case cases[] = {
        {10000000000.0, false, "10,000,000,000"}, {-19999999998.0, false, "-19,999,999,998"},
        {10000000000.0, true, "###"},            {5.0, true, "###"},
        {9999999999.0, false, "9,999,999,999"},
    };
    for (const Case& c : cases) {
        // The figure travels inside a QVariant as its own type, which lets cellValue tell it from
        // a plain double and use its flag instead of the range check.
        const QVariant v = xls::cellValue(QVariant::fromValue(amountlimit::Figure{c.value, c.held}));
        EXPECT_EQ(xls::formatValue(v, QStringLiteral("#,##0")), QString::fromUtf8(c.text)) << c.value;
        EXPECT_EQ(v.typeId() == QMetaType::QString, c.held) << c.value;
    }
}
