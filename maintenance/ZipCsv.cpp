/*
 * Turns one raw line of the postal-code CSV into a row for T_ZIP, or into a message that says why
 * it cannot be one. RowOfLine strips the line break, decodes the bytes and refuses unfit
 * characters; SplitCommaText then cuts the text into fields, and RowOf checks them and fills the
 * row. An empty returned string means success. IsEmptyLine and GetLineCount look at raw bytes
 * only.
 */
#include "ZipCsv.h"

#include "core/text/Cp932.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace zipcsv {

namespace {

bool zipCsvBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

bool allDigits(const QString &text, int count)
{
    if (text.size() != count) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}

QStringList SplitCommaText(const QString &line)
{
    QStringList out;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && zipCsvBlank(line[i])) ++i;
    // Each pass takes one field and the comma after it. "a,,b" gives three fields, the middle one
    // empty, while "a b" without quotes gives two.
    while (i < n) {
        QString field;
        if (line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
                    // A doubled quote must be tested before the closing one, or "x""y" would end
                    // at x instead of giving x"y.
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && line[i].unicode() > 32 && line[i] != u',') ++i;
            field = line.mid(start, i - start);
        }
        out << field;
        while (i < n && zipCsvBlank(line[i])) ++i;
        if (i < n && line[i] == u',') {
            // The loop stops at the end of the line, so the empty field after a final comma is
            // added here: "a," gives "a" and "".
            if (i + 1 == n) out << QString();
            do {
                ++i;
            } while (i < n && zipCsvBlank(line[i]));
        }
    }
    return out;
}

QString RowOf(const QStringList &fields, ZipRow &row)
{
    // Comes first because indexes 0 to 8 are read below. Fields after the ninth are ignored.
    if (fields.size() < 9)
        return u"項目が %1 個しかありません（9 個必要です）。"_s.arg(fields.size());
    if (!allDigits(fields[0], 5))
        return u"全国地方公共団体コード「%1」が 5 桁の数字ではありません。"_s.arg(fields[0]);
    const QString &code = fields[2];
    if (!allDigits(code, 7)) return u"郵便番号「%1」が 7 桁の数字ではありません。"_s.arg(code);
    // "0600000" becomes "060-0000".
    row.ZIPCODE = code.left(3) + u'-' + code.mid(3);
    row.TODOUHUKEN = fields[6];
    row.SIKUTYOUSON = fields[7];
    row.TYOUIKI = fields[8];
    // Widths are bytes in CP932, not characters: 16 bytes hold eight double-byte kanji. The row is
    // already filled when a width is refused, so use it only if the returned text is empty.
    const struct {
        const char *name;
        const QString &value;
        int width;
    } columns[] = {{"ZIPCODE", row.ZIPCODE, 16}, {"TODOUHUKEN", row.TODOUHUKEN, 16},
                   {"SIKUTYOUSON", row.SIKUTYOUSON, 40}, {"TYOUIKI", row.TYOUIKI, 80}};
    for (const auto &c : columns) {
        const int bytes = cp932::byteLength(c.value);
        if (bytes > c.width)
            return u"%1 が %2 バイトです（%3 バイトまで）。"_s.arg(QLatin1String(c.name)).arg(bytes).arg(c.width);
    }
    return {};
}

QString RowOfLine(QByteArray bytes, ZipRow &row)
{
    // The line feed has to go first; only then is the carriage return of "\r\n" at the end.
    if (bytes.endsWith('\n')) bytes.chop(1);
    if (bytes.endsWith('\r')) bytes.chop(1);
    const QString text = cp932::decode(bytes);
    for (const QChar c : text) {
        if (c == QChar::ReplacementCharacter) return u"Shift-JIS のテキストではありません。"_s;
        // A tab is refused here too, with "09" in the message, although SplitCommaText would skip
        // it as a blank.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return u"制御文字（0x%1）が含まれています。"_s.arg(QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper());
    }
    return RowOf(SplitCommaText(text), row);
}

bool IsEmptyLine(const QByteArray &bytes)
{
    return bytes == "\n" || bytes == "\r\n" || bytes == "\r";
}

int GetLineCount(const QString &fileName)
{
    QFile f(fileName);
    // Starting at one counts a last line without a carriage return. Two lines parted by "\r\n"
    // give 2; an empty file and one that cannot be opened both give 1.
    int count = 1;
    if (!f.open(QIODevice::ReadOnly)) return count;
    char block[1024];
    qint64 got;
    while ((got = f.read(block, sizeof block)) > 0)
        for (qint64 i = 0; i < got; ++i)
            if (block[i] == '\r') ++count;
    return count;
}

}
