/*
 * Writes the summary and detail sheets of an invoice through InvoiceOutput, so the same code
 * serves preview and workbook. Both writers walk the headings in CDS_S_MIDASHI with a zero-based
 * line counter: W writes at the current line, single writes at the mark itself, and breakIfFull
 * starts a page once the counter has passed the last line. Man-days and extra items are walked
 * from their first row again for each heading, which relies on those datasets following the
 * current heading.
 */
#include "InvoiceSheets.h"

#include "SeikyuHeader.h"
#include "SeikyuRules.h"
#include "TDM_db_seikyu.h"

#include "core/PatternRules.h"
#include "core/dataset/FixedPoint.h"
#include "core/dataset/ClientDataSet.h"
#include "platform/xlsreport/XlsModel.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }
QString text(const ds::ClientDataSet &d, const char *name) { return F(d, name).asString(); }
QVariant value(const ds::ClientDataSet &d, const char *name) { return F(d, name).value(); }
// Fixed amounts are integers with four decimal places, so 1.5 is 15000; number() turns them back
// for a cell.
qint64 fixed(const ds::ClientDataSet &d, const char *name) { return seikyu::fixed(value(d, name)); }
double number(qint64 x4) { return patterns::fromFixed4(x4); }

// The character at a 1-based position is "1".
bool flag(const QString &option, int position)
{
    // A text too short for the position counts as off, so an empty option switches everything off.
    // "010" turns on position 2 alone.
    return option.size() >= position && option.at(position - 1) == QLatin1Char('1');
}

// a / b to four places, halves to even (b != 0).
qint64 quotient(qint64 a4, qint64 b4)
{
    // 10 / 3 gives 3.3333, held as 33333.
    return ds::fixed::held(ds::fixed::over(a4, b4, ds::fixed::Rounding::HalfEven));
}

// a × b to four places, halves to even.
qint64 product(qint64 a4, qint64 b4)
{
    // 7.5 × 1000 goes in as 75000 and 10000000 and comes out as 75000000.
    return ds::fixed::held(ds::fixed::times(a4, b4, ds::fixed::Rounding::HalfEven));
}

// The TAX_OUT value that makes both sheets show totals with tax; with another value they show the
// subtotal before tax.
const QString TaxIncludedTotal = u"税込み合計"_s;

// The print work table emptied (closed and opened again) and filled with the groups in order.
void fillWorkTable(ds::ClientDataSet &work, const QList<PriceGroup> &groups)
{
    // Without this the groups of the previous heading would be printed again under the next one.
    work.close();
    work.open();
    for (const PriceGroup &g : groups) {
        work.append();
        auto set = [&work](const char *name, const QVariant &v) { work.fieldByName(QString::fromLatin1(name)).setValue(v); };
        set("S_MIDASHI_ID", QString::number(g.groupNo));
        set("KYUJITSU_KUBUN", g.kyujitsuKubun);
        set("WORK_KUBUN", g.workKubun);
        set("CAL_KUBUN", g.calKubun);
        set("TYUSHI_FLG", g.tyushiFlg);
        set("BETTO_ID", g.bettoId);
        set("BETTO_NAME", g.bettoName);
        set("SU", number(g.su));
        set("TANKA", number(g.tanka));
        set("KINGAKU", number(g.kingaku));
        set("TANI", g.tani);
        work.post();
    }
}

}

const QStringList &summaryLayouts()
{
    static const QStringList v = {u"A4横"_s,       u"A4横　人数"_s,       u"A4横　単価"_s,
                                  u"A4縦"_s,       u"A4縦　人数"_s,       u"A4縦　単価"_s,
                                  u"A4縦・幅太"_s, u"A4縦・幅太　人数"_s, u"A4縦・幅太　単価"_s};
    return v;
}

const QStringList &detailLayouts()
{
    static const QStringList v = {u"A4横"_s, u"A4横　時間内"_s, u"A4縦"_s, u"A4縦　時間内"_s, u"A4縦　時間内・休憩"_s,
                                  u"A4縦　時間外合計"_s, u"A4縦　時間2段"_s};
    return v;
}

