#pragma once
#include <QDialog>

class QAction;
class QCheckBox;
class QPushButton;

// "実績一括クリア": which kinds of entered results the result entry by site
// clears from its loaded rows. Every use starts with all six ticked; "実行(&E)"
// refuses an empty choice.
//
//     TF_jisseki_genba_clear d(MainLink::window());
//     Msg::Exec(&d);
//     if (d.OkFlg && d.CB_SEIKYU->isChecked()) ...
class TF_jisseki_genba_clear : public QDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_genba_clear(QWidget *parent = nullptr);

    bool OkFlg = false;
    QCheckBox *CB_JOBAN, *CB_SEIKYU, *CB_KYUYO, *CB_TEATE_G, *CB_TEATE_HI, *CB_BETTO;
    QPushButton *BB_COMMIT, *BB_CANCEL;
    QAction *A_COMMIT;

    void A_COMMITExecute();
    static QString nothingChosenText();   // "クリアするデータを選択してください。"

protected:
    void showEvent(QShowEvent *e) override;
};
