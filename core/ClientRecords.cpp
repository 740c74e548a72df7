/*
 * Sets up the client and site datasets of the main module and holds the operations that fill, save
 * and delete them. setUpClientRecords stores handlers in the datasets; they run later, when a row
 * is added, a field changes or a calculated field is needed. Codes and names come from the copies
 * in DM_db_lookup, so the commits of clients and billing destinations refresh their copy
 * afterwards. A site is saved together with its patterns, extra items and allowances, after a
 * range check of the item amounts.
 */
#include "ClientRecords.h"

#include "core/AllowanceLines.h"
#include "core/AmountCheck.h"
#include "core/PatternRules.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/LineRule.h"
#include "core/fb/FbQuery.h"

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace clients {

// The five parts follow one another without separators. The space after the postal code is added
// even when that code is empty, so such an address starts with a space.
QString listAddress(const QString &yubin, const QString &address1, const QString &address2,
                    const QString &address3, const QString &address4, const QString &address5)
{
    return yubin + QLatin1Char(' ') + address1 + address2 + address3 + address4 + address5;
}

QString paymentDay(const QString &month, const QString &day)
{
    return month + day;
}

// Joins two lists by guard id. Placements keep their order, and guards found only in the history
// follow them. A placement of 2011/01/05 to 01/20 with 10 days and a history of 2010/12/01 to
// 2011/01/10 with 15 days become 2010/12/01 to 2011/01/20 with 25 days. Ids, codes and names stay
// those of the entry already in the list.
QList<WorkedGuard> mergeWorkedGuards(const QList<WorkedGuard> &placements, const QList<WorkedGuard> &history)
{
    QList<WorkedGuard> out = placements;
    for (const WorkedGuard &h : history) {
        // Searches the growing result, not just the placements, so a second history row of the
        // same guard is merged into the first.
        auto it = std::find_if(out.begin(), out.end(), [&h](const WorkedGuard &g) { return g.syainId == h.syainId; });
        if (it == out.end()) {
            out << h;
            continue;
        }
        // An invalid QDate compares less than every valid one, so without the validity test a
        // missing start would win as the earliest day.
        if (h.start.isValid() && (!it->start.isValid() || h.start < it->start)) it->start = h.start;
        if (h.end.isValid() && (!it->end.isValid() || h.end > it->end)) it->end = h.end;
        it->days += h.days;
    }
    return out;
}

namespace {

using D = TDM_db_lookup;
using wiring::LookupDeclaration;
using wiring::lookupsAtOpen;
using wiring::onNew;

// A column the dataset does not have reads as empty text, which lets one handler serve lists whose
// searches select different columns.
QString textOf(const ds::ClientDataSet &d, const char *name)
{
    const ds::Field *f = d.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

void setField(ds::ClientDataSet &d, const char *name, const QVariant &value)
{
    d.fieldByName(QString::fromLatin1(name)).setValue(value);
}

// A column of the row that a copy of the lookup module holds for the key;
// null when the key is null or not in the copy.
QVariant fromCopy(wiring::CopyMember copy, const char *keyField, const QVariant &key, const char *result)
{
    if (key.isNull() || !DM_db_lookup) return QVariant();
    // The copy is given as a member pointer, so declarations can be built before the lookup module
    // exists; it is resolved at each call.
    const ds::ClientDataSet &c = DM_db_lookup->*copy;
    if (!c.isActive()) return QVariant();
    return c.lookup(QString::fromLatin1(keyField), key, QString::fromLatin1(result));
}

// The client's category, copied into SYOZOKU_ID whenever CUST_ID changes.
void categoryFollowsClient(ds::Field &custId)
{
    // A null client, or one not in the copy, yields null and so clears the category instead of
    // leaving the previous client's.
    custId.dataSet().fieldByName(u"SYOZOKU_ID"_s)
        .setValue(fromCopy(&D::CDS_T_CUSTMOR, "CUST_ID", custId.value(), "SYOZOKU_ID"));
}

ds::FieldDef sortColumn() { return ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer); }
// Up to four decimals, with grouping for display only: 1234.5 is shown as 1,234.5 and edited as
// 1234.5.
ds::FieldDef amount4(const char *name)
{
    return ds::number(QString::fromLatin1(name)).format(QStringLiteral(",0.####")).edit(QStringLiteral("0.####"));
}
ds::FieldDef code(const char *name) { return ds::text(QString::fromLatin1(name), 10).setRequired().label(u"コードNo"_s); }

// Shared by the billing destination, the contact history, the complaints and the site, each of
// which holds a CUST_ID.
const QList<LookupDeclaration> clientLookups{{"CUST_CD", &D::CDS_T_CUSTMOR, "CUST_ID", "CUST_ID", "CUST_CD", 10},
                                      {"CUST_NAME", &D::CDS_T_CUSTMOR, "CUST_ID", "CUST_ID", "CUST_NAME", 200}};

// ADDRESS of a list row (columns a search leaves out count as empty).
void addressOfRow(ds::ClientDataSet &d)
{
    d.fieldByName(u"ADDRESS"_s).setValue(listAddress(textOf(d, "YUBIN"), textOf(d, "ADDRESS1"),
                                                     textOf(d, "ADDRESS2"), textOf(d, "ADDRESS3"),
                                                     textOf(d, "ADDRESS4"), textOf(d, "ADDRESS5")));
}

void setUpClients(TDM_db_m &dm)
{
    // The handlers keep a reference to dm. They are stored in datasets that are members of dm, so
    // they do not outlive it.
    auto dateText = [&dm](ds::Field &f, const QString &t) { dm.DATE_SetText(f, t); };
    auto timeText = [&dm](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); };

    // The client.
    ds::ClientDataSet &client = dm.CDS_CUSTMOR;
    client.define({
        ds::text(u"CUST_ID"_s, 10).key(),
        code("CUST_CD"),
        ds::number(u"KAISHI_ZANDAKA"_s).format(QStringLiteral(",0")).edit(QStringLiteral("0")),
    });
    lookupsAtOpen(client, {{"SYOZOKU_CD", &D::CDS_T_C_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10},
                           {"SYOZOKU_NAME", &D::CDS_T_C_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80}});
    onNew(client, [](ds::ClientDataSet &d) {
        setField(d, "KEISYO", u"御中"_s);
        setField(d, "HASU_SYORI", u"四捨五入"_s);
    });
    dm.setKeyOnNewRecord(client, u"CUST_ID"_s, u"STR_GET_CUST_ID"_s);
    // No person in charge is saved as empty text (ClientDataSet::setFieldValue).
    client.setProperty("emptyTextFields", QStringList{u"TANTO"_s});

    // The billing destination: the company's invoice settings on a new row,
    // the client's category whenever the client changes.
    ds::ClientDataSet &destination = dm.CDS_BASYO;
    // The table's picture column is no field of the edited record.
    destination.setOmittedColumns({u"PICTURE1"_s});
    // Assigning CUST_ID is enough to get SYOZOKU_ID as well; code that wants a different category
    // has to set it after the client.
    destination.define({
        ds::text(u"BASYO_ID"_s, 10).key(),
        code("BASYO_CD"),
        ds::text(u"CUST_ID"_s, 10).changed(categoryFollowsClient),
        ds::text(u"SYOZOKU_ID"_s, 10),
    });
    lookupsAtOpen(destination, clientLookups);
    onNew(destination, [](ds::ClientDataSet &d) { setField(d, "HASU_SYORI", u"四捨五入"_s); });
    dm.setKeyOnNewRecord(destination, u"BASYO_ID"_s, u"STR_GET_BASYO_ID"_s);
    dm.setCompanyDefaultsOnNewRecord(destination, TDM_db_m::CompanyDefaults::BillingDestination);
    destination.setProperty("emptyTextFields", QStringList{u"TANTO"_s});

    // What hangs on one client.
    dm.CDS_CUST_BASYO.define({ds::calculated(u"NYUKINBI_STR"_s, ds::FieldType::String, 100), sortColumn()});
    // The payment day is stored in two columns, month and day; this display text joins them and is
    // never saved. If one is empty, the other is shown alone.
    dm.CDS_CUST_BASYO.onCalcFields = [](ds::ClientDataSet &d) {
        d.fieldByName(u"NYUKINBI_STR"_s).setValue(paymentDay(textOf(d, "NYUKIN_TSUKI"), textOf(d, "NYUKINBI")));
    };
    dm.CDS_CUST_GENBA.define({sortColumn()});
    dm.CDS_CUST_RIREKI.define({amount4("KINGAKU"), sortColumn()});
    dm.CDS_CUST_KUJYO.define({sortColumn()});

    // Contact history, contact kinds, complaints.
    ds::ClientDataSet &contact = dm.CDS_TAIO_RIREKI;
    contact.define({
        ds::text(u"RIREKI_ID"_s, 10).key(),
        ds::dateTime(u"RIREKI_DATE"_s).setText(dateText),
        amount4("KINGAKU"),
    });
    // The shared client lookups are extended for this dataset only; the + builds a new list and
    // leaves clientLookups as it is.
    lookupsAtOpen(contact, clientLookups + QList<LookupDeclaration>{
        {"R_KUBUN_CD", &D::CDS_T_R_KUBUN, "R_KUBUN_ID", "R_KUBUN_ID", "R_KUBUN_CD", 10},
        {"R_KUBUN_NAME", &D::CDS_T_R_KUBUN, "R_KUBUN_ID", "R_KUBUN_ID", "R_KUBUN_NAME", 80}});
    dm.setKeyOnNewRecord(contact, u"RIREKI_ID"_s, u"STR_GET_RIREKI_ID"_s);

    dm.CDS_R_KUBUN.define({ds::text(u"R_KUBUN_ID"_s, 10).key(), code("R_KUBUN_CD")});

    ds::ClientDataSet &complaint = dm.CDS_KUJYO;
    // GENBA_CD and GENBA_NAME are internal fields here, not lookups like the client's code and
    // name; a change of GENBA_ID is passed to dm.GENBA_IDChange.
    complaint.define({
        ds::text(u"KUJYO_ID"_s, 10).key(),
        ds::dateTime(u"U_DATE"_s).setText(dateText),
        ds::dateTime(u"U_TIME"_s).format(QStringLiteral("h:mm")).edit(QStringLiteral("hh:nn:ss")).setText(timeText),
        ds::text(u"GENBA_ID"_s, 10).changed([&dm](ds::Field &f) { dm.GENBA_IDChange(f); }),
        ds::internal(u"GENBA_CD"_s, ds::FieldType::String, 10),
        ds::internal(u"GENBA_NAME"_s, ds::FieldType::String, 200),
    });
    lookupsAtOpen(complaint, clientLookups);

    // Lists.
    auto address = [] { return ds::calculated(u"ADDRESS"_s, ds::FieldType::String, 400); };
    dm.CDS_Q_CUSTMOR.define({address(), sortColumn()});
    dm.CDS_Q_CUSTMOR.onCalcFields = addressOfRow;
    dm.CDS_Q_BASYO.define({address(), ds::calculated(u"NYUKINBI_CAL"_s, ds::FieldType::String, 100), sortColumn()});
    // A dataset has one onCalcFields handler, so this one calls addressOfRow itself; assigning
    // both in turn would leave ADDRESS empty.
    dm.CDS_Q_BASYO.onCalcFields = [](ds::ClientDataSet &d) {
        addressOfRow(d);
        d.fieldByName(u"NYUKINBI_CAL"_s).setValue(paymentDay(textOf(d, "NYUKIN_TSUKI"), textOf(d, "NYUKINBI")));
    };
    dm.CDS_Q_TAIO_RIREKI.define({amount4("KINGAKU"), sortColumn()});
    dm.CDS_Q_KUJYO.define({sortColumn()});
    dm.CDS_Q_GENBA.define({address(), sortColumn()});
    dm.CDS_Q_GENBA.onCalcFields = addressOfRow;
}

// Field names of the site, used to mark all seven days on a new one.
const char *const kWeekdays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

void setUpSites(TDM_db_m &dm)
{
    auto dateText = [&dm](ds::Field &f, const QString &t) { dm.DATE_SetText(f, t); };
    auto timeText = [&dm](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); };
    auto time = [&](const char *name) {
        return ds::dateTime(QString::fromLatin1(name)).format(QStringLiteral("h:mm")).edit(QStringLiteral("hh:nn:ss")).setText(timeText);
    };

    // The site.
    ds::ClientDataSet &site = dm.CDS_GENBA;
    // The change handlers form a chain: BASYO_ID sets CUST_ID, and CUST_ID sets SYOZOKU_ID. A
    // value assigned to a later field is overwritten when an earlier one changes afterwards.
    site.define({
        ds::text(u"GENBA_ID"_s, 10).key(),
        ds::integer(u"HITSUYO_SU"_s).range(0, 32767),   // SMALLINT; no headcount below zero
        code("GENBA_CD"),
        // The billing destination chooses the client, the client its category.
        ds::text(u"BASYO_ID"_s, 10).changed([](ds::Field &f) {
            // The client is taken from the lookup copy, so a destination missing from that copy
            // sets CUST_ID to null.
            f.dataSet().fieldByName(u"CUST_ID"_s)
                .setValue(fromCopy(&D::CDS_T_BASYO, "BASYO_ID", f.value(), "CUST_ID"));
        }),
        ds::text(u"CUST_ID"_s, 10).changed(categoryFollowsClient),
        ds::text(u"SYOZOKU_ID"_s, 10),
        ds::dateTime(u"START_DATE"_s).setText(dateText),
        ds::dateTime(u"END_DATE"_s).setText(dateText),
        time("START_TIME"), time("END_TIME"), time("SHINYA_S_TIME"), time("SHINYA_E_TIME"),
        ds::calculated(u"KADO_JIKAN"_s, ds::FieldType::Float).format(QStringLiteral("0.###")),
    });
    // Derived from the two times whenever it is needed, so the working hours cannot disagree with
    // them and are not stored.
    site.onCalcFields = [](ds::ClientDataSet &d) {
        d.fieldByName(u"KADO_JIKAN"_s)
            .setValue(patterns::workingHours(d.fieldByName(u"START_TIME"_s).value(),
                                             d.fieldByName(u"END_TIME"_s).value()));
    };
    // The third entry of a declaration is the key field in this dataset and the fourth the key in
    // the copy. They differ for the work category: G_SYOZOKU_ID here is SYOZOKU_ID in
    // CDS_T_G_SYOZOKU.
    lookupsAtOpen(site, clientLookups + QList<LookupDeclaration>{
        {"BASYO_CD", &D::CDS_T_BASYO, "BASYO_ID", "BASYO_ID", "BASYO_CD", 10},
        {"BASYO_NAME", &D::CDS_T_BASYO, "BASYO_ID", "BASYO_ID", "BASYO_NAME", 200},
        {"G_SYOZOKU_CD", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10},
        {"G_SYOZOKU_NAME", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80}});
    onNew(site, [](ds::ClientDataSet &d) {
        setField(d, "HASU_SYORI", u"四捨五入"_s);
        setField(d, "END_FLG", u"契約期間中"_s);
        for (const char *day : kWeekdays) setField(d, day, u"○"_s);
        setField(d, "KADO_KAKUNIN_FLG", QStringLiteral("1"));
        // Both tests are needed before a value is read: the copy may be closed or may hold no row.
        // In those cases this default is not set.
        if (DM_db_lookup && DM_db_lookup->CDS_T_KADO_KAKUNIN.isActive() && !DM_db_lookup->CDS_T_KADO_KAKUNIN.isEmpty())
            setField(d, "Y_SYUTSUDO_MIN", DM_db_lookup->CDS_T_KADO_KAKUNIN.fieldByName(u"Y_SYUTSUDO_MIN"_s).value());
    });
    dm.setKeyOnNewRecord(site, u"GENBA_ID"_s, u"STR_GET_GENBA_ID"_s);
    dm.setCompanyDefaultsOnNewRecord(site, TDM_db_m::CompanyDefaults::Site);

    // Extra items per day and per month: the item's prices when the item is
    // chosen, the amounts in four-decimal fixed point.
    for (auto [items, key, procedure] : {std::tuple{&dm.CDS_G_S_BETTO, "S_B_ID", "STR_GET_S_B_ID"},
                                         std::tuple{&dm.CDS_G_S_BETTO_TSUKI, "S_B_TSUKI_ID", "STR_GET_S_B_TSUKI_ID"}}) {
        // One handler for quantity, price and cost price; it recomputes both products whichever of
        // them changed. Quantity 2.5 with prices 100 and 80 gives KIN 250 and G_KIN 200. KIN and
        // G_KIN have no change handler, so setting them here does not start another round.
        auto amounts = [](ds::Field &f) {
            ds::ClientDataSet &r = f.dataSet();
            const QVariant su = r.fieldByName(u"SU"_s).value();
            r.fieldByName(u"KIN"_s).setValue(patterns::fixedProduct(su, r.fieldByName(u"TANKA"_s).value()));
            r.fieldByName(u"G_KIN"_s).setValue(patterns::fixedProduct(su, r.fieldByName(u"G_TANKA"_s).value()));
        };
        items->define({
            ds::text(QString::fromLatin1(key), 10).key(),
            ds::text(u"BETTO_ID"_s, 10).changed([&dm](ds::Field &f) {
                // Both stay null when the item is cleared or not found in T_BETTO, so the prices
                // of the item chosen before do not remain.
                QVariant price, cost;
                if (!f.isNull()) {
                    // The prices are read from the database and not from the lookup copy, so a
                    // price changed since the copy was loaded is still picked up.
                    fb::Query q(dm.SQLC_DB, QStringLiteral("SELECT TANKA, G_TANKA FROM T_BETTO WHERE BETTO_ID = :BETTO_ID"));
                    q.bind(QStringLiteral("BETTO_ID"), f.value());
                    q.exec();
                    if (q.next()) {
                        price = q.value(0);
                        cost = q.value(1);
                    }
                }
                // Assigning the two prices runs the amounts handler, so KIN and G_KIN follow the
                // newly chosen item without a further step. A price typed by hand is replaced when
                // the item changes.
                f.dataSet().fieldByName(u"TANKA"_s).setValue(price);
                f.dataSet().fieldByName(u"G_TANKA"_s).setValue(cost);
            }),
            amount4("SU").changed(amounts),
            amount4("TANKA").changed(amounts),
            amount4("G_TANKA").changed(amounts),
            amount4("KIN"),
            amount4("G_KIN"),
        });
        lookupsAtOpen(*items, {{"BETTO_CD", &D::CDS_T_BETTO, "BETTO_ID", "BETTO_ID", "BETTO_CD", 10},
                               {"BETTO_NAME", &D::CDS_T_BETTO, "BETTO_ID", "BETTO_ID", "BETTO_NAME", 100}});
        // Each new item line takes its GENBA_ID from the site dataset, which therefore has to
        // stand on the site being edited.
        wiring::parentKeyOnNew(*items, site, u"GENBA_ID"_s);
        dm.setKeyOnNewRecord(*items, QString::fromLatin1(key), QString::fromLatin1(procedure));
        items->setLineRule({.line = u"資機材"_s, .required = {{u"BETTO_ID"_s, u"資機材"_s}},
                            .typed = {u"SU"_s, u"TANKA"_s, u"G_TANKA"_s}});
    }

    // Allowances of the site's pay patterns.
    ds::ClientDataSet &allowances = dm.CDS_G_K_TEATE;
    // The pattern is stored as K_PATTERN_ID; the number, work type and holiday type shown beside
    // it are looked up through that key in the site's own pattern dataset.
    allowances.define({
        ds::text(u"K_T_ID"_s, 10).key(),
        ds::text(u"OUT_KUBUN"_s, 20).setText(wiring::acceptWords({BookAll, BookConcerned})).label(u"計上区分"_s),
        amount4("KIN"),
        ds::text(u"K_PATTERN_ID"_s, 10),
        // Chosen by the pattern's number: sets K_PATTERN_ID ("" clears it, an
        // unknown number is refused).
        ds::lookup(u"K_PATTERN_CD"_s, dm.CDS_K_PATTERN, u"K_PATTERN_ID"_s, u"PATTERN_ID"_s, u"PATTERN_CD"_s, 10)
            .setReadOnly(false)
            .setText(wiring::acceptCodes(
                [&dm](const ds::Field &, const QString &text) {
                    // Searches the patterns being edited rather than a stored copy, so a pattern
                    // added to the site but not yet saved can be chosen. Only rows the filter
                    // leaves visible count, and the first match wins.
                    const ds::ClientDataSet &patterns = dm.CDS_K_PATTERN;
                    if (!patterns.isActive()) return QVariant();
                    const ds::Field &cd = patterns.fieldByName(u"PATTERN_CD"_s);
                    const ds::Field &key = patterns.fieldByName(u"PATTERN_ID"_s);
                    for (int r = 0; r < patterns.visibleRowCount(); ++r)
                        if (patterns.valueAt(r, cd).toString() == text) return patterns.valueAt(r, key);
                    return QVariant();
                },
                [](ds::Field &f, const QVariant &id) { f.dataSet().fieldByName(u"K_PATTERN_ID"_s).setValue(id); })),
        ds::lookup(u"K_WORK_KUBUN"_s, dm.CDS_K_PATTERN, u"K_PATTERN_ID"_s, u"PATTERN_ID"_s, u"WORK_KUBUN"_s, 40),
        ds::lookup(u"K_KYUJITSU_KUBUN"_s, dm.CDS_K_PATTERN, u"K_PATTERN_ID"_s, u"PATTERN_ID"_s, u"KYUJITSU_KUBUN"_s, 20),
    });
    lookupsAtOpen(allowances, {{"TEATE_CD", &D::CDS_T_TEATE, "TEATE_ID", "TEATE_ID", "TEATE_CD", 10},
                               {"TEATE_NAME", &D::CDS_T_TEATE, "TEATE_ID", "TEATE_ID", "TEATE_NAME", 100}});
    wiring::parentKeyOnNew(allowances, site, u"GENBA_ID"_s);
    dm.setKeyOnNewRecord(allowances, u"K_T_ID"_s, u"STR_GET_K_T_ID"_s);
    // Needs its own call because lineRule replaces the rule's list of required fields with
    // TEATE_ID alone.
    wiring::requireField(allowances, u"OUT_KUBUN"_s, u"計上区分を選択してください。"_s);
    // Before :: the compiler looks only for namespaces and types, so the local variable named
    // allowances does not hide the namespace.
    allowances.setLineRule(allowances::lineRule({.line = u"業務別手当"_s, .typed = {u"KIN"_s, u"K_PATTERN_ID"_s}}));

    // The site's squads and the guards who worked there.
    dm.CDS_GENBA_TAI.define({sortColumn()});
    // Every column is declared here because this dataset is not filled by a query:
    // fillWorkedGuards creates it in memory from these definitions and appends the rows itself.
    dm.CDS_GENBA_SYAIN.define({
        ds::text(u"SYAIN_ID"_s, 10),
        ds::text(u"SYOZOKU_ID"_s, 10),
        ds::dateTime(u"S_DATE"_s),
        ds::dateTime(u"E_DATE"_s),
        ds::integer(u"NISSU"_s),
        ds::internal(u"SYAIN_CD"_s, ds::FieldType::String, 10),
        ds::internal(u"SYAIN_NAME"_s, ds::FieldType::String, 80),
        ds::internal(u"SYOZOKU_CD"_s, ds::FieldType::String, 10),
        ds::internal(u"SYOZOKU_NAME"_s, ds::FieldType::String, 80),
        sortColumn(),
    });
}

}

