#pragma once
#include "ui/PickerDialog.h"

// The site picker ("<site word>リスト") in its plain form: the sites by code
// or name, narrowed to one client when SetCustId is given one.
//     TF_genba_list p(parent);
//     p.SetCustId(custId);                 // "" lists every site
//     if (const auto pick = p.PickForCode(code); pick.chosen) key = pick.key;
class TF_genba_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_genba_list(QWidget *parent = nullptr);
    void SetCustId(const QString &custId) { m_custId = custId; }
    void GENBA_LIST_OPEN(const QString &text) { LIST_OPEN(text); }

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;

private:
    QString m_custId;
};
