#pragma once
#include "PartyDialog.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolBar;

// "請求先登録": the billing-destination edit dialog over DM_db_m->CDS_BASYO.
// The left column edits the destination and its client; the group
// "請求書の設定" its invoice settings, loaded from the record when it opens
// and stored back at the save. A new destination is saved through
// BASYO_COMMIT; an existing one through BASYO_TRIGER, which moves its sites
// (and what carries the destination) to its client in the same transaction.
//
//     auto *d = new TF_basyo_sub(MainLink::window());     // into F_basyo_sub
//     d->SetBasyoId(id); d->SetBasyoCd(cd);              // "" and "" for a new destination
//     d->SetCustId(custId);                               // optional: a new one's client
//     d->SetMode(EditDialog::Mode::Edit);
//     Msg::Exec(d);
//     if (d->CommitFlg()) ...                             // CDS_BASYO holds the saved row
// A new destination opened while the client dialog holds its client
// (DM_db_m->CDS_CUSTMOR open) offers to copy the client's data.
class TF_basyo_sub : public PartyDialog {
    Q_OBJECT
public:
    explicit TF_basyo_sub(QWidget *parent = nullptr);
    ~TF_basyo_sub() override;

    void SetBasyoId(const QString &id) { SetId(id); }
    void SetBasyoCd(const QString &cd) { SetCd(cd); }
    void SetCustId(const QString &id) { m_custId = id; }
    QString CustId() const { return m_custId; }

    // The openers' tests: the billing-destination right (A_M_BASYO) and no
    // billing-destination dialog open; false after the warning.
    static bool mayOpen(QWidget *parent = nullptr);
    // The question of the copy from the client.
    static QString copyQuestionText();   // "契約先データを転記しますか？"

    QToolBar *ToolBar1;
    QAction *A_CUST_LIST, *A_CUST_READ;

    DBEdit *DBE_BASYO_NAME_KANA, *DBE_BASYO_NAME;
    DBComboEdit *DBE_CUST_ID;
    QLineEdit *DBE_CUST_NAME;
    DBComboBox *DBC_HASU_SYORI;

    // "請求書の設定"
    QGroupBox *GB_SEIKYU;
    QRadioButton *RB1, *RB2, *RB3, *RB7, *RB8, *RB_KOMI, *RB_NUKI;
    QCheckBox *CB6_2, *CB6_3, *CB5_1, *CB5_2, *CB5_3, *CB7_1, *CB7_2, *CB7_3, *CB7_4, *CB_ADDRESS;
    DBComboBox *DBC_SEIKYU_FORMAT, *DBC_SEIKYU_MEISAI_FORMAT;
    DBMemo *DBM_SEIKYUSAKI, *DBM_SEIKYU_BIKOU;

    void A_CUST_LISTExecute();
    void A_CUST_READExecute();
    // The invoice settings from the record into the group, and back.
    void LoadInvoiceSettings();
    void StoreInvoiceSettings();

    // The layouts offered for the summary and the detail pages.
    static QStringList summaryLayouts();
    static QStringList detailLayouts();

protected:
    void afterDataSetOpen() override;
    void beforeStore() override;
    bool event(QEvent *e) override;

private:
    QWidget *invoiceGroup();
    void showCustName();

    QString m_custId;
    bool m_firstActivation = false;
};

extern QPointer<TF_basyo_sub> F_basyo_sub;
