/*
 * Builds the payroll data module on the main module's connection and publishes it as DM_db_kyuyo.
 * Each stored table gets its own provider, while DSP_VIEW names no table and serves the lists and
 * scratch queries. The set-up functions run in the constructor body, when all the datasets already
 * exist.
 */
#include "TDM_db_kyuyo.h"

#include "KyuyoFields.h"

#include "core/TDM_db_m.h"

#include <stdexcept>

TDM_db_kyuyo *DM_db_kyuyo = nullptr;

void setUpStatement(TDM_db_kyuyo &dm);
void setUpAdvances(TDM_db_kyuyo &dm);
void setUpPrintAndCsv(TDM_db_kyuyo &dm);

namespace {

TDM_db_m &mainModule()
{
    // Thrown before any member is built, since the delegating constructor needs the reference
    // first.
    if (!DM_db_m) throw std::logic_error("the main data module must exist before the payroll module");
    return *DM_db_m;
}

}

TDM_db_kyuyo::TDM_db_kyuyo(QObject *parent) : TDM_db_kyuyo(mainModule(), parent) {}

TDM_db_kyuyo::TDM_db_kyuyo(TDM_db_m &dm, QObject *parent)
    : QObject(parent), m_dm(dm),
      DSP_KYUYO(dm.SQLC_DB, QStringLiteral("T_KYUYO")),
      DSP_KYUYO_MEISAI(dm.SQLC_DB, QStringLiteral("T_KYUYO_MEISAI")),
      DSP_TEATE_MEISAI(dm.SQLC_DB, QStringLiteral("T_KYUYO_TEATE2")),
      DSP_K_TEATE_HI(dm.SQLC_DB, QStringLiteral("T_KYUYO_TEATE_HI")),
      DSP_TSUKI_TEATE(dm.SQLC_DB, QStringLiteral("T_KYUYO_TEATE")),
      DSP_KYUYO_KOJO(dm.SQLC_DB, QStringLiteral("T_KYUYO_KOJO")),
      DSP_KYUYO_KARIBARAI(dm.SQLC_DB, QStringLiteral("T_KYUYO_KARIBARAI")),
      DSP_VIEW(dm.SQLC_DB),
      DSP_KYUYO_CSV_LIST(dm.SQLC_DB, QStringLiteral("T_KYUYO_CSV_LIST")),
      DSP_KARIBARAI(dm.SQLC_DB, QStringLiteral("T_KARIBARAI"))
{
    // Only the first instance becomes the global one; a later instance leaves it alone, and the
    // destructor clears it only for its owner.
    if (!DM_db_kyuyo) DM_db_kyuyo = this;
    setUpStatement(*this);
    setUpAdvances(*this);
    setUpPrintAndCsv(*this);
    DSP_KYUYO.beforeUpdateRecord = [this](const ds::UpdateRow &row, ds::UpdateKind kind) {
        DSP_KYUYOBeforeUpdateRecord(row, kind);
    };
}

TDM_db_kyuyo::~TDM_db_kyuyo()
{
    if (DM_db_kyuyo == this) DM_db_kyuyo = nullptr;
}

fb::Connection &TDM_db_kyuyo::connection() const
{
    return m_dm.SQLC_DB;
}

#include "moc_TDM_db_kyuyo.cpp"
