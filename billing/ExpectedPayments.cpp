#include "ExpectedPayments.h"

#include "TDM_db_seikyu.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"

#include <QStringList>

#include <cmath>

namespace expected {

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }
QString S(const char *s) { return QString::fromUtf8(s); }

qint64 money4(const QVariant &v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble() * 10000.0)); }
QDateTime dayStart(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

QString inList(const QStringList &kinds)
{
    QStringList p;
    for (int i = 0; i < kinds.size(); ++i) p << QStringLiteral(":K%1").arg(i);
    return p.join(QStringLiteral(", "));
}

}

void setUpRecords(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &d = dm.CDS_NYUKIN_YOTEI;
    const QString money = QStringLiteral(",0");
    auto amount = [&](const char *name) { return ds::internal(L(name), ds::FieldType::Float).format(money); };
    auto sum = [&](const char *name) {
        return ds::aggregate(L("SUM_") + L(name), ds::AggregateKind::Sum, L(name)).format(money);
    };
    d.define({
        amount("SEIKYU_2"), amount("SEIKYU_1"), amount("SEIKYU"), amount("NYUKIN"), amount("NEBIKI"),
        amount("ZAN"), amount("YOTEI"), amount("YOTEI1"), amount("YOTEI2"),
        ds::internal(L("NYUKINBI_CAL"), ds::FieldType::String, 100),
        amount("SEIKYU_RUIKEI"), amount("NYUKIN_RUIKEI"),
        ds::internal(L("SORT_COLUMN"), ds::FieldType::Integer),
        sum("SEIKYU_2"), sum("SEIKYU_1"), sum("SEIKYU"), sum("NYUKIN"), sum("NEBIKI"), sum("ZAN"),
        sum("YOTEI"), sum("YOTEI1"), sum("YOTEI2"),
    });
}

const QStringList &receivedKinds()
{
    static const QStringList k{S("現金"), S("振込"), S("小切手"), S("手形")};
    return k;
}

const QStringList &writtenOffKinds()
{
    static const QStringList k{S("手数料"), S("値引"), S("相殺"), S("諸会費"), S("その他")};
    return k;
}

QList<QPair<int, int>> monthPairs(int y, int m)
{
    QList<QPair<int, int>> out;
    for (int d = -2; d <= 2; ++d) {
        const QDate first = QDate(y, m, 1).addMonths(d);
        out << qMakePair(first.year(), first.month());
    }
    return out;
}

QString Category::term(const QString &column) const
{
    if (!typed) return column + (isNot ? L(" IS NOT NULL") : L(" IS NULL"));
    return column + (isNot ? L(" <> :SYOZOKU_ID") : L(" = :SYOZOKU_ID"));
}

Titles titles(int y, int m, const QString &closingDay)
{
    const auto pairs = monthPairs(y, m);
    auto month = [&](int i) { return QString::number(pairs[i].second) + S("月"); };
    const QString day = closingDay == S("末日") ? closingDay : closingDay + S("日");
    Titles t;
    t.columns = {{L("SEIKYU_2"), month(0) + S(";売上")}, {L("SEIKYU_1"), month(1) + S(";売上")},
                 {L("SEIKYU"), month(2) + S(";売上")},   {L("YOTEI"), month(2) + S(";入金予定")},
                 {L("NYUKIN"), month(2) + S(";入金")},   {L("ZAN"), month(2) + day + S(";残高")},
                 {L("YOTEI1"), month(3) + S(";入金予定")}, {L("YOTEI2"), month(4) + S(";入金予定")}};
    for (const auto &[field, title] : t.columns)
        t.labels << qMakePair(L("L_") + field, QString(title).remove(QLatin1Char(';')));
    return t;
}

QPair<QDate, QDate> ledgerRange(TDM_db_seikyu &dm, int y, int m, const QString &closingDay)
{
    const QDate start = dm.dm().CALC_START_DATE(quint16(y), quint16(m), closingDay);
    // A day past the end of the target month becomes its last day (addMonths does so).
    return {start.addMonths(-2), dm.dm().CALC_END_DATE(quint16(y), quint16(m), closingDay)};
}

