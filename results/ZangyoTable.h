#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

// The cells of the overtime check table and the tables kept beside them,
// without any window or database. Hours are held as 1/10000 hour (the
// four decimals of a currency value).
namespace zangyo {

using Hours = std::int64_t;
constexpr Hours hours(double h) { return Hours(h * 10000.0 + (h < 0 ? -0.5 : 0.5)); }

// A listed guard.
struct Guard {
    QString SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_NAME, HENKEI_JIKAN_FLG;
};

// The sums of one guard over one day (or a period).
struct DayValues {
    double KIHON_JIKAN = 0, HAYADE_JIKAN = 0, ZANGYO_JIKAN = 0, ZANGYO60_JIKAN = 0, KYUJITSU_JIKAN = 0;
    // The four rows of a block: basic, early start + overtime, beyond 60 h, their sum.
    Hours row(int i) const;
};

enum class ColumnKind { Label, Day, Week, Running, Total };
enum RowOfBlock { Basic = 0, Extra = 1, Beyond60 = 2, Sum = 3 };

// Weekdays counted 1 = Sunday ... 7 = Saturday.
int weekday(const QDate &d);
// The weekly-total weekday of the item of "週計日" ("7日後", "日" ... "土").
int weeklyDay(const QDate &start, int syukeibiIndex);
QStringList syukeibiItems();
QStringList formatItems();   // "0.00", "0.##"

// The monthly cap of a variable-hours guard by the period's days.
Hours monthlyCap(int days);

class Table {
public:
    static constexpr int RowsPerGuard = 4;

    // Counts, headings, guard columns and labels for a period; every other
    // cell and table emptied.
    void reset(const QDate &start, const QDate &end, int weeklyWeekday, const QList<Guard> &guards,
               const QString &format);
    // The empty table of a window just shown: 42 columns and 50 rows with
    // the headings of a period (cut at 42 columns).
    void resetShown(const QDate &start, const QDate &end, int weeklyWeekday);

    int colCount() const { return m_cols; }
    int rowCount() const { return m_rows; }
    QString cell(int c, int r) const;
    void setCell(int c, int r, const QString &text);

    ColumnKind kind(int c) const;
    QDate columnDate(int c) const;
    // The column of a day of the period (-1 when none).
    int dayColumn(const QDate &d) const;
    int totalColumn() const { return m_cols - 1; }
    // The guard of a row (-1 for the headings) and the row's place in its block.
    int guardOfRow(int r) const { return r < 2 ? -1 : (r - 2) / RowsPerGuard; }
    static int blockRow(int r) { return (r - 2) % RowsPerGuard; }
    int firstRow(int guard) const { return 2 + guard * RowsPerGuard; }
    QString rowSyainId(int r) const;
    bool rowHenkei(int r) const;
    Hours carryIn(int r) const { return r >= 0 && r < m_carry.size() ? m_carry.at(r) : 0; }
    bool holiday(int c, int r) const;
    QString mark(int c, int r) const;
    const QList<Guard> &guards() const { return m_guards; }
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    int days() const { return m_days; }
    QString format() const { return m_format; }

    // Text of hours in the display format.
    QString text(Hours h) const;
    // Hours of a cell's text as shown (0 when empty).
    static Hours parse(const QString &text);

    // A day before the start counted into the first week (days without holiday hours only).
    void addCarryIn(int guard, const DayValues &v);
    // A day's values into its column: non-zero values written, holiday hours flag the block.
    void fillDay(int col, int guard, const DayValues &v);
    // The period's values into "合計".
    void fillTotal(int guard, const DayValues &v);
    // Weekly and running totals and the marks of every guard row.
    void markCheck();

    // Every cell, row by row (exports, reports).
    QList<QStringList> rows() const;

private:
    int index(int c, int r) const { return r * m_cols + c; }

    int m_cols = 0, m_rows = 0, m_days = 0;
    QDate m_start, m_end;
    QString m_format = QStringLiteral("0.00");
    QList<Guard> m_guards;
    QStringList m_cells, m_marks;
    QVector<bool> m_holiday;
    QVector<Hours> m_carry;
    QVector<ColumnKind> m_kinds;
    QVector<QDate> m_dates;
};

}
