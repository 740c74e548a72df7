#pragma once
#include "GuidanceEditor.h"

#include <QPointer>

class DBEdit;

// "指導実施": the modal editor of one guidance record with its target guards
// (CDS_SHIDO_J, CDS_SHIDO_J_SYAIN of DM_db_kyoiku), saved by SHIDO_J_COMMIT.
//     if (EditDialog::isOpenFor(DM_db_kyoiku->CDS_SHIDO_J)) refuse with PickerDialog::editorOpenText();
//     TF_shido_j_sub d(MainLink::window());
//     d.SetShidoJId(id);                         // "" for a new record
//     d.SetShidoDate(date);                      // every new record's
//     d.SetGenbaId(site); d.SetKanseiId(k);      // a control record's, optional
//     d.SetCopyFlg(true); d.SetCopyDataSet(&list);
//     d.SetMode(EditDialog::Mode::Edit);         // "修正"; "新規" is the default
//     Msg::Exec(&d);
//     if (d.CommitFlg()) relocate on DM_db_kyoiku->CDS_SHIDO_J["SHIDO_J_ID"];
// "読込 ［F5］" reads a guidance plan of the record's date and site.
class TF_shido_j_sub : public GuidanceEditor {
    Q_OBJECT
public:
    explicit TF_shido_j_sub(QWidget *parent = nullptr);
    ~TF_shido_j_sub() override;

    void SetShidoJId(const QString &id) { SetId(id); }

    QAction *A_SHIDO_K_LIST;   // F5 "読込"
    DBEdit *DBE_S_TIME, *DBE_E_TIME;
    DBMemo *DBM_SHIDO_BASYO, *DBM_SHIDO_JIKOU;

    // The plan picker on the record's date and site code; a choice reads the plan.
    void A_SHIDO_K_LISTExecute();

protected:
    void afterDataSetOpen() override;
};

extern QPointer<TF_shido_j_sub> F_shido_j_sub;
