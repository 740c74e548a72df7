#pragma once
#include "masters/CodeListWindow.h"

// Allowance types (T_TEATE); tax-free and premium-free words in red.
class TF_teate : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_teate(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_teate;
