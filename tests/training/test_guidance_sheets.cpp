// The guidance record sheet and the guidance plan sheets of the training
// report host, checked on a recording of the engine calls.
#include "TrainingFixture.h"

#include "training/TF_ap_kyoiku.h"
#include "training/TF_shido_j_sub.h"
#include "ui/TF_preview_vb.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

// Runs the report host with a recorder in place, so that calls holds the cell writes and page
// additions of the last run in their order. The tests fill the datasets, start a sheet through run
// and then ask placeOf, written, cellsOfPage and pagesAdded where the values went. Previews are
// counted and turned away, so a run needs no user.
class GuidanceSheets : public TrainingFixture {
protected:
    GuidanceSheets() : TrainingFixture(u"training-guidance-sheets"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        // 61 guards are one more than the sixty names of a plan page, and enough for the 31 that
        // overflow a record page. They go in by direct SQL so that the lookup is refreshed once,
        // after the loop.
        for (int g = 1; g <= 61; ++g)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES (:I, :C, :N, :S)"_s,
                 {{u"I"_s, K(g)}, {u"C"_s, u"G%1"_s.arg(g, 3, 10, QLatin1Char('0'))}, {u"N"_s, u"隊員%1"_s.arg(g)},
                  {u"S"_s, K(1)}});
        lookup->CDS_T_SYAIN.refresh();
        // The recorder captures this fixture, which is why TearDown puts default options back
        // before the object goes.
        ReportOptions::use({.recorder = [this](const XlsCall &c) { calls << c; }});
    }
    void TearDown() override
    {
        ReportOptions::use({});
        TrainingFixture::TearDown();
    }
    // A guidance record (or plan) with its first count guards as targets.
    void addRecord(int id, const QVariant &date, int count, const char *table = "T_SHIDO_J")
    {
        // The table name picks the key column and, with _SYAIN appended, the table of targets:
        // T_SHIDO_K gives T_SHIDO_K_SYAIN keyed by SHIDO_K_ID. A count of 0 leaves the record
        // without targets.
        const QString t = QString::fromLatin1(table);
        const bool record = t == u"T_SHIDO_J"_s;
        const QString key = record ? u"SHIDO_J_ID"_s : u"SHIDO_K_ID"_s;
        if (record)
            exec(u"INSERT INTO T_SHIDO_J (SHIDO_J_ID, SHIDO_DATE, SHIDO_JIKOU, SHIDO_BASYO, S_SYAIN_ID)"
                   " VALUES (:I, :D, '事項', '場所', :S)"_s,
                 {{u"I"_s, K(id)}, {u"D"_s, date}, {u"S"_s, K(1)}});
        else
            exec(u"INSERT INTO T_SHIDO_K (SHIDO_K_ID, SHIDO_DATE, TANTO_GYOMU, SHIDO_JIKOU, SHIDO_HOU, SHIDO_BASYO,"
                   " BIKOU, S_SYAIN_ID) VALUES (:I, :D, '担当', '事項', '方法', '場所', '摘要', :S)"_s,
                 {{u"I"_s, K(id)}, {u"D"_s, date}, {u"S"_s, K(1)}});
        for (int g = 1; g <= count; ++g)
            exec(u"INSERT INTO %1_SYAIN (%2, SYAIN_ID) VALUES (:I, :G)"_s.arg(t, key), {{u"I"_s, K(id)}, {u"G"_s, K(g)}});
    }
    void open(ds::ClientDataSet &d, const char *param, int id)
    {
        // Closed first, so that the dataset is opened again with the new key.
        d.close();
        d.setParam(QString::fromLatin1(param), K(id));
        d.open();
    }
    void run(const QString &name, QAction *TF_ap_kyoiku::*action, const std::function<void(TF_ap_kyoiku &)> &prepare = {})
    {
        // Results of an earlier run are dropped here, so a test can call run several times and
        // check each one by itself.
        calls.clear();
        previews = 0;
        Msg::Script s;
        // Dialogs are answered with Rejected whatever they are, but just the preview counts in
        // previews.
        s.dialog([this](QDialog *d) {
            if (qobject_cast<TF_preview_vb *>(d)) ++previews;
            return int(QDialog::Rejected);
        });
        TF_ap_kyoiku::Run(name, action, prepare);
        // The script's records hold dialogs as well as messages; the messages alone are kept, so
        // that a test can count them.
        messages.clear();
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) messages << r;
    }
    // Where the value went: page, column, row (page 0: not written).
    std::tuple<int, int, int> placeOf(const QString &cell, const QVariant &value, int nth = 0) const
    {
        // The test of nth stands last in the condition, so it counts down on full matches alone:
        // with nth = 1 the first match is passed over and the second returned.
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == cell && c.value == value && nth-- == 0)
                return {c.page, c.column, c.row};
        return {0, 0, 0};
    }
    QStringList cellsOfPage(int page) const
    {
        QStringList out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.page == page) out << c.name;
        return out;
    }
    // The last write to the cell wins. An invalid QVariant means that the cell was not written,
    // which differs from a cell written with an empty string; the tests rely on that difference.
    QVariant written(const QString &cell, int page = 1, int column = 0) const
    {
        QVariant v;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == cell && c.page == page && c.column == column) v = c.value;
        return v;
    }
    int pagesAdded() const
    {
        int n = 0;
        // The comparison yields 1 for a page addition and 0 for other calls.
        for (const XlsCall &c : calls) n += c.kind == XlsCall::PageAdd;
        return n;
    }
    static QVariant at(int y, int mo, int d, int h = 0, int mi = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }
    static QString guard(int g) { return u"隊員%1"_s.arg(g); }

    QList<XlsCall> calls;
    QList<Msg::Record> messages;
    int previews = 0;
};

