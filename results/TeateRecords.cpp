// Allowances and extra items of the results: the per-job allowances of the
// placement rows (CDS_KANSEI_TEATE), the per-day allowances of the guards'
// days (CDS_KANSEI_TEATE_HI) with their sums (CDS_TEATE_HI_TMP), and the
// items billed with the control records (CDS_KANSEI_BETTO).
#include "MeisaiFields.h"

#include "core/ClientRecords.h"
#include "core/CodeTables.h"
#include "core/Messages.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/AllowanceLines.h"
#include "core/dataset/LineOwner.h"
#include "core/dataset/LineRule.h"
#include "core/dataset/FixedPoint.h"
#include "core/fb/FbQuery.h"
#include "masters/CodeTableFields.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Returns a writable field even for a const dataset, so a const parameter in this file does not
// promise that the record stays unchanged.
ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }
QVariant V(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)).value(); }

// Null becomes an invalid date, and the time of day is dropped so that days can be compared
// directly.
QDate dayOf(const QVariant &v) { return v.isNull() ? QDate() : v.toDateTime().date(); }
// The form in which the sum table stores its days; a locate there has to use the same form to
// match.
QDateTime midnight(const QDate &day) { return QDateTime(day, QTime(0, 0)); }

// The current placement row, when there is one.
bool hasCurrentRow(const ds::ClientDataSet &m) { return m.isActive() && !m.isEmpty(); }

// Raises a flag while it lives and restores it afterwards.
struct FlagRaised {
    bool &flag;
    bool was;
    // Keeps the former value instead of assuming false, so a nested guard ending inside an outer
    // one leaves the flag raised. The flag must outlive the guard.
    explicit FlagRaised(bool &f) : flag(f), was(f) { flag = true; }
    ~FlagRaised() { flag = was; }
};

// Sum of a float column over the rows (deleted ones aside) that match, as
// four-decimal fixed point.
qint64 sumWhere(const ds::ClientDataSet &d, const char *column,
                const std::function<bool(const QVector<QVariant> &)> &match)
{
    // Walks the stored rows without moving the cursor, so it can run in the middle of an event. A
    // null amount counts as zero and a closed dataset sums to zero; 1.5 is held as 15000.
    if (!d.isActive()) return 0;
    const ds::Field &value = F(d, column);
    ds::fixed::Sum sum;
    for (const ds::ClientDataSet::Row &r : d.rows())
        if (r.state != ds::RowState::Deleted && match(r.cur)) sum += jisseki::orZero(jisseki::fixed(d.valueIn(r.cur, value)));
    return sum.value();
}

// True when a row (deleted ones aside) matches.
bool anyRow(const ds::ClientDataSet &d, const std::function<bool(const QVector<QVariant> &)> &match)
{
    if (!d.isActive()) return false;
    for (const ds::ClientDataSet::Row &r : d.rows())
        if (r.state != ds::RowState::Deleted && match(r.cur)) return true;
    return false;
}

// Matches the rows of one guard on one day.
std::function<bool(const QVector<QVariant> &)> guardDay(const ds::ClientDataSet &d, const QString &SYAIN_ID,
                                                      const QDate &day)
{
    // The matcher keeps references to the dataset and its two fields, so it must not outlive them.
    // Guard and day are copied into it.
    const ds::Field &guard = F(d, "SYAIN_ID"), &date = F(d, "MEISAI_DATE");
    return [&d, &guard, &date, SYAIN_ID, day](const QVector<QVariant> &row) {
        return d.valueIn(row, guard).toString() == SYAIN_ID && dayOf(d.valueIn(row, date)) == day;
    };
}

void refuse(const QString &text)
{
    // The message comes before the exception, which stops the operation under way. Callers rely on
    // this function not returning: code after it takes the checked value as present.
    messages::showMessage(messages::Kind::Warning, text);
    throw ds::Abort();
}

wiring::LookupDeclaration name(const char *field, wiring::CopyMember copy, const char *key)
{
    // Key and result keep their names on both sides, so this works only where the line and the
    // lookup table call the field the same.
    return {.name = field, .copy = copy, .keyFields = key, .lookupKeyFields = key, .resultField = field, .size = 100};
}

}

