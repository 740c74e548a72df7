/*
 * Picker class whose SYOZOKU_LIST_OPEN passes its text straight on to LIST_OPEN.
 */
#pragma once
#include "masters/CodeTablePicker.h"

// Picker of T_SYOZOKU.
class TF_syozoku_list : public CodeTablePicker {
    Q_OBJECT
public:
    explicit TF_syozoku_list(QWidget *parent = nullptr);
    void SYOZOKU_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
};
