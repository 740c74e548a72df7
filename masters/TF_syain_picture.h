#pragma once
#include "reports/TF_ap_m.h"

#include <QDialog>
#include <QPointer>

class DateBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "警備員名簿印刷条件": the roster's photo (printed or not, width and offsets)
// and how many site-history rows it prints, kept under "\Syain_Picture";
// the period of the site history (read-only when copied from the guard
// dialog). The roster reads PhotoWidth, PhotoPosX and PhotoPosY.
//
//     TF_syain_picture o(MainLink::window());
//     o.SetPeriod(from, to, true);
//     Msg::Exec(&o);
//     if (o.OkFlg) ...
class TF_syain_picture : public QDialog {
    Q_OBJECT
public:
    explicit TF_syain_picture(QWidget *parent = nullptr);

    // The site-history period; read-only: disabled in the button-face colour.
    void SetPeriod(const QString &from, const QString &to, bool readOnly);

    bool OkFlg = false;
    int PhotoWidth = 30;
    int PhotoPosX = 3;
    int PhotoPosY = 3;

    QCheckBox *CB_PHOTO;          // "顔写真を印刷する(&P)"
    QLineEdit *E_WIDTH, *E_POSX, *E_POSY;
    QRadioButton *RB_TEN, *RB_ALL;
    DateBox *E_S_DATE, *E_E_DATE;
    QPushButton *BB_OK, *BB_CANCEL;

    void OkExecute();
    // The choices as the roster reads them.
    TF_ap_m::MeiboOptions Options() const;

    static QString key() { return QStringLiteral("Syain_Picture"); }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

extern QPointer<TF_syain_picture> F_syain_picture;

// "貸与簿印刷条件": whether the lending register prints the guard's name
// (TaiyoboNamePrint under "\F_syain_sub").
class TF_syain_taiyobo_print : public QDialog {
    Q_OBJECT
public:
    explicit TF_syain_taiyobo_print(QWidget *parent = nullptr);

    bool OkFlg = false;
    QCheckBox *CB_NAME;           // "氏名を印刷する(&P)"
    QPushButton *BB_OK, *BB_CANCEL;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
