#pragma once
#include "RosterWindow.h"

#include <QPointer>

// "勤務割表": the sites with placements in a period, grouped by client, with
// the guards of each day and their times. Opened by the main window's
// A_KINMUWARI (control/Openers.cpp), which creates F_kinmuwari_sql first.
class TF_kinmuwari : public RosterWindow {
    Q_OBJECT
public:
    explicit TF_kinmuwari(QWidget *parent = nullptr);
    ~TF_kinmuwari() override;
    static TF_kinmuwari *instance();
};

extern QPointer<QWidget> F_kinmuwari;
