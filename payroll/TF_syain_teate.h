#pragma once
#include "StandingListWindow.h"

#include <QPointer>

class TF_syain_teate_sql;

// "隊員別手当一覧表": the standing allowances of the guards in service.
class TF_syain_teate : public StandingListWindow {
    Q_OBJECT
public:
    explicit TF_syain_teate(QWidget *parent = nullptr);
    ~TF_syain_teate() override;

    TF_syain_teate_sql *Sql() const;
    static QString listSelect();
};

extern QPointer<QWidget> F_syain_teate;
