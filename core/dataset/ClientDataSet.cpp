/*
 * Holds the rows of a query, or of a table made in memory, and offers them as a cursor with
 * fields, filter, sort, editing and a log of changes. m_rows owns the rows, deleted ones included;
 * m_view lists indexes into it in the order shown, with -1 for a new line whose values still sit
 * in m_buf. An edit writes straight into its row while m_undo keeps what it overwrote; post turns
 * that into a logged change, and applyUpdates hands the log to the provider. Lookup indexes and
 * aggregates are cached under m_version, so whatever changes rows or the view has to call
 * bumpVersion.
 */
#include "ClientDataSet.h"

#include "AmountRange.h"
#include "Provider.h"
#include "RowOriginal.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ds {

namespace {

// The switch has no default, so a compiler can warn when a column type is added without a case;
// until then such a column is taken as String.
FieldType typeOf(const fb::Column &c)
{
    switch (c.type) {
    case fb::Column::Text: return FieldType::String;
    case fb::Column::Integer: return FieldType::Integer;
    case fb::Column::Double: return FieldType::Float;
    case fb::Column::Date: return FieldType::Date;
    case fb::Column::Time: return FieldType::Time;
    case fb::Column::Timestamp: return FieldType::DateTime;
    case fb::Column::Blob: return FieldType::Blob;
    case fb::Column::TextBlob: return FieldType::Memo;
    case fb::Column::Boolean: return FieldType::Boolean;
    }
    return FieldType::String;
}

// These kinds own a slot in a row's value vector. Lookup and Aggregate fields have none and are
// worked out at each read, which is why they cannot be assigned.
bool isStored(FieldKind k) { return k == FieldKind::Data || k == FieldKind::Internal || k == FieldKind::Calculated; }

// Three-way comparison used by sort, locate and minimum/maximum. Null comes before every value and
// equals another null. The type of a picks the way to compare, and b is converted to it.
int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive = false)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    switch (a.typeId()) {
    case QMetaType::QString:
        return QString::compare(a.toString(), b.toString(),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case QMetaType::LongLong: case QMetaType::Int: case QMetaType::Bool:
        // An integer against a double goes on to the double case: 2 against 2.5 is compared as 2.0
        // < 2.5 instead of turning 2.5 into a whole number first.
        if (b.typeId() != QMetaType::Double) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        [[fallthrough]];
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case QMetaType::QDateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case QMetaType::QDate: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case QMetaType::QTime: {
        const QTime x = a.toTime(), y = b.toTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case QMetaType::QByteArray:
        return a.toByteArray().compare(b.toByteArray());
    default:
        return QString::compare(a.toString(), b.toString());
    }
}

// Text of one key part for the lookup index. Equal numbers must give equal text whatever their
// type, so 5 and 5.0 both become "5". Other doubles are written with 17 digits, enough to tell any
// two apart, and null has a mark of its own that differs from empty text.
QString keyText(const QVariant &v)
{
    if (v.isNull()) return QStringLiteral("\x01");
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == double(qint64(d))) return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODateWithMs);
    default: return v.toString();
    }
}

// Blank pieces are dropped and the rest trimmed, so " ID ; NAME;" gives "ID" and "NAME".
QStringList splitNames(const QString &names)
{
    QStringList out;
    for (const QString &n : names.split(u';', Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

// Stands in the slots of calculated fields until the row's calculation runs.
struct CalcPendingMark {};

// One shared value that is known by its type, not its content. It must not reach a reader, so
// valueIn and refIn run the row's calculation before they return a slot that holds it.
const QVariant &pendingMark()
{
    static const QVariant m = QVariant::fromValue(CalcPendingMark{});
    return m;
}

// The functions that return a reference need a null that outlives the call.
const QVariant &nullValue()
{
    static const QVariant n;
    return n;
}

// Sets a context row for calculations and filters; restores on exit.
struct ContextGuard {
    // Each guard remembers what it replaced, so guards nest: a filter that reads a waiting
    // calculated field goes from Filter to CalcFields and back to Filter. The destructor also puts
    // things back when the handler throws.
    ContextGuard(DataSetState &state, QVector<QVariant> *&ctx, DataSetState s, QVector<QVariant> *row)
        : m_state(state), m_ctx(ctx), m_oldState(state), m_oldCtx(ctx)
    {
        m_state = s;
        m_ctx = row;
    }
    ~ContextGuard() { m_state = m_oldState; m_ctx = m_oldCtx; }
    DataSetState &m_state;
    QVector<QVariant> *&m_ctx;
    DataSetState m_oldState;
    QVector<QVariant> *m_oldCtx;
};

}

ClientDataSet::ClientDataSet(QObject *parent) : QObject(parent) {}

ClientDataSet::ClientDataSet(const QString &commandText, Provider *provider, QObject *parent)
    : QObject(parent), m_provider(provider)
{
    setCommandText(commandText);
}

ClientDataSet::~ClientDataSet() = default;

// Rebuilds the parameter list from the SQL. A name used twice gives one parameter, and a name that
// was there before keeps its value. The list is replaced as a whole, so a reference from
// paramByName must not be held across this call.
void ClientDataSet::setCommandText(const QString &sql)
{
    m_commandText = sql;
    QStringList positions;
    fb::Query::parseParams(sql, positions);
    QList<Param> params;
    for (const QString &name : positions) {
        if (std::any_of(params.begin(), params.end(), [&](const Param &p) { return p.name == name; }))
            continue;
        Param p{name, {}};
        for (const Param &old : m_params)
            if (old.name == name) p.value = old.value;
        params << p;
    }
    m_params = params;
}

Param &ClientDataSet::paramByName(const QString &name)
{
    const QString key = name.toUpper();
    for (Param &p : m_params)
        if (p.name == key) return p;
    throw DataSetError(QStringLiteral("パラメータ '%1' がありません。").arg(name));
}

QStringList ClientDataSet::paramNames() const
{
    QStringList out;
    for (const Param &p : m_params) out << p.name;
    return out;
}

void ClientDataSet::define(std::initializer_list<FieldDef> defs)
{
    for (const FieldDef &d : defs) addField(d);
}

// Takes effect when the fields are built at the next open. The query still returns these columns,
// but they get no field and takeRow blanks their values.
void ClientDataSet::setOmittedColumns(const QStringList &names)
{
    if (isActive()) throw DataSetError(QStringLiteral("開いているデータセットの列は変更できません。"));
    m_omitted.clear();
    for (const QString &n : names) m_omitted << n.toUpper();
}

// Declares a field that survives close and open: m_declared owns it and clearFields keeps it, so
// the returned reference stays good. Names are unique without regard to case. The slot for its
// values is only given by buildFields.
Field &ClientDataSet::addField(FieldDef def)
{
    if (isActive()) throw DataSetError(QStringLiteral("開いているデータセットにはフィールドを追加できません。"));
    if (findField(def.name))
        throw DataSetError(QStringLiteral("フィールド '%1' が重複しています。").arg(def.name));
    auto f = std::unique_ptr<Field>(new Field(this, std::move(def)));
    f->m_persistent = true;
    Field &ref = *f;
    m_declared.push_back(std::move(f));
    m_byName.insert(ref.name().toUpper(), &ref);
    fieldsChanged();
    ref.m_index = int(m_fields.size());
    m_fields.append(&ref);
    resolveField(ref);
    return ref;
}

// Fills in what the definition left open, and runs both at declaration and at open because the
// field a lookup points to may not be known the first time. A type already set stays, except for a
// String lookup whose result field turns out to have another type.
void ClientDataSet::resolveField(Field &f)
{
    FieldDef &d = f.m_def;
    if (d.kind == FieldKind::Lookup && d.lookupDataSet) {
        // A lookup declared before its result field was taken as text
        // meanwhile: it takes the field's type when it opens.
        if (Field *r = d.lookupDataSet->findField(d.lookupResultField)) {
            if (!d.type || (*d.type == FieldType::String && r->type() != FieldType::String)) d.type = r->type();
            if (d.size == 0) d.size = r->size();
        }
    }
    if (d.kind == FieldKind::Aggregate) {
        if (!d.type) {
            Field *of = findField(d.aggregateField);
            const FieldType t = of ? of->type() : FieldType::Float;
            // A count is a whole number and an average may have a fraction whatever they are taken
            // over. Sum, minimum and maximum keep the type of the aggregated field, or Float when
            // that field is not found.
            switch (d.aggregate) {
            case AggregateKind::Count: d.type = FieldType::Integer; break;
            case AggregateKind::Avg: d.type = FieldType::Float; break;
            default: d.type = t; break;
            }
        }
    }
    if (!d.type) d.type = FieldType::String;
    if (d.size == 0 && *d.type == FieldType::String) d.size = 20;
}

Field *ClientDataSet::findField(const QString &name) const
{
    // Names are mostly written in upper case already: no copy for those.
    if (Field *f = m_byName.value(name, nullptr)) return f;
    return m_byName.value(name.toUpper(), nullptr);
}

Field &ClientDataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name)) return *f;
    throw DataSetError(QStringLiteral("フィールド '%1' が見つかりません。").arg(name));
}

