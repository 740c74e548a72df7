#pragma once
#include "MasterDialogs.h"

#include <QPointer>

class DateBox;

// "指導計画リスト": the guidance plans of a date (and of a site, when its code
// is given), to choose one; plans are added, edited, copied and deleted
// through TF_shido_k_sub by a user who may open the guidance plans.
//     TF_shido_k_list p(MainLink::window());
//     p.E_SHIDO_DATE->setText("2011/01/20"); p.E_GENBA_CD->setText(siteCode);
//     Msg::Exec(&p);                  // showing runs the query
//     if (p.OkFlg) read the plan from DM_db_list->CDS_SHIDO_K_LIST (key in SelectId);
// A date that is no date leaves the list closed; a choice in an empty list
// does nothing.
class TF_shido_k_list : public masterparts::MasterPicker {
    Q_OBJECT
public:
    explicit TF_shido_k_list(QWidget *parent = nullptr);
    ~TF_shido_k_list() override;

    DateBox *E_SHIDO_DATE;
    QLineEdit *E_GENBA_CD;
    QLineEdit *E_GENBA_NAME;
    QAction *A_INS_COPY;    // F4 "複写"
    QAction *A_GENBA_LIST;

    // The plans of the date and site code; closed when the date is no date.
    void Query();
    void A_INS_COPYExecute();
    // "<date> <site> を削除してよろしいですか？", then SHIDO_K_DELETE.
    void A_DELETEExecute();
    void A_GENBA_LISTExecute();

protected:
    // The delete asks with the plan's date and site.
    void deleteCommand() override { A_DELETEExecute(); }
    void addConditions(QStringList &where, QVariantMap &params) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void siteCodeChanged();
    // The user may open the guidance plans; otherwise "実行する権限がありません。".
    bool mayChangePlans();
};

extern QPointer<TF_shido_k_list> F_shido_k_list;