// Joins the parts that the option digits switch on, in a fixed order that differs from the digit
// order: position 1 of option5 comes last. With option5 "011" and option6 "010" the result is site
// name, holiday kind and work kind, each followed by a space.
QString manDayItemText(const QString &option5, const QString &option6, const QString &siteName,
                       const QString &siteWork, const QString &kyujitsuKubun, const QString &workKubun,
                       const QString &tyushiFlg)
{
    QString s;
    if (flag(option6, 2)) s += siteName + QLatin1Char(' ');
    if (flag(option6, 3)) s += siteWork + QLatin1Char(' ');
    if (flag(option5, 2)) s += kyujitsuKubun + QLatin1Char(' ');
    if (flag(option5, 3)) s += workKubun + QLatin1Char(' ');
    if (flag(option5, 1)) s += tyushiFlg;
    return s;
}

// Works like manDayItemText but on the four digits of option7: "1001" gives tyushiFlg, a space and
// bikou.
QString manDayRemarks(const QString &option7, const QString &kyujitsuKubun, const QString &workKubun,
                      const QString &tyushiFlg, const QString &bikou)
{
    QString s;
    if (flag(option7, 2)) s += kyujitsuKubun + QLatin1Char(' ');
    if (flag(option7, 3)) s += workKubun + QLatin1Char(' ');
    if (flag(option7, 1)) s += tyushiFlg + QLatin1Char(' ');
    if (flag(option7, 4)) s += bikou;
    return s;
}

// The hour has no leading zero and the minute has two digits, as in 8:05.
QString timeText(const QTime &t)
{
    return QString::number(t.hour()) + QLatin1Char(':') + QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
}

// Collects the man-days of n and then the extra items of b into groups of equal kind and price, in
// the order they are first met, numbered from 1. Man-days with a zero quantity or total and items
// with a zero quantity or price are left out. Both datasets are left standing past their last row.
QList<PriceGroup> priceGroups(ds::ClientDataSet &n, ds::ClientDataSet &b, bool outOfHoursApart)
{
    QList<PriceGroup> groups;
    auto add = [&groups](PriceGroup g) {
        g.groupNo = int(groups.size()) + 1;
        groups.append(g);
    };
    // A man-day contribution: summed into the row of the same kinds (and
    // unit, when out-of-hours amounts stand apart) and price, else a new row.
    auto manDay = [&](qint64 su, qint64 price, qint64 amount, const QString &unit) {
        // The kinds come from the current row of n, so manDay is usable only inside the loop over
        // n.
        const QString kyujitsu = text(n, "KYUJITSU_KUBUN"), work = text(n, "WORK_KUBUN"), cal = text(n, "CAL_KUBUN"),
                      tyushi = text(n, "TYUSHI_FLG");
        // Extra items join the list after the man-days are done, so this search meets man-day
        // groups alone.
        for (PriceGroup &g : groups) {
            if (g.workKubun == work && g.kyujitsuKubun == kyujitsu && g.calKubun == cal && g.tyushiFlg == tyushi
                && (!outOfHoursApart || g.tani == unit) && g.tanka == price) {
                g.su += su;
                g.kingaku = ds::fixed::sum({g.kingaku, amount});
                return;
            }
        }
        add({.kyujitsuKubun = kyujitsu, .workKubun = work, .calKubun = cal, .tyushiFlg = tyushi, .su = su,
             .tanka = price, .kingaku = amount, .tani = unit});
    };
    const QString person = u"人"_s, hour = u"時間"_s;
    n.first();
    while (!n.eof()) {
        const qint64 su = fixed(n, "SU"), total = fixed(n, "KIN_TOTAL");
        if (su != 0 && total != 0) {
            // Out-of-hours work apart: SU 2 at TANKA 10000 with 3 hours of overtime for 4500 gives
            // 2 人 at 10000 = 20000 and 3 時間 at 1500 = 4500. Early hours are treated like overtime.
            if (outOfHoursApart) {
                const qint64 price = fixed(n, "TANKA");
                manDay(su, price, product(su, price), person);
                for (const auto &[hours, amount] : {std::pair{"HAYADE_JIKAN", "HAYADE_KIN"}, {"ZANGYO_JIKAN", "ZANGYO_KIN"}}) {
                    const qint64 h = fixed(n, hours), a = fixed(n, amount);
                    // quotient needs a divisor other than zero, which the test on h ensures.
                    if (h != 0 && a != 0) manDay(h, quotient(a, h), a, hour);
                }
            } else {
                // Everything in one line at an average price: a total of 24500 for 2 gives 12250
                // each.
                manDay(su, quotient(total, su), total, person);
            }
        }
        n.next();
    }
    b.first();
    while (!b.eof()) {
        const qint64 su = fixed(b, "SU"), price = fixed(b, "TANKA");
        if (su != 0 && price != 0) {
            // Items merge by id and price, and the name of the first row is kept. The amounts are
            // added as stored in KINGAKU, not computed from quantity and price. A filled bettoId
            // later tells an item from a man-day group.
            const QString id = text(b, "BETTO_ID");
            bool found = false;
            for (PriceGroup &g : groups) {
                if (g.bettoId == id && g.tanka == price) {
                    g.su += su;
                    g.kingaku = ds::fixed::sum({g.kingaku, fixed(b, "KINGAKU")});
                    found = true;
                    break;
                }
            }
            if (!found)
                add({.bettoId = id, .bettoName = text(b, "BETTO_NAME"), .su = su, .tanka = price,
                     .kingaku = fixed(b, "KINGAKU")});
        }
        b.next();
    }
    return groups;
}

