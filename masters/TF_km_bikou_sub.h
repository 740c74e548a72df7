#pragma once
#include "masters/CodeEditDialog.h"

// Remark phrase of placement rows (T_KM_BIKOU).
class TF_km_bikou_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_km_bikou_sub(QWidget *parent = nullptr);
    void SetKmBikouId(const QString &id) { SetId(id); }
};
