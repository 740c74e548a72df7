/*
 * Runs the client list and the billing-destination list against rows that SetUp writes straight
 * into the database. Most checks go the same way: rows of the window's condition dialog are
 * ticked, the search is executed on the window, and the codes of the listed rows are compared in
 * order. Where a command opens a dialog or a message, a Msg::Script declared beforehand in the
 * same scope supplies the answer and records what was shown. The later tests cover the kana tabs,
 * the title sort, deletes and prints, and a benchmark that runs on request.
 */
#include "ClientsFixture.h"
#include "masters/TF_basyo.h"
#include "masters/TF_basyo_sql.h"
#include "masters/TF_custmor.h"
#include "masters/TF_custmor_sql.h"
#include "ui/ConditionDialog.h"
#include "ui/TF_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

// The client and billing-destination lists over three clients that differ
// in every searched column.
class ClientLists : public ClientsFixture {
protected:
    ClientLists() : ClientsFixture(QStringLiteral("clientlists")) {}
    void SetUp() override
    {
        ClientsFixture::SetUp();
        addClient(1, "K01", u"佐久間商事"_s, u"さくましょうじ"_s, 1);
        addClient(2, "K02", u"青井"_s, u"あおい"_s, 2);
        addClient(3, "K03", u"柿の木"_s, u"かきのき"_s);   // no category
        // The three updates give each searched column a mix of filled, null and empty values.
        // YUBIN is filled for K01, null for K02 and '' for K03; FAX is null, '' and filled in that
        // order. A condition on "empty" therefore has to find both the null and the '' row, and
        // changing one value here shifts several expected lists below.
        exec(u"UPDATE T_CUSTMOR SET YUBIN = '123-4567', TEL = '03-1234-5678', FAX = NULL, SHIMEBI = '20',"
               " NYUKINBI = '末日', TANTO = 'ABC' WHERE CUST_ID = :I"_s, {{u"I"_s, key(1)}});
        exec(u"UPDATE T_CUSTMOR SET YUBIN = NULL, TEL = '03-1234-9999', FAX = '', SHIMEBI = NULL, NYUKINBI = '10'"
               " WHERE CUST_ID = :I"_s, {{u"I"_s, key(2)}});
        exec(u"UPDATE T_CUSTMOR SET YUBIN = '', TEL = NULL, FAX = '0311', SHIMEBI = '末日', NYUKINBI = NULL"
               " WHERE CUST_ID = :I"_s, {{u"I"_s, key(3)}});
        // Destinations copy their client's columns; B04 has no client.
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, BASYO_NAME_KANA, CUST_ID, SYOZOKU_ID, YUBIN,"
               " TEL, FAX, SEIKYUSAKI, SHIMEBI, NYUKINBI, TANTO) SELECT CUST_ID, 'B' || SUBSTRING(CUST_CD FROM 2),"
               " CUST_NAME, CUST_NAME_KANA, CUST_ID, SYOZOKU_ID, YUBIN, TEL, FAX, CUST_NAME, SHIMEBI, NYUKINBI, TANTO"
               " FROM T_CUSTMOR"_s);
        // Sets nothing but the key, the code and the names, so B04 has neither client nor
        // category. It drops out of the list if the join to the client ever stops being a left
        // join.
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, BASYO_NAME_KANA) VALUES (:I, 'B04', '浮き', 'うき')"_s,
             {{u"I"_s, key(4)}});
        // The rows were inserted by plain SQL, so the lookup dataset has to be read again to hold
        // them.
        lookup->CDS_T_BASYO.refresh();
    }
    // Shows the window and waits up to 3 seconds until its reload flag is down and the list is
    // active. A timeout is recorded as a failure but the window is still returned, because the
    // fatal ASSERT macros cannot be used in a function with a return value.
    template <class W> std::unique_ptr<W> window()
    {
        auto w = std::make_unique<W>();
        showActive(w.get());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->ReloadFlg() && w->list().isActive(); }, 3000));
        return w;
    }
    // Collects one column in display order, addressing each row by its index, with no next() or
    // locate() on the dataset. Nulls and empty values both come out as an empty string.
    static QStringList listed(ListWindow &w, const char *field)
    {
        QStringList out;
        ds::ClientDataSet &l = w.list();
        for (int r = 0; r < l.visibleRowCount(); ++r) out << l.valueAt(r, l.fieldByName(QString::fromLatin1(field))).toString();
        return out;
    }
    // Ticks the row of that value control with a value and an operator.
    static void tick(ConditionDialog &c, const char *valueName, const QString &value, const QString &op)
    {
        // The row is looked up by the name of its value control, so the tests do not depend on the
        // order of rows in the dialog. The ASSERT leaves tick() alone: the calling test goes on,
        // with the row not ticked.
        const int i = c.rowOf(QString::fromLatin1(valueName));
        ASSERT_GE(i, 0) << valueName;
        c.SetUsed(i, true);
        // A row has a text edit or a choice box, and whichever pointer is set receives the value.
        // A non-editable combo box ignores a text it does not contain, so a misspelt choice would
        // leave the earlier selection in force.
        if (c.row(i).edit) c.row(i).edit->setText(value);
        if (c.row(i).choice) c.row(i).choice->setCurrentText(value);
        c.row(i).op->setCurrentText(op);
    }
    // Resets the ticks and nothing else here; value and operator are set anew by the next tick()
    // on that row. Without this call between two cases, their conditions would be combined.
    static void clearTicks(ConditionDialog &c)
    {
        for (int i = 0; i < c.rowCount(); ++i) c.SetUsed(i, false);
    }
};

