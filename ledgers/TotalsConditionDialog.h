#pragma once
#include "ui/ConditionDialog.h"

class IssuedChoice;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The condition dialogs of the site totals and the totals per person in
// charge: the period of months (row 1, from the company's fiscal period),
// code rows 2 to 5, the contract state (row 6) and the person rows 7 to 9,
// each dialog with the rows it names, and the issued/all choice kept under
// the dialog's name. Rows are addressed by their number.
class TotalsConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    TotalsConditionDialog(const QString &formName, const QString &caption, const QList<int> &rows,
                          QWidget *parent = nullptr);

    QLineEdit *E_S_Y, *E_S_M, *E_E_Y, *E_E_M;
    IssuedChoice *GB_TAISYO;
    QRadioButton *RB_SUMI, *RB_ALL;

    void SetOkFlg(bool on) { OkFlg = on; }
    bool SumiOnly() const;

    // Row n: whether the dialog has it, its use box, value box (code or
    // name), operator list and the state of these.
    bool hasRow(int n) const { return indexOfRow(n) >= 0; }
    QCheckBox *CheckBox(int n) const;
    QLineEdit *Edit(int n) const;
    QComboBox *CB(int n) const;
    bool used(int n) const;
    void setUsed(int n, bool on);
    // The first day of the start month and the last day of the end month
    // (invalid when the boxes make no month).
    QDate startDate() const;
    QDate endDate() const;

    // The refusal of a period that makes no month.
    static QString badRangeText();

protected:
    // Row 1 used: the start, then the end, must make a month.
    bool acceptConditions() override;

private:
    int indexOfRow(int n) const;
    QWidget *buildPeriod();
    void applyPeriodUsed();

    QList<int> m_numbers;       // the row number of each base row
    QCheckBox *m_periodUse;     // CheckBox1
    QList<QWidget *> m_periodArrows;
};
