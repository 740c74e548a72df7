// The qualification holders list: its conditions and their defaults, the
// first showing, AutoRefresh, the title sort and the guard's dialog.
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "ui/EditDialog.h"
#include "masters/TF_shikakusya.h"
#include "masters/TF_shikakusya_sql.h"
#include "reports/TDM_db_syukei.h"
#include "support/WindowFixture.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace ConditionOp;
using R = TF_shikakusya_sql::RowIndex;

// Guard 1 (本社, 正社員) holds qualifications 1 and 2 (no issue date); guard 2
// has left and guard 3 leaves next month, each with one; guard 4 (支社,
// パート) holds 5, issued the last day of 2010, without a work category.
class QualificationList : public WindowFixture {
protected:
    QualificationList() : WindowFixture(QStringLiteral("shikakusya"), {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        syukei = std::make_unique<TDM_db_syukei>();
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('1', '01', '本社')"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('2', '02', '支社')"_s);
        exec(u"INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('1', '01', '施設警備2級')"_s);
        exec(u"INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('2', '02', '交通誘導2級')"_s);
        const QDateTime nextMonth(QDate::currentDate().addMonths(1), QTime(0, 0));
        guard("1", "001", u"山田　太郎"_s, u"やまだ"_s, "1", u"正社員"_s, {});
        guard("2", "002", u"佐藤　花子"_s, u"さとう"_s, "1", u"正社員"_s, day(2010, 3, 31));
        guard("3", "003", u"鈴木　一郎"_s, u"すずき"_s, "1", u"正社員"_s, nextMonth);
        guard("4", "004", u"田中　次郎"_s, u"たなか"_s, "2", u"パート"_s, {});
        // Work categories: the seeded 1 and 2.
        qualification("1", "1", "1", day(2011, 2, 1), "0000000001");
        qualification("2", "1", "2", {}, "0000000002");
        qualification("3", "2", "1", day(2011, 3, 1), "0000000001");
        qualification("4", "3", "1", day(2011, 3, 1), "0000000001");
        qualification("5", "4", "2", day(2010, 12, 31), nullptr);
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        win.reset();
        syukei.reset();
        WindowFixture::TearDown();
    }

    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    void guard(const char *id, const char *cd, const QString &name, const QString &kana, const char *syozoku,
               const QString &kind, const QVariant &left)
    {
        exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, KOYO_KUBUN, TAISYA)"
               " VALUES (:I, :C, :N, :K, :S, :KIND, :T)"_s,
             {{"I", QString::fromUtf8(id)}, {"C", QString::fromUtf8(cd)}, {"N", name}, {"K", kana}, {"S", QString::fromUtf8(syozoku)}, {"KIND", kind}, {"T", left}});
    }
    void qualification(const char *id, const char *guard, const char *type, const QVariant &issued,
                       const char *category)
    {
        exec(u"INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID, IINKAI, KOFU_DATE, KOFU_NO, G_SYOZOKU_ID)"
               " VALUES (:I, :S, :T, '東京都', :D, :I, :G)"_s,
             {{"I", QString::fromUtf8(id)}, {"S", QString::fromUtf8(guard)}, {"T", QString::fromUtf8(type)}, {"D", issued},
              {"G", category ? QVariant(QString::fromUtf8(category)) : QVariant()}});
    }
    // The window, shown; its first offer of the conditions answered by answer.
    void open(std::function<int(QDialog *)> answer)
    {
        Msg::Script s;
        s.dialog(std::move(answer));
        win = std::make_unique<TF_shikakusya>();
        showActive(win.get());
        ASSERT_TRUE(QTest::qWaitFor([&s] { return s.allUsed(); }, 3000));
    }
    static int accept(QDialog *d)
    {
        static_cast<ConditionDialog *>(d)->A_COMMITExecute();
        return d->result();
    }
    // The qualifications listed by their keys, in the list's order.
    QStringList listed() const
    {
        QStringList out;
        ds::ClientDataSet &l = win->list();
        if (!l.isActive()) return out;
        const ds::Field &k = l.fieldByName(u"SHIKAKU_ID"_s);
        for (int r = 0; r < l.recordCount(); ++r) out << l.textAt(r, k, false);
        return out;
    }
    void only(int row, const QString &op = {}, const QString &value = {})
    {
        TF_shikakusya_sql &d = *win->F_shikakusya_sql;
        for (int i = 0; i < d.rowCount(); ++i) d.SetUsed(i, i == row);
        const ConditionDialog::Row &r = d.row(row);
        if (r.op) r.op->setCurrentIndex(r.op->findText(op));
        if (r.edit && !r.edit2) r.edit->setText(value);
        if (r.choice) r.choice->setCurrentText(value);
    }

    std::unique_ptr<TDM_db_syukei> syukei;
    std::unique_ptr<TF_shikakusya> win;
};

}

