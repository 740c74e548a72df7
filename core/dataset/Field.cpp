/*
 * Builds field definitions and moves values between their stored types and text. Typed text goes
 * through setText, which hands it to a handler or converts it, checks its range and passes it to
 * the dataset; display goes the other way, from the dataset's value through the held-amount test
 * and then a handler or plainText. Fields store no record values themselves: reads and writes are
 * forwarded to the owning dataset. The static convert and toText hold the type rules and need no
 * field.
 */
#include "Field.h"

#include "AmountRange.h"
#include "ClientDataSet.h"
#include "DisplayFormat.h"
#include "core/text/Cp932.h"

#include <cmath>

namespace ds {

namespace {

// The values a typed number may give: the declared range; else what its
// integer column holds; for a number (Float) without either, the amount range.
std::pair<std::optional<double>, std::optional<double>> typedRange(const FieldDef &d, std::optional<double> columnLow,
                                                                   std::optional<double> columnHigh)
{
    // The ranges are alternatives and are not merged: with one declared bound the other side stays
    // open, even if the column has limits.
    if (d.low || d.high) return {d.low, d.high};
    if (columnLow || columnHigh) return {columnLow, columnHigh};
    // An empty pair means setText checks no range, as for an Integer field without known column
    // limits.
    if (d.type != FieldType::Float) return {};
    return {-amount::kLargest, amount::kLargest};
}

FieldDef make(const QString &name, FieldKind kind, std::optional<FieldType> type, int size)
{
    FieldDef d;
    d.name = name;
    d.kind = kind;
    d.type = type;
    d.size = size;
    return d;
}

// The first format that matches the whole trimmed text wins, so a date followed by a time is not
// taken by a date-only format.
QDateTime parseDateTime(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    static const char *const formats[] = {"yyyy/M/d H:mm:ss", "yyyy/M/d H:mm", "yyyy/M/d",
                                          "yyyy-M-d H:mm:ss", "yyyy-M-d H:mm", "yyyy-M-d",
                                          "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss"};
    for (const char *f : formats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) { *ok = true; return dt; }
    }
    for (const char *f : {"H:mm:ss", "H:mm"}) {
        const QTime tm = QTime::fromString(t, QLatin1String(f));
        // A time alone is put on 1899-12-30, the day toText recognises and leaves out when it
        // writes the value back.
        if (tm.isValid()) { *ok = true; return QDateTime(QDate(1899, 12, 30), tm); }
    }
    *ok = false;
    return {};
}

// The dates a TIMESTAMP column holds.
bool storableDate(const QDate &d)
{
    // QDate itself also accepts negative years and years past 9999, so validity alone is not
    // enough.
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

// A double that fits a 64-bit integer (no NaN, no infinity).
bool fitsInteger(double d)
{
    // The upper bound is exclusive because 2^63 is one more than the largest qint64, and casting a
    // double outside the integer's range is undefined behaviour.
    return std::isfinite(d) && d > -9223372036854775808.0 && d < 9223372036854775808.0;
}
}

FieldDef field(const QString &name) { return make(name, FieldKind::Data, std::nullopt, 0); }
FieldDef text(const QString &name, int size) { return make(name, FieldKind::Data, FieldType::String, size); }
FieldDef integer(const QString &name) { return make(name, FieldKind::Data, FieldType::Integer, 0); }
FieldDef number(const QString &name) { return make(name, FieldKind::Data, FieldType::Float, 0); }
FieldDef dateTime(const QString &name) { return make(name, FieldKind::Data, FieldType::DateTime, 0); }
FieldDef date(const QString &name) { return make(name, FieldKind::Data, FieldType::Date, 0); }
FieldDef time(const QString &name) { return make(name, FieldKind::Data, FieldType::Time, 0); }
FieldDef boolean(const QString &name) { return make(name, FieldKind::Data, FieldType::Boolean, 0); }
FieldDef blob(const QString &name) { return make(name, FieldKind::Data, FieldType::Blob, 0); }
FieldDef memo(const QString &name) { return make(name, FieldKind::Data, FieldType::Memo, 0); }
FieldDef typed(const QString &name, FieldType type, int size)
{
    // A string declared without a size gets 20, the default of text(); other types keep the size
    // given.
    return make(name, FieldKind::Data, type, type == FieldType::String && size == 0 ? 20 : size);
}
FieldDef internal(const QString &name, FieldType type, int size)
{
    return make(name, FieldKind::Internal, type, size);
}
FieldDef calculated(const QString &name, FieldType type, int size)
{
    return make(name, FieldKind::Calculated, type, size);
}
FieldDef lookup(const QString &name, ClientDataSet &from, const QString &keyFields,
                const QString &lookupKeyFields, const QString &resultField, int size)
{
    FieldDef d = make(name, FieldKind::Lookup, std::nullopt, size);
    // Only the address is kept, so the source dataset must outlive the fields that use this
    // definition.
    d.lookupDataSet = &from;
    d.keyFields = keyFields;
    d.lookupKeyFields = lookupKeyFields;
    d.lookupResultField = resultField;
    d.readOnly = true;
    return d;
}
FieldDef aggregate(const QString &name, AggregateKind kind, const QString &ofField)
{
    FieldDef d = make(name, FieldKind::Aggregate, std::nullopt, 0);
    d.aggregate = kind;
    d.aggregateField = ofField;
    d.readOnly = true;
    return d;
}

CaptionScope::CaptionScope(Field &field, const QString &caption) : m_field(field)
{
    // Tests the definition's label, because displayLabel() falls back to the field name. In nested
    // scopes on one field the inner one finds a label already set and changes nothing, so the
    // outer caption stays until the outer scope ends.
    if (!field.def().displayLabel.isEmpty() || caption.trimmed().isEmpty()) return;
    field.setDisplayLabel(caption.trimmed());
    m_set = true;
}

CaptionScope::~CaptionScope()
{
    // Clearing restores the earlier state, since m_set is true only if the label was empty before.
    // The field is held by reference and must outlive the scope.
    if (m_set) m_field.setDisplayLabel(QString());
}

int Field::displayWidth() const
{
    if (m_def.displayWidth > 0) return m_def.displayWidth;
    switch (type()) {
    // A string's width follows its size within limits: size 2 gives 4, size 100 gives 40.
    case FieldType::String: return qBound(4, m_def.size, 40);
    case FieldType::DateTime: return 18;
    case FieldType::Date: return 10;
    case FieldType::Time: return 8;
    case FieldType::Memo: return 40;
    default: return 10;
    }
}

QVariant Field::value() const { return m_ds->fieldValue(*this); }

const QVariant &Field::valueRef() const { return m_ds->fieldRef(*this); }

void Field::setRequired(bool on)
{
    m_def.required = on;
    // The dataset's m_required has to be reset together with the flag, so change the flag here and
    // not directly in m_def.
    m_ds->m_required.reset();
}

void Field::setValue(const QVariant &v) { m_ds->setFieldValue(*this, v); }

QVariant Field::oldValue() const { return m_ds->oldFieldValue(*this); }

// A null result has two meanings that only ok separates: true means the value is empty, false
// means it was refused. Callers that treat the two differently must pass ok.
QVariant Field::convert(FieldType type, const QVariant &v, bool *ok)
{
    if (ok) *ok = true;
    // A finite double is already in its stored form and is returned as it is; NaN and infinity are
    // refused.
    if (type == FieldType::Float && v.typeId() == QMetaType::Double) {
        if (std::isfinite(*static_cast<const double *>(v.constData()))) return v;
        if (ok) *ok = false;
        return {};
    }
    if (v.isNull() || !v.isValid()) return {};
    bool good = true;
    QVariant out;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        if (v.typeId() == QMetaType::QString) {
            // Only a truly empty string becomes null here; blanks are kept as text. The number,
            // date, time and boolean cases trim first, so blanks clear those.
            if (v.toString().isEmpty()) return {};
            return v;
        }
        // The source's own type picks the text form: a double 1234.0 becomes "1234", and bytes are
        // decoded from CP932.
        out = toText(v.typeId() == QMetaType::Double ? FieldType::Float
                     : v.typeId() == QMetaType::QDateTime ? FieldType::DateTime
                     : v.typeId() == QMetaType::QByteArray ? FieldType::Blob
                                                             : FieldType::String, v);
        if (out.toString().isEmpty()) return {};
        break;
    case FieldType::Integer:
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            // The fraction is cut toward zero, so 2.9 gives 2, where QVariant::toLongLong would
            // round to 3. The range test must come before the cast.
            const double d = v.toDouble();
            good = fitsInteger(d);
            if (good) out = qint64(d);
        } else if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            // Text must be a plain whole number: "12.5" and "1,000" are refused, although the
            // Float case accepts both.
            out = t.toLongLong(&good);
        } else {
            out = v.toLongLong(&good);
        }
        break;
    case FieldType::Float:
        if (v.typeId() == QMetaType::QString) {
            QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            // Thousands separators are dropped wherever they stand, so "1,234.5" reads as 1234.5.
            t.remove(u',');
            out = t.toDouble(&good);
        } else {
            out = v.toDouble(&good);
        }
        good = good && std::isfinite(out.toDouble());
        break;
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QString) {
            if (v.toString().trimmed().isEmpty()) return {};
            out = parseDateTime(v.toString(), &good);
        } else if (v.typeId() == QMetaType::QDate) {
            out = QDateTime(v.toDate(), QTime(0, 0));
        } else if (v.typeId() == QMetaType::QTime) {
            out = QDateTime(QDate(1899, 12, 30), v.toTime());
        } else {
            out = v.toDateTime();
            good = out.toDateTime().isValid();
        }
        // Applies to parsed text and to ready date values alike, so year 10000 is refused from
        // either.
        good = good && storableDate(out.toDateTime().date());
        break;
    case FieldType::Date:
        if (v.typeId() == QMetaType::QString) {
            if (v.toString().trimmed().isEmpty()) return {};
            // A time in the text is parsed and then dropped: "2024/3/5 10:30" gives the date
            // 2024-03-05.
            out = parseDateTime(v.toString(), &good).date();
        } else {
            out = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            good = out.toDate().isValid();
        }
        good = good && storableDate(out.toDate());
        break;
    case FieldType::Time:
        if (v.typeId() == QMetaType::QString) {
            if (v.toString().trimmed().isEmpty()) return {};
            out = parseDateTime(v.toString(), &good).time();
        } else {
            out = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
            good = out.toTime().isValid();
        }
        break;
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            // Accepts what toText writes ("True", "False") in any letter case, and 1 or 0. Other
            // text is refused, whereas a number goes through toBool, where any nonzero value is
            // true.
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")) out = true;
            else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0")) out = false;
            else good = false;
        } else {
            out = v.toBool();
        }
        break;
    case FieldType::Blob:
        // Text is stored as its CP932 bytes, the reverse of toText. This case has no early return
        // for empty text and does not report failure.
        out = v.typeId() == QMetaType::QString ? cp932::encode(v.toString()) : v.toByteArray();
        break;
    }
    if (ok) *ok = good;
    return good ? out : QVariant();
}

