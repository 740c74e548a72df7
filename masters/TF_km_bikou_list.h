#pragma once
#include "masters/SmallMasterPicker.h"

#include <QPointer>

// Picker of the remark phrases of placement rows (T_KM_BIKOU).
class TF_km_bikou_list : public SmallMasterPicker {
    Q_OBJECT
public:
    explicit TF_km_bikou_list(QWidget *parent = nullptr);
};

extern QPointer<TF_km_bikou_list> F_km_bikou_list;
