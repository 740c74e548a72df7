#pragma once
#include "ui/ListWindow.h"

// "ユーザー": the list of accounts (DM_db_m->CDS_Q_ACCOUNT) with new, edit,
// delete, the grid exports and the code-width change; the editor is
// TF_account_sub. A delete removes the account with its rights
// (ACCOUNT_DELETE); deleting the account that is logged on logs nobody on.
class TF_account : public ListWindow {
    Q_OBJECT
public:
    explicit TF_account(QWidget *parent = nullptr);

protected:
    bool DeleteRow(const QString &key) override;
};

extern QPointer<QWidget> F_account;
