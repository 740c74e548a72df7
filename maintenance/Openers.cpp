#include "Openers.h"

#include "maintenance/TF_backup.h"
#include "maintenance/TF_code_update.h"
#include "ui/Messages.h"

namespace maintenance {

void registerOpeners(MainLink::Openers &)
{
    // The backup, restore and zip windows are not yet on the main window's actions.
}

bool CodeWidthChange(const QString &table, const QString &codeField, const QString &keyField)
{
    TF_code_update dialog(MainLink::window());
    F_code_update = &dialog;
    dialog.SetIdFieldName(keyField);
    dialog.SetCdFieldName(codeField);
    dialog.SetTableName(table);
    Msg::Exec(&dialog);
    F_code_update = nullptr;
    return dialog.CommitFlg();
}

void AutoBackup(const MainSettings &s)
{
    TF_backup backup({s.RegistryRoot, s.BACKUPPath, s.BackUpCountMax, s.AutoBackUpDisplay});
    backup.AUTO_BACKUP_EXE();
}

}
