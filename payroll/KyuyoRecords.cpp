// The statement datasets: fields, record defaults, checks before a post,
// code, date and time entry and the change events that fill dependent
// columns or start a recalculation.
#include "KyuyoFields.h"
#include "TDM_db_kyuyo.h"

#include "core/CodeTables.h"
#include "core/Messages.h"
#include "core/PatternRules.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/AllowanceLines.h"
#include "core/dataset/LineRule.h"
#include "core/fb/FbQuery.h"
#include "masters/CodeTableFields.h"
#include <QCursor>

#include "ui/WaitCursor.h"

using namespace Qt::StringLiterals;

namespace {

using D = TDM_db_lookup;
using jisseki::fixed;
using wiring::LookupDeclaration;

// Takes a const dataset yet returns a writable field, so the code below can set values through a
// reference it otherwise only reads from.
ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }

// Display patterns, kept apart from the edit patterns so that the grouping comma does not appear
// in the text being edited. HourText fixes two decimals and allows four: 8 hours show as 8.00,
// 7.125 as 7.125.
const QString Money = QStringLiteral(",0");
const QString Price = QStringLiteral(",0.##");
const QString Fraction = QStringLiteral(",0.####");
const QString HourText = QStringLiteral(",0.00##");
const QString HourEdit = QStringLiteral("0.####");

// Keys and the columns that refer to them are both 10-character text. Only key() marks the column
// as the row's own key, so a line's KYUYO_ID is declared with ref().
ds::FieldDef key(const char *name) { return ds::text(QString::fromLatin1(name), 10).key(); }
ds::FieldDef ref(const char *name) { return ds::text(QString::fromLatin1(name), 10); }
ds::FieldDef money(const char *name) { return ds::number(QString::fromLatin1(name)).format(Money).edit(QStringLiteral("0")); }
ds::FieldDef price(const char *name) { return ds::number(QString::fromLatin1(name)).format(Price).edit(QStringLiteral("0.##")); }
ds::FieldDef fraction(const char *name) { return ds::number(QString::fromLatin1(name)).format(Fraction).edit(HourEdit); }
ds::FieldDef hours(const char *name) { return ds::number(QString::fromLatin1(name)).format(HourText).edit(HourEdit); }
// The sum is an aggregate over the column named in `of`, so that column has to be defined in the
// same dataset under exactly that name.
ds::FieldDef sumOf(const char *name, const char *of, const QString &format)
{
    return ds::aggregate(QString::fromLatin1(name), ds::AggregateKind::Sum, QString::fromLatin1(of)).format(format);
}

// Uses one name for the key on both sides and one name for the result, so it only fits a copy
// whose columns are named as in the statement. A column that differs needs a LookupDeclaration
// written out in full.
LookupDeclaration fromCopy(const char *name, wiring::CopyMember copy, const char *key, int size)
{
    return {.name = name, .copy = copy, .keyFields = key, .lookupKeyFields = key, .resultField = name, .size = size};
}
// These hang on CUST_ID and BASYO_ID, not on GENBA_ID, which is why the lines keep those two keys
// in step with their site.
QList<LookupDeclaration> clientLookups()
{
    return {fromCopy("CUST_CD", &D::CDS_T_CUSTMOR, "CUST_ID", 10), fromCopy("CUST_NAME", &D::CDS_T_CUSTMOR, "CUST_ID", 200),
            fromCopy("BASYO_CD", &D::CDS_T_BASYO, "BASYO_ID", 10),
            fromCopy("BASYO_NAME", &D::CDS_T_BASYO, "BASYO_ID", 200)};
}
// Shared by the per-day and the monthly allowance lines; both carry TEATE_ID, the single key used
// here.
QList<LookupDeclaration> allowanceLookups()
{
    return {fromCopy("TEATE_CD", &D::CDS_T_TEATE, "TEATE_ID", 10), fromCopy("TEATE_NAME", &D::CDS_T_TEATE, "TEATE_ID", 100),
            fromCopy("CHINGIN_KUBUN", &D::CDS_T_TEATE, "TEATE_ID", 20),
            fromCopy("KIKAN_KUBUN", &D::CDS_T_TEATE, "TEATE_ID", 20),
            fromCopy("KAZEI_KUBUN", &D::CDS_T_TEATE, "TEATE_ID", 20)};
}

// Adapts a module method without parameters to a field handler and drops the field that changed. A
// handler that has to know which column changed, such as the day line calculation, needs its own
// lambda.
template <class Handler>
ds::FieldHandler run(TDM_db_kyuyo &dm, Handler handler)
{
    return [&dm, handler](ds::Field &) { (dm.*handler)(); };
}
// The same adapter for dataset events. The lambda keeps a reference to the module, so the module
// must live as long as the dataset can raise the event.
template <class Handler>
ds::ClientDataSet::Handler event(TDM_db_kyuyo &dm, Handler handler)
{
    return [&dm, handler](ds::ClientDataSet &) { (dm.*handler)(); };
}

// A close forgets the sort chosen by a column title.
void dropSortOnClose(ds::ClientDataSet &d)
{
    d.afterClose = [](ds::ClientDataSet &set) { set.setIndexFieldNames(QString()); };
}

// Equal values, nulls of any type alike.
bool same(const QVariant &a, const QVariant &b) { return (a.isNull() && b.isNull()) || a == b; }

// True when the row's client and destination are its site's already.
bool keysMatch(const ds::ClientDataSet &d, const TDM_db_kyuyo::SiteRow &s)
{
    // For a line without a site the site row is empty, so the line matches only when its client
    // and destination are both null.
    return same(F(d, "CUST_ID").value(), s.CUST_ID) && same(F(d, "BASYO_ID").value(), s.BASYO_ID);
}

// Does not return: after the warning it throws ds::Abort, which leaves the calling check. The code
// behind a refuse() call therefore runs only for a row that passed, and callers need no return
// after it.
void refuse(const QString &text)
{
    messages::showMessage(messages::Kind::Warning, text);
    throw ds::Abort();
}

