/*
 * Searches the guard column of the overtime table by handing findRow to the general find dialog,
 * which reports the end text when asked to go on past the last hit.
 */
#include "TF_zangyo_kakunin_search.h"

#include "control/CalendarGrid.h"

using namespace Qt::StringLiterals;

QString TF_zangyo_kakunin_search::endText() { return u"最後まで検索しました。"_s; }

TF_zangyo_kakunin_search::TF_zangyo_kakunin_search(CalendarGrid *grid, QWidget *parent)
    : FindDialog({.formName = u"F_zangyo_kakunin_search"_s,
                  .title = u"隊員検索"_s,
                  .label = u"検索文字列"_s,
                  .history = false,
                  .buttonNames = {u"BB_FIRST"_s, u"BB_NEXT"_s, u"BB_CLOSE"_s},
                  .buttonsBeside = false,
                  .endText = endText(),
                  .find = [this](const QString &text, bool fromTop) { return findRow(text, fromTop); }},
                 parent),
      BB_FIRST(FirstButton), BB_NEXT(NextButton), BB_CLOSE(CloseButton), m_grid(grid)
{
    setMinimumWidth(300);
    setFixedHeight(139);
}

bool TF_zangyo_kakunin_search::findRow(const QString &text, bool fromTop)
{
    // Continuing starts one row below the current one, so a hit on row 6 is followed by a search
    // from row 7 and is not found again.
    const int from = fromTop ? 1 : m_grid->Row() + 1;
    for (int r = from; r < m_grid->RowCount(); ++r) {
        if (m_grid->Cell(0, r).contains(text, Qt::CaseSensitive)) {
            // Keeps the current column, but never column 0, which holds the guard.
            m_grid->SetCurrent(qMax(m_grid->Col(), 1), r);
            return true;
        }
    }
    return false;
}

#include "moc_TF_zangyo_kakunin_search.cpp"
