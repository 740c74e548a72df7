#pragma once
#include "ui/MarkPickGrids.h"

#include <QPointer>

class QCheckBox;
class TF_kyuyo;

// "一括印刷": the statements the pay statement list shows (its last query, in
// its order) in CDS_KYUYO_PRINT; the user marks the ones to print and says
// whether the allowance statements go with them (CB_TEATE, kept as TEATE
// under the window's key). The caller prints from the marks while the
// window exists; freeing it closes the list.
class TF_kyuyo_print : public MarkPickDialog {
    Q_OBJECT
public:
    explicit TF_kyuyo_print(const TF_kyuyo &list, QWidget *parent = nullptr);
    ~TF_kyuyo_print() override;

    QCheckBox *CB_TEATE;
    // The keys of the marked statements, in the list's order.
    QStringList ChosenKeys();

    static QString nothingMarkedText();   // "印刷する勤務実績明細書を選択してください。"
    static MarkPickGrids::Declaration columns(const QString &layoutName);
};

extern QPointer<TF_kyuyo_print> F_kyuyo_print;
