/*
 * Sets up the four pattern datasets and does the arithmetic behind their amounts. setUpPatterns()
 * defines the fields, limits the words that typing can put into the choice columns and attaches
 * change handlers to the pay rows. There a changed break part writes the break total, while a
 * changed daily price, the basic hours or, on site rows, the break total recompute hourly prices.
 * Amounts and hours are read as whole ten-thousandths, so sums and zero checks are free of binary
 * fractions; only the hourly division yields an unrounded double.
 */
#include "PatternRules.h"

#include "core/RecordWiring.h"
#include "core/TDM_db_m.h"
#include "core/dataset/FixedPoint.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace patterns {

namespace {
}

const QStringList &workDayKinds()
{
    static const QStringList w{u"平日"_s, u"休日"_s};
    return w;
}

const QStringList &billingUnits()
{
    static const QStringList w{u"円/日"_s, u"円/サイクル"_s, u"円/時間"_s};
    return w;
}

const QStringList &dayCountKinds()
{
    static const QStringList w{u"日勤"_s, u"夜勤"_s, u"当勤"_s, u"巡回"_s, u"研修"_s, u"その他"_s};
    return w;
}

const QStringList &dayCountUnits()
{
    static const QStringList w{u"日"_s, u"勤"_s, u"回"_s};
    return w;
}

// An absence row gets 2 + 6 = 8 words, without hourly ones and, even for the monthly kind, without
// the monthly word. Other rows get 2 + 6 + 6 = 14, and the monthly kind 15 with its own word
// first.
QStringList basePayWords(PayKind kind, const QString &workKubun)
{
    static const QString letters = u"ABCDEF"_s;
    QStringList daily, hourly;
    for (const QChar c : letters) {
        daily << u"日額"_s + c;
        hourly << u"時間額"_s + c;
    }
    const QStringList own{u"隊員の日給"_s, u"隊員の時給"_s};
    if (workKubun == Absence) return own + daily;
    QStringList all = own + daily + hourly;
    if (kind == PayKind::Monthly) all.prepend(u"隊員の月給"_s);
    return all;
}


std::optional<qint64> toFixed4Converted(const QVariant &value)
{
    if (value.isNull()) return std::nullopt;
    // 1.25 becomes 12500. Text that is not a number converts to 0, so it counts as zero and not as
    // null.
    return roundHalfAwayExact(value.toDouble() * 10000.0);
}

double fromFixed4(qint64 value)
{
    return double(value) / 10000.0;
}

QVariant fixedProduct(const QVariant &a, const QVariant &b)
{
    const auto x = toFixed4(a), y = toFixed4(b);
    if (!x || !y) return QVariant();
    // 1.5 × 2 goes in as 15000 and 20000 and comes out as 30000, which is 3.
    return fromFixed4(ds::fixed::held(ds::fixed::times(*x, *y, ds::fixed::Rounding::HalfAway)));
}

QVariant breakTotal(const QVariant &day, const QVariant &night)
{
    // Adding whole numbers keeps 0.1 + 0.2 at exactly 1000 + 2000 = 3000, so the test for 0 can be
    // an equality.
    const qint64 sum = toFixed4(day).value_or(0) + toFixed4(night).value_or(0);
    return sum == 0 ? QVariant() : QVariant(fromFixed4(sum));
}

namespace {

// A day's price over its hours; held when the price is (a rate of a held figure).
double hourlyOf(qint64 daily4, qint64 hours4)
{
    if (ds::fixed::anyPast({daily4, hours4})) return fromFixed4(ds::fixed::held(ds::fixed::heldFrom({daily4, hours4})));
    // Both figures carry the factor 10000, which cancels out: 10000 over 8 hours is 100000000 /
    // 80000 = 1250. The callers have already turned away hours of 0.
    return double(daily4) / double(hours4);
}

}

std::optional<double> masterHourlyAmount(const QVariant &daily, const QVariant &kihon)
{
    const qint64 hours = toFixed4(kihon).value_or(0);
    const auto d = toFixed4(daily);
    // Hours too small for four decimals, such as 0.00001, have become 0 by now and give no amount
    // either.
    if (hours == 0 || !d) return std::nullopt;
    return hourlyOf(*d, hours);
}

std::optional<double> siteHourlyAmount(const QVariant &daily, const QVariant &kihon, const QVariant &kyukei,
                                       bool breaksPaid)
{
    // 12000 for 9 hours with a break of 1 gives 12000 / 8 = 1500, or 12000 / 9 = 1333.33... when
    // breaks are paid.
    const qint64 hours = toFixed4(kihon).value_or(0) - (breaksPaid ? 0 : toFixed4(kyukei).value_or(0));
    const auto d = toFixed4(daily);
    if (hours <= 0 || !d) return std::nullopt;
    return hourlyOf(*d, hours);
}

