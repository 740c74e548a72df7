#pragma once
#include "PeriodConditionDialog.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// "管制表抽出条件": the period of the control sheet, the four site
// conditions (controller, work category, client category, client), the
// lifting of the contract period (CB_GAI) and what the day cells show. The
// display boxes are remembered under "F_kanseihyo_sql". Lives as long as
// the control sheet and keeps its contents between showings.
class TF_kanseihyo_sql : public PeriodConditionDialog {
    Q_OBJECT
public:
    explicit TF_kanseihyo_sql(QWidget *parent = nullptr);
    ~TF_kanseihyo_sql() override;

    QCheckBox *CB_GAI;
    QCheckBox *CB_YOTEI, *CB_JIKAN, *CB_BIKOU;
    QComboBox *CB_VIEW_SYAIN_SU;

    // 2, 4 or 6 guard lines for "2人", "4人", "6人", otherwise 1000.
    int ViewSyainSu() const;

    // Row indexes of the conditions.
    enum { RowKanseikan = 0, RowGSyozoku = 1, RowCSyozoku = 2, RowCust = 3 };
};
