// The guidance record editor and its list.
#include "GuidanceFixture.h"

#include "core/TDM_db_list.h"
#include "core/dataset/DataSetError.h"
#include "training/TF_shido_j.h"
#include "training/TF_shido_j_sql.h"
#include "training/TF_shido_j_sub.h"
#include "training/TF_shido_k_list.h"
#include "ui/DateBox.h"

#include <QLineEdit>


using namespace Qt::StringLiterals;

namespace {

// Shares the key, editor and dataset helpers of the record tests. record() and targets() return
// datasets owned by kyoiku, not by the editor, so every editor a test opens works on the same two,
// and the tests check edits there instead of in widgets.
class GuidanceRecords : public GuidanceFixture {
protected:
    GuidanceRecords() : GuidanceFixture(u"guidance-records"_s) {}
    void TearDown() override
    {
        // The list window goes before the base fixture takes down what it set up. Deleting a null
        // pointer does nothing, so tests that never open the list pass through here as well.
        delete F_shido_j.data();
        GuidanceFixture::TearDown();
    }
    // A stored record R(n): date, site, client, instructor, place, remarks and targets.
    void addRecord(int n, const QVariant &date, int site, const QVariant &cust, const QVariant &instructor,
                   const QString &place, const QList<int> &targets = {}, const QVariant &work = {})
    {
        // The place is bound once but used twice: SHIDO_JIKOU becomes the place followed by 事項, so
        // the place "A" gives the items "A事項". BIKOU is the same constant for each record, and
        // site 0 is stored as NULL.
        exec(u"INSERT INTO T_SHIDO_J (SHIDO_J_ID, SHIDO_DATE, GENBA_ID, CUST_ID, G_SYOZOKU_ID, S_SYAIN_ID, SHIDO_BASYO,"
               " SHIDO_JIKOU, BIKOU) VALUES (:I, :D, :S, :C, :G, :Y, :P, :P || '事項', '摘要')"_s,
             {{u"I"_s, R(n)}, {u"D"_s, date}, {u"S"_s, site ? QVariant(K(site)) : QVariant()}, {u"C"_s, cust},
              {u"G"_s, work}, {u"Y"_s, instructor}, {u"P"_s, place}});
        for (int g : targets)
            exec(u"INSERT INTO T_SHIDO_J_SYAIN (SHIDO_J_ID, SYAIN_ID) VALUES (:I, :S)"_s, {{u"I"_s, R(n)}, {u"S"_s, K(g)}});
    }
    // Record keys sit 700 above the plain number, so R(1) is 0000000701. recordsOf() subtracts the
    // same 700, and the two must change together.
    static QString R(int n) { return K(n + 700); }
    std::unique_ptr<TF_shido_j_sub> editor(const QString &id, const std::function<void(TF_shido_j_sub &)> &setters = {})
    {
        // The setters run before SetMode(), so the date, site or copy source is already in place
        // when the mode is set. An empty key selects New, any other key Edit.
        auto d = std::make_unique<TF_shido_j_sub>();
        d->SetShidoJId(id);
        if (setters) setters(*d);
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        d->show();
        return d;
    }
    ds::ClientDataSet &record() { return kyoiku->CDS_SHIDO_J; }
    ds::ClientDataSet &targets() { return kyoiku->CDS_SHIDO_J_SYAIN; }
    QVariant v(const char *field) { return record().fieldByName(QString::fromLatin1(field)).value(); }
    static QStringList recordsOf(ds::ClientDataSet &d)
    {
        // Gives the visible rows in display order, so comparisons check the sort as well as the
        // content. A closed dataset also gives an empty list, so an empty result alone does not
        // prove that a query ran.
        QStringList out;
        if (!d.isActive()) return out;
        for (int r = 0; r < d.visibleRowCount(); ++r)
            out << QString::number(d.valueAt(r, d.fieldByName(u"SHIDO_J_ID"_s)).toInt() - 700);
        return out;
    }
};

// linked plans -> record
TEST_F(GuidanceRecords, ANewRecordForAControlRecordReadsItsOnePlan)
{
    // plans is the number of plans tied to the control record; the fields after it are the values
    // expected in the new record.
    struct Case {
        const char *name;
        int plans;
        QString site, place, instructor, items;
        QStringList targets;
    };
    // Only a single linked plan fills the record. With none or two, the site stays the K(1) passed
    // by the setter, the place is built from the client and site names joined by a line break, and
    // instructor, items and targets stay empty.
    const Case cases[] = {
        {"exactly one", 1, K(2), u"契約先2\r\n現場2"_s, K(5), u"計画事項"_s, {"1", "2"}},
        {"none", 0, K(1), u"契約先1\r\n現場1"_s, {}, {}, {}},
        {"two", 2, K(1), u"契約先1\r\n現場1"_s, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without plans. Otherwise the plan of "exactly one" would still be there
        // for "none", which expects zero.
        exec(u"DELETE FROM T_SHIDO_K_SYAIN"_s);
        exec(u"DELETE FROM T_SHIDO_K"_s);
        for (int p = 1; p <= c.plans; ++p) addPlan(p, shidoDay(2024, 5, 1), 2, K(2), K(5), u"計画"_s, {1, 2});
        // There is no WHERE clause because the table holds just this case's plans, and all of them
        // are to be linked.
        exec(u"UPDATE T_SHIDO_K SET KANSEI_ID = :K"_s, {{u"K"_s, K(70)}});
        ds::ClientDataSet &linked = kansei->CDS_KANSEI_SHIDO_K;
        // The linked plans are read again for each case; without the close and reopen the editor
        // could see the rows of the case before.
        linked.close();
        linked.setParam(u"KANSEI_ID"_s, K(70));
        linked.open();
        auto d = editor(QString(), [](TF_shido_j_sub &e) {
            e.SetShidoDate(shidoDay(2024, 5, 10));
            // This site differs from the plan's K(2) on purpose, so the GENBA_ID check shows
            // whether the plan or the setter won.
            e.SetGenbaId(K(1));
            e.SetKanseiId(K(70));
        });
        EXPECT_EQ(v("SHIDO_DATE").toDateTime(), shidoDay(2024, 5, 10));
        EXPECT_EQ(v("KANSEI_ID").toString(), K(70));
        EXPECT_EQ(v("GENBA_ID").toString(), c.site);
        EXPECT_EQ(v("SHIDO_BASYO").toString(), c.place);
        EXPECT_EQ(v("S_SYAIN_ID").toString(), c.instructor);
        EXPECT_EQ(v("SHIDO_JIKOU").toString(), c.items);
        EXPECT_EQ(guardsOf(targets()), c.targets);
        d->CANCEL_SUB();
    }
}

// A copy, the plan reading, the empty plan list, many targets and an empty record.
TEST_F(GuidanceRecords, CopyPlanReadingAndTargets)
{
    // The place is not in the client-and-site form that a new record gets, so a copied place can
    // be told from a rebuilt one.
    addRecord(1, shidoDay(2011, 1, 12), 2, K(2), K(5), u"手書きの場所"_s, {1, 2, 3});
    ds::ClientDataSet &source = kyoiku->CDS_Q_SHIDO_J;
    source.setCommandText(u"SELECT * FROM T_SHIDO_J"_s);
    source.open();
    // The editor is handed a dataset and no key, so the row to copy is the one the cursor stands
    // on.
    ASSERT_TRUE(source.locate(u"SHIDO_J_ID"_s, R(1)));
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    auto d = editor(QString(), [&](TF_shido_j_sub &e) {
        e.SetShidoDate(today);
        e.SetCopyFlg(true);
        e.SetCopyDataSet(&source);
    });
    EXPECT_EQ(v("SHIDO_DATE").toDateTime(), today);
    EXPECT_EQ(v("GENBA_ID").toString(), K(2));
    EXPECT_EQ(v("SHIDO_BASYO").toString(), u"手書きの場所"_s);
    EXPECT_EQ(v("SHIDO_JIKOU").toString(), u"手書きの場所事項"_s);
    // The source has 摘要 here, so null shows that remarks are left out of a copy.
    EXPECT_TRUE(v("BIKOU").isNull());
    EXPECT_EQ(guardsOf(targets()), (QStringList{"1", "2", "3"}));

    // "読込 ［F5］": the plan's targets replace every one, hand-added ones included.
    addPlan(1, shidoDay(2011, 1, 20), 1, K(1), K(6), u"計画"_s, {7, 8});
    // This plan has neither instructor nor targets, which lets the second reading show that empty
    // values overwrite too.
    addPlan(2, shidoDay(2011, 1, 20), 1, K(1), QVariant(), u"空"_s);
    set(record(), "SHIDO_DATE", shidoDay(2011, 1, 20));
    set(record(), "GENBA_ID", K(1));
    // With guard 9 the list is 1, 2, 3, 9 before the reading. Afterwards just 7 and 8 may remain.
    targets().append();
    targets().fieldByName(u"SYAIN_ID"_s).setValue(K(9));
    targets().post();
    QStringList listed;
    {
        Msg::Script s;
        // Stands in for the user while the picker runs. It checks that the picker starts with the
        // record's date and site code, notes the rows offered, then chooses plan 1.
        s.dialog([&listed](QDialog *dialog) {
            auto *p = qobject_cast<TF_shido_k_list *>(dialog);
            p->show();
            EXPECT_EQ(p->E_SHIDO_DATE->text(), u"2011/01/20"_s);
            EXPECT_EQ(p->E_GENBA_CD->text(), u"S1"_s);
            listed = column(p->list(), "SHIDO_K_ID");
            p->list().locate(u"SHIDO_K_ID"_s, P(1));
            p->Choose();
            return int(QDialog::Accepted);
        });
        d->A_SHIDO_K_LIST->trigger();
    }
    EXPECT_EQ(listed, (QStringList{P(1), P(2)}));
    EXPECT_EQ(guardsOf(targets()), (QStringList{"7", "8"}));
    EXPECT_EQ(v("S_SYAIN_ID").toString(), K(6));
    EXPECT_EQ(v("SHIDO_JIKOU").toString(), u"計画事項"_s);
    // A plan without targets leaves none.
    {
        Msg::Script s;
        s.dialog(pick(listed, "SHIDO_K_ID", P(2)));
        d->A_SHIDO_K_LIST->trigger();
    }
    EXPECT_TRUE(targets().isEmpty());
    // The instructor K(6) from the first plan is cleared, not kept, because plan 2 has none.
    EXPECT_TRUE(v("S_SYAIN_ID").isNull());
    // A date without plans: a choice in the empty list reads nothing.
    set(record(), "SHIDO_DATE", shidoDay(2011, 1, 21));
    set(record(), "S_SYAIN_ID", K(4));
    {
        Msg::Script s;
        // No row has the key "-". The instructor was set to K(4) just before, so any reading that
        // did happen would show as a changed value.
        s.dialog(pick(listed, "SHIDO_K_ID", u"-"_s));
        d->A_SHIDO_K_LIST->trigger();
    }
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(v("S_SYAIN_ID").toString(), K(4));
    EXPECT_EQ(v("GENBA_ID").toString(), K(1));

    // A guard chosen twice through "追加 ［F1］" stays one row, the cursor on it.
    for (int g : {3, 4, 3}) {
        Msg::Script s;
        s.dialog(pick(listed, "SYAIN_CD", K(g)));
        d->A_INSERTExecute();
        // One entry is the picker itself; a message about the duplicate would make it two.
        EXPECT_EQ(s.records.size(), 1);
    }
    EXPECT_EQ(guardsOf(targets()), (QStringList{"3", "4"}));
    // After 3 and 4 the cursor was on 4, so finding it on 3 shows that the repeated choice moved
    // it to the existing row.
    EXPECT_EQ(targets().fieldByName(u"SYAIN_ID"_s).asString(), K(3));
    // Twenty targets are saved.
    for (int g = 1; g <= 20; ++g) {
        // Guards 3 and 4 are already in the list; the other 18 bring it to twenty.
        if (g == 3 || g == 4) continue;
        targets().append();
        targets().fieldByName(u"SYAIN_ID"_s).setValue(K(g));
        targets().post();
    }
    EXPECT_EQ(targets().recordCount(), 20);
    d->A_COMMITExecute();
    EXPECT_TRUE(d->CommitFlg());
    // The source record has three targets of its own, so it is left out of the count.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SHIDO_J_SYAIN WHERE SHIDO_J_ID <> '0000000701'"_s).toInt(), 20);

    // No site, instructor or targets: saved.
    auto e = editor(QString(), [&](TF_shido_j_sub &r) { r.SetShidoDate(today); });
    e->A_COMMITExecute();
    EXPECT_TRUE(e->CommitFlg());
}

// typed -> shown
TEST_F(GuidanceRecords, Times)
{
    auto d = editor(QString(), [](TF_shido_j_sub &e) { e.SetShidoDate(shidoDay(2024, 5, 10)); });
    ds::Field &start = record().fieldByName(u"S_TIME"_s);
    // The order of the cases matters: the refused 25:00:00 must leave the 17:30 of the case before
    // it. The shown form drops the seconds and a leading zero.
    const struct { const char *typed; const char *shown; bool refused; } cases[] = {
        {"09:00:00", "9:00", false}, {"17:30:00", "17:30", false}, {"25:00:00", "17:30", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Msg::Script s;
        s.answer(Msg::Ok);
        // A refused time shows its message and then leaves setText() by an exception, so callers
        // must expect ds::Abort.
        if (c.refused) EXPECT_THROW(start.setText(QString::fromLatin1(c.typed)), ds::Abort);
        else start.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(start.displayText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(texts(s), c.refused ? QStringList{u"入力した値は時刻として正しくありません。"_s} : QStringList());
    }
    d->CANCEL_SUB();
}

// A conflict keeps the edits, also through the close box; an untouched record asks.
TEST_F(GuidanceRecords, AConflictKeepsTheEdits)
{
    addRecord(1, shidoDay(2011, 1, 12), 2, K(2), K(5), u"場所"_s, {1});
    {
        auto d = editor(R(1));
        EXPECT_EQ(d->DBE_GENBA_NAME->text(), u"現場2"_s);
        Msg::Script s;
        s.answer(Msg::Cancel);
        d->close();
        EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
        d->CANCEL_SUB();
    }
    auto d = editor(R(1));
    set(record(), "SHIDO_BASYO", u"直した"_s);
    targets().append();
    targets().fieldByName(u"SYAIN_ID"_s).setValue(K(2));
    targets().post();
    // Changes the stored row behind the open editor, so that its next save meets a record
    // different from the one it loaded.
    exec(u"UPDATE T_SHIDO_J SET SHIDO_BASYO = '他の端末'"_s);
    // The recorded message texts have plain line feeds, so the expected text is brought to the
    // same form.
    const QString conflict = EditDialog::conflictText().replace(u"\r\n"_s, u"\n"_s);
    {
        Msg::Script s;
        d->A_COMMITExecute();
        EXPECT_EQ(texts(s), QStringList{conflict});
    }
    EXPECT_EQ(v("SHIDO_BASYO").toString(), u"直した"_s);
    EXPECT_EQ(guardsOf(targets()), (QStringList{"1", "2"}));
    Msg::Script s;
    // Yes makes the close box try the save again. It meets the same conflict, so the question is
    // followed by the conflict text and the window stays open.
    s.answer(Msg::Yes);
    d->close();
    EXPECT_EQ(texts(s), (QStringList{u"内容を保存しますか？"_s, conflict}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(guardsOf(targets()), (QStringList{"1", "2"}));
    d->CANCEL_SUB();
}

class GuidanceRecordList : public GuidanceRecords {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the records are added on top of it. Records 1 and 4
        // share all their references, 2 has its own, and 3 has none, so each condition splits them
        // differently.
        GuidanceRecords::SetUp();
        // date, site, client, instructor, work category
        addRecord(1, shidoDay(2011, 1, 10), 1, K(1), K(1), u"A"_s, {}, K(1));
        addRecord(2, shidoDay(2011, 1, 5), 2, K(2), K(2), u"B"_s, {}, K(2));
        addRecord(3, shidoDay(2011, 1, 5), 0, QVariant(), QVariant(), u"C"_s);
        addRecord(4, shidoDay(2011, 1, 5), 1, K(1), K(1), u"D"_s, {}, K(1));
        showActive(main.get());
    }
    ds::ClientDataSet &listed() { return kyoiku->CDS_Q_SHIDO_J; }
};

// row -> records
TEST_F(GuidanceRecordList, ConditionsListTheirRecords)
{
    GuidanceListWindow *w = openList(u"A_SHIDO_J"_s, F_shido_j);
    ASSERT_TRUE(w);
    GuidanceConditions *c = w->Sql();
    EXPECT_EQ(c->windowTitle(), u"指導実施抽出条件"_s);
    EXPECT_FALSE(c->isUsed(GuidanceConditions::RowDate));
    EXPECT_EQ(c->E_S_DATE->text(), u"2011/01/01"_s);
    // Sorted by date and then key: 2, 3 and 4 of 5 January precede 1 of 10 January. The date box
    // is filled, but its row is not in use and limits nothing.
    EXPECT_EQ(recordsOf(listed()), (QStringList{"2", "3", "4", "1"}));
    using R = GuidanceConditions;
    struct Case {
        const char *name;
        int row;
        QString code;
        bool negated;
        QStringList expected;
    };
    // An empty code asks for records without a value, or with one when negated. A negated code
    // does not bring in empty values: "not instructor 0001" gives 2 but not 3, which has no
    // instructor.
    const Case cases[] = {
        {"client C1", R::RowCust, u"C1"_s, false, {"4", "1"}},
        {"unknown client", R::RowCust, u"ZZ"_s, false, {}},
        {"not instructor 0001", R::RowSSyain, u"0001"_s, true, {"2"}},
        {"with an instructor", R::RowSSyain, QString(), true, {"2", "4", "1"}},
        {"without a work category", R::RowGSyozoku, QString(), false, {"3"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        searchBy(w, k.row, k.code, k.negated);
        EXPECT_EQ(recordsOf(listed()), k.expected);
    }
}

// From the daily control: that day's records without the dialog; a new record
// is dated with the computer's date and becomes current; a failed delete keeps the list.
TEST_F(GuidanceRecordList, FromTheDailyControlNewAndDelete)
{
    addRecord(6, shidoDay(2024, 5, 10), 1, K(1), K(1), u"当日"_s);
    addRecord(7, shidoDay(2024, 5, 11), 1, K(1), K(1), u"翌日"_s);
    TF_d_kansei *daily = dailyControlOn(u"2024/05/10"_s);
    ASSERT_TRUE(daily);
    openFromDailyControl(daily->A_SHIDO_J);
    auto *w = qobject_cast<TF_shido_j *>(F_shido_j.data());
    ASSERT_TRUE(w);
    EXPECT_EQ(recordsOf(listed()), QStringList{"6"});
    EXPECT_FALSE(w->A_EXCEL->isEnabled());
    EXPECT_FALSE(w->A_PRINT->isEnabled());

    {
        Msg::Script s;
        // Commits inside the scripted dialog and hands back the result the commit left. The date
        // is moved to 10 May first so that the new record belongs to the day being listed.
        s.dialog([this](QDialog *d) {
            if (auto *e = qobject_cast<TF_shido_j_sub *>(d)) {
                e->show();
                EXPECT_EQ(v("SHIDO_DATE").toDateTime().date(), QDate::currentDate());
                set(record(), "SHIDO_DATE", shidoDay(2024, 5, 10));
                set(record(), "GENBA_ID", K(2));
                e->A_COMMITExecute();
            }
            return d->result();
        });
        w->A_INSERT->trigger();
    }
    // Record 6 is at site K(1), so K(2) identifies the current row as the new record.
    EXPECT_EQ(listed().fieldByName(u"GENBA_ID"_s).asString(), K(2));
    EXPECT_EQ(listed().visibleRowCount(), 2);
    {
        // The transaction held here makes the delete fail, and it ends with the block.
        fb::TransactionGuard busy(dm->SQLC_DB);
        Msg::Script s;
        s.answer(Msg::Yes).answer(Msg::Ok);
        w->A_DELETE->trigger();
        EXPECT_EQ(texts(s), (QStringList{u"2024/05/10 現場2 を削除してよろしいですか？"_s, u"削除エラーが発生しました。"_s}));
    }
    EXPECT_EQ(listed().visibleRowCount(), 2);
}

}
