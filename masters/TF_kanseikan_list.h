/*
 * Declares the controller picker and a guarded global pointer that turns null when the window is
 * destroyed.
 */
#pragma once
#include "masters/SmallMasterPicker.h"

#include <QPointer>

// Picker of the controllers (T_KANSEIKAN).
class TF_kanseikan_list : public SmallMasterPicker {
    Q_OBJECT
public:
    explicit TF_kanseikan_list(QWidget *parent = nullptr);
};

extern QPointer<TF_kanseikan_list> F_kanseikan_list;
