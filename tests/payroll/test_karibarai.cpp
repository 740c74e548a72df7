// Advances: the edit dialog's save, checks and log rows, the delete of open
// and settled advances, the list's search rows, the balances at a cut-off
// and the breakdown from a balance row into the advance list.
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_karibarai.h"
#include "payroll/TF_karibarai_sql.h"
#include "payroll/TF_karibarai_sub.h"
#include "payroll/TF_karibarai_zandaka.h"
#include "payroll/TF_karibarai_zandaka_sql.h"
#include "support/WindowFixture.h"
#include "ui/DbControls.h"
#include "ui/DbTextControls.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/NumberFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Keys are text; numbers() turns them back with toInt(), so tests can name an advance by its plain
// number.
QString key(int n) { return TDM_db_m::formatKey(n); }
QVariant at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Affiliations A1 ("B-Office") and A2 ("A-Office"); guards 0001 and 0003 in
// A1, 0002 in A2; the advances of the table below around 2011/01/31.
class Karibarai : public WindowFixture {
protected:
    // The main window is needed because the breakdown test opens its windows through the menu
    // actions, and TearDown walks the main window's MDI area.
    Karibarai() : WindowFixture(u"karibarai"_s, {.mainWindow = true}) {}

    inline static const QString A1 = key(1), A2 = key(2);
    // Guards start at key 401, apart from the advances' keys 1 to 10, so a guard key found in an
    // advance column, or the reverse, cannot match by accident.
    static QString guard(int i) { return key(400 + i); }
    // SetUp inserts no T_SYAIN row for this key. Advance a10 points at it, which lets the tests
    // see how an advance without a guard record is listed and summed.
    inline static const QString Missing = key(499);

    // The trailing members may be left out of an initializer. They then hold an invalid QVariant,
    // which SetUp binds as NULL.
    struct Advance {
        int n;
        QString guard;
        QVariant date, amount, syozoku;
        QVariant settled, hakko, y, m, no;
    };
    // a1..a10: open ones counted at 2011/01/31, settled ones paid before,
    // on and after it, one without pay day, one of a guard not registered.
    QList<Advance> advances()
    {
        // An empty QVariant, used where a column in the middle of a row has to stay NULL, such as
        // a5's pay day, a6's amount and a10's affiliation.
        const QVariant s = TDM_db_kyuyo::Settled, none;
        // Guard 1's amounts double from row to row (1000, 2000, 4000, 8000, 16000), so a sum tells
        // which rows went into it: 11000 can only be a1 + a2 + a4. Keep that property when adding
        // rows, and recheck the expected numbers in the search, sort and balance tests.
        return {{1, guard(1), at(2011, 1, 10), 1000, A1},
                {2, guard(1), at(2011, 2, 5), 2000, A2},
                {3, guard(1), at(2010, 12, 20), 4000, A1, s, at(2011, 1, 31), 2011, 1, u"N3"_s},
                {4, guard(1), at(2010, 12, 21), 8000, A1, s, at(2011, 2, 1), 2011, 2, u"N4"_s},
                {5, guard(1), at(2010, 12, 22), 16000, A1, s, none, 2011, 1, u"N5"_s},
                {6, guard(1), at(2011, 1, 12), none, A1},
                {7, guard(2), at(2011, 1, 15), 500, A2},
                {8, guard(3), at(2011, 1, 20), 300, A1},
                {9, guard(3), at(2010, 12, 23), 50, A1, s, at(2011, 1, 25), 2011, 1, u"N1"_s},
                {10, Missing, at(2011, 1, 5), 700, none}};
    }

