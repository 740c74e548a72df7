// The placement picker and the double-booking dialog, driven as a user
// would, on a small fixture: one site with two squads, eight guards, a few
// records and marks on the day.

#include "control/TDM_db_kansei.h"
#include "control/TF_d_kansei_syain_copy_chk.h"
#include "control/TF_d_kansei_syain_serch.h"
#include "control/TF_m_haichi_list.h"
#include "control/TF_kansei_syain_list.h"
#include "masters/TF_syain_sub.h"
#include "ControlWindowFixture.h"
#include "support/PlacementCycle.h"
#include "ui/MainLink.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Ids are made by the program's own key format, so the keys written by SQL here match those the
// code under test works with.
QString key(int n) { return TDM_db_m::formatKey(n); }

// The seed gives the guards different reasons to be in or out of the picker's list on one day:
// placed elsewhere, cancelled, half a day off, leaving, outside the squads. The tests then open
// pickers on that data, work them with clicks and keys, and compare the listed codes, the message
// boxes and the stored rows. The caller's name decides what choosing does: with 管制明細 the picker
// returns the guard, with 管制 it places him on the current record of CDS_D_KANSEI.
class Placement : public ControlWindowFixture {
protected:
    Placement() : ControlWindowFixture(u"placement"_s) {}

    inline static const QDateTime Day = QDateTime(QDate(2011, 1, 20), QTime(0, 0));
    inline static const QString Site = key(301), Other = key(302);

    void SetUp() override
    {
        ControlWindowFixture::SetUp();
        kansei->SetD_KANSEI_DATE(Day);
    }