using namespace ConditionOp;

// Every kind of row and operator, one search each.
TEST_F(ClientLists, ClientConditions)
{
    struct Case {
        const char *value;   // value control
        const char *text;
        QString op;
        // Expected codes in listed order; an empty list means that the search finds nothing.
        QStringList codes;
        const char *param = nullptr;   // the bound value of that parameter
        const char *bound = nullptr;
    };
    // The bound values show a long text being cut before the percent signs go round it: "123-4567"
    // becomes "123-45", six bytes. For the telephone "03-1234-5678X" is cut to "03-1234-567",
    // which still finds K01 and leaves out K02 with 03-1234-9999. IsNot treats nulls differently
    // by row: the closing day "20" keeps K02, whose day is null, while the postal code and the
    // category drop a null. An unknown category "ZZ" with IsNot therefore lists K01 and K02 but
    // not K03.
    const Case cases[] = {
        {"VNE_NO", "K01", Is, {"K01"}},
        {"VNE_NO", "K01", IsNot, {"K02", "K03"}},
        {"VNE_NO", "", Is, {}},
        {"VNE_NO", "", IsNot, {"K01", "K02", "K03"}},
        {"E_KANA", "かき", Contains, {"K03"}},
        {"E_CUST", "青井", Is, {"K02"}},
        {"E_CUST", "青井", IsNot, {"K01", "K03"}},
        {"E_YUBIN", "123-4567", Contains, {"K01"}, "YUBIN", "%123-45%"},
        {"E_YUBIN", "1２３４", Contains, {}, "YUBIN", "%1２３%"},   // 7 bytes: 5, never half a character
        {"E_YUBIN", "123-4567", IsNot, {"K03"}},                   // a null never passes
        {"E_YUBIN", "", Contains, {"K02", "K03"}},
        {"E_YUBIN", "", Is, {"K02", "K03"}},
        {"E_YUBIN", "", IsNot, {"K01"}},
        {"E_TEL", "03-1234-5678X", Contains, {"K01"}, "TEL", "%03-1234-567%"},
        {"E_FAX", "", IsNot, {"K03"}},
        {"CB_SHIMEBI", "20", Is, {"K01"}},
        {"CB_SHIMEBI", "20", IsNot, {"K02", "K03"}},               // without a closing day too
        {"CB_NYUKINBI", "10", IsNot, {"K01", "K03"}},
        {"E_SYOZOKU_CD", "C1", Is, {"K01"}},
        {"E_SYOZOKU_CD", "C1", IsNot, {"K02"}},
        {"E_SYOZOKU_CD", "ZZ", Is, {}},
        {"E_SYOZOKU_CD", "ZZ", IsNot, {"K01", "K02"}},
        {"E_SYOZOKU_CD", "", Is, {"K03"}},
        {"E_SYOZOKU_CD", "", IsNot, {"K01", "K02"}},
        {"E_TANTO", "ABC", Is, {"K01"}},
        {"E_TANTO", "", Is, {"K02", "K03"}},
    };
    // One window serves all the cases, so each search also has to replace the result and the
    // parameters of the one before.
    auto w = window<TF_custmor>();
    ConditionDialog &c = *w->conditions();
    EXPECT_EQ(c.windowTitle(), u"契約先抽出条件"_s);
    for (const Case &k : cases) {
        clearTicks(c);
        tick(c, k.value, QString::fromUtf8(k.text), k.op);
        w->A_EXECSQLExecute();
        const std::string what = std::string(k.value) + " " + k.text + " " + k.op.toStdString();
        EXPECT_EQ(listed(*w, "CUST_CD"), k.codes) << what;
        if (k.param)
            EXPECT_EQ(w->list().paramByName(QString::fromLatin1(k.param)).value.toString(), QString::fromUtf8(k.bound)) << what;
        if (!k.codes.isEmpty()) EXPECT_EQ(w->list().recNo(), k.codes.size()) << what;   // the last row
    }
    // The empty forms as written.
    clearTicks(c);
    // The postal code is ticked first, yet the expected text has the category first: the
    // conditions follow the rows of the dialog, not the order of ticking. The comparison is
    // literal, including the two spaces after WHERE and the space after each "T_CUSTMOR.".
    tick(c, "E_YUBIN", QString(), Is);
    tick(c, "E_SYOZOKU_CD", QString(), IsNot);
    w->A_EXECSQLExecute();
    EXPECT_TRUE(w->list().commandText().contains(u"WHERE  CUST_ID IS NOT NULL AND (T_CUSTMOR. SYOZOKU_ID IS NOT NULL AND "
                                                   "T_CUSTMOR. SYOZOKU_ID <> '') AND (YUBIN IS NULL OR YUBIN = '') "_s))
        << w->list().commandText().toStdString();
}

