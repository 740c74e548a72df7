/*
 * Works out the monthly profit of one site from its invoices and pay statements. CALC_KIKAN finds
 * the period, ARRAY_INI lays out one row per month, SEIKYU_CALC and KYUYO_CALC add their amounts
 * to those rows, and RIEKI_CALC takes the difference; they depend on being called in that order.
 * Amounts are whole numbers of ten-thousandths of a yen, so sums stay exact. Pay that cannot be
 * shared out by hours is gathered in m_zanKyuyo instead of a month.
 */
#include "TDM_db_syukei.h"

#include "core/Periods.h"
#include "core/TDM_db_lookup.h"
#include "core/fb/FbQuery.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace syukei {

// Counts both end months. November 2023 to February 2024 gives 13 - 11 + 2 + 0 = 4, and May to May
// of one year gives 1. An end before the start gives 0 rather than a negative count.
int monthsBetween(int startYear, int startMonth, int endYear, int endMonth)
{
    const int n = startYear == endYear ? endMonth - startMonth + 1
                                       : 13 - startMonth + endMonth + 12 * (endYear - startYear - 1);
    return n < 0 ? 0 : n;
}

// Brings one site's part of an invoice to amounts without tax. Under 税抜き the amounts are taken as
// they are; any other text, an empty one included, is treated as tax included and divided by the
// rate: 11000 at 10 percent becomes 10000.
InvoiceAmounts invoiceAmounts(const InvoiceRow &r)
{
    // Amounts in ten-thousandths; what is rounded is rounded to whole yen.
    auto exact = [](double v) { return std::llround((long double)v * 10000.0L); };
    auto yen = [](long double v) { return Roundoff(v) * 10000; };
    InvoiceAmounts a;
    // The subtotal before the discount. Discounts are negative, as RIEKI_CALC adds them, so
    // subtracting one restores the larger amount: 90000 - (-10000) = 100000.
    const long double base = (long double)r.syokei - r.beNebiki;
    const long double rate = (long double)r.taxRitsu + 100;
    if (r.taxKubun == u"税抜き"_s) {
        a.billing = exact(r.genbaKin);
        a.manDay = exact(r.ninkuKin);
        a.extraSales = exact(r.bettoKin);
        a.extraCost = exact(r.gBettoKin);
        // Both conditions guard a division: by base for the shares, and by rate, which is 0 at a
        // tax rate of -100.
        if (base != 0 && r.taxRitsu != -100) {
            // The discount given after tax contains tax, so it is reduced first: -1100 at 10
            // percent counts as -1000.
            const long double after = (long double)r.afNebiki * 100 / rate;
            // The site bears the discounts in proportion to its part of the subtotal: 50000 of
            // 100000 with a discount of -10000 gives -5000. Each share is rounded by itself, so
            // the sum can differ by a yen from rounding once.
            a.discount = yen((long double)r.genbaKin * r.beNebiki / base) + yen((long double)r.genbaKin * after / base);
        }
    } else if (r.taxRitsu != -100) {
        auto net = [rate, &yen](double v) { return yen((long double)v * 100 / rate); };
        a.billing = net(r.genbaKin);
        a.manDay = net(r.ninkuKin);
        a.extraSales = net(r.bettoKin);
        a.extraCost = net(r.gBettoKin);
        if (base != 0) {
            // The shares are taken of the amount as invoiced, tax included.
            a.discount = yen((long double)r.genbaKin * ((long double)r.beNebiki * 100 / rate) / base)
                         + yen((long double)r.genbaKin * ((long double)r.afNebiki * 100 / rate) / base);
        }
    }
    return a;
}

}