// Prints the summary sheet: total and remarks on the first page, then one line per heading or, in
// the unit price layouts, a block of price groups per heading. Discounts, subtotals and tax are
// written after the loop and so land on the last page.
void SEIKYUSYO_GOKEI_PRINT(InvoiceOutput &out, TDM_db_seikyu &seikyu, const ds::ClientDataSet &company)
{
    const ds::ClientDataSet &inv = seikyu.CDS_SEIKYU;
    ds::ClientDataSet &m = seikyu.CDS_S_MIDASHI;
    const QString layout = text(inv, "SEIKYU_FORMAT");
    const QStringList &all = summaryLayouts();
    const int kind = int(all.indexOf(layout));   // -1: not a known layout
    const bool portrait = kind >= 3 && kind <= 5, wide = kind >= 6;
    int rows = portrait ? 30 : wide ? 17 : 14;
    // An invoice with a tax-exempt subtotal has one line less per page.
    if (fixed(inv, "S_SYOKEI_HIKAZEI") != 0) --rows;
    out.SetRowsPerPage(rows);
    out.SetRowStep(1);
    const QString option5 = text(inv, "P_OPTION5"), option6 = text(inv, "P_OPTION6");
    const bool breakdown = kind >= 0 && kind % 3 == 0, headCount = kind >= 0 && kind % 3 == 1,
               unitPrice = kind >= 0 && kind % 3 == 2;

    int line = 0, sheetNo = 1;
    // line is captured by reference, so each call uses the counter's value at that moment.
    auto W = [&out, &line](const char *cell, const QVariant &v) { out.WriteCell(QString::fromLatin1(cell), line * out.RowStep(), v); };
    auto single = [&out](const char *cell, const QVariant &v) { out.WriteCell(QString::fromLatin1(cell), 0, v); };
    auto startPage = [&](bool first) {
        if (!first) ++sheetNo;
        // The sheets are named 合計, 合計2, 合計3 and so on.
        out.BeginPage(layout, first ? u"合計"_s : u"合計"_s + QString::number(sheetNo), first);
        line = 0;
        SEIKYUSYO_ATENA_PRINT(out, inv, company);
        single("**GENBA_NAME", value(company, "GENBA_NAME"));
        if (breakdown) single("**NINKU_NAME", value(company, "NINKU_NAME"));
    };
    auto breakIfFull = [&] {
        if (line > out.RowsPerPage()) startPage(false);
    };

    startPage(true);
    const bool taxIncluded = text(inv, "TAX_OUT") == TaxIncludedTotal;
    single("**TOTAL", value(inv, taxIncluded ? "S_GOKEI" : "S_SYOKEI"));
    single("**TAX_KUBUN", taxIncluded ? u"（税込み）"_s : u"（税抜き）"_s);
    single("**BIKOU", value(inv, "BIKOU1"));

    m.first();
    while (!m.eof()) {
        breakIfFull();
        if (unitPrice) {
            W("**GENBA", u"【"_s + text(m, "GENBA_NAME") + u"】"_s);
            W("**M_BIKOU", value(m, "BIKOU"));
            ++line;
            // The site line may have been the last of its page.
            breakIfFull();
            if (fixed(m, "GETSUGAKU") != 0) {
                W("**GENBA", u"月極契約"_s);
                W("**S_KEI", value(m, "GETSUGAKU"));
                ++line;
            }
            ds::ClientDataSet &work = seikyu.CDS_M_PRINT_TMP;
            // P_OPTION2 "1" gives early and overtime hours lines of their own.
            fillWorkTable(work, priceGroups(seikyu.CDS_S_NINKU, seikyu.CDS_S_BETTO,
                                            text(inv, "P_OPTION2") == QLatin1String("1")));
            work.first();
            while (!work.eof()) {
                breakIfFull();
                // An empty BETTO_ID marks a man-day group, whose text is put together from the
                // options; an extra item prints its own name.
                W("**GENBA", text(work, "BETTO_ID").isEmpty()
                                 ? manDayItemText(option5, option6, text(m, "GENBA_NAME"), text(m, "GENBA_WORK"),
                                                  text(work, "KYUJITSU_KUBUN"), text(work, "WORK_KUBUN"),
                                                  text(work, "TYUSHI_FLG"))
                                 : text(work, "BETTO_NAME"));
                W("**S3", value(work, "SU"));
                W("**TANI", value(work, "TANI"));
                W("**S_TANKA", value(work, "TANKA"));
                W("**S_KEI", value(work, "KINGAKU"));
                ++line;
                work.next();
            }
        } else {
            W("**GENBA", value(m, "GENBA_NAME"));
            // **S3 holds the quantity in the head count layouts but the extra item amount
            // otherwise.
            if (headCount) {
                W("**S3", value(m, "SU"));
            } else {
                W("**S1", value(m, "GETSUGAKU"));
                W("**S2", value(m, "NINKU_KIN"));
                W("**S3", value(m, "BETTO_KIN"));
            }
            W("**S_KEI", value(m, "KIN_TOTAL"));
            W("**M_BIKOU", value(m, "BIKOU"));
            ++line;
        }
        m.next();
    }

    if (fixed(inv, "S_BE_NEBIKI") != 0) {
        single("**NEBIKI1_NAME", u"値引"_s);
        single("**NEBIKI1", value(inv, "S_BE_NEBIKI"));
    }
    if (taxIncluded) {
        // The subtotals a layout may leave out.
        auto guarded = [&single](const char *cell, const QVariant &v) {
            // A layout without the mark raises XlsError, which is accepted for these three cells.
            // The cells written directly through single let the error reach the caller.
            try {
                single(cell, v);
            } catch (const xls::XlsError &) {
            }
        };
        guarded("**SYOKEI", value(inv, "S_SYOKEI"));
        guarded("**HIKAZEI", value(inv, "S_SYOKEI_HIKAZEI"));
        // The taxable part is what remains: a subtotal of 100000 with 5000 exempt gives 95000.
        guarded("**KAZEI", number(fixed(inv, "S_SYOKEI") - fixed(inv, "S_SYOKEI_HIKAZEI")));
        // When the prices already contain the tax, the label says that it is included.
        single("**TAX_NAME", text(inv, "TAX_KUBUN") == u"税込み"_s ? u"内消費税等"_s : u"消費税等"_s);
        single("**TAX", value(inv, "S_TAX"));
        if (fixed(inv, "S_AF_NEBIKI") != 0) {
            single("**NEBIKI2_NAME", u"値引"_s);
            single("**NEBIKI2", value(inv, "S_AF_NEBIKI"));
        }
        single("**GOKEI", value(inv, "S_GOKEI"));
    } else {
        // Without tax the subtotal also serves as the grand total, and neither the tax nor the
        // discount after it is printed.
        single("**SYOKEI", value(inv, "S_SYOKEI"));
        single("**GOKEI", value(inv, "S_SYOKEI"));
    }
    out.EndPages();
}