    void SetUp() override
    {
        // The base class comes first: exec() and the data module used in the next lines belong to
        // it.
        WindowFixture::SetUp();
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        // A1 has the lower id and code but the higher name. Guard 1 has advances in both offices,
        // and the balance test expects its row to show id and code A2 together with the name
        // B-Office, so each column holds the greater of its two values. Renaming the offices
        // changes that result.
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A1', 'B-Office')"_s.arg(A1));
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A2', 'A-Office')"_s.arg(A2));
        for (int i = 1; i <= 3; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID)"
                 " VALUES (:ID, :CD, :NAME, :KANA, :A)"_s,
                 {{u"ID"_s, guard(i)}, {u"CD"_s, u"000%1"_s.arg(i)}, {u"NAME"_s, u"隊員%1"_s.arg(i)},
                  {u"KANA"_s, u"たいいん"_s}, {u"A"_s, i == 2 ? A2 : A1}});
        // An advance carries its own affiliation, independent of the guard's: a2 belongs to guard
        // 1, who is in A1, but is stored with A2.
        for (const Advance &a : advances())
            exec(u"INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, SYOZOKU_ID, KINGAKU, SEISAN_FLG, HAKKO_DATE,"
                 " KYUYO_Y, KYUYO_M, KYUYO_NO) VALUES (:K, :D, :G, :A, :KIN, :S, :H, :Y, :M, :NO)"_s,
                 {{u"K"_s, key(a.n)}, {u"D"_s, a.date}, {u"G"_s, a.guard}, {u"A"_s, a.syozoku}, {u"KIN"_s, a.amount},
                  {u"S"_s, a.settled}, {u"H"_s, a.hakko}, {u"Y"_s, a.y}, {u"M"_s, a.m}, {u"NO"_s, a.no}});
        // The next number drawn is 201, well clear of the rows inserted above. The new-advance
        // test relies on exactly that number.
        exec(u"SET GENERATOR GEN_KARI_ID TO 200"_s);
        // Opened after the inserts, so that the master data includes the offices and guards just
        // added. A failed ASSERT here keeps the test body from running.
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // Windows go before the data module whose datasets they show: first those in the MDI area,
        // then the list, then kyuyo, and the base class last. subWindowList() returns a list of
        // its own, so deleting the subwindows does not disturb the loop.
        for (QMdiSubWindow *sub : main->MdiArea()->subWindowList()) delete sub;
        listWindow.reset();
        kyuyo.reset();
        WindowFixture::TearDown();
    }

    // The advance list searched with the conditions as set() (the date row off).
    TF_karibarai &openList(const std::function<void(TF_karibarai_sql &)> &set = {})
    {
        // The script has to exist before the window is shown, because the list brings up its
        // condition dialog by itself and the script answers it.
        Msg::Script s;
        s.dialog([set](QDialog *d) {
            auto *c = qobject_cast<TF_karibarai_sql *>(d);
            if (!c) return int(QDialog::Rejected);
            // Switched off before set() runs, so a caller can still turn the date row on again.
            c->SetUsed(TF_karibarai_sql::DateRow, false);
            if (set) set(*c);
            c->A_COMMIT->trigger();
            return c->result();
        });
        listWindow = std::make_unique<TF_karibarai>();
        showActive(listWindow.get());
        // The condition dialog comes some time after the window is shown, hence the wait of up to
        // three seconds for the first record. It is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
        return *listWindow;
    }
    // A search; the messages it showed.
    QStringList search(const std::function<void(TF_karibarai_sql &)> &set)
    {
        // Searches in the window openList() left open. Its condition dialog keeps rows and texts
        // from one search to the next, so set() describes just the changes against the previous
        // call.
        Msg::Script s;
        s.dialog([set](QDialog *d) {
            auto *c = qobject_cast<TF_karibarai_sql *>(d);
            set(*c);
            c->A_COMMIT->trigger();
            return c->result();
        });
        listWindow->A_SQLExecute();
        // The dialog itself leaves a record too, so the messages are picked out by kind. An empty
        // result means the search was accepted without a word.
        QStringList shown;
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) shown << r.text;
        return shown;
    }
    static QStringList listed(const ds::ClientDataSet &l, const char *field)
    {
        // Rows come in display order, which the sort test depends on. A closed dataset gives an
        // empty list instead of an error.
        QStringList out;
        if (!l.isActive()) return out;
        for (int pos = 0; pos < l.visibleRowCount(); ++pos) out << l.valueAt(pos, l.fieldByName(QLatin1String(field))).toString();
        return out;
    }
    // The advance numbers listed, sorted.
    QList<int> numbers()
    {
        // Reads the data module's dataset, so it works for a list opened by openList() as well as
        // for one opened from the balances. Sorting frees the expected lists from the display
        // order.
        QList<int> out;
        for (const QString &k : listed(kyuyo->CDS_Q_KARIBARAI, "KARI_ID")) out << k.toInt();
        std::sort(out.begin(), out.end());
        return out;
    }
    // The edit dialog shown on an advance ("" for a new one).
    std::unique_ptr<TF_karibarai_sub> dialog(const QString &kariId)
    {
        // Shown with show(), not exec(), so the test goes on while the dialog is open and can
        // change its record and press its actions.
        auto d = std::make_unique<TF_karibarai_sub>();
        d->SetKariId(kariId);
        d->SetMode(kariId.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        d->show();
        return d;
    }
    // The dialog and the tests work on this one shared record, so a value set here appears in the
    // dialog's controls.
    ds::ClientDataSet &rec() { return kyuyo->CDS_KARIBARAI; }
    void set(const char *field, const QVariant &v)
    {
        // A new advance is already being inserted, and a second change finds the record in edit
        // state. Only a record merely being browsed has to be put into edit first.
        if (rec().state() == ds::DataSetState::Browse) rec().edit();
        rec().fieldByName(QLatin1String(field)).setValue(v);
    }
    // The advance log rows: key, state and summary.
    QStringList logRows() const
    {
        QStringList out;
        // A connection of its own sees only what has been committed, so a log row still waiting in
        // the application's transaction would not show up.
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, u"SELECT P_KEI1, LOG_STATE, BIKOU FROM T_LOG WHERE TABLE_NAME = '前払金' ORDER BY LOG_ID"_s);
        q.exec();
        while (q.next()) out << q.value(0).toString() + u"|"_s + q.value(1).toString() + u"|"_s + q.value(2).toString();
        return out;
    }

    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TF_karibarai> listWindow;
};

