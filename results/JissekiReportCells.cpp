/*
 * Fills the cells of one placement row in a detail report. writeDetail looks fields up by name in
 * the record's dataset and puts them into cells addressed by a tag and a row offset: first the day
 * and its partner column, then billing, then pay and allowances. Small local writers decide how a
 * null, a zero or a monthly arrangement shows. The helpers before it keep no state between calls,
 * and the check lists use valueOrEmpty too.
 */
#include "JissekiReportCells.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DisplayFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace JissekiReportCells {

namespace {

const QString kPayFormat = QStringLiteral("#,##0.00;-#,##0.00");

}

// Text that is not a number also converts to 0 and so ends as an empty cell. The cell is written
// either way, unlike unlessZero in writeDetail, which leaves it alone.
void valueOrEmpty(XlsReport &rep, const char *cell, const QVariant &value, int offset)
{
    const bool empty = value.isNull() || value.toDouble() == 0;
    rep.cell(QString::fromLatin1(cell), 0, offset).setValue(empty ? QVariant() : value);
}

QString dayKind(const QVariant &patternId, const QString &kind)
{
    if (patternId.isNull()) return kind;
    return (kind == u"平日"_s ? u"○"_s : u"●"_s) + kind;
}

// Rounding to four decimals first keeps tiny residues out: 12.00001 scales to 120000 and equals 12
// × 10000, so it has no fraction, while 12.5 gives 125000 against 120000 and has one.
bool hasFraction(double amount)
{
    const double scaled = std::round(amount * 10000.0);
    return scaled != std::trunc(amount) * 10000.0;
}

// Dropping the date leaves a pure day fraction, so 18:00 stands for 0.75 in spreadsheet terms.
QDateTime timeOfDay(const QDateTime &value) { return QDateTime(QDate(1899, 12, 30), value.time()); }

