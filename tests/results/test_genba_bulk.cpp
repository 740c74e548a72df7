// Bulk input of the result entry by site.
#include "GenbaEntryFixture.h"

#include "results/TF_jisseki_genba_ikkatsu.h"
#include "platform/Registry.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_progress.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Shown rows: M4 (中止) M2 M5 M3 on 1/5 (a Wednesday, weekday 4), M1 M6 M7 M8
// on 1/6 (weekday 5). Every row is on duty 8:00 to 17:00 except M8.
class GenbaBulk : public GenbaEntry {
protected:
    // The base fixture comes first because these statements change its rows and refer to its site
    // and guards. Master_Open() comes last, so that the lookups read the allowance and item
    // settings inserted here.
    void SetUp() override
    {
        GenbaEntry::SetUp();
        // The times are built from MEISAI_DATE, so a row's duty falls on its own day. Row 8 is
        // cleared afterwards to have one row with nothing to copy.
        exec(u"UPDATE T_KANSEI_MEISAI SET JOBAN = DATEADD(8 HOUR TO MEISAI_DATE), GEBAN = DATEADD(17 HOUR TO MEISAI_DATE)"
               " WHERE MEISAI_ID <> '%1'"_s.arg(row(8)));
        exec(u"UPDATE T_KANSEI_MEISAI SET JOBAN = NULL, GEBAN = NULL WHERE MEISAI_ID = '%1'"_s.arg(row(8)));
        // Guard S3 holds the per-day type 01 (300) and the per-job type 02 (700).
        exec(u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES ('0000000951', :S, :T, 300)"_s,
             {{"S", guard(3)}, {"T", id(1)}});
        exec(u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES ('0000000952', :S, :T, 700)"_s,
             {{"S", guard(3)}, {"T", id(2)}});
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', '03', '現場手当', '業務別')"_s
                 .arg(id(3)));
        // Site settings: 03 for everyone (1000), 02 for its holders, 03 again bound to another pay code.
        const struct { const char *key, *type, *out; double kin; const char *pattern; } settings[] = {
            {"0000000961", "0000000003", "全員", 1000, nullptr},
            {"0000000962", "0000000002", "該当する隊員", 500, nullptr},
            {"0000000963", "0000000002", "全員", 900, "0000000009"}};
        // The second and third settings are both for type 02: one for guards who hold it, one for
        // everyone but tied to pay code 0000000009. A null pattern is stored as NULL, meaning no
        // tie to a code.
        for (const auto &st : settings)
            exec(u"INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, TEATE_ID, KIN, OUT_KUBUN, K_PATTERN_ID)"
                   " VALUES (:I, :G, :T, :K, :O, :P)"_s,
                 {{"I", QString::fromUtf8(st.key)}, {"G", Site}, {"T", QString::fromUtf8(st.type)}, {"K", st.kin}, {"O", QString::fromUtf8(st.out)},
                  {"P", st.pattern ? QVariant(QString::fromUtf8(st.pattern)) : QVariant()}});
        exec(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA) VALUES ('%1', 'B2', '看板', 300)"_s.arg(id(2)));
        // Two preset items over the two days make four item records at most, the number the first
        // test expects.
        for (const auto &[key, item] : {std::pair{"0000000971", 1}, std::pair{"0000000972", 2}})
            exec(u"INSERT INTO T_G_S_BETTO (S_B_ID, GENBA_ID, BETTO_ID, SU, TANKA) VALUES (:I, :G, :B, 1, 100)"_s,
                 {{"I", QString::fromUtf8(key)}, {"G", Site}, {"B", id(item)}});
        lookup->Master_Open();
    }
    // Finds the row by key, so the checks do not depend on where a bulk run left the cursor.
    QVariant at(const QString &meisaiId, const char *field)
    {
        return rows().lookup(u"MEISAI_ID"_s, meisaiId, QString::fromLatin1(field));
    }
    // A null column gives an invalid QTime, which equals the empty QTime in the expectations for
    // skipped rows.
    static QTime timeAt(const QVariant &v) { return v.toDateTime().time(); }
    // Counts the per-job lines of one row, of one type if given. The detail filter is taken off
    // first so that lines of other rows than the current one are seen, and it stays off
    // afterwards.
    int perJob(const QString &meisaiId, const QString &type = {})
    {
        jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
        int n = 0;
        ds::ClientDataSet &t = jisseki->CDS_KANSEI_TEATE;
        for (int i = 0; i < t.visibleRowCount(); ++i)
            if (t.valueAt(i, t.fieldByName(u"MEISAI_ID"_s)).toString() == meisaiId
                && (type.isEmpty() || t.valueAt(i, t.fieldByName(u"TEATE_ID"_s)).toString() == type))
                ++n;
        return n;
    }
    // The tests end with unsaved bulk entries, so the close check is switched off before the
    // window is hidden.
    static void closeQuietly(TF_jisseki_genba_sub &d)
    {
        d.SetCloseChkFlg(false);
        d.hide();
    }
};

