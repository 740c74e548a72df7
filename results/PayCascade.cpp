// The pay side of a placement row: pay code, times, breaks, hour buckets,
// prices and amounts, each a change handler of CDS_KANSEI_MEISAI.
#include "MeisaiFields.h"

#include "core/PatternRules.h"

namespace jisseki {

namespace {

// One premium bucket: its hours, amount and the site's two rates.
struct Bucket {
    // Members are held as pointers to members, so one constant table serves whatever row and site
    // are current.
    ds::Field *MeisaiFields::*hours;
    ds::Field *MeisaiFields::*amount;
    // Used when the price is the guard's own; fixedRate applies when it comes from the pay code.
    Fixed SiteRow::*guardRate;
    Fixed SiteRow::*fixedRate;
    // Handed to premiumAmount; set for the K_CHIKOKU and K_SOTAI buckets.
    bool deduction;
};
// The handlers keep references to these entries, so the table must have static lifetime.
const Bucket kBuckets[] = {
    {&MeisaiFields::K_HAYADE_JIKAN, &MeisaiFields::K_HAYADE_KIN, &SiteRow::K_HAYADE_RITSU, &SiteRow::K_HAYADE_RITSU_F, false},
    {&MeisaiFields::K_ZANGYO_JIKAN, &MeisaiFields::K_ZANGYO_KIN, &SiteRow::K_ZANGYO_RITSU, &SiteRow::K_ZANGYO_RITSU_F, false},
    {&MeisaiFields::K_ZANGYO60_JIKAN, &MeisaiFields::K_ZANGYO60_KIN, &SiteRow::K_ZANGYO60_RITSU,
     &SiteRow::K_ZANGYO60_RITSU_F, false},
    {&MeisaiFields::K_SHINYA_JIKAN, &MeisaiFields::K_SHINYA_KIN, &SiteRow::K_SHINYA_RITSU, &SiteRow::K_SHINYA_RITSU_F, false},
    {&MeisaiFields::K_KYUJITSU_JIKAN, &MeisaiFields::K_KYUJITSU_KIN, &SiteRow::K_KYUJITSU_RITSU,
     &SiteRow::K_KYUJITSU_RITSU_F, false},
    {&MeisaiFields::K_CHIKOKU_JIKAN, &MeisaiFields::K_CHIKOKU_KIN, &SiteRow::K_CHIKOKU_RITSU, &SiteRow::K_CHIKOKU_RITSU_F, true},
    {&MeisaiFields::K_SOTAI_JIKAN, &MeisaiFields::K_SOTAI_KIN, &SiteRow::K_SOTAI_RITSU, &SiteRow::K_SOTAI_RITSU_F, true},
};

// The eight hour fields in the order a price change re-runs them.
const std::initializer_list<ds::Field *MeisaiFields::*> kHourFields = {
    &MeisaiFields::K_KIHON_JIKAN, &MeisaiFields::K_HAYADE_JIKAN, &MeisaiFields::K_ZANGYO_JIKAN,
    &MeisaiFields::K_ZANGYO60_JIKAN, &MeisaiFields::K_SHINYA_JIKAN, &MeisaiFields::K_KYUJITSU_JIKAN,
    &MeisaiFields::K_CHIKOKU_JIKAN, &MeisaiFields::K_SOTAI_JIKAN};

// A missing field object reads as empty text, which lets a field such as KIHON_HOU be absent.
QString text(const ds::Field *f) { return f ? f->asString() : QString(); }

// The steps behind the change handlers. They keep no state of their own, only references to the
// data module and its fields, so a short-lived instance works as well as the shared one. Steps
// drive each other by writing fields: code to kind, kind to prices and hours, hours to amounts,
// amounts to the total.
class PaySteps {
public:
    explicit PaySteps(TDM_db_jisseki &dm) : dm(dm), f(dm.meisai()) {}

    // Looked up by the row's present site at each call; null when the site is not found, so
    // callers must test it.
    const SiteRow *site() { return dm.site(f.GENBA_ID->asString()); }
    const PayCode *code() { return dm.payCode(f.GENBA_ID->asString(), f.K_PATTERN_CD->asString()); }

