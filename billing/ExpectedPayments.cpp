/*
 * Builds the expected payments list in a single client dataset. compute loads one row per client,
 * runs ten grouped sums one after another through the shared SQLQ_TMP, writes each result into the
 * matching client's field, then derives the balance and can drop clients with nothing to show.
 * setUpRecords has to declare the computed fields before compute writes to them. Both compute and
 * titles rely on the order of monthPairs, where index 2 is the chosen month.
 */
#include "ExpectedPayments.h"

#include "TDM_db_seikyu.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"

#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace expected {

namespace {

// Money as an integer in ten-thousandths, so that sums and zero tests are exact: 1234.5 becomes
// 12345000. Null counts as 0.
qint64 money4(const QVariant &v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble() * 10000.0)); }
QDateTime dayStart(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

QString inList(const QStringList &kinds)
{
    // Only placeholders go into the SQL text, such as ":K0, :K1"; compute binds the kinds under
    // the same numbers.
    QStringList p;
    for (int i = 0; i < kinds.size(); ++i) p << QStringLiteral(":K%1").arg(i);
    return p.join(QStringLiteral(", "));
}

}

void setUpRecords(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &d = dm.CDS_NYUKIN_YOTEI;
    const QString money = QStringLiteral(",0");
    // The amount fields are not columns of the client query; compute fills them afterwards.
    auto amount = [&](const char *name) { return ds::internal(QString::fromLatin1(name), ds::FieldType::Float).format(money); };
    auto sum = [&](const char *name) {
        return ds::aggregate(u"SUM_"_s + QString::fromLatin1(name), ds::AggregateKind::Sum, QString::fromLatin1(name)).format(money);
    };
    d.define({
        amount("SEIKYU_2"), amount("SEIKYU_1"), amount("SEIKYU"), amount("NYUKIN"), amount("NEBIKI"),
        amount("ZAN"), amount("YOTEI"), amount("YOTEI1"), amount("YOTEI2"),
        ds::internal(u"NYUKINBI_CAL"_s, ds::FieldType::String, 100),
        amount("SEIKYU_RUIKEI"), amount("NYUKIN_RUIKEI"),
        ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer),
        sum("SEIKYU_2"), sum("SEIKYU_1"), sum("SEIKYU"), sum("NYUKIN"), sum("NEBIKI"), sum("ZAN"),
        sum("YOTEI"), sum("YOTEI1"), sum("YOTEI2"),
    });
}

const QStringList &receivedKinds()
{
    static const QStringList k{u"現金"_s, u"振込"_s, u"小切手"_s, u"手形"_s};
    return k;
}

const QStringList &writtenOffKinds()
{
    static const QStringList k{u"手数料"_s, u"値引"_s, u"相殺"_s, u"諸会費"_s, u"その他"_s};
    return k;
}

QList<QPair<int, int>> monthPairs(int y, int m)
{
    QList<QPair<int, int>> out;
    for (int d = -2; d <= 2; ++d) {
        // Counting from the first of the month carries the year over: 2024/1 gives 2023/11,
        // 2023/12, 2024/1, 2024/2 and 2024/3.
        const QDate first = QDate(y, m, 1).addMonths(d);
        out << qMakePair(first.year(), first.month());
    }
    return out;
}

QString Category::term(const QString &column) const
{
    // Without a typed code the test is for having no category at all, or with isNot for having
    // one. With a typed code the caller must bind :SYOZOKU_ID; since SQL's <> is not true for
    // NULL, "not this one" leaves out rows without a category too.
    if (!typed) return column + (isNot ? u" IS NOT NULL"_s : u" IS NULL"_s);
    return column + (isNot ? u" <> :SYOZOKU_ID"_s : u" = :SYOZOKU_ID"_s);
}

Titles titles(int y, int m, const QString &closingDay)
{
    const auto pairs = monthPairs(y, m);
    auto month = [&](int i) { return QString::number(pairs[i].second) + u"月"_s; };
    // A numbered day gets its suffix, so "20" in April gives "4月20日;残高"; 末日 is already complete.
    const QString day = closingDay == u"末日"_s ? closingDay : closingDay + u"日"_s;
    Titles t;
    t.columns = {{u"SEIKYU_2"_s, month(0) + u";売上"_s}, {u"SEIKYU_1"_s, month(1) + u";売上"_s},
                 {u"SEIKYU"_s, month(2) + u";売上"_s},   {u"YOTEI"_s, month(2) + u";入金予定"_s},
                 {u"NYUKIN"_s, month(2) + u";入金"_s},   {u"ZAN"_s, month(2) + day + u";残高"_s},
                 {u"YOTEI1"_s, month(3) + u";入金予定"_s}, {u"YOTEI2"_s, month(4) + u";入金予定"_s}};
    for (const auto &[field, title] : t.columns)
        t.labels << qMakePair(u"L_"_s + field, QString(title).remove(QLatin1Char(';')));
    return t;
}

