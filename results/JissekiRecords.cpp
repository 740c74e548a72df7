/*
 * Declares the columns, lookups, computed fields and events of the result datasets, and provides
 * the small write helpers used when one field's change leads to others. setUpDataSets runs the
 * three set-up functions and then gathers pointers to the placement fields in a MeisaiFields.
 * Three of those pointers stay null until the placement dataset opens, when its afterOpen handler
 * fills them through dm.meisai(), so the struct must be in place by then. Many handlers keep a
 * reference to the data module, which has to outlive them. The event methods at the end tidy a row
 * before it is posted and keep the allowance rows in step with the current placement.
 */
#include "MeisaiFields.h"

#include "control/KanseiRules.h"
#include "core/PatternRules.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/FixedPoint.h"
#include "core/text/Cp932.h"

#include <array>

using namespace Qt::StringLiterals;

namespace jisseki {

namespace {

using D = TDM_db_lookup;

QVariant V(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)).value(); }
// The dataset is const here but the field returned is not, so callers can write through it.
ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }

// Two nulls are equal, while null and zero, or null and empty text, are different. Numbers are
// compared after conversion to fixed point rather than as text, so a different spelling of the
// same number is no change.
bool sameValue(const ds::Field &f, const QVariant &value)
{
    const QVariant cur = f.value();
    if (cur.isNull() || value.isNull()) return cur.isNull() && value.isNull();
    switch (f.type()) {
    case ds::FieldType::DateTime: return cur.toDateTime() == value.toDateTime();
    case ds::FieldType::Float:
    case ds::FieldType::Integer: return fixed(cur) == fixed(value);
    default: return cur.toString() == value.toString();
    }
}

// Display and edit formats of the placement row's columns.
ds::FieldDef hours(const char *name) { return ds::number(QString::fromLatin1(name)).format(QStringLiteral(",0.00##")).edit(QStringLiteral("0.####")); }
// The display hides decimals that editing keeps: 1234.25 shows as 1,234 but opens in the editor as
// 1234.25.
ds::FieldDef amount(const char *name) { return ds::number(QString::fromLatin1(name)).format(QStringLiteral(",0")).edit(QStringLiteral("0.##")); }

// Typed text is handed to TIMESetText, which adds the date; the two formats only govern how the
// stored date-time is shown and edited.
ds::FieldDef timeField(TDM_db_jisseki &dm, const char *name)
{
    return ds::dateTime(QString::fromLatin1(name)).format(QStringLiteral("h:mm")).edit(QStringLiteral("hh:nn:ss"))
        .setText([&dm](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); });
}

// A pattern code of the row's site: empty text clears it, a code the site
// has is stored as the site holds it, without the blanks typed around it
// (the change handler resolves it), any other is refused by name and the row
// keeps its code and figures.
ds::SetTextHandler patternCode(TDM_db_jisseki &dm, bool billing)
{
    // The site is read from the dataset of the field being typed into, so the code is checked
    // against that row's own GENBA_ID.
    return wiring::acceptCodes([&dm, billing](const ds::Field &f, const QString &code) {
        const QString site = f.dataSet().fieldByName(u"GENBA_ID"_s).asString();
        // A null pointer means the site has no such code, and the empty QVariant returned for it
        // is what marks the code as refused.
        const bool known = billing ? dm.billingCode(site, code) != nullptr : dm.payCode(site, code) != nullptr;
        return known ? QVariant(code) : QVariant();
    });
}

// The same name serves as the new column and as the column read from the guard table, so it must
// exist there under that name.
wiring::LookupDeclaration guardLookup(const char *name, int size, std::optional<ds::FieldType> type = std::nullopt)
{
    return {.name = name, .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
            .resultField = name, .size = size, .type = type};
}

