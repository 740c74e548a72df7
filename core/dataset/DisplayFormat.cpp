/*
 * Turns numbers, dates and times into text by format strings, with fixed separators and Japanese
 * weekday names. formatFloat cuts the format into sections, picks one by the value's sign and lets
 * formatSection lay the digits into it; formatShown puts an amount range test in front of that.
 * formatDateTime walks its format once, one run of equal letters at a time, and carries a single
 * flag between runs to tell minutes from months.
 */
#include "DisplayFormat.h"
#include "AmountRange.h"

#include <cmath>

namespace ds {

namespace {

// Splits on ';' outside quotes.
QStringList sections(const QString &format)
{
    // Quote marks stay in the pieces, because formatSection needs them to tell literal text from
    // placeholders.
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Added even when empty, so index 0 exists for formatFloat.
    out << cur;
    return out;
}

// Drops the quote marks and keeps what they enclose, including a quote of the other kind; an
// unclosed quote runs to the end.
QString unquote(const QString &text)
{
    QString out;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar(); else out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

// For ",0.##" and 1234.5 the body spans the whole section, minInt is 1 and maxFrac 2: "1234.50"
// loses its optional zero, then gets its comma, giving "1,234.5".
QString formatSection(const QString &section, double value, bool withSign)
{
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
        if (c == u'\'' || c == u'"') { quote = c; continue; }
        if (isPlaceholder(c)) { if (first < 0) first = i; last = i; }
    }
    // A section without placeholders is pure text: neither the number nor a minus sign appears.
    if (first < 0) return unquote(section);
    const QString prefix = unquote(section.left(first));
    const QString suffix = unquote(section.mid(last + 1));
    const QString body = section.mid(first, last - first + 1);
    const bool thousands = body.contains(u',');
    const int dot = body.indexOf(u'.');
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));

    QString digits = QString::number(std::fabs(value), 'f', maxFrac);
    QString i = digits, f;
    if (const int p = int(digits.indexOf(u'.')); p >= 0) { i = digits.left(p); f = digits.mid(p + 1); }
    while (f.size() > minFrac && f.endsWith(u'0')) f.chop(1);
    // Without a required integer digit the lone zero goes, so "#.##" shows 0.5 as ".5" and 0 as
    // nothing.
    if (i == QLatin1String("0") && minInt == 0) i.clear();
    while (i.size() < minInt) i.prepend(u'0');
    if (thousands) {
        // Works from the right, so an inserted comma does not shift the places still to come:
        // 1234567 gets one at 4, then at 1.
        for (int pos = int(i.size()) - 3; pos > 0; pos -= 3) i.insert(pos, u',');
    }
    QString out = prefix + i + (f.isEmpty() ? QString() : u'.' + f) + suffix;
    // A value that rounds to zero gets no minus: -0.004 under "0.00" shows "0.00", not "-0.00".
    const bool zero = std::fabs(value) * std::pow(10.0, maxFrac) < 0.5;
    if (withSign && value < 0 && !zero) out.prepend(u'-');
    return out;
}

// Monday comes first, because QDate::dayOfWeek() counts from 1 for Monday and the callers subtract
// 1.
const char16_t *const kWeekShort[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
const char16_t *const kWeekLong[] = {u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日", u"日曜日"};

QString pad(int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

}

QString formatFloat(const QString &format, double value)
{
    if (format.isEmpty()) return QString::number(value, 'g', 15);
    const QStringList s = sections(format);
    // The negative section gets the magnitude only and must bring its own minus, as "#,##0;-#,##0"
    // does. An empty section falls back to the first one, which adds the sign.
    if (value < 0 && s.size() >= 2 && !s.at(1).isEmpty()) return formatSection(s.at(1), value, false);
    if (value == 0 && s.size() >= 3 && !s.at(2).isEmpty()) return formatSection(s.at(2), value, false);
    return formatSection(s.at(0), value, true);
}

QString formatShown(const QString &format, double value)
{
    return amount::inRange(value) ? formatFloat(format, value) : amount::notFitting();
}

QString formatDateTime(const QString &format, const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    const int n = int(format.size());
    for (int i = 0; i < n;) {
        const QChar c = format.at(i);
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n && format.at(j) != c) out += format.at(j++);
            // Skipping the reset at the loop's end keeps afterHour, so minutes are still
            // recognised after a quoted hour mark. An unclosed quote ends the loop.
            i = j + 1;
            continue;
        }
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < n && format.at(i + run).toLower() == lc) ++run;
        switch (lc.unicode()) {
        case u'y': out += run <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4); break;
        case u'm':
            // In "h:mm" the colon leaves afterHour set, so 9:05 gives "9:05"; in "yyyy/mm" no hour
            // came before and the month is written.
            if (afterHour && run <= 2) out += pad(t.minute(), run);
            else out += pad(d.month(), qMin(run, 2));
            afterHour = false;
            break;
        case u'd':
            if (run >= 4) out += QString::fromUtf16(kWeekLong[d.dayOfWeek() - 1]);
            else if (run == 3) out += QString::fromUtf16(kWeekShort[d.dayOfWeek() - 1]);
            else out += pad(d.day(), run);
            break;
        case u'a':
            if (run >= 3) {
                out += QString::fromUtf16(run >= 4 ? kWeekLong[d.dayOfWeek() - 1] : kWeekShort[d.dayOfWeek() - 1]);
            } else {
                out += QString(run, c);
            }
            break;
        case u'h': out += pad(t.hour(), qMin(run, 2)); afterHour = true; i += run; continue;
        case u'n': out += pad(t.minute(), qMin(run, 2)); break;
        case u's': out += pad(t.second(), qMin(run, 2)); break;
        case u'z': out += run >= 3 ? pad(t.msec(), 3) : QString::number(t.msec()); break;
        // Separators also leave afterHour alone; the other letters clear it below.
        default: out += QString(run, c); i += run; continue;
        }
        afterHour = false;
        i += run;
    }
    return out;
}

}