    // Times set, pay method, work kind and holiday kind not empty, and the
    // pay code at the site.
    bool complete()
    {
        // When this is true, code() is not null and both times are set, which worked() and
        // breakStep rely on.
        return !f.K_JOBAN->isNull() && !f.K_GEBAN->isNull() && !text(f.KIHON_HOU).isEmpty()
               && !f.K_WORK_KUBUN->asString().isEmpty() && !f.K_KYUJITSU_KUBUN->asString().isEmpty() && code();
    }
    // Call only when both times are set. A site that is not found counts as one that does not pay
    // breaks.
    qint64 worked()
    {
        const SiteRow *s = site();
        return workedHours(f.K_JOBAN->asDateTime(), f.K_GEBAN->asDateTime(), valueOf(*f.K_KYUKEI_JIKAN),
                           s && s->payBreaks());
    }

    // Change of K_PATTERN_CD.
    void patternChanged()
    {
        // The lookup comes first, because all that follows reads the fields it fills.
        dm.K_CAL_KUBUN_LOOKUP();
        // Two codes can share a kind yet carry different prices, and the lookup writes the kind
        // only if it differs. Assigning it again makes kindChanged run in either case.
        reassign(*f.K_CAL_KUBUN);
        if (f.K_WORK_KUBUN->asString() != patterns::Absence) {
            clearIfSet(*f.K_KEKKIN_KIN);
            // The K_TEATE side is left alone while either IKKATSU flag is set; otherwise the
            // filter goes on before the read.
            if (!dm.IKKATSU_FLG && !dm.IKKATSU_CLEAR_FLG) {
                dm.JISSEKI_SUB_TEATE_FILTER_ON();
                dm.JISSEKI_SUB_TEATE_READ();
            }
            return;
        }
        // An absence earns nothing, so every amount is emptied. This has to follow the
        // reassignment above, which calculates amounts again and also sets the day price used for
        // the deduction below.
        for (ds::Field *amount : {f.K_KIHON_KIN, f.K_HAYADE_KIN, f.K_ZANGYO_KIN, f.K_ZANGYO60_KIN, f.K_SHINYA_KIN,
                                  f.K_KYUJITSU_KIN, f.K_CHIKOKU_KIN, f.K_SOTAI_KIN})
            clearIfSet(*amount);
        writeIfDiffers(*f.K_KEKKIN_KIN, absenceDeduction(valueOf(*f.K_KIHON_RITSU), valueOf(*f.K_TANKA_HI)));
    }

    void lookUpCode()
    {
        const PayCode *c = code();
        if (!c) {
            // With no such code at the site, what an earlier code filled in is removed. Clearing
            // K_PATTERN_ID also makes kindChanged empty the prices.
            for (ds::Field *field : {f.K_PATTERN_ID, f.K_KYUJITSU_KUBUN, f.K_WORK_KUBUN, f.K_CAL_KUBUN,
                                     f.K_KIHON_RITSU, f.K_KYUKEI_JIKAN_D, f.K_KYUKEI_JIKAN_N, f.K_KYUKEI_JIKAN,
                                     f.K_KIHON_JIKAN, f.K_KIHON_KIN})
                clearIfSet(*field);
            return;
        }
        const PayCode code = *c;   // the handlers below may read other codes
        // Set before the kind, because kindChanged clears the prices and stops while this is null.
        f.K_PATTERN_ID->setValue(code.PATTERN_ID);
        copyText(*f.K_WORK_KUBUN, code.WORK_KUBUN);
        copyText(*f.K_KYUJITSU_KUBUN, code.KYUJITSU_KUBUN);
        const QString method = text(f.KIHON_HOU);
        // Both stay null for any other pay method, and the row then keeps its kind and rate.
        const QVariant *kind = nullptr, *rate = nullptr;
        if (method == Monthly) kind = &code.CAL_KUBUN_GEKKYU, rate = &code.GEKKYU_RITSU;
        else if (method == Daily) kind = &code.CAL_KUBUN_NIKKYU, rate = &code.NIKKYU_RITSU;
        else if (method == Hourly) kind = &code.CAL_KUBUN_JIKYU, rate = &code.JIKYU_RITSU;
        if (kind) {
            writeValueIfDiffers(*f.K_CAL_KUBUN, *kind);
            // A code without a rate counts as kOne. The kind was written just before with the old
            // rate still in place; a changed rate runs the regular hours again and so corrects the
            // basic amount.
            writeIfDiffers(*f.K_KIHON_RITSU, rate->isNull() ? Fixed(kOne) : fixed(*rate));
        }
        f.K_KYUKEI_JIKAN_D->setValue(code.KYUKEI_JIKAN_D);
        f.K_KYUKEI_JIKAN_N->setValue(code.KYUKEI_JIKAN_N);
        // Written last on purpose: a change of either part above makes breakTotalChanged write
        // their sum here, and the code's own total has to prevail.
        f.K_KYUKEI_JIKAN->setValue(code.KYUKEI_JIKAN);
    }

