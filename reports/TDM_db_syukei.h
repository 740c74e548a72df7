#pragma once
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"

#include <QObject>

namespace fb { class Connection; }

// Aggregation data module (DM_db_syukei): the datasets that list windows
// fill with their own queries and the report writers print.
class TDM_db_syukei : public QObject {
    Q_OBJECT
public:
    // On DM_db_m's business connection (DM_db_m must exist).
    explicit TDM_db_syukei(QObject *parent = nullptr);
    explicit TDM_db_syukei(fb::Connection &db, QObject *parent = nullptr);
    ~TDM_db_syukei() override;

    // Qualification holders: one row per qualification with its guard, type
    // and work category; SYOZOKU_CD and SYOZOKU_NAME of the guard's
    // affiliation by lookup. The list window replaces the command text.
    ds::Provider DSP_SHIKAKUSYA;
    ds::ClientDataSet CDS_SHIKAKUSYA{QStringLiteral("SELECT * FROM T_SHIKAKU"), &DSP_SHIKAKUSYA};
};

extern TDM_db_syukei *DM_db_syukei;