    void seed() override
    {
        addHeadOffice();
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '02', '東営業所')"_s.arg(key(2)));
        // Work categories: the seeded ones ("施設警備業務" is the first).
        exec(u"INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('%1', '01', '施設2級')"_s.arg(key(1)));
        addClient();
        addDestination();
        for (const auto &[id, cd, name] : {std::tuple{Site, "G1", "駅前工事"}, std::tuple{Other, "G2", "倉庫"}})
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, HITSUYO_SU)"
                   " VALUES ('%1', '%2', '%3', '%4', '%5', '%6', 3)"_s
                     .arg(id, QString::fromUtf8(cd), QString::fromUtf8(name), key(101), key(201), key(1)));
        // Both squads belong to Site. Other has none, which the test of a site without squads
        // relies on.
        exec(u"INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, GENBA_ID) VALUES ('%1', 'T1', 'A班', '%2')"_s.arg(key(1), Site));
        exec(u"INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, GENBA_ID) VALUES ('%1', 'T2', 'B班', '%2')"_s.arg(key(2), Site));
        // Guards 401..408: S01..S08.
        const char *names[] = {"一郎", "二郎", "三郎", "四郎", "五郎", "六郎", "七郎", "八郎"};
        for (int i = 1; i <= 8; ++i) {
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, KOYO_KUBUN)"
                   " VALUES ('%1', 'S0%2', '警備　%3', 'けいび', '%4', '正社員')"_s
                     .arg(guard(i)).arg(i).arg(QString::fromUtf8(names[i - 1]), key(1)));
            // Guard 7 gets neither a squad nor a category, and loses his affiliation below. He is
            // listed only when those filters let everyone through, and then comes first.
            if (i != 7) {
                exec(u"INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES ('%1', '%2')"_s.arg(key(1), guard(i)));
                exec(u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('%1', '%2')"_s.arg(guard(i), key(1)));
            }
        }
        exec(u"UPDATE T_SYAIN SET SYOZOKU_ID = NULL WHERE SYAIN_ID = '%1'"_s.arg(guard(7)));
        // Guard 8 differs from the others in office, employment kind and trainee mark, so one
        // filter at a time can single him out and a placement can show what it copies from the
        // guard.
        exec(u"UPDATE T_SYAIN SET SYOZOKU_ID = '%1', KOYO_KUBUN = 'パート', MINARAI_FLG = '＊' WHERE SYAIN_ID = '%2'"_s
                 .arg(key(2), guard(8)));
        // The first key serves both as the id of the qualification and as the work category it is
        // for.
        exec(u"INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID) VALUES ('%1', '%2', '%1')"_s.arg(key(1), guard(8)));
        // Guard 5 leaves on the day itself and is no longer listed; guard 6 leaves one day later
        // and still is. The two dates mark the limit.
        exec(u"UPDATE T_SYAIN SET TAISYA = '2011-01-20' WHERE SYAIN_ID = '%1'"_s.arg(guard(5)));
        exec(u"UPDATE T_SYAIN SET TAISYA = '2011-01-21' WHERE SYAIN_ID = '%1'"_s.arg(guard(6)));
        // Guard 1 placed at the other site that day, guard 2 too but cancelled; guard 3 off in the morning.
        elsewhere = record(Other, 2);
        place(elsewhere, guard(1), 1);
        place(elsewhere, guard(2), 2);
        // Only the guard is named in the condition, which is enough because he has a single row at
        // this point. A cancelled row still counts as placed in the picker.
        exec(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = '中止' WHERE SYAIN_ID = '%1'"_s.arg(guard(2)));
        ASSERT_TRUE(kansei->YOTEI_INSERT(guard(3), u"午前有休"_s, Day));
    }
    static QString guard(int i) { return key(400 + i); }
    QString record(const QString &site, int planned, const QVariant &on = QVariant(), const QVariant &off = QVariant())
    {
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(Day, key(101), key(11), key(1), site, key(201), planned, 0, on, off,
                                                QVariant()));
        // Ids grow, so the highest one is the record just inserted. This holds only when it is
        // read straight after the insert.
        return committed(u"SELECT MAX(KANSEI_ID) FROM T_KANSEI"_s).toString();
    }
    void place(const QString &rec, const QString &g, int sort)
    {
        EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(rec, g, Day, key(1), key(101), key(11), key(1), Other, key(201),
                                                QString(), QVariant(), QVariant(), 0, sort, false));
    }
    // A picker for the site on the day, its lists filled and its list loaded.
    std::unique_ptr<TF_kansei_syain_list> picker(const QString &caller = u"管制明細"_s, const QString &site = Site)
    {
        auto p = std::make_unique<TF_kansei_syain_list>();
        p->SetCaller(caller);
        // The picker gets nine o'clock, not midnight, so the tests also show that placements and
        // marks are matched by day.
        p->SetKanseiDate(Day.addSecs(9 * 3600));
        p->SetGenbaId(site);
        p->SetGSyozokuId(key(1));
        // The used guards are passed as a quoted SQL list; here it holds guard 4 alone.
        p->SetUsedSyainIds(u"'%1'"_s.arg(guard(4)));
        // The boxes have to be filled before the list is loaded, since the load filters by what is
        // selected in them.
        p->A_CB_READExecute();
        p->A_DATA_OPENExecute();
        return p;
    }
    static QString listed(TF_kansei_syain_list &p)
    {
        QStringList out;
        ds::ClientDataSet &l = p.list();
        // The codes are joined in row order, so a comparison checks the sorting as well as which
        // guards are listed.
        for (int r = 0; r < l.visibleRowCount(); ++r) out << l.valueAt(r, l.fieldByName(u"SYAIN_CD"_s)).toString();
        return out.join(QLatin1Char(' '));
    }
    static QStringList texts(const Msg::Script &s)
    {
        QStringList out;
        for (const Msg::Record &r : s.records) out << r.text;
        return out;
    }
    // Opens the daily control's records of the day on the record.
    void openDay(const QString &rec)
    {
        ds::ClientDataSet &d = kansei->CDS_D_KANSEI;
        d.close();
        d.setParam(u"KANSEI_DATE"_s, Day);
        d.open();
        // The flag is lowered while the cursor moves to the record and raised again after it. The
        // placing test later expects to find it raised.
        kansei->SetD_KANSEI_TIMER_FLG(false);
        ASSERT_TRUE(d.locate(u"KANSEI_ID"_s, rec));
        kansei->SetD_KANSEI_TIMER_FLG(true);
    }
    static void chooseRow(TF_kansei_syain_list &p, const QString &code)
    {
        // A failed ASSERT leaves only this helper: no key is sent, and the calling test runs on
        // with the failure recorded.
        ASSERT_TRUE(p.list().locate(u"SYAIN_CD"_s, code));
        p.RxDBGrid1->setFocus();
        QTest::keyClick(p.RxDBGrid1, Qt::Key_Return);
    }

    QString elsewhere;
};