// The site code field: the code read once per key while the statement is open.
CodeField::Source siteCodeField(const TDM_db_kyuyo &dm)
{
    // Starts from the common site source and replaces only how a code is read, so the code field
    // and the calculated site columns draw on the same cached rows.
    CodeField::Source s = codefields::site();
    s.code = [&dm](const QString &key) { return dm.site(key).GENBA_CD.toString(); };
    return s;
}

// Declared as calculated: the value is filled in onCalcFields from the site row and is not a
// column of the line's own.
ds::FieldDef siteColumn(const char *name, int size)
{
    return ds::calculated(QString::fromLatin1(name), ds::FieldType::String, size);
}

}

// Sets up the datasets of the module (a friend of the module).
struct KyuyoSetUp {
    // The setup object is a local of setUpStatement and is gone when that returns. Handlers that
    // outlive it must therefore capture the module itself, as in [&dm = dm], and not `this`.
    TDM_db_kyuyo &dm;

    // Typed text goes through the module's DATE_SetText, so a column declared this way takes the
    // same date entry as others using that method. S_DATE and E_DATE in the header are declared
    // without it.
    ds::FieldDef date(const char *name)
    {
        TDM_db_m &m = dm.dm();
        return ds::dateTime(QString::fromLatin1(name)).format(QStringLiteral("yyyy/mm/dd"))
            .setText([&m](ds::Field &f, const QString &t) { m.DATE_SetText(f, t); });
    }

    void header()
    {
        ds::ClientDataSet &k = dm.CDS_KYUYO;
        // Attached to the three hour columns that make up JITSUDO_JIKAN. The total itself has no
        // change handler here, so writing it does not start the sum again.
        const auto worked = run(dm, &TDM_db_kyuyo::CDS_KYUYOJITSUDO_JIKANCalc);
        k.define({
            key("KYUYO_ID"), ds::text(u"KYUYO_NO"_s, 40), date("HAKKO_DATE"),
            ds::integer(u"KYUYO_Y"_s), ds::integer(u"KYUYO_M"_s),
            ds::dateTime(u"S_DATE"_s).format(QStringLiteral("yyyy/mm/dd")),
            ds::dateTime(u"E_DATE"_s).format(QStringLiteral("yyyy/mm/dd")),
            ref("SYAIN_ID").changed(run(dm, &TDM_db_kyuyo::CDS_KYUYOSYAIN_IDChange)), ref("SYOZOKU_ID"),
            money("TSUKI_TANKA"), money("HI_TANKA"), money("JIKAN_TANKA"),
            money("SHIKYU_KEI"), money("KOJO_KEI"), money("SASHIHIKI_KEI"), money("KARI_KEI"),
            ds::integer(u"SYUKKIN_DAY"_s), ds::integer(u"KYUSYUTSU_DAY"_s),
            hours("HAYADE_JIKAN").changed(worked), hours("KIHON_JIKAN").changed(worked), hours("SHINYA_JIKAN"),
            hours("ZANGYO_JIKAN").changed(worked), hours("KYUJITSU_JIKAN"),
            money("HAYADE_KIN"), money("KIHON_KIN"), money("SHINYA_KIN"), money("ZANGYO_KIN"), money("KYUJITSU_KIN"),
            ds::text(u"BIKOU"_s, 800), ds::text(u"BIKOU2"_s, 200), ds::text(u"SUMI_FLG"_s, 16),
            ds::text(u"KIHON_HOU"_s, 40),
            hours("CHIKOKU_JIKAN"), hours("SOTAI_JIKAN"),
            money("CHIKOKU_KIN"), money("SOTAI_KIN"), money("KEKKIN_KIN"), ds::integer(u"KEKKIN_DAY"_s),
            hours("SYOTEI_JIKAN_HI"), hours("SYOTEI_JIKAN_TSUKI"),
            money("KAZEI_KEI"), money("HIKAZEI_KEI"), money("HI_TEATE_TOTAL"), money("TSUKI_TEATE_TOTAL"),
            money("KIHON_KIN_TSUKI"), money("KIHON_KIN_HI"), fraction("KIHON_KIN_JIKAN"),
            ds::dateTime(u"SYUKEI_DATE"_s), hours("JITSUDO_JIKAN"), ds::number(u"YUKYU_DAY"_s),
            ds::text(u"LOCK_FLG"_s, 4),
        });
        // Employee names follow SYAIN_ID and department names follow SYOZOKU_ID. Since SYOZOKU_ID
        // is stored on the statement, a later change of the employee's department does not alter
        // the one shown here.
        wiring::lookupsAtOpen(k, {fromCopy("SYAIN_CD", &D::CDS_T_SYAIN, "SYAIN_ID", 10),
                                  fromCopy("SYAIN_NAME", &D::CDS_T_SYAIN, "SYAIN_ID", 80),
                                  fromCopy("SHIKYU_KUBUN", &D::CDS_T_SYAIN, "SYAIN_ID", 20),
                                  fromCopy("SYOZOKU_CD", &D::CDS_T_SYOZOKU, "SYOZOKU_ID", 10),
                                  fromCopy("SYOZOKU_NAME", &D::CDS_T_SYOZOKU, "SYOZOKU_ID", 80)});
        k.onNewRecord = event(dm, &TDM_db_kyuyo::CDS_KYUYONewRecord);
    }

