#pragma once
#include "core/RateCalc.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What the two rate calculators share: the rounding list (kept in
// "\Kankyo\JikyuHasu"), the result, "OK" refusing an empty result or one
// past the range of amounts, "キャンセル", Enter and the arrows between the
// boxes, no Esc.
class RateCalcDialog : public QDialog {
    Q_OBJECT
public:
    ~RateCalcDialog() override;   // writes the rounding choice

    bool OkFlg = false;
    double Tanka = 0;

    QComboBox *CB_HASU;      // "四捨五入", "切上げ", "端数処理しない"
    QLabel *L_TANKA;         // the result, ",0.##"; empty when none
    QPushButton *BB_OK;
    QPushButton *BB_CANCEL;

    static QString emptyResultText();   // "計算式を入力して下さい。"

    void OKExecute();
    // Computes again from the boxes.
    void Calc();

protected:
    explicit RateCalcDialog(QWidget *parent);
    rates::Rounding rounding() const;
    // A box of at most 10 characters whose every change computes again.
    QLineEdit *box(const QString &name, const QString &text);
    // A read-only amount.
    QLineEdit *amount(const QString &name, double value);
    // The result of the boxes shown, or none.
    virtual std::optional<double> compute() const = 0;
    // The guard's field the result goes to ("日給", "時給").
    virtual QString resultName() const = 0;
    // Done by OK before it closes (the hourly one writes the hours).
    virtual void onOk() {}
    // The rounding row, result and buttons below the member's layout.
    void finish(QGridLayout *inputs, const QString &resultCaption);
    void keyPressEvent(QKeyEvent *e) override;
};
