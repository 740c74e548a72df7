#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TMultiTitleRxDBGrid;
namespace ds { class ClientDataSet; }

// The record columns a picked postal-code entry is written to.
struct ZipAddressFields {
    QString yubin = QStringLiteral("YUBIN");
    QString address1 = QStringLiteral("ADDRESS1");
    QString address2 = QStringLiteral("ADDRESS2");
    QString address3 = QStringLiteral("ADDRESS3");
    // "H_" gives H_YUBIN, H_ADDRESS1 .. H_ADDRESS3 (a guard's home address).
    static ZipAddressFields prefixed(const QString &prefix)
    {
        return {prefix + QStringLiteral("YUBIN"), prefix + QStringLiteral("ADDRESS1"),
                prefix + QStringLiteral("ADDRESS2"), prefix + QStringLiteral("ADDRESS3")};
    }
};

// "住所検索": finds addresses in the postal-code dictionary (DM_db_m's
// CDS_Q_ZIP on the postal-code connection) by any mix of postal code,
// prefecture, city and town, each matched anywhere in its column. A double
// click or Enter on a row (or a search with exactly one match) picks it:
// OkFlg() is true and the row stays current in CDS_Q_ZIP until the dialog is
// deleted. Esc closes without a pick.
//
// Edit dialogs use the helper rather than the dialog itself:
//     TF_zip::PickAddress(this, DM_db_m->CDS_KAISYA, E_YUBIN);              // YUBIN, ADDRESS1..3
//     TF_zip::PickAddress(this, DM_db_m->CDS_SYAIN, E_H_YUBIN, TF_zip::AddressFields::prefixed("H_"));
class TF_zip : public QDialog {
    Q_OBJECT
public:
    explicit TF_zip(QWidget *parent = nullptr);
    ~TF_zip() override;   // closes CDS_Q_ZIP

    bool OkFlg() const { return m_ok; }

    using AddressFields = ZipAddressFields;
    // The calling protocol of the address fields: shows the search modally
    // (owned by the application); after a pick puts record into edit state,
    // writes ZIPCODE, TODOUHUKEN, SIKUTYOUSON, TYOUIKI into the four columns
    // and moves the caret of caretField (when given) to its end. True when an
    // entry was written.
    static bool PickAddress(QWidget *caller, ds::ClientDataSet &record, QLineEdit *caretField = nullptr,
                            const ZipAddressFields &fields = ZipAddressFields());

    QLineEdit *E_ZIP;
    QLineEdit *CB_KEN;
    QLineEdit *CB_SITYOSON;
    QLineEdit *E_AZA;
    QPushButton *BitBtn1;   // 検索
    QPushButton *BitBtn3;   // 条件クリア
    TMultiTitleRxDBGrid *RxDBGrid1;
    QLabel *SB_SHITA0;      // row count
    QLabel *SB_SHITA1;

    void BitBtn1Click();
    void BitBtn3Click();
    void RxDBGrid1DblClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void openResult();
    bool m_ok = false;
    bool m_hadLayout = false;
};
