// The statement datasets: keys, typed text, checks before a post, code
// fields and what opening a stored statement leaves pending.
#include "PayrollFixture.h"

#include "core/TDM_db_list.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_teate_list.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

#include <QDialog>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Drives the statement's datasets (header, day lines, per-day and monthly allowances, deductions)
// as a form would: values are set or typed, rows posted or cancelled, and the derived fields,
// messages and dataset states compared. Each test starts from newStatement() or rows inserted by
// SQL, and goes through the fixture's shared kyuyo, dm and message list. That list gathers across
// steps, so tests clear it before the action whose message they check. SetCalcStop(true) switches
// off the automatic filling and computing until it is set back.
class Records : public PayrollFixture {};

using Kind = messages::Kind;

TEST_F(Records, KeysAndNumberComeFromOneGeneratorValue)
{
    // SET GENERATOR stores the current value and the next statement takes the one after it, so 6
    // yields 7. The key is padded to ten digits and the number to at least six: 1234567 keeps all
    // seven digits rather than being cut.
    for (const auto &[generator, key, number] :
         {std::tuple{6, "0000000007", "000007"}, std::tuple{1233, "0000001234", "001234"},
          std::tuple{1234566, "0001234567", "1234567"}}) {
        sql(u"SET GENERATOR GEN_KYUYO_ID TO %1"_s.arg(generator));
        newStatement();
        EXPECT_EQ(get(header(), "KYUYO_ID").toString(), QLatin1String(key));
        EXPECT_EQ(get(header(), "KYUYO_NO").toString(), QLatin1String(number));
        EXPECT_EQ(get(header(), "BIKOU").toString(), u"いつもご苦労様です。"_s);
        // Dropping the unposted row lets the next round start a new statement with its own
        // generator value.
        header().cancel();
    }
}

TEST_F(Records, GuardCopiesItsBasisAndHoursAddUp)
{
    newStatement();
    EXPECT_EQ(get(header(), "SYOZOKU_ID").toString(), QStringLiteral("0000000001"));
    EXPECT_EQ(get(header(), "KIHON_HOU").toString(), u"日給"_s);
    EXPECT_EQ(num(header(), "SYOTEI_JIKAN_HI"), 8);
    EXPECT_EQ(num(header(), "SYOTEI_JIKAN_TSUKI"), 173.33);
    EXPECT_EQ(get(header(), "SYAIN_CD").toString(), QStringLiteral("S1"));
    set(header(), "KIHON_JIKAN", 15.5);
    set(header(), "ZANGYO_JIKAN", 3);
    // The worked hours are the sum of basic and overtime hours, 15.5 + 3, refreshed as either
    // field is set.
    EXPECT_EQ(num(header(), "JITSUDO_JIKAN"), 18.5);
    set(header(), "SYAIN_ID", QVariant());
    // Clearing the guard must also clear what was copied from him, or the statement would keep the
    // basis of somebody no longer on it.
    for (const char *f : {"SYOZOKU_ID", "KIHON_HOU", "SYOTEI_JIKAN_HI", "SYOTEI_JIKAN_TSUKI"})
        EXPECT_TRUE(get(header(), f).isNull()) << f;
}

