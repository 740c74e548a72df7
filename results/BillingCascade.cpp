// The billing side of a placement row: billing code, times, break, regular
// and overtime hours and the billed amounts, each a change handler of
// CDS_KANSEI_MEISAI. Rounding follows the site's HASU_SYORI.
#include "MeisaiFields.h"

#include "core/PatternRules.h"

namespace jisseki {

namespace {

// Holds references only and no figures of its own, so each call reads the row as it stands at that
// moment. The data module must outlive the object.
class BillingSteps {
public:
    explicit BillingSteps(TDM_db_jisseki &dm) : dm(dm), f(dm.meisai()) {}

    const SiteRow *site() { return dm.site(f.GENBA_ID->asString()); }
    // The code is found by site and code text together. The result may be null, and callers test
    // it, or complete(), before using it.
    const BillingCode *code() { return dm.billingCode(f.GENBA_ID->asString(), f.S_PATTERN_CD->asString()); }
    QString rounding()
    {
        const SiteRow *s = site();
        // Without a site the rounding rule is an empty string.
        return s ? s->HASU_SYORI : QString();
    }

    bool complete()
    {
        // True only when both times, both classifications and a matching billing code are present.
        // The pointer from code() counts as the last condition, so code() may be dereferenced once
        // this holds.
        return !f.S_JOBAN->isNull() && !f.S_GEBAN->isNull() && !f.S_WORK_KUBUN->asString().isEmpty()
               && !f.S_KYUJITSU_KUBUN->asString().isEmpty() && code();
    }
    qint64 worked()
    {
        const SiteRow *s = site();
        // The break goes in with a flag that is true only if the site is found and its
        // billBreaks() says so.
        return workedHours(f.S_JOBAN->asDateTime(), f.S_GEBAN->asDateTime(), valueOf(*f.S_KYUKEI_JIKAN),
                           s && s->billBreaks());
    }

    void lookUpCode()
    {
        const BillingCode *c = code();
        // An unknown code empties what was derived from it. S_PATTERN_ID is cleared first because
        // regularChanged() tests it: the later clears run into that null and drop early and
        // overtime hours as well.
        if (!c) {
            for (ds::Field *field : {f.S_PATTERN_ID, f.S_WORK_KUBUN, f.S_KYUJITSU_KUBUN, f.S_TANKA, f.S_CAL_KUBUN,
                                     f.S_KYUKEI_JIKAN, f.S_KIHON_JIKAN, f.S_KIHON_KIN})
                clearIfSet(*field);
            return;
        }
        const BillingCode code = *c;   // the handlers below may read other codes
        reassign(*f.S_HAYADE_JIKAN);
        reassign(*f.S_ZANGYO_JIKAN);
        // Set before price and unit, whose handlers lead to regularChanged(); with a null
        // S_PATTERN_ID that method would clear the amounts instead of calculating them.
        f.S_PATTERN_ID->setValue(code.PATTERN_ID);
        copyText(*f.S_WORK_KUBUN, code.WORK_KUBUN);
        copyText(*f.S_KYUJITSU_KUBUN, code.KYUJITSU_KUBUN);
        writeIfDiffers(*f.S_TANKA, fixed(code.TANKA));
        writeValueIfDiffers(*f.S_CAL_KUBUN, code.CAL_KUBUN);
        // The break comes last because its handler calculates the regular hours through
        // complete(), which needs the two classifications copied above.
        f.S_KYUKEI_JIKAN->setValue(code.KYUKEI_JIKAN);
    }

    void timeChanged()
    {
        // Normalising may write the times again and so come back here. While the flag is set the
        // nested call skips the normalising and only recalculates.
        if (!dm.S_TIME_CALC_FLG) dm.JISSEKI_S_TIME_CALC();
        breakStep();
    }

    // Change of S_KYUKEI_JIKAN (and of either time).
    void breakStep()
    {
        if (complete()) {
            // Written even when the figure stays the same: the hours worked may have changed, and
            // the overtime that depends on them is worked out in this field's handler.
            writeAlways(*f.S_KIHON_JIKAN, regularHours(worked(), fixed(code()->KIHON_JIKAN)));
            return;
        }
        for (ds::Field *field : {f.S_KIHON_JIKAN, f.S_HAYADE_JIKAN, f.S_ZANGYO_JIKAN}) clearIfSet(*field);
    }

