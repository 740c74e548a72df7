// The result entry by guard: opening, drawing rules, locks, keyboard,
// save, cancel, close and the options.
#include "SyainFixture.h"

#include "results/JissekiCells.h"
#include "results/JissekiGrid.h"
#include "results/TF_jisseki_syain_sub.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Field.h"
#include "core/fb/FbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class SyainEntry : public SyainFixture {
protected:
    // Opens the window for January 2011. The extra settings run before it is shown, because the
    // record, day and column to start on are applied as it opens. The caller owns the window.
    std::unique_ptr<TF_jisseki_syain_sub> open(const QString &syainId, std::function<void(TF_jisseki_syain_sub &)> more = {})
    {
        auto d = std::make_unique<TF_jisseki_syain_sub>();
        d->SetSyainId(syainId);
        d->SetStartDate(day(1, 1));
        d->SetEndDate(day(1, 31));
        if (more) more(*d);
        showActive(d.get());
        return d;
    }
    // The rows live in the shared data module and not in the window, so they are those of the
    // window opened last. Tests that open several windows let one go before the next.
    ds::ClientDataSet &rows() { return jisseki->CDS_KANSEI_MEISAI; }
    void go(const QString &meisaiId) { ASSERT_TRUE(rows().locate(u"MEISAI_ID"_s, meisaiId)); }
    // Changes the row in the dataset without passing through a grid. The change stays pending
    // there until the window saves it.
    void setRow(const QString &meisaiId, const char *field, const QVariant &value)
    {
        go(meisaiId);
        if (rows().state() == ds::DataSetState::Browse) rows().edit();
        rows().fieldByName(QString::fromLatin1(field)).setValue(value);
        rows().post();
    }
    // Puts the grid's cursor on a row and the column of a field.
    static void place(JissekiGrid *g, int row, const char *field)
    {
        // The grid gets the focus first, so that keys sent afterwards reach it. The row is a
        // 0-based position in the grid, not an id.
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, g->ColumnOf(QString::fromLatin1(field))));
    }
    static QString conflict()
    {
        return u"登録が競合しました。\n\n編集中に他のユーザによりこのデータが変更または削除された可能性があります。\n"
                 "編集を中止して再度開き直してください。"_s;
    }
};

TEST_F(SyainEntry, OpensTheGuardsRowsOfThePeriodInOrder)
{
    auto d = open(guard(1));
    // The order does not follow the ids: grid position 0 is row 4, position 1 is row 2, position 2
    // is row 3 and position 3 is row 1. The later tests place the cursor by these positions.
    EXPECT_EQ(keys(rows(), "MEISAI_ID"), (QStringList{row(4), row(2), row(3), row(1)}));
    EXPECT_EQ(d->DBE_SYAIN_NAME->text(), u"佐藤　太郎"_s);
    EXPECT_EQ(d->DBE_SYOZOKU_NAME->text(), u"本社"_s);
    EXPECT_FALSE(d->L_TAISYA->isVisible());
    // The site's name in the rows, nothing pending from it.
    EXPECT_EQ(rows().fieldByName(u"GENBA_NAME"_s).asString(), u"駅前工事"_s);
    EXPECT_EQ(rows().changeCount(), 0);
    EXPECT_EQ(keys(jisseki->CDS_KANSEI, "KANSEI_ID"), (QStringList{record(1), record(2), record(3)}));
    EXPECT_EQ(d->RxDBGrid1->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // The company's word heads the site column.
    const int site = d->RxDBGrid1->ColumnOf(u"GENBA_NAME"_s);
    // The menu entry is the same word followed by its shortcut letter, so heading and entry are
    // compared without fixing the word itself.
    EXPECT_EQ(d->RxDBGrid1->model()->headerData(site, Qt::Horizontal).toString() + u"(&G)"_s, d->A_GENBA_INFO->text());
    // The close box asks about saving even when nothing changed, and no answer is queued in this
    // test. Clearing the flag lets the window go without the question.
    d->SetCloseChkFlg(false);
}

TEST_F(SyainEntry, RecordDayAndFocusColumnPlaceTheCursor)
{
    {
        auto d = open(guard(1), [&](TF_jisseki_syain_sub &w) { w.SetKanseiId(record(3)); });
        EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), row(3));
        EXPECT_EQ(d->PageControl1->currentIndex(), 0);
        d->SetCloseChkFlg(false);
    }
    {
        // A day with focus column 16: the pay page on the over-60 overtime of that day's first row.
        auto d = open(guard(1), [&](TF_jisseki_syain_sub &w) {
            w.SetMeisaiDate(day(1, 6));
            w.SetFocusCol(16);
        });
        EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), row(1));
        EXPECT_EQ(d->PageControl1->currentIndex(), 2);
        const QModelIndex i = d->RxDBGrid3->currentIndex();
        // Row 1, the only one of January 6 that the test expects first, stands at position 3. The
        // cursor must reach it on the third page's grid, in the column chosen.
        EXPECT_EQ(i.row(), 3);
        ASSERT_NE(d->RxDBGrid3->FieldOf(i.column()), nullptr);
        EXPECT_EQ(d->RxDBGrid3->FieldOf(i.column())->name(), u"K_ZANGYO60_JIKAN"_s);
        d->SetCloseChkFlg(false);
    }
}

