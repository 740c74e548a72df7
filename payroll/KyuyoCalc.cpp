// The day-line calculation, the allowance rates and the statement totals on
// the open statement's datasets; the arithmetic is payroll/KyuyoRules'.
#include "KyuyoFields.h"
#include "TDM_db_kyuyo.h"

#include "core/CodeTables.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/FixedPoint.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using jisseki::Fixed;
using jisseki::fixed;
using jisseki::orZero;

ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }

QDateTime dayStart(const QDate &day) { return QDateTime(day, QTime(0, 0)); }

// The date part of a time stamp; invalid for null.
QDate dayOf(const QVariant &v)
{
    // When the variant already holds a QDateTime it is read in place, without the copy that
    // toDateTime would make. A null of that type holds an invalid time stamp and so gives an
    // invalid date; other types go through the conversion.
    const QVariant::Private &d = v.data_ptr();
    if (d.typeInterface() == QMetaType::fromType<QDateTime>().iface())
        return static_cast<const QDateTime *>(d.storage())->date();
    return v.isNull() ? QDate() : v.toDateTime().date();
}

// The current row's value without a copy (the edited line is its row's own
// values, read inline).
const QVariant &rowValue(const ds::Field &f)
{
    const ds::ClientDataSet &d = f.dataSet();
    // recNo counts from 1 and positions from 0, so the first row is read at position 0. There has
    // to be a current row.
    return d.valueRefAt(d.recNo() - 1, f);
}

// A value read into a fixed-point input in place (the loops read tens of
// them per line).
void readInto(Fixed &out, const QVariant &value)
{
    qint64 x = 0;
    // Null and unreadable values empty the input, so the rules can tell a missing value from a 0.
    if (patterns::readFixed4(value, x)) out.emplace(x);
    else out.reset();
}

// A text value without a conversion.
QString textOf(const QVariant &value)
{
    // Same in-place reading as in dayOf: a stored QString is only shared, and anything else is
    // converted.
    const QVariant::Private &d = value.data_ptr();
    if (d.typeInterface() == QMetaType::fromType<QString>().iface()) return *static_cast<const QString *>(d.storage());
    return value.toString();
}

// Null rule: a value other than 0 is written when it differs, a 0 leaves
// the column null.
void storeNullIfZero(ds::Field &f, const Fixed &value)
{
    // Comparing first avoids assignments that change nothing, and with them needless changes to
    // the row. A stored 0 counts as held, so a result of 0 turns it into null, while a column that
    // is already null is not touched.
    qint64 stored = 0;
    const bool held = patterns::readFixed4(rowValue(f), stored);
    if (!value || *value == 0) {
        if (held) f.clear();
    } else if (!held || stored != *value) {
        f.setValue(jisseki::variant(value));
    }
}

// Written when it differs from the stored value read as a number: a 0 stays
// null where the column was null.
void storeNumber(ds::Field &f, qint64 value)
{
    // A null column leaves stored at 0, so null and 0 compare as equal and nothing is written. A
    // stored amount that becomes 0 is written as 0, not cleared.
    qint64 stored = 0;
    patterns::readFixed4(rowValue(f), stored);
    if (stored != value) f.setValue(jisseki::variant(value));
}

// Written when it differs, null and 0 told apart.
void storeExact(ds::Field &f, qint64 value)
{
    // Here a null column differs from 0, so the first calculation puts an explicit 0 into it.
    qint64 stored = 0;
    if (!patterns::readFixed4(rowValue(f), stored) || stored != value) f.setValue(jisseki::variant(value));
}

// A flag raised while it lives.
struct Raised {
    // The end of the scope sets the flag to false and not back to its earlier value, so two of
    // these must not be nested on the same flag.
    bool &flag;
    explicit Raised(bool &f) : flag(f) { flag = true; }
    ~Raised() { flag = false; }
};

// Views of a dataset hold still while it lives.
struct Held {
    ds::ClientDataSet &d;
    // With hold false the object does nothing, which lets a caller decide at run time whether the
    // views are held.
    bool on;
    Held(ds::ClientDataSet &ds, bool hold = true) : d(ds), on(hold)
    {
        if (on) d.disableControls();
    }
    ~Held()
    {
        if (on) d.enableControls();
    }
};

