/*
 * Picker class whose SYUBETSU_LIST_OPEN passes its text straight on to LIST_OPEN.
 */
#pragma once
#include "masters/CodeTablePicker.h"

// Picker of T_SYUBETSU.
class TF_syubetsu_list : public CodeTablePicker {
    Q_OBJECT
public:
    explicit TF_syubetsu_list(QWidget *parent = nullptr);
    void SYUBETSU_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
};
