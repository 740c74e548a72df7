// Building an invoice: the defaults of a new invoice and the aggregation of
// the work results of its destination and period into headings and lines.
#include "TDM_db_seikyu.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "ui/MainLink.h"

using namespace Qt::StringLiterals;

namespace {

ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }

// An invalid date becomes null, so the field is left empty.
QVariant day(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

// Months from the issue month to the expected payment (NYUKIN_TSUKI).
int paymentMonths(const QString &text)
{
    // The position is the number of months: 当月 is 0, 翌々月 is 2.
    static const char *const words[] = {"当月", "翌月", "翌々月", "3ヶ月後", "4ヶ月後", "5ヶ月後", "6ヶ月後"};
    for (int n = 0; n < 7; ++n)
        if (text == QString::fromUtf8(words[n])) return n;
    // Empty or unknown text; INS_INI then sets no expected payment date.
    return -1;
}

// The first row of a query by key, each column by name ("" columns: none).
QVariantMap firstRow(fb::Connection &db, const QString &sql, const QString &param, const QVariant &value)
{
    fb::Query q(db, sql);
    q.bind(param, value);
    q.exec();
    // Stays empty when no row is found, so looking up any column in it gives a null value.
    QVariantMap row;
    if (q.next())
        for (int i = 0; i < q.columns().size(); ++i) row.insert(q.columns().at(i).name, q.value(i));
    return row;
}

// Runs the statement with its parameters and hands over every row.
void eachRow(fb::Connection &db, const QString &sql, const QVariantMap &params,
             const std::function<void(const fb::Query &)> &take)
{
    // Binds every entry of params, so a caller adds a key only together with the condition that
    // uses it, as with GENBA_ID below.
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
    while (q.next()) take(q);
}

}

// Writes the defaults into the current record of CDS_SEIKYU, which must already be open on the new
// invoice. Values come from the arguments, the company settings, the client and the destination,
// in that order; the order counts where setting one field affects another, as with the tax fields.
void TDM_db_seikyu::INS_INI(const QString &CUST_ID, const QString &BASYO_ID, const QDate &S_DATE,
                            const QDate &E_DATE, int SEIKYU_Y, int SEIKYU_M)
{
    ds::ClientDataSet &s = CDS_SEIKYU;
    const auto set = [&s](const char *name, const QVariant &v) { F(s, name).setValue(v); };
    set("CUST_ID", CUST_ID);
    set("BASYO_ID", BASYO_ID);
    set("S_DATE", day(S_DATE));
    set("E_DATE", day(E_DATE));
    set("SEIKYU_Y", SEIKYU_Y);
    set("SEIKYU_M", SEIKYU_M);
    set("HAKKO_DATE", F(s, "E_DATE").value());
    // A month outside 1 to 12 leaves SYUKEI_DATE null; otherwise it is the last day of the month,
    // such as 28 February for 2011 and 2.
    const QDate month(SEIKYU_Y, SEIKYU_M, 1);
    set("SYUKEI_DATE", day(month.isValid() ? QDate(SEIKYU_Y, SEIKYU_M, month.daysInMonth()) : QDate()));
    set("TAX_KUBUN", companyValue(QStringLiteral("TAX_KUBUN")));
    set("TAX_RITSU", companyValue(QStringLiteral("TAX_RITSU")));
    set("P_OPTION9", companyValue(QStringLiteral("P_OPTION9")));
    const QVariantMap client = firstRow(connection(), QStringLiteral("SELECT SYOZOKU_ID FROM T_CUSTMOR WHERE CUST_ID = :CUST_ID"),
                                        QStringLiteral("CUST_ID"), CUST_ID);
    set("C_SYOZOKU_ID", client.value(QStringLiteral("SYOZOKU_ID")));
    // The whole row is read because many of its columns are copied by name. For an unknown
    // destination every from() is null, and those fields are set to null.
    const QVariantMap place = firstRow(connection(), QStringLiteral("SELECT * FROM T_BASYO WHERE BASYO_ID = :BASYO_ID"),
                                       QStringLiteral("BASYO_ID"), BASYO_ID);
    const auto from = [&place](const char *name) { return place.value(QString::fromLatin1(name)); };
    set("SEIKYUSAKI", from("SEIKYUSAKI"));
    set("HASU_SYORI", from("HASU_SYORI"));
    set("SEIKYU_FORMAT", from("SEIKYU_FORMAT"));
    set("SEIKYU_MEISAI_FORMAT", from("SEIKYU_MEISAI_FORMAT"));
    set("SEIKYU_TANTO", from("TANTO"));
    set("BIKOU1", from("SEIKYU_BIKOU"));
    set("P_OPTION1", from("P_OPTION1"));
    set("P_OPTION2", companyValue(QStringLiteral("P_OPTION2")));
    // These options belong to the destination, as does P_OPTION1, while P_OPTION2 and P_OPTION9
    // come from the company settings.
    for (const char *name : {"P_OPTION3", "P_OPTION4", "P_OPTION5", "P_OPTION6", "P_OPTION7", "P_OPTION8"})
        set(name, from(name));
    // The destination's total kind comes last and overrides what the tax mode set.
    set("TAX_OUT", from("TAX_OUT"));
    const QString term = from("NYUKIN_TSUKI").toString(), payDay = from("NYUKINBI").toString();
    const int months = paymentMonths(term);
    // Needs both the month term and the day; if either is missing or the term is unknown,
    // NYUKIN_YOTEI is not touched.
    if (!term.isEmpty() && !payDay.isEmpty() && months >= 0) {
        // Only the year and month of the result are used. Issued on 31 January 2011 with 翌月,
        // addMonths(1) gives 28 February, so the payment day is worked out for February 2011; a
        // December issue moves on into the next year.
        const QDate issued = F(s, "HAKKO_DATE").asDateTime().date().addMonths(months);
        set("NYUKIN_YOTEI", day(m_dm.CALC_END_DATE(quint16(issued.year()), quint16(issued.month()), payDay)));
    }
}

