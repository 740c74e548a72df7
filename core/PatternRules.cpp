#include "PatternRules.h"

#include "core/RecordWiring.h"
#include "core/TDM_db_m.h"

#include <QDateTime>

#include <cmath>

namespace patterns {

namespace {
QString S(const char *text) { return QString::fromUtf8(text); }
QString L(const char *name) { return QString::fromLatin1(name); }
}

const QStringList &workDayKinds()
{
    static const QStringList w{S("平日"), S("休日")};
    return w;
}

const QStringList &billingUnits()
{
    static const QStringList w{S("円/日"), S("円/サイクル"), S("円/時間")};
    return w;
}

const QStringList &dayCountKinds()
{
    static const QStringList w{S("日勤"), S("夜勤"), S("当勤"), S("巡回"), S("研修"), S("その他")};
    return w;
}

const QStringList &dayCountUnits()
{
    static const QStringList w{S("日"), S("勤"), S("回")};
    return w;
}

QStringList basePayWords(PayKind kind, const QString &workKubun)
{
    static const QString letters = S("ABCDEF");
    QStringList daily, hourly;
    for (const QChar c : letters) {
        daily << S("日額") + c;
        hourly << S("時間額") + c;
    }
    const QStringList own{S("隊員の日給"), S("隊員の時給")};
    if (workKubun == Absence) return own + daily;
    QStringList all = own + daily + hourly;
    if (kind == PayKind::Monthly) all.prepend(S("隊員の月給"));
    return all;
}

std::optional<qint64> toFixed4(const QVariant &value)
{
    if (value.isNull()) return std::nullopt;
    return std::llround(value.toDouble() * 10000.0);
}

double fromFixed4(qint64 value)
{
    return double(value) / 10000.0;
}

QVariant fixedProduct(const QVariant &a, const QVariant &b)
{
    const auto x = toFixed4(a), y = toFixed4(b);
    if (!x || !y) return QVariant();
    const __int128 p = __int128(*x) * __int128(*y);
    const __int128 half = 5000;
    const __int128 q = p >= 0 ? (p + half) / 10000 : (p - half) / 10000;
    return fromFixed4(qint64(q));
}

QVariant breakTotal(const QVariant &day, const QVariant &night)
{
    const qint64 sum = toFixed4(day).value_or(0) + toFixed4(night).value_or(0);
    return sum == 0 ? QVariant() : QVariant(fromFixed4(sum));
}

std::optional<double> masterHourlyAmount(const QVariant &daily, const QVariant &kihon)
{
    const qint64 hours = toFixed4(kihon).value_or(0);
    const auto d = toFixed4(daily);
    if (hours == 0 || !d) return std::nullopt;
    return double(*d) / double(hours);
}

std::optional<double> siteHourlyAmount(const QVariant &daily, const QVariant &kihon, const QVariant &kyukei,
                                       bool breaksPaid)
{
    const qint64 hours = toFixed4(kihon).value_or(0) - (breaksPaid ? 0 : toFixed4(kyukei).value_or(0));
    const auto d = toFixed4(daily);
    if (hours <= 0 || !d) return std::nullopt;
    return double(*d) / double(hours);
}

QVariant workingHours(const QVariant &start, const QVariant &end)
{
    if (start.isNull() || end.isNull()) return QVariant();
    const QTime s = start.toDateTime().time(), e = end.toDateTime().time();
    qint64 ms = s.msecsTo(e);
    if (ms <= 0) ms += 24LL * 3600 * 1000;
    return double(ms) / 3600000.0;
}

// ---------------------------------------------------------------------------
// Dataset wiring

namespace {

using wiring::acceptWords;

const char *const kDaily[] = {"HI_TANKA1", "HI_TANKA2", "HI_TANKA3", "HI_TANKA4", "HI_TANKA5", "HI_TANKA6"};
const char *const kHourly[] = {"JIKAN_TANKA1", "JIKAN_TANKA2", "JIKAN_TANKA3",
                               "JIKAN_TANKA4", "JIKAN_TANKA5", "JIKAN_TANKA6"};

// Base-pay words follow the row's work kind.
ds::SetTextHandler basePayText(PayKind kind)
{
    return [kind](ds::Field &f, const QString &text) {
        ds::Field *work = f.dataSet().findField(QStringLiteral("WORK_KUBUN"));
        const QString workKubun = work ? work->asString() : QString();
        if (basePayWords(kind, workKubun).contains(text)) f.setValue(text);
        else f.clear();
    };
}

void setUpBilling(TDM_db_m &dm, ds::ClientDataSet &d, bool site)
{
    const QString price = site ? QStringLiteral(",0.####") : QStringLiteral(",0.##");
    const QString edit = QStringLiteral("0.####");
    if (site) d.addField(ds::text(L("GENBA_ID"), 10).key());
    d.define({
        ds::text(L("PATTERN_ID"), 10).key(),
        ds::text(L("PATTERN_CD"), 10).setRequired().label(S("No")),
        ds::text(L("WORK_KUBUN"), 40).label(S("勤務区分")),
        ds::text(L("KYUJITSU_KUBUN"), 20).setText(acceptWords(workDayKinds())).label(S("就労")),
        ds::text(L("CAL_KUBUN"), 20).setText(acceptWords(billingUnits())).label(S("単位")),
        ds::number(L("TANKA")).format(price).edit(edit),
        ds::number(L("HAYADE_TANKA")).format(price).edit(edit),
        ds::number(L("ZANGYO_TANKA")).format(price).edit(edit),
    });
    wiring::requireField(d, L("KYUJITSU_KUBUN"), S("就労区分を選択してください。"));
    TDM_db_m::guardAppend(d, dm.PatternAppendFlg);
}

void setUpPay(TDM_db_m &dm, ds::ClientDataSet &d, bool site)
{
    const QString money = QStringLiteral(",0.##");
    const QString edit = site ? QStringLiteral("0.##") : QStringLiteral("0.####");
    const QString hours = QStringLiteral("0.00");
    const QString breakHours = site ? QStringLiteral("0.00##") : hours;
    if (site) d.addField(ds::text(L("GENBA_ID"), 10).key());
    d.define({
        ds::text(L("PATTERN_ID"), 10).key(),
        ds::text(L("PATTERN_CD"), 10).setRequired().label(S("No")),
        ds::text(L("WORK_KUBUN"), 40).label(S("勤務区分")),
        ds::text(L("KYUJITSU_KUBUN"), 20).setText(acceptWords(workDayKinds())).label(S("就労区分")),
        ds::number(L("KIHON_JIKAN")).format(hours).edit(hours),
        ds::number(L("KYUKEI_JIKAN_D")).format(breakHours).edit(breakHours),
        ds::number(L("KYUKEI_JIKAN_N")).format(breakHours).edit(breakHours),
        ds::number(L("KYUKEI_JIKAN")).format(breakHours).edit(breakHours),
        ds::text(L("CAL_KUBUN_GEKKYU"), 20).setText(basePayText(PayKind::Monthly)),
        ds::text(L("CAL_KUBUN_NIKKYU"), 20).setText(basePayText(PayKind::Daily)),
        ds::text(L("CAL_KUBUN_JIKYU"), 20).setText(basePayText(PayKind::Hourly)),
        ds::text(L("NISSU_KUBUN"), 20).setText(acceptWords(dayCountKinds())),
        ds::text(L("NISSU_TANI"), 20).setText(acceptWords(dayCountUnits())),
    });
    for (int n = 0; n < 6; ++n) {
        d.addField(ds::number(L(kDaily[n])).format(money).edit(edit));
        d.addField(ds::number(L(kHourly[n])).format(money).edit(edit));
    }
    wiring::requireField(d, L("KYUJITSU_KUBUN"), S("就労区分を選択してください。"));
    TDM_db_m::guardAppend(d, dm.PatternAppendFlg);

    auto total = [](ds::Field &f) {
        ds::ClientDataSet &r = f.dataSet();
        r.fieldByName(L("KYUKEI_JIKAN"))
            .setValue(breakTotal(r.fieldByName(L("KYUKEI_JIKAN_D")).value(),
                                 r.fieldByName(L("KYUKEI_JIKAN_N")).value()));
    };
    wiring::onChange(d, L("KYUKEI_JIKAN_D"), total);
    wiring::onChange(d, L("KYUKEI_JIKAN_N"), total);

    // Hourly amount n from daily amount n.
    std::function<void(ds::ClientDataSet &, int)> derive;
    if (site) {
        derive = [&dm](ds::ClientDataSet &r, int n) {
            ds::ClientDataSet &g = dm.CDS_GENBA;
            ds::Field *flag = g.isActive() ? g.findField(L("K_KYUKEI_CAL_FLG")) : nullptr;
            const bool breaksPaid = flag && !flag->isNull() && flag->asInteger() == 1;
            const auto hourly = siteHourlyAmount(r.fieldByName(L(kDaily[n])).value(),
                                                 r.fieldByName(L("KIHON_JIKAN")).value(),
                                                 r.fieldByName(L("KYUKEI_JIKAN")).value(), breaksPaid);
            if (hourly) r.fieldByName(L(kHourly[n])).setValue(*hourly);
        };
    } else {
        derive = [](ds::ClientDataSet &r, int n) {
            const auto hourly = masterHourlyAmount(r.fieldByName(L(kDaily[n])).value(),
                                                   r.fieldByName(L("KIHON_JIKAN")).value());
            if (hourly) r.fieldByName(L(kHourly[n])).setValue(*hourly);
        };
    }
    for (int n = 0; n < 6; ++n)
        wiring::onChange(d, L(kDaily[n]), [derive, n](ds::Field &f) { derive(f.dataSet(), n); });
    auto all = [derive](ds::Field &f) {
        for (int n = 0; n < 6; ++n) derive(f.dataSet(), n);
    };
    wiring::onChange(d, L("KIHON_JIKAN"), all);
    if (site) wiring::onChange(d, L("KYUKEI_JIKAN"), all);
}

}

void setUpPatterns(TDM_db_m &dm)
{
    setUpBilling(dm, dm.CDS_S_PATTERN_M, false);
    setUpBilling(dm, dm.CDS_S_PATTERN, true);
    setUpPay(dm, dm.CDS_K_PATTERN_M, false);
    setUpPay(dm, dm.CDS_K_PATTERN, true);
}

}
