#pragma once
#include "ui/KanaSearchListWindow.h"

// "請求先": the billing-destination list, the twin of the client list, with
// its search conditions (TF_basyo_sql), list report and address labels.
class TF_basyo : public KanaSearchListWindow {
    Q_OBJECT
public:
    explicit TF_basyo(QWidget *parent = nullptr);

protected:
    // Refused while a billing-destination dialog is open (TF_basyo_sub::mayOpen).
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    // BASYO_DELETE: the row and its log row.
    bool DeleteRow(const QString &key) override;
};

extern QPointer<QWidget> F_basyo;
