/*
 * Checks label printing from the sheet's geometry to the drawn pages: margins and box positions,
 * refused layouts, the text runs of one label, then whole prints read back from the report's page
 * data. The tests share one sheet layout and rows built in memory, and each makes its own copy, so
 * they can run in any order. Expected positions come from the same box calculation that the first
 * test pins to worked numbers.
 */
#include "core/dataset/ClientDataSet.h"
#include "platform/xlsreport/XlsReport.h"
#include "ui/AddressLabels.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace AddressLabels;

// A 2 x 6 sheet of 86.4 x 42.3 mm labels.
Sheet sheet(double left = 18.6, double top = 21.5)
{
    Sheet s;
    s.columns = 2;
    s.rows = 6;
    // Across, the labels take 18.6 + 2 x 86.4 + 2.5 = 193.9 of 210 mm; down, 21.5 + 6 x 42.3 =
    // 275.3 of 297 mm.
    s.width = fixed(86.4);
    s.height = fixed(42.3);
    s.gap = fixed(2.5);
    s.leftMargin = fixed(left);
    s.topMargin = fixed(top);
    s.writeLeft = 3;
    s.writeTop = 2;
    s.fontSize = 10;
    return s;
}

// Rows with the address fields; the name line is CUST_NAME alone.
struct Addresses {
    ds::ClientDataSet d;
    Addresses(int n, const QString &yubin = QStringLiteral("100-0001"))
    {
        // ADDRESS5 is defined but never filled, so every row carries one empty address part.
        d.define({ds::text(QStringLiteral("YUBIN"), 16), ds::text(QStringLiteral("ADDRESS1"), 16),
                  ds::text(QStringLiteral("ADDRESS2"), 60), ds::text(QStringLiteral("ADDRESS3"), 80),
                  ds::text(QStringLiteral("ADDRESS4"), 120), ds::text(QStringLiteral("ADDRESS5"), 120),
                  ds::text(QStringLiteral("CUST_NAME"), 200)});
        d.createDataSet();
        for (int i = 1; i <= n; ++i) {
            d.append();
            // An empty postal code is stored as null, not as an empty string.
            d.fieldByName(QStringLiteral("YUBIN")).setValue(yubin.isEmpty() ? QVariant() : QVariant(yubin));
            d.fieldByName(QStringLiteral("ADDRESS1")).setValue(u"東京都"_s);
            d.fieldByName(QStringLiteral("ADDRESS2")).setValue(u"千代田区"_s);
            d.fieldByName(QStringLiteral("ADDRESS3")).setValue(u"千代田"_s);
            d.fieldByName(QStringLiteral("ADDRESS4")).setValue(QStringLiteral("1-%1").arg(i));
            d.fieldByName(QStringLiteral("CUST_NAME")).setValue(u"契約先%1"_s.arg(i));
            d.post();
        }
    }
    Source source()
    {
        // The source points at this object's dataset, so the object has to outlive every use of
        // it.
        return {&d, [](const ds::ClientDataSet &r) { return r.fieldByName(QStringLiteral("CUST_NAME")).asString(); }};
    }
};

// The label text of a box: its runs joined.
QString textOf(const xls::TextBox &b)
{
    QString t;
    // Runs bring their own line breaks, so the joined text ends in one; the checks on a label's
    // ending count on that.
    for (const xls::TextRun &r : b.runs) t += r.text;
    return t;
}

