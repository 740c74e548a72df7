// The reports of the check tables: the allowance list, the overtime table
// and the work record table, printed from the windows as they stand.
#include "TF_ap_jisseki.h"

#include "TDM_db_jisseki.h"
#include "TF_kinmu_jisseki.h"
#include "TF_teate_kakunin.h"
#include "TF_zangyo_kakunin.h"

#include "control/CalendarGrid.h"
#include "core/TDM_db_m.h"
#include "core/dataset/AmountRange.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/DisplayFormat.h"
#include "ui/TF_preview_vb.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// A thin black line under a cell.
constexpr int UnderLine = 16777216;
// Data columns and data rows that one page of the overtime table holds, without the two heading
// rows and two leading columns.
constexpr int PageColumns = 22;
constexpr int PageRows = 52;

// Takes a plain date as it is and anything else by way of a date-time, so both column types
// compare as days.
QDate dayOf(const QVariant &v) { return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date(); }

}

void TF_ap_jisseki::A_T_KAKUNINExecute()
{
    // The cast gives null when the window is gone or of another class. The period text comes from
    // the window but the rows from the data module, so both must be there.
    auto *w = qobject_cast<TF_teate_kakunin *>(F_teate_kakunin.data());
    if (!w || !DM_db_jisseki) throw ds::DataSetError(u"手当確認表が開かれていません。"_s);
    const QString word = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    TeateKakuninPages(DM_db_jisseki->CDS_TEATE_KAKUNIN, w->L_KIKAN->text(), word);
}

void TF_ap_jisseki::TeateKakuninPages(ds::ClientDataSet &rows, const QString &kikan, const QString &siteWord)
{
    RunPages([&] {
        XlsReport &rep = report();
        const QString title = F_preview_vb->PrintName();
        // Cells belong to the page being filled, so the heading is written again after each page
        // is added.
        auto header = [&] {
            rep.cell(u"**KIKAN"_s, 0, 0).setValue(kikan);
            rep.cell(u"**GENBA_NAME"_s, 0, 0).setValue(siteWord);
        };
        int n = 0;
        // A day meant to differ from any real row, so the first row prints its date. It is set
        // again on a new page, where the date is repeated even if the day continues.
        QDate previous(1900, 1, 1);
        auto newPageIfFull = [&] {
            if (n <= m_maxRow) return;
            rep.page().end();
            // Only pages after the first are counted here, so three pages raise the count by two.
            F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            rep.page().add(title, QStringLiteral("1"));
            n = 0;
            previous = QDate(1900, 1, 1);
            header();
        };
        auto text = [&](const char *field) {
            // A field the dataset lacks prints as an empty cell.
            const ds::Field *f = rows.findField(QString::fromLatin1(field));
            return f ? f->value().toString() : QString();
        };
        rep.page().add(title, QStringLiteral("1"));
        header();
        if (rows.isActive()) {
            // Walks the dataset's own cursor and leaves it behind the last row.
            for (rows.first(); !rows.eof(); rows.next()) {
                newPageIfFull();
                const int y = n * m_rowStep;
                const QDate day = dayOf(rows.fieldByName(u"MEISAI_DATE"_s).value());
                // Date and weekday are printed only where the day changes, which relies on rows of
                // one day standing together.
                if (day != previous) {
                    previous = day;
                    rep.cell(u"**DAY"_s, 0, y).setValue(day);
                    rep.cell(u"**YOBI"_s, 0, y).setValue(ds::formatDateTime(u"(ddd)"_s, QDateTime(day, QTime(0, 0))));
                }
                rep.cell(u"**SYAIN"_s, 0, y).setValue(text("SYAIN_NAME"));
                rep.cell(u"**SYOZOKU"_s, 0, y).setValue(text("SYOZOKU_NAME"));
                rep.cell(u"**CUST"_s, 0, y).setValue(text("CUST_NAME"));
                rep.cell(u"**GENBA"_s, 0, y).setValue(text("GENBA_NAME"));
                rep.cell(u"**TEATE"_s, 0, y).setValue(text("TEATE_NAME"));
                rep.cell(u"**KUBUN"_s, 0, y).setValue(text("KUBUN"));
                rep.cell(u"**KINGAKU"_s, 0, y).setValue(ds::amount::figure(rows.fieldByName(u"KINGAKU"_s)));
                ++n;
            }
        }
        ++n;   // one empty line before the total
        newPageIfFull();
        // SUM_KINGAKU is read from the dataset, not added up in the loop. A closed dataset leaves
        // the total's amount blank.
        const QVariant total = rows.isActive() ? ds::amount::figure(rows.fieldByName(u"SUM_KINGAKU"_s)) : QVariant();
        rep.cell(u"**KUBUN"_s, 0, n * m_rowStep).setValue(u"合　計"_s);
        rep.cell(u"**KINGAKU"_s, 0, n * m_rowStep).setValue(total);
        rep.page().end();
    });
}