// Frees the fields made for result columns and puts the declared ones back in their order of
// declaration, without slots. Pointers to the freed fields are dead afterwards, so m_sort has to
// be emptied or resolved again before it is next used.
void ClientDataSet::clearFields()
{
    m_dynamic.clear();
    m_fields.clear();
    m_byName.clear();
    fieldsChanged();
    for (auto &f : m_declared) {
        f->m_index = int(m_fields.size());
        f->m_slot = -1;
        f->m_inResult = false;
        f->m_originTable.clear();
        f->m_originColumn.clear();
        m_fields.append(f.get());
        m_byName.insert(f->name().toUpper(), f.get());
        fieldsChanged();
    }
}

// Gives every stored field its slot. Slots follow the order of the result columns, so takeRow can
// take a fetched row as it is; declared fields outside the result come after them. Columns ID,
// MEMO (omitted) and NAME with a calculated TOTAL give ID 0, NAME 2, TOTAL 3 and a slot count of
// 4. A null pointer means there is no result, only declared fields.
void ClientDataSet::buildFields(const QVector<fb::Column> *columns)
{
    clearFields();
    QVector<Field *> ordered;
    int slot = 0;
    m_omittedSlots.clear();
    if (columns) {
        for (const fb::Column &c : *columns) {
            if (m_omitted.contains(c.name.toUpper())) {
                // An omitted column still uses up its slot number; without that, the values of all
                // later columns would be read one place off.
                m_omittedSlots.append(slot++);
                continue;
            }
            Field *f = findField(c.name);
            // Only a declared Data field takes over a column. When the name belongs to another
            // kind, the column gets a field of its own, and the name then finds that one.
            if (f && f->kind() != FieldKind::Data) f = nullptr;
            if (!f) {
                FieldDef d;
                d.name = c.name;
                auto nf = std::unique_ptr<Field>(new Field(this, d));
                f = nf.get();
                m_dynamic.push_back(std::move(nf));
                m_byName.insert(c.name.toUpper(), f);
                fieldsChanged();
            }
            FieldDef &d = f->m_def;
            // A declared field keeps the type and size it has, while a field made here takes both
            // from the column. The column size is used for String fields only.
            if (!f->m_persistent || !d.type) d.type = typeOf(c);
            if (!f->m_persistent || d.size == 0) d.size = *d.type == FieldType::String ? c.size : 0;
            f->m_inResult = true;
            f->m_columnLow = f->m_columnHigh = std::nullopt;
            // The bounds come from the storage size in bytes: 2 gives -32768 to 32767, 4 gives
            // -2147483648 to 2147483647. They are worked out in qint64, so -high - 1 cannot
            // overflow. Columns of another size or type have no bounds.
            if (c.type == fb::Column::Integer && (c.size == 2 || c.size == 4)) {
                const qint64 high = c.size == 2 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
                f->m_columnLow = double(-high - 1);
                f->m_columnHigh = double(high);
            }
            f->m_originTable = c.relation;
            f->m_originColumn = c.field;
            f->m_slot = slot++;
            ordered.append(f);
        }
    }
    // Declared fields that the result does not carry follow the columns. A Data field among them
    // still gets a slot, which takeRow fills with null, so it can be read and assigned like the
    // others.
    for (auto &f : m_declared) {
        if (f->m_inResult) continue;
        resolveField(*f);
        if (isStored(f->kind())) f->m_slot = slot++;
        ordered.append(f.get());
    }
    for (auto &f : m_declared) resolveField(*f);   // aggregates over result fields
    m_fields = ordered;
    // The list of required fields holds pointers into the old field set; the next post collects it
    // again.
    m_required.reset();
    for (int i = 0; i < m_fields.size(); ++i) m_fields[i]->m_index = i;
    m_slotCount = slot;
    m_calcSlots.clear();
    for (const Field *f : std::as_const(m_fields))
        if (f->kind() == FieldKind::Calculated && f->m_slot >= 0) m_calcSlots.append(f->m_slot);
    m_hasCalc = !m_calcSlots.isEmpty();
}

void ClientDataSet::checkActive() const
{
    if (!isActive()) throw DataSetError(QStringLiteral("データセットが開かれていません。"));
}

// Runs the query and puts the cursor on the first row; does nothing when already open. Fields are
// built before rows are taken, since takeRow needs the slot count and the omitted slots. The state
// is Browse before loadRows, because an inactive data set accepts unknown sort names and gives
// null for aggregates. A query parameter without a matching entry is bound to an empty variant.
void ClientDataSet::open()
{
    if (isActive()) return;
    if (!m_provider) throw DataSetError(QStringLiteral("プロバイダが設定されていません。"));
    fire(beforeOpen);
    fb::Query q(m_provider->connection(), m_commandText);
    for (const QString &name : q.paramNames()) {
        QVariant v;
        for (const Param &p : m_params)
            if (p.name == name) v = p.value;
        q.bind(name, v);
    }
    q.exec();
    buildFields(&q.columns());
    m_rows.clear();
    while (q.next()) takeRow(q.row(), m_rows);
    q.close();
    m_state = DataSetState::Browse;
    m_modified = false;
    loadRows();
    fire(afterOpen);
    fire(afterScroll);
}

// Adds one fetched row, widened with nulls for the slots that no column fills. The id names the
// row while its index shifts through deletes and merges. It is never given twice, so an id noted
// before a refresh finds nothing afterwards.
void ClientDataSet::takeRow(const QVector<QVariant> &values, std::vector<Row> &rows)
{
    Row r;
    r.id = ++m_lastId;
    r.cur = values;
    if (r.cur.size() < m_slotCount) r.cur.resize(m_slotCount);
    for (int s : m_omittedSlots) r.cur[s] = QVariant();
    rows.push_back(std::move(r));
}

// Last step of open, createDataSet and refresh. Calculated fields are filled before the view is
// built, because filter and sort may read them. The sort is resolved again here since the fields
// may have been built anew.
void ClientDataSet::loadRows()
{
    m_applyErrors.clear();
    if (m_hasCalc && onCalcFields)
        for (Row &r : m_rows) calcRow(r.cur);
    bumpVersion();
    m_view.clear();
    resolveSort();
    rebuildView(-1);
    m_pos = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    emitReset();
    emitState();
}

// Opens without a query or provider, with the declared fields and no rows. If the data set is open
// it is closed first, which drops its rows and any changes in them.
void ClientDataSet::createDataSet()
{
    if (isActive()) close();
    fire(beforeOpen);
    buildFields(nullptr);
    m_rows.clear();
    m_state = DataSetState::Browse;
    m_modified = false;
    loadRows();
    fire(afterOpen);
}