void setUpClientRecords(TDM_db_m &dm)
{
    // The patterns are set up first; setUpSites then declares lookups into CDS_K_PATTERN.
    patterns::setUpPatterns(dm);
    setUpClients(dm);
    setUpSites(dm);
}

}

// ---------------------------------------------------------------------------
// Operations of the main module

void TDM_db_m::GENBA_SYAIN_OPEN(const QString &GENBA_ID)
{
    clients::fillWorkedGuards(SQLC_DB, GENBA_ID, CDS_GENBA_SYAIN, clients::WorkedGuardOrder::LastDayFirst);
}

// Collects the guards of a site from its placements and from T_GENBA_RIREKI, merges them by guard
// and writes the result into out as a dataset in memory. Whatever out held before is dropped. The
// order chosen applies to guards with placements; those known only from the history come after
// them.
void clients::fillWorkedGuards(fb::Connection &SQLC_DB, const QString &GENBA_ID, ds::ClientDataSet &out,
                               WorkedGuardOrder order)
{
    using clients::WorkedGuard;
    // Null and an invalid QDate stand for each other: dateOf turns the first into the second, and
    // dayValue turns it back when the row is written. A valid day is stored as midnight.
    auto dateOf = [](const QVariant &v) { return v.isNull() ? QDate() : v.toDateTime().date(); };
    auto dayValue = [](const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
    // The placement query returns one row per guard: two placements on the same day count as one
    // day, and of several affiliations the greatest id is taken. The sort goes by column number, 4
    // being E_DATE and 1 SYAIN_ID, so a column added to the front of the SELECT would change the
    // order.
    QList<WorkedGuard> placements, history;
    {
        // Placements not cancelled that carry a pattern; days counted once each.
        fb::Query q(SQLC_DB, QStringLiteral(
            "SELECT KM.SYAIN_ID, MAX(KM.SYOZOKU_ID) AS SYOZOKU_ID, MIN(KM.MEISAI_DATE) AS S_DATE,"
            " MAX(KM.MEISAI_DATE) AS E_DATE, COUNT(DISTINCT KM.MEISAI_DATE) AS NISSU FROM T_KANSEI_MEISAI KM"
            " WHERE KM.GENBA_ID = :GENBA_ID AND KM.TYUSHI_FLG IS NULL"
            " AND (KM.S_PATTERN_ID IS NOT NULL OR KM.K_PATTERN_ID IS NOT NULL)"
            " GROUP BY KM.SYAIN_ID ORDER BY ")
            + (order == WorkedGuardOrder::LastDayFirst ? QStringLiteral("4 DESC") : QStringLiteral("1")));
        q.bind(QStringLiteral("GENBA_ID"), GENBA_ID);
        q.exec();
        while (q.next()) {
            // The codes and names stay empty here, since the query returns only ids; they are
            // looked up when the row is written.
            WorkedGuard g;
            g.syainId = q.value(0).toString();
            g.syozokuId = q.value(1).toString();
            g.start = dateOf(q.value(2));
            g.end = dateOf(q.value(3));
            g.days = q.value(4).toInt();
            placements << g;
        }
    }
    {
        fb::Query q(SQLC_DB, QStringLiteral(
            "SELECT SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME, S_DATE, E_DATE, NISSU"
            " FROM T_GENBA_RIREKI WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), GENBA_ID);
        q.exec();
        while (q.next()) {
            // Filled by position, so the columns of the SELECT must stay in the order of
            // WorkedGuard's members. A null day count becomes 0.
            WorkedGuard g{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                          dateOf(q.value(6)), dateOf(q.value(7)), q.value(8).isNull() ? 0 : q.value(8).toInt()};
            history << g;
        }
    }
    const QList<WorkedGuard> rows = clients::mergeWorkedGuards(placements, history);

    // The current codes and names; a guard or affiliation gone leaves them empty.
    auto current = [](ds::ClientDataSet *copy, const char *key, const QString &id, const char *field,
                      const QString &kept) -> QString {
        // The stored text is the fallback only when the copy cannot be asked: no lookup module
        // here, or an exception below. A lookup that finds nothing gives empty text and does not
        // fall back.
        if (!copy) return kept;
        try {
            // A copy that is still closed is opened on first use, and it stays open.
            if (!copy->isActive()) copy->open();
            return copy->lookup(QString::fromLatin1(key), id, QString::fromLatin1(field)).toString();
        } catch (const std::exception &) {
            return kept;
        }
    };
    ds::ClientDataSet *guards = DM_db_lookup ? &DM_db_lookup->CDS_T_SYAIN : nullptr;
    ds::ClientDataSet *affiliations = DM_db_lookup ? &DM_db_lookup->CDS_T_SYOZOKU : nullptr;

    // Held until the function returns, also when it leaves by an exception, so bound controls do
    // not follow each appended row.
    const ds::ControlsFrozen frozen(out);
    out.close();
    // An index left from an earlier sort would rearrange the rows as they are appended; without
    // one they keep the merged order.
    out.setIndexFieldNames(QString());
    out.createDataSet();
    for (const WorkedGuard &r : rows) {
        out.append();
        auto set = [&out](const char *name, const QVariant &v) { out.fieldByName(QString::fromLatin1(name)).setValue(v); };
        set("SYAIN_ID", r.syainId);
        set("SYAIN_CD", current(guards, "SYAIN_ID", r.syainId, "SYAIN_CD", r.syainCd));
        set("SYAIN_NAME", current(guards, "SYAIN_ID", r.syainId, "SYAIN_NAME", r.syainName));
        set("SYOZOKU_ID", r.syozokuId);
        set("SYOZOKU_CD", current(affiliations, "SYOZOKU_ID", r.syozokuId, "SYOZOKU_CD", r.syozokuCd));
        set("SYOZOKU_NAME", current(affiliations, "SYOZOKU_ID", r.syozokuId, "SYOZOKU_NAME", r.syozokuName));
        set("S_DATE", dayValue(r.start));
        set("E_DATE", dayValue(r.end));
        set("NISSU", r.days);
        out.post();
    }
    // Appending leaves the last row current; a list starts on its first.
    out.first();
}

// Gives the current site its own copies of the master patterns, for billing and for pay. It only
// appends, so calling it for a site that already has patterns adds the master's rows once more.
// Nothing is saved here: the rows go to the database with GENBA_COMMIT.
void TDM_db_m::SeedSitePatterns()
{
    if (!DM_db_lookup) return;
    // Read once before the loops; the appended rows belong to the site that is current now.
    const QVariant site = CDS_GENBA.fieldByName(QStringLiteral("GENBA_ID")).value();
    static const QList<const char *> billing{"PATTERN_ID", "PATTERN_CD", "WORK_KUBUN", "KYUJITSU_KUBUN",
                                             "KIHON_JIKAN", "KYUKEI_JIKAN", "TANKA", "CAL_KUBUN",
                                             "HAYADE_TANKA", "ZANGYO_TANKA"};
    // Each hourly amount right after its daily amount, so that the master's stays.
    static const QList<const char *> pay{
        "PATTERN_ID", "PATTERN_CD", "WORK_KUBUN", "KYUJITSU_KUBUN", "KIHON_JIKAN", "KYUKEI_JIKAN_D",
        "KYUKEI_JIKAN_N", "KYUKEI_JIKAN", "CAL_KUBUN_GEKKYU", "CAL_KUBUN_NIKKYU", "CAL_KUBUN_JIKYU",
        "HI_TANKA1", "JIKAN_TANKA1", "HI_TANKA2", "JIKAN_TANKA2", "HI_TANKA3", "JIKAN_TANKA3",
        "HI_TANKA4", "JIKAN_TANKA4", "HI_TANKA5", "JIKAN_TANKA5", "HI_TANKA6", "JIKAN_TANKA6",
        "GEKKYU_RITSU", "NIKKYU_RITSU", "JIKYU_RITSU", "NISSU_KUBUN", "NISSU", "NISSU_TANI"};
    // Copies by column name and position. The source is read with valueAt, which leaves its cursor
    // where it was, while each target row is appended, filled and posted.
    auto seed = [&](ds::ClientDataSet &from, ds::ClientDataSet &to, const QList<const char *> &columns) {
        if (!from.isActive()) return;
        to.disableControls();
        // Stays on for the whole copy and is taken back on both ways out; left on, it would also
        // affect patterns added by hand later.
        SetPatternAppendFlg(true);
        try {
            for (int pos = 0; pos < from.visibleRowCount(); ++pos) {
                to.append();
                to.fieldByName(QStringLiteral("GENBA_ID")).setValue(site);
                for (const char *c : columns) {
                    // A column the master does not have is passed over, and the new row keeps the
                    // value it got when it was appended.
                    if (const ds::Field *f = from.findField(QLatin1String(c)))
                        to.fieldByName(QLatin1String(c)).setValue(from.valueAt(pos, *f));
                }
                to.post();
            }
        } catch (...) {
            // Restores the flag and the controls, then passes the error on. Rows already posted
            // stay in the dataset, so the caller decides whether to drop them.
            SetPatternAppendFlg(false);
            to.enableControls();
            throw;
        }
        SetPatternAppendFlg(false);
        // Moves before the controls are enabled, so they come back on the first pattern instead of
        // the last one appended.
        to.first();
        to.enableControls();
    };
    seed(DM_db_lookup->CDS_T_S_PATTERN_M, CDS_S_PATTERN, billing);
    seed(DM_db_lookup->CDS_T_K_PATTERN_M, CDS_K_PATTERN, pay);
}

bool TDM_db_m::CUST_COMMIT()
{
    if (!COMMIT_ALL({&CDS_CUSTMOR})) return false;
    // The copy serves the client's code, name and category elsewhere, so it has to be reloaded
    // after a save. After a failed save it is left alone, since nothing new was stored.
    wiring::refreshCopy(&TDM_db_lookup::CDS_T_CUSTMOR);
    return true;
}

bool TDM_db_m::BASYO_COMMIT()
{
    if (!COMMIT_ALL({&CDS_BASYO})) return false;
    // The site takes its client from this copy when a destination is chosen; without the reload a
    // new destination would give no client.
    wiring::refreshCopy(&TDM_db_lookup::CDS_T_BASYO);
    return true;
}

// Checks the extra items per day and per month before a save. On a refusal it moves to the row,
// shows the warning, records the failure and returns false.
bool TDM_db_m::GENBA_AMOUNTS_IN_RANGE()
{
    const auto column = [](const ds::Field &f, const amounts::Row &) {
        static const QHash<QString, QString> titles{{u"SU"_s, u"数量"_s}, {u"TANKA"_s, u"単価"_s}, {u"KIN"_s, u"請求金額"_s},
                                                    {u"G_TANKA"_s, u"原価単価"_s}, {u"G_KIN"_s, u"原価"_s}};
        // A field not listed gives an empty title, for which the check uses the field's own label.
        return titles.value(f.name());
    };
    const auto rowName = [this](const amounts::Row &row) {
        // The two datasets have the same fields, so the address of the dataset is what tells the
        // daily page from the monthly one.
        const QString page = row.dataSet == &CDS_G_S_BETTO ? u"資機材・日次"_s : u"資機材・月次"_s;
        const QString item = row.value(u"BETTO_NAME"_s).toString();
        // The third daily line reads "資機材・日次 3 行目", followed by the item's name in brackets if one
        // is chosen. lineOf counts filtered-out rows too.
        return u"%1 %2 行目"_s.arg(page).arg(amounts::lineOf(row)) + (item.isEmpty() ? QString() : u"（%1）"_s.arg(item));
    };
    // KIN and G_KIN are products, so they are checked last within each dataset: a unit price that
    // is too large is reported itself and not the amount it leads to.
    const amounts::Refusal refusal = amounts::firstPast({&CDS_G_S_BETTO, &CDS_G_S_BETTO_TSUKI}, column, {u"KIN"_s, u"G_KIN"_s},
                                                        rowName);
    if (refusal.isEmpty()) return true;
    try {
        // Showing the row can post a pending edit, and that post may be refused. Both exceptions
        // are swallowed because the warning below matters more than the cursor.
        amounts::showRow(refusal.row);
    } catch (const ds::Abort &) {
    } catch (const ds::DataSetError &) {
    }
    amounts::accepted(refusal.text);
    // Tells the caller that the user has already seen the reason, so it need not be shown a second
    // time.
    LastSaveFailure = {SaveFailure::Shown, QString()};
    return false;
}

bool TDM_db_m::GENBA_COMMIT()
{
    // Comes before COMMIT_ALL, so a number out of range stops the save before anything is written.
    if (!GENBA_AMOUNTS_IN_RANGE()) return false;
    // All six datasets go into one call, the site first and then the rows that carry its GENBA_ID.
    // A dataset left out here would keep its changes unsaved.
    return COMMIT_ALL({&CDS_GENBA, &CDS_S_PATTERN, &CDS_K_PATTERN, &CDS_G_S_BETTO, &CDS_G_S_BETTO_TSUKI,
                       &CDS_G_K_TEATE});
}

bool TDM_db_m::BASYO_DELETE(const QString &BASYO_ID)
{
    return DELETE_WITH_LOG(BASYO_ID, QStringLiteral("BASYO_ID"), QStringLiteral("T_BASYO"),
                           QStringLiteral("BASYO_NAME"), QStringLiteral("請求先"), {QStringLiteral("T_BASYO")});
}

bool TDM_db_m::GENBA_DELETE(const QString &GENBA_ID)
{
    // A delete is not started inside a transaction that is already open; the caller gets false and
    // no message from here.
    if (SQLC_DB.inTransaction()) return false;
    // The tables listed are the site's own and the five that GENBA_COMMIT saves with it. A new
    // detail table of the site has to be added in both places, or its rows stay behind.
    return DELETE_WITH_LOG(GENBA_ID, QStringLiteral("GENBA_ID"), QStringLiteral("T_GENBA"),
                           QStringLiteral("GENBA_NAME"), siteWord(),
                           {QStringLiteral("T_GENBA"), QStringLiteral("T_S_PATTERN"), QStringLiteral("T_K_PATTERN"),
                            QStringLiteral("T_G_S_BETTO"), QStringLiteral("T_G_S_BETTO_TSUKI"),
                            QStringLiteral("T_G_K_TEATE")});
}

bool TDM_db_m::KUJYO_DELETE(const QString &KUJYO_ID)
{
    return DELETE_WITH_LOG(KUJYO_ID, QStringLiteral("KUJYO_ID"), QStringLiteral("T_KUJYO"),
                           QStringLiteral("SHINKOKUSYA_NAME"), QStringLiteral("苦情処理簿"), {QStringLiteral("T_KUJYO")});
}

bool TDM_db_m::TAIO_RIREKI_DELETE(const QString &RIREKI_ID)
{
    // No log row for a contact-history entry.
    return DELETE_WITH_LOG(RIREKI_ID, QStringLiteral("RIREKI_ID"), QStringLiteral("T_TAIO_RIREKI"), QString(),
                           QString(), {QStringLiteral("T_TAIO_RIREKI")});
}
