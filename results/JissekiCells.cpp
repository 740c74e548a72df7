/*
 * Turns one field of a placement row into what its grid cell shows, and answers whether the cell
 * is locked or skipped. cellText() picks a branch by field name and fills a CellText with up to
 * two lines, alignment and colour; values are read by row position through at(), without moving
 * the dataset's cursor. The company's switches come from CompanyFlags::current() and are passed in
 * by the caller, so painting and locking can work from the same set.
 */
#include "JissekiCells.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/AmountRange.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DisplayFormat.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace jisseki {

namespace {

QVariant at(const ds::ClientDataSet &rows, int pos, const char *field)
{
    // A column the dataset lacks reads as null, the same as an empty value, so callers need only
    // one test.
    const ds::Field *f = rows.findField(QString::fromLatin1(field));
    return f ? rows.valueAt(pos, *f) : QVariant();
}

// Compares as text, so a numeric 1 and the string "1" both count as set.
bool isOne(const QVariant &v) { return v.toString() == QLatin1String("1"); }
bool isSet(const QVariant &v) { return !v.isNull() && !v.toString().isEmpty(); }
double number(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// "hh:nn:ss" of a time (empty when null).
QString clock(const QVariant &v) { return v.isNull() ? QString() : v.toDateTime().time().toString(QStringLiteral("HH:mm:ss")); }

// Hours columns whose lower line is their amount.
const char *amountOf(const QString &field)
{
    static const char *const pairs[][2] = {
        {"K_HAYADE_JIKAN", "K_HAYADE_KIN"},     {"K_ZANGYO_JIKAN", "K_ZANGYO_KIN"},
        {"K_ZANGYO60_JIKAN", "K_ZANGYO60_KIN"}, {"K_SHINYA_JIKAN", "K_SHINYA_KIN"},
        {"K_KYUJITSU_JIKAN", "K_KYUJITSU_KIN"}, {"K_CHIKOKU_JIKAN", "K_CHIKOKU_KIN"},
        {"K_SOTAI_JIKAN", "K_SOTAI_KIN"},       {"S_HAYADE_JIKAN", "S_HAYADE_KIN"},
        {"S_ZANGYO_JIKAN", "S_ZANGYO_KIN"}};
    for (const auto &p : pairs)
        if (field == QLatin1String(p[0])) return p[1];
    // Null tells cellText() that the field is no hours column with an amount. The other results
    // are literals and stay valid.
    return nullptr;
}

// The site's monthly price stands for the amount: a monthly-priced site,
// a billing code and an amount of 0.
bool monthlyPrice(const ds::ClientDataSet &rows, int pos, const char *amount)
{
    // A monthly price of 0 counts as none. A null amount counts as 0 because number() maps it so.
    return isSet(at(rows, pos, "S_TSUKI_TANKA")) && number(at(rows, pos, "S_TSUKI_TANKA")) != 0
           && isSet(at(rows, pos, "S_PATTERN_ID")) && number(at(rows, pos, amount)) == 0;
}

}

CompanyFlags CompanyFlags::current()
{
    CompanyFlags c;
    // Without the lookup module, or with a closed or empty company table, the default flags are
    // returned.
    if (!DM_db_lookup) return c;
    const ds::ClientDataSet &k = DM_db_lookup->CDS_T_KAISYA;
    if (!k.isActive() || k.isEmpty()) return c;
    auto flag = [&k](const char *name) {
        const ds::Field *f = k.findField(QString::fromLatin1(name));
        return f && f->asString() == QLatin1String("1");
    };
    // This is the company's switch. The placement row has a column of the same name, and a side is
    // locked only when both are 1.
    c.billingLock = flag("S_SUMI_FLG");
    c.payLock = flag("K_SUMI_FLG");
    c.fractionsShown = flag("K_HASU_PRINT_FLG");
    return c;
}

bool billingLocked(const ds::ClientDataSet &rows, int pos, const CompanyFlags &company)
{
    return company.billingLock && isOne(at(rows, pos, "S_SUMI_FLG"));
}

bool payLocked(const ds::ClientDataSet &rows, int pos, const CompanyFlags &company)
{
    return company.payLock && isOne(at(rows, pos, "K_SUMI_FLG"));
}

bool cellLocked(const ds::ClientDataSet &rows, int pos, const QString &field, const CompanyFlags &company)
{
    // A position outside the visible rows is never locked.
    if (pos < 0 || pos >= rows.visibleRowCount()) return false;
    // The prefix decides the side: S_ follows the billing lock and K_ the pay lock. Fields with
    // neither, such as BIKOU, stay open.
    if (field.startsWith(QLatin1String("S_"))) return billingLocked(rows, pos, company);
    if (field.startsWith(QLatin1String("K_"))) return payLocked(rows, pos, company);
    return false;
}

bool paintedLocked(const ds::ClientDataSet &rows, int pos, const QString &field, const CompanyFlags &company)
{
    // These three are never painted as locked, though cellLocked() may still report them locked.
    // Painting and editing must therefore ask their own function.
    if (field == QLatin1String("S_GOKEI_KIN") || field == QLatin1String("K_KYUKEI_JIKAN")
        || field == QLatin1String("K_KIN_TOTAL"))
        return false;
    return cellLocked(rows, pos, field, company);
}

QString hoursText(const QVariant &value)
{
    if (value.isNull()) return QString();
    const QString t = ds::formatShown(QStringLiteral(",0.00"), value.toDouble());
    // Tested after formatting, so values that round to zero are blank too: 0.004 becomes "0.00"
    // and shows nothing.
    return t == QLatin1String("0.00") || t == QLatin1String("-0.00") ? QString() : t;
}

QString amountText(const QVariant &value, bool fractions)
{
    if (value.isNull()) return QString();
    const QString format = fractions ? QStringLiteral(",0.##") : QStringLiteral(",0");
    QString t;
    // A Figure carries both a value and its held form, so the text is settled by fileText(); other
    // types are formatted as plain numbers.
    if (value.metaType() == QMetaType::fromType<amountlimit::Figure>()) {
        const auto figure = value.value<amountlimit::Figure>();
        t = ds::amount::fileText(figure.held, ds::formatFloat(format, figure.value));
    } else {
        t = ds::formatShown(format, value.toDouble());
    }
    // As with hours, zero is judged on the finished text: 0.4 is blank without fractions but shows
    // as 0.4 with them.
    return t == QLatin1String("0") || t == QLatin1String("-0") ? QString() : t;
}

CellText dateText(const QVariant &day)
{
    CellText c;
    // A null day leaves both lines empty, yet the cell keeps its centring.
    if (!day.isNull()) {
        c.upper = ds::formatDateTime(QStringLiteral("m/d"), day.toDateTime());
        c.lower = ds::formatDateTime(QStringLiteral("ddd"), day.toDateTime());
    }
    c.align = Qt::AlignHCenter;
    return c;
}

CellText cellText(const ds::ClientDataSet &rows, int pos, const QString &field, const CompanyFlags &company)
{
    CellText c;
    // Outside the visible rows the cell is marked as not its own and carries no text.
    if (pos < 0 || pos >= rows.visibleRowCount()) {
        c.own = false;
        return c;
    }
    const auto v = [&](const char *name) { return at(rows, pos, name); };
    const bool fractions = company.fractionsShown;
    // Kept in a local because the branches below pass its c_str() to the reader, and that pointer
    // must stay valid.
    const std::string name = field.toStdString();

    if (field == QLatin1String("MEISAI_DATE")) return dateText(v("MEISAI_DATE"));
    if (field == QLatin1String("TYUSHI_FLG")) {
        c.upper = v("TYUSHI_FLG").toString();
        c.align = Qt::AlignHCenter;
        c.red = true;
        return c;
    }
    if (field == QLatin1String("GENBA_NAME") || field == QLatin1String("SYAIN_NAME") || field == QLatin1String("BIKOU")) {
        c.upper = v(name.c_str()).toString();
        c.wrapped = true;
        return c;
    }
    if (field == QLatin1String("S_PATTERN_CD") || field == QLatin1String("K_PATTERN_CD")) {
        const bool pay = field.startsWith(QLatin1Char('K'));
        c.upper = v(name.c_str()).toString();
        c.band = true;
        // The second line joins work and holiday classification with a slash. Without a code it
        // stays empty, otherwise a lone slash would show.
        if (!c.upper.isEmpty())
            c.lower = v(pay ? "K_WORK_KUBUN" : "S_WORK_KUBUN").toString() + QLatin1Char('/')
                      + v(pay ? "K_KYUJITSU_KUBUN" : "S_KYUJITSU_KUBUN").toString();
        return c;
    }
    if (field == QLatin1String("K_CAL_KUBUN")) {
        c.upper = v("K_CAL_KUBUN").toString();
        c.align = Qt::AlignHCenter;
        c.band = true;
        const QVariant rate = v("K_KIHON_RITSU");
        // The rate is shown only for a row with a pattern and only if it is not 1: 1.25 gives "125
        // %", 1.0 gives nothing.
        if (isSet(v("K_PATTERN_ID")) && !rate.isNull() && rate.toDouble() != 1.0) {
            const QString percent = ds::formatShown(QStringLiteral(",0.####"), rate.toDouble() * 100.0);
            // The text for a number that does not fit is shown alone, without a percent sign.
            c.lower = percent == ds::amount::notFitting() ? percent : percent + QStringLiteral(" %");
            c.lowerNumber = true;
        }
        return c;
    }
    if (field == QLatin1String("K_KIHON_JIKAN")) {
        c.upper = hoursText(v("K_KIHON_JIKAN"));
        c.align = Qt::AlignRight;
        c.band = true;
        // For a guard on a monthly salary the word replaces the amount, whatever K_KIHON_KIN
        // holds.
        c.lower = v("K_CAL_KUBUN").toString() == u"隊員の月給"_s ? u"月給"_s : amountText(v("K_KIHON_KIN"), fractions);
        return c;
    }
    if (const char *amount = amountOf(field)) {
        c.upper = hoursText(v(name.c_str()));
        c.align = Qt::AlignRight;
        c.band = true;
        // Pay amounts follow the company's fraction switch; billed amounts are shown without
        // fractions.
        c.lower = amountText(v(amount), field.startsWith(QLatin1Char('K')) && fractions);
        return c;
    }
    if (field == QLatin1String("K_KIN_TOTAL")) {
        // The upper line comes from K_JIKAN_CALC; the field itself supplies only the amount below.
        c.upper = hoursText(v("K_JIKAN_CALC"));
        c.align = Qt::AlignRight;
        c.band = true;
        c.lower = amountText(v("K_KIN_TOTAL"), fractions);
        return c;
    }
    if (field == QLatin1String("S_KIHON_JIKAN") || field == QLatin1String("S_GOKEI_KIN")) {
        const bool total = field == QLatin1String("S_GOKEI_KIN");
        c.upper = hoursText(v(total ? "S_JIKAN_CALC" : "S_KIHON_JIKAN"));
        c.align = Qt::AlignRight;
        c.band = true;
        const char *amount = total ? "S_GOKEI_KIN" : "S_KIHON_KIN";
        // With a monthly price of 300000, a pattern and an amount of 0, the cell shows the word
        // for a monthly price instead of a blank. Total and basic amount are judged separately,
        // each by its own value.
        c.lower = monthlyPrice(rows, pos, amount) ? u"月極金額"_s : amountText(v(amount), false);
        return c;
    }
    if (field == QLatin1String("TEATE_KIN") || field == QLatin1String("TEATE_HI_KIN")) {
        c.align = Qt::AlignRight;
        c.band = true;
        // The amount stands on the lower line with the upper one empty, and fractions are shown
        // regardless of the company's switch.
        c.lower = amountText(v(name.c_str()), true);
        return c;
    }
    // The times of the two sides in red where they differ from the placement's.
    c.own = false;
    // Only the time of day is compared, so 06:00 on another date is no difference, while differing
    // seconds are. A null time is never red; a time without a placement time to match it is.
    if (field == QLatin1String("S_JOBAN") || field == QLatin1String("K_JOBAN"))
        c.red = !v(name.c_str()).isNull() && clock(v(name.c_str())) != clock(v("JOBAN"));
    else if (field == QLatin1String("S_GEBAN") || field == QLatin1String("K_GEBAN"))
        c.red = !v(name.c_str()).isNull() && clock(v(name.c_str())) != clock(v("GEBAN"));
    return c;
}

bool skippedRight(const QString &field)
{
    // Judged by field name, so the answer holds wherever the column stands in the grid.
    return field == QLatin1String("MEISAI_DATE") || field == QLatin1String("GENBA_NAME")
           || field == QLatin1String("SYAIN_NAME");
}

bool skippedInDirection(const QString &field)
{
    // Built once on first use and shared by later calls.
    static const QStringList fields{u"S_GOKEI_KIN"_s,   u"K_KIN_TOTAL"_s,  u"TEATE_KIN"_s,       u"TEATE_HI_KIN"_s,
                                    u"S_WORK_KUBUN"_s,  u"S_KYUJITSU_KUBUN"_s, u"K_WORK_KUBUN"_s, u"K_KYUJITSU_KUBUN"_s,
                                    u"TEATE_NAME"_s};
    return fields.contains(field);
}

}
