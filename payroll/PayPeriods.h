#pragma once
#include <QDate>
#include <QString>

// The pay period and pay day of a statement, by the guard's pay type and the
// company's pay settings. No database: the settings are passed in.
namespace kyuyo {

// The company's pay-period settings, as T_KAISYA holds them.
struct PaySettings {
    QString K_SHIMEBI;       // monthly closing day "1".."31", "末日"; empty: "末日"
    QString SHIKYUBI;        // monthly pay day "1".."31", "末日"; empty: "末日"
    QString SHIKYU_TSUKI;    // "翌月": the pay day falls in the month after the period
    QString K_SHIMEBI_SYU;   // weekly closing weekday "日".."土"; empty or other: "土"
    QString SHIKYUBI_SYU;    // weekly pay weekday; empty: "月"
    QString SHIKYU_SYU;      // "今週", "翌週", anything else: two weeks on
};

struct PayPeriod {
    QDate first, last, payDay;
};

inline const QString Monthly = QStringLiteral("月払い");
inline const QString Weekly = QStringLiteral("週払い");
inline const QString Daily = QStringLiteral("日払い");

// "日" 1 .. "土" 7; 7 for any other text.
int weekdayNumber(const QString &word);
// The same numbering for a date (Sunday 1 .. Saturday 7).
int weekdayNumber(const QDate &day);

// The closing-day period of year and month, the pay day in the period's
// last month or ("翌月") the month after. Throws periods::ConversionError
// for a closing or pay day that is no number.
PayPeriod monthlyPeriod(const PaySettings &s, int year, int month);
// The seven days ending on the latest closing weekday on or before today.
PayPeriod weeklyPeriod(const PaySettings &s, const QDate &today);
// Monthly for "月払い" and an empty type, weekly for "週払い", otherwise
// today three times.
PayPeriod payPeriod(const QString &payType, const PaySettings &s, int year, int month, const QDate &today);

// The company row of the lookup copy (empty settings without one).
PaySettings companyPaySettings();

}
