#include "TDM_db_m.h"

TDM_db_m *DM_db_m = nullptr;

TDM_db_m::TDM_db_m(QObject *parent) : QObject(parent)
{
    if (!DM_db_m) DM_db_m = this;
}

TDM_db_m::~TDM_db_m()
{
    SQLC_ZIP.close();
    SQLC_DB.close();
    if (DM_db_m == this) DM_db_m = nullptr;
}