TEST_F(Karibarai, NewAdvanceChecksThenSavesWithoutAmountPurposeOrRemarks)
{
    auto d = dialog(QString());
    EXPECT_EQ(rec().fieldByName(u"KARI_DATE"_s).value().toDateTime().date(), QDate::currentDate());
    // The number is drawn when the dialog opens, before any save, and shown without leading zeros.
    EXPECT_EQ(d->DBE_KARI_ID->text(), u"201"_s);
    {
        // Each press gets a script in its own block, so its records hold the messages of that
        // press alone. The date is filled in already, which leaves the guard as the one thing
        // missing.
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{TF_karibarai_sub::noGuardText()});
    }
    set("SYAIN_ID", guard(2));
    // Choosing the guard fills in the affiliation and the name at once, without a save.
    EXPECT_EQ(rec().fieldByName(u"SYOZOKU_ID"_s).asString(), A2);
    EXPECT_EQ(d->E_SYAIN_NAME->text(), u"隊員2"_s);
    set("KARI_DATE", QVariant());
    {
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{TF_karibarai_sub::noDateText()});
    }
    set("KARI_DATE", at(2011, 1, 30));
    {
        Msg::Script s;
        d->A_COMMIT->trigger();
        // A good save shows nothing, neither a question nor a confirmation.
        EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u","_s).toStdString();
    }
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_FALSE(d->isVisible());
    // The row is found only if the three fields left empty were stored as NULL. An amount saved as
    // 0 or a purpose saved as an empty text would make this query come back empty.
    EXPECT_EQ(committed(u"SELECT SYAIN_ID || '/' || SYOZOKU_ID FROM T_KARIBARAI WHERE KARI_ID = '%1'"
                        " AND KINGAKU IS NULL AND MEIMOKU IS NULL AND BIKOU IS NULL"_s.arg(key(201))).toString(),
              guard(2) + u"/"_s + A2);
    // The summary of a new or edited advance is the guard's name followed by a full-width space.
    // The delete logs the name without it.
    EXPECT_EQ(logRows(), QStringList{key(201) + u"|新規|隊員2　"_s});
}

