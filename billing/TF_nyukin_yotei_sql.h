#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

class QSpinBox;

// "入金予定抽出条件": the month, the closing day, the client category and
// whether clients with nothing are left out. It lives as long as the
// expected payments window.
class TF_nyukin_yotei_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_nyukin_yotei_sql(QWidget *parent = nullptr);

    static constexpr int CategoryRow = 0;
    QSpinBox *E_Y, *E_M;
    QComboBox *CB_SHIMEBI;
    QCheckBox *CB_ZAN;

    static QString badMonthText();
};

extern QPointer<TF_nyukin_yotei_sql> F_nyukin_yotei_sql;
