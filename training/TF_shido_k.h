#pragma once
#include "GuidanceLists.h"

#include <QPointer>

class TF_shido_k_sql;

// "指導計画": the guidance plans chosen in TF_shido_k_sql
// (DM_db_kyoiku->CDS_Q_SHIDO_K); new, edit and copy through TF_shido_k_sub,
// delete through SHIDO_K_DELETE. The plan sheets of "印刷" come with their report.
class TF_shido_k : public GuidanceListWindow {
    Q_OBJECT
public:
    explicit TF_shido_k(QWidget *parent = nullptr);
    ~TF_shido_k() override;

    static QString printName();   // "警備員指導計画書"
};

extern QPointer<QWidget> F_shido_k;