// The fields must be defined before the calculation below collects pointers to them, since it
// looks each one up by name.
void setUpPlacementFields(TDM_db_jisseki &dm)
{
    ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    m.define({
        ds::text(u"KANSEI_ID"_s, 10).key(),
        ds::text(u"MEISAI_ID"_s, 10).key(),
        ds::dateTime(u"MEISAI_DATE"_s).setReadOnly().setRequired().format(QStringLiteral("m/d (ddd)")),
        ds::text(u"SYAIN_ID"_s, 10), ds::text(u"CUST_ID"_s, 10), ds::text(u"BASYO_ID"_s, 10),
        ds::text(u"GENBA_ID"_s, 10), ds::text(u"C_SYOZOKU_ID"_s, 10), ds::text(u"SYOZOKU_ID"_s, 10),
        ds::text(u"G_SYOZOKU_ID"_s, 10),
        timeField(dm, "JOBAN"), timeField(dm, "GEBAN"),
        ds::integer(u"JOBAN_H"_s), ds::integer(u"JOBAN_M"_s), ds::integer(u"GEBAN_H"_s), ds::integer(u"GEBAN_M"_s),
        ds::text(u"TYUSHI_FLG"_s, 8), ds::text(u"B_TAISYOGAI_FLG"_s, 4), ds::text(u"KINMU_FLG"_s, 8),
        ds::text(u"K_KAKUTEI_FLG"_s, 8), ds::text(u"MINARAI_FLG"_s, 8),
        timeField(dm, "SYUTSUDO"),
        ds::text(u"K_KYUJITSU_KUBUN"_s, 20), ds::text(u"S_KYUJITSU_KUBUN"_s, 20),
        ds::text(u"K_CAL_KUBUN"_s, 20).setText(wiring::acceptWords(calculationKinds())),
        ds::text(u"K_WORK_KUBUN"_s, 20), ds::text(u"S_WORK_KUBUN"_s, 20),
        hours("K_KYUKEI_JIKAN_D"), hours("K_KYUKEI_JIKAN_N"), hours("K_KYUKEI_JIKAN"),
        hours("K_KIHON_JIKAN"), hours("K_HAYADE_JIKAN"), hours("K_ZANGYO_JIKAN"), hours("K_ZANGYO60_JIKAN"),
        hours("K_SHINYA_JIKAN"), hours("K_KYUJITSU_JIKAN"), hours("K_CHIKOKU_JIKAN"), hours("K_SOTAI_JIKAN"),
        ds::text(u"S_CAL_KUBUN"_s, 20),
        amount("S_TANKA"),
        hours("S_KIHON_JIKAN"), hours("S_HAYADE_JIKAN"), hours("S_ZANGYO_JIKAN"), hours("S_KYUKEI_JIKAN"),
        amount("S_KIHON_KIN"), amount("S_HAYADE_KIN"), amount("S_ZANGYO_KIN"), amount("S_GOKEI_KIN"),
        timeField(dm, "S_JOBAN"), timeField(dm, "S_GEBAN"), timeField(dm, "K_JOBAN"), timeField(dm, "K_GEBAN"),
        ds::text(u"S_PATTERN_ID"_s, 10), ds::text(u"K_PATTERN_ID"_s, 10),
        ds::text(u"S_PATTERN_CD"_s, 10).label(u"勤務区分"_s).setText(patternCode(dm, true)),
        ds::text(u"K_PATTERN_CD"_s, 10).label(u"勤務区分"_s).setText(patternCode(dm, false)),
        ds::number(u"K_KIHON_RITSU"_s),
        amount("K_TANKA_HI").edit(QStringLiteral("0")), amount("K_TANKA_JIKAN").edit(QStringLiteral("0")),
        amount("K_KIN_TOTAL"),
        amount("K_KIHON_KIN"), amount("K_HAYADE_KIN"), amount("K_ZANGYO_KIN"), amount("K_ZANGYO60_KIN"),
        amount("K_SHINYA_KIN"), amount("K_KYUJITSU_KIN"), amount("K_CHIKOKU_KIN"), amount("K_SOTAI_KIN"),
        amount("K_KEKKIN_KIN"),
        ds::number(u"TEATE_KIN"_s).format(QStringLiteral(",0.##")),
        ds::lookup(u"TEATE_HI_KIN"_s, dm.CDS_TEATE_HI_TMP, u"SYAIN_ID;MEISAI_DATE"_s, u"SYAIN_ID;MEISAI_DATE"_s,
                   u"KINGAKU"_s).format(QStringLiteral(",0.##")),
        ds::text(u"S_SUMI_FLG"_s, 4), ds::text(u"K_SUMI_FLG"_s, 4),
        ds::text(u"BIKOU"_s, 100),
        ds::integer(u"SORT_ID"_s),
        ds::calculated(u"K_JIKAN_CALC"_s, ds::FieldType::Float).format(QStringLiteral(",0.00##")),
        ds::calculated(u"S_JIKAN_CALC"_s, ds::FieldType::Float).format(QStringLiteral(",0.00##")),
        ds::calculated(u"WARIMASHI_KIN_CALC"_s, ds::FieldType::Float).format(QStringLiteral(",0")),
        ds::internal(u"GENBA_NAME"_s, ds::FieldType::String, 200),
        ds::internal(u"S_TSUKI_TANKA"_s, ds::FieldType::Float),
    });
    // The time flags are raised before the lookups attach and lowered last.
    m.beforeOpen = [&dm](ds::ClientDataSet &) {
        dm.SetKTimeCalcFlg(true);
        dm.SetSTimeCalcFlg(true);
    };
    // These guard columns are not part of the definition above but are attached when the dataset
    // opens, which is why afterOpen has to look them up.
    wiring::lookupsAtOpen(m, {guardLookup("SYAIN_CD", 10), guardLookup("SYAIN_NAME", 80),
                              guardLookup("KIHON_HOU", 40), guardLookup("NIKKYU", 0, ds::FieldType::Float),
                              guardLookup("JIKYU", 0, ds::FieldType::Float)});
    m.afterOpen = [&dm](ds::ClientDataSet &d) {
        // Refreshed at each open, so that the pointers belong to the lookup fields attached this
        // time.
        MeisaiFields &f = dm.meisai();
        f.KIHON_HOU = d.findField(u"KIHON_HOU"_s);
        f.NIKKYU = d.findField(u"NIKKYU"_s);
        f.JIKYU = d.findField(u"JIKYU"_s);
        // The lookup result can be null and is tested before use.
        if (ds::Field *code = d.findField(u"SYAIN_CD"_s)) code->setRequired(true);
        dm.SetKTimeCalcFlg(false);
        dm.SetSTimeCalcFlg(false);
    };
    // Runs after every assignment of the cascade: the fields are resolved
    // once (declared fields keep their identity across opens).
    struct Calc {
        ds::Field *S_JIKAN_CALC, *K_JIKAN_CALC, *WARIMASHI_KIN_CALC;
        std::array<ds::Field *, 3> billedHours;
        std::array<ds::Field *, 4> paidHours;
        std::array<ds::Field *, 8> premiums;
    };
    const auto c = [&m](const char *name) { return &F(m, name); };
    // The handler below captures this struct by value, so the pointers stay available after this
    // function has returned.
    const Calc calc{
        .S_JIKAN_CALC = c("S_JIKAN_CALC"), .K_JIKAN_CALC = c("K_JIKAN_CALC"),
        .WARIMASHI_KIN_CALC = c("WARIMASHI_KIN_CALC"),
        .billedHours = {c("S_KIHON_JIKAN"), c("S_HAYADE_JIKAN"), c("S_ZANGYO_JIKAN")},
        .paidHours = {c("K_KIHON_JIKAN"), c("K_HAYADE_JIKAN"), c("K_ZANGYO_JIKAN"), c("K_ZANGYO60_JIKAN")},
        .premiums = {c("K_HAYADE_KIN"), c("K_ZANGYO_KIN"), c("K_ZANGYO60_KIN"), c("K_SHINYA_KIN"), c("K_KYUJITSU_KIN"),
                     c("K_CHIKOKU_KIN"), c("K_SOTAI_KIN"), c("K_KEKKIN_KIN")},
    };
    m.onCalcFields = [calc](ds::ClientDataSet &) {
        const auto sum = [](const auto &fields) {
            // A null counts as zero: 8, null and 1.5 add up to 9.5. Adding in fixed point avoids
            // the rounding residue of binary fractions.
            ds::fixed::Sum s;
            for (const ds::Field *f : fields) s += orZero(fixed(f->value()));
            return s.value();
        };
        calc.S_JIKAN_CALC->setValue(variant(sum(calc.billedHours)));
        calc.K_JIKAN_CALC->setValue(variant(sum(calc.paidHours)));
        // Unlike the two hour totals, a premium total of zero becomes null and leaves the cell
        // blank. Premiums of 500 and -500 thus look the same as none.
        calc.WARIMASHI_KIN_CALC->setValue(variant(nullIfZero(sum(calc.premiums))));
    };
    m.setCalcWhenRead(true);
    // Results are entered only on rows deployment control made.
    m.beforeInsert = [](ds::ClientDataSet &) { throw ds::Abort(); };
    // The row events are only forwarded; their rules are in the methods at the end.
    m.beforePost = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_MEISAIBeforePost(); };
    m.beforeScroll = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_MEISAIBeforeScroll(); };
    m.afterScroll = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_MEISAIAfterScroll(); };
}