TEST_F(Placement, ListFollowsTheGuardsSituationOnTheDay)
{
    auto p = picker();
    EXPECT_EQ(p->windowTitle(), u"隊員リスト"_s);
    // Opens on the site's first squad and the record's work category.
    EXPECT_EQ(p->CB_TAI->currentText(), u"A班"_s);
    // The three entries are <すべて>, A班 and B班.
    EXPECT_EQ(p->CB_TAI->count(), 3);
    EXPECT_TRUE(p->CB5->isEnabled());
    EXPECT_EQ(p->CB_G_SYOZOKU->currentText(), u"施設警備業務"_s);
    EXPECT_EQ(p->CB_SYOZOKU->currentText(), u"<すべて>"_s);
    // An operator box has no use while its filter stands on the first entry, so it is disabled.
    EXPECT_FALSE(p->CB1->isEnabled());
    EXPECT_EQ(p->CB_SHIKAKU->currentText(), u"<指定なし>"_s);
    // 1 placed, 2 placed on a cancelled row, 3 half a day off, 4 in the used
    // list, 5 leaves that day, 7 outside the squads and the category. Rows go
    // by affiliation (none first), then by guard.
    EXPECT_EQ(listed(*p), u"S06 S08"_s);
    EXPECT_EQ(p->SB_COUNT->text(), u"2 件"_s);

    struct Case {
        const char *name;
        std::function<void(TF_kansei_syain_list &)> set;
        const char *listed;
    };
    // Without a change the list would be S06 S08. CB_MIHAICHI brings back the placed guards 1 and
    // 2 and also guard 4 from the used list; CB_YASUMI brings back guard 3. Guard 5 stays out in
    // both cases, because he has left.
    const Case cases[] = {
        {"placed ones shown", [](TF_kansei_syain_list &q) { q.CB_MIHAICHI->setChecked(true); },
         "S01 S02 S04 S06 S08"},
        {"marked ones shown", [](TF_kansei_syain_list &q) { q.CB_YASUMI->setChecked(true); }, "S03 S06 S08"},
        {"squad back to all", [](TF_kansei_syain_list &q) { q.CB_TAI->setCurrentIndex(0); }, "S06 S08"},
        {"squad and category back to all",
         [](TF_kansei_syain_list &q) {
             q.CB_TAI->setCurrentIndex(0);
             q.CB_G_SYOZOKU->setCurrentIndex(0);
         },
         "S07 S06 S08"},
        {"not in the other squad",
         [](TF_kansei_syain_list &q) {
             // Nobody is in B班, so "not in it" drops no one. S07 is still missing because of the
             // category.
             q.CB_TAI->setCurrentIndex(2);
             q.CB5->setCurrentIndex(1);
         },
         "S06 S08"},
        {"category that matches nothing, でない",
         [](TF_kansei_syain_list &q) {
             q.CB_TAI->setCurrentIndex(0);
             // The added entry has a text that no category carries. With でない everyone passes, S07
             // included; with である, in the next case, no one does.
             q.CB_G_SYOZOKU->addItem(u"消えた区分"_s);
             q.CB_G_SYOZOKU->setCurrentIndex(q.CB_G_SYOZOKU->count() - 1);
             q.CB4->setCurrentIndex(1);
         },
         "S07 S06 S08"},
        {"category that matches nothing, である",
         [](TF_kansei_syain_list &q) {
             q.CB_G_SYOZOKU->addItem(u"消えた区分"_s);
             q.CB_G_SYOZOKU->setCurrentIndex(q.CB_G_SYOZOKU->count() - 1);
         },
         ""},
        {"affiliation でない 本社 drops the guard without one",
         [](TF_kansei_syain_list &q) {
             q.CB_TAI->setCurrentIndex(0);
             q.CB_G_SYOZOKU->setCurrentIndex(0);
             // S06 belongs to 本社 and drops out as the condition asks. S07 has a null affiliation
             // and drops out too, so only S08 is left.
             q.CB_SYOZOKU->setCurrentIndex(q.CB_SYOZOKU->findText(u"本社"_s));
             q.CB1->setCurrentIndex(1);
         },
         "S08"},
        {"employment kind", [](TF_kansei_syain_list &q) { q.CB_KOYO_KUBUN->setCurrentText(u"パート"_s); }, "S08"},
        {"employment kind でない",
         [](TF_kansei_syain_list &q) {
             q.CB_KOYO_KUBUN->setCurrentText(u"パート"_s);
             q.CB2->setCurrentIndex(1);
         },
         "S06"},
        {"qualification", [](TF_kansei_syain_list &q) { q.CB_SHIKAKU->setCurrentIndex(1); }, "S08"},
        {"search by code", [](TF_kansei_syain_list &q) { q.E_ID->setText(u"S08"_s); }, "S08"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new picker for each case keeps the choices from adding up.
        auto q = picker();
        c.set(*q);
        // The picker isn't shown here, so changing a box doesn't reload the list and the load has
        // to be called.
        q->A_DATA_OPENExecute();
        EXPECT_EQ(listed(*q), QString::fromUtf8(c.listed));
    }

    // Back on the first category the operator is reset and disabled.
    p->CB_SYOZOKU->setCurrentIndex(1);
    EXPECT_TRUE(p->CB1->isEnabled());
    p->CB1->setCurrentIndex(1);
    p->CB_SYOZOKU->setCurrentIndex(0);
    EXPECT_EQ(p->CB1->currentText(), u"である"_s);
    EXPECT_FALSE(p->CB1->isEnabled());

    // A site without squads lists everyone of the category.
    auto other = picker(u"管制明細"_s, Other);
    EXPECT_EQ(other->CB_TAI->currentText(), u"<すべて>"_s);
    EXPECT_EQ(other->CB_TAI->count(), 1);
    EXPECT_FALSE(other->CB5->isEnabled());
    EXPECT_EQ(listed(*other), u"S06 S08"_s);
}

TEST_F(Placement, FiltersReloadOnlyWhileShown)
{
    auto p = picker();
    p->CB_MIHAICHI->click();
    EXPECT_EQ(listed(*p), u"S06 S08"_s);   // not shown yet: no reload
    showActive(p.get());
    EXPECT_EQ(listed(*p), u"S01 S02 S04 S06 S08"_s);   // showing loads again
    // The second click clears the box again, and now that the picker is visible the list follows
    // at once.
    p->CB_MIHAICHI->click();
    EXPECT_EQ(listed(*p), u"S06 S08"_s);
    p->CB_YASUMI->click();
    EXPECT_EQ(listed(*p), u"S03 S06 S08"_s);
    // The input method goes with the search column: open for the second entry, closed for the
    // codes of the first.
    p->CB_COL->setCurrentIndex(1);
    EXPECT_EQ(Ime::modeOf(p->E_ID), ImeMode::Open);
    p->CB_COL->setCurrentIndex(0);
    EXPECT_EQ(Ime::modeOf(p->E_ID), ImeMode::Close);
    // Typed letters turn into capitals. "S0" still fits the three listed codes; the 8 then leaves
    // one.
    QTest::keyClicks(p->E_ID, "s0");
    EXPECT_EQ(p->E_ID->text(), u"S0"_s);
    EXPECT_EQ(listed(*p), u"S03 S06 S08"_s);
    QTest::keyClicks(p->E_ID, "8");
    EXPECT_EQ(listed(*p), u"S08"_s);
    EXPECT_EQ(p->SB_COUNT->text(), u"1 件"_s);
    p->reject();
}

TEST_F(Placement, ReturningModeAndTyping)
{
    {
        auto p = picker();
        showActive(p.get());
        chooseRow(*p, u"S08"_s);
        // In returning mode the picker stores nothing: it sets OkFlg and the guard's key for its
        // caller and closes.
        EXPECT_TRUE(p->OkFlg);
        EXPECT_EQ(p->SelectId, guard(8));
        EXPECT_FALSE(p->isVisible());
    }
    {
        auto p = picker();
        // The text is set before showing, because showing loads the list, and no code matches S99.
        // Return on an empty list must neither choose nor close.
        p->E_ID->setText(u"S99"_s);
        showActive(p.get());
        ASSERT_TRUE(p->list().isEmpty());
        p->RxDBGrid1->setFocus();
        QTest::keyClick(p->RxDBGrid1, Qt::Key_Return);
        EXPECT_FALSE(p->OkFlg);
        EXPECT_TRUE(p->isVisible());
        p->reject();
    }
    // Typing a code of the filtered list takes it without showing anything.
    PlacementPickerContext context{.G_SYOZOKU_ID = key(1), .GENBA_ID = Site, .KANSEI_DATE = Day,
                                   .caller = u"管制明細"_s, .usedSyainIds = QString()};
    Msg::Script s;
    // The typed code is looked up under the picker's opening filters. S06 passes them, so his key
    // comes back and no dialog appears.
    const TypedCode found = kansei->placementPicker(context, u"S06"_s);
    EXPECT_TRUE(found.chosen);
    EXPECT_EQ(found.key, guard(6));
    EXPECT_TRUE(s.records.isEmpty());
    // A guard not listed there opens the picker with the text in its search field.
    QString searched;
    // The handler has to be in place before the call, which runs the dialog and returns only when
    // it is closed. It notes the search text and rejects.
    s.dialog([&searched](QDialog *d) {
        searched = static_cast<TF_kansei_syain_list *>(d)->E_ID->text();
        return int(QDialog::Rejected);
    });
    // S01 exists but is placed elsewhere that day, so the filtered list doesn't hold him and the
    // picker opens. Rejecting it means nothing is chosen.
    EXPECT_FALSE(kansei->placementPicker(context, u"S01"_s).chosen);
    EXPECT_EQ(searched, u"S01"_s);
}

TEST_F(Placement, PlacingModeFillsTheRecordAndCloses)
{
    const QString rec = record(Site, 3, QDateTime(Day.date(), QTime(8, 0)), QDateTime(Day.date(), QTime(17, 0)));
    // Guard 7 gets sort number 5 on purpose: the next ones must be 6 and 7, counted on from the
    // highest number, not from the number of rows.
    EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(rec, guard(7), Day, QString(), key(101), key(11), key(1), Site, key(201),
                                            QString(), QVariant(), QVariant(), 0, 5, false));
    openDay(rec);
    // Three are planned and one is placed, so two are short. The picker should stay open for the
    // first choice and close after the second.
    EXPECT_EQ(kansei->CDS_D_KANSEI.fieldByName(u"FUSOKU_SU"_s).asInteger(), 2);
    // While this is on, a placed guard takes the record's times. It is switched off before S08,
    // whose start time then stays null.
    kansei->SetD_KANSEI_TIME_COPY(true);
    auto p = picker(u"管制"_s);
    showActive(p.get());
    Msg::Script s;
    chooseRow(*p, u"S06"_s);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(listed(*p), u"S08"_s);   // the placed guard drops out
    EXPECT_EQ(kansei->CDS_D_KANSEI_MEISAI.recordCount(), 2);
    EXPECT_EQ(kansei->CDS_D_KANSEI_MEISAI.fieldByName(u"SYAIN_ID"_s).asString(), guard(6));   // on the last row
    kansei->SetD_KANSEI_TIME_COPY(false);
    chooseRow(*p, u"S08"_s);
    EXPECT_FALSE(p->isVisible());
    // The guard is already stored, so OkFlg stays false; SelectId still tells who was placed last.
    EXPECT_FALSE(p->OkFlg);
    EXPECT_EQ(p->SelectId, guard(8));
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);

    const auto row = [this, &rec](int g, const char *column) {
        return committed(u"SELECT %1 FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%2' AND SYAIN_ID = '%3'"_s
                             .arg(QString::fromUtf8(column), rec, guard(g)));
    };
    EXPECT_EQ(row(6, "SORT_ID").toLongLong(), 6);
    EXPECT_EQ(row(8, "SORT_ID").toLongLong(), 7);
    EXPECT_EQ(row(6, "JOBAN").toDateTime(), QDateTime(Day.date(), QTime(8, 0)));
    EXPECT_TRUE(row(8, "JOBAN").isNull());
    // The office and the trainee mark come from the guard himself: guard 8 belongs to the second
    // office, not to the site's.
    EXPECT_EQ(row(8, "SYOZOKU_ID").toString(), key(2));
    EXPECT_EQ(row(8, "MINARAI_FLG").toString(), u"＊"_s);
    EXPECT_EQ(row(8, "MEISAI_DATE").toDateTime(), Day);
    // The record keeps its own count of placed guards: guard 7 and the two placed here make 3.
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(rec)).toLongLong(), 3);

    // A record without shortage closes after the first placement; an empty record starts at 1.
    const QString full = record(Site, 0);
    openDay(full);
    auto q = picker(u"管制"_s);
    showActive(q.get());
    // S06 was placed on the other record above, so he is listed only with the placed ones shown.
    q->CB_MIHAICHI->click();
    chooseRow(*q, u"S06"_s);
    EXPECT_FALSE(q->isVisible());
    EXPECT_EQ(committed(u"SELECT SORT_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(full)).toLongLong(), 1);
}

TEST_F(Placement, PlacingModeRefusals)
{
    const QString rec = record(Site, 3);
    openDay(rec);
    // The locked pay period runs from 1 to 31 January and covers the day of the placement.
    exec(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('%1', '%2', '2011-01-01',"
           " '2011-01-31', '1')"_s.arg(key(1), guard(6)));
    auto p = picker(u"管制"_s);
    showActive(p.get());
    // The pay lock counts only while the company uses it.
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = '1'"_s);
    // The company row was changed by plain SQL, so the master data is opened again for the setting
    // to be read; the same is done when it is cleared.
    ASSERT_TRUE(lookup->Master_Open());
    {
        Msg::Script s;
        chooseRow(*p, u"S06"_s);
        EXPECT_EQ(texts(s), QStringList{u"給与ロックした隊員です。配置できません。"_s});
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_TRUE(p->isVisible());
        // The refusal comes before anything is written.
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(rec)).toLongLong(), 0);
    }
    // A failing placement keeps the picker open.
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // For guard 8 the trigger divides 1 by 0, so his insert fails; other guards can still be
        // placed while it exists.
        c.executeImmediate(u"CREATE TRIGGER T_TEST_FAIL FOR T_KANSEI_MEISAI ACTIVE BEFORE INSERT POSITION 0 AS"
                             " DECLARE X INTEGER; BEGIN IF (NEW.SYAIN_ID = '%1') THEN X = 1 / (CHAR_LENGTH(NEW.SYAIN_ID)"
                             " - CHAR_LENGTH(NEW.SYAIN_ID)); END"_s.arg(guard(8)));
    }
    Msg::Script s;
    chooseRow(*p, u"S08"_s);
    EXPECT_EQ(texts(s), QStringList{u"登録エラーが発生しました。"_s});
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_TRUE(p->isVisible());
    // The picker must be usable again after the error, not only visible.
    EXPECT_TRUE(p->isEnabled());
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = NULL"_s);
    ASSERT_TRUE(lookup->Master_Open());
    // The locked pay period is still there, but the company no longer uses the lock, so the same
    // guard can now be placed.
    chooseRow(*p, u"S06"_s);
    // The only message is still the error for S08, and the single row is S06's: the failed
    // placement left none.
    EXPECT_EQ(texts(s).size(), 1);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(rec)).toLongLong(), 1);
    p->reject();
}

