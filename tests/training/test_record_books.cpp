// The training report host: the record book in both layouts, the batch of
// books and the record list, checked on a recording of the engine calls and
// on the pages the engine built.
#include "ReportCalls.h"
#include "TrainingFixture.h"

#include "platform/xlsreport/XlsNumberFormat.h"
#include "training/TF_ap_kyoiku.h"
#include "training/TF_kyoiku_j.h"
#include "training/TF_kyoiku_j_sub.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString kBook = u"教育実施簿"_s, kBook2 = u"教育実施簿2"_s;

class RecordBooks : public TrainingFixture, public ReportCalls {
protected:
    RecordBooks() : TrainingFixture(u"training-record-books"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        for (int g = 1; g <= 7; ++g) addGuard(g, u"B%1"_s.arg(g), u"受講者%1"_s.arg(g), u"じゅこう"_s);
        for (int id = 1; id <= 3; ++id) {
            exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, NENDO, HANKI, JIKAN,"
                   " NINZU) VALUES (:I, :N, '2024-05-10', '現任教育', 0, 2024, 1, 2, 1)"_s,
                 {{u"I"_s, K(id)}, {u"N"_s, u"実施%1"_s.arg(id)}});
            exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN) VALUES (:I, :S, :N, 2)"_s,
                 {{u"I"_s, K(id)}, {u"S"_s, K(100 + id)}, {u"N"_s, u"講習%1"_s.arg(id)}});
            exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:I, :G)"_s, {{u"I"_s, K(id)}, {u"G"_s, K(id)}});
        }
    }
    // The record's three datasets open on it, as the editor holds them.
    void load(int id)
    {
        for (ds::ClientDataSet *d : {&kyoiku->CDS_KYOIKU_J, &kyoiku->CDS_KYOIKU_J_SUB, &kyoiku->CDS_KYOIKU_J_SYAIN}) {
            d->close();
            d->setParam(u"JISSHI_ID"_s, K(id));
            d->open();
        }
    }
    // The loaded record's lines replaced by lines with contents of that many line breaks.
    void lines(const QList<int> &breaks)
    {
        ds::ClientDataSet &l = kyoiku->CDS_KYOIKU_J_SUB;
        while (!l.isEmpty()) l.deleteRecord();
        for (int i = 0; i < breaks.size(); ++i) {
            l.append();
            l.fieldByName(u"JISSHI_SUB_ID"_s).setValue(K(500 + i));
            l.fieldByName(u"KOSYU_NAME"_s).setValue(u"行%1"_s.arg(i + 1));
            QStringList parts;
            for (int b = 0; b <= breaks[i]; ++b) parts << u"内容%1"_s.arg(b + 1);
            l.fieldByName(u"NAIYO"_s).setValue(parts.join(u"\r\n"_s));
            l.fieldByName(u"JIKAN"_s).setValue(1);
            l.post();
        }
    }
    void book(const QString &name, const QString &pdf = {})
    {
        calls.clear();
        watch(pdf);
        TF_ap_kyoiku::Run(name, &TF_ap_kyoiku::A_KYOIKU_J);
    }
    // The loaded record's attendees: guards 1 to count (made as needed).
    void attendees(int count)
    {
        for (; guards < count; ++guards)
            addGuard(guards + 1, u"B%1"_s.arg(guards + 1), u"受講者%1"_s.arg(guards + 1), u"じゅこう"_s);
        ds::ClientDataSet &a = kyoiku->CDS_KYOIKU_J_SYAIN;
        while (!a.isEmpty()) a.deleteRecord();
        for (int g = 1; g <= count; ++g) {
            a.append();
            a.fieldByName(u"SYAIN_ID"_s).setValue(K(g));
            a.post();
        }
    }
    static QVariant at(int h, int m) { return QDateTime(QDate(2024, 5, 10), QTime(h, m)); }
    int guards = 7;   // made in SetUp
};