// Sets up three datasets: the first two get columns and lookups, the guards' dataset gets lookups
// alone.
void setUpRecords(TDM_db_jisseki &dm)
{
    ds::ClientDataSet &r = dm.CDS_KANSEI;
    r.define({
        ds::text(u"KANSEI_ID"_s, 10).key(),
        ds::dateTime(u"KANSEI_DATE"_s),
        ds::text(u"CUST_ID"_s, 10), ds::text(u"C_SYOZOKU_ID"_s, 10), ds::text(u"BASYO_ID"_s, 10),
        ds::text(u"GENBA_ID"_s, 10), ds::text(u"G_SYOZOKU_ID"_s, 10),
        ds::integer(u"YOTEI_SU"_s), ds::integer(u"HAICHI_SU"_s),
        ds::text(u"TYUSHI_FLG"_s, 8),
        timeField(dm, "JOBAN"), timeField(dm, "GEBAN"),
        ds::text(u"K_KAKUTEI_FLG"_s, 8), ds::text(u"JISSEKI_S_FLG"_s, 8), ds::text(u"BETTO_FLG"_s, 8),
        ds::text(u"TEATE_READ_FLG"_s, 8), ds::text(u"BETTO_READ_FLG"_s, 8),
        ds::text(u"BIKOU"_s, 100),
        ds::text(u"S_SUMI_FLG"_s, 4), ds::text(u"K_SUMI_FLG"_s, 4),
        ds::internal(u"GENBA_CD"_s, ds::FieldType::String, 10),
        ds::internal(u"GENBA_NAME"_s, ds::FieldType::String, 200),
        ds::internal(u"KADO_JIKAN"_s, ds::FieldType::Float).format(QStringLiteral(",0.###")),
    });
    // Code and name are both found through the row's CUST_ID, so they follow that key and are not
    // stored with the row.
    wiring::lookupsAtOpen(r, {{.name = "CUST_CD", .copy = &D::CDS_T_CUSTMOR, .keyFields = "CUST_ID",
                               .lookupKeyFields = "CUST_ID", .resultField = "CUST_CD", .size = 10},
                              {.name = "CUST_NAME", .copy = &D::CDS_T_CUSTMOR, .keyFields = "CUST_ID",
                               .lookupKeyFields = "CUST_ID", .resultField = "CUST_NAME", .size = 200}});

    // KADO_JIKAN is calculated in this dataset, whereas in CDS_KANSEI it is an internal field that
    // holds what is written to it.
    ds::ClientDataSet &g = dm.CDS_KANSEI_GENBA;
    g.define({
        ds::text(u"HASU_SYORI"_s, 16),
        ds::dateTime(u"START_TIME"_s).format(QStringLiteral("h:mm")),
        ds::dateTime(u"END_TIME"_s).format(QStringLiteral("h:mm")),
        ds::dateTime(u"SHINYA_S_TIME"_s).format(QStringLiteral("h:mm")),
        ds::dateTime(u"SHINYA_E_TIME"_s).format(QStringLiteral("h:mm")),
        ds::integer(u"K_KYUKEI_CAL_FLG"_s), ds::integer(u"S_KYUKEI_CAL_FLG"_s),
        ds::calculated(u"KADO_JIKAN"_s, ds::FieldType::Float).format(QStringLiteral(",0.#### h")),
    });
    wiring::lookupsAtOpen(g, {{.name = "CUST_CD", .copy = &D::CDS_T_CUSTMOR, .keyFields = "CUST_ID",
                               .lookupKeyFields = "CUST_ID", .resultField = "CUST_CD", .size = 10},
                              {.name = "CUST_NAME", .copy = &D::CDS_T_CUSTMOR, .keyFields = "CUST_ID",
                               .lookupKeyFields = "CUST_ID", .resultField = "CUST_NAME", .size = 200},
                              {.name = "BASYO_CD", .copy = &D::CDS_T_BASYO, .keyFields = "BASYO_ID",
                               .lookupKeyFields = "BASYO_ID", .resultField = "BASYO_CD", .size = 10},
                              {.name = "BASYO_NAME", .copy = &D::CDS_T_BASYO, .keyFields = "BASYO_ID",
                               .lookupKeyFields = "BASYO_ID", .resultField = "BASYO_NAME", .size = 200},
                              {.name = "SHIMEBI", .copy = &D::CDS_T_BASYO, .keyFields = "BASYO_ID",
                               .lookupKeyFields = "BASYO_ID", .resultField = "SHIMEBI", .size = 4}});
    // Uses the dataset passed in, so the hours come from the start and end times of the row being
    // calculated.
    g.onCalcFields = [](ds::ClientDataSet &d) {
        F(d, "KADO_JIKAN").setValue(patterns::workingHours(V(d, "START_TIME"), V(d, "END_TIME")));
    };

    // No columns are defined for this dataset here; the lookups need its SYOZOKU_ID to be present
    // at open.
    wiring::lookupsAtOpen(dm.CDS_KANSEI_SYAIN,
                          {{.name = "SYOZOKU_CD", .copy = &D::CDS_T_SYOZOKU, .keyFields = "SYOZOKU_ID",
                            .lookupKeyFields = "SYOZOKU_ID", .resultField = "SYOZOKU_CD", .size = 10},
                           {.name = "SYOZOKU_NAME", .copy = &D::CDS_T_SYOZOKU, .keyFields = "SYOZOKU_ID",
                            .lookupKeyFields = "SYOZOKU_ID", .resultField = "SYOZOKU_NAME", .size = 100}});
}

