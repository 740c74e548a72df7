// The monthly control's bulk placement: the dialog, then the run day by day
// with the progress window.
#include "TF_m_kansei.h"

#include "BulkPlacement.h"
#include "TDM_db_kansei.h"
#include "TF_kansei_meisai_ikkatsu.h"

#include "core/fb/FbError.h"
#include "ui/SaveTexts.h"
#include "ui/MainLink.h"
#include "ui/ProgressRun.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {
}

// The input is copied out of the dialog before its block ends and the dialog is destroyed. Of the
// outcomes, Completed reloads the calendar and Failed gives a message; another outcome ends
// without either.
void TF_m_kansei::A_IKKATSUExecute()
{
    if (E_GENBA_NAME->text().isEmpty() || !DM_db_kansei) return;
    bulk::Input input;
    {
        TF_kansei_meisai_ikkatsu dialog(MainLink::window());
        dialog.SetGenbaId(GenbaId);
        dialog.SetDates(StartDate, EndDate);
        Msg::Exec(&dialog);
        if (!dialog.CommitFlg) return;
        input = dialog.Input();
    }
    // With no guards there is nothing to place, so the method leaves before the windows are
    // disabled.
    if (input.guards.isEmpty()) return;

    QWidget *main = MainLink::window();
    if (main) main->setEnabled(false);
    setEnabled(false);
    // Without a parent, so that it alone takes input meanwhile.
    ProgressRun progress(nullptr, u"管制データ作成中"_s, int(input.first.daysTo(input.last)));
    if (main) progress.window()->move(main->geometry().center() - progress.window()->rect().center());
    // Declared before the run so that the catch branch's return passes through it too: the windows
    // come back, FLG_MODIFY() is called and the progress window closes even when the run throws
    // halfway.
    const auto end = qScopeGuard([this, main, &progress] {
        if (main) main->setEnabled(true);
        setEnabled(true);
        if (DM_db_kansei) DM_db_kansei->FLG_MODIFY();
        progress.close();
    });
    bulk::Outcome outcome = bulk::Outcome::Failed;
    try {
        outcome = bulk::run(*DM_db_kansei, input, [&progress](int done) { return progress.advance(done); });
    } catch (...) {
        // An exception whose text comes back empty ends the run without a message.
        if (const QString text = caughtErrorText(); !text.isEmpty()) Msg::Plain(text, this);
        return;
    }
    if (outcome == bulk::Outcome::Failed) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    if (outcome == bulk::Outcome::Completed) A_MEISAI_OPEN();
}
