#pragma once
#include "StandingListWindow.h"

#include <QPointer>

class TF_syain_kojo_sql;

// "隊員別控除一覧表": the standing deductions of the guards in service.
class TF_syain_kojo : public StandingListWindow {
    Q_OBJECT
public:
    explicit TF_syain_kojo(QWidget *parent = nullptr);
    ~TF_syain_kojo() override;

    TF_syain_kojo_sql *Sql() const;
    static QString listSelect();
};

extern QPointer<QWidget> F_syain_kojo;