namespace jisseki {

namespace {

// The allowance line's rule, named and shown with its placement row, as the
// range check does.
void allowanceLines(TDM_db_jisseki &dm, ds::ClientDataSet &d, const QString &line, const QStringList &typed = {})
{
    // The amount counts as typed input on both kinds of allowance; the per-day list adds its date.
    // A refused line is named and brought into view through the data module.
    d.setLineRule(allowances::lineRule(
        {.line = line, .typed = QStringList{u"KINGAKU"_s} + typed,
         .name = [&dm](const ds::ClientDataSet &set, int index) { return dm.rowName({&set, index}); },
         .show = [&dm](ds::ClientDataSet &set, int index) { dm.SHOW_REFUSED_ROW({&set, index}); }}));
}

// The placement row current in the entry window: the row the allowance
// grids and the allowance window show.
QVariantList placementValues(const TDM_db_jisseki &dm, std::initializer_list<const char *> names)
{
    const ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    QVariantList out;
    // An empty list tells the caller that there is no placement row. Otherwise the values come in
    // the order of the names asked for.
    if (!hasCurrentRow(m)) return out;
    for (const char *n : names) out << V(m, n);
    return out;
}

}

void setUpAllowances(TDM_db_jisseki &dm)
{
    using D = TDM_db_lookup;
    // Shown with thousands separators but edited without them, so 12000 reads 12,000 in the grid
    // and 12000 in the editor.
    const auto amount = [](const char *n, const char *format) {
        return ds::number(QString::fromLatin1(n)).format(QString::fromLatin1(format)).edit(QStringLiteral("0.##"));
    };
    // Typed text goes through the shared date conversion instead of the field's own.
    const auto date = [&dm](const char *n, const char *format) {
        return ds::dateTime(QString::fromLatin1(n)).format(QString::fromLatin1(format))
            .setText([&dm](ds::Field &f, const QString &t) { dm.dm().DATE_SetText(f, t); });
    };

    ds::ClientDataSet &t = dm.CDS_KANSEI_TEATE;
    t.define({
        ds::text(u"KANSEI_ID"_s, 10).key(), ds::text(u"MEISAI_ID"_s, 10).key(), ds::text(u"TEATE1_ID"_s, 10).key(),
        date("MEISAI_DATE", "yyyy/mm/dd"),
        ds::text(u"SYAIN_ID"_s, 10), ds::text(u"CUST_ID"_s, 10), ds::text(u"BASYO_ID"_s, 10),
        ds::text(u"GENBA_ID"_s, 10), ds::text(u"C_SYOZOKU_ID"_s, 10), ds::text(u"SYOZOKU_ID"_s, 10),
        ds::text(u"G_SYOZOKU_ID"_s, 10), ds::text(u"TEATE_ID"_s, 10),
        amount("KINGAKU", ",0.##"),
        ds::text(u"K_SUMI_FLG"_s, 4),
    });
    // Only allowance types of the per-job kind are offered here; the per-day list below takes the
    // other kind.
    CodeField::install(t, u"TEATE_ID"_s, codefields::codeTable(u"T_TEATE"_s, codes::words::PerJob));
    wiring::lookupsAtOpen(t, {name("TEATE_NAME", &D::CDS_T_TEATE, "TEATE_ID")});
    // The handlers work in pairs: the edit and delete handlers note the placement row a line
    // belonged to, and those after the post and the delete bring that row's sum up to date.
    t.afterEdit = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATEAfterEdit(); };
    t.beforePost = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATEBeforePost(); };
    t.afterPost = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATEAfterPost(); };
    t.beforeDelete = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATEBeforeDelete(); };
    t.afterDelete = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATEAfterDelete(); };
    allowanceLines(dm, t, u"業務別手当"_s);
    // A per-job allowance belongs to its placement row, a per-day one to the
    // guard and day, from the row shown when the line was made.
    t.setLineOwner({.fields = {u"KANSEI_ID"_s, u"MEISAI_ID"_s},
                    .copied = {u"MEISAI_DATE"_s, u"SYAIN_ID"_s, u"CUST_ID"_s, u"BASYO_ID"_s, u"GENBA_ID"_s,
                               u"C_SYOZOKU_ID"_s, u"SYOZOKU_ID"_s, u"G_SYOZOKU_ID"_s},
                    .caption = u"配置"_s,
                    .of = [&dm](const ds::ClientDataSet &) {
                        // The order must be that of the declaration above, the two owner fields
                        // first and then the eight copied ones, because the values carry no names.
                        return placementValues(dm, {"KANSEI_ID", "MEISAI_ID", "MEISAI_DATE", "SYAIN_ID", "CUST_ID",
                                                    "BASYO_ID", "GENBA_ID", "C_SYOZOKU_ID", "SYOZOKU_ID",
                                                    "G_SYOZOKU_ID"});
                    }});

    ds::ClientDataSet &h = dm.CDS_KANSEI_TEATE_HI;
    h.define({
        ds::text(u"TEATE2_ID"_s, 10).key(),
        date("MEISAI_DATE", "yyyy/mm/dd"),
        ds::text(u"SYAIN_ID"_s, 10), ds::text(u"SYOZOKU_ID"_s, 10), ds::text(u"TEATE_ID"_s, 10),
        amount("KINGAKU", ",0.##"),
        ds::text(u"K_SUMI_FLG"_s, 4),
    });
    CodeField::install(h, u"TEATE_ID"_s, codefields::codeTable(u"T_TEATE"_s, codes::words::PerDay));
    wiring::lookupsAtOpen(h, {name("TEATE_NAME", &D::CDS_T_TEATE, "TEATE_ID")});
    h.afterEdit = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATE_HIAfterEdit(); };
    h.beforePost = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATE_HIBeforePost(); };
    h.afterPost = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATE_HIAfterPost(); };
    h.beforeDelete = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATE_HIBeforeDelete(); };
    h.afterDelete = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_TEATE_HIAfterDelete(); };
    allowanceLines(dm, h, u"日別手当"_s, {u"MEISAI_DATE"_s});
    // Its day is the row's while the list shows one row's lines; else typed.
    h.setLineOwner({.fields = {u"SYAIN_ID"_s, u"MEISAI_DATE"_s}, .copied = {u"SYOZOKU_ID"_s},
                    .caption = u"隊員・日付"_s,
                    .of = [&dm](const ds::ClientDataSet &line) {
                        QVariantList v = placementValues(dm, {"SYAIN_ID", "MEISAI_DATE", "SYOZOKU_ID"});
                        // With the list unfiltered the lines of many days are visible, so the
                        // current row's day would be a guess. It is blanked, and the post is
                        // refused until a date is typed.
                        if (!v.isEmpty() && !line.isFiltered()) v[1] = QVariant();
                        return v;
                    }});

    // One row per guard and day, filled as a whole by MAKE_CDS_TEATE_HI_TMP and kept up to date
    // line by line by updateDaySum.
    dm.CDS_TEATE_HI_TMP.define({ds::text(u"SYAIN_ID"_s, 10), ds::dateTime(u"MEISAI_DATE"_s),
                                amount("KINGAKU", ",0.##")});

    ds::ClientDataSet &b = dm.CDS_KANSEI_BETTO;
    b.define({
        ds::text(u"KANSEI_ID"_s, 10).key(), ds::text(u"BETTO1_ID"_s, 10).key(),
        date("KANSEI_DATE", "m/d"),
        ds::text(u"CUST_ID"_s, 10), ds::text(u"BASYO_ID"_s, 10), ds::text(u"GENBA_ID"_s, 10),
        ds::text(u"CUST_SYOZOKU_ID"_s, 10), ds::text(u"G_SYOZOKU_ID"_s, 10), ds::text(u"BETTO_ID"_s, 10),
        ds::number(u"SU"_s).edit(QStringLiteral("0.####")),
        amount("TANKA", ",0.##"), amount("KINGAKU", ",0"),
        amount("G_TANKA", ",0.##"), amount("G_KINGAKU", ",0"),
        ds::text(u"S_SUMI_FLG"_s, 4), ds::text(u"BIKOU"_s, 200),
    });
    CodeField::install(b, u"BETTO_ID"_s, codefields::codeTable(u"T_BETTO"_s));
    wiring::lookupsAtOpen(b, {name("BETTO_NAME", &D::CDS_T_BETTO, "BETTO_ID")});
    // Choosing an item fills its two unit prices, and those fields carry the recalculation handler
    // set below, so the amounts follow without a call of their own.
    F(b, "BETTO_ID").setOnChange([&dm](ds::Field &) { dm.CDS_KANSEI_BETTOBETTO_IDChange(); });
    for (const char *n : {"SU", "TANKA", "G_TANKA"})
        F(b, n).setOnChange([&dm](ds::Field &) { dm.CDS_KANSEI_BETTOKINGAKUCalc(); });
    b.beforePost = [&dm](ds::ClientDataSet &) { dm.CDS_KANSEI_BETTOBeforePost(); };
    b.setLineRule({.line = u"資機材"_s, .required = {{u"BETTO_ID"_s, u"資機材"_s}},
                   .typed = {u"KANSEI_DATE"_s, u"SU"_s, u"TANKA"_s, u"G_TANKA"_s, u"BIKOU"_s},
                   .name = [&dm](const ds::ClientDataSet &d, int index) { return dm.rowName({&d, index}); },
                   .show = [&dm](ds::ClientDataSet &d, int index) { dm.SHOW_REFUSED_ROW({&d, index}); }});
}

}

