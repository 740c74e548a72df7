/*
 * Stores clients, contact kinds and contact entries, and opens the dialogs and the list window
 * that work on them. Contacts::SetUp inserts two clients in two categories and opens the lookups
 * while there are no kinds added by the fixture yet; addKind therefore brings the open lookup up
 * to date itself. ContactList adds its kinds before the entries that refer to them. Its window()
 * returns the list window sized but not shown, so the test chooses when to show it.
 */
#pragma once
// The contact history's window tests: the entry dialog (Contacts) and the list (ContactList).
#include "masters/TF_r_kubun_list.h"
#include "masters/TF_r_kubun_sub.h"
#include "masters/TF_taio_rireki.h"
#include "masters/TF_taio_rireki_sql.h"
#include "masters/TF_taio_rireki_sub.h"
#include "SearchListScript.h"
#include "support/WindowFixture.h"
#include "ui/ConditionDialog.h"
#include "ui/DbTextControls.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

using namespace searchscript;

class Contacts : public WindowFixture {
protected:
    static QString key(int n) { return TDM_db_m::formatKey(n); }
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    Contacts() : WindowFixture(QStringLiteral("contacts"), {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '官公庁')"_s);
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000002', '2', '民間')"_s);
        // By code client 1 comes first, by reading client 2 does (か sorts before み), so the two
        // orders give different lists.
        addClient(1, "001", u"見本市役所"_s, u"みほんしやくしょ"_s, 1);
        addClient(2, "002", u"架空商事"_s, u"かくうしょうじ"_s, 2);
        ASSERT_TRUE(lookup->Master_Open());
    }
    void addClient(int id, const char *cd, const QString &name, const QString &kana, int category)
    {
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA, SYOZOKU_ID) VALUES (:I, :C, :N, :K, :S)"_s,
             {{u"I"_s, key(id)}, {u"C"_s, QString::fromUtf8(cd)}, {u"N"_s, name}, {u"K"_s, kana}, {u"S"_s, key(category)}});
    }
    void addKind(int id, const char *cd, const char *name)
    {
        exec(u"INSERT INTO T_R_KUBUN (R_KUBUN_ID, R_KUBUN_CD, R_KUBUN_NAME) VALUES (:I, :C, :N)"_s,
             {{u"I"_s, key(id)}, {u"C"_s, QString::fromUtf8(cd)}, {u"N"_s, QString::fromUtf8(name)}});
        // The row was inserted by plain SQL, which an open lookup does not notice. Without the
        // refresh a dialog would not find the new kind; a closed lookup reads it when it is
        // opened.
        if (lookup->CDS_T_R_KUBUN.isActive()) lookup->CDS_T_R_KUBUN.refresh();
    }
    // Client and kind are not checked here, so an entry can point to a client that has no row. A
    // null variant stores an entry without text.
    void addEntry(int id, int client, const QDateTime &date, int kind, const QVariant &text)
    {
        exec(u"INSERT INTO T_TAIO_RIREKI (RIREKI_ID, CUST_ID, RIREKI_DATE, R_KUBUN_ID, NAIYO) VALUES (:I, :C, :D, :K, :N)"_s,
             {{u"I"_s, key(id)}, {u"C"_s, key(client)}, {u"D"_s, date}, {u"K"_s, key(kind)}, {u"N"_s, text}});
    }
    // The data set is a parameter because kinds and entries are edited in different ones.
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    std::unique_ptr<TF_r_kubun_sub> kindDialog(const QString &id = {}, const QString &cd = {})
    {
        auto d = std::make_unique<TF_r_kubun_sub>();
        d->SetRKubunId(id);
        d->SetRKubunCd(cd);
        // The id alone decides the mode: with an empty id the dialog is opened for a new kind even
        // if a code is given.
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        showActive(d.get());
        return d;
    }
    std::unique_ptr<TF_taio_rireki_sub> entryDialog(const QString &id, const QString &custId = {})
    {
        auto d = std::make_unique<TF_taio_rireki_sub>();
        d->SetRirekiId(id);
        d->SetCustId(custId);
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        showActive(d.get());
        return d;
    }
};

class ContactList : public Contacts {
protected:
    void SetUp() override
    {
        Contacts::SetUp();
        addKind(1, "01", "訪問");
        addKind(2, "02", "電話");
        // The percent sign is part of the text. Used unescaped in a LIKE pattern, a search for
        // "50%" would also find the "5000円" of entry 2.
        addEntry(1, 1, day(2011, 1, 5), 1, u"50%値引き"_s);
        addEntry(2, 1, day(2011, 1, 10), 2, u"5000円"_s);
        // Same date as entry 2 but another client, so a list ordered by date needs a further key
        // to have a fixed order.
        addEntry(3, 2, day(2011, 1, 10), 1, u"訪問"_s);
        addEntry(4, 2, day(2011, 2, 1), 2, QVariant());
        addEntry(5, 9, day(2011, 1, 6), 1, u"契約先なし"_s);   // unknown client: never listed
        // GEN_ID changes the generator although it stands in a SELECT. The step of 100 keeps the
        // keys drawn for new entries clear of 1 to 5, which were written by hand.
        committed(u"SELECT GEN_ID(GEN_RIREKI_ID, 100) FROM RDB$DATABASE"_s);   // past the keys above
    }
    std::unique_ptr<TF_taio_rireki> window()
    {
        auto w = std::make_unique<TF_taio_rireki>();
        w->resize(900, 500);
        return w;
    }
};

}