QPair<QDate, QDate> ledgerRange(TDM_db_seikyu &dm, int y, int m, const QString &closingDay)
{
    // The finished start date is moved, not computed anew for month M-2: a start of 2024/4/21
    // gives 2024/2/21.
    const QDate start = dm.dm().CALC_START_DATE(quint16(y), quint16(m), closingDay);
    // A day past the end of the target month becomes its last day (addMonths does so).
    return {start.addMonths(-2), dm.dm().CALC_END_DATE(quint16(y), quint16(m), closingDay)};
}

bool compute(TDM_db_seikyu &dm, const Conditions &c, const std::function<bool()> &step)
{
    const auto pairs = monthPairs(c.y, c.m);
    // periods[i] belongs to pairs[i]; the sums below pick their periods by this index.
    QList<QPair<QDate, QDate>> periods;
    for (const auto &[y, m] : pairs)
        periods << qMakePair(dm.dm().CALC_START_DATE(quint16(y), quint16(m), c.closingDay),
                             dm.dm().CALC_END_DATE(quint16(y), quint16(m), c.closingDay));
    const auto categoryTerm = [&c](const QString &column) {
        return c.category.used ? QStringLiteral(" AND ") + c.category.term(column) : QString();
    };
    // Binds only when term() wrote the parameter; the IS NULL forms have none.
    const auto bindCategory = [&c](ds::ClientDataSet &d) {
        if (c.category.used && c.category.typed) d.setParam(u"SYOZOKU_ID"_s, c.category.key);
    };

    ds::ClientDataSet &list = dm.CDS_NYUKIN_YOTEI;
    list.close();
    list.setIndexFieldNames(QString());
    // The WHERE condition on CUST_ID is always there, so that the category term can follow with
    // AND.
    list.setCommandText(u"SELECT C.CUST_ID, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, C.SYOZOKU_ID,"
                          " CS.SYOZOKU_CD AS C_SYOZOKU_CD, CS.SYOZOKU_NAME AS C_SYOZOKU_NAME, C.TANTO,"
                          " C.KAISHI_ZANDAKA, C.SHIMEBI, C.NYUKIN_TSUKI, C.NYUKINBI, C.NYUKIN_HOU"
                          " FROM T_CUSTMOR C LEFT OUTER JOIN T_C_SYOZOKU CS ON CS.SYOZOKU_ID = C.SYOZOKU_ID"
                          " WHERE C.CUST_ID IS NOT NULL"_s
                        + categoryTerm(u"C.SYOZOKU_ID"_s)
                        + (c.byKey ? u" ORDER BY C.CUST_ID"_s : u" ORDER BY C.CUST_CD"_s));
    bindCategory(list);
    list.open();
    if (!step()) return false;

    // One grouped sum per field: table, amount, condition (the period bounds bound).
    struct Sum {
        const char *field;
        bool invoices;
        QString where;
        QDate from, to;   // from invalid: up to `to`
        const QStringList *kinds = nullptr;
    };
    // Ends in AND because each invoice sum appends its date column. That column must stay the last
    // word of the text, since the loop cuts it out again at the last space to build the lower
    // bound.
    const QString issued = u"X.SUMI_FLG = :SUMI_FLG AND X.SEIKYU_ID IS NOT NULL AND "_s;
    // The two RUIKEI sums have no start date and take in everything up to the end of the chosen
    // period. NYUKIN_RUIKEI names no kinds, so written-off amounts reduce the balance just as
    // received money does.
    const QList<Sum> sums = {
        {"SEIKYU_2", true, issued + u"X.HAKKO_DATE"_s, periods[0].first, periods[0].second},
        {"SEIKYU_1", true, issued + u"X.HAKKO_DATE"_s, periods[1].first, periods[1].second},
        {"SEIKYU", true, issued + u"X.HAKKO_DATE"_s, periods[2].first, periods[2].second},
        {"NYUKIN", false, u"X.NYUKIN_DATE"_s, periods[2].first, periods[2].second, &receivedKinds()},
        {"NEBIKI", false, u"X.NYUKIN_DATE"_s, periods[2].first, periods[2].second, &writtenOffKinds()},
        {"SEIKYU_RUIKEI", true, issued + u"X.HAKKO_DATE"_s, QDate(), periods[2].second},
        {"NYUKIN_RUIKEI", false, u"X.NYUKIN_DATE"_s, QDate(), periods[2].second},
        {"YOTEI", true, issued + u"X.NYUKIN_YOTEI"_s, periods[2].first, periods[2].second},
        {"YOTEI1", true, issued + u"X.NYUKIN_YOTEI"_s, periods[3].first, periods[3].second},
        {"YOTEI2", true, issued + u"X.NYUKIN_YOTEI"_s, periods[4].first, periods[4].second},
    };
    ds::ClientDataSet &q = dm.SQLQ_TMP;
    for (const Sum &s : sums) {
        const QString dateColumn = s.where.section(QLatin1Char(' '), -1);
        QString where = s.where + (s.from.isValid() ? u" >= :S_DATE AND "_s + dateColumn : QString())
                        + u" < :E_NEXT"_s;
        if (s.kinds) where += u" AND X.NYUKIN_KUBUN IN ("_s + inList(*s.kinds) + u")"_s;
        // Also ends a query left open by a run that step() stopped halfway.
        q.close();
        q.setCommandText(QStringLiteral("SELECT X.CUST_ID, SUM(X.%1) AS KINGAKU FROM %2 X WHERE %3%4 GROUP BY X.CUST_ID")
                             .arg(s.invoices ? u"S_GOKEI"_s : u"NYUKIN_TOTAL"_s,
                                  s.invoices ? u"T_SEIKYU"_s : u"T_NYUKIN"_s, where,
                                  categoryTerm(u"X.C_SYOZOKU_ID"_s)));
        if (s.invoices) q.setParam(u"SUMI_FLG"_s, u"発行"_s);
        if (s.from.isValid()) q.setParam(u"S_DATE"_s, dayStart(s.from));
        // The upper bound is midnight of the following day, exclusive, so entries with a time on
        // the last day still count: a period ending 2024/4/20 binds 2024/4/21 0:00.
        q.setParam(u"E_NEXT"_s, dayStart(s.to.addDays(1)));
        if (s.kinds)
            for (int i = 0; i < s.kinds->size(); ++i) q.setParam(QStringLiteral("K%1").arg(i), s.kinds->at(i));
        bindCategory(q);
        q.open();
        const QString field = QString::fromLatin1(s.field);
        for (q.first(); !q.eof(); q.next()) {
            if (!step()) return false;
            const qint64 amount = money4(q.fieldByName(u"KINGAKU"_s).value());
            // The field is left as it is for a zero sum; money4 reads a null there as 0.
            if (amount == 0) continue;
            // The sums filter by the category stored on the invoice or receipt, the list by the
            // client's own. A sum whose client is not in the list is dropped here.
            if (!list.locate(u"CUST_ID"_s, q.fieldByName(u"CUST_ID"_s).value())) continue;
            list.edit();
            list.fieldByName(field).setValue(double(amount) / 10000.0);
            list.post();
        }
        q.close();
        if (!step()) return false;
    }

    const auto get = [&list](const char *f) { return money4(list.fieldByName(QString::fromLatin1(f)).value()); };
    for (list.first(); !list.eof(); list.next()) {
        if (!step()) return false;
        list.edit();
        // Opening balance plus all invoiced minus all received up to the end of the period: 10000
        // + 50000 - 45000 gives 15000. The sum is done in integers and converted once at the end.
        list.fieldByName(u"ZAN"_s).setValue(double(get("KAISHI_ZANDAKA") + get("SEIKYU_RUIKEI") - get("NYUKIN_RUIKEI"))
                                            / 10000.0);
        list.fieldByName(u"NYUKINBI_CAL"_s)
            .setValue(list.fieldByName(u"NYUKIN_TSUKI"_s).asString() + list.fieldByName(u"NYUKINBI"_s).asString());
        list.post();
    }
    if (c.hideEmpty) {
        list.first();
        while (!list.eof()) {
            // ZAN is among the fields tested, so a client without movements but with an open
            // balance stays.
            bool empty = true;
            for (const char *f : {"SEIKYU_2", "SEIKYU_1", "SEIKYU", "NYUKIN", "NEBIKI", "YOTEI", "YOTEI1", "YOTEI2", "ZAN"})
                if (get(f) != 0) empty = false;
            // After a deletion the following row becomes the current one, so next() runs only for
            // a row that is kept; doing both would skip a client.
            if (empty) list.deleteRecord();
            else list.next();
        }
    }
    list.first();
    return true;
}

}
