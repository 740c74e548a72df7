#pragma once
#include "GuidanceEditor.h"

#include <QPointer>

class DBEdit;

// "指導計画": the modal editor of one guidance plan with its target guards
// (CDS_SHIDO_K, CDS_SHIDO_K_SYAIN of DM_db_kyoiku), saved by SHIDO_K_COMMIT.
//     if (EditDialog::isOpenFor(DM_db_kyoiku->CDS_SHIDO_K)) refuse with PickerDialog::editorOpenText();
//     TF_shido_k_sub d(MainLink::window());
//     d.SetShidoKId(id);                         // "" for a new plan
//     d.SetShidoDate(date); d.SetGenbaId(site); d.SetKanseiId(k);   // a new plan's, optional
//     d.SetCopyFlg(true); d.SetCopyDataSet(&list);                  // a copy of list's current plan
//     d.SetMode(EditDialog::Mode::Edit);         // "修正"; "新規" is the default
//     Msg::Exec(&d);
//     if (d.CommitFlg()) relocate on DM_db_kyoiku->CDS_SHIDO_K["SHIDO_K_ID"];
// "追加 ［F1］" takes at most ten targets; guards of a control record are not counted.
class TF_shido_k_sub : public GuidanceEditor {
    Q_OBJECT
public:
    explicit TF_shido_k_sub(QWidget *parent = nullptr);
    ~TF_shido_k_sub() override;

    void SetShidoKId(const QString &id) { SetId(id); }

    QAction *A_SHIDO_LIST;   // F5 "読込"
    DBEdit *DBE_TANTO_GYOMU;
    DBMemo *DBM_SHIDO_JIKOU, *DBM_SHIDO_HOU, *DBM_SHIDO_BASYO, *DBM_BIKOU;

    // The guidance content picker (on the plan's work category); a choice
    // overwrites the plan's texts and instructor.
    void A_SHIDO_LISTExecute();

protected:
    void afterDataSetOpen() override;
};

extern QPointer<TF_shido_k_sub> F_shido_k_sub;
