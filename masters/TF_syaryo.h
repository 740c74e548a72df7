#pragma once
#include "masters/CodeListWindow.h"

// Vehicles (T_SYARYO) with their affiliation's code and name.
class TF_syaryo : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_syaryo(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_syaryo;
