#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

#include <cstdint>

// The cells of the work record table without any window or database: one
// block of rows per guard or site, one column per day and the period total.
// Values are held as 1/10000 (the four decimals of a currency value).
namespace kinmu {

using Amount = std::int64_t;
Amount amount(double v);

struct Heading {
    QString key;          // SYAIN_ID (by site: the site's key)
    QStringList lines;    // the three heading lines of column 0
};

class Table {
public:
    // Rows of a block by view and mode (9, 11, 4 or 5).
    static int itemRowCount(bool bySite, bool amounts);
    // The labels of column 1 of a block, "計" last.
    static QStringList labels(bool bySite, bool amounts);

    // Counts, widths aside, day headings, block headings and labels; every value emptied.
    void reset(const QDate &start, const QDate &end, bool bySite, bool amounts, const QList<Heading> &headings);
    // The empty table of a window just shown: 34 columns, 50 rows, the day headings.
    void resetShown(const QDate &start, const QDate &end);

    int colCount() const { return m_cols; }
    int rowCount() const { return m_rows; }
    int dayCount() const { return m_cols - 3; }
    int totalColumn() const { return m_cols - 1; }
    int lastRow() const { return m_rows - 1; }
    bool bySite() const { return m_bySite; }
    bool amounts() const { return m_amounts; }
    int itemRows() const { return m_item; }
    QString cell(int c, int r) const;
    void setCell(int c, int r, const QString &text);
    // The column of a day (-1 when outside the period).
    int dayColumn(const QDate &d) const;
    // The block of a heading key (-1 when none) and its first row.
    int blockOf(const QString &key) const { return m_blocks.value(key, -1); }
    int firstRow(int block) const { return 2 + block * m_item; }

    // Text of a value in the view's format (",0.00" hours, ",0.##" amounts), "" at zero.
    QString text(Amount v) const;
    // A cell's value as shown (thousands separators removed, 0 when empty).
    static Amount parse(const QString &text);

    // The kinds of a block in a column, in the order of the labels (8 by
    // guard, 3 by site): non-zero ones written, the counted ones summed into
    // "計" (written when not zero). Returns that sum.
    Amount addKinds(int col, int block, const QVector<double> &values);
    // An allowance or extra item (label row of the block) in a column: the
    // amount written when not zero and added to the block's "計". Returns it.
    Amount addExtra(int col, int block, int labelRow, double value);
    // The day total (or grand total) into the last row.
    void setColumnTotal(int col, Amount total);

    QList<QStringList> rows() const;

private:
    int index(int c, int r) const { return r * m_cols + c; }
    void dayTitles();

    int m_cols = 0, m_rows = 0, m_item = 9;
    bool m_bySite = false, m_amounts = false;
    QDate m_start, m_end;
    QStringList m_cells;
    QHash<QString, int> m_blocks;
};

}
