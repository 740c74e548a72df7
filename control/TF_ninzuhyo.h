#pragma once
#include "RosterWindow.h"

#include <QPointer>

// "人数表": the planned (or placed) heads of the sites' control records by
// day, with the sites' and the days' totals. Opened by the main window's
// A_NINZUHYO (control/Openers.cpp), which creates F_ninzuhyo_sql first.
class TF_ninzuhyo : public RosterWindow {
    Q_OBJECT
public:
    explicit TF_ninzuhyo(QWidget *parent = nullptr);
    ~TF_ninzuhyo() override;
    static TF_ninzuhyo *instance();
};

extern QPointer<QWidget> F_ninzuhyo;
