/*
 * Composes the header texts of an invoice page and writes them into named cells of an
 * InvoiceOutput. The text functions work on plain values; SEIKYUSYO_ATENA_PRINT reads the invoice
 * and company rows, passes their fields through those functions and writes the results. Cells that
 * a page may lack go through writeGuarded, while a failure in the others reaches the caller. The
 * page number is advanced last.
 */
#include "SeikyuHeader.h"

#include "core/dataset/ClientDataSet.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "platform/xlsreport/XlsModel.h"
#include "platform/xlsreport/XlsNumberFormat.h"

namespace billing {

namespace {

QString text(const ds::ClientDataSet &d, const char *field)
{
    return d.fieldByName(QString::fromLatin1(field)).asString();
}

QString joinedAddress(const ds::ClientDataSet &d)
{
    QString s;
    // The parts are joined without a separator, so an empty one leaves no gap.
    for (const char *f : {"ADDRESS1", "ADDRESS2", "ADDRESS3", "ADDRESS4", "ADDRESS5"}) s += text(d, f);
    return s;
}

// A cell the page may lack: its failure is dropped.
void writeGuarded(InvoiceOutput &out, const QString &name, const QVariant &value)
{
    // Only xls::XlsError is dropped; other exceptions still reach the caller.
    try {
        out.WriteCell(name, 0, value);
    } catch (const xls::XlsError &) {
    }
}

}

QString invoiceNumberText(const QString &seikyuNo) { return QStringLiteral("第") + seikyuNo + QStringLiteral("号"); }

QString issueDateText(const QVariant &hakkoDate, const QDate &today)
{
    const QDate d = xls::dateOf(hakkoDate);
    if (d.isValid()) return xls::eraDateText(d);
    // Without an issue date, today supplies just the era name, and the year, month and day stay
    // blank.
    return xls::eraOf(today).name + QStringLiteral("　年　月　日");
}

QString billingMonthText(int year, int month)
{
    // A month outside 1 to 12 makes the date invalid and gives an empty text. Taking the last day
    // matters when an era changes within a month: January 1989 began in Showa but counts as
    // Heisei.
    const QDate first(year, month, 1);
    if (!first.isValid()) return QString();
    // The era of the month is the one in force on its last day.
    const xls::EraDateTexts t = xls::eraDateTexts(first.addDays(first.daysInMonth() - 1));
    return QStringLiteral("【") + t.nengo + t.year + QStringLiteral("年") + t.month + QStringLiteral("月度】");
}

QString taxRateText(const QVariant &rate)
{
    // The 'g' format drops trailing zeros: 10.0 gives "10" and 8.5 stays "8.5". A null rate leaves
    // the digits out but keeps the percent sign.
    const QString digits = rate.isNull() || !rate.isValid() ? QString() : QString::number(rate.toDouble(), 'g', 15);
    return QStringLiteral(" ") + digits + QStringLiteral("% 対象");
}

InChargeTexts inChargeTexts(const QString &seikyuTanto, const QString &jigyosyaNo)
{
    InChargeTexts t;
    if (!seikyuTanto.isEmpty()) t.tanto = QStringLiteral("担当: ") + seikyuTanto;
    if (!jigyosyaNo.isEmpty()) t.jigyosyaNo = QStringLiteral("登録番号：") + jigyosyaNo;
    // With both texts the registration number comes first; with one, that text stands alone
    // without the spacing; with none, the result is empty.
    if (!t.tanto.isEmpty() && !t.jigyosyaNo.isEmpty()) t.combined = t.jigyosyaNo + QStringLiteral("　　") + t.tanto;
    else t.combined = t.jigyosyaNo.isEmpty() ? t.tanto : t.jigyosyaNo;
    return t;
}

void SEIKYUSYO_ATENA_PRINT(InvoiceOutput &out, const ds::ClientDataSet &invoice, const ds::ClientDataSet &company,
                           const QDate &today)
{
    auto write = [&out](const char *cell, const QVariant &value) { out.WriteCell(QString::fromLatin1(cell), 0, value); };

    // Unless the option is "1", the two address cells are not written at all.
    if (text(invoice, "P_OPTION8") == QLatin1String("1")) {
        write("**S_YUBIN", QStringLiteral("〒") + text(invoice, "YUBIN"));
        write("**S_ADDRESS", joinedAddress(invoice));
    }
    write("**SEIKYU_NO", invoiceNumberText(text(invoice, "SEIKYU_NO")));
    write("**HAKKO_DATE", issueDateText(invoice.fieldByName(QStringLiteral("HAKKO_DATE")).value(), today));
    write("**S_YM", billingMonthText(int(invoice.fieldByName(QStringLiteral("SEIKYU_Y")).asInteger()),
                                     int(invoice.fieldByName(QStringLiteral("SEIKYU_M")).asInteger())));
    write("**KAISYA", text(company, "KAISYA_NAME"));
    write("**SEIKYUSAKI", text(invoice, "SEIKYUSAKI"));
    write("**YUBIN", QStringLiteral("〒") + text(company, "YUBIN"));
    write("**ADDRESS", joinedAddress(company));
    write("**TEL", QStringLiteral("TEL: ") + text(company, "TEL") + QStringLiteral("　FAX: ") + text(company, "FAX"));

    const InChargeTexts t = inChargeTexts(text(invoice, "SEIKYU_TANTO"), text(company, "S_JIGYOSYA_NO"));
    writeGuarded(out, QStringLiteral("**TANTO"), t.tanto);
    writeGuarded(out, QStringLiteral("**TANTO2"), t.combined);
    writeGuarded(out, QStringLiteral("**S_JIGYOSYA_NO"), t.jigyosyaNo);
    if (text(invoice, "P_OPTION9") == QLatin1String("1"))
        writeGuarded(out, QStringLiteral("**TAX_RITSU"), taxRateText(invoice.fieldByName(QStringLiteral("TAX_RITSU")).value()));

    // Read once, so that the printed number and the advance agree: a page written as 1 leaves the
    // output at 2.
    const int pageNo = out.PageNo();
    out.WritePageNo(pageNo);
    // The reissue mark depends on the flag being non-null, whatever value it holds.
    if (!invoice.fieldByName(QStringLiteral("SAIHAKKO_FLG")).isNull()) write("**SAIHAKKO_FLG", QStringLiteral("再発行"));
    out.SetPageNo(pageNo + 1);
}

}