// The issue-date range starts as the company's fiscal period, or the
// calendar year without one.
TEST_F(QualificationList, DatesDefaultToTheFiscalPeriodOrTheYear)
{
    ds::ClientDataSet &company = DM_db_lookup->CDS_T_KAISYA;
    company.edit();
    company.fieldByName(u"KISYU"_s).setValue(day(2010, 4, 1));
    company.fieldByName(u"KIMATSU"_s).setValue(day(2011, 3, 31));
    company.post();
    TF_shikakusya_sql fiscal;
    EXPECT_EQ(fiscal.row(R::KofuDate).edit->text(), u"2010/04/01"_s);
    EXPECT_EQ(fiscal.row(R::KofuDate).edit2->text(), u"2011/03/31"_s);

    company.edit();
    company.fieldByName(u"KISYU"_s).setValue(QVariant());
    company.post();
    TF_shikakusya_sql year;
    const int y = QDate::currentDate().year();
    EXPECT_EQ(year.row(R::KofuDate).edit->text(), QStringLiteral("%1/01/01").arg(y));
    EXPECT_EQ(year.row(R::KofuDate).edit2->text(), QStringLiteral("%1/12/31").arg(y));
    EXPECT_EQ(TF_shikakusya_sql::defaultPeriod(QDate(2003, 7, 7)),
              qMakePair(QDate(2003, 1, 1), QDate(2003, 12, 31)));
}