// The kana tabs search with the dialog's rows as they stand, also after a
// cancel; "全件" lists everything on the first row, the tab back on "全".
TEST_F(ClientLists, KanaTabsAndAllRows)
{
    auto w = window<TF_custmor>();
    EXPECT_EQ(listed(*w, "CUST_CD"), (QStringList{"K01", "K02", "K03"}));   // a client without category too
    EXPECT_EQ(w->list().recNo(), 3);                                          // empty before: the last row
    EXPECT_TRUE(w->A_P_ICHIRAN->isEnabled() && w->A_P_LABEL->isEnabled() && w->A_EXCEL->isEnabled());
    ConditionDialog &c = *w->conditions();
    {
        Msg::Script s;
        // Ticks the name row and then cancels. The tick stays in the dialog, which is what the tab
        // searches below rely on.
        s.dialog([&c](QDialog *) {
            tick(c, "E_CUST", u"柿"_s, Contains);
            return int(QDialog::Rejected);
        });
        w->A_SQLExecute();
        EXPECT_EQ(listed(*w, "CUST_CD").size(), 3);   // cancelled: no search
    }
    // Changing the tab searches at once, and the tab's condition is added to the ticked one: K03
    // has 柿 in its name and a reading that begins with か.
    w->TC_KANA->setCurrentIndex(2);   // か
    EXPECT_EQ(listed(*w, "CUST_CD"), QStringList{"K03"});
    w->TC_KANA->setCurrentIndex(1);   // あ: the ticked name rules K02 out
    EXPECT_EQ(listed(*w, "CUST_CD"), QStringList{});
    // Lists all three clients although the name row is still ticked, so this command passes over
    // the dialog's conditions without clearing them.
    w->A_ALLExecute();
    EXPECT_EQ(w->TC_KANA->currentIndex(), 0);
    EXPECT_EQ(listed(*w, "CUST_CD").size(), 3);
    // Called a second time because the first call started from the empty result of the あ tab.
    // Which row becomes current depends on whether the list had rows before.
    w->A_ALLExecute();
    EXPECT_EQ(w->list().recNo(), 1);   // rows before: the first row
    w->TC_KANA->setCurrentIndex(3);   // さ, with the name row still ticked
    EXPECT_EQ(listed(*w, "CUST_CD"), QStringList{});
    Msg::Script s;
    // Removes the tick and commits. The さ tab is still selected, so the search that follows is
    // narrowed by the tab alone and finds K01.
    s.dialog([&c](QDialog *) {
        clearTicks(c);
        c.A_COMMITExecute();
        return c.result();
    });
    w->A_SQLExecute();
    EXPECT_EQ(listed(*w, "CUST_CD"), QStringList{"K01"});   // さ
}

