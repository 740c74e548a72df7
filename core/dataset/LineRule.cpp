/*
 * Applies a dataset's line rule when a new line is left and when the dataset is saved. checkLines
 * first removes inserted rows with nothing typed in them, then throws LineRefused for the first
 * row in order that lacks a required value. The exception carries the row's id, not its index, and
 * showRefusedLine uses that id to find the row again and make it current. checkLines needs a rule
 * to be set, while isBlankNewLine also works without one.
 */
#include "LineRule.h"
#include "ClientDataSet.h"

namespace ds {

namespace {

bool isEmptyValue(const QVariant &v)
{
    // Text made of spaces alone counts as empty; a number 0 counts as typed.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The fields a clerk types into a line: the required ones, then the others.
QList<const Field *> typedFields(const ClientDataSet &d, const LineRule &rule)
{
    QList<const Field *> out;
    for (const LineRule::Need &n : rule.required)
        if (const Field *f = d.findField(n.field)) out << f;
    for (const QString &name : rule.typed)
        if (const Field *f = d.findField(name)) out << f;
    return out;
}

QString defaultName(const ClientDataSet &d, const LineRule &rule, int index)
{
    int place = d.positionOfRow(index) + 1;
    if (place == 0) place = int(d.rowsInOrder().indexOf(index)) + 1;
    return QStringLiteral("%1 %2 行目").arg(rule.line).arg(place);
}

}

void ClientDataSet::setLineRule(const LineRule &rule)
{
    m_lineRule = std::make_shared<const LineRule>(rule);
}

bool ClientDataSet::isBlankNewLine() const
{
    if (m_state != DataSetState::Insert) return false;
    if (!m_modified) return true;
    if (!m_lineRule) return false;
    const QList<const Field *> fields = typedFields(*this, *m_lineRule);
    // all_of is true for an empty list, so without the first test a rule whose fields are all
    // missing from the dataset would make every new line blank.
    return !fields.isEmpty()
           && std::all_of(fields.begin(), fields.end(), [this](const Field *f) { return isEmptyValue(valueIn(m_buf, *f)); });
}

void ClientDataSet::checkLines()
{
    const LineRule &rule = *m_lineRule;
    const QList<const Field *> fields = typedFields(*this, rule);
    // With no fields to look at, blank() would hold for every inserted row and the step below
    // would delete them all.
    if (fields.isEmpty()) return;
    const auto blank = [&](const Row &r) {
        return std::all_of(fields.begin(), fields.end(), [&](const Field *f) { return isEmptyValue(valueIn(r.cur, *f)); });
    };
    // New lines the clerk typed nothing into go.
    const quint64 current = rowIdAt(m_pos);
    // Erasing shifts the indexes of the rows behind, so the current row is remembered by its id
    // and looked up again afterwards.
    const auto dropped = std::remove_if(m_rows.begin(), m_rows.end(),
                                        [&](const Row &r) { return r.state == RowState::Inserted && blank(r); });
    if (dropped != m_rows.end()) {
        m_rows.erase(dropped, m_rows.end());
        // Stays -1 when the current row is itself among those dropped.
        int keep = -1;
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].id == current) keep = int(i);
        rebuildView(keep);
        emitReset();
        emitCurrent();
    }
    // A line written without what it must hold is refused, the first in order.
    for (const int index : rowsInOrder()) {
        const Row &r = m_rows[size_t(index)];
        if (r.state != RowState::Inserted && r.state != RowState::Modified) continue;
        for (const LineRule::Need &n : rule.required) {
            const Field *f = findField(n.field);
            if (!f || !isEmptyValue(valueIn(r.cur, *f))) continue;
            // A line the window's words leave unnamed (nothing to name it by yet) gets its place.
            QString name = rule.name ? rule.name(*this, index) : QString();
            if (name.isEmpty()) name = defaultName(*this, rule, index);
            // The rule's own words win; a Need with neither caption nor text falls back to the
            // field's display label.
            const QString text = n.caption.isEmpty() && n.text.isEmpty() ? requiredText(f->displayLabel()) : n.refusal();
            throw LineRefused(*this, r.id, lineRefusedLine(text, name));
        }
    }
}

QString lineRefusedText(const QString &caption, const QString &line)
{
    return lineRefusedLine(requiredText(caption), line);
}

QString lineRefusedLine(const QString &refusal, const QString &line)
{
    return line.isEmpty() ? refusal : refusal + QStringLiteral("\n\n該当の行：　") + line;
}

void showRefusedLine(const LineRefused &refusal)
{
    ClientDataSet &d = refusal.dataSet();
    if (!d.isActive()) return;
    // The id may no longer be among the rows by now; the index then stays -1 and nothing is moved.
    int index = -1;
    for (size_t i = 0; i < d.rows().size(); ++i)
        if (d.rows()[i].id == refusal.rowId()) index = int(i);
    if (index < 0) return;
    // Showing the line is only a help after the refusal, so a failure to leave the edit or to move
    // ends quietly instead of raising a second error.
    try {
        if (const LineRule *rule = d.lineRule(); rule && rule->show) {
            rule->show(d, index);
            return;
        }
        d.leaveEdit();
        if (d.positionOfRow(index) < 0) d.setFiltered(false);
        // Asked again because lifting the filter changes positions; moveTo counts from 1,
        // positionOfRow from 0.
        const int pos = d.positionOfRow(index);
        if (pos >= 0) d.moveTo(pos + 1);
    } catch (const Abort &) {
    } catch (const DataSetError &) {
    }
}

}
