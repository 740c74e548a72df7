#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "打刻": the guard and the kind of stamp with the proposed time, which the
// controller confirms or corrects. Created for one stamp; OkFlg is true only
// after a valid time was confirmed, E_JIKOKU then holds it ("hh:mm").
class TF_kado_kakunin_dakoku : public QDialog {
    Q_OBJECT
public:
    explicit TF_kado_kakunin_dakoku(QWidget *parent = nullptr);

    QLabel *L_SYAIN_NAME;
    QLabel *L_KUBUN;
    QLineEdit *E_JIKOKU;
    QToolButton *UpButton, *DownButton;   // UpDown1
    QPushButton *BB_OK;
    QPushButton *Button1;                  // "キャンセル"
    bool OkFlg = false;

    // The time field's text with its blanks shown ("1_:3_").
    QString Text() const;
    void SetText(const QString &hhmm);

    void BB_OKClick();
    void UpDown1Click(int minutes);

    static QString invalidTimeText(const QString &text);   // "'…' は正しい時刻ではありません。"

protected:
    void showEvent(QShowEvent *e) override;
};
