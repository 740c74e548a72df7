#pragma once
#include "masters/SmallMasterPicker.h"

#include <QPointer>

// Picker of the own persons in charge (T_TANTO).
class TF_tanto_list : public SmallMasterPicker {
    Q_OBJECT
public:
    explicit TF_tanto_list(QWidget *parent = nullptr);
};

extern QPointer<TF_tanto_list> F_tanto_list;