TEST_F(Placement, GuardMaintenance)
{
    {
        Msg::Script s;
        // The right to maintain guards hangs on the main window's A_M_SYAIN action. While it is
        // disabled, insert, load and delete each end in the same refusal.
        main->A("A_M_SYAIN")->setEnabled(false);
        auto p = picker();
        p->A_INSERTExecute();
        p->A_LOADExecute();
        p->A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList(3, u"実行する権限がありません。"_s));
        main->A("A_M_SYAIN")->setEnabled(true);
    }
    {
        Msg::Script s;
        // The maintenance window only has to exist, not to be shown, for a second one to be
        // refused.
        TF_syain_sub open;
        auto p = picker();
        p->A_INSERTExecute();
        p->A_LOADExecute();
        EXPECT_EQ(texts(s), QStringList(2, u"すでに登録画面が開かれています。"_s));
    }
    // Delete: the reference check first, then the question; a failed delete keeps the row.
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // The trigger fails the delete of guard 7, who is in no squad and so gets past the
        // reference check as far as the question.
        c.executeImmediate(u"CREATE TRIGGER T_TEST_FAIL_DEL FOR T_SYAIN ACTIVE BEFORE DELETE POSITION 0 AS"
                             " DECLARE X INTEGER; BEGIN IF (OLD.SYAIN_ID = '%1') THEN X = 1 / (CHAR_LENGTH(OLD.SYAIN_ID)"
                             " - CHAR_LENGTH(OLD.SYAIN_ID)); END"_s.arg(guard(7)));
    }
    auto p = picker();
    // S07 is listed only with both the squad and the category set back to all.
    p->CB_TAI->setCurrentIndex(0);
    p->CB_G_SYOZOKU->setCurrentIndex(0);
    p->A_DATA_OPENExecute();
    ASSERT_EQ(listed(*p), u"S07 S06 S08"_s);
    Msg::Script s;
    ASSERT_TRUE(p->list().locate(u"SYAIN_CD"_s, u"S06"_s));   // in a squad: refused by the check
    p->A_DELETEExecute();
    ASSERT_EQ(s.records.size(), 1);
    // The one message is the refusal. A guard who is still referred to is turned down before the
    // question is asked.
    EXPECT_FALSE(s.records[0].text.contains(u"削除してよろしいですか"_s));
    s.answer(Msg::Yes);
    ASSERT_TRUE(p->list().locate(u"SYAIN_CD"_s, u"S07"_s));
    p->A_DELETEExecute();
    // The first record is the refusal for S06, so it is skipped. The question names the code and
    // the guard, and the error follows the Yes.
    EXPECT_EQ(texts(s).mid(1), (QStringList{u"S07 警備　七郎 を削除してよろしいですか？"_s, u"削除エラーが発生しました。"_s}));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SYAIN WHERE SYAIN_ID = '%1'"_s.arg(guard(7))).toLongLong(), 1);
    EXPECT_EQ(listed(*p), u"S07 S06 S08"_s);
}

