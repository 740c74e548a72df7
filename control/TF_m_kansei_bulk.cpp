// The monthly control's bulk placement: the dialog, then the run day by day
// with the progress window.
#include "TF_m_kansei.h"

#include "BulkPlacement.h"
#include "TDM_db_kansei.h"
#include "TF_kansei_meisai_ikkatsu.h"

#include "core/fb/FbError.h"
#include "ui/SaveTexts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_progress.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {
}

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
    if (input.guards.isEmpty()) return;

    QWidget *main = MainLink::window();
    if (main) main->setEnabled(false);
    setEnabled(false);
    // Without a parent, so that it alone takes input meanwhile.
    F_progress = new TF_progress(nullptr);
    F_progress->setWindowTitle(u"管制データ作成中"_s);
    F_progress->SetCancelFlg(false);
    if (main) F_progress->move(main->geometry().center() - F_progress->rect().center());
    F_progress->show();
    F_progress->PB_NOW->setRange(0, int(input.first.daysTo(input.last)));
    const auto end = qScopeGuard([this, main] {
        if (main) main->setEnabled(true);
        setEnabled(true);
        if (DM_db_kansei) DM_db_kansei->FLG_MODIFY();
        if (F_progress) F_progress->close();
    });
    bulk::Outcome outcome = bulk::Outcome::Failed;
    try {
        outcome = bulk::run(*DM_db_kansei, input, [](int done) {
            if (!F_progress) return false;
            F_progress->SetCount(done);
            F_progress->PB_NOW->setValue(done);
            QCoreApplication::processEvents();
            return !F_progress->CancelFlg();
        });
    } catch (const std::exception &e) {
        Msg::Plain(QString::fromUtf8(e.what()), this);
        return;
    }
    if (outcome == bulk::Outcome::Failed) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    if (outcome == bulk::Outcome::Completed) A_MEISAI_OPEN();
}