    // Change of S_KIHON_JIKAN: the basic amount, then overtime.
    void regularChanged()
    {
        const QString hasu = rounding();
        if (f.S_PATTERN_ID->isNull()) {
            for (ds::Field *field : {f.S_KIHON_KIN, f.S_HAYADE_JIKAN, f.S_ZANGYO_JIKAN}) clearIfSet(*field);
            return;
        }
        const QString unit = f.S_CAL_KUBUN->asString();
        // An hourly unit bills hours times price, rounded by the site's rule. The other known
        // billing units take the price as the whole amount, and an unknown unit leaves no amount.
        if (unit == PerHour)
            writeIfDiffers(*f.S_KIHON_KIN, billedAmount(valueOf(*f.S_KIHON_JIKAN), valueOf(*f.S_TANKA), hasu));
        else if (patterns::billingUnits().contains(unit)) writeIfDiffers(*f.S_KIHON_KIN, valueOf(*f.S_TANKA));
        else clearIfSet(*f.S_KIHON_KIN);
        // The basic amount above needs only hours, unit and price, so it stands even on an
        // incomplete row. Overtime also needs the times and the code, and is cleared without them.
        if (!complete()) {
            clearIfSet(*f.S_HAYADE_JIKAN);
            clearIfSet(*f.S_ZANGYO_JIKAN);
            return;
        }
        const qint64 w = worked(), regular = orZero(valueOf(*f.S_KIHON_JIKAN));
        // Everything beyond the regular hours counts as overtime, so early hours are emptied. In
        // like units, 10 worked against 8 regular gives 2 of overtime; 7 against 8 clears the
        // field.
        clearIfSet(*f.S_HAYADE_JIKAN);
        if (w <= regular) clearIfSet(*f.S_ZANGYO_JIKAN);
        else writeIfDiffers(*f.S_ZANGYO_JIKAN, w - regular);
    }

    // Change of S_HAYADE_JIKAN or S_ZANGYO_JIKAN: its amount, always written.
    void extraChanged(ds::Field &hours, ds::Field &amount, QVariant BillingCode::*price)
    {
        const QString hasu = rounding();
        const Fixed h = valueOf(hours);
        // Zero or null hours, a null S_PATTERN_ID or an unmatched code all give a null price
        // source, and the amount is then written as null rather than 0.
        const BillingCode *c = orZero(h) == 0 || f.S_PATTERN_ID->isNull() ? nullptr : code();
        writeAlways(amount, c ? Fixed(billedAmount(h, fixed(c->*price), hasu)) : Fixed());
    }

    TDM_db_jisseki &dm;
    MeisaiFields &f;
};

}

void setUpBillingCascade(TDM_db_jisseki &dm)
{
    // The handlers outlive this function. Each lambda that captures the pointer keeps the steps
    // alive.
    auto steps = std::make_shared<BillingSteps>(dm);
    MeisaiFields &f = dm.meisai();
    // Changes run one way: code to unit, price and break, from there to the regular hours, then to
    // basic amount, early and overtime hours, their amounts and finally the total.
    onCascade(dm, *f.S_PATTERN_CD, [&dm] { dm.S_CAL_KUBUN_LOOKUP(); });
    // Unit and price do not calculate anything themselves. Both go through the regular hours, so
    // the basic amount has a single place of calculation.
    onCascade(dm, *f.S_CAL_KUBUN, [steps] { reassign(*steps->f.S_KIHON_JIKAN); });
    onCascade(dm, *f.S_TANKA, [steps] { reassign(*steps->f.S_KIHON_JIKAN); });
    onCascade(dm, *f.S_JOBAN, [steps] { steps->timeChanged(); });
    onCascade(dm, *f.S_GEBAN, [steps] { steps->timeChanged(); });
    onCascade(dm, *f.S_KYUKEI_JIKAN, [steps] { steps->breakStep(); });
    onCascade(dm, *f.S_KIHON_JIKAN, [steps] { steps->regularChanged(); });
    onCascade(dm, *f.S_HAYADE_JIKAN,
              [steps] { steps->extraChanged(*steps->f.S_HAYADE_JIKAN, *steps->f.S_HAYADE_KIN, &BillingCode::HAYADE_TANKA); });
    onCascade(dm, *f.S_ZANGYO_JIKAN,
              [steps] { steps->extraChanged(*steps->f.S_ZANGYO_JIKAN, *steps->f.S_ZANGYO_KIN, &BillingCode::ZANGYO_TANKA); });
    for (ds::Field *amount : {f.S_KIHON_KIN, f.S_HAYADE_KIN, f.S_ZANGYO_KIN})
        onCascade(dm, *amount, [&dm] { dm.JISSEKI_S_TOTAL_CALC(); });
}

}

// ---------------------------------------------------------------------------
// Operations of the billing side

void TDM_db_jisseki::S_CAL_KUBUN_LOOKUP()
{
    // Lives until the lookup returns, so the writes to the fields and the handlers they start all
    // run inside this depth.
    const CascadeDepth depth(*this);
    jisseki::BillingSteps(*this).lookUpCode();
}

void TDM_db_jisseki::JISSEKI_S_TIME_CALC()
{
    // Passes the same flag that timeChanged() tests, which is what ties the two together.
    jisseki::normaliseTimes(*this, *m_fields->S_JOBAN, *m_fields->S_GEBAN, S_TIME_CALC_FLG);
}

void TDM_db_jisseki::JISSEKI_S_TOTAL_CALC()
{
    jisseki::MeisaiFields &f = *m_fields;
    jisseki::writeAlways(*f.S_GOKEI_KIN, jisseki::totalOf({jisseki::valueOf(*f.S_KIHON_KIN),
                                                           jisseki::valueOf(*f.S_HAYADE_KIN),
                                                           jisseki::valueOf(*f.S_ZANGYO_KIN)}));
}