// Prints the detail sheet. Each heading gives a title line, the monthly contract, the man-days and
// extra items with their subtotals, a total and an empty line. With P_OPTION1 "RB3" the sheet also
// carries the invoice total at the top and the discounts, tax and grand total at the end.
void SEIKYUSYO_MEISAI_PRINT(InvoiceOutput &out, TDM_db_seikyu &seikyu, const ds::ClientDataSet &company)
{
    const ds::ClientDataSet &inv = seikyu.CDS_SEIKYU;
    ds::ClientDataSet &m = seikyu.CDS_S_MIDASHI, &n = seikyu.CDS_S_NINKU, &b = seikyu.CDS_S_BETTO;
    const QString format = text(inv, "SEIKYU_MEISAI_FORMAT");
    const QString portrait = u"A4縦"_s, inHours = u"A4縦　時間内"_s, withBreaks = u"A4縦　時間内・休憩"_s,
                  overtimeTotal = u"A4縦　時間外合計"_s, twoRows = u"A4縦　時間2段"_s;
    if (format == portrait || format == inHours || format == withBreaks || format == overtimeTotal)
        out.SetRowsPerPage(37);
    else if (format == twoRows)
        out.SetRowsPerPage(22);
    else
        out.SetRowsPerPage(31);
    out.SetRowStep(format == twoRows ? 2 : 1);
    const QString option5 = text(inv, "P_OPTION5"), option6 = text(inv, "P_OPTION6"), option7 = text(inv, "P_OPTION7");
    const QString layout = u"明細　"_s + format;
    const bool basicHours = format == u"A4横　時間内"_s || format == inHours || format == withBreaks || format == twoRows;
    const bool detailOnly = text(inv, "P_OPTION1") == QLatin1String("RB3");
    const bool pagePerSite = text(inv, "P_OPTION3") == QLatin1String("RB7");

    int line = 0, sheetNo = 1;
    auto W = [&out, &line](const char *cell, const QVariant &v) { out.WriteCell(QString::fromLatin1(cell), line * out.RowStep(), v); };
    auto single = [&out](const char *cell, const QVariant &v) { out.WriteCell(QString::fromLatin1(cell), 0, v); };
    auto startPage = [&](bool first) {
        if (!first) ++sheetNo;
        out.BeginPage(layout, first ? u"明細"_s : u"明細"_s + QString::number(sheetNo), first);
        line = 0;
        SEIKYUSYO_ATENA_PRINT(out, inv, company);
    };
    auto breakIfFull = [&] {
        if (line > out.RowsPerPage()) startPage(false);
    };
    auto dateOf = [](const ds::ClientDataSet &d) {
        const ds::Field &f = d.fieldByName(QStringLiteral("MEISAI_DATE"));
        // A missing date stays an invalid QVariant, by which the callers know to leave the cell
        // alone. The time of day is cut off.
        return f.isNull() ? QVariant() : QVariant(QDateTime(f.asDateTime().date(), QTime(0, 0)));
    };

    startPage(true);
    const bool taxIncluded = text(inv, "TAX_OUT") == TaxIncludedTotal;
    if (detailOnly) {
        single("**TOTAL", value(inv, taxIncluded ? "S_GOKEI" : "S_SYOKEI"));
        single("**TAX_KUBUN", taxIncluded ? u"（税込み）"_s : u"（税抜き）"_s);
        for (const auto &[cell, words] : {std::pair{"**TOTAL_TITLE", "御請求金額"}, {"**COMMENT", "下記の通りご請求申し上げます。"}}) {
            // A layout without these two marks is accepted.
            try {
                single(cell, QString::fromUtf8(words));
            } catch (const xls::XlsError &) {
            }
        }
        single("**BIKOU", value(inv, "BIKOU1"));
    }

    m.first();
    // Starting with the first heading's own site keeps the loop from starting a second page
    // straight away. Headings of one site that follow each other share a page even with
    // pagePerSite.
    QString previousSite = text(m, "GENBA_ID");
    while (!m.eof()) {
        if (line > out.RowsPerPage() || (pagePerSite && text(m, "GENBA_ID") != previousSite)) startPage(false);
        previousSite = text(m, "GENBA_ID");
        W("**M2", u"【"_s + text(m, "GENBA_NAME") + u"】"_s);
        ++line;
        // The title may have taken the last line of the page.
        breakIfFull();
        if (fixed(m, "GETSUGAKU") != 0) {
            W("**M2", u"月極契約"_s);
            W("**M12", value(m, "GETSUGAKU"));
            ++line;
        }
        n.first();
        while (!n.eof()) {
            breakIfFull();
            if (QVariant d = dateOf(n); d.isValid()) W("**M1", d);
            W("**M2", manDayItemText(option5, option6, text(m, "GENBA_NAME"), text(m, "GENBA_WORK"),
                                     text(n, "KYUJITSU_KUBUN"), text(n, "WORK_KUBUN"), text(n, "TYUSHI_FLG")));
            if (!F(n, "JOBAN").isNull())
                out.WriteTimeText(u"**M3"_s, line * out.RowStep(), timeText(F(n, "JOBAN").asDateTime().time()));
            if (!F(n, "GEBAN").isNull()) W("**M4", timeText(F(n, "GEBAN").asDateTime().time()));
            if (basicHours) W("**M5", value(n, "KIHON_JIKAN"));
            W("**M6", value(n, "ZANGYO_JIKAN_KEI"));
            // **M7 holds the breaks in one layout and the overtime total in another; the remaining
            // layouts do not write it.
            if (format == withBreaks) W("**M7", value(n, "KYUKEI_JIKAN"));
            else if (format == overtimeTotal) W("**M7", value(n, "ZANGYO_JIKAN_KEI_TOTAL"));
            W("**M8", value(n, "SU"));
            const QString unit = text(n, "CAL_KUBUN");
            // The unit price appears only for prices per hour, cycle or day; for another CAL_KUBUN
            // the cell is not written.
            if (unit == u"円/時間"_s || unit == u"円/サイクル"_s || unit == u"円/日"_s) W("**M9", value(n, "TANKA"));
            W("**M10", value(n, "ZANGYO_KIN_KEI"));
            W("**M12", value(n, "KIN_TOTAL"));
            W("**M13", manDayRemarks(option7, text(n, "KYUJITSU_KUBUN"), text(n, "WORK_KUBUN"), text(n, "TYUSHI_FLG"),
                                     text(n, "BIKOU")));
            ++line;
            n.next();
        }
        // These tests govern the subtotal lines alone; the single rows are printed even when the
        // amounts are zero.
        const bool manDays = fixed(m, "NINKU_KIN") != 0, items = fixed(m, "BETTO_KIN") != 0;
        if (manDays) {
            breakIfFull();
            W("**M2", u"　◇"_s + text(company, "NINKU_NAME") + u"　計◇"_s);
            W("**M8", value(m, "SU"));
            // The SUM_ fields are read after the loop has run to the end of n, so they have to be
            // totals over its rows and not values of one row.
            if (format == overtimeTotal) W("**M7", value(n, "SUM_ZANGYO_JIKAN_KEI_TOTAL"));
            W("**M10", value(n, "SUM_ZANGYO_KIN_KEI"));
            W("**M12", value(n, "SUM_KIN_TOTAL"));
            ++line;
        }
        b.first();
        while (!b.eof()) {
            breakIfFull();
            if (QVariant d = dateOf(b); d.isValid()) W("**M1", d);
            W("**M2", text(b, "BETTO_NAME"));
            W("**M8", value(b, "SU"));
            W("**M9", value(b, "TANKA"));
            W("**M12", value(b, "KINGAKU"));
            W("**M13", text(b, "BIKOU"));
            ++line;
            b.next();
        }
        if (items) {
            breakIfFull();
            W("**M2", u"　◇資機材　計◇"_s);
            W("**M12", value(m, "BETTO_KIN"));
            ++line;
        }
        // With man-days alone or items alone, the subtotal above already shows the heading's
        // amount. A monthly contract always gets this line.
        if ((manDays && items) || fixed(m, "GETSUGAKU") != 0) {
            breakIfFull();
            W("**M2", u"　◇計◇"_s);
            W("**M12", value(m, "KIN_TOTAL"));
            ++line;
        }
        // The counter may now stand past the page end; the test at the top of the loop or before
        // the closing lines catches that.
        ++line;   // an empty line after every heading
        m.next();
    }

    if (detailOnly) {
        const bool ratePrinted = text(inv, "P_OPTION9") == QLatin1String("1");
        auto rate = [&] {
            if (!ratePrinted) return;
            const QVariant r = value(inv, "TAX_RITSU");
            W("**M13", u" "_s + (r.isNull() ? QString() : QString::number(r.toDouble(), 'g', 15)) + u"%　対象"_s);
        };
        breakIfFull();
        if (fixed(inv, "S_BE_NEBIKI") != 0) {
            W("**M2", u"　◇値　引◇"_s);
            W("**M12", value(inv, "S_BE_NEBIKI"));
            ++line;
        }
        breakIfFull();
        if (taxIncluded) {
            // An exempt amount splits the subtotal in two, and only the taxable line carries the
            // rate: 300000 with 20000 exempt prints 20000 and 280000.
            if (fixed(inv, "S_SYOKEI_HIKAZEI") != 0) {
                W("**M2", u"　◇非課税計◇"_s);
                W("**M12", value(inv, "S_SYOKEI_HIKAZEI"));
                ++line;
                breakIfFull();
                W("**M2", u"　◇課税計◇"_s);
                W("**M12", number(fixed(inv, "S_SYOKEI") - fixed(inv, "S_SYOKEI_HIKAZEI")));
                rate();
                ++line;
                breakIfFull();
            } else {
                W("**M2", u"　◇小　計◇"_s);
                W("**M12", value(inv, "S_SYOKEI"));
                rate();
                ++line;
                breakIfFull();
            }
            W("**M2", text(inv, "TAX_KUBUN") == u"税込み"_s ? u"　◇内消費税等◇"_s : u"　◇消費税等◇"_s);
            W("**M12", value(inv, "S_TAX"));
            rate();
            ++line;
            breakIfFull();
            if (fixed(inv, "S_AF_NEBIKI") != 0) {
                W("**M2", u"　◇値　引◇"_s);
                W("**M12", value(inv, "S_AF_NEBIKI"));
                ++line;
            }
            breakIfFull();
            W("**M2", u"　◇合　計◇"_s);
            W("**M12", value(inv, "S_GOKEI"));
        } else {
            // Without tax a single closing line with the subtotal is enough.
            W("**M2", u"　◇合　計◇"_s);
            W("**M12", value(inv, "S_SYOKEI"));
        }
    }
    out.EndPages();
}

}