TEST_F(Karibarai, EditKeepsTheAffiliationUntilTheGuardChangesAndLogsTheEdit)
{
    // The advance is stored with A2 although guard 1 belongs to A1. An edit that quietly refreshed
    // the affiliation would therefore be noticed.
    exec(u"INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, SYOZOKU_ID, MEIMOKU) VALUES"
         " ('%1', '2011-01-03', '%2', '%3', '生活費')"_s.arg(key(123), guard(1), A2));
    // Inserted after 生活費 but sorting before it, so the expected order cannot come from the order
    // of entry.
    exec(u"INSERT INTO T_KARIBARAI (KARI_ID, MEIMOKU) VALUES ('%1', '交通費')"_s.arg(key(124)));
    exec(u"INSERT INTO T_KARIBARAI (KARI_ID, MEIMOKU) VALUES ('%1', ' ')"_s.arg(key(125)));
    auto d = dialog(key(123));
    EXPECT_EQ(d->DBE_KARI_ID->text(), u"123"_s);
    // Each earlier purpose once, ascending; blanks left out.
    QStringList offered;
    for (int i = 0; i < d->DBCB_MEIMOKU->count(); ++i) offered << d->DBCB_MEIMOKU->itemText(i);
    // Only truly empty entries are dropped here. The single space stored with advance 125 would
    // survive this line and fail the comparison if the box offered it.
    offered.removeAll(QString());
    EXPECT_EQ(offered, (QStringList{u"交通費"_s, u"生活費"_s}));
    set("BIKOU", u"確認"_s);
    // Changing another field leaves the stored affiliation alone. Only the new guard, set next,
    // brings in that guard's own A1.
    EXPECT_EQ(rec().fieldByName(u"SYOZOKU_ID"_s).asString(), A2);
    set("SYAIN_ID", guard(3));
    EXPECT_EQ(rec().fieldByName(u"SYOZOKU_ID"_s).asString(), A1);
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(u"SELECT SYAIN_ID || SYOZOKU_ID || BIKOU FROM T_KARIBARAI WHERE KARI_ID = '%1'"_s.arg(key(123))).toString(),
              guard(3) + A1 + u"確認"_s);
    EXPECT_EQ(logRows(), QStringList{key(123) + u"|編集|隊員3　"_s});
}

TEST_F(Karibarai, SaveAfterAnotherChangeFailsKeepsTheInputAndLogsOnlyTheRetry)
{
    auto d = dialog(key(1));
    set("BIKOU", u"前渡し"_s);
    // Changes the row behind the open dialog. The dialog read MEIMOKU as NULL, so its save no
    // longer finds the row as it was read.
    exec(u"UPDATE T_KARIBARAI SET MEIMOKU = '他端末' WHERE KARI_ID = '%1'"_s.arg(key(1)));
    {
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{EditDialog::saveErrorText()});
        EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
    }
    // After the failed save the dialog stays open with the typed remark still in the record, and
    // no log row has been written.
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(rec().fieldByName(u"BIKOU"_s).asString(), u"前渡し"_s);
    EXPECT_TRUE(logRows().isEmpty());

    // Puts back the value the dialog had read, so the stored row matches again and the same input
    // goes through on the second press.
    exec(u"UPDATE T_KARIBARAI SET MEIMOKU = NULL WHERE KARI_ID = '%1'"_s.arg(key(1)));
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u","_s).toStdString();
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(logRows(), QStringList{key(1) + u"|編集|隊員1　"_s});
}

