// The complaint and contact-history prints of the clients area.
#include "ReportCells.h"
#include "TF_ap_m.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "ui/TF_preview_vb.h"

using namespace Qt::StringLiterals;

namespace {

using namespace ReportCells;

// Reads one column of the company table as text, or gives an empty text while the data module is
// missing or the table is closed.
QString company(const char *field)
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive()) return {};
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(QString::fromLatin1(field)).asString();
}

}

void TF_ap_m::A_KUJYOExecute()
{
    // The heading cell takes the company's own word for a site, which siteWord supplies.
    RunListReport({
        .list = &DM_db_m->CDS_Q_KUJYO,
        .pageCells = [](XlsReport &rep) { rep.cell(u"**GENBA_NAME"_s, 0, 0).setValue(DM_db_m->siteWord()); },
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            date(rep, "**U_DATE", d, "U_DATE", at);
            text(rep, "**CUST", d, "CUST_NAME", at);
            text(rep, "**GENBA", d, "GENBA_NAME", at);
            text(rep, "**SHINKOKUSYA", d, "SHINKOKUSYA_NAME", at);
            // The list writes the content through joined, while the single form in
            // A_KUJYOSYORIBOExecute writes the same field through text.
            joined(rep, "**NAIYO", d, "NAIYO", at);
            text(rep, "**TANTO", d, "K_SYAIN", at);
        },
    });
}

// Fills one form from the record CDS_KUJYO stands on. There is no loop and no page break, so the
// cells are written at offset 0.
void TF_ap_m::A_KUJYOSYORIBOExecute()
{
    A_PRE_SYORIExecute();
    GuardPages([this] {
        XlsReport &rep = F_preview_vb->XlsReport1;
        rep.page().add(F_preview_vb->PrintName(), QStringLiteral("1"));
        SetLineNo(0);
        const ds::ClientDataSet &d = DM_db_m->CDS_KUJYO;
        date(rep, "**U_DATE", d, "U_DATE", 0);
        const ds::Field &time = d.fieldByName(u"U_TIME"_s);
        // Only the time of day goes into the cell: a value of 2024/04/01 14:30 writes 14:30. A
        // null time leaves the cell untouched.
        if (!time.isNull()) rep.cell(u"**U_TIME"_s, 0, 0).setValue(time.asDateTime().time());
        text(rep, "**CUST_NAME", d, "CUST_NAME", 0);
        text(rep, "**GENBA_NAME", d, "GENBA_NAME", 0);
        text(rep, "**SHINKOKUSYA_NAME", d, "SHINKOKUSYA_NAME", 0);
        text(rep, "**TEL", d, "TEL", 0);
        text(rep, "**NAIYO", d, "NAIYO", 0);
        text(rep, "**GENIN", d, "GENIN", 0);
        text(rep, "**BENMEI", d, "BENMEI", 0);
        text(rep, "**KAIZEN", d, "KAIZEN", 0);
        text(rep, "**K_SYAIN", d, "K_SYAIN", 0);
        rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(company("KAISYA_NAME"));
        // The page is ended before the closing step, and both stand inside the guarded body.
        rep.page().end();
        A_AFTER_SYORIExecute();
    });
}

void TF_ap_m::A_TAIO_RIREKIExecute()
{
    RunListReport({
        .list = &DM_db_m->CDS_Q_TAIO_RIREKI,
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            date(rep, "**RIREKI_DATE", d, "RIREKI_DATE", at);
            text(rep, "**CUST_NAME", d, "CUST_NAME", at);
            text(rep, "**R_KUBUN_NAME", d, "R_KUBUN_NAME", at);
            joined(rep, "**NAIYO", d, "NAIYO", at);
            const ds::Field &amount = d.fieldByName(u"KINGAKU"_s);
            // A null amount leaves the cell untouched, while an amount of 0 is written as a
            // number.
            if (!amount.isNull()) rep.cell(u"**KINGAKU"_s, 0, at).setValue(amount.asFloat());
            text(rep, "**BIKOU", d, "BIKOU", at);
        },
    });
}
