// The invoice datasets: fields, record defaults, code, date and time entry,
// the heading's filter over its lines, and the opening of one invoice.
#include "SeikyuRecords.h"

#include "SeikyuRules.h"
#include "TDM_db_seikyu.h"

#include "core/Messages.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/LineRule.h"
#include "core/fb/FbQuery.h"
#include "ui/CodeField.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace seikyu {

namespace {

using D = TDM_db_lookup;
using wiring::LookupDeclaration;

ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }

// Money is shown with grouped thousands but edited without them: 12345 appears as 12,345 and is
// typed as 12345. Price adds up to two decimals.
const QString Money = QStringLiteral(",0");
const QString PlainNumber = QStringLiteral("0");
const QString Price = QStringLiteral(",0.##");

ds::FieldDef money(const char *name) { return ds::number(QString::fromLatin1(name)).format(Money).edit(PlainNumber); }
ds::FieldDef price(const char *name) { return ds::number(QString::fromLatin1(name)).format(Price).edit(QStringLiteral("0.##")); }
ds::FieldDef internalMoney(const char *name)
{
    return ds::internal(QString::fromLatin1(name), ds::FieldType::Float).format(Money).edit(PlainNumber);
}
ds::FieldDef sumOf(const char *name, const char *of, const QString &format = Money)
{
    return ds::aggregate(QString::fromLatin1(name), ds::AggregateKind::Sum, QString::fromLatin1(of)).format(format);
}

ds::FieldDef dateField(TDM_db_seikyu &dm, const char *name)
{
    // The handler keeps a reference to the data module, which must therefore outlive the field
    // definitions; the datasets set up here are its own members.
    return ds::dateTime(QString::fromLatin1(name)).setText([&dm](ds::Field &f, const QString &t) { dm.DATESetText(f, t); });
}

template <class Handler>
ds::FieldHandler run(TDM_db_seikyu &dm, Handler handler)
{
    // The changed field is not passed on: the handlers take no argument and reach their dataset by
    // name, which lets several fields share one handler.
    return [&dm, handler](ds::Field &) { (dm.*handler)(); };
}

LookupDeclaration fromCopy(const char *name, wiring::CopyMember copy, const char *key, int size)
{
    // The key has the same name in both sets, and the result keeps the name of the source field.
    // CUST_NAME, for example, is read from the CDS_T_CUSTMOR row whose CUST_ID equals that of the
    // invoice.
    return {.name = name, .copy = copy, .keyFields = key, .lookupKeyFields = key, .resultField = name, .size = size};
}

// A close forgets the sort chosen by a column title.
void dropSortOnClose(ds::ClientDataSet &d)
{
    d.afterClose = [](ds::ClientDataSet &set) { set.setIndexFieldNames(QString()); };
}

