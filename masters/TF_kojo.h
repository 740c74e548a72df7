#pragma once
#include "masters/CodeListWindow.h"

// Deduction types (T_KOJO).
// A column over SYOTOKU_KOJO (a saved layout may add one) shows a check
// mark for a set value.
class TF_kojo : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_kojo(QWidget *parent = nullptr);

    // The check mark in a cell: two strokes two pixels wide in navy, 10 by 7
    // pixels, centred across the cell and 5 to 12 pixels below its top.
    static void drawCheckMark(QPainter *p, const QRect &rect);
};

extern QPointer<QWidget> F_kojo;
