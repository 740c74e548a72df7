#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "ログオン": the user names of CDS_T_ACCOUNT and the password. OK accepts
// the first account of the chosen name (code order) whose password matches,
// or the database administrator password.
class TF_logon : public QDialog {
    Q_OBJECT
public:
    // currentAccountId: preselected unless "-999".
    explicit TF_logon(const QString &currentAccountId, QWidget *parent = nullptr);

    QComboBox *CB_ACCOUNT;
    QLineEdit *E_password;
    QPushButton *B_OK;
    QPushButton *B_CANCEL;

    bool OkFlg = false;
    QString AccountId;   // the accepted account's key

    void OkClick();
};