TEST_F(Records, TypedTextOfDayLines)
{
    newStatement();
    header().post();
    lines().append();
    ds::Field &on = lines().fieldByName(QStringLiteral("JOBAN"));
    ds::Field &off = lines().fieldByName(QStringLiteral("GEBAN"));
    // A time of day is stored as a date-time on this fixed date; the comparisons cover the date
    // part too, so a time on another day fails.
    const QDate base(1899, 12, 31);
    for (bool drop : {false, true}) {
        secondsDropped = drop;
        // Blank seconds left by the input mask count as zero, whether or not seconds are dropped.
        on.setText(QStringLiteral("08:30:  "));
        EXPECT_EQ(on.value().toDateTime(), QDateTime(base, QTime(8, 30))) << drop;
        on.setText(QStringLiteral("08:30:45"));
        EXPECT_EQ(on.value().toDateTime(), QDateTime(base, drop ? QTime(8, 30) : QTime(8, 30, 45))) << drop;
    }
    off.setText(QStringLiteral("17:00:00"));
    messagesShown().clear();
    // A refused text shows its message and then throws ds::Abort before the field changes, so
    // 17:00 is still there afterwards.
    EXPECT_THROW(off.setText(QStringLiteral("25:00:00")), ds::Abort);
    EXPECT_EQ(messagesShown().value(0).second, u"入力した値は時刻として正しくありません。"_s);
    EXPECT_EQ(off.value().toDateTime(), QDateTime(base, QTime(17, 0)));
    // A mask with no digits at all means no time: it clears the field instead of being refused as
    // 25:00:00 is.
    off.setText(QStringLiteral("  :  :  "));
    EXPECT_TRUE(off.isNull());

    // The same word is typed into both fields because only NISSU_TANI keeps it; NISSU_KUBUN stays
    // null for 日 but accepts 夜勤.
    lines().fieldByName(QStringLiteral("NISSU_KUBUN")).setText(u"日"_s);
    lines().fieldByName(QStringLiteral("NISSU_TANI")).setText(u"日"_s);
    EXPECT_TRUE(get(lines(), "NISSU_KUBUN").isNull());
    EXPECT_EQ(get(lines(), "NISSU_TANI").toString(), u"日"_s);
    lines().fieldByName(QStringLiteral("NISSU_KUBUN")).setText(u"夜勤"_s);
    EXPECT_EQ(get(lines(), "NISSU_KUBUN").toString(), u"夜勤"_s);

    set(lines(), "KYUKEI_JIKAN_D", 1);
    set(lines(), "KYUKEI_JIKAN_N", 0.5);
    // The break total is the day part plus the night part, 1 + 0.5. A total of zero is stored as
    // null, not as 0, so readers of this field must expect null.
    EXPECT_EQ(num(lines(), "KYUKEI_JIKAN"), 1.5);
    set(lines(), "KYUKEI_JIKAN_D", 0);
    set(lines(), "KYUKEI_JIKAN_N", 0);
    EXPECT_TRUE(get(lines(), "KYUKEI_JIKAN").isNull());

    // A date that is no date keeps the old value, with the message.
    ds::Field &date = lines().fieldByName(QStringLiteral("MEISAI_DATE"));
    date.setText(QStringLiteral("2011/01/05"));
    messagesShown().clear();
    EXPECT_THROW(date.setText(QStringLiteral("abc")), ds::Abort);
    EXPECT_EQ(messagesShown().value(0).second, u"日付として認識できません。"_s);
    EXPECT_EQ(date.value().toDateTime(), day(5));
    lines().cancel();
}

TEST_F(Records, NewLinesTakeTheGuardsWages)
{
    newStatement();
    lines().append();
    EXPECT_EQ(num(lines(), "NIKKYU"), 9000);
    EXPECT_EQ(num(lines(), "JIKYU"), 1125);
    lines().cancel();
    // While calculation is stopped, an appended line gets no wages from the guard.
    kyuyo->SetCalcStop(true);
    lines().append();
    EXPECT_TRUE(get(lines(), "NIKKYU").isNull());
    lines().cancel();
    // Calculation is switched on again before the guard is cleared, so the empty wage below comes
    // from the missing guard and not from the stop.
    kyuyo->SetCalcStop(false);
    set(header(), "SYAIN_ID", QVariant());
    lines().append();
    EXPECT_TRUE(get(lines(), "JIKYU").isNull());
    lines().cancel();
}

