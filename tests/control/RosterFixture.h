/*
 * Fills a fresh database with a small January 2011 whose rows differ in stamps, cancellation, sort
 * order and affiliation, so that rosters and dispatch tables have distinct cases to show.
 * RosterData writes the rows with direct SQL through record, place and dispatch, then opens the
 * lookup tables, and build runs a roster on the result. RosterWindows adds a main window, opens
 * roster windows through its actions and deletes them before the data goes away. Each id comes
 * from a number range of its own, so a key tells which kind of row it belongs to.
 */
#pragma once
// The duty rosters' and the dispatch table's data: January 2011 on a fresh
// database, and the windows' fixture over it with a main window.
#include "control/RosterBuild.h"
#include "control/RosterConditions.h"
#include "control/TDM_db_kansei.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace rosterfixture {
inline QString key(int n) { return TDM_db_m::formatKey(n); }
inline const QString CrLf = QStringLiteral("\r\n");
// The month is fixed to January 2011: at(5) is midnight of the 5th and at(5, 8) is 08:00 that day.
inline QDateTime at(int d, int h = 0, int m = 0) { return QDateTime(QDate(2011, 1, d), QTime(h, m)); }
}
using namespace rosterfixture;

// January 2011. Clients C1 (sites G1, G2) and C2 (site G3); guards S00 and
// S01..S06 of affiliation 01 (S05 left in 2010, S06 never placed, S04 in a
// work category). On the 5th G1 has two records (3 + 2 placements), on the
// 6th G2 and G3 one each, on the 7th G1 a record whose first placement
// (guard S00) carries no affiliation. Marks: S01 and S05 休 on the 5th,
// S06 希望休 on the 6th. Vehicles V1 (kind 軽, three dispatches on the
// 5th), V2 (two on the 6th, one of the cancelled record R4) and V3 (none).
class RosterData : public WindowFixture {
protected:
    explicit RosterData(bool mainWindow = false)
        : WindowFixture(QStringLiteral("rosters"), {.mainWindow = mainWindow})
    {
    }

    static QString guard(int i) { return key(400 + i); }
    // The number ranges are 101 for clients, 301 for sites, 400 for guards, 500 for vehicles, 1001
    // for records, 2000 for placements and 3000 for dispatches.
    inline static const QString G1 = key(301), G2 = key(302), G3 = key(303);
    inline static const QString R1 = key(1001), R2 = key(1002), R3 = key(1003), R4 = key(1004), R5 = key(1005);
    static QString row(int i) { return key(2000 + i); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        // Replaces the source of the site word with a fixed one, so the tests do not depend on a
        // configured word.
        dm->siteWordSource = [] { return u"現場"_s; };
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        // Seeding precedes Master_Open so that the lookup tables open on the finished rows.
        seed();
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // The module was built on dm and so has to go before the base tears that down.
        kansei.reset();
        WindowFixture::TearDown();
    }

