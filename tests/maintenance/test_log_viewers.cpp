// The operation-log viewer, the logon-log viewer and the log deletion dialog:
// the first load, the period bounds, the table choice, the deletion and the
// connection the logon viewer lets go of and takes back.
#include "core/CompanyDatabase.h"
#include "maintenance/TF_log.h"
#include "maintenance/TF_log_del.h"
#include "maintenance/TF_setsuzoku_count.h"
#include "maintenance/TF_zip_update.h"
#include "ui/MainLink.h"
#include "support/WindowFixture.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The proposal is the day before the first of the given month: 29 February for March 2024, and a
// day of the year before for January.
TEST(LogDelete, ProposesTheLastDayOfThePreviousMonth)
{
    EXPECT_EQ(TF_log_del::Proposal(QDate(2024, 5, 20)), QDate(2024, 4, 30));
    EXPECT_EQ(TF_log_del::Proposal(QDate(2024, 3, 1)), QDate(2024, 2, 29));
    EXPECT_EQ(TF_log_del::Proposal(QDate(2025, 1, 31)), QDate(2024, 12, 31));
}

// The site word runs through entries 10 to 14, and the man-day word appears inside a longer label.
// 13 of the 65 entries are separator lines, so an index in this list is not a count of tables.
TEST(LogTables, SiteLabelsFollowTheCompanyWords)
{
    const QStringList items = TF_log::TableItems(u"警備先"_s, u"人日"_s);
    EXPECT_EQ(items.first(), u"<すべて>"_s);
    EXPECT_EQ(items.last(), u"入金"_s);
    EXPECT_EQ(items.size(), 65);
    EXPECT_EQ(items.mid(10, 5), (QStringList{u"警備先"_s, u"警備先（請求設定）"_s, u"警備先（給与設定）"_s,
                                             u"警備先（計上する資器材）"_s, u"警備先（計上する手当）"_s}));
    EXPECT_TRUE(items.contains(u"実績入力（人日）"_s));
    EXPECT_EQ(items.count(u"────────────"_s), 13);
}

// Log rows are written straight into the tables before a viewer opens, and the viewers are then
// driven through their own controls and actions. A Msg::Script answers messages and modal dialogs
// and records them in the order they came up.
class LogViewers : public WindowFixture {
protected:
    LogViewers() : WindowFixture(u"logviewers"_s, {.mainWindow = true}) {}

    void log(const QDateTime &at, const QString &table, const QString &state)
    {
        // The key is the counter padded with zeros to ten digits, so the first row gets 0000000001
        // and later rows sort after earlier ones as text.
        exec(u"INSERT INTO T_LOG (LOG_ID, MODIFY_TIME, HOST_NAME, ACCOUNT_NAME, TABLE_NAME, LOG_STATE, BIKOU) "
             "VALUES (:ID, :AT, 'PC(10.0.0.1)', '管理者', :T, :S, 'x')"_s,
             {{u"ID"_s, u"%1"_s.arg(++m_id, 10, 10, QLatin1Char('0'))}, {u"AT"_s, at}, {u"T"_s, table}, {u"S"_s, state}});
    }
    void logon(const QDateTime &at)
    {
        exec(u"INSERT INTO T_LOGON_LOG (LOGON_TIME, HOST_NAME, ACCOUNT_NAME) VALUES (:AT, 'PC(10.0.0.1)', '管理者')"_s,
             {{u"AT"_s, at}});
    }
    // The viewer shown and its first load waited for.
    template <class V> std::unique_ptr<V> open()
    {
        auto v = std::make_unique<V>(main.get());
        showActive(v.get());
        // The delete button comes on when the first load is done, which makes it the sign to wait
        // for. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return v->B_LOG_CLEAR->isEnabled(); }, 3000));
        return v;
    }
    // TF_log reloads as the dates change, so its list is current on return; the logon viewer waits
    // for A_REFRESH.
    static void setPeriod(LogViewer &v, const char *from, const char *to)
    {
        v.E_S_DATE->setText(QString::fromLatin1(from));
        v.E_E_DATE->setText(QString::fromLatin1(to));
    }
    // Answers the deletion dialog with that text in its date.
    static std::function<int(QDialog *)> deleteBefore(const QString &date)
    {
        // The date is captured by value because the handler runs after this function has returned.
        // It shows the dialog itself, commits and passes on the dialog's result; a dialog of
        // another type is rejected.
        return [date](QDialog *d) {
            auto *del = qobject_cast<TF_log_del *>(d);
            if (!del) return int(QDialog::Rejected);
            del->show();
            del->E_E_DATE->setText(date);
            del->A_COMMIT->trigger();
            return del->result();
        };
    }
    int logRows() { return scalar(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(); }

    int m_id = 0;
};

TEST_F(LogViewers, FirstLoadShowsTheCurrentMonthWithTheNewestRowCurrent)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    log(QDateTime(first, QTime(9, 0)), u"隊員"_s, u"新規"_s);
    log(QDateTime(first, QTime(10, 0)), u"契約先"_s, u"編集"_s);
    log(QDateTime(first.addMonths(-1), QTime(10, 0)), u"隊員"_s, u"削除"_s);
    // Built by hand and not through open(), because the state before the first load is looked at:
    // the dates are filled in, but the query is not yet active.
    auto v = std::make_unique<TF_log>(main.get());
    showActive(v.get());
    EXPECT_EQ(v->E_S_DATE->text(), DateText::format(first));
    EXPECT_EQ(v->E_E_DATE->text(), DateText::format(first.addMonths(1).addDays(-1)));
    EXPECT_FALSE(v->B_LOG_CLEAR->isEnabled());
    EXPECT_FALSE(v->CDS_Q_LOG.isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->B_LOG_CLEAR->isEnabled(); }, 3000));
    ASSERT_EQ(v->CDS_Q_LOG.recordCount(), 2);
    // The rows run from old to new, so the newest is the last one: record 2, the entry of 10:00.
    EXPECT_EQ(v->CDS_Q_LOG.recNo(), 2);
    EXPECT_EQ(v->CDS_Q_LOG.fieldByName(u"TABLE_NAME"_s).asString(), u"契約先"_s);
    EXPECT_EQ(v->CB_TABLE->currentIndex(), 0);
}

