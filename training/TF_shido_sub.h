#pragma once
#include "MasterDialogs.h"

#include <QPointer>

class DBMemo;
class QLineEdit;

// "指導内容登録": one guidance content (DM_db_m->CDS_SHIDO); the work
// category is required, the four memos are stored without trailing line
// breaks. Called as TF_kosyu_sub is (SetShidoId, SetShidoCd, SetMode).
class TF_shido_sub : public masterparts::MasterEditDialog {
    Q_OBJECT
public:
    explicit TF_shido_sub(QWidget *parent = nullptr);

    void SetShidoId(const QString &id) { SetId(id); }
    void SetShidoCd(const QString &cd) { SetCd(cd); }

    DBComboEdit *DBE_G_SYOZOKU_ID, *DBE_S_SYAIN_ID;
    QLineEdit *DBE_SYOZOKU_NAME, *DBE_SYAIN_NAME;
    DBEdit *DBE_TANTO_GYOMU;
    DBMemo *DBM_SHIDO_JIKOU, *DBM_SHIDO_HOU, *DBM_SHIDO_BASYO, *DBM_BIKOU;
    QAction *A_G_SYOZOKU_LIST, *A_SYAIN_LIST;

    void A_G_SYOZOKU_LISTExecute();
    void A_SYAIN_LISTExecute();
};

extern QPointer<TF_shido_sub> F_shido_sub;
