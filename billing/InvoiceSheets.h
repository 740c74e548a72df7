#pragma once
#include "InvoiceOutput.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class TDM_db_seikyu;
namespace ds { class ClientDataSet; }

// The invoice sheets, written once over an InvoiceOutput: the summary
// (SEIKYU_FORMAT, nine layouts) and the detail statement
// (SEIKYU_MEISAI_FORMAT, seven layouts). Both read the open invoice of the
// billing module with its headings and lines, and the company row; each page
// starts with the header block. A cell the layout sheet lacks ends the sheet
// with xls::XlsError, except where a writer says otherwise.
namespace billing {

// The layout values in the order the print settings offer them.
const QStringList &summaryLayouts();
const QStringList &detailLayouts();

// The summary sheet: pages "合計", "合計2", ... of the layout sheet named by
// SEIKYU_FORMAT. Leaves the headings at their end.
void SEIKYUSYO_GOKEI_PRINT(InvoiceOutput &out, TDM_db_seikyu &seikyu, const ds::ClientDataSet &company);
// The detail statement: pages "明細", "明細2", ... of the sheet "明細　" +
// SEIKYU_MEISAI_FORMAT, after whatever the output holds.
void SEIKYUSYO_MEISAI_PRINT(InvoiceOutput &out, TDM_db_seikyu &seikyu, const ds::ClientDataSet &company);

// One unit-price line of a site in the summary: man-day lines of the same
// kinds and price, or extra-item lines of the same item and price, summed.
// Numbers are four-decimal fixed point.
struct PriceGroup {
    int groupNo = 0;
    QString kyujitsuKubun, workKubun, calKubun, tyushiFlg;
    QString bettoId, bettoName;
    qint64 su = 0, tanka = 0, kingaku = 0;
    QString tani;   // "人", "時間", or empty for extra items
};
// The groups of the current heading's lines (the filtered man-day and
// extra-item sets); outOfHoursApart: P_OPTION2 is "1".
QList<PriceGroup> priceGroups(ds::ClientDataSet &manDays, ds::ClientDataSet &items, bool outOfHoursApart);

// The item text of a man-day line from the flags of P_OPTION5 and P_OPTION6
// (a flag counts when its character is "1").
QString manDayItemText(const QString &option5, const QString &option6, const QString &siteName,
                       const QString &siteWork, const QString &kyujitsuKubun, const QString &workKubun,
                       const QString &tyushiFlg);
// The remarks of a man-day line from the flags of P_OPTION7.
QString manDayRemarks(const QString &option7, const QString &kyujitsuKubun, const QString &workKubun,
                      const QString &tyushiFlg, const QString &bikou);
// "8:30": hour without, minutes with a leading zero.
QString timeText(const QTime &t);

}
