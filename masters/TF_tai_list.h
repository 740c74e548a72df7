#pragma once
#include "ui/PickerDialog.h"

#include <QPointer>

class QComboBox;
class SyozokuFilterRow;

// The squad picker "警備隊リスト": squads by code or name prefix, narrowed by
// guard affiliation ("である"/"でない" the one chosen in CB_SYOZOKU) instead
// of kana tabs. Squads are added, edited and deleted (members with them)
// through the squad dialog by users who may open the squad list.
//
//     TF_tai_list p(MainLink::window());
//     p.TAI_LIST_OPEN(text);
//     Msg::Exec(&p);
//     if (p.OkFlg) key = p.SelectId;   // DM_db_list->CDS_TAI_LIST stands on the row
class TF_tai_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_tai_list(QWidget *parent = nullptr);
    void TAI_LIST_OPEN(const QString &text) { LIST_OPEN(text); }

    QComboBox *CB_SYOZOKU;
    QComboBox *CB1;

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;

private:
    SyozokuFilterRow *m_affiliation;
};

extern QPointer<TF_tai_list> F_tai_list;