// Drops rows, changes not yet applied and an edit in progress without asking. The sort list and
// the caches refer to fields, so they are emptied before clearFields frees some of those.
void ClientDataSet::close()
{
    if (!isActive()) return;
    m_state = DataSetState::Inactive;
    m_rows.clear();
    m_view.clear();
    m_buf = {};
    m_undo.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    m_modified = false;
    m_lookupIndex.clear();
    m_aggCache.clear();
    m_groupAggCache.clear();
    m_sort.clear();
    clearFields();
    bumpVersion();
    emitReset();
    emitState();
    fire(afterClose);
}

// Runs the query again but keeps the fields built at open. An edit in progress is posted first and
// then counts as a change, so it makes the refresh refuse too. Rows are read into a separate
// vector, which leaves the old ones in place if reading throws.
void ClientDataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    if (changeCount() > 0)
        throw DataSetError(QStringLiteral("変更を適用してから再読み込みしてください。"));
    if (!m_provider) return;
    const int keep = m_pos;
    fb::Query q(m_provider->connection(), m_commandText);
    for (const QString &name : q.paramNames()) {
        QVariant v;
        for (const Param &p : m_params)
            if (p.name == name) v = p.value;
        q.bind(name, v);
    }
    q.exec();
    std::vector<Row> rows;
    while (q.next()) takeRow(q.row(), rows);
    m_rows = std::move(rows);
    loadRows();
    // The cursor keeps its position, not its row: from position 5 with only 3 rows left it goes to
    // 2.
    if (!m_view.isEmpty()) m_pos = qBound(0, keep, int(m_view.size()) - 1);
    m_bof = m_pos <= 0;
    emitCurrent();
}

// ---- values

QVector<QVariant> *ClientDataSet::activeValues() const
{
    auto *self = const_cast<ClientDataSet *>(this);
    // A context row comes first, so a calculation, a filter or textAt sees its own row instead of
    // the one under the cursor. Then comes the new line's buffer, then the cursor row; null means
    // there is no row at all.
    if (m_ctx) return m_ctx;
    if (m_state == DataSetState::Insert) return &self->m_buf;
    if (m_pos < 0 || m_pos >= m_view.size()) return nullptr;
    return &self->m_rows[size_t(m_view.at(m_pos))].cur;
}

// The row that assignments go to. Unlike activeValues it ignores the context row, and it gives
// null outside Edit and Insert. The pointer leads into m_buf or m_rows, so it must not be kept
// across a post.
QVector<QVariant> *ClientDataSet::editValues()
{
    if (m_state == DataSetState::Insert) return &m_buf;
    if (m_state != DataSetState::Edit || m_pos < 0 || m_pos >= m_view.size()) return nullptr;
    return &m_rows[size_t(m_view.at(m_pos))].cur;
}

// The row as last posted: while it is being edited, the overwritten values are put back into a
// copy. An amount posted as 100 and now typed as 150 gives 100 here, so lookups and aggregates do
// not follow a half-finished edit. The result may refer to scratch, which must live as long as the
// result is used.
const QVector<QVariant> &ClientDataSet::postedValues(size_t row, QVector<QVariant> &scratch) const
{
    const QVector<QVariant> &cur = m_rows[row].cur;
    if (m_undo.empty() || m_state != DataSetState::Edit || m_pos < 0 || m_pos >= m_view.size()
        || size_t(m_view.at(m_pos)) != row)
        return cur;
    scratch = cur;
    for (const SlotValue &u : m_undo) scratch[u.slot] = u.value;
    return scratch;
}

// Puts the overwritten values back into the row. The cursor must still be on the edited row, and
// the caller is the one to leave the Edit state, as cancel and deleteRecord do.
void ClientDataSet::undoEdit()
{
    if (m_undo.empty()) return;
    QVector<QVariant> &cur = m_rows[size_t(m_view.at(m_pos))].cur;
    for (SlotValue &u : m_undo) cur[u.slot] = std::move(u.value);
    m_undo.clear();
    // Calculated anew when read.
    if (m_hasCalc && onCalcFields) markCalcPending(cur);
    m_calcStale = false;
    bumpVersion();
}

namespace {

bool isPendingMark(const QVariant &v)
{
    return v.data_ptr().typeInterface() == QMetaType::fromType<CalcPendingMark>().iface();
}

}

// Reads through a const view so that a vector shared with another copy is not duplicated just for
// looking; a slot that is already marked is not written again.
void ClientDataSet::markCalcPending(QVector<QVariant> &values) const
{
    for (const int s : m_calcSlots)
        if (s < values.size() && !isPendingMark(std::as_const(values)[s])) values[s] = pendingMark();
}

bool ClientDataSet::calcPending(const QVector<QVariant> &values, const Field &f) const
{
    return f.kind() == FieldKind::Calculated && f.m_slot >= 0 && f.m_slot < values.size()
           && isPendingMark(values.at(f.m_slot));
}

// A read can write here: the calculated slots of the row are filled through const_cast. Reads made
// by the calculation handler itself do not start it again, because calcRow clears the flag and the
// marks before calling it.
void ClientDataSet::calcIfWaiting(const QVector<QVariant> &values, const Field &f) const
{
    // Calculated values wait for a read: after an assignment in the edit
    // buffer, or after a post in the row.
    if ((m_calcStale && isEditing() && &values == const_cast<ClientDataSet *>(this)->editValues())
        || calcPending(values, f))
        const_cast<ClientDataSet *>(this)->calcRow(const_cast<QVector<QVariant> &>(values));
}

// Reads a field from a given row. A lookup first brings the calculated fields up to date, since
// its key may be one of them; aggregates are worked out over the view with this row naming the
// group. A field without a slot in the row gives null.
QVariant ClientDataSet::valueIn(const QVector<QVariant> &values, const Field &f) const
{
    switch (f.kind()) {
    case FieldKind::Lookup:
        calcIfWaiting(values, f);
        return lookupValue(f, values);
    case FieldKind::Calculated:
        calcIfWaiting(values, f);
        break;
    case FieldKind::Aggregate: return aggregateValue(f, &values);
    default: break;
    }
    return f.m_slot >= 0 && f.m_slot < values.size() ? values.at(f.m_slot) : QVariant();
}

// Same as valueIn without the copy. Lookup and aggregate results are kept in the field itself, so
// the next read of that field, for whatever row, overwrites what the reference shows. Copy the
// value before comparing two rows.
const QVariant &ClientDataSet::refIn(const QVector<QVariant> &values, const Field &f) const
{
    switch (f.kind()) {
    case FieldKind::Lookup:
        calcIfWaiting(values, f);
        f.m_read = lookupValue(f, values);
        return f.m_read;
    case FieldKind::Calculated:
        calcIfWaiting(values, f);
        break;
    case FieldKind::Aggregate:
        f.m_read = aggregateValue(f, &values);
        return f.m_read;
    default: break;
    }
    return f.m_slot >= 0 && f.m_slot < values.size() ? values.at(f.m_slot) : nullValue();
}

QVariant ClientDataSet::fieldValue(const Field &f) const
{
    // Aggregates go before the test for a row: one without groups has a value even in an empty
    // data set, such as a count of 0.
    if (f.kind() == FieldKind::Aggregate) return aggregateValue(f, activeValues());
    const QVector<QVariant> *v = activeValues();
    return v ? valueIn(*v, f) : QVariant();
}

const QVariant &ClientDataSet::fieldRef(const Field &f) const
{
    if (f.kind() == FieldKind::Aggregate) {
        f.m_read = aggregateValue(f, activeValues());
        return f.m_read;
    }
    const QVector<QVariant> *v = activeValues();
    return v ? refIn(*v, f) : nullValue();
}

