/*
 * Shows the logon dialog and checks the chosen user name and typed password against the lookup
 * copy of the accounts. The constructor fills the combo box through accountRows() and connects the
 * buttons. OkClick() reads the rows again and sets AccountId and OkFlg only after a successful
 * check, then closes the dialog with accept(). Cancel goes straight to reject(), so both results
 * keep their initial values and a caller can tell the two outcomes apart.
 */
#include "TF_logon.h"
#include "TF_main.h"

#include "core/PasswordHash.h"
#include "core/TDM_db_lookup.h"
#include "platform/ImeMode.h"
#include "ui/FieldBehaviour.h"
#include "ui/FieldRows.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Rows of the account copy in code order: name, password, key.
struct AccountRow { QString name, password, id; };
// Gives an empty list when the lookup module does not exist or its account table is not active;
// the dialog then still opens, but with no name to choose.
QList<AccountRow> accountRows()
{
    QList<AccountRow> rows;
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_ACCOUNT.isActive()) return rows;
    const ds::ClientDataSet &d = DM_db_lookup->CDS_T_ACCOUNT;
    const ds::Field &name = d.fieldByName(QStringLiteral("ACCOUNT_NAME"));
    const ds::Field &pass = d.fieldByName(QStringLiteral("PASS_WORD"));
    const ds::Field &id = d.fieldByName(QStringLiteral("ACCOUNT_ID"));
    for (int i = 0; i < d.visibleRowCount(); ++i)
        rows.append({d.valueAt(i, name).toString(), d.valueAt(i, pass).toString(), d.valueAt(i, id).toString()});
    return rows;
}
}

TF_logon::TF_logon(const QString &currentAccountId, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_logon"));
    setWindowTitle(QStringLiteral("ログオン"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    CB_ACCOUNT = new QComboBox;
    CB_ACCOUNT->setObjectName(QStringLiteral("CB_ACCOUNT"));
    CB_ACCOUNT->setToolTip(QStringLiteral("ユーザーを選択します。"));
    CB_ACCOUNT->setMinimumWidth(200);
    E_password = new QLineEdit;
    E_password->setObjectName(QStringLiteral("E_password"));
    E_password->setEchoMode(QLineEdit::Password);
    E_password->setToolTip(QStringLiteral("選択したユーザーのログオンパスワードを入力します。"));
    E_password->setMinimumWidth(200);
    Ime::setMode(E_password, ImeMode::Close);

    QString current;
    for (const AccountRow &r : accountRows()) {
        CB_ACCOUNT->addItem(r.name);
        if (currentAccountId != QStringLiteral("-999") && r.id == currentAccountId) current = r.name;
    }
    // Qt selects the first item by itself when a list is filled, so -1 has to be set explicitly.
    // It applies when nobody is logged on or the id has no row, and OkClick() then insists on a
    // choice.
    CB_ACCOUNT->setCurrentIndex(current.isEmpty() ? -1 : CB_ACCOUNT->findText(current));

    auto *form = new QWidget;
    FieldRows rows(form, 90);
    rows.add(QStringLiteral("ユーザー名"), CB_ACCOUNT);
    rows.add(QStringLiteral("パスワード"), E_password);

    B_OK = new QPushButton(QStringLiteral("OK"));
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_CANCEL = new QPushButton(QStringLiteral("キャンセル"));
    B_CANCEL->setObjectName(QStringLiteral("B_CANCEL"));
    auto *buttons = new QDialogButtonBox;
    // ActionRole keeps the button box from accepting or rejecting on its own, so OkClick() can
    // leave the dialog open after a failed check.
    buttons->addButton(B_OK, QDialogButtonBox::ActionRole);
    buttons->addButton(B_CANCEL, QDialogButtonBox::ActionRole);
    connect(B_OK, &QPushButton::clicked, this, &TF_logon::OkClick);
    connect(B_CANCEL, &QPushButton::clicked, this, &QDialog::reject);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(form);
    lay->addWidget(buttons);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves
                                      | FieldBehaviour::ArrowsMove);
    if (parent) Hints::setShowHint(this, Hints::showHint(parent));
}

void TF_logon::OkClick()
{
    const QString name = CB_ACCOUNT->currentText();
    if (CB_ACCOUNT->currentIndex() < 0 || name.isEmpty()) {
        Msg::Warning(QStringLiteral("ユーザーを選択してください。"), this);
        CB_ACCOUNT->setFocus();
        return;
    }
    // The rows are read anew at each click, so the check uses the accounts as they are now. A name
    // that has gone since the list was filled ends in the same message as a wrong password.
    const QList<AccountRow> rows = accountRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const AccountRow &r) { return r.name == name; });
    const QString typed = E_password->text();
    if (it == rows.end()
        || !(PasswordHash::matches(it->password, typed) || TF_main::AdminPasswordMatches(typed))) {
        Msg::Error(QStringLiteral("パスワードが違います！"), this);
        E_password->setFocus();
        return;
    }
    // The administrator password also opens the chosen account, so AccountId is that account's key
    // in both cases. The results are set before accept() so that they are in place when the dialog
    // ends.
    AccountId = it->id;
    OkFlg = true;
    accept();
}

#include "moc_TF_logon.cpp"
