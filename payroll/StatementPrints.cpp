/*
 * Keeps the single registered statement print and supplies the address-label source for the print
 * rows. The print lives in a function-local static, so it can be registered at any point during
 * start-up.
 */
#include "StatementPrints.h"

#include "TDM_db_kyuyo.h"

#include "ui/AddressLabels.h"

using namespace Qt::StringLiterals;

namespace payroll {

namespace {
StatementPrint &registeredStatementPrint()
{
    static StatementPrint print;
    return print;
}
}

void setStatementPrint(StatementPrint print) { registeredStatementPrint() = std::move(print); }
const StatementPrint &statementPrint() { return registeredStatementPrint(); }

void registerLabelSource()
{
    AddressLabels::registerSource(u"給与一覧"_s, [] {
        AddressLabels::Source s;
        // Checked whenever the source is asked for, because registration may precede the module.
        if (!DM_db_kyuyo) return s;
        s.data = &DM_db_kyuyo->CDS_KYUYO_PRINT;
        s.nameLine = [](const ds::ClientDataSet &d) {
            return d.fieldByName(u"SYAIN_NAME"_s).asString() + u"　様"_s;
        };
        return s;
    });
}

}
