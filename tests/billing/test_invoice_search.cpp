// The invoice search: its conditions as the query applies them, the amount
// and date checks of its dialog, and the row commands (delete, locks, sort).
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_seikyu.h"
#include "billing/TF_seikyu_search.h"
#include "billing/TF_seikyu_search_sql.h"
#include "support/WindowFixture.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

QString key(int n) { return TDM_db_m::formatKey(n); }

// Clients C1 and C2 with a destination each; invoices 000041 (C1, issued,
// 10,000, 1/10), 000042 (C1, unissued, 30,000, 1/20), 000043 (C2, issued
// and locked, 60,000, 1/15) and 000044 without a client.
class InvoiceSearch : public WindowFixture {
protected:
    InvoiceSearch() : WindowFixture(QStringLiteral("invsearch"), {.mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        billing::installPickers(*seikyu);
        // Starts with the company's lock switched off, so a test that needs it must turn it on
        // itself.
        exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = NULL"_s);
        for (int i : {1, 2}) {
            exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C%2', '契約先%2')"_s.arg(key(100 + i)).arg(i));
            exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B%2', '請求先%2', '%3')"_s
                     .arg(key(200 + i)).arg(i).arg(key(100 + i)));
        }
        invoice(41, 1, QDate(2011, 1, 10), 10000, u"発行"_s, QVariant());
        invoice(42, 1, QDate(2011, 1, 20), 30000, QVariant(), QVariant());
        invoice(43, 2, QDate(2011, 1, 15), 60000, u"発行"_s, u"1"_s);
        // Client 0 stands for none: client and destination are stored as NULL. This invoice must
        // stay out of every search below.
        invoice(44, 0, QDate(2011, 1, 5), 5000, u"発行"_s, QVariant());
        // Opened after the inserts, so that the lookups already know the new clients and
        // destinations.
        ASSERT_TRUE(lookup->Master_Open());
        // Fixes the program's date at 2011/1/20, which makes the billing month for new invoices
        // predictable.
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
    }
    void TearDown() override
    {
        // The window shows the module's datasets, so it goes before the module.
        window.reset();
        seikyu.reset();
        WindowFixture::TearDown();
    }
    void invoice(int n, int client, const QDate &issued, double total, const QVariant &sumi, const QVariant &lock)
    {
        // The number is padded by a fixed "0000", so n must have two digits to give six, as 41
        // gives 000041.
        exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, SEIKYU_Y, SEIKYU_M, HAKKO_DATE, CUST_ID, BASYO_ID, S_GOKEI,"
               " SUMI_FLG, LOCK_FLG, SEIKYUSAKI) VALUES (:ID, :NO, 2011, 1, :H, :C, :B, :T, :I, :L, :A)"_s,
             {{u"ID"_s, key(n)}, {u"NO"_s, QStringLiteral("0000%1").arg(n)}, {u"H"_s, QDateTime(issued, QTime(0, 0))},
              {u"C"_s, client ? QVariant(key(100 + client)) : QVariant()},
              {u"B"_s, client ? QVariant(key(200 + client)) : QVariant()}, {u"T"_s, total}, {u"I"_s, sumi},
              {u"L"_s, lock}, {u"A"_s, u"宛先%1\r\n御中"_s.arg(n)}});
    }
    void companySwitch(bool on)
    {
        exec(on ? u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s : u"UPDATE T_KAISYA SET S_SUMI_FLG = NULL"_s);
        // The company record is held in the lookups; without this the program would go on using
        // the old switch.
        lookup->Master_Refresh();
    }
    // The window with its dialog, no row ticked.
    TF_seikyu_search &open()
    {
        window = std::make_unique<TF_seikyu_search>();
        // The dialog may start with rows ticked, and these would narrow searches that set no
        // condition.
        for (int i = 0; i < window->Sql()->rowCount(); ++i) window->Sql()->SetUsed(i, false);
        return *window;
    }
    // The dialog confirmed as set(), then the search: the listed numbers.
    QStringList search(const std::function<void(TF_seikyu_search_sql &)> &set, QStringList *messages = nullptr)
    {
        // The script stands in for the user: it fills in the dialog when it opens, commits it and
        // hands back its result. The queued Ok serves a message box, should one appear.
        Msg::Script s;
        s.answer(Msg::Ok);
        s.dialog([&set](QDialog *d) {
            auto *c = qobject_cast<TF_seikyu_search_sql *>(d);
            if (set) set(*c);
            c->A_COMMIT->trigger();
            return c->result();
        });
        window->A_SQLExecute();
        if (messages)
            for (const Msg::Record &r : s.records)
                if (r.text != u"TF_seikyu_search_sql"_s) *messages << r.text;
        return listed();
    }
    QStringList listed() const
    {
        QStringList out;
        ds::ClientDataSet &l = DM_db_seikyu->CDS_SEIKYU_SEARCH;
        // Before the first search the list is closed and counts as empty.
        if (!l.isActive()) return out;
        const ds::Field &no = l.fieldByName(u"SEIKYU_NO"_s);
        // The order of the grid is kept, so the result checks sorting too. The last two digits are
        // enough: 000043 becomes "43".
        for (int i = 0; i < l.visibleRowCount(); ++i) out << l.valueAt(i, no).toString().right(2);
        return out;
    }
    // Ticks a condition row and sets its first field. The operator is set on each call, so a "でない"
    // from an earlier case does not carry over. Some rows have no operator box.
    void tick(TF_seikyu_search_sql &c, int row, const QString &value, const char *op = "である")
    {
        c.SetUsed(row, true);
        c.row(row).edit->setText(value);
        if (c.row(row).op) c.row(row).op->setCurrentText(QString::fromUtf8(op));
    }
    void locate(const char *no)
    {
        // A failed assertion here leaves this helper but not the test, which then goes on with the
        // previous row.
        ASSERT_TRUE(DM_db_seikyu->CDS_SEIKYU_SEARCH.locate(u"SEIKYU_NO"_s, QStringLiteral("0000") + QString::fromLatin1(no)));
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    std::unique_ptr<TF_seikyu_search> window;
};