    // The number placed is stored as given, in both the placed and the planned column, and is not
    // counted from the rows: R2 stores 1 but gets two placements, R5 stores 1 but gets three.
    void record(const QString &id, int day, const QString &site, const QString &client, int placed,
                const QVariant &on = {}, const QVariant &off = {})
    {
        exec(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, HAICHI_SU, YOTEI_SU, JOBAN, GEBAN)"
               " VALUES (:K, :D, :C, :G, :H, :H2, :J, :E)"_s,
             {{u"K"_s, id}, {u"D"_s, at(day)}, {u"C"_s, client}, {u"G"_s, site}, {u"H"_s, placed},
              {u"H2"_s, placed}, {u"J"_s, on}, {u"E"_s, off}});
    }
    // Short calls fill the first four members by position. Calls with member names must keep the
    // declaration order, so moving a member here breaks them or changes their meaning.
    struct Row {
        QString kansei, meisai;
        int sort;
        QString syain;
        // Affiliation 01 unless a call says otherwise; a null QVariant stores a placement without
        // one.
        QVariant syozoku = key(1);
        QVariant on = {}, off = {};
        QVariant tyushi = {}, minarai = {};
    };
    void place(const Row &r)
    {
        // Site, client and day are copied from the stored record, so record() has to run before
        // place(). With an unknown record the three values would be null.
        const QVariant site = committed(u"SELECT GENBA_ID FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r.kansei));
        const QVariant client = committed(u"SELECT CUST_ID FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r.kansei));
        const QVariant day = committed(u"SELECT KANSEI_DATE FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(r.kansei));
        exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, SORT_ID, MEISAI_DATE, CUST_ID, GENBA_ID, SYAIN_ID,"
               " SYOZOKU_ID, JOBAN, GEBAN, TYUSHI_FLG, MINARAI_FLG) VALUES (:K, :M, :S, :D, :C, :G, :Y, :Z, :J, :E,"
               " :T, :N)"_s,
             {{u"K"_s, r.kansei}, {u"M"_s, r.meisai}, {u"S"_s, r.sort}, {u"D"_s, day}, {u"C"_s, client},
              {u"G"_s, site}, {u"Y"_s, r.syain}, {u"Z"_s, r.syozoku}, {u"J"_s, r.on}, {u"E"_s, r.off},
              {u"T"_s, r.tyushi}, {u"N"_s, r.minarai}});
    }
    void seed()
    {
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '01', '本社')"_s.arg(key(1)));
        exec(u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'W1', '施設')"_s.arg(key(21)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東京商事')"_s.arg(key(101)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C2', '大阪物産')"_s.arg(key(102)));
        // Code, name, site number and client number. The numbers are text because the array holds
        // only strings; key() turns them into ids below.
        const char *sites[][4] = {{"G1", "駅前", "301", "101"}, {"G2", "本町", "302", "101"}, {"G3", "港", "303", "102"}};
        for (const auto &s : sites)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID) VALUES ('%1', '%2', '%3', '%4')"_s
                     .arg(key(QString::fromLatin1(s[2]).toInt()), QString::fromLatin1(s[0]), QString::fromUtf8(s[1]), key(QString::fromLatin1(s[3]).toInt())));
        const char *names[] = {"零", "甲", "乙", "丙", "丁", "戊", "己"};
        // Each arg call fills the lowest markers left: the id goes to %1, the digit to %2, then
        // name and affiliation to %3 and %4. Guard 0 thus gets the code S00.
        for (int i = 0; i <= 6; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES ('%1', 'S0%2', '%3', '%4')"_s
                     .arg(guard(i)).arg(i).arg(QString::fromUtf8(names[i]), key(1)));
        // Leaves on the last day before the month, yet still gets a mark on the 5th below.
        exec(u"UPDATE T_SYAIN SET TAISYA = '2010-12-31' WHERE SYAIN_ID = '%1'"_s.arg(guard(5)));
        exec(u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('%1', '%2')"_s.arg(guard(4), key(21)));

        record(R1, 5, G1, key(101), 3, at(5, 8), at(5, 17));
        place({R1, row(1), 1, guard(1)});
        place({.kansei = R1, .meisai = row(2), .sort = 2, .syain = guard(2), .minarai = u"＊"_s});
        // Only this placement is cancelled; its record R1 stays active. R4 below is the opposite
        // case.
        place({.kansei = R1, .meisai = row(3), .sort = 3, .syain = guard(3), .tyushi = u"中止"_s});
        record(R2, 5, G1, key(101), 1);
        // The second placement is inserted before the first, so insertion order differs from
        // SORT_ID order.
        place({R2, row(5), 2, guard(1)});
        place({R2, row(4), 1, guard(4)});
        record(R3, 6, G3, key(102), 2);
        // The placements of the 6th cover the stamp combinations: both times here, on duty only in
        // the next row, off duty only in the first row of R4, and none in its second.
        place({.kansei = R3, .meisai = row(6), .sort = 1, .syain = guard(2), .on = at(6, 9), .off = at(6, 18)});
        place({.kansei = R3, .meisai = row(7), .sort = 2, .syain = guard(3), .on = at(6, 9)});
        record(R4, 6, G2, key(101), 2, at(6, 8));
        place({.kansei = R4, .meisai = row(8), .sort = 1, .syain = guard(1), .off = at(6, 18)});
        place({R4, row(9), 2, guard(4)});
        record(R5, 7, G1, key(101), 1);
        place({.kansei = R5, .meisai = row(10), .sort = 1, .syain = guard(0), .syozoku = QVariant()});
        place({R5, row(11), 2, guard(1)});
        place({R5, row(12), 3, guard(2)});
        exec(u"INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES ('%1', '2011-01-05', '休')"_s.arg(guard(1)));
        exec(u"INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES ('%1', '2011-01-05', '休')"_s.arg(guard(5)));
        exec(u"INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES ('%1', '2011-01-06', '希望休')"_s.arg(guard(6)));

        const char *vehicles[][4] = {{"V1", "軽トラ", "軽", "品川 1"}, {"V2", "バン", "普通", "品川 2"}, {"V3", "セダン", "普通", ""}};
        for (int i = 0; i < 3; ++i)
            exec(u"INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME, SYARYO_KUBUN, SYARYO_NO, SYOZOKU_ID)"
                   " VALUES ('%1', '%2', '%3', '%4', '%5', '%6')"_s
                     .arg(vehicle(i + 1), QString::fromLatin1(vehicles[i][0]), QString::fromUtf8(vehicles[i][1]), QString::fromUtf8(vehicles[i][2]), QString::fromUtf8(vehicles[i][3]), key(1)));
        dispatch(1, R1, 5, 1, at(5, 9), at(5, 12));
        dispatch(2, R2, 5, 1, at(5, 13), at(5, 17));
        // Starts at 07:00, before dispatches 1 (09:00) and 2 (13:00), so order by key and order by
        // time differ for V1.
        dispatch(3, R1, 5, 1, at(5, 7), at(5, 8));
        dispatch(4, R3, 6, 2, at(6, 9), at(6, 10));
        dispatch(5, R4, 6, 2, at(6, 10), at(6, 11));
        // Marks the record alone: its placements and its dispatch keep their own columns
        // unchanged.
        exec(u"UPDATE T_KANSEI SET TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1'"_s.arg(R4));
    }
    static QString vehicle(int i) { return key(500 + i); }
    static QString haisya(int i) { return key(3000 + i); }
    void dispatch(int id, const QString &record, int day, int vehicleNo, const QVariant &from, const QVariant &to)
    {
        exec(u"INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME)"
               " VALUES (:K, :H, :D, :V, :S, :E)"_s,
             {{u"K"_s, record}, {u"H"_s, haisya(id)}, {u"D"_s, at(day)}, {u"V"_s, vehicle(vehicleNo)},
              {u"S"_s, from}, {u"E"_s, to}});
    }

    // The base date defaults to the 20th, inside the month that january() requests.
    roster::Table build(roster::Kind kind, roster::Request rq, const QDate &base = QDate(2011, 1, 20),
                        const roster::Progress &p = {})
    {
        return roster::build(kind, rq, *kansei, base, p);
    }
    static roster::Request january()
    {
        return {.from = QDate(2011, 1, 1), .to = QDate(2011, 1, 31)};
    }
    // Name column of a day of January.
    static int bySite(int day) { return 2 + 2 * (day - 1); }
    // Each day takes two columns after one leading column, so day 5 is column 9. By site there are
    // two leading columns and day 5 is column 10.
    static int byGuard(int day) { return 1 + 2 * (day - 1); }

    std::unique_ptr<TDM_db_kansei> kansei;
};

