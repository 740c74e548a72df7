/*
 * Maps a kana-row tab to the characters its readings begin with, and builds the matching SQL
 * condition. One table feeds both the captions and the kana, so they cannot drift apart.
 */
#include "KanaRows.h"

namespace KanaRows {

namespace {

struct Row {
    const char *tab;
    const char *kana;
};

const Row kRows[] = {
    {"あ", "あいうえお"},
    {"か", "かきくけこがぎぐげご"},
    {"さ", "さしすせそざじずぜぞ"},
    {"た", "たちつてとだぢづでど"},
    {"な", "なにぬねの"},
    {"は", "はひふへほばびぶべぼぱぴぷぺぽ"},
    {"ま", "まみむめも"},
    {"や", "やゆよ"},
    {"ら", "らりるれろ"},
    {"わ", "わをん"},
};

}

QStringList tabs()
{
    QStringList out{QStringLiteral("全")};
    for (const Row &r : kRows) out << QString::fromUtf8(r.tab);
    return out;
}

QStringList kanaOf(const QString &row)
{
    QStringList out;
    for (const Row &r : kRows) {
        if (row != QString::fromUtf8(r.tab)) continue;
        for (QChar c : QString::fromUtf8(r.kana)) out << QString(c);
    }
    return out;
}

// Parameter numbers follow the order of kanaOf, so the caller must bind in that order: row "や"
// yields three terms, with や, ゆ and よ as 0, 1 and 2.
QString condition(const QString &column, const QString &param, const QString &row)
{
    const QStringList kana = kanaOf(row);
    if (kana.isEmpty()) return {};
    QStringList terms;
    for (int i = 0; i < kana.size(); ++i)
        terms << QStringLiteral("%1 STARTING WITH :%2%3").arg(column, param).arg(i);
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

}