// Offered 250 ms after the first showing; cancelled, the list stays empty
// with print and Excel off; accepted, they come on and stay on.
TEST_F(QualificationList, FirstShowingOffersTheConditions)
{
    open([](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u"隊員別資格一覧表作成条件"_s);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(win->list().isActive());
    EXPECT_FALSE(win->A_PRINT->isEnabled());
    EXPECT_FALSE(win->A_EXCEL->isEnabled());
    EXPECT_FALSE(win->A_LOAD->isEnabled());

    Msg::Script s;
    s.dialog([this](QDialog *d) {
        win->F_shikakusya_sql->SetUsed(R::KofuDate, false);
        return accept(d);
    });
    win->A_SQLExecute();
    // In service only; by type code, guard code, issue date; the last row current.
    EXPECT_EQ(listed(), (QStringList{"1", "2", "5"}));
    EXPECT_EQ(win->list().recNo(), 3);
    EXPECT_EQ(win->SB_COUNT->text(), u"3 件"_s);
    EXPECT_TRUE(win->A_PRINT->isEnabled());
    EXPECT_TRUE(win->A_EXCEL->isEnabled());
    EXPECT_TRUE(win->A_LOAD->isEnabled());
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    win->A_SQLExecute();
    EXPECT_TRUE(win->A_PRINT->isEnabled());
    EXPECT_EQ(listed().size(), 3);
}

TEST_F(QualificationList, ConditionsSelectTheQualifications)
{
    open([](QDialog *) { return int(QDialog::Rejected); });
    struct Case {
        int row;
        QString op, value;
        QStringList keys;
    };
    const QList<Case> cases{
        {R::Syubetsu, Is, "01", {"1"}},
        {R::Syubetsu, IsNot, "01", {"2", "5"}},
        {R::Syubetsu, Is, "ZZ", {}},      // an unknown code selects nothing
        {R::Syubetsu, IsNot, "ZZ", {}},
        {R::Syozoku, Is, "01", {"1", "2"}},
        {R::Syozoku, IsNot, "01", {"5"}},
        {R::Syozoku, Is, "", {}},          // no affiliation: null
        {R::Syozoku, IsNot, "", {"1", "2", "5"}},
        {R::KoyoKubun, Is, u"パート"_s, {"5"}},
        {R::KoyoKubun, IsNot, u"パート"_s, {"1", "2"}},
        {R::GSyozoku, Is, "2", {"2"}},
        {R::GSyozoku, Is, "", {"5"}},
        {R::GSyozoku, IsNot, "", {"1", "2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.op.toStdString() + " " + c.value.toStdString());
        only(c.row, c.op, c.value);
        win->A_EXECSQLExecute();
        EXPECT_EQ(listed(), c.keys);
    }
    // The date range: from its start to its end, a missing date left out.
    only(R::KofuDate);
    win->F_shikakusya_sql->row(R::KofuDate).edit->setText("2011/1/1");
    win->F_shikakusya_sql->row(R::KofuDate).edit2->setText("2011/2/1");
    win->A_EXECSQLExecute();
    EXPECT_EQ(listed(), QStringList{"1"});
    win->F_shikakusya_sql->row(R::KofuDate).edit->setText("2010/12/31");
    win->A_EXECSQLExecute();
    EXPECT_EQ(listed(), (QStringList{"1", "5"}));
}

// Start, then end must be dates; an end before the start is refused on the start.
TEST_F(QualificationList, RangeRefusals)
{
    open([](QDialog *) { return int(QDialog::Rejected); });
    TF_shikakusya_sql &d = *win->F_shikakusya_sql;
    showActive(&d);
    only(R::KofuDate);
    QLineEdit *from = d.row(R::KofuDate).edit, *to = d.row(R::KofuDate).edit2;
    struct Case {
        QString from, to, message;
        QLineEdit *focus;
    };
    const QList<Case> cases{
        {"2011/2/30", "x", u"日付として認識できません。"_s, from},
        {"2011/2/1", "x", u"日付として認識できません。"_s, to},
        {"2011/2/1", "2011/1/31", u"集計期間として正しくありません。"_s, from},
    };
    for (const Case &c : cases) {
        from->setText(c.from);
        to->setText(c.to);
        Msg::Script s;
        d.A_COMMITExecute();
        EXPECT_EQ(texts(s), QStringList{c.message});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
        EXPECT_EQ(d.focusWidget(), c.focus);
        EXPECT_FALSE(d.OkFlg);
    }
    from->setText("2011/1/31");
    Msg::Script s;
    d.A_COMMITExecute();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(d.OkFlg);
}

// With AutoRefresh every activation re-runs the query; the first title
// click sorts descending; a search drops the sort.
TEST_F(QualificationList, AutoRefreshAndTitleSort)
{
    open([this](QDialog *d) {
        win->F_shikakusya_sql->SetUsed(R::KofuDate, false);
        return accept(d);
    });
    ASSERT_EQ(listed(), (QStringList{"1", "2", "5"}));
    win->TitleBtnClick(u"SYAIN_NAME"_s);   // descending by reading: たなか, やまだ (ties by key, descending)
    EXPECT_EQ(listed(), (QStringList{"2", "1", "5"}));
    EXPECT_EQ(win->list().recNo(), 1);

    qualification("6", "4", "1", day(2011, 1, 5), "0000000001");
    // Another window active, then this one again.
    QWidget other;
    other.resize(200, 100);
    other.show();
    auto reactivate = [&] {
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(win.get());
    };
    main->AutoRefresh = u"False"_s;
    reactivate();
    EXPECT_EQ(listed().size(), 3);
    main->AutoRefresh = u"True"_s;
    reactivate();
    EXPECT_TRUE(QTest::qWaitFor([this] { return listed().size() == 4; }, 2000));
    EXPECT_EQ(listed(), (QStringList{"2", "1", "6", "5"}));   // the sort stays
    EXPECT_EQ(win->SB_COUNT->text(), u"4 件"_s);

    win->A_EXECSQLExecute();
    EXPECT_EQ(listed(), (QStringList{"1", "6", "2", "5"}));
}

// 隊員情報 needs the guard-register right; it opens the guard's dialog and
// comes back to the same qualification after a save, the list read anew.
TEST_F(QualificationList, GuardInformation)
{
    exec(u"UPDATE T_SYAIN SET KIHON_HOU = '日給', SHIKYU_KUBUN = '月払い', NIKKYU = 9000, JIKYU = 1200,"
           " SYOTEI_JIKAN_HI = 8, SYOTEI_JIKAN_TSUKI = 173 WHERE SYAIN_ID = '1'"_s);
    exec(u"UPDATE T_KAISYA SET KYUJITSUSU = 105, SYOTEI_JIKAN_HI = 8, SYOTEI_JIKAN_TSUKI = 173"_s);
    TDM_trigger trigger(*dm);
    open([this](QDialog *d) {
        win->F_shikakusya_sql->SetUsed(R::KofuDate, false);
        return accept(d);
    });
    win->list().locate(u"SHIKAKU_ID"_s, u"2"_s);
    main->A(u"A_M_SYAIN"_s)->setEnabled(false);
    {
        Msg::Script s;
        win->A_LOADExecute();
        EXPECT_EQ(texts(s), QStringList{u"実行する権限がありません。"_s});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
    }
    main->A(u"A_M_SYAIN"_s)->setEnabled(true);
    QString shownId, mode;
    Msg::Script s;
    s.dialog([&](QDialog *d) {
        auto *e = static_cast<EditDialog *>(d);
        e->show();
        shownId = DM_db_m->CDS_SYAIN.fieldByName(u"SYAIN_ID"_s).asString();
        exec(u"UPDATE T_SHIKAKU SET IINKAI = '大阪府' WHERE SHIKAKU_ID = '2'"_s);
        e->A_COMMITExecute();
        return e->result();
    });
    win->A_LOADExecute();
    EXPECT_EQ(shownId, u"1"_s);
    ASSERT_TRUE(win->list().isActive());
    EXPECT_EQ(win->list().fieldByName(u"SHIKAKU_ID"_s).asString(), u"2"_s);
    EXPECT_EQ(win->list().fieldByName(u"IINKAI"_s).asString(), u"大阪府"_s);
}
