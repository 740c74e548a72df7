#include "TDM_db_lookup.h"

TDM_db_lookup *DM_db_lookup = nullptr;

TDM_db_lookup::TDM_db_lookup(QObject *parent) : QObject(parent)
{
    if (!DM_db_lookup) DM_db_lookup = this;
}

TDM_db_lookup::~TDM_db_lookup()
{
    if (DM_db_lookup == this) DM_db_lookup = nullptr;
}

// The base schema is the current one; upgrade steps for older databases come
// with the upgrade module.
bool TDM_db_lookup::DB_UPDATE() { return true; }

void TDM_db_lookup::Master_Open() {}

void TDM_db_lookup::Master_Refresh() {}
