#pragma once
#include <QDialog>

class QPushButton;

// "入力伝票の選択": a new invoice or a new payment slip from the sales ledger.
class TF_uriagetyo_insert : public QDialog {
    Q_OBJECT
public:
    explicit TF_uriagetyo_insert(QWidget *parent = nullptr);

    QPushButton *BB_SEIKYU;   // "請求書"
    QPushButton *BB_NYUKIN;   // "入金伝票"
    // "請求書", "入金伝票" or "" (closed otherwise).
    QString Result() const { return m_result; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_result;
};