void setUpInvoice(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &s = dm.CDS_SEIKYU;
    // The tax and total handlers hang on the inputs. S_SYOKEI, S_SYOKEI_HIKAZEI and S_GOKEI carry
    // none, so CALC_S_TOTAL can write them without starting itself again. A handler added to one
    // of them would have to allow for that.
    s.define({
        ds::text(u"SEIKYU_ID"_s, 10).key(),
        ds::text(u"SEIKYU_NO"_s, 40),
        dateField(dm, "HAKKO_DATE"),
        money("S_BE_NEBIKI").changed(run(dm, &TDM_db_seikyu::CDS_SEIKYUS_BE_NEBIKIChange)),
        money("S_SYOKEI"),
        money("S_TAX").changed(run(dm, &TDM_db_seikyu::CDS_SEIKYUS_TAXChange)),
        money("S_AF_NEBIKI").changed(run(dm, &TDM_db_seikyu::CDS_SEIKYUS_TAXChange)),
        money("S_GOKEI"),
        money("S_ZENKAI"), money("S_NYUKIN"), money("S_KURIKOSHI"), money("S_TOTAL"),
        ds::text(u"TAX_KUBUN"_s, 16).changed(run(dm, &TDM_db_seikyu::CDS_SEIKYUTAX_KUBUNChange)),
        money("S_NINKU"), money("S_BETTO"),
        ds::text(u"HASU_SYORI"_s, 16).changed(run(dm, &TDM_db_seikyu::CDS_SEIKYUHASU_SYORIChange)),
        dateField(dm, "NYUKIN_YOTEI"),
        ds::number(u"TAX_RITSU"_s).range(0, 100).changed(run(dm, &TDM_db_seikyu::CDS_SEIKYUTAX_RITSUChange)),
        ds::text(u"TAX_OUT"_s, 24).changed(run(dm, &TDM_db_seikyu::CDS_SEIKYUTAX_OUTChange)),
        money("S_SYOKEI_HIKAZEI"),
        ds::text(u"TAX_MANUAL_FLG"_s, 6),
    });
    // Client and destination texts are looked up through CUST_ID and BASYO_ID, so they are not
    // columns to be filled by hand. The address block of the printed header reads these fields
    // from the invoice row.
    wiring::lookupsAtOpen(s, {fromCopy("CUST_CD", &D::CDS_T_CUSTMOR, "CUST_ID", 10),
                              fromCopy("CUST_NAME", &D::CDS_T_CUSTMOR, "CUST_ID", 200),
                              fromCopy("BASYO_CD", &D::CDS_T_BASYO, "BASYO_ID", 10),
                              fromCopy("BASYO_NAME", &D::CDS_T_BASYO, "BASYO_ID", 200),
                              fromCopy("YUBIN", &D::CDS_T_BASYO, "BASYO_ID", 16),
                              fromCopy("ADDRESS1", &D::CDS_T_BASYO, "BASYO_ID", 16),
                              fromCopy("ADDRESS2", &D::CDS_T_BASYO, "BASYO_ID", 60),
                              fromCopy("ADDRESS3", &D::CDS_T_BASYO, "BASYO_ID", 80),
                              fromCopy("ADDRESS4", &D::CDS_T_BASYO, "BASYO_ID", 120),
                              fromCopy("ADDRESS5", &D::CDS_T_BASYO, "BASYO_ID", 120)});
    // One key number gives the key and the printed number.
    s.onNewRecord = [&dm](ds::ClientDataSet &d) {
        const qint64 id = dm.newId(TDM_db_seikyu::SQLSP_SEIKYU_ID);
        F(d, "SEIKYU_ID").setValue(TDM_db_m::formatKey(id));
        F(d, "SEIKYU_NO").setValue(invoiceNumber(id));
    };
}

void setUpHeadings(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &m = dm.CDS_S_MIDASHI;
    const auto total = run(dm, &TDM_db_seikyu::CDS_S_MIDASHININKU_KINChange);
    m.define({
        ds::text(u"SEIKYU_ID"_s, 10).key(),
        ds::text(u"S_MIDASHI_ID"_s, 10).key(),
        ds::text(u"S_LINK_ID"_s, 10),
        ds::text(u"GENBA_ID"_s, 10)
            .getText([&dm](const ds::Field &f, bool) { return dm.GENBA_IDGetText(f); })
            .setText([&dm](ds::Field &f, const QString &t) { dm.GENBA_IDSetText(f, t); })
            .changed(run(dm, &TDM_db_seikyu::CDS_S_MIDASHIGENBA_IDChange)),
        ds::integer(u"SU"_s),
        money("NINKU_KIN").changed(total),
        money("GETSUGAKU").changed(total),
        money("BETTO_KIN").changed(total),
        money("KIN_TOTAL"),
        money("G_BETTO_KIN"),
        money("BETTO_KIN_HIKAZEI"),
        ds::internal(u"GENBA_CD"_s, ds::FieldType::String, 10),
        ds::internal(u"GENBA_NAME"_s, ds::FieldType::String, 200),
        ds::internal(u"GENBA_WORK"_s, ds::FieldType::String, 400),
        internalMoney("KIHON_KIN"), internalMoney("HAYADE_KIN"), internalMoney("ZANGYO_KIN"),
        sumOf("SUM_KIN_TOTAL", "KIN_TOTAL"),
        sumOf("SUM_BETTO_KIN_HIKAZEI", "BETTO_KIN_HIKAZEI"),
    });
    m.onNewRecord = [&dm](ds::ClientDataSet &d) {
        F(d, "S_MIDASHI_ID").setValue(TDM_db_m::formatKey(dm.newId(TDM_db_seikyu::SQLSP_S_MIDASHI_ID)));
        F(d, "SEIKYU_ID").setValue(openInvoiceKey(dm));
        // Lines hang on S_LINK_ID, not on S_MIDASHI_ID: lineDefaults copies it into new lines and
        // the scroll handler filters by it. Each heading draws its own number, since two headings
        // with the same one would show and sum each other's lines.
        F(d, "S_LINK_ID").setValue(TDM_db_m::formatKey(dm.newId(TDM_db_seikyu::SQLSP_S_LINK_ID)));
    };
    m.beforePost = [&dm](ds::ClientDataSet &) { dm.CDS_S_MIDASHIBeforePost(); };
    // The invoice totals come from the sums over all headings, so a deleted heading or a freshly
    // opened set must refresh them just as a post does.
    const ds::ClientDataSet::Handler totals = [&dm](ds::ClientDataSet &) { dm.CDS_S_MIDASHIAfterPost(); };
    m.afterPost = totals;
    m.afterDelete = totals;
    m.afterOpen = totals;
    // The two scroll events work as a pair: the first posts a line still being edited while its
    // own heading is current, the second then switches the filter to the new heading.
    m.beforeScroll = [&dm](ds::ClientDataSet &) { dm.CDS_S_MIDASHIBeforeScroll(); };
    m.afterScroll = [&dm](ds::ClientDataSet &) { dm.CDS_S_MIDASHIAfterScroll(); };
    dropSortOnClose(m);
}

