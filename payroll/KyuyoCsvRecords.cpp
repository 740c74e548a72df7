// The datasets of the print selection and the CSV export: the offered
// statements with their marks, the chosen column list, the available items
// and the day-kind hour sums.
#include "TDM_db_kyuyo.h"

#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "results/JissekiRules.h"

using namespace Qt::StringLiterals;

namespace {

using jisseki::fixed;

// Prepares the datasets behind the print selection and the CSV export with extra fields, display
// formats, address lookups and event handlers. setUpPrintAndCsv attaches everything to the data
// module, and the datasets then call the handlers as records are calculated or added, or as a set
// closes. The statement and hour datasets share one overtime handler, so both have to declare the
// two calculated fields it writes.
const QString CsvMoney = QStringLiteral(",0");

// a + b in four decimals, a null operand counting as 0.
QVariant csvFixedSum(const ds::ClientDataSet &d, const char *a, const char *b)
{
    // Adding whole ten-thousandths avoids binary rounding: 1.5 and 0.25 add as 15000 + 2500 =
    // 17500, which is 1.75.
    const qint64 sum = fixed(d.fieldByName(QString::fromLatin1(a)).value()).value_or(0)
                       + fixed(d.fieldByName(QString::fromLatin1(b)).value()).value_or(0);
    return jisseki::variant(jisseki::Fixed(sum));
}

void csvOvertimeSums(ds::ClientDataSet &d)
{
    d.fieldByName(u"FUTSU_ZANGYO_JIKAN"_s).setValue(csvFixedSum(d, "HAYADE_JIKAN", "ZANGYO_JIKAN"));
    d.fieldByName(u"CHIKOKU_SOTAI_JIKAN"_s).setValue(csvFixedSum(d, "CHIKOKU_JIKAN", "SOTAI_JIKAN"));
}

// The result field carries the name of the column it copies, and the guard is found by SYAIN_ID on
// both sides.
wiring::LookupDeclaration guardAddress(const char *name, int size)
{
    return {.name = name, .copy = &TDM_db_lookup::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
            .resultField = name, .size = size};
}

}

QString kyuyoDayKindPrefix(const QString &NISSU_KUBUN, bool isNull)
{
    // Null is tested first, so a missing kind gets KU_, while a text the table doesn't know falls
    // through and gives a null string.
    if (isNull) return u"KU_"_s;
    static const QHash<QString, QString> prefixes{{u"日勤"_s, u"NI_"_s}, {u"夜勤"_s, u"YA_"_s}, {u"当勤"_s, u"TO_"_s},
                                                  {u"巡回"_s, u"JU_"_s}, {u"研修"_s, u"KE_"_s}, {u"その他"_s, u"SO_"_s},
                                                  {u"研修以外"_s, u"GA_"_s}};
    return prefixes.value(NISSU_KUBUN);
}

QString TDM_db_kyuyo::nameListQuery()
{
    // The first SELECT names the columns for the whole union. The constants 0 to 3 keep the four
    // groups apart, and within a group the ids decide the order.
    return u"SELECT 0 AS SORT_ID, NAME_ID, CAST(FIELD_NAME AS VARCHAR(100)) AS FIELD_NAME,"
           " CAST(DISP_NAME AS VARCHAR(100)) AS DISP_NAME, CAST('給与データ' AS VARCHAR(30)) AS KUBUN"
           " FROM T_KYUYO_NAME_LIST"
           " UNION ALL SELECT 1, TEATE_ID, CAST(NULL AS VARCHAR(100)), TEATE_NAME, '日別手当データ'"
           " FROM T_TEATE WHERE KIKAN_KUBUN <> '月別'"
           " UNION ALL SELECT 2, TEATE_ID, CAST(NULL AS VARCHAR(100)), TEATE_NAME, '月別手当データ'"
           " FROM T_TEATE WHERE KIKAN_KUBUN = '月別'"
           " UNION ALL SELECT 3, KOJO_ID, CAST(NULL AS VARCHAR(100)), KOJO_NAME, '控除データ' FROM T_KOJO"
           " ORDER BY 1, 2"_s;
}

void setUpPrintAndCsv(TDM_db_kyuyo &dm)
{
    ds::ClientDataSet &p = dm.CDS_KYUYO_PRINT;
    p.define({
        ds::dateTime(u"HAKKO_DATE"_s).format(u"yyyy/mm/dd"_s),
        ds::dateTime(u"S_DATE"_s).format(u"m/d"_s),
        ds::dateTime(u"E_DATE"_s).format(u"m/d"_s),
        ds::internal(u"CHOICE"_s, ds::FieldType::String, 2),
        ds::calculated(u"FUTSU_ZANGYO_JIKAN"_s, ds::FieldType::Float),
        ds::calculated(u"CHIKOKU_SOTAI_JIKAN"_s, ds::FieldType::Float),
    });
    for (const QString &f : TDM_db_kyuyo::listSumFields()) p.addField(ds::number(f).format(CsvMoney));
    wiring::lookupsAtOpen(p, {guardAddress("YUBIN", 16), guardAddress("ADDRESS1", 16), guardAddress("ADDRESS2", 60),
                              guardAddress("ADDRESS3", 80), guardAddress("ADDRESS4", 120), guardAddress("ADDRESS5", 120)});
    p.onCalcFields = csvOvertimeSums;
    // An index chosen while the set was open is dropped here, so it doesn't carry over to the next
    // open.
    p.afterClose = [](ds::ClientDataSet &set) { set.setIndexFieldNames(QString()); };

    dm.CDS_KYUYO_NAME_LIST.setCommandText(TDM_db_kyuyo::nameListQuery());
    // CSV_FLG is no column of the query above; it is an internal field that holds the mark on the
    // client side.
    dm.CDS_KYUYO_NAME_LIST.define({ds::internal(u"CSV_FLG"_s, ds::FieldType::String, 2)});

    ds::ClientDataSet &csv = dm.CDS_KYUYO_CSV_LIST;
    // The handler captures the data module by reference, so the module has to outlive the
    // dataset's use of it.
    csv.onNewRecord = [&dm](ds::ClientDataSet &d) {
        d.fieldByName(u"CSV_ID"_s).setValue(dm.dm().NEW_KEY(TDM_db_kyuyo::SQLSP_CSV_ID));
    };

    ds::ClientDataSet &j = dm.CDS_JIKAN_CSV;
    j.define({
        ds::calculated(u"FUTSU_ZANGYO_JIKAN"_s, ds::FieldType::Float),
        ds::calculated(u"CHIKOKU_SOTAI_JIKAN"_s, ds::FieldType::Float),
        ds::calculated(u"NISSU_KUBUN_STR"_s, ds::FieldType::String, 3),
    });
    j.onCalcFields = [](ds::ClientDataSet &d) {
        csvOvertimeSums(d);
        const ds::Field &kind = d.fieldByName(u"NISSU_KUBUN"_s);
        // Each prefix is two letters and an underscore, which just fills the declared size of 3.
        d.fieldByName(u"NISSU_KUBUN_STR"_s).setValue(kyuyoDayKindPrefix(kind.asString(), kind.isNull()));
    };
}
