// The site list and the past-day list with which the daily control fills its
// day: what they list, the records a load creates, the billing lock, the
// bulk load and its failure.

#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_genba_list.h"
#include "control/TF_kansei_old_list.h"
#include "control/TF_kansei_syain_list.h"
#include "ControlWindowFixture.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

QString key(int n) { return TDM_db_m::formatKey(n); }

// Six sites of one client, working every day unless said: A 22:00-6:00, B
// 9:00-9:00, C without times, D not on Sundays, E ended, F with a locked
// invoice over January. The day filled is Sunday 2011/01/23.
class SiteLists : public ControlWindowFixture {
protected:
    SiteLists() : ControlWindowFixture(u"sitelists"_s) {}

    inline static const QDateTime Day = QDateTime(QDate(2011, 1, 23), QTime(0, 0));
    static QString site(char c) { return key(300 + (c - 'A') + 1); }

    void SetUp() override
    {
        ControlWindowFixture::SetUp();
        main->SortOrder = u"登録順"_s;
        kansei->SetD_KANSEI_DATE(Day);
        openDay();
    }

    void seed() override
    {
        addClient();
        addDestination();
        const std::tuple<char, const char *, const char *, const char *> sites[] = {
            {'A', "いち", "22:00", "6:00"}, {'B', "に", "9:00", "9:00"}, {'C', "さん", nullptr, nullptr},
            {'D', "し", "8:00", "17:00"}, {'E', "ご", "8:00", "17:00"}, {'F', "ろく", "8:00", "17:00"}};
        for (const auto &[c, kana, on, off] : sites) {
            const QString t = [](const char *x) {
                return x ? u"TIMESTAMP '1899-12-30 %1:00'"_s.arg(QString::fromUtf8(x).rightJustified(5, QLatin1Char('0'))) : u"NULL"_s;
            }(on);
            const QString u = off ? u"TIMESTAMP '1899-12-30 %1:00'"_s.arg(QString::fromUtf8(off).rightJustified(5, QLatin1Char('0')))
                                  : u"NULL"_s;
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_NAME_KANA, CUST_ID, BASYO_ID,"
                   " G_SYOZOKU_ID, SYOZOKU_ID, HITSUYO_SU, Y_SYUTSUDO_MIN, START_TIME, END_TIME, END_FLG,"
                   " MON, TUE, WED, THU, FRI, SAT, SUN) VALUES ('%1', 'g%2', '現場%2', '%3', '%4', '%5', '%6', '%7',"
                   " 2, 30, %8, %9, '契約期間中', '○', '○', '○', '○', '○', '○', '○')"_s
                     .arg(site(c), QString(QLatin1Char(c)), QString::fromUtf8(kana), key(101), key(201), key(1), key(11), t, u));
        }
        exec(u"UPDATE T_GENBA SET SUN = NULL WHERE GENBA_ID = '%1'"_s.arg(site('D')));
        exec(u"UPDATE T_GENBA SET END_FLG = '契約終了', HITSUYO_SU = 4 WHERE GENBA_ID = '%1'"_s.arg(site('E')));
        exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, S_DATE, E_DATE, LOCK_FLG) VALUES ('%1', '2011-01-01', '2011-01-31',"
               " '1')"_s.arg(key(1)));
        exec(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID) VALUES ('%1', '%1', '%2')"_s
                 .arg(key(1), site('F')));
        exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = '1'"_s);
    }
    void openDay()
    {
        for (ds::ClientDataSet *d : {&kansei->CDS_D_TYUSHI_COUNT, &kansei->CDS_D_KANSEI}) {
            d->close();
            d->setParam(u"KANSEI_DATE"_s, kansei->D_KANSEI_DATE);
            d->open();
        }
    }
    static QStringList listed(KanseiSiteList &l)
    {
        QStringList out;
        ds::ClientDataSet &d = l.list();
        if (!d.isActive()) return out;
        for (int r = 0; r < d.visibleRowCount(); ++r) out << d.valueAt(r, d.fieldByName(u"GENBA_CD"_s)).toString();
        return out;
    }
    QVariant recordOf(char c, const char *column, const QDateTime &day = Day) const
    {
        return committed(u"SELECT FIRST 1 %1 FROM T_KANSEI WHERE GENBA_ID = '%2' AND KANSEI_DATE = '%3'"
                           " ORDER BY KANSEI_ID DESC"_s
                             .arg(QString::fromLatin1(column), site(c), day.date().toString(Qt::ISODate)));
    }
    int records(const QDateTime &day = Day) const
    {
        return committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_DATE = '%1'"_s.arg(day.date().toString(Qt::ISODate)))
            .toInt();
    }
    static void choose(KanseiSiteList &l, const char *code)
    {
        ASSERT_TRUE(l.list().locate(u"GENBA_CD"_s, QString::fromUtf8(code)));
        l.Choose();
    }

};

