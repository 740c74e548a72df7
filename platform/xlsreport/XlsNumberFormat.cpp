/*
 * Formats cell values by spreadsheet number formats and converts between dates and serial day
 * numbers. A format is split into its sections, one is chosen by the value's sign or by its being
 * text, and bracket codes are removed from it before it is read as a date or a number pattern.
 * Dates and times take the same path as numbers, as days since the epoch with the time as a
 * fraction. The era table serves both the era tokens of a format and the era lookup used by other
 * code.
 */
#include "XlsNumberFormat.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace xls {
namespace {

// Serial 0. From 1 March 1900 (serial 61) on, the numbers agree with the spreadsheet's, which also
// counts a 29 February 1900 that never existed.
const QDate kEpoch(1899, 12, 30);

struct EraStart { QDate start; const char16_t* name; char16_t letter; };
// Newest first: eraStartOf returns the first era that starts on or before the date, so a new era
// belongs at the top.
const EraStart kEras[] = {{QDate(2019, 5, 1), u"令和", u'R'},
                     {QDate(1989, 1, 8), u"平成", u'H'},
                     {QDate(1926, 12, 25), u"昭和", u'S'},
                     {QDate(1912, 7, 30), u"大正", u'T'},
                     {QDate(1868, 1, 25), u"明治", u'M'}};

// Null for a date before the oldest era; callers then fall back to the Gregorian year.
const EraStart* eraStartOf(const QDate& d)
{
    for (const EraStart& e : kEras)
        if (d >= e.start) return &e;
    return nullptr;
}

// Split at ';' outside quotes and escapes.
QStringList sections(const QString& fmt)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == u'"') quoted = !quoted;
        // The backslash and the quotes stay in the section, because the later passes still need
        // them to recognise literals.
        if (!quoted && c == u'\\' && i + 1 < fmt.size()) {
            cur += c;
            cur += fmt[++i];
            continue;
        }
        if (!quoted && c == u';') {
            out.append(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Appended even when empty, so the list has at least one entry and callers may take the first
    // without a check.
    out.append(cur);
    return out;
}

// Remove [Red], [$-411], conditions; keep [h]/[m]/[s] as plain tokens.
QString stripBrackets(const QString& s)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"') quoted = !quoted;
        if (!quoted && c == u'[') {
            const int end = s.indexOf(u']', i);
            // An unclosed bracket drops the rest of the section.
            if (end < 0) break;
            const QString inner = s.mid(i + 1, end - i - 1).toLower();
            if (inner == u"h" || inner == u"hh" || inner == u"m" || inner == u"mm" || inner == u"s" || inner == u"ss")
                out += inner;
            i = end;
            continue;
        }
        if (!quoted && c == u'_' && i + 1 < s.size()) {   // _x: space as wide as x
            out += u' ';
            ++i;
            continue;
        }
        if (!quoted && c == u'*' && i + 1 < s.size()) {   // *x: fill; dropped
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// The first date letter outside quotes and escapes decides. Bracket codes must be removed before
// the call, otherwise the "e" of "[Red]0" would make it a date format.
bool hasDateTokens(const QString& s)
{
    bool quoted = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"') { quoted = !quoted; continue; }
        if (quoted) continue;
        if (c == u'\\') { ++i; continue; }
        const QChar l = c.toLower();
        if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's' || l == u'g' || l == u'e' || l == u'a')
            return !(l == u'e' && i > 0 && s[i - 1].isDigit());   // 0.00E+00 is a number format
    }
    return false;
}

