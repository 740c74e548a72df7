// Saves of the company editor: the company row with its pattern masters, and
// the two bulk copies of company values.
#include "TDM_db_m.h"

#include "core/TDM_db_lookup.h"
#include "core/fb/FbQuery.h"

#include <cmath>

namespace {

// Takes pointers to members, so a caller can name the copies before it is known whether
// DM_db_lookup exists. The try stands inside the loop: a copy that fails to refresh does not keep
// the later ones from theirs.
void refreshCopies(std::initializer_list<LookupCopy TDM_db_lookup::*> copies)
{
    if (!DM_db_lookup) return;
    for (LookupCopy TDM_db_lookup::*copy : copies) {
        ds::ClientDataSet &c = DM_db_lookup->*copy;
        if (!c.isActive()) continue;
        try {
            c.refresh();
        } catch (const fb::FbError &) {
            // Committed already; the copy catches up at its next refresh.
        } catch (const ds::DataSetError &) {
        }
    }
}

// Runs one statement in a transaction of its own; false after a rollback.
bool runAlone(fb::Connection &db, const QString &sql, const QVariantMap &params)
{
    // The commit or rollback below would also settle a transaction somebody else had begun, so
    // nothing is run inside one and the caller gets false.
    if (db.inTransaction()) return false;
    try {
        db.startTransaction();
        fb::Query q(db, sql);
        for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
        q.close();
        db.commit();
        return true;
    } catch (const fb::FbError &) {
        // startTransaction may itself have thrown, and then there is nothing to roll back.
        if (db.inTransaction()) db.rollback();
        return false;
    }
}

// An invalid value stands for "no current row". A first row still being inserted can leave the
// dataset empty, hence the test of the state.
QVariant companyValue(const ds::ClientDataSet &company, const char *field)
{
    if (!company.isActive() || (company.isEmpty() && company.state() != ds::DataSetState::Insert))
        return {};
    return company.fieldByName(QString::fromLatin1(field)).value();
}

// Null counts as 0; 7.66667 becomes 76666.7, then 76667, then 7.6667.
double fourDecimals(const QVariant &v)
{
    if (v.isNull()) return 0.0;
    return std::round(v.toDouble() * 10000.0) / 10000.0;
}

}

bool TDM_db_m::KAISYA_COMMIT()
{
    if (!COMMIT_ALL({&CDS_KAISYA, &CDS_S_PATTERN_M, &CDS_K_PATTERN_M})) return false;
    // Reached only after a successful save, so a refused one leaves the copies as they were.
    refreshCopies({&TDM_db_lookup::CDS_T_KAISYA, &TDM_db_lookup::CDS_T_S_PATTERN_M,
                   &TDM_db_lookup::CDS_T_K_PATTERN_M});
    return true;
}

bool TDM_db_m::SEIKYU_BIKOU_UPDATE()
{
    const QVariant remark = companyValue(CDS_KAISYA, "SEIKYU_BIKOU");
    // There is no WHERE: every row of T_BASYO loses the remark it had.
    if (!runAlone(SQLC_DB, QStringLiteral("UPDATE T_BASYO SET SEIKYU_BIKOU = :SEIKYU_BIKOU"),
                  {{QStringLiteral("SEIKYU_BIKOU"), remark.isNull() ? QString() : remark.toString()}}))
        return false;
    refreshCopies({&TDM_db_lookup::CDS_T_BASYO});
    return true;
}

bool TDM_db_m::SYOTEI_JIKAN_UPDATE()
{
    // Any value in the company's flag counts as set; a null one is written as null, which clears
    // the flag in the rows updated.
    const bool variable = !companyValue(CDS_KAISYA, "HENKEI_JIKAN_FLG").isNull();
    if (!runAlone(SQLC_DB,
                  QStringLiteral("UPDATE T_SYAIN SET SYOTEI_JIKAN_HI = :SYOTEI_JIKAN_HI, "
                                 "SYOTEI_JIKAN_TSUKI = :SYOTEI_JIKAN_TSUKI, HENKEI_JIKAN_FLG = :HENKEI_JIKAN_FLG "
                                 "WHERE TAISYA IS NULL"),
                  {{QStringLiteral("SYOTEI_JIKAN_HI"), fourDecimals(companyValue(CDS_KAISYA, "SYOTEI_JIKAN_HI"))},
                   {QStringLiteral("SYOTEI_JIKAN_TSUKI"),
                    fourDecimals(companyValue(CDS_KAISYA, "SYOTEI_JIKAN_TSUKI"))},
                   {QStringLiteral("HENKEI_JIKAN_FLG"), variable ? QVariant(QStringLiteral("○")) : QVariant()}}))
        return false;
    refreshCopies({&TDM_db_lookup::CDS_T_SYAIN});
    return true;
}
