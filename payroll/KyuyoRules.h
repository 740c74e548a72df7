#pragma once
#include "results/JissekiRules.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

// Pay statement arithmetic without a database: the amounts of one day line
// and the totals of one statement. Hours, rates, prices and amounts are
// four-decimal fixed point (jisseki::Fixed, value × 10,000; nullopt is null).
namespace kyuyo {

using jisseki::Fixed;

// The company's pay words, as T_KAISYA holds them.
struct PayWords {
    QString K_HASU_KIRIAGE_FLG;    // "1": every line amount rounded up to whole yen
    QString K_HASU_TANKA;          // "四捨五入", "切上げ", anything else: no rounding
    QString K_GENGAKU_TEATE_FLG;   // "含める": reductions at the hour price plus the allowance rates
    QString K_HASU_KIN_TOTAL;      // "四捨五入", "切上げ", "切捨て", anything else: no rounding
};

// Monthly: "隊員の月給"; daily: "隊員の日給" and "日額A".."日額F"; every
// other value, null included, is hourly.
enum class PayKind { Monthly, Daily, Hourly };
PayKind payKindOf(const QString &CAL_KUBUN);

// The hour buckets with a multiplier and an amount of their own, in column
// order of the amounts; the last two are reductions.
enum Bucket { Hayade, Zangyo, Zangyo60, Shinya, Kyujitsu, Chikoku, Sotai, BucketCount };
// Column stem of a bucket: "HAYADE" gives HAYADE_JIKAN, HAYADE_RITSU, HAYADE_KIN.
const char *bucketStem(Bucket b);
using PerBucket = std::array<Fixed, BucketCount>;

struct DayLine {
    QString CAL_KUBUN;
    QString WORK_KUBUN;
    Fixed NIKKYU, JIKYU, KIHON_JIKAN, KIHON_RITSU, KEKKIN_RITSU;
    PerBucket hours;   // <stem>_JIKAN
    PerBucket rates;   // <stem>_RITSU
    qint64 TEATE_TANKA_HI = 0;
    qint64 TEATE_TANKA_TSUKI = 0;
};

struct DayLineAmounts {
    Fixed TEATE_TANKA;        // null when both allowance rates come to 0
    Fixed KIHON_KIN;          // null on "欠勤" lines and monthly lines
    PerBucket amounts;        // <stem>_KIN, null when 0
    Fixed KEKKIN_KIN;
    Fixed F_ZANGYO_JIKAN;     // early start + overtime + overtime beyond 60 hours
    Fixed F_ZANGYO_KIN;
    qint64 JITSUDO_JIKAN = 0; // hours + early start + overtime + beyond 60
    qint64 KIN_TOTAL = 0;
};

DayLineAmounts dayLineAmounts(const DayLine &line, const PayWords &words);

// The per-hour rate of allowances: amount / hours to four decimals; 0 when
// the hours are 0 or null.
qint64 allowanceRate(const Fixed &amount, const Fixed &hours);

// Whole yen of a period total by K_HASU_KIN_TOTAL.
qint64 roundTotal(qint64 value, const QString &K_HASU_KIN_TOTAL);

// ---------------------------------------------------------------------------
// Statement totals

struct TotalsLine {
    QDate day;
    Fixed JITSUDO_JIKAN;
    QString KYUJITSU_KUBUN, WORK_KUBUN, CAL_KUBUN;
    Fixed KIHON_KIN, KIHON_JIKAN, KEKKIN_KIN;
    PerBucket hours;
    PerBucket amounts;
};

struct AllowanceLine {
    Fixed KINGAKU;
    QString KAZEI_KUBUN;   // "非課税" counts in the non-taxable total
};

struct StatementInput {
    std::vector<TotalsLine> lines;       // in dataset order
    std::vector<AllowanceLine> perDay;   // per-job and per-day allowances
    std::vector<AllowanceLine> monthly;
    Fixed advances;                      // null without advance lines
    Fixed deductions;                    // null without deduction lines
    QString KIHON_HOU;
    Fixed KIHON_KIN_TSUKI;
    QString K_HASU_KIN_TOTAL;
};

// Values of the header; nullopt (or 0 for the counts) is written as null,
// except for the four totals that always hold a number.
struct StatementTotals {
    int SYUKKIN_DAY = 0, KYUSYUTSU_DAY = 0, KEKKIN_DAY = 0;
    Fixed KIHON_KIN, KIHON_KIN_HI, KIHON_KIN_JIKAN;
    Fixed HAYADE_KIN, ZANGYO_KIN, SHINYA_KIN, KYUJITSU_KIN, CHIKOKU_KIN, SOTAI_KIN, KEKKIN_KIN;
    Fixed HI_TEATE_TOTAL, TSUKI_TEATE_TOTAL;
    Fixed KIHON_JIKAN, HAYADE_JIKAN, ZANGYO_JIKAN, SHINYA_JIKAN, KYUJITSU_JIKAN, CHIKOKU_JIKAN, SOTAI_JIKAN;
    qint64 SHIKYU_KEI = 0, KAZEI_KEI = 0, HIKAZEI_KEI = 0;
    Fixed KARI_KEI, KOJO_KEI;
    qint64 SASHIHIKI_KEI = 0;
};

StatementTotals statementTotals(const StatementInput &in);

// The printed number of a statement: the key's generator value with at
// least six digits.
QString statementNumber(qint64 newId);

// Texts the columns take (the allowance words are core/CodeTables').
inline const QString Included = QStringLiteral("含める");
inline const QString Issued = QStringLiteral("発行");

}
