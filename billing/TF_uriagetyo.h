#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QLabel;
class TF_uriagetyo_sql;

// "売上帳": a client's issued invoices and payment lines over a period
// after the balance carried forward (TDM_db_seikyu::URIAGETYO_CALC), in two
// grids. New invoices or slips through the chooser, editing and deleting
// the row's invoice (right of A_SEIKYU) or slip (right of A_NYUKIN), the
// report "売上帳" and the exports.
class TF_uriagetyo : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_uriagetyo(QWidget *parent = nullptr);
    ~TF_uriagetyo() override;

    TF_uriagetyo_sql *Sql() const;
    QLabel *L_CUST_CD, *L_CUST_NAME, *L_KIKAN;

    // The computation with the dialog's conditions, the remembered row found again.
    void A_ALLExecute() override;
    void RecordCountCheck() override;
    void A_INSERTExecute();
    void A_LOADExecute();
    void A_DELETEExecute();

    // The new-slip and new-invoice editors; replaced in tests (they are modal).
    std::function<bool()> newInvoice, newSlip;
    std::function<bool(const QString &key)> editInvoice, editSlip;
    // The chooser's answer ("請求書", "入金伝票" or ""); replaced in tests.
    std::function<QString(bool invoices, bool slips)> choose;

    // A client's ledger over a range given by its opener (the expected
    // payments list): the conditions set, computed, no dialog.
    void OpenFor(const QString &custCd, const QDate &from, const QDate &to);

    static QString noRightToOpenText();     // "呼び出す権限がありません。"
    static QString noRightToDeleteText();   // "削除する権限がありません。"
    static QString deleteInvoiceQuestionText();
    static QString deleteSlipQuestionText();

protected:
    // F1, F2, F3: an invoice or a payment slip; F10: the sales ledger of the client.
    void insertCommand() override { A_INSERTExecute(); }
    void loadCommand() override { A_LOADExecute(); }
    void deleteCommand() override { A_DELETEExecute(); }
    void printCommand() override;
    void FormActivate() override;
    // Double-click and Enter: the row's invoice or slip (A_LOADExecute).
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;

private:
    bool mayHandle(int sortId) const;
};

extern QPointer<QWidget> F_uriagetyo;
