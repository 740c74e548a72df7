/*
 * Turns a row of label settings and a dataset of addressees into printed pages of labels. print
 * looks up the source by title, reads and checks the layout, then lets draw fill the report of a
 * preview dialog before showing it. All positions come from one Sheet in fixed-point units:
 * pageMargins takes the whole millimetres of the sheet's margins and boxAt adds the remaining
 * fraction to each box, so the two must stay in step. Drawing all rows moves the dataset's cursor,
 * which print puts back afterwards.
 */
#include "AddressLabels.h"

#include <QHash>

#include "MainLink.h"
#include "Attempt.h"
#include "Messages.h"
#include "TF_preview_vb.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "platform/xlsreport/XlsReport.h"

#include <QGuiApplication>
#include <cmath>

using namespace Qt::StringLiterals;

namespace AddressLabels {

namespace {

QString textOf(const ds::ClientDataSet &d, const char *name)
{
    // A dataset without this field yields an empty text, so sources with differing columns can
    // share the drawing code.
    const ds::Field *f = d.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

double numberOf(const ds::ClientDataSet &d, const char *name)
{
    const ds::Field *f = d.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->value().toDouble() : 0.0;
}

int integerOf(const ds::ClientDataSet &d, const char *name)
{
    // Rounded, not cut off: a stored 2.9999 becomes 3 and not 2.
    return int(std::lround(numberOf(d, name)));
}

constexpr qint64 kPageWidth = 210 * Unit;
constexpr qint64 kPageHeight = 297 * Unit;

// The drawing of one label.
void drawLabel(XlsReport &rep, const Sheet &s, const Source &source, int r, int c)
{
    const ds::ClientDataSet &d = *source.data;
    const QString address = textOf(d, "ADDRESS1") + textOf(d, "ADDRESS2") + textOf(d, "ADDRESS3") + textOf(d, "ADDRESS4");
    const Box b = boxAt(s, r, c);
    rep.range(0, 0).picture().textBox(b.left, b.top, b.width, b.height, 21, 0, 100, 1);
    // The runs go into the text box just created, in reading order, so textBox has to come first.
    for (const Run &run : runs(s, textOf(d, "YUBIN"), address, textOf(d, "ADDRESS5"), source.nameLine(d)))
        rep.range(0, 0).picture().addText(run.text, run.font, run.size, 0, 0, 0);
}

void beginPage(XlsReport &rep, const Sheet &s)
{
    rep.page().add(QStringLiteral("Sheet1"), QStringLiteral("1"));
    rep.page().setup().set(802, 0);
    rep.page().setup().paper(2, 100, 9);
    const Margins m = pageMargins(s);
    rep.page().setup().margins(m.left, m.right, m.top, m.bottom, 5, 5);
}

}

qint64 fixed(double mm) { return std::llround(mm * Unit); }

Sheet sheetOf(const ds::ClientDataSet &labels)
{
    Sheet s;
    s.columns = integerOf(labels, "LABEL_COL");
    s.rows = integerOf(labels, "LABEL_ROW");
    s.width = fixed(numberOf(labels, "LABEL_WIDTH"));
    s.height = fixed(numberOf(labels, "LABEL_HEIGHT"));
    s.gap = fixed(numberOf(labels, "MIDDLE_MARGIN"));
    s.topMargin = fixed(numberOf(labels, "TOP_MARGIN"));
    s.leftMargin = fixed(numberOf(labels, "LEFT_MARGIN"));
    s.writeLeft = integerOf(labels, "WRITE_LEFT");
    s.writeTop = integerOf(labels, "WRITE_TOP");
    s.fontSize = integerOf(labels, "FONT_SIZE");
    return s;
}

Margins pageMargins(const Sheet &s)
{
    // Each margin is cut to whole millimetres. With topMargin 88000 (8.8 mm), 12 rows and height
    // 212000 (21.2 mm), top is 8 and bottom is (2970000 - 80000 - 2544000) / 10000 = 34.6, stored
    // as 34.
    Margins m;
    m.left = int(s.leftMargin / Unit);
    m.top = int(s.topMargin / Unit);
    m.right = int((kPageWidth - m.left * Unit - s.columns * s.width) / Unit);
    m.bottom = int((kPageHeight - m.top * Unit - s.rows * s.height) / Unit);
    return m;
}

Box boxAt(const Sheet &s, int r, int c)
{
    // The remainder is what pageMargins cut off. With leftMargin 84500, writeLeft 2, width 864000,
    // gap 25000 and c = 1, left is 4500 + 20000 + 889000 = 913500, or 91.35 mm; the box is 864000
    // - 40000 = 824000 wide, or 82.4 mm.
    const qint64 left = s.leftMargin % Unit + s.writeLeft * Unit + c * (s.width + s.gap);
    const qint64 top = s.topMargin % Unit + s.writeTop * Unit + r * s.height;
    const qint64 width = s.width - 2 * s.writeLeft * Unit;
    const qint64 height = s.height - 2 * s.writeTop * Unit;
    return {double(left) / Unit, double(top) / Unit, double(width) / Unit, double(height) / Unit};
}

QString refusal(const Sheet &s)
{
    // Keeps draw from looping forever: it advances the dataset only inside its row and column
    // loops, so with no column or no row it would never reach the end.
    if (s.columns < 1) return u"横幅設定が正しくありません。"_s;
    if (s.rows < 1) return u"縦幅設定が正しくありません。"_s;
    // A margin of exactly half the label passes and leaves a box of size 0 in that direction;
    // anything larger would make the size negative.
    if (2 * s.writeLeft * Unit > s.width || 2 * s.writeTop * Unit > s.height)
        return u"印刷開始位置設定が正しくありません。"_s;
    return {};
}

QList<Run> runs(const Sheet &s, const QString &yubin, const QString &address1to4, const QString &address5,
                const QString &nameLine)
{
    const QString mincho = u"ＭＳ Ｐ明朝"_s;
    const QString crlf = QStringLiteral("\r\n");
    // The space gives an empty part a line of its own, so the parts below it do not move up.
    auto line = [&crlf](const QString &t) { return (t.isEmpty() ? QStringLiteral(" ") : t) + crlf; };
    return {{line(yubin), QStringLiteral("OCRB"), double(s.fontSize)},
            {line(address1to4), mincho, double(s.fontSize)},
            {line(address5), mincho, double(s.fontSize)},
            {line(QStringLiteral(" ")), mincho, 3.0},
            {line(nameLine), mincho, double(s.fontSize)}};
}

namespace {
QHash<QString, std::function<Source()>> &registeredSources()
{
    // Created on the first call, so a title can be registered at any point of the program's start.
    static QHash<QString, std::function<Source()>> sources;
    return sources;
}
}

void registerSource(const QString &title, std::function<Source()> source)
{
    // Registering a title again replaces its earlier source.
    registeredSources().insert(title, std::move(source));
}

Source sourceFor(const QString &title)
{
    // Registered titles are looked up first and so win over the built-in ones; an entry holding an
    // empty function falls through to them.
    if (const auto it = registeredSources().constFind(title); it != registeredSources().constEnd() && *it) return (*it)();
    Source s;
    if (!DM_db_m) return s;
    auto client = [](const ds::ClientDataSet &d) { return textOf(d, "CUST_NAME") + u"　"_s + textOf(d, "KEISYO"); };
    auto addressee = [](const ds::ClientDataSet &d) { return textOf(d, "SEIKYUSAKI"); };
    if (title == u"顧客登録"_s) s = {&DM_db_m->CDS_CUSTMOR, client};
    else if (title == u"顧客一覧"_s) s = {&DM_db_m->CDS_Q_CUSTMOR, client};
    else if (title == u"請求先登録"_s) s = {&DM_db_m->CDS_BASYO, addressee};
    else if (title == u"請求先一覧"_s) s = {&DM_db_m->CDS_Q_BASYO, addressee};
    return s;
}

int draw(XlsReport &rep, const Sheet &s, const Source &source, bool allRows)
{
    ds::ClientDataSet &d = *source.data;
    rep.report().startBlank(97);
    beginPage(rep, s);
    if (allRows) {
        d.first();
        while (!d.eof()) {
            // Both loops test for the end, so the last page may stay partly filled: 15 rows on a
            // sheet of 2 columns and 6 rows give 12 labels on the first page and 3 on the second.
            for (int r = 0; r < s.rows && !d.eof(); ++r)
                for (int c = 0; c < s.columns && !d.eof(); ++c) {
                    drawLabel(rep, s, source, r, c);
                    d.next();
                }
            rep.page().end();
            // A new page begins only while rows remain, so a row count that exactly fills the
            // sheet adds no blank page.
            if (!d.eof()) beginPage(rep, s);
        }
        // With no rows the loop above never runs, and the page begun before it still has to be
        // ended.
        if (d.isEmpty()) rep.page().end();
    } else {
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.columns; ++c) drawLabel(rep, s, source, r, c);
        rep.page().end();
    }
    return rep.page().count();
}

void print(const QString &title, const ds::ClientDataSet &labels, bool allRows, QWidget *parent)
{
    const Source source = sourceFor(title);
    if (!source.data || !source.data->isActive()) return;
    const Sheet sheet = sheetOf(labels);
    const QString refused = refusal(sheet);
    if (!refused.isEmpty()) {
        Msg::Warning(refused, parent);
        return;
    }
    ds::ClientDataSet &d = *source.data;
    // draw leaves the cursor at the end when it prints all rows, so the position is noted before
    // it starts.
    const int keep = d.recNo();
    auto *preview = new TF_preview_vb(MainLink::window());
    try {
        preview->SetPageCount(1);
        preview->SetPrintName(u"宛名ラベル"_s);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const int pages = draw(preview->XlsReport1, sheet, source, allRows);
        QGuiApplication::restoreOverrideCursor();
        preview->SetPageCount(pages);
        Msg::Exec(preview);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        showCaughtError(parent);
    }
    delete preview;
    // Moved back only if the dataset is still open and still has that many rows.
    if (keep > 0 && d.isActive() && keep <= d.recordCount()) d.moveTo(keep);
}

}
