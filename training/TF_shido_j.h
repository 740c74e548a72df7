#pragma once
#include "GuidanceLists.h"

#include <QPointer>

// "指導実施": the guidance records chosen in TF_shido_j_sql
// (DM_db_kyoiku->CDS_Q_SHIDO_J); new (dated today) and copy, edit through
// TF_shido_j_sub, delete through SHIDO_J_DELETE. The sheets of "印刷" come
// with their report.
class TF_shido_j : public GuidanceListWindow {
    Q_OBJECT
public:
    explicit TF_shido_j(QWidget *parent = nullptr);
    ~TF_shido_j() override;

};

extern QPointer<QWidget> F_shido_j;