QVariant ClientDataSet::valueAt(int pos, const Field &f) const
{
    if (pos < 0 || pos >= m_view.size()) return {};
    const int r = m_view.at(pos);
    if (r < 0) return valueIn(m_buf, f);
    return valueIn(m_rows[size_t(r)].cur, f);
}

const QVariant &ClientDataSet::otherRefAt(int pos, const Field &f) const
{
    if (pos < 0 || pos >= m_view.size()) return nullValue();
    const int r = m_view.at(pos);
    if (r < 0) return refIn(m_buf, f);
    return refIn(m_rows[size_t(r)].cur, f);
}

// 0 stands for no row. A new line has its id from the start and post hands it to the stored row,
// so an id noted during an insert still finds the line after posting.
quint64 ClientDataSet::rowIdAt(int pos) const
{
    if (pos < 0 || pos >= m_view.size()) return 0;
    const int r = m_view.at(pos);
    return r < 0 ? m_bufId : m_rows[size_t(r)].id;
}

// Searches the view from the top, so a row that is deleted or filtered out gives -1 even though it
// is still in m_rows.
int ClientDataSet::positionOfId(quint64 id) const
{
    if (id == 0) return -1;
    for (int pos = 0; pos < m_view.size(); ++pos)
        if (rowIdAt(pos) == id) return pos;
    return -1;
}

QString ClientDataSet::textAt(int pos, const Field &f, bool display) const
{
    if (pos < 0 || pos >= m_view.size()) return {};
    const int r = m_view.at(pos);
    QVector<QVariant> *vals = r < 0 ? const_cast<QVector<QVariant> *>(&m_buf)
                                  : const_cast<QVector<QVariant> *>(&m_rows[size_t(r)].cur);
    auto *self = const_cast<ClientDataSet *>(this);
    // The Field methods take no row, so the wanted one is made the context row for the call. The
    // state stays as it is, and the former context comes back on a throw as well.
    QVector<QVariant> *oldCtx = self->m_ctx;
    self->m_ctx = vals;
    try {
        const QString t = display ? f.displayText() : f.text();
        self->m_ctx = oldCtx;
        return t;
    } catch (...) {
        self->m_ctx = oldCtx;
        throw;
    }
}

// The value before any change not yet applied. During an edit the change log comes first, then
// what this edit overwrote, then the row: read as 10, posted as 20 and now typed as 30 gives 10. A
// new line has no earlier value and gives its present one.
QVariant ClientDataSet::oldFieldValue(const Field &f) const
{
    if (m_pos < 0 || m_pos >= m_view.size()) return {};
    const int r = m_view.at(m_pos);
    if (r < 0) return valueIn(m_buf, f);
    const Row &row = m_rows[size_t(r)];
    if (m_state == DataSetState::Edit && !m_undo.empty()) {
        // The edit wrote into the row: its slots as they were come first.
        const bool stored = f.kind() == FieldKind::Data || f.kind() == FieldKind::Internal;
        if (stored && f.m_slot >= 0 && f.m_slot < row.cur.size()) {
            if (const QVariant *k = rowOriginal::kept(row, f.m_slot)) return *k;
            for (const SlotValue &u : m_undo)
                if (u.slot == f.m_slot) return u.value;
            return row.cur.at(f.m_slot);
        }
        // Other kinds depend on the whole row, so a temporary row is put together from the posted
        // values and the logged originals.
        QVector<QVariant> scratch;
        const Row posted{postedValues(size_t(r), scratch), row.orig, row.state, row.seq};
        return rowOriginal::value(*this, posted, f);
    }
    return rowOriginal::value(*this, row, f);
}

// Checks the state, converts the value and tests encoding and length before anything is written,
// so a refused value leaves the row untouched. After that come the undo entry, the field's change
// handler, the calculated fields and the notice to the views, in this order.
void ClientDataSet::setFieldValue(Field &f, const QVariant &value)
{
    checkActive();
    if (f.kind() == FieldKind::Lookup || f.kind() == FieldKind::Aggregate)
        throw DataSetError(QStringLiteral("フィールド '%1' は変更できません。").arg(f.displayLabel()));
    QVector<QVariant> *target = nullptr;
    if (m_state == DataSetState::CalcFields) {
        // A data field set here shows a value of the row as read, not a change.
        if (f.m_slot < 0)
            throw DataSetError(QStringLiteral("フィールド '%1' は変更できません。").arg(f.displayLabel()));
        // Reading a plain data field does not start a waiting calculation. Once a calculation
        // handler has written one, calculations therefore run at once instead of waiting for a
        // read.
        if (f.kind() != FieldKind::Calculated) m_calcWhenRead = false;
        target = m_ctx;
    } else if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (f.isReadOnly())
            throw DataSetError(QStringLiteral("フィールド '%1' は変更できません。").arg(f.displayLabel()));
        target = editValues();
        if (!target || f.m_slot < 0 || f.m_slot >= target->size())
            throw DataSetError(QStringLiteral("フィールド '%1' は変更できません。").arg(f.displayLabel()));
    } else {
        throw DataSetError(QStringLiteral("データセットが編集モードではありません。"));
    }
    bool ok = true;
    QVariant v;
    try {
        // Text fields named in the property "emptyTextFields" keep an empty
        // text; elsewhere it is null.
        const bool emptyText = value.typeId() == QMetaType::QString && value.toString().isEmpty()
                               && property("emptyTextFields").toStringList().contains(f.name(), Qt::CaseInsensitive);
        v = emptyText ? QVariant(QStringLiteral("")) : Field::convert(f.type(), value, &ok);
    } catch (const cp932::EncodeError &e) {
        throw DataSetError(e.message());
    }
    if (!ok) throw DataSetError(f.conversionMessage(value.toString()));
    if (!v.isNull() && (f.type() == FieldType::String || f.type() == FieldType::Memo)) {
        const QString s = v.toString();
        QString bad;
        if (!cp932::canEncode(s, &bad)) throw DataSetError(cp932::EncodeError(s, bad).message());
        // The size is a limit in Cp932 bytes, not in characters. With a size of 20, up to ten
        // characters always fit, and the bytes are counted from the eleventh on.
        if (f.type() == FieldType::String && f.size() > 0) {
            // Fast path: every character takes at least one byte, at most two.
            if (s.size() * 2 > f.size() && cp932::byteLength(s) > f.size())
                throw DataSetError(QStringLiteral("「%1」は %2 バイトまでしか入力できません。")
                                       .arg(f.displayLabel()).arg(f.size()));
        }
    }
    // Writes by a calculation are derived values: they make no undo entry, do not mark the edit as
    // modified and call no change handler.
    if (m_state == DataSetState::CalcFields) {
        (*target)[f.m_slot] = std::move(v);
        return;
    }
    m_modified = true;
    // Only the first overwrite of a slot is kept: going from 10 to 20 to 30 keeps 10, which is
    // where undoEdit must return. An insert needs no entry because its whole buffer is thrown away
    // on cancel.
    if (m_state == DataSetState::Edit
        && std::none_of(m_undo.begin(), m_undo.end(), [&f](const SlotValue &u) { return u.slot == f.m_slot; }))
        m_undo.push_back({f.m_slot, target->at(f.m_slot)});
    if (!f.m_def.onChange) {
        (*target)[f.m_slot] = std::move(v);
    } else {
        // A change handler that refuses (a derived value out of range) leaves the field as it was.
        QVariant before = std::exchange((*target)[f.m_slot], std::move(v));
        // The depth tells an assignment made by a handler from the one that started it. If setting
        // PRICE makes its handler set TOTAL, the inner call runs at depth 1 and only notes that
        // calculation is due; back at 0, the outer call deals with the calculation and sends one
        // notice.
        ++m_changeDepth;
        try {
            f.m_def.onChange(f);
        } catch (...) {
            --m_changeDepth;
            (*target)[f.m_slot] = std::move(before);
            throw;
        }
        --m_changeDepth;
    }
    if (m_changeDepth > 0) {
        // Inside a change handler: the calculated fields wait until one is
        // read or the outermost assignment ends, which also tells the views.
        if (m_hasCalc && onCalcFields) m_calcStale = true;
        return;
    }
    if (m_hasCalc && onCalcFields) {
        if (m_calcWhenRead) m_calcStale = true;
        else calcRow(*target);
    }
    emitRow(m_pos);
}

