#include "TF_account.h"
#include "TF_account_sub.h"
#include "TF_main.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

QPointer<QWidget> F_account;

namespace {
ListWindowDeclaration declaration()
{
    return {
        .formName = QStringLiteral("F_account"),
        .word = QStringLiteral("ユーザー"),
        .clientSize = {640, 480},
        .list = &DM_db_m->CDS_Q_ACCOUNT,
        .select = QStringLiteral("SELECT * FROM T_ACCOUNT ORDER BY "),
        .orderByKey = QStringLiteral("ACCOUNT_CD "),
        .keyField = QStringLiteral("ACCOUNT_ID"),
        .codeField = QStringLiteral("ACCOUNT_CD"),
        .nameField = QStringLiteral("ACCOUNT_NAME"),
        .columns = {{QStringLiteral("ACCOUNT_CD"), QStringLiteral("コードNo"), 80, true, Qt::AlignLeft, Qt::AlignCenter},
                    {QStringLiteral("ACCOUNT_NAME"), QStringLiteral("ユーザー"), 160},
                    {QStringLiteral("BIKOU"), QStringLiteral("備考"), 250}},
        .editDialog = [](QWidget *parent) -> EditDialog * { return new TF_account_sub(parent); },
        .lookup = &DM_db_lookup->CDS_T_ACCOUNT,
        .codeTable = QStringLiteral("T_ACCOUNT"),
    };
}
}

TF_account::TF_account(QWidget *parent) : ListWindow(declaration(), parent)
{
    setWindowTitle(QStringLiteral("【ユーザー】"));
}

bool TF_account::DeleteRow(const QString &key)
{
    if (!DM_db_m->ACCOUNT_DELETE(key)) return false;
    if (F_main && F_main->ACCOUNT_ID == key) F_main->CurrentAccountDeleted();
    return true;
}
