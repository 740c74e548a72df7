#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "入金抽出条件": payment date (ticked, the current month), kind, client
// category, client and destination of the payments list. It lives as long
// as the list window.
class TF_nyukin_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_nyukin_sql(QWidget *parent = nullptr);

    enum Rows { Period, Kind, Category, Client, Destination };
    QLineEdit *E_S_DATE, *E_E_DATE;
};

extern QPointer<TF_nyukin_sql> F_nyukin_sql;
