// The list reports of the guard register: the guard list and address book,
// the qualification holders.
#include "TF_ap_m.h"
#include "ReportCells.h"
#include "TDM_db_syukei.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"

using namespace ReportCells;

// Hands RunListReport the guard list and a function that writes the cells of one record. The
// function reads the record it is given and places its cells at the offset it is given, so it
// keeps no state between lines.
void TF_ap_m::A_SYAINExecute()
{
    RunListReport({
        .list = &DM_db_m->CDS_Q_SYAIN,
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            // Passed to whole by address for the AGE cell, so it has to live until that call
            // returns. The other calls of whole here leave this argument out.
            const int noAge = 0;
            text(rep, "**NO", d, "SYAIN_CD", at);
            text(rep, "**SYOZOKU", d, "SYOZOKU_NAME", at);
            text(rep, "**SYAIN", d, "SYAIN_NAME", at);
            text(rep, "**SEX", d, "SEX", at);
            whole(rep, "**AGE", d, "AGE", at, &noAge);
            text(rep, "**BLOOD", d, "BLOOD", at);
            text(rep, "**KINZOKU", d, "KINZOKU", at);
            text(rep, "**KIHON_HOU", d, "KIHON_HOU", at);
            text(rep, "**TEL1", d, "TEL1", at);
            text(rep, "**TEL2", d, "TEL2", at);
            date(rep, "**SHINDAN_DATE", d, "SHINDAN_DATE", at);
            whole(rep, "**KETSUATSU_MAX", d, "KETSUATSU_MAX", at);
            whole(rep, "**KETSUATSU_MIN", d, "KETSUATSU_MIN", at);
            text(rep, "**DOCTOR_SYOKEN", d, "DOCTOR_SYOKEN", at);
        },
    });
}

// Prints from the same dataset as A_SYAINExecute, with other columns, so both lists show the
// guards that CDS_Q_SYAIN holds.
void TF_ap_m::A_SYAIN_ADDRESSExecute()
{
    RunListReport({
        .list = &DM_db_m->CDS_Q_SYAIN,
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            text(rep, "**NO", d, "SYAIN_CD", at);
            text(rep, "**SYAIN", d, "SYAIN_NAME", at);
            text(rep, "**SYOZOKU", d, "SYOZOKU_NAME", at);
            datePart(rep, "**NYUSYA", d, "NYUSYA", at);
            datePart(rep, "**TAISYA", d, "TAISYA", at);
            text(rep, "**YUBIN", d, "YUBIN", at);
            // The five address parts are joined without a separator: an empty part leaves no gap,
            // and a space between parts has to be in the data itself.
            rep.cell(QStringLiteral("**ADDRESS"), 0, at)
                .setValue(textOf(d, "ADDRESS1") + textOf(d, "ADDRESS2") + textOf(d, "ADDRESS3") + textOf(d, "ADDRESS4")
                          + textOf(d, "ADDRESS5"));
            text(rep, "**TEL1", d, "TEL1", at);
            text(rep, "**TEL2", d, "TEL2", at);
        },
    });
}

// Unlike the two guard lists, this one reads its records from DM_db_syukei.
void TF_ap_m::A_SHIKAKUSYAExecute()
{
    RunListReport({
        .list = &DM_db_syukei->CDS_SHIKAKUSYA,
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            text(rep, "**NO", d, "SYAIN_CD", at);
            text(rep, "**SYAIN", d, "SYAIN_NAME", at);
            text(rep, "**SYOZOKU", d, "SYOZOKU_NAME", at);
            text(rep, "**KOYO_KUBUN", d, "KOYO_KUBUN", at);
            text(rep, "**SYUBETSU", d, "SYUBETSU", at);
            text(rep, "**IINKAI", d, "IINKAI", at);
            // The date as text, its time of day only when there is one.
            const ds::Field &issued = d.fieldByName(QStringLiteral("KOFU_DATE"));
            // Stays empty for a null date, and the cell is then written with an empty text.
            QString day;
            if (!issued.isNull()) {
                const QDateTime t = issued.asDateTime();
                day = t.date().toString(QStringLiteral("yyyy/MM/dd"));
                // Midnight counts as no time of day: 2024/04/01 00:00 prints "2024/04/01", while
                // 09:30 on that day prints "2024/04/01 09:30:00".
                if (t.time() != QTime(0, 0)) day += QLatin1Char(' ') + t.time().toString(QStringLiteral("HH:mm:ss"));
            }
            rep.cell(QStringLiteral("**KOFU_DATE"), 0, at).setValue(day);
            text(rep, "**KOFU_NO", d, "KOFU_NO", at);
            // The cell name differs from the field here: **G_KUBUN takes the value of
            // G_SYOZOKU_NAME.
            text(rep, "**G_KUBUN", d, "G_SYOZOKU_NAME", at);
        },
    });
}