void ClientDataSet::calcRow(QVector<QVariant> &values)
{
    // The flag falls before the handler runs, because the handler reads fields through
    // calcIfWaiting and would otherwise start this calculation again without end.
    if (isEditing() && &values == editValues()) m_calcStale = false;
    if (!onCalcFields) return;
    // Emptying the slots removes pending marks, for the same reason, and makes a field that the
    // handler skips read as null instead of its last result. Slots already empty are left alone to
    // avoid copying a shared vector.
    for (const int s : std::as_const(m_calcSlots))
        if (s < values.size() && values.at(s).isValid()) values[s] = QVariant();
    ContextGuard g(m_state, m_ctx, DataSetState::CalcFields, &values);
    onCalcFields(*this);
}

// Lists are cached under the text of the names as given. They hold field pointers, so an entry is
// good only until the fields change. An unknown name throws before anything is cached.
QList<Field *> ClientDataSet::fieldList(const QString &names) const
{
    const auto it = m_fieldLists.constFind(names);
    if (it != m_fieldLists.constEnd()) return *it;
    QList<Field *> out;
    for (const QString &n : splitNames(names)) out << &fieldByName(n);
    m_fieldLists.insert(names, out);
    return out;
}

QVariant ClientDataSet::lookupValue(const Field &f, const QVector<QVariant> &values) const
{
    const FieldDef &d = f.m_def;
    const ClientDataSet *src = d.lookupDataSet;
    if (!src || !src->isActive()) return {};
    // The row found last is kept while the key and the looked-up rows stay
    // as they were: a row's handlers read the same lookup many times.
    Field::LookupMemo &memo = f.m_lookupMemo;
    if (memo.ownFields != m_fieldsGen) {
        memo = {};
        memo.keys = fieldList(d.keyFields);
        memo.ownFields = m_fieldsGen;
    }
    bool same = memo.source == src && memo.sourceVersion == src->m_version && memo.sourceFields == src->m_fieldsGen
                && memo.key.size() == memo.keys.size();
    for (qsizetype i = 0; same && i < memo.keys.size(); ++i) {
        const QVariant v = valueIn(values, *memo.keys[i]);
        const QVariant &was = memo.key.at(i);
        // Type and null state are compared as well, because equality of variants alone can convert
        // between number types.
        same = v.metaType() == was.metaType() && v.isNull() == was.isNull() && v == was;
    }
    if (!same) {
        QVariantList kv;
        kv.reserve(memo.keys.size());
        for (Field *k : std::as_const(memo.keys)) kv << valueIn(values, *k);
        // The memo counts as valid only with its source set. It is cleared first and set again
        // after all else, so a throw in between cannot leave a half-filled memo that the next read
        // would trust.
        memo.source = nullptr;
        const int row = src->lookupRow(d.lookupKeyFields, kv);
        memo.result = row >= 0 ? &src->fieldByName(d.lookupResultField) : nullptr;
        memo.row = row;
        memo.key = std::move(kv);
        memo.source = src;
        memo.sourceVersion = src->m_version;
        memo.sourceFields = src->m_fieldsGen;
    }
    // A key that was not found is remembered too, as row -1, and gives null without another
    // search.
    if (memo.row < 0) return {};
    QVector<QVariant> scratch;
    return src->valueIn(src->postedValues(size_t(memo.row), scratch), *memo.result);
}

// A single key field takes the value as it is; with several, values must be a list in the order of
// the names. No match gives null.
QVariant ClientDataSet::lookup(const QString &keyFields, const QVariant &values, const QString &resultField) const
{
    if (!isActive()) return {};
    const int r = lookupRow(keyFields, fieldList(keyFields).size() == 1 ? QVariantList{values} : values.toList());
    if (r < 0) return {};
    QVector<QVariant> scratch;
    return valueIn(postedValues(size_t(r), scratch), fieldByName(resultField));
}

// Finds the row for a key and returns its index in m_rows, not its position in the view. Only rows
// in the view can be found, and a null in the key matches nothing. There is one index for each
// list of key names, built at first use and again whenever m_version has moved.
int ClientDataSet::lookupRow(const QString &keyFields, const QVariantList &vals) const
{
    const QList<Field *> keys = fieldList(keyFields);
    if (vals.size() != keys.size()) return -1;
    QString probe;
    for (int i = 0; i < keys.size(); ++i) {
        bool ok = true;
        const QVariant v = Field::convert(keys[i]->type(), vals[i], &ok);
        if (!ok) return -1;
        if (vals[i].isNull() || v.isNull()) return -1;
        // The separator closes each part, so the keys "1","23" and "12","3" do not run together
        // into the same text. The index below must build its keys in exactly this way.
        probe += keyText(v) + QChar(0x1f);
    }
    const QString indexName = keyFields.toUpper();
    LookupIndex &idx = m_lookupIndex[indexName];
    if (idx.version != m_version) {
        idx.rows.clear();
        idx.rows.reserve(m_view.size());
        QVector<QVariant> scratch;
        for (int p = 0; p < m_view.size(); ++p) {
            const int r = m_view.at(p);
            if (r < 0) continue;
            const QVector<QVariant> &values = postedValues(size_t(r), scratch);
            QString k;
            for (Field *f : keys) k += keyText(valueIn(values, *f)) + QChar(0x1f);
            // With duplicate keys the first row in view order wins, so a change of sort may change
            // which one is found.
            if (!idx.rows.contains(k)) idx.rows.insert(k, r);
        }
        idx.version = m_version;
    }
    const auto it = idx.rows.constFind(probe);
    return it == idx.rows.constEnd() ? -1 : *it;
}

namespace {

// One aggregate being accumulated.
struct Accumulator {
    QVariant result;
    qint64 count = 0;
    double sum = 0;
    // Whole numbers are summed apart from doubles, since a double no longer holds every integer
    // above 2^53.
    qint64 isum = 0;
    bool held = false;   // a value past the amount range among the summed ones
    double heldSum = 0;  // of those values
};

}

// Text that is equal for rows of the same group. The leading marks differ for null and for a
// value, so null and empty text form two groups.
QString ClientDataSet::groupKey(const QList<Field *> &fields, const QVector<QVariant> &values) const
{
    QString key;
    for (Field *g : fields) {
        const QVariant v = valueIn(values, *g);
        key += v.isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + v.toString();
        key += QChar(0x1f);
    }
    return key;
}