bool compute(TDM_db_seikyu &dm, const Conditions &c, const std::function<bool()> &step)
{
    const auto pairs = monthPairs(c.y, c.m);
    QList<QPair<QDate, QDate>> periods;
    for (const auto &[y, m] : pairs)
        periods << qMakePair(dm.dm().CALC_START_DATE(quint16(y), quint16(m), c.closingDay),
                             dm.dm().CALC_END_DATE(quint16(y), quint16(m), c.closingDay));
    const auto categoryTerm = [&c](const QString &column) {
        return c.category.used ? QStringLiteral(" AND ") + c.category.term(column) : QString();
    };
    const auto bindCategory = [&c](ds::ClientDataSet &d) {
        if (c.category.used && c.category.typed) d.setParam(L("SYOZOKU_ID"), c.category.key);
    };

    ds::ClientDataSet &list = dm.CDS_NYUKIN_YOTEI;
    list.close();
    list.setIndexFieldNames(QString());
    list.setCommandText(L("SELECT C.CUST_ID, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, C.SYOZOKU_ID,"
                          " CS.SYOZOKU_CD AS C_SYOZOKU_CD, CS.SYOZOKU_NAME AS C_SYOZOKU_NAME, C.TANTO,"
                          " C.KAISHI_ZANDAKA, C.SHIMEBI, C.NYUKIN_TSUKI, C.NYUKINBI, C.NYUKIN_HOU"
                          " FROM T_CUSTMOR C LEFT OUTER JOIN T_C_SYOZOKU CS ON CS.SYOZOKU_ID = C.SYOZOKU_ID"
                          " WHERE C.CUST_ID IS NOT NULL")
                        + categoryTerm(L("C.SYOZOKU_ID"))
                        + (c.byKey ? L(" ORDER BY C.CUST_ID") : L(" ORDER BY C.CUST_CD")));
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
    const QString issued = L("X.SUMI_FLG = :SUMI_FLG AND X.SEIKYU_ID IS NOT NULL AND ");
    const QList<Sum> sums = {
        {"SEIKYU_2", true, issued + L("X.HAKKO_DATE"), periods[0].first, periods[0].second},
        {"SEIKYU_1", true, issued + L("X.HAKKO_DATE"), periods[1].first, periods[1].second},
        {"SEIKYU", true, issued + L("X.HAKKO_DATE"), periods[2].first, periods[2].second},
        {"NYUKIN", false, L("X.NYUKIN_DATE"), periods[2].first, periods[2].second, &receivedKinds()},
        {"NEBIKI", false, L("X.NYUKIN_DATE"), periods[2].first, periods[2].second, &writtenOffKinds()},
        {"SEIKYU_RUIKEI", true, issued + L("X.HAKKO_DATE"), QDate(), periods[2].second},
        {"NYUKIN_RUIKEI", false, L("X.NYUKIN_DATE"), QDate(), periods[2].second},
        {"YOTEI", true, issued + L("X.NYUKIN_YOTEI"), periods[2].first, periods[2].second},
        {"YOTEI1", true, issued + L("X.NYUKIN_YOTEI"), periods[3].first, periods[3].second},
        {"YOTEI2", true, issued + L("X.NYUKIN_YOTEI"), periods[4].first, periods[4].second},
    };
    ds::ClientDataSet &q = dm.SQLQ_TMP;
    for (const Sum &s : sums) {
        const QString dateColumn = s.where.section(QLatin1Char(' '), -1);
        QString where = s.where + (s.from.isValid() ? L(" >= :S_DATE AND ") + dateColumn : QString())
                        + L(" < :E_NEXT");
        if (s.kinds) where += L(" AND X.NYUKIN_KUBUN IN (") + inList(*s.kinds) + L(")");
        q.close();
        q.setCommandText(QStringLiteral("SELECT X.CUST_ID, SUM(X.%1) AS KINGAKU FROM %2 X WHERE %3%4 GROUP BY X.CUST_ID")
                             .arg(s.invoices ? L("S_GOKEI") : L("NYUKIN_TOTAL"),
                                  s.invoices ? L("T_SEIKYU") : L("T_NYUKIN"), where,
                                  categoryTerm(L("X.C_SYOZOKU_ID"))));
        if (s.invoices) q.setParam(L("SUMI_FLG"), S("発行"));
        if (s.from.isValid()) q.setParam(L("S_DATE"), dayStart(s.from));
        q.setParam(L("E_NEXT"), dayStart(s.to.addDays(1)));
        if (s.kinds)
            for (int i = 0; i < s.kinds->size(); ++i) q.setParam(QStringLiteral("K%1").arg(i), s.kinds->at(i));
        bindCategory(q);
        q.open();
        const QString field = L(s.field);
        for (q.first(); !q.eof(); q.next()) {
            if (!step()) return false;
            const qint64 amount = money4(q.fieldByName(L("KINGAKU")).value());
            if (amount == 0) continue;
            if (!list.locate(L("CUST_ID"), q.fieldByName(L("CUST_ID")).value())) continue;
            list.edit();
            list.fieldByName(field).setValue(double(amount) / 10000.0);
            list.post();
        }
        q.close();
        if (!step()) return false;
    }

    const auto get = [&list](const char *f) { return money4(list.fieldByName(L(f)).value()); };
    for (list.first(); !list.eof(); list.next()) {
        if (!step()) return false;
        list.edit();
        list.fieldByName(L("ZAN")).setValue(double(get("KAISHI_ZANDAKA") + get("SEIKYU_RUIKEI") - get("NYUKIN_RUIKEI"))
                                            / 10000.0);
        list.fieldByName(L("NYUKINBI_CAL"))
            .setValue(list.fieldByName(L("NYUKIN_TSUKI")).asString() + list.fieldByName(L("NYUKINBI")).asString());
        list.post();
    }
    if (c.hideEmpty) {
        list.first();
        while (!list.eof()) {
            bool empty = true;
            for (const char *f : {"SEIKYU_2", "SEIKYU_1", "SEIKYU", "NYUKIN", "NEBIKI", "YOTEI", "YOTEI1", "YOTEI2", "ZAN"})
                if (get(f) != 0) empty = false;
            if (empty) list.deleteRecord();
            else list.next();
        }
    }
    list.first();
    return true;
}

}