// The windows, opened through the main window's actions.
class RosterWindows : public RosterData {
protected:
    RosterWindows() : RosterData(true) {}
    void SetUp() override
    {
        RosterData::SetUp();
        main->SampleFlg = true;
        main->AutoRefresh = QStringLiteral("True");
        main->SortOrder = u"コードNo順"_s;
        showActive(main.get());
    }
    void TearDown() override
    {
        // A window that has already been destroyed leaves a null pointer here, and deleting null
        // does nothing.
        for (const QPointer<QWidget> &w : windows) delete w.data();
        // Objects waiting for deleteLater are destroyed now, while the module and the database
        // they may use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RosterData::TearDown();
    }
    // Deleted at the end: the windows a test opened.
    QList<QPointer<QWidget>> windows;
    template <class W> W *open(const char *action)
    {
        // The script has to be in place before the action is triggered, because the conditions
        // dialog is answered while trigger() is running.
        Msg::Script s;
        s.dialog([](QDialog *d) {
            // Commits the conditions dialog as it stands, so the window opens with the dialog's
            // initial conditions. Other dialogs just return their current result.
            if (auto *c = qobject_cast<RosterConditions *>(d)) c->A_COMMIT->trigger();
            return d->result();
        });
        main->A(QString::fromLatin1(action))->trigger();
        W *w = W::instance();
        // Listed before the checks, so the window is deleted in TearDown even if one of them
        // fails.
        windows << w;
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        // Waits up to three seconds until the first show is finished. After a timeout the test is
        // marked failed but still receives the window.
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->FirstShowFlg && w->isVisible(); }, 3000));
        return w;
    }
};

