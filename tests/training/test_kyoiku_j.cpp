// The training record list and its condition dialog.
#include "TrainingFixture.h"

#include "control/TDM_db_kansei.h"
#include "control/TF_d_kansei.h"
#include "training/TF_kyoiku_j.h"
#include "training/TF_kyoiku_j_sql.h"
#include "training/TF_kyoiku_j_sub.h"
#include "ui/Later.h"
#include "ui/TF_preview_vb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the record list. SetUp stores five records, fixes the program's day at 2011-01-20
// and shows the main window. The cases reach the list through open(), which triggers the main
// window's action and answers the condition dialog, and then compare what listed() holds, by way
// of ids(), with the small numbers given to addRecord().
class RecordList : public TrainingFixture {
protected:
    RecordList() : TrainingFixture(u"training-record-list"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        // Built on dm, so it comes after the base SetUp and goes before the base TearDown.
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        // date, name, kind, category, work category, place, year, half
        addRecord(1, "2011-01-10", u"救命講習"_s, u"現任教育"_s, 0, {}, u"本社"_s, 2010, 2);
        // The null name here and the empty name of record 4 must be found by the same empty-name
        // condition. Record 3 has a null half, which the blank-half case has to list.
        addRecord(2, "2011-01-05", {}, u"現任教育"_s, 0, K(1), u"本社"_s, 2010, 1);
        addRecord(3, "2011-01-05", u"施設研修"_s, u"現任教育"_s, 1, K(2), u"現場B"_s, 2010, {});
        addRecord(4, "2011-04-05", u""_s, u"現任教育"_s, 0, {}, u"本社"_s, 2011, 1);
        addRecord(5, "2011-01-05", u"交通研修"_s, u"現任教育"_s, 1, K(2), u"現場A"_s, 2010, 2);
        // The fixed day decides what the cases expect: the dialog's range 2011/01/01 to
        // 2011/01/31, and 2011-01-20 as the date of a new record.
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
        showActive(main.get());
    }
    void TearDown() override
    {
        // The windows go before the data module is reset. Deleting a null pointer does nothing, so
        // a case that left one of them unopened passes through here as well.
        delete F_kyoiku_j.data();
        if (QWidget *d = F_d_kansei.data()) delete d;
        // Deletions put off with deleteLater wait for an event loop. Sending them now ends those
        // objects while kansei and the base fixture's modules still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kansei.reset();
        TrainingFixture::TearDown();
    }
    // Stores a record by SQL, past the editor and its checks. The id goes through R(), so 1 is
    // stored as '0000000101'. Name, work category and half are variants so that {} can store a
    // null, which is not the same as an empty string.
    void addRecord(int id, const char *date, const QVariant &name, const QString &kind, int kubun,
                   const QVariant &work, const QString &place, int year, const QVariant &half)
    {
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_DATE, JISSHI_NAME, SHINNIN, KUBUN_ID, G_SYOZOKU_ID,"
               " JISSHI_BASYO, NENDO, HANKI) VALUES (:I, :D, :N, :S, :K, :G, :B, :Y, :H)"_s,
             {{u"I"_s, R(id)}, {u"D"_s, QDate::fromString(QString::fromLatin1(date), Qt::ISODate)}, {u"N"_s, name},
              {u"S"_s, kind}, {u"K"_s, kubun}, {u"G"_s, work}, {u"B"_s, place}, {u"Y"_s, year}, {u"H"_s, half}});
    }
    // The list opened by the main window's action, the dialog answered by answer.
    TF_kyoiku_j *open(const std::function<void(TF_kyoiku_j_sql *)> &answer)
    {
        // The script stays in scope until the function returns, so it covers a dialog that comes
        // up during the trigger as well as one that comes up in the wait below.
        Msg::Script s;
        s.dialog([answer](QDialog *d) {
            // A dialog of another class is left as it is and just hands back its result. For the
            // condition dialog the result is read after answer has acted on it.
            if (auto *c = qobject_cast<TF_kyoiku_j_sql *>(d)) answer(c);
            return d->result();
        });
        main->A(u"A_KYOIKU_J"_s)->trigger();
        auto *w = qobject_cast<TF_kyoiku_j *>(F_kyoiku_j.data());
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        // Either sign ends the wait: a search was made, or the list is open. Running out of the
        // 3000 ms marks the test as failed but still returns the window.
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->Searched() || w->list().isActive(); }, 3000));
        return w;
    }
    // Gives the rows in the order shown, turned back into the numbers used by addRecord(): key
    // '0000000103' gives 103 - 100 = "3". A closed dataset gives an empty list, the same as a
    // search without hits.
    static QStringList ids(ds::ClientDataSet &d)
    {
        QStringList out;
        if (!d.isActive()) return out;
        for (int r = 0; r < d.visibleRowCount(); ++r)
            out << QString::number(d.valueAt(r, d.fieldByName(u"JISSHI_ID"_s)).toInt() - 100);
        return out;
    }
    ds::ClientDataSet &listed() { return kyoiku->CDS_Q_KYOIKU_J; }
    // The key of a listed record (new records draw theirs from 1).
    static QString R(int n) { return K(n + 100); }
    std::unique_ptr<TDM_db_kansei> kansei;
};

