/*
 * Holds the work record table as one flat list of texts, row by row, and does the fixed-point sums
 * behind it. reset lays out titles, blocks and labels; after that addKinds, addExtra and
 * setColumnTotal fill a column, in that order. Block sums are kept nowhere but in their "計" cells,
 * so addExtra reads the text back through parse. Zero values are left blank.
 */
#include "KinmuTable.h"

#include "core/dataset/DisplayFormat.h"
#include "core/dataset/FixedPoint.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace kinmu {

namespace {
const QString Totals = QStringLiteral("合　計");
}

Amount amount(double v) { return Amount(v * 10000.0 + (v < 0 ? -0.5 : 0.5)); }

// Must equal the length of labels() for the same view, because "計" is written at row m_item - 1 of
// a block.
int Table::itemRowCount(bool bySite, bool amounts)
{
    if (bySite) return amounts ? 5 : 4;
    return amounts ? 11 : 9;
}

QStringList Table::labels(bool bySite, bool amounts)
{
    QStringList out;
    if (bySite) {
        out = {u"時間内"_s, u"早　出"_s, u"残　業"_s};
        if (amounts) out << u"資機材"_s;
    } else {
        out = {u"時間内"_s, u"早　出"_s, u"残　業"_s, u"残業60H超"_s, u"深　夜"_s, u"休　出"_s, u"遅　刻"_s, u"早　退"_s};
        if (amounts) out << u"業務手当"_s << u"日別手当"_s;
    }
    out << u"計"_s;
    return out;
}

void Table::reset(const QDate &start, const QDate &end, bool bySite, bool amounts, const QList<Heading> &headings)
{
    m_start = start;
    m_end = end;
    m_bySite = bySite;
    m_amounts = amounts;
    m_item = itemRowCount(bySite, amounts);
    // The distance between the dates plus four columns; a start after the
    // end gives empty columns without day headings.
    m_cols = start.isValid() && end.isValid() ? int(qAbs(start.daysTo(end))) + 4 : 3;
    // The three extra rows are two of day headings and the total row. Two guards with amounts give
    // 2 × 11 + 3 = 25 rows; without headings, room for one block remains.
    m_rows = int(qMax<qsizetype>(1, headings.size())) * m_item + 3;
    m_cells = QStringList(m_cols * m_rows);
    m_blocks.clear();
    dayTitles();
    const QStringList kinds = labels(bySite, amounts);
    for (int b = 0; b < headings.size(); ++b) {
        m_blocks.insert(headings.at(b).key, b);
        const int r = firstRow(b);
        const QStringList &lines = headings.at(b).lines;
        for (int i = 0; i < qMin(3, int(lines.size())); ++i) setCell(0, r + i, lines.at(i));
        for (int i = 0; i < kinds.size(); ++i) setCell(1, r + i, kinds.at(i));
    }
    // The labels are drawn, but no key is registered, so blockOf still returns -1.
    if (headings.isEmpty()) {
        for (int i = 0; i < kinds.size(); ++i) setCell(1, 2 + i, kinds.at(i));
    }
    setCell(1, lastRow(), Totals);
}

// View, mode and block height stay as they were, and no labels are written. 34 columns leave room
// for 31 days.
void Table::resetShown(const QDate &start, const QDate &end)
{
    m_start = start;
    m_end = end;
    m_cols = 34;
    m_rows = 50;
    m_cells = QStringList(m_cols * m_rows);
    m_blocks.clear();
    dayTitles();
}

void Table::dayTitles()
{
    static const QStringList names = {u"日"_s, u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s, u"土"_s};
    int c = 2;
    // Stops before the last column, which belongs to the total. The month is shown on the first
    // day and on each 1st: April 30 to May 2 reads 4/30, 5/1, 2.
    for (QDate d = m_start; m_start.isValid() && d <= m_end && c < m_cols - 1; d = d.addDays(1), ++c) {
        setCell(c, 0, d == m_start || d.day() == 1 ? QStringLiteral("%1/%2").arg(d.month()).arg(d.day())
                                                   : QString::number(d.day()));
        // dayOfWeek runs from 1 for Monday to 7 for Sunday; the remainder puts Sunday at index 0.
        setCell(c, 1, names.at(d.dayOfWeek() % 7));
    }
    setCell(m_cols - 1, 1, Totals);
}

QString Table::cell(int c, int r) const
{
    return c >= 0 && c < m_cols && r >= 0 && r < m_rows ? m_cells.at(index(c, r)) : QString();
}

void Table::setCell(int c, int r, const QString &text)
{
    if (c >= 0 && c < m_cols && r >= 0 && r < m_rows) m_cells[index(c, r)] = text;
}

int Table::dayColumn(const QDate &d) const
{
    if (!m_start.isValid() || d < m_start || d > m_end) return -1;
    const int c = 2 + int(m_start.daysTo(d));
    // The total column is never handed out as a day, even when the period is longer than the
    // table.
    return c < m_cols - 1 ? c : -1;
}

QString Table::text(Amount v) const
{
    if (v == 0) return {};
    return ds::formatShown(m_amounts ? QStringLiteral(",0.##") : QStringLiteral(",0.00"), double(v) / 10000.0);
}

Amount Table::parse(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    // A held sum stays held when it is added to.
    if (t == ds::amount::notFitting()) return ds::amount::kBeyond4;
    t.remove(QLatin1Char(','));
    return amount(QLocale::c().toDouble(t));
}

// Hours by guard 8, 0, 2, 0, 3 put 10 into "計": the 3 night hours are shown but not counted. With
// amounts, or by site, all values count.
Amount Table::addKinds(int col, int block, const QVector<double> &values)
{
    if (block < 0 || col < 2 || col >= m_cols) return 0;
    const int r = firstRow(block);
    // Counted in "計": hours by guard the first four kinds, otherwise all.
    const int counted = !m_bySite && !m_amounts ? 4 : int(values.size());
    ds::fixed::Sum sum;
    for (int i = 0; i < values.size(); ++i) {
        const Amount v = amount(values.at(i));
        if (v != 0) setCell(col, r + i, text(v));
        if (i < counted) sum += v;
    }
    if (sum.value() != 0) setCell(col, r + m_item - 1, text(sum.value()));
    return sum.value();
}

// With "12,000" in "計", a value of 1500 makes it "13,500". The return is the added value alone,
// since the caller's total already holds the kinds.
Amount Table::addExtra(int col, int block, int labelRow, double value)
{
    if (block < 0 || col < 2 || col >= m_cols) return 0;
    const int r = firstRow(block);
    const Amount v = amount(value);
    if (v != 0) setCell(col, r + labelRow, text(v));
    const Amount sum = ds::fixed::sum({parse(cell(col, r + m_item - 1)), v});
    if (sum != 0) setCell(col, r + m_item - 1, text(sum));
    return v;
}

void Table::setColumnTotal(int col, Amount total)
{
    if (total != 0) setCell(col, lastRow(), text(total));
}

QList<QStringList> Table::rows() const
{
    QList<QStringList> out;
    // Slices whole rows out of the flat list, which relies on the row-by-row layout of index().
    for (int r = 0; r < m_rows; ++r) out << m_cells.mid(r * m_cols, m_cols);
    return out;
}

}
