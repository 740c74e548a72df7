#pragma once
#include "masters/CodeListWindow.h"

// Client categories (T_C_SYOZOKU); the last row stays.
class TF_c_syozoku : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_c_syozoku(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_c_syozoku;