QString Field::toText(FieldType type, const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    switch (type) {
    case FieldType::Integer: return QString::number(v.toLongLong());
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as "0.3".
    case FieldType::Float: return QString::number(v.toDouble(), 'g', 15);
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight is tested first, so 1899-12-30 0:00 is written as a date and not as a time.
        // parseDateTime reads all three forms back; milliseconds are not written.
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("yyyy/MM/dd"));
        if (dt.date() == QDate(1899, 12, 30)) return dt.time().toString(QStringLiteral("H:mm:ss"));
        return dt.toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
    }
    case FieldType::Date: return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case FieldType::Time: return v.toTime().toString(QStringLiteral("H:mm:ss"));
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return cp932::decode(v.toByteArray());
    default: return v.toString();
    }
}

QString Field::asString() const { return toText(type(), value()); }
qint64 Field::asInteger() const
{
    const QVariant v = value();
    // Cuts a double toward zero, as convert does, so both ways of getting an integer agree.
    return v.typeId() == QMetaType::Double ? qint64(v.toDouble()) : v.toLongLong();
}
double Field::asFloat() const { return value().toDouble(); }
QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // Date and time values are widened just as convert does it, which lets plainText pass all
    // three kinds to formatDateTime.
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}
bool Field::asBoolean() const { return value().toBool(); }
QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QString ? cp932::encode(v.toString()) : v.toByteArray();
}

