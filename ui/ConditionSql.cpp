/*
 * Turns ticked dialog rows into SQL terms and the values they bind. Calls of add append to one
 * SqlConditions, so its two halves belong together: the caller puts joined() or andTerms() into a
 * statement, then passes the values on with bindTo. For a row, a Builder first picks a parameter
 * name not yet in params, and the branch of the row's kind then writes the term around it. Columns
 * and fixed SQL go in as text from the declaration, while typed values go into params. A date or
 * number that cannot be read yields a false term, so the row selects nothing instead of being
 * ignored.
 */
#include "ConditionSql.h"
#include "DateText.h"

#include "core/LikePattern.h"
#include "core/text/Cp932.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DisplayFormat.h"
#include "core/fb/FbQuery.h"

#include <QLocale>

#include <cmath>

QString SqlConditions::joined() const
{
    return terms.join(QStringLiteral(" AND "));
}

QString SqlConditions::andTerms() const
{
    QString out;
    // The blank after each term lets a further clause such as ORDER BY follow directly.
    for (const QString &t : terms) out += QStringLiteral("AND ") + t + QLatin1Char(' ');
    return out;
}

void SqlConditions::bindTo(ds::ClientDataSet &d) const
{
    for (auto it = params.begin(); it != params.end(); ++it) d.setParam(it.key(), it.value());
}

void SqlConditions::bindTo(fb::Query &q) const
{
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
}

namespace ConditionSql {

namespace {

using namespace ConditionOp;

// A condition nothing passes (a value that cannot be compared).
const QString kNone = QStringLiteral("1 = 0");

QString bareColumn(const QString &column)
{
    // Without a dot lastIndexOf gives -1, so the cut starts at 0 and keeps the whole name;
    // "G.GENBA_CD" gives "GENBA_CD".
    return column.mid(column.lastIndexOf(QLatin1Char('.')) + 1).trimmed();
}

// Builds the terms of one row; the parameter name is fixed at creation.
class Builder {
public:
    Builder(const ConditionRowDeclaration &row, SqlConditions &out) : m_row(row), m_out(out)
    {
        // A membership row may have no column of its own, so its parameter falls back to the key
        // column of the other table.
        const QString base = !row.param.isEmpty() ? row.param
                             : row.column.isEmpty() ? row.membership.keyColumn : bareColumn(row.column);
        m_param = base;
        // Two rows on SYAIN_CD bind SYAIN_CD and SYAIN_CD_2; sharing one name would overwrite the
        // first row's value. The name is not reserved here, it is taken once a value is inserted
        // under it.
        for (int n = 2; out.params.contains(m_param); ++n) m_param = base + QLatin1Char('_') + QString::number(n);
    }