using Row = TF_seikyu_search_sql::Rows;

TEST_F(InvoiceSearch, ConditionsSelectAsTheQueryStates)
{
    open();
    // An empty or unknown code is not an error: "である" finds nothing and "でない" finds all invoices
    // with a client. Even an empty client under "である" does not bring up 000044, which has none.
    const struct {
        const char *what;
        std::function<void(TF_seikyu_search_sql &)> set;
        QStringList expected;
    } cases[] = {
        {"nothing ticked: every invoice with a client, by issue date", {}, {"41", "43", "42"}},
        {"client, empty, である", [&](auto &c) { tick(c, Row::Client, {}); }, {}},
        {"client, empty, でない", [&](auto &c) { tick(c, Row::Client, {}, "でない"); }, {"41", "43", "42"}},
        {"client unknown, である", [&](auto &c) { tick(c, Row::Client, u"ZZ"_s); }, {}},
        {"client unknown, でない", [&](auto &c) { tick(c, Row::Client, u"ZZ"_s, "でない"); }, {"41", "43", "42"}},
        {"client C1", [&](auto &c) { tick(c, Row::Client, u"C1"_s); }, {"41", "42"}},
        {"destination B2", [&](auto &c) { tick(c, Row::Destination, u"B2"_s); }, {"43"}},
        {"number 000042", [&](auto &c) { tick(c, Row::Number, u"000042"_s); }, {"42"}},
        {"number 000042, でない", [&](auto &c) { tick(c, Row::Number, u"000042"_s, "でない"); }, {"41", "43"}},
        {"number empty, である", [&](auto &c) { tick(c, Row::Number, {}); }, {}},
        {"issue dates", [&](auto &c) {
             // From 1/12 to 1/31 leaves out 000041 of 1/10, and the rest comes in date order:
             // 1/15, then 1/20.
             tick(c, Row::IssueDate, u"2011/01/12"_s);
             c.E_E_DATE->setText(u"2011/01/31"_s);
         }, {"43", "42"}},
        {"amounts up to 30,000", [&](auto &c) {
             // An empty lower bound sets no limit. The upper one is inclusive, so 000042 with
             // exactly 30,000 is found.
             tick(c, Row::Amount, {});
             c.E_E_KIN->setText(u"30,000"_s);
         }, {"41", "42"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        QStringList messages;
        EXPECT_EQ(search([&](TF_seikyu_search_sql &c) {
                      // All cases use the same dialog, which keeps its ticks, so the previous
                      // condition has to be cleared first.
                      for (int i = 0; i < c.rowCount(); ++i) c.SetUsed(i, false);
                      if (k.set) k.set(c);
                  }, &messages),
                  k.expected);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }
    // A search sets the billing month of new invoices to today's.
    EXPECT_EQ(DM_db_seikyu->SeikyuY, 2011);
    EXPECT_EQ(DM_db_seikyu->SeikyuM, 1);
}

TEST_F(InvoiceSearch, AmountBoundsAreExchangedOnlyWhenBothAreSet)
{
    TF_seikyu_search &w = open();
    // 50,000 to 10,000 is turned round and finds 10,000 and 30,000. A lower bound with an empty
    // upper one stays where it is and means "30,000 or more". An upper bound of "0" is a real
    // limit, unlike an empty one, and finds nothing.
    const struct {
        const char *lower, *upper, *lowerAfter, *upperAfter;
        QStringList expected;
    } cases[] = {
        {"50,000", "10,000", "10,000", "50,000", {"41", "42"}},
        {"0", "10,000", "0", "10,000", {"41"}},
        {"30,000", "", "30,000", "", {"43", "42"}},
        {"0", "0", "0", "0", {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.lower);
        EXPECT_EQ(search([&](TF_seikyu_search_sql &c) {
                      tick(c, Row::Amount, QString::fromUtf8(k.lower));
                      c.E_E_KIN->setText(QString::fromUtf8(k.upper));
                  }),
                  k.expected);
        // The exchange is written back into the fields, so the dialog shows the bounds that were
        // really used.
        EXPECT_EQ(w.Sql()->E_S_KIN->text(), QString::fromUtf8(k.lowerAfter));
        EXPECT_EQ(w.Sql()->E_E_KIN->text(), QString::fromUtf8(k.upperAfter));
    }
}

TEST_F(InvoiceSearch, ReversedDatesGiveAnEmptyListAndBadValuesAreRefused)
{
    TF_seikyu_search &w = open();
    // A search with results comes first, so that the disabled commands below can be put down to
    // the empty list.
    search({});
    EXPECT_TRUE(w.A_LOAD->isEnabled());
    // Dates are not exchanged as amounts are: the reversed range is applied as entered and matches
    // nothing.
    EXPECT_TRUE(search([&](TF_seikyu_search_sql &c) {
                    tick(c, Row::IssueDate, u"2011/01/31"_s);
                    c.E_E_DATE->setText(u"2011/01/01"_s);
                }).isEmpty());
    EXPECT_EQ(w.SB_COUNT->text(), u"0 件"_s);
    EXPECT_FALSE(w.A_LOAD->isEnabled());
    EXPECT_FALSE(w.A_DELETE->isEnabled());
    EXPECT_FALSE(w.A_LOCK_OFF->isEnabled());
    // A new invoice needs no current row, so this command stays enabled on an empty list. The lock
    // command does too, while unlocking does not.
    EXPECT_TRUE(w.A_INSERT->isEnabled());
    EXPECT_TRUE(w.A_LOCK_ON->isEnabled());

    // A bad date or amount keeps the dialog open with the field focused.
    TF_seikyu_search_sql &c = *w.Sql();
    // The focus check below needs the dialog to be the active window.
    showActive(&c);
    const struct {
        QLineEdit *field;
        const char *text;
        QString message;
    } refusals[] = {{c.E_E_DATE, "2011/02/30", u"日付として認識できません。"_s},
                    {c.E_E_KIN, "1,2x", u"金額として認識できません。"_s}};
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.text);
        for (int i = 0; i < c.rowCount(); ++i) c.SetUsed(i, false);
        tick(c, r.field == c.E_E_DATE ? Row::IssueDate : Row::Amount, u"2011/01/01"_s);
        // tick() has just put a date into the lower amount. It must be a valid amount, or the
        // refusal would concern that field and not the one under test.
        if (r.field == c.E_E_KIN) c.E_S_KIN->setText(u"100"_s);
        r.field->setText(QString::fromUtf8(r.text));
        Msg::Script s;
        s.answer(Msg::Ok);
        // Clears what the earlier searches left, so the check after the commit shows that this
        // attempt was not accepted.
        c.OkFlg = false;
        c.A_COMMIT->trigger();
        EXPECT_EQ(texts(s), QStringList{r.message});
        EXPECT_FALSE(c.OkFlg);
        EXPECT_TRUE(c.isVisible());
        EXPECT_EQ(c.focusWidget(), r.field);
    }
    c.hide();
}

TEST_F(InvoiceSearch, DeleteReadsTheLockAgainAndReloads)
{
    TF_seikyu_search &w = open();
    companySwitch(true);
    // The list is read before the lock is set, so the current row still shows the invoice as open
    // when the delete starts.
    search({});
    // Locked meanwhile by someone else, under the company's lock: refused.
    exec(u"UPDATE T_SEIKYU SET LOCK_FLG = '1' WHERE SEIKYU_ID = '%1'"_s.arg(key(41)));
    locate("41");
    {
        Msg::Script s;
        s.answer(Msg::Ok);
        w.A_DELETEExecute();
        // The message box is recorded with plain line feeds, so the text is converted before
        // comparing.
        EXPECT_EQ(texts(s), QStringList{TF_seikyu::lockedText().replace(u"\r\n"_s, u"\n"_s)});
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU"_s).toInt(), 4);

    // With the company's lock off a locked invoice is deleted after the question;
    // a title order is dropped by the reload.
    companySwitch(false);
    // The first click on a title sorts in descending order, so the latest issue date comes first.
    w.TitleBtnClick(u"HAKKO_DATE"_s);
    EXPECT_EQ(listed(), (QStringList{"42", "43", "41"}));
    locate("43");
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{TF_seikyu::deleteQuestionText()});
    }
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SEIKYU WHERE SEIKYU_ID = '%1'"_s.arg(key(43))).toInt(), 0);
    // Back in ascending order of issue date, the order a search gives, and no longer the one
    // chosen by the title.
    EXPECT_EQ(listed(), (QStringList{"41", "42"}));
    EXPECT_EQ(w.SB_COUNT->text(), u"2 件"_s);

    // A failing delete says so and leaves the invoice.
    locate("42");
    // With a transaction already open on the connection the delete fails, which is how the error
    // path is reached here.
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        // Yes answers the delete question and Ok closes the error message that follows.
        s.answer(Msg::Yes).answer(Msg::Ok);
        w.A_DELETEExecute();
        // Stops the test here if the second message is absent, since the next lines read it by
        // index.
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"削除エラーが発生しました。"_s);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
    }
    // Ends the transaction opened above, so that it does not disturb the fixture's cleanup.
    dm->SQLC_DB.rollback();
    EXPECT_EQ(listed(), (QStringList{"41", "42"}));
}

