/*
 * Fills a sample database with pay data and makes statements from it through the payroll module.
 * addSamplePayData writes pay kinds, standing items and advances, opens the masters, then builds
 * the January 2011 statements and the CSV columns; the statements depend on the pay kinds and
 * weekly settings written before them. addSampleUnallocatedPay adds one statement with a hand-made
 * line and takes its site from a statement that already exists. Standing items and advances whose
 * guard is not found are skipped, so gaps in the base data give fewer rows.
 */
#include "SamplePayroll.h"

#include "core/ModulesOn.h"

#include "PayPeriods.h"
#include "TDM_db_kyuyo.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace payroll {

namespace {

// Gives a date the time 0:00, the form in which the days and period bounds below are bound.
QVariant midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Executes one statement with named values and does not commit; payData and csvColumns hold a
// TransactionGuard around their calls and commit once at the end.
void run(fb::Connection &db, const QString &text, const QVariantMap &params = {})
{
    fb::Query q(db, text);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

// The key of the first row of a code table with that name.
QVariant codeKey(fb::Connection &db, const QString &table, const QString &keyColumn, const QString &nameColumn,
                 const QString &name)
{
    // Table and column names cannot be bound as parameters, so they are put into the text and must
    // be fixed names from the code; only the searched name is bound. The key column can be any
    // column: csvColumns reads KIKAN_KUBUN and DISP_NAME this way.
    fb::Query q(db, u"SELECT FIRST 1 %1 FROM %2 WHERE %3 = :NAME"_s.arg(keyColumn, table, nameColumn));
    q.bind(u"NAME"_s, name);
    q.exec();
    // No match gives a null QVariant, which the callers test before they insert.
    return q.next() ? q.value(0) : QVariant();
}

// Guard keys by code.
QHash<QString, QString> guardsByCode(fb::Connection &db)
{
    // If a code occurs twice, the key read last stays.
    QHash<QString, QString> out;
    fb::Query q(db, u"SELECT SYAIN_CD, SYAIN_ID FROM T_SYAIN"_s);
    q.exec();
    while (q.next()) out.insert(q.value(0).toString(), q.value(1).toString());
    return out;
}

// Pay kinds, standing items and advances (the first guard is salaried from the start).
void payData(TDM_db_m &dm)
{
    fb::Connection &db = dm.SQLC_DB;
    fb::TransactionGuard tr(db);
    for (const auto &[code, kind] : {std::pair{u"0002"_s, u"週払い"_s}, std::pair{u"0003"_s, u"日払い"_s}})
        run(db, u"UPDATE T_SYAIN SET SHIKYU_KUBUN = :KIND WHERE SYAIN_CD = :CODE"_s, {{u"KIND"_s, kind}, {u"CODE"_s, code}});
    // Weekly pay: the week closes on Friday and is paid on the Monday after.
    run(db, u"UPDATE T_KAISYA SET K_SHIMEBI_SYU = '金', SHIKYUBI_SYU = '月', SHIKYU_SYU = '翌週'"_s);

    const QHash<QString, QString> guards = guardsByCode(db);
    // A name missing from its code table leaves a null key, and the loops below skip the rows that
    // use it.
    const QVariant qualification = codeKey(db, u"T_TEATE"_s, u"TEATE_ID"_s, u"TEATE_NAME"_s, u"資格手当"_s);
    const QVariant commuting = codeKey(db, u"T_TEATE"_s, u"TEATE_ID"_s, u"TEATE_NAME"_s, u"通勤手当"_s);
    const QVariant uniform = codeKey(db, u"T_KOJO"_s, u"KOJO_ID"_s, u"KOJO_NAME"_s, u"制服貸与料"_s);
    const QVariant dormitory = codeKey(db, u"T_KOJO"_s, u"KOJO_ID"_s, u"KOJO_NAME"_s, u"寮費"_s);
    struct Standing {
        // The guard's SYAIN_CD, turned into the key through the guards hash.
        const char *guard;
        QVariant type;
        double amount;
    };
    const Standing allowances[] = {{"0001", qualification, 10000}, {"0004", qualification, 5000},
                                   {"0001", commuting, 8000},      {"0004", commuting, 6000},
                                   {"0005", commuting, 4500},      {"0006", commuting, 7200}};
    for (const Standing &s : allowances) {
        // Tested before NEW_KEY is called, so a skipped row draws no key.
        if (s.type.isNull() || !guards.contains(QString::fromLatin1(s.guard))) continue;
        run(db, u"INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES (:K, :S, :T, :A)"_s,
            {{u"K"_s, dm.NEW_KEY(u"STR_GET_SYAIN_TEATE_ID"_s)}, {u"S"_s, guards.value(QString::fromLatin1(s.guard))},
             {u"T"_s, s.type}, {u"A"_s, s.amount}});
    }
    // Social insurance is an income deduction.
    const QVariant insurance = codeKey(db, u"T_KOJO"_s, u"KOJO_ID"_s, u"KOJO_NAME"_s, u"社会保険料"_s);
    const Standing deductions[] = {{"0005", dormitory, 25000}, {"0006", uniform, 1000}, {"0008", uniform, 1000},
                                   {"0001", insurance, 12000}, {"0004", insurance, 9800}, {"0006", insurance, 8600}};
    for (const Standing &s : deductions) {
        if (s.type.isNull() || !guards.contains(QString::fromLatin1(s.guard))) continue;
        run(db, u"INSERT INTO T_SYAIN_KOJO (SYAIN_KOJO_ID, SYAIN_ID, KOJO_ID, KIN) VALUES (:K, :S, :T, :A)"_s,
            {{u"K"_s, dm.NEW_KEY(u"STR_GET_SYAIN_KOJO_ID"_s)}, {u"S"_s, guards.value(QString::fromLatin1(s.guard))},
             {u"T"_s, s.type}, {u"A"_s, s.amount}});
    }
    // Advances: those of January are settled by the January statements,
    // those of February stay open.
    // December's and early January's are for the statements to settle; one
    // has no purpose, one no amount.
    struct Advance {
        const char *guard;
        QDate on;
        // A QVariant rather than a number, so that an advance can have a null amount.
        QVariant amount;
        // nullptr is stored as a null MEIMOKU, not as an empty text.
        const char *purpose;
    };
    const Advance advances[] = {{"0004", QDate(2011, 1, 12), 20000, "生活費"}, {"0005", QDate(2011, 1, 20), 30000, "生活費"},
                                {"0006", QDate(2011, 1, 25), 10000, "交通費立替"}, {"0004", QDate(2011, 2, 8), 15000, "生活費"},
                                {"0007", QDate(2011, 2, 15), 20000, "生活費"}, {"0001", QDate(2010, 12, 10), 30000, "生活費"},
                                {"0002", QDate(2010, 12, 24), 10000, nullptr}, {"0003", QDate(2010, 12, 27), 5000, "交通費立替"},
                                {"0008", QDate(2011, 1, 6), QVariant(), "制服代立替"}, {"0001", QDate(2011, 1, 28), 20000, "生活費"}};
    for (const Advance &a : advances) {
        const QString guard = guards.value(QString::fromLatin1(a.guard));
        if (guard.isEmpty()) continue;
        // The SELECT copies SYOZOKU_ID from the guard's own row, so the advance carries the
        // affiliation the guard has at this moment.
        run(db, u"INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, SYOZOKU_ID, KINGAKU, MEIMOKU)"
                 " SELECT :K, :D, SYAIN_ID, SYOZOKU_ID, :A, :M FROM T_SYAIN WHERE SYAIN_ID = :S"_s,
            {{u"K"_s, dm.NEW_KEY(u"STR_GET_KARI_ID"_s)}, {u"D"_s, midnight(a.on)}, {u"A"_s, a.amount},
             {u"M"_s, a.purpose ? QVariant(QString::fromUtf8(a.purpose)) : QVariant()}, {u"S"_s, guard}});
    }
    // One commit for everything above, made before the statements are built from it.
    tr.commit();
}

// The keys of the guards of a pay type with paid placement rows in a period.
QStringList paidGuards(TDM_db_m &dm, const QString &payType, const QDate &first, const QDate &last)
{
    QStringList guards;
    // EXISTS returns a guard once however many placement rows match, and a null pay kind counts as
    // monthly.
    fb::Query q(dm.SQLC_DB, u"SELECT S.SYAIN_ID FROM T_SYAIN S WHERE COALESCE(S.SHIKYU_KUBUN, '月払い') = :KIND"
                             " AND EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.SYAIN_ID = S.SYAIN_ID"
                             " AND M.K_PATTERN_ID IS NOT NULL AND M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE < :AFTER)"
                             " ORDER BY S.SYAIN_CD"_s);
    q.bind(u"KIND"_s, payType);
    q.bind(u"S_DATE"_s, midnight(first));
    // The upper bound is the day after last and is excluded, so rows of the last day count
    // whatever their time: for 31 January the test is "before 1 February 0:00".
    q.bind(u"AFTER"_s, midnight(last.addDays(1)));
    q.exec();
    while (q.next()) guards << q.value(0).toString();
    return guards;
}

// The January statements built by the aggregation and saved: one per
// monthly-paid guard with paid placement rows, one per week ending on the
// weekly closing day for the weekly-paid guard, one per worked day (the
// first five) for the daily-paid guard. The last statement of each pay type
// stays unissued.
void statements(TDM_db_m &dm)
{
    TDM_db_kyuyo kyuyo(dm);
    // These come from the lookup copy; without a company row they stay empty and the period
    // functions use their defaults.
    const kyuyo::PaySettings settings = kyuyo::companyPaySettings();
    struct Job {
        QString guard;
        kyuyo::PayPeriod period;
    };
    // One list per pay type, because the last saved statement is held back in each list
    // separately.
    QList<QList<Job>> runs;

    const kyuyo::PayPeriod month = kyuyo::monthlyPeriod(settings, 2011, 1);
    QList<Job> monthly;
    for (const QString &guard : paidGuards(dm, kyuyo::Monthly, month.first, month.last)) monthly.append({guard, month});
    runs << monthly;

    QList<Job> weekly;
    for (QDate day(2011, 1, 1); day.month() == 1; day = day.addDays(1)) {
        // Only closing weekdays go on, and for them weeklyPeriod returns the week ending on that
        // same day. With 金 these are 7, 14, 21 and 28 January 2011, so the weeks cover 1 to 28
        // January.
        if (kyuyo::weekdayNumber(day) != kyuyo::weekdayNumber(settings.K_SHIMEBI_SYU)) continue;
        const kyuyo::PayPeriod week = kyuyo::weeklyPeriod(settings, day);
        for (const QString &guard : paidGuards(dm, kyuyo::Weekly, week.first, week.last)) weekly.append({guard, week});
    }
    runs << weekly;

    QList<Job> daily;
    // The limit is tested between days, not between guards. A day without paid rows adds nothing
    // and does not count towards the five.
    for (QDate day(2011, 1, 1); day.month() == 1 && daily.size() < 5; day = day.addDays(1)) {
        // The daily type ignores year and month and gives day as first day, last day and pay day.
        const kyuyo::PayPeriod one = kyuyo::payPeriod(kyuyo::Daily, settings, 2011, 1, day);
        for (const QString &guard : paidGuards(dm, kyuyo::Daily, one.first, one.last)) daily.append({guard, one});
    }
    runs << daily;

    for (const QList<Job> &run : runs) {
        QStringList saved;
        for (const Job &job : run) {
            kyuyo.SetHakkoDate(QDateTime(job.period.payDay, QTime(0, 0)));
            // An empty key with 新規 opens a new statement. The same module object serves every job,
            // one statement after the other.
            kyuyo.KYUYO_OPEN(QString(), u"新規"_s, job.guard, job.period.first, job.period.last, 2011, 1);
            // A false result drops the job before the commit, so no statement is saved for it.
            if (!kyuyo.K_KANSEI_SYUKEI(true, true, true, true, true, true)) continue;
            // The key is read right after the commit, because the next job opens another statement
            // in the same module.
            if (kyuyo.KYUYO_COMMIT()) saved << kyuyo.openStatementKey();
        }
        // The condition leaves out the last key: of four saved statements the first three are
        // updated, and a run with one or none updates nothing.
        for (qsizetype i = 0; i + 1 < saved.size(); ++i) kyuyo.KYUYO_SUMI_UPDATE(saved.at(i), true);
    }
}

// The statement of addSampleUnallocatedPay.
void unallocatedStatement(TDM_db_m &dm)
{
    const kyuyo::PayPeriod month = kyuyo::monthlyPeriod(kyuyo::companyPaySettings(), 2011, 1);
    QVariant guard, site;
    {
        // The block ends the read object before the update below starts its own transaction.
        fb::SharedReads reads(dm.SQLC_DB);
        // Two periods overlap when each starts no later than the other ends, so a statement of 22
        // to 28 January rules its guard out for 1 to 31 January. The descending order then takes
        // the highest code.
        fb::Query g(dm.SQLC_DB, u"SELECT FIRST 1 S.SYAIN_ID FROM T_SYAIN S WHERE COALESCE(S.SHIKYU_KUBUN, '月払い') = :KIND"
                                 " AND NOT EXISTS (SELECT 1 FROM T_KYUYO K WHERE K.SYAIN_ID = S.SYAIN_ID"
                                 " AND K.S_DATE <= :E_DATE AND K.E_DATE >= :S_DATE) ORDER BY S.SYAIN_CD DESC"_s);
        g.bind(u"KIND"_s, kyuyo::Monthly);
        g.bind(u"S_DATE"_s, midnight(month.first));
        g.bind(u"E_DATE"_s, midnight(month.last));
        g.exec();
        if (g.next()) guard = g.value(0);
        // The site comes from a line of a statement with exactly the month's bounds, so at least
        // one such statement must have been saved beforehand.
        fb::Query m(dm.SQLC_DB, u"SELECT FIRST 1 M.GENBA_ID FROM T_KYUYO K JOIN T_KYUYO_MEISAI M ON M.KYUYO_ID = K.KYUYO_ID"
                                 " WHERE K.S_DATE = :S_DATE AND K.E_DATE = :E_DATE AND M.GENBA_ID IS NOT NULL"
                                 " ORDER BY K.KYUYO_ID, M.MEISAI_DATE"_s);
        m.bind(u"S_DATE"_s, midnight(month.first));
        m.bind(u"E_DATE"_s, midnight(month.last));
        m.exec();
        if (m.next()) site = m.value(0);
    }
    // Without a free guard or a site the function ends here, before anything is written.
    if (guard.isNull() || site.isNull()) return;
    // The guard register holds the pay the statement is made from, so the
    // statement lists among the monthly-paid ones.
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        fb::Query g(dm.SQLC_DB, u"UPDATE T_SYAIN SET SHIKYU_KUBUN = :KIND, KIHON_HOU = :HOU, GEKKYU = :GEKKYU"
                                 " WHERE SYAIN_ID = :SYAIN_ID"_s);
        g.bind(u"KIND"_s, kyuyo::Monthly);
        g.bind(u"HOU"_s, u"月給"_s);
        g.bind(u"GEKKYU"_s, 180000.0);
        g.bind(u"SYAIN_ID"_s, guard);
        g.exec();
        // Committed before KYUYO_OPEN, so that the new statement finds the changed guard row.
        tr.commit();
    }
    TDM_db_kyuyo kyuyo(dm);
    kyuyo.SetHakkoDate(QDateTime(month.payDay, QTime(0, 0)));
    kyuyo.KYUYO_OPEN(QString(), u"新規"_s, guard.toString(), month.first, month.last, 2011, 1);
    ds::ClientDataSet &k = kyuyo.CDS_KYUYO;
    k.fieldByName(u"KIHON_HOU"_s).setValue(u"月給"_s);
    k.fieldByName(u"KIHON_KIN_TSUKI"_s).setValue(180000.0);
    ds::ClientDataSet &lines = kyuyo.CDS_KYUYO_MEISAI;
    // The only line is entered directly; K_KANSEI_SYUKEI, which statements uses to fill a
    // statement from results, is not called here.
    lines.append();
    lines.fieldByName(u"MEISAI_DATE"_s).setValue(midnight(month.first));
    lines.fieldByName(u"GENBA_ID"_s).setValue(site);
    // Explicit zeros, since the line is to have an amount and hours of 0 rather than missing
    // values.
    for (const QString &field : {u"KIN_TOTAL"_s, u"KIHON_JIKAN"_s, u"JITSUDO_JIKAN"_s}) lines.fieldByName(field).setValue(0.0);
    lines.post();
    // Runs after post, so that the line is already in the dataset, and before the commit that
    // saves the totals.
    kyuyo.CALC_KYUYO_TOTAL();
    if (kyuyo.KYUYO_COMMIT()) kyuyo.KYUYO_SUMI_UPDATE(kyuyo.openStatementKey(), true);
}

// The CSV export's column list: statement items, two day-kind hour items,
// one allowance and one deduction.
void csvColumns(TDM_db_m &dm)
{
    fb::Connection &db = dm.SQLC_DB;
    fb::TransactionGuard tr(db);
    // A column is given either a field name or an item key, the other being null; group tells the
    // two kinds apart.
    const auto add = [&](const QVariant &field, const QVariant &title, const QVariant &type, const QString &group) {
        // An item without a title is left out and draws no key.
        if (title.isNull()) return;
        run(db, u"INSERT INTO T_KYUYO_CSV_LIST (CSV_ID, FIELD_NAME, DISP_NAME, TEATE_ID, KUBUN) VALUES (:K, :F, :D, :T, :G)"_s,
            {{u"K"_s, dm.NEW_KEY(TDM_db_kyuyo::SQLSP_CSV_ID)}, {u"F"_s, field}, {u"D"_s, title}, {u"T"_s, type}, {u"G"_s, group}});
    };
    for (const char *field : {"KYUYO_NO", "SYAIN_CD", "SYAIN_NAME", "KYUYO_CODE", "SHIKYU_KEI", "KOJO_KEI", "KARI_KEI",
                              "SASHIHIKI_KEI", "NI_KIHON_JIKAN", "YA_KIHON_JIKAN"}) {
        const QString name = QString::fromLatin1(field);
        // codeKey works the other way round here: it searches by FIELD_NAME and returns DISP_NAME
        // as the column title.
        add(name, codeKey(db, u"T_KYUYO_NAME_LIST"_s, u"DISP_NAME"_s, u"FIELD_NAME"_s, name), QVariant(), u"給与データ"_s);
    }
    const QVariant commuting = codeKey(db, u"T_TEATE"_s, u"TEATE_ID"_s, u"TEATE_NAME"_s, u"通勤手当"_s);
    const QVariant kind = codeKey(db, u"T_TEATE"_s, u"KIKAN_KUBUN"_s, u"TEATE_NAME"_s, u"通勤手当"_s);
    // 月別 puts the allowance into the monthly group and any other value into the daily one; a null
    // value leaves the column out.
    if (!commuting.isNull() && !kind.isNull())
        add(QVariant(), u"通勤手当"_s, commuting, kind.toString() == u"月別"_s ? u"月別手当データ"_s : u"日別手当データ"_s);
    const QVariant uniform = codeKey(db, u"T_KOJO"_s, u"KOJO_ID"_s, u"KOJO_NAME"_s, u"制服貸与料"_s);
    if (!uniform.isNull()) add(QVariant(), u"制服貸与料"_s, uniform, u"控除データ"_s);
    tr.commit();
}

}

void addSamplePayData(const QString &path)
{
    withModulesOn(path, [](TDM_db_m &dm, TDM_db_lookup &lookup) {
        // Comes first because statements selects guards by the pay kinds set here, and the weekly
        // words should be in T_KAISYA before the masters are opened.
        payData(dm);
        // A failed open keeps the pay data already committed but adds neither statements nor CSV
        // columns.
        if (!lookup.Master_Open()) return;
        statements(dm);
        csvColumns(dm);
    });
}

void addSampleUnallocatedPay(const QString &path)
{
    withModulesOn(path, [](TDM_db_m &dm, TDM_db_lookup &) { unallocatedStatement(dm); });
}

}
