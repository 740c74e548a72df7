/*
 * Declares the client category picker, which adds only a named way to open it.
 */
#pragma once
#include "masters/CodeTablePicker.h"

// Picker of T_C_SYOZOKU.
class TF_c_syozoku_list : public CodeTablePicker {
    Q_OBJECT
public:
    explicit TF_c_syozoku_list(QWidget *parent = nullptr);
    void C_SYOZOKU_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
};
