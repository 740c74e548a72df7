#pragma once
#include "ui/ListWindow.h"

#include <QPointer>

// "教育内容": every course (DM_db_m->CDS_Q_KOSYU) in one grid; new, edit and
// delete through TF_kosyu_sub, the code-width change of T_KOSYU.
class TF_kosyu : public ListWindow {
    Q_OBJECT
public:
    explicit TF_kosyu(QWidget *parent = nullptr);
};

// "指導内容": every guidance content (DM_db_m->CDS_Q_SHIDO) in a fixed and a
// scrolling grid; new, edit and delete through TF_shido_sub (never refused).
class TF_shido : public ListWindow {
    Q_OBJECT
public:
    explicit TF_shido(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_kosyu;
extern QPointer<QWidget> F_shido;
