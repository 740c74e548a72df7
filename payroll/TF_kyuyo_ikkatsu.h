#pragma once
#include <QDate>
#include <QDialog>

class DateBox;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TF_kyuyo;
class TF_kyuyo_sql;

// "給与一括集計": the pay type, period and pay day of a bulk run, which guards
// it takes, what it does with guards that have a statement of the period and
// which data it aggregates. The year, month and ticked conditions of the
// list's search dialog are shown read-only; the period and pay day follow the
// pay type's rule, or the search dialog's dates when those rows are ticked.
// A commit leaves the pay day in DM_db_kyuyo (SetHakkoDate).
class TF_kyuyo_ikkatsu : public QDialog {
    Q_OBJECT
public:
    // y, m: the list's pay year and month (the monthly rule's month).
    TF_kyuyo_ikkatsu(int y, int m, const TF_kyuyo_sql &sql, QWidget *parent = nullptr);

    bool CommitFlg = false;
    // The date the weekly and daily rules count from.
    QDate Today;

    QLineEdit *E_Y, *E_M, *E_SYOZOKU_NAME, *E1, *E_KIHON_HOU, *E2, *E_KOYO_KUBUN, *E4;
    QComboBox *CB_SHIKYU_KUBUN;
    DateBox *E_S_DATE, *E_E_DATE, *E_SHIKYUBI;
    QRadioButton *RB_OVER_WRITE, *RB_NOT_CALC, *RB_JISSEKI, *RB_JISSEKI_NOT, *RB_JISSEKI_TEATE;
    QCheckBox *CB_KANSEI, *CB_HI_TEATE, *CB_KARI, *CB_YUKYU, *CB_TSUKI_TEATE, *CB_KOJO, *CB_RE_SQL;
    QPushButton *BB_COMMIT, *BB_CANCEL;
    QAction *A_COMMIT, *A_LIST;

    void A_COMMITExecute();
    // F4: the calendar of the focused date box.
    void A_LISTExecute();
    // The period and pay day by the chosen pay type's rule.
    void CB_SHIKYU_KUBUNChange();

    static QString noDataText();   // "集計するデータを選択してください。"

protected:
    void showEvent(QShowEvent *e) override;

private:
    int m_y, m_m;
};

namespace kyuyo_ikkatsu {

// "抽出条件に一致するすべての隊員(&N)", "給与実績入力済みの隊員(&O)",
// "給与実績入力済み又は手当のみの隊員(&A)".
enum class Target { Everyone, WithResults, WithResultsOrAllowances };

struct Options {
    QString payType;
    QDate from, to;
    int y = 0, m = 0;                    // a new statement's year and month
    Target target = Target::WithResultsOrAllowances;
    bool reaggregate = false;            // unissued statements of the period are aggregated again
    // The data switches of the aggregation.
    bool results = true, perJobDay = true, advances = true, paidLeave = true, monthly = true, deductions = true;
    // The search dialog's ticked conditions: operator word ("" when not
    // ticked) and value (an affiliation by its code).
    QString syozokuOp, syozokuCode;
    QString kihonHouOp, kihonHou;
    QString koyoKubunOp, koyoKubun;
};

// The guards of the run into DM_db_kyuyo->CDS_TMP (SYAIN_ID, in key order).
void selectGuards(const Options &o);

enum class Outcome { Saved, Skipped, NotAggregated, NotSaved };
// One guard: the first statement overlapping the period decides (skipped
// when locked under the company lock, re-opened when unissued and
// re-aggregation is chosen, otherwise skipped), else a new statement; then
// the aggregation and the save (a failed save shows nothing here).
Outcome runGuard(const Options &o, const QString &SYAIN_ID);

// The whole run behind the list's "一括作成": the dialog, the guards, the
// progress window, the messages, the re-list and the end steps.
void Run(TF_kyuyo &list);

QString noGuardText();     // "集計対象となる隊員はいませんでした。"
QString failedText();      // "登録が競合しました。\r\n\r\n…\r\n\r\n隊員：　"
QString doneText(int n);   // n + " 件 集計しました。"

}
