#pragma once
#include "masters/CodeEditDialog.h"

// Remark phrase of control records (T_K_BIKOU).
class TF_k_bikou_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_k_bikou_sub(QWidget *parent = nullptr);
    void SetKBikouId(const QString &id) { SetId(id); }
};
