#pragma once
#include "ui/ConditionDialog.h"

// "警備隊抽出条件": the conditions of the squad list: code, reading, name,
// site, guard affiliation and member guard.
class TF_tai_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_tai_sql(QWidget *parent = nullptr);
};