    void dayLines()
    {
        ds::ClientDataSet &m = dm.CDS_KYUYO_MEISAI;
        // Passes on the field that changed, so the calculation knows which column the entry came
        // from.
        const auto calc = [&dm = dm](ds::Field &f) { dm.KYUYO_MEISAI_CALC(&f); };
        // The day and night breaks do not start the calculation themselves. Their handler writes
        // KYUKEI_JIKAN, and the change of that column runs calc, so one entry leads to the total
        // first and the line's amounts after it.
        const auto breaks = run(dm, &TDM_db_kyuyo::CDS_KYUYO_MEISAIKYUKEI_JIKANChange);
        TDM_db_m &main = dm.dm();
        // Shown as h:mm but edited with seconds; the typed text is interpreted by the module's
        // TIMESetText.
        const auto timeField = [&main](const char *name) {
            return ds::dateTime(QString::fromLatin1(name)).format(QStringLiteral("h:mm")).edit(QStringLiteral("hh:nn:ss"))
                .setText([&main](ds::Field &f, const QString &t) { main.TIMESetText(f, t); });
        };
        // The four helpers differ in type and format only. A column built with one of them starts
        // the line calculation when it changes, so use plain text(), hours() or fraction() for a
        // column that must not.
        const auto word = [&calc](const char *name) { return ds::text(QString::fromLatin1(name), 20).changed(calc); };
        const auto wage = [&calc](const char *name) { return fraction(name).changed(calc); };
        const auto hour = [&calc](const char *name) { return hours(name).changed(calc); };
        const auto rate = [&calc](const char *name) {
            return ds::number(QString::fromLatin1(name)).format(HourEdit).edit(HourEdit).changed(calc);
        };
        // The names here are also looked up by DayLineFields, including the _JIKAN, _RITSU and
        // _KIN triple of each hour bucket. A column renamed or removed here has to be changed
        // there as well.
        m.define({
            ref("KYUYO_ID"), key("K_MEISAI_ID"), date("MEISAI_DATE"), ds::text(u"TYUSHI_FLG"_s, 8),
            timeField("JOBAN"), timeField("GEBAN"),
            ref("CUST_ID"), ref("BASYO_ID"),
            ref("GENBA_ID").changed(run(dm, &TDM_db_kyuyo::CDS_KYUYO_MEISAIGENBA_IDChange)),
            word("KYUJITSU_KUBUN"), word("CAL_KUBUN"), word("WORK_KUBUN"), word("TANKA_KUBUN"),
            wage("GEKKYU"), wage("NIKKYU"), wage("JIKYU"), wage("TSUKI_TANKA"), wage("HI_TANKA"), wage("JIKAN_TANKA"),
            hours("KYUKEI_JIKAN_D").changed(breaks), hours("KYUKEI_JIKAN_N").changed(breaks), hour("KYUKEI_JIKAN"),
            hour("HAYADE_JIKAN"), hour("KIHON_JIKAN"), hour("SHINYA_JIKAN"), hour("ZANGYO_JIKAN"),
            hour("ZANGYO60_JIKAN"), hour("KYUJITSU_JIKAN"), hour("CHIKOKU_JIKAN"), hour("SOTAI_JIKAN"),
            rate("HAYADE_RITSU"), rate("KIHON_RITSU"), rate("SHINYA_RITSU"), rate("ZANGYO_RITSU"),
            rate("ZANGYO60_RITSU"), rate("KYUJITSU_RITSU"), rate("CHIKOKU_RITSU"), rate("SOTAI_RITSU"),
            rate("KEKKIN_RITSU"),
            hour("JITSUDO_JIKAN"), wage("KIN_TOTAL"), wage("TEATE_TANKA_HI"), wage("TEATE_TANKA_TSUKI"),
            wage("KIHON_KIN"), wage("HAYADE_KIN"), wage("ZANGYO_KIN"), wage("ZANGYO60_KIN"), wage("SHINYA_KIN"),
            wage("KYUJITSU_KIN"), wage("CHIKOKU_KIN"), wage("SOTAI_KIN"), wage("KEKKIN_KIN"),
            ds::text(u"NISSU_KUBUN"_s, 20).setText(wiring::acceptWords(patterns::dayCountKinds())),
            ds::number(u"NISSU"_s),
            ds::text(u"NISSU_TANI"_s, 20).setText(wiring::acceptWords(patterns::dayCountUnits())),
            siteColumn("GENBA_CD", 10), siteColumn("GENBA_NAME", 200), siteColumn("GENBA_WORK", 400),
            ds::calculated(u"F_ZANGYO_JIKAN"_s, ds::FieldType::Float).format(QStringLiteral(",0.00")),
            ds::calculated(u"F_ZANGYO_KIN"_s, ds::FieldType::Float).format(Price),
            ds::calculated(u"TEATE_TANKA"_s, ds::FieldType::Float).format(Price),
            sumOf("SUM_KIHON_JIKAN", "KIHON_JIKAN", HourText), sumOf("SUM_HAYADE_JIKAN", "HAYADE_JIKAN", HourText),
            sumOf("SUM_ZANGYO_JIKAN", "ZANGYO_JIKAN", HourText), sumOf("SUM_SHINYA_JIKAN", "SHINYA_JIKAN", HourText),
            sumOf("SUM_ZANGYO60_JIKAN", "ZANGYO60_JIKAN", HourText), sumOf("SUM_ZANGYO60_KIN", "ZANGYO60_KIN", Fraction),
        });
        CodeField::install(m, u"GENBA_ID"_s, siteCodeField(dm));
        // Sites are read afresh for each statement (the lookups chain after).
        m.beforeOpen = [&dm = dm](ds::ClientDataSet &) { dm.forgetSites(); };
        // Has to stay below the beforeOpen assignment: the lookups are chained onto that handler,
        // and assigning it afterwards would put them out of the chain.
        wiring::lookupsAtOpen(m, clientLookups());
        m.setCalcWhenRead(true);
        // Works through the field pointers in lineFields() instead of looking names up for each
        // row. A line without a site gets the empty site row, which leaves its three site columns
        // blank.
        m.onCalcFields = [&dm = dm](ds::ClientDataSet &) {
            const TDM_db_kyuyo::DayLineFields &l = dm.lineFields();
            const TDM_db_kyuyo::SiteRow &s = dm.site(l.GENBA_ID->asString());
            l.GENBA_CD->setValue(s.GENBA_CD);
            l.GENBA_NAME->setValue(s.GENBA_NAME);
            l.GENBA_WORK->setValue(s.GENBA_WORK);
            // Counts null as zero, so one empty column does not make the whole sum null.
            const auto f = [](const ds::Field *x) { return jisseki::orZero(fixed(x->value())); };
            // A sum of zero is stored as null, so the cell stays blank instead of showing 0.
            l.TEATE_TANKA->setValue(jisseki::variant(jisseki::nullIfZero(f(l.TEATE_TANKA_HI) + f(l.TEATE_TANKA_TSUKI))));
            // Early, overtime and over-60 hours are shown as one figure: 1.5 early hours, 2
            // overtime hours and an empty over-60 column give 3.5. The amounts below are combined
            // in the same way.
            l.F_ZANGYO_JIKAN->setValue(
                jisseki::variant(jisseki::nullIfZero(f(l.HAYADE_JIKAN) + f(l.ZANGYO_JIKAN) + f(l.ZANGYO60_JIKAN))));
            l.F_ZANGYO_KIN->setValue(
                jisseki::variant(jisseki::nullIfZero(f(l.HAYADE_KIN) + f(l.ZANGYO_KIN) + f(l.ZANGYO60_KIN))));
        };
        m.afterOpen = event(dm, &TDM_db_kyuyo::CDS_KYUYO_MEISAIAfterOpen);
        m.onNewRecord = event(dm, &TDM_db_kyuyo::CDS_KYUYO_MEISAINewRecord);
        m.beforePost = event(dm, &TDM_db_kyuyo::CDS_KYUYO_MEISAIBeforePost);
        dropSortOnClose(m);
        // Built last because it takes pointers to fields that must already exist, the calculated
        // ones included. onCalcFields and the post check read through it, so it has to be in place
        // before the dataset is opened.
        dm.m_lineFields = std::make_unique<TDM_db_kyuyo::DayLineFields>(m);
    }

