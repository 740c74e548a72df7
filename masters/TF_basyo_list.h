#pragma once
#include "ui/PickerDialog.h"

#include <QPointer>

// "請求先リスト": the billing-destination picker, the twin of the client
// picker. Lists the destinations with their client (a destination whose
// client is missing is never listed), grouped by client, narrowed by a prefix
// on the code, client name, name or reading and by the kana row of the
// reading; SetCustId restricts it to one client, whose new destinations
// start with it. Users with the billing-destination right add, edit and
// delete destinations through the billing-destination edit dialog.
//     TF_basyo_list p(MainLink::window());
//     p.SetCustId(custId);                                  // optional
//     if (const auto pick = p.PickForCode(code); pick.chosen) key = pick.key;
// or  p.BASYO_LIST_OPEN(text); Msg::Exec(&p);               // as PickerDialog
class TF_basyo_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_basyo_list(QWidget *parent = nullptr);
    void BASYO_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
    void SetCustId(const QString &id) { m_custId = id; }
    QString CustId() const { return m_custId; }

    // The list's base query (the join; conditions follow with AND).
    static QString baseQuery();

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;

private:
    QString m_custId;
};

extern QPointer<TF_basyo_list> F_basyo_list;
