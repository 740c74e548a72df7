#pragma once
#include <QDialog>
#include <QPointer>

class CaptionPanel;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

// "配置": the site the shift table places a guard at. Lives with the shift
// table, so the last code and site stay from one placement to the next.
//
//     F_shift_insert->SyainId = guard;       // the site picker's squad filter
//     Msg::Exec(F_shift_insert);
//     if (F_shift_insert->OkFlg) place(F_shift_insert->GenbaId);   // "" for an unknown code
class TF_shift_insert : public QDialog {
    Q_OBJECT
public:
    explicit TF_shift_insert(QWidget *parent = nullptr);

    QString GenbaId;
    bool OkFlg = false;
    QString SyainId;

    QLabel *P_KUBUN;
    CaptionPanel *Label2;
    QLineEdit *E_GENBA_CD, *E_GENBA_NAME;
    QPushButton *BB_OK, *BB_CANCEL;
    QAction *A_GENBA_LIST;

    // The site picker on the typed code; with a choice the code field takes its code.
    void A_GENBA_LISTExecute();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void E_GENBA_CDChange();
    QString siteWord() const;
};

extern QPointer<TF_shift_insert> F_shift_insert;