// Posts an edited row, or leaves it as it was when no stored value changed.
void postOrKeep(ds::ClientDataSet &d)
{
    // Only an existing row without pending changes is compared. A new row, or one already changed,
    // is posted in any case.
    if (d.state() == ds::DataSetState::Edit && d.rowState() == ds::RowState::Unchanged) {
        bool changed = false;
        // Stored columns alone decide; calculated and lookup fields may differ without making the
        // row worth posting.
        for (const ds::Field *f : d.fields())
            if (f->kind() == ds::FieldKind::Data && f->inResult() && f->value() != f->oldValue()) {
                changed = true;
                break;
            }
        if (!changed) {
            // Cancelling leaves the row unchanged, so recalculating a statement does not mark
            // lines whose results came out the same.
            d.cancel();
            return;
        }
    }
    d.post();
}

// The stored amount of a visible row.
Fixed at(const ds::ClientDataSet &d, int pos, const ds::Field &f) { return fixed(d.valueRefAt(pos, f)); }

}

// ---------------------------------------------------------------------------
// Reads

kyuyo::PayWords TDM_db_kyuyo::payWords() const
{
    // Inside the loop the words read at its start are returned, so the company values are not
    // fetched again for each line.
    if (m_loop) return m_loop->words;
    const auto word = [this](const char *n) { return companyValue(QString::fromLatin1(n)).toString(); };
    return {.K_HASU_KIRIAGE_FLG = word("K_HASU_KIRIAGE_FLG"),
            .K_HASU_TANKA = word("K_HASU_TANKA"),
            .K_GENGAKU_TEATE_FLG = word("K_GENGAKU_TEATE_FLG"),
            .K_HASU_KIN_TOTAL = word("K_HASU_KIN_TOTAL")};
}

// Gives the rate of one date in two ways that must agree: within the loop from the sorted list
// prepared there, otherwise by a lookup in CDS_K_TEATE_HI. An invalid date or a closed dataset
// gives 0.
qint64 TDM_db_kyuyo::perDateRate(const QDate &day) const
{
    const ds::ClientDataSet &h = CDS_K_TEATE_HI;
    if (!day.isValid() || !h.isActive()) return 0;
    if (m_loop && m_loop->haveRates) {
        const auto &rates = m_loop->dateRates;
        // The binary search relies on the list being sorted by date. It stops at the first entry
        // not before the day, so the date must be compared again; a date without a row gets the
        // rate worked out for a missing amount.
        const auto it = std::lower_bound(rates.begin(), rates.end(), day,
                                         [](const std::pair<QDate, qint64> &r, const QDate &d) { return r.first < d; });
        return it != rates.end() && it->first == day ? it->second : m_loop->noRow;
    }
    // The lookup compares whole time stamps, so it finds only rows stored at midnight.
    const QVariant in = h.lookup(QStringLiteral("MEISAI_DATE"), dayStart(day), QStringLiteral("IN_KIN"));
    const ds::ClientDataSet &k = CDS_KYUYO;
    const QVariant perDay = m_loop ? m_loop->perDay : k.isActive() ? F(k, "SYOTEI_JIKAN_HI").value() : QVariant();
    return kyuyo::allowanceRate(fixed(in), fixed(perDay));
}

// Collects what the rules need from the current row and from the two allowance rates. The monthly
// rate comes from a member, so TEATE_TANKA_TSUKI_CALC must have run since the monthly allowances
// last changed.
kyuyo::DayLine TDM_db_kyuyo::currentDayLine() const
{
    const DayLineFields &f = *m_lineFields;
    kyuyo::DayLine l;
    l.CAL_KUBUN = textOf(rowValue(*f.CAL_KUBUN));
    l.WORK_KUBUN = textOf(rowValue(*f.WORK_KUBUN));
    readInto(l.NIKKYU, rowValue(*f.NIKKYU));
    readInto(l.JIKYU, rowValue(*f.JIKYU));
    readInto(l.KIHON_JIKAN, rowValue(*f.KIHON_JIKAN));
    readInto(l.KIHON_RITSU, rowValue(*f.KIHON_RITSU));
    readInto(l.KEKKIN_RITSU, rowValue(*f.KEKKIN_RITSU));
    // Hours, rates and later the amounts share one bucket index, so their field lists have to keep
    // the same order.
    for (int b = 0; b < kyuyo::BucketCount; ++b) {
        readInto(l.hours[b], rowValue(*f.hours[b]));
        readInto(l.rates[b], rowValue(*f.rates[b]));
    }
    l.TEATE_TANKA_HI = perDateRate(dayOf(rowValue(*f.MEISAI_DATE)));
    l.TEATE_TANKA_TSUKI = TeateTankaTsuki;
    return l;
}

