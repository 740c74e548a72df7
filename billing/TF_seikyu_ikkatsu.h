#pragma once
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>

#include <functional>

class DateBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TF_seikyu;

// "請求書一括作成条件": closing day, period and options of a batch run.
class TF_seikyu_ikkatsu : public QDialog {
    Q_OBJECT
public:
    // y, m: the month the list shows (also its default period); the category
    // name and operator word of the list's condition, or "".
    TF_seikyu_ikkatsu(int y, int m, const QString &category, const QString &categoryOp, QWidget *parent = nullptr);

    bool CommitFlg = false;
    QLineEdit *E_Y, *E_M, *E_C_SYOZOKU_NAME, *E1;
    QComboBox *CB_SHIMEBI;
    DateBox *E_S_DATE, *E_E_DATE;
    QCheckBox *CB_NINKU, *CB_BUZAI;
    QRadioButton *RB_OVER_WRITE, *RB_NOT_CALC, *RB_JISSEKI, *RB_JISSEKI_NOT;
    QPushButton *BB_COMMIT, *BB_CANCEL;

    void A_COMMITExecute();
    // The period of the closing day chosen in the list's month.
    void CB_SHIMEBIChange();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int m_y, m_m;
};

namespace seikyu_ikkatsu {

using Range = QPair<QDate, QDate>;

// The days of [from, to] no existing period covers, as runs of consecutive
// days in date order.
QList<Range> uncoveredRanges(const QDate &from, const QDate &to, const QList<Range> &existing);

struct Options {
    QString closingDay;
    QDate from, to;
    int y = 0, m = 0;                 // the new invoices' year and month
    bool ninku = false, betto = false;
    bool reaggregate = false;         // unissued invoices of the period are built again
    bool onlyWithResults = true;      // destinations without results in the period are left out
    // The list's category condition: used, code, operator word.
    bool categoryUsed = false;
    QString categoryCode, categoryOp;
};

// The destinations of the run, in key order: (client, destination).
QList<QPair<QString, QString>> destinations(const Options &o);
// Processes one destination: re-aggregations and new invoices; each save in
// its own transaction. failed(name) is told of each invoice that could not
// be saved; returns the number saved. A run of many keeps its statements
// prepared through a fb::StatementReuse scope, as Run does.
int runDestination(const Options &o, const QString &custId, const QString &basyoId,
                   const std::function<void(const QString &basyoName)> &failed);
// The whole run with its dialog, progress window, messages and end steps.
void Run(TF_seikyu &list);

QString noDestinationText();   // "集計対象となる請求先はありませんでした。"
QString failedText();          // "登録が競合しました。\r\n\r\n他のユーザにより…\r\n\r\n請求先：　"
QString doneText(int n);       // n + " 件 集計しました。"

}