// Each case ticks some rows; the records listed, in the list's order.
TEST_F(RecordList, ConditionsListTheirRecords)
{
    TF_kyoiku_j *w = open([](TF_kyoiku_j_sql *c) { c->A_COMMIT->trigger(); });
    ASSERT_TRUE(w);
    // The dialog object outlives its first answer. The cases below set conditions on it while it
    // is closed and run the search from the window.
    TF_kyoiku_j_sql *c = w->Sql();
    EXPECT_EQ(c->windowTitle(), u"教育実施抽出条件"_s);
    EXPECT_EQ(c->E_S_DATE->text(), u"2011/01/01"_s);
    EXPECT_EQ(c->E_E_DATE->text(), u"2011/01/31"_s);
    EXPECT_EQ(c->CB_KUBUN->currentText(), u"基本教育"_s);
    EXPECT_EQ(c->CB_HANKI->currentIndex(), -1);
    // Nothing ticked: every record by date, kind, category, work category and place.
    EXPECT_EQ(ids(listed()), (QStringList{"2", "5", "3", "1", "4"}));
    EXPECT_EQ(w->SB_COUNT->text(), u"5 件"_s);

    // One search: tick sets the conditions on a cleared dialog, and expected holds the record
    // numbers in list order.
    struct Case {
        const char *name;
        std::function<void(TF_kyoiku_j_sql *)> tick;
        QStringList expected;
    };
    using R = TF_kyoiku_j_sql;
    // The expected lists follow the sort order as well. Records 2, 5 and 3 share 2011-01-05; 2
    // leads with category 0, then 5 comes before 3 because 現場A sorts before 現場B. Record 1 is of
    // the 10th and record 4 of April. Inside this test R is the dialog class and hides the
    // fixture's key function.
    const QList<Case> cases{
        {"name contains empty", [](R *c) { c->SetUsed(R::RowName, true); c->E_JISSHI_NAME->clear(); }, {"2", "4"}},
        {"name is not empty",
         [](R *c) {
             // With the text left empty, "is not" turns the condition round: the null name of
             // record 2 and the empty name of record 4 both drop out.
             c->SetUsed(R::RowName, true);
             c->row(R::RowName).op->setCurrentText(ConditionOp::IsNot);
         },
         {"5", "3", "1"}},
        {"work category not an unknown code",
         [](R *c) {
             // No work category has the code ZZ, so "is not" holds for those that have one: 2, 5
             // and 3. Records 1 and 4 have a null there and are left out, not counted as
             // different.
             c->SetUsed(R::RowGSyozoku, true);
             c->E_G_SYOZOKU_CD->setText(u"ZZ"_s);
             c->row(R::RowGSyozoku).op->setCurrentText(ConditionOp::IsNot);
         },
         {"2", "5", "3"}},
        {"work category 2", [](R *c) { c->SetUsed(R::RowGSyozoku, true); c->E_G_SYOZOKU_CD->setText(u"2"_s); },
         {"5", "3"}},
        {"year 2010, blank half",
         [](R *c) {
             // Index 2 is the blank half and sets no limit on it: halves 1 and 2 and the null of
             // record 3 are listed. The year alone keeps out record 4, which is of 2011.
             c->SetUsed(R::RowPeriod, true);
             c->E_Y->setText(u"2010"_s);
             c->CB_HANKI->setCurrentIndex(2);
         },
         {"2", "5", "3", "1"}},
        {"year 2010, first half",
         [](R *c) {
             // Index 0 stands for the stored half 1. Of the year 2010 just record 2 has it, and
             // the null half of record 3 does not match.
             c->SetUsed(R::RowPeriod, true);
             c->E_Y->setText(u"2010"_s);
             c->CB_HANKI->setCurrentIndex(0);
         },
         {"2"}},
        {"category by its position", [](R *c) { c->SetUsed(R::RowKubun, true); c->CB_KUBUN->setCurrentIndex(1); },
         {"5", "3"}},
        {"date range", [](R *c) { c->SetDay(QDate(2011, 1, 5)); }, {"2", "5", "3"}},
        {"place contains", [](R *c) { c->SetUsed(R::RowBasyo, true); c->E_JISSHI_BASYO->setText(u"現場"_s); },
         {"5", "3"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Unticks the rows so that a case does not inherit the conditions of the one before. Texts
        // such as the year may stay behind, since an unticked row takes no part in the search.
        for (int i = 0; i < c->rowCount(); ++i) c->SetUsed(i, false);
        c->E_JISSHI_NAME->clear();
        // The operators go back to their first entry too, or an "is not" would carry over to the
        // next case that ticks the same row. Rows without an operator box have a null op.
        for (int i = 0; i < c->rowCount(); ++i)
            if (c->row(i).op) c->row(i).op->setCurrentIndex(0);
        k.tick(c);
        // Runs the search from the dialog's present settings without showing it, so no script is
        // needed here.
        w->A_EXECSQLExecute();
        EXPECT_EQ(ids(listed()), k.expected);
    }

    // Refusals keep the dialog open with the field focused.
    for (int i = 0; i < c->rowCount(); ++i) c->SetUsed(i, false);
    // Two faults at once: a ticked year without a number and a day that does not exist. The date
    // is checked first, so the year's message appears after the date has been corrected.
    c->SetUsed(TF_kyoiku_j_sql::RowPeriod, true);
    c->E_Y->clear();
    c->SetUsed(TF_kyoiku_j_sql::RowDate, true);
    c->E_S_DATE->setText(u"2011/02/30"_s);
    Msg::Script s;
    s.dialog([](QDialog *d) {
        if (auto *c = qobject_cast<TF_kyoiku_j_sql *>(d)) {
            c->A_COMMIT->trigger();
            c->E_S_DATE->setText(u"2011/01/05"_s);
            c->A_COMMIT->trigger();
            // The second refusal leaves the dialog open. Rejecting it here ends it without a
            // search.
            if (c->isVisible()) c->reject();
        }
        return d->result();
    });
    // One Ok for each of the two messages, used in the order they appear.
    s.answer(Msg::Ok).answer(Msg::Ok);
    w->A_SQLExecute();
    QStringList shown = texts(s);
    // The script records the dialog itself by its class name; taking that out leaves the message
    // texts.
    shown.removeAll(u"TF_kyoiku_j_sql"_s);
    EXPECT_EQ(shown, (QStringList{u"日付として認識できません。"_s, u"数値として認識できません。"_s}));
}

// A search from the daily control lists its day without the dialog; Excel
// and print wait for a confirmed search.
TEST_F(RecordList, OpenedFromTheDailyControlListsItsDay)
{
    // Two neighbouring days, so that a search reaching past the chosen day would list record 7 as
    // well.
    addRecord(6, "2024-05-10", u"朝礼教育"_s, u"現任教育"_s, 0, {}, u"本社"_s, 2024, 1);
    addRecord(7, "2024-05-11", u"翌日教育"_s, u"現任教育"_s, 0, {}, u"本社"_s, 2024, 1);
    main->A(u"A_D_KANSEI"_s)->trigger();
    TF_d_kansei *daily = TF_d_kansei::instance();
    ASSERT_TRUE(daily);
    // Being visible is not enough: the window's first-show work must be over before its date is
    // set.
    ASSERT_TRUE(QTest::qWaitFor([daily] { return daily->isVisible() && !daily->FirstShowFlg; }, 3000));
    ASSERT_TRUE(kansei->CDS_D_KANSEI.isActive());
    daily->A_ACTION_CONTROLExecute();
    EXPECT_TRUE(daily->A_KYOIKU_J->isEnabled());
    daily->E_DATE->setText(u"2024/05/10"_s);
    // Record 6 has no work category, so the case depends on the daily window standing on "all".
    ASSERT_EQ(daily->CB_G_SYOZOKU->currentText(), u"<すべて>"_s);
    // No answers are queued. The script is here to record whatever appears, and the count of 0
    // below shows that the condition dialog stayed away.
    Msg::Script s;
    daily->A_KYOIKU_JExecute();
    EXPECT_FALSE(daily->KyoikuJFlg);
    auto *w = qobject_cast<TF_kyoiku_j *>(F_kyoiku_j.data());
    ASSERT_TRUE(w);
    // The list fills on the window's activation; what it put off (the conditions) runs now.
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->list().isActive(); }, 3000));
    Later::runPending();
    EXPECT_EQ(s.records.size(), 0) << texts(s).join(u"|"_s).toStdString();
    EXPECT_EQ(ids(listed()), QStringList{"6"});
    EXPECT_FALSE(w->A_EXCEL->isEnabled());
    EXPECT_FALSE(w->A_PRINT->isEnabled());
    EXPECT_TRUE(w->A_LOAD->isEnabled());
}

