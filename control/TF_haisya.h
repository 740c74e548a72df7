#pragma once
#include "RosterWindow.h"

#include <QPointer>

// "配車表": the company's vehicles by the days of a period, each day the
// dispatches of the vehicle (site, client, the guards when asked) and their
// times. Opened by the main window's A_HAISYA (control/Openers.cpp), which
// creates F_haisya_sql first.
class TF_haisya : public RosterWindow {
    Q_OBJECT
public:
    explicit TF_haisya(QWidget *parent = nullptr);
    ~TF_haisya() override;
    static TF_haisya *instance();

    // Raised while this window opens the dispatch list on ListDate.
    bool ListOpenFlg = false;
    QDate ListDate;
    void A_HAISYA_ICHIRANExecute();
};

extern QPointer<QWidget> F_haisya;
