/*
 * Fills the work record table from the database: sums of the record rows, plus allowances or extra
 * items in the amount view. readHeadings must run first, because it sizes the table and registers
 * one block per guard or site. fill then queries one day at a time and the whole period last,
 * finding a row's block through the key column SYAIN_ID, which holds the site's key in the site
 * view. Each column's total is gathered while its rows are placed.
 */
#include "KinmuJisseki.h"

#include "TDM_db_jisseki.h"

#include "core/dataset/FixedPoint.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace kinmu {

namespace {

QString text(ds::ClientDataSet &d, const char *field) { return d.fieldByName(QString::fromLatin1(field)).value().toString(); }

// The set is closed first so that the next open runs with the new parameters. Both bounds are
// midnight and inclusive in the statements, so a single day is asked for by passing it as from and
// to. terms is null for statements that were built without them.
void openSpan(ds::ClientDataSet &d, const QDate &from, const QDate &to, const SqlConditions *terms)
{
    d.close();
    d.setParam(u"S_DATE"_s, QDateTime(from, QTime(0, 0)));
    d.setParam(u"E_DATE"_s, QDateTime(to, QTime(0, 0)));
    if (terms) terms->bindTo(d);
    d.open();
}

// The order is that of Table::labels, since addKinds writes values by position. The kind counts 8
// and 3 in fill must match these lengths.
const char *kGuardKinds[] = {"KIHON", "HAYADE", "ZANGYO", "ZANGYO60", "SHINYA", "KYUJITSU", "CHIKOKU", "SOTAI"};
const char *kSiteKinds[] = {"KIHON", "HAYADE", "ZANGYO"};

}

// andTerms is pasted behind the date condition, so it must be empty or continue the WHERE clause.
// EXISTS keeps a guard or site to one row however many record rows match. The site query joins
// T_SYAIN as S inside EXISTS because the terms may refer to it; in the guard query S is the outer
// table.
QString headingStatement(bool bySite, const QString &andTerms, bool byKey)
{
    if (bySite)
        return u"SELECT G.GENBA_ID AS SYAIN_ID, G.GENBA_CD, G.GENBA_NAME, G.GENBA_NAME_KANA, G.HASU_SYORI, G.CUST_ID,"
                 " C.CUST_CD, C.CUST_NAME, G.BASYO_ID, B.BASYO_CD, B.BASYO_NAME"
                 " FROM T_GENBA G INNER JOIN T_CUSTMOR C ON C.CUST_ID = G.CUST_ID"
                 " INNER JOIN T_BASYO B ON B.BASYO_ID = G.BASYO_ID"
                 " WHERE EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M INNER JOIN T_SYAIN S ON S.SYAIN_ID = M.SYAIN_ID"
                 " WHERE M.GENBA_ID = G.GENBA_ID AND M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE "_s
               + andTerms + u") "_s
               + (byKey ? u"ORDER BY G.CUST_ID, G.GENBA_ID"_s : u"ORDER BY C.CUST_CD, G.GENBA_CD"_s);
    return u"SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.HASU_SYORI, S.SYOZOKU_ID,"
             " Z.SYOZOKU_NAME"
             " FROM T_SYAIN S INNER JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = S.SYOZOKU_ID"
             " WHERE EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.SYAIN_ID = S.SYAIN_ID"
             " AND M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE "_s
           + andTerms + u") "_s + (byKey ? u"ORDER BY S.SYAIN_ID"_s : u"ORDER BY S.SYAIN_CD"_s);
}

// The K_ or S_ prefix is dropped in the result, so M.S_KIHON_KIN comes back as KIHON_KIN and fill
// can build field names alike for both views. GROUP BY follows andTerms directly, so a non-empty
// text must end in a way that allows it.
QString kindsStatement(bool bySite, bool amounts, const QString &andTerms)
{
    const QString suffix = amounts ? u"_KIN"_s : u"_JIKAN"_s;
    QStringList sums;
    if (bySite) {
        for (const char *k : kSiteKinds)
            sums << QStringLiteral("SUM(M.S_%1%2) AS %1%2").arg(QString::fromLatin1(k), suffix);
        // MAX is there for the grouping, as a site's name and ids are the same on all its rows.
        // ORDER BY counts the selected columns: customer, place, then site.
        return u"SELECT M.GENBA_ID AS SYAIN_ID, MAX(G.GENBA_NAME_KANA) AS GENBA_NAME_KANA, MAX(G.CUST_ID) AS CUST_ID,"
                 " MAX(G.BASYO_ID) AS BASYO_ID, "_s
               + sums.join(u", "_s)
               + u" FROM T_KANSEI_MEISAI M INNER JOIN T_GENBA G ON G.GENBA_ID = M.GENBA_ID"
                   " INNER JOIN T_SYAIN S ON S.SYAIN_ID = M.SYAIN_ID"
                   " WHERE M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE "_s
               + andTerms + u"GROUP BY M.GENBA_ID ORDER BY 3, 4, 1"_s;
    }
    for (const char *k : kGuardKinds) sums << QStringLiteral("SUM(M.K_%1%2) AS %1%2").arg(QString::fromLatin1(k), suffix);
    return u"SELECT M.SYAIN_ID, MAX(S.SYAIN_NAME_KANA) AS SYAIN_NAME_KANA, "_s + sums.join(u", "_s)
           + u" FROM T_KANSEI_MEISAI M INNER JOIN T_SYAIN S ON S.SYAIN_ID = M.SYAIN_ID"
               " WHERE M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE "_s
           + andTerms + u"GROUP BY M.SYAIN_ID ORDER BY M.SYAIN_ID"_s;
}

