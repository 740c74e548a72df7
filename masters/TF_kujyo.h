#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

// "苦情処理簿": the complaints of all clients chosen by the conditions of
// TF_kujyo_sql, with their client and site, oldest first and the latest
// current. Complaints are added and edited through the complaint dialog and
// deleted through KUJYO_DELETE.
class TF_kujyo : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_kujyo(QWidget *parent = nullptr);

    static QString baseQuery();
    static QString orderBy();

protected:
    bool DeleteRow(const QString &key) override;
};

extern QPointer<QWidget> F_kujyo;