TEST_F(SiteLists, ASingleLoadCreatesTheRecordFromTheSite)
{
    TF_kansei_genba_list l;
    l.show();
    EXPECT_EQ(listed(l), (QStringList{u"gA"_s, u"gB"_s, u"gC"_s, u"gF"_s}));
    const struct {
        char site;
        QDateTime on, off;
    } cases[] = {
        {'A', QDateTime(Day.date(), QTime(22, 0)), QDateTime(Day.date().addDays(1), QTime(6, 0))},
        {'B', QDateTime(Day.date(), QTime(9, 0)), QDateTime(Day.date(), QTime(9, 0))},
        {'C', Day, Day},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(1, c.site));
        Msg::Script s;
        choose(l, c.site == 'A' ? "gA" : c.site == 'B' ? "gB" : "gC");
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(recordOf(c.site, "JOBAN").toDateTime(), c.on);
        EXPECT_EQ(recordOf(c.site, "GEBAN").toDateTime(), c.off);
        EXPECT_EQ(recordOf(c.site, "YOTEI_SU").toInt(), 2);
        EXPECT_EQ(recordOf(c.site, "HAICHI_SU").toInt(), 0);
        EXPECT_EQ(recordOf(c.site, "Y_SYUTSUDO_MIN").toInt(), 30);
        EXPECT_EQ(recordOf(c.site, "C_SYOZOKU_ID").toString(), key(11));
        // The daily control is on the new record; the list stays open without the loaded site.
        EXPECT_EQ(kansei->CDS_D_KANSEI.fieldByName(u"KANSEI_ID"_s).asString(), recordOf(c.site, "KANSEI_ID").toString());
        EXPECT_TRUE(kansei->CDS_D_KANSEI_MEISAI.isActive());
        EXPECT_TRUE(l.isVisible());
    }
    EXPECT_EQ(listed(l), QStringList{u"gF"_s});
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI"_s).toInt(), 0);
    EXPECT_TRUE(kansei->KANSEIHYO_FLG);

    // The billing-locked site.
    Msg::Script s;
    choose(l, "gF");
    EXPECT_EQ(texts(s), QStringList{u"このデータはロックされています。\nロックを解除しないと配置できません。"_s});
    EXPECT_TRUE(recordOf('F', "KANSEI_ID").isNull());

    // Loaded sites come back with CB_READED, and a second load makes a second record.
    l.CB_READED->setChecked(true);
    EXPECT_EQ(listed(l).size(), 4);
    choose(l, "gA");
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI WHERE GENBA_ID = '%1'"_s.arg(site('A'))).toInt(), 2);
}

TEST_F(SiteLists, FiltersOfTheSiteList)
{
    TF_kansei_genba_list l;
    l.show();
    // Sunday: D only with the sites that do not work that day.
    EXPECT_FALSE(listed(l).contains(u"gD"_s));
    l.CB_KYUJITSU->setChecked(true);
    EXPECT_TRUE(listed(l).contains(u"gD"_s));
    // Ended sites, whatever their dates.
    l.CB_KADO->setCurrentIndex(1);
    EXPECT_EQ(listed(l), QStringList{u"gE"_s});
    l.CB_KADO->setCurrentIndex(0);
    // Lower-case search text is searched in upper case ("g" codes are stored in lower case).
    exec(u"UPDATE T_GENBA SET GENBA_CD = 'GB' WHERE GENBA_ID = '%1'"_s.arg(site('B')));
    type(l.E_ID, u"gb"_s);
    EXPECT_EQ(l.E_ID->text(), u"GB"_s);
    EXPECT_EQ(listed(l), QStringList{u"GB"_s});
    type(l.E_ID, QString());
    // A title sort stays after a filter change.
    emit l.RxDBGrid1->TitleBtnClick(0, u"GENBA_NAME_KANA"_s);
    const QStringList sorted = listed(l);
    l.CB_KYUJITSU->setChecked(false);
    QStringList expected = sorted;
    expected.removeAll(u"gD"_s);
    EXPECT_EQ(listed(l), expected);
    // Conditions handed over by the daily control are fixed.
    l.SetConditions(u"民間"_s, u"<すべて>"_s, u"<すべて>"_s);
    EXPECT_EQ(l.CB_C_SYOZOKU_NAME->currentText(), u"民間"_s);
    EXPECT_FALSE(l.CB_C_SYOZOKU_NAME->isEnabled());
    EXPECT_TRUE(l.CB_G_SYOZOKU_NAME->isEnabled());
}

