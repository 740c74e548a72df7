/*
 * Works out the first day, last day and pay day of a statement from the pay type, the company
 * settings and a date. payPeriod picks the rule; companyPaySettings fills the settings from the
 * lookup copy and leaves blanks, which the period functions replace with their defaults.
 */
#include "PayPeriods.h"

#include "core/Periods.h"
#include "core/TDM_db_lookup.h"

using namespace Qt::StringLiterals;

namespace kyuyo {

int weekdayNumber(const QString &word)
{
    static const QString days[] = {u"日"_s, u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s};
    for (int i = 0; i < 6; ++i)
        if (word == days[i]) return i + 1;
    // Saturday is not in the table: 土, an empty word and unknown words all end here.
    return 7;
}

int weekdayNumber(const QDate &day)
{
    // Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    return day.dayOfWeek() % 7 + 1;
}

PayPeriod monthlyPeriod(const PaySettings &s, int year, int month)
{
    const QString closing = s.K_SHIMEBI.isEmpty() ? u"末日"_s : s.K_SHIMEBI;
    PayPeriod p;
    p.first = periods::calcStartDate(year, month, closing);
    p.last = periods::calcEndDate(year, month, closing);
    const QString payDay = s.SHIKYUBI.isEmpty() ? u"末日"_s : s.SHIKYUBI;
    // Only the year and month of base are used. addMonths stops at the end of a short month, so 31
    // January leads to February, not March.
    const QDate base = s.SHIKYU_TSUKI == u"翌月"_s ? p.last.addMonths(1) : p.last;
    p.payDay = periods::calcEndDate(base.year(), base.month(), payDay);
    return p;
}

PayPeriod weeklyPeriod(const PaySettings &s, const QDate &today)
{
    const int closing = weekdayNumber(s.K_SHIMEBI_SYU);
    const int k = weekdayNumber(today) - closing;
    PayPeriod p;
    // Closing 金 (6) and today Wednesday 5 January 2011 (4) give k = -2, so the week ends 5 days
    // back, on Friday 31 December 2010.
    p.last = k >= 0 ? today.addDays(-k) : today.addDays(-k - 7);
    p.first = p.last.addDays(-6);
    // An empty word needs its own default here, as weekdayNumber would make it Saturday.
    const int paying = s.SHIKYUBI_SYU.isEmpty() ? weekdayNumber(u"月"_s) : weekdayNumber(s.SHIKYUBI_SYU);
    const int d = paying - closing;
    const int weeks = s.SHIKYU_SYU == u"今週"_s ? 0 : s.SHIKYU_SYU == u"翌週"_s ? 7 : 14;
    // With closing 金 (6), pay weekday 月 (2) and 翌週, 7 - 4 = 3 days lead from the Friday to the
    // Monday.
    p.payDay = p.last.addDays(weeks + d);
    return p;
}

PayPeriod payPeriod(const QString &payType, const PaySettings &s, int year, int month, const QDate &today)
{
    if (payType.isEmpty() || payType == Monthly) return monthlyPeriod(s, year, month);
    if (payType == Weekly) return weeklyPeriod(s, today);
    return {today, today, today};
}

PaySettings companyPaySettings()
{
    PaySettings s;
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty()) return s;
    const ds::ClientDataSet &k = DM_db_lookup->CDS_T_KAISYA;
    const auto text = [&k](const QString &name) {
        const ds::Field *f = k.findField(name);
        return f ? f->asString() : QString();
    };
    s.K_SHIMEBI = text(u"K_SHIMEBI"_s);
    s.SHIKYUBI = text(u"SHIKYUBI"_s);
    s.SHIKYU_TSUKI = text(u"SHIKYU_TSUKI"_s);
    s.K_SHIMEBI_SYU = text(u"K_SHIMEBI_SYU"_s);
    s.SHIKYUBI_SYU = text(u"SHIKYUBI_SYU"_s);
    s.SHIKYU_SYU = text(u"SHIKYU_SYU"_s);
    return s;
}

}