// HAICHI_SU less S_SU (K_SU): placements still without billing (pay) results.
QVariant missing(const ds::ClientDataSet &d, const char *done)
{
    // Null counts read as zero. With 5 placed and 3 done the result is 2; with 3 and 3 it is null,
    // so a finished row shows a blank instead of 0. More results than placements give a negative
    // number.
    const qint64 n = V(d, "HAICHI_SU").toLongLong() - V(d, done).toLongLong();
    return n == 0 ? QVariant() : QVariant(n);
}

// Adds the count columns to both result lists, the amounts to the site list only, and defines the
// list for checking allowances.
void setUpLists(TDM_db_jisseki &dm)
{
    // Both lists are built from these same definitions, so a column added here appears in each of
    // them. The two MI_ columns are filled by the onCalcFields handlers below and have to be set
    // in both.
    const auto counts = {ds::integer(u"NISSU"_s), ds::integer(u"HAICHI_SU"_s), ds::integer(u"S_SU"_s),
                         ds::integer(u"K_SU"_s), ds::calculated(u"MI_S_SU"_s, ds::FieldType::Integer),
                         ds::calculated(u"MI_K_SU"_s, ds::FieldType::Integer),
                         ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer)};
    ds::ClientDataSet &g = dm.CDS_Q_JISSEKI_GENBA;
    for (const ds::FieldDef &def : counts) g.addField(def);
    for (const char *name : {"S_TSUKI_TANKA", "S_KIHON_KIN", "S_HAYADE_KIN", "S_ZANGYO_KIN", "K_KIN_TOTAL"})
        g.addField(amount(name));
    // This amount shows up to two decimals, unlike the whole numbers of the columns beside it.
    g.addField(amount("TEATE_KIN").format(QStringLiteral(",0.##")));
    g.addField(ds::calculated(u"S_GOKEI_KIN"_s, ds::FieldType::Float).format(QStringLiteral(",0")));
    g.addField(ds::calculated(u"K_GOKEI_KIN"_s, ds::FieldType::Float).format(QStringLiteral(",0")));
    g.onCalcFields = [](ds::ClientDataSet &d) {
        F(d, "MI_S_SU").setValue(missing(d, "S_SU"));
        F(d, "MI_K_SU").setValue(missing(d, "K_SU"));
        // The total covers all four S_ amounts added above; a further billing amount has to be
        // listed here as well to be counted.
        F(d, "S_GOKEI_KIN")
            .setValue(variant(totalOf({fixed(V(d, "S_TSUKI_TANKA")), fixed(V(d, "S_KIHON_KIN")),
                                       fixed(V(d, "S_HAYADE_KIN")), fixed(V(d, "S_ZANGYO_KIN"))})));
        // The pay total is K_KIN_TOTAL plus the allowances, which that column does not bring in by
        // itself.
        F(d, "K_GOKEI_KIN").setValue(variant(totalOf({fixed(V(d, "K_KIN_TOTAL")), fixed(V(d, "TEATE_KIN"))})));
    };

    ds::ClientDataSet &s = dm.CDS_Q_JISSEKI_SYAIN;
    for (const ds::FieldDef &def : counts) s.addField(def);
    // This list has no amount columns, so only the two open counts are worked out.
    s.onCalcFields = [](ds::ClientDataSet &d) {
        F(d, "MI_S_SU").setValue(missing(d, "S_SU"));
        F(d, "MI_K_SU").setValue(missing(d, "K_SU"));
    };

    ds::ClientDataSet &t = dm.CDS_TEATE_KAKUNIN;
    // SUM_KINGAKU is an aggregate over the rows of the dataset, so no handler here has to keep it
    // up to date.
    t.define({
        ds::text(u"KANSEI_ID"_s, 10), ds::text(u"MEISAI_ID"_s, 10), ds::text(u"TEATE1_ID"_s, 10),
        ds::text(u"KUBUN"_s, 12),
        amount("KINGAKU"),
        ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer),
        ds::aggregate(u"SUM_KINGAKU"_s, ds::AggregateKind::Sum, u"KINGAKU"_s).format(QStringLiteral(",0")),
    });
    // Deleting a row drops whatever sort order was set on the list; a caller that wants the order
    // must set it again.
    t.afterDelete = [](ds::ClientDataSet &d) { d.setIndexFieldNames(QString()); };
}

}

