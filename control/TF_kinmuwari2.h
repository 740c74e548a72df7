#pragma once
#include "RosterWindow.h"

#include <QPointer>

// "隊員別勤務割表": one block per guard with the sites of each day, the
// times and the day-off marks. Opened by the main window's A_KINMUWARI2
// (control/Openers.cpp), which creates F_kinmuwari2_sql first.
class TF_kinmuwari2 : public RosterWindow {
    Q_OBJECT
public:
    explicit TF_kinmuwari2(QWidget *parent = nullptr);
    ~TF_kinmuwari2() override;
    static TF_kinmuwari2 *instance();
};

extern QPointer<QWidget> F_kinmuwari2;
