#pragma once
#include <QDialog>
#include <QPointer>

class DateBox;
class QAction;
class QCheckBox;
class QPushButton;

// "データ削除": deletes old business data of a period from the chosen areas
// in one transaction (PeriodDeletion), with progress and cancel.
class TF_data_del : public QDialog {
    Q_OBJECT
public:
    explicit TF_data_del(QWidget *parent = nullptr);

    DateBox *E_S_DATE;
    DateBox *E_E_DATE;
    QCheckBox *CB_KANSEI;
    QCheckBox *CB_SEIKYU;
    QCheckBox *CB_KYUYO;
    QCheckBox *CB_KYOIKU;
    QCheckBox *CB_SHIDO;
    QCheckBox *CB_KUJYO;
    QCheckBox *CB_TAIO_RIREKI;
    QCheckBox *CB_GENBA_RIREKI;
    QAction *A_COMMIT;
    QAction *A_LIST;
    QAction *A_S_DATE;
    QAction *A_E_DATE;
    QPushButton *BitBtn1;   // キャンセル
    QPushButton *BitBtn2;   // 実行

    void A_COMMITExecute();

    static QString ErrorText();   // "削除エラーが発生しました。…"
};

extern QPointer<TF_data_del> F_data_del;
