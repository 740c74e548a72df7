#pragma once
#include <QDialog>

class QLineEdit;
class TMultiTitleRxDBGrid;

// "配置した隊員の検索": the records of the daily control's day
// (DM_db_kansei->D_KANSEI_DATE) holding a placement row of the guard whose
// code is typed (CDS_SYAIN_SERCH). Choosing one moves the daily control's
// records and rows onto it, focuses its placement grid and closes.
//     TF_d_kansei_syain_serch d(this);
//     Msg::Exec(&d);
class TF_d_kansei_syain_serch : public QDialog {
    Q_OBJECT
public:
    explicit TF_d_kansei_syain_serch(QWidget *parent = nullptr);
    ~TF_d_kansei_syain_serch() override;   // closes the list, writes the placement

    QLineEdit *E_SYAIN_CD;
    QLineEdit *E_SYAIN_NAME;
    TMultiTitleRxDBGrid *RxDBGrid1;
    QAction *A_SYAIN_LIST;   // the code field's button, F4

    // Looks the guard up and lists his records of the day.
    void E_SYAIN_CDChange();
    void A_SYAIN_LISTExecute();
    // Moves the daily control to the chosen row; false when it is not there.
    bool Jump();

    static QString jumpFailedText();   // "ジャンプに失敗しました。"

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool m_shown = false;
};
