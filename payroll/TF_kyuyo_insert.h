#pragma once
#include <QDate>
#include <QDialog>

class DateBox;
class QAction;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "新規給与集計": the guard, the year and month, the calculation period and
// the pay day of a new pay statement. The period and pay day follow the pay
// rules: the guard's pay type on every change of the code, the monthly rule
// on every change of the year or month. While the company's pay data lock
// is on, a period overlapping a statement of the guard is refused. A commit
// leaves the pay day in DM_db_kyuyo (SetHakkoDate).
//     TF_kyuyo_insert d(year, month, list);
//     Msg::Exec(&d);
//     if (d.CommitFlg) ... d.E_SYAIN_CD->text(), d.E_S_DATE->date(), d.E_E_DATE->date()
class TF_kyuyo_insert : public QDialog {
    Q_OBJECT
public:
    TF_kyuyo_insert(int year, int month, QWidget *parent = nullptr);

    bool CommitFlg = false;
    // The date the weekly and daily rules count from.
    QDate Today = QDate::currentDate();
    // The pay type of the guard last looked up ("月払い" without one).
    QString ShikyuKubun() const { return m_payType; }

    QLineEdit *E_SYAIN_CD, *E_SYAIN_NAME;
    QSpinBox *E_Y, *E_M;
    DateBox *E_S_DATE, *E_E_DATE, *E_SHIKYUBI;
    QPushButton *BB_COMMIT, *BB_CANCEL;
    QAction *A_COMMIT, *A_SYAIN_LIST, *A_LIST;

    void A_COMMITExecute();
    void A_SYAIN_LISTExecute();
    void A_LISTExecute();
    // The guard's name and pay type, then the period by that type.
    void E_SYAIN_CDChange();
    // The period and pay day by a pay type.
    void FillPeriod(const QString &payType);

    // The first and last day and the pay day are dates in order; otherwise
    // the focus goes to the first box at fault and its warning is shown.
    static bool DatesPass(DateBox *first, DateBox *last, DateBox *payDay, QWidget *parent);

    // The key of the guard whose code is exactly this one ("" when none).
    static QString GuardKey(const QString &code);

    static QString noGuardText();      // "隊員を選択してください。"
    static QString badDateText();      // "日付として認識できません。"
    static QString badPeriodText();    // "期間として正しくありません。"
    static QString overlapText();      // "すでに指定期間と重複する期間で集計済みです。"

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_payType;
    QAction *m_enterOpens;
};
