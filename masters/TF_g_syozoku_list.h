/*
 * Forwards the table's own open call to the LIST_OPEN inherited from the shared picker.
 */
#pragma once
#include "masters/CodeTablePicker.h"

// Picker of T_G_SYOZOKU.
class TF_g_syozoku_list : public CodeTablePicker {
    Q_OBJECT
public:
    explicit TF_g_syozoku_list(QWidget *parent = nullptr);
    void G_SYOZOKU_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
};
