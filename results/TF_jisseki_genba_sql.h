#pragma once
#include "ResultsConditionDialog.h"

#include <QPointer>

// The site word followed by "別実績抽出条件": the period of the results list
// by site (always used) and its six optional lines: client category,
// client, billing destination, work category, site (each "である" or
// "でない" a code) and the billing destination's closing day.
class TF_jisseki_genba_sql : public ResultsConditionDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_genba_sql(QWidget *parent = nullptr);

    enum RowIndex { Period, CSyozoku, Cust, Basyo, GSyozoku, Genba, Shimebi };
    QComboBox *CB6;   // "1" to "31", "末日"
};

extern QPointer<TF_jisseki_genba_sql> F_jisseki_genba_sql;