const QString kRecordSheet = u"警備員指導実施簿"_s, kPlanSheet = u"警備員指導計画書"_s;

// The record sheet's date and times, as a table.
TEST_F(GuidanceSheets, RecordSheetCells)
{
    // No targets, as this test looks at the head cells.
    addRecord(1, at(2024, 5, 10), 0);
    // The last day of Heisei, 2019/04/30, is year 31, and the next day is Reiwa year 1, written
    // with the digit. Minutes are padded to two digits and hours are not: 9:05 gives 9時05分. A null
    // date or time leaves its cell unwritten.
    const struct {
        QVariant date, start, end;
        QVariant dateText, startText, endText;   // null: not written
    } cases[] = {
        {at(2024, 5, 10), at(2024, 5, 10, 9, 5), at(2024, 5, 10, 17, 30), u"令和6年5月10日（金）"_s, u"自　9時05分"_s,
         u"至　17時30分"_s},
        {at(2024, 5, 10), {}, at(2024, 5, 10, 17, 30), u"令和6年5月10日（金）"_s, {}, u"至　17時30分"_s},
        {at(2019, 4, 30), {}, {}, u"平成31年4月30日（火）"_s, {}, {}},
        {at(2019, 5, 1), {}, {}, u"令和1年5月1日（水）"_s, {}, {}},
        {{}, {}, {}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dateText.toString().toStdString());
        // Opened anew for each case, so that a case starts from the stored record and not from the
        // values set before.
        open(kyoiku->CDS_SHIDO_J, "SHIDO_J_ID", 1);
        open(kyoiku->CDS_SHIDO_J_SYAIN, "SHIDO_J_ID", 1);
        set(kyoiku->CDS_SHIDO_J, "SHIDO_DATE", c.date);
        set(kyoiku->CDS_SHIDO_J, "S_TIME", c.start);
        set(kyoiku->CDS_SHIDO_J, "E_TIME", c.end);
        kyoiku->CDS_SHIDO_J.post();
        run(kRecordSheet, &TF_ap_kyoiku::A_SHIDO_J);
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(written(u"**SHIDO_DATE"_s), c.dateText);
        EXPECT_EQ(written(u"**S_TIME"_s), c.startText);
        EXPECT_EQ(written(u"**E_TIME"_s), c.endText);
        EXPECT_EQ(written(u"**SHIDO_JIKOU"_s).toString(), u"事項"_s);
        // The expected text comes from the host's own function for today, so this checks which
        // date is used and not how it is formatted.
        EXPECT_EQ(written(u"**KAKUNIN_DATE"_s).toString(), TF_ap_kyoiku::confirmationDate(QDate::currentDate()));
    }
}

