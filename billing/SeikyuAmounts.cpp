// Amounts, tax and totals of the open invoice: the handlers of the invoice
// datasets. Lines re-sum their heading, a heading re-totals itself and the
// invoice, the invoice computes subtotal, tax and total.
#include "SeikyuRules.h"
#include "TDM_db_seikyu.h"

#include "core/Messages.h"
#include "core/TDM_db_m.h"
#include "core/dataset/FixedPoint.h"
#include "core/fb/FbQuery.h"

namespace {

ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }
QVariant V(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)).value(); }
qint64 X(const ds::ClientDataSet &d, const char *name) { return seikyu::fixed(V(d, name)); }

// A dataset with a current record (browsed or being inserted).
bool hasRecord(const ds::ClientDataSet &d)
{
    // A record being inserted counts even while the set is still empty, so totals work on a new
    // invoice before its first post.
    return d.isActive() && (!d.isEmpty() || d.state() == ds::DataSetState::Insert);
}

// Sums over the rows the line set shows (the current heading's), read
// without moving its cursor.
struct LineSums {
    explicit LineSums(const ds::ClientDataSet &d) : m_d(d) {}
    // The predicate gets a row position, not a value, so it can test another field of the same
    // row; without one, each visible row is added. No visible rows give 0.
    qint64 fixedSum(const char *name, const std::function<bool(int pos)> &take = {}) const
    {
        const ds::Field &f = F(m_d, name);
        ds::fixed::Sum sum;
        for (int pos = 0; pos < m_d.visibleRowCount(); ++pos)
            if (!take || take(pos)) sum += seikyu::fixed(m_d.valueAt(pos, f));
        return sum.value();
    }
    // A null counts as 0 here, so a line without a number adds nothing.
    qint64 wholeSum(const char *name) const
    {
        const ds::Field &f = F(m_d, name);
        qint64 sum = 0;
        for (int pos = 0; pos < m_d.visibleRowCount(); ++pos) sum += m_d.valueAt(pos, f).toLongLong();
        return sum;
    }
    // Held by reference: a LineSums must not outlive the dataset it was built on.
    const ds::ClientDataSet &m_d;
};

// A count of 0 is stored as null, so a heading whose lines were all deleted holds no number rather
// than 0.
QVariant wholeOrNull(qint64 value) { return value == 0 ? QVariant() : QVariant(value); }

}

QString TDM_db_seikyu::badTimeText() { return QStringLiteral("入力した値は時刻として正しくありません。"); }
QString TDM_db_seikyu::noDiscountBeforeTaxText()
{
    return QStringLiteral("税込金額の場合は税前値引は使用できません。値引金額をクリアします。");
}
QString TDM_db_seikyu::noDiscountAfterTaxText()
{
    return QStringLiteral("税抜き合計の場合は税後値引は使用できません。値引金額をクリアします。");
}
QString TDM_db_seikyu::siteRequiredText() const
{
    return QStringLiteral("金額発生時は") + m_dm.siteWord() + QStringLiteral("を選択してください。");
}

// The mode is read from the open invoice at each call, so a change of HASU_SYORI acts from the
// next call on. Without an invoice record an empty mode is passed.
qint64 TDM_db_seikyu::round(qint64 x4) const
{
    const QString mode = hasRecord(CDS_SEIKYU) ? F(CDS_SEIKYU, "HASU_SYORI").asString() : QString();
    return seikyu::roundFixed(x4, mode);
}

// ---------------------------------------------------------------------------
// Man-day lines

void TDM_db_seikyu::CDS_S_NINKUCalcFields()
{
    const ds::ClientDataSet &d = CDS_S_NINKU;
    // Early plus overtime hours of one guard, and of all guards of the line.
    const qint64 hours = X(d, "HAYADE_JIKAN") + X(d, "ZANGYO_JIKAN");
    F(d, "ZANGYO_JIKAN_KEI").setValue(seikyu::stored(hours, true));
    // Only the hours are multiplied by SU: 0.5 early and 1.5 overtime hours make 2 for one guard
    // and 6 for a line with SU 3.
    F(d, "ZANGYO_JIKAN_KEI_TOTAL").setValue(seikyu::stored(V(d, "SU").toLongLong() * hours, true));
    const qint64 early = X(d, "HAYADE_KIN"), overtime = X(d, "ZANGYO_KIN");
    F(d, "ZANGYO_KIN_KEI").setValue(seikyu::stored(ds::fixed::sum({early, overtime}), true));
    // The amounts are those of all guards already: SU does not multiply them.
    const qint64 total = round(ds::fixed::sum({X(d, "KIHON_KIN"), early, overtime}));
    // KIHON_KIN 20000, HAYADE_KIN 1000 and ZANGYO_KIN 3000 give 24000 whether SU is 1 or 3. A
    // total that rounds to 0 is stored as null.
    F(d, "KIN_TOTAL").setValue(total == 0 ? QVariant() : seikyu::yen(total));
}

