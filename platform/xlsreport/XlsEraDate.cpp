/*
 * Turns a date value into Japanese era texts and puts them into the era cells of a report page. A
 * variant is first reduced to a plain date, which the era table then splits into texts that are
 * either joined or written cell by cell.
 */
#include "XlsEraDate.h"

#include "XlsNumberFormat.h"
#include "XlsReport.h"

#include <QDateTime>

namespace xls {

EraDateTexts eraDateTexts(const QDate& date)
{
    if (!date.isValid()) return {};
    const Era era = eraOf(date);
    // A date before the first era of the table has no name and keeps its Gregorian year: 1 May
    // 1860 gives "", "1860", "5", "1".
    return {era.name, QString::number(era.year), QString::number(date.month()), QString::number(date.day())};
}

QString eraDateText(const QDate& date)
{
    if (!date.isValid()) return {};
    const EraDateTexts t = eraDateTexts(date);
    return t.nengo + t.year + QStringLiteral("年") + t.month + QStringLiteral("月") + t.day + QStringLiteral("日");
}

QString acquisitionDateText(const QDate& date)
{
    // Without the test a null date would print the suffix alone.
    return date.isValid() ? eraDateText(date) + QStringLiteral("取得") : QString();
}

QDate dateOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {};
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    return value.toDateTime().date();
}

void writeEraDate(XlsReport& rep, const QString& prefix, const QVariant& date, NullEraDate onNull,
                  int rowOffset, const QDate& today)
{
    const QDate d = dateOf(date);
    if (!d.isValid()) {
        // The year, month and day cells are left as they are.
        if (onNull == NullEraDate::CurrentEraName)
            rep.cell(prefix + QStringLiteral("_NENGO"), 0, rowOffset).setValue(eraOf(today).name);
        return;
    }
    const EraDateTexts t = eraDateTexts(d);
    rep.cell(prefix + QStringLiteral("_NENGO"), 0, rowOffset).setValue(t.nengo);
    rep.cell(prefix + QStringLiteral("_Y"), 0, rowOffset).setValue(t.year);
    rep.cell(prefix + QStringLiteral("_M"), 0, rowOffset).setValue(t.month);
    rep.cell(prefix + QStringLiteral("_D"), 0, rowOffset).setValue(t.day);
}

} // namespace xls
