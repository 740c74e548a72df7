#pragma once
#include "masters/CodeListWindow.h"

// Work categories (T_G_SYOZOKU); the last row stays.
class TF_g_syozoku : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_g_syozoku(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_g_syozoku;
