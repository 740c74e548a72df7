/*
 * Searches the board's main list for a guard name and moves the list's cursor to the hit. The base
 * dialog calls findRow() through the function handed to it, and kansei::board::findGuard() does
 * the matching. FoundMeisaiId and m_foundRow remember the last hit, or the current row at each
 * showing, as the place to return to after a miss.
 */
#include "TF_kado_kakunin_search.h"

#include "KanseiBoard.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "platform/FontMap.h"
#include "ui/FieldBehaviour.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace {
const QString KadoSearchMeisaiId = u"MEISAI_ID"_s;
}

TF_kado_kakunin_search::TF_kado_kakunin_search(ds::ClientDataSet &list, QWidget *parent)
    : FindDialog({.formName = u"F_kado_kakunin_search"_s,
                  .buttonsBeside = false,
                  .fieldBehaviour = FieldBehaviour::EnterMoves,
                  .fixedSize = {380, 110},
                  .find = [this](const QString &text, bool fromTop) { return findRow(text, fromTop); }},
                 parent),
      B_SERCH(FirstButton), B_NEXT(NextButton), B_CLOSE(CloseButton), m_list(list)
{
    setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
}

QString TF_kado_kakunin_search::endText() { return u"検索終了しました。"_s; }

void TF_kado_kakunin_search::showEvent(QShowEvent *e)
{
    FindDialog::showEvent(e);
    if (e->spontaneous()) return;
    FoundMeisaiId.clear();
    m_foundRow = 0;
    if (m_list.isActive() && !m_list.isEmpty()) {
        FoundMeisaiId = m_list.fieldByName(KadoSearchMeisaiId).asString();
        m_foundRow = m_list.recNo();
    }
}

// "Next" starts one row below the cursor: on row 4 the search begins at row 5, so the present hit
// is not found again.
bool TF_kado_kakunin_search::findRow(const QString &text, bool fromTop)
{
    if (!m_list.isActive()) return true;
    const ds::ControlsFrozen resume(m_list);
    const int hit = kansei::board::findGuard(m_list, text, fromTop ? 1 : m_list.recNo() + 1);
    if (hit > 0) {
        m_list.moveTo(hit);
        FoundMeisaiId = m_list.fieldByName(KadoSearchMeisaiId).asString();
        m_foundRow = hit;
        return true;
    }
    // The id is tried first, because a reload may have shifted the row numbers. If that row is
    // gone, the remembered number serves, provided the list still has that many rows.
    if (FoundMeisaiId.isEmpty() || !m_list.locate(KadoSearchMeisaiId, FoundMeisaiId))
        if (m_foundRow > 0 && m_foundRow <= m_list.recordCount()) m_list.moveTo(m_foundRow);
    return false;
}

#include "moc_TF_kado_kakunin_search.cpp"