TEST_F(InvoiceSearch, LocksActOnlyOnTheOtherStateAndTitlesAlternate)
{
    TF_seikyu_search &w = open();
    search({});
    // "ロックする" on a locked invoice does nothing; on an open one it asks and locks.
    locate("43");
    {
        Msg::Script s;
        // The script holds no answers: a locked invoice must be passed over before any question is
        // asked.
        w.A_LOCK_ONExecute();
        EXPECT_TRUE(s.records.isEmpty());
    }
    locate("41");
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_LOCK_ONExecute();
        EXPECT_EQ(texts(s), QStringList{u"この請求書をロックします。よろしいですか？"_s});
    }
    EXPECT_EQ(committed(u"SELECT LOCK_FLG FROM T_SEIKYU WHERE SEIKYU_ID = '%1'"_s.arg(key(41))).toString(), u"1"_s);
    // The cursor is still on the same invoice after locking, so the unlock below acts on it
    // without a new search.
    EXPECT_EQ(DM_db_seikyu->CDS_SEIKYU_SEARCH.fieldByName(u"SEIKYU_NO"_s).asString(), u"000041"_s);
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        w.A_LOCK_OFFExecute();
        EXPECT_EQ(texts(s), QStringList{u"この請求書のロックを解除します。よろしいですか？"_s});
    }
    // Unlocking stores NULL and not "0", the same state as an invoice that was never locked.
    EXPECT_TRUE(committed(u"SELECT LOCK_FLG FROM T_SEIKYU WHERE SEIKYU_ID = '%1'"_s.arg(key(41))).isNull());
    // A failing lock says so.
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        s.answer(Msg::Yes).answer(Msg::Ok);
        w.A_LOCK_ONExecute();
        EXPECT_EQ(texts(s), (QStringList{u"この請求書をロックします。よろしいですか？"_s, u"エラーが発生しました。"_s}));
    }
    dm->SQLC_DB.rollback();
    // Without the unlock right there is no unlocking.
    main->S_LOCK_OFF = false;
    // The state of the commands is worked out here, so a changed right shows only after this call.
    w.RecordCountCheck();
    EXPECT_FALSE(w.A_LOCK_OFF->isEnabled());
    // This invoice is locked, so the missing right is the one reason left for the unlock to do
    // nothing.
    locate("43");
    {
        Msg::Script s;
        // Called directly and not through the disabled action, which shows that the method checks
        // the right itself.
        w.A_LOCK_OFFExecute();
        EXPECT_TRUE(s.records.isEmpty());
    }
    // Locked with the company's lock off: neither coloured nor refused.
    GridCellColors colours;
    // Record numbers start at 1 and row positions at 0, hence the subtraction.
    TF_seikyu::invoiceCellColors(DM_db_seikyu->CDS_SEIKYU_SEARCH, DM_db_seikyu->CDS_SEIKYU_SEARCH.recNo() - 1,
                                 u"SEIKYU_NO"_s, false, colours);
    // An invalid colour means that the cell keeps its normal background.
    EXPECT_FALSE(colours.background.isValid());
    EXPECT_TRUE(TF_seikyu::deleteAllowed(key(43)));

    // Three clicks on "発行日": descending, ascending, descending.
    const QStringList down{"42", "43", "41"}, up{"41", "43", "42"};
    // The direction is reversed by each further click on the same title; there is no third state
    // without sorting.
    for (const QStringList &order : {down, up, down}) {
        w.TitleBtnClick(u"HAKKO_DATE"_s);
        EXPECT_EQ(listed(), order);
    }
}

}