const QString TDM_db_jisseki::SQLSP_BETTO1_ID = QStringLiteral("STR_GET_BETTO1_ID");
const QString TDM_db_jisseki::SQLSP_TEATE1_ID = QStringLiteral("STR_GET_TEATE1_ID");
const QString TDM_db_jisseki::SQLSP_TEATE2_ID = QStringLiteral("STR_GET_TEATE2_ID");

QString TDM_db_jisseki::newKey(const QString &procedure)
{
    return m_dm.NEW_KEY(procedure);
}

void TDM_db_jisseki::ExecSQL(ds::ClientDataSet &command)
{
    fb::Query q(connection(), command.commandText());
    // The names found in the statement drive the binding, so a parameter set on the command but
    // not used in its text is not sent.
    for (const QString &n : q.paramNames()) q.bind(n, command.paramByName(n).value);
    q.exec();
}

QString TDM_db_jisseki::noAllowanceText() { return allowances::noAllowanceText(); }
QString TDM_db_jisseki::noDateText() { return u"日付を入力してください。"_s; }
QString TDM_db_jisseki::itemDayText() { return u"資機材：　日付が正しくありません。"_s; }
QString TDM_db_jisseki::itemLockedText() { return u"資機材：　その日のデータはロックされています。"_s; }

// ---------------------------------------------------------------------------
// Filters

void TDM_db_jisseki::JISSEKI_SUB_TEATE_FILTER_ON()
{
    if (!CDS_KANSEI_TEATE.isActive() && !CDS_KANSEI_TEATE_HI.isActive()) return;
    const ds::ClientDataSet &m = CDS_KANSEI_MEISAI;
    const bool row = hasCurrentRow(m);
    const QString MEISAI_ID = row ? V(m, "MEISAI_ID").toString() : QString();
    const QString SYAIN_ID = row ? V(m, "SYAIN_ID").toString() : QString();
    const QDate day = row ? dayOf(V(m, "MEISAI_DATE")) : QDate();
    // Guard and day belong to the key beside the row id, because an edit can change them while the
    // id stays. A row M1 of guard G1 gives for example M1|G1|2024-04-01.
    const QString following = u"%1|%2|%3"_s.arg(MEISAI_ID, SYAIN_ID, day.toString(Qt::ISODate));
    bool same = following == m_teateFilterRow;
    // An unchanged row is not enough to skip the work: a list whose filter was switched off in the
    // meantime has to be filtered again. Closed lists do not count.
    for (const ds::ClientDataSet *d : {&CDS_KANSEI_TEATE, &CDS_KANSEI_TEATE_HI})
        same = same && (!d->isActive() || d->isFiltered());
    if (same) return;
    m_teateFilterRow = following;
    // Without a placement row nothing matches.
    if (CDS_KANSEI_TEATE.isActive()) {
        // The id is captured by value, so the filter does not follow the placement cursor; this
        // method has to be called again when the row changes.
        CDS_KANSEI_TEATE.setFilter([MEISAI_ID, row](ds::ClientDataSet &d) {
            return row && V(d, "MEISAI_ID").toString() == MEISAI_ID;
        });
        CDS_KANSEI_TEATE.setFiltered(true);
    }
    if (CDS_KANSEI_TEATE_HI.isActive()) {
        // Per-day lines are matched by guard and day and not by placement row, so two placements
        // of one guard on the same day show the same lines.
        CDS_KANSEI_TEATE_HI.setFilter([SYAIN_ID, day, row](ds::ClientDataSet &d) {
            return row && V(d, "SYAIN_ID").toString() == SYAIN_ID && dayOf(V(d, "MEISAI_DATE")) == day;
        });
        CDS_KANSEI_TEATE_HI.setFiltered(true);
    }
}

