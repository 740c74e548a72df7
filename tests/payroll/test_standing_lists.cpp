// The standing allowance and deduction lists: which rows their conditions
// list, the order, the title sort, the guard's dialog and the prints.
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "payroll/TF_syain_kojo.h"
#include "payroll/TF_syain_kojo_sql.h"
#include "payroll/TF_syain_teate.h"
#include "payroll/TF_syain_teate_sql.h"
#include "reports/TDM_db_syukei.h"
#include "support/WindowFixture.h"
#include "ui/EditDialog.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

using namespace ConditionOp;
using TR = TF_syain_teate_sql::RowIndex;
using KR = TF_syain_kojo_sql::RowIndex;

// Guards 1 (S2 鈴木, A1), 2 (S3 阿部, A1, パート), 3 (S1 山田, A2) in service,
// 4 retired and 5 without an affiliation; allowance types TA (業務別), TB
// (日別), TC (月別); deduction types KA ("○"), KB (none), KC ("◎").
// Each guard has TA, TB and TC (guard 1 TA twice) and KA, KB, KC; one more
// allowance row names a deleted type.
class StandingLists : public WindowFixture {
protected:
    // The tests reach through the main window to the sort order and to the A_M_SYAIN action, whose
    // enabled state is the right to open a guard.
    StandingLists() : WindowFixture(u"standinglists"_s, {.mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        syukei = std::make_unique<TDM_db_syukei>();
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('1', 'A1', '本社')"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('2', 'A2', '支社')"_s);
        // Keys, codes and readings are ordered differently: by code the guards in service come as
        // 3, 1, 2, by key as 1, 2, 3 and by rising reading as 2, 1, 3. So an expected list tells
        // these three sorts apart. The last value is the leaving date, null while in service.
        const std::tuple<const char *, const char *, const char *, const char *, QVariant, const char *, QVariant> guards[] = {
            {"1", "S2", "鈴木　一郎", "すずき", u"1"_s, "正社員", QVariant()},
            {"2", "S3", "阿部　花子", "あべ", u"1"_s, "パート", QVariant()},
            {"3", "S1", "山田　太郎", "やまだ", u"2"_s, "正社員", QVariant()},
            {"4", "S4", "佐藤　次郎", "さとう", u"1"_s, "正社員", QDateTime(QDate(2010, 3, 31), QTime(0, 0))},
            {"5", "S5", "田中　三郎", "たなか", QVariant(), "正社員", QVariant()}};
        for (const auto &[id, code, name, kana, syozoku, kind, left] : guards)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, KOYO_KUBUN, TAISYA)"
                 " VALUES (:I, :C, :N, :K, :S, :KIND, :T)"_s,
                 {{u"I"_s, QString::fromLatin1(id)}, {u"C"_s, QString::fromLatin1(code)}, {u"N"_s, QString::fromUtf8(name)},
                  {u"K"_s, QString::fromUtf8(kana)}, {u"S"_s, syozoku}, {u"KIND"_s, QString::fromUtf8(kind)}, {u"T"_s, left}});
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('11', 'TA', '現場手当', '業務別')"_s);
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('12', 'TB', '夜勤手当', '日別')"_s);
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('13', 'TC', '資格手当', '月別')"_s);
        exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME, SYOTOKU_KOJO) VALUES ('21', 'KA', '社会保険料', '○')"_s);
        // SYOTOKU_KOJO is left out here, so KB's mark is null and not an empty text.
        exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES ('22', 'KB', '寮費')"_s);
        exec(u"INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME, SYOTOKU_KOJO) VALUES ('23', 'KC', '積立金', '◎')"_s);
        int n = 0;
        // One counter numbers both tables. Five guards with three types take n from 1 to 15, which
        // gives allowance keys 101 to 115 and deduction keys 201 to 215. Guard 2's TA is n = 4, so
        // its key is 104, the row the guard dialog test looks for.
        for (int g = 1; g <= 5; ++g)
            for (const char *type : {"11", "12", "13"}) {
                // The amount tells the guard, and the half keeps it from being a whole number:
                // guard 3 gets 3000.5, which the print test searches for.
                allowance(++n, g, QString::fromLatin1(type), 1000 * g + 0.5);
                // Uses the n just raised by the allowance. The type key is shifted by ten, so "11"
                // becomes "21", which is KA.
                deduction(n, g, QString::number(QString::fromLatin1(type).toInt() + 10), 100 * g);
            }
        allowance(++n, 1, u"11"_s, 99);     // TA a second time
        // No T_TEATE row has the key 19. Of the 17 allowance rows the list should show 10: three
        // each for guards 1 to 3 and the second TA. The six rows of guards 4 and 5 and this one
        // stay out.
        allowance(++n, 2, u"19"_s, 5);      // a deleted type
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // The windows go first, then syukei, then the base fixture. Left to their destructors,
        // these members would still be alive while the base TearDown runs.
        teate.reset();
        kojo.reset();
        syukei.reset();
        WindowFixture::TearDown();
    }
    // The row's key is 100 + n, so a test that adds rows must pick an n that is not taken yet. The
    // type is passed as a key text, which allows one without a master row.
    void allowance(int n, int guard, const QString &type, double kin)
    {
        exec(u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES (:I, :S, :T, :K)"_s,
             {{u"I"_s, QString::number(100 + n)}, {u"S"_s, QString::number(guard)}, {u"T"_s, type}, {u"K"_s, kin}});
    }
    void deduction(int n, int guard, const QString &type, double kin)
    {
        exec(u"INSERT INTO T_SYAIN_KOJO (SYAIN_KOJO_ID, SYAIN_ID, KOJO_ID, KIN) VALUES (:I, :S, :T, :K)"_s,
             {{u"I"_s, QString::number(200 + n)}, {u"S"_s, QString::number(guard)}, {u"T"_s, type}, {u"K"_s, kin}});
    }
    // The cast is unchecked, so this may only be given a condition dialog. It runs the commit
    // handler directly and hands back the result that the handler left in the dialog.
    static int accept(QDialog *d)
    {
        static_cast<ConditionDialog *>(d)->A_COMMITExecute();
        return d->result();
    }
    // Shows the window and accepts the condition dialog that comes with it, with no condition set,
    // so the list starts unfiltered. The answer is queued before the window is shown, and the wait
    // keeps the script alive until the dialog has used it. A failed assertion leaves only this
    // function, not the calling test.
    template <class W>
    void open(std::unique_ptr<W> &w)
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            EXPECT_EQ(static_cast<ConditionDialog *>(d)->Conditions().terms.size(), 0);   // all rows off
            return accept(d);
        });
        w = std::make_unique<W>();
        showActive(w.get());
        ASSERT_TRUE(QTest::qWaitFor([&s] { return s.allUsed(); }, 3000));
    }
    // The listed rows as "guard:type", in the list's order.
    static QStringList listed(StandingListWindow &w, const char *type)
    {
        // Rows are read by number and the current record is not stepped, so a test can check recNo
        // afterwards. An inactive list gives the same empty result as an open one without rows.
        QStringList out;
        ds::ClientDataSet &l = w.list();
        if (!l.isActive()) return out;
        for (int r = 0; r < l.recordCount(); ++r)
            out << l.textAt(r, l.fieldByName(u"SYAIN_ID"_s), false) + u':' + l.textAt(r, l.fieldByName(QLatin1String(type)), false);
        return out;
    }
    // Leaves exactly one condition on, so nothing carries over from an earlier case. Rows differ
    // in which of the three widgets they have, hence the null checks. An operator missing from its
    // box gives index -1, which clears the selection.
    static void only(ConditionDialog &d, int row, const QString &op = {}, const QString &value = {})
    {
        for (int i = 0; i < d.rowCount(); ++i) d.SetUsed(i, i == row);
        const ConditionDialog::Row &r = d.row(row);
        if (r.op) r.op->setCurrentIndex(r.op->findText(op));
        if (r.edit) r.edit->setText(value);
        if (r.choice) r.choice->setCurrentText(value);
    }

    std::unique_ptr<TDM_db_syukei> syukei;
    std::unique_ptr<TF_syain_teate> teate;
    std::unique_ptr<TF_syain_kojo> kojo;
};

}