// Goes over the view once per version and caches the result, for all groups together when there
// are any. With rows A 10, A 5 and B 7, a row of group A gets 15, and a later question for B is
// answered from the cache. A new line is left out and an edited row counts with its posted values.
QVariant ClientDataSet::aggregateValue(const Field &f, const QVector<QVariant> *row) const
{
    if (!isActive()) return {};
    const bool grouped = !f.m_def.groupFields.isEmpty();
    const QList<Field *> groups = grouped ? fieldList(f.m_def.groupFields) : QList<Field *>();
    if (grouped) {
        if (!row) return {};
        auto cached = m_groupAggCache.constFind(&f);
        if (cached != m_groupAggCache.constEnd() && cached->first == m_version)
            return cached->second.value(groupKey(groups, *row));
    } else {
        auto cached = m_aggCache.constFind(&f);
        if (cached != m_aggCache.constEnd() && cached->first == m_version) return cached->second;
    }
    const Field &of = fieldByName(f.m_def.aggregateField);
    QHash<QString, Accumulator> acc;
    QVector<QVariant> scratch;
    for (int r : m_view) {
        if (r < 0) continue;
        const QVector<QVariant> &values = postedValues(size_t(r), scratch);
        const QVariant v = valueIn(values, of);
        // The entry is made before the test for null, so a group that holds only nulls still gets
        // a result: a count of 0, but a null sum.
        Accumulator &a = acc[grouped ? groupKey(groups, values) : QString()];
        if (v.isNull()) continue;
        ++a.count;
        switch (f.m_def.aggregate) {
        case AggregateKind::Sum: case AggregateKind::Avg:
            if (of.type() == FieldType::Integer) a.isum += v.toLongLong(); else a.sum += v.toDouble();
            if (!amount::inRange(v.toDouble())) {
                a.held = true;
                a.heldSum += v.toDouble();
            }
            break;
        case AggregateKind::Min:
            if (a.result.isNull() || compareValues(v, a.result) < 0) a.result = v;
            break;
        case AggregateKind::Max:
            if (a.result.isNull() || compareValues(v, a.result) > 0) a.result = v;
            break;
        case AggregateKind::Count: break;
        }
    }
    const auto finish = [&](Accumulator &a) {
        // A held line holds the sum (see FixedPoint.h); within the range the
        // lines add up as they are, past it too.
        // (with the sign of its held lines, or of the whole when they cancel).
        const double whole = of.type() == FieldType::Integer ? double(a.isum) : a.sum;
        const double sign = a.heldSum != 0 ? a.heldSum : whole;
        // One value past the range decides the whole result, and an average is then not divided
        // either. Held lines that add up to less than zero give the negative mark, even if the
        // other lines would make the total positive.
        if (a.held && (f.m_def.aggregate == AggregateKind::Sum || f.m_def.aggregate == AggregateKind::Avg))
            return Field::convert(f.type(), QVariant(sign < 0 ? -amount::kHeld : amount::kHeld));
        switch (f.m_def.aggregate) {
        case AggregateKind::Sum:
            if (a.count) a.result = of.type() == FieldType::Integer ? QVariant(a.isum) : QVariant(a.sum);
            break;
        case AggregateKind::Avg:
            if (a.count) a.result = (of.type() == FieldType::Integer ? double(a.isum) : a.sum) / double(a.count);
            break;
        case AggregateKind::Count: a.result = a.count; break;
        default: break;
        }
        return Field::convert(f.type(), a.result);
    };
    if (!grouped) {
        Accumulator &a = acc[QString()];
        const QVariant result = finish(a);
        m_aggCache.insert(&f, {m_version, result});
        return result;
    }
    QHash<QString, QVariant> results;
    for (auto it = acc.begin(); it != acc.end(); ++it) results.insert(it.key(), finish(it.value()));
    m_groupAggCache.insert(&f, {m_version, results});
    // A new line may name a group that no posted row belongs to yet; that gives null.
    return results.value(groupKey(groups, *row));
}

// ---- view, filter, sort

bool ClientDataSet::acceptRow(Row &row)
{
    // Deleted rows stay in m_rows for the change log but are kept out of the view, with or without
    // a filter.
    if (row.state == RowState::Deleted) return false;
    if (!m_filtered || !m_filter) return true;
    // With the row as context, the filter reads its fields from this row and not from the one
    // under the cursor.
    ContextGuard g(m_state, m_ctx, DataSetState::Filter, &row.cur);
    return m_filter(*this);
}

// The first key that differs decides. Descending order only turns the sign, so nulls come first in
// ascending keys and last in descending ones.
int ClientDataSet::compareRows(const Row &a, const Row &b) const
{
    for (const auto &k : m_sort) {
        const int c = compareValues(valueIn(a.cur, *k.first), valueIn(b.cur, *k.first));
        if (c != 0) return k.second ? -c : c;
    }
    return 0;
}

// Builds the view again from all rows: filter first, then a stable sort, which leaves rows with
// equal keys in stored order. keepRow is an index into m_rows that the cursor follows. If that row
// is gone from the view, the cursor keeps its position as far as it exists: 4 becomes 2 when three
// rows remain. The -1 entry of a new line is not carried over, so an insert must be finished
// before.
void ClientDataSet::rebuildView(int keepRow)
{
    m_view.clear();
    m_view.reserve(int(m_rows.size()));
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (acceptRow(m_rows[i])) m_view.append(int(i));
    if (!m_sort.isEmpty()) {
        std::stable_sort(m_view.begin(), m_view.end(), [this](int x, int y) {
            return compareRows(m_rows[size_t(x)], m_rows[size_t(y)]) < 0;
        });
    }
    bumpVersion();
    if (keepRow >= 0) {
        const int p = int(m_view.indexOf(keepRow));
        m_pos = p >= 0 ? p : qMin(m_pos, int(m_view.size()) - 1);
    } else {
        m_pos = qMin(m_pos, int(m_view.size()) - 1);
    }
    if (m_pos < 0 && !m_view.isEmpty()) m_pos = 0;
    m_eof = m_view.isEmpty();
    m_bof = m_view.isEmpty() || m_pos == 0;
}

// All rows that are not deleted, in sort order, whether the filter shows them or not. View and
// cursor stay as they are.
QVector<int> ClientDataSet::rowsInOrder() const
{
    QVector<int> out;
    out.reserve(int(m_rows.size()));
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].state != RowState::Deleted) out.append(int(i));
    if (!m_sort.isEmpty())
        std::stable_sort(out.begin(), out.end(), [this](int x, int y) {
            return compareRows(m_rows[size_t(x)], m_rows[size_t(y)]) < 0;
        });
    return out;
}

void ClientDataSet::setFilter(std::function<bool(ClientDataSet &)> accept)
{
    // The cursor goes back to the first row shown: a scroll like any other,
    // which a before-event may stop with the filter as it was.
    if (isActive() && m_filtered) {
        checkBrowseMode();
        fire(beforeScroll);
    }
    m_filter = std::move(accept);
    if (isActive() && m_filtered) {
        rebuildView(m_pos >= 0 ? m_view.at(m_pos) : -1);
        m_pos = m_view.isEmpty() ? -1 : 0;
        emitReset();
        fire(afterScroll);
    }
}

void ClientDataSet::setFiltered(bool on)
{
    if (m_filtered == on) return;
    if (isActive()) {
        checkBrowseMode();
        fire(beforeScroll);
    }
    // Switched only after the edit is finished and beforeScroll has run, so the post still works
    // with the old setting and an event that throws leaves the filter as it was.
    m_filtered = on;
    if (isActive()) {
        rebuildView(-1);
        m_pos = m_view.isEmpty() ? -1 : 0;
        m_bof = true;
        emitReset();
        fire(afterScroll);
    }
}

// Names "DAY;NO" with descending "NO" sort by day upwards and, within a day, by number downwards.
// Empty names bring back the stored order. The names are kept for a later open, and the cursor
// stays on its row.
void ClientDataSet::setIndexFieldNames(const QString &names, const QString &descFields)
{
    if (isActive()) checkBrowseMode();
    m_indexNames = names;
    m_descNames = descFields;
    resolveSort();
    if (!isActive()) return;
    rebuildView(m_pos >= 0 ? m_view.at(m_pos) : -1);
    emitReset();
    emitCurrent();
}

void ClientDataSet::resolveSort()
{
    m_sort.clear();
    const QStringList desc = splitNames(m_descNames.toUpper());
    for (const QString &n : splitNames(m_indexNames)) {
        Field *f = findField(n);
        if (!f) {
            // Before opening, a name may belong to a column that is not known yet. When open it is
            // an error, and the keys collected so far are dropped so that no partial sort stays in
            // force.
            if (isActive()) {
                m_sort.clear();
                throw DataSetError(QStringLiteral("フィールド '%1' が見つかりません。").arg(n));
            }
            continue;   // resolved again at open
        }
        m_sort.append({f, desc.contains(n.toUpper())});
    }
}