bool TDM_db_jisseki::ALLOWANCE_LINE_ENTERING() const
{
    // Any state other than browsing counts, so a line being inserted is covered as well as one
    // being edited.
    const auto entering = [](const ds::ClientDataSet &d) { return d.isActive() && d.state() != ds::DataSetState::Browse; };
    return entering(CDS_KANSEI_TEATE) || entering(CDS_KANSEI_TEATE_HI);
}

void TDM_db_jisseki::JISSEKI_SUB_TEATE_FILTER_OFF()
{
    // Also on closed datasets, so the next opening shows every row.
    m_teateFilterRow.clear();
    for (ds::ClientDataSet *d : {&CDS_KANSEI_TEATE, &CDS_KANSEI_TEATE_HI}) {
        d->setFiltered(false);
        d->setFilter(nullptr);
    }
}

// ---------------------------------------------------------------------------
// Per-job allowances

void TDM_db_jisseki::CDS_KANSEI_TEATEAfterEdit()
{
    // The owner before the edit; if the post gives the line to another placement row, the sum of
    // this one has to shrink.
    m_teateWas = V(CDS_KANSEI_TEATE, "MEISAI_ID").toString();
}

void TDM_db_jisseki::CDS_KANSEI_TEATEBeforePost()
{
    ds::ClientDataSet &t = CDS_KANSEI_TEATE;
    // A new line has no former owner. Clearing removes what an edit that was never posted may have
    // left behind.
    if (t.state() == ds::DataSetState::Insert) m_teateWas.clear();
    if (F(t, "TEATE_ID").isNull()) refuse(noAllowanceText());
    // Its placement row came with it when it was made (setUpAllowances).
    m_teatePosted = V(t, "MEISAI_ID").toString();
    // Drawn after the checks, so a refused line uses up no key, and only when empty, so an edited
    // line keeps its own.
    if (F(t, "TEATE1_ID").isNull()) F(t, "TEATE1_ID").setValue(newKey(SQLSP_TEATE1_ID));
}

void TDM_db_jisseki::CDS_KANSEI_TEATEAfterPost()
{
    // While this flag is up, the sums of the placement rows are not rewritten line by line.
    if (IKKATSU_CLEAR_FLG) return;
    // The line posted: the current one may be another after the post (a filter).
    const QString now = std::exchange(m_teatePosted, QString());
    // A row moved to another placement row leaves the former one's sum too.
    if (!m_teateWas.isEmpty() && m_teateWas != now) updateTeateKin(m_teateWas);
    // If a line of 500 moves from M1 to M2, M1 has just been summed without it and M2 is now
    // summed with it.
    updateTeateKin(now);
    m_teateWas.clear();
}

void TDM_db_jisseki::CDS_KANSEI_TEATEBeforeDelete()
{
    // Noted now because after the delete the current line, if there is one, is a different one.
    m_teateWas = V(CDS_KANSEI_TEATE, "MEISAI_ID").toString();
}

void TDM_db_jisseki::CDS_KANSEI_TEATEAfterDelete()
{
    if (!IKKATSU_CLEAR_FLG) updateTeateKin(m_teateWas);
    m_teateWas.clear();
}

void TDM_db_jisseki::updateTeateKin(const QString &MEISAI_ID)
{
    ds::ClientDataSet &m = CDS_KANSEI_MEISAI;
    if (MEISAI_ID.isEmpty() || !hasCurrentRow(m)) return;
    const ds::ClientDataSet &t = CDS_KANSEI_TEATE;
    const ds::Field &owner = F(t, "MEISAI_ID");
    // The sum is taken over the lines afresh instead of adding a difference, so it comes out right
    // however the line changed. A zero sum turns into null.
    const jisseki::Fixed sum = jisseki::nullIfZero(sumWhere(t, "KINGAKU", [&](const QVector<QVariant> &row) {
        return t.valueIn(row, owner).toString() == MEISAI_ID;
    }));
    ds::Field &kin = F(m, "TEATE_KIN");
    const auto write = [&] {
        const bool editing = m.state() != ds::DataSetState::Browse;
        if (editing) {
            // The row being entered keeps its edit; it is posted with it.
            jisseki::writeIfDiffers(kin, sum);
            return;
        }
        // Null and zero count as equal here, so a row without allowances is not edited and posted
        // just to swap one for the other.
        if (jisseki::orZero(jisseki::valueOf(kin)) == jisseki::orZero(sum)) return;
        m.edit();
        jisseki::writeIfDiffers(kin, sum);
        m.post();
    };
    if (V(m, "MEISAI_ID").toString() == MEISAI_ID) {
        write();
        return;
    }
    // Another placement row: visited without its checks and the
    // allowance lists' refiltering, then back to the current one.
    if (m.state() != ds::DataSetState::Browse) m.post();
    // The way back is kept as an id and not as a position, since the filter may be dropped and set
    // again in between.
    const QString back = V(m, "MEISAI_ID").toString();
    const ds::ControlsFrozen held(m);
    const FlagRaised raised(REFRESH_FLG);
    // The row may be one the guard filter hides: its total is kept all the same.
    const bool filtered = m.isFiltered();
    bool found = m.locate(u"MEISAI_ID"_s, MEISAI_ID);
    if (!found && filtered) {
        m.setFiltered(false);
        found = m.locate(u"MEISAI_ID"_s, MEISAI_ID);
    }
    if (found) write();
    // Set again before returning, so that the last locate runs on the rows the user sees.
    if (filtered && !m.isFiltered()) m.setFiltered(true);
    m.locate(u"MEISAI_ID"_s, back);
}

