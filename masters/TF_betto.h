#pragma once
#include "masters/CodeListWindow.h"

// Equipment and materials billed separately (T_BETTO).
class TF_betto : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_betto(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_betto;
