// The training plan list and its condition dialog.
#include "TrainingFixture.h"

#include "training/TF_kyoiku_j_sub.h"
#include "training/TF_kyoiku_k.h"
#include "training/TF_kyoiku_k_sql.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Drives the plan list window through the main window's action with a scripted condition dialog.
// SetUp stores four plans and fixes the date, open() returns the window once its first search is
// done, and search() repeats the query with other conditions. The cases read the outcome from the
// shared kyoiku data set through names().
class PlanList : public TrainingFixture {
protected:
    PlanList() : TrainingFixture(u"training-plan-list"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        // id, date, name, kind, year, half, work category, period
        addPlan(1, "2010-03-20", u"前期現任"_s, u"現任教育"_s, 2010, 1, {}, u"4月～9月"_s);
        // This plan has half 2 but the same period text as plan 1, so a search by half and a
        // search by period give different lists. It is also the only plan with a work category.
        addPlan(2, "2010-03-25", u"前期新任"_s, u"新任教育（一般）"_s, 2010, 2, K(1), u"4月～9月"_s);
        // With neither half nor category, this plan is listed as long as no half is asked for.
        addPlan(3, "2010-09-21", u"後期現任"_s, u"現任教育"_s, 2010, {}, {}, u"10月～3月"_s);
        addPlan(4, "2011-03-21", u"翌年"_s, u"現任教育"_s, 2011, 1, {}, u"通年"_s);
        addCourse(1, u"K01"_s, u"基本原則"_s, 0);
        // The second hours are left null and the first and third differ (3 and 1.5), so a record
        // made from this plan shows which column was read.
        exec(u"INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, KOSYU_ID, KOSYU_NAME, JIKAN1, JIKAN3) VALUES"
               " ('0000000001', '0000000001', '0000000001', '基本原則', 3, 1.5)"_s);
        // The fixed day makes date defaults predictable: the condition dialog starts at 2011/01/01
        // and a new record is dated 2011/01/20.
        kyoiku->today = [] { return QDate(2011, 1, 20); };
        showActive(main.get());
    }
    void TearDown() override
    {
        // The window goes before the base class takes down what it works on. Objects given to
        // deleteLater wait for an event loop, so their deletion is then forced by hand.
        delete F_kyoiku_k.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TrainingFixture::TearDown();
    }
    void addPlan(int id, const char *date, const QString &name, const QString &kind, int year, const QVariant &half,
                 const QVariant &work, const QString &period)
    {
        // KUBUN_ID follows from the category: null stores 0, a category stores 1. An empty half is
        // stored as null.
        exec(u"INSERT INTO T_KYOIKU_K (KEIKAKU_ID, KEIKAKU_DATE, KEIKAKU_NAME, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, NENDO,"
               " HANKI, JIKI) VALUES (:I, :D, :N, :S, :K, :G, :Y, :H, :J)"_s,
             {{u"I"_s, K(id)}, {u"D"_s, QDate::fromString(QString::fromLatin1(date), Qt::ISODate)}, {u"N"_s, name},
              {u"S"_s, kind}, {u"K"_s, work.isNull() ? 0 : 1}, {u"G"_s, work}, {u"Y"_s, year}, {u"H"_s, half},
              {u"J"_s, period}});
    }
    // The list opened by the main window's action, the dialog answered by answer.
    TF_kyoiku_k *open(const std::function<void(TF_kyoiku_k_sql *)> &answer)
    {
        // The script stays in scope until the wait below ends, so it also answers a dialog that
        // comes up from the event loop after the trigger.
        Msg::Script s;
        s.dialog([answer](QDialog *d) {
            if (auto *c = qobject_cast<TF_kyoiku_k_sql *>(d)) answer(c);
            return d->result();
        });
        main->A(u"A_KYOIKU_K"_s)->trigger();
        auto *w = qobject_cast<TF_kyoiku_k *>(F_kyoiku_k.data());
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        // The wait keeps events running for up to three seconds; without it names() could be read
        // before the search has filled the list.
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->Searched(); }, 3000));
        return w;
    }
    QStringList names() { return column(kyoiku->CDS_Q_KYOIKU_K, "KEIKAKU_NAME"); }
    void search(TF_kyoiku_k *w, const std::function<void(TF_kyoiku_k_sql *)> &answer)
    {
        Msg::Script s;
        s.dialog([answer](QDialog *d) {
            auto *c = qobject_cast<TF_kyoiku_k_sql *>(d);
            if (!c) return 0;
            // All eight condition rows are cleared first, so ticks from the previous case cannot
            // narrow this one.
            for (int r = 0; r < 8; ++r) c->SetUsed(r, false);
            answer(c);
            c->A_COMMIT->trigger();
            return d->result();
        });
        w->A_SQLExecute();
    }
};

