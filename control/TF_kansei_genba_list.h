#pragma once
#include "KanseiSiteList.h"

#include <QPointer>

// "<site word>リスト": the sites under contract that work on the daily
// control's day (the site's weekday column "○") and have no record on it yet.
class TF_kansei_genba_list : public KanseiSiteList {
    Q_OBJECT
public:
    explicit TF_kansei_genba_list(QWidget *parent = nullptr);

    QComboBox *CB_KADO;       // "契約期間中" / "契約終了"
    QCheckBox *CB_KYUJITSU;   // also the sites that do not work on the weekday

protected:
    void addListConditions(QStringList &where, QVariantMap &params) override;
};

extern QPointer<TF_kansei_genba_list> F_kansei_genba_list;