// The record sheet's names, five down each of six columns; the company on
// the last page of the single sheet and on the first of each batch record.
TEST_F(GuidanceSheets, RecordSheetNames)
{
    // Six columns of five hold 30 names, so the 31st opens a second page. Record 2 has no targets
    // and serves the batch below.
    addRecord(1, at(2024, 5, 10), 31);
    addRecord(2, at(2024, 5, 11), 0);
    open(kyoiku->CDS_SHIDO_J, "SHIDO_J_ID", 1);
    open(kyoiku->CDS_SHIDO_J_SYAIN, "SHIDO_J_ID", 1);
    run(kRecordSheet, &TF_ap_kyoiku::A_SHIDO_J);
    using Place = std::tuple<int, int, int>;
    // With i = guard - 1, the column is i % 30 / 5 and the row i % 5. Guard 6 has i = 5, thus
    // column 1, row 0; guard 30 has i = 29, thus column 5, row 4.
    const struct {
        int guard;
        Place place;
    } cases[] = {{1, {1, 0, 0}}, {5, {1, 0, 4}}, {6, {1, 1, 0}}, {30, {1, 5, 4}}, {31, {2, 0, 0}}};
    for (const auto &c : cases) EXPECT_EQ(placeOf(u"**SYAIN_NAME"_s, guard(c.guard)), c.place) << c.guard;
    // The second page carries the remaining name, the confirmation date and the company; the
    // record's head cells are not repeated there.
    EXPECT_EQ(cellsOfPage(2), (QStringList{u"**KAKUNIN_DATE"_s, u"**SYAIN_NAME"_s, u"**KAISYA_NAME"_s}));

    // The batch: each record's own guards, the company on its first page.
    ds::ClientDataSet &list = kyoiku->CDS_Q_SHIDO_J;
    list.close();
    list.setCommandText(u"SELECT J.*, Y.SYAIN_NAME AS S_SYAIN_NAME FROM T_SHIDO_J J LEFT JOIN T_SYAIN Y ON"
                        " Y.SYAIN_ID = J.S_SYAIN_ID ORDER BY J.SHIDO_J_ID"_s);
    list.open();
    run(kRecordSheet, &TF_ap_kyoiku::A_SHIDO_J_IKKATSU);
    // Two pages for the 31 names of record 1 and one for record 2.
    EXPECT_EQ(pagesAdded(), 3);
    EXPECT_TRUE(cellsOfPage(1).contains(u"**KAISYA_NAME"_s));
    EXPECT_FALSE(cellsOfPage(2).contains(u"**KAISYA_NAME"_s));
    // The numbering of names starts again with a record but pages count on through the batch, so
    // guard 31 is still on page 2.
    EXPECT_EQ(placeOf(u"**SYAIN_NAME"_s, guard(31)), (Place{2, 0, 0}));
    // The record without guards: one page, an empty grid.
    EXPECT_TRUE(cellsOfPage(3).contains(u"**KAISYA_NAME"_s));
    EXPECT_FALSE(cellsOfPage(3).contains(u"**SYAIN_NAME"_s));
    // Guard 1 is the S_SYAIN_ID that addRecord gives; the name arrives through the join in the
    // list's query.
    EXPECT_EQ(written(u"**S_SYAIN_NAME"_s, 3).toString(), guard(1));

    // No key has this value, so the list is open but empty. The preview still comes up, with no
    // page added.
    list.close();
    list.setCommandText(u"SELECT * FROM T_SHIDO_J WHERE SHIDO_J_ID = 'none'"_s);
    list.open();
    run(kRecordSheet, &TF_ap_kyoiku::A_SHIDO_J_IKKATSU);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pagesAdded(), 0);
}

