#pragma once
#include "ui/ConditionDialog.h"

// "苦情処理簿抽出条件": the conditions of the complaint register. The date
// range starts as the current month; the persons in charge offered are those
// of the complaints when the dialog is made.
class TF_kujyo_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_kujyo_sql(QWidget *parent = nullptr);
};