    void allowanceLines()
    {
        ds::ClientDataSet &t = dm.CDS_TEATE_MEISAI;
        t.define({
            ref("KYUYO_ID"), key("K_TEATE_ID2"), date("MEISAI_DATE"), ref("CUST_ID"), ref("BASYO_ID"),
            ref("GENBA_ID").changed(run(dm, &TDM_db_kyuyo::CDS_TEATE_MEISAIGENBA_IDChange)),
            ref("TEATE_ID").changed(run(dm, &TDM_db_kyuyo::CDS_TEATE_MEISAITEATE_IDChange)),
            price("KINGAKU"), ds::text(u"KUBUN"_s, 12),
            siteColumn("GENBA_CD", 10), siteColumn("GENBA_NAME", 200),
            ds::internal(u"PRINT_FLG"_s, ds::FieldType::String, 2),
        });
        // Site and allowance type are both entered by code, while the row stores their keys; the
        // change handlers on GENBA_ID and TEATE_ID then fill the columns that depend on them.
        CodeField::install(t, u"GENBA_ID"_s, siteCodeField(dm));
        CodeField::install(t, u"TEATE_ID"_s, codefields::codeTable(u"T_TEATE"_s, u"日別・業務別"_s));
        t.beforeOpen = [&dm = dm](ds::ClientDataSet &) { dm.forgetSites(); };
        wiring::lookupsAtOpen(t, clientLookups() + allowanceLookups());
        t.setCalcWhenRead(true);
        t.onCalcFields = [&dm = dm](ds::ClientDataSet &d) {
            const TDM_db_kyuyo::SiteRow &s = dm.site(F(d, "GENBA_ID").asString());
            F(d, "GENBA_CD").setValue(s.GENBA_CD);
            F(d, "GENBA_NAME").setValue(s.GENBA_NAME);
        };
        t.afterOpen = event(dm, &TDM_db_kyuyo::CDS_TEATE_MEISAIAfterOpen);
        t.beforePost = event(dm, &TDM_db_kyuyo::CDS_TEATE_MEISAIBeforePost);
        t.afterPost = event(dm, &TDM_db_kyuyo::CDS_TEATE_MEISAIAfterPost);
        // Deleting a line changes the day's allowances just as posting one does, so both events
        // share one handler.
        t.afterDelete = event(dm, &TDM_db_kyuyo::CDS_TEATE_MEISAIAfterPost);
        t.setLineRule(allowances::lineRule({.line = u"日別・業務別手当"_s, .typed = {u"GENBA_ID"_s, u"KINGAKU"_s}}));
        // The day lines follow an allowance line as it is typed, as they do
        // when it is posted: the statement shows what its save stores (a
        // line without its day yet waits for it).
        for (const QString &f : {u"TEATE_ID"_s, u"KINGAKU"_s, u"MEISAI_DATE"_s})
            wiring::onChange(t, f, [&dm = dm](ds::Field &changed) {
                if (!changed.dataSet().fieldByName(u"MEISAI_DATE"_s).isNull()) dm.CDS_TEATE_MEISAIAfterPost();
            });

        // Holds the amounts per day from which an hourly allowance rate is worked out; the rate is
        // calculated and not stored with the row.
        ds::ClientDataSet &h = dm.CDS_K_TEATE_HI;
        h.define({ref("KYUYO_ID"), key("K_TEATE_HI_ID"), date("MEISAI_DATE"), price("IN_KIN"), price("OUT_KIN"),
                  ds::calculated(u"TEATE_TANKA_HI"_s, ds::FieldType::Float).format(Price)});
        h.setCalcWhenRead(true);
        h.onCalcFields = [&dm = dm](ds::ClientDataSet &d) {
            const ds::ClientDataSet &k = dm.CDS_KYUYO;
            // The divisor comes from the open statement, so the rate follows the header's current
            // SYOTEI_JIKAN_HI. With the header closed a null is passed on to allowanceRate.
            const QVariant perDay = k.isActive() ? F(k, "SYOTEI_JIKAN_HI").value() : QVariant();
            F(d, "TEATE_TANKA_HI").setValue(
                jisseki::variant(kyuyo::allowanceRate(fixed(F(d, "IN_KIN").value()), fixed(perDay))));
        };

        ds::ClientDataSet &m = dm.CDS_TSUKI_TEATE;
        m.define({
            ref("KYUYO_ID"), key("K_TEATE_ID"), ref("TEATE_ID"), price("KINGAKU"),
            sumOf("SUM_KINGAKU", "KINGAKU", Money),
        });
        CodeField::install(m, u"TEATE_ID"_s, codefields::codeTable(u"T_TEATE"_s, codes::words::PerMonth));
        wiring::lookupsAtOpen(m, allowanceLookups());
        m.beforePost = event(dm, &TDM_db_kyuyo::CDS_TSUKI_TEATEBeforePost);
        m.afterPost = event(dm, &TDM_db_kyuyo::CDS_TSUKI_TEATEAfterPost);
        m.afterDelete = event(dm, &TDM_db_kyuyo::CDS_TSUKI_TEATEAfterPost);
        dropSortOnClose(m);
        m.setLineRule(allowances::lineRule({.line = u"月別手当"_s, .typed = {u"KINGAKU"_s}}));
        // A monthly allowance has no date to wait for, so a change of type or amount recalculates
        // at once, before the line is posted.
        for (const QString &f : {u"TEATE_ID"_s, u"KINGAKU"_s})
            wiring::onChange(m, f, [&dm = dm](ds::Field &) { dm.CDS_TSUKI_TEATEAfterPost(); });
    }

