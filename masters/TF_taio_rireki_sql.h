#pragma once
#include "ui/ConditionDialog.h"

// "対応履歴抽出条件": the conditions of the contact history list. The date
// range starts as the current month; the conditions are added in the order
// client, client category, date, category, content.
class TF_taio_rireki_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_taio_rireki_sql(QWidget *parent = nullptr);
};
