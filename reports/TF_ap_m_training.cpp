// The training status of the attendees of a training record.
#include "TF_ap_m.h"
#include "ReportCells.h"

#include "core/TDM_db_m.h"

using namespace Qt::StringLiterals;

void TF_ap_m::A_KYOIKU_J_JYOKYOExecute()
{
    TDM_db_m &dm = *DM_db_m;
    ds::ClientDataSet &attendees = *KyoikuJSyain;
    // At most one of the two flags is true. With any other print name the batch still loads each
    // guard's data but calls neither print method.
    const bool newHire = PrintName() == u"教育実施状況・新任教育"_s;
    const bool inService = PrintName() == u"教育実施状況・現任教育"_s;
    // The guard dialog's training page expects the lines unfiltered.
    const auto unfilter = [&dm] {
        dm.CDS_SYAIN_KYOIKU.setFilter(nullptr);
        dm.CDS_SYAIN_KYOIKU.setFiltered(false);
    };
    RunBatch({
        .driving = &attendees,
        .buildRecord =
            [this, &dm, &attendees, newHire, inService, unfilter] {
                const QString id = ReportCells::textOf(attendees, "SYAIN_ID");
                // The guard is closed before its parameter changes and reopened afterwards, so the
                // training lines opened next belong to this attendee.
                dm.CDS_SYAIN.close();
                dm.CDS_SYAIN.setParam(u"SYAIN_ID"_s, id);
                dm.CDS_SYAIN.open();
                dm.SYAIN_KYOIKU_OPEN();
                // The destructor clears the filter however the record ends, also when a print
                // method throws, so one attendee's filter is not left behind for the next.
                struct Unfilter {
                    std::function<void()> run;
                    ~Unfilter() { run(); }
                } unfilterAfter{unfilter};
                if (newHire) SHINNIN_KYOIKU_PRINT();
                if (inService) KYOIKU_HOJO_PRINT();
            },
        .closeDatasets =
            [&dm, unfilter] {
                // The filter goes first, then the lines, then the guard they belong to.
                unfilter();
                dm.CDS_SYAIN_KYOIKU.close();
                dm.CDS_SYAIN.close();
            },
        .catchRecordFailure = true,
    });
}