// Era dates of the book's head through 'gge"年"m"月"d"日"', and the confirmation line.
TEST_F(RecordBooks, EraDates)
{
    const struct {
        QDate date;
        const char *text;
    } cases[] = {{QDate(1989, 1, 7), "昭和64年1月7日"},
                 {QDate(1989, 1, 8), "平成1年1月8日"},
                 {QDate(2019, 4, 30), "平成31年4月30日"},
                 {QDate(2019, 5, 1), "令和1年5月1日"},
                 {QDate(2024, 5, 10), "令和6年5月10日"}};
    for (const auto &c : cases) EXPECT_EQ(TF_ap_kyoiku::eraDate(c.date), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(TF_ap_kyoiku::confirmationDate(QDate(2024, 5, 10)), u"令和　　　　年　　　　月　　　　日"_s);
}

// The head, as a table of records: the date with the times, the title with the work category.
TEST_F(RecordBooks, TheHead)
{
    const struct {
        const char *situation;
        QVariant date, start, end;
        int kubun;
        QVariant work;
        QVariant dateText;   // null: not written
        const char *title;
    } cases[] = {
        {"both times", at(0, 0), at(9, 0), at(17, 30), 0, {}, u"令和6年5月10日　9:00 ～ 17:30"_s, "基本教育"},
        {"start only", at(0, 0), at(9, 0), {}, 0, {}, u"令和6年5月10日　9:00 ～ "_s, "基本教育"},
        {"no times", at(0, 0), {}, {}, 1, K(1), u"令和6年5月10日　"_s, "業務別教育　施設警備業務"},
        {"no date", {}, at(9, 0), at(10, 0), 1, {}, {}, "業務別教育"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        load(1);
        ds::ClientDataSet &h = kyoiku->CDS_KYOIKU_J;
        set(h, "JISSHI_DATE", c.date);
        set(h, "S_TIME", c.start);
        set(h, "E_TIME", c.end);
        set(h, "KUBUN_ID", c.kubun);
        set(h, "G_SYOZOKU_ID", c.work);
        set(h, "JISSHI_BASYO", u"本社会議室"_s);
        h.post();
        book(kBook);
        EXPECT_EQ(written(u"**JISSHI_DATE"_s, 1, 0), c.dateText);
        EXPECT_EQ(written(u"**TITLE"_s, 1, 0).toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(written(u"**JISSHI_BASYO"_s, 1, 0).toString(), u"本社会議室"_s);
        EXPECT_EQ(written(u"**KAKUNIN_DATE"_s, 1, 0).toString(),
                  xls::eraOf(QDate::currentDate()).name + u"　　　　年　　　　月　　　　日"_s);
        EXPECT_EQ(title, kBook);
    }
}

// Blocks of lines and their pages, as a table (line breaks of each line ->
// (page, row) of each line, then of the totals row of "教育実施簿2").
TEST_F(RecordBooks, BlocksAndPages)
{
    using Places = QList<QPair<int, int>>;
    const struct {
        const char *situation;
        QString layout;
        QList<int> breaks;
        Places lines;
        Places totals;
    } cases[] = {
        {"no break: 5 rows", kBook, {0, 0}, {{1, 0}, {1, 5}}, {}},
        {"six breaks: 7 rows", kBook, {6, 0}, {{1, 0}, {1, 7}}, {}},
        {"a 5-row block at row 25 stays", kBook, {0, 0, 0, 0, 0, 0}, {{1, 0}, {1, 5}, {1, 10}, {1, 15}, {1, 20}, {1, 25}}, {}},
        {"a 5-row block at row 26 moves", kBook, {6, 6, 0, 6, 0}, {{1, 0}, {1, 7}, {1, 14}, {1, 19}, {2, 0}}, {}},
        {"a seventh 5-row block", kBook, {0, 0, 0, 0, 0, 0, 0},
         {{1, 0}, {1, 5}, {1, 10}, {1, 15}, {1, 20}, {1, 25}, {2, 0}}, {}},
        {"totals at the last row", kBook2, {0, 0, 0, 0, 0, 0},
         {{1, 0}, {1, 5}, {1, 10}, {1, 15}, {1, 20}, {1, 25}}, {{1, 30}}},
        {"totals alone on a page", kBook2, {0, 0, 0, 0, 0, 5},
         {{1, 0}, {1, 5}, {1, 10}, {1, 15}, {1, 20}, {1, 25}}, {{2, 0}}},
        {"no line", kBook2, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        load(1);
        lines(c.breaks);
        book(c.layout);
        EXPECT_EQ(placesOf(u"**KOSYU"_s), c.lines);
        Places totals;
        for (const XlsCall &call : calls)
            if (call.kind == XlsCall::CellValue && call.name == u"**HOUHOU"_s && call.value == QVariant(u"計"_s))
                totals << qMakePair(call.page, call.row);
        EXPECT_EQ(totals, c.totals);
        // Every page carries the head and the attendee grid.
        const int pages = c.lines.isEmpty() ? 1 : std::max(c.lines.last().first, c.totals.value(0).first);
        EXPECT_EQ(pagesAdded(), pages);
        EXPECT_EQ(placesOf(u"**TITLE"_s).size(), pages);
        EXPECT_EQ(placesOf(u"**SYAIN"_s).size(), pages);
        EXPECT_EQ(pageCount, pages);
    }
}

// The calls of a block at row 0 of four line breaks' height.
TEST_F(RecordBooks, TheCallsOfABlock)
{
    load(1);
    lines({3});
    book(kBook);
    for (int column : {0, 1, 4}) EXPECT_TRUE(hasAttr(QString(), column, 5, 619, true)) << column;
    for (const char *cell : {"**KOSYU", "**NAIYO", "**HOUHOU"}) {
        EXPECT_TRUE(hasAttr(QString::fromLatin1(cell), 0, 0, 615, 0)) << cell;
        EXPECT_TRUE(hasAttr(QString::fromLatin1(cell), 0, 0, 617, true)) << cell;
    }
    for (int column = 0; column <= 6; ++column) EXPECT_TRUE(hasAttr(u"**KOSYU"_s, column, 4, 607, 117440512)) << column;
    for (const QRect &joined : {QRect(QPoint(0, 5), QPoint(0, 9)), QRect(QPoint(1, 5), QPoint(3, 9)),
                                QRect(QPoint(4, 5), QPoint(4, 9))})
        EXPECT_TRUE(merges.contains(joined)) << joined.x();
}

// Seven attendees in the grid of each layout.
TEST_F(RecordBooks, TheAttendeeGrid)
{
    using Cells = QList<QPair<int, int>>;
    const struct {
        QString layout;
        Cells cells;
    } cases[] = {
        {kBook, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {0, 1}, {1, 1}}},
        {kBook2, {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {0, 1}, {1, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout.toStdString());
        load(1);
        ds::ClientDataSet &a = kyoiku->CDS_KYOIKU_J_SYAIN;
        for (int g = 2; g <= 7; ++g) {
            a.append();
            a.fieldByName(u"SYAIN_ID"_s).setValue(K(g));
            a.post();
        }
        book(c.layout);
        Cells cells;
        QStringList names;
        for (const XlsCall &call : calls)
            if (call.kind == XlsCall::CellValue && call.name == u"**SYAIN"_s) {
                cells << qMakePair(call.column, call.row);
                names << call.value.toString();
            }
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(names.value(0), u"受講者1"_s);
        EXPECT_EQ(names.value(6), u"受講者7"_s);
    }
}

// Attendees a page's grid cannot hold continue on the book's following pages
// (pages of their own after the lines), each printed once inside the print
// area; a list the grid holds stands on every page.
TEST_F(RecordBooks, EveryAttendeeIsPrinted)
{
    const struct {
        const char *situation;
        QString layout;
        int attendees;
        QList<int> breaks;
        QList<int> perPage;   // names printed on each page
    } cases[] = {
        {"30 and one page of lines", kBook, 30, {0}, {25, 5}},
        {"30 and one page of lines, second layout", kBook2, 30, {0}, {25, 5}},
        {"30 and two pages of lines", kBook, 30, {0, 0, 0, 0, 0, 0, 0}, {25, 5}},
        {"30 and three pages of lines", kBook2, 30, {29, 29, 0}, {25, 5, 0}},
        {"60 and no line", kBook, 60, {}, {25, 25, 10}},
        {"25 on every page", kBook, 25, {0, 0, 0, 0, 0, 0, 0}, {25, 25}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        load(1);
        lines(c.breaks);
        attendees(c.attendees);
        book(c.layout, c.attendees == 30 && c.breaks.size() == 1 ? u"attendees-"_s + c.layout : QString());
        ASSERT_EQ(pages.size(), c.perPage.size());
        EXPECT_EQ(pageCount, c.perPage.size());
        QStringList printed;
        for (int p = 1; p <= pages.size(); ++p) {
            QStringList names = printedTexts(p).filter(QRegularExpression(u"^受講者\\d+$"_s));
            EXPECT_EQ(names.size(), c.perPage[p - 1]) << "page " << p;
            // Each page carries its head.
            EXPECT_TRUE(wasWritten(u"**TITLE"_s, p, 0)) << "page " << p;
            if (c.attendees > 25) printed += names;
        }
        if (c.attendees > 25) {
            QStringList expected;
            for (int g = 1; g <= c.attendees; ++g) expected << u"受講者%1"_s.arg(g);
            printed.sort();
            expected.sort();
            EXPECT_EQ(printed, expected);
        }
    }
}

// A content taller than a page is printed whole: from the top of the next
// page, a page's rows at a time, its course cells on the first piece; every
// block and its bottom line stay within the page's rows (29 and 30). One
// exactly a page high stays one block.
TEST_F(RecordBooks, AContentTallerThanAPage)
{
    using Places = QList<QPair<int, int>>;
    const struct {
        const char *situation;
        QString layout;
        QList<int> breaks;
        Places contents;   // (page, row) of each content piece
        Places totals;
    } cases[] = {
        {"60 lines after a block", kBook, {0, 59}, {{1, 0}, {2, 0}, {3, 0}}, {}},
        {"60 lines, second layout", kBook2, {59}, {{1, 0}, {2, 0}}, {{2, 29}}},
        {"30 lines fill a page", kBook, {29}, {{1, 0}}, {}},
        {"31 lines", kBook, {30, 0}, {{1, 0}, {2, 0}, {2, 1}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        load(1);
        lines(c.breaks);
        book(c.layout, c.breaks.contains(59) ? u"content60-"_s + c.layout : QString());
        EXPECT_EQ(placesOf(u"**NAIYO"_s), c.contents);
        const int last = c.layout == kBook ? 29 : 30;
        // The pieces, in order, read as the lines' contents.
        QStringList expected, pieces;
        for (int breaks : c.breaks)
            for (int b = 0; b <= breaks; ++b) expected << u"内容%1"_s.arg(b + 1);
        for (const XlsCall &call : calls) {
            if (call.kind == XlsCall::CellValue && call.name == u"**NAIYO"_s) pieces << call.value.toString();
            if (call.kind == XlsCall::Attr && call.code == 607) EXPECT_LE(call.row, last);
        }
        EXPECT_EQ(pieces.join(u"\r\n"_s), expected.join(u"\r\n"_s));
        Places totals;
        for (const XlsCall &call : calls)
            if (call.kind == XlsCall::CellValue && call.name == u"**HOUHOU"_s && call.value == QVariant(u"計"_s))
                totals << qMakePair(call.page, call.row);
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(pageCount, pages.size());
        EXPECT_EQ(placesOf(u"**KOSYU"_s).size(), c.breaks.size());
    }
}

// Values printed whole in "教育実施簿": hours of 0.6667 on one line, a short
// implementer on one line, one of twenty characters wrapped in its block.
TEST_F(RecordBooks, ValuesPrintedWhole)
{
    load(1);
    lines({0, 0, 0});
    const struct {
        QVariant hours;
        QString implementer;
        int implementerLines;
    } cases[] = {
        {0.6667, u"外部講師　山田"_s, 1},
        {12.3333, u"外部講師　山田太郎兵衛門左右衛門之助次"_s, 3},
        {1, u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ"_s, 3},
    };
    ds::ClientDataSet &l = kyoiku->CDS_KYOIKU_J_SUB;
    l.first();
    for (const auto &c : cases) {
        set(l, "JIKAN", c.hours);
        set(l, "J_SYAIN_NAME", c.implementer);
        l.post();
        l.next();
    }
    book(kBook, u"whole-values"_s);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(written(u"**J_SYAIN_NAME"_s, 1, 5 * i).toString(), cases[i].implementer);
        const QImage hours = cellImage(1, 5 + 5 * i, 5), implementer = cellImage(1, 5 + 5 * i, 6);
        EXPECT_EQ(pageink::lines(hours), 1);
        EXPECT_FALSE(pageink::atEdges(hours));
        EXPECT_EQ(pageink::lines(implementer), cases[i].implementerLines);
        EXPECT_FALSE(pageink::atEdges(implementer));
    }
}

// The lines' times of "教育実施簿2" and the totals row.
TEST_F(RecordBooks, LineTimesOfTheSecondLayout)
{
    load(1);
    lines({0, 0, 0, 0});
    const struct {
        QVariant start, end, hours;
        QString range;
        QVariant below;
    } cases[] = {
        {at(9, 0), at(10, 30), 1.5, u"9:00～10:30"_s, u"1.5 h"_s},
        {at(9, 0), {}, {}, u"9:00～"_s, {}},
        {{}, at(10, 30), 1, u"～10:30"_s, u"1 h"_s},
        {{}, {}, 2, QString(), u"2 h"_s},
    };
    ds::ClientDataSet &l = kyoiku->CDS_KYOIKU_J_SUB;
    l.first();
    for (const auto &c : cases) {
        set(l, "S_TIME", c.start);
        set(l, "E_TIME", c.end);
        set(l, "JIKAN", c.hours);
        l.post();
        l.next();
    }
    set(kyoiku->CDS_KYOIKU_J, "JIKAN", 3.5);
    kyoiku->CDS_KYOIKU_J.post();
    book(kBook2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(written(u"**JIKAN"_s, 1, 5 * i).toString(), cases[i].range);
        EXPECT_EQ(written(u"**JIKAN"_s, 1, 5 * i + 1), cases[i].below);
    }
    EXPECT_EQ(written(u"**HOUHOU"_s, 1, 20).toString(), u"計"_s);
    EXPECT_EQ(written(u"**JIKAN"_s, 1, 20).toString(), u"3.5 h"_s);

    // "教育実施簿" writes the hours as numbers.
    book(kBook);
    EXPECT_EQ(written(u"**JIKAN"_s, 1, 0), QVariant(1.5));
    EXPECT_EQ(written(u"**JIKAN"_s, 1, 5), QVariant());
}

// The record list: 38 lines a page; an empty list one page without lines.
TEST_F(RecordBooks, TheRecordList)
{
    for (int id = 4; id <= 39; ++id)
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, JIKAN, NINZU)"
               " VALUES (:I, :N, '2024-05-11', '現任教育', 0, 1.5, 3)"_s,
             {{u"I"_s, K(id)}, {u"N"_s, u"実施%1"_s.arg(id)}});
    ds::ClientDataSet &list = kyoiku->CDS_Q_KYOIKU_J;
    const auto search = [&](const QString &where) {
        list.close();
        list.setCommandText(TF_kyoiku_j::selectText() + where + TF_kyoiku_j::orderText() + u", J.JISSHI_ID"_s);
        list.open();
    };
    search(QString());
    calls.clear();
    watch();
    TF_ap_kyoiku::Run(u"教育実施一覧表"_s, &TF_ap_kyoiku::A_KYOIKU_J_ICHIRAN);
    EXPECT_EQ(title, u"教育実施一覧表"_s);
    EXPECT_EQ(pageCount, 2);
    const QList<QPair<int, int>> names = placesOf(u"**JISSHI_NAME"_s);
    ASSERT_EQ(names.size(), 39);
    EXPECT_EQ(names[37], qMakePair(1, 37));
    EXPECT_EQ(names[38], qMakePair(2, 0));
    EXPECT_EQ(written(u"**JISSHI_DATE"_s, 1, 0), QVariant(QDate(2024, 5, 10)));
    EXPECT_EQ(written(u"**JIKAN"_s, 2, 0), QVariant(1.5));
    EXPECT_EQ(written(u"**NINZU"_s, 2, 0), QVariant(3));
    EXPECT_EQ(written(u"**KUBUN_NAME"_s, 1, 0).toString(), u"基本教育"_s);
    list.first();
    EXPECT_EQ(written(u"**KYOIKUKI"_s, 1, 0).toString(), list.fieldByName(u"KYOIKUKI"_s).asString());
    EXPECT_FALSE(list.fieldByName(u"KYOIKUKI"_s).asString().isEmpty());

    search(u"AND J.JISSHI_ID = 'none' "_s);
    calls.clear();
    watch();
    TF_ap_kyoiku::Run(u"教育実施一覧表"_s, &TF_ap_kyoiku::A_KYOIKU_J_ICHIRAN);
    EXPECT_EQ(pagesAdded(), 1);
    EXPECT_TRUE(placesOf(u"**JISSHI_NAME"_s).isEmpty());
    EXPECT_EQ(pageCount, 1);
}

// The batch of books: every record's book; a cancel pressed while the first
// is written shows two; a failing second record shows the first, then the
// error; an empty batch no page; a missing template the error and no preview.
TEST_F(RecordBooks, TheBatchOfBooks)
{
    ds::ClientDataSet &list = kyoiku->CDS_Q_KYOIKU_J;
    const auto search = [&](const QString &where) {
        list.close();
        list.setCommandText(u"SELECT * FROM T_KYOIKU_J "_s + where + u" ORDER BY JISSHI_ID"_s);
        list.open();
    };
    const auto batch = [&](const QString &name) {
        calls.clear();
        previews = 0;
        script.records.clear();
        watch();
        TF_ap_kyoiku::Run(name, &TF_ap_kyoiku::A_KYOIKU_J_IKKATSU);
    };
    search(QString());
    batch(kBook2);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(title, kBook);
    EXPECT_EQ(placesOf(u"**KOSYU"_s), (QList<QPair<int, int>>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(written(u"**KOSYU"_s, 3, 0).toString(), u"講習3"_s);
    EXPECT_FALSE(kyoiku->CDS_KYOIKU_J.isActive());
    EXPECT_FALSE(kyoiku->CDS_KYOIKU_J_SUB.isActive());

    // "中止" pressed while the first book is written is seen after the second.
    onCall = [](const XlsCall &c) {
        if (c.kind == XlsCall::PageAdd && c.page == 1 && F_progress)
            QMetaObject::invokeMethod(F_progress, [] { F_progress->SetCancelFlg(true); }, Qt::QueuedConnection);
    };
    batch(kBook);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pagesAdded(), 2);

    // The second record fails: the first book is shown, then the error.
    onCall = [](const XlsCall &c) {
        if (c.kind == XlsCall::CellValue && c.value == QVariant(u"講習2"_s)) throw xls::XlsError(u"書き込めません。"_s);
    };
    batch(kBook);
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, u"書き込めません。"_s);
    EXPECT_EQ(messages()[0].icon, Msg::IconError);
    EXPECT_FALSE(kyoiku->CDS_KYOIKU_J.isActive());
    onCall = nullptr;

    search(u"WHERE JISSHI_ID = 'none'"_s);
    batch(kBook);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pagesAdded(), 0);
    EXPECT_EQ(pageCount, 0);

    // A template that is not there: the error, no preview.
    ReportOptions::use({.programFolder = u"/nonexistent"_s,
                        .recorder = [this](const XlsCall &c) { record(c); }});
    load(1);
    previews = 0;
    script.records.clear();
    TF_ap_kyoiku::Run(kBook, &TF_ap_kyoiku::A_KYOIKU_J);
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].icon, Msg::IconError);
    EXPECT_TRUE(F_preview_vb.isNull());
}

// The editor's book prints what it holds, unsaved edits included, and
// saves nothing; a record without lines is refused.
TEST_F(RecordBooks, TheEditorsBookOfUnsavedEdits)
{
    exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN) VALUES (:I, :S, '講習1b', 1)"_s,
         {{u"I"_s, K(1)}, {u"S"_s, K(201)}});
    TF_kyoiku_j_sub d;
    d.SetJisshiId(K(1));
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    ds::ClientDataSet &l = kyoiku->CDS_KYOIKU_J_SUB;
    l.first();
    set(l, "KOSYU_NAME", u"変更後の講習"_s);
    l.next();
    set(kyoiku->CDS_KYOIKU_J, "JISSHI_BASYO", u"変更後の場所"_s);
    calls.clear();
    watch();
    d.A_P_JISSHIBO->trigger();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(title, kBook);
    EXPECT_EQ(written(u"**KOSYU"_s, 1, 0).toString(), u"変更後の講習"_s);
    EXPECT_EQ(written(u"**KOSYU"_s, 1, 5).toString(), u"講習1b"_s);
    EXPECT_EQ(written(u"**JISSHI_BASYO"_s, 1, 0).toString(), u"変更後の場所"_s);
    // The line current before is current again; nothing reached the database.
    EXPECT_EQ(l.fieldByName(u"JISSHI_SUB_ID"_s).asString(), K(201));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SUB WHERE KOSYU_NAME = '変更後の講習'"_s).toInt(), 0);
    EXPECT_FALSE(d.CommitFlg());
    EXPECT_TRUE(d.EditFlg());

    // "教育実施簿（明細時刻あり）" prints the second layout.
    calls.clear();
    watch();
    d.A_P_JISSHIBO2->trigger();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(written(u"**HOUHOU"_s, 1, 10).toString(), u"計"_s);

    while (!l.isEmpty()) l.deleteRecord();
    Msg::Script s;
    d.A_P_JISSHIBO->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"教育内容を入力してください。"_s);
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    EXPECT_EQ(previews, 2);
    d.CANCEL_SUB();
}

}
