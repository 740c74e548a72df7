#pragma once
#include <QDialog>

class QLabel;
class QStatusBar;
class TMultiTitleRxDBGrid;

// "配置データの選択": the placement rows of one guard on one day as the shift
// table has just loaded them into DM_db_kansei's CDS_SHIFT_MEISAI. A
// double-click or Enter leaves the chosen row current and sets OkFlg.
//
//     TF_shift_select d(MainLink::window());
//     Msg::Exec(&d);
//     if (d.OkFlg) ...        // CDS_SHIFT_MEISAI is on the chosen row
class TF_shift_select : public QDialog {
    Q_OBJECT
public:
    explicit TF_shift_select(QWidget *parent = nullptr);
    ~TF_shift_select() override;

    bool OkFlg = false;

    QLabel *Label1;
    TMultiTitleRxDBGrid *RxDBGrid1;
    QStatusBar *StatusBar1;
    QLabel *SB_COUNT;

    // The current row chosen (nothing while the list is empty).
    void Choose();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
