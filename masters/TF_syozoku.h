#pragma once
#include "masters/CodeListWindow.h"

// Guard affiliations (T_SYOZOKU); the last row stays.
class TF_syozoku : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_syozoku(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_syozoku;
