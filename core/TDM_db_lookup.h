#pragma once
#include <QObject>

// Lookup data module: the schema upgrade and the lookup datasets.
class TDM_db_lookup : public QObject {
    Q_OBJECT
public:
    explicit TDM_db_lookup(QObject *parent = nullptr);
    ~TDM_db_lookup() override;

    // Brings an older database up to the current schema.
    bool DB_UPDATE();
    // Opens the lookup datasets.
    void Master_Open();
    void Master_Refresh();
};

extern TDM_db_lookup *DM_db_lookup;