// The single plan sheet: ten names a column, sixty a page, further pages
// with the head and the plan again; a plan without a date.
TEST_F(GuidanceSheets, SinglePlanSheet)
{
    addRecord(1, at(2024, 5, 10), 61, "T_SHIDO_K");
    addRecord(2, QVariant(), 0, "T_SHIDO_K");
    open(kyoiku->CDS_SHIDO_K, "SHIDO_K_ID", 1);
    open(kyoiku->CDS_SHIDO_K_SYAIN, "SHIDO_K_ID", 1);
    run(kPlanSheet, &TF_ap_kyoiku::A_SHIDO_K);
    using Place = std::tuple<int, int, int>;
    // Ten names a column: guard 11 has index 10, thus column 1, row 0; guard 61 has index 60,
    // which is row 0 of the next page.
    const struct {
        int guard;
        Place place;
    } cases[] = {{10, {1, 0, 9}}, {11, {1, 1, 0}}, {60, {1, 5, 9}}, {61, {2, 0, 0}}};
    for (const auto &c : cases) EXPECT_EQ(placeOf(u"**SYAIN_NAME"_s, guard(c.guard)), c.place) << c.guard;
    for (int page : {1, 2}) {
        EXPECT_EQ(written(u"**S_DATE"_s, page).toString(), u"令和6年5月10日（金）"_s);
        EXPECT_EQ(written(u"**E_DATE"_s, page).toString(), u"令和6年5月10日（金）"_s);
        EXPECT_EQ(written(u"**SHIDO_DATE"_s, page).toString(), u"令和6年5月10日（金）"_s);
        // The plan has no site, and the cell is written with an empty string instead of being left
        // out.
        EXPECT_EQ(written(u"**GENBA_NAME"_s, page), QVariant(QString()));
        EXPECT_EQ(written(u"**BIKOU"_s, page).toString(), u"摘要"_s);
    }

    open(kyoiku->CDS_SHIDO_K, "SHIDO_K_ID", 2);
    open(kyoiku->CDS_SHIDO_K_SYAIN, "SHIDO_K_ID", 2);
    run(kPlanSheet, &TF_ap_kyoiku::A_SHIDO_K);
    EXPECT_EQ(pagesAdded(), 1);
    // For a single plan without a date the three date cells are not written at all, unlike the
    // batch, which writes empty head cells.
    for (const QString &cell : {u"**SHIDO_DATE"_s, u"**S_DATE"_s, u"**E_DATE"_s}) EXPECT_FALSE(written(cell).isValid());
    EXPECT_EQ(written(u"**SHIDO_JIKOU"_s).toString(), u"事項"_s);
}