    void deductionsAndAdvances()
    {
        ds::ClientDataSet &k = dm.CDS_KYUYO_KOJO;
        k.define({ref("KYUYO_ID"), key("K_KOJO_ID"), ref("KOJO_ID"), price("KINGAKU"),
                  sumOf("SUM_KINGAKU", "KINGAKU", Money)});
        CodeField::install(k, u"KOJO_ID"_s, codefields::codeTable(u"T_KOJO"_s));
        wiring::lookupsAtOpen(k, {fromCopy("KOJO_CD", &D::CDS_T_KOJO, "KOJO_ID", 10),
                                  fromCopy("KOJO_NAME", &D::CDS_T_KOJO, "KOJO_ID", 100)});
        // Deductions have no change handler on KINGAKU, unlike the allowances: a typed amount
        // reaches the statement's totals when the line is posted or deleted.
        k.beforePost = event(dm, &TDM_db_kyuyo::CDS_KYUYO_KOJOBeforePost);
        k.afterPost = event(dm, &TDM_db_kyuyo::CDS_KYUYO_KOJOAfterPost);
        k.afterDelete = event(dm, &TDM_db_kyuyo::CDS_KYUYO_KOJOAfterPost);
        dropSortOnClose(k);
        k.setLineRule({.line = u"控除"_s, .required = {{u"KOJO_ID"_s, u"控除"_s}}, .typed = {u"KINGAKU"_s}});

        ds::ClientDataSet &a = dm.CDS_KYUYO_KARIBARAI;
        a.define({ref("KYUYO_ID"), key("K_KARI_ID"), date("KARI_DATE"), ds::number(u"KINGAKU"_s).format(Money),
                  ds::text(u"MEIMOKU"_s, 200), ds::text(u"BIKOU"_s, 400), ref("KARI_ID"),
                  sumOf("SUM_KINGAKU", "KINGAKU", Money)});
        // No line rule: its lines are the register's advances the statement
        // settles, read-only here; one stored without an amount is settled as it is.
        dropSortOnClose(a);
    }
};

// Resolves the day line's fields once, so that calculations running over many rows avoid a search
// by name. The pointers belong to the dataset passed in and hold only while its fields are not
// defined anew.
TDM_db_kyuyo::DayLineFields::DayLineFields(const ds::ClientDataSet &d)
{
    const auto f = [&d](const QString &n) { return &d.fieldByName(n); };
    K_MEISAI_ID = f(u"K_MEISAI_ID"_s);
    MEISAI_DATE = f(u"MEISAI_DATE"_s);
    GENBA_ID = f(u"GENBA_ID"_s);
    KIN_TOTAL = f(u"KIN_TOTAL"_s);
    JITSUDO_JIKAN = f(u"JITSUDO_JIKAN"_s);
    CAL_KUBUN = f(u"CAL_KUBUN"_s);
    WORK_KUBUN = f(u"WORK_KUBUN"_s);
    KYUJITSU_KUBUN = f(u"KYUJITSU_KUBUN"_s);
    NIKKYU = f(u"NIKKYU"_s);
    JIKYU = f(u"JIKYU"_s);
    KIHON_JIKAN = f(u"KIHON_JIKAN"_s);
    KIHON_RITSU = f(u"KIHON_RITSU"_s);
    KEKKIN_RITSU = f(u"KEKKIN_RITSU"_s);
    TEATE_TANKA_HI = f(u"TEATE_TANKA_HI"_s);
    TEATE_TANKA_TSUKI = f(u"TEATE_TANKA_TSUKI"_s);
    KIHON_KIN = f(u"KIHON_KIN"_s);
    KEKKIN_KIN = f(u"KEKKIN_KIN"_s);
    GENBA_CD = f(u"GENBA_CD"_s);
    GENBA_NAME = f(u"GENBA_NAME"_s);
    GENBA_WORK = f(u"GENBA_WORK"_s);
    TEATE_TANKA = f(u"TEATE_TANKA"_s);
    F_ZANGYO_JIKAN = f(u"F_ZANGYO_JIKAN"_s);
    F_ZANGYO_KIN = f(u"F_ZANGYO_KIN"_s);
    HAYADE_JIKAN = f(u"HAYADE_JIKAN"_s);
    ZANGYO_JIKAN = f(u"ZANGYO_JIKAN"_s);
    ZANGYO60_JIKAN = f(u"ZANGYO60_JIKAN"_s);
    HAYADE_KIN = f(u"HAYADE_KIN"_s);
    ZANGYO_KIN = f(u"ZANGYO_KIN"_s);
    ZANGYO60_KIN = f(u"ZANGYO60_KIN"_s);
    // Builds three column names from each bucket's stem: HAYADE gives HAYADE_JIKAN, HAYADE_RITSU
    // and HAYADE_KIN. A new bucket therefore needs all three columns in dayLines(). KEKKIN has a
    // rate and an amount but no hours column, which is why it is fetched singly above.
    for (int b = 0; b < kyuyo::BucketCount; ++b) {
        const QString stem = QString::fromLatin1(kyuyo::bucketStem(kyuyo::Bucket(b)));
        hours[b] = f(stem + QStringLiteral("_JIKAN"));
        rates[b] = f(stem + QStringLiteral("_RITSU"));
        amounts[b] = f(stem + QStringLiteral("_KIN"));
    }
}