// Looks through the view from the top, wherever the cursor is, and moves to the first match.
// Without a match the cursor stays, though an edit in progress has been ended by then. Several
// fields need a list of as many values.
bool ClientDataSet::locate(const QString &fieldNames, const QVariant &values, int options)
{
    checkActive();
    checkBrowseMode();
    const QList<Field *> keys = fieldList(fieldNames);
    const QVariantList vals = keys.size() == 1 ? QVariantList{values} : values.toList();
    if (vals.size() != keys.size()) return false;
    QVariantList want;
    for (int i = 0; i < keys.size(); ++i) {
        bool ok = true;
        // A partial text stays as typed, because a prefix need not be a complete value of the
        // field's type. It is compared with the start of the field's text, so it can also find
        // numbers or dates.
        QVariant v = (options & PartialKey) && vals[i].typeId() == QMetaType::QString
                         ? vals[i] : Field::convert(keys[i]->type(), vals[i], &ok);
        if (!ok) return false;
        want << v;
    }
    const bool ci = options & CaseInsensitive;
    for (int p = 0; p < m_view.size(); ++p) {
        const Row &row = m_rows[size_t(m_view.at(p))];
        bool match = true;
        for (int i = 0; i < keys.size() && match; ++i) {
            const QVariant have = valueIn(row.cur, *keys[i]);
            const QVariant &w = want.at(i);
            if ((options & PartialKey) && w.typeId() == QMetaType::QString) {
                match = !have.isNull() && Field::toText(keys[i]->type(), have)
                                               .startsWith(w.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
            } else {
                // Null counts as equal to null here, so a row with an empty field can be found;
                // lookupRow never matches a null key.
                match = compareValues(have, w, ci) == 0;
            }
        }
        if (match) {
            fire(beforeScroll);
            setPos(p, true);
            return true;
        }
    }
    return false;
}

// ---- navigation

void ClientDataSet::setPos(int pos, bool scrollEvent)
{
    // Callers have ended the edit and fired beforeScroll. The views are told only when the
    // position really changes, while afterScroll fires whenever it is asked for. m_eof is on here
    // only for an empty view; last and next set it themselves afterwards.
    const bool moved = pos != m_pos;
    m_pos = pos;
    m_bof = pos <= 0;
    m_eof = m_view.isEmpty();
    if (moved) emitCurrent();
    if (scrollEvent) fire(afterScroll);
}

void ClientDataSet::first()
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    setPos(m_view.isEmpty() ? -1 : 0, true);
    m_bof = true;
}

void ClientDataSet::last()
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    setPos(int(m_view.size()) - 1, true);
    m_eof = true;
}

// On the last row the cursor stays and only m_eof is set, which lets a loop visit each row before
// it ends: with three rows from position 0, the third call sets it.
void ClientDataSet::next()
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    if (m_pos + 1 < m_view.size()) {
        setPos(m_pos + 1, true);
        m_bof = false;
    } else {
        m_eof = true;
    }
}

// Mirror of next: on the first row only m_bof is set and the cursor stays.
void ClientDataSet::prior()
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    if (m_pos > 0) {
        setPos(m_pos - 1, true);
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void ClientDataSet::moveTo(int recNo)
{
    checkActive();
    checkBrowseMode();
    if (m_view.isEmpty()) return;
    // Record numbers start at 1 and are clipped to the view: with five rows, 0 goes to the first
    // and 9 to the fifth. Moving to the row already current fires no events.
    const int p = qBound(0, recNo - 1, int(m_view.size()) - 1);
    if (p == m_pos) return;
    fire(beforeScroll);
    setPos(p, true);
    m_eof = false;
}

// The line being inserted has its place in the view but counts as a record only once it is posted.
int ClientDataSet::recordCount() const
{
    return int(m_view.size()) - (m_state == DataSetState::Insert ? 1 : 0);
}

RowState ClientDataSet::rowState() const
{
    if (m_pos < 0 || m_pos >= m_view.size()) return RowState::Unchanged;
    const int r = m_view.at(m_pos);
    return r < 0 ? RowState::Inserted : m_rows[size_t(r)].state;
}

// ---- editing

void ClientDataSet::checkBrowseMode()
{
    // Called before whatever leaves or moves the current row. A changed edit is posted; an
    // untouched one or a blank new line is dropped. A post can throw, for example on a missing
    // required value, and that stops the calling operation before it has moved anything.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (m_modified && !isBlankNewLine()) post(); else cancel();
    }
}

void ClientDataSet::insert() { beginInsert(false); }
void ClientDataSet::append() { beginInsert(true); }

// Insert places the line before the current row, append after the last one: at position 2 an
// insert takes 2 and the former row moves to 3. The line exists only as -1 in the view and as
// m_buf until post stores it.
void ClientDataSet::beginInsert(bool atEnd)
{
    checkActive();
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    const int oldPos = m_pos;
    const int at = atEnd || m_pos < 0 ? int(m_view.size()) : m_pos;
    m_buf = QVector<QVariant>(m_slotCount);
    m_bufId = ++m_lastId;
    m_view.insert(at, -1);
    m_pos = at;
    m_bof = m_eof = false;
    // Has to be Insert before the new-record handler runs, as only then do its assignments go to
    // m_buf.
    m_state = DataSetState::Insert;
    m_bufMade.clear();
    try {
        if (m_lineOwner) makeOwned();
        fire(onNewRecord);
        if (m_lineOwner) m_bufMade = ownerValues(m_buf);
    } catch (...) {
        // Undoes the insert when a default cannot be set: the line leaves the view and the cursor
        // returns to where it was, before the views were told of anything.
        m_view.remove(at);
        m_buf = {};
        m_state = DataSetState::Browse;
        m_pos = oldPos;
        m_eof = m_view.isEmpty();
        throw;
    }
    if (m_hasCalc) calcRow(m_buf);
    // Defaults set by the handler do not count as input, so a line left untouched is cancelled and
    // not posted.
    m_modified = false;
    emitReset();
    emitCurrent();
    emitState();
    fire(afterInsert);
    fire(afterScroll);
}

// Does nothing if an edit or insert is already running, and starts an insert when there is no row
// to edit. The row gets its Modified state only in post.
void ClientDataSet::edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return;
    if (m_view.isEmpty()) { insert(); return; }
    fire(beforeEdit);
    // Edited in place; what the edit writes is kept to undo it.
    m_undo.clear();
    m_calcStale = false;
    m_state = DataSetState::Edit;
    m_modified = false;
    emitState();
    fire(afterEdit);
}

