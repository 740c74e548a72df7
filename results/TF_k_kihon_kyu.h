#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The basic-pay kind of a placement row: the kind K_CAL_KUBUN from a list and
// the multiplier K_KIHON_RITSU (digits and "." only). A small tool window
// that the entry windows create once and keep beside the focused cell.
//
//     d->CB_K_CAL_KUBUN->addItems(kinds);  d->CB_K_CAL_KUBUN->setCurrentText(kind);
//     d->E_K_KIHON_RITSU->setText(rate);
//     Msg::Exec(d);
//     if (d->OkFlg) { kind = d->CB_K_CAL_KUBUN->currentText(); rate = d->E_K_KIHON_RITSU->text(); }
class TF_k_kihon_kyu : public QDialog {
    Q_OBJECT
public:
    explicit TF_k_kihon_kyu(QWidget *parent = nullptr);

    QComboBox *CB_K_CAL_KUBUN;
    QLineEdit *E_K_KIHON_RITSU;
    QPushButton *BB_OK;
    QPushButton *BB_CANCEL;
    bool OkFlg = false;

protected:
    void showEvent(QShowEvent *e) override;
};
