// The list reports of clients, billing destinations, sites and squads.
#include "TF_ap_m.h"
#include "ReportCells.h"

#include "core/ClientRecords.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace {

using namespace ReportCells;

// The company's own word for a site ("業務").
QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : QString(); }

}

// Prints the client list. Most columns are copied from their fields, but the address and the
// payment day are put together from several fields by the helpers of the clients namespace.
void TF_ap_m::A_CUSTMORExecute()
{
    RunListReport({
        .list = &DM_db_m->CDS_Q_CUSTMOR,
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            text(rep, "**NO", d, "CUST_CD", at);
            text(rep, "**CUST", d, "CUST_NAME", at);
            // The postal code and the five address parts go to listAddress in this fixed order;
            // swapped arguments would still compile, since all six are texts.
            rep.cell(u"**ADDRESS"_s, 0, at)
                .setValue(clients::listAddress(textOf(d, "YUBIN"), textOf(d, "ADDRESS1"), textOf(d, "ADDRESS2"),
                                               textOf(d, "ADDRESS3"), textOf(d, "ADDRESS4"), textOf(d, "ADDRESS5")));
            text(rep, "**TEL", d, "TEL", at);
            text(rep, "**FAX", d, "FAX", at);
            text(rep, "**SHIMEBI", d, "SHIMEBI", at);
            // The payment day is made of two fields, NYUKIN_TSUKI first and NYUKINBI second.
            rep.cell(u"**NYUKINBI"_s, 0, at).setValue(clients::paymentDay(textOf(d, "NYUKIN_TSUKI"), textOf(d, "NYUKINBI")));
            text(rep, "**SYOZOKU", d, "SYOZOKU_NAME", at);
            text(rep, "**DAIHYO", d, "SENPO_NAME", at);
            text(rep, "**TANTO", d, "TANTO", at);
        },
    });
}

// Prints the billing destinations, one record of CDS_Q_BASYO for each call of the function.
void TF_ap_m::A_BASYOExecute()
{
    RunListReport({
        .list = &DM_db_m->CDS_Q_BASYO,
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            text(rep, "**NO", d, "BASYO_CD", at);
            text(rep, "**BASYO", d, "BASYO_NAME", at);
            // The addressee's lines run together.
            joined(rep, "**SEIKYUSAKI", d, "SEIKYUSAKI", at);
            text(rep, "**CUST", d, "CUST_NAME", at);
            text(rep, "**TEL", d, "TEL", at);
            text(rep, "**FAX", d, "FAX", at);
            text(rep, "**SHIMEBI", d, "SHIMEBI", at);
            // Comes from the single field NYUKINBI_CAL, where A_CUSTMORExecute builds the same
            // cell from two fields.
            text(rep, "**NYUKINBI", d, "NYUKINBI_CAL", at);
            text(rep, "**TANTO", d, "TANTO", at);
        },
    });
}

// Prints the site list. The title and a column heading depend on the company's word for a site, so
// they are filled in by pageCells and not fixed in the sheet.
void TF_ap_m::A_GENBAExecute()
{
    RunListReport({
        .list = &DM_db_m->CDS_Q_GENBA,
        .pageCells = [](XlsReport &rep) {
            // Read once for both cells: the word 業務 gives the title "業務一覧表". Without the data
            // module the word is empty and the title is just "一覧表".
            const QString word = siteWord();
            rep.cell(u"**TITLE"_s, 0, 0).setValue(word + QStringLiteral("一覧表"));
            rep.cell(u"**GENBA_NAME"_s, 0, 0).setValue(word);
        },
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            text(rep, "**NO", d, "GENBA_CD", at);
            text(rep, "**GENBA", d, "GENBA_NAME", at);
            text(rep, "**CUST", d, "CUST_NAME", at);
            text(rep, "**ADDRESS", d, "ADDRESS", at);
            // The date cells have shorter names than their fields: **S_DATE takes START_DATE and
            // **E_DATE takes END_DATE.
            date(rep, "**S_DATE", d, "START_DATE", at);
            date(rep, "**E_DATE", d, "END_DATE", at);
            text(rep, "**G_SYOZOKU", d, "G_SYOZOKU_NAME", at);
            text(rep, "**END_FLG", d, "END_FLG", at);
        },
    });
}

// Prints the squad list. Only the site heading is filled in through pageCells; this method writes
// no title cell.
void TF_ap_m::A_TAIExecute()
{
    RunListReport({
        .list = &DM_db_m->CDS_Q_TAI,
        .pageCells = [](XlsReport &rep) { rep.cell(u"**GENBA_NAME"_s, 0, 0).setValue(siteWord()); },
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            text(rep, "**NO", d, "TAI_CD", at);
            text(rep, "**SYOZOKU", d, "SYOZOKU_NAME", at);
            text(rep, "**TAI", d, "TAI_NAME", at);
            text(rep, "**GENBA", d, "GENBA_NAME", at);
            date(rep, "**S_DATE", d, "START_DATE", at);
            date(rep, "**E_DATE", d, "END_DATE", at);
            // Handed to whole by address for the SU cell, so it has to stay alive until the call
            // returns.
            const int none = 0;
            whole(rep, "**SU", d, "SU", at, &none);
            text(rep, "**END_FLG", d, "END_FLG", at);
        },
    });
}