// Title sort: descending first, then alternating; "全件" keeps an ascending
// sort and falls back to key order after a descending one; a search drops it.
TEST_F(ClientLists, TitleSortAndAllRows)
{
    auto w = window<TF_custmor>();
    // The click names CUST_NAME, but the order follows the kana reading: さくましょうじ, かきのき, あおい gives
    // K01, K03, K02.
    w->TitleBtnClick(u"CUST_NAME"_s);   // by reading, descending
    EXPECT_EQ(listed(*w, "CUST_CD"), (QStringList{"K01", "K03", "K02"}));
    w->A_ALLExecute();
    EXPECT_EQ(listed(*w, "CUST_CD"), (QStringList{"K01", "K02", "K03"}));
    // Ascending although the list was just back in key order: the alternation of directions
    // outlives the "全件" in between.
    w->TitleBtnClick(u"CUST_NAME"_s);   // the other way: ascending
    EXPECT_EQ(listed(*w, "CUST_CD"), (QStringList{"K02", "K03", "K01"}));
    w->A_ALLExecute();
    EXPECT_EQ(listed(*w, "CUST_CD"), (QStringList{"K02", "K03", "K01"}));
    w->A_EXECSQLExecute();
    EXPECT_EQ(listed(*w, "CUST_CD"), (QStringList{"K01", "K02", "K03"}));
}

// The billing-destination list: left joins, its own code and reading, the
// client row with the table written before the column.
TEST_F(ClientLists, DestinationConditions)
{
    auto w = window<TF_basyo>();
    EXPECT_EQ(listed(*w, "BASYO_CD"), (QStringList{"B01", "B02", "B03", "B04"}));
    // B04 is made current first, since fieldByName() reads the current row.
    w->list().locate(u"BASYO_CD"_s, "B04");
    EXPECT_EQ(w->list().fieldByName(u"CUST_NAME"_s).asString(), QString());   // no client
    struct Case { const char *value; const char *text; QString op; QStringList codes; };
    // B04 shows how a missing value is handled per row. It has no closing day and passes "not 20",
    // but it has no client and fails "not ZZ", so that search gives B01 to B03. An empty client
    // code with Is finds exactly B04.
    const Case cases[] = {
        {"VNE_NO", "B02", Is, {"B02"}},
        {"E_KANA", "うき", Contains, {"B04"}},
        {"E_CUST_CD", "K02", Is, {"B02"}},
        {"E_CUST_CD", "ZZ", Is, {}},
        {"E_CUST_CD", "ZZ", IsNot, {"B01", "B02", "B03"}},
        {"E_CUST_CD", "", Is, {"B04"}},
        {"E_SYOZOKU_CD", "C2", Is, {"B02"}},
        {"E_YUBIN", "123-4567", Contains, {"B01"}},
        {"E_FAX", "", IsNot, {"B03"}},
        {"CB_SHIMEBI", "20", IsNot, {"B02", "B03", "B04"}},
        {"E_TANTO", "ABC", IsNot, {}},   // the other rows have none
    };
    ConditionDialog &c = *w->conditions();
    EXPECT_EQ(c.windowTitle(), u"請求先抽出条件"_s);
    for (const Case &k : cases) {
        clearTicks(c);
        tick(c, k.value, QString::fromUtf8(k.text), k.op);
        w->A_EXECSQLExecute();
        EXPECT_EQ(listed(*w, "BASYO_CD"), k.codes) << k.value << " " << k.text << " " << k.op.toStdString();
    }
    clearTicks(c);
    // The typed code K01 is turned into the client's key: the statement compares CUST_ID with a
    // parameter, and the row's name label shows the client found.
    tick(c, "E_CUST_CD", "K01", Is);
    tick(c, "E_YUBIN", QString(), Is);
    w->A_EXECSQLExecute();
    // Here the postal code carries its table name, unlike in the client list. T_CUSTMOR has a
    // YUBIN too, so a bare name would be ambiguous in a join of the two.
    EXPECT_TRUE(w->list().commandText().contains(
        u"AND T_BASYO. CUST_ID = :CUST_ID AND (T_BASYO. YUBIN IS NULL OR T_BASYO. YUBIN = '') "_s))
        << w->list().commandText().toStdString();
    EXPECT_EQ(c.row(c.rowOf(u"E_CUST_CD"_s)).name->text(), u"佐久間商事"_s);
}