// ---------------------------------------------------------------------------
// Per-day allowances

void TDM_db_jisseki::CDS_KANSEI_TEATE_HIAfterEdit()
{
    // Guard and day together own a per-day line, so both are kept in case the edit changes either.
    m_teateHiGuardWas = V(CDS_KANSEI_TEATE_HI, "SYAIN_ID").toString();
    m_teateHiDayWas = dayOf(V(CDS_KANSEI_TEATE_HI, "MEISAI_DATE"));
}

void TDM_db_jisseki::CDS_KANSEI_TEATE_HIBeforePost()
{
    ds::ClientDataSet &h = CDS_KANSEI_TEATE_HI;
    if (h.state() == ds::DataSetState::Insert) {
        m_teateHiGuardWas.clear();
        m_teateHiDayWas = QDate();
    }
    if (F(h, "TEATE_ID").isNull()) refuse(noAllowanceText());
    // Its guard and day came with it when it was made (setUpAllowances).
    if (F(h, "MEISAI_DATE").isNull()) refuse(noDateText());
    // Taken before the post, since afterwards the line may have dropped out of the filter and
    // another one be current.
    m_teateHiPosted = {V(h, "SYAIN_ID").toString(), dayOf(V(h, "MEISAI_DATE"))};
    if (F(h, "TEATE2_ID").isNull()) F(h, "TEATE2_ID").setValue(newKey(SQLSP_TEATE2_ID));
}

void TDM_db_jisseki::CDS_KANSEI_TEATE_HIAfterPost()
{
    // All three are emptied before the flags are tested, so a post that skips the sums leaves
    // nothing behind for the next line.
    const auto [guard, day] = std::exchange(m_teateHiPosted, {});
    const QString guardWas = std::exchange(m_teateHiGuardWas, QString());
    const QDate dayWas = std::exchange(m_teateHiDayWas, QDate());
    if (IKKATSU_FLG || IKKATSU_CLEAR_FLG) return;
    // A line moved from the 1st to the 2nd changes two sums: the 1st is recalculated here and the
    // 2nd below. An unchanged owner needs only the second call.
    if (!guardWas.isEmpty() && dayWas.isValid() && (guardWas != guard || dayWas != day)) updateDaySum(guardWas, dayWas);
    updateDaySum(guard, day);
}

void TDM_db_jisseki::CDS_KANSEI_TEATE_HIBeforeDelete()
{
    // The same guard and day are needed as for an edit, so that the sum can be renewed once the
    // line is gone.
    CDS_KANSEI_TEATE_HIAfterEdit();
}

void TDM_db_jisseki::CDS_KANSEI_TEATE_HIAfterDelete()
{
    const QString guard = std::exchange(m_teateHiGuardWas, QString());
    const QDate day = std::exchange(m_teateHiDayWas, QDate());
    if (IKKATSU_FLG || IKKATSU_CLEAR_FLG) return;
    updateDaySum(guard, day);
}

void TDM_db_jisseki::updateDaySum(const QString &SYAIN_ID, const QDate &day)
{
    // Without a guard or a valid day there is no group to sum, as after an insert that never had a
    // former owner.
    if (SYAIN_ID.isEmpty() || !day.isValid()) return;
    const qint64 sum = sumWhere(CDS_KANSEI_TEATE_HI, "KINGAKU", guardDay(CDS_KANSEI_TEATE_HI, SYAIN_ID, day));
    ds::ClientDataSet &tmp = CDS_TEATE_HI_TMP;
    if (!tmp.isActive()) tmp.open();
    const QVariantList key{SYAIN_ID, midnight(day)};
    if (tmp.locate(u"SYAIN_ID;MEISAI_DATE"_s, key)) {
        // When the existing sum of a day falls to zero, its row is removed instead of being kept
        // with a 0.
        if (sum == 0) {
            tmp.deleteRecord();
        } else {
            tmp.edit();
            F(tmp, "KINGAKU").setValue(jisseki::variant(sum));
            tmp.post();
        }
    } else {
        tmp.append();
        F(tmp, "SYAIN_ID").setValue(SYAIN_ID);
        F(tmp, "MEISAI_DATE").setValue(midnight(day));
        F(tmp, "KINGAKU").setValue(jisseki::variant(sum));
        tmp.post();
    }
    // Comes last: the placement rows are posted again there and have to find the new sum in place.
    REFRESH_LOOKUP_CDS_KANSEI_MEISAI_ALL_RECORD(SYAIN_ID, day);
}

