// The list reports of the guards' standing allowances and deductions.
#include "TF_ap_m.h"
#include "ReportCells.h"
#include "TDM_db_syukei.h"

#include "core/dataset/ClientDataSet.h"

using namespace ReportCells;

namespace {

// Writes the cells that both standing lists have in common. The row offset is passed on unchanged,
// so the caller decides which line is filled.
void standingGuardCells(XlsReport &rep, const ds::ClientDataSet &d, int at)
{
    text(rep, "**NO", d, "SYAIN_CD", at);
    text(rep, "**SYAIN", d, "SYAIN_NAME", at);
    text(rep, "**SYOZOKU", d, "SYOZOKU_NAME", at);
    text(rep, "**KOYO_KUBUN", d, "KOYO_KUBUN", at);
}

}

void TF_ap_m::A_T_ICHIRANExecute()
{
    // The list is handed over as an address inside DM_db_syukei, so that module has to exist
    // before the action runs. The callback only copies the row's fields into cells.
    RunListReport({
        .list = &DM_db_syukei->CDS_SYAIN_TEATE,
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            standingGuardCells(rep, d, at);
            text(rep, "**TEATE", d, "TEATE_NAME", at);
            text(rep, "**KUBUN", d, "KIKAN_KUBUN", at);
            number(rep, "**KIN", d, "KIN", at);
        },
    });
}

void TF_ap_m::A_K_ICHIRANExecute()
{
    // Same pattern as the allowance list, but without a KUBUN cell: a deduction row gives its name
    // and its amount only.
    RunListReport({
        .list = &DM_db_syukei->CDS_SYAIN_KOJO,
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            standingGuardCells(rep, d, at);
            text(rep, "**KOJO", d, "KOJO_NAME", at);
            number(rep, "**KIN", d, "KIN", at);
        },
    });
}
