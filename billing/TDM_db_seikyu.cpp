/*
 * Sets up the billing data module on the main module's connection and takes it down again. The
 * constructor creates the providers, lets four record units prepare the datasets, and last routes
 * the invoice provider's update event to the log handler. newId draws keys from stored procedures
 * on that connection.
 */
#include "TDM_db_seikyu.h"

#include "ExpectedPayments.h"
#include "NyukinRecords.h"
#include "SalesLedger.h"
#include "SeikyuRecords.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <stdexcept>

TDM_db_seikyu *DM_db_seikyu = nullptr;

namespace {

TDM_db_m &mainModule()
{
    // The module keeps a reference, so the main module must exist first and outlive it.
    if (!DM_db_m) throw std::logic_error("the main data module must exist before the billing module");
    return *DM_db_m;
}

}

TDM_db_seikyu::TDM_db_seikyu(QObject *parent) : TDM_db_seikyu(mainModule(), parent) {}

TDM_db_seikyu::TDM_db_seikyu(TDM_db_m &dm, QObject *parent)
    : QObject(parent), m_dm(dm),
      DSP_SEIKYU(dm.SQLC_DB, QStringLiteral("T_SEIKYU")),
      DSP_S_MIDASHI(dm.SQLC_DB, QStringLiteral("T_S_MIDASHI")),
      DSP_S_NINKU(dm.SQLC_DB, QStringLiteral("T_S_NINKU")),
      DSP_S_BETTO(dm.SQLC_DB, QStringLiteral("T_S_BETTO")),
      DSP_VIEW(dm.SQLC_DB),
      DSP_NYUKIN(dm.SQLC_DB, QStringLiteral("T_NYUKIN"))
{
    // The first instance becomes the global one. Later instances leave it alone, and the
    // destructor clears it only when it points to itself.
    if (!DM_db_seikyu) DM_db_seikyu = this;
    seikyu::setUpRecords(*this);
    nyukin::setUpRecords(*this);
    ledger::setUpRecords(*this);
    expected::setUpRecords(*this);
    DSP_SEIKYU.beforeUpdateRecord = [this](const ds::UpdateRow &row, ds::UpdateKind kind) {
        DSP_SEIKYUBeforeUpdateRecord(row, kind);
    };
}

TDM_db_seikyu::~TDM_db_seikyu()
{
    if (DM_db_seikyu == this) DM_db_seikyu = nullptr;
}

fb::Connection &TDM_db_seikyu::connection() const
{
    return m_dm.SQLC_DB;
}

qint64 TDM_db_seikyu::newId(const QString &procedure)
{
    fb::Query q(connection(), QStringLiteral("EXECUTE PROCEDURE ") + procedure);
    q.exec();
    if (!q.next() || q.value(0).isNull())
        throw fb::FbError(QStringLiteral("%1 が値を返しませんでした。").arg(procedure));
    return q.value(0).toLongLong();
}

#include "moc_TDM_db_seikyu.cpp"
