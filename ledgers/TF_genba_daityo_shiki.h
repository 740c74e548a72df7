#pragma once
#include <QDialog>
#include <QPointer>

// "利益の計算式": how the site ledger computes billing, the discount share,
// pay and gross profit.
class TF_genba_daityo_shiki : public QDialog {
    Q_OBJECT
public:
    explicit TF_genba_daityo_shiki(QWidget *parent = nullptr);
};

extern QPointer<TF_genba_daityo_shiki> F_genba_daityo_shiki;