// One run over rows in different states: empty, half keyed, without duty times, cancelled and
// locked. A second run over the result must then change nothing.
TEST_F(GenbaBulk, FillsEmptySidesByTheConditions)
{
    // The lock needs the company's flag as well as the row's own, and the company lookup is read
    // again to notice it.
    exec(u"UPDATE T_KAISYA SET K_SUMI_FLG = '1'"_s);
    lookup->CDS_T_KAISYA.refresh();
    exec(u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE MEISAI_ID = '%1'"_s.arg(row(7)));
    auto d = open();
    TF_jisseki_genba_ikkatsu c;
    // The boxes are indexed from 0 for Sunday, so weekday 4 of 1/5 is index 3. Thursday is left
    // empty on purpose, for the case with times but no code.
    c.E_S[3]->setText(u"1"_s);   // Wednesday
    c.E_K[3]->setText(u"1"_s);
    // IKKATSU_EXEC reads its conditions through this global. It is reset right after the run
    // because the dialog is a local object.
    F_jisseki_genba_ikkatsu = &c;
    // The four switches are billing, pay, allowances and items, in this order.
    d->IKKATSU_EXEC(true, true, true, true);
    F_jisseki_genba_ikkatsu = nullptr;
    struct Case { const char *what; QString meisai; QTime sOn, sOff; QString sCode; QTime kOn; };
    const Case cases[] = {
        {"empty row, Wednesday's code", row(2), QTime(8, 0), QTime(17, 0), u"1"_s, QTime(8, 0)},
        {"Thursday without a code: times only", row(6), QTime(8, 0), QTime(17, 0), {}, QTime(8, 0)},
        {"no on-duty times", row(8), {}, {}, {}, {}},
        {"cancelled", row(4), {}, {}, {}, {}},
        {"pay-locked", row(7), {}, {}, {}, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(timeAt(at(k.meisai, "S_JOBAN")), k.sOn);
        EXPECT_EQ(timeAt(at(k.meisai, "S_GEBAN")), k.sOff);
        EXPECT_EQ(at(k.meisai, "S_PATTERN_CD").toString(), k.sCode);
        EXPECT_EQ(timeAt(at(k.meisai, "K_JOBAN")), k.kOn);
    }
    EXPECT_DOUBLE_EQ(at(row(2), "S_TANKA").toDouble(), 12000.0);   // the code's columns
    // A billing side already keyed keeps it; its empty pay side is filled.
    EXPECT_TRUE(at(row(3), "S_JOBAN").isNull());
    // The two sides are judged apart. On the billing side even the empty S_JOBAN stays empty,
    // because something else there is already keyed.
    EXPECT_EQ(timeAt(at(row(3), "K_JOBAN")), QTime(8, 0));
    // Allowances: the site's for everyone, the holder's own, none bound to another code; none on skipped rows.
    EXPECT_EQ(perJob(row(6), id(3)), 1);
    EXPECT_EQ(perJob(row(6), id(2)), 1);   // S3 holds 02
    // Neither setting for type 02 may apply here: one asks for a holder, the other for a different
    // pay code.
    EXPECT_EQ(perJob(row(1), id(2)), 0);
    EXPECT_EQ(perJob(row(7)), 0);
    EXPECT_EQ(perJob(row(4)), 0);
    // Each preset item once a day (B1 was already there on 1/5).
    EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.recordCount(), 4);
    // The flag marks a bulk run in progress and must be down once it has ended.
    EXPECT_FALSE(jisseki->IKKATSU_FLG);
    // A second run adds nothing.
    const int allowancesBefore = jisseki->CDS_KANSEI_TEATE.recordCount() + jisseki->CDS_KANSEI_TEATE_HI.recordCount();
    // Runs allowances and items alone, which needs no conditions dialog. Both totals must stay the
    // same, so the run has to recognise its own earlier lines.
    d->IKKATSU_EXEC(false, false, true, true);
    // The first total was taken with the filter off, as perJob() leaves it; the second has to be
    // counted the same way.
    jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
    EXPECT_EQ(jisseki->CDS_KANSEI_TEATE.recordCount() + jisseki->CDS_KANSEI_TEATE_HI.recordCount(), allowancesBefore);
    EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.recordCount(), 4);
    closeQuietly(*d);
}

