#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "配車一覧抽出条件": one day and the dispatch table's rows on the vehicle
// (applied as 車両, 車両区分, 所属).
class TF_haisya_ichiran_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_haisya_ichiran_sql(QWidget *parent = nullptr);
    ~TF_haisya_ichiran_sql() override;

    enum RowIndex { Day, Syaryo, Syozoku, SyaryoKubun };
    QLineEdit *E_DATE;
    // The vehicle kinds in use, blank ones left out.
    void A_CB_READExecute();
};

extern QPointer<TF_haisya_ichiran_sql> F_haisya_ichiran_sql;