// New, copy and edit through the editor: the saved record becomes current;
// a second editor is refused; the delete asks with the date and the name.
TEST_F(RecordList, EditorSavesBecomeCurrentAndDeleteAsks)
{
    TF_kyoiku_j *w = open([](TF_kyoiku_j_sql *c) { c->A_COMMIT->trigger(); });
    ASSERT_TRUE(w);
    listed().locate(u"JISSHI_ID"_s, R(3));
    // Makes a handler that plays the user in the editor: show it, type the name, commit. The name
    // is captured by value because the handler runs after this lambda has returned.
    const auto save = [this](const QString &name) {
        return [this, name](QDialog *d) {
            if (auto *e = qobject_cast<TF_kyoiku_j_sub *>(d)) {
                e->show();
                set(kyoiku->CDS_KYOIKU_J, "JISSHI_NAME", name);
                // A new record has no kind yet, and the commit would stop with a message. A copied
                // or loaded record keeps the kind it came with.
                if (kyoiku->CDS_KYOIKU_J.fieldByName(u"SHINNIN"_s).isNull())
                    set(kyoiku->CDS_KYOIKU_J, "SHINNIN", u"現任教育"_s);
                e->A_COMMITExecute();
            }
            return d->result();
        };
    };
    {
        Msg::Script s;
        s.dialog(save(u"新しい研修"_s));
        w->A_INSERT->trigger();
        EXPECT_EQ(texts(s), QStringList{u"TF_kyoiku_j_sub"_s});
    }
    EXPECT_EQ(listed().fieldByName(u"JISSHI_NAME"_s).asString(), u"新しい研修"_s);
    // The date is the program's fixed day. January 2011 still belongs to the year 2010, which the
    // next check confirms.
    EXPECT_EQ(listed().fieldByName(u"JISSHI_DATE"_s).asDateTime().date(), QDate(2011, 1, 20));
    EXPECT_EQ(listed().fieldByName(u"NENDO"_s).asInteger(), 2010);
    listed().locate(u"JISSHI_ID"_s, R(3));
    {
        Msg::Script s;
        s.dialog(save(u"複写した研修"_s));
        w->A_INS_COPY->trigger();
    }
    EXPECT_EQ(listed().fieldByName(u"JISSHI_NAME"_s).asString(), u"複写した研修"_s);
    // Category 1 comes from record 3, the row the copy was made from, while the key is a new one.
    EXPECT_EQ(listed().fieldByName(u"KUBUN_ID"_s).asInteger(), 1);
    EXPECT_NE(listed().fieldByName(u"JISSHI_ID"_s).asString(), R(3));
    listed().locate(u"JISSHI_ID"_s, R(1));
    {
        Msg::Script s;
        s.dialog(save(u"直した研修"_s));
        w->A_LOAD->trigger();
    }
    EXPECT_EQ(listed().fieldByName(u"JISSHI_ID"_s).asString(), R(1));
    EXPECT_EQ(listed().fieldByName(u"JISSHI_NAME"_s).asString(), u"直した研修"_s);
    // Five stored records, one new and one copied make 7; the edit changed a row without adding
    // one.
    EXPECT_EQ(listed().visibleRowCount(), 7);

    // A second editor of the kind is refused.
    {
        // This editor is on record 2 and the list stands on record 1: the refusal does not depend
        // on both being the same record.
        TF_kyoiku_j_sub other;
        other.SetJisshiId(R(2));
        other.show();
        Msg::Script s;
        s.answer(Msg::Ok);
        w->A_LOAD->trigger();
        EXPECT_EQ(texts(s), QStringList{u"すでに登録画面が開かれています。"_s});
        // Ends the second editor before it goes out of scope, so that the steps below do not meet
        // an open one.
        other.CANCEL_SUB();
    }

    listed().locate(u"JISSHI_ID"_s, R(1));
    {
        Msg::Script s;
        s.answer(Msg::No);
        w->A_DELETE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"2011/01/10 直した研修 を削除してよろしいですか？"_s});
    }
    EXPECT_EQ(listed().visibleRowCount(), 7);
    // A delete that cannot run (a transaction already open) keeps the list.
    {
        // Holds a transaction on the same connection until the end of the block, so the delete
        // cannot start its own. Once the guard is gone the same delete goes through further down.
        fb::TransactionGuard busy(dm->SQLC_DB);
        Msg::Script s;
        // Yes is for the question, Ok for the error message that follows it. That message is
        // therefore entry 1 of the recorded texts.
        s.answer(Msg::Yes).answer(Msg::Ok);
        w->A_DELETE->trigger();
        EXPECT_EQ(texts(s).value(1), u"削除エラーが発生しました。"_s);
    }
    EXPECT_EQ(listed().visibleRowCount(), 7);
    EXPECT_EQ(listed().fieldByName(u"JISSHI_ID"_s).asString(), R(1));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w->A_DELETE->trigger();
    }
    EXPECT_EQ(listed().visibleRowCount(), 6);
    EXPECT_FALSE(listed().locate(u"JISSHI_ID"_s, R(1)));
    // '0000000101' is R(1) written out. Asking the table shows that the row left the database and
    // not just the list.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYOIKU_J WHERE JISSHI_ID = '0000000101'"_s).toInt(), 0);
}

