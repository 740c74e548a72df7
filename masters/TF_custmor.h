#pragma once
#include "ui/KanaSearchListWindow.h"

// "契約先": the client list with its search conditions (TF_custmor_sql),
// the client list report and the address labels of the clients listed.
class TF_custmor : public KanaSearchListWindow {
    Q_OBJECT
public:
    explicit TF_custmor(QWidget *parent = nullptr);
};

extern QPointer<QWidget> F_custmor;
