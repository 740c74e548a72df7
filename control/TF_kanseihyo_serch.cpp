/*
 * Searches the title columns of the control sheet's grid for a text and moves the current row to
 * the hit, leaving the column as it was. The find dialog base calls findRow through the find
 * callback, with fromTop choosing a search from the first site row or one that goes on below the
 * current row.
 */
#include "TF_kanseihyo_serch.h"

#include "CalendarGrid.h"

#include "core/TDM_db_m.h"
#include "ui/FieldBehaviour.h"

using namespace Qt::StringLiterals;

namespace {

QString kanseihyoSiteWord()
{
    return siteWordOrDefault();
}

}

QString TF_kanseihyo_serch::endText() { return u"検索終了しました。"_s; }

TF_kanseihyo_serch::TF_kanseihyo_serch(QWidget *parent)
    : FindDialog({.formName = u"F_kanseihyo_serch"_s,
                  .label = u"検索文字列"_s,
                  .kinds = {u"契約先"_s, kanseihyoSiteWord()},
                  .kind = 1,
                  .buttonNames = {u"BB_FIRST"_s, u"BB_NEXT"_s, u"BB_CLOSE"_s},
                  .toolWindow = true,
                  .fieldBehaviour = FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove,
                  .find = [this](const QString &text, bool fromTop) { return findRow(text, fromTop); }},
                 parent),
      BB_FIRST(FirstButton), BB_NEXT(NextButton), BB_CLOSE(CloseButton)
{
}

bool TF_kanseihyo_serch::findRow(const QString &text, bool fromTop)
{
    // With no grid set this gives the same answer as a hit and moves nothing.
    if (!m_grid) return true;
    const int column = kind() == 0 ? 0 : 1;
    // Site rows run from 2 to the row before the totals row.
    const int last = m_grid->RowCount() - 2;
    // Starting one below the current row keeps a repeated search off the row just found. In a grid
    // of 10 rows, r ends at 8.
    for (int r = fromTop ? 2 : m_grid->Row() + 1; r <= last; ++r) {
        if (m_grid->Cell(column, r).contains(text)) {
            m_grid->SetCurrent(m_grid->Col(), r);
            return true;
        }
    }
    return false;
}

#include "moc_TF_kanseihyo_serch.cpp"