void TF_ap_jisseki::A_ZANGYO_KAKUNINExecute()
{
    auto *w = qobject_cast<TF_zangyo_kakunin *>(F_zangyo_kakunin.data());
    if (!w) throw ds::DataSetError(u"時間外労働確認表が開かれていません。"_s);
    ZangyoKakuninPages(w->SG1->Rows());
}

void TF_ap_jisseki::ZangyoKakuninPages(const QList<QStringList> &grid)
{
    const int rowCount = int(grid.size());
    const int colCount = rowCount > 0 ? int(grid.first().size()) : 0;
    // Positions outside the grid read as empty text, so the last page can be filled to its full
    // size without further checks.
    auto at = [&](int c, int r) { return r < rowCount && c < grid.at(r).size() ? grid.at(r).at(c) : QString(); };
    // Rounds up after taking off the two leading columns: 33 grid columns leave 31, and (31 + 21)
    // / 22 gives 2 pages across. The rows work alike: 54 leave 52 and fit on 1 page, 55 need 2.
    const int across = qMax(0, colCount - 2 + PageColumns - 1) / PageColumns;
    const int down = qMax(0, rowCount - 2 + PageRows - 1) / PageRows;
    RunPages([&] {
        XlsReport &rep = report();
        const QString title = u"時間外労働確認表"_s;
        // All rows of one block of columns are printed before the next block starts, so pages of
        // the same days follow each other.
        for (int a = 0; a < across; ++a) {
            const int firstCol = 2 + a * PageColumns;
            for (int d = 0; d < down; ++d) {
                const int firstRow = 2 + d * PageRows;
                rep.page().add(title, QStringLiteral("1"));
                for (int i = 0; i < PageColumns; ++i) {
                    const int g = firstCol + i;
                    rep.cell(u"**DAY"_s, i, 0).setValue(at(g, 0));
                    rep.cell(u"**DAY"_s, i, 1).setValue(at(g, 1));
                    for (int j = 0; j < PageRows; ++j) {
                        const int r = firstRow + j;
                        // A row whose second column holds this word is a sum row and gets the line
                        // under its name, kind and data cells.
                        const bool sumRow = at(1, r) == u"計"_s;
                        if (sumRow) {
                            rep.cell(u"**SYAIN_NAME"_s, 0, j).setAttr(607, UnderLine);
                            rep.cell(u"**KUBUN"_s, 0, j).setAttr(607, UnderLine);
                            rep.cell(u"**DATA"_s, i, j).setAttr(607, UnderLine);
                        }
                        // Name and kind appear once per line, so they are written with the first
                        // data column only, on each page across.
                        if (i == 0) {
                            rep.cell(u"**SYAIN_NAME"_s, 0, j).setValue(at(0, r));
                            rep.cell(u"**KUBUN"_s, 0, j).setValue(at(1, r));
                        }
                        rep.cell(u"**DATA"_s, i, j).setValue(at(g, r));
                    }
                }
                rep.page().end();
                F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            }
        }
        // The loop added one for each page. Taking one back leaves the count raised by pages minus
        // one, as in the allowance list: 4 pages add 3.
        F_preview_vb->SetPageCount(F_preview_vb->PageCount() - 1);
    });
}

