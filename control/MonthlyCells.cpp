/*
 * Lays out one site's month: places the days on a Sunday-first grid, builds each day's text and
 * picks its background. cellOf needs the column that firstColumn gives, and weekRows joins the two
 * for the month's last day. dayCell gathers text, shortage and results mark in one pass over the
 * records, and shadeOf turns such a shortage and mark into a shade. No state is kept between
 * calls.
 */
#include "MonthlyCells.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace monthly {

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

int firstColumn(int year, int month)
{
    // dayOfWeek() runs from Monday 1 to Sunday 7, so the remainder changes only Sunday, to 0.
    return QDate(year, month, 1).dayOfWeek() % 7;
}

QPoint cellOf(int firstCol, int day)
{
    // April 2025 starts on a Tuesday (column 2), so day 30 gives 31: column 31 % 7 = 3, row 31 / 7
    // + 1 = 5.
    return {(firstCol + day - 1) % 7, (day + firstCol - 1) / 7 + 1};
}

int weekRows(int year, int month)
{
    return cellOf(firstColumn(year, month), QDate(year, month, 1).daysInMonth()).y();
}

DayCell dayCell(int day, const QList<Record> &records, const QList<Row> &rows, bool allLines,
                const QString &siteWord, int guidance)
{
    DayCell cell;
    // Counting from 2 up to the limit of 7 leaves five lines after the day line. A full cell stays
    // full, so the guards of a record that did not fit are counted in moreGuards.
    int lines = 2, moreRecords = 0, moreGuards = 0;
    bool results = false;
    cell.text = QString::number(day) + CrLf;
    const auto room = [&] { return lines < 7 || allLines; };
    for (const Record &k : records) {
        if (room()) {
            cell.text += kanseihyo::clock(k.JOBAN) + QLatin1Char('-') + kanseihyo::clock(k.GEBAN) + QLatin1Char(' ')
                         + QString::number(k.YOTEI_SU) + u"人"_s;
            if (guidance > 0) cell.text += u" 【指導】"_s;
            if (!k.TYUSHI_FLG.isEmpty()) cell.text += u"　中止"_s;
            if (!k.K_KAKUTEI_FLG.isEmpty()) cell.text += u" 確定"_s;
            cell.text += CrLf;
            ++lines;
            if (room() && !k.BIKOU.isEmpty()) {
                cell.text += QLatin1Char('[') + k.BIKOU + QLatin1Char(']') + CrLf;
                ++lines;
            }
        } else {
            ++moreRecords;
        }
        // Added for records that did not fit too, so the shortage does not depend on allLines.
        cell.shortage += k.FUSOKU_SU;
        bool any = false;
        for (const Row &m : rows) {
            if (m.KANSEI_ID != k.KANSEI_ID) continue;
            // The first row of each record starts the mark afresh and a row without patterns
            // clears it; a record without rows leaves the earlier outcome.
            if (!any) results = true;
            any = true;
            if (!m.patterns) results = false;
            if (!room()) {
                ++moreGuards;
                continue;
            }
            cell.text += QLatin1Char(' ') + m.SYAIN_NAME + m.MINARAI_FLG + QLatin1Char(' ');
            if (m.TYUSHI_FLG == u"中止"_s) {
                cell.text += u"中止"_s;
            } else {
                const bool on = !m.JOBAN.isNull(), off = !m.GEBAN.isNull();
                if (on && off) cell.text += kanseihyo::clock(m.JOBAN) + QLatin1Char('-') + kanseihyo::clock(m.GEBAN);
                else if (on) cell.text += kanseihyo::clock(m.JOBAN) + QStringLiteral("-  :  ");
                else if (off) cell.text += QStringLiteral("  :  -") + kanseihyo::clock(m.GEBAN);
            }
            if (!m.BIKOU.isEmpty()) cell.text += u" ["_s + m.BIKOU + QLatin1Char(']');
            cell.text += CrLf;
            ++lines;
        }
    }
    cell.results = results;
    if (moreRecords > 0 && moreGuards > 0)
        cell.text += u"他 "_s + siteWord + u"："_s + QString::number(moreRecords) + u"件 隊員："_s
                     + QString::number(moreGuards) + u"人"_s;
    else if (moreRecords > 0)
        cell.text += u"他 "_s + siteWord + u"："_s + QString::number(moreRecords) + u"件"_s;
    else if (moreGuards > 0)
        cell.text += u"他 隊員："_s + QString::number(moreGuards) + u"人"_s;
    return cell;
}

QString countsText(qint64 planned, qint64 placed, qint64 cancelled)
{
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    return u"予定人数：　"_s + c.toString(planned) + u"人　配置人数：　"_s + c.toString(placed) + u"人　"_s
           + u"（うち中止人数：　"_s + c.toString(cancelled) + u"人）"_s;
}

QString periodText(int year, int month)
{
    return u"【"_s + QString::number(year) + u"年"_s + QString::number(month) + u"月度】"_s;
}

kanseihyo::Shade shadeOf(bool selectedWithFocus, bool results, int shortage, const QString &weekMark, bool dayCell)
{
    using kanseihyo::Shade;
    if (selectedWithFocus) return Shade::Selected;
    if (results) return Shade::Results;
    // A shortage of zero or less counts as none, and only then can the weekday mark show.
    if (shortage < 1) return weekMark == u"×"_s && dayCell ? Shade::Grid : Shade::Plain;
    return Shade::Mark;
}

QDate previousMonth(int year, int month)
{
    // Starting from day 1 avoids clipping to a shorter month; January 2025 gives December 2024.
    return QDate(year, month, 1).addMonths(-1);
}

QDate nextMonth(int year, int month)
{
    return QDate(year, month, 1).addMonths(1);
}

}
