#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class TF_misyu_sql;

// "請求入金一覧": per client and billing destination, the issued invoices and
// the payment lines of a range of billing months and the balance, built row
// by row into CDS_MISYU (billing/Receivables). Read-only: exports and the
// report "請求入金一覧表".
class TF_misyu : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_misyu(QWidget *parent = nullptr);
    ~TF_misyu() override;

    TF_misyu_sql *Sql() const;
    QLabel *L_KIKAN;
    QLineEdit *E_SUM_S_GOKEI, *E_SUM_N_GOKEI, *E_SUM_MISYU;

    // The build with the dialog's conditions as they stand.
    void A_ALLExecute() override;
    void RecordCountCheck() override;
    bool Building() const { return m_building; }
    bool Printed() const { return m_printed; }

    static QString badYearText();   // "集計期間が正しくありません。"
    // The pause between an activation and the rebuild.
    static constexpr int kRefreshDelayMs = 200;

protected:
    // F10: the invoice and payment list of the period.
    void printCommand() override;
    void FormActivate() override;

private:
    bool m_building = false;
    bool m_printed = false;
};

extern QPointer<QWidget> F_misyu;
