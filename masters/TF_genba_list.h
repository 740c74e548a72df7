#pragma once
#include "ui/PickerDialog.h"

#include <QPointer>

class QCheckBox;
class QComboBox;

// "<site word>リスト": the site picker. Sites with their client and work
// category (a site missing either is never listed), grouped by client,
// narrowed by the client and work category, the contract state ("契約期間中"
// unless "契約終了" is chosen), the controller, a prefix on the code, name,
// reading or client name, and the kana row of the reading. SetCustId and
// SetBasyoId restrict the list to one client or billing destination (a new
// site starts with them); SetSyainId lists only the sites of the guard's
// squads while CB_TAI is ticked (the caller shows CB_TAI). Users with the
// site right add, edit and delete sites through the site edit dialog.
//     TF_genba_list p(MainLink::window());
//     p.SetCustId(custId);                 // optional
//     if (const auto pick = p.PickForCode(code); pick.chosen) key = pick.key;
// or  p.GENBA_LIST_OPEN(text); Msg::Exec(&p);   // as PickerDialog
class TF_genba_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_genba_list(QWidget *parent = nullptr);
    void GENBA_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
    void SetCustId(const QString &id) { m_custId = id; }
    void SetBasyoId(const QString &id) { m_basyoId = id; }
    void SetSyainId(const QString &id) { m_syainId = id; }
    QString CustId() const { return m_custId; }
    QString BasyoId() const { return m_basyoId; }

    QComboBox *CB_G_SYOZOKU_NAME, *CB_C_SYOZOKU_NAME, *CB_KADO, *CB_KANSEIKAN;
    QCheckBox *CB_TAI;

    // The filter lists, read once when the picker is made.
    void A_CB_READ();

    static QString baseQuery();
    static QString allText() { return QStringLiteral("<すべて>"); }

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;

private:
    QString m_custId, m_basyoId, m_syainId;
};

extern QPointer<TF_genba_list> F_genba_list;