    // Change of K_CAL_KUBUN: the prices, then every hour bucket again.
    void kindChanged()
    {
        if (f.K_PATTERN_ID->isNull()) {
            f.K_TANKA_HI->clear();
            f.K_TANKA_JIKAN->clear();
            return;
        }
        const KindOf k = classify(f.K_CAL_KUBUN->asString());
        // Both start as null, so a price that the kind does not supply is cleared in the row. An
        // hourly kind, for example, leaves the day price empty.
        QVariant day, hour;
        switch (k.kind) {
        case PriceKind::GuardDay:
        case PriceKind::GuardMonth:
            // The guard's price fields may be absent, which gives a null price.
            day = f.NIKKYU ? f.NIKKYU->value() : QVariant();
            hour = f.JIKYU ? f.JIKYU->value() : QVariant();
            break;
        case PriceKind::GuardHour: hour = f.JIKYU ? f.JIKYU->value() : QVariant(); break;
        case PriceKind::FixedDay:
        case PriceKind::FixedHour:
            if (const PayCode *c = code()) {
                // The letter found by classify picks the price within the code. A fixed day kind
                // takes the hour price as well, since the premium buckets are calculated from
                // K_TANKA_JIKAN.
                if (k.kind == PriceKind::FixedDay) day = c->HI_TANKA[k.letter];
                hour = c->JIKAN_TANKA[k.letter];
            }
            break;
        case PriceKind::None: break;
        }
        f.K_TANKA_HI->setValue(day);
        f.K_TANKA_JIKAN->setValue(hour);
        // The hours themselves may not change, but their amounts depend on the new prices, so each
        // is assigned again to run its handler. K_KIHON_JIKAN goes first because its handler works
        // out the other buckets.
        for (ds::Field *MeisaiFields::*h : kHourFields) reassign(*(f.*h));
    }

    void timeChanged()
    {
        // The same flag is passed to normaliseTimes, so while it is set a time change does not
        // start the normalising again. The break step runs either way.
        if (!dm.K_TIME_CALC_FLG) dm.JISSEKI_K_TIME_CALC();
        breakStep();
    }

    void breakTotalChanged()
    {
        // Written even when the total is the same, so that breakStep runs; the night hours depend
        // on K_KYUKEI_JIKAN_N and not just on the sum.
        writeAlways(*f.K_KYUKEI_JIKAN, fixed(patterns::breakTotal(f.K_KYUKEI_JIKAN_D->value(),
                                                                  f.K_KYUKEI_JIKAN_N->value())));
    }

    // Change of K_KYUKEI_JIKAN (and of either time).
    void breakStep()
    {
        if (complete()) {
            // Written even if unchanged. Should the regular hours stay at 8 while the worked hours
            // go from 9 to 10, regularChanged must still run to raise K_ZANGYO_JIKAN from 1 to 2.
            writeAlways(*f.K_KIHON_JIKAN, regularHours(worked(), fixed(code()->KIHON_JIKAN)));
            return;
        }
        // Hours cannot be worked out from an incomplete row, so none are left standing from an
        // earlier state.
        for (ds::Field *field : {f.K_KIHON_JIKAN, f.K_HAYADE_JIKAN, f.K_ZANGYO_JIKAN, f.K_ZANGYO60_JIKAN,
                                 f.K_KYUJITSU_JIKAN, f.K_SHINYA_JIKAN, f.K_CHIKOKU_JIKAN, f.K_SOTAI_JIKAN})
            clearIfSet(*field);
    }

