#pragma once
#include "masters/SmallMasterPicker.h"

#include <QPointer>

// Picker of the remark phrases of control records (T_K_BIKOU).
class TF_k_bikou_list : public SmallMasterPicker {
    Q_OBJECT
public:
    explicit TF_k_bikou_list(QWidget *parent = nullptr);
};

extern QPointer<TF_k_bikou_list> F_k_bikou_list;
