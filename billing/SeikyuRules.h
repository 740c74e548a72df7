#pragma once
#include <QString>
#include <QVariant>

#include <optional>

// Invoice arithmetic without the database. Amounts, prices, quantities,
// hours and rates are four-decimal fixed point (value × 10,000, as
// core/PatternRules' toFixed4 reads them); results marked "yen" are whole yen.
namespace seikyu {

inline const QString RoundUp = QStringLiteral("切上げ");
inline const QString RoundDown = QStringLiteral("切捨て");
inline const QString TaxIncluded = QStringLiteral("税込み");          // TAX_KUBUN
inline const QString TaxIncludedTotal = QStringLiteral("税込み合計");  // TAX_OUT
inline const QString TaxExcludedTotal = QStringLiteral("税抜き合計");
inline const QString TaxExempt = QStringLiteral("非課税");             // KAZEI_KUBUN
inline const QString ManualTax = QStringLiteral("手動");               // TAX_MANUAL_FLG

// A stored value in fixed point; null counts as 0.
qint64 fixed(const QVariant &value);
// A fixed-point value as stored (a double), null when 0 if asked.
QVariant stored(qint64 value4, bool nullWhenZero = false);
// Whole yen as stored.
inline QVariant yen(qint64 wholeYen) { return QVariant(double(wholeYen)); }

// round(num / den) in whole yen by the invoice's HASU_SYORI: "切上げ" toward
// plus infinity, "切捨て" toward zero, anything else half away from zero
// (Roundoff). den must not be 0.
qint64 roundYen(__int128 num, __int128 den, const QString &HASU_SYORI);
// round(x) of a fixed-point value.
qint64 roundFixed(qint64 x4, const QString &HASU_SYORI);
// round(a × b) of two fixed-point values.
qint64 roundProduct(qint64 a4, qint64 b4, const QString &HASU_SYORI);

// The consumption tax of base at rate percent, in yen: base × rate / (100 +
// rate) under "税込み", base × rate / 100 otherwise. Nothing under "税込み"
// at a rate of exactly −100.
std::optional<qint64> taxOf(qint64 base4, qint64 rate4, const QString &TAX_KUBUN, const QString &HASU_SYORI);

// SEIKYU_NO of a key number: at least six digits, never cut.
QString invoiceNumber(qint64 newId);

}