TEST_F(StandingLists, AllowanceListLeavesOutRetiredUnaffiliatedAndDeletedAndFollowsItsConditions)
{
    open(teate);
    // By kind, type code and guard code; the last row current.
    const QStringList all{"3:11", "1:11", "1:11", "2:11", "3:13", "1:13", "2:13", "3:12", "1:12", "2:12"};
    // Each entry is guard key and type key. Within a type the guard codes S1, S2, S3 give 3, 1, 2.
    // The kinds come as 業務別, 月別, 日別, which puts type 13 before type 12.
    EXPECT_EQ(listed(*teate, "TEATE_ID"), all);
    EXPECT_EQ(teate->list().recNo(), 10);
    EXPECT_EQ(teate->windowTitle(), u"隊員別手当一覧表"_s);
    struct Case {
        int row;
        QString op, value;
        QStringList rows;
    };
    // An empty code and the unknown code ZZ behave alike: Is finds no row and IsNot finds the
    // whole list.
    const QList<Case> cases{
        {TR::Teate, Is, u""_s, {}},
        {TR::Teate, IsNot, u""_s, all},
        {TR::Teate, Is, u"TB"_s, {"3:12", "1:12", "2:12"}},
        {TR::Teate, Is, u"ZZ"_s, {}},
        {TR::Teate, IsNot, u"ZZ"_s, all},
        {TR::Syozoku, Is, u"A2"_s, {"3:11", "3:13", "3:12"}},
        {TR::Syain, Is, u"S3"_s, {"2:11", "2:13", "2:12"}},
        {TR::KoyoKubun, Is, u"パート"_s, {"2:11", "2:13", "2:12"}},
        {TR::KikanKubun, IsNot, u"業務別"_s, {"3:13", "1:13", "2:13", "3:12", "1:12", "2:12"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.op.toStdString() + " " + c.value.toStdString());
        // The condition is set in the dialog's widgets and the query is run directly, so no dialog
        // has to be answered here.
        only(*teate->Sql(), c.row, c.op, c.value);
        teate->A_EXECSQLExecute();
        EXPECT_EQ(listed(*teate, "TEATE_ID"), c.rows);
    }
    // "隊員所属" is the guard's affiliation now.
    exec(u"UPDATE T_SYAIN SET SYOZOKU_ID = '2' WHERE SYAIN_ID = '2'"_s);
    // Guard 2 was under A1 until the update and now joins guard 3 under A2, giving three rows
    // each.
    only(*teate->Sql(), TR::Syozoku, Is, u"A2"_s);
    teate->A_EXECSQLExecute();
    EXPECT_EQ(listed(*teate, "TEATE_ID"), (QStringList{"3:11", "2:11", "3:13", "2:13", "3:12", "2:12"}));
    // Under "登録順" by kind, type key and guard key.
    main->SortOrder = u"登録順"_s;
    // The A2 condition is still on. By key guard 2 now precedes guard 3, the reverse of their
    // codes S3 and S1. Type 13 still precedes 12, because the kind outranks the type key.
    teate->A_EXECSQLExecute();
    EXPECT_EQ(listed(*teate, "TEATE_ID"), (QStringList{"2:11", "3:11", "2:13", "3:13", "2:12", "3:12"}));
}

// Is selects only the "○" type and IsNot only the unmarked one. KC with "◎" falls under neither
// and shows up only without a condition on the mark or when selected by its code.
TEST_F(StandingLists, DeductionListSelectsByTheIncomeDeductionMark)
{
    open(kojo);
    // Unmarked types first, then "○", then "◎".
    EXPECT_EQ(listed(*kojo, "KOJO_ID"), (QStringList{"3:22", "1:22", "2:22", "3:21", "1:21", "2:21", "3:23", "1:23", "2:23"}));
    EXPECT_EQ(kojo->list().recNo(), 9);
    only(*kojo->Sql(), KR::SyotokuKojo, Is);
    kojo->A_EXECSQLExecute();
    EXPECT_EQ(listed(*kojo, "KOJO_ID"), (QStringList{"3:21", "1:21", "2:21"}));
    only(*kojo->Sql(), KR::SyotokuKojo, IsNot);
    kojo->A_EXECSQLExecute();
    EXPECT_EQ(listed(*kojo, "KOJO_ID"), (QStringList{"3:22", "1:22", "2:22"}));
    only(*kojo->Sql(), KR::Kojo, Is, u""_s);
    kojo->A_EXECSQLExecute();
    EXPECT_TRUE(listed(*kojo, "KOJO_ID").isEmpty());
    only(*kojo->Sql(), KR::Kojo, Is, u"KC"_s);
    kojo->A_EXECSQLExecute();
    EXPECT_EQ(listed(*kojo, "KOJO_ID"), (QStringList{"3:23", "1:23", "2:23"}));
}

// The direction is shared by the columns and flips with each click: descending, ascending, then
// descending again on another column.
TEST_F(StandingLists, GuardTitleSortsByTheReadingFirstDescending)
{
    open(teate);
    only(*teate->Sql(), TR::KikanKubun, Is, u"月別"_s);
    teate->A_EXECSQLExecute();
    // The characters 山 < 阿 < 鈴 would give another order than やまだ > すずき > あべ.
    teate->TitleBtnClick(u"SYAIN_NAME"_s);
    // The guard codes give this same order without a click, so it is the reversal after the second
    // click that shows the reading was sorted.
    EXPECT_EQ(listed(*teate, "TEATE_ID"), (QStringList{"3:13", "1:13", "2:13"}));
    EXPECT_EQ(teate->list().recNo(), 1);
    teate->TitleBtnClick(u"SYAIN_NAME"_s);
    EXPECT_EQ(listed(*teate, "TEATE_ID"), (QStringList{"2:13", "1:13", "3:13"}));
    // Any later click reverses the last direction: descending amounts.
    teate->TitleBtnClick(u"KIN"_s);
    // The amounts are 3000.5, 2000.5 and 1000.5 for guards 3, 2 and 1.
    EXPECT_EQ(listed(*teate, "TEATE_ID"), (QStringList{"3:13", "2:13", "1:13"}));
}

TEST_F(StandingLists, GuardInformationNeedsTheRightAndComesBackToTheRow)
{
    exec(u"UPDATE T_SYAIN SET KIHON_HOU = '日給', SHIKYU_KUBUN = '月払い', NIKKYU = 9000, JIKYU = 1200,"
         " SYOTEI_JIKAN_HI = 8, SYOTEI_JIKAN_TSUKI = 173 WHERE SYAIN_ID = '2'"_s);
    exec(u"UPDATE T_KAISYA SET KYUJITSUSU = 105, SYOTEI_JIKAN_HI = 8, SYOTEI_JIKAN_TSUKI = 173"_s);
    TDM_trigger trigger(*dm);
    open(teate);
    // Key 104 is guard 2's TA, neither the first nor the last row, so a list that merely reopened
    // at one end would be noticed.
    ASSERT_TRUE(teate->list().locate(u"SYAIN_TEATE_ID"_s, u"104"_s));
    const QStringList before = listed(*teate, "SYAIN_TEATE_ID");
    main->A(u"A_M_SYAIN"_s)->setEnabled(false);
    {
        // No dialog is queued, since without the right only the warning may appear and the current
        // row must stay.
        Msg::Script s;
        teate->A_LOADExecute();
        EXPECT_EQ(texts(s), QStringList{StandingListWindow::noRightText()});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
        EXPECT_EQ(teate->list().fieldByName(u"SYAIN_TEATE_ID"_s).asString(), u"104"_s);
    }
    main->A(u"A_M_SYAIN"_s)->setEnabled(true);
    QString mode;
    Msg::Script s;
    s.dialog([&](QDialog *d) {
        auto *e = static_cast<EditDialog *>(d);
        e->show();
        ds::ClientDataSet &g = DM_db_m->CDS_SYAIN;
        EXPECT_EQ(g.fieldByName(u"SYAIN_ID"_s).asString(), u"2"_s);
        // A value can only be set while the record is being edited, and the dialog may already
        // have started that.
        if (g.state() == ds::DataSetState::Browse) g.edit();
        g.fieldByName(u"SYAIN_NAME"_s).setValue(u"阿部　春子"_s);
        e->A_COMMITExecute();
        return e->result();
    });
    teate->A_LOADExecute();
    EXPECT_TRUE(s.allUsed());
    ASSERT_TRUE(teate->list().isActive());
    EXPECT_EQ(teate->list().fieldByName(u"SYAIN_TEATE_ID"_s).asString(), u"104"_s);
    EXPECT_EQ(teate->list().fieldByName(u"SYAIN_NAME"_s).asString(), u"阿部　春子"_s);
    // The new name must not move a row, because the order goes by kind, type code and guard code.
    EXPECT_EQ(listed(*teate, "SYAIN_TEATE_ID"), before);
}

TEST_F(StandingLists, PrintsThirtyEightLinesAPageWithTheAmountAsANumber)
{
    // 28 more rows of guard 1's TA: 38 listed rows.
    for (int i = 0; i < 28; ++i) allowance(100 + i, 1, u"11"_s, 7);
    open(teate);
    ASSERT_EQ(teate->list().recordCount(), 38);
    struct Printed {
        int pages = 0;
        bool numberFound = false;
    };
    // Prints once and closes the preview with 0. If another dialog came up, pages would stay 0 and
    // the page checks would fail.
    const auto print = [&] {
        Printed out;
        Msg::Script s;
        s.dialog([&out](QDialog *d) {
            auto *p = qobject_cast<TF_preview_vb *>(d);
            if (!p) return 0;
            out.pages = p->XlsReport1.pageCount();
            // The type is tested before the value because a text "3000.5" would convert to the
            // same double.
            for (const auto &[pos, cell] : p->XlsReport1.pageData(1).cells)
                if (cell.value.typeId() == QMetaType::Double && cell.value.toDouble() == 3000.5) out.numberFound = true;
            return 0;
        });
        teate->A_PRINT->trigger();
        EXPECT_TRUE(s.allUsed());
        EXPECT_EQ(s.unexpectedCount(), 0);
        return out;
    };
    // On the last of guard 1's TA rows; afterwards on the first of them.
    ds::ClientDataSet &l = teate->list();
    int first = 0, last = 0;
    // Guard 3's TA is row 1, so guard 1's 30 TA rows run from 2 to 31. Printing from row 31 comes
    // back to row 2: the place is found again by guard and type, not by the single row.
    for (l.first(); !l.eof(); l.next())
        if (l.fieldByName(u"SYAIN_ID"_s).asString() == u"1"_s && l.fieldByName(u"TEATE_ID"_s).asString() == u"11"_s) {
            if (!first) first = l.recNo();
            last = l.recNo();
        }
    ASSERT_LT(first, last);
    l.moveTo(last);
    const Printed one = print();
    EXPECT_EQ(one.pages, 1);
    EXPECT_TRUE(one.numberFound);
    EXPECT_EQ(l.recNo(), first);

    // The 39th row is one more than a page holds.
    allowance(200, 2, u"12"_s, 1);
    teate->A_EXECSQLExecute();
    ASSERT_EQ(l.recordCount(), 39);
    EXPECT_EQ(print().pages, 2);
}
