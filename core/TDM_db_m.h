#pragma once
#include "core/fb/FbConnection.h"

#include <QObject>

// Main data module: the business and postal-code connections and the shared
// services every area saves through.
class TDM_db_m : public QObject {
    Q_OBJECT
public:
    explicit TDM_db_m(QObject *parent = nullptr);
    ~TDM_db_m() override;

    fb::Connection SQLC_DB;   // business database
    fb::Connection SQLC_ZIP;  // postal-code database
};

extern TDM_db_m *DM_db_m;
