#include "ZipCsv.h"

#include "core/text/Cp932.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace zipcsv {

namespace {

bool zipCsvBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

}

QStringList SplitCommaText(const QString &line)
{
    QStringList out;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && zipCsvBlank(line[i])) ++i;
    while (i < n) {
        QString field;
        if (line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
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
    if (fields.size() < 9)
        return u"項目が %1 個しかありません（9 個必要です）。"_s.arg(fields.size());
    const QString &code = fields[2];
    row.ZIPCODE = code.left(3) + u'-' + code.mid(3, 7);
    row.TODOUHUKEN = fields[6];
    row.SIKUTYOUSON = fields[7];
    row.TYOUIKI = fields[8];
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

int GetLineCount(const QString &fileName)
{
    QFile f(fileName);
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
