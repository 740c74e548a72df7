// The pay statement search: its conditions and their predicates, the empty
// start, new and edit through the statement editor, delete, lock and unlock
// under the company's pay data lock, and its opening from the main window.
#include "BulkFixture.h"

#include "payroll/TF_kyuyo_insert.h"
#include "payroll/TF_kyuyo_search.h"
#include "payroll/TF_kyuyo_search_sql.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>

namespace {

using R = TF_kyuyo_search_sql;

// BulkFixture's statements 908 (G08, paid 02/10), 909 (G09, issued), 910
// (G10, locked) and 911 (G01, February, paid 03/25), 912 (G01, no number),
// 913 (G04, no affiliation, December 2010).
class KyuyoSearch : public BulkFixture {
protected:
    KyuyoSearch() : BulkFixture(u"kyuyosearch"_s) {}

    // The three extra statements go on top of what the base set-up makes, so it runs first.
    // Together with 908 to 910 they give the six rows that the expected lists below are built
    // from.
    void SetUp() override
    {
        BulkFixture::SetUp();
        statement(911, 1, {.from = at(2011, 2, 1), .to = at(2011, 2, 28), .payDay = at(2011, 3, 25), .m = 2});
        statement(912, 1, {.numbered = false});
        statement(913, 4, {.from = at(2010, 12, 1), .to = at(2010, 12, 31), .payDay = at(2011, 1, 25), .syozoku = QVariant(),
                           .y = 2010, .m = 12});
    }
    // The window is destroyed before the base tears down. Left to the member's own destructor, it
    // would outlive what BulkFixture takes away.
    void TearDown() override
    {
        search.reset();
        BulkFixture::TearDown();
    }
    // Opens the window and answers its first condition dialog: set may change the conditions, and
    // confirm = false cancels the dialog instead of searching.
    TF_kyuyo_search &openSearch(const std::function<void(R &)> &set = {}, bool confirm = true)
    {
        return showSearched<TF_kyuyo_search, R>(search, set, confirm);
    }
    // A search with one row ticked (the others cleared) as set().
    QStringList found(int row, const std::function<void(const ConditionDialog::Row &)> &set)
    {
        Msg::Script s;
        // The handler must be queued before A_SQLExecute opens the dialog. Every row's tick is set
        // anew, since the same window serves all cases and a tick left from the case before would
        // narrow the next result.
        s.dialog([row, set](QDialog *d) {
            auto *c = qobject_cast<R *>(d);
            for (int i = 0; i < c->rowCount(); ++i) c->SetUsed(i, i == row);
            set(c->row(row));
            c->A_COMMIT->trigger();
            return c->result();
        });
        search->A_SQLExecute();
        // Cases that find nothing pass here too, so an empty result must come without a message.
        EXPECT_TRUE(messages(s).isEmpty());
        return numbers();
    }
    // The keys in the order of the list, so a comparison checks the sort as well as the hits.
    QStringList numbers() { return keys(column(kyuyo->CDS_KYUYO_SEARCH, "KYUYO_ID")); }
    // Keeps the last three characters of each key, so the key of statement 912 becomes "912".
    static QStringList keys(const QStringList &ids)
    {
        QStringList out;
        for (const QString &id : ids) out << id.right(3);
        return out;
    }