TEST(AddressLabels, PageMarginsAndBoxesInFixedPoint)
{
    const Sheet s = sheet(18.6, 21.5);
    const Margins m = pageMargins(s);
    // Margins are cut to whole millimetres. The right one leaves the column gap out: with 2.5 mm
    // taken off as well, 16.7 would give 16.
    EXPECT_EQ(m.left, 18);
    EXPECT_EQ(m.top, 21);
    EXPECT_EQ(m.right, 19);    // 210 - 18 - 2 x 86.4 = 19.2
    EXPECT_EQ(m.bottom, 22);   // 297 - 21 - 6 x 42.3 = 22.2
    // The dropped 0.6 and 0.5 mm come back in every box, with the inner margins.
    const Box first = boxAt(s, 0, 0);
    EXPECT_DOUBLE_EQ(first.left, 0.6 + 3);
    EXPECT_DOUBLE_EQ(first.top, 0.5 + 2);
    // The inner margin comes off both sides: 2 x 3 mm of the width and 2 x 2 mm of the height.
    EXPECT_DOUBLE_EQ(first.width, 86.4 - 6);
    EXPECT_DOUBLE_EQ(first.height, 42.3 - 4);
    const Box last = boxAt(s, 5, 1);
    // Columns step by width plus gap, rows by height alone.
    EXPECT_DOUBLE_EQ(last.left, 0.6 + 3 + 86.4 + 2.5);
    EXPECT_DOUBLE_EQ(last.top, 0.5 + 2 + 5 * 42.3);
    // Exact in 1/10000 mm: 0.1 + 0.2 would not be.
    Sheet tenths = s;
    tenths.leftMargin = fixed(0.1);
    tenths.width = fixed(0.2);
    tenths.gap = 0;
    tenths.writeLeft = 0;
    // The whole margin is 0, so the box carries 0.1 and one column step of 0.2. The comparison is
    // exact on purpose: the tolerance of EXPECT_DOUBLE_EQ would accept the floating-point sum
    // 0.30000000000000004.
    EXPECT_EQ(boxAt(tenths, 0, 1).left, 0.3);
}

