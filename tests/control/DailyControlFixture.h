/*
 * Builds a small, fixed set of masters and control records in the database and opens the daily
 * control window over it. The base SetUp() calls seed(), which writes the masters by SQL and then
 * creates the records through the control module's own insert methods by way of record() and
 * place(). Tests open the window with open(), move with onRecord(), and compare the module's data
 * sets, read through column(), with the tables, read through dbValue().
 */
#pragma once
// The daily control on a small day of three records, opened from the menu.
#include "control/TDM_db_kansei.h"
#include "control/TF_d_kansei.h"
#include "control/TF_d_kansei_import.h"
#include "control/TF_d_kansei_syain_copy_chk.h"
#include "control/TF_kansei_genba_list.h"
#include "control/TF_kansei_old_list.h"
#include "control/TF_kansei_syain_list.h"
#include "ControlWindowFixture.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <tuple>

using namespace Qt::StringLiterals;

namespace dailycontrol {

// For code outside the fixture class; inside it the inherited static key() hides this one.
inline QString key(int n) { return TDM_db_m::formatKey(n); }

// One client with sites G1..G3 (G3 of another client category and work
// category, controller "管制　一郎" at G2), guards S01..S06, and on the day
// 2011/01/20: R1 at G1 (planned 3, guards 1 and 2), R2 at G2 (planned 1,
// guard 3), R3 at G3 (planned 2, no guard). The day before, G1 had guards 4,
// 5 and 6 (R0).
class DailyControl : public ControlWindowFixture {
protected:
    DailyControl() : ControlWindowFixture(u"dailycontrol"_s) {}

    // Midnight of the sample day; at() puts an hour on the same date, so at(9) is 9:00 on
    // 2011/01/20.
    inline static const QDateTime Day = QDateTime(QDate(2011, 1, 20), QTime(0, 0));
    inline static const QString G1 = key(301), G2 = key(302), G3 = key(303);