TEST_F(Karibarai, SettledAdvanceIsLookedAtNotSavedOrDeleted)
{
    {
        auto d = dialog(key(3));
        EXPECT_FALSE(d->BB_COMMIT->isEnabled());
        EXPECT_EQ(d->L_SEISAN_FLG->text(), TDM_db_kyuyo::Settled);
        set("BIKOU", u"変更"_s);
        // Yes finds nothing it may save: the dialog closes without saving.
        Msg::Script s;
        // Closing asks about saving even though the commit button is disabled. The answer must be
        // in the script before close() is called.
        s.answer(Msg::Yes);
        d->close();
        EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(d->CommitFlg());
    }
    EXPECT_TRUE(committed(u"SELECT BIKOU FROM T_KARIBARAI WHERE KARI_ID = '%1'"_s.arg(key(3))).isNull());

    // The search leaves the settlement row alone, so guard 0001's settled advances are listed as
    // well and a3 can be selected.
    TF_karibarai &w = openList([](TF_karibarai_sql &c) { c.SetUsed(TF_karibarai_sql::SyainRow, true);
                                                         c.row(TF_karibarai_sql::SyainRow).edit->setText(u"0001"_s); });
    ASSERT_TRUE(w.list().locate(u"KARI_ID"_s, key(3)));
    Msg::Script s;
    w.A_DELETE->trigger();
    // The single text shows that the refusal comes before the delete question: a settled advance
    // is never asked about.
    EXPECT_EQ(texts(s), QStringList{TF_karibarai::settledText()});
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KARIBARAI WHERE KARI_ID = '%1'"_s.arg(key(3))).toInt(), 1);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(Karibarai, DeleteAsksLogsTheBareNameAndRefusesAnAdvanceSettledMeanwhile)
{
    TF_karibarai &w = openList();
    ASSERT_TRUE(w.list().locate(u"KARI_ID"_s, key(8)));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{TF_karibarai::deleteQuestionText()});
    }
    // The row is gone from the database as well as from the open list, with no new search by the
    // test.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KARIBARAI WHERE KARI_ID = '%1'"_s.arg(key(8))).toInt(), 0);
    EXPECT_FALSE(numbers().contains(8));
    EXPECT_EQ(logRows(), QStringList{key(8) + u"|削除|隊員3"_s});

    // Another workstation's statement settles an advance the list shows as open.
    ASSERT_TRUE(w.list().locate(u"KARI_ID"_s, key(7)));
    // The list still holds the old state, so its own check lets the advance through and the
    // question appears. The delete itself then fails, which gives the two messages in this order.
    exec(u"UPDATE T_KARIBARAI SET SEISAN_FLG = '清算済', KYUYO_ID = '0000000001' WHERE KARI_ID = '%1'"_s.arg(key(7)));
    Msg::Script s;
    s.answer(Msg::Yes);
    w.A_DELETE->trigger();
    EXPECT_EQ(texts(s), (QStringList{TF_karibarai::deleteQuestionText(), ListWindow::deleteErrorText()}));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KARIBARAI WHERE KARI_ID = '%1'"_s.arg(key(7))).toInt(), 1);
    EXPECT_TRUE(numbers().contains(7));
    // Still the one row from the first delete; a failed delete logs nothing.
    EXPECT_EQ(logRows().size(), 1);
}

