// The guidance plan editor, its list with the conditions, and its picker.
#include "GuidanceFixture.h"

#include "control/TF_d_kansei.h"
#include "core/TDM_db_list.h"
#include "training/TF_kosyu_list.h"
#include "training/TF_shido_k.h"
#include "training/TF_shido_k_list.h"
#include "training/TF_shido_k_sql.h"
#include "training/TF_shido_k_sub.h"
#include "ui/DateBox.h"
#include "ui/DetailGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Shares the editor and dataset helpers of the plan tests. plan() and targets() belong to kyoiku,
// so what the editor loads, copies or reads from a picker is checked there, and one editor's edits
// are ended before the next one starts.
class GuidancePlans : public GuidanceFixture {
protected:
    GuidancePlans() : GuidanceFixture(u"guidance-plans"_s) {}
    void TearDown() override
    {
        delete F_shido_k.data();
        GuidanceFixture::TearDown();
    }
    // The editor shown on a key ("" new) after the setters.
    std::unique_ptr<TF_shido_k_sub> editor(const QString &id, const std::function<void(TF_shido_k_sub &)> &setters = {})
    {
        auto d = std::make_unique<TF_shido_k_sub>();
        // The key and the setters come before SetMode(), which relies on the same emptiness test
        // of the key to choose between a new plan and a stored one.
        d->SetShidoKId(id);
        if (setters) setters(*d);
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        d->show();
        return d;
    }
    ds::ClientDataSet &plan() { return kyoiku->CDS_SHIDO_K; }
    ds::ClientDataSet &targets() { return kyoiku->CDS_SHIDO_K_SYAIN; }
    QVariant v(const char *field) { return plan().fieldByName(QString::fromLatin1(field)).value(); }
};