// The print menu: the list and the books of the listed records, each in a
// preview; the list is back on its row afterwards.
TEST_F(RecordList, PrintsReturnToTheRow)
{
    TF_kyoiku_j *w = open([](TF_kyoiku_j_sql *c) { c->A_COMMIT->trigger(); });
    ASSERT_TRUE(w);
    // Record 3 is the third row of the list (2, 5, 3, 1, 4), so a list that came back on its first
    // row would be noticed.
    ASSERT_TRUE(listed().locate(u"JISSHI_ID"_s, R(3)));
    // The five records fit on one page of the list, while each book takes a page per record, which
    // makes 5.
    const struct {
        QAction *action;
        QString title;
        int pages;
    } cases[] = {{w->A_P_ICHIRAN, u"教育実施一覧表"_s, 1}, {w->A_P_JISSHI, u"教育実施簿"_s, 5},
                 {w->A_P_JISSHI2, u"教育実施簿"_s, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action->text().toStdString());
        EXPECT_TRUE(c.action->isEnabled());
        // Fresh for each turn: if something other than the preview came up, the title would stay
        // empty and the pages 0, and the checks would fail.
        QString title;
        int pages = 0;
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
                title = p->PrintName();
                pages = p->XlsReport1.pageCount();
            }
            // Closes the preview without printing.
            return int(QDialog::Rejected);
        });
        c.action->trigger();
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(pages, c.pages);
        // Exactly one entry, the preview. A message box before or after it would raise the count,
        // and its text is then shown with the failure.
        ASSERT_EQ(s.records.size(), 1) << texts(s).join(u"|"_s).toStdString();
        EXPECT_EQ(s.records[0].kind, Msg::Record::Dialog);
        EXPECT_EQ(listed().fieldByName(u"JISSHI_ID"_s).asString(), R(3));
    }
}

}