    // Change of K_KIHON_JIKAN: the basic amount, then the other buckets.
    void regularChanged()
    {
        // Calculated before the completeness test, from the hours and prices now in the row; an
        // empty result clears the amount.
        const Fixed basic = basicAmount(classify(f.K_CAL_KUBUN->asString()).kind, valueOf(*f.K_KIHON_RITSU),
                                        valueOf(*f.K_TANKA_HI), valueOf(*f.K_TANKA_JIKAN),
                                        valueOf(*f.K_KIHON_JIKAN), dm.companyRounding());
        if (basic) writeIfDiffers(*f.K_KIHON_KIN, basic);
        else clearIfSet(*f.K_KIHON_KIN);
        if (!complete()) {
            for (ds::Field *field : {f.K_HAYADE_JIKAN, f.K_ZANGYO_JIKAN, f.K_ZANGYO60_JIKAN, f.K_KYUJITSU_JIKAN,
                                     f.K_SHINYA_JIKAN, f.K_CHIKOKU_JIKAN, f.K_SOTAI_JIKAN})
                clearIfSet(*field);
            return;
        }
        const qint64 w = worked();
        const qint64 regular = orZero(valueOf(*f.K_KIHON_JIKAN));
        // Time beyond the regular hours all goes into K_ZANGYO_JIKAN: 10 worked with 8 regular
        // gives 2. K_HAYADE_JIKAN and K_ZANGYO60_JIKAN are emptied in both branches, so values
        // entered there by hand are lost whenever this runs.
        if (w <= regular) {
            clearIfSet(*f.K_HAYADE_JIKAN);
            clearIfSet(*f.K_ZANGYO_JIKAN);
            clearIfSet(*f.K_ZANGYO60_JIKAN);
        } else {
            clearIfSet(*f.K_HAYADE_JIKAN);
            clearIfSet(*f.K_ZANGYO60_JIKAN);
            writeIfDiffers(*f.K_ZANGYO_JIKAN, w - regular);
        }
        // On a holiday the bucket takes all the worked hours, not just the excess, in addition to
        // the buckets above.
        if (f.K_KYUJITSU_KUBUN->asString() == Holiday) writeIfDiffers(*f.K_KYUJITSU_JIKAN, w);
        else clearIfSet(*f.K_KYUJITSU_JIKAN);
        nightStep(w);
    }

    // Takes the worked hours from its caller, which has already checked that the row is complete
    // and both times are set. Without both ends of the site's night window there are no night
    // hours.
    void nightStep(qint64 w)
    {
        const SiteRow *s = site();
        if (!s || s->SHINYA_S_TIME.isNull() || s->SHINYA_E_TIME.isNull()) {
            clearIfSet(*f.K_SHINYA_JIKAN);
            return;
        }
        // Only the time of day is taken from the site's window; the row's MEISAI_DATE supplies the
        // day. The night part of the break goes in separately from the worked hours.
        const Night n = nightHours({.day = f.MEISAI_DATE->asDateTime().date(),
                                    .start = f.K_JOBAN->asDateTime(),
                                    .end = f.K_GEBAN->asDateTime(),
                                    .windowStart = s->SHINYA_S_TIME.toDateTime().time(),
                                    .windowEnd = s->SHINYA_E_TIME.toDateTime().time(),
                                    .worked = w,
                                    .nightBreak = valueOf(*f.K_KYUKEI_JIKAN_N),
                                    .breaksPaid = s->payBreaks()});
        // The result decides how it is stored: forced even when equal, which runs the amount
        // again, written only on a difference, or cleared when there are no hours.
        if (n.alwaysWrite) writeAlways(*f.K_SHINYA_JIKAN, n.hours);
        else if (n.hours) writeIfDiffers(*f.K_SHINYA_JIKAN, n.hours);
        else clearIfSet(*f.K_SHINYA_JIKAN);
    }

    // Change of a premium bucket: its amount.
    void bucketChanged(const Bucket &b)
    {
        ds::Field &amount = *(f.*b.amount);
        const SiteRow *s = site();
        // Without a kind there is no telling which of the two rates applies, so the amount is
        // emptied.
        if (f.K_CAL_KUBUN->isNull()) {
            clearIfSet(amount);
            return;
        }
        Fixed rate;
        // If the site is not found the rate stays empty and premiumAmount is still called with it.
        if (s) rate = isGuardPrice(classify(f.K_CAL_KUBUN->asString()).kind) ? s->*b.guardRate : s->*b.fixedRate;
        writeIfDiffers(amount, premiumAmount(valueOf(*(f.*b.hours)), rate, valueOf(*f.K_TANKA_JIKAN),
                                             dm.companyRounding(), b.deduction));
    }