// ---------------------------------------------------------------------------
// Day lines

void TDM_db_kyuyo::KYUYO_MEISAI_CALC(ds::Field *)
{
    // CalcNow is up for the length of a calculation, so a call set off by one of the assignments
    // below returns here and does not recurse.
    if (CalcStop || CalcNow) return;
    ds::ClientDataSet &m = CDS_KYUYO_MEISAI;
    // Lowered and shown again also when an assignment fails.
    Held held(m, !RoopNow);
    Raised running(CalcNow);
    const DayLineFields &f = *m_lineFields;

    // The inputs are read completely before the first result is assigned, so no rule sees a
    // mixture of old and new values.
    const kyuyo::DayLine line = currentDayLine();
    f.TEATE_TANKA_TSUKI->setValue(jisseki::variant(line.TEATE_TANKA_TSUKI));
    storeExact(*f.TEATE_TANKA_HI, line.TEATE_TANKA_HI);

    // Outside the loop this optional keeps the words alive for the reference below; inside the
    // loop it stays empty and the shared words are used without a copy.
    std::optional<kyuyo::PayWords> read;
    const kyuyo::PayWords &words = m_loop ? m_loop->words : read.emplace(payWords());
    const kyuyo::DayLineAmounts a = kyuyo::dayLineAmounts(line, words);
    // The store functions differ on purpose: the single amounts become null at 0, while the worked
    // hours and the line total keep a 0 where the column already held a number.
    storeNullIfZero(*f.KIHON_KIN, a.KIHON_KIN);
    for (int b = 0; b < kyuyo::BucketCount; ++b) storeNullIfZero(*f.amounts[b], a.amounts[b]);
    storeNullIfZero(*f.KEKKIN_KIN, a.KEKKIN_KIN);
    storeNumber(*f.JITSUDO_JIKAN, a.JITSUDO_JIKAN);
    storeNumber(*f.KIN_TOTAL, a.KIN_TOTAL);
}