TEST_F(Records, PostsAreRefusedUntilTheRowIsComplete)
{
    // The first line to be posted must get key 41. The line refused before it is cancelled and
    // must not use up a number, so the key can't be taken before the checks pass.
    sql(u"SET GENERATOR GEN_K_MEISAI_ID TO 40"_s);
    newStatement();
    header().post();
    struct Case {
        const char *what;
        ds::ClientDataSet *set;
        std::function<void(ds::ClientDataSet &)> fill;
        const char *message;   // nullptr: posts
    };
    // The returned function captures total and site by value because it runs later, from the case
    // table, when these parameters are gone. The hours are chosen to reproduce the total at the
    // hourly wage of 1125: 9000 / 1125 = 8 hours, and 0 gives 0.
    const auto line = [](double total, bool site) {
        return [total, site](ds::ClientDataSet &d) {
            set(d, "KIN_TOTAL", total);   // computed again: the hours make the amount
            set(d, "CAL_KUBUN", u"時間額A"_s);
            set(d, "KIHON_RITSU", 1);
            set(d, "KIHON_JIKAN", total / 1125);
            if (site) set(d, "GENBA_ID", Site);
        };
    };
    // KUBUN is set after TEATE_ID because choosing a type writes the kind itself; in the other
    // order the wrong kind 月別 would be overwritten and that case would post.
    const auto allowance = [](const QVariant &type, const QVariant &kubun, double amount, bool site) {
        return [=](ds::ClientDataSet &d) {
            set(d, "TEATE_ID", type);
            set(d, "KUBUN", kubun);
            set(d, "KINGAKU", amount);
            set(d, "MEISAI_DATE", day(5));
            if (site) set(d, "GENBA_ID", Site);
        };
    };
    // A site is demanded only where money is at stake: a day line or per-job allowance of 0 posts
    // without one, and a per-day allowance posts without one even at 100.
    const Case cases[] = {
        {"day line with an amount and no site", &lines(), line(9000, false), "金額発生時は現場を選択してください。"},
        {"day line without an amount", &lines(), line(0, false), nullptr},
        {"day line with a site", &lines(), line(9000, true), nullptr},
        {"allowance without a type", &perDay(), allowance(QVariant(), u"日別"_s, 100, false), "手当を選択してください。"},
        {"allowance of another kind", &perDay(), allowance(DayTaxed, u"月別"_s, 100, false),
         "区分をリストから選択してください。"},
        {"per-job allowance without a site", &perDay(), allowance(JobTaxed, u"業務別"_s, 100, false),
         "業務別手当は現場を選択してください。"},
        {"per-job allowance of 0 without a site", &perDay(), allowance(JobTaxed, u"業務別"_s, 0, false), nullptr},
        {"per-day allowance without a site", &perDay(), allowance(DayTaxed, u"日別"_s, 100, false), nullptr},
        {"monthly allowance without a type", &monthly(), [](ds::ClientDataSet &d) { set(d, "KINGAKU", 100); },
         "手当を選択してください。"},
        {"deduction without a type", &deductions(), [](ds::ClientDataSet &d) { set(d, "KINGAKU", 100); },
         "控除を選択してください。"},
    };
    for (const Case &c : cases) {
        messagesShown().clear();
        c.set->append();
        c.fill(*c.set);
        if (c.message) {
            EXPECT_THROW(c.set->post(), ds::Abort) << c.what;
            // The refused row stays in Insert with its values, so the user can correct it and post
            // again; here it is cancelled so that the next case can append.
            EXPECT_EQ(c.set->state(), ds::DataSetState::Insert) << c.what;
            // Comparing the whole list proves that exactly one warning appeared, not merely that
            // the expected one is among several.
            EXPECT_EQ(messagesShown(), (QList<QPair<Kind, QString>>{{Kind::Warning, QString::fromUtf8(c.message)}})) << c.what;
            c.set->cancel();
        } else {
            c.set->post();
            EXPECT_TRUE(messagesShown().isEmpty()) << c.what;
            // None of the fill functions sets KYUYO_ID, so the link to the header must be supplied
            // by the dataset itself.
            EXPECT_EQ(get(*c.set, "KYUYO_ID"), get(header(), "KYUYO_ID")) << c.what;
        }
    }
    // The first posted line took the next key.
    ASSERT_TRUE(lines().locate(QStringLiteral("K_MEISAI_ID"), QStringLiteral("0000000041")));
    // While suspended a day line posts without a site.
    kyuyo->SetCalcStop(true);
    lines().append();
    set(lines(), "KIN_TOTAL", 500);
    lines().post();
    // The total of 500 has no hours behind it and survives the post, so nothing recomputes it
    // while calculation is stopped.
    EXPECT_EQ(num(lines(), "KIN_TOTAL"), 500);
}

