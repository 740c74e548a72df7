// The training plan picker.
#include "TrainingFixture.h"

#include "core/TDM_db_list.h"
#include "training/TF_kyoiku_k_list.h"
#include "training/TF_kyoiku_k_sub.h"

#include <QComboBox>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Shows the picker over four stored plans and checks its filter, its choice and its maintenance
// commands. picker() builds one on a given year and half; names() then reads the rows from the
// list module's data set, which the pickers share, so the rows are those of the latest query.
class PlanPicker : public TrainingFixture {
protected:
    PlanPicker() : TrainingFixture(u"training-plan-picker"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        // year, half, name
        addPlan(1, 2010, 1, u"前期計画"_s);
        addPlan(2, 2010, 2, u"後期計画"_s);
        addPlan(3, 2010, {}, u"通年計画"_s);
        addPlan(4, 2011, 1, u"翌年計画"_s);
    }
    void addPlan(int id, int year, const QVariant &half, const QString &name)
    {
        // The day of the month is the plan's id, so plan 3 of 2010 is dated 2010/04/03, the date
        // its delete question shows. Ids must therefore be valid days of April.
        exec(u"INSERT INTO T_KYOIKU_K (KEIKAKU_ID, KEIKAKU_NAME, KEIKAKU_DATE, SHINNIN, KUBUN_ID, NENDO, HANKI)"
               " VALUES (:I, :N, :D, '現任教育', 0, :Y, :H)"_s,
             {{u"I"_s, P(id)}, {u"N"_s, name}, {u"D"_s, QDate(year, 4, id)}, {u"Y"_s, year}, {u"H"_s, half}});
        // One line per plan, with the plan's own key used for both key columns, so a delete can be
        // checked for leaving no lines behind.
        exec(u"INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, KOSYU_NAME) VALUES (:I, :I, '行')"_s,
             {{u"I"_s, P(id)}});
    }
    // The key of a stored plan (new plans draw theirs from 1).
    static QString P(int n) { return K(n + 100); }
    ds::ClientDataSet &listed() { return list->CDS_KYOIKU_K_LIST; }
    QStringList names() { return column(listed(), "KEIKAKU_NAME"); }
    // The picker shown on a year and half position.
    std::unique_ptr<TF_kyoiku_k_list> picker(int year, int half)
    {
        auto p = std::make_unique<TF_kyoiku_k_list>();
        // Year and half are set before the picker is shown, so it comes up already on them.
        p->SE_NENDO->setValue(year);
        p->CB_HANKI->setCurrentIndex(half);
        showActive(p.get());
        return p;
    }
};

// (year, half position) -> plans listed; the year changed while the picker is active.
TEST_F(PlanPicker, YearAndHalfFilterTheList)
{
    // Positions 0 and 1 stand for halves 1 and 2. Position 2 does not filter by half and so also
    // lists plan 3, whose half is null.
    const struct { int year, half; QStringList plans; } cases[] = {
        {2010, 0, {u"前期計画"_s}},
        {2010, 1, {u"後期計画"_s}},
        {2010, 2, {u"前期計画"_s, u"後期計画"_s, u"通年計画"_s}},
        {2012, 2, {}},
    };
    for (const auto &c : cases) {
        // The trace packs both values into one number: 2010 and position 1 give 20101.
        SCOPED_TRACE(c.year * 10 + c.half);
        auto p = picker(c.year, c.half);
        EXPECT_EQ(names(), c.plans);
        EXPECT_EQ(p->SB_COUNT->text(), PickerDialog::countText(int(c.plans.size())));
    }
    auto p = picker(2010, 2);
    // Changing the year must list again by itself; the case calls no query here.
    p->SE_NENDO->setValue(2011);
    EXPECT_EQ(names(), QStringList{u"翌年計画"_s});
    EXPECT_EQ(p->windowTitle(), u"教育計画リスト"_s);
}

