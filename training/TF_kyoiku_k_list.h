#pragma once
#include "ui/PickerDialog.h"

class QComboBox;
class QSpinBox;

// "教育計画リスト": the training plans of one training year and half, to read
// one into a training record; plans are added, edited, copied and deleted
// through TF_kyoiku_k_sub by a user who may open the plan list.
//     TF_kyoiku_k_list p(MainLink::window());
//     p.SE_NENDO->setValue(year); p.CB_HANKI->setCurrentIndex(half);   // the record's
//     Msg::Exec(&p);
//     if (p.OkFlg) take DM_db_list->CDS_KYOIKU_K_LIST's current row;
// The empty half lists both halves and the plans without one. Choosing in
// an empty list does nothing.
class TF_kyoiku_k_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_kyoiku_k_list(QWidget *parent = nullptr);

    void SetOkFlg(bool on) { OkFlg = on; }
    void SetSelectId(const QString &id) { SelectId = id; }
    // Lists the plans of the year and half shown.
    void KYOIKU_K_LIST_OPEN() { LIST_OPEN(QString()); }

    QSpinBox *SE_NENDO;
    QComboBox *CB_HANKI;   // "前期", "後期", empty
    QAction *A_INS_COPY;   // F4 "複写"

    void A_INS_COPYExecute();
    void Choose() override;

    // The statement before the conditions.
    static QString selectText();
    // "<yyyy/mm/dd> <name> を削除してよろしいですか？"
    static QString deleteQuestionOf(ds::ClientDataSet &list);

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