TEST_F(Records, AllowanceTypeSetsTheKind)
{
    newStatement();
    perDay().append();
    set(perDay(), "TEATE_ID", JobTaxed);
    EXPECT_EQ(get(perDay(), "KUBUN").toString(), u"業務別"_s);
    set(perDay(), "TEATE_ID", DayFree);
    EXPECT_EQ(get(perDay(), "KUBUN").toString(), u"日別"_s);
    EXPECT_EQ(get(perDay(), "TEATE_NAME").toString(), u"交通費"_s);
    set(perDay(), "TEATE_ID", QStringLiteral("0000000099"));
    // A type key without a row clears the kind instead of leaving 日別 from the previous choice.
    EXPECT_TRUE(get(perDay(), "KUBUN").isNull());
    set(perDay(), "GENBA_ID", Site);
    // Setting the site key alone fills in client, destination, codes and names; clearing it
    // further down empties them again.
    EXPECT_EQ(get(perDay(), "CUST_ID").toString(), Client);
    EXPECT_EQ(get(perDay(), "BASYO_ID").toString(), Destination);
    EXPECT_EQ(get(perDay(), "GENBA_CD").toString(), QStringLiteral("S01"));
    EXPECT_EQ(get(perDay(), "CUST_NAME").toString(), u"東和建設"_s);
    set(perDay(), "GENBA_ID", QVariant());
    EXPECT_TRUE(get(perDay(), "CUST_ID").isNull());
    EXPECT_TRUE(get(perDay(), "GENBA_NAME").isNull());
    perDay().cancel();
}