void TDM_db_jisseki::MAKE_CDS_TEATE_HI_TMP()
{
    ds::ClientDataSet &tmp = CDS_TEATE_HI_TMP;
    ds::ClientDataSet &h = CDS_KANSEI_TEATE_HI;
    // Opened anew before the rows are appended; otherwise earlier sums would stand beside the new
    // ones.
    tmp.close();
    tmp.open();
    if (!h.isActive()) return;
    const ds::ControlsFrozen heldTmp(tmp);
    const ds::ControlsFrozen heldList(h);
    // The filter is not put back here. JISSEKI_SUB_TEATE_FILTER_ON notices that it is off and sets
    // it again at its next call.
    h.setFiltered(false);
    // A hash has no order of its own, so the groups are listed in the order in which they first
    // appear.
    QList<QPair<QString, QDate>> order;
    QHash<QString, ds::fixed::Sum> sums;
    const ds::Field &guard = F(h, "SYAIN_ID"), &date = F(h, "MEISAI_DATE"), &kin = F(h, "KINGAKU");
    for (const ds::ClientDataSet::Row &r : h.rows()) {
        if (r.state == ds::RowState::Deleted) continue;
        const QString g = h.valueIn(r.cur, guard).toString();
        const QDate d = dayOf(h.valueIn(r.cur, date));
        // The control character keeps guard and date apart within the key. The loop below builds
        // the key again and must do it in exactly the same way.
        const QString k = g + QChar(0x1f) + d.toString(Qt::ISODate);
        // Has to be asked before the next line, where the index operator creates the missing
        // entry.
        if (!sums.contains(k)) order << qMakePair(g, d);
        sums[k] += jisseki::orZero(jisseki::fixed(h.valueIn(r.cur, kin)));
    }
    for (const auto &[g, d] : order) {
        tmp.append();
        F(tmp, "SYAIN_ID").setValue(g);
        // Lines without a date form a group of their own, written back with a null day.
        F(tmp, "MEISAI_DATE").setValue(d.isValid() ? QVariant(midnight(d)) : QVariant());
        F(tmp, "KINGAKU").setValue(jisseki::variant(sums.value(g + QChar(0x1f) + d.toString(Qt::ISODate)).value()));
        tmp.post();
    }
    tmp.first();
}

void TDM_db_jisseki::REFRESH_LOOKUP_CDS_KANSEI_MEISAI_ALL_RECORD()
{
    const ds::ClientDataSet &tmp = CDS_TEATE_HI_TMP;
    // This overload takes guard and day from the current row of the sum table, so it depends on
    // where that cursor stands.
    if (!tmp.isActive() || tmp.isEmpty()) return;
    REFRESH_LOOKUP_CDS_KANSEI_MEISAI_ALL_RECORD(V(tmp, "SYAIN_ID").toString(), dayOf(V(tmp, "MEISAI_DATE")));
}

void TDM_db_jisseki::REFRESH_LOOKUP_CDS_KANSEI_MEISAI_ALL_RECORD(const QString &SYAIN_ID, const QDate &day)
{
    ds::ClientDataSet &m = CDS_KANSEI_MEISAI;
    // A row being entered shows the sum by itself and is posted with its
    // edit; the rows are gone over only between edits.
    if (!hasCurrentRow(m) || m.state() != ds::DataSetState::Browse) return;
    // The window asked first wins, so with both allowance panels visible the scroll position of
    // genbaEntry is the one kept. Without a visible panel no position is saved.
    ResultEntryWindow *window = genbaEntry && genbaEntry->teatePanelVisible() ? genbaEntry
                              : syainEntry && syainEntry->teatePanelVisible() ? syainEntry
                                                                              : nullptr;
    if (window) window->A_SV_TOPROW();
    {
        // The block ends before the scroll position is restored, so by then the flag is back and
        // the controls are released.
        const FlagRaised raised(REFRESH_FLG);
        const QString back = V(m, "MEISAI_ID").toString();
        const ds::ControlsFrozen held(m);
        // The rows of the guard's day, whatever the window's own filter (a
        // guard chosen) shows; that filter is kept.
        const bool windowFiltered = m.isFiltered();
        m.setFiltered(false);
        for (m.first(); !m.eof(); m.next()) {
            if (V(m, "SYAIN_ID").toString() != SYAIN_ID || dayOf(V(m, "MEISAI_DATE")) != day) continue;
            // No field is assigned between the two calls. They only take the row through the
            // dataset's edit and post handling, with REFRESH_FLG raised.
            m.edit();
            m.post();
        }
        // Set back before the locate, so that the former row is looked for among the rows the
        // window shows.
        m.setFiltered(windowFiltered);
        m.locate(u"MEISAI_ID"_s, back);
    }
    if (window) window->A_LOCATE_TOPROW();
}

// ---------------------------------------------------------------------------
// Standing allowances

