/*
 * List window on CodeListWindow that adds nothing beyond its constructor.
 */
#pragma once
#include "masters/CodeListWindow.h"

// Qualification types (T_SYUBETSU).
class TF_syubetsu : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_syubetsu(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_syubetsu;
