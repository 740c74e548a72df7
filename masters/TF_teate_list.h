#pragma once
#include "masters/CodeTablePicker.h"

// Picker of T_TEATE.
class TF_teate_list : public CodeTablePicker {
    Q_OBJECT
public:
    explicit TF_teate_list(QWidget *parent = nullptr);
    void TEATE_LIST_OPEN(const QString &text) { LIST_OPEN(text); }

    // Period kind: "日別", "業務別", "月別", "日別・業務別" or "" (all);
    // takes effect at the next load.
    void SetKikanKubun(const QString &kind) { KikanKubun = kind; }
    QString KikanKubun;

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;
};