// Own key, the invoice, and the current heading's link and keys.
void lineDefaults(TDM_db_seikyu &dm, ds::ClientDataSet &d, const char *keyField, const QString &procedure)
{
    // The key is drawn as soon as the line is started, not when it is posted, so a line that is
    // given up leaves its number unused.
    F(d, keyField).setValue(TDM_db_m::formatKey(dm.newId(procedure)));
    F(d, "SEIKYU_ID").setValue(openInvoiceKey(dm));
    const ds::ClientDataSet &heading = dm.CDS_S_MIDASHI;
    // A heading still being inserted counts, so lines can be started before it is posted. Without
    // a heading the five keys are set to null, and a line with a null S_LINK_ID passes no
    // heading's filter.
    const bool onHeading = heading.isActive() && (!heading.isEmpty() || heading.state() == ds::DataSetState::Insert);
    for (const char *name : {"S_LINK_ID", "CUST_ID", "C_SYOZOKU_ID", "BASYO_ID", "GENBA_ID"})
        F(d, name).setValue(onHeading ? F(heading, name).value() : QVariant());
}

// The rule of an invoice's lines: named and shown under their heading.
ds::LineRule invoiceLines(TDM_db_seikyu &dm, const ds::LineRule::Need &need, const QStringList &typed)
{
    // The caption of the required field also names the line. The two callbacks pass the dataset
    // with a row index, so they can name or show a row that is not the current one.
    return {.line = need.caption, .required = {need}, .typed = typed,
            .name = [&dm](const ds::ClientDataSet &d, int index) { return dm.rowName({&d, index}); },
            .show = [&dm](ds::ClientDataSet &d, int index) { dm.SHOW_REFUSED_ROW({&d, index}); }};
}