// ---------------------------------------------------------------------------
// Write rules

void writeIfDiffers(ds::Field &f, const Fixed &value)
{
    // Null and zero count as the same here: writing 0 to a null field does nothing and leaves it
    // null. Skipping equal values also keeps a field's change handler from running for nothing.
    if (orZero(valueOf(f)) != orZero(value)) f.setValue(variant(value));
}

// Stricter than writeIfDiffers: null and 0 are different here, so a field holding 0 can be turned
// into null and the other way round.
void writeValueIfDiffers(ds::Field &f, const QVariant &value)
{
    if (!sameValue(f, value)) f.setValue(value);
}

// Makes no comparison, so even an equal value is assigned and whatever hangs on an assignment
// takes place. It also turns a null into a stored zero, which writeIfDiffers would not.
void writeAlways(ds::Field &f, const Fixed &value)
{
    f.setValue(variant(value));
}

// Empty text is not null and is therefore cleared as well; a field that is already null is not
// touched.
void clearIfSet(ds::Field &f)
{
    if (!f.isNull()) f.clear();
}

// Leaves the value as it is and serves only to set off what an assignment sets off, such as the
// steps attached by onCascade.
void reassign(ds::Field &f)
{
    f.setValue(f.value());
}

// The cut is made by the field's size in CP932, where a kanji takes two bytes, and not by the
// number of characters. A size of 0 means no limit, and a null value is written as empty text.
void copyText(ds::Field &f, const QVariant &value)
{
    const QString text = value.toString();
    f.setValue(f.size() > 0 ? cp932::truncate(text, f.size()) : text);
}