// Works in three passes: the format is cut into tokens, each "m" is settled as month or minute,
// and the tokens are written out. The middle pass needs the whole list, since the meaning of an
// "m" can depend on what follows it.
QString formatDate(const QString& fmt, double serial)
{
    const QDateTime dt = serialToDateTime(serial);
    const QDate d = dt.date();
    const QTime t = dt.time();
    const bool ampm = fmt.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    // An empty kind marks literal text; otherwise kind is the run of letters in lower case, such
    // as "yyyy".
    struct Tok { QString kind; QString text; };
    QList<Tok> toks;
    for (int i = 0; i < fmt.size();) {
        const QChar c = fmt[i];
        if (c == u'"') {
            const int end = fmt.indexOf(u'"', i + 1);
            toks.append({QString(), fmt.mid(i + 1, (end < 0 ? fmt.size() : end) - i - 1)});
            i = end < 0 ? fmt.size() : end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < fmt.size()) {
            toks.append({QString(), QString(fmt[i + 1])});
            i += 2;
            continue;
        }
        // Must come before the letter runs, because "a" and "m" are date letters themselves.
        if (fmt.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            toks.append({QStringLiteral("ampm"), QString()});
            i += 5;
            continue;
        }
        const QChar l = c.toLower();
        if (QStringLiteral("ymdhsgea").contains(l)) {
            int j = i;
            while (j < fmt.size() && fmt[j].toLower() == l) ++j;
            toks.append({QString(j - i, l), QString()});
            i = j;
            continue;
        }
        toks.append({QString(), QString(c)});
        ++i;
    }
    // "m" next to hours or seconds means minutes.
    for (int k = 0; k < toks.size(); ++k) {
        // Three or more are a month name and never minutes.
        if (!toks[k].kind.startsWith(u'm') || toks[k].kind.size() > 2) continue;
        bool minute = false;
        // Literals are skipped, so the colon in "h:mm" does not hide the hour. "mm:ss" is found by
        // the search forwards, while the "mm" of "yyyy/mm/dd" stays a month.
        for (int p = k - 1; p >= 0; --p)
            if (!toks[p].kind.isEmpty()) { minute = toks[p].kind.startsWith(u'h'); break; }
        for (int q = k + 1; q < toks.size() && !minute; ++q)
            if (!toks[q].kind.isEmpty()) { minute = toks[q].kind.startsWith(u's'); break; }
        // The new letter "n" keeps minutes out of the month branches below.
        if (minute) toks[k].kind = toks[k].kind == u"m" ? QStringLiteral("n") : QStringLiteral("nn");
    }
    // Monday comes first, matching QDate::dayOfWeek(), which counts from 1 for Monday.
    static const char16_t* wdShort[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
    static const char16_t* wdLong[] = {u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日", u"日曜日"};
    const EraStart* era = eraStartOf(d);
    QString out;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (const Tok& tk : toks) {
        const QString& k = tk.kind;
        if (k.isEmpty()) out += tk.text;
        else if (k == u"ampm") out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        else if (k.startsWith(u'y')) out += k.size() <= 2 ? two(d.year() % 100) : QString::number(d.year());
        else if (k == u"m") out += QString::number(d.month());
        else if (k == u"mm") out += two(d.month());
        else if (k == u"mmm") out += QLocale::c().monthName(d.month(), QLocale::ShortFormat);
        else if (k.startsWith(u'm')) out += QLocale::c().monthName(d.month(), QLocale::LongFormat);
        else if (k == u"d") out += QString::number(d.day());
        else if (k == u"dd") out += two(d.day());
        else if (k == u"ddd") out += QLocale::c().dayName(d.dayOfWeek(), QLocale::ShortFormat);
        else if (k.startsWith(u'd')) out += QLocale::c().dayName(d.dayOfWeek(), QLocale::LongFormat);
        else if (k == u"aaa") out += QString::fromUtf16(wdShort[d.dayOfWeek() - 1]);
        else if (k.startsWith(u'a') && k.size() >= 4) out += QString::fromUtf16(wdLong[d.dayOfWeek() - 1]);
        else if (k.startsWith(u'h')) {
            int h = t.hour();
            // On the 12-hour clock both midnight and noon show 12, and 15 shows 3.
            if (ampm) h = h % 12 == 0 ? 12 : h % 12;
            out += k.size() >= 2 ? two(h) : QString::number(h);
        } else if (k == u"n") out += QString::number(t.minute());
        else if (k == u"nn") out += two(t.minute());
        else if (k.startsWith(u's')) out += k.size() >= 2 ? two(t.second()) : QString::number(t.second());
        else if (k.startsWith(u'g')) {
            // "g" gives the letter, "gg" the first character of the name and "ggg" the full name;
            // a date before the first era prints nothing here.
            if (era) out += k.size() == 1 ? QString(QChar(era->letter))
                          : k.size() == 2 ? QString::fromUtf16(era->name).left(1) : QString::fromUtf16(era->name);
        } else if (k.startsWith(u'e')) {
            // The calendar year in which an era starts is its year 1: 2008 in 平成 is 2008 - 1989 +
            // 1 = 20.
            const int y = era ? d.year() - era->start.year() + 1 : d.year();
            out += k.size() >= 2 ? two(y) : QString::number(y);
        } else out += k;
    }
    return out;
}

// Expects bare digits, as the sign is added later. A comma follows a digit when the number of
// digits still to come is a multiple of three: "1234567" becomes "1,234,567".
QString groupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        const int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0) out += u',';
    }
    return out;
}

