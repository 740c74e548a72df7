#pragma once
#include "InvoiceOutput.h"

#include <QDate>

namespace ds { class ClientDataSet; }

namespace billing {

// The texts of the header block that are composed rather than copied.
QString invoiceNumberText(const QString &seikyuNo);               // "第" + number + "号"
QString issueDateText(const QVariant &hakkoDate, const QDate &today);
QString billingMonthText(int year, int month);                     // "【令和6年3月度】"
QString taxRateText(const QVariant &rate);                         // " 10% 対象"
struct InChargeTexts {
    QString tanto, jigyosyaNo, combined;
};
InChargeTexts inChargeTexts(const QString &seikyuTanto, const QString &jigyosyaNo);

// Writes the header block of an invoice page (the invoice's current row,
// the destination's address through its lookups, the company row) into the
// output's current page, then advances the output's page number. The four
// cells "**TANTO", "**TANTO2", "**S_JIGYOSYA_NO" and "**TAX_RITSU" may be
// missing from the page; any other failure passes on before the page number
// moves.
void SEIKYUSYO_ATENA_PRINT(InvoiceOutput &out, const ds::ClientDataSet &invoice, const ds::ClientDataSet &company,
                           const QDate &today = QDate::currentDate());

}
