#pragma once
#include <QDialog>

class QPushButton;
class QRadioButton;

// "実施者の入力方法": whether the implementers of training plans are typed
// per course line or together for the plan, for the whole company. OK
// writes KYOIKU_K_FORMAT of the company record (DM_db_lookup->CDS_T_KAISYA)
// and applies it at once; a failed apply shows the conflict message and the
// dialog stays open. Created for one showing, with the company's mode
// checked. OkFlg tells the editor to show the mode again. Esc does not
// close it.
class TF_kyoiku_k_option : public QDialog {
    Q_OBJECT
public:
    explicit TF_kyoiku_k_option(QWidget *parent = nullptr);

    bool OkFlg = false;
    QRadioButton *RB_KOBETSU;   // "実施者の氏名を個別に入力する(&A)"
    QRadioButton *RB_MATOME;    // "実施者の氏名をまとめて入力する(&B)"
    QPushButton *BB_OK;
    QPushButton *BB_CANCEL;

    // Writes the chosen mode; false after the conflict message.
    bool commit();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