QString Field::plainText(bool display) const
{
    const QVariant v = value();
    // Null gives empty text before any format is looked at, so a format's zero section never
    // stands for a missing value.
    if (v.isNull()) return {};
    const QString &fmt = display ? m_def.displayFormat : m_def.editFormat;
    if (fmt.isEmpty()) return toText(type(), v);
    switch (type()) {
    case FieldType::Integer: case FieldType::Float:
        return formatFloat(fmt, v.toDouble());
    case FieldType::DateTime: case FieldType::Date: case FieldType::Time:
        return formatDateTime(fmt, asDateTime());
    default:
        return toText(type(), v);
    }
}

// Has no held-amount test, unlike displayText: the edit text of a held number is the number
// itself, or what the handler returns for it.
QString Field::text() const
{
    return m_def.onGetText ? m_def.onGetText(*this, false) : plainText(false);
}

bool Field::hasHeldLine() const
{
    if (m_def.kind != FieldKind::Aggregate) return false;
    const ClientDataSet &d = *m_ds;
    const Field *of = d.findField(m_def.aggregateField);
    if (!of || !d.isActive()) return false;
    const bool grouped = !m_def.groupFields.isEmpty();
    const QList<Field *> groups = grouped ? d.fieldList(m_def.groupFields) : QList<Field *>();
    const QVector<QVariant> *row = d.activeValues();
    // The active row decides which group is meant, so a grouped aggregate without an active row
    // has no lines to search.
    if (grouped && !row) return false;
    const QString group = grouped ? d.groupKey(groups, *row) : QString();
    // One buffer serves all rows, so the values obtained in one pass of the loop must not be kept
    // for the next.
    QVector<QVariant> scratch;
    for (int r : d.m_view) {
        // Negative entries of the view are skipped; they must not reach the cast to size_t below.
        if (r < 0) continue;
        const QVector<QVariant> &values = d.postedValues(size_t(r), scratch);
        if (grouped && d.groupKey(groups, values) != group) continue;
        const QVariant v = d.valueIn(values, *of);
        if (!v.isNull() && amount::isHeldLine(v.toDouble())) return true;
    }
    return false;
}