TEST_F(LogViewers, PeriodTableAndStateNarrowTheList)
{
    // Set before the viewer opens, so that its table list has this word and matches the names
    // logged below.
    dm->siteWordSource = [] { return u"警備先"_s; };
    log(QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59)), u"警備先"_s, u"編集"_s);
    log(QDateTime(QDate(2024, 6, 1), QTime(0, 0)), u"警備先"_s, u"新規"_s);   // 00:00 after the end day
    log(QDateTime(QDate(2024, 6, 1), QTime(0, 0, 1)), u"警備先"_s, u"新規"_s);
    log(QDateTime(QDate(2024, 5, 1), QTime(0, 0)), u"業務"_s, u"編集"_s);     // logged under an earlier word
    auto v = open<TF_log>();
    // The end bound takes in midnight of the following day: 1 May 00:00, 31 May 23:59:59 and 1
    // June 00:00:00 are in, 1 June 00:00:01 is out, which gives 3.
    setPeriod(*v, "2024/05/01", "2024/05/31");
    EXPECT_EQ(v->CDS_Q_LOG.recordCount(), 3);

    // Of those three rows two carry the site word, one of them as new, and two are edits. A
    // separator line matches no row.
    const struct {
        const char *table;
        const char *state;
        int rows;
    } cases[] = {{"警備先", "<すべて>", 2}, {"警備先", "新規", 1}, {"<すべて>", "編集", 2},
                 {"────────────", "<すべて>", 0}, {"業務", "<すべて>", 0}};
    for (const auto &c : cases) {
        // A word missing from the list has no index to choose, so entry 0 is set and no row count
        // is compared; the findText check after the loop covers that case.
        const int table = v->CB_TABLE->findText(QString::fromUtf8(c.table));
        v->CB_TABLE->setCurrentIndex(table < 0 ? 0 : table);
        v->CB_STATE->setCurrentText(QString::fromUtf8(c.state));
        EXPECT_EQ(table < 0 ? c.rows : v->CDS_Q_LOG.recordCount(), c.rows) << c.table << " " << c.state;
    }
    EXPECT_EQ(v->CB_TABLE->findText(u"業務"_s), -1);   // found only with <すべて>

    // A date that is no date reloads nothing.
    v->CB_TABLE->setCurrentIndex(0);
    v->CB_STATE->setCurrentIndex(0);
    // This text is still read as 3 May and reloads the list, leaving just the row of 1 May. The
    // next one has month 13, so the list keeps that row.
    v->E_E_DATE->setText(u"2024/05/3"_s);
    v->E_E_DATE->setText(u"2024/13/"_s);
    EXPECT_EQ(v->CDS_Q_LOG.recordCount(), 1);   // as loaded for 2024/05/03
}

