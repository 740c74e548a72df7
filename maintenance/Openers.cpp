/*
 * Connects the main window's maintenance actions to their dialogs, each opener registered under
 * its action's name. Apart from the zip update window, which stays open beside the main window,
 * the dialogs here live on the stack or in a smart pointer and run modally, with results read or
 * follow-up work done after Msg::Exec returns. The remaining functions run the code-width dialog,
 * the unattended backup and the removal of leftovers.
 */
#include "Openers.h"

#include "maintenance/PartialFile.h"
#include "maintenance/TF_backup.h"
#include "maintenance/TF_code_update.h"
#include "maintenance/TF_data_del.h"
#include "maintenance/TF_kankyo.h"
#include "ui/SettingsLink.h"
#include "maintenance/TF_restore.h"
#include "maintenance/TF_zip_update.h"
#include "maintenance/TF_log.h"
#include "maintenance/TF_setsuzoku_count.h"
#include "ui/WaitCursor.h"
#include "ui/Messages.h"

namespace maintenance {

namespace {

// A log viewer: created under the hourglass, shown modally, freed.
template <class Viewer> void runViewer(QPointer<Viewer> &global)
{
    std::unique_ptr<Viewer> viewer;
    {
        // The inner block ends the hourglass with the construction; otherwise it would last as
        // long as the modal window.
        Hourglass wait;
        viewer = std::make_unique<Viewer>(MainLink::window());
    }
    // Set before the modal loop so that code running inside it can reach the viewer; the QPointer
    // clears itself when the viewer is freed on return.
    global = viewer.get();
    Msg::Exec(viewer.get());
}

}

void registerOpeners(MainLink::Openers &openers)
{
    openers.run(QStringLiteral("A_BACKUP"), [] {
        const MainSettings &s = MainLink::settings();
        TF_backup dialog({s.RegistryRoot, s.BACKUPPath, s.BackUpCountMax, s.AutoBackUpDisplay}, MainLink::window());
        Msg::Exec(&dialog);
    });
    openers.run(QStringLiteral("A_RESTORE"), [] {
        const MainSettings &s = MainLink::settings();
        {
            TF_restore dialog(s.RegistryRoot, s.BACKUPPath, MainLink::window());
            F_restore = &dialog;
            Msg::Exec(&dialog);
        }
        // Runs after the dialog is destroyed, and however it was closed, as no result is checked.
        MainLink::menuRefresh();
    });
    openers.run(QStringLiteral("A_KANKYO"), [] {
        bool ok = false;
        {
            TF_kankyo dialog(MainLink::window());
            F_kankyo = &dialog;
            Msg::Exec(&dialog);
            // Copied out because the dialog is gone by the time the hints are set.
            ok = dialog.OkFlg;
        }
        if (ok) SettingsLink::childHints();
    });
    openers.run(QStringLiteral("A_DELETE"), [] {
        TF_data_del dialog(MainLink::window());
        F_data_del = &dialog;
        Msg::Exec(&dialog);
    });
    openers.run(QStringLiteral("A_LOG"), [] { runViewer<TF_log>(F_log); });
    openers.run(QStringLiteral("A_SETSUZOKU_COUNT"), [] { runViewer<TF_setsuzoku_count>(F_setsuzoku_count); });
    openers.run(QStringLiteral("A_YUBIN_UTIL"), [] {
        // Created on first use and then reused, so a second call brings the same window to the
        // front.
        if (!F_zip_update) F_zip_update = new TF_zip_update(MainLink::window());
        F_zip_update->show();
        F_zip_update->raise();
        F_zip_update->activateWindow();
    });
}

bool CodeWidthChange(const QString &table, const QString &codeField, const QString &keyField)
{
    TF_code_update dialog(MainLink::window());
    F_code_update = &dialog;
    dialog.SetIdFieldName(keyField);
    dialog.SetCdFieldName(codeField);
    dialog.SetTableName(table);
    Msg::Exec(&dialog);
    // Cleared while the dialog still exists, so CommitFlg can still be read for the return value.
    F_code_update = nullptr;
    return dialog.CommitFlg();
}

void AutoBackup(const MainSettings &s)
{
    TF_backup backup({s.RegistryRoot, s.BACKUPPath, s.BackUpCountMax, s.AutoBackUpDisplay});
    backup.AUTO_BACKUP_EXE();
}

void RemoveLeftovers() { PartialFile::RemoveLeftovers(); }

}