void setUpManDayLines(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &n = dm.CDS_S_NINKU;
    const auto timeField = [&dm](const char *name) {
        // Display and edit use different patterns, in which nn stands for minutes: half past eight
        // shows as 8:30 and is edited as 08:30:00.
        return ds::dateTime(QString::fromLatin1(name)).format(QStringLiteral("h:mm")).edit(QStringLiteral("hh:nn:ss"))
            .setText([&dm](ds::Field &f, const QString &t) { dm.CDS_S_NINKUJOBANSetText(f, t); });
    };
    // These fields hold no input of their own; CDS_S_NINKUCalcFields fills them from the other
    // fields of the same row. A new one has to be set there too.
    const auto calculated = [](const char *name, const QString &format = QString()) {
        return ds::calculated(QString::fromLatin1(name), ds::FieldType::Float).format(format);
    };
    n.define({
        ds::text(u"SEIKYU_ID"_s, 10).key(),
        ds::text(u"S_NINKU_ID"_s, 10).key(),
        ds::text(u"S_LINK_ID"_s, 10),
        dateField(dm, "MEISAI_DATE"),
        timeField("JOBAN"),
        timeField("GEBAN"),
        price("TANKA"),
        ds::integer(u"SU"_s),
        money("HAYADE_KIN"), money("KIHON_KIN"), money("CHIKOKU_KIN"), money("ZANGYO_KIN"), money("SOTAI_KIN"),
        calculated("KIN_TOTAL", Money),
        calculated("ZANGYO_JIKAN_KEI"),
        calculated("ZANGYO_KIN_KEI", Money),
        calculated("ZANGYO_JIKAN_KEI_TOTAL"),
        sumOf("SUM_KIN_TOTAL", "KIN_TOTAL"),
        sumOf("SUM_SU", "SU", QString()),
        sumOf("SUM_KIHON_KIN", "KIHON_KIN"),
        sumOf("SUM_HAYADE_KIN", "HAYADE_KIN"),
        sumOf("SUM_ZANGYO_KIN", "ZANGYO_KIN"),
        sumOf("SUM_ZANGYO_KIN_KEI", "ZANGYO_KIN_KEI"),
        sumOf("SUM_ZANGYO_JIKAN_KEI_TOTAL", "ZANGYO_JIKAN_KEI_TOTAL", QString()),
    });
    n.onNewRecord = [&dm](ds::ClientDataSet &d) {
        lineDefaults(dm, d, "S_NINKU_ID", TDM_db_seikyu::SQLSP_S_NINKU_ID);
    };
    n.onCalcFields = [&dm](ds::ClientDataSet &) { dm.CDS_S_NINKUCalcFields(); };
    // A delete needs the same handler as a post, or the removed line would stay in the sums of its
    // heading.
    const ds::ClientDataSet::Handler sums = [&dm](ds::ClientDataSet &) { dm.CDS_S_NINKUAfterPost(); };
    n.afterPost = sums;
    n.afterDelete = sums;
    dropSortOnClose(n);
    // A man-day line must have a date.
    n.setLineRule(invoiceLines(dm, {u"MEISAI_DATE"_s, u"日付"_s},
                               {u"JOBAN"_s, u"GEBAN"_s, u"TANKA"_s, u"SU"_s, u"HAYADE_KIN"_s, u"KIHON_KIN"_s,
                                u"CHIKOKU_KIN"_s, u"ZANGYO_KIN"_s, u"SOTAI_KIN"_s}));
}

void setUpItemLines(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &b = dm.CDS_S_BETTO;
    // One handler serves SU, TANKA and G_TANKA, and it computes both the price and the cost
    // amount. KINGAKU and G_KINGAKU have no handler, so an amount set directly stands until one of
    // those three fields changes.
    const auto amounts = run(dm, &TDM_db_seikyu::CDS_S_BETTOSUChange);
    b.define({
        ds::text(u"SEIKYU_ID"_s, 10).key(),
        ds::text(u"S_BETTO_ID"_s, 10).key(),
        ds::text(u"S_LINK_ID"_s, 10),
        dateField(dm, "MEISAI_DATE"),
        ds::text(u"BETTO_ID"_s, 10)
            .getText([&dm](const ds::Field &f, bool) { return dm.CDS_S_BETTOBETTO_IDGetText(f); })
            .setText([&dm](ds::Field &f, const QString &t) { dm.CDS_S_BETTOBETTO_IDSetText(f, t); })
            .changed(run(dm, &TDM_db_seikyu::CDS_S_BETTOBETTO_IDChange)),
        ds::number(u"SU"_s).format(Price).edit(QStringLiteral("0.##")).changed(amounts),
        price("TANKA").changed(amounts),
        money("KINGAKU"),
        price("G_TANKA").changed(amounts),
        money("G_KINGAKU"),
        ds::text(u"KAZEI_KUBUN"_s, 20)
            .setText([&dm](ds::Field &f, const QString &t) { dm.CDS_S_BETTOKAZEI_KUBUNSetText(f, t); }),
    });
    wiring::lookupsAtOpen(b, {fromCopy("BETTO_CD", &D::CDS_T_BETTO, "BETTO_ID", 10),
                              fromCopy("BETTO_NAME", &D::CDS_T_BETTO, "BETTO_ID", 100)});
    b.onNewRecord = [&dm](ds::ClientDataSet &d) {
        lineDefaults(dm, d, "S_BETTO_ID", TDM_db_seikyu::SQLSP_S_BETTO_ID);
    };
    const ds::ClientDataSet::Handler sums = [&dm](ds::ClientDataSet &) { dm.CDS_S_BETTOAfterPost(); };
    b.afterPost = sums;
    b.afterDelete = sums;
    // For these lines the item is the required field, and the date is only one of the typed ones.
    b.setLineRule(invoiceLines(dm, {u"BETTO_ID"_s, u"資機材"_s},
                               {u"MEISAI_DATE"_s, u"SU"_s, u"TANKA"_s, u"G_TANKA"_s, u"KAZEI_KUBUN"_s}));
}

