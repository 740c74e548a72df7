/*
 * Connects the training and guidance datasets to the main module's database connection and
 * publishes the module as DM_db_kyoiku. Construction needs the main data module, then hands the
 * finished object to kyoiku::setUpRecords. Destruction withdraws the global pointer.
 */
#include "TDM_db_kyoiku.h"

#include "KyoikuRecords.h"

#include "core/TDM_db_m.h"

#include <stdexcept>

TDM_db_kyoiku *DM_db_kyoiku = nullptr;

namespace {

TDM_db_m &mainModule()
{
    if (!DM_db_m) throw std::logic_error("the main data module must exist before the training module");
    return *DM_db_m;
}

}

TDM_db_kyoiku::TDM_db_kyoiku(QObject *parent) : TDM_db_kyoiku(mainModule(), parent) {}

// CDS_KOSYU and CDS_SHIDO use providers owned by dm, and m_dm is only a reference, so dm must
// outlive this object.
TDM_db_kyoiku::TDM_db_kyoiku(TDM_db_m &dm, QObject *parent)
    : QObject(parent), m_dm(dm),
      CDS_KOSYU(QStringLiteral("SELECT * FROM T_KOSYU WHERE KOSYU_ID = :KOSYU_ID"), &dm.DSP_KOSYU),
      CDS_SHIDO(QStringLiteral("SELECT * FROM T_SHIDO WHERE SHIDO_ID = :SHIDO_ID"), &dm.DSP_SHIDO),
      DSP_Q_KOSYU(dm.SQLC_DB),
      DSP_Q_SHIDO(dm.SQLC_DB),
      DSP_KYOIKU_K(dm.SQLC_DB, QStringLiteral("T_KYOIKU_K")),
      DSP_KYOIKU_K_SUB(dm.SQLC_DB, QStringLiteral("T_KYOIKU_K_SUB")),
      DSP_KYOIKU_J(dm.SQLC_DB, QStringLiteral("T_KYOIKU_J")),
      DSP_KYOIKU_J_SUB(dm.SQLC_DB, QStringLiteral("T_KYOIKU_J_SUB")),
      DSP_KYOIKU_J_SYAIN(dm.SQLC_DB, QStringLiteral("T_KYOIKU_J_SYAIN")),
      DSP_SHIDO_K(dm.SQLC_DB, QStringLiteral("T_SHIDO_K")),
      DSP_SHIDO_K_SYAIN(dm.SQLC_DB, QStringLiteral("T_SHIDO_K_SYAIN")),
      DSP_SHIDO_J(dm.SQLC_DB, QStringLiteral("T_SHIDO_J")),
      DSP_SHIDO_J_SYAIN(dm.SQLC_DB, QStringLiteral("T_SHIDO_J_SYAIN")),
      DSP_VIEW(dm.SQLC_DB)
{
    // The first instance takes the global pointer; a later one works but is not reachable through
    // it.
    if (!DM_db_kyoiku) DM_db_kyoiku = this;
    // Comes last, when the providers and datasets reached through this object are all constructed.
    kyoiku::setUpRecords(*this);
}

TDM_db_kyoiku::~TDM_db_kyoiku()
{
    // A second instance going away must not clear the pointer of the first.
    if (DM_db_kyoiku == this) DM_db_kyoiku = nullptr;
}

fb::Connection &TDM_db_kyoiku::connection() const
{
    return m_dm.SQLC_DB;
}

const QStringList &TDM_db_kyoiku::summaryHourColumns()
{
    static const QStringList columns{QStringLiteral("SHINNIN1"), QStringLiteral("SHINNIN2"), QStringLiteral("GENNIN1"),
                                     QStringLiteral("GENNIN2"), QStringLiteral("SUM_SHINNIN"),
                                     QStringLiteral("SUM_GENNIN"), QStringLiteral("SUM_JIKAN")};
    return columns;
}

#include "moc_TDM_db_kyoiku.cpp"