TEST_F(SyainEntry, NoScrollBarWithNoneOrOneRow)
{
    for (const QDateTime &end : {day(1, 31), day(1, 4)}) {
        // Built without open(), since the end of the period differs: up to the 31st this guard has
        // one row, up to the 4th none.
        auto d = std::make_unique<TF_jisseki_syain_sub>();
        d->SetSyainId(guard(2));
        d->SetStartDate(day(1, 1));
        d->SetEndDate(end);
        showActive(d.get());
        EXPECT_EQ(rows().recordCount(), end == day(1, 31) ? 1 : 0);
        for (JissekiGrid *g : {d->RxDBGrid1, d->RxDBGrid2, d->RxDBGrid3})
            EXPECT_EQ(g->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        d->SetCloseChkFlg(false);
    }
}

TEST(ResultCells, WhatTheCellsShow)
{
    auto dt = [](int h, int m) { return QVariant(QDateTime(QDate(2011, 1, 5), QTime(h, m))); };
    // upper and lower are the two text lines of a cell, red says whether it is marked, and company
    // holds the settings that change what is shown.
    struct Case {
        const char *what;
        QVariantMap row;
        const char *field;
        QString upper, lower;
        bool red;
        jisseki::CompanyFlags company;
    };
    const QString S1 = QStringLiteral("1");
    // A few traces: a rate of 1.25 becomes "125 %" while a rate of 1 adds no second line. A
    // monthly site shows 月極金額 only while the basic amount is 0; with 12,000 the amount itself is
    // shown. 8,257.5 prints as "8,257.5" or, with fractions off, as "8,258".
    const Case cases[] = {
        {"pay start differs", {{"JOBAN", dt(8, 0)}, {"K_JOBAN", dt(8, 30)}}, "K_JOBAN", {}, {}, true, {}},
        {"pay start as placed", {{"JOBAN", dt(8, 0)}, {"K_JOBAN", dt(8, 0)}}, "K_JOBAN", {}, {}, false, {}},
        {"billing end differs", {{"GEBAN", dt(17, 0)}, {"S_GEBAN", dt(18, 0)}}, "S_GEBAN", {}, {}, true, {}},
        {"rate 1.25", {{"K_PATTERN_ID", S1}, {"K_CAL_KUBUN", QString::fromUtf8("日額A")}, {"K_KIHON_RITSU", 1.25}},
         "K_CAL_KUBUN", QString::fromUtf8("日額A"), QStringLiteral("125 %"), false, {}},
        {"rate 1", {{"K_PATTERN_ID", S1}, {"K_CAL_KUBUN", QString::fromUtf8("日額A")}, {"K_KIHON_RITSU", 1.0}},
         "K_CAL_KUBUN", QString::fromUtf8("日額A"), {}, false, {}},
        {"monthly price, basic", {{"S_TSUKI_TANKA", 350000.0}, {"S_PATTERN_ID", S1}, {"S_KIHON_KIN", 0.0}},
         "S_KIHON_JIKAN", {}, QString::fromUtf8("月極金額"), false, {}},
        {"monthly price, total", {{"S_TSUKI_TANKA", 350000.0}, {"S_PATTERN_ID", S1}}, "S_GOKEI_KIN", {},
         QString::fromUtf8("月極金額"), false, {}},
        {"monthly site priced per day", {{"S_TSUKI_TANKA", 350000.0}, {"S_PATTERN_ID", S1}, {"S_KIHON_KIN", 12000.0},
                                         {"S_KIHON_JIKAN", 7.5}},
         "S_KIHON_JIKAN", QStringLiteral("7.50"), QStringLiteral("12,000"), false, {}},
        {"zero hours and amount blank", {{"K_ZANGYO_JIKAN", 0.0}, {"K_ZANGYO_KIN", 0.0}}, "K_ZANGYO_JIKAN", {}, {},
         false, {}},
        {"fractions shown", {{"K_ZANGYO_JIKAN", 6.0}, {"K_ZANGYO_KIN", 8257.5}}, "K_ZANGYO_JIKAN",
         QStringLiteral("6.00"), QStringLiteral("8,257.5"), false, {.fractionsShown = true}},
        {"fractions rounded", {{"K_ZANGYO_JIKAN", 6.0}, {"K_ZANGYO_KIN", 8257.5}}, "K_ZANGYO_JIKAN",
         QStringLiteral("6.00"), QStringLiteral("8,258"), false, {}},
        {"monthly pay", {{"K_KIHON_JIKAN", 8.0}, {"K_CAL_KUBUN", QString::fromUtf8("隊員の月給")}}, "K_KIHON_JIKAN",
         QStringLiteral("8.00"), QString::fromUtf8("月給"), false, {}},
        {"pay code with kinds", {{"K_PATTERN_CD", S1}, {"K_WORK_KUBUN", QString::fromUtf8("日勤")},
                                 {"K_KYUJITSU_KUBUN", QString::fromUtf8("平日")}},
         "K_PATTERN_CD", S1, QString::fromUtf8("日勤/平日"), false, {}},
    };
    for (const Case &c : cases) {
        // A new set for each case, holding the same fields. Those a case does not name stay null,
        // so each case shows how the rest of an incomplete row is treated.
        ds::ClientDataSet d;
        d.define({ds::dateTime(QStringLiteral("JOBAN")), ds::dateTime(QStringLiteral("GEBAN")),
                  ds::dateTime(QStringLiteral("K_JOBAN")), ds::dateTime(QStringLiteral("S_GEBAN")),
                  ds::text(QStringLiteral("K_PATTERN_ID"), 10), ds::text(QStringLiteral("S_PATTERN_ID"), 10),
                  ds::text(QStringLiteral("K_PATTERN_CD"), 10), ds::text(QStringLiteral("K_WORK_KUBUN"), 20),
                  ds::text(QStringLiteral("K_KYUJITSU_KUBUN"), 20), ds::text(QStringLiteral("K_CAL_KUBUN"), 20),
                  ds::number(QStringLiteral("K_KIHON_RITSU")), ds::number(QStringLiteral("S_TSUKI_TANKA")),
                  ds::number(QStringLiteral("S_KIHON_KIN")), ds::number(QStringLiteral("S_KIHON_JIKAN")),
                  ds::number(QStringLiteral("S_GOKEI_KIN")), ds::number(QStringLiteral("S_JIKAN_CALC")),
                  ds::number(QStringLiteral("K_KIHON_JIKAN")), ds::number(QStringLiteral("K_KIHON_KIN")),
                  ds::number(QStringLiteral("K_ZANGYO_JIKAN")), ds::number(QStringLiteral("K_ZANGYO_KIN"))});
        d.createDataSet();
        d.append();
        for (auto it = c.row.cbegin(); it != c.row.cend(); ++it) d.fieldByName(it.key()).setValue(it.value());
        d.post();
        const jisseki::CellText t = jisseki::cellText(d, 0, QString::fromLatin1(c.field), c.company);
        EXPECT_EQ(t.red, c.red) << c.what;
        // The texts are compared only where the result has own set; the colour is compared in each
        // case.
        if (t.own) {
            EXPECT_EQ(t.upper, c.upper) << c.what;
            EXPECT_EQ(t.lower, c.lower) << c.what;
        }
    }
}

TEST(ResultCells, LockedBillingCellsAndWhatTheyKeep)
{
    ds::ClientDataSet d;
    d.define({ds::text(QStringLiteral("S_SUMI_FLG"), 2), ds::text(QStringLiteral("K_SUMI_FLG"), 2)});
    d.createDataSet();
    d.append();
    // Only the billing side of the row is marked as closed; the pay flag stays null. The pay start
    // below is therefore open although the company locks both sides.
    d.fieldByName(QStringLiteral("S_SUMI_FLG")).setValue(QStringLiteral("1"));
    d.post();
    const jisseki::CompanyFlags locking{.billingLock = true, .payLock = true};
    EXPECT_TRUE(jisseki::paintedLocked(d, 0, QStringLiteral("S_TANKA"), locking));
    EXPECT_TRUE(jisseki::paintedLocked(d, 0, QStringLiteral("S_PATTERN_CD"), locking));
    // The billing total belongs to the closed side but is not painted as locked, unlike the unit
    // price and the billing code.
    EXPECT_FALSE(jisseki::paintedLocked(d, 0, QStringLiteral("S_GOKEI_KIN"), locking));
    EXPECT_FALSE(jisseki::paintedLocked(d, 0, QStringLiteral("BIKOU"), locking));
    EXPECT_FALSE(jisseki::paintedLocked(d, 0, QStringLiteral("K_JOBAN"), locking));   // pay side not locked
    // Only while the company locks too.
    EXPECT_FALSE(jisseki::cellLocked(d, 0, QStringLiteral("S_TANKA"), {}));
}

TEST_F(SyainEntry, BillingLockedRowTakesNoTypingButTheRemark)
{
    // A lock needs both flags, the company's and the row's, so both are stored.
    exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s);
    exec(u"UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = '1' WHERE MEISAI_ID = '%1'"_s.arg(row(2)));
    // The company's flags are taken from the lookup set, which has to be read again before the
    // window opens to see the change.
    lookup->CDS_T_KAISYA.refresh();
    auto d = open(guard(1));
    d->PageControl1->setCurrentIndex(1);
    JissekiGrid *g = d->RxDBGrid2;
    place(g, 1, "S_TANKA");
    QTest::keyClicks(g, "5");
    // Sent to whatever has the focus, since a typed character may have opened an editor. On the
    // locked cell the key must not bring a value in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    go(row(2));
    EXPECT_TRUE(rows().fieldByName(u"S_TANKA"_s).isNull());
    EXPECT_EQ(g->cellColors(g->model()->index(1, g->ColumnOf(u"S_TANKA"_s))).background,
              MainLink::settings().Color(&MainSettings::LockColor));
    // The same keys on the same row, now in the remark: this shows that the typing itself works
    // and that it was the lock which stopped it before.
    place(g, 1, "BIKOU");
    QTest::keyClicks(g, "x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    go(row(2));
    EXPECT_EQ(rows().fieldByName(u"BIKOU"_s).asString(), u"x"_s);
    d->SetCloseChkFlg(false);
}

TEST_F(SyainEntry, EnterOnAnEmptyCellCopiesTheRowAboveWhenAsked)
{
    // Row 4 stands directly above row 2 in the grid, so its pay start is the value to be copied.
    exec(u"UPDATE T_KANSEI_MEISAI SET K_JOBAN = '2011-01-05 09:00' WHERE MEISAI_ID = '%1'"_s.arg(row(4)));
    for (const bool copy : {true, false}) {
        // Stored before the window is built, because it reads its options at that point.
        Registry(MainLink::settingsKey(u"F_jisseki_syain_sub"_s))
            .WriteString(u"EnterKeyCopy"_s, copy ? u"True"_s : u"False"_s);
        auto d = open(guard(1));
        d->PageControl1->setCurrentIndex(2);
        JissekiGrid *g = d->RxDBGrid3;
        place(g, 1, "K_JOBAN");
        QTest::keyClick(g, Qt::Key_Return);
        go(row(2));
        const QVariant v = rows().fieldByName(u"K_JOBAN"_s).value();
        if (copy) EXPECT_EQ(v.toDateTime().time(), QTime(9, 0));
        else EXPECT_TRUE(v.isNull());
        // Return moves on to the next column whether or not it copies. The move may come only
        // after further events have run, so the test waits up to a second for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return g->currentField() == u"K_GEBAN"_s; }, 1000)) << copy;
        Msg::Script s;
        // No to saving, then Yes to dropping the edits. The second question comes only with
        // changes pending; without a copy the first answer closes the window.
        s.answer(Msg::No).answer(Msg::Yes);
        d->close();
    }
}

TEST_F(SyainEntry, SaveClosesWithCommitFlg)
{
    auto d = open(guard(1));
    setRow(row(1), "BIKOU", u"確認済"_s);
    // No answers are queued: the script is there to catch messages, and a clean save must not show
    // one.
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_FALSE(d->isVisible());
    // Read back from the database and not from the dataset, where the edit would be found even
    // without a save.
    EXPECT_EQ(committed(u"SELECT BIKOU FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(row(1))).toString(),
              u"確認済"_s);
}

TEST_F(SyainEntry, ConflictKeepsTheWindowAndTheEdits)
{
    auto d = open(guard(1));
    setRow(row(1), "BIKOU", u"mine"_s);
    // Stored after the window has read the row, so the save meets a value other than the one it
    // started from.
    exec(u"UPDATE T_KANSEI_MEISAI SET BIKOU = 'theirs' WHERE MEISAI_ID = '%1'"_s.arg(row(1)));
    {
        // The block ends this script before the next one starts, so the messages of the two
        // attempts are counted apart.
        Msg::Script s;
        d->A_COMMIT->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records.at(0).text, conflict());
        EXPECT_EQ(s.records.at(0).icon, Msg::IconError);
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());
    go(row(1));
    EXPECT_EQ(rows().fieldByName(u"BIKOU"_s).asString(), u"mine"_s);
    // The close box, Yes, a failed save: the window stays with its edits.
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d->close();
        EXPECT_EQ(texts(s), (QStringList{u"内容を保存しますか？"_s, conflict()}));
    }
    EXPECT_TRUE(d->isVisible());
    // The failed saves have not used up the edit; it is still pending and can be saved or dropped.
    EXPECT_GT(rows().changeCount(), 0);
    d->SetCloseChkFlg(false);
}