// Attaches a step to run whenever the field changes. The step is moved into the handler, so
// whatever it captures must live as long as the field does.
void onCascade(TDM_db_jisseki &dm, ds::Field &field, std::function<void()> step)
{
    field.setOnChange([&dm, step = std::move(step)](ds::Field &) {
        // Lives until the step returns or throws, so changes that the step makes to other fields
        // run at a greater depth.
        const CascadeDepth depth(dm);
        step();
    });
}

// Puts a start and an end time on the row's date, with the end on the following day when it is not
// later than the start. The clock times are what decides; the dates the two fields carry on entry
// do not matter.
void normaliseTimes(TDM_db_jisseki &dm, ds::Field &start, ds::Field &end, bool &flag)
{
    const CascadeDepth depth(dm);
    // Keeps the flag up while both times are written and lowers it on each way out, the early
    // returns and exceptions included. It sets the flag to false rather than to its former value,
    // so a flag that was already up on entry is down afterwards.
    struct Raised {
        bool &flag;
        explicit Raised(bool &f) : flag(f) { flag = true; }
        ~Raised() { flag = false; }
    } raised(flag);
    const ds::Field &day = *dm.meisai().MEISAI_DATE;
    // Without both times and a date there is nothing to place, and the fields stay as they are.
    if (start.isNull() || end.isNull() || day.isNull()) return;
    // Compared by their calendar parts first: a time already on its day is
    // not rebuilt (a local date-time costs a time-zone look-up).
    const QDateTime from = start.asDateTime(), to = end.asDateTime();
    const QDate onDay = day.asDateTime().date();
    // 22:00 to 06:00 ends on the next day and 08:00 to 17:00 on the same day. Equal times also
    // count as running into the next day.
    const bool endNextDay = !(from.time() < to.time());
    // This short way out applies only if both values are in local time; others go through
    // placeResultTimes even when their dates already fit.
    if (from.timeSpec() == Qt::LocalTime && to.timeSpec() == Qt::LocalTime && from.date() == onDay
        && to.date() == onDay.addDays(endNextDay ? 1 : 0))
        return;
    const ResultTimes t = placeResultTimes(onDay, from, to);
    // Each time is written only if it changed, so a correction to the end alone does not touch the
    // start.
    writeValueIfDiffers(start, t.start);
    writeValueIfDiffers(end, t.end);
}