// Ends an edit or insert and logs it. Up to the required check nothing has been stored, so a throw
// there or in beforePost leaves the edit open for correction.
void ClientDataSet::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    if (m_state == DataSetState::Insert && m_lineOwner) keepOwner();
    fire(beforePost);
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;  // handler cancelled or deleted
    QVector<QVariant> &values = *editValues();
    if (!m_required) {
        m_required.emplace();
        for (Field *f : std::as_const(m_fields))
            if (f->isRequired() && (f->kind() == FieldKind::Data || f->kind() == FieldKind::Internal))
                m_required->append(f);
    }
    for (const Field *f : std::as_const(*m_required))
        if (values.at(f->m_slot).isNull()) throw DataSetError(requiredText(f->displayLabel()));
    if (m_hasCalc) {
        // When calculation may wait, the slots are only marked and the first read fills them; this
        // spares the work for rows nobody looks at.
        if (m_calcWhenRead && onCalcFields) markCalcPending(values);
        else calcRow(values);
    }
    m_calcStale = false;
    int rowIndex;
    if (m_state == DataSetState::Insert) {
        Row r;
        r.cur = m_buf;
        r.state = RowState::Inserted;
        r.seq = ++m_seq;
        r.id = m_bufId;
        r.made = std::exchange(m_bufMade, {});
        // What was not at hand when it was made, its first post completes.
        if (m_lineOwner) {
            const QVector<QVariant> now = ownerValues(r.cur);
            r.made.resize(now.size());
            for (qsizetype i = 0; i < now.size(); ++i)
                if (r.made[i].isNull()) r.made[i] = now[i];
        }
        m_rows.push_back(std::move(r));
        rowIndex = int(m_rows.size()) - 1;
        // The placeholder -1 now becomes the index of the row just added at the end of m_rows.
        m_view[m_pos] = rowIndex;
    } else {
        rowIndex = m_view.at(m_pos);
        Row &r = m_rows[size_t(rowIndex)];
        // Only the first change of an unchanged row sets its state and its number in the sequence
        // of changes. An inserted row stays Inserted however often it is edited, and a modified
        // one keeps its place.
        if (r.state == RowState::Unchanged) {
            r.state = RowState::Modified;
            r.seq = ++m_seq;
        }
        // Only the values that changed are kept as read.
        rowOriginal::keep(r, m_undo);
        m_undo.clear();
    }
    // Released, not cleared: clear() would copy the buffer the row now shares.
    m_buf = {};
    m_state = DataSetState::Browse;
    m_modified = false;
    bumpVersion();
    // The changed row may belong elsewhere in the sort or may no longer pass the filter, so the
    // view is built again; otherwise one row notice is enough.
    if (!m_sort.isEmpty() || m_filtered) {
        rebuildView(rowIndex);
        emitReset();
        emitCurrent();
    } else {
        emitRow(m_pos);
    }
    emitState();
    fire(afterPost);
}

// A cancelled insert leaves the view and the cursor takes the row that moved up, or the last one:
// an append after three rows goes from position 3 back to 2. A cancelled edit gets its old values
// back. While browsing this does nothing and fires no event.
void ClientDataSet::cancel()
{
    if (m_state == DataSetState::Insert) {
        m_view.remove(m_pos);
        m_pos = qMin(m_pos, int(m_view.size()) - 1);
        m_buf = {};
        m_state = DataSetState::Browse;
        m_modified = false;
        m_eof = m_view.isEmpty();
        m_bof = m_pos <= 0;
        emitReset();
        emitCurrent();
    } else if (m_state == DataSetState::Edit) {
        undoEdit();
        m_state = DataSetState::Browse;
        m_modified = false;
        emitRow(m_pos);
    } else {
        return;
    }
    emitState();
    fire(afterCancel);
}

// Removes the current row from the view. A line still being inserted is merely cancelled, without
// the delete events; an edit in progress is undone first, so the log holds posted values.
void ClientDataSet::deleteRecord()
{
    checkActive();
    if (m_state == DataSetState::Insert) { cancel(); return; }
    if (m_view.isEmpty() || m_pos < 0)
        throw DataSetError(QStringLiteral("空のデータセットに対してこの操作は実行できません。"));
    fire(beforeDelete);
    fire(beforeScroll);
    if (m_state == DataSetState::Edit) {
        undoEdit();
        m_state = DataSetState::Browse;
        m_modified = false;
    }
    const int rowIndex = m_view.at(m_pos);
    Row &r = m_rows[size_t(rowIndex)];
    m_view.remove(m_pos);
    // A row that was only added here leaves no trace in the log. Erasing it shifts the ones behind
    // it, so their indexes in the view go down by one: with 4 erased, 5 becomes 4.
    if (r.state == RowState::Inserted) {
        m_rows.erase(m_rows.begin() + rowIndex);
        for (int &v : m_view)
            if (v > rowIndex) --v;
    } else {
        // An unchanged row has no originals yet, so the whole row is kept as read. A modified one
        // already has its originals and its number from the first post.
        if (r.state == RowState::Unchanged) {
            r.orig = r.cur;
            r.seq = ++m_seq;
        }
        r.state = RowState::Deleted;
    }
    m_pos = qMin(m_pos, int(m_view.size()) - 1);
    m_eof = m_view.isEmpty();
    m_bof = m_pos <= 0;
    bumpVersion();
    emitReset();
    emitCurrent();
    emitState();
    fire(afterDelete);
    fire(afterScroll);
}

// ---- change log

int ClientDataSet::changeCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const Row &r) { return r.state != RowState::Unchanged; }));
}

// Goes back to the rows as read: inserted ones go, deleted ones return and modified ones get their
// original values. An edit in progress is cancelled first.
void ClientDataSet::cancelUpdates()
{
    if (!isActive()) return;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) cancel();
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (Row &r : m_rows) {
        if (r.state == RowState::Inserted) continue;
        // Has to come before the originals and the state are cleared, because the row is put
        // together again from its log.
        r.cur = rowOriginal::whole(r);
        r.orig.clear();
        r.state = RowState::Unchanged;
        r.seq = 0;
        rows.push_back(std::move(r));
    }
    m_rows = std::move(rows);
    if (m_hasCalc && onCalcFields)
        for (Row &r : m_rows) calcRow(r.cur);
    rebuildView(-1);
    emitReset();
    emitCurrent();
}

// Takes the rows as they are now as the new starting point. Nothing is sent to the provider; the
// log is just forgotten.
void ClientDataSet::mergeChangeLog()
{
    if (!isActive()) return;
    mergeRows({});
    m_applyErrors.clear();
}

// Clears the log of the given rows and drops those marked deleted; other rows keep their changes.
// An empty list means all rows, so a caller with nothing to merge must not call this with one.
void ClientDataSet::mergeRows(const QVector<int> &which)
{
    const bool all = which.isEmpty();
    std::vector<bool> marked(all ? 0 : m_rows.size(), false);
    for (int i : which) marked[size_t(i)] = true;
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    QVector<int> remap(int(m_rows.size()), -1);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row &r = m_rows[i];
        const bool merge = all || marked[i];
        if (merge && r.state == RowState::Deleted) continue;
        // Dropping rows shifts the rest, and the view has to follow: with row 1 of 0, 1, 2
        // dropped, 0 stays 0 and 2 becomes 1.
        remap[int(i)] = int(rows.size());
        if (merge) {
            r.orig.clear();
            r.state = RowState::Unchanged;
            r.seq = 0;
        }
        rows.push_back(std::move(r));
    }
    m_rows = std::move(rows);
    for (int &v : m_view)
        if (v >= 0) v = remap.at(v);   // deleted rows are never in the view
    bumpVersion();
    emitReset();
}

// Drops all rows and their log but stays open with its fields. No row is marked deleted, so a
// later applyUpdates does not see them as deletions.
void ClientDataSet::emptyDataSet()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) cancel();
    m_rows.clear();
    m_view.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    bumpVersion();
    emitReset();
    emitCurrent();
}

// Ends the edit first so that its values are part of the log. The line checks run before the
// provider is called, so if one of them throws, nothing has been sent yet.
int ClientDataSet::applyUpdates(int maxErrors)
{
    checkActive();
    checkBrowseMode();
    if (!m_provider) throw DataSetError(QStringLiteral("プロバイダが設定されていません。"));
    if (m_lineRule) checkLines();
    if (m_lineOwner) checkOwners();
    return m_provider->applyUpdates(*this, maxErrors);
}

// ---- notifications

void ClientDataSet::enableControls()
{
    // Disabling is counted, and only the last matching call has an effect. Signals raised in the
    // meantime were dropped, not queued, so all three are sent once to bring the views up to date.
    // A call too many does nothing.
    if (m_disabled > 0 && --m_disabled == 0) {
        emit reset();
        emit currentChanged(m_pos);
        emit stateChanged();
    }
}

void ClientDataSet::emitReset() { if (!m_disabled) emit reset(); }
void ClientDataSet::emitRow(int pos) { if (!m_disabled && pos >= 0) emit rowChanged(pos); }
void ClientDataSet::emitCurrent() { if (!m_disabled) emit currentChanged(m_pos); }
void ClientDataSet::emitState() { if (!m_disabled) emit stateChanged(); }

}

#include "moc_ClientDataSet.cpp"
