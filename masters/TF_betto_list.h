/*
 * Declares the picker of T_BETTO, whose BETTO_LIST_OPEN simply forwards to LIST_OPEN.
 */
#pragma once
#include "masters/CodeTablePicker.h"

// Picker of T_BETTO.
class TF_betto_list : public CodeTablePicker {
    Q_OBJECT
public:
    explicit TF_betto_list(QWidget *parent = nullptr);
    void BETTO_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
};
