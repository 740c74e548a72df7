/*
 * Turns typed search text into LIKE patterns and the condition they belong to; both pattern
 * functions escape first and add their own wildcards afterwards.
 */
#include "LikePattern.h"

namespace LikePattern {

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The escape character needs escaping as well: "5%!" becomes "5!%!!".
        if (c == u'%' || c == u'_' || c == Escape) out += Escape;
        out += c;
    }
    return out;
}

QString contains(const QString &text)
{
    return QLatin1Char('%') + escaped(text) + QLatin1Char('%');
}

QString startsWith(const QString &text)
{
    return escaped(text) + QLatin1Char('%');
}

QString condition(const QString &column, const QString &param)
{
    return column + QStringLiteral(" LIKE :") + param + QStringLiteral(" ESCAPE '") + Escape + QLatin1Char('\'');
}

}