// The main window's text export (tested with it) offers the stem as the file name.
TEST_F(LogViewers, SaveExportsTheGridUnderTheCaption)
{
    log(QDateTime::currentDateTime(), u"隊員"_s, u"新規"_s);
    auto v = open<TF_log>();
    QString stem;
    TMultiTitleRxDBGrid *grid = nullptr;
    main->link.csvExport = [&](const QString &s, TMultiTitleRxDBGrid *g) {
        stem = s;
        grid = g;
    };
    main->relink();
    v->A_SAVE->trigger();
    EXPECT_EQ(stem, u"ログ"_s);
    EXPECT_EQ(grid, v->RxDBGrid1);
}

TEST_F(LogViewers, DeletionKeepsTheChosenDayAndReportsARefusal)
{
    // With 30 April as the date, the row of the evening before goes and the two rows of the day
    // itself stay, the one at 00:00 included.
    log(QDateTime(QDate(2024, 4, 29), QTime(23, 59)), u"隊員"_s, u"新規"_s);
    log(QDateTime(QDate(2024, 4, 30), QTime(0, 0)), u"隊員"_s, u"新規"_s);
    log(QDateTime(QDate(2024, 4, 30), QTime(12, 0)), u"隊員"_s, u"編集"_s);
    auto v = open<TF_log>();
    setPeriod(*v, "2024/04/01", "2024/04/30");
    ASSERT_EQ(v->CDS_Q_LOG.recordCount(), 3);
    {
        // A date that is no date is refused and the dialog stays open.
        Msg::Script s;
        bool stayed = false;
        s.dialog([&](QDialog *d) {
            auto *del = qobject_cast<TF_log_del *>(d);
            del->show();
            EXPECT_EQ(del->E_E_DATE->text(), DateText::format(TF_log_del::Proposal(QDate::currentDate())));
            del->E_E_DATE->setText(u"2024/02/30"_s);
            del->A_COMMIT->trigger();
            // Looked at before reject() closes the dialog; afterwards it would be hidden whatever
            // the commit had done.
            stayed = del->isVisible() && !del->OkFlg();
            del->reject();
            return del->result();
        });
        v->A_LOG_CLEAR->trigger();
        EXPECT_TRUE(stayed);
        EXPECT_EQ(texts(s), (QStringList{u"TF_log_del"_s, u"日付として認識できません。"_s}));
        EXPECT_EQ(logRows(), 3);
    }
    {
        // This workstation holding a transaction: refused, nothing deleted.
        Msg::Script s;
        s.dialog(deleteBefore(u"2024/04/30"_s));
        // The transaction left open on the program's connection is what makes the deletion refuse.
        // The rollback ends it before the rows are counted.
        dm->SQLC_DB.startTransaction();
        v->A_LOG_CLEAR->trigger();
        dm->SQLC_DB.rollback();
        EXPECT_EQ(texts(s), (QStringList{u"TF_log_del"_s, u"削除エラーが発生しました。"_s}));
        EXPECT_EQ(logRows(), 3);
    }
    {
        Msg::Script s;
        s.dialog(deleteBefore(u"2024/04/30"_s));
        v->A_LOG_CLEAR->trigger();
        EXPECT_EQ(texts(s), QStringList{u"TF_log_del"_s});
        EXPECT_EQ(logRows(), 2);
        EXPECT_EQ(v->CDS_Q_LOG.recordCount(), 2);   // the list refreshed
    }
}