TEST_F(SyainEntry, LostConnectionKeepsTheWindowOpen)
{
    auto d = open(guard(1));
    setRow(row(1), "BIKOU", u"mine"_s);
    // Two things are needed for a lost server: the probe reports the connection as gone, and the
    // path leads to a database that does not exist, so connecting again fails too.
    dm->connectionProbe = [] { throw fb::FbError(QStringLiteral("lost")); };
    dm->SQLC_DB.setDatabase(dir.filePath(QStringLiteral("missing/none.fdb")));
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());
    // value(0) gives an empty text when no message came, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(texts(s).value(0), u"サーバと接続できません。ネットワーク環境を確認後、再度実行してください。"_s);
    d->SetCloseChkFlg(false);
    d->hide();
}

// A save that fails because the server went away (the probe after the
// failure finds no connection) is told as a lost connection, not as another
// user's change: the edits stay for the next 登録, which reconnects.
// An allowance typed in the side panel belongs to the row it was typed for,
// though the clerk clicks another row before the save.
TEST_F(SyainEntry, PanelAllowanceStaysWithItsRowWhenAnotherRowIsClicked)
{
    // One allowance is paid per day and one per job. The first is stored by date and the second by
    // result row, so each needs its own proof of where it belongs.
    exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000091', 'D1', '日別手当', '日別')"_s);
    exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('0000000092', 'J1', '業務手当', '業務別')"_s);
    lookup->Master_Refresh();
    struct Case {
        const char *what;
        bool perDay;
        int typedRow, clickedRow;   // rows of the main grid: 1 M2 (1/5), 2 M3 (1/5), 3 M1 (1/6)
        const char *code, *amount;
        QString check;              // the stored allowance, as "<day or row>|<amount>"
    } cases[] = {
        {"per day", true, 3, 1, "D1", "1500",
         u"SELECT EXTRACT(DAY FROM MEISAI_DATE) || '|' || CAST(KINGAKU AS INTEGER) FROM T_KANSEI_TEATE_HI"_s},
        {"per job", false, 1, 2, "J1", "700",
         u"SELECT MEISAI_ID || '|' || CAST(KINGAKU AS INTEGER) FROM T_KANSEI_TEATE"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto d = open(guard(1));
        d->SetOptions({.EnterKeyCopy = false, .TeatePanel = true});
        d->PageControl1->setCurrentIndex(0);
        ASSERT_TRUE(d->P_TEATE->isVisible());
        JissekiGrid *main = d->RxDBGrid1;
        place(main, c.typedRow, "BIKOU");
        // The side panel has a grid for each kind: RxDBGrid5 for the allowances per day, RxDBGrid6
        // for those per job.
        JissekiGrid *panel = c.perDay ? d->RxDBGrid5 : d->RxDBGrid6;
        panel->setFocus();
        // A new allowance line of the row (as Down in the empty panel gives).
        (c.perDay ? jisseki->CDS_KANSEI_TEATE_HI : jisseki->CDS_KANSEI_TEATE).append();
        panel->setCurrentIndex(panel->model()->index(0, panel->ColumnOf(u"TEATE_ID"_s)));
        QTest::keyClicks(panel, QString::fromUtf8(c.code).left(1));   // opens the editor
        // The first key goes to the grid and opens an editor, which then has the focus, so the
        // rest must be sent there.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.code).mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        panel->setCurrentIndex(panel->model()->index(0, panel->ColumnOf(u"KINGAKU"_s)));
        QTest::keyClicks(panel, QString::fromUtf8(c.amount).left(1));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.amount).mid(1));   // the editor stays open
        // visualRect() counts in the viewport's coordinates, and the viewport is also what
        // receives the mouse, so the click has to go there and not to the grid.
        const QRect other = main->visualRect(main->model()->index(c.clickedRow, main->ColumnOf(u"BIKOU"_s)));
        QTest::mouseClick(main->viewport(), Qt::LeftButton, {}, other.center());
        // recNo() counts from 1, grid positions from 0. The click must really have changed the row
        // before the save is tried.
        EXPECT_EQ(rows().recNo() - 1, c.clickedRow);
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u'|').toStdString();
        const QString typedFor = c.perDay ? u"6"_s : row(2);
        EXPECT_EQ(committed(c.check).toString(), typedFor + u'|' + QString::fromUtf8(c.amount));
        // The check queries name no row, so the tables must be empty again before the next case
        // stores its single allowance.
        exec(u"DELETE FROM T_KANSEI_TEATE_HI"_s);
        exec(u"DELETE FROM T_KANSEI_TEATE"_s);
    }
}