// Runs after a man-day line is posted or deleted. It sums the visible rows afresh instead of
// adding a difference, so changed and removed lines need no case of their own. The S_LINK_ID
// filter set in CDS_S_MIDASHIAfterScroll is what limits the rows to the current heading; without
// it the lines of other headings would be added in.
void TDM_db_seikyu::CDS_S_NINKUAfterPost()
{
    // SyukeiFlg suspends the summing, and without a heading record there is nowhere to write the
    // sums.
    if (SyukeiFlg || !hasRecord(CDS_S_MIDASHI)) return;
    const LineSums lines(CDS_S_NINKU);
    const qint64 basic = lines.fixedSum("KIHON_KIN"), early = lines.fixedSum("HAYADE_KIN"),
                 overtime = lines.fixedSum("ZANGYO_KIN"), total = lines.fixedSum("KIN_TOTAL");
    const qint64 guards = lines.wholeSum("SU");
    ds::ClientDataSet &m = CDS_S_MIDASHI;
    m.edit();
    F(m, "KIHON_KIN").setValue(seikyu::stored(basic, true));
    F(m, "HAYADE_KIN").setValue(seikyu::stored(early, true));
    F(m, "ZANGYO_KIN").setValue(seikyu::stored(overtime, true));
    // This is the sum of line totals that were each rounded already, not a rounding of the whole.
    // Changing it also recomputes the heading's KIN_TOTAL, so the post below sees the new total.
    F(m, "NINKU_KIN").setValue(seikyu::stored(total, true));
    F(m, "SU").setValue(wholeOrNull(guards));
    m.post();
}

// ---------------------------------------------------------------------------
// Extra-item lines

void TDM_db_seikyu::CDS_S_BETTOSUChange()
{
    ds::ClientDataSet &d = CDS_S_BETTO;
    // A missing quantity empties both amounts, while a quantity of 0 goes on and yields a product
    // of 0. With SU 2.5 and TANKA 150, KINGAKU becomes 375.
    if (F(d, "SU").isNull()) {
        F(d, "KINGAKU").clear();
        F(d, "G_KINGAKU").clear();
        return;
    }
    const QString mode = hasRecord(CDS_SEIKYU) ? F(CDS_SEIKYU, "HASU_SYORI").asString() : QString();
    const qint64 quantity = X(d, "SU");
    F(d, "KINGAKU").setValue(seikyu::yen(seikyu::roundProduct(quantity, X(d, "TANKA"), mode)));
    F(d, "G_KINGAKU").setValue(seikyu::yen(seikyu::roundProduct(quantity, X(d, "G_TANKA"), mode)));
}

void TDM_db_seikyu::CDS_S_BETTOBETTO_IDChange()
{
    ds::ClientDataSet &d = CDS_S_BETTO;
    const QVariant item = V(d, "BETTO_ID");
    QVariant exempt, unitPrice, costPrice;
    // The three values start as null and stay so when there is no item or no T_BETTO row, so the
    // prices of the item chosen before do not linger.
    if (!item.isNull()) {
        fb::Query q(connection(),
                    QStringLiteral("SELECT KAZEI_KUBUN, TANKA, G_TANKA FROM T_BETTO WHERE BETTO_ID = :BETTO_ID"));
        q.bind(QStringLiteral("BETTO_ID"), item);
        q.exec();
        if (q.next()) {
            exempt = q.value(0);
            unitPrice = q.value(1);
            costPrice = q.value(2);
        }
    }
    // Setting either price runs CDS_S_BETTOSUChange, so KINGAKU and G_KINGAKU follow without being
    // written here.
    F(d, "TANKA").setValue(unitPrice);
    F(d, "G_TANKA").setValue(costPrice);
    F(d, "KAZEI_KUBUN").setValue(exempt);
}