// Deletes: the reference check refuses; a failed delete keeps the row.
TEST_F(ClientLists, Deletes)
{
    // One site refers to both client 1 and destination 1, which is what makes the delete of B01
    // refusable.
    exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, CUST_ID, BASYO_ID) VALUES ('0000000001', 'G1', :C, :B)"_s,
         {{u"C"_s, key(1)}, {u"B"_s, key(1)}});
    auto w = window<TF_basyo>();
    {
        // No answer is scripted, because the refusal is expected as the single message, with no
        // question before it.
        Msg::Script s;
        w->list().locate(u"BASYO_CD"_s, "B01");
        w->A_DELETEExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(listed(*w, "BASYO_CD").size(), 4);
    }
    {
        // A save still running on the connection: the delete fails, the row stays.
        fb::TransactionGuard busy(dm->SQLC_DB);
        // The guard above holds its transaction until this block ends. The delete of B03 further
        // down uses the same connection and needs it gone.
        Msg::Script s;
        s.answer(Msg::Yes);
        w->list().locate(u"BASYO_CD"_s, "B02");
        w->A_DELETEExecute();
        // Two records: nothing refers to B02, so the question comes first, and the error follows
        // once the delete has been tried.
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[0].text, u"B02 青井 を削除してよろしいですか？"_s);
        EXPECT_EQ(s.records[1].text, u"削除エラーが発生しました。"_s);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
        EXPECT_EQ(listed(*w, "BASYO_CD").size(), 4);
    }
    Msg::Script s;
    s.answer(Msg::Yes);
    w->list().locate(u"BASYO_CD"_s, "B03");
    w->A_DELETEExecute();
    EXPECT_EQ(listed(*w, "BASYO_CD"), (QStringList{"B01", "B02", "B04"}));
    // A successful delete also leaves a log row, with the table under its Japanese name and the
    // state 削除.
    EXPECT_EQ(committed(u"SELECT LOG_STATE FROM T_LOG WHERE TABLE_NAME = '請求先'"_s).toString(), u"削除"_s);
    // The client list deletes through the client record.
    auto clients = window<TF_custmor>();
    Msg::Script t;
    t.answer(Msg::Yes);
    // K03 has no site, and its destination B03 was deleted just above, so nothing in this data
    // refers to it any more.
    clients->list().locate(u"CUST_CD"_s, "K03");
    clients->A_DELETEExecute();
    EXPECT_EQ(listed(*clients, "CUST_CD"), (QStringList{"K01", "K02"}));
}

