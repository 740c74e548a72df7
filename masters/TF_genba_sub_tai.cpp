// The site dialog's squads page and the page of the guards who worked there.
#include "TF_genba_sub.h"
#include "TF_tai_sub.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QAction>
#include <QApplication>
#include <QShortcut>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

}

// Runs the squads grid and the worked-guards grid of the site dialog: adding, editing and deleting
// squads, loading the guards, and sorting by title click. Adding and editing meet in openSquad(),
// which runs the squad dialog and, after a save, rereads CDS_GENBA_TAI and returns to the saved
// squad. setUpSquadPages() needs RxDBGrid5, RxDBGrid6 and A_LOAD to exist already. Both grids
// share one sort direction, kept in m_squadSortKind.
void TF_genba_sub::setUpSquadPages()
{
    A_TAI_INSERT = new QAction(this);
    A_TAI_LOAD = new QAction(this);
    A_TAI_DELETE = new QAction(this);
    A_SYAIN_OPEN = new QAction(this);
    connect(A_TAI_INSERT, &QAction::triggered, this, &TF_genba_sub::A_TAI_INSERTExecute);
    connect(A_TAI_LOAD, &QAction::triggered, this, &TF_genba_sub::A_TAI_LOADExecute);
    connect(A_TAI_DELETE, &QAction::triggered, this, &TF_genba_sub::A_TAI_DELETEExecute);
    connect(A_SYAIN_OPEN, &QAction::triggered, this, &TF_genba_sub::A_SYAIN_OPENExecute);

    // Enter edits the selected squad, as a double-click does.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *enter = new QShortcut(QKeySequence(key), RxDBGrid5, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            if (A_LOAD->isEnabled()) A_LOAD->trigger();
        });
    }
    for (TMultiTitleRxDBGrid *g : {RxDBGrid5, RxDBGrid6})
        connect(g, &TMultiTitleRxDBGrid::TitleBtnClick, this,
                [this, g](int, const QString &field) { SquadTitleClick(g, field); });
}

void TF_genba_sub::openSquad(const QString &taiId, const QString &taiCd)
{
    ds::ClientDataSet &squads = DM_db_m->CDS_GENBA_TAI;
    bool saved = false;
    QString savedKey;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TF_tai_sub d(this);
        d.SetTaiId(taiId);
        d.SetTaiCd(taiCd);
        d.SetGenbaId(Id());
        // An empty id means a new squad for this site. The ids are set before the mode, the order
        // the site dialog's own callers keep.
        d.SetMode(taiId.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        QApplication::restoreOverrideCursor();
        Msg::Exec(&d);
        repaint();
        saved = d.CommitFlg();
        // The key is copied while the dialog still exists; the list is refreshed after the block
        // has destroyed it.
        if (saved) savedKey = DM_db_m->CDS_TAI.fieldByName(u"TAI_ID"_s).asString();
    }
    if (!saved) return;
    attempt([&] {
        squads.refresh();
        // The refresh rereads the rows, so the saved squad is looked up again by key to make it
        // the current one.
        squads.locate(u"TAI_ID"_s, savedKey);
    }, this);
}

void TF_genba_sub::A_TAI_INSERTExecute()
{
    if (!DM_db_m->CDS_GENBA_TAI.isActive() || !TF_tai_sub::mayOpen(this)) return;
    openSquad(QString(), QString());
}

void TF_genba_sub::A_TAI_LOADExecute()
{
    ds::ClientDataSet &squads = DM_db_m->CDS_GENBA_TAI;
    // The id and code come from the current row, so an empty list has to be turned away here; an
    // empty id would open the dialog for a new squad.
    if (!squads.isActive() || squads.isEmpty() || !TF_tai_sub::mayOpen(this)) return;
    openSquad(squads.fieldByName(u"TAI_ID"_s).asString(), squads.fieldByName(u"TAI_CD"_s).asString());
}

void TF_genba_sub::A_TAI_DELETEExecute()
{
    ds::ClientDataSet &squads = DM_db_m->CDS_GENBA_TAI;
    if (!squads.isActive() || squads.isEmpty()) return;
    if (!MainLink::mayOpen(u"A_M_TAI"_s)) {
        Msg::Warning(PickerDialog::noRightText(), this);
        return;
    }
    const QString question = squads.fieldByName(u"TAI_CD"_s).asString() + QLatin1Char(' ')
                             + squads.fieldByName(u"TAI_NAME"_s).asString() + u" を削除してよろしいですか？"_s;
    if (!Msg::Question(question, this)) return;
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Written at once: cancelling the site afterwards does not bring it back.
    const bool deleted = DM_db_m->TAI_DELETE(squads.fieldByName(u"TAI_ID"_s).asString());
    QApplication::restoreOverrideCursor();
    if (!deleted) {
        Msg::Error(PickerDialog::deleteErrorText(), this);
        return;
    }
    attempt([&] { squads.refresh(); }, this);
}

void TF_genba_sub::A_SYAIN_OPENExecute()
{
    // processEvents() below lets the tab paint but also delivers waiting clicks and keys.
    // Disabling the dialog first keeps them from starting another action during the load.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    QString failure;
    try {
        DM_db_m->GENBA_SYAIN_OPEN(Id());
    } catch (...) {
        // The text is only kept here, so that the cursor and the dialog are restored before the
        // message box appears.
        failure = caughtErrorText();
    }
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (!failure.isEmpty()) Msg::Error(failure, this);
}

void TF_genba_sub::SquadTitleClick(TMultiTitleRxDBGrid *grid, const QString &fieldName)
{
    ds::ClientDataSet *d = grid->DataSet();
    if (!d || !d->isActive() || fieldName.isEmpty()) return;
    const bool descending = m_squadSortKind != u"昇順"_s;
    // The stored word names the direction of the next click. Empty at first: sorts descending and
    // stores "昇順"; the second click sorts ascending and stores "降順"; the third is descending
    // again. A click in the other grid carries on the same alternation.
    m_squadSortKind = descending ? u"昇順"_s : u"降順"_s;
    const bool squads = grid == RxDBGrid5;
    // Squad names are sorted by their kana reading, as kanji do not sort by sound.
    const QString by = squads && fieldName == u"TAI_NAME"_s ? u"TAI_NAME_KANA"_s : fieldName;
    const ds::ControlsFrozen frozen(*d);
    grid->SortBy(by, squads ? u"TAI_ID"_s : u"SYAIN_ID"_s, descending);
    d->first();
}
