/*
 * Builds the password dialog and checks the input when OK is clicked. The input is accepted if it
 * matches the password in the company record or, failing that, if TF_main recognises it as the
 * administrator password. Success sets OkFlg and closes with accept(); a mismatch shows a message
 * and leaves the dialog open for another try.
 */
#include "TF_password.h"
#include "TF_main.h"

#include "core/PasswordHash.h"
#include "core/TDM_db_lookup.h"
#include "platform/ImeMode.h"
#include "ui/FieldBehaviour.h"
#include "ui/FieldRows.h"
#include "ui/Messages.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_password::TF_password(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_password"));
    setWindowTitle(QStringLiteral("パスワードの入力"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    E_password = new QLineEdit;
    E_password->setObjectName(QStringLiteral("E_password"));
    E_password->setEchoMode(QLineEdit::Password);
    E_password->setToolTip(QStringLiteral("起動パスワードを入力します。"));
    E_password->setMinimumWidth(200);
    Ime::setMode(E_password, ImeMode::Close);

    auto *form = new QWidget;
    FieldRows rows(form, 90);
    rows.add(QStringLiteral("パスワード"), E_password);
    B_OK = new QPushButton(QStringLiteral("OK"));
    B_CANCEL = new QPushButton(QStringLiteral("キャンセル"));
    auto *buttons = new QDialogButtonBox;
    // With ActionRole the button box emits neither accepted nor rejected for these buttons, so the
    // two clicked connections below decide what they do.
    buttons->addButton(B_OK, QDialogButtonBox::ActionRole);
    buttons->addButton(B_CANCEL, QDialogButtonBox::ActionRole);
    connect(B_OK, &QPushButton::clicked, this, &TF_password::OkClick);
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

void TF_password::OkClick()
{
    QString stored;
    // The field is read only when the module exists and its dataset is open with a row.
    if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
        stored = DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("PASS_WORD")).asString();
    const QString typed = E_password->text();
    if (!PasswordHash::matches(stored, typed) && !TF_main::AdminPasswordMatches(typed)) {
        Msg::Error(QStringLiteral("パスワードが違います！"), this);
        E_password->setFocus();
        return;
    }
    OkFlg = true;
    accept();
}

#include "moc_TF_password.cpp"