void TDM_db_jisseki::JISSEKI_SUB_TEATE_READ()
{
    const ds::ClientDataSet &m = CDS_KANSEI_MEISAI;
    ds::ClientDataSet &job = CDS_KANSEI_TEATE, &perDay = CDS_KANSEI_TEATE_HI;
    if (!hasCurrentRow(m) || (!job.isActive() && !perDay.isActive())) return;
    // Copied out at the start, because posting the lines below runs handlers that edit placement
    // rows and move their cursor.
    const QString MEISAI_ID = V(m, "MEISAI_ID").toString();
    const QString SYAIN_ID = V(m, "SYAIN_ID").toString();
    const QVariant MEISAI_DATE = V(m, "MEISAI_DATE");
    const QString K_PATTERN_ID = V(m, "K_PATTERN_ID").toString();

    // An allowance the guard holds personally, with its own amount. The outer join leaves the kind
    // empty when the type no longer exists, and such an entry is not booked as a per-day line.
    struct Standing {
        QString TEATE_ID;
        QVariant KIN;
        QString KIKAN_KUBUN;
    };
    QList<Standing> own;
    {
        fb::Query q(connection(), QStringLiteral(
            "SELECT S.TEATE_ID, S.KIN, T.KIKAN_KUBUN FROM T_SYAIN_TEATE S LEFT OUTER JOIN T_TEATE T"
            " ON T.TEATE_ID = S.TEATE_ID WHERE S.SYAIN_ID = :SYAIN_ID ORDER BY S.SYAIN_TEATE_ID"));
        q.bind(QStringLiteral("SYAIN_ID"), SYAIN_ID);
        q.exec();
        while (q.next()) own << Standing{q.value(0).toString(), q.value(1), q.value(2).toString()};
    }
    // An allowance the site grants: OUT_KUBUN decides who gets it and whose amount counts, and
    // K_PATTERN_ID can limit it to one pattern.
    struct SiteAllowance {
        QString TEATE_ID;
        QVariant KIN;
        QString OUT_KUBUN, K_PATTERN_ID;
    };
    QList<SiteAllowance> site;
    {
        fb::Query q(connection(), QStringLiteral(
            "SELECT TEATE_ID, KIN, OUT_KUBUN, K_PATTERN_ID FROM T_G_K_TEATE WHERE GENBA_ID = :GENBA_ID ORDER BY K_T_ID"));
        q.bind(QStringLiteral("GENBA_ID"), V(m, "GENBA_ID"));
        q.exec();
        while (q.next())
            site << SiteAllowance{q.value(0).toString(), q.value(1), q.value(2).toString(), q.value(3).toString()};
    }

    // Guard, site and the other owner fields are not set here, since they come with the new line
    // from the owner declaration in setUpAllowances. The post runs the usual handlers, which draw
    // the key and renew the sums.
    const auto append = [](ds::ClientDataSet &d, const QVariant &day, const QString &TEATE_ID, const QVariant &KIN) {
        d.append();
        F(d, "MEISAI_DATE").setValue(day);
        F(d, "TEATE_ID").setValue(TEATE_ID);
        F(d, "KINGAKU").setValue(KIN);
        d.post();
    };

    if (perDay.isActive()) {
        const ds::ControlsFrozen held(perDay);
        // A line still being entered is posted first, so that it takes part in the check for
        // existing lines.
        if (perDay.state() != ds::DataSetState::Browse) perDay.post();
        const auto ofDay = guardDay(perDay, SYAIN_ID, dayOf(MEISAI_DATE));
        const ds::Field &kind = F(perDay, "TEATE_ID");
        for (const Standing &s : own) {
            if (s.KIKAN_KUBUN != codes::words::PerDay) continue;
            // A type the day already has is left alone, amount included. Running the method twice
            // adds nothing, and an amount changed by hand survives.
            const bool has = anyRow(perDay, [&](const QVector<QVariant> &row) {
                return ofDay(row) && perDay.valueIn(row, kind).toString() == s.TEATE_ID;
            });
            if (!has) append(perDay, MEISAI_DATE, s.TEATE_ID, s.KIN);
        }
        perDay.first();
    }
    if (job.isActive()) {
        const ds::ControlsFrozen held(job);
        if (job.state() != ds::DataSetState::Browse) job.post();
        const ds::Field &owner = F(job, "MEISAI_ID"), &kind = F(job, "TEATE_ID");
        for (const SiteAllowance &a : site) {
            // Asked anew for each site entry, so a second entry with the same allowance finds the
            // line just added and is skipped.
            const bool has = anyRow(job, [&](const QVector<QVariant> &row) {
                return job.valueIn(row, owner).toString() == MEISAI_ID
                       && job.valueIn(row, kind).toString() == a.TEATE_ID;
            });
            if (has) continue;
            // An entry without a pattern fits every placement. One for pattern P2 is passed over
            // when the placement row has P1.
            if (!a.K_PATTERN_ID.isEmpty() && a.K_PATTERN_ID != K_PATTERN_ID) continue;
            // With 500 at the site and 800 held by the guard, BookAll books 500 for whoever is
            // placed, while BookConcerned books 800, or nothing when the guard does not hold the
            // allowance. Other values book nothing.
            if (a.OUT_KUBUN == clients::BookAll) {
                append(job, MEISAI_DATE, a.TEATE_ID, a.KIN);
            } else if (a.OUT_KUBUN == clients::BookConcerned) {
                for (const Standing &s : own) {
                    if (s.TEATE_ID != a.TEATE_ID) continue;
                    append(job, MEISAI_DATE, a.TEATE_ID, s.KIN);
                    // The guard's list is ordered by SYAIN_TEATE_ID, so the first entry of a type
                    // gives the amount and later ones are ignored.
                    break;
                }
            }
        }
        job.first();
    }
}

// ---------------------------------------------------------------------------
// Extra items

void TDM_db_jisseki::CDS_KANSEI_BETTOBETTO_IDChange()
{
    ds::ClientDataSet &b = CDS_KANSEI_BETTO;
    const QVariant item = V(b, "BETTO_ID");
    // Both stay null when the item is emptied or not found in T_BETTO, so the prices of the item
    // chosen before are cleared and not carried over.
    QVariant price, cost;
    if (!item.isNull()) {
        fb::Query q(connection(), QStringLiteral("SELECT TANKA, G_TANKA FROM T_BETTO WHERE BETTO_ID = :BETTO_ID"));
        q.bind(QStringLiteral("BETTO_ID"), item);
        q.exec();
        if (q.next()) {
            price = q.value(0);
            cost = q.value(1);
        }
    }
    F(b, "TANKA").setValue(price);
    F(b, "G_TANKA").setValue(cost);
}

