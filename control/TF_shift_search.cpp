/*
 * Finds guard rows of the shift table by text for the shared find dialog, which receives the
 * search as a callback and needs no knowledge of the grid. SetGrid must have supplied the grid; a
 * hit moves its current row.
 */
#include "TF_shift_search.h"

#include "CalendarGrid.h"

#include "ui/FieldBehaviour.h"

using namespace Qt::StringLiterals;

QPointer<TF_shift_search> F_shift_search;

QString TF_shift_search::endText() { return u"検索終了しました。"_s; }

TF_shift_search::TF_shift_search(QWidget *parent)
    : FindDialog({.formName = u"F_shift_search"_s,
                  .toolWindow = true,
                  .fieldBehaviour = FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves,
                  .find = [this](const QString &text, bool fromTop) { return findRow(text, fromTop); }},
                 parent),
      B_SERCH(FirstButton), B_NEXT(NextButton), B_CLOSE(CloseButton)
{
}

bool TF_shift_search::findRow(const QString &text, bool fromTop)
{
    // QPointer turns null when the grid is destroyed; the search then returns true, as for a hit.
    if (!m_grid) return true;
    // Guard rows run from 2 to the row before the totals row.
    const int last = m_grid->RowCount() - 2;
    // With 12 rows, last is 10: rows 2 to 10 are searched. From current row 10 a continued search
    // starts at 11 and returns false at once.
    for (int r = fromTop ? 2 : m_grid->Row() + 1; r <= last; ++r) {
        if (m_grid->Cell(0, r).contains(text, Qt::CaseSensitive)) {
            m_grid->SetCurrent(m_grid->Col(), r);
            return true;
        }
    }
    return false;
}

#include "moc_TF_shift_search.cpp"