TEST_F(GenbaBulk, TypedTimesAndTheGuardFilter)
{
    auto d = open();
    // With one guard shown, the run may fill just his rows.
    d->CB_SYAIN1->setCurrentIndex(d->CB_SYAIN1->findData(guard(3)));
    d->A_SYAIN_FILTERExecute();
    TF_jisseki_genba_ikkatsu c;
    // Typed times replace the duty times of the row. An end of 6:00 lies before the start of
    // 22:00, so for 1/6 it is stored as 6:00 on 1/7.
    c.RB_S_TIME->setChecked(true);
    c.E_S_JOBAN->setText(u"22:00"_s);
    c.E_S_GEBAN->setText(u"6:00"_s);
    F_jisseki_genba_ikkatsu = &c;
    d->IKKATSU_EXEC(true, false, false, false);
    F_jisseki_genba_ikkatsu = nullptr;
    // The filter has to go before the checks, since row 7 belongs to another guard and would not
    // be found.
    rows().setFiltered(false);
    EXPECT_EQ(at(row(6), "S_JOBAN").toDateTime(), QDateTime(QDate(2011, 1, 6), QTime(22, 0)));
    EXPECT_EQ(at(row(6), "S_GEBAN").toDateTime(), QDateTime(QDate(2011, 1, 7), QTime(6, 0)));
    EXPECT_TRUE(at(row(7), "S_JOBAN").isNull());   // another guard
    closeQuietly(*d);
}