// Labels only after the label dialog's OK; the list back on its row after
// each print.
TEST_F(ClientLists, PrintsKeepTheRow)
{
    auto w = window<TF_custmor>();
    // K02 is the middle row, so a list that went back to its first or last row after printing
    // would not pass.
    w->list().locate(u"CUST_CD"_s, "K02");
    {
        Msg::Script s;
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        w->A_P_LABELExecute();
        EXPECT_EQ(texts(s), QStringList{"TF_label"});
    }
    {
        Msg::Script s;
        // Plays the user in the label dialog: choose all, press OK, hand back the dialog's result.
        // The handlers are used in the order they were added, so the static_cast holds only while
        // the label dialog is the first to open.
        s.dialog([](QDialog *d) {
            auto *l = static_cast<TF_label *>(d);
            l->show();
            l->RB_ALL->setChecked(true);
            l->BB_OK->click();
            return l->result();
        });
        // The second handler answers the preview that follows the label dialog and closes it at
        // once.
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        w->A_P_LABELExecute();
        EXPECT_EQ(texts(s), (QStringList{"TF_label", "TF_preview_vb"}));
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    EXPECT_EQ(w->list().fieldByName(u"CUST_CD"_s).asString(), "K02");
    Msg::Script s;
    s.dialog([](QDialog *) { return int(QDialog::Rejected); });
    w->A_P_ICHIRANExecute();
    EXPECT_EQ(texts(s), QStringList{"TF_preview_vb"});
    EXPECT_EQ(w->list().fieldByName(u"CUST_CD"_s).asString(), "K02");
}

// Not a test: each list over 10,000 rows, loaded and sorted by a title
// click, against the bare query.
TEST_F(ClientLists, ListBenchmark)
{
    // Checked before any insert, so an ordinary run does not pay for the 10,000 rows.
    if (qEnvironmentVariableIsEmpty("RAVOMENDA_BENCH")) GTEST_SKIP() << "set RAVOMENDA_BENCH=1";
    insertTenThousand(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA, SYOZOKU_ID, YUBIN, ADDRESS1,"
                        " TEL) VALUES (:I, :C, :N, :K, :P, '123-4567', '東京都', '03-0000-0000')"_s, u"契約先"_s, 10);
    insertTenThousand(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, BASYO_NAME_KANA, CUST_ID, SYOZOKU_ID,"
                        " SEIKYUSAKI, NYUKIN_TSUKI, NYUKINBI) VALUES (:I, :C, :N, :K, :I, :P, :N, '翌月', '末日')"_s,
                      u"請求先"_s, 10);
    // Generic in the window type, since the two lists are different classes. The bare query is
    // timed from its construction to its last row, and the window's load and sort are printed as
    // multiples of that time.
    auto run = [&](auto window, const QString &select, const char *nameField) {
        QElapsedTimer t;
        t.start();
        {
            fb::Query q(dm->SQLC_DB, select);
            q.exec();
            int n = 0;
            while (q.next()) ++n;
        }
        const qint64 raw = t.nsecsElapsed();
        t.restart();
        window->A_ALLExecute();
        const qint64 load = t.nsecsElapsed();
        t.restart();
        window->TitleBtnClick(QString::fromLatin1(nameField));
        const qint64 sort = t.nsecsElapsed();
        std::printf("%s: raw query %.1f ms; load %.1f ms (%.1fx); title sort %.1f ms (%.1fx)\n",
                    qPrintable(window->objectName()), raw / 1e6, load / 1e6, double(load) / raw, sort / 1e6,
                    double(sort) / raw);
        // The limits are in nanoseconds, so loading and sorting must each stay under 500 ms. The
        // ratios are printed but not checked.
        EXPECT_LT(load, 500'000'000);
        EXPECT_LT(sort, 500'000'000);
    };
    {
        auto w = window<TF_custmor>();
        // ORDER BY is appended without a space in front, so the declared select has to end in
        // white space.
        run(w.get(), w->declaration().select + u"ORDER BY CUST_CD"_s, "CUST_NAME");
    }
    auto w = window<TF_basyo>();
    run(w.get(), w->declaration().select + u"ORDER BY BASYO_CD"_s, "BASYO_NAME");
}

}
