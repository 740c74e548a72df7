#pragma once
#include "ui/EditDialog.h"

#include <QPointer>

class DBMemo;
class QLineEdit;

// "対応登録": one contact entry (DM_db_m->CDS_TAIO_RIREKI). A new entry gets
// its key when appended, today's date and the client set by the caller.
//
//     TF_taio_rireki_sub d(MainLink::window());
//     d.SetRirekiId(id);             // "" for a new entry
//     d.SetCustId(custId);           // a new entry's client ("" from the list window)
//     d.SetMode(EditDialog::Mode::New);
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...         // CDS_TAIO_RIREKI stands on the saved entry
class TF_taio_rireki_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_taio_rireki_sub(QWidget *parent = nullptr);

    void SetRirekiId(const QString &id) { SetId(id); }
    void SetCustId(const QString &id) { m_custId = id; }
    QString CustId() const { return m_custId; }

    DBComboEdit *DBE_RIREKI_DATE, *DBE_CUST_ID, *DBE_R_KUBUN_ID;
    QLineEdit *DBE_CUST_NAME, *DBE_R_KUBUN_NAME;
    DBMemo *DBM_NAIYO;
    DBEdit *DBE_KINGAKU, *DBE_BIKOU;
    QAction *A_RIREKI_DATE, *A_CUST_LIST, *A_R_KUBUN_LIST;

    void A_RIREKI_DATEExecute();
    void A_CUST_LISTExecute();
    void A_R_KUBUN_LISTExecute();

protected:
    void afterDataSetOpen() override;

private:
    void showNames();
    QString text(const QString &field) const;

    QString m_custId;
};

extern QPointer<TF_taio_rireki_sub> F_taio_rireki_sub;
