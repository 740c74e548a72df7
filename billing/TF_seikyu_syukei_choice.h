#pragma once
#include <QDialog>

class QAction;
class QCheckBox;
class QPushButton;

// "集計するデータの選択": which lines of the open invoice the re-aggregation
// rebuilds. OkFlg is set by "実行(&E)" with at least one kind ticked.
//     TF_seikyu_syukei_choice d(editor);
//     Msg::Exec(&d);
//     if (d.OkFlg) ... d.CB_NINKU->isChecked(), d.CB_BUZAI->isChecked()
class TF_seikyu_syukei_choice : public QDialog {
    Q_OBJECT
public:
    explicit TF_seikyu_syukei_choice(QWidget *parent = nullptr);

    bool OkFlg = false;
    QCheckBox *CB_NINKU;
    QCheckBox *CB_BUZAI;
    QPushButton *BB_COMMIT;
    QPushButton *BB_CANCEL;
    QAction *A_COMMIT;

    void A_COMMITExecute();
    static QString nothingChosenText();   // "集計するデータを選択してください。"

protected:
    void showEvent(QShowEvent *e) override;
};