// Takes one section without bracket codes. For the negative section the caller passes the value
// with its sign removed, since that section's own text, such as brackets, shows the sign.
QString formatNumber(const QString& fmt, double v, bool negativeSection)
{
    // Literal prefix, numeric pattern, literal suffix.
    QString prefix, suffix, pattern;
    bool inPattern = false, afterPattern = false;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == u'"') {
            const int end = fmt.indexOf(u'"', i + 1);
            const QString lit = fmt.mid(i + 1, (end < 0 ? fmt.size() : end) - i - 1);
            (afterPattern || inPattern ? suffix : prefix) += lit;
            // A literal ends the numeric pattern, and what comes after it is suffix.
            if (inPattern) { inPattern = false; afterPattern = true; }
            i = end < 0 ? fmt.size() : end;
            continue;
        }
        if (c == u'\\' && i + 1 < fmt.size()) {
            (afterPattern || inPattern ? suffix : prefix) += fmt[++i];
            if (inPattern) { inPattern = false; afterPattern = true; }
            continue;
        }
        // A comma belongs to the pattern only after a digit placeholder or a point; before that it
        // is prefix text.
        const bool patChar = c == u'0' || c == u'#' || c == u'?' || c == u'.' || (c == u',' && (inPattern));
        if (patChar && !afterPattern) {
            inPattern = true;
            pattern += c;
        } else if (c == u'%') {
            (inPattern || afterPattern ? suffix : prefix) += c;
            if (inPattern) { inPattern = false; afterPattern = true; }
        } else {
            if (inPattern) { inPattern = false; afterPattern = true; }
            (afterPattern ? suffix : prefix) += c;
        }
    }
    if (fmt.contains(u'%')) v *= 100;
    int trailingCommas = 0;
    // Each comma at the end of the pattern divides by 1000: 1234567 with "#,##0," shows "1,235".
    // They are removed before the grouping test, so that "0," alone does not group.
    while (pattern.endsWith(u',')) { pattern.chop(1); ++trailingCommas; }
    for (int i = 0; i < trailingCommas; ++i) v /= 1000;
    const int dot = int(pattern.indexOf(u'.'));
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString decPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool group = intPart.contains(u',');
    // Each 0 forces a digit, while # does not: 7 with "000" shows "007", and 0 with "#" shows no
    // digit.
    const int minInt = int(intPart.count(u'0'));
    const int maxDec = int(decPart.size());
    const int minDec = int(decPart.count(u'0'));
    const bool negative = v < 0 && !negativeSection;
    double a = std::fabs(v);
    const double p = std::pow(10.0, maxDec);
    // The small addend lifts values that binary storage leaves just under a half: 1.005 * 100 is
    // slightly below 100.5 and still rounds to 1.01.
    a = std::floor(a * p + 0.5 + 1e-9) / p;   // half away from zero
    QString text = QString::number(a, 'f', maxDec);
    QString ip = dot < 0 && maxDec == 0 ? text : text.section(u'.', 0, 0);
    // Zeros at the end are then cut down to the forced decimals: with "0.0#", 1.5 shows "1.5" and
    // 2 shows "2.0".
    QString dp = maxDec > 0 ? text.section(u'.', 1, 1) : QString();
    while (dp.size() > minDec && dp.endsWith(u'0')) dp.chop(1);
    if (ip == u"0" && minInt == 0) ip.clear();
    while (ip.size() < minInt) ip.prepend(u'0');
    if (group) ip = groupThousands(ip);
    QString num = ip;
    if (!dp.isEmpty()) num += u'.' + dp;
    else if (decPart.size() > 0 && decPart.count(u'0') == 0 && pattern.contains(u'.')) {
        // "0.##" with no decimals left shows no point
    }
    // A section of literals alone prints just its text, without the number.
    if (pattern.isEmpty()) num.clear();
    // Tested after rounding, so -0.4 with "0" shows "0" and not "-0". The sign goes before the
    // prefix: -5 with "¥0" shows "-¥5".
    const bool zero = a == 0;
    return (negative && !zero ? QStringLiteral("-") : QString()) + prefix + num + suffix;
}

QString generalNumber(double v)
{
    // Whole numbers below 1e15 are written out in full, so the exponent form below applies to
    // larger values and to fractions.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    const double a = std::fabs(v);
    if (a >= 1e11 || a < 1e-9) return QString::number(v, 'E', 5);
    // Ten significant digits are kept: 1234.5678 has 4 before the point and gets 6 decimals, whose
    // closing zeros are then removed.
    const int intDigits = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
    QString s = QString::number(v, 'f', std::max(0, 10 - intDigits));
    // Without this test the zeros of a number written without decimals, such as "12345678900",
    // would be cut off.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

} // namespace

