#pragma once
#include "masters/CodeListWindow.h"

// Deduction types (T_KOJO).
class TF_kojo : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_kojo(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_kojo;