TEST_F(Placement, DoubleBookingDialog)
{
    const QString early = record(Site, 1, QDateTime(Day.date(), QTime(7, 0)), QDateTime(Day.date(), QTime(9, 0)));
    place(early, guard(1), 1);
    // This record is cancelled and the other one is confirmed below. The dialog lists both all the
    // same.
    exec(u"UPDATE T_KANSEI SET JOBAN = '2011-01-20 10:00', GEBAN = '2011-01-20 18:00', TYUSHI_FLG = '中止'"
           " WHERE KANSEI_ID = '%1'"_s.arg(elsewhere));
    exec(u"UPDATE T_KANSEI SET K_KAKUTEI_FLG = '確' WHERE KANSEI_ID = '%1'"_s.arg(early));
    TF_d_kansei_syain_copy_chk d;
    EXPECT_EQ(d.windowTitle(), u"重複隊員の処理"_s);
    EXPECT_EQ(d.L_MESSAGE->text(), u"は既に以下の現場に配置されています。"_s);
    d.SetSyainId(guard(1));
    d.A_DATA_OPENExecute();
    ASSERT_FALSE(d.isEmpty());
    ds::ClientDataSet &l = kansei->CDS_COPY_CHK;
    ASSERT_EQ(l.recordCount(), 2);
    // The early record was inserted later and has the higher id, yet it comes first: the list goes
    // by start time, 7:00 before 10:00.
    EXPECT_EQ(l.valueAt(0, l.fieldByName(u"KANSEI_ID"_s)).toString(), early);
    EXPECT_EQ(l.valueAt(1, l.fieldByName(u"KANSEI_ID"_s)).toString(), elsewhere);
    EXPECT_EQ(l.textAt(1, l.fieldByName(u"JOBAN"_s), true), u"10:00"_s);
    EXPECT_EQ(d.RxDBGrid1->Model()->headerData(4, Qt::Horizontal).toString().contains(u"現場"_s), true);

    // Answers: F11 places, F12, Esc and the close box skip.
    struct Case {
        const char *name;
        std::function<void(TF_d_kansei_syain_copy_chk &)> act;
        bool commit;
    };
    const Case cases[] = {
        {"配置", [](TF_d_kansei_syain_copy_chk &x) { QTest::keyClick(&x, Qt::Key_F11); }, true},
        {"配置 button", [](TF_d_kansei_syain_copy_chk &x) { x.B_COMMIT->click(); }, true},
        {"中止", [](TF_d_kansei_syain_copy_chk &x) { QTest::keyClick(&x, Qt::Key_F12); }, false},
        {"Esc", [](TF_d_kansei_syain_copy_chk &x) { QTest::keyClick(&x, Qt::Key_Escape); }, false},
        {"close box", [](TF_d_kansei_syain_copy_chk &x) { x.close(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TF_d_kansei_syain_copy_chk x;
        x.SetSyainId(guard(1));
        x.A_DATA_OPENExecute();
        // The flag is set beforehand to show that opening the dialog clears it, so an answer left
        // from before can't pass for a new one.
        x.CommitFlg = true;
        showActive(&x);
        EXPECT_FALSE(x.CommitFlg);
        c.act(x);
        EXPECT_FALSE(x.isVisible());
        // CommitFlg is the whole answer: it is true only after F11 or the commit button. Any other
        // way of closing means the guard is skipped.
        EXPECT_EQ(x.CommitFlg, c.commit);
    }
    // A guard free that day: an empty list, nothing to ask.
    TF_d_kansei_syain_copy_chk free;
    // Guard 8 is placed nowhere in this test. isEmpty() can be asked after the load, before the
    // dialog is shown.
    free.SetSyainId(guard(8));
    free.A_DATA_OPENExecute();
    EXPECT_TRUE(free.isEmpty());
}


// The windows of this folder that keep their place in the settings.
TEST_F(Placement, WindowsOpenWhereTheirFrameWasStored)
{
    // Each entry pairs a window with its settings key, whose name lacks the leading T of the
    // class, and with a function that makes a new window for the check.
    const PlacementCycle::Window windows[] = {
        {"TF_d_kansei_syain_copy_chk", MainLink::settingsKey(u"F_d_kansei_syain_copy_chk"_s),
         [] { return std::make_unique<TF_d_kansei_syain_copy_chk>(); }},
        {"TF_d_kansei_syain_serch", MainLink::settingsKey(u"F_d_kansei_syain_serch"_s),
         [] { return std::make_unique<TF_d_kansei_syain_serch>(); }},
        {"TF_m_haichi_list", MainLink::settingsKey(u"F_m_haichi_list"_s),
         [] { return std::make_unique<TF_m_haichi_list>(); }},
    };
    for (const auto &w : windows) PlacementCycle::check(w);
}

}