    // ":P" with the value bound.
    QString bind(const QVariant &value)
    {
        // A Builder has one name, so a second bind would replace the first value; a row must call
        // this at most once.
        m_out.params.insert(m_param, value);
        return QLatin1Char(':') + m_param;
    }
    void add(QString term, const QString &op)
    {
        // In SQL a comparison with null is not true, so "X <> :X" alone would drop null rows. The
        // brackets keep the OR from spreading over the other terms once they are joined by AND.
        if (m_row.orNull.contains(op)) term = QStringLiteral("(%1 OR %2 IS NULL)").arg(term, m_row.column);
        m_out.terms << term;
    }
    // Empty value: である (and any other word) = no value, でない = a value.
    void addBlank(const QString &op)
    {
        const QString &c = m_row.column;
        const bool set = op == IsNot;
        // These terms go straight to the list without add, so orNull has no effect on an empty
        // value.
        if (m_row.blank == ConditionBlank::Null) {
            m_out.terms << c + (set ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
            return;
        }
        // With blankText "0" the term becomes "(X IS NULL OR X = :X)" with "0" bound; without a
        // blankText nothing is bound.
        const QString blank = m_row.blankText.isEmpty() ? QStringLiteral("''") : bind(m_row.blankText);
        m_out.terms << (set ? QStringLiteral("(%1 IS NOT NULL AND %1 <> %2)") : QStringLiteral("(%1 IS NULL OR %1 = %2)"))
                               .arg(c, blank);
    }
    // "=", "<>", ">=", "<=" by the operator word.
    static QString comparison(const QString &op)
    {
        if (op == IsNot) return QStringLiteral("<>");
        if (op == OnOrBefore || op == AtMost) return QStringLiteral("<=");
        if (op == OnOrAfter || op == AtLeast) return QStringLiteral(">=");
        // Any word not listed above, を含む included, compares for equality.
        return QStringLiteral("=");
    }
    void addCompare(const QString &op, const QVariant &value)
    {
        add(m_row.column + QLatin1Char(' ') + comparison(op) + QLatin1Char(' ') + bind(value), op);
    }
    QString param() const { return m_param; }

private:
    const ConditionRowDeclaration &m_row;
    SqlConditions &m_out;
    QString m_param;
};

QString membership(const ConditionMembershipDeclaration &m, const QString &keyTerm)
{
    // The subquery is tied to the listed row through listedColumn, so it must stand where that
    // column's table is in scope. An empty keyTerm leaves out the key test, and any linked row
    // then counts.
    QString sub = QStringLiteral("SELECT 1 FROM %1 CND WHERE CND.%2 = %3").arg(m.table, m.linkColumn, m.listedColumn);
    if (!keyTerm.isEmpty()) sub += QStringLiteral(" AND CND.%1 = %2").arg(m.keyColumn, keyTerm);
    return sub;
}

}

QStringList defaultOperators(ConditionKind kind)
{
    switch (kind) {
    case ConditionKind::Text: return {Contains, Is, IsNot};
    case ConditionKind::Code:
    case ConditionKind::Choice: return {Is, IsNot};
    case ConditionKind::Date: return {Is, OnOrBefore, OnOrAfter};
    case ConditionKind::Amount: return {Is, AtLeast, AtMost};
    case ConditionKind::Word:
    case ConditionKind::Flag:
    case ConditionKind::DateRange:
    case ConditionKind::AmountRange:
    // A Word row's words are the values of its column, so it has to declare them itself; the
    // others here take no operator.
    case ConditionKind::NumberAndChoice: return {};
    }
    return {};
}

QStringList operatorsOf(const ConditionRowDeclaration &row)
{
    return row.operators.isEmpty() ? defaultOperators(row.kind) : row.operators;
}

std::optional<double> amount(const QString &text)
{
    QString t = text.trimmed();
    // Commas are dropped wherever they stand: "1,200" reads as 1200, and "1,2" as 12.
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // "nan" and "inf" read as numbers but are none.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString amountText(double v)
{
    return ds::formatFloat(QStringLiteral(",0"), v);
}

bool amountsReversed(const QString &lower, const QString &upper)
{
    const std::optional<double> lo = amount(lower), hi = amount(upper);
    // This only reports the order and changes neither text. 500 and 300 are reversed; 500 with an
    // empty, unreadable or 0 upper bound is not.
    return lo && hi && *lo != 0 && *hi != 0 && *hi < *lo;
}

void add(const ConditionRowDeclaration &row, const ConditionInput &in, SqlConditions &out)
{
    Builder b(row, out);
    const QString &op = in.op;
    switch (row.kind) {
    case ConditionKind::Text: {
        // The text is not trimmed, so a value of blanks alone is still searched for.
        if (in.value.isEmpty()) {
            b.addBlank(op);
        } else if (op == Contains) {
            // The character limit applies before the byte limit, and both before the "%" signs are
            // added, so a cut can never remove the closing wildcard.
            QString v = row.containsLimit > 0 ? in.value.left(row.containsLimit) : in.value;
            if (row.containsBytes > 0) v = cp932::truncate(v, row.containsBytes);
            if (row.likeWildcards) {
                b.add(row.column + QStringLiteral(" LIKE ") + b.bind(QLatin1Char('%') + v + QLatin1Char('%')), op);
            } else {
                // Value and condition both come from LikePattern, because the pattern and the term
                // that reads it have to agree.
                out.params.insert(b.param(), LikePattern::contains(v));
                b.add(LikePattern::condition(row.column, b.param()), op);
            }
        } else {
            b.addCompare(op, in.value);
        }
        break;
    }
    case ConditionKind::Code: {
        const ConditionMembershipDeclaration &m = row.membership;
        if (!m.table.isEmpty()) {
            // The typed value, not its key, decides whether a code was given. No code with でない
            // asks for any linked row; a code with でない asks that no row has its key.
            const bool has = in.value.isEmpty() ? op == IsNot : op != IsNot;
            const QString sub = membership(m, in.value.isEmpty() ? QString() : b.bind(in.key));
            out.terms << (has ? QStringLiteral("EXISTS (%1)") : QStringLiteral("NOT EXISTS (%1)")).arg(sub);
        } else if (in.value.isEmpty()) {
            b.addBlank(op);
        } else if (in.key.isEmpty() && row.unknownMatchesNothing) {
            // This holds for でない too: an unknown code then selects no row instead of nearly all of
            // them.
            out.terms << kNone;
        } else {
            b.addCompare(op, in.key);
        }
        break;
    }
    case ConditionKind::Date: {
        const QDate d = DateText::parse(in.value);
        // An empty box does not parse either, so an empty date selects nothing instead of looking
        // for null.
        if (!d.isValid()) out.terms << kNone;
        else b.addCompare(op, d);
        break;
    }
    case ConditionKind::DateRange: {
        const QDate from = DateText::parse(in.value), to = DateText::parse(in.value2);
        // Both days are required; a range with one end left empty selects nothing.
        if (!from.isValid() || !to.isValid()) {
            out.terms << kNone;
            break;
        }
        const QString p = b.param();
        // With a toColumn the row looks for that exact period, both columns equal to the typed
        // days, not for dates lying within it.
        if (!row.toColumn.isEmpty()) {
            const QString toParam = bareColumn(row.toColumn);
            out.params.insert(p, from);
            out.params.insert(toParam, to);
            out.terms << QStringLiteral("%1 = :%2 AND %3 = :%4").arg(row.column, p, row.toColumn, toParam);
            break;
        }
        out.params.insert(p + QStringLiteral("_S"), from);
        out.params.insert(p + QStringLiteral("_E"), to);
        // Both days are included. Nothing is exchanged here, so a to-date before the from-date
        // matches no row.
        out.terms << QStringLiteral("%1 >= :%2_S AND %1 <= :%2_E").arg(row.column, p);
        break;
    }
    case ConditionKind::Choice:
        // An item equal to blankText means no value, as no choice does.
        if (in.value.isEmpty() || (!row.blankText.isEmpty() && in.value == row.blankText)) b.addBlank(op);
        else b.addCompare(op, in.value);
        break;
    case ConditionKind::Amount: {
        const std::optional<double> v = amount(in.value);
        // An empty amount means null under である only; with 以上 or 以下 it has nothing to compare and
        // selects nothing. The row's blank settings are not consulted.
        if (in.value.trimmed().isEmpty() && op == Is) out.terms << row.column + QStringLiteral(" IS NULL");
        else if (!v) out.terms << kNone;
        else b.addCompare(op, *v);
        break;
    }
    case ConditionKind::AmountRange: {
        // Each bound typed binds its number; a bound that is no number selects nothing.
        const QString p = b.param();
        const struct {
            const QString &text;
            const char *suffix, *cmp;
        } bounds[] = {{in.value, "_S", ">="}, {in.value2, "_E", "<="}};
        for (const auto &bound : bounds) {
            // A blank bound leaves its side open: "1,000" with no upper amount adds just the _S
            // term with 1000, and two blank bounds add no term.
            if (bound.text.trimmed().isEmpty()) continue;
            const std::optional<double> v = amount(bound.text);
            if (!v) {
                out.terms << kNone;
                continue;
            }
            const QString name = p + QLatin1String(bound.suffix);
            out.params.insert(name, *v);
            out.terms << QStringLiteral("%1 %2 :%3").arg(row.column, QLatin1String(bound.cmp), name);
        }
        break;
    }
    case ConditionKind::NumberAndChoice: {
        bool whole = false;
        // toInt refuses blank text, "12.5" and "1,200", and all of these select nothing.
        const int n = in.value.trimmed().toInt(&whole);
        if (!whole) {
            out.terms << kNone;
            break;
        }
        b.addCompare(Is, n);
        if (in.value2.isEmpty() || row.secondColumn.isEmpty()) break;
        const QString p = bareColumn(row.secondColumn);
        out.params.insert(p, in.value2.toInt());
        out.terms << QStringLiteral("%1 = :%2").arg(row.secondColumn, p);
        break;
    }
    case ConditionKind::Word:
        // The operator word itself is the bound value, and add looks up the same word in orNull.
        b.add(row.column + QStringLiteral(" = ") + b.bind(op), op);
        break;
    case ConditionKind::Flag:
        // The text is joined by AND as it stands, so a condition containing OR must bring its own
        // brackets.
        out.terms << row.sql;
        break;
    }
}

}