// To be called before the datasets are opened, because the lookups and the open handlers take
// effect at that moment. The caller owns the returned struct.
std::unique_ptr<MeisaiFields> setUpDataSets(TDM_db_jisseki &dm)
{
    setUpPlacementFields(dm);
    setUpRecords(dm);
    setUpLists(dm);
    const ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    // Valid only after the set-up calls above, which create the fields that are looked up here.
    const auto f = [&m](const char *name) { return &F(m, name); };
    // The three null members are lookup columns that do not exist before the first open, so code
    // using them has to run after it. Designated initialisers must follow the order of declaration
    // in MeisaiFields, and so must a new member.
    auto out = std::make_unique<MeisaiFields>(MeisaiFields{
        .MEISAI_DATE = f("MEISAI_DATE"), .GENBA_ID = f("GENBA_ID"),
        .KIHON_HOU = nullptr, .NIKKYU = nullptr, .JIKYU = nullptr,
        .K_JOBAN = f("K_JOBAN"), .K_GEBAN = f("K_GEBAN"), .K_PATTERN_CD = f("K_PATTERN_CD"),
        .K_PATTERN_ID = f("K_PATTERN_ID"), .K_WORK_KUBUN = f("K_WORK_KUBUN"),
        .K_KYUJITSU_KUBUN = f("K_KYUJITSU_KUBUN"), .K_CAL_KUBUN = f("K_CAL_KUBUN"),
        .K_KIHON_RITSU = f("K_KIHON_RITSU"), .K_KYUKEI_JIKAN_D = f("K_KYUKEI_JIKAN_D"),
        .K_KYUKEI_JIKAN_N = f("K_KYUKEI_JIKAN_N"), .K_KYUKEI_JIKAN = f("K_KYUKEI_JIKAN"),
        .K_TANKA_HI = f("K_TANKA_HI"), .K_TANKA_JIKAN = f("K_TANKA_JIKAN"),
        .K_KIHON_JIKAN = f("K_KIHON_JIKAN"), .K_HAYADE_JIKAN = f("K_HAYADE_JIKAN"),
        .K_ZANGYO_JIKAN = f("K_ZANGYO_JIKAN"), .K_ZANGYO60_JIKAN = f("K_ZANGYO60_JIKAN"),
        .K_SHINYA_JIKAN = f("K_SHINYA_JIKAN"), .K_KYUJITSU_JIKAN = f("K_KYUJITSU_JIKAN"),
        .K_CHIKOKU_JIKAN = f("K_CHIKOKU_JIKAN"), .K_SOTAI_JIKAN = f("K_SOTAI_JIKAN"),
        .K_KIHON_KIN = f("K_KIHON_KIN"), .K_HAYADE_KIN = f("K_HAYADE_KIN"), .K_ZANGYO_KIN = f("K_ZANGYO_KIN"),
        .K_ZANGYO60_KIN = f("K_ZANGYO60_KIN"), .K_SHINYA_KIN = f("K_SHINYA_KIN"),
        .K_KYUJITSU_KIN = f("K_KYUJITSU_KIN"), .K_CHIKOKU_KIN = f("K_CHIKOKU_KIN"),
        .K_SOTAI_KIN = f("K_SOTAI_KIN"), .K_KEKKIN_KIN = f("K_KEKKIN_KIN"), .K_KIN_TOTAL = f("K_KIN_TOTAL"),
        .S_JOBAN = f("S_JOBAN"), .S_GEBAN = f("S_GEBAN"), .S_PATTERN_CD = f("S_PATTERN_CD"),
        .S_PATTERN_ID = f("S_PATTERN_ID"), .S_WORK_KUBUN = f("S_WORK_KUBUN"),
        .S_KYUJITSU_KUBUN = f("S_KYUJITSU_KUBUN"), .S_CAL_KUBUN = f("S_CAL_KUBUN"), .S_TANKA = f("S_TANKA"),
        .S_KYUKEI_JIKAN = f("S_KYUKEI_JIKAN"), .S_KIHON_JIKAN = f("S_KIHON_JIKAN"),
        .S_HAYADE_JIKAN = f("S_HAYADE_JIKAN"), .S_ZANGYO_JIKAN = f("S_ZANGYO_JIKAN"),
        .S_KIHON_KIN = f("S_KIHON_KIN"), .S_HAYADE_KIN = f("S_HAYADE_KIN"), .S_ZANGYO_KIN = f("S_ZANGYO_KIN"),
        .S_GOKEI_KIN = f("S_GOKEI_KIN")});
    return out;
}

}