double dateTimeToSerial(const QDateTime& dt)
{
    // Negative for dates before the epoch; the time is added as a fraction of the day, so noon on
    // 31 December 1899 is 1.5.
    const qint64 days = kEpoch.daysTo(dt.date());
    return double(days) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime serialToDateTime(double serial)
{
    // Rounding down keeps the time part positive for negative serials: -0.25 is day -1 plus 0.75,
    // 18:00 on 29 December 1899.
    const double day = std::floor(serial);
    qint64 ms = qint64(std::llround((serial - day) * 86400000.0));
    qint64 d = qint64(day);
    // A fraction just under 1 can round up to a full day, which QTime cannot hold, so it is
    // carried into the date.
    if (ms >= 86400000) { ms -= 86400000; ++d; }
    // Whole seconds, as the spreadsheet shows them.
    ms = (ms + 500) / 1000 * 1000;
    // The rounding to seconds can fill the day again: 23:59:59.6 becomes 0:00 of the next day.
    if (ms >= 86400000) { ms -= 86400000; ++d; }
    return QDateTime(kEpoch.addDays(d), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// Goes by the stored type: dates and times count as numbers, but a text made of digits and a bool
// do not.
bool isNumericValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::Long:
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime:
        return true;
    default:
        return false;
    }
}

double numericValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return double(kEpoch.daysTo(v.toDate()));
    case QMetaType::QDateTime: return dateTimeToSerial(v.toDateTime());
    // A time alone has no day part, so its serial lies between 0 and 1.
    case QMetaType::QTime: return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    default: return v.toDouble();
    }
}

bool isDateFormat(const QString& format)
{
    // Only the first section is examined, even if a later one has date letters.
    const QStringList secs = sections(format);
    return !format.isEmpty() && format.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0
        && hasDateTokens(stripBrackets(secs.first()));
}

// Null values, bools and texts are answered first and leave isNumber false. What remains goes on
// as a serial or plain number, and the General format is handled apart from the sections because
// it depends on the value's type.
QString formatValue(const QVariant& value, const QString& format, bool* isNumber)
{
    if (isNumber) *isNumber = false;
    if (!value.isValid() || value.isNull()) return {};
    const bool general = format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (!isNumericValue(value)) {
        const QString text = value.toString();
        if (general || format == u"@") return text;
        const QStringList secs = sections(format);
        // The fourth section is for texts: "A" with 0;-0;0;"No. "@ gives "No. A".
        if (secs.size() >= 4) {
            QString s = stripBrackets(secs[3]);
            // Quotes are removed before the text is put in, so quotes within the text itself
            // survive.
            s.remove(u'"');
            return s.replace(u'@', text);
        }
        return text;
    }
    if (isNumber) *isNumber = true;
    const double v = numericValue(value);
    if (general) {
        const int t = value.typeId();
        if (t == QMetaType::QDate) return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
        if (t == QMetaType::QTime) return value.toTime().toString(QStringLiteral("H:mm"));
        if (t == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            // A date this close to the epoch is taken to be a time without a day.
            if (dt.date() <= QDate(1899, 12, 31)) return dt.time().toString(QStringLiteral("H:mm"));
            if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("yyyy/MM/dd"));
            return dt.toString(QStringLiteral("yyyy/MM/dd H:mm"));
        }
        return generalNumber(v);
    }
    const QStringList secs = sections(format);
    QString sec = secs[0];
    bool negSection = false;
    // -5 with "0;(0)" takes the second section and is passed on as 5, giving "(5)". If that
    // section is empty, the first is used with a minus sign. Zero takes the third section even
    // when it is empty, and then prints nothing.
    if (v < 0 && secs.size() >= 2 && !secs[1].isEmpty()) { sec = secs[1]; negSection = true; }
    else if (v == 0 && secs.size() >= 3) sec = secs[2];
    // Must precede both tests below, as a colour or locale code would hide "General" or pass for
    // date letters.
    sec = stripBrackets(sec);
    if (sec.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return generalNumber(negSection ? -v : v);
    if (hasDateTokens(sec)) return formatDate(sec, v);
    return formatNumber(sec, negSection ? -v : v, negSection);
}

Era eraOf(const QDate& date)
{
    Era out;
    if (!date.isValid()) return out;
    // Stands for dates before the first era, whose name and letter keep their defaults.
    out.year = date.year();
    if (const EraStart* e = eraStartOf(date)) {
        out.name = QString::fromUtf16(e->name);
        out.letter = QChar(e->letter);
        out.year = date.year() - e->start.year() + 1;
    }
    return out;
}

} // namespace xls