QVariant workingHours(const QVariant &start, const QVariant &end)
{
    if (start.isNull() || end.isNull()) return QVariant();
    // The dates are dropped. From 22:00 to 06:00 is -16 hours, and the added day makes it 8; equal
    // times give 24 hours, not 0.
    const QTime s = start.toDateTime().time(), e = end.toDateTime().time();
    qint64 ms = s.msecsTo(e);
    if (ms <= 0) ms += 24LL * 3600 * 1000;
    return double(ms) / 3600000.0;
}

// ---------------------------------------------------------------------------
// Dataset wiring

namespace {

using wiring::acceptWords;

// The index pairs a daily column with its hourly one, so both lists must keep the same order and
// length.
const char *const kDaily[] = {"HI_TANKA1", "HI_TANKA2", "HI_TANKA3", "HI_TANKA4", "HI_TANKA5", "HI_TANKA6"};
const char *const kHourly[] = {"JIKAN_TANKA1", "JIKAN_TANKA2", "JIKAN_TANKA3",
                               "JIKAN_TANKA4", "JIKAN_TANKA5", "JIKAN_TANKA6"};

// Base-pay words follow the row's work kind.
ds::SetTextHandler basePayText(PayKind kind)
{
    return [kind](ds::Field &f, const QString &text) {
        ds::Field *work = f.dataSet().findField(QStringLiteral("WORK_KUBUN"));
        const QString workKubun = work ? work->asString() : QString();
        // A word outside the list empties the field instead of raising an error. The list is built
        // at the moment of typing, from the work kind the row has then.
        if (basePayWords(kind, workKubun).contains(text)) f.setValue(text);
        else f.clear();
    };
}

void setUpBilling(TDM_db_m &dm, ds::ClientDataSet &d, bool site)
{
    // Site prices display up to four decimals and master prices two, but editing shows four in
    // both.
    const QString price = site ? QStringLiteral(",0.####") : QStringLiteral(",0.##");
    const QString edit = QStringLiteral("0.####");
    // Site rows carry GENBA_ID as a further key field ahead of PATTERN_ID.
    if (site) d.addField(ds::text(u"GENBA_ID"_s, 10).key());
    d.define({
        ds::text(u"PATTERN_ID"_s, 10).key(),
        ds::text(u"PATTERN_CD"_s, 10).setRequired().label(u"No"_s),
        ds::text(u"WORK_KUBUN"_s, 40).label(u"勤務区分"_s),
        ds::text(u"KYUJITSU_KUBUN"_s, 20).setText(acceptWords(workDayKinds())).label(u"就労"_s),
        ds::text(u"CAL_KUBUN"_s, 20).setText(acceptWords(billingUnits())).label(u"単位"_s),
        ds::number(u"TANKA"_s).format(price).edit(edit),
        ds::number(u"HAYADE_TANKA"_s).format(price).edit(edit),
        ds::number(u"ZANGYO_TANKA"_s).format(price).edit(edit),
    });
    wiring::requireField(d, u"KYUJITSU_KUBUN"_s, u"就労区分を選択してください。"_s);
    TDM_db_m::guardAppend(d, dm.PatternAppendFlg);
}

void setUpPay(TDM_db_m &dm, ds::ClientDataSet &d, bool site)
{
    const QString money = QStringLiteral(",0.##");
    const QString edit = site ? QStringLiteral("0.##") : QStringLiteral("0.####");
    const QString hours = QStringLiteral("0.00");
    // On site rows break hours show two decimals and up to four where needed: 0.5 as 0.50, 0.7525
    // in full.
    const QString breakHours = site ? QStringLiteral("0.00##") : hours;
    if (site) d.addField(ds::text(u"GENBA_ID"_s, 10).key());
    d.define({
        ds::text(u"PATTERN_ID"_s, 10).key(),
        ds::text(u"PATTERN_CD"_s, 10).setRequired().label(u"No"_s),
        ds::text(u"WORK_KUBUN"_s, 40).label(u"勤務区分"_s),
        ds::text(u"KYUJITSU_KUBUN"_s, 20).setText(acceptWords(workDayKinds())).label(u"就労区分"_s),
        ds::number(u"KIHON_JIKAN"_s).format(hours).edit(hours),
        ds::number(u"KYUKEI_JIKAN_D"_s).format(breakHours).edit(breakHours),
        ds::number(u"KYUKEI_JIKAN_N"_s).format(breakHours).edit(breakHours),
        ds::number(u"KYUKEI_JIKAN"_s).format(breakHours).edit(breakHours),
        ds::text(u"CAL_KUBUN_GEKKYU"_s, 20).setText(basePayText(PayKind::Monthly)),
        ds::text(u"CAL_KUBUN_NIKKYU"_s, 20).setText(basePayText(PayKind::Daily)),
        ds::text(u"CAL_KUBUN_JIKYU"_s, 20).setText(basePayText(PayKind::Hourly)),
        ds::text(u"NISSU_KUBUN"_s, 20).setText(acceptWords(dayCountKinds())),
        ds::text(u"NISSU_TANI"_s, 20).setText(acceptWords(dayCountUnits())),
    });
    for (int n = 0; n < 6; ++n) {
        d.addField(ds::number(QString::fromLatin1(kDaily[n])).format(money).edit(edit));
        d.addField(ds::number(QString::fromLatin1(kHourly[n])).format(money).edit(edit));
    }
    wiring::requireField(d, u"KYUJITSU_KUBUN"_s, u"就労区分を選択してください。"_s);
    TDM_db_m::guardAppend(d, dm.PatternAppendFlg);

    auto total = [](ds::Field &f) {
        ds::ClientDataSet &r = f.dataSet();
        r.fieldByName(u"KYUKEI_JIKAN"_s)
            .setValue(breakTotal(r.fieldByName(u"KYUKEI_JIKAN_D"_s).value(),
                                 r.fieldByName(u"KYUKEI_JIKAN_N"_s).value()));
    };
    wiring::onChange(d, u"KYUKEI_JIKAN_D"_s, total);
    wiring::onChange(d, u"KYUKEI_JIKAN_N"_s, total);

    // Hourly amount n from daily amount n.
    std::function<void(ds::ClientDataSet &, int)> derive;
    if (site) {
        derive = [&dm](ds::ClientDataSet &r, int n) {
            ds::ClientDataSet &g = dm.CDS_GENBA;
            // The flag comes from the site record CDS_GENBA stands on when the change happens. A
            // closed dataset, a missing column or a null counts as breaks not paid, so the break
            // is deducted.
            ds::Field *flag = g.isActive() ? g.findField(u"K_KYUKEI_CAL_FLG"_s) : nullptr;
            const bool breaksPaid = flag && !flag->isNull() && flag->asInteger() == 1;
            const auto hourly = siteHourlyAmount(r.fieldByName(QString::fromLatin1(kDaily[n])).value(),
                                                 r.fieldByName(u"KIHON_JIKAN"_s).value(),
                                                 r.fieldByName(u"KYUKEI_JIKAN"_s).value(), breaksPaid);
            // Without a result the hourly price is left as it is, not cleared, so clearing a daily
            // price keeps the hourly one.
            if (hourly) r.fieldByName(QString::fromLatin1(kHourly[n])).setValue(*hourly);
        };
    } else {
        derive = [](ds::ClientDataSet &r, int n) {
            const auto hourly = masterHourlyAmount(r.fieldByName(QString::fromLatin1(kDaily[n])).value(),
                                                   r.fieldByName(u"KIHON_JIKAN"_s).value());
            if (hourly) r.fieldByName(QString::fromLatin1(kHourly[n])).setValue(*hourly);
        };
    }
    // The handlers take copies of derive and n, because both locals are gone by the time a field
    // changes.
    for (int n = 0; n < 6; ++n)
        wiring::onChange(d, QString::fromLatin1(kDaily[n]), [derive, n](ds::Field &f) { derive(f.dataSet(), n); });
    auto all = [derive](ds::Field &f) {
        // All six prices are divided by the same hours, so a change of hours concerns each of
        // them.
        for (int n = 0; n < 6; ++n) derive(f.dataSet(), n);
    };
    wiring::onChange(d, u"KIHON_JIKAN"_s, all);
    // Master amounts do not depend on breaks, so only site rows react to the total.
    if (site) wiring::onChange(d, u"KYUKEI_JIKAN"_s, all);
}

}

void setUpPatterns(TDM_db_m &dm)
{
    // The last argument marks a site's copy. It adds GENBA_ID, selects the formats and, for pay
    // rows, decides whether breaks enter the hourly amount.
    setUpBilling(dm, dm.CDS_S_PATTERN_M, false);
    setUpBilling(dm, dm.CDS_S_PATTERN, true);
    setUpPay(dm, dm.CDS_K_PATTERN_M, false);
    setUpPay(dm, dm.CDS_K_PATTERN, true);
}

}