void TF_ap_jisseki::A_KINMUJISSEKIExecute()
{
    auto *w = qobject_cast<TF_kinmu_jisseki *>(F_kinmu_jisseki.data());
    if (!w) throw ds::DataSetError(u"勤務実績表が開かれていません。"_s);
    KinmuJissekiPages(w->SG1->Rows());
}

void TF_ap_jisseki::KinmuJissekiPages(const QList<QStringList> &grid)
{
    // Any print name other than the hours one selects the amounts layout.
    const bool hours = PrintName() == u"勤務実績表・時間"_s;
    const QString title = hours ? u"勤務実績表・時間"_s : u"勤務実績表・金額"_s;
    // Both layouts share the code below and differ in title and width. A 31-day month fits on one
    // page across for hours and needs (31 + 15) / 16, so 2, for amounts.
    const int perPage = hours ? 31 : 16;
    constexpr int rowsPerPage = 51;
    const int rowCount = int(grid.size());
    const int colCount = rowCount > 0 ? int(grid.first().size()) : 0;
    auto at = [&](int c, int r) { return r < rowCount && c < grid.at(r).size() ? grid.at(r).at(c) : QString(); };
    // Three columns are not days: the two leading ones and the total at the end. Negative results
    // of a small or empty grid become 0.
    const int days = qMax(0, colCount - 3), below = qMax(0, rowCount - 2);
    // At least one page is printed in each direction, so a grid without data gives a blank form
    // and the correction at the end never takes off more than was added.
    const int across = qMax(1, (days + perPage - 1) / perPage);
    const int down = qMax(1, (below + rowsPerPage - 1) / rowsPerPage);
    // Index of the last day column, just before the total. With 34 columns the days are 2 to 32
    // and the total is 33.
    const int lastDay = colCount - 2;
    RunPages([&] {
        XlsReport &rep = report();
        for (int a = 0; a < across; ++a) {
            const int firstCol = 2 + a * perPage;
            for (int d = 0; d < down; ++d) {
                const int firstRow = 2 + d * rowsPerPage;
                rep.page().add(title, QStringLiteral("1"));
                for (int i = 0; i < perPage; ++i) {
                    const int g = firstCol + i;
                    // Day columns to the right of the last day are left unwritten, which also
                    // keeps the total column from being printed as a day.
                    if (g <= lastDay) {
                        rep.cell(u"**DAY"_s, i, 0).setValue(at(g, 0));
                        rep.cell(u"**DAY"_s, i, 1).setValue(at(g, 1));
                    }
                    for (int j = 0; j < rowsPerPage; ++j) {
                        const int r = firstRow + j;
                        if (at(1, r) == u"計"_s) {
                            for (const char *cell : {"**SYAIN_NAME", "**KUBUN", "**TOTAL"})
                                rep.cell(QString::fromLatin1(cell), 0, j).setAttr(607, UnderLine);
                            rep.cell(u"**DATA"_s, i, j).setAttr(607, UnderLine);
                        }
                        if (i == 0) {
                            rep.cell(u"**SYAIN_NAME"_s, 0, j).setValue(at(0, r));
                            rep.cell(u"**KUBUN"_s, 0, j).setValue(at(1, r));
                        }
                        if (g <= lastDay) rep.cell(u"**DATA"_s, i, j).setValue(at(g, r));
                        // The total is printed only on the pages that hold the last day. In the
                        // amounts layout with 34 columns, the second block starts at 18 and meets
                        // day column 32 at i = 14.
                        if (g == lastDay) rep.cell(u"**TOTAL"_s, 0, j).setValue(at(colCount - 1, r));
                    }
                }
                rep.page().end();
                F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            }
        }
        F_preview_vb->SetPageCount(F_preview_vb->PageCount() - 1);
    });
}
