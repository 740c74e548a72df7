#pragma once
#include "ui/EditDialog.h"

#include <QPointer>

class DBMemo;
class DBTimeEdit;
class QComboBox;
class QLineEdit;
class QToolBar;

// "苦情処理簿登録": one complaint (DM_db_m->CDS_KUJYO). A new complaint is
// dated today at the current time and takes the client and site the caller
// set; its key (the largest key + 1) is drawn at every save attempt. The
// print shows the complaint as the dialog holds it, saved or not.
//
//     TF_kujyo_sub d(MainLink::window());
//     d.SetKujyoId(id);                        // "" for a new complaint
//     d.SetCustId(custId); d.SetGenbaId({});   // a new complaint's client and site
//     d.SetMode(EditDialog::Mode::New);
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                   // CDS_KUJYO stands on the saved complaint
class TF_kujyo_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_kujyo_sub(QWidget *parent = nullptr);

    void SetKujyoId(const QString &id) { SetId(id); }
    void SetCustId(const QString &id) { m_custId = id; }
    void SetGenbaId(const QString &id) { m_genbaId = id; }

    QToolBar *ToolBar1;
    DBComboEdit *DBE_U_DATE, *DBE_CUST_ID, *DBE_GENBA_ID;
    DBTimeEdit *DBE_U_TIME;
    QLineEdit *DBE_CUST_NAME, *DBE_GENBA_NAME;
    DBEdit *DBE_SHINKOKUSYA_NAME, *DBE_TEL;
    DBMemo *DBM_NAIYO, *DBM_GENIN, *DBM_BENMEI, *DBM_KAIZEN;
    QComboBox *DBCB_K_SYAIN;
    QAction *A_PRINT, *A_CB_READ, *A_U_DATE, *A_CUST_LIST, *A_GENBA_LIST;

    void A_PRINTExecute();
    void A_CB_READExecute();
    void A_U_DATEExecute();
    void A_CUST_LISTExecute();
    void A_GENBA_LISTExecute();

protected:
    void showEvent(QShowEvent *e) override;
    void afterDataSetOpen() override;

private:
    void showNames();
    QString text(const QString &field) const;

    QString m_custId, m_genbaId;
};

extern QPointer<TF_kujyo_sub> F_kujyo_sub;
