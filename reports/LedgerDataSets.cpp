/*
 * Lays out the columns of five client datasets in one call, setUpLedgerDataSets(): the site card,
 * its guards, the rows that carry a SEIKYU_ID, and the totals per site and per person. Small
 * builders return single field definitions or whole lists, so the card and the site totals start
 * from the same site columns, and both totals end in the same amounts. Other code reaches these
 * columns by name, as addGuardPay does, so a renamed column has to be renamed there too.
 */
#include "TDM_db_syukei.h"

using namespace Qt::StringLiterals;

namespace {

ds::FieldDef ledgerText(const char *name, int size) { return ds::text(QString::fromLatin1(name), size); }
// A money column, shown with grouped thousands and no decimals. A caller may chain another format
// on the result, as ledgerTotalFields does to show the profit rate as a percentage.
ds::FieldDef ledgerAmount(const char *name)
{
    return ds::internal(QString::fromLatin1(name), ds::FieldType::Float).format(u",0"_s);
}
ds::FieldDef ledgerSortColumn() { return ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer); }

// The site's columns shared by the ledger's card and the site totals.
QList<ds::FieldDef> ledgerSiteFields()
{
    QList<ds::FieldDef> f{
        ledgerText("GENBA_ID", 10).setRequired(), ledgerText("GENBA_CD", 10).setRequired(),
        ledgerText("GENBA_NAME", 200), ledgerText("GENBA_NAME_KANA", 200), ledgerText("GENBA_WORK", 400),
        ledgerText("G_SYOZOKU_ID", 10), ledgerText("G_SYOZOKU_CD", 10), ledgerText("G_SYOZOKU_NAME", 80),
        ledgerText("CUST_ID", 10), ledgerText("CUST_CD", 10), ledgerText("CUST_NAME", 200),
        ledgerText("SYOZOKU_ID", 10), ledgerText("C_SYOZOKU_CD", 10), ledgerText("C_SYOZOKU_NAME", 80),
        ledgerText("BASYO_ID", 10), ledgerText("BASYO_CD", 10), ledgerText("BASYO_NAME", 200),
        ledgerText("END_FLG", 12), ds::dateTime(u"START_DATE"_s).format(u"yyyy/mm/dd"_s),
        ds::dateTime(u"END_DATE"_s).format(u"yyyy/mm/dd"_s), ds::dateTime(u"START_TIME"_s).format(u"h:mm"_s),
        ds::dateTime(u"END_TIME"_s).format(u"h:mm"_s), ledgerText("HASU_SYORI", 16),
        ds::integer(u"HITSUYO_SU"_s), ledgerText("BIKOU", 800),
    };
    // One short text column per weekday, named by the day alone and added in order from Monday to
    // Sunday.
    for (const char *day : {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"}) f << ledgerText(day, 4);
    f << ledgerText("KANSEIKAN", 40) << ledgerText("SENPO_NAME", 200) << ledgerText("SENPO_KATAGAKI", 200)
      << ledgerText("SENPO_TEL", 26) << ledgerText("TOKUTEI_FLG", 8);
    return f;
}

// Takes a list put together at run time and adds its fields in list order, where define() is
// handed a fixed list.
void defineLedgerFields(ds::ClientDataSet &d, const QList<ds::FieldDef> &fields)
{
    for (const ds::FieldDef &f : fields) d.addField(f);
}

// Totals per site or per person: the four amounts, the profit rate and their sums.
QList<ds::FieldDef> ledgerTotalFields()
{
    QList<ds::FieldDef> f{ledgerAmount("SEIKYU"), ledgerAmount("SEIKYU_NEBIKI"), ledgerAmount("KYUYO"),
                          ledgerAmount("RIEKI"), ledgerAmount("RIEKI_RITSU").format(u",0%"_s), ledgerSortColumn()};
    // Each sum is named after its source column: SEIKYU is totalled in SUM_SEIKYU. RIEKI_RITSU
    // gets no sum, because the rates of several rows do not add up to a rate.
    for (const char *name : {"SEIKYU", "SEIKYU_NEBIKI", "KYUYO", "RIEKI"})
        f << ds::aggregate(u"SUM_"_s + QLatin1String(name), ds::AggregateKind::Sum, QString::fromLatin1(name))
                 .format(u",0"_s);
    return f;
}

}

void TDM_db_syukei::setUpLedgerDataSets()
{
    QList<ds::FieldDef> card = ledgerSiteFields();
    // Each name gives a pair of number columns, the second with the suffix _F: K_HAYADE_RITSU and
    // K_HAYADE_RITSU_F. Seven names make fourteen columns.
    for (const char *rate : {"K_HAYADE_RITSU", "K_ZANGYO_RITSU", "K_SHINYA_RITSU", "K_KYUJITSU_RITSU",
                             "K_CHIKOKU_RITSU", "K_SOTAI_RITSU", "K_KEKKIN_RITSU"}) {
        card << ds::number(QString::fromLatin1(rate)) << ds::number(QString::fromLatin1(rate) + u"_F"_s);
    }
    card << ds::dateTime(u"SHINYA_S_TIME"_s).format(u"h:mm"_s) << ds::dateTime(u"SHINYA_E_TIME"_s).format(u"h:mm"_s)
         << ds::integer(u"K_KYUKEI_CAL_FLG"_s)
         << ds::integer(u"S_KYUKEI_CAL_FLG"_s) << ds::number(u"S_TSUKI_TANKA"_s) << ledgerText("SENPO_MAIL", 200)
         << ledgerText("YUBIN", 16) << ledgerText("ADDRESS1", 16) << ledgerText("ADDRESS2", 60)
         << ledgerText("ADDRESS3", 80) << ledgerText("ADDRESS4", 120) << ledgerText("ADDRESS5", 120)
         << ledgerText("TEL", 26) << ledgerText("FAX", 26) << ledgerText("SHIMEBI", 8);
    defineLedgerFields(CDS_GENBA, card);

    // addGuardPay finds a row here by SYAIN_ID and adds to its KYUYO, or appends a row and fills
    // it by these column names.
    CDS_GENBA_SYAIN.define({
        ledgerText("SYAIN_ID", 10), ledgerText("SYOZOKU_ID", 10),
        ds::internal(u"S_DATE"_s, ds::FieldType::DateTime).format(u"yyyy/mm/dd"_s),
        ds::internal(u"E_DATE"_s, ds::FieldType::DateTime).format(u"yyyy/mm/dd"_s),
        ds::internal(u"NISSU"_s, ds::FieldType::Integer), ledgerAmount("KYUYO"),
        ds::internal(u"SYAIN_CD"_s, ds::FieldType::String, 10), ds::internal(u"SYAIN_NAME"_s, ds::FieldType::String, 80),
        ds::internal(u"SYOZOKU_CD"_s, ds::FieldType::String, 10),
        ds::internal(u"SYOZOKU_NAME"_s, ds::FieldType::String, 80), ledgerSortColumn(),
    });

    CDS_DAITYO_TMP.define({
        ledgerText("SEIKYU_ID", 10).setRequired(), ds::internal(u"TSUKI"_s, ds::FieldType::String, 10),
        ledgerAmount("S_NINKU"), ledgerAmount("S_BETTO"), ledgerAmount("SEIKYU"), ledgerAmount("SEIKYU_NEBIKI"),
        ledgerAmount("KYUYO"), ledgerAmount("G_BETTO"), ledgerAmount("GENKA"), ledgerAmount("RIEKI"),
        ledgerSortColumn(),
    });

    // Starts from a fresh list, since card has by now grown by the rates, address and contact
    // columns that the totals do not carry.
    QList<ds::FieldDef> site = ledgerSiteFields();
    site << ledgerTotalFields();
    defineLedgerFields(CDS_GENBA_SYUKEI, site);
    // A person's row is identified by KANSEIKAN alone; the columns after it are those of the site
    // totals.
    QList<ds::FieldDef> person{ledgerText("KANSEIKAN", 40)};
    person << ledgerTotalFields();
    defineLedgerFields(CDS_TANTO_SYUKEI, person);
    // A sort chosen in a window does not outlive a reload.
    for (ds::ClientDataSet *d : {&CDS_GENBA_SYUKEI, &CDS_TANTO_SYUKEI})
        d->afterClose = [](ds::ClientDataSet &s) { s.setIndexFieldNames(QString()); };
}