// Tells whether a number is to be shown as not fitting. Plain fields are judged by their own
// value; a sum or average also needs a look at its lines.
bool amount::isHeld(const Field &f)
{
    if (f.type() != FieldType::Float && f.type() != FieldType::Integer) return false;
    // A key exports and prints its code.
    if (f.name().endsWith(QLatin1String("_ID"))) return false;
    const QVariant v = f.value();
    if (v.isNull()) return false;
    if (f.kind() != FieldKind::Aggregate) return amount::isHeldLine(v.toDouble());
    switch (f.def().aggregate) {
    // A count is a number of rows, whatever amounts the rows hold.
    case AggregateKind::Count: return false;
    case AggregateKind::Min: case AggregateKind::Max: return amount::isHeldLine(v.toDouble());   // one of its lines
    case AggregateKind::Sum: case AggregateKind::Avg: break;
    }
    // Only a held line gives the held value; within the range the lines add
    // up as they are, to this value too.
    return std::fabs(v.toDouble()) == amount::kHeld && f.hasHeldLine();
}

// Nulls and non-numeric values pass through unchanged; numbers go to the two-argument figure
// together with the answer of isHeld.
QVariant amount::figure(const Field &f)
{
    const QVariant v = f.value();
    if (v.isNull() || (f.type() != FieldType::Float && f.type() != FieldType::Integer)) return v;
    return figure(v.toDouble(), isHeld(f));
}

QString Field::displayText() const
{
    // Also through a get-text handler.
    if (amount::isHeld(*this)) return amount::notFitting();
    return m_def.onGetText ? m_def.onGetText(*this, true) : plainText(true);
}

void Field::setText(const QString &t)
{
    // A handler replaces everything below, the range test included, and has to store the value
    // itself through setValue; calling setText on the same field from it would recurse.
    if (m_def.onSetText) { m_def.onSetText(*this, t); return; }
    bool ok = true;
    const QVariant v = convert(type(), t, &ok);
    if (!ok) throw DataSetError(conversionMessage(t));
    // Blank text has become null and clears the field without a range test. With range(0, 100) on
    // a Float field, "1,200" converts to 1200 and is refused. Values given straight to setValue
    // skip this test.
    if (!v.isNull() && (type() == FieldType::Integer || type() == FieldType::Float)) {
        const double x = v.toDouble();
        const auto [low, high] = typedRange(m_def, m_columnLow, m_columnHigh);
        if ((low && x < *low) || (high && x > *high)) throw DataSetError(rangeMessage());
    }
    // Comes last, so a refused text throws before the dataset is touched.
    setValue(v);
}

QString Field::rangeMessage() const
{
    const auto number = [](double x) { return QString::number(x, 'g', 15); };
    // Takes the limits from the same function as setText, so the message names the bounds that
    // were tested.
    const auto [low, high] = typedRange(m_def, m_columnLow, m_columnHigh);
    return QStringLiteral("「%1」は %2 から %3 までの値を入力してください。")
        .arg(displayLabel(), number(low.value_or(0)), number(high.value_or(0)));
}

QString Field::conversionMessage(const QString &typed) const
{
    switch (type()) {
    case FieldType::Date:
    case FieldType::DateTime:
        return QStringLiteral("日付として認識できません。");
    case FieldType::Time:
        return QStringLiteral("入力した値は時刻として正しくありません。");
    default:
        // Both texts are filled in by one arg call: with chained calls, a typed "%2" would itself
        // be replaced by the label.
        return QStringLiteral("'%1' は「%2」の値として正しくありません。").arg(typed, displayLabel());
    }
}

}