TEST_F(SyainEntry, ConnectionLostDuringTheSaveIsNotCalledAConflict)
{
    auto d = open(guard(1));
    setRow(row(1), "BIKOU", u"mine"_s);
    exec(u"UPDATE T_KANSEI_MEISAI SET BIKOU = 'theirs' WHERE MEISAI_ID = '%1'"_s.arg(row(1)));
    // The first probe succeeds, so the save starts. It fails on the other user's change, and the
    // second probe, made after the failure, throws. The lost connection then has to be reported
    // instead of the conflict.
    int probes = 0;
    dm->connectionProbe = [&probes] {
        if (++probes > 1) throw fb::FbError(QStringLiteral("connection lost"));
    };
    {
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{TDM_db_m::lostConnectionText()});
    }
    EXPECT_TRUE(d->isVisible());
    go(row(1));
    EXPECT_EQ(rows().fieldByName(u"BIKOU"_s).asString(), u"mine"_s);
    // The probe holds a reference to a local counter, so it must be removed before the counter
    // goes out of scope.
    dm->connectionProbe = {};
    d->SetCloseChkFlg(false);
    d->hide();
}

TEST_F(SyainEntry, CancelAndCloseQuestions)
{
    const QString cancelText = u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s;
    {
        // Nothing pending: F12 closes without asking.
        auto d = open(guard(1));
        Msg::Script s;
        d->A_CANCEL->trigger();
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_FALSE(d->isVisible());
    }
    {
        // Pending: F12 asks; No stays, Yes drops the edit.
        auto d = open(guard(1));
        setRow(row(1), "BIKOU", u"mine"_s);
        Msg::Script s;
        // One answer for each press of cancel: No keeps the window and the edit, Yes on the second
        // press closes it.
        s.answer(Msg::No).answer(Msg::Yes);
        d->A_CANCEL->trigger();
        EXPECT_TRUE(d->isVisible());
        d->A_CANCEL->trigger();
        EXPECT_EQ(texts(s), (QStringList{cancelText, cancelText}));
        EXPECT_FALSE(d->isVisible());
        // The remark was empty in the database before the edit, so null shows that nothing was
        // stored.
        EXPECT_TRUE(committed(u"SELECT BIKOU FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(row(1))).isNull());
    }
    {
        // The close box asks even without changes; No then closes at once.
        auto d = open(guard(1));
        Msg::Script s;
        // A single answer is enough: with nothing pending, No is not followed by the question
        // about dropping edits.
        s.answer(Msg::No);
        d->close();
        EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
        EXPECT_FALSE(d->isVisible());
    }
    {
        // Cancel stays.
        auto d = open(guard(1));
        Msg::Script s;
        s.answer(Msg::Cancel);
        d->close();
        EXPECT_TRUE(d->isVisible());
        d->SetCloseChkFlg(false);
    }
}

TEST_F(SyainEntry, OptionsPanelAndRegistry)
{
    {
        auto d = open(guard(1));
        // These are the defaults, with nothing stored yet. The options set below reverse each of
        // the five, so the second window cannot pass by showing defaults.
        const JissekiSyainOptions o = d->Options();
        EXPECT_TRUE(o.EnterKeyCopy);
        EXPECT_FALSE(o.TeateRead);
        EXPECT_FALSE(o.SeikyuCopy);
        EXPECT_FALSE(o.KyukeiCopy);
        EXPECT_FALSE(o.TeatePanel);
        EXPECT_FALSE(d->P_TEATE->isVisible());
        d->SetOptions({.EnterKeyCopy = false, .TeateRead = true, .SeikyuCopy = true, .KyukeiCopy = true,
                       .TeatePanel = true});
        // The panel belongs to the first and third page. On the second it is hidden although the
        // option is on, and it has to come back afterwards.
        const bool shownOn[] = {true, false, true};
        for (int tab = 0; tab < 3; ++tab) {
            d->PageControl1->setCurrentIndex(tab);
            EXPECT_EQ(d->P_TEATE->isVisible(), shownOn[tab]) << tab;
            EXPECT_EQ(d->teatePanelVisible(), shownOn[tab]) << tab;
        }
        // The side grids follow the current row: its per-day allowances only.
        d->SetCloseChkFlg(false);
    }
    // Not shown at all: building the window is enough to load the options the first one stored.
    auto d = std::make_unique<TF_jisseki_syain_sub>();
    const JissekiSyainOptions o = d->Options();
    EXPECT_FALSE(o.EnterKeyCopy);
    EXPECT_TRUE(o.TeateRead);
    EXPECT_TRUE(o.SeikyuCopy);
    EXPECT_TRUE(o.KyukeiCopy);
    EXPECT_TRUE(o.TeatePanel);
}

TEST_F(SyainEntry, OptionDialogChangesTheOptions)
{
    auto d = open(guard(1));
    Msg::Script s;
    s.dialog([](QDialog *dlg) {
        // Any other dialog is turned away here, and the checks after the trigger then fail instead
        // of working on a wrong type.
        auto *o = qobject_cast<TF_jisseki_syain_sub_option *>(dlg);
        if (!o) return int(QDialog::Rejected);
        o->show();
        EXPECT_TRUE(o->CB_COPY->isChecked());
        o->SetOptions({.EnterKeyCopy = true, .TeatePanel = true});
        // Set together with the Accepted result, as an OK in the dialog would leave it, so that
        // the window takes the options over.
        o->OkFlg = true;
        return int(QDialog::Accepted);
    });
    d->A_CONFIG->trigger();
    EXPECT_TRUE(d->Options().TeatePanel);
    // The panel appears at once in the open window, without opening it again.
    EXPECT_TRUE(d->P_TEATE->isVisible());
    d->SetCloseChkFlg(false);
}

}

// A site's name that runs over both lines of a row is read whole: its column
// is wide enough for the name in the row's two lines, in every grid.
TEST_F(SyainEntry, ALongSiteNameFitsItsTwoLines)
{
    const QString name = u"見本ショッピングセンター 店内巡回警備 南口駐車場"_s;
    // All sites get the long name, so whichever site the first row has, it is the one measured.
    exec(u"UPDATE T_GENBA SET GENBA_NAME = :N"_s, {{"N", name}});
    auto d = open(guard(1));
    for (JissekiGrid *g : {d->RxDBGrid1, d->RxDBGrid2, d->RxDBGrid3}) {
        SCOPED_TRACE(g->objectName().toStdString());
        const int column = g->ColumnOf(u"GENBA_NAME"_s);
        ASSERT_GE(column, 0);
        ASSERT_GT(g->model()->rowCount(), 0);
        EXPECT_EQ(g->model()->index(0, column).data().toString(), name);
        // The column less 4 pixels is the width left for the text. The height of 10,000 sets no
        // limit, so the wrapped name's true height comes back and can be held against the row,
        // also less 4 pixels.
        const QRect text(0, 0, g->columnWidth(column) - 4, 10000);
        EXPECT_LE(g->fontMetrics().boundingRect(text, Qt::TextWordWrap, name).height(), g->rowHeight(0) - 4);
    }
}
