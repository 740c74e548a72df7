/*
 * Describes the account list to the generic ListWindow: data set, query, columns, lookup table and
 * editor. The description is built while the window is being constructed and points into DM_db_m
 * and DM_db_lookup, so both must exist before the window does.
 */
#include "TF_account.h"
#include "TF_account_sub.h"
#include "TF_main.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

QPointer<QWidget> F_account;

namespace {
ListWindowDeclaration accountList()
{
    ListWindowDeclaration d;
    d.formName = QStringLiteral("F_account");
    d.word = QStringLiteral("ユーザー");
    d.clientSize = {640, 480};
    d.list = &DM_db_m->CDS_Q_ACCOUNT;
    // The text stops at ORDER BY and is no valid statement until a sort column follows.
    d.select = QStringLiteral("SELECT * FROM T_ACCOUNT ORDER BY ");
    d.orderByKey = QStringLiteral("ACCOUNT_CD ");   // code order whatever SortOrder says
    d.keyField = QStringLiteral("ACCOUNT_ID");
    d.codeField = QStringLiteral("ACCOUNT_CD");
    d.nameField = QStringLiteral("ACCOUNT_NAME");
    d.columns = {{QStringLiteral("ACCOUNT_CD"), QStringLiteral("コードNo"), 80, true, Qt::AlignLeft, Qt::AlignCenter},
                 {QStringLiteral("ACCOUNT_NAME"), QStringLiteral("ユーザー"), 160},
                 {QStringLiteral("BIKOU"), QStringLiteral("備考"), 250}};
    d.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_account_sub(parent); };
    d.lookup = &DM_db_lookup->CDS_T_ACCOUNT;
    d.codeTable = QStringLiteral("T_ACCOUNT");
    return d;
}
}

TF_account::TF_account(QWidget *parent) : ListWindow(accountList(), parent)
{
    setWindowTitle(QStringLiteral("【ユーザー】"));
}

bool TF_account::DeleteRow(const QString &key)
{
    if (!DM_db_m->ACCOUNT_DELETE(key)) return false;
    // Runs only after a successful delete, so a failed one leaves the session alone. F_main may be
    // null.
    if (F_main && F_main->ACCOUNT_ID == key) F_main->CurrentAccountDeleted();
    return true;
}

#include "moc_TF_account.cpp"