TEST_F(Records, CodeFieldsTakeExactCodesAndAskThePickerOtherwise)
{
    // S010 begins with S01, so typing S01 below also proves that a full match wins over a longer
    // code with the same beginning.
    sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, END_FLG, G_SYOZOKU_ID, CUST_ID)"
          " VALUES ('0000000302', 'S010', '駅前第二工事', '契約期間中', '0000000001', '0000000101')"_s);
    TDM_db_list list(dm->SQLC_DB, *lookup);
    newStatement();
    header().post();
    Msg::Script script;
    // The picker's search text, then its answer (a code, or cancelled).
    QStringList searched;
    // Queues one reply for the next picker. The code is captured by value because the reply runs
    // after answer() has returned, whereas searched is captured by reference to gather the texts
    // of all calls.
    const auto answer = [&](const QString &code) {
        script.dialog([&searched, code](QDialog *d) {
            auto *p = dynamic_cast<PickerDialog *>(d);
            EXPECT_TRUE(p);
            if (!p) return int(QDialog::Rejected);
            searched << p->E_ID->text();
            if (code.isEmpty()) return int(QDialog::Rejected);
            EXPECT_TRUE(p->list().locate(p->declaration().codeField, code));
            p->Choose();
            return p->result();
        });
    };

    lines().append();
    ds::Field &site = lines().fieldByName(QStringLiteral("GENBA_ID"));
    site.setText(QStringLiteral("S01"));   // exact: no picker
    // The field stores the key but shows the code, so asString() and displayText() differ for the
    // same value.
    EXPECT_EQ(site.asString(), Site);
    EXPECT_EQ(site.displayText(), QStringLiteral("S01"));
    EXPECT_EQ(get(lines(), "GENBA_NAME").toString(), u"駅前工事"_s);
    EXPECT_EQ(get(lines(), "GENBA_WORK").toString(), u"交通誘導"_s);
    answer(QStringLiteral("S010"));
    site.setText(QStringLiteral("S0"));   // partial: the picker, its choice stored
    EXPECT_EQ(site.asString(), QStringLiteral("0000000302"));
    answer(QString());
    site.setText(QStringLiteral("S"));    // cancelled: kept
    EXPECT_EQ(site.asString(), QStringLiteral("0000000302"));
    // Set directly, the key isn't checked against the table; the field then shows an empty text
    // while still holding the key.
    site.setValue(QStringLiteral("0000000999"));   // a key without a row
    EXPECT_EQ(site.displayText(), QString());
    lines().cancel();

    deductions().append();
    ds::Field &kojo = deductions().fieldByName(QStringLiteral("KOJO_ID"));
    kojo.setText(QStringLiteral("K1"));
    EXPECT_EQ(kojo.asString(), Deduction);
    EXPECT_EQ(get(deductions(), "KOJO_NAME").toString(), u"寮費"_s);
    // Empty text clears the field without opening a picker.
    kojo.setText(QString());
    EXPECT_TRUE(kojo.isNull());
    deductions().cancel();

    // The monthly allowances offer monthly types only, the others the rest.
    QStringList offered;
    const auto listing = [&](TF_teate_list *p) {
        for (p->list().first(); !p->list().eof(); p->list().next())
            offered << p->list().fieldByName(QStringLiteral("TEATE_CD")).asString();
    };
    script.dialog([&](QDialog *d) {
        listing(qobject_cast<TF_teate_list *>(d));
        return int(QDialog::Rejected);
    });
    // Cancelled on a new line holding nothing: the line stays as it was.
    monthly().append();
    // Cancelling the picker must not throw, unlike refused text in a time or date field.
    EXPECT_NO_THROW(monthly().fieldByName(QStringLiteral("TEATE_ID")).setText(QStringLiteral("T")));
    EXPECT_EQ(offered, (QStringList{"T3", "T4"}));
    EXPECT_EQ(monthly().state(), ds::DataSetState::Insert);
    EXPECT_TRUE(monthly().fieldByName(QStringLiteral("TEATE_ID")).isNull());
    monthly().cancel();
    offered.clear();
    script.dialog([&](QDialog *d) {
        listing(qobject_cast<TF_teate_list *>(d));
        return int(QDialog::Rejected);
    });
    perDay().append();
    EXPECT_NO_THROW(perDay().fieldByName(QStringLiteral("TEATE_ID")).setText(QStringLiteral("T")));
    EXPECT_EQ(offered, (QStringList{"T1", "T2", "T5"}));
    EXPECT_EQ(perDay().state(), ds::DataSetState::Insert);
    perDay().cancel();

    // Only the two replies queued through answer() record their text. A picker opened for S01, K1
    // or the empty text would have had no reply of its own and upset these counts.
    EXPECT_EQ(searched, (QStringList{"S0", "S"}));
    EXPECT_EQ(script.unexpectedCount(), 0);
    EXPECT_TRUE(script.allUsed());
}