// ---------------------------------------------------------------------------
// Events of the placement rows

void TDM_db_jisseki::TIMESetText(ds::Field &field, const QString &text)
{
    // Text that typedTime cannot turn into a time clears the field instead of leaving the old
    // value.
    const std::optional<QTime> time = m_dm.typedTime(text);
    if (!time) {
        field.clear();
        return;
    }
    const QVariant day = field.dataSet().fieldByName(QStringLiteral("MEISAI_DATE")).value();
    // A row without a date still gets its time, on a fixed fallback date.
    const QDate date = day.isNull() ? QDate(1899, 12, 31) : day.toDateTime().date();
    // The time is placed on the row's own day even if it lies past midnight; moving an end time to
    // the next day is left to normaliseTimes and, at posting, to placeOnDay.
    field.setValue(QDateTime(date, *time));
}

// Brings the row into its stored form just before it is written: unknown words become null and the
// duty times are put on the row's date. It does nothing while REFRESH_FLG is up.
void TDM_db_jisseki::CDS_KANSEI_MEISAIBeforePost()
{
    if (REFRESH_FLG) return;
    ds::ClientDataSet &d = CDS_KANSEI_MEISAI;
    // The field may hold one given word or null; any other content, empty text included, is
    // cleared.
    const auto keepOnly = [&d](const char *name, const QString &word) {
        ds::Field &f = d.fieldByName(QString::fromLatin1(name));
        if (!f.isNull() && f.asString() != word) f.clear();
    };
    keepOnly("MINARAI_FLG", jisseki::Trainee);
    keepOnly("TYUSHI_FLG", kansei::Cancelled);
    ds::Field &payKind = *m_fields->K_CAL_KUBUN;
    // An empty calculation kind is stored as null, so that there is only one form of having none.
    if (!payKind.isNull() && payKind.asString().isEmpty()) payKind.clear();
    ds::Field &unit = *m_fields->S_CAL_KUBUN;
    // A unit outside the billing list is dropped rather than refused, so it does not stop the row
    // from being posted.
    if (!unit.isNull() && !patterns::billingUnits().contains(unit.asString())) unit.clear();
    const QVariant day = m_fields->MEISAI_DATE->value();
    if (!day.isNull()) {
        ds::Field &on = d.fieldByName(QStringLiteral("JOBAN")), &off = d.fieldByName(QStringLiteral("GEBAN"));
        // Both times go through placeOnDay together and are assigned without comparing, so their
        // change handlers may run even when nothing differs. A row without a date keeps its times
        // as they are.
        const kansei::DutyTimes t = kansei::placeOnDay(day.toDateTime().date(), on.value(), off.value());
        on.setValue(t.on);
        off.setValue(t.off);
    }
}

// The order matters: the windows first write their open cells, then the datasets are posted. If a
// window refuses, ds::Abort leaves the method before either allowance dataset has been posted or
// cancelled.
void TDM_db_jisseki::CDS_KANSEI_MEISAIBeforeScroll()
{
    // An allowance typed beside a row is stored with that row before another
    // row becomes current (its keys come from the current row), whatever
    // moves it: a key, a press, a guard chosen. A cell still open in the
    // window's allowance grids is written first; its refusal keeps the row.
    if (!REFRESH_FLG)
        for (ResultEntryWindow *w : {genbaEntry, syainEntry})
            if (w && !w->postAllowanceLines()) throw ds::Abort();
    // This part also runs while REFRESH_FLG is up, when the windows are not asked.
    for (ds::ClientDataSet *d : {&CDS_KANSEI_TEATE, &CDS_KANSEI_TEATE_HI}) {
        if (!d->isActive()) continue;
        // A new line left blank is cancelled before the editing test is reached, since it would
        // otherwise be posted as an empty allowance.
        if (d->isBlankNewLine()) d->cancel();
        else if (d->isEditing()) d->post();
    }
}

// Narrows the allowance rows to the placement that has just become current, the counterpart of
// storing them before the move.
void TDM_db_jisseki::CDS_KANSEI_MEISAIAfterScroll()
{
    if (REFRESH_FLG) return;
    // At most one window is refreshed: genbaEntry goes first, and syainEntry gets its turn only
    // when the former is absent or shows no allowances.
    if (genbaEntry && genbaEntry->allowancesShown()) genbaEntry->A_TEATE_FILTER_ON();
    else if (syainEntry && syainEntry->allowancesShown()) syainEntry->A_TEATE_FILTER_ON();
}
