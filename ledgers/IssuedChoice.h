#pragma once
#include <QGroupBox>

class QRadioButton;

// The group "集計対象" of the ledger condition dialogs: "発行済みのみ(&H)"
// (RB_SUMI) or "すべて(&A)" (RB_ALL), kept in the value TAISYO ("SUMI" or
// "ALL") of the dialog's settings key: read when made, anything but "ALL"
// meaning issued only; written when destroyed.
class IssuedChoice : public QGroupBox {
    Q_OBJECT
public:
    IssuedChoice(const QString &dialogName, QWidget *parent = nullptr);
    ~IssuedChoice() override;

    QRadioButton *RB_SUMI;
    QRadioButton *RB_ALL;
    bool issuedOnly() const;
    void setIssuedOnly(bool on);

private:
    QString m_dialogName;
};
