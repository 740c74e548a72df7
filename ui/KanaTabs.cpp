#include "KanaTabs.h"

namespace {

// Per row: the plain kana, then the voiced and semi-voiced ones.
const char *const kRows[] = {
    "",
    "あいうえお",
    "かきくけこがぎぐげご",
    "さしすせそざじずぜぞ",
    "たちつてとだぢづでど",
    "なにぬねの",
    "はひふへほばびぶべぼぱぴぷぺぽ",
    "まみむめも",
    "やゆよ",
    "らりるれろ",
    "わをん",
};
constexpr int kRowCount = int(sizeof kRows / sizeof *kRows);

}

KanaTabs::KanaTabs(QWidget *parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("TC_KANA"));
    for (const QString &c : Captions()) addTab(c);
    setExpanding(false);
    setDrawBase(false);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("ふりがなの頭文字で絞り込みます。"));
}

const QStringList &KanaTabs::Captions()
{
    static const QStringList captions{QStringLiteral("全"), QStringLiteral("あ"), QStringLiteral("か"),
                                      QStringLiteral("さ"), QStringLiteral("た"), QStringLiteral("な"),
                                      QStringLiteral("は"), QStringLiteral("ま"), QStringLiteral("や"),
                                      QStringLiteral("ら"), QStringLiteral("わ")};
    return captions;
}

QStringList KanaTabs::Initials(int tab)
{
    QStringList out;
    if (tab <= 0 || tab >= kRowCount) return out;
    for (QChar c : QString::fromUtf8(kRows[tab])) out << QString(c);
    return out;
}

void KanaTabs::addCondition(QStringList &where, QVariantMap &params, const QString &column, int tab)
{
    const QStringList kana = Initials(tab);
    if (kana.isEmpty()) return;
    QStringList names;
    for (int i = 0; i < kana.size(); ++i) {
        const QString name = QStringLiteral("KANA_%1").arg(i);
        names << QLatin1Char(':') + name;
        params.insert(name, kana[i]);
    }
    where << QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) IN (%2)").arg(column, names.join(QStringLiteral(", ")));
}