namespace {

constexpr qint64 profitYen = 10000;   // ten-thousandths per yen

double profitNumber(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Yen to ten-thousandths, halves rounded away from zero: 12.5 becomes 125000.
qint64 profitFixed(long double v) { return std::llround(v * 10000.0L); }
QDateTime profitDay(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// The document query of the period: documents of the site whose month day
// lies within StartDate and EndDate; issued ones only when asked.
QString profitPeriodTerms(const QString &alias, bool sumiOnly)
{
    // "+ 0" keeps the date index out: the site's rows (their GENBA_ID index)
    // drive the join, not every document of the period.
    return u" AND %1.SYUKEI_DATE + 0 >= :S_DATE AND %1.SYUKEI_DATE + 0 < :E_DATE_NEXT"_s.arg(alias)
           + (sumiOnly ? u" AND %1.SUMI_FLG = :SUMI_FLG"_s.arg(alias) : QString());
}

// Opens CDS_TMP on text and closes it again when it goes.
class ProfitDocuments {
public:
    // The text must contain the terms of profitPeriodTerms, whose parameters are bound here. Since
    // CDS_TMP is shared, a second object alive at the same time would close the rows of the first.
    ProfitDocuments(TDM_db_syukei &m, const QString &text) : m_d(m.CDS_TMP)
    {
        m_d.close();
        m_d.setCommandText(text);
        m_d.setParam(u"GENBA_ID"_s, m.GenbaId());
        m_d.setParam(u"S_DATE"_s, profitDay(m.StartDate()));
        // The end is exclusive and one day later, so a document dated on the last day counts
        // whatever its time of day.
        m_d.setParam(u"E_DATE_NEXT"_s, profitDay(m.EndDate().addDays(1)));
        // Bound only when the flag is on, because the text names SUMI_FLG only then.
        if (m.SumiOnlyFlg()) m_d.setParam(u"SUMI_FLG"_s, u"発行"_s);
        m_d.open();
    }
    ~ProfitDocuments() { m_d.close(); }
    ds::ClientDataSet &rows() { return m_d; }
    QVariant operator[](const char *name) const { return m_d.fieldByName(QString::fromLatin1(name)).value(); }

private:
    ds::ClientDataSet &m_d;
};

// The earliest and latest SYUKEI_DATE of a period query ("" dates when none).
std::pair<QDate, QDate> profitSpan(fb::Connection &c, const QString &text, const QString &genbaId)
{
    fb::Query q(c, text);
    q.bind(u"GENBA_ID"_s, genbaId);
    q.exec();
    // MIN and MAX over no rows still return one row, holding nulls, so a row alone does not prove
    // that there is a document.
    if (!q.next() || q.value(0).isNull()) return {};
    return {q.value(0).toDateTime().date(), q.value(1).toDateTime().date()};
}

// A sum over no rows is null and counts as 0. The query is closed after reading so that the caller
// can bind and run it again for the next statement.
qint64 profitSum(fb::Query &q, const QVariantMap &params)
{
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return profitFixed(profitNumber(v));
}

}

// Begins a new run: forgetting the statements already counted lets their undivided pay be added
// again.
void TDM_db_syukei::SetZanKyuyo(qint64 v)
{
    m_zanKyuyo = v;
    m_zanSalaryTaken.clear();
    m_zanAllowancesTaken.clear();
}

// The period spans both kinds of document. Invoices from April to January and pay from May to
// March give April to March. Whether documents are issued plays no part here.
void TDM_db_syukei::CALC_KIKAN()
{
    // Marks that nothing has been found yet. If the site has no documents, both ends keep this
    // date and ARRAY_INI still makes one month row.
    m_startDate = m_endDate = noPeriodDate();
    fb::Connection &c = DSP_TMP.connection();
    const auto billing = profitSpan(c, u"SELECT MIN(S.SYUKEI_DATE) AS S_DATE, MAX(S.SYUKEI_DATE) AS E_DATE"
                                         " FROM T_SEIKYU S INNER JOIN T_S_MIDASHI M ON M.SEIKYU_ID = S.SEIKYU_ID"
                                         " WHERE M.GENBA_ID = :GENBA_ID"_s, m_genbaId);
    if (billing.first.isValid()) {
        m_startDate = billing.first;
        m_endDate = billing.second;
    }
    const auto pay = profitSpan(c, u"SELECT MIN(K.SYUKEI_DATE) AS S_DATE, MAX(K.SYUKEI_DATE) AS E_DATE"
                                     " FROM T_KYUYO K INNER JOIN T_KYUYO_MEISAI M ON M.KYUYO_ID = K.KYUYO_ID"
                                     " WHERE M.GENBA_ID = :GENBA_ID"_s, m_genbaId);
    if (pay.first.isValid()) {
        if (m_startDate == noPeriodDate()) {
            m_startDate = pay.first;
            m_endDate = pay.second;
        } else {
            if (pay.first < m_startDate) m_startDate = pay.first;
            if (pay.second > m_endDate) m_endDate = pay.second;
        }
    }
    m_startYear = m_startDate.year();
    m_startMonth = m_startDate.month();
    m_endYear = m_endDate.year();
    m_endMonth = m_endDate.month();
}

// Drops all earlier amounts. Row 0 stays unused, so November 2023 to February 2024 fills rows 1 to
// 4 with 202311, 202312, 202401 and 202402, and m_monthCount is 5.
void TDM_db_syukei::ARRAY_INI()
{
    const int n = syukei::monthsBetween(m_startYear, m_startMonth, m_endYear, m_endMonth);
    m_monthCount = n + 1;
    SyukeiArray.assign(m_monthCount, SyukeiRow{});
    int y = m_startYear, m = m_startMonth;
    for (int i = 1; i <= n; ++i) {
        SyukeiArray[i][syukei::Tsuki] = y * 100 + m;
        if (++m == 13) {
            m = 1;
            ++y;
        }
    }
}

// Takes a month as year * 100 + month and returns its row, or -1 when the period has none; callers
// must test this before indexing.
int TDM_db_syukei::monthRow(qint64 month) const
{
    for (int i = 1; i < m_monthCount && i < int(SyukeiArray.size()); ++i)
        if (SyukeiArray[i][syukei::Tsuki] == month) return i;
    return -1;
}

// Each result row is one invoice: S_SYOKEI and the discounts belong to the whole invoice, the
// summed columns to this site alone. Amounts are added to the rows, so a second call without
// ARRAY_INI would count them twice.
void TDM_db_syukei::SEIKYU_CALC()
{
    ProfitDocuments docs(*this,
        u"SELECT S.SEIKYU_ID, S.SYUKEI_DATE, S.S_SYOKEI, S.S_BE_NEBIKI, S.S_AF_NEBIKI, S.TAX_KUBUN, S.TAX_RITSU,"
        " SUM(M.KIN_TOTAL) AS GENBA_KIN, SUM(M.NINKU_KIN) AS NINKU_KIN, SUM(M.BETTO_KIN) AS BETTO_KIN,"
        " SUM(M.G_BETTO_KIN) AS G_BETTO_KIN"
        " FROM T_SEIKYU S INNER JOIN T_S_MIDASHI M ON M.SEIKYU_ID = S.SEIKYU_ID"
        " WHERE M.GENBA_ID = :GENBA_ID AND S.S_GOKEI <> 0"_s
        + profitPeriodTerms(u"S"_s, m_sumiOnly)
        + u" GROUP BY S.SEIKYU_ID, S.SYUKEI_DATE, S.S_SYOKEI, S.S_BE_NEBIKI, S.S_AF_NEBIKI, S.TAX_KUBUN, S.TAX_RITSU"
          " ORDER BY S.SYUKEI_DATE"_s);
    for (docs.rows().first(); !docs.rows().eof(); docs.rows().next()) {
        const QDate month = docs["SYUKEI_DATE"].toDateTime().date();
        const int row = monthRow(month.year() * 100 + month.month());
        // The query is bounded by dates but the rows by the year and month fields, so a month
        // without a row is passed over.
        if (row < 0) continue;
        const syukei::InvoiceAmounts a = syukei::invoiceAmounts({
            .taxKubun = docs["TAX_KUBUN"].toString(),
            .taxRitsu = profitNumber(docs["TAX_RITSU"]),
            .syokei = profitNumber(docs["S_SYOKEI"]),
            .beNebiki = profitNumber(docs["S_BE_NEBIKI"]),
            .afNebiki = profitNumber(docs["S_AF_NEBIKI"]),
            .genbaKin = profitNumber(docs["GENBA_KIN"]),
            .ninkuKin = profitNumber(docs["NINKU_KIN"]),
            .bettoKin = profitNumber(docs["BETTO_KIN"]),
            .gBettoKin = profitNumber(docs["G_BETTO_KIN"]),
        });
        SyukeiRow &r = SyukeiArray[row];
        r[syukei::Seikyu] += a.billing;
        r[syukei::SNinku] += a.manDay;
        r[syukei::SBetto] += a.extraSales;
        r[syukei::SeikyuNebiki] += a.discount;
        r[syukei::GBetto] += a.extraCost;
    }
}

// The site's cost of a statement is its own detail lines and site allowances, plus a share of the
// monthly salary by KIHON_JIKAN and of the general allowances by JITSUDO_JIKAN. With 40 of 160
// hours in both, a salary of 300000 adds 75000 and allowances of 20000 add 5000.
void TDM_db_syukei::KYUYO_CALC()
{
    ProfitDocuments docs(*this,
        u"SELECT K.KYUYO_ID, K.SYUKEI_DATE, K.KIHON_KIN_TSUKI, K.KIHON_JIKAN AS KIHON_JIKAN_TOTAL,"
        " K.JITSUDO_JIKAN AS JITSUDO_JIKAN_TOTAL, K.SYAIN_ID, K.SYOZOKU_ID,"
        " SUM(M.KIHON_JIKAN) AS KIHON_JIKAN, SUM(M.JITSUDO_JIKAN) AS JITSUDO_JIKAN,"
        " SUM(M.KIN_TOTAL) AS KINGAKU, COUNT(*) AS NISSU"
        " FROM T_KYUYO K INNER JOIN T_KYUYO_MEISAI M ON M.KYUYO_ID = K.KYUYO_ID"
        " WHERE M.GENBA_ID = :GENBA_ID AND K.SHIKYU_KEI <> 0"_s
        + profitPeriodTerms(u"K"_s, m_sumiOnly)
        + u" GROUP BY K.KYUYO_ID, K.SYUKEI_DATE, K.KIHON_KIN_TSUKI, K.KIHON_JIKAN, K.JITSUDO_JIKAN, K.SYAIN_ID,"
          " K.SYOZOKU_ID ORDER BY K.SYUKEI_DATE"_s);
    // The allowance sums, prepared once for the whole run.
    fb::Connection &c = DSP_TMP.connection();
    fb::Query SQLQ_HI_TEATE(c, u"SELECT SUM(KINGAKU) FROM T_KYUYO_TEATE2 WHERE KYUYO_ID = :KYUYO_ID AND KUBUN = :KUBUN"_s);
    fb::Query SQLQ_TSUKI_TEATE(c, u"SELECT SUM(KINGAKU) FROM T_KYUYO_TEATE WHERE KYUYO_ID = :KYUYO_ID"_s);
    fb::Query SQLQ_GENBA_TEATE(c, u"SELECT SUM(KINGAKU) FROM T_KYUYO_TEATE2"
                                   " WHERE KYUYO_ID = :KYUYO_ID AND KUBUN = :KUBUN AND GENBA_ID = :GENBA_ID"_s);
    const bool ledger = m_syukeiMode == ledgerMode();
    for (docs.rows().first(); !docs.rows().eof(); docs.rows().next()) {
        const QString id = docs["KYUYO_ID"].toString();
        // Allowances of kind 業務別 are read for this site only and count in full. The 日別 and monthly
        // ones are read for the whole statement and must be shared.
        const qint64 perSite = profitSum(SQLQ_GENBA_TEATE, {{u"KYUYO_ID"_s, id}, {u"KUBUN"_s, u"業務別"_s}, {u"GENBA_ID"_s, m_genbaId}});
        const qint64 perDay = profitSum(SQLQ_HI_TEATE, {{u"KYUYO_ID"_s, id}, {u"KUBUN"_s, u"日別"_s}});
        const qint64 monthly = profitSum(SQLQ_TSUKI_TEATE, {{u"KYUYO_ID"_s, id}});

        long double pay = (long double)profitNumber(docs["KINGAKU"]) + (long double)perSite / profitYen;
        const double salary = profitNumber(docs["KIHON_KIN_TSUKI"]);
        const double kihonTotal = profitNumber(docs["KIHON_JIKAN_TOTAL"]);
        const double jitsudoTotal = profitNumber(docs["JITSUDO_JIKAN_TOTAL"]);
        // Without any basic hours there is no ratio to share by, so the whole salary goes to
        // m_zanKyuyo.
        if (kihonTotal != 0) {
            pay += (long double)salary * profitNumber(docs["KIHON_JIKAN"]) / kihonTotal;
        } else if (!m_zanSalaryTaken.contains(id)) {
            // Counted once per run, however many sites the statement has rows for.
            m_zanSalaryTaken.insert(id);
            m_zanKyuyo += profitFixed(salary);
        }
        // Tested apart from the salary and remembered in a set of its own, since a statement can
        // lack one total of hours and have the other.
        if (jitsudoTotal != 0) {
            pay += (long double)profitNumber(docs["JITSUDO_JIKAN"]) * ((long double)(monthly + perDay) / profitYen)
                   / jitsudoTotal;
        } else if (!m_zanAllowancesTaken.contains(id)) {
            m_zanAllowancesTaken.insert(id);
            m_zanKyuyo += perDay + monthly;
        }
        // Rounded once, after everything is added, so the month row and the guard's row receive
        // the identical amount.
        const qint64 share = profitFixed(pay);

        const QDate month = docs["SYUKEI_DATE"].toDateTime().date();
        const int row = monthRow(month.year() * 100 + month.month());
        // A month without a row only loses the month's entry; the guard's pay below is still
        // recorded.
        if (row >= 0) SyukeiArray[row][syukei::Kyuyo] += share;

        if (ledger && CDS_GENBA_SYAIN.isActive()) addGuardPay(docs["SYAIN_ID"].toString(), docs["SYOZOKU_ID"].toString(),
                                                              share, docs["NISSU"].toInt());
    }
}

// One row per guard: a further statement for the same SYAIN_ID adds to the KYUYO already there.
// CDS_GENBA_SYAIN must be open, which the caller checks.
void TDM_db_syukei::addGuardPay(const QString &syainId, const QString &syozokuId, qint64 pay, int days)
{
    ds::ClientDataSet &g = CDS_GENBA_SYAIN;
    auto set = [&g](const char *name, const QVariant &v) { g.fieldByName(QString::fromLatin1(name)).setValue(v); };
    if (g.locate(u"SYAIN_ID"_s, syainId)) {
        ds::Field &f = g.fieldByName(u"KYUYO"_s);
        // The stored yen are turned back into ten-thousandths before adding, so repeated additions
        // gather no floating-point error. A null KYUYO counts as 0.
        const qint64 before = f.isNull() ? 0 : profitFixed(f.asFloat());
        g.edit();
        f.setValue(double(before + pay) / profitYen);
        g.post();
        return;
    }
    // A guard paid for the site but not placed there: his codes and names
    // from the lists, where they are.
    auto listed = [](ds::ClientDataSet *list, const char *key, const QString &id, const char *field) -> QVariant {
        // A missing list or a failed lookup leaves the value null, so the guard's pay is still
        // posted, only without his code or name. A closed list is opened on first use and left
        // open.
        if (!list) return {};
        try {
            if (!list->isActive()) list->open();
            return list->lookup(QString::fromLatin1(key), id, QString::fromLatin1(field));
        } catch (const std::exception &) {
            return {};
        }
    };
    ds::ClientDataSet *guards = DM_db_lookup ? &DM_db_lookup->CDS_T_SYAIN : nullptr;
    ds::ClientDataSet *affiliations = DM_db_lookup ? &DM_db_lookup->CDS_T_SYOZOKU : nullptr;
    g.append();
    set("SYAIN_ID", syainId);
    set("SYOZOKU_ID", syozokuId);
    set("KYUYO", double(pay) / profitYen);
    set("NISSU", days);
    set("SYAIN_CD", listed(guards, "SYAIN_ID", syainId, "SYAIN_CD"));
    set("SYAIN_NAME", listed(guards, "SYAIN_ID", syainId, "SYAIN_NAME"));
    set("SYOZOKU_CD", listed(affiliations, "SYOZOKU_ID", syozokuId, "SYOZOKU_CD"));
    set("SYOZOKU_NAME", listed(affiliations, "SYOZOKU_ID", syozokuId, "SYOZOKU_NAME"));
    g.post();
}

// Discounts are added because they are negative: 1000000 - 50000 - 100000 - 600000 = 250000.
// SNinku and SBetto take no part. The result is assigned, not added, so this may be repeated once
// both calculations have run.
void TDM_db_syukei::RIEKI_CALC()
{
    for (int i = 1; i < m_monthCount && i < int(SyukeiArray.size()); ++i) {
        SyukeiRow &r = SyukeiArray[i];
        r[syukei::Rieki] = r[syukei::Seikyu] + r[syukei::SeikyuNebiki] - r[syukei::GBetto] - r[syukei::Kyuyo];
    }
}