// The invoice list and search share their columns.
void setUpInvoiceList(ds::ClientDataSet &d)
{
    d.define({
        ds::dateTime(u"S_DATE"_s).format(QStringLiteral("m/d")),
        ds::dateTime(u"E_DATE"_s).format(QStringLiteral("m/d")),
        money("S_BE_NEBIKI"), money("S_SYOKEI"), money("S_TAX"), money("S_AF_NEBIKI"), money("S_GOKEI"),
        ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer),
        sumOf("SUM_S_GOKEI", "S_GOKEI"),
    });
    dropSortOnClose(d);
}

void setUpScratchSets(TDM_db_seikyu &dm)
{
    setUpInvoiceList(dm.CDS_Q_SEIKYU);
    setUpInvoiceList(dm.CDS_SEIKYU_SEARCH);
    setUpInvoiceList(dm.CDS_SEIKYU_PRINT);
    // CHOICE belongs to the print set alone, so it is defined apart from the columns shared with
    // the list and the search.
    dm.CDS_SEIKYU_PRINT.define({ds::internal(u"CHOICE"_s, ds::FieldType::String, 2)});
    const auto text = [](const char *name, int size) { return ds::internal(QString::fromLatin1(name), ds::FieldType::String, size); };
    dm.CDS_M_PRINT_TMP.define({
        ds::text(u"S_MIDASHI_ID"_s, 10),
        text("KYUJITSU_KUBUN", 20), text("WORK_KUBUN", 20), text("CAL_KUBUN", 20), text("TYUSHI_FLG", 8),
        text("BETTO_ID", 10), text("BETTO_CD", 10), text("BETTO_NAME", 100),
        ds::internal(u"SU"_s, ds::FieldType::Float),
        ds::internal(u"TANKA"_s, ds::FieldType::Float).format(Price),
        internalMoney("KINGAKU"),
        text("TANI", 20),
    });
    dropSortOnClose(dm.CDS_NINKU_TMP);
    dropSortOnClose(dm.CDS_BETTO_TMP);
}

}

// Gives the key of the invoice that new headings and lines belong to. It also works while the
// invoice is being inserted, because its key is set when the record is started. A closed set, or
// an empty one with no insert under way, gives an empty text.
QString openInvoiceKey(const TDM_db_seikyu &dm)
{
    const ds::ClientDataSet &s = dm.CDS_SEIKYU;
    if (!s.isActive() || (s.isEmpty() && s.state() != ds::DataSetState::Insert)) return QString();
    return F(s, "SEIKYU_ID").asString();
}

void setUpRecords(TDM_db_seikyu &dm)
{
    setUpInvoice(dm);
    setUpHeadings(dm);
    setUpManDayLines(dm);
    setUpItemLines(dm);
    setUpScratchSets(dm);
}

}

// ---------------------------------------------------------------------------
// Opening one invoice