    std::unique_ptr<TF_kyuyo_search> search;
};

TEST_F(KyuyoSearch, CancelledFirstSearchLeavesTheListEmpty)
{
    TF_kyuyo_search &w = openSearch({}, false);
    // Cancelling the conditions leaves the dataset unopened, which is different from a search that
    // found no rows; the actions that work on the list stay off with it.
    EXPECT_FALSE(kyuyo->CDS_KYUYO_SEARCH.isActive());
    for (QAction *a : {w.A_INSERT, w.A_LOAD, w.A_DELETE, w.A_EXCEL, w.A_PRINT}) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(w.L_TITLE->text(), u"【給与検索】"_s);
    // The pay-day range starts as the working date's month.
    const ConditionDialog::Row &pay = w.Sql()->row(R::PayDayRow);
    const QDate today = TF_kyuyo_sql::workingDate();
    EXPECT_EQ(pay.edit->text(), DateText::format(QDate(today.year(), today.month(), 1)));
    EXPECT_EQ(pay.edit2->text(), DateText::format(QDate(today.year(), today.month(), today.daysInMonth())));
    // A fixed date checks the month's end apart from the working date: 2011/01/20 must give
    // 2011/01/31.
    EXPECT_EQ(R(QDate(2011, 1, 20)).row(R::PayDayRow).edit2->text(), u"2011/01/31"_s);
}

TEST_F(KyuyoSearch, ConditionsFindTheirStatements)
{
    TF_kyuyo_search &w = openSearch();
    // Every statement of every month, by guard code and pay day.
    EXPECT_EQ(numbers(), (QStringList{u"912"_s, u"911"_s, u"913"_s, u"908"_s, u"909"_s, u"910"_s}));
    EXPECT_EQ(w.SB_COUNT->text(), u"6 件"_s);
    EXPECT_TRUE(w.A_INSERT->isEnabled() && w.A_EXCEL->isEnabled() && w.A_PRINT->isEnabled());
    EXPECT_EQ(w.E_SUMS.at(3)->text(), u"6,000"_s);

    const QStringList all{u"912"_s, u"911"_s, u"913"_s, u"908"_s, u"909"_s, u"910"_s};
    // Fills whichever input the row has, a text box or a choice, and then the operator. "である" asks
    // for equality and "でない" for its opposite.
    const auto text = [](const char *value, const char *op = "である") {
        return [value, op](const ConditionDialog::Row &r) {
            if (r.edit) r.edit->setText(QString::fromUtf8(value));
            if (r.choice) r.choice->setCurrentText(QString::fromUtf8(value));
            r.op->setCurrentText(QString::fromUtf8(op));
        };
    };
    // Sets both ends of the range and leaves the row's operator alone.
    const auto range = [](const char *from, const char *to) {
        return [from, to](const ConditionDialog::Row &r) {
            r.edit->setText(QString::fromUtf8(from));
            r.edit2->setText(QString::fromUtf8(to));
        };
    };
    // An empty value with "である" finds the rows that have none, and with "でない" those that have one.
    // A named value with "でない" leaves out rows without a value: 912 is missing from "not number
    // 909", and 913 from "not affiliation A1". A code that does not exist finds nothing, and its
    // negation finds everything. A reversed range is not swapped round; it finds nothing.
    struct Case {
        const char *name;
        int row;
        std::function<void(const ConditionDialog::Row &)> set;
        QStringList expected;
    } cases[] = {
        {"no number", R::NumberRow, text(""), {u"912"_s}},
        {"a number", R::NumberRow, text("", "でない"), {u"911"_s, u"913"_s, u"908"_s, u"909"_s, u"910"_s}},
        {"number 909", R::NumberRow, text("909"), {u"909"_s}},
        {"not number 909", R::NumberRow, text("909", "でない"), {u"911"_s, u"913"_s, u"908"_s, u"910"_s}},
        {"guard G01", R::GuardRow, text("G01"), {u"912"_s, u"911"_s}},
        {"unknown guard", R::GuardRow, text("ZZ"), {}},
        {"not an unknown guard", R::GuardRow, text("ZZ", "でない"), all},
        {"no affiliation", R::SyozokuRow, text(""), {u"913"_s}},
        {"not affiliation A1", R::SyozokuRow, text("A1", "でない"), {}},
        {"base pay", R::KihonHouRow, text("月給"), {}},
        {"weekly", R::ShikyuKubunRow, text("週払い"), {}},
        {"not weekly", R::ShikyuKubunRow, text("週払い", "でない"), all},
        {"part-time", R::KoyoKubunRow, text("パート"), {u"912"_s, u"911"_s}},
        {"paid in February", R::PayDayRow, range("2011/02/01", "2011/02/28"), {u"912"_s, u"908"_s, u"909"_s, u"910"_s}},
        {"reversed range", R::PayDayRow, range("2011/02/28", "2011/02/01"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found(c.row, c.set), c.expected);
    }

    // Every row ticked: the predicates in the order 所属, 基本計算, 支給区分,
    // 雇用区分, 給与No, 隊員, 給与支給日.
    const SqlConditions c = [&w] {
        R &d = *w.Sql();
        for (int i = 0; i < d.rowCount(); ++i) d.SetUsed(i, true);
        d.row(R::NumberRow).edit->setText(u"1"_s);
        d.row(R::GuardRow).edit->setText(u"G01"_s);
        d.row(R::SyozokuRow).edit->setText(u"A1"_s);
        return d.Conditions();
    }();
    QStringList columns;
    // The first word of a predicate is its column, so this compares the columns and their order
    // but not the operators or values.
    for (const QString &t : c.terms) columns << t.section(u' ', 0, 0);
    EXPECT_EQ(columns, (QStringList{u"K.SYOZOKU_ID"_s, u"K.KIHON_HOU"_s, u"S.SHIKYU_KUBUN"_s, u"S.KOYO_KUBUN"_s,
                                    u"K.KYUYO_NO"_s, u"K.SYAIN_ID"_s, u"K.HAKKO_DATE"_s}));
}

TEST_F(KyuyoSearch, DeleteLockAndUnlockUnderTheCompanyLock)
{
    companyLock(true);
    TF_kyuyo_search &w = openSearch();
    ds::ClientDataSet &l = kyuyo->CDS_KYUYO_SEARCH;
    // Returns the colours of a statement's name cell. recNo() counts from 1 and cellColors from 0.
    // The locate also moves the list's current row, and the delete at the end of this test relies
    // on that.
    const auto colours = [&w, &l](const QString &id) {
        GridCellColors c;
        EXPECT_TRUE(l.locate(u"KYUYO_ID"_s, id));
        w.declaration().cellColors(l, l.recNo() - 1, u"SYAIN_NAME"_s, false, c);
        return c;
    };
    EXPECT_EQ(colours(key(910)).background, MainLink::settings().Color(&MainSettings::LockColor));
    EXPECT_TRUE(w.A_LOCK_ON->isEnabled() && w.A_LOCK_OFF->isEnabled());
    {
        Msg::Script s;
        ASSERT_TRUE(l.locate(u"KYUYO_ID"_s, key(910)));
        // The refusal is the one message: a locked statement is turned away before the delete
        // question is asked.
        w.A_DELETE->trigger();
        EXPECT_EQ(messages(s), QStringList{u"この給与はロックされています。\nロックを解除しないと削除できません。"_s});
    }
    // Locking marks the chosen statement's guard and period.
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        ASSERT_TRUE(l.locate(u"KYUYO_ID"_s, key(908)));
        w.A_LOCK_ON->trigger();
        EXPECT_EQ(messages(s), QStringList{TF_kyuyo::lockQuestionText()});
    }
    EXPECT_EQ(committed(u"SELECT K_SUMI_FLG FROM T_KANSEI_MEISAI WHERE MEISAI_ID = 'M0805'"_s).toString(), u"1"_s);
    // The list is still on 908 after locking, with the new flag showing. The unlock below acts on
    // that row without locating it again.
    EXPECT_EQ(l.fieldByName(u"KYUYO_ID"_s).asString(), key(908));
    EXPECT_EQ(l.fieldByName(u"LOCK_FLG"_s).asString(), u"1"_s);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_LOCK_OFF->trigger();
        EXPECT_EQ(messages(s), QStringList{TF_kyuyo::unlockQuestionText()});
    }
    // Unlocking clears the mark to null, not to "0".
    EXPECT_TRUE(committed(u"SELECT K_SUMI_FLG FROM T_KANSEI_MEISAI WHERE MEISAI_ID = 'M0805'"_s).isNull());
    // Unlocking needs its right.
    main->K_LOCK_OFF = false;
    // Changing the right does not by itself change the actions; RecordCountCheck works out their
    // state again.
    w.RecordCountCheck();
    EXPECT_TRUE(w.A_LOCK_ON->isEnabled());
    EXPECT_FALSE(w.A_LOCK_OFF->isEnabled());
    // The right is given back, so that both actions being off below comes from the company lock
    // alone.
    main->K_LOCK_OFF = true;