    TDM_db_jisseki &dm;
    MeisaiFields &f;
};

}

// Attaches the steps to the row's fields. The handlers share ownership of the steps object, which
// holds references into dm, so dm must outlive them.
void setUpPayCascade(TDM_db_jisseki &dm)
{
    auto steps = std::make_shared<PaySteps>(dm);
    MeisaiFields &f = dm.meisai();
    onCascade(dm, *f.K_PATTERN_CD, [steps] { steps->patternChanged(); });
    onCascade(dm, *f.K_CAL_KUBUN, [steps] { steps->kindChanged(); });
    onCascade(dm, *f.K_JOBAN, [steps] { steps->timeChanged(); });
    onCascade(dm, *f.K_GEBAN, [steps] { steps->timeChanged(); });
    onCascade(dm, *f.K_KYUKEI_JIKAN_D, [steps] { steps->breakTotalChanged(); });
    onCascade(dm, *f.K_KYUKEI_JIKAN_N, [steps] { steps->breakTotalChanged(); });
    onCascade(dm, *f.K_KYUKEI_JIKAN, [steps] { steps->breakStep(); });
    // The rate has no step of its own; assigning the regular hours again runs regularChanged,
    // which calculates the basic amount from it.
    onCascade(dm, *f.K_KIHON_RITSU, [steps] { reassign(*steps->f.K_KIHON_JIKAN); });
    onCascade(dm, *f.K_KIHON_JIKAN, [steps] { steps->regularChanged(); });
    // Capturing the entry by reference is sound because it refers to the static table, not to a
    // loop copy.
    for (const Bucket &b : kBuckets) onCascade(dm, *(f.*b.hours), [steps, &b] { steps->bucketChanged(b); });
    // One edit can change several amounts and so total the row several times; the last run sees
    // them all.
    for (ds::Field *amount : {f.K_KIHON_KIN, f.K_HAYADE_KIN, f.K_ZANGYO_KIN, f.K_ZANGYO60_KIN, f.K_SHINYA_KIN,
                              f.K_KYUJITSU_KIN, f.K_CHIKOKU_KIN, f.K_SOTAI_KIN, f.K_KEKKIN_KIN})
        onCascade(dm, *amount, [&dm] { dm.JISSEKI_K_TOTAL_CALC(); });
}

}

// ---------------------------------------------------------------------------
// Operations of the pay side

void TDM_db_jisseki::K_CAL_KUBUN_LOOKUP()
{
    // Held until the function returns, so it spans every write the lookup makes.
    const CascadeDepth depth(*this);
    jisseki::PaySteps(*this).lookUpCode();
}

void TDM_db_jisseki::JISSEKI_K_TIME_CALC()
{
    jisseki::normaliseTimes(*this, *m_fields->K_JOBAN, *m_fields->K_GEBAN, K_TIME_CALC_FLG);
}

void TDM_db_jisseki::JISSEKI_K_TOTAL_CALC()
{
    jisseki::MeisaiFields &f = *m_fields;
    // All nine amounts go in alike and nothing here marks the deductions, so their sign has to be
    // settled where each amount is calculated.
    jisseki::writeAlways(*f.K_KIN_TOTAL,
                         jisseki::totalOf({jisseki::valueOf(*f.K_KIHON_KIN), jisseki::valueOf(*f.K_HAYADE_KIN),
                                           jisseki::valueOf(*f.K_ZANGYO_KIN), jisseki::valueOf(*f.K_ZANGYO60_KIN),
                                           jisseki::valueOf(*f.K_SHINYA_KIN), jisseki::valueOf(*f.K_KYUJITSU_KIN),
                                           jisseki::valueOf(*f.K_CHIKOKU_KIN), jisseki::valueOf(*f.K_SOTAI_KIN),
                                           jisseki::valueOf(*f.K_KEKKIN_KIN)}));
}
