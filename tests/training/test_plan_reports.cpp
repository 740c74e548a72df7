// The training plan reports: the plan book in both layouts, the batch of
// plan books and the plan list, on a recording of the engine calls.
#include "ReportCalls.h"
#include "TrainingFixture.h"

#include "training/TF_kyoiku_k.h"
#include "training/TF_kyoiku_k_sub.h"
#include "ui/TF_progress.h"

using namespace Qt::StringLiterals;

namespace {

// These names select the layout when a report is run and come back as its title: the first prints
// implementers on each line, the second in the page head.
const QString kPerLine = u"警備員教育計画書"_s, kTogether = u"警備員教育計画書2"_s;

// Runs the plan reports against a recorder of engine calls and checks what was written where, as
// page and row. Most cases load() a plan, change it in the data sets, print it with book() and
// query the recording; the list and batch cases fill the plan list with search() instead. Some
// also measure the ink on rendered pages.
class PlanReports : public TrainingFixture, public ReportCalls {
protected:
    PlanReports() : TrainingFixture(u"training-plan-reports"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        // The three plans have no date, which the plan list sorts first and prints with an empty
        // date cell.
        for (int id = 1; id <= 3; ++id) addPlan(id, u"現任教育"_s, 1, {});
    }
    void addPlan(int id, const QString &kind, const QVariant &half, const QVariant &drawn)
    {
        exec(u"INSERT INTO T_KYOIKU_K (KEIKAKU_ID, KEIKAKU_NAME, KEIKAKU_DATE, SHINNIN, KUBUN_ID, NENDO, HANKI, JIKI,"
               " J_SYAIN_NAME) VALUES (:I, :N, :D, :S, 0, 2024, :H, '4月', '実施者甲')"_s,
             {{u"I"_s, K(id)}, {u"N"_s, u"計画%1"_s.arg(id)}, {u"D"_s, drawn}, {u"S"_s, kind}, {u"H"_s, half}});
        // Each plan gets one line named after its id, so a printed course name tells which plan it
        // came from.
        exec(u"INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, KOSYU_NAME, JIKAN1, JIKAN2, JIKAN3)"
               " VALUES (:I, :S, :N, 1, 1, 1)"_s,
             {{u"I"_s, K(id)}, {u"S"_s, K(100 + id)}, {u"N"_s, u"講習%1"_s.arg(id)}});
    }
    void load(int id)
    {
        for (ds::ClientDataSet *d : {&kyoiku->CDS_KYOIKU_K, &kyoiku->CDS_KYOIKU_K_SUB}) {
            // The key takes effect when a data set is opened, so both are closed first. Calling
            // this again gives the next case the plan as stored.
            d->close();
            d->setParam(u"KEIKAKU_ID"_s, K(id));
            d->open();
        }
    }
    struct Line {
        // Line breaks inside the content, one less than its text lines: 3 breaks print as 4 lines.
        int breaks = 0;
        QVariant hours[3] = {1, 1, 1};
    };
    // The loaded plan's lines replaced.
    void lines(const QList<Line> &list)
    {
        ds::ClientDataSet &l = kyoiku->CDS_KYOIKU_K_SUB;
        while (!l.isEmpty()) l.deleteRecord();
        for (int i = 0; i < list.size(); ++i) {
            l.append();
            // Keys from 500 up keep clear of the stored lines, which start at 101.
            l.fieldByName(u"KEIKAKU_SUB_ID"_s).setValue(K(500 + i));
            l.fieldByName(u"KOSYU_NAME"_s).setValue(u"行%1"_s.arg(i + 1));
            QStringList parts;
            // The loop includes the upper bound: breaks 2 gives 内容1 to 内容3.
            for (int b = 0; b <= list[i].breaks; ++b) parts << u"内容%1"_s.arg(b + 1);
            l.fieldByName(u"NAIYO"_s).setValue(parts.join(u"\r\n"_s));
            l.fieldByName(u"J_SYAIN_NAME"_s).setValue(u"担当%1"_s.arg(i + 1));
            for (int h = 0; h < 3; ++h) l.fieldByName(u"JIKAN%1"_s.arg(h + 1)).setValue(list[i].hours[h]);
            l.post();
        }
    }
    void book(const QString &name, const QString &pdf = {})
    {
        // The recorder has to be in place before the report runs. The preview count is separate,
        // and cases that check it set it back themselves.
        watch(pdf);
        TF_ap_kyoiku::Run(name, &TF_ap_kyoiku::A_KYOIKU_K);
    }
    void setKind(const QVariant &kind)
    {
        set(kyoiku->CDS_KYOIKU_K, "SHINNIN", kind);
        kyoiku->CDS_KYOIKU_K.post();
    }
    void search(const QString &where)
    {
        ds::ClientDataSet &list = kyoiku->CDS_Q_KYOIKU_K;
        list.close();
        // The key is added to the window's own order because plans of equal date would otherwise
        // come in no fixed order, and the batch case expects plan 3 on page 3.
        list.setCommandText(TF_kyoiku_k::selectText() + where + TF_kyoiku_k::orderText() + u", K.KEIKAKU_ID"_s);
        list.open();
    }
    void setFormat(const QString &format)
    {
        exec(u"UPDATE T_KAISYA SET KYOIKU_K_FORMAT = :F, KAISYA_NAME = '警備会社'"_s, {{u"F"_s, format}});
        // The lookup data set still holds the earlier company row; without the refresh a report
        // would see the old format and name.
        lookup->CDS_T_KAISYA.refresh();
    }
};

// The plan's kind -> the hours printed on the lines, the total and the guards it is for.
TEST_F(PlanReports, TheBookByKind)
{
    // Each column adds up differently, so the total shows which one was used: 4 + 3 + 1 = 8, 2 + 1
    // + 1 = 4, and 2 + 1.5 = 3.5 with one null.
    const QList<Line> three{{0, {4, 2, 2}}, {0, {3, 1, QVariant()}}, {0, {1, 1, 1.5}}};
    const struct {
        QVariant kind;
        QList<QVariant> hours;   // empty: no hours written
        QVariant total;          // null: not written
        QString guards;
    } cases[] = {
        {u"新任教育（一般）"_s, {4.0, 3.0, 1.0}, 8.0, u"新たに警備業務に従事させようとする警備員"_s},
        {u"新任教育（特例）"_s, {2.0, 1.0, 1.0}, 4.0, u"新たに警備業務に従事させようとする警備員"_s},
        {u"現任教育"_s, {2.0, QVariant(), 1.5}, 3.5, u"現に警備業務に従事させている警備員"_s},
        {QVariant(), {}, QVariant(), u"新たに警備業務に従事させようとする警備員"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind.toString().toStdString());
        load(1);
        setKind(c.kind);
        lines(three);
        book(kPerLine);
        EXPECT_EQ(previews, 1);
        previews = 0;
        QList<QVariant> hours;
        // Each line takes a block of five rows, so line i has its hours at row 5 * i. A null hour
        // is still written as an empty value and stays in the list, whereas a plan without a kind
        // writes no hours cell at all.
        for (int i = 0; i < 3; ++i)
            if (wasWritten(u"**JIKAN"_s, 1, 5 * i)) hours << written(u"**JIKAN"_s, 1, 5 * i);
        if (c.hours.isEmpty()) EXPECT_TRUE(hours.isEmpty());
        else EXPECT_EQ(hours, c.hours);
        EXPECT_EQ(written(u"**JIKAN_KEI"_s, 1, 0), c.total);
        // A null from written() may mean an empty value or no write, so the number of places
        // decides between them.
        EXPECT_EQ(placesOf(u"**JIKAN_KEI"_s).size(), c.total.isNull() ? 0 : 1);
        EXPECT_EQ(written(u"**SYAIN_KUBUN"_s, 1, 0).toString(), c.guards);
    }
    // The totals keep four decimals: 0.1 ten times is 1.
    load(1);
    setKind(u"現任教育"_s);
    // In binary arithmetic 0.1 added ten times comes to 0.9999999999999999, which the rounding has
    // to bring back to 1.
    lines(QList<Line>(10, Line{0, {0, 0, 0.1}}));
    book(kPerLine);
    // Six blocks of five rows fill the first page, so ten lines need a second, and the total is
    // printed only there.
    EXPECT_EQ(placesOf(u"**JIKAN_KEI"_s), (QList<QPair<int, int>>{{2, 0}}));
    EXPECT_EQ(written(u"**JIKAN_KEI"_s, 2, 0), QVariant(1.0));
}

// The head: the period, the category with the work category, the plan date.
TEST_F(PlanReports, TheHead)
{
    const struct {
        QVariant year, half;
        const char *text;
    } periods[] = {{2024, 1, "2024年度前期"}, {2024, 2, "2024年度後期"}, {2024, QVariant(), "2024年度"}, {2024, 3, "2024年度"}};
    // Only halves 1 and 2 have a name; null and 3 both leave the year alone.
    for (const auto &p : periods) EXPECT_EQ(TF_ap_kyoiku::planPeriod(p.year, p.half), QString::fromUtf8(p.text)) << p.text;

    // What matters here is the company name that setFormat also stores, since the head prints it;
    // the layout is passed to book() by name.
    setFormat(kPerLine);
    // The date is printed in the Japanese era: 2024 is Reiwa 6, as Reiwa 1 was 2019. The work
    // category is named only when the category flag is 1.
    const struct {
        int kubun;
        QVariant work, drawn;
        const char *basis;
        QVariant dateText;   // null: not written
    } cases[] = {
        {1, K(1), QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "業務別教育　施設警備業務", u"令和6年4月1日　作成"_s},
        {0, QVariant(), QVariant(), "基本教育", QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.basis);
        load(1);
        set(kyoiku->CDS_KYOIKU_K, "KUBUN_ID", c.kubun);
        set(kyoiku->CDS_KYOIKU_K, "G_SYOZOKU_ID", c.work);
        set(kyoiku->CDS_KYOIKU_K, "KEIKAKU_DATE", c.drawn);
        set(kyoiku->CDS_KYOIKU_K, "HANKI", 1);
        kyoiku->CDS_KYOIKU_K.post();
        book(kPerLine);
        EXPECT_EQ(written(u"**KIHON"_s, 1, 0).toString(), QString::fromUtf8(c.basis));
        EXPECT_EQ(written(u"**KEIKAKU_DATE"_s, 1, 0), c.dateText);
        // Without a plan date the cell must not be written at all, not even with an empty value.
        EXPECT_EQ(placesOf(u"**KEIKAKU_DATE"_s).size(), c.dateText.isNull() ? 0 : 1);
        EXPECT_EQ(written(u"**KYOIKUKI"_s, 1, 0).toString(), u"2024年度前期"_s);
        EXPECT_EQ(written(u"**SHINNIN"_s, 1, 0).toString(), u"現任教育"_s);
        EXPECT_EQ(written(u"**JIKI"_s, 1, 0).toString(), u"4月"_s);
        EXPECT_EQ(written(u"**KAISYA"_s, 1, 0).toString(), u"警備会社"_s);
    }
}

// Blocks of lines and their pages (line breaks of each line -> (page, row) of each line).
TEST_F(PlanReports, BlocksAndPages)
{
    using Places = QList<QPair<int, int>>;
    const auto of = [](const QList<int> &breaks) {
        QList<Line> out;
        for (int b : breaks) out << Line{b};
        return out;
    };
    // A page has 30 rows for lines. A block has at least 5 rows and grows with its content: 7
    // breaks make 8 text lines and 8 rows. In the case that moves a line, 8 + 8 + 5 + 5 = 26 rows
    // are used, and another 5 would end at 31, so the last line starts page 2.
    const struct {
        const char *situation;
        QList<int> breaks;
        Places places;
    } cases[] = {
        {"up to three breaks: 5 rows", {0, 3, 0}, {{1, 0}, {1, 5}, {1, 10}}},
        {"seven breaks: 8 rows", {7, 0}, {{1, 0}, {1, 8}}},
        {"six 5-row lines fill the page", {0, 0, 0, 0, 0, 0}, {{1, 0}, {1, 5}, {1, 10}, {1, 15}, {1, 20}, {1, 25}}},
        {"a seventh begins page 2", {0, 0, 0, 0, 0, 0, 0},
         {{1, 0}, {1, 5}, {1, 10}, {1, 15}, {1, 20}, {1, 25}, {2, 0}}},
        {"a 5-row line at row 26 moves", {7, 7, 0, 0, 0}, {{1, 0}, {1, 8}, {1, 16}, {1, 21}, {2, 0}}},
        {"no line: the head alone", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        load(1);
        lines(of(c.breaks));
        book(kPerLine);
        EXPECT_EQ(placesOf(u"**KOSYU"_s), c.places);
        // A plan without lines still prints one page with its head.
        const int pages = c.places.isEmpty() ? 1 : c.places.last().first;
        EXPECT_EQ(pagesAdded(), pages);
        EXPECT_EQ(pageCount, pages);
        // The head is repeated on each page.
        EXPECT_EQ(placesOf(u"**SHINNIN"_s).size(), pages);
        // The total is printed once, on the last page, and not at all when there are no lines.
        const Places total = c.places.isEmpty() ? Places() : Places{{pages, 0}};
        EXPECT_EQ(placesOf(u"**JIKAN_KEI"_s), total);
        EXPECT_TRUE(placesOf(u"**JIKAN"_s).size() == c.places.size());
    }
}

// A content taller than a page is printed whole in both layouts: from the top
// of the next page, 30 rows a page, the course cells on its first piece.
TEST_F(PlanReports, AContentTallerThanAPage)
{
    for (const QString &layout : {kPerLine, kTogether}) {
        SCOPED_TRACE(layout.toStdString());
        load(1);
        // 59 breaks make 60 text lines, exactly two pages. The first line stays alone on page 1,
        // the tall one takes pages 2 and 3, and the last goes to page 4.
        lines({Line{0}, Line{59}, Line{0}});
        book(layout, u"content60-"_s + layout);
        EXPECT_EQ(placesOf(u"**NAIYO"_s), (QList<QPair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
        // Page 3 is missing here because it holds the second piece of the content, which does not
        // repeat the course.
        EXPECT_EQ(placesOf(u"**KOSYU"_s), (QList<QPair<int, int>>{{1, 0}, {2, 0}, {4, 0}}));
        QStringList expected, pieces;
        // The breaks repeat those given to lines() above, so the expected text has 1 + 60 + 1
        // lines.
        for (int breaks : {0, 59, 0})
            for (int b = 0; b <= breaks; ++b) expected << u"内容%1"_s.arg(b + 1);
        for (const XlsCall &call : calls) {
            if (call.kind == XlsCall::CellValue && call.name == u"**NAIYO"_s) pieces << call.value.toString();
            // Rows count from 0, so 29 is the last of a page's 30; nothing with this attribute may
            // land below it.
            if (call.kind == XlsCall::Attr && call.code == 607) EXPECT_LE(call.row, 29);
        }
        // Joined in the order written, the pieces must give the full text, which shows that no
        // text line is lost or doubled where the content is split.
        EXPECT_EQ(pieces.join(u"\r\n"_s), expected.join(u"\r\n"_s));
        EXPECT_EQ(pageCount, 4);
        EXPECT_EQ(placesOf(u"**JIKAN_KEI"_s), (QList<QPair<int, int>>{{4, 0}}));
    }
}

// Values printed whole: hours of 0.6667 and an implementer of twenty
// characters on the line, three implementers in the head of the second layout.
TEST_F(PlanReports, ValuesPrintedWhole)
{
    load(1);
    setKind(u"現任教育"_s);
    // The hours are in the third column because the kind set above prints that one. Their sum is
    // 0.6667 + 12.3333 = 13.
    lines({Line{0, {0, 0, 0.6667}}, Line{0, {0, 0, 12.3333}}});
    ds::ClientDataSet &l = kyoiku->CDS_KYOIKU_K_SUB;
    l.first();
    set(l, "J_SYAIN_NAME", u"外部講師　山田"_s);
    l.post();
    l.next();
    set(l, "J_SYAIN_NAME", u"外部講師　山田太郎兵衛門左右衛門之助次"_s);
    l.post();
    set(kyoiku->CDS_KYOIKU_K, "J_SYAIN_NAME", u"警備部長　山田　太郎\r\n教育係　佐藤　花子\r\n外部講師　鈴木　一郎"_s);
    kyoiku->CDS_KYOIKU_K.post();

    book(kPerLine, u"whole-values-"_s + kPerLine);
    // Text lines expected in the implementer cell: the short name fits on one, the long one wraps
    // onto three.
    const int lines[] = {1, 3};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // On the sheet the lines begin at row 5, so the two blocks are at rows 5 and 10. Ink at
        // the edge of a cell would mean that its text is cut off.
        const QImage hours = cellImage(1, 5 + 5 * i, 7), implementer = cellImage(1, 5 + 5 * i, 8);
        EXPECT_EQ(pageink::lines(hours), 1);
        EXPECT_FALSE(pageink::atEdges(hours));
        EXPECT_EQ(pageink::lines(implementer), lines[i]);
        EXPECT_FALSE(pageink::atEdges(implementer));
    }
    // The total is below the 30 rows kept for lines: 5 + 30 = 35, even when only two lines are
    // printed.
    const QImage total = cellImage(1, 35, 7);
    EXPECT_EQ(pageink::lines(total), 1);
    EXPECT_FALSE(pageink::atEdges(total));

    book(kTogether, u"whole-values-"_s + kTogether);
    const QImage head = cellImage(1, 2, 7);
    // The three names are separated by line breaks, so each must have a text line of its own.
    EXPECT_EQ(pageink::lines(head), 3);
    EXPECT_FALSE(pageink::atEdges(head));
}

// The joins and the bottom line of a line of four breaks at row 0.
TEST_F(PlanReports, TheShapeOfALine)
{
    load(1);
    // Three breaks give four text lines, which fit the smallest block: rows 0 to 4 from the line's
    // cell, or 5 to 9 on the sheet.
    lines({Line{3}});
    book(kPerLine);
    for (int column : {1, 3, 6}) EXPECT_TRUE(hasAttr(QString(), column, 5, 619, true)) << column;
    for (const char *cell : {"**KOSYU", "**NAIYO", "**HOUHOU"}) {
        EXPECT_TRUE(hasAttr(QString::fromLatin1(cell), 0, 0, 615, 0)) << cell;
        EXPECT_TRUE(hasAttr(QString::fromLatin1(cell), 0, 0, 617, true)) << cell;
    }
    // Row 4 is the last of the block, and all eight columns must have the attribute there for the
    // line to be unbroken.
    for (int column = 0; column <= 7; ++column) EXPECT_TRUE(hasAttr(u"**KOSYU"_s, column, 4, 607, 117440512)) << column;
    // Each rectangle holds columns across and rows down, with both corners included: columns 1 to
    // 2, 3 to 5 and 6 alone, over rows 5 to 9.
    for (const QRect &joined : {QRect(QPoint(1, 5), QPoint(2, 9)), QRect(QPoint(3, 5), QPoint(5, 9)),
                                QRect(QPoint(6, 5), QPoint(6, 9))})
        EXPECT_TRUE(merges.contains(joined)) << joined.x();
}

// The layouts: implementers on the lines, or the plan's in the head of every page.
TEST_F(PlanReports, TheTwoLayouts)
{
    load(1);
    // Seven lines are one more than a page holds, so both layouts are seen on a second page.
    lines(QList<Line>(7, Line{}));
    book(kPerLine);
    EXPECT_EQ(title, kPerLine);
    EXPECT_EQ(placesOf(u"**J_SYAIN_NAME"_s).size(), 7);
    EXPECT_EQ(written(u"**J_SYAIN_NAME"_s, 2, 0).toString(), u"担当7"_s);

    book(kTogether);
    EXPECT_EQ(title, kTogether);
    // One cell per page here, against one per line in the other layout.
    EXPECT_EQ(placesOf(u"**J_SYAIN_NAME"_s), (QList<QPair<int, int>>{{1, 0}, {2, 0}}));
    EXPECT_EQ(written(u"**J_SYAIN_NAME"_s, 2, 0).toString(), u"実施者甲"_s);
}

// The editor prints what it holds in the company's layout; a plan without lines is refused.
TEST_F(PlanReports, TheEditorsPrint)
{
    // The last case has no format stored: the editor then falls back to the layout with the
    // implementers in the head.
    const struct {
        QString format, title;
    } cases[] = {{TF_kyoiku_k_sub::perLineFormat(), kPerLine}, {TF_kyoiku_k_sub::togetherFormat(), kTogether},
                 {QString(), kTogether}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        setFormat(c.format);
        TF_kyoiku_k_sub d;
        d.SetKeikakuId(K(1));
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        ASSERT_TRUE(d.A_PRINT->isEnabled());
        ds::ClientDataSet &l = kyoiku->CDS_KYOIKU_K_SUB;
        l.first();
        set(l, "KOSYU_NAME", u"変更後の講習"_s);   // pending, unsaved
        set(kyoiku->CDS_KYOIKU_K, "JIKI", u"変更後の時期"_s);
        // Position 1 is half 2, so the printed period must follow the list on screen and not the
        // stored half 1.
        d.CB_HANKI->setCurrentIndex(1);
        watch();
        previews = 0;
        d.A_PRINT->trigger();
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(written(u"**KOSYU"_s, 1, 0).toString(), u"変更後の講習"_s);
        EXPECT_EQ(written(u"**JIKI"_s, 1, 0).toString(), u"変更後の時期"_s);
        EXPECT_EQ(written(u"**KYOIKUKI"_s, 1, 0).toString(), u"2024年度後期"_s);
        // Printing goes through the lines but must leave the editor on the line it was on.
        EXPECT_EQ(l.fieldByName(u"KEIKAKU_SUB_ID"_s).asString(), K(101));
        // The changed name was printed, yet it must not have reached the database: printing does
        // not save.
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_K_SUB WHERE KOSYU_NAME = '変更後の講習'"_s).toInt(), 0);
        EXPECT_FALSE(d.CommitFlg());

        // A filter of the lines is set aside for the print and kept.
        l.setFilter([](ds::ClientDataSet &) { return false; });
        l.setFiltered(true);
        watch();
        d.A_PRINT->trigger();
        // The filter refuses every line, so the one course printed shows that the report did not
        // go by it.
        EXPECT_EQ(placesOf(u"**KOSYU"_s).size(), 1);
        EXPECT_TRUE(l.isFiltered());
        // With the filter on, the data set would look empty and the loop below would delete
        // nothing.
        l.setFiltered(false);

        while (!l.isEmpty()) l.deleteRecord();
        watch();
        previews = 0;
        d.A_PRINT->trigger();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].text, u"教育内容を入力してください。"_s);
        EXPECT_EQ(messages()[0].icon, Msg::IconWarning);
        EXPECT_EQ(previews, 0);
        // The edits and deletions are given up, so the next format starts again from the stored
        // plan.
        d.CANCEL_SUB();
    }
}

// The plan list: 38 plans a page, the period with a blank, no date unwritten.
TEST_F(PlanReports, ThePlanList)
{
    // With the three plans of SetUp this makes 39, one more than a page holds.
    for (int id = 4; id <= 39; ++id) addPlan(id, u"新任教育（一般）"_s, 2, QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    search(QString());
    watch();
    TF_ap_kyoiku::Run(u"教育計画一覧表"_s, &TF_ap_kyoiku::A_KYOIKU_K_ICHIRAN);
    EXPECT_EQ(title, u"教育計画一覧表"_s);
    EXPECT_EQ(pageCount, 2);
    const QList<QPair<int, int>> names = placesOf(u"**KEIKAKU_NAME"_s);
    ASSERT_EQ(names.size(), 39);
    // Rows count from 0: the 38th plan is on the last row of page 1 and the 39th opens page 2.
    EXPECT_EQ(names[37], qMakePair(1, 37));
    EXPECT_EQ(names[38], qMakePair(2, 0));
    // Ordered by date: the three plans without a date first.
    EXPECT_FALSE(wasWritten(u"**KEIKAKU_DATE"_s, 1, 0));
    // The plan book prints the same period without the blank, as "2024年度前期".
    EXPECT_EQ(written(u"**KYOIKUKI"_s, 1, 0).toString(), u"2024年度 前期"_s);
    // Rows 0 to 2 hold the undated plans, so row 3 is the first with a date.
    EXPECT_EQ(written(u"**KEIKAKU_DATE"_s, 1, 3), QVariant(QDate(2024, 4, 1)));
    EXPECT_EQ(written(u"**KYOIKUKI"_s, 1, 3).toString(), u"2024年度 後期"_s);
    EXPECT_EQ(written(u"**KUBUN_NAME"_s, 1, 3).toString(), u"基本教育"_s);
    EXPECT_EQ(written(u"**JIKI"_s, 1, 3).toString(), u"4月"_s);
    // Run directly, the report leaves the list at its end; bringing back the current plan is seen
    // only when printing from the window.
    EXPECT_TRUE(kyoiku->CDS_Q_KYOIKU_K.eof());
}

// The batch: every plan's book; "中止" during the first shows two whole
// books; a failing second plan shows the first, then the error.
TEST_F(PlanReports, TheBatchOfBooks)
{
    search(QString());
    const auto batch = [&] {
        watch();
        previews = 0;
        TF_ap_kyoiku::Run(kPerLine, &TF_ap_kyoiku::A_KYOIKU_K_IKKATSU);
    };
    batch();
    EXPECT_EQ(previews, 1);
    // Each plan has one line, so three books make three pages, and each has its own total.
    EXPECT_EQ(placesOf(u"**KOSYU"_s), (QList<QPair<int, int>>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(written(u"**KOSYU"_s, 3, 0).toString(), u"講習3"_s);
    EXPECT_EQ(placesOf(u"**JIKAN_KEI"_s).size(), 3);
    // The batch opens these two data sets for each plan in turn and must leave them closed.
    EXPECT_FALSE(kyoiku->CDS_KYOIKU_K.isActive());
    EXPECT_FALSE(kyoiku->CDS_KYOIKU_K_SUB.isActive());

    onCall = [](const XlsCall &c) {
        // The cancel is queued instead of set inside the engine call, so it takes effect only when
        // events are next handled. By then the second book is under way, and it is finished before
        // the batch stops.
        if (c.kind == XlsCall::PageAdd && c.page == 1 && F_progress)
            QMetaObject::invokeMethod(F_progress, [] { F_progress->SetCancelFlg(true); }, Qt::QueuedConnection);
    };
    batch();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pagesAdded(), 2);
    EXPECT_EQ(placesOf(u"**JIKAN_KEI"_s).size(), 2);

    onCall = [](const XlsCall &c) {
        // Only plan 2 has this course name, so the failure comes after the first book is complete.
        // This hook also replaces the cancelling one.
        if (c.kind == XlsCall::CellValue && c.value == QVariant(u"講習2"_s)) throw xls::XlsError(u"書き込めません。"_s);
    };
    batch();
    EXPECT_EQ(previews, 1);
    // One total means that the broken second book is left out of the preview.
    EXPECT_EQ(placesOf(u"**JIKAN_KEI"_s).size(), 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, u"書き込めません。"_s);
    EXPECT_EQ(messages()[0].icon, Msg::IconError);
    EXPECT_FALSE(kyoiku->CDS_KYOIKU_K.isActive());
    // The hook is removed so that it cannot act on later engine calls.
    onCall = nullptr;
}

// The list window's print menu: enabled, the list printed and the book in the company's layout.
TEST_F(PlanReports, TheListWindowsPrintMenu)
{
    setFormat(TF_kyoiku_k_sub::togetherFormat());
    auto *w = new TF_kyoiku_k;
    // The case fills the list through search(), so the window's own offer of conditions is called
    // off before it is shown.
    w->CancelConditionsOffer();
    w->show();
    search(QString());
    // The middle plan is made current because neither a return to the start nor a stop at the end
    // would pass for the row being kept.
    kyoiku->CDS_Q_KYOIKU_K.locate(u"KEIKAKU_ID"_s, K(2));
    EXPECT_TRUE(w->A_P_ICHIRAN->isEnabled());
    EXPECT_TRUE(w->A_P_KEIKAKU->isEnabled());
    // Three plans fit on one page of the list, while the batch prints a page for each.
    const struct {
        QAction *action;
        QString title;
        int pages;
    } cases[] = {{w->A_P_ICHIRAN, u"教育計画一覧表"_s, 1}, {w->A_P_KEIKAKU, kTogether, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        watch();
        previews = 0;
        c.action->trigger();
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(pagesAdded(), c.pages);
        EXPECT_EQ(kyoiku->CDS_Q_KYOIKU_K.fieldByName(u"KEIKAKU_ID"_s).asString(), K(2));
    }
    delete w;
}

}