    // With the company lock off a locked statement is deleted and not drawn locked.
    companyLock(false);
    w.RecordCountCheck();
    EXPECT_FALSE(w.A_LOCK_ON->isEnabled() || w.A_LOCK_OFF->isEnabled());
    // This call also makes 910 the current row, which is the one A_DELETE removes next.
    EXPECT_FALSE(colours(key(910)).background.isValid());
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETE->trigger();
        EXPECT_EQ(messages(s), QStringList{TF_kyuyo::deleteQuestionText()});
    }
    EXPECT_EQ(numbers(), (QStringList{u"912"_s, u"911"_s, u"913"_s, u"908"_s, u"909"_s}));
    EXPECT_TRUE(committed(u"SELECT KYUYO_ID FROM T_KYUYO WHERE KYUYO_ID = '%1'"_s.arg(key(910))).isNull());
}

TEST_F(KyuyoSearch, NewAndEditOpenTheStatementEditor)
{
    main->SampleFlg = true;
    TF_kyuyo_search &w = openSearch();
    QStringList seen;
    // Registers an editor that opens no window and notes four texts for each call: new or edit,
    // the guard, the statement and the month. Four entries in all therefore mean one call.
    payroll::setStatementEditor([this, &seen](bool isNew, QWidget *) {
        ds::ClientDataSet &k = kyuyo->CDS_KYUYO;
        seen << (isNew ? u"新規"_s : u"修正"_s) << k.fieldByName(u"SYAIN_ID"_s).asString()
             << k.fieldByName(u"KYUYO_ID"_s).asString() << QString::number(k.fieldByName(u"KYUYO_M"_s).asInteger());
    });
    ASSERT_TRUE(kyuyo->CDS_KYUYO_SEARCH.locate(u"KYUYO_ID"_s, key(911)));
    w.A_LOAD->trigger();
    EXPECT_EQ(seen, (QStringList{u"修正"_s, guard(1), key(911), u"2"_s}));
    EXPECT_EQ(kyuyo->CDS_KYUYO_SEARCH.fieldByName(u"KYUYO_ID"_s).asString(), key(911));

    // Emptied so that the size check below counts the call for the new statement alone.
    seen.clear();
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *n = qobject_cast<TF_kyuyo_insert *>(d);
            // The working date's year and month.
            EXPECT_EQ(n->E_Y->value(), 2011);
            EXPECT_EQ(n->E_M->value(), 1);
            n->E_SYAIN_CD->setText(u"G02"_s);
            n->A_COMMIT->trigger();
            return n->result();
        });
        w.A_INSERT->trigger();
        EXPECT_TRUE(messages(s).isEmpty());
    }
    // Ends the test here if the editor was not called, since the at() calls below need all four
    // entries.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(0), u"新規"_s);
    EXPECT_EQ(seen.at(1), guard(2));
    EXPECT_EQ(seen.at(3), u"1"_s);
}

TEST_F(KyuyoSearch, TheSearchActionOpensTheWindowOnce)
{
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *c = qobject_cast<R *>(d);
        // Turns away a dialog other than the search conditions instead of using a null pointer.
        if (!c) return int(QDialog::Rejected);
        c->A_COMMIT->trigger();
        return d->result();
    });
    showActive(main.get());
    main->A(u"A_KYUYO_SEARCH"_s)->trigger();
    auto *w = qobject_cast<TF_kyuyo_search *>(F_kyuyo_search.data());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Conditions()->parent(), w);
    // The list may fill after the trigger has returned, so the event loop runs until all six rows
    // are there, for at most three seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return numbers().size() == 6; }, 3000));
    main->A(u"A_KYUYO_SEARCH"_s)->trigger();
    // The second trigger must bring back the same window object, not make another.
    EXPECT_EQ(F_kyuyo_search.data(), w);
}

}
