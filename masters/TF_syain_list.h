#pragma once
#include "ui/PickerDialog.h"

#include <QPointer>

// Guard picker: guards with an affiliation who have not left by the reference
// date (today unless SetTaisyaDate set one), narrowed by code, name or reading
// and by the kana-row tabs.
//
//     TF_syain_list p(MainLink::window());
//     p.SetTaisyaDate(date);          // optional, "yyyy/mm/dd"
//     p.SYAIN_LIST_OPEN(code);
//     Msg::Exec(&p);
//     if (p.OkFlg) key = p.SelectId;  // DM_db_list->CDS_SYAIN_LIST stands on the row
class TF_syain_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_syain_list(QWidget *parent = nullptr);
    void SYAIN_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
    // Guards leaving after this date are listed; "" (the default): today.
    void SetTaisyaDate(const QString &date) { m_taisyaDate = date; }
    QString TaisyaDate() const { return m_taisyaDate; }

    // The list's query without conditions (for comparison with the raw query).
    static QString baseQuery();

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;

private:
    QString m_taisyaDate;
};

extern QPointer<TF_syain_list> F_syain_list;