TEST_F(Karibarai, SearchRows)
{
    TF_karibarai &w = openList();
    // With no row ticked every advance is listed, including a10, whose guard is not registered.
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(w.A_INSERT->isEnabled());
    EXPECT_TRUE(w.A_EXCEL->isEnabled());
    EXPECT_TRUE(w.L_KIKAN->text().isEmpty());
    using R = TF_karibarai_sql;
    // The cases build on each other: a condition stays as the previous case left it until a case
    // changes it. Reordering or removing one changes the meaning of those after it.
    struct Case {
        const char *name;
        std::function<void(TF_karibarai_sql &)> set;
        QList<int> expected;
    } cases[] = {
        {"no settlement choice: open", [](R &c) { c.SetUsed(R::SeisanRow, true); }, {1, 2, 6, 7, 8, 10}},
        {"未清算", [](R &c) { c.row(R::SeisanRow).choice->setCurrentText(u"未清算"_s); }, {1, 2, 6, 7, 8, 10}},
        {"清算済", [](R &c) { c.row(R::SeisanRow).choice->setCurrentText(u"清算済"_s); }, {3, 4, 5, 9}},
        {"pay month 2011/1", [](R &c) {
             // Year and month are matched on their own, not through the pay day: a5 has pay month
             // 2011/1 but no pay day, and is still found.
             c.SetUsed(R::SeisanRow, false);
             c.SetUsed(R::PayMonthRow, true);
             c.E_Y->setValue(2011);
             c.E_M->setValue(1);
         }, {3, 5, 9}},
        {"no affiliation", [](R &c) {
             // A ticked row without a code asks for advances that have no affiliation, which is
             // a10 alone. In the next case A2 finds a2 and a7, by the advance's affiliation and
             // not the guard's.
             c.SetUsed(R::PayMonthRow, false);
             c.SetUsed(R::SyozokuRow, true);
         }, {10}},
        {"an affiliation", [](R &c) { c.row(R::SyozokuRow).edit->setText(u"A2"_s); }, {2, 7}},
        {"an unknown affiliation", [](R &c) { c.row(R::SyozokuRow).edit->setText(u"ZZ"_s); }, {}},
        {"another affiliation", [](R &c) { c.row(R::SyozokuRow).op->setCurrentText(u"でない"_s); }, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a guard", [](R &c) {
             // The case before this one reused the code ZZ with でない and got a1 to a9: a10 has no
             // affiliation and is not counted as differing from ZZ.
             c.SetUsed(R::SyozokuRow, false);
             c.SetUsed(R::SyainRow, true);
             c.row(R::SyainRow).edit->setText(u"0003"_s);
         }, {8, 9}},
        {"January", [](R &c) {
             c.SetUsed(R::SyainRow, false);
             c.SetUsed(R::DateRow, true);
             // Compared with the advance date, both ends given: a1, a6, a7, a8 and a10 lie in
             // January, a2 falls on 02/05 and the settled ones in December.
             c.row(R::DateRow).edit->setText(u"2011/01/01"_s);
             c.row(R::DateRow).edit2->setText(u"2011/01/31"_s);
         }, {1, 6, 7, 8, 10}},
        {"statement number", [](R &c) {
             c.SetUsed(R::DateRow, false);
             c.SetUsed(R::KyuyoNoRow, true);
             c.row(R::KyuyoNoRow).edit->setText(u"N1"_s);
         }, {9}},
        {"pay day", [](R &c) {
             c.SetUsed(R::KyuyoNoRow, false);
             c.SetUsed(R::PayDayRow, true);
             c.row(R::PayDayRow).edit->setText(u"2011/01/31"_s);
         }, {3}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(search(k.set).isEmpty());
        EXPECT_EQ(numbers(), k.expected);
    }
    // The label shows the dates while the date row is used.
    search([](R &c) {
        // The date row was last filled in the January case. Its texts survived being switched off
        // and now appear in the label.
        c.SetUsed(R::PayDayRow, false);
        c.SetUsed(R::DateRow, true);
    });
    EXPECT_EQ(w.L_KIKAN->text(), u"【2011/01/01～2011/01/31】"_s);
    // A date that is no date: refused, the list stays as it was.
    EXPECT_EQ(search([](R &c) { c.row(R::DateRow).edit2->setText(u"2011/13/01"_s); }),
              QStringList{ConditionDialog::dateErrorText()});
    EXPECT_EQ(numbers(), (QList<int>{1, 6, 7, 8, 10}));
}

TEST_F(Karibarai, TitleClicksSortDescendingThenAscendingAndTheCloseBoxAsks)
{
    TF_karibarai &w = openList([](TF_karibarai_sql &c) {
        c.SetUsed(TF_karibarai_sql::SyainRow, true);
        c.row(TF_karibarai_sql::SyainRow).edit->setText(u"0001"_s);
    });
    // An empty amount counts as the lowest: a6 comes last in the descending order and first in the
    // ascending one.
    w.TitleBtnClick(u"KINGAKU"_s);
    EXPECT_EQ(listed(w.list(), "KARI_ID"), (QStringList{key(5), key(4), key(3), key(2), key(1), key(6)}));
    w.TitleBtnClick(u"KINGAKU"_s);
    EXPECT_EQ(listed(w.list(), "KARI_ID"), (QStringList{key(6), key(1), key(2), key(3), key(4), key(5)}));
    // 1000 + 2000 + 4000 + 8000 + 16000; the empty amount of a6 adds nothing.
    EXPECT_EQ(w.E_SUM_KINGAKU->text(), u"31,000"_s);

    // An advance only looked at: the question, No closes without another.
    auto d = dialog(key(1));
    Msg::Script s;
    s.answer(Msg::No);
    d->close();
    EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
    EXPECT_FALSE(d->isVisible());
}