// Makes sure there is a heading for each site with placement rows in the period, then goes through
// the headings and appends the lines read for each one. ninku selects the man-day lines and betto
// the item lines; a kind not selected keeps its existing lines. An empty GENBA_ID means every site
// of the destination.
void TDM_db_seikyu::S_KANSEI_SYUKEI(const QString &CUST_ID, const QString &BASYO_ID, const QString &GENBA_ID,
                                    const QDate &S_DATE, const QDate &E_DATE, bool ninku, bool betto)
{
    ds::ClientDataSet &m = CDS_S_MIDASHI, &n = CDS_S_NINKU, &b = CDS_S_BETTO;
    // Stays on while lines are posted in bulk; each heading turns it off only for its own summing
    // at the end of its pass.
    SetSyukeiFlg(true);
    for (ds::ClientDataSet *d : {&b, &n, &m}) d->disableControls();
    // Whatever happens: the flag off, the display back, the working sets closed.
    // The reads and key draws share one transaction (it writes nothing), which
    // spares a transaction of their own to each of them.
    struct Restore {
        TDM_db_seikyu &dm;
        bool ownTransaction;
        ~Restore()
        {
            fb::Connection &db = dm.connection();
            // The destructor may run while another exception is passing through, where a second
            // one leaving it would end the program. A failed rollback is therefore swallowed and
            // the remaining clean-up still runs.
            try {
                // A transaction the caller had already open is left as it is; inTransaction()
                // covers the case where starting our own failed.
                if (ownTransaction && db.inTransaction()) db.rollback();
            } catch (const fb::FbError &) {
            }
            dm.SetSyukeiFlg(false);
            for (ds::ClientDataSet *d : {&dm.CDS_S_BETTO, &dm.CDS_S_NINKU, &dm.CDS_S_MIDASHI}) d->enableControls();
            for (ds::ClientDataSet *d : {&dm.CDS_MIDASHI_TMP, &dm.CDS_NINKU_TMP, &dm.CDS_BETTO_TMP, &dm.SQLQ_TMP})
                d->close();
        }
    } restore{*this, !connection().inTransaction()};
    // Started only after restore exists, so that a failure from here on is still cleaned up.
    if (restore.ownTransaction) connection().startTransaction();

    const auto clearAll = [](ds::ClientDataSet &d) {
        // With a filter on, hidden rows would survive the loop below, which stops once no visible
        // row is left.
        d.setFiltered(false);
        d.first();
        while (!d.isEmpty()) d.deleteRecord();
    };
    if (betto) clearAll(b);
    if (ninku) clearAll(n);
    // Headings go only when both kinds are rebuilt, and after their lines. With one kind selected,
    // the lines of the other still need their headings.
    if (ninku && betto) clearAll(m);

    // The parameters every aggregation query shares; destination and site are added for each
    // query.
    const QVariantMap period{{u"S_DATE"_s, day(S_DATE)}, {u"E_DATE"_s, day(E_DATE)}, {u"CUST_ID"_s, CUST_ID}};

    // Sites of the period: every site with any placement row of the client and destination.
    QVariantMap siteParams = period;
    siteParams.insert(u"BASYO_ID"_s, BASYO_ID);
    // DISTINCT also covers C_SYOZOKU_ID, so a site whose rows carry two different values comes
    // back twice; the check against existing headings below keeps only the first.
    QString siteSql = u"SELECT DISTINCT M.CUST_ID, M.BASYO_ID, M.GENBA_ID, G.GENBA_CD, M.C_SYOZOKU_ID"
                        " FROM T_KANSEI_MEISAI M JOIN T_GENBA G ON G.GENBA_ID = M.GENBA_ID"
                        " WHERE M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE AND M.CUST_ID = :CUST_ID"
                        " AND M.BASYO_ID = :BASYO_ID"_s;
    if (!GENBA_ID.isEmpty()) {
        siteSql += u" AND M.GENBA_ID = :GENBA_ID"_s;
        siteParams.insert(u"GENBA_ID"_s, GENBA_ID);
    }
    // Decides the order in which new headings are appended.
    siteSql += MainLink::settings().SortByKey() ? u" ORDER BY M.BASYO_ID, M.GENBA_ID"_s : u" ORDER BY M.BASYO_ID, G.GENBA_CD"_s;
    struct Site {
        QVariant CUST_ID, BASYO_ID, GENBA_ID, C_SYOZOKU_ID;
    };
    QList<Site> sites;
    eachRow(connection(), siteSql, siteParams, [&sites](const fb::Query &q) {
        sites << Site{q.value(0), q.value(1), q.value(2), q.value(4)};
    });
    const ds::Field &headingSite = F(m, "GENBA_ID");
    for (const Site &site : sites) {
        bool present = false;
        // Looks through headings kept from before as well as those just added, so running the
        // aggregation again adds no second heading for a site.
        for (int pos = 0; pos < m.visibleRowCount() && !present; ++pos)
            present = m.valueAt(pos, headingSite).toString() == site.GENBA_ID.toString();
        if (present) continue;
        m.append();
        F(m, "CUST_ID").setValue(site.CUST_ID);
        F(m, "BASYO_ID").setValue(site.BASYO_ID);
        F(m, "GENBA_ID").setValue(site.GENBA_ID);
        F(m, "C_SYOZOKU_ID").setValue(site.C_SYOZOKU_ID);
        m.post();
    }

    // Covers every heading, including those that were there before the call, and not only the ones
    // just appended.
    m.first();
    while (!m.isEmpty() && !m.eof()) {
        // The previous pass turned the flag off for its summing, so it has to be raised again.
        SetSyukeiFlg(true);
        const QVariant site = F(m, "GENBA_ID").value();
        const QVariant destination = F(m, "BASYO_ID").value();
        // Null and an empty key both count as no site.
        const bool hasSite = !site.isNull() && !site.toString().isEmpty();
        // The monthly contract amount, on every run.
        QVariant monthly;
        if (hasSite)
            monthly = firstRow(connection(), u"SELECT S_TSUKI_TANKA FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"_s,
                               u"GENBA_ID"_s, site).value(u"S_TSUKI_TANKA"_s);
        m.edit();
        // Overwrites whatever was there; a heading without a site gets null.
        F(m, "GETSUGAKU").setValue(monthly);
        m.post();

        QVariantMap params = period;
        params.insert(u"BASYO_ID"_s, destination);
        if (hasSite) params.insert(u"GENBA_ID"_s, site);
        // A heading without a site takes the rows of every site of the destination.
        const auto siteCondition = [hasSite](const QString &prefix) {
            // For the prefix "M." this gives " AND M.GENBA_ID = :GENBA_ID". Without a site it is
            // empty, matching params, which then has no GENBA_ID.
            return hasSite ? u" AND "_s + prefix + u"GENBA_ID = :GENBA_ID"_s : QString();
        };
        if (ninku) {
            // Inserted as both the select list and the GROUP BY, so the two cannot drift apart.
            // Rows alike in all these columns become one line: three placements with the same
            // times and price give one line with SU 3, but if one has another S_TANKA there are
            // two lines, with SU 2 and 1.
            static const char *const groupColumns =
                "M.KANSEI_ID, M.MEISAI_DATE, M.TYUSHI_FLG, M.CUST_ID, M.BASYO_ID, M.GENBA_ID, M.S_JOBAN, M.S_GEBAN,"
                " M.S_KYUJITSU_KUBUN, M.S_WORK_KUBUN, M.S_TANKA, M.S_CAL_KUBUN, M.S_KYUKEI_JIKAN, M.S_KIHON_JIKAN,"
                " M.S_HAYADE_JIKAN, M.S_ZANGYO_JIKAN";
            // Rows without a billing pattern are left out. KANSEI_ID is one of the group columns,
            // so MAX(K.BIKOU) only satisfies the grouping and does not choose between different
            // records' remarks.
            const QString sql =
                u"SELECT %1, SUM(M.S_KIHON_KIN) AS KIHON_KIN, SUM(M.S_HAYADE_KIN) AS HAYADE_KIN,"
                  " SUM(M.S_ZANGYO_KIN) AS ZANGYO_KIN, COUNT(M.MEISAI_ID) AS SU, MAX(K.BIKOU) AS BIKOU"
                  " FROM T_KANSEI_MEISAI M JOIN T_KANSEI K ON K.KANSEI_ID = M.KANSEI_ID"
                  " WHERE M.S_PATTERN_ID IS NOT NULL AND M.S_PATTERN_ID <> '' AND M.MEISAI_DATE >= :S_DATE"
                  " AND M.MEISAI_DATE <= :E_DATE AND M.CUST_ID = :CUST_ID AND M.BASYO_ID = :BASYO_ID%2"
                  " GROUP BY %1 ORDER BY M.MEISAI_DATE, M.BASYO_ID, M.GENBA_ID, M.S_JOBAN"_s
                    .arg(QString::fromLatin1(groupColumns), siteCondition(u"M."_s));
            eachRow(connection(), sql, params, [&n](const fb::Query &q) {
                n.append();
                // Pairs of line field and query column. The S_ columns of the placement rows lose
                // their prefix here.
                static const char *const fields[][2] = {
                    {"MEISAI_DATE", "MEISAI_DATE"}, {"TYUSHI_FLG", "TYUSHI_FLG"}, {"CUST_ID", "CUST_ID"},
                    {"BASYO_ID", "BASYO_ID"}, {"GENBA_ID", "GENBA_ID"}, {"JOBAN", "S_JOBAN"}, {"GEBAN", "S_GEBAN"},
                    {"KYUJITSU_KUBUN", "S_KYUJITSU_KUBUN"}, {"WORK_KUBUN", "S_WORK_KUBUN"}, {"TANKA", "S_TANKA"},
                    {"CAL_KUBUN", "S_CAL_KUBUN"}, {"SU", "SU"}, {"KYUKEI_JIKAN", "S_KYUKEI_JIKAN"},
                    {"HAYADE_JIKAN", "S_HAYADE_JIKAN"}, {"KIHON_JIKAN", "S_KIHON_JIKAN"},
                    {"ZANGYO_JIKAN", "S_ZANGYO_JIKAN"}, {"HAYADE_KIN", "HAYADE_KIN"}, {"KIHON_KIN", "KIHON_KIN"},
                    {"ZANGYO_KIN", "ZANGYO_KIN"}, {"BIKOU", "BIKOU"}};
                for (const auto &f : fields) F(n, f[0]).setValue(q.value(QString::fromLatin1(f[1])));
                n.post();
            });
        }
        if (betto) {
            // The monthly items are stored per site, so a heading without a site has none.
            if (hasSite) {
                // The query has no date condition: the site's monthly items are added in full on
                // each run, whatever the period, and their MEISAI_DATE is not set.
                eachRow(connection(),
                        u"SELECT BETTO_ID, SU, TANKA, KIN, G_TANKA, G_KIN FROM T_G_S_BETTO_TSUKI"
                          " WHERE GENBA_ID = :GENBA_ID ORDER BY S_B_TSUKI_ID"_s,
                        {{u"GENBA_ID"_s, site}}, [&b, &m, &site](const fb::Query &q) {
                            b.append();
                            // The monthly table is read without client or destination, so both are
                            // taken from the current heading.
                            F(b, "CUST_ID").setValue(F(m, "CUST_ID").value());
                            F(b, "BASYO_ID").setValue(F(m, "BASYO_ID").value());
                            F(b, "GENBA_ID").setValue(site);
                            F(b, "BETTO_ID").setValue(q.value(u"BETTO_ID"_s));
                            F(b, "SU").setValue(q.value(u"SU"_s));
                            F(b, "TANKA").setValue(q.value(u"TANKA"_s));
                            F(b, "KINGAKU").setValue(q.value(u"KIN"_s));
                            F(b, "G_TANKA").setValue(q.value(u"G_TANKA"_s));
                            F(b, "G_KINGAKU").setValue(q.value(u"G_KIN"_s));
                            b.post();
                        });
            }
            // The dated items of the period. The statement reads a single table without an alias,
            // hence the empty prefix for the site condition.
            const QString sql = u"SELECT KANSEI_DATE, CUST_ID, BASYO_ID, GENBA_ID, BETTO_ID, SU, TANKA, KINGAKU,"
                                  " G_TANKA, G_KINGAKU, BIKOU FROM T_KANSEI_BETTO WHERE KANSEI_DATE >= :S_DATE"
                                  " AND KANSEI_DATE <= :E_DATE AND CUST_ID = :CUST_ID AND BASYO_ID = :BASYO_ID%1"
                                  " ORDER BY CUST_ID, BASYO_ID, GENBA_ID, KANSEI_DATE"_s
                                    .arg(siteCondition(QString()));
            eachRow(connection(), sql, params, [&b](const fb::Query &q) {
                b.append();
                // The only column whose name differs between table and line; the others are copied
                // under the same name.
                F(b, "MEISAI_DATE").setValue(q.value(u"KANSEI_DATE"_s));
                for (const char *name : {"CUST_ID", "BASYO_ID", "GENBA_ID", "BETTO_ID", "SU", "TANKA", "KINGAKU",
                                         "G_TANKA", "G_KINGAKU", "BIKOU"})
                    F(b, name).setValue(q.value(QString::fromLatin1(name)));
                b.post();
            });
        }
        // The heading's lines summed once.
        SetSyukeiFlg(false);
        // Called directly, with the flag off and the heading still current, so they must come
        // before m.next().
        CDS_S_NINKUAfterPost();
        CDS_S_BETTOAfterPost();
        m.next();
    }
    // The invoice totals come last, after every heading has been summed.
    CALC_S_TOTAL();
}