void TDM_db_seikyu::SEIKYU_OPEN(const QString &SEIKYU_ID, const QString &mode)
{
    // The reads share one transaction (they write nothing), instead of one
    // each: a print run opens every invoice it prints.
    struct Reads {
        fb::Connection &db;
        // True only when this call starts the transaction. One that the caller had already begun
        // is used for the reads and left open.
        bool own;
        ~Reads()
        {
            // A destructor that lets an exception out ends the program, so a failed rollback is
            // swallowed here.
            try {
                if (own && db.inTransaction()) db.rollback();
            } catch (const fb::FbError &) {
            }
        }
    } reads{connection(), !connection().inTransaction()};
    // Started only after the guard exists and has noted the earlier state. If the start itself
    // fails, the guard finds no transaction and does nothing.
    if (reads.own) connection().startTransaction();
    // The order matters: opening the headings runs CDS_S_MIDASHIAfterPost, which reads and totals
    // the invoice, so CDS_SEIKYU must already hold the new record.
    for (ds::ClientDataSet *d : {&CDS_SEIKYU, &CDS_S_MIDASHI, &CDS_S_NINKU, &CDS_S_BETTO}) {
        d->close();
        d->setParam(QStringLiteral("SEIKYU_ID"), SEIKYU_ID);
        d->open();
    }
    // A new invoice goes through the same opening, so that the four sets are active, and then gets
    // its key and number from the new-record handler. There are no headings to refresh, hence the
    // early return.
    if (mode == QStringLiteral("新規")) {
        CDS_SEIKYU.append();
        return;
    }
    // Each heading posted once: the site's names come in and the totals are
    // computed afresh.
    ds::ClientDataSet &m = CDS_S_MIDASHI;
    m.disableControls();
    // Restores the controls on every way out, including an exception from a post: a stored heading
    // with an amount but no site is refused by CDS_S_MIDASHIBeforePost. Being declared after the
    // read guard, it is destroyed first, so SQLQ_GENBA is closed before the rollback.
    struct Resume {
        ds::ClientDataSet &m, &site;
        ~Resume()
        {
            m.enableControls();
            site.close();
        }
    } resume{m, SQLQ_GENBA};
    m.first();
    while (!m.eof()) {
        m.edit();
        // The set is closed and reopened for each heading, so that the new parameter takes effect.
        SQLQ_GENBA.close();
        SQLQ_GENBA.setParam(QStringLiteral("GENBA_ID"), m.fieldByName(QStringLiteral("GENBA_ID")).value());
        SQLQ_GENBA.open();
        for (const char *name : {"GENBA_CD", "GENBA_NAME", "GENBA_WORK"}) {
            const QString field = QString::fromLatin1(name);
            // A site that is not found empties the three texts. GENBA_ID itself is not set, so
            // CDS_S_MIDASHIGENBA_IDChange does not run and the heading keeps its stored BASYO_ID,
            // even if the site now has another destination.
            m.fieldByName(field).setValue(SQLQ_GENBA.isEmpty() ? QVariant() : SQLQ_GENBA.fieldByName(field).value());
        }
        m.post();
        m.next();
    }
    // Back to the first heading, whose scroll event also sets the line filter to match it.
    m.first();
}

// ---------------------------------------------------------------------------
// Text events

void TDM_db_seikyu::DATESetText(ds::Field &field, const QString &text)
{
    // The program's one date rule: an impossible date is refused with the
    // message and the field keeps its value; an empty text clears it.
    m_dm.DATE_SetText(field, text);
}

// Serves both JOBAN and GEBAN. Unlike a refused date, a refused time does not keep the old value:
// the field is cleared.
void TDM_db_seikyu::CDS_S_NINKUJOBANSetText(ds::Field &field, const QString &text)
{
    // Blanks count as "0"; a text that is no time is refused with the message.
    const std::optional<QTime> time = m_dm.typedTime(text);
    if (!time) {
        field.clear();
        return;
    }
    const QVariant day = field.dataSet().fieldByName(QStringLiteral("MEISAI_DATE")).value();
    // The time is stored together with the day of the line, so 8:30 on a line of 1 April becomes 1
    // April 8:30. Without a day it gets 30 December 1899, the zero day of Delphi date values,
    // which stands for a time alone.
    const QDate date = day.isNull() ? QDate(1899, 12, 30) : day.toDateTime().date();
    field.setValue(QDateTime(date, *time));
}