void writeDetail(const DetailRecord &r)
{
    XlsReport &rep = r.rep;
    const ds::ClientDataSet &d = r.row;
    const int n = r.offset;
    auto field = [&](const char *name) -> const ds::Field & { return d.fieldByName(QString::fromLatin1(name)); };
    auto put = [&](const char *cell, const QVariant &v) { rep.cell(QString::fromLatin1(cell), 0, n).setValue(v); };
    auto plain = [&](const char *cell, const char *name) { put(cell, field(name).value()); };
    // A null time skips the write, so the cell keeps whatever the sheet already has there.
    auto time = [&](const char *cell, const char *name) {
        const ds::Field &f = field(name);
        if (!f.isNull()) put(cell, timeOfDay(f.asDateTime()));
    };
    // Null converts to 0 as well, so both null and zero leave the cell untouched.
    auto unlessZero = [&](const char *cell, const QVariant &v) {
        if (v.toDouble() != 0) put(cell, v);
    };
    const bool billed = !field("S_PATTERN_ID").isNull();
    // A monthly price alone is not enough: without a billing pattern the row keeps its plain
    // amounts. The test is for null, so a price of 0 still counts as set.
    const bool monthly = !r.monthlyPrice.isNull() && billed;
    const bool salaried = field("K_CAL_KUBUN").asString() == u"隊員の月給"_s;

    const ds::Field &day = field("MEISAI_DATE");
    put("**DAY", day.value());
    put("**YOBI", day.isNull() ? QString() : ds::formatDateTime(QStringLiteral("ddd"), day.asDateTime()));
    // The third cell: the row's guard by site, the row's site by guard.
    if (r.bySite) plain("**SYAIN", "SYAIN_NAME");
    else plain("**GENBA", "GENBA_NAME");
    plain("**TYUSHI", "TYUSHI_FLG");
    plain("**MINARAI", "MINARAI_FLG");
    time("**JOBAN", "JOBAN");
    time("**GEBAN", "GEBAN");
    time("**S_JOBAN", "S_JOBAN");
    time("**S_GEBAN", "S_GEBAN");
    plain("**S_WORK_KUBUN", "S_WORK_KUBUN");
    put("**S_KYUJITSU_KUBUN", dayKind(field("S_PATTERN_ID").value(), field("S_KYUJITSU_KUBUN").asString()));
    plain("**S_KYUKEI", "S_KYUKEI_JIKAN");
    plain("**S_KIHON", "S_KIHON_JIKAN");
    plain("**S_HAYADE", "S_HAYADE_JIKAN");
    plain("**S_ZANGYO", "S_ZANGYO_JIKAN");
    unlessZero("**S_GOKEI", field("S_JIKAN_CALC").value());
    // With a monthly price, an amount of 0 or null turns into "月極", while 5000 stays 5000. Without
    // one the value goes out as it is, zero included.
    auto monthlyOr = [&](const char *cell, const char *name) {
        const QVariant v = field(name).value();
        put(cell, monthly && v.toDouble() == 0 ? QVariant(u"月極"_s) : v);
    };
    monthlyOr("**S_KIHON_KIN", "S_KIHON_KIN");
    plain("**S_HAYADE_KIN", "S_HAYADE_KIN");
    plain("**S_ZANGYO_KIN", "S_ZANGYO_KIN");
    monthlyOr("**S_GOKEI_KIN", "S_GOKEI_KIN");
    time("**K_JOBAN", "K_JOBAN");
    time("**K_GEBAN", "K_GEBAN");
    plain("**K_WORK_KUBUN", "K_WORK_KUBUN");
    put("**K_KYUJITSU_KUBUN", dayKind(field("K_PATTERN_ID").value(), field("K_KYUJITSU_KUBUN").asString()));
    plain("**CAL_KUBUN", "K_CAL_KUBUN");
    for (const auto &[cell, name] : {std::pair{"**K_KYUKEI", "K_KYUKEI_JIKAN"}, {"**K_KIHON", "K_KIHON_JIKAN"},
                                     {"**K_HAYADE", "K_HAYADE_JIKAN"}, {"**K_ZANGYO", "K_ZANGYO_JIKAN"},
                                     {"**K_ZANGYO60", "K_ZANGYO60_JIKAN"}, {"**K_SHINYA", "K_SHINYA_JIKAN"},
                                     {"**K_KYUJITSU", "K_KYUJITSU_JIKAN"}, {"**K_CHIKOKU", "K_CHIKOKU_JIKAN"},
                                     {"**K_SOTAI", "K_SOTAI_JIKAN"}})
        plain(cell, name);
    unlessZero("**K_GOKEI", field("K_JIKAN_CALC").value());

    // The order matters: basic pay at index 0 and the total at index 8 have their own rules below,
    // and the loop from 1 to 7 handles those between.
    static const std::pair<const char *, const char *> payAmounts[] = {
        {"**K_KIHON_KIN", "K_KIHON_KIN"},     {"**K_HAYADE_KIN", "K_HAYADE_KIN"},
        {"**K_ZANGYO_KIN", "K_ZANGYO_KIN"},   {"**K_ZANGYO60_KIN", "K_ZANGYO60_KIN"},
        {"**K_SHINYA_KIN", "K_SHINYA_KIN"},   {"**K_KYUJITSU_KIN", "K_KYUJITSU_KIN"},
        {"**K_CHIKOKU_KIN", "K_CHIKOKU_KIN"}, {"**K_SOTAI_KIN", "K_SOTAI_KIN"},
        {"**K_GOKEI_KIN", "K_KIN_TOTAL"}};
    // Whole amounts keep the format the cell already has; 1250.5 gets the two-decimal one.
    if (r.payFractions)
        for (const auto &[cell, name] : payAmounts)
            if (hasFraction(field(name).asFloat())) rep.cell(QString::fromLatin1(cell), 0, n).setAttr(600, kPayFormat);
    // For a monthly salary the word replaces basic pay whatever the amount is.
    if (salaried) put("**K_KIHON_KIN", u"月給"_s);
    else unlessZero("**K_KIHON_KIN", field("K_KIHON_KIN").value());
    for (int i = 1; i < 8; ++i) unlessZero(payAmounts[i].first, field(payAmounts[i].second).value());
    const QVariant total = field("K_KIN_TOTAL").value();
    // The total differs from basic pay here: a salaried row with, say, 3000 of overtime shows the
    // 3000, and the word appears just when nothing was added up.
    if (salaried && total.toDouble() == 0) put("**K_GOKEI_KIN", u"月給"_s);
    else unlessZero("**K_GOKEI_KIN", total);
    unlessZero("**TEATE_KIN", field("TEATE_KIN").value());
    unlessZero("**TEATE_HI_KIN", field("TEATE_HI_KIN").value());
    plain("**BIKOU", "BIKOU");
}

}