TEST_F(Records, OpeningAStoredStatementLeavesNothingPending)
{
    const QString key = QStringLiteral("0000000011");
    sql(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, SYOTEI_JIKAN_HI, SYOTEI_JIKAN_TSUKI, KIHON_HOU)"
          " VALUES ('%1', '%2', 8, 173.33, '日給')"_s.arg(key, Guard));
    // A line as the calculation leaves it, and one whose total is stale.
    sql(u"INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, MEISAI_DATE, CUST_ID, BASYO_ID, GENBA_ID, CAL_KUBUN,"
          " NIKKYU, KIHON_JIKAN, KIHON_RITSU, KIHON_KIN, JITSUDO_JIKAN, KIN_TOTAL, TEATE_TANKA_HI, TEATE_TANKA_TSUKI)"
          " VALUES ('%1', '0000000001', '2011-01-05', '%2', '%3', '%4', '隊員の日給', 9000, 8, 1, 9000, 8, 9000, 0, 0)"_s
            .arg(key, Client, Destination, Site));
    openStatement(key);
    // Opening fills in codes and names that the inserted row lacks and checks the totals, yet none
    // of that may count as a change, or an untouched statement would look edited.
    for (ds::ClientDataSet *d : statementSets()) EXPECT_EQ(d->changeCount(), 0) << d->commandText().toStdString();
    EXPECT_EQ(get(lines(), "GENBA_CD").toString(), QStringLiteral("S01"));
    EXPECT_EQ(get(lines(), "GENBA_NAME").toString(), u"駅前工事"_s);
    EXPECT_EQ(get(lines(), "CUST_NAME").toString(), u"東和建設"_s);
    EXPECT_EQ(lines().recNo(), 1);

    sql(u"UPDATE T_KYUYO_MEISAI SET KIN_TOTAL = 1"_s);
    openStatement(key);
    // The stored total of 1 disagrees with the line's basic pay of 9000, so opening corrects it
    // and leaves exactly that one row pending.
    EXPECT_EQ(lines().changeCount(), 1);
    EXPECT_EQ(num(lines(), "KIN_TOTAL"), 9000);
}

TEST_F(Records, KeyAndLongJapaneseRemarkRoundTrip)
{
    sql(u"SET GENERATOR GEN_KYUYO_ID TO 1234566"_s);
    newStatement();
    // 400 characters take 1200 bytes in UTF-8, so a limit counted in bytes anywhere on the way
    // would cut the text.
    const QString remark = u"給"_s.repeated(400);
    set(header(), "BIKOU", remark);
    header().post();
    // post() only puts the row in the dataset's change log; CDS_COMMIT writes it to the database,
    // where the queries below read it back.
    ASSERT_TRUE(dm->CDS_COMMIT(header()));
    EXPECT_EQ(committed(u"SELECT BIKOU FROM T_KYUYO WHERE KYUYO_ID = '0001234567'"_s).toString(), remark);
    EXPECT_EQ(committed(u"SELECT KYUYO_NO FROM T_KYUYO"_s).toString(), QStringLiteral("1234567"));
}

TEST_F(Records, OverlappingStatementsOfAGuard)
{
    // Against 10 to 25 January, statements 1 and 4 cover the whole range, 3 ends inside it on the
    // 20th, and 2 starts after it. Statement 5 has matching dates but another guard, so it must
    // not be found.
    const char *stored[][3] = {{"0000000001", "2011-01-01", "2011-01-31"}, {"0000000002", "2011-02-01", "2011-02-28"},
                               {"0000000003", "2010-12-21", "2011-01-20"}, {"0000000004", "2010-11-01", "2011-03-31"}};
    for (const auto &s : stored)
        sql(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE) VALUES ('%1', '%2', '%3', '%4')"_s
                .arg(QString::fromUtf8(s[0]), Guard, QString::fromUtf8(s[1]), QString::fromUtf8(s[2])));
    sql(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE) VALUES ('0000000005', 'X', '2011-01-01', '2011-01-31')"_s);
    ds::ClientDataSet &q = kyuyo->SQLQ_ALREADY;
    q.setParam(QStringLiteral("SYAIN_ID"), Guard);
    q.setParam(QStringLiteral("S_DATE"), day(10));
    q.setParam(QStringLiteral("E_DATE"), day(25));
    q.open();
    QStringList found;
    for (q.first(); !q.eof(); q.next()) found << get(q, "KYUYO_ID").toString().right(1);
    // Sorting makes the comparison independent of the order in which the query returns its rows.
    found.sort();
    EXPECT_EQ(found, (QStringList{"1", "3", "4"}));   // start in, end in, around
}

}
