/*
 * Fills a database with sample billing data for January 2011, working through the same module
 * calls that build and save real invoices. It collects the destinations with placement rows,
 * prices the rows that have no billing pattern, saves December invoices with a fixed amount, and
 * then aggregates the January ones. The order matters: prices must be stored before the
 * aggregation reads them by SQL, and the payments and opening balances are derived from the
 * invoices already saved. One TDM_db_seikyu carries the current billing month and the open invoice
 * from step to step.
 */
#include "SampleInvoices.h"

#include "TDM_db_seikyu.h"

#include "results/SampleResults.h"
#include "results/TDM_db_jisseki.h"

#include "core/ModulesOn.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace billing {

namespace {
// The invoices, built and saved through the billing module over dm.
void invoices(TDM_db_m &dm);
}

void addSampleInvoices(const QString &path)
{
    withModulesOn(path, [](TDM_db_m &dm, TDM_db_lookup &) { invoices(dm); });
}

namespace {
void invoices(TDM_db_m &dm)
{
    TDM_db_seikyu seikyu(dm);

    struct Destination { QString client, place, closingDay; };
    QList<Destination> destinations;
    {
        // One entry per destination, in code order. That order decides which December amount and
        // which January variant a destination gets.
        fb::Query q(dm.SQLC_DB, u"SELECT DISTINCT M.CUST_ID, M.BASYO_ID, B.BASYO_CD, B.SHIMEBI FROM T_KANSEI_MEISAI M"
                                  " JOIN T_BASYO B ON B.BASYO_ID = M.BASYO_ID WHERE M.MEISAI_DATE >= :S_DATE"
                                  " AND M.MEISAI_DATE <= :E_DATE ORDER BY B.BASYO_CD"_s);
        q.bind(u"S_DATE"_s, QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        q.bind(u"E_DATE"_s, QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        q.exec();
        while (q.next()) destinations << Destination{q.value(0).toString(), q.value(1).toString(), q.value(3).toString()};
    }
    // Stays null when there is no exempt item; the third invoice then gets no extra line.
    QVariant exemptItem;
    {
        fb::Query q(dm.SQLC_DB, u"SELECT FIRST 1 BETTO_ID FROM T_BETTO WHERE KAZEI_KUBUN = '非課税' ORDER BY BETTO_CD"_s);
        q.exec();
        if (q.next()) exemptItem = q.value(0);
    }
    // Placement rows of January without billing results are billed at their
    // site's first daily price (the editor's man-day lines come from them),
    // entered through the results module so that a recalculation keeps them.
    {
        TDM_db_jisseki j(dm);
        // Only rows with a worker but no billing pattern are opened, so prices already set are
        // left alone.
        jisseki::openPeriod(j, QDate(2011, 1, 1), QDate(2011, 1, 31), u"S_PATTERN_ID IS NULL AND SYAIN_ID IS NOT NULL"_s);
        ds::ClientDataSet &m = j.CDS_KANSEI_MEISAI;
        TDM_db_jisseki::KeepReads keep(j);
        for (m.first(); !m.eof(); m.next()) {
            // A pattern priced per day sorts first; without one, the site's lowest PATTERN_ID that
            // has a CAL_KUBUN is taken.
            fb::Query daily(dm.SQLC_DB, u"SELECT FIRST 1 PATTERN_CD FROM T_S_PATTERN WHERE GENBA_ID = :G"
                                          " AND CAL_KUBUN IS NOT NULL"
                                          " ORDER BY CASE WHEN CAL_KUBUN = '円/日' THEN 0 ELSE 1 END, PATTERN_ID"_s);
            daily.bind(u"G"_s, m.fieldByName(u"GENBA_ID"_s).value());
            daily.exec();
            const QVariant code = daily.next() ? daily.value(0) : QVariant();
            daily.close();
            // A site without any such pattern leaves its rows unpriced, and the man-day query of
            // S_KANSEI_SYUKEI passes over rows without S_PATTERN_ID.
            if (code.isNull()) continue;
            m.edit();
            m.fieldByName(u"S_JOBAN"_s).setValue(m.fieldByName(u"JOBAN"_s).value());
            m.fieldByName(u"S_GEBAN"_s).setValue(m.fieldByName(u"GEBAN"_s).value());
            m.fieldByName(u"S_PATTERN_CD"_s).setValue(code);
            // Called while the row is still in edit and after its pattern code is set, so it has
            // the new code to work from before the post.
            j.S_CAL_KUBUN_LOOKUP();
            m.post();
        }
        // Saved before any invoice is built, because the aggregation reads T_KANSEI_MEISAI from
        // the database and not from this dataset.
        j.JISSEKI_COMMIT();
    }
    // December 2010: one issued invoice of a monthly amount for the first
    // destinations, so that the ledger and the receivables carry a month before.
    {
        // Amounts go by position in destinations, and the loop's limit of 4 matches the array. A
        // destination skipped below does not pass its amount on to the next one.
        const double monthly[] = {330000, 528000, 162000, 275000};
        seikyu.SetSeikyuY(2010);
        seikyu.SetSeikyuM(12);
        for (int i = 0; i < destinations.size() && i < 4; ++i) {
            const Destination &d = destinations[i];
            QVariant site;
            {
                fb::Query q(dm.SQLC_DB, u"SELECT FIRST 1 GENBA_ID FROM T_GENBA WHERE BASYO_ID = :B ORDER BY GENBA_CD"_s);
                q.bind(u"B"_s, d.place);
                q.exec();
                if (q.next()) site = q.value(0);
            }
            // The heading needs a site, so a destination without one gets no December invoice.
            if (site.isNull()) continue;
            // A destination without a closing day is closed at the end of the month.
            const QString closing = d.closingDay.isEmpty() ? u"末日"_s : d.closingDay;
            const QDate from = dm.CALC_START_DATE(2010, 12, closing), to = dm.CALC_END_DATE(2010, 12, closing);
            // Opens a new invoice first: INS_INI writes its defaults into the current CDS_SEIKYU
            // record.
            seikyu.SEIKYU_OPEN(QString(), u"新規"_s);
            seikyu.INS_INI(d.client, d.place, from, to, seikyu.SeikyuY, seikyu.SeikyuM);
            seikyu.CDS_SEIKYU.fieldByName(u"HAKKO_DATE"_s).setValue(QDateTime(to, QTime(0, 0)));
            ds::ClientDataSet &headings = seikyu.CDS_S_MIDASHI;
            // The only heading is entered by hand and S_KANSEI_SYUKEI is not run, since it would
            // replace GETSUGAKU with the site's contract amount.
            headings.append();
            headings.fieldByName(u"GENBA_ID"_s).setValue(site);
            headings.fieldByName(u"GETSUGAKU"_s).setValue(monthly[i]);
            headings.post();
            seikyu.CDS_SEIKYU.fieldByName(u"P_OPTION1"_s).setValue(u"RB2"_s);
            if (!seikyu.SEIKYU_COMMIT()) continue;
            // Issued at once, because the sales ledger and the sample payments select only
            // invoices whose SUMI_FLG is 発行.
            seikyu.SEIKYU_SUMI_UPDATE(seikyu.CDS_SEIKYU.fieldByName(u"SEIKYU_ID"_s).asString(), true);
        }
    }
    seikyu.SetSeikyuY(2011);
    seikyu.SetSeikyuM(1);
    // Counts saved invoices, not destinations: when a commit fails, n stays and the next
    // destination takes over the same variant.
    int n = 0;
    for (const Destination &d : destinations) {
        const QString closing = d.closingDay.isEmpty() ? u"末日"_s : d.closingDay;
        const QDate from = dm.CALC_START_DATE(2011, 1, closing), to = dm.CALC_END_DATE(2011, 1, closing);
        seikyu.SEIKYU_OPEN(QString(), u"新規"_s);
        seikyu.INS_INI(d.client, d.place, from, to, seikyu.SeikyuY, seikyu.SeikyuM);
        // Set before the aggregation, which ends by calculating the totals.
        if (n == 1) {
            seikyu.CDS_SEIKYU.fieldByName(u"TAX_KUBUN"_s).setValue(u"税込み"_s);
        }
        // The empty site takes every site of the destination; both flags on rebuild man-day lines,
        // item lines and headings.
        seikyu.S_KANSEI_SYUKEI(d.client, d.place, QString(), from, to, true, true);
        // Added after the aggregation, which would otherwise delete it when clearing the item
        // lines. It needs a heading to exist.
        if (n == 2 && !exemptItem.isNull() && !seikyu.CDS_S_MIDASHI.isEmpty()) {
            ds::ClientDataSet &items = seikyu.CDS_S_BETTO;
            items.append();
            items.fieldByName(u"MEISAI_DATE"_s).setValue(QDateTime(QDate(2011, 1, 14), QTime(0, 0)));
            items.fieldByName(u"BETTO_ID"_s).setValue(exemptItem);
            items.fieldByName(u"TANKA"_s).setValue(1280);
            items.fieldByName(u"SU"_s).setValue(2);
            items.fieldByName(u"BIKOU"_s).setValue(u"立替交通費"_s);
            items.post();
        }
        if (n == 4) seikyu.CDS_SEIKYU.fieldByName(u"SAIHAKKO_FLG"_s).setValue(u"再発行"_s);
        // Summary only, summary and detail, detail only, in turn.
        static const char *const forms[] = {"RB2", "RB1", "RB3"};
        // n = 0, 1, 2, 3 gives RB2, RB1, RB3, RB2.
        seikyu.CDS_SEIKYU.fieldByName(u"P_OPTION1"_s).setValue(QString::fromLatin1(forms[n % 3]));
        if (!seikyu.SEIKYU_COMMIT()) continue;
        const QString id = seikyu.CDS_SEIKYU.fieldByName(u"SEIKYU_ID"_s).asString();
        // The second, fifth, eighth and so on stay unissued, so the data holds both states.
        if (n % 3 != 1) seikyu.SEIKYU_SUMI_UPDATE(id, true);
        if (n == 0) seikyu.SEIKYU_LOCK_ON(id);
        ++n;
    }
    // Runs after the loop because it reads the issued invoices back from the database.
    addSamplePayments(dm, seikyu);
    addSampleOpeningBalances(dm);
}
}

void addSampleOpeningBalances(TDM_db_m &dm)
{
    QStringList clients;
    {
        // Takes clients with any saved invoice, issued or not, in key order.
        fb::Query q(dm.SQLC_DB, u"SELECT DISTINCT CUST_ID FROM T_SEIKYU ORDER BY CUST_ID"_s);
        q.exec();
        while (q.next()) clients << q.value(0).toString();
    }
    // Matched to the clients by position; the 0 leaves the second client's record untouched.
    const double balances[] = {325500, 0, 1280000, 86400};
    fb::TransactionGuard tr(dm.SQLC_DB);
    for (int i = 0; i < clients.size() && i < 4; ++i) {
        if (balances[i] == 0) continue;
        fb::Query q(dm.SQLC_DB, u"UPDATE T_CUSTMOR SET KAISHI_ZANDAKA = :Z WHERE CUST_ID = :C"_s);
        q.bind(u"Z"_s, balances[i]);
        q.bind(u"C"_s, clients[i]);
        q.exec();
    }
    tr.commit();
}

void addSamplePayments(TDM_db_m &dm, TDM_db_seikyu &seikyu)
{
    // Payment slips of January 2011 against the issued December and January
    // invoices: transfers with their fee, cash, a bill, an offset.
    struct Invoice { QString client, category, place, clientName; double total; int y, m; };
    QList<Invoice> invoices;
    {
        // Billing month first, so the December invoices come before the January ones and take the
        // first slips.
        fb::Query q(dm.SQLC_DB, u"SELECT S.CUST_ID, S.C_SYOZOKU_ID, S.BASYO_ID, C.CUST_NAME, S.S_GOKEI, S.SEIKYU_Y,"
                                  " S.SEIKYU_M FROM T_SEIKYU S JOIN T_CUSTMOR C ON C.CUST_ID = S.CUST_ID"
                                  " WHERE S.SUMI_FLG = '発行' ORDER BY S.SEIKYU_Y, S.SEIKYU_M, S.SEIKYU_ID"_s);
        q.exec();
        while (q.next())
            invoices << Invoice{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toDouble(), q.value(5).toInt(), q.value(6).toInt()};
    }
    // share is the part of the invoice total that the line pays; 0 marks a line with a fixed
    // amount.
    struct Line { const char *kind; double share; const char *remark; };
    const QList<QList<Line>> slips = {
        {{"振込", 1.0, ""}, {"手数料", 0, "振込手数料"}},
        {{"現金", 1.0, ""}},
        {{"手形", 0.5, "90日手形"}, {"小切手", 0.5, ""}},
        {{"振込", 0.8, ""}, {"相殺", 0.2, "立替金と相殺"}},
        {{"振込", 1.0, ""}, {"値引", 0, "端数値引"}},
    };
    ds::ClientDataSet &lines = seikyu.CDS_NYUKIN;
    // Takes every second invoice and leaves those between unpaid. With five slips, i stops at 8,
    // so each slip is used at most once.
    for (int i = 0; i < invoices.size() && i < slips.size() * 2; i += 2) {
        const Invoice &inv = invoices[i];
        // A fresh slip number for each invoice; the lines are then opened under that number.
        seikyu.SetNGroupId(seikyu.newSlipNumber());
        seikyu.SetNyukinCustomer(QString(), inv.clientName);
        lines.close();
        lines.setParam(u"N_GROUP_ID"_s, seikyu.NGroupId);
        lines.open();
        for (const Line &l : slips[(i / 2) % slips.size()]) {
            lines.append();
            lines.fieldByName(u"BASYO_ID"_s).setValue(inv.place);
            lines.fieldByName(u"NYUKIN_KUBUN"_s).setValue(QString::fromUtf8(l.kind));
            // Rounded down to whole units: halves of 100,001 become 50,000 and 50,000, leaving 1
            // open. A fixed line is 660 for 手数料 and 120 otherwise.
            const double amount = l.share > 0 ? std::floor(inv.total * l.share) : (QByteArray(l.kind) == "手数料" ? 660 : 120);
            lines.fieldByName(u"NYUKIN_TOTAL"_s).setValue(amount);
            if (*l.remark) lines.fieldByName(u"BIKOU2"_s).setValue(QString::fromUtf8(l.remark));
            lines.post();
        }
        // Gives the 10th, 14th, 18th, 22nd and 26th of January.
        const QDate paid(2011, 1, 10 + 4 * (i / 2));
        // Passes the invoice's own billing month, which for a December invoice differs from the
        // month of payment.
        seikyu.NYUKIN_COMMIT(inv.y, inv.m, QDateTime(paid, QTime(0, 0)), inv.client, inv.category);
    }
    lines.close();
    // Clears the customer set for the last slip, so that it does not linger in the module.
    seikyu.SetNyukinCustomer(QString(), QString());
}

}