const QStringList &TDM_db_kyuyo::listSumFields()
{
    // The list of totals is kept in one place. Each name added here gets a number column and a
    // SUM_ column in both statement lists, so the list queries have to deliver it too.
    static const QStringList fields{u"HI_TEATE_TOTAL"_s, u"TSUKI_TEATE_TOTAL"_s, u"HIKAZEI_KEI"_s, u"SHIKYU_KEI"_s,
                                    u"KOJO_KEI"_s, u"KARI_KEI"_s, u"SASHIHIKI_KEI"_s};
    return fields;
}

void setUpStatementList(ds::ClientDataSet &q)
{
    q.define({
        ds::dateTime(u"HAKKO_DATE"_s).format(u"yyyy/mm/dd"_s),
        ds::dateTime(u"S_DATE"_s).format(u"m/d"_s),
        ds::dateTime(u"E_DATE"_s).format(u"m/d"_s),
        ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer),
    });
    // Adds each total with its footer sum, for example SHIKYU_KEI and SUM_SHIKYU_KEI. The number
    // column is added first because the aggregate refers to it.
    for (const QString &f : TDM_db_kyuyo::listSumFields()) {
        q.addField(ds::number(f).format(Money));
        q.addField(ds::aggregate(u"SUM_"_s + f, ds::AggregateKind::Sum, f).format(Money));
    }
    dropSortOnClose(q);
}

// Run once the module's datasets exist and before one of them is opened: fields, handlers and the
// day line pointers are all put in place here. The two lists get identical columns, so they can be
// shown and summed alike.
void setUpStatement(TDM_db_kyuyo &dm)
{
    KyuyoSetUp s{dm};
    setUpStatementList(dm.CDS_Q_KYUYO);
    setUpStatementList(dm.CDS_KYUYO_SEARCH);
    s.header();
    s.dayLines();
    s.allowanceLines();
    s.deductionsAndAdvances();
}

// ---------------------------------------------------------------------------
// Reads

QVariant TDM_db_kyuyo::companyValue(const QString &field) const
{
    // Prefers the lookup copy already in memory. A copy that is closed, empty or without the
    // wanted column falls through to the database.
    if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
        if (const ds::Field *f = DM_db_lookup->CDS_T_KAISYA.findField(field)) return f->value();
    // Takes the first row only, and gives a null when the table has none.
    fb::Query q(connection(), QStringLiteral("SELECT * FROM T_KAISYA"));
    q.exec();
    return q.next() ? q.value(field) : QVariant();
}