// setters -> plan: a control record's placed guards, a copy's site and texts.
TEST_F(GuidancePlans, ANewPlanFromItsSetters)
{
    // Twelve placed guards are two more than the ten that can be added by hand, which the message
    // check further down needs.
    placements({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Guards 13 and 14 are not among the placed ones, so the target list shows whether it came
    // from the control record or from the copy.
    addPlan(1, shidoDay(2024, 4, 1), 2, K(2), K(13), u"交通"_s, {13, 14});
    ds::ClientDataSet &source = kyoiku->CDS_Q_SHIDO_K;
    source.setCommandText(u"SELECT * FROM T_SHIDO_K"_s);
    source.open();
    ASSERT_TRUE(source.locate(u"SHIDO_K_ID"_s, P(1)));
    const QStringList twelve{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    // control and copy choose which setters are called; the remaining fields are the values
    // expected in the plan.
    struct Case {
        const char *name;
        bool control, copy;
        QVariant date;
        QString site, duty;
        QStringList targets;
    };
    // With both sources, each supplies a part: the date and the twelve targets come from the
    // control record, while the site K(2) and the texts come from the copied plan, although
    // SetGenbaId() had passed K(1). A copy alone leaves the date empty and takes the source's
    // targets.
    const Case cases[] = {
        {"control record", true, false, shidoDay(2024, 5, 10), K(1), {}, twelve},
        {"control record and copy", true, true, shidoDay(2024, 5, 10), K(2), u"交通"_s, twelve},
        {"copy", false, true, QVariant(), K(2), u"交通"_s, {"13", "14"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto d = editor(QString(), [&](TF_shido_k_sub &e) {
            if (c.control) {
                e.SetShidoDate(shidoDay(2024, 5, 10));
                e.SetGenbaId(K(1));
                e.SetKanseiId(K(70));
            }
            if (c.copy) {
                e.SetCopyFlg(true);
                e.SetCopyDataSet(&source);
            }
        });
        EXPECT_EQ(v("SHIDO_DATE").toDateTime(), c.date.toDateTime());
        EXPECT_EQ(v("GENBA_ID").toString(), c.site);
        // The client follows the site that won: K(1) for site 1, K(2) for site 2.
        EXPECT_EQ(v("CUST_ID").toString(), c.site == K(1) ? K(1) : K(2));
        EXPECT_EQ(v("KANSEI_ID").toString(), c.control ? K(70) : QString());
        EXPECT_EQ(v("TANTO_GYOMU").toString(), c.duty);
        EXPECT_EQ(v("BIKOU").toString(), c.copy ? u"交通摘要"_s : QString());
        EXPECT_EQ(v("S_SYAIN_ID").toString(), c.copy ? K(13) : QString());
        EXPECT_EQ(guardsOf(targets()), c.targets);
        EXPECT_EQ(d->DBE_GENBA_NAME->text(), c.site == K(1) ? u"現場1"_s : u"現場2"_s);
        // The limit of ten holds for adding by hand, not for filling from a control record. The
        // twelve rows stay, and the attempt to add another ends in the message without changing
        // them.
        if (c.control) {
            Msg::Script s;
            s.answer(Msg::Ok);
            d->A_INSERTExecute();
            EXPECT_EQ(texts(s), QStringList{u"10人までしか登録できません。"_s});
            EXPECT_EQ(targets().recordCount(), 12);
        }
        d->CANCEL_SUB();
    }
}

// "読込 ［F5］" offers the plan's work category and overwrites the texts and
// the instructor; "追加 ［F1］" adds a guard once; an empty plan saves.
TEST_F(GuidancePlans, ContentReadingTargetsAndAnEmptyPlan)
{
    // The plan starts with instructor K(5), so the reading below has something to erase.
    addPlan(1, shidoDay(2024, 5, 10), 1, K(1), K(5), u"元"_s);
    auto d = editor(P(1));
    QStringList listed;
    {
        Msg::Script s;
        s.dialog(pick(listed, "SHIDO_CD", K(2)));
        d->A_SHIDO_LIST->trigger();
    }
    // Both content rows offered belong to the work category of site 1; the last part of this test
    // uses a site whose category has none.
    EXPECT_EQ(listed, (QStringList{u"01"_s, u"02"_s}));
    EXPECT_EQ(v("TANTO_GYOMU").toString(), u"巡回"_s);
    EXPECT_EQ(v("SHIDO_BASYO").toString(), u"巡回場所"_s);
    // The chosen content has no instructor or remarks, and these empty values replace the plan's
    // own. The displayed name must go as well.
    EXPECT_TRUE(v("S_SYAIN_ID").isNull());
    EXPECT_TRUE(v("BIKOU").isNull());
    EXPECT_TRUE(d->DBE_S_SYAIN_NAME->text().isEmpty());
    // A site whose work category has no content: a choice in the empty list reads nothing.
    set(plan(), "GENBA_ID", K(3));
    set(plan(), "S_SYAIN_ID", K(4));
    {
        Msg::Script s;
        // No row has the key "-". The duty from the first reading and the instructor K(4) set just
        // above must both survive.
        s.dialog(pick(listed, "SHIDO_CD", u"-"_s));
        d->A_SHIDO_LIST->trigger();
    }
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(v("TANTO_GYOMU").toString(), u"巡回"_s);
    EXPECT_EQ(v("S_SYAIN_ID").toString(), K(4));

    // A guard chosen twice stays one row, without a message.
    for (int i = 0; i < 2; ++i) {
        Msg::Script s;
        s.dialog(pick(listed, "SYAIN_CD", K(3)));
        d->A_INSERTExecute();
        // The single entry is the picker; a duplicate warning would add a second.
        EXPECT_EQ(s.records.size(), 1);
    }
    EXPECT_EQ(guardsOf(targets()), QStringList{"3"});
    {
        Msg::Script s;
        // Answering No must leave the row in place, hence the count of one afterwards.
        s.answer(Msg::No);
        d->A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{u"選択している隊員を削除してよろしいですか？"_s});
        EXPECT_EQ(targets().recordCount(), 1);
    }
    d->CANCEL_SUB();

    // No date, site or targets: saved.
    auto e = editor(QString());
    EXPECT_TRUE(v("SHIDO_DATE").isNull());
    {
        Msg::Script s;
        e->A_COMMITExecute();
        // An empty script record means that saving without date, site or targets raised neither a
        // warning nor a question.
        EXPECT_TRUE(s.records.isEmpty());
    }
    EXPECT_TRUE(e->CommitFlg());
    // Plan 1 has both a date and a site, so the one row found here is the plan just saved.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SHIDO_K WHERE GENBA_ID IS NULL AND SHIDO_DATE IS NULL"_s).toInt(), 1);
    // The first editor was cancelled, so just the second save may have written a log entry.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '指導計画' AND LOG_STATE = '新規'"_s).toInt(), 1);
}

// An opened plan takes its site's present client; the close box asks on an
// untouched plan; a conflict keeps the plan and its targets.
TEST_F(GuidancePlans, OpeningRefreshesTheSiteAndAConflictKeepsTheEdits)
{
    // The stored client K(2) does not match site 1, whose client is K(1). The mismatch makes the
    // refresh on opening visible.
    addPlan(1, shidoDay(2024, 5, 10), 1, K(2), K(5), u"元"_s, {1, 2});
    {
        auto d = editor(P(1));
        EXPECT_EQ(v("CUST_ID").toString(), K(1));
        Msg::Script s;
        // Cancel keeps the editor open, and the steps below go on with the same one.
        s.answer(Msg::Cancel);
        d->close();
        EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
        EXPECT_TRUE(d->isVisible());
        {
            // This inner script takes the question of the cancel action while the outer one still
            // exists. No refuses the cancellation, so the plan can still be committed.
            Msg::Script c;
            c.answer(Msg::No);
            d->A_CANCELExecute();
            EXPECT_EQ(c.records.size(), 1);
        }
        d->A_COMMITExecute();
        EXPECT_TRUE(d->CommitFlg());
    }
    // Joining with NULL gives NULL in SQL, so this one comparison also proves that client, place
    // and work category were all stored.
    EXPECT_EQ(committed(u"SELECT CUST_ID || '|' || BASYO_ID || '|' || G_SYOZOKU_ID FROM T_SHIDO_K"_s).toString(),
              K(1) + u"|"_s + K(11) + u"|"_s + K(1));

    auto d = editor(P(1));
    set(plan(), "TANTO_GYOMU", u"直した"_s);
    targets().append();
    targets().fieldByName(u"SYAIN_ID"_s).setValue(K(3));
    targets().post();
    // The stored text now differs from what the editor loaded, which turns the commit below into a
    // conflict.
    exec(u"UPDATE T_SHIDO_K SET TANTO_GYOMU = '他の端末'"_s);
    Msg::Script s;
    d->A_COMMITExecute();
    EXPECT_EQ(texts(s), QStringList{EditDialog::conflictText().replace(u"\r\n"_s, u"\n"_s)});
    EXPECT_TRUE(d->isVisible());
    // The flag must stay false after a conflict, since callers would otherwise take the plan as
    // saved.
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(v("TANTO_GYOMU").toString(), u"直した"_s);
    EXPECT_EQ(guardsOf(targets()), (QStringList{"1", "2", "3"}));
    d->CANCEL_SUB();
}

// The list: conditions, the daily control, sort, delete and the print period.
class GuidancePlanList : public GuidancePlans {
protected:
    void SetUp() override
    {
        // The plans are added on top of the base set-up. Their dates and references are chosen so
        // that the conditions give different lists.
        GuidancePlans::SetUp();
        // date, site, client, instructor, work category
        addPlan(1, shidoDay(2011, 1, 10), 1, K(1), K(1), u"A"_s, {}, K(1));
        addPlan(2, shidoDay(2011, 1, 5), 2, K(2), K(2), u"B"_s, {}, K(2));
        // Plan 3 has no site, client, instructor or work category, and serves the checks on empty
        // values.
        addPlan(3, shidoDay(2011, 1, 5), 0, QVariant(), QVariant(), u"C"_s);
        // The one plan in February, outside the January period with which the list opens.
        addPlan(4, shidoDay(2011, 2, 1), 1, K(1), K(1), u"D"_s, {}, K(1));
        showActive(main.get());
    }
    ds::ClientDataSet &listed() { return kyoiku->CDS_Q_SHIDO_K; }
};

// The list runs its first query on opening, with the dialog's preset period. Each case then sets
// one condition and queries again, and the last part checks that a refused dialog leaves the
// previous result alone.
TEST_F(GuidancePlanList, ConditionsListTheirPlans)
{
    GuidanceListWindow *w = openList(u"A_SHIDO_K"_s, F_shido_k);
    ASSERT_TRUE(w);
    // static_cast does no check at run time, so this holds only while the plan list's Sql() really
    // returns a TF_shido_k_sql.
    TF_shido_k_sql *c = static_cast<TF_shido_k_sql *>(w->Sql());
    EXPECT_EQ(c->windowTitle(), u"指導計画抽出条件"_s);
    EXPECT_TRUE(c->isUsed(TF_shido_k_sql::RowDate));
    EXPECT_EQ(c->E_S_DATE->text(), u"2011/01/01"_s);
    EXPECT_EQ(c->E_E_DATE->text(), u"2011/01/31"_s);
    // Sorted by date and then key: 2 and 3 of 5 January, then 1 of 10 January. Plan 4 of 1
    // February is outside the period, which gives the count of 3.
    EXPECT_EQ(plansOf(listed()), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(w->SB_COUNT->text(), u"3 件"_s);
    EXPECT_TRUE(w->A_EXCEL->isEnabled());
    EXPECT_TRUE(w->A_PRINT->isEnabled());

    using R = TF_shido_k_sql;
    struct Case {
        const char *name;
        int row;
        QString code;
        bool negated;
        QStringList expected;
    };
    // Plan 4 appears in several results, so these searches are not held to January. Negation
    // leaves out empty values: "not an unknown client" gives 2, 1 and 4, but not 3, which has no
    // client.
    const Case cases[] = {
        {"client C2", R::RowCust, u"C2"_s, false, {"2"}},
        {"unknown client", R::RowCust, u"ZZ"_s, false, {}},
        {"not an unknown client", R::RowCust, u"ZZ"_s, true, {"2", "1", "4"}},
        {"without a site", R::RowGenba, QString(), false, {"3"}},
        {"site S1", R::RowGenba, u"S1"_s, false, {"1", "4"}},
        {"not instructor 0001", R::RowSSyain, u"0001"_s, true, {"2"}},
        {"work category 2", R::RowGSyozoku, u"2"_s, false, {"2"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        searchBy(w, k.row, k.code, k.negated);
        EXPECT_EQ(plansOf(listed()), k.expected);
    }

    // An empty start date is refused and nothing runs.
    for (int i = 0; i < c->rowCount(); ++i) c->SetUsed(i, false);
    // With no condition in use the query returns every plan, and this count is the reference for
    // the check at the end.
    w->A_EXECSQLExecute();
    const int all = listed().recordCount();
    c->SetUsed(R::RowDate, true);
    c->E_S_DATE->clear();
    Msg::Script s;
    s.dialog([](QDialog *d) {
        if (auto *c = qobject_cast<TF_shido_k_sql *>(d)) {
            c->A_COMMIT->trigger();
            // A refused commit leaves the dialog open, so it has to be closed here or the call
            // that runs it would not return.
            if (c->isVisible()) c->reject();
        }
        return d->result();
    });
    s.answer(Msg::Ok);
    w->A_SQLExecute();
    QStringList shown = texts(s);
    // The script notes the dialog by its class name next to the messages; removing it leaves just
    // the message texts.
    shown.removeAll(u"TF_shido_k_sql"_s);
    EXPECT_EQ(shown, QStringList{u"日付として認識できません。"_s});
    EXPECT_EQ(listed().recordCount(), all);
}

TEST_F(GuidancePlanList, OpenedFromTheDailyControlSortedAndDeleted)
{
    addPlan(6, shidoDay(2024, 5, 10), 1, K(1), K(1), u"当日"_s);
    addPlan(7, shidoDay(2024, 5, 11), 1, K(1), K(1), u"翌日"_s);
    // Same day as plan 6 but another site, so sorting by site name has two different values to
    // order.
    addPlan(8, shidoDay(2024, 5, 10), 2, K(2), K(1), u"当日2"_s);
    TF_d_kansei *daily = dailyControlOn(u"2024/05/10"_s);
    ASSERT_TRUE(daily);
    openFromDailyControl(daily->A_SHIDO_K);
    EXPECT_FALSE(daily->ShidoKFlg);
    auto *w = qobject_cast<TF_shido_k *>(F_shido_k.data());
    ASSERT_TRUE(w);
    EXPECT_EQ(plansOf(listed()), (QStringList{"6", "8"}));
    EXPECT_FALSE(w->A_EXCEL->isEnabled());
    EXPECT_FALSE(w->A_PRINT->isEnabled());
    EXPECT_TRUE(w->A_INS_COPY->isEnabled());

    // Title clicks: descending first, then ascending.
    emit w->RxDBGrid2->TitleBtnClick(0, u"GENBA_NAME"_s);
    // Descending order puts 現場2, plan 8, in the first row, where the cursor is.
    EXPECT_EQ(listed().fieldByName(u"SHIDO_K_ID"_s).asString(), P(8));
    emit w->RxDBGrid2->TitleBtnClick(0, u"GENBA_NAME"_s);
    // The ascending sort leaves the cursor on plan 6 at 現場1. The deletes below act on this current
    // row, and their question names it.
    EXPECT_EQ(listed().fieldByName(u"SHIDO_K_ID"_s).asString(), P(6));

    // A failed delete keeps the list; the question names the date and the site.
    {
        // The transaction held in this block makes the first delete fail. Once the block ends, the
        // same action on the same row succeeds.
        fb::TransactionGuard busy(dm->SQLC_DB);
        Msg::Script s;
        s.answer(Msg::Yes).answer(Msg::Ok);
        w->A_DELETE->trigger();
        EXPECT_EQ(texts(s), (QStringList{u"2024/05/10 現場1 を削除してよろしいですか？"_s, u"削除エラーが発生しました。"_s}));
    }
    EXPECT_EQ(plansOf(listed()).size(), 2);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETE->trigger();
    }
    EXPECT_EQ(plansOf(listed()), QStringList{"8"});
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_SHIDO_K WHERE SHIDO_K_ID = '0000000506'"_s).toInt(), 0);
}

// last query, later use of the dialog -> the print's period texts.
TEST_F(GuidancePlanList, ThePrintPeriodIsThatOfTheLastQuery)
{
    GuidanceListWindow *w = openList(u"A_SHIDO_K"_s, F_shido_k);
    ASSERT_TRUE(w);
    GuidanceConditions *c = w->Sql();
    // dated says whether the date row is in use for the query, and laterStart is typed into the
    // dialog afterwards; start and end are the expected print texts.
    struct Case {
        const char *name;
        bool dated;
        QString laterStart;
        QString start, end;
    };
    // The print shows the Japanese era year, so 2024 becomes 令和6年. Later entries, valid or not,
    // must not alter the May period, and a query without the date row has no period even though
    // both date boxes are filled.
    const Case cases[] = {
        {"June cancelled", true, u"2024/06/01"_s, u"令和6年5月1日（水）"_s, u"令和6年5月31日（金）"_s},
        {"no date left", true, u"2024/13/01"_s, u"令和6年5月1日（水）"_s, u"令和6年5月31日（金）"_s},
        {"date row off", false, u"2024/06/01"_s, QString(), QString()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        c->SetUsed(TF_shido_k_sql::RowDate, k.dated);
        c->E_S_DATE->setText(u"2024/05/01"_s);
        c->E_E_DATE->setText(u"2024/05/31"_s);
        w->A_EXECSQLExecute();
        Msg::Script s;
        // Changes the dates after the query and then cancels. The boxes keep the June values, so a
        // period read from them at print time would be wrong.
        s.dialog([&k](QDialog *d) {
            if (auto *sql = qobject_cast<TF_shido_k_sql *>(d)) {
                sql->SetUsed(TF_shido_k_sql::RowDate, true);
                sql->E_S_DATE->setText(k.laterStart);
                sql->E_E_DATE->setText(u"2024/06/30"_s);
                sql->reject();
            }
            return int(QDialog::Rejected);
        });
        w->A_SQLExecute();
        // QueryPeriod() has to give the dates of the query that filled the list, not what the
        // dialog holds now.
        EXPECT_EQ(GuidanceListWindow::periodText(w->QueryPeriod().first), k.start);
        EXPECT_EQ(GuidanceListWindow::periodText(w->QueryPeriod().second), k.end);
    }
}

// The picker: a date's plans, the site filter, the empty list and the actions.
TEST_F(GuidancePlans, ThePickerListsTheDatesPlans)
{
    // Plan 1 is at site 2 and plan 2 at site 1, so a list ordered by site shows 2 before 1, the
    // reverse of the key order.
    addPlan(1, shidoDay(2011, 1, 20), 2, K(2), K(1), u"A"_s);
    addPlan(2, shidoDay(2011, 1, 20), 1, K(1), K(1), u"B"_s);
    addPlan(3, shidoDay(2011, 1, 21), 1, K(1), K(1), u"C"_s);
    ds::ClientDataSet &l = list->CDS_SHIDO_K_LIST;
    TF_shido_k_list p;
    p.E_SHIDO_DATE->setText(u"2011/01/20"_s);
    p.show();
    EXPECT_EQ(plansOf(l), (QStringList{"2", "1"}));
    EXPECT_EQ(p.SB_COUNT->text(), u"2 件"_s);
    EXPECT_EQ(l.fieldByName(u"GENBA_NAME"_s).asString(), u"現場1"_s);

    // Setting the text is enough to filter the list; no search action is needed.
    p.E_GENBA_CD->setText(u"S2"_s);
    EXPECT_EQ(p.E_GENBA_NAME->text(), u"現場2"_s);
    EXPECT_EQ(plansOf(l), QStringList{"1"});
    // An unknown code filters everything out instead of being ignored. An empty code, tried next,
    // lifts the filter and brings both plans back.
    p.E_GENBA_CD->setText(u"ZZ"_s);
    EXPECT_TRUE(p.E_GENBA_NAME->text().isEmpty());
    EXPECT_TRUE(plansOf(l).isEmpty());
    p.E_GENBA_CD->clear();
    EXPECT_EQ(plansOf(l).size(), 2);

    // A date change leaves edit, delete and copy disabled until the grid has the focus.
    showActive(&p);
    p.E_SHIDO_DATE->setFocus();
    p.E_SHIDO_DATE->setText(u"2011/01/21"_s);
    EXPECT_EQ(plansOf(l), QStringList{"3"});
    EXPECT_FALSE(p.A_LOAD->isEnabled());
    EXPECT_FALSE(p.A_INS_COPY->isEnabled());
    p.RxDBGrid1->setFocus();
    // The actions become enabled after the focus change has been processed, not within setFocus(),
    // so the test waits up to one second.
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.A_LOAD->isEnabled(); }, 1000));
    EXPECT_TRUE(p.A_DELETE->isEnabled());
    EXPECT_TRUE(p.A_INS_COPY->isEnabled());

    // No date: the list stays closed; a date without plans lists none, and choosing there does nothing.
    p.E_SHIDO_DATE->setText(u"2011/13/01"_s);
    // Month 13 gives no date, and the dataset is closed. A valid date without plans, tried next,
    // shows a count of 0 instead.
    EXPECT_FALSE(l.isActive());
    p.E_SHIDO_DATE->setText(u"2011/01/22"_s);
    EXPECT_EQ(p.SB_COUNT->text(), u"0 件"_s);
    // Without a current row Choose() must neither set OkFlg nor close the picker, or the caller
    // would go on with no plan selected.
    p.Choose();
    EXPECT_FALSE(p.OkFlg);
    EXPECT_TRUE(p.isVisible());
    p.E_SHIDO_DATE->setText(u"2011/01/20"_s);
    p.Choose();
    EXPECT_TRUE(p.OkFlg);
    // Going back to 20 January puts the cursor on the first row, plan 2, and that is the key
    // handed out.
    EXPECT_EQ(p.SelectId, P(2));
}

}