bool readHeadings(Table &table, TDM_db_jisseki &dm, const Query &q)
{
    ds::ClientDataSet &h = dm.CDS_KINMU_MIDASHI;
    h.close();
    h.setCommandText(headingStatement(q.bySite, q.terms.andTerms(), q.byKey));
    openSpan(h, q.start, q.end, &q.terms);
    QList<Heading> headings;
    for (h.first(); !h.eof(); h.next()) {
        Heading x;
        x.key = text(h, "SYAIN_ID");
        if (q.bySite)
            x.lines = {text(h, "GENBA_CD") + QLatin1Char('.'), text(h, "CUST_NAME"), text(h, "GENBA_NAME")};
        else
            x.lines = {text(h, "SYAIN_CD") + QLatin1Char('.'), text(h, "SYAIN_NAME"),
                       QString::fromUtf8("【") + text(h, "SYOZOKU_NAME") + QString::fromUtf8("】")};
        headings << x;
    }
    // Also runs without headings, so that cells and block keys of an earlier query do not remain.
    table.reset(q.start, q.end, q.bySite, q.amounts, headings);
    return !headings.isEmpty();
}

bool fill(Table &table, TDM_db_jisseki &dm, const Query &q, const std::function<bool(int)> &progress)
{
    ds::ClientDataSet &kinds = dm.CDS_KINMU_JISSEKI, &tmp = dm.CDS_TMP, &tmp2 = dm.CDS_TMP2;
    const QString terms = q.terms.andTerms();
    kinds.close();
    kinds.setCommandText(kindsStatement(q.bySite, q.amounts, terms));
    tmp.close();
    tmp2.close();
    // The per-day allowances and the site items are summed without the terms, so they can return
    // keys that have no heading. Those rows get block -1 and stay out of both the cells and the
    // total.
    if (q.amounts && !q.bySite) {
        tmp.setCommandText(u"SELECT SYAIN_ID, SUM(KINGAKU) AS KINGAKU FROM T_KANSEI_TEATE_HI"
                             " WHERE MEISAI_DATE >= :S_DATE AND MEISAI_DATE <= :E_DATE GROUP BY SYAIN_ID"_s);
        tmp2.setCommandText(u"SELECT M.SYAIN_ID, SUM(T.KINGAKU) AS KINGAKU FROM T_KANSEI_TEATE T"
                              " INNER JOIN T_KANSEI_MEISAI M ON M.MEISAI_ID = T.MEISAI_ID"
                              " INNER JOIN T_SYAIN S ON S.SYAIN_ID = M.SYAIN_ID"
                              " WHERE M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE "_s
                            + terms + u"GROUP BY M.SYAIN_ID"_s);
    } else if (q.amounts) {
        tmp.setCommandText(u"SELECT GENBA_ID AS SYAIN_ID, SUM(KINGAKU) AS KINGAKU FROM T_KANSEI_BETTO"
                             " WHERE KANSEI_DATE >= :S_DATE AND KANSEI_DATE <= :E_DATE GROUP BY GENBA_ID"_s);
    }
    const int kindCount = q.bySite ? 3 : 8;
    const char *const *names = q.bySite ? kSiteKinds : kGuardKinds;
    const QString suffix = q.amounts ? u"_KIN"_s : u"_JIKAN"_s;
    for (ds::ClientDataSet *d : {&kinds, &tmp, &tmp2}) d->disableControls();
    // Turns the controls back on however fill is left, including the early return when progress
    // stops it.
    struct Resume {
        QList<ds::ClientDataSet *> sets;
        ~Resume()
        {
            for (ds::ClientDataSet *d : sets) d->enableControls();
        }
    } resume{{&kinds, &tmp, &tmp2}};

    // One column: the kinds, then the allowances or items; its total last.
    auto column = [&](int col, const QDate &from, const QDate &to) {
        ds::fixed::Sum total;
        openSpan(kinds, from, to, &q.terms);
        for (kinds.first(); !kinds.eof(); kinds.next()) {
            const int block = table.blockOf(text(kinds, "SYAIN_ID"));
            if (block < 0) continue;
            QVector<double> values;
            for (int i = 0; i < kindCount; ++i)
                values << kinds.fieldByName(QString::fromLatin1(names[i]) + suffix).value().toDouble();
            // addKinds returns the counted sum, so the column total leaves out the same kinds as
            // the block's "計".
            total += table.addKinds(col, block, values);
        }
        kinds.close();
        auto extras = [&](ds::ClientDataSet &d, const SqlConditions *bound, int labelRow) {
            openSpan(d, from, to, bound);
            for (d.first(); !d.eof(); d.next()) {
                const int block = table.blockOf(text(d, "SYAIN_ID"));
                if (block < 0) continue;
                total += table.addExtra(col, block, labelRow, d.fieldByName(u"KINGAKU"_s).value().toDouble());
            }
            d.close();
        };
        // The extras must follow the kinds: addExtra adds to the "計" already in the cell, which a
        // later addKinds would overwrite. The row numbers are positions in Table::labels, counted
        // from 0.
        if (q.amounts && !q.bySite) {
            extras(tmp, nullptr, 9);     // "日別手当"
            extras(tmp2, &q.terms, 8);   // "業務手当"
        } else if (q.amounts) {
            extras(tmp, nullptr, 3);     // "資機材"
        }
        table.setColumnTotal(col, total.value());
    };

    int done = 0;
    for (QDate d = q.start; d <= q.end; d = d.addDays(1), ++done) {
        if (progress && !progress(done)) return false;
        column(table.dayColumn(d), d, d);
    }
    // The period total comes from its own queries over the full span, not from adding up the day
    // columns.
    column(table.totalColumn(), q.start, q.end);
    return true;
}

}