TEST_F(Karibarai, BalancesAtTheCutOff)
{
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *c = qobject_cast<TF_karibarai_zandaka_sql *>(d);
        c->E_S_DATE->setText(u"2011/01/31"_s);
        c->A_COMMIT->trigger();
        return c->result();
    });
    // A local window, so it is destroyed at the end of the test body, before TearDown releases the
    // data module.
    TF_karibarai_zandaka w;
    showActive(&w);
    ASSERT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
    const ds::ClientDataSet &z = kyuyo->CDS_KARIBARAI_ZANDAKA;
    // Finds a balance by its guard key and joins its columns. A guard without a row gives question
    // marks, which keeps it apart from the unregistered guard, whose row exists with blank names.
    auto row = [&z](const QString &id) {
        const int pos = listed(z, "SYAIN_ID").indexOf(id);
        QStringList out;
        for (const char *f : {"SYAIN_CD", "SYAIN_NAME", "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME", "KARI_SU", "KINGAKU"})
            out << (pos < 0 ? u"?"_s : z.valueAt(pos, z.fieldByName(QLatin1String(f))).toString());
        return out.join(u'|');
    };
    // Guard 1: a1, a2 (after the cut-off), a4 (paid after it) and a6 (no amount).
    EXPECT_EQ(row(guard(1)), u"0001|隊員1|"_s + A2 + u"|A2|B-Office|4|11000"_s);
    EXPECT_EQ(row(guard(2)), u"0002|隊員2|"_s + A2 + u"|A2|A-Office|1|500"_s);
    EXPECT_EQ(row(guard(3)), u"0003|隊員3|"_s + A1 + u"|A1|B-Office|1|300"_s);
    // The unregistered guard keeps a row of its own, with blank code, name and affiliation, so its
    // 700 is not lost from the total.
    EXPECT_EQ(row(Missing), u"|||||1|700"_s);
    EXPECT_EQ(z.visibleRowCount(), 4);
    EXPECT_EQ(w.L_KIKAN->text(), u"【2011/01/31】"_s);
    // 11000 + 500 + 300 + 700. A total that differs while the rows above agree points to the sum
    // box, not the query.
    EXPECT_EQ(w.E_SUM_KINGAKU->text(), u"12,500"_s);
    EXPECT_TRUE(w.A_LOAD->isEnabled());

    // A cut-off that is no date: refused, no query.
    Msg::Script bad;
    bad.dialog([](QDialog *d) {
        auto *c = qobject_cast<TF_karibarai_zandaka_sql *>(d);
        c->E_S_DATE->setText(u"2011/13/31"_s);
        c->A_COMMIT->trigger();
        // Read before reject(), which sets the result to Rejected itself, so the value handed back
        // is the one the commit left.
        const int r = c->result();
        c->reject();
        return r;
    });
    w.A_SQLExecute();
    QStringList shown;
    for (const Msg::Record &r : bad.records)
        if (r.kind == Msg::Record::Message) shown << r.text;
    EXPECT_EQ(shown, QStringList{ConditionDialog::dateErrorText()});
    EXPECT_EQ(z.visibleRowCount(), 4);
}

