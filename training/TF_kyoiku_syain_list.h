#pragma once
#include "ui/PickerDialog.h"

#include <QPointer>

class PickerFilterRow;

// "実施者リスト": every guard, retired ones included, narrowed by affiliation,
// employment kind and qualification ("である" / "でない"), by kana row and by
// a prefix of the code, name or reading. Guards are created, edited and
// deleted here by users who may open the guard register.
//
//     TF_kyoiku_syain_list p(MainLink::window());
//     const PickerDialog::Pick pick = p.PickForCode(code);
class TF_kyoiku_syain_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_kyoiku_syain_list(QWidget *parent = nullptr);

    void SYAIN_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
    void SetOkFlg(bool on) { OkFlg = on; }
    void SetSelectId(const QString &id) { SelectId = id; }

    QComboBox *CB_SYOZOKU, *CB1;
    QComboBox *CB_KOYO_KUBUN, *CB2;
    QComboBox *CB_SHIKAKU, *CB3;

    // A choice needs rows.
    void Choose() override;

    static QString allText();    // "<すべて>"
    static QString anyText();    // "<指定なし>"

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;

private:
    PickerFilterRow *m_affiliation, *m_kind, *m_qualification;
};

extern QPointer<TF_kyoiku_syain_list> F_kyoiku_syain_list;
