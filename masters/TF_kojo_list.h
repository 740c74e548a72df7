/*
 * Declares the deduction picker, which opens its list for a text through LIST_OPEN.
 */
#pragma once
#include "masters/CodeTablePicker.h"

// Picker of T_KOJO.
class TF_kojo_list : public CodeTablePicker {
    Q_OBJECT
public:
    explicit TF_kojo_list(QWidget *parent = nullptr);
    void KOJO_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
};