TEST(AddressLabels, LayoutsThatCannotPrintAreRefused)
{
    struct Case { const char *what; int cols, rows, writeLeft, writeTop; const char *message; };
    const Case cases[] = {
        {"fits", 2, 6, 3, 2, ""},
        {"no column", 0, 6, 3, 2, "横幅設定が正しくありません。"},
        {"no row", 2, 0, 3, 2, "縦幅設定が正しくありません。"},
        {"inner margin over half the width", 2, 6, 44, 2, "印刷開始位置設定が正しくありません。"},
        {"inner margin over half the height", 2, 6, 3, 22, "印刷開始位置設定が正しくありません。"},
        {"just under half", 2, 6, 43, 2, ""},   // 86.4 / 2 = 43.2
    };
    for (const Case &c : cases) {
        // Each case spoils one value of a sheet that fits, so the message can only come from that
        // value. Half the height is 42.3 / 2 = 21.15, which 22 exceeds; 43 across still leaves
        // 86.4 - 86 = 0.4 mm to write in.
        Sheet s = sheet();
        s.columns = c.cols;
        s.rows = c.rows;
        s.writeLeft = c.writeLeft;
        s.writeTop = c.writeTop;
        // An empty text means the layout is accepted.
        EXPECT_EQ(refusal(s), QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(AddressLabels, FiveRunsEmptyOnesAsOneSpace)
{
    const Sheet s = sheet();
    // Four texts give five runs: the one at index 3 belongs to no argument and is a blank spacer
    // line of size 3.
    const QList<AddressLabels::Run> r = runs(s, QString(), u"東京都千代田区"_s, QString(), u"株式会社　一　御中"_s);
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0].text, QStringLiteral(" \r\n"));          // no postal code: still a line in OCR-B
    EXPECT_EQ(r[0].font, QStringLiteral("OCRB"));
    EXPECT_EQ(r[1].text, u"東京都千代田区\r\n"_s);
    EXPECT_EQ(r[2].text, QStringLiteral(" \r\n"));
    EXPECT_EQ(r[3].text, QStringLiteral(" \r\n"));
    EXPECT_EQ(r[3].size, 3.0);
    EXPECT_EQ(r[4].text, u"株式会社　一　御中\r\n"_s);
    for (int i : {1, 2, 3, 4}) EXPECT_EQ(r[i].font, u"ＭＳ Ｐ明朝"_s);
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(r[i].size, 10.0);
    // A two-line addressee keeps both lines: six lines in all.
    const QList<AddressLabels::Run> two = runs(s, QStringLiteral("100-0001"), u"東京都"_s, QString(), u"総務部\r\n経理課 御中"_s);
    QString all;
    for (const AddressLabels::Run &x : two) all += x.text;
    // Five runs end in one break each, and the break inside the addressee makes the sixth.
    EXPECT_EQ(all.count(QStringLiteral("\r\n")), 6);
}

TEST(AddressLabels, AllRowsFillPagesRowByRow)
{
    struct Case { int rows; int pages; int onLast; };
    // A page holds 2 x 6 = 12 labels. 13 rows spill one onto page 2, exactly 12 must not open an
    // empty second page, and no rows still give one blank page.
    const Case cases[] = {{13, 2, 1}, {12, 1, 12}, {1, 1, 1}, {0, 1, 0}};
    for (const Case &c : cases) {
        Addresses a(c.rows);
        XlsReport rep;
        const Sheet s = sheet();
        // Filling the rows leaves the dataset on its last one, so a full print has to start from
        // the first row by itself.
        EXPECT_EQ(draw(rep, s, a.source(), true), c.pages) << c.rows;
        EXPECT_EQ(rep.pageData(c.pages).textBoxes.size(), c.onLast) << c.rows;
        if (c.rows == 13) {
            // Page 1: row by row, left to right; page 2: one label at row 0, column 0.
            const auto &p1 = rep.pageData(1).textBoxes;
            // Boxes are kept in drawing order: index 1 is row 0, column 1, and index 2 is already
            // row 1, column 0.
            EXPECT_TRUE(textOf(p1[1]).contains(u"契約先2"_s));
            EXPECT_DOUBLE_EQ(p1[1].left, boxAt(s, 0, 1).left);
            EXPECT_DOUBLE_EQ(p1[2].top, boxAt(s, 1, 0).top);
            const auto &p2 = rep.pageData(2).textBoxes;
            EXPECT_TRUE(textOf(p2[0]).contains(u"契約先13"_s));
            EXPECT_DOUBLE_EQ(p2[0].left, boxAt(s, 0, 0).left);
            EXPECT_DOUBLE_EQ(p2[0].top, boxAt(s, 0, 0).top);
            // Paper and margins of every page.
            const xls::PageSetup &setup = rep.pageData(2).setup;
            // The page gets the whole millimetres only; the boxes carry the fractions.
            EXPECT_DOUBLE_EQ(setup.marginLeft, 18);
            EXPECT_DOUBLE_EQ(setup.marginTop, 21);
        }
    }
}

TEST(AddressLabels, OneRecordFillsOnePage)
{
    Addresses a(3);
    // With the last argument false, the current record alone is repeated over all 12 labels, so a
    // middle record shows that neither the first nor the last is taken.
    a.d.moveTo(2);
    XlsReport rep;
    EXPECT_EQ(draw(rep, sheet(), a.source(), false), 1);
    const auto &boxes = rep.pageData(1).textBoxes;
    ASSERT_EQ(boxes.size(), 12);
    for (const xls::TextBox &b : boxes) EXPECT_TRUE(textOf(b).endsWith(u"契約先2\r\n"_s));
    // Printing must leave the dataset on the record it was called with.
    EXPECT_EQ(a.d.recNo(), 2);
}

// The sheet as PDF and as a picture to look at (kept when LABEL_SHEET_OUT names a folder).
TEST(AddressLabels, SheetRendersToPdf)
{
    Addresses a(13);
    XlsReport rep;
    draw(rep, sheet(), a.source(), true);
    QTemporaryDir dir;
    const QByteArray out = qgetenv("LABEL_SHEET_OUT");
    // The temporary folder is deleted with its object at the end of the test, so files last only
    // in a named folder.
    const QString folder = out.isEmpty() ? dir.path() : QString::fromLocal8Bit(out);
    ASSERT_TRUE(rep.writePdf(folder + QStringLiteral("/labels.pdf")));
    // The size check catches a file that was created but holds next to nothing.
    EXPECT_GT(QFileInfo(folder + QStringLiteral("/labels.pdf")).size(), 1000);
    const QImage page = rep.pageImage(1, 100);
    EXPECT_FALSE(page.isNull());
    // The picture is checked on every run but written only when a folder was named.
    if (!out.isEmpty()) page.save(folder + QStringLiteral("/labels.png"));
}

}