    void SetUp() override
    {
        // Runs seed() as well, so the records exist before the main window is brought to the
        // front.
        ControlWindowFixture::SetUp();
        frontWithSampleDate();
    }
    void TearDown() override
    {
        // The window goes first, and its deferred deletes are flushed, because the base TearDown()
        // destroys the control module whose data sets it works on.
        if (TF_d_kansei *w = TF_d_kansei::instance()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControlWindowFixture::TearDown();
    }

    void seed() override
    {
        addHeadOffice();
        // The second office serves two purposes: it is G3's work category and the office set on
        // guard 5's row of the day before.
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '02', '東営業所')"_s.arg(key(2)));
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '11', '民間')"_s.arg(key(11)));
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '12', '官公庁')"_s.arg(key(12)));
        exec(u"INSERT INTO T_KANSEIKAN (KANSEIKAN_ID, KANSEIKAN) VALUES ('%1', '管制　一郎')"_s.arg(key(1)));
        // Client codes run against their keys: C2 comes first by code, C1 by key.
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C2', '東京商事', '%2')"_s
                 .arg(key(101), key(11)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C1', '大阪物産', '%2')"_s
                 .arg(key(102), key(12)));
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')"_s
                 .arg(key(201), key(101)));
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B2', '支店', '%2')"_s
                 .arg(key(202), key(102)));
        // Key, code, name, client, billing destination and work category. The client category is
        // derived from the client in the loop: key(101) gives key(11), and G3's key(102) gives
        // key(12).
        const std::tuple<QString, const char *, const char *, QString, QString, QString> sites[] = {
            {G1, "G1", "駅前工事", key(101), key(201), key(1)},
            {G2, "G2", "倉庫", key(101), key(201), key(1)},
            {G3, "G3", "庁舎", key(102), key(202), key(2)}};
        for (const auto &[id, cd, name, cust, basyo, work] : sites)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID, HITSUYO_SU,"
                   " SYOZOKU_ID) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', 2, '%7')"_s
                     .arg(id, QString::fromUtf8(cd), QString::fromUtf8(name), cust, basyo, work, cust == key(101) ? key(11) : key(12)));
        // The site holds the controller's name as text, not a key, so it must match the
        // T_KANSEIKAN row above.
        exec(u"UPDATE T_GENBA SET KANSEIKAN = '管制　一郎' WHERE GENBA_ID = '%1'"_s.arg(G2));
        const char *names[] = {"一郎", "二郎", "三郎", "四郎", "五郎", "六郎"};
        // For i = 1 this writes key(401), code S01 and the first name; the names array counts from
        // 0, hence i - 1.
        for (int i = 1; i <= 6; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, KOYO_KUBUN)"
                   " VALUES ('%1', 'S0%2', '警備　%3', 'けいび', '%4', '正社員')"_s
                     .arg(guard(i)).arg(i).arg(QString::fromUtf8(names[i - 1]), key(1)));
        // All six guards get work category key(1), that of G1 and G2; none has G3's key(2).
        for (int i = 1; i <= 6; ++i)
            exec(u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('%1', '%2')"_s.arg(guard(i), key(1)));
        exec(u"UPDATE T_SYAIN SET MINARAI_FLG = '＊' WHERE SYAIN_ID = '%1'"_s.arg(guard(5)));
        // Opens the masters written so far before the module's insert methods run; the base
        // SetUp() opens them again after seed().
        ASSERT_TRUE(lookup->Master_Open());
        r0 = record(G1, 3, Day.addDays(-1));
        // Guards 4, 5 and 6 get sort numbers 1, 2 and 3.
        for (int i = 4; i <= 6; ++i) place(r0, G1, guard(i), i - 3, Day.addDays(-1));
        // Guard 5 worked there from the other office.
        exec(u"UPDATE T_KANSEI_MEISAI SET SYOZOKU_ID = '%1' WHERE SYAIN_ID = '%2'"_s.arg(key(2), guard(5)));
        // Only R1 is given start and end times; the other records pass null for both. The update
        // above can select by guard alone because guard 5 has just the one row in R0.
        r1 = record(G1, 3, Day, at(9), at(17));
        place(r1, G1, guard(1), 1);
        place(r1, G1, guard(2), 2);
        r2 = record(G2, 1, Day);
        place(r2, G2, guard(3), 1);
        r3 = record(G3, 2, Day);
    }
    static QDateTime at(int h) { return QDateTime(Day.date(), QTime(h, 0)); }
    QString record(const QString &site, int planned, const QDateTime &day, const QVariant &on = QVariant(),
                   const QVariant &off = QVariant())
    {
        // G3 differs from the other sites in client, client category, work category and
        // destination; these keys must agree with the sites table in seed().
        const bool other = site == G3;
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(day, other ? key(102) : key(101), other ? key(12) : key(11),
                                                other ? key(2) : key(1), site, other ? key(202) : key(201), planned, 0,
                                                on, off, QVariant()));
        // Takes the highest key as that of the record just inserted, so nothing else may add
        // records in between.
        return committed(u"SELECT MAX(KANSEI_ID) FROM T_KANSEI"_s).toString();
    }
    QString place(const QString &rec, const QString &site, const QString &g, int sort, const QDateTime &day = Day)
    {
        // Client, categories and destination are fixed to those shared by G1 and G2, so a row
        // placed at G3 would not match its site.
        EXPECT_TRUE(kansei->KANSEI_SYAIN_INSERT(rec, g, day, key(1), key(101), key(11), key(1), site, key(201),
                                                QString(), QVariant(), QVariant(), 0, sort, false));
        return committed(u"SELECT MAX(MEISAI_ID) FROM T_KANSEI_MEISAI"_s).toString();
    }

    // The daily control opened from the main menu, on the sample day.
    TF_d_kansei *open()
    {
        main->A(QStringLiteral("A_D_KANSEI"))->trigger();
        TF_d_kansei *w = TF_d_kansei::instance();
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        // Waits up to three seconds for the first show to finish. A timeout marks the test as
        // failed but still returns the window.
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->isVisible() && !w->FirstShowFlg; }, 3000));
        return w;
    }
    ds::ClientDataSet &days() { return kansei->CDS_D_KANSEI; }
    ds::ClientDataSet &rows() { return kansei->CDS_D_KANSEI_MEISAI; }
    ds::ClientDataSet &other() { return kansei->CDS_HAICHI_ZENKAI; }
    static QStringList column(ds::ClientDataSet &d, const char *field)
    {
        QStringList out;
        // A closed data set gives an empty list, the same as one with no visible rows.
        if (!d.isActive()) return out;
        for (int r = 0; r < d.visibleRowCount(); ++r) out << d.valueAt(r, d.fieldByName(QString::fromLatin1(field))).toString();
        return out;
    }
    // Puts the cursor on a record, its rows loaded at once.
    void onRecord(const QString &rec)
    {
        kansei->SetD_KANSEI_TIMER_FLG(false);
        // ASSERT_TRUE returns from the function on failure, which is why onRecord() has to be
        // void.
        ASSERT_TRUE(days().locate(u"KANSEI_ID"_s, rec));
        kansei->SetD_KANSEI_TIMER_FLG(true);
    }
    QVariant dbValue(const QString &sql) const { return committed(sql); }

    // Record keys filled by seed(), anew for each test.
    QString r0, r1, r2, r3;
};

}