void TDM_db_seikyu::CDS_S_BETTOAfterPost()
{
    if (SyukeiFlg || !hasRecord(CDS_S_MIDASHI)) return;
    const ds::ClientDataSet &b = CDS_S_BETTO;
    const LineSums lines(b);
    const ds::Field &kind = F(b, "KAZEI_KUBUN");
    const qint64 amount = lines.fixedSum("KINGAKU"), cost = lines.fixedSum("G_KINGAKU");
    // The exempt amount is a part of BETTO_KIN, not an addition to it: lines of 1000 and 500, the
    // second exempt, give BETTO_KIN 1500 and BETTO_KIN_HIKAZEI 500.
    const qint64 exempt = lines.fixedSum("KINGAKU", [&b, &kind](int pos) {
        return b.valueAt(pos, kind).toString() == seikyu::TaxExempt;
    });
    ds::ClientDataSet &m = CDS_S_MIDASHI;
    m.edit();
    F(m, "BETTO_KIN").setValue(seikyu::stored(amount, true));
    F(m, "G_BETTO_KIN").setValue(seikyu::stored(cost, true));
    F(m, "BETTO_KIN_HIKAZEI").setValue(seikyu::stored(exempt, true));
    m.post();
}

// ---------------------------------------------------------------------------
// Headings

void TDM_db_seikyu::CDS_S_MIDASHININKU_KINChange()
{
    // Change handler shared by the three parts of the total: 100000, 50000 and 8000 give 158000.
    // KIN_TOTAL has no change handler, so the invoice only learns of it when the heading is
    // posted.
    const ds::ClientDataSet &m = CDS_S_MIDASHI;
    // The cost of the items (G_BETTO_KIN) is no part of the total.
    F(m, "KIN_TOTAL").setValue(seikyu::stored(ds::fixed::sum({X(m, "NINKU_KIN"), X(m, "GETSUGAKU"), X(m, "BETTO_KIN")})));
}