TEST_F(GenbaBulk, TheConditionsDialogAndItsRefusals)
{
    exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s);
    lookup->CDS_T_KAISYA.refresh();
    exec(u"UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = '1' WHERE MEISAI_ID = '%1'"_s.arg(row(4)));
    auto d = open();
    // The dialog takes its state from the current row, so the test is of use just when that is the
    // locked row 4.
    ASSERT_EQ(current(), row(4));
    bool seen = false;
    Msg::Script s;
    // Runs inside the modal dialog in place of a user. Another kind of dialog is rejected at once,
    // and seen stays false, which makes the wait below fail.
    s.dialog([&](QDialog *dlg) {
        auto *c = qobject_cast<TF_jisseki_genba_ikkatsu *>(dlg);
        if (!c) return int(QDialog::Rejected);
        c->show();
        seen = true;
        // The current row is billing-locked: billing and items off.
        EXPECT_FALSE(c->CB_S_ON->isChecked() || c->CB_S_ON->isEnabled());
        EXPECT_FALSE(c->CB_B_ON->isChecked());
        EXPECT_TRUE(c->CB_K_ON->isChecked());
        EXPECT_TRUE(c->GB_BETTO->isHidden());
        EXPECT_EQ(c->E_K_JOBAN->text(), c->E_S_JOBAN->text());
        // Typing a code must fill in its two descriptions beside the box.
        c->E_S[0]->setText(u"1"_s);
        EXPECT_EQ(c->E_S_W[0]->text(), u"日勤"_s);
        EXPECT_EQ(c->E_S_K[0]->text(), u"平日"_s);
        c->RB_K_TIME->setChecked(true);
        // 25:99 is no time of day. The commit has to stop with a message, leave CommitFlg down and
        // put the focus on the faulty box.
        c->E_K_JOBAN->setText(u"25:99"_s);
        c->A_COMMIT->trigger();
        EXPECT_FALSE(c->CommitFlg());
        EXPECT_EQ(c->focusWidget(), c->E_K_JOBAN);
        return int(QDialog::Rejected);
    });
    d->A_IKKATSU->trigger();
    // Waits because the dialog need not have opened by the time the trigger returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen; }, 2000));
    EXPECT_TRUE(texts(s).contains(u"時間として認識できません。"_s));
    EXPECT_EQ(d->PageControl1->currentIndex(), 0);
    closeQuietly(*d);
}

// A weekday code the site lacks: 実行 refuses it by name on its box, for
// billing and for pay alike, unless that part is off; a run handed one
// stores it on no row.
TEST_F(GenbaBulk, AWeekdayCodeTheSiteLacksIsRefusedByName)
{
    struct Case { const char *what; bool billing, partOn; bool refused; };
    const Case cases[] = {
        {"billing", true, true, true},
        {"pay", false, true, true},
        {"billing, its part off", true, false, false},
        {"pay, its part off", false, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        TF_jisseki_genba_ikkatsu c;
        c.SetGenbaId(Site);
        c.show();
        (k.billing ? c.CB_S_ON : c.CB_K_ON)->setChecked(k.partOn);
        // A valid code sits in an earlier box, so the message and the focus must pick out the bad
        // one instead of the first one filled.
        QLineEdit *known = (k.billing ? c.E_S : c.E_K)[1], *unknown = (k.billing ? c.E_S : c.E_K)[3];
        known->setText(u"1"_s);
        unknown->setText(u"39447"_s);
        Msg::Script s;
        c.A_COMMIT->trigger();
        // A part that is switched off is not checked: its unknown code does not keep the dialog
        // from committing.
        EXPECT_EQ(c.CommitFlg(), !k.refused);
        if (k.refused) {
            EXPECT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records.value(0).text, u"「勤務区分」のコード「39447」は登録されていません。"_s);
            EXPECT_EQ(c.focusWidget(), unknown);
        } else {
            EXPECT_TRUE(s.records.isEmpty());
        }
    }
    // Handed to the run as it is: the run stops at it and no row holds it.
    auto d = open();
    TF_jisseki_genba_ikkatsu c;
    c.SetGenbaId(Site);
    c.E_S[3]->setText(u"39447"_s);   // Wednesday
    c.E_K[3]->setText(u"39447"_s);
    // Skips the dialog's own check by handing the conditions over directly, so the run has to
    // catch the unknown code itself.
    F_jisseki_genba_ikkatsu = &c;
    {
        Msg::Script s;
        d->IKKATSU_EXEC(true, true, false, false);
        EXPECT_TRUE(texts(s).contains(u"「勤務区分」のコード「39447」は登録されていません。"_s));
    }
    F_jisseki_genba_ikkatsu = nullptr;
    // Looks at all eight rows, not just Wednesday's, so a code stored on a wrong day would be
    // noticed too.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_NE(at(row(n), "S_PATTERN_CD").toString(), u"39447"_s) << n;
        EXPECT_NE(at(row(n), "K_PATTERN_CD").toString(), u"39447"_s) << n;
    }
    closeQuietly(*d);
}