TEST_F(LogViewers, LogonViewerCountsAndGivesTheConnectionBack)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // The row at 00:00 of the next month still falls in the period, so the list has two rows at
    // first and three once last month is added.
    logon(QDateTime(first, QTime(8, 0)));
    logon(QDateTime(first.addMonths(1), QTime(0, 0)));   // 00:00 after the end day
    logon(QDateTime(first.addMonths(-1), QTime(8, 0)));
    auto v = open<TF_setsuzoku_count>();
    EXPECT_EQ(v->ST_COUNT->text(), u"1"_s);
    EXPECT_EQ(v->CDS_Q_LOGON_LOG.recordCount(), 2);
    EXPECT_EQ(v->CDS_Q_LOGON_LOG.recNo(), 2);
    EXPECT_TRUE(dm->SQLC_DB.isOpen());

    // New dates show nothing until the refresh.
    const QString previous = DateText::format(first.addMonths(-1));
    v->E_S_DATE->setText(previous);
    EXPECT_EQ(v->CDS_Q_LOGON_LOG.recordCount(), 2);
    v->A_REFRESH->trigger();
    EXPECT_EQ(v->CDS_Q_LOGON_LOG.recordCount(), 3);

    // A connection that does not let go: the message, nothing refreshed.
    auto previousDisconnect = TF_setsuzoku_count::SetDisconnect([](fb::Connection &) { return false; });
    {
        Msg::Script s;
        // The question mark is a marker: if it is still there afterwards, the refresh stopped
        // before it wrote a count.
        v->ST_COUNT->setText(u"?"_s);
        v->A_REFRESH->trigger();
        EXPECT_EQ(texts(s), QStringList{u"データベースの切断ができません。"_s});
        EXPECT_EQ(v->ST_COUNT->text(), u"?"_s);
    }
    // The hook is static and outlives this test, so the former function has to be put back.
    TF_setsuzoku_count::SetDisconnect(previousDisconnect);

    // A refresh while another window is in front does nothing.
    QWidget other;
    showActive(&other);
    // A refresh that ran would take the connection back open. Closed beforehand and still closed
    // afterwards, it shows that nothing was done.
    dm->SQLC_DB.close();
    v->A_REFRESH->trigger();
    EXPECT_FALSE(dm->SQLC_DB.isOpen());
    dm->SQLC_DB.open();

    v->A_CLOSE->trigger();
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(dm->SQLC_DB.isOpen());
}

// Over a database the program refuses (its logon log gone), the logon viewer
// says why in Japanese and offers no deletion.
TEST_F(LogViewers, TheLogonViewerOverARefusedDatabaseSaysWhyAndOffersNoDeletion)
{
    exec(u"DROP TABLE T_LOGON_LOG"_s);
    Msg::Script s;
    // open() cannot be used here, because it waits for the delete button, which stays disabled
    // over this database. The script exists before the window, so the message of the first load is
    // caught.
    auto v = std::make_unique<TF_setsuzoku_count>(main.get());
    showActive(v.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.records.isEmpty(); }, 5000));
    EXPECT_EQ(texts(s), QStringList{QString(CompanyDatabase::IncompleteText({u"T_LOGON_LOG"_s})).replace(u"\r\n"_s, u"\n"_s)});
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_FALSE(v->B_LOG_CLEAR->isEnabled());
    EXPECT_FALSE(v->A_LOG_CLEAR->isEnabled());
    // In Qt, triggering a disabled action does nothing, so the number of messages stays at 1.
    v->A_LOG_CLEAR->trigger();
    EXPECT_EQ(s.records.size(), 1);
    v->A_CLOSE->trigger();
    s.records.clear();
}

TEST_F(LogViewers, MainWindowActionsOpenTheWindows)
{
    {
        Msg::Script s;
        // The handlers are used in the order they are added, so the log viewer has to be triggered
        // first. allUsed() shows that both dialogs came up.
        s.dialog([](QDialog *d) { return d->metaObject()->className() == QByteArray("TF_log") ? 0 : 1; });
        s.dialog([](QDialog *d) { return d->metaObject()->className() == QByteArray("TF_setsuzoku_count") ? 0 : 1; });
        MainLink::action(u"A_LOG"_s)->trigger();
        MainLink::action(u"A_SETSUZOKU_COUNT"_s)->trigger();
        EXPECT_EQ(texts(s), (QStringList{u"TF_log"_s, u"TF_setsuzoku_count"_s}));
        EXPECT_TRUE(s.allUsed());
    }
    EXPECT_FALSE(F_log);
    EXPECT_FALSE(F_setsuzoku_count);

    // The postal-code update: one non-modal window, brought forward again.
    MainLink::action(u"A_YUBIN_UTIL"_s)->trigger();
    ASSERT_TRUE(F_zip_update);
    TF_zip_update *first = F_zip_update;
    EXPECT_TRUE(first->isVisible());
    MainLink::action(u"A_YUBIN_UTIL"_s)->trigger();
    EXPECT_EQ(F_zip_update, first);
    first->close();
    // The pointer becomes null after events have run, hence the wait; first must not be used from
    // then on.
    EXPECT_TRUE(QTest::qWaitFor([] { return F_zip_update.isNull(); }, 2000));
}

}