TEST_F(Karibarai, BreakdownOpensTheAdvanceListBesideTheBalancesAndRequeriesIt)
{
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *c = qobject_cast<TF_karibarai_zandaka_sql *>(d);
        c->E_S_DATE->setText(u"2011/01/31"_s);
        c->A_COMMIT->trigger();
        return c->result();
    });
    showActive(main.get());
    main->A(u"A_KARIBARAI_ZANDAKA"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
    auto *balances = qobject_cast<TF_karibarai_zandaka *>(F_karibarai_zandaka.data());
    ASSERT_TRUE(balances);
    ASSERT_TRUE(balances->list().locate(u"SYAIN_ID"_s, guard(3)));
    balances->A_LOAD->trigger();
    auto *advanceList = qobject_cast<TF_karibarai *>(F_karibarai.data());
    ASSERT_TRUE(advanceList);
    // The flag is down again once the breakdown is done.
    EXPECT_FALSE(balances->BreakdownFlg);
    auto *sub = qobject_cast<QMdiSubWindow *>(advanceList->parentWidget());
    ASSERT_TRUE(sub);
    // Not maximized, so the balances remain visible next to the advance list.
    EXPECT_FALSE(sub->isMaximized());
    TF_karibarai_sql *c = advanceList->Sql();
    EXPECT_TRUE(c->isUsed(TF_karibarai_sql::SyainRow));
    EXPECT_TRUE(c->isUsed(TF_karibarai_sql::DateRow));
    EXPECT_EQ(c->row(TF_karibarai_sql::SyainRow).edit->text(), u"0003"_s);
    // The two texts are joined without a separator. The range runs from 2000/01/01 to the cut-off
    // of the balances.
    EXPECT_EQ(c->row(TF_karibarai_sql::DateRow).edit->text() + c->row(TF_karibarai_sql::DateRow).edit2->text(),
              u"2000/01/012011/01/31"_s);
    // The breakdown sets no settlement condition: a9, paid before the cut-off and absent from the
    // balance of 300, is listed beside a8.
    EXPECT_EQ(numbers(), (QList<int>{8, 9}));
    EXPECT_TRUE(advanceList->A_EXCEL->isEnabled());
    EXPECT_TRUE(advanceList->A_INSERT->isEnabled());
    EXPECT_TRUE(advanceList->A_PRINT->isEnabled());
    // The conditions were not offered by themselves.
    Later::runPending();
    EXPECT_EQ(s.unexpectedCount(), 0);

    // A second breakdown re-queries the open list; the open advance after
    // the cut-off stays out while the date row is on.
    ASSERT_TRUE(balances->list().locate(u"SYAIN_ID"_s, guard(1)));
    balances->A_LOAD->trigger();
    // The same window is used again; no second advance list is opened.
    EXPECT_EQ(F_karibarai.data(), advanceList);
    EXPECT_EQ(numbers(), (QList<int>{1, 3, 4, 5, 6}));
}

}

// The total box below the list shows every total whole, widened to it: two
// advances of -5,000,000,000 read -10,000,000,000; "###" is only a held
// line's (one stored past the range by an older version).
TEST_F(Karibarai, TheTotalBoxShowsEveryTotalWholeAndHeldOnlyForAHeldLine)
{
    struct Case {
        double first, second;
        bool olderFirst;   // the first stored past the range by an older version
        const char *total;
    };
    const Case cases[] = {
        {-5000000000.0, -5000000000.0, false, "-10,000,000,000"},
        {9999999999.0, 1035477518.0, false, "11,035,477,517"},
        {100000000000.0, 500.0, true, "###"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        // Removes the advances from SetUp and from the previous case, so the total is made of
        // exactly the two rows inserted below.
        exec(u"DELETE FROM T_KARIBARAI"_s);
        // The out-of-range amount goes in as 0 first and is set afterwards by the older-version
        // statement. In the second case 9,999,999,999 + 1,035,477,518 gives 11,035,477,517, a
        // total longer than either line.
        for (const auto &[n, amount] : {std::pair{91, c.olderFirst ? 0.0 : c.first}, std::pair{92, c.second}})
            exec(u"INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, SYOZOKU_ID, KINGAKU, MEIMOKU)"
                 " VALUES (:K, '2011-01-10', :G, :A, :KIN, '生活費')"_s,
                 {{u"K"_s, key(n)}, {u"G"_s, guard(1)}, {u"A"_s, A1}, {u"KIN"_s, amount}});
        if (c.olderFirst)
            execAsOlderVersion(u"UPDATE T_KARIBARAI SET KINGAKU = :KIN WHERE KARI_ID = :K"_s,
                               {{u"KIN"_s, c.first}, {u"K"_s, key(91)}});
        TF_karibarai &w = openList();
        const QString total = QString::fromUtf8(c.total);
        EXPECT_EQ(w.E_SUM_KINGAKU->text(), total);
        // Comparing the text alone would miss a total that is cut off on screen, so the width it
        // needs is checked against the box.
        EXPECT_LE(NumberFit::widthFor(w.E_SUM_KINGAKU, total), w.E_SUM_KINGAKU->width());
        // Closes this list before the next case empties the table; openList() would otherwise
        // build the new window while the old one still existed.
        listWindow.reset();
    }
}