// Calculates every visible day line, reading once what all lines share. CalcStop must be down, or
// the lines pass through unchanged. The views are not held here and the cursor ends behind the
// last line, so a caller that shows the grid has to take care of both.
void TDM_db_kyuyo::KYUYO_MEISAI_CALC_ROOP(ds::ClientDataSet *)
{
    ds::ClientDataSet &m = CDS_KYUYO_MEISAI;
    Raised loop(RoopNow);
    LoopReads reads;
    // Read while m_loop is still empty, so this call goes to the company values.
    reads.words = payWords();
    const ds::ClientDataSet &k = CDS_KYUYO;
    reads.perDay = k.isActive() ? F(k, "SYOTEI_JIKAN_HI").value() : QVariant();
    // The first row of each date at midnight, as the lookup finds it.
    const ds::ClientDataSet &h = CDS_K_TEATE_HI;
    if (h.isActive()) {
        reads.haveRates = true;
        const Fixed perDay = fixed(reads.perDay);
        // The rate for a date without a row is what the single lookup would produce from a null
        // amount, so both ways give the same result.
        reads.noRow = kyuyo::allowanceRate(Fixed(), perDay);
        const ds::Field &day = F(h, "MEISAI_DATE"), &in = F(h, "IN_KIN");
        auto &rates = reads.dateRates;
        rates.reserve(size_t(h.visibleRowCount()));
        for (int pos = 0; pos < h.visibleRowCount(); ++pos) {
            const QVariant &v = h.valueRefAt(pos, day);
            const QDateTime d = v.isNull() ? QDateTime() : v.toDateTime();
            // Rows with a time of day or without a date are skipped, since the lookup at midnight
            // would not find them either.
            if (d.isValid() && d.time() == QTime(0, 0))
                rates.emplace_back(d.date(), kyuyo::allowanceRate(fixed(h.valueRefAt(pos, in)), perDay));
        }
        // The first row of a date counts.
        std::stable_sort(rates.begin(), rates.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        // unique keeps the first of equal neighbours, and the stable sort has left those in
        // dataset order. If 5 May has two rows with rates of 100 and then 200, the 100 remains.
        rates.erase(std::unique(rates.begin(), rates.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
                    rates.end());
    }
    // The shared reads are dropped on every way out, also after an exception. Left in place, they
    // would price a line edited later with outdated rates.
    struct Forget {
        std::optional<LoopReads> &loop;
        ~Forget() { loop.reset(); }
    } forget{m_loop};
    m_loop = std::move(reads);
    for (m.first(); !m.eof(); m.next()) {
        m.edit();
        KYUYO_MEISAI_CALC();
        // Each line is closed before the cursor moves on, and lines whose stored values did not
        // change are cancelled.
        postOrKeep(m);
    }
}

// ---------------------------------------------------------------------------
// Allowance rates

void TDM_db_kyuyo::TEATE_TANKA_HI_CALC()
{
    // Brings CDS_K_TEATE_HI into line with the allowance lines: one pass sums the lines by date, a
    // second updates the existing rows, and a third appends the missing dates. Rows are never
    // deleted. The day lines are not recalculated here.
    ds::ClientDataSet &t = CDS_TEATE_MEISAI, &h = CDS_K_TEATE_HI;
    const QVariant current = t.isActive() && !t.isEmpty() ? F(t, "K_TEATE_ID2").value() : QVariant();
    // A line being typed keeps its grid as it is.
    Held heldSums(h), heldLines(t, !t.isEditing());
    // Declared after the two holds, it is destroyed before them, so the cursor is back on its line
    // before the views are shown again.
    struct Back {
        ds::ClientDataSet &t;
        QVariant key;
        ~Back()
        {
            // A line being typed stays where it is (and being typed).
            if (!key.isNull() && !t.isEditing()) t.locate(QStringLiteral("K_TEATE_ID2"), key);
        }
    } back{t, current};

    // The sums of each date in the order the lines bring them.
    struct Sums {
        QDateTime day;
        ds::fixed::Sum in, out;
    };
    // The vector keeps the order in which the dates first appear, and the hash finds a date's
    // place in it.
    std::vector<Sums> sums;
    QHash<QDateTime, size_t> byDay;
    if (t.isActive()) {
        const ds::Field &day = F(t, "MEISAI_DATE"), &amount = F(t, "KINGAKU"), &kind = F(t, "CHINGIN_KUBUN");
        for (int pos = 0; pos < t.visibleRowCount(); ++pos) {
            const QDateTime d = t.valueAt(pos, day).toDateTime();
            auto it = byDay.constFind(d);
            // For a new date the entry is pushed first and its index is then the size less one:
            // the third date makes the size 3 and gets index 2. Lines without a date share one
            // entry of their own.
            const size_t i = it != byDay.constEnd() ? *it : (sums.push_back({d}), byDay.insert(d, sums.size() - 1).value());
            const qint64 k = orZero(at(t, pos, amount));
            (t.valueAt(pos, kind).toString() == codes::words::Counted ? sums[i].in : sums[i].out) += k;
        }
    }
    // Rows of dates without allowances keep two zeros; missing dates get a row.
    const ds::Field &rowDay = F(h, "MEISAI_DATE");
    // Serves twice: it marks repeated rows in this loop and tells the last loop which dates
    // already have a row.
    QHash<QDateTime, bool> seen;
    for (int pos = 0; pos < h.visibleRowCount(); ++pos) {
        const QDateTime d = h.valueAt(pos, rowDay).toDateTime();
        const bool first = !seen.contains(d);
        seen.insert(d, true);
        const auto it = byDay.constFind(d);
        // Only the first row of a date receives the sums. If 5 May has two rows and its allowances
        // add up to 800, the rows get 800 and 0, so the amount is not counted twice.
        const Sums s = first && it != byDay.constEnd() ? sums[*it] : Sums{};
        // Positions count from 0 and moveTo from 1.
        h.moveTo(pos + 1);
        h.edit();
        storeExact(F(h, "IN_KIN"), s.in.value());
        storeExact(F(h, "OUT_KIN"), s.out.value());
        postOrKeep(h);
    }
    for (const Sums &s : sums) {
        // Rows are appended only after the positional loop has finished, so new rows do not shift
        // the positions it walks.
        if (seen.contains(s.day)) continue;
        h.append();
        F(h, "K_TEATE_HI_ID").setValue(m_dm.NEW_KEY(SQLSP_K_TEATE_HI_ID));
        F(h, "KYUYO_ID").setValue(openStatementKey());
        // An entry for lines without a date is written back with a null date.
        F(h, "MEISAI_DATE").setValue(s.day.isValid() ? QVariant(s.day) : QVariant());
        F(h, "IN_KIN").setValue(jisseki::variant(s.in.value()));
        F(h, "OUT_KIN").setValue(jisseki::variant(s.out.value()));
        h.post();
        seen.insert(s.day, true);
    }
}

void TDM_db_kyuyo::TEATE_TANKA_TSUKI_CALC()
{
    // The rate is set to 0 first, so a closed dataset does not leave the rate of the statement
    // before. The result stays in the member and reaches a day line only when that line is next
    // calculated.
    TeateTankaTsuki = 0;
    const ds::ClientDataSet &m = CDS_TSUKI_TEATE;
    if (!m.isActive()) return;
    const ds::Field &amount = F(m, "KINGAKU"), &kind = F(m, "CHINGIN_KUBUN");
    // Only allowances of the Counted kind go in: with 30000 and 10000 counted and 5000 not, the
    // rate is worked out from 40000. A null amount adds 0.
    ds::fixed::Sum sum;
    for (int pos = 0; pos < m.visibleRowCount(); ++pos)
        if (m.valueAt(pos, kind).toString() == codes::words::Counted) sum += orZero(at(m, pos, amount));
    const ds::ClientDataSet &k = CDS_KYUYO;
    // A closed statement or one without monthly hours passes an empty value, and allowanceRate
    // decides what that gives.
    TeateTankaTsuki = kyuyo::allowanceRate(sum.value(), k.isActive() ? fixed(F(k, "SYOTEI_JIKAN_TSUKI").value()) : Fixed());
}

// ---------------------------------------------------------------------------
// Statement totals

void TDM_db_kyuyo::CALC_KYUYO_TOTAL()
{
    // Gathers the rows of five datasets into one input, lets the rules work out the totals and
    // writes them to the statement. The statement is left in edit state and is not posted here.
    ds::ClientDataSet &k = CDS_KYUYO;
    if (!k.isEditing()) k.edit();

    kyuyo::StatementInput in;
    const ds::ClientDataSet &m = CDS_KYUYO_MEISAI;
    if (m.isActive()) {
        const DayLineFields &f = *m_lineFields;
        Held held(CDS_KYUYO_MEISAI);
        in.lines.reserve(size_t(m.visibleRowCount()));
        // Reading by position leaves the cursor where it is. The amounts are taken as stored and
        // not worked out again, so the day lines must have been calculated before.
        for (int pos = 0; pos < m.visibleRowCount(); ++pos) {
            kyuyo::TotalsLine l;
            l.day = dayOf(m.valueRefAt(pos, *f.MEISAI_DATE));
            readInto(l.JITSUDO_JIKAN, m.valueRefAt(pos, *f.JITSUDO_JIKAN));
            l.KYUJITSU_KUBUN = textOf(m.valueRefAt(pos, *f.KYUJITSU_KUBUN));
            l.WORK_KUBUN = textOf(m.valueRefAt(pos, *f.WORK_KUBUN));
            l.CAL_KUBUN = textOf(m.valueRefAt(pos, *f.CAL_KUBUN));
            readInto(l.KIHON_KIN, m.valueRefAt(pos, *f.KIHON_KIN));
            readInto(l.KIHON_JIKAN, m.valueRefAt(pos, *f.KIHON_JIKAN));
            readInto(l.KEKKIN_KIN, m.valueRefAt(pos, *f.KEKKIN_KIN));
            for (int b = 0; b < kyuyo::BucketCount; ++b) {
                readInto(l.hours[b], m.valueRefAt(pos, *f.hours[b]));
                readInto(l.amounts[b], m.valueRefAt(pos, *f.amounts[b]));
            }
            in.lines.push_back(std::move(l));
        }
    }
    // Per-job and per-day lines together form the daily allowances, and the monthly ones are
    // handed over separately. Each amount travels with its tax word, by which the rules can part
    // the totals. A closed dataset adds nothing.
    const auto allowances = [](ds::ClientDataSet &d, std::vector<kyuyo::AllowanceLine> &out) {
        if (!d.isActive()) return;
        Held held(d);
        const ds::Field &amount = d.fieldByName(u"KINGAKU"_s), &tax = d.fieldByName(u"KAZEI_KUBUN"_s);
        out.reserve(size_t(d.visibleRowCount()));
        for (int pos = 0; pos < d.visibleRowCount(); ++pos)
            out.push_back({at(d, pos, amount), textOf(d.valueRefAt(pos, tax))});
    };
    allowances(CDS_TEATE_MEISAI, in.perDay);
    allowances(CDS_TSUKI_TEATE, in.monthly);
    // Null without a line.
    const auto sumOf = [](const ds::ClientDataSet &d) -> Fixed {
        // An empty list and a list that adds up to 0 are told apart: the first gives null, the
        // second 0. A null amount among other lines adds 0.
        if (!d.isActive() || d.visibleRowCount() == 0) return {};
        const ds::Field &amount = d.fieldByName(u"KINGAKU"_s);
        ds::fixed::Sum sum;
        for (int pos = 0; pos < d.visibleRowCount(); ++pos) sum += orZero(at(d, pos, amount));
        return sum.value();
    };
    in.advances = sumOf(CDS_KYUYO_KARIBARAI);
    in.deductions = sumOf(CDS_KYUYO_KOJO);
    in.KIHON_HOU = textOf(k.fieldByName(u"KIHON_HOU"_s).valueRef());
    in.KIHON_KIN_TSUKI = fixed(k.fieldByName(u"KIHON_KIN_TSUKI"_s).valueRef());
    in.K_HASU_KIN_TOTAL = payWords().K_HASU_KIN_TOTAL;

    const kyuyo::StatementTotals t = kyuyo::statementTotals(in);
    // Day counts of 0 become null, whereas put below writes a 0 as it comes and null only for an
    // empty value.
    const auto count = [&k](const QString &n, int v) { k.fieldByName(n).setValue(v == 0 ? QVariant() : QVariant(v)); };
    const auto put = [&k](const QString &n, const Fixed &v) { k.fieldByName(n).setValue(jisseki::variant(v)); };
    count(u"SYUKKIN_DAY"_s, t.SYUKKIN_DAY);
    count(u"KYUSYUTSU_DAY"_s, t.KYUSYUTSU_DAY);
    count(u"KEKKIN_DAY"_s, t.KEKKIN_DAY);
    put(u"KIHON_KIN"_s, t.KIHON_KIN);
    put(u"KIHON_KIN_HI"_s, t.KIHON_KIN_HI);
    put(u"KIHON_KIN_JIKAN"_s, t.KIHON_KIN_JIKAN);
    put(u"HAYADE_KIN"_s, t.HAYADE_KIN);
    put(u"ZANGYO_KIN"_s, t.ZANGYO_KIN);
    put(u"SHINYA_KIN"_s, t.SHINYA_KIN);
    put(u"KYUJITSU_KIN"_s, t.KYUJITSU_KIN);
    put(u"CHIKOKU_KIN"_s, t.CHIKOKU_KIN);
    put(u"SOTAI_KIN"_s, t.SOTAI_KIN);
    put(u"KEKKIN_KIN"_s, t.KEKKIN_KIN);
    put(u"HI_TEATE_TOTAL"_s, t.HI_TEATE_TOTAL);
    put(u"TSUKI_TEATE_TOTAL"_s, t.TSUKI_TEATE_TOTAL);
    put(u"KIHON_JIKAN"_s, t.KIHON_JIKAN);
    put(u"HAYADE_JIKAN"_s, t.HAYADE_JIKAN);
    put(u"ZANGYO_JIKAN"_s, t.ZANGYO_JIKAN);
    put(u"SHINYA_JIKAN"_s, t.SHINYA_JIKAN);
    put(u"KYUJITSU_JIKAN"_s, t.KYUJITSU_JIKAN);
    put(u"CHIKOKU_JIKAN"_s, t.CHIKOKU_JIKAN);
    put(u"SOTAI_JIKAN"_s, t.SOTAI_JIKAN);
    put(u"SHIKYU_KEI"_s, t.SHIKYU_KEI);
    put(u"KAZEI_KEI"_s, t.KAZEI_KEI);
    put(u"HIKAZEI_KEI"_s, t.HIKAZEI_KEI);
    put(u"KARI_KEI"_s, t.KARI_KEI);
    put(u"KOJO_KEI"_s, t.KOJO_KEI);
    // Reads the totals back from the fields, so the net pay agrees with what the statement really
    // holds. It has to follow the three assignments it depends on.
    const auto back = [&k](const QString &n) { return orZero(fixed(k.fieldByName(n).valueRef())); };
    // Net pay is gross pay less advances and deductions, with null taken as 0: 250000 less 20000
    // and 45000 gives 185000.
    put(u"SASHIHIKI_KEI"_s, ds::fixed::sum({back(u"SHIKYU_KEI"_s), -back(u"KARI_KEI"_s), -back(u"KOJO_KEI"_s)}));
}
