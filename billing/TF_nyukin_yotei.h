#pragma once
#include "ui/SearchListWindow.h"

#include <QHash>
#include <QPointer>

class QLabel;
class QLineEdit;
class TF_nyukin_yotei_sql;

// "入金予定": per client the invoices of a month and the two before, what
// was received and written off, the balance and what falls due, computed
// into CDS_NYUKIN_YOTEI (billing/ExpectedPayments). "売上帳" opens the sales
// ledger of the current client; the report "入金予定一覧表".
class TF_nyukin_yotei : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_nyukin_yotei(QWidget *parent = nullptr);
    ~TF_nyukin_yotei() override;

    TF_nyukin_yotei_sql *Sql() const;
    // The totals and their captions by field ("SEIKYU_2", ...).
    QHash<QString, QLineEdit *> Totals;
    QHash<QString, QLabel *> TotalLabels;

    void A_ALLExecute() override;
    void RecordCountCheck() override;
    // The sales ledger of the current client over the month's three periods.
    void A_LOADExecute();
    bool Printed() const { return m_printed; }
    static constexpr int kRefreshDelayMs = 200;

protected:
    // F10: the list of expected payments with the grid's month titles.
    void printCommand() override;
    void FormActivate() override;
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;

private:
    bool m_running = false;
    bool m_printed = false;
};

extern QPointer<QWidget> F_nyukin_yotei;