QString TDM_db_seikyu::GENBA_IDGetText(const ds::Field &field) const
{
    const QString key = field.asString();
    if (key.isEmpty()) return QString();
    // This only supplies the text to show, so a failed query gives an empty code instead of an
    // exception while the field is being displayed. The key in the field is not touched.
    try {
        fb::Query q(connection(), QStringLiteral("SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), key);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    } catch (const fb::FbError &) {
        return QString();
    }
}

namespace {

// Turns a key into its code through one of the lookup module's datasets, chosen by member pointer.
// A missing module or a closed copy gives an empty text, so a blank code does not prove that the
// field is null.
QString codeFromCopy(LookupCopy TDM_db_lookup::*copy, const char *keyField, const ds::Field &field,
                     const char *codeField)
{
    const QString key = field.asString();
    if (key.isEmpty() || !DM_db_lookup) return QString();
    const ds::ClientDataSet &c = DM_db_lookup->*copy;
    if (!c.isActive()) return QString();
    return c.lookup(QString::fromLatin1(keyField), key, QString::fromLatin1(codeField)).toString();
}

}

QString TDM_db_seikyu::CDS_S_BETTOBETTO_IDGetText(const ds::Field &field) const
{
    return codeFromCopy(&TDM_db_lookup::CDS_T_BETTO, "BETTO_ID", field, "BETTO_CD");
}

QString TDM_db_seikyu::BASYO_IDGetText(const ds::Field &field) const
{
    return codeFromCopy(&TDM_db_lookup::CDS_T_BASYO, "BASYO_ID", field, "BASYO_CD");
}

// Finds the key for a typed code. The list is opened with the text, and if its current row has
// exactly that code, the key is returned without asking. Otherwise the user chooses. No value
// comes back when no picker is installed, and what choose returns is passed on unchanged.
std::optional<QString> TDM_db_seikyu::pickCode(const std::function<std::unique_ptr<CodePicker>()> &factory,
                                               const QString &text)
{
    if (!factory) return std::nullopt;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<CodePicker> picker;
    // Override cursors are stacked, so each one set needs one restore. Without this catch, a
    // failure while the list is built or opened would leave the wait cursor on for the whole
    // application.
    try {
        picker = factory();
        picker->listOpen(text);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    const bool exact = picker->currentCode() == text;
    // Restored before choose, so that the user does not pick from the list under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (exact) return picker->currentKey();
    return picker->choose(text);
}

namespace {

// A typed code taken, cleared when empty, or as the line was when the list
// was left (a heading keeps its code and the name shown with it).
void enterCode(ds::Field &field, const QString &typed,
               const std::function<std::optional<QString>(const QString &code)> &pick)
{
    const QString code = typed.trimmed();
    // An entry of blanks alone counts as empty and clears the field without opening a picker.
    if (code.isEmpty()) {
        field.clear();
        return;
    }
    const std::optional<QString> key = pick(code);
    // An empty key is treated like no choice. The line rule then tells the two callers apart: item
    // lines have one and go to CodeField, while setUpHeadings sets none, so a heading's field is
    // simply not written.
    if (key && !key->isEmpty()) field.setValue(*key);
    else if (field.dataSet().lineRule()) CodeField::leftWithoutChoice(field);
}

}

void TDM_db_seikyu::GENBA_IDSetText(ds::Field &field, const QString &text)
{
    // A key that is found runs CDS_S_MIDASHIGENBA_IDChange when set, and that brings in the site's
    // code, name, work and destination.
    enterCode(field, text, [this](const QString &code) { return pickCode(sitePicker, code); });
}

void TDM_db_seikyu::CDS_S_BETTOBETTO_IDSetText(ds::Field &field, const QString &text)
{
    // Setting the key runs CDS_S_BETTOBETTO_IDChange, which replaces the prices and the tax class
    // of the line with those of the item.
    enterCode(field, text, [this](const QString &code) { return pickCode(bettoPicker, code); });
}

void TDM_db_seikyu::CDS_S_BETTOKAZEI_KUBUNSetText(ds::Field &field, const QString &text)
{
    // The field holds either the exempt mark or null. CDS_S_BETTOAfterPost compares with the same
    // constant, so another text would look like a mark but be summed as taxable.
    if (text == seikyu::TaxExempt) field.setValue(text);
    else field.clear();
}

// ---------------------------------------------------------------------------
// Headings on screen

void TDM_db_seikyu::CDS_S_MIDASHIBeforeScroll()
{
    if (!CDS_S_NINKU.isActive() || !CDS_S_BETTO.isActive()) return;
    // The post must happen before the move: its handler sums the rows visible now and writes them
    // into the heading current now. Posted later, the line's amounts would land in the wrong
    // heading.
    for (ds::ClientDataSet *d : {&CDS_S_NINKU, &CDS_S_BETTO})
        if (d->isEditing()) d->post();
}

void TDM_db_seikyu::CDS_S_MIDASHIAfterScroll()
{
    if (!CDS_S_NINKU.isActive() || !CDS_S_BETTO.isActive()) return;
    const ds::ClientDataSet &m = CDS_S_MIDASHI;
    // A heading being inserted counts, so its new lines show up at once through the link number it
    // was given on creation.
    const bool onHeading = !m.isEmpty() || m.state() == ds::DataSetState::Insert;
    const QString link = onHeading ? m.fieldByName(QStringLiteral("S_LINK_ID")).asString() : QString();
    for (ds::ClientDataSet *d : {&CDS_S_NINKU, &CDS_S_BETTO}) {
        // The link is captured by value because the filter is still called after this method has
        // returned. An empty link matches no row: with no heading, no lines are shown, not even
        // those without a link.
        d->setFilter([link](ds::ClientDataSet &lines) {
            const ds::Field &f = lines.fieldByName(QStringLiteral("S_LINK_ID"));
            return !link.isEmpty() && !f.isNull() && f.asString() == link;
        });
        d->setFiltered(true);
    }
}