TEST_F(PlanPicker, ChoosingReturnsThePlanAndAnEmptyListNothing)
{
    {
        // Only plan 2 has half 2 in 2010, so the current row is known without a locate. The block
        // ends this picker before the next one is made.
        auto p = picker(2010, 1);
        p->RxDBGrid1->setFocus();
        QTest::keyClick(p->RxDBGrid1, Qt::Key_Return);
        EXPECT_TRUE(p->OkFlg);
        EXPECT_EQ(p->SelectId, P(2));
        EXPECT_EQ(listed().fieldByName(u"KEIKAKU_NAME"_s).asString(), u"後期計画"_s);
    }
    auto p = picker(2012, 2);
    ASSERT_TRUE(listed().isEmpty());
    // With no row to choose, Choose() must neither report success nor close the picker.
    p->Choose();
    EXPECT_FALSE(p->OkFlg);
    EXPECT_TRUE(p->SelectId.isEmpty());
    EXPECT_TRUE(p->isVisible());
}

TEST_F(PlanPicker, MaintenanceNeedsTheRightAndOneEditor)
{
    auto p = picker(2010, 2);
    p->RxDBGrid1->setFocus();
    ASSERT_TRUE(p->A_LOAD->isEnabled());
    EXPECT_TRUE(p->A_INS_COPY->isEnabled());
    const QList<QAction *> commands{p->A_INSERT, p->A_LOAD, p->A_DELETE, p->A_INS_COPY};

    // Without the plan list's right each command refuses; choosing still works.
    main->A(u"A_KYOIKU_K"_s)->setEnabled(false);
    // The right is the enabled state of the main window's action. A disabled QAction ignores
    // trigger(), so the message also shows that the picker's own commands stay enabled and refuse
    // when used.
    for (QAction *a : commands) {
        Msg::Script s;
        a->trigger();
        EXPECT_EQ(texts(s), QStringList{PickerDialog::noRightText()}) << a->text().toStdString();
    }
    main->A(u"A_KYOIKU_K"_s)->setEnabled(true);

    // With a plan editor open the editor commands refuse.
    {
        // An editor that merely exists counts as open; it is not shown here, and the block's end
        // removes it. A_DELETE is left out because it needs no editor.
        TF_kyoiku_k_sub open;
        for (QAction *a : {p->A_INSERT, p->A_LOAD, p->A_INS_COPY}) {
            Msg::Script s;
            a->trigger();
            EXPECT_EQ(texts(s), QStringList{PickerDialog::editorOpenText()}) << a->text().toStdString();
        }
    }

    // The delete question; No keeps the plan, Yes deletes it with its lines.
    listed().locate(u"KEIKAKU_ID"_s, P(3));
    {
        Msg::Script s;
        s.answer(Msg::No);
        p->A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"2010/04/03 通年計画 を削除してよろしいですか？"_s});
    }
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        p->A_DELETE->trigger();
        // One message means that the question was not followed by an error.
        EXPECT_EQ(texts(s).size(), 1);
    }
    EXPECT_EQ(names(), (QStringList{u"前期計画"_s, u"後期計画"_s}));
    // The key is P(3) written out: 3 + 100.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_K_SUB WHERE KEIKAKU_ID = '0000000103'"_s).toInt(), 0);

    // A copy saved from the picker is listed and current.
    listed().locate(u"KEIKAKU_ID"_s, P(1));
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *e = qobject_cast<TF_kyoiku_k_sub *>(d);
            if (!e) return 0;
            e->show();
            e->A_COMMITExecute();
            return d->result();
        });
        p->A_INS_COPY->trigger();
    }
    EXPECT_EQ(names(), (QStringList{u"前期計画"_s, u"後期計画"_s, u"前期計画"_s}));
    // The copy has the name of plan 1, so only its key shows that the current row is the new plan.
    EXPECT_NE(listed().fieldByName(u"KEIKAKU_ID"_s).asString(), P(1));
    EXPECT_EQ(listed().fieldByName(u"KEIKAKU_NAME"_s).asString(), u"前期計画"_s);
}

TEST_F(PlanPicker, AFailedDeleteSaysSo)
{
    // Position 0 lists plan 1 alone, which makes it the plan to delete.
    auto p = picker(2010, 0);
    p->RxDBGrid1->setFocus();
    // A transaction open elsewhere on the connection makes the delete fail.
    fb::TransactionGuard busy(DM_db_m->SQLC_DB);
    Msg::Script s;
    s.answer(Msg::Yes);
    p->A_DELETE->trigger();
    // The question comes first and the error second. The size is asserted because the next lines
    // index the second record.
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, PickerDialog::deleteErrorText());
    EXPECT_EQ(s.records[1].icon, Msg::IconError);
    EXPECT_EQ(names(), QStringList{u"前期計画"_s});
}

}
