/*
 * Declares the dialog that asks for the start-up password and reports through OkFlg whether it was
 * accepted.
 */
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "パスワードの入力": the company's start-up password.
class TF_password : public QDialog {
    Q_OBJECT
public:
    explicit TF_password(QWidget *parent = nullptr);

    QLineEdit *E_password;
    QPushButton *B_OK;
    QPushButton *B_CANCEL;
    bool OkFlg = false;

    void OkClick();
};