const TDM_db_kyuyo::SiteRow &TDM_db_kyuyo::site(const QString &GENBA_ID) const
{
    // A static empty row lets the method return a reference even when there is nothing to return.
    // Callers need no null check and read null values from it.
    static const SiteRow none;
    if (GENBA_ID.isEmpty()) return none;
    // The returned reference points into this cache. Use it at once and do not keep it beyond
    // forgetSites(), which runs before the line datasets open.
    auto it = m_sites.constFind(GENBA_ID);
    if (it != m_sites.constEnd()) return *it;
    // A key without a row in T_GENBA is cached as well, with its first member left at the default,
    // so the missing site is not queried again for each line that names it.
    SiteRow row;
    try {
        fb::Query q(connection(), QStringLiteral("SELECT GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID"
                                                 " FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), GENBA_ID);
        q.exec();
        // Filled by position: after the leading true, the values follow the order of the SELECT
        // list. Changing the columns there means changing SiteRow and these indexes together.
        if (q.next()) row = {true, q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    } catch (const fb::FbError &) {
        // Shown as an empty code; the next statement reads again.
        return none;
    }
    return *m_sites.insert(GENBA_ID, row);
}

QString TDM_db_kyuyo::openStatementKey() const
{
    const ds::ClientDataSet &k = CDS_KYUYO;
    // A new statement can still count as empty while its first row is being inserted, although
    // CDS_KYUYONewRecord has already given it a key. The test for Insert lets lines entered at
    // that stage find it.
    if (!k.isActive() || (k.isEmpty() && k.state() != ds::DataSetState::Insert)) return QString();
    return F(k, "KYUYO_ID").asString();
}

QString TDM_db_kyuyo::noAllowanceText() { return allowances::noAllowanceText(); }
QString TDM_db_kyuyo::badKubunText() { return u"区分をリストから選択してください。"_s; }
QString TDM_db_kyuyo::noDeductionText() { return u"控除を選択してください。"_s; }
// The word for a site comes from siteWord(), so the message uses the same term as the rest of the
// program.
QString TDM_db_kyuyo::siteRequiredText() { return u"金額発生時は"_s + m_dm.siteWord() + u"を選択してください。"_s; }
QString TDM_db_kyuyo::perJobSiteText() { return u"業務別手当は"_s + m_dm.siteWord() + u"を選択してください。"_s; }

// ---------------------------------------------------------------------------
// Header

void TDM_db_kyuyo::CDS_KYUYONewRecord()
{
    // One key number gives the key and the printed number.
    const QString id = m_dm.NEW_KEY(SQLSP_KYUYO_ID);
    F(CDS_KYUYO, "KYUYO_ID").setValue(id);
    // The key arrives as text and is turned into a number first, since statementNumber works on
    // the numeric key.
    F(CDS_KYUYO, "KYUYO_NO").setValue(kyuyo::statementNumber(id.toLongLong()));
    // A starting value only; the remark belongs to the statement from here on and can be edited
    // there.
    F(CDS_KYUYO, "BIKOU").setValue(companyValue(QStringLiteral("KYUYO_BIKOU")));
}

void TDM_db_kyuyo::CDS_KYUYOSYAIN_IDChange()
{
    ds::ClientDataSet &k = CDS_KYUYO;
    // The order must match the SELECT list below, because the values are copied by index.
    static const char *const copied[] = {"SYOZOKU_ID", "KIHON_HOU", "SYOTEI_JIKAN_HI", "SYOTEI_JIKAN_TSUKI"};
    // Starts as four nulls. If the employee is cleared or not found, these overwrite the fields,
    // so nothing of the previously chosen employee remains on the statement.
    QVariantList values{QVariant(), QVariant(), QVariant(), QVariant()};
    const QString guard = F(k, "SYAIN_ID").asString();
    if (!guard.isEmpty()) {
        fb::Query q(connection(), QStringLiteral("SELECT SYOZOKU_ID, KIHON_HOU, SYOTEI_JIKAN_HI, SYOTEI_JIKAN_TSUKI"
                                                 " FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"));
        q.bind(QStringLiteral("SYAIN_ID"), guard);
        q.exec();
        if (q.next())
            for (int i = 0; i < 4; ++i) values[i] = q.value(i);
    }
    for (int i = 0; i < 4; ++i) F(k, copied[i]).setValue(values[i]);
}

void TDM_db_kyuyo::CDS_KYUYOJITSUDO_JIKANCalc()
{
    ds::ClientDataSet &k = CDS_KYUYO;
    const auto h = [&k](const char *n) { return jisseki::orZero(fixed(F(k, n).value())); };
    // Added as scaled integers, which avoids floating-point drift. 8 basic, 1 early and 2 overtime
    // hours give 11; SHINYA_JIKAN and KYUJITSU_JIKAN are not part of the sum.
    const qint64 sum = h("KIHON_JIKAN") + h("HAYADE_JIKAN") + h("ZANGYO_JIKAN");
    ds::Field &worked = F(k, "JITSUDO_JIKAN");
    // Writes only a real difference, so an unchanged total does not count as an edit. A null total
    // is taken as zero, so it stays null while the sum is zero.
    if (jisseki::orZero(fixed(worked.value())) != sum) worked.setValue(jisseki::variant(sum));
}

// ---------------------------------------------------------------------------
// Day lines

void TDM_db_kyuyo::copySiteKeys(ds::ClientDataSet &d)
{
    // An empty site code gives the empty row, so clearing the site clears the client and the
    // destination too.
    const SiteRow &s = site(F(d, "GENBA_ID").asString());
    for (auto [name, value] : {std::pair{"CUST_ID", &s.CUST_ID}, std::pair{"BASYO_ID", &s.BASYO_ID}}) {
        ds::Field &f = F(d, name);
        // Equal values are left alone, so no change event is raised for a key that is already
        // right.
        if (!same(f.value(), *value)) f.setValue(*value);
    }
}

void TDM_db_kyuyo::syncSiteKeys(ds::ClientDataSet &d)
{
    for (d.first(); !d.eof(); d.next()) {
        // Lines that already agree are passed over without an edit, so opening a statement does
        // not mark them as changed.
        if (keysMatch(d, site(F(d, "GENBA_ID").asString()))) continue;
        // Each repaired line is posted on its own, which runs the dataset's post events. The loop
        // leaves the cursor at the end, and both callers go back to the first line afterwards.
        d.edit();
        copySiteKeys(d);
        d.post();
    }
}

void TDM_db_kyuyo::CDS_KYUYO_MEISAIAfterOpen()
{
    ds::ClientDataSet &m = CDS_KYUYO_MEISAI;
    const ds::ControlsFrozen resume(m);
    // The site's names come from the row; a line whose client or destination
    // no longer matches its site takes the site's.
    syncSiteKeys(m);
    // Runs after the keys have been brought into step, so the loop works on the corrected lines.
    KYUYO_MEISAI_CALC_ROOP(&m);
    m.first();
}

void TDM_db_kyuyo::CDS_KYUYO_MEISAINewRecord()
{
    // Lines appended by code while CalcStop is set take no wages from the employee and cause no
    // query per row.
    if (CalcStop) return;
    ds::ClientDataSet &m = CDS_KYUYO_MEISAI;
    QVariant daily, hourly;
    // Without an open statement or a chosen employee the query is skipped, and both wages are set
    // to null.
    const QString guard = CDS_KYUYO.isActive() ? F(CDS_KYUYO, "SYAIN_ID").asString() : QString();
    if (!guard.isEmpty()) {
        fb::Query q(connection(), QStringLiteral("SELECT GEKKYU, NIKKYU, JIKYU FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"));
        q.bind(QStringLiteral("SYAIN_ID"), guard);
        q.exec();
        if (q.next()) {
            // Index 0 is GEKKYU, so NIKKYU and JIKYU are read from 1 and 2.
            daily = q.value(1);
            hourly = q.value(2);
        }
    }
    F(m, "NIKKYU").setValue(daily);
    F(m, "JIKYU").setValue(hourly);
}

void TDM_db_kyuyo::CDS_KYUYO_MEISAIBeforePost()
{
    const DayLineFields &f = *m_lineFields;
    // A line with an amount needs a site, while one whose total is null or zero may go without.
    // Posts made while CalcStop is set skip the check.
    if (!CalcStop && jisseki::orZero(fixed(f.KIN_TOTAL->valueRef())) != 0 && f.GENBA_ID->isNull())
        refuse(siteRequiredText());
    // Only a new line takes a key number; a line that is edited keeps the one it has.
    if (f.K_MEISAI_ID->isNull()) takeKey(CDS_KYUYO_MEISAI, "K_MEISAI_ID", SQLSP_K_MEISAI_ID);
}

void TDM_db_kyuyo::takeKey(ds::ClientDataSet &d, const char *keyField, const QString &procedure)
{
    // A key already present means the line belongs to a statement, so its KYUYO_ID is left as it
    // is too. This makes the call harmless on an edited row.
    if (!F(d, keyField).isNull()) return;
    F(d, keyField).setValue(m_dm.NEW_KEY(procedure));
    // Ties the new line to the open statement. The key comes from the header, so the header must
    // have received its own before a line is posted.
    F(d, "KYUYO_ID").setValue(openStatementKey());
}

void TDM_db_kyuyo::CDS_KYUYO_MEISAIGENBA_IDChange()
{
    copySiteKeys(CDS_KYUYO_MEISAI);
}

void TDM_db_kyuyo::CDS_KYUYO_MEISAIKYUKEI_JIKANChange()
{
    ds::ClientDataSet &m = CDS_KYUYO_MEISAI;
    // Setting the total raises the change event of KYUKEI_JIKAN, which recalculates the line; no
    // call to the calculation is needed here.
    F(m, "KYUKEI_JIKAN").setValue(patterns::breakTotal(F(m, "KYUKEI_JIKAN_D").value(), F(m, "KYUKEI_JIKAN_N").value()));
}

// ---------------------------------------------------------------------------
// Per-job and per-day allowances

void TDM_db_kyuyo::CDS_TEATE_MEISAIAfterOpen()
{
    ds::ClientDataSet &t = CDS_TEATE_MEISAI;
    // Repairing the site keys posts lines, and each post would otherwise recalculate all day lines
    // through CDS_TEATE_MEISAIAfterPost. The flag holds that back until the loop is done.
    CalcStop = true;
    t.disableControls();
    // A destructor undoes both steps, so an exception out of the loop cannot leave the grid frozen
    // or the calculation switched off. The controls come back first, so events raised by that
    // still find CalcStop set. The flag is cleared outright and not put back to an earlier value.
    struct Resume {
        TDM_db_kyuyo &dm;
        ds::ClientDataSet &t;
        ~Resume()
        {
            t.enableControls();
            dm.CalcStop = false;
        }
    } resume{*this, t};
    syncSiteKeys(t);
    t.first();
}

void TDM_db_kyuyo::CDS_TEATE_MEISAIBeforePost()
{
    ds::ClientDataSet &t = CDS_TEATE_MEISAI;
    if (F(t, "TEATE_ID").isNull()) refuse(noAllowanceText());
    const QString kubun = F(t, "KUBUN").asString();
    // An empty KUBUN fails here as well, which catches an allowance type for which
    // CDS_TEATE_MEISAITEATE_IDChange found no kind.
    if (kubun != codes::words::PerJob && kubun != codes::words::PerDay) refuse(badKubunText());
    // Only a per-job line with an amount needs a site. A per-day line, or one whose amount is null
    // or zero, passes without it.
    if (jisseki::orZero(fixed(F(t, "KINGAKU").value())) != 0 && kubun == codes::words::PerJob && F(t, "GENBA_ID").isNull())
        refuse(perJobSiteText());
    // Comes after the checks, so a refused line does not use up a key number.
    takeKey(t, "K_TEATE_ID2", SQLSP_K_TEATE_ID2);
}

void TDM_db_kyuyo::CDS_TEATE_MEISAIAfterPost()
{
    if (CalcStop) return;
    // True selects the per-day rates; the monthly lines pass false.
    recalculateLines(true);
}

void TDM_db_kyuyo::CDS_TEATE_MEISAIGENBA_IDChange()
{
    copySiteKeys(CDS_TEATE_MEISAI);
}

void TDM_db_kyuyo::CDS_TEATE_MEISAITEATE_IDChange()
{
    ds::ClientDataSet &t = CDS_TEATE_MEISAI;
    const QString type = F(t, "TEATE_ID").asString();
    // Stays null when the type is empty or the lookup copy is not open. KUBUN is then cleared
    // rather than left at the former type's value, and has to be chosen before the line can be
    // posted.
    QVariant kind;
    if (!type.isEmpty() && DM_db_lookup && DM_db_lookup->CDS_T_TEATE.isActive())
        kind = DM_db_lookup->CDS_T_TEATE.lookup(QStringLiteral("TEATE_ID"), type, QStringLiteral("KIKAN_KUBUN"));
    F(t, "KUBUN").setValue(kind);
}

// ---------------------------------------------------------------------------
// Monthly allowances and deductions

void TDM_db_kyuyo::CDS_TSUKI_TEATEBeforePost()
{
    ds::ClientDataSet &m = CDS_TSUKI_TEATE;
    if (F(m, "TEATE_ID").isNull()) refuse(noAllowanceText());
    takeKey(m, "K_TEATE_ID", SQLSP_K_TEATE_ID);
}

void TDM_db_kyuyo::CDS_TSUKI_TEATEAfterPost()
{
    if (CalcStop) return;
    // Monthly allowances are spread through the day lines' TEATE_TANKA_TSUKI, so a change here has
    // to run over the day lines as well.
    recalculateLines(false);
}

void TDM_db_kyuyo::CDS_KYUYO_KOJOBeforePost()
{
    ds::ClientDataSet &k = CDS_KYUYO_KOJO;
    if (F(k, "KOJO_ID").isNull()) refuse(noDeductionText());
    takeKey(k, "K_KOJO_ID", SQLSP_K_KOJO_ID);
}

void TDM_db_kyuyo::CDS_KYUYO_KOJOAfterPost()
{
    // A deduction does not enter the day lines, so working out the statement's totals is enough.
    // These are header fields, hence the test that the header is open.
    if (CalcStop || !CDS_KYUYO.isActive()) return;
    CALC_KYUYO_TOTAL();
}

void TDM_db_kyuyo::recalculateLines(bool perDate)
{
    Hourglass hourglass;
    ds::ClientDataSet &m = CDS_KYUYO_MEISAI;
    // Keeps the grid still while the loop moves through the lines, and is released when the method
    // ends, by an exception too.
    const ds::ControlsFrozen resume(m);
    // The rate has to be renewed before the loop below, which calculates the lines with it. This
    // step also runs when the day lines are closed.
    if (perDate) TEATE_TANKA_HI_CALC();
    else TEATE_TANKA_TSUKI_CALC();
    if (!m.isActive()) return;
    // Cleared after the rate step, so the loop starts with calculation switched on whatever that
    // step left in the flag.
    CalcStop = false;
    // The grid keeps its line.
    const int line = m.recNo();
    KYUYO_MEISAI_CALC_ROOP(&m);
    // The loop leaves the cursor elsewhere, so the earlier record number is restored. With no
    // current line there is nothing to go back to and the move is skipped.
    if (line > 0) m.moveTo(line);
}