// The plan batch over P1 (25 targets), P2 (21), P3 (none) and P4 (20).
TEST_F(GuidanceSheets, PlanBatch)
{
    // A plan takes one column per ten names, at least one, and a blank column parts it from the
    // next. P1 fills columns 0 to 2, P2 starts at 4, has 20 names by column 5 and puts its 21st on
    // page 2. P3 then stands at 2 and P4 at 4, so two pages are enough.
    const int targets[] = {25, 21, 0, 20};
    for (int p = 0; p < 4; ++p) {
        exec(u"INSERT INTO T_SHIDO_K (SHIDO_K_ID, SHIDO_DATE, TANTO_GYOMU) VALUES (:I, '2024-05-10', :T)"_s,
             {{u"I"_s, K(p + 1)}, {u"T"_s, u"P%1"_s.arg(p + 1)}});
        for (int g = 1; g <= targets[p]; ++g)
            exec(u"INSERT INTO T_SHIDO_K_SYAIN (SHIDO_K_ID, SYAIN_ID) VALUES (:I, :G)"_s,
                 {{u"I"_s, K(p + 1)}, {u"G"_s, K(g)}});
    }
    ds::ClientDataSet &list = kyoiku->CDS_Q_SHIDO_K;
    list.close();
    list.setCommandText(u"SELECT * FROM T_SHIDO_K ORDER BY SHIDO_K_ID"_s);
    list.open();
    const QString from = u"令和6年5月1日（水）"_s, to = u"令和6年5月31日（金）"_s;
    // The range is set on the host before the action runs; the batch head shows these texts and
    // not the plans' own date of 10 May.
    run(kPlanSheet, &TF_ap_kyoiku::A_SHIDO_K_IKKATSU, [&](TF_ap_kyoiku &host) {
        host.SetSDate(TF_ap_kyoiku::eraDateWeekday(QDate(2024, 5, 1)));
        host.SetEDate(TF_ap_kyoiku::eraDateWeekday(QDate(2024, 5, 31)));
    });
    EXPECT_EQ(pagesAdded(), 2);
    using Place = std::tuple<int, int, int>;
    // Plan cells: P1 at column 0 of page 1, P2 at 4 and again at 0 of page 2, P3 at 2, P4 at 4.
    EXPECT_EQ(placeOf(u"**TANTO_GYOMU"_s, u"P1"_s), (Place{1, 0, 0}));
    EXPECT_EQ(placeOf(u"**TANTO_GYOMU"_s, u"P2"_s), (Place{1, 4, 0}));
    // Match 1 is the second write of the plan cell: a plan that runs over the page has its cells
    // repeated at the top of its continuation.
    EXPECT_EQ(placeOf(u"**TANTO_GYOMU"_s, u"P2"_s, 1), (Place{2, 0, 0}));
    EXPECT_EQ(placeOf(u"**TANTO_GYOMU"_s, u"P3"_s), (Place{2, 2, 0}));
    EXPECT_EQ(placeOf(u"**TANTO_GYOMU"_s, u"P4"_s), (Place{2, 4, 0}));
    // Names: P1's in columns 0, 1, 2; P2's twentieth at (5, 9) and 21st at (0, 0) of page 2; P4's in 4 and 5.
    EXPECT_EQ(placeOf(u"**SYAIN_NAME"_s, guard(25)), (Place{1, 2, 4}));
    // Guards are shared between the plans, so nth tells them apart: guard 20 is written for P1, P2
    // and P4, and match 1 is P2's.
    EXPECT_EQ(placeOf(u"**SYAIN_NAME"_s, guard(20), 1), (Place{1, 5, 9}));
    EXPECT_EQ(placeOf(u"**SYAIN_NAME"_s, guard(21), 1), (Place{2, 0, 0}));
    // Guard 1 is a target of P1, P2 and P4, which makes match 2 the one of P4.
    EXPECT_EQ(placeOf(u"**SYAIN_NAME"_s, guard(1), 2), (Place{2, 4, 0}));
    EXPECT_EQ(placeOf(u"**SYAIN_NAME"_s, guard(20), 2), (Place{2, 5, 9}));
    for (int page : {1, 2}) {
        EXPECT_EQ(written(u"**S_DATE"_s, page).toString(), from);
        EXPECT_EQ(written(u"**E_DATE"_s, page).toString(), to);
    }

    // Without a date condition both head cells are written empty.
    run(kPlanSheet, &TF_ap_kyoiku::A_SHIDO_K_IKKATSU);
    EXPECT_EQ(written(u"**S_DATE"_s, 2), QVariant(QString()));
    EXPECT_EQ(written(u"**E_DATE"_s, 2), QVariant(QString()));

    list.close();
    list.setCommandText(u"SELECT * FROM T_SHIDO_K WHERE SHIDO_K_ID = 'none'"_s);
    list.open();
    run(kPlanSheet, &TF_ap_kyoiku::A_SHIDO_K_IKKATSU);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pagesAdded(), 0);
}

// The record editor prints its unsaved edits and saves nothing; a missing
// template shows the error, no preview, and the normal cursor.
TEST_F(GuidanceSheets, TheEditorsSheetAndAMissingTemplate)
{
    addRecord(1, at(2024, 5, 10), 2);
    TF_shido_j_sub d;
    d.SetShidoJId(K(1));
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    ASSERT_TRUE(d.A_PRINT->isEnabled());
    set(kyoiku->CDS_SHIDO_J, "SHIDO_JIKOU", u"書き換えた事項"_s);
    // The action belongs to the editor and not to the host, so run cannot start it and its
    // bookkeeping is repeated here. The block ends this script before run sets up its own.
    calls.clear();
    previews = 0;
    {
        Msg::Script s;
        s.dialog([this](QDialog *dlg) {
            if (qobject_cast<TF_preview_vb *>(dlg)) ++previews;
            return int(QDialog::Rejected);
        });
        d.A_PRINT->trigger();
    }
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(written(u"**SHIDO_JIKOU"_s).toString(), u"書き換えた事項"_s);
    // The sheet showed the edited text, while the database still has the one from addRecord.
    EXPECT_EQ(committed(u"SELECT SHIDO_JIKOU FROM T_SHIDO_J"_s).toString(), u"事項"_s);
    EXPECT_FALSE(d.CommitFlg());

    // The folder does not exist, so no template can be found in it.
    ReportOptions::use({.programFolder = u"/nonexistent"_s});
    run(kRecordSheet, &TF_ap_kyoiku::A_SHIDO_J);
    EXPECT_EQ(previews, 0);
    // An assertion, because the next line reads the first message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].icon, Msg::IconError);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    d.CANCEL_SUB();
}

}