void TDM_db_seikyu::CDS_S_MIDASHIGENBA_IDChange()
{
    ds::ClientDataSet &m = CDS_S_MIDASHI;
    const QVariant site = V(m, "GENBA_ID");
    if (site.isNull()) {
        F(m, "BASYO_ID").clear();
        return;
    }
    QVariant code, name, work, destination;
    fb::Query q(connection(),
                QStringLiteral("SELECT GENBA_CD, GENBA_NAME, GENBA_WORK, BASYO_ID FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
    q.bind(QStringLiteral("GENBA_ID"), site);
    q.exec();
    // A key without a T_GENBA row leaves all four values null, which empties the fields below
    // instead of keeping those of the previous site.
    if (q.next()) {
        code = q.value(0);
        name = q.value(1);
        work = q.value(2);
        destination = q.value(3);
    }
    F(m, "GENBA_CD").setValue(code);
    F(m, "GENBA_NAME").setValue(name);
    F(m, "GENBA_WORK").setValue(work);
    // A site always brings its current billing destination.
    if (F(m, "BASYO_ID").asString() != destination.toString()) F(m, "BASYO_ID").setValue(destination);
}

void TDM_db_seikyu::CDS_S_MIDASHIBeforePost()
{
    const ds::ClientDataSet &m = CDS_S_MIDASHI;
    // Only an amount makes the site compulsory: a heading with a total of 0 may be posted without
    // one. The Abort after the message is what stops the post.
    if (X(m, "KIN_TOTAL") != 0 && F(m, "GENBA_ID").asString().isEmpty()) {
        messages::showMessage(messages::Kind::Warning, siteRequiredText());
        throw ds::Abort();
    }
}

// Also runs after a heading is deleted and after the set is opened. An invoice without a client is
// left untotalled.
void TDM_db_seikyu::CDS_S_MIDASHIAfterPost()
{
    if (hasRecord(CDS_SEIKYU) && !F(CDS_SEIKYU, "CUST_ID").asString().isEmpty()) CALC_S_TOTAL();
}

// ---------------------------------------------------------------------------
// The invoice

void TDM_db_seikyu::CALC_S_TOTAL()
{
    ds::ClientDataSet &s = CDS_SEIKYU;
    if (!hasRecord(s)) return;
    const bool headings = CDS_S_MIDASHI.isActive();
    const qint64 rate = X(s, "TAX_RITSU");
    // The discount is added with its sign, so it lowers the subtotal only as a negative number:
    // 100000 and -5000 give 95000. Closed headings count as 0.
    const qint64 sum = ds::fixed::sum({headings ? X(CDS_S_MIDASHI, "SUM_KIN_TOTAL") : 0, X(s, "S_BE_NEBIKI")});
    // The record is edited but not posted here.
    s.edit();
    F(s, "S_SYOKEI").setValue(seikyu::stored(sum));
    const QVariant exempt = headings ? V(CDS_S_MIDASHI, "SUM_BETTO_KIN_HIKAZEI") : QVariant();
    F(s, "S_SYOKEI_HIKAZEI").setValue(exempt.isNull() ? QVariant() : seikyu::stored(seikyu::fixed(exempt)));
    // Reads back the two fields just stored, so they must be set first. A subtotal of 95000 with
    // 15000 exempt leaves 80000 as the base.
    const qint64 base = ds::fixed::sum({X(s, "S_SYOKEI"), -X(s, "S_SYOKEI_HIKAZEI")});
    // S_TAX is not written on this path, so its change handler would not run; the total needs the
    // direct call.
    if (!F(s, "TAX_MANUAL_FLG").asString().isEmpty()) {
        // A tax typed by hand stays; only the total follows.
        CDS_SEIKYUS_TAXChange();
        return;
    }
    const std::optional<qint64> tax =
        seikyu::taxOf(base, rate, F(s, "TAX_KUBUN").asString(), F(s, "HASU_SYORI").asString());
    if (!tax) return;   // prices including tax at −100 %: tax and total stay
    // S_GOKEI is not set here, because it follows from the change handler of S_TAX.
    F(s, "S_TAX").setValue(seikyu::yen(*tax));
}

void TDM_db_seikyu::CDS_SEIKYUS_TAXChange()
{
    const ds::ClientDataSet &s = CDS_SEIKYU;
    ds::fixed::Sum total{X(s, "S_SYOKEI"), X(s, "S_AF_NEBIKI")};
    // With prices including tax, the tax is already inside the subtotal. Subtotal 95000,
    // S_AF_NEBIKI -500 and tax 9500 give 104000, or 94500 when tax is included.
    if (F(s, "TAX_KUBUN").asString() != seikyu::TaxIncluded) total += X(s, "S_TAX");
    F(s, "S_GOKEI").setValue(seikyu::stored(total.value()));
}

void TDM_db_seikyu::CDS_SEIKYUTAX_KUBUNChange()
{
    const ds::ClientDataSet &s = CDS_SEIKYU;
    if (F(s, "TAX_KUBUN").asString() == seikyu::TaxIncluded) {
        if (X(s, "S_BE_NEBIKI") != 0) {
            messages::showMessage(messages::Kind::Warning, noDiscountBeforeTaxText());
            F(s, "S_BE_NEBIKI").clear();
        }
        // This change runs CDS_SEIKYUTAX_OUTChange, which totals the invoice itself; the call
        // below is still needed when TAX_OUT already has the value.
        if (F(s, "TAX_OUT").asString() != seikyu::TaxIncludedTotal) F(s, "TAX_OUT").setValue(seikyu::TaxIncludedTotal);
    }
    CALC_S_TOTAL();
}

void TDM_db_seikyu::CDS_SEIKYUTAX_OUTChange()
{
    const ds::ClientDataSet &s = CDS_SEIKYU;
    // Only a discount other than 0 brings the message. Clearing it recomputes S_GOKEI through the
    // change handler it shares with S_TAX.
    if (F(s, "TAX_OUT").asString() == seikyu::TaxExcludedTotal && X(s, "S_AF_NEBIKI") != 0) {
        messages::showMessage(messages::Kind::Warning, noDiscountAfterTaxText());
        F(s, "S_AF_NEBIKI").clear();
    }
    CALC_S_TOTAL();
}