void TDM_db_jisseki::CDS_KANSEI_BETTOKINGAKUCalc()
{
    ds::ClientDataSet &b = CDS_KANSEI_BETTO;
    // The item's own site once it has one, else the current placement row's.
    QString GENBA_ID = V(b, "GENBA_ID").toString();
    if (GENBA_ID.isEmpty() && hasCurrentRow(CDS_KANSEI_MEISAI)) GENBA_ID = V(CDS_KANSEI_MEISAI, "GENBA_ID").toString();
    QString HASU_SYORI;
    {
        const CascadeDepth depth(*this);
        // HASU_SYORI is copied out within the block, so the pointer to the site row is not kept
        // beyond it. An unknown site leaves the text empty.
        if (const jisseki::SiteRow *s = site(GENBA_ID)) HASU_SYORI = s->HASU_SYORI;
    }
    const jisseki::Fixed quantity = jisseki::fixed(V(b, "SU"));
    // Both amounts use the same quantity and the same HASU_SYORI; only the unit price differs.
    F(b, "KINGAKU").setValue(jisseki::variant(jisseki::billedAmount(quantity, jisseki::fixed(V(b, "TANKA")), HASU_SYORI)));
    F(b, "G_KINGAKU").setValue(jisseki::variant(jisseki::billedAmount(quantity, jisseki::fixed(V(b, "G_TANKA")), HASU_SYORI)));
}

void TDM_db_jisseki::CDS_KANSEI_BETTOBeforePost()
{
    ds::ClientDataSet &b = CDS_KANSEI_BETTO;
    const ds::ClientDataSet &m = CDS_KANSEI_MEISAI;
    const QDate day = dayOf(V(b, "KANSEI_DATE"));
    // The first placement row of the item's day gives the control record,
    // whichever guard the window's filter shows.
    std::optional<amounts::Row> found;
    if (m.isActive() && day.isValid()) {
        const ds::Field &date = F(m, "MEISAI_DATE");
        QList<amounts::Row> placements;
        for (int index : m.rowsInOrder()) placements.append({&m, index});
        // A placement row still being inserted is not among the ordered rows, so it is added as
        // index -1. It stands last, so a stored row of the same day is preferred.
        if (m.state() == ds::DataSetState::Insert) placements.append({&m, -1});
        for (const amounts::Row &r : placements)
            if (!found && dayOf(r.value(date)) == day) found = r;
    }
    // Covers an empty or invalid day, a closed placement list and a day without placements alike.
    // The code below reads the found row without another test.
    if (!found) refuse(itemDayText());
    const auto at = [&m, &found](const char *n) { return found->value(F(m, n)); };
    QString companyLock;
    if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
        companyLock = V(DM_db_lookup->CDS_T_KAISYA, "S_SUMI_FLG").toString();
    // Both marks have to be 1. A marked placement row still takes items while the company record
    // does not carry its own mark.
    if (at("S_SUMI_FLG").toString() == QLatin1String("1") && companyLock == QLatin1String("1")) refuse(itemLockedText());
    // Assigned at every post and not just for new items, so changing an item's day moves it to the
    // control record of the new day.
    F(b, "KANSEI_ID").setValue(at("KANSEI_ID"));
    for (const char *n : {"CUST_ID", "BASYO_ID", "GENBA_ID", "G_SYOZOKU_ID"}) F(b, n).setValue(at(n));
    // Stands outside the loop because the field has a different name on the two sides.
    F(b, "CUST_SYOZOKU_ID").setValue(at("C_SYOZOKU_ID"));
    if (F(b, "BETTO1_ID").isNull()) F(b, "BETTO1_ID").setValue(newKey(SQLSP_BETTO1_ID));
}

amounts::Row TDM_db_jisseki::perDayTotalPast() const
{
    const ds::ClientDataSet &h = CDS_KANSEI_TEATE_HI;
    if (!h.isActive()) return {};
    const ds::Field &guard = F(h, "SYAIN_ID"), &date = F(h, "MEISAI_DATE");
    QSet<QString> seen;
    for (size_t index = 0; index < h.rows().size(); ++index) {
        const ds::ClientDataSet::Row &r = h.rows()[index];
        // Only days touched since loading are checked. A deleted line counts as touched too:
        // removing one of -100 raises the day's total by 100.
        if (r.state == ds::RowState::Unchanged) continue;
        const QString SYAIN_ID = h.valueIn(r.cur, guard).toString();
        const QDate day = dayOf(h.valueIn(r.cur, date));
        // Each guard and day is summed once, however many of its lines were changed.
        if (!day.isValid() || seen.contains(SYAIN_ID + day.toString(Qt::ISODate))) continue;
        seen.insert(SYAIN_ID + day.toString(Qt::ISODate));
        if (!ds::fixed::isPast(sumWhere(h, "KINGAKU", guardDay(h, SYAIN_ID, day)))) continue;
        // A line of the day still there (past the range, some are).
        const auto ofDay = guardDay(h, SYAIN_ID, day);
        // The touched line may itself be deleted, so the result is looked for among the rows still
        // in order, and the caller gets a row it can show.
        for (int other : h.rowsInOrder())
            if (ofDay(h.rows()[size_t(other)].cur)) return {&h, other};
    }
    // An empty row means that no touched day has a total past the range.
    return {};
}