// Each case ticks rows; the plans listed in the list's order.
TEST_F(PlanList, ConditionsListTheirPlans)
{
    TF_kyoiku_k *w = open([](TF_kyoiku_k_sql *c) { c->A_COMMIT->trigger(); });
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Sql()->windowTitle(), u"教育計画抽出条件"_s);
    // The start date is only preset, not applied: the list checked next still holds the three
    // plans dated 2010.
    EXPECT_EQ(w->Sql()->E_S_DATE->text(), u"2011/01/01"_s);
    EXPECT_EQ(names(), (QStringList{u"前期現任"_s, u"前期新任"_s, u"後期現任"_s, u"翌年"_s}));

    const struct { const char *what; std::function<void(TF_kyoiku_k_sql *)> tick; QStringList plans; } cases[] = {
        {"year, empty half", [](TF_kyoiku_k_sql *c) {
             c->SetUsed(TF_kyoiku_k_sql::RowPeriod, true);
             c->E_Y->setText(u"2010"_s);
             // Position 2 is the empty half, so halves 1, 2 and null all pass and only the year
             // filters.
             c->CB_HANKI->setCurrentIndex(2);
         }, {u"前期現任"_s, u"前期新任"_s, u"後期現任"_s}},
        {"year and half", [](TF_kyoiku_k_sql *c) {
             c->SetUsed(TF_kyoiku_k_sql::RowPeriod, true);
             c->E_Y->setText(u"2010"_s);
             // Position 0 stands for half 1, which drops plan 2 (half 2) and plan 3 (no half).
             c->CB_HANKI->setCurrentIndex(0);
         }, {u"前期現任"_s}},
        {"period contains", [](TF_kyoiku_k_sql *c) {
             c->SetUsed(TF_kyoiku_k_sql::RowJiki, true);
             // The text may stand anywhere in the period: it is in "4月～9月" but not in "10月～3月" or
             // "通年".
             c->E_JIKI->setText(u"9月"_s);
         }, {u"前期現任"_s, u"前期新任"_s}},
        {"unknown work category", [](TF_kyoiku_k_sql *c) {
             c->SetUsed(TF_kyoiku_k_sql::RowGSyozoku, true);
             // A code that matches no category must give an empty list, not a search without that
             // condition.
             c->E_G_SYOZOKU_CD->setText(u"ZZZ"_s);
         }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        search(w, c.tick);
        EXPECT_EQ(names(), c.plans);
    }
}

TEST_F(PlanList, ARecordFromAPlanLeavesTheListAsItWas)
{
    TF_kyoiku_k *w = open([](TF_kyoiku_k_sql *c) { c->A_COMMIT->trigger(); });
    ASSERT_TRUE(w);
    // The record is made from the current row, so the plan with a stored line is made current
    // first.
    ASSERT_TRUE(kyoiku->CDS_Q_KYOIKU_K.locate(u"KEIKAKU_ID"_s, K(1)));
    const QStringList before = names();
    QString name, kind;
    QStringList hours;
    {
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            auto *e = qobject_cast<TF_kyoiku_j_sub *>(d);
            if (!e) return 0;
            e->show();
            ds::ClientDataSet &h = kyoiku->CDS_KYOIKU_J;
            // The values are copied while the editor is open and compared after it has closed.
            name = h.fieldByName(u"JISSHI_NAME"_s).asString();
            kind = h.fieldByName(u"SHINNIN"_s).asString();
            EXPECT_EQ(h.fieldByName(u"JISSHI_DATE"_s).value().toDateTime().date(), QDate(2011, 1, 20));
            hours = column(kyoiku->CDS_KYOIKU_J_SUB, "JIKAN");
            e->A_COMMITExecute();
            return d->result();
        });
        w->A_INSERT_J->trigger();
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    EXPECT_EQ(name, u"前期現任"_s);
    EXPECT_EQ(kind, u"現任教育"_s);
    // For "現任教育" the third hours count: 1.5 is taken, not the 3 of the first column.
    EXPECT_EQ(hours, QStringList{u"1.5"_s});
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J"_s).toInt(), 1);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(kyoiku->CDS_Q_KYOIKU_K.fieldByName(u"KEIKAKU_ID"_s).asString(), K(1));
}

TEST_F(PlanList, DeletingTheLastPlanDisablesItsCommands)
{
    TF_kyoiku_k *w = open([](TF_kyoiku_k_sql *c) {
        // The name condition leaves one plan in the list, so a single delete empties it.
        c->SetUsed(TF_kyoiku_k_sql::RowName, true);
        c->E_KEIKAKU_NAME->setText(u"翌年"_s);
        c->A_COMMIT->trigger();
    });
    ASSERT_TRUE(w);
    ASSERT_EQ(names(), QStringList{u"翌年"_s});
    EXPECT_TRUE(w->A_INSERT_J->isEnabled());
    Msg::Script s;
    s.answer(Msg::Yes);
    w->A_DELETE->trigger();
    EXPECT_EQ(texts(s), QStringList{u"2011/03/21 翌年 を削除してよろしいですか？"_s});
    EXPECT_TRUE(names().isEmpty());
    // These four commands need a current plan; A_INSERT does not and stays enabled.
    for (QAction *a : {w->A_LOAD, w->A_DELETE, w->A_INS_COPY, w->A_INSERT_J}) EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(w->A_INSERT->isEnabled());
}

}