TEST_F(SiteLists, LoadingAll)
{
    {
        // Every listed site but the locked one, silently; the window closes.
        TF_kansei_genba_list l;
        l.show();
        Msg::Script s;
        s.answer(Msg::No);
        l.A_ALL->trigger();
        EXPECT_EQ(texts(s), QStringList{u"表示しているすべての現場を読み込みます。よろしいですか？"_s});
        EXPECT_EQ(records(), 0);
        s.answer(Msg::Yes);
        l.A_ALL->trigger();
        EXPECT_EQ(s.records.size(), 2);
        EXPECT_EQ(records(), 3);
        EXPECT_TRUE(recordOf('F', "KANSEI_ID").isNull());
        EXPECT_FALSE(l.isVisible());
        EXPECT_EQ(kansei->CDS_D_KANSEI.recordCount(), 3);
        EXPECT_EQ(kansei->CDS_D_KANSEI.fieldByName(u"GENBA_ID"_s).asString(), site('C'));
    }
    {
        // An empty list: "すべて読込" does nothing, a double-click closes.
        TF_kansei_genba_list l;
        l.show();
        type(l.E_ID, u"ZZZ"_s);
        ASSERT_TRUE(listed(l).isEmpty());
        Msg::Script s;
        l.A_ALL->trigger();
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_TRUE(l.isVisible());
        l.Choose();
        EXPECT_FALSE(l.isVisible());
    }
}

TEST_F(SiteLists, LoadingAllStopsAtAFailedCreation)
{
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        c.executeImmediate(u"CREATE TRIGGER T_TEST_FAIL FOR T_KANSEI ACTIVE BEFORE INSERT POSITION 0 AS"
                             " DECLARE X INTEGER; BEGIN IF (NEW.GENBA_ID = '%1') THEN X = 1 / (CHAR_LENGTH(NEW.GENBA_ID)"
                             " - CHAR_LENGTH(NEW.GENBA_ID)); END"_s.arg(site('B')));
    }
    TF_kansei_genba_list l;
    l.show();
    Msg::Script s;
    s.answer(Msg::Yes);
    l.A_ALL->trigger();
    EXPECT_EQ(texts(s).value(1), u"登録エラーが発生しました。"_s);
    EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    // A was made before B failed; C was never tried.
    EXPECT_EQ(records(), 1);
    EXPECT_FALSE(recordOf('A', "KANSEI_ID").isNull());
    EXPECT_FALSE(l.isVisible());
    EXPECT_EQ(kansei->CDS_D_KANSEI.fieldByName(u"GENBA_ID"_s).asString(), site('A'));
}

TEST_F(SiteLists, PastDayList)
{
    // Monday 2011/01/24 is filled; on the Sunday A had two records, E (ended since) one.
    const QDateTime sunday = Day, monday = Day.addDays(1);
    for (char c : {'A', 'A', 'E'})
        EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(sunday, key(101), key(11), key(1), site(c), key(201), 9, 0, QVariant(),
                                                QVariant(), QVariant()));
    EXPECT_TRUE(kansei->KANSEI_GENBA_INSERT(monday, key(101), key(11), key(1), site('C'), key(201), 9, 0, QVariant(),
                                            QVariant(), QVariant()));
    kansei->SetD_KANSEI_DATE(monday);
    openDay();
    TF_kansei_old_list l;
    l.show();
    EXPECT_EQ(l.E_DATE->text(), u"2011/01/23"_s);
    EXPECT_EQ(listed(l), (QStringList{u"gA"_s, u"gE"_s}));
    // The Monday's own sites are all hidden without CB_READED.
    l.A_TOMMOROW->trigger();
    EXPECT_TRUE(listed(l).isEmpty());
    l.CB_READED->setChecked(true);
    EXPECT_EQ(listed(l), QStringList{u"gC"_s});
    l.CB_READED->setChecked(false);
    l.A_YESTERDAY->trigger();
    // A kana tab changes nothing until the day changes.
    l.TC_KANA->setCurrentIndex(9);   // "ら": none
    EXPECT_EQ(listed(l).size(), 2);
    l.A_YESTERDAY->trigger();
    l.A_TOMMOROW->trigger();
    EXPECT_TRUE(listed(l).isEmpty());
    l.TC_KANA->setCurrentIndex(0);
    l.A_YESTERDAY->trigger();
    l.A_TOMMOROW->trigger();
    // The ended site loads from its present defaults on the Monday.
    choose(l, "gE");
    EXPECT_EQ(recordOf('E', "YOTEI_SU", monday).toInt(), 4);
    EXPECT_EQ(recordOf('E', "JOBAN", monday).toDateTime(), QDateTime(monday.date(), QTime(8, 0)));
    EXPECT_EQ(listed(l), QStringList{u"gA"_s});
    // A text that is no date lists nothing; the day actions refuse it.
    type(l.E_DATE, u"2011/01/"_s);
    EXPECT_TRUE(listed(l).isEmpty());
    Msg::Script s;
    l.A_YESTERDAY->trigger();
    EXPECT_EQ(s.records.value(0).icon, Msg::IconError);
}

}