TEST_F(GenbaBulk, CancelKeepsTheRowsDoneAndTheEndStepsRun)
{
    auto d = open();
    int rowsSeen = 0;
    // The hook is called as the run moves through the rows and sets the cancel flag at its third
    // call. In the shown order that lies after M2 and before M6, so M2 must be filled and M6 still
    // empty.
    d->afterBulkRow = [&] {
        if (++rowsSeen == 3 && F_progress) F_progress->SetCancelFlg(true);
    };
    d->IKKATSU_EXEC(true, false, true, false);
    EXPECT_EQ(rowsSeen, 3);
    EXPECT_FALSE(at(row(2), "S_JOBAN").isNull());
    EXPECT_TRUE(at(row(6), "S_JOBAN").isNull());
    // A cancelled run must also lower the flag and switch the controls back on, or the window
    // would stay frozen.
    EXPECT_FALSE(jisseki->IKKATSU_FLG);
    EXPECT_FALSE(rows().controlsDisabled());
    closeQuietly(*d);
}

// Row 4 is locked for billing, and an item counts as billing for its whole day. The run therefore
// breaks off when it tries to add an item on 1/5.
TEST_F(GenbaBulk, AnItemOnALockedDayEndsTheRunButNotItsEndSteps)
{
    exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s);
    lookup->CDS_T_KAISYA.refresh();
    exec(u"UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = '1' WHERE MEISAI_ID = '%1'"_s.arg(row(4)));
    auto d = open();
    Msg::Script s;
    d->IKKATSU_EXEC(true, false, false, true);
    // Exactly one message: the run ends at the first refusal and does not go on to the next item.
    EXPECT_EQ(texts(s), QStringList{u"資機材：　その日のデータはロックされています。"_s});
    // Just the item that was there before is left, and Browse shows that the half-made record was
    // cancelled rather than left in edit.
    EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.recordCount(), 1);
    EXPECT_EQ(jisseki->CDS_KANSEI_BETTO.state(), ds::DataSetState::Browse);
    // The row before the refusal keeps its times; the end steps ran.
    EXPECT_EQ(timeAt(at(row(2), "S_JOBAN")), QTime(8, 0));
    EXPECT_FALSE(jisseki->IKKATSU_FLG);
    EXPECT_FALSE(rows().controlsDisabled());
    EXPECT_EQ(F_progress, nullptr);
    closeQuietly(*d);
}

TEST_F(GenbaBulk, FirstActivationOffersTheAllowances)
{
    // The offer depends on this saved option, so it is written before the window opens.
    Registry(MainLink::settingsKey(u"F_jisseki_genba_sub"_s)).WriteString(u"TeateRead"_s, u"True"_s);
    // No comes first and must leave the rows without allowances; the fresh window of the second
    // pass then shows what Yes adds.
    for (Msg::Answer answer : {Msg::No, Msg::Yes}) {
        Msg::Script s;
        s.answer(answer);
        auto d = open();
        // The question comes up some time after the window is activated, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !texts(s).isEmpty(); }, 2000));
        EXPECT_EQ(texts(s), QStringList{d->L_GENBA->text() + u"に設定されている手当を一括計上しますか？"_s});
        EXPECT_EQ(perJob(row(6), id(3)), answer == Msg::Yes ? 1 : 0);
        // Once per opening.
        QApplication::setActiveWindow(nullptr);
        // Takes the activation away and gives it back, then runs whatever was put off. The count
        // of messages must stay at one, since a second activation may not ask again.
        QApplication::setActiveWindow(d.get());
        QCoreApplication::processEvents();
        ASSERT_TRUE(d->isActiveWindow());
        Later::runPending();
        EXPECT_EQ(texts(s).size(), 1);
        closeQuietly(*d);
    }
}

}
