/*
 * Stores the master rows that complaint tests need and gives them helpers to open the complaint
 * dialog and edit its record. Complaints::SetUp inserts a category, two clients and three sites,
 * and opens the lookups only afterwards, so that they load finished rows. ComplaintList runs that
 * set-up first, because its four complaints refer to those sites. set() and value() work on the
 * shared data set DM_db_m->CDS_KUJYO, not on the dialog's controls, so it has to be open before
 * they are called.
 */
#pragma once
// The complaint register's window tests: the complaint dialog (Complaints) and the list (ComplaintList).
#include "masters/TF_genba_list.h"
#include "masters/TF_kujyo.h"
#include "masters/TF_kujyo_sql.h"
#include "masters/TF_kujyo_sub.h"
#include "SearchListScript.h"
#include "support/StatementWatch.h"
#include "support/WindowFixture.h"
#include "ui/ConditionDialog.h"
#include "ui/DbTextControls.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

using namespace searchscript;

class Complaints : public WindowFixture {
protected:
    static QString key(int n) { return TDM_db_m::formatKey(n); }
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    Complaints() : WindowFixture(QStringLiteral("complaints"), {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A constant source keeps the texts built from this word the same in each test.
        dm->siteWordSource = [] { return u"現場"_s; };
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '官公庁')"_s);
        // The readings run against the codes: client 002 (かくう) sorts before client 001 (みほん) by
        // reading, so a test can tell the two orders apart.
        for (int c = 1; c <= 2; ++c)
            exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA, SYOZOKU_ID)"
                   " VALUES (:I, :C, :N, :K, '0000000001')"_s,
                 {{u"I"_s, key(c)}, {u"C"_s, QStringLiteral("00%1").arg(c)}, {u"N"_s, u"契約先%1"_s.arg(c)},
                  {u"K"_s, c == 1 ? u"みほん"_s : u"かくう"_s}});
        // Running sites 1 and 2 of client 1, site 3 of client 2; work categories 1, 2, 1.
        for (int g = 1; g <= 3; ++g)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_NAME_KANA, CUST_ID, G_SYOZOKU_ID, END_FLG)"
                   " VALUES (:I, :C, :N, :K, :U, :S, '契約期間中')"_s,
                 {{u"I"_s, key(g)}, {u"C"_s, QStringLiteral("G%1").arg(g)}, {u"N"_s, u"現場%1"_s.arg(g)},
                  {u"K"_s, u"げんば%1"_s.arg(g)}, {u"U"_s, key(g == 3 ? 2 : 1)}, {u"S"_s, key(g == 2 ? 2 : 1)}});
        ASSERT_TRUE(lookup->Master_Open());
    }
    // The client follows from the site by the rule used in SetUp: site 3 gives client 2, the
    // others client 1. Change both places together. Person, text and staff are variants so that a
    // null can be stored.
    void addComplaint(int id, const QDateTime &date, int site, const QVariant &person, const QVariant &text,
                      const QVariant &staff)
    {
        exec(u"INSERT INTO T_KUJYO (KUJYO_ID, U_DATE, CUST_ID, GENBA_ID, SHINKOKUSYA_NAME, NAIYO, K_SYAIN)"
               " VALUES (:I, :D, :C, :G, :P, :N, :K)"_s,
             {{u"I"_s, key(id)}, {u"D"_s, date}, {u"C"_s, key(site == 3 ? 2 : 1)}, {u"G"_s, key(site)},
              {u"P"_s, person}, {u"N"_s, text}, {u"K"_s, staff}});
    }
    static void set(const char *field, const QVariant &v)
    {
        ds::ClientDataSet &d = DM_db_m->CDS_KUJYO;
        // A record that is already being inserted or edited keeps its state; only a browsed one
        // has to be switched to editing first.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    static QString value(const char *field) { return DM_db_m->CDS_KUJYO.fieldByName(QString::fromLatin1(field)).asString(); }
    std::unique_ptr<TF_kujyo_sub> dialog(const QString &id = {}, const QString &custId = {})
    {
        auto d = std::make_unique<TF_kujyo_sub>();
        d->SetKujyoId(id);
        d->SetCustId(custId);
        d->SetGenbaId(QString());
        // An empty id means a new complaint. Keys and mode are set before the window is shown, so
        // that its opening code can read them.
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        showActive(d.get());
        return d;
    }
    // A new complaint that passes the checks.
    static void fillIn()
    {
        set("CUST_ID", key(1));
        set("GENBA_ID", key(1));
        set("SHINKOKUSYA_NAME", u"近隣住民"_s);
    }
};

// Complaints 2 and 3 share a date, which makes a date order depend on its second key. Person,
// staff and text are each null once, in complaints 2, 3 and 4.
class ComplaintList : public Complaints {
protected:
    void SetUp() override
    {
        Complaints::SetUp();
        addComplaint(1, day(2011, 1, 5), 1, u"近隣住民"_s, u"警備員の声が大きい"_s, u"担当A"_s);
        addComplaint(2, day(2011, 1, 10), 2, QVariant(), u"誘導が不親切"_s, u"担当B"_s);
        addComplaint(3, day(2011, 1, 10), 3, u"通行人"_s, u"警備の配置"_s, QVariant());
        addComplaint(4, day(2011, 2, 1), 3, u"工場担当"_s, QVariant(), u"担当A"_s);
    }
};

}
