/*
 * Sets up the data sets behind the pick lists: each one pairs its own query with its own provider,
 * and all providers work on one shared connection. The lists register themselves with their owner
 * as they are constructed, and the owner's constructor body then declares their columns in a
 * single pass. Some columns take their text from the lookup module's copies and two are computed
 * per row, so the main and lookup modules must both exist before the default constructor is used.
 * The first owner created also becomes the global instance until it is destroyed.
 */
#include "TDM_db_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

#include <stdexcept>

// Set by the first instance constructed while it is null and cleared by that same instance's
// destructor. Any further instance leaves it alone.
TDM_db_list *DM_db_list = nullptr;

namespace {

// Returns a reference to a member of DM_db_m, so it is valid only as long as that module lives.
// The null test turns a wrong creation order into a clear exception instead of a null dereference.
fb::Connection &businessConnection()
{
    if (!DM_db_m) throw std::logic_error("the main data module must exist before the list module");
    return DM_db_m->SQLC_DB;
}

// Same guard for the lookup copies. Both helpers run while the arguments of the delegated
// constructor are evaluated, so a missing module throws before any list has been built. If both
// are missing, which message appears is not defined.
TDM_db_lookup &lookupModule()
{
    if (!DM_db_lookup) throw std::logic_error("the lookup module must exist before the list module");
    return *DM_db_lookup;
}

// Field declarations in the lists' own terms.
ds::FieldDef T(const char *name, int size = 20) { return ds::text(QString::fromLatin1(name), size); }
// A text field that must have a value. The default size drops from T's 20 to 10, the width used
// for keys and codes; optional keys therefore spell out 10 with T.
ds::FieldDef R(const char *name, int size = 10) { return T(name, size).setRequired(); }
// The format is set only when one is passed, so a null pointer leaves the field's own default. In
// the usual picture notation ",0.##" shows 1234.5 as 1,234.5, and "0.00##" shows 7.5 as 7.50.
ds::FieldDef D(const char *name, const char *format = nullptr)
{
    ds::FieldDef f = ds::number(QString::fromLatin1(name));
    if (format) f.format(QString::fromLatin1(format));
    return f;
}
ds::FieldDef I(const char *name) { return ds::integer(QString::fromLatin1(name)); }
// Follows D's rule for the format: without one, the field keeps its default date and time display.
ds::FieldDef TS(const char *name, const char *format = nullptr)
{
    ds::FieldDef f = ds::dateTime(QString::fromLatin1(name));
    if (format) f.format(QString::fromLatin1(format));
    return f;
}
// Name looked up in a lookup copy by one of the row's keys.
ds::FieldDef L(const char *name, ds::ClientDataSet &from, const char *key, const char *fromKey,
               const char *result, int size)
{
    // key is the column in this list, fromKey the column it is matched with in the copy, and
    // result the column whose value is shown. For G_SYOZOKU_NAME, the row's G_SYOZOKU_ID is
    // matched with SYOZOKU_ID in CDS_T_G_SYOZOKU and SYOZOKU_NAME comes back. Swapping key and
    // fromKey compiles but matches the wrong columns.
    return ds::lookup(QString::fromLatin1(name), from, QString::fromLatin1(key), QString::fromLatin1(fromKey),
                      QString::fromLatin1(result), size);
}

}

// Reads owner.m_db and appends to owner.m_lists at once. For a list that is itself a member of the
// owner, both must therefore be declared before it, or they would be used before they are
// constructed. The query is read as UTF-8 so that it may hold Japanese text; the object and table
// names are read as Latin-1 and must stay within it.
PickerList::PickerList(TDM_db_list &owner, const char *name, const char *table, const char *query,
                       ds::Provider::UpdateMode mode)
    : ds::ClientDataSet(QString::fromUtf8(query)), DSP(owner.m_db, QString::fromLatin1(table), mode)
{
    setObjectName(QString::fromLatin1(name));
    setProvider(&DSP);
    // Stores this object's address, so the list must stay where it was constructed.
    owner.m_lists.append(this);
}

// Does not take the pointer out of the owner's m_lists, so a list must not be destroyed while the
// owner still walks that container.
PickerList::~PickerList() = default;

TDM_db_list::TDM_db_list(QObject *parent) : TDM_db_list(businessConnection(), lookupModule(), parent) {}

// Takes its connection and lookup module from the caller, so it works without the global modules.
// The lookup module is not kept in a member here; it is only handed on to the field definitions.
TDM_db_list::TDM_db_list(fb::Connection &db, TDM_db_lookup &lookup, QObject *parent)
    : QObject(parent), m_db(db)
{
    // Only an empty global is claimed, so a second instance on another connection does not
    // displace the first.
    if (!DM_db_list) DM_db_list = this;
    // Runs in the body because all member lists are constructed by then.
    defineFields(lookup);
}

TDM_db_list::~TDM_db_list()
{
    // The comparison keeps a secondary instance from clearing a pointer that belongs to another
    // one.
    if (DM_db_list == this) DM_db_list = nullptr;
}

// Computes the quantity out on loan and the quantity left in stock for one row. With SU 10, OUT_SU
// 7 and IN_SU 4, KASHI_SU becomes 3 and ZAIKO_SU 7.
void TDM_db_list::CDS_BIHIN_LISTCalcFields(ds::ClientDataSet &d)
{
    // Null counts as 0, so a row without loan figures shows nothing on loan and its full SU in
    // stock.
    const auto n = [&d](const char *name) {
        const ds::Field &f = d.fieldByName(QString::fromLatin1(name));
        return f.isNull() ? qint64(0) : f.asInteger();
    };
    // Signed and not clamped: more returned than lent gives a negative loan figure, which then
    // raises the stock above SU.
    const qint64 onLoan = n("OUT_SU") - n("IN_SU");
    d.fieldByName(QStringLiteral("KASHI_SU")).setValue(onLoan);
    d.fieldByName(QStringLiteral("ZAIKO_SU")).setValue(n("SU") - onLoan);
}

// Declares the columns of every list once, at construction. A lookup field needs its key column in
// the same list, so removing such a key also breaks the name that depends on it.
void TDM_db_list::defineFields(TDM_db_lookup &lk)
{
    CDS_SYOZOKU_LIST.define({R("SYOZOKU_ID"), R("SYOZOKU_CD"), T("SYOZOKU_NAME", 80)});
    CDS_G_SYOZOKU_LIST.define({R("SYOZOKU_ID"), R("SYOZOKU_CD"), T("SYOZOKU_NAME", 80), T("BIKOU", 200)});
    CDS_C_SYOZOKU_LIST.define({R("SYOZOKU_ID"), R("SYOZOKU_CD"), T("SYOZOKU_NAME", 80)});
    CDS_BETTO_LIST.define({R("BETTO_ID"), R("BETTO_CD"), T("BETTO_NAME", 100), T("KAZEI_KUBUN"), T("KIKAN_KUBUN"),
                           T("BIKOU", 200), D("TANKA", ",0.##"), D("G_TANKA", ",0.##")});
    CDS_SYUBETSU_LIST.define({R("SYUBETSU_ID"), R("SYUBETSU_CD"), T("SYUBETSU", 200), T("BIKOU", 400)});
    CDS_TEATE_LIST.define({R("TEATE_ID"), R("TEATE_CD"), T("TEATE_NAME", 100), T("KAZEI_KUBUN"), T("KIKAN_KUBUN"),
                           T("CHINGIN_KUBUN"), T("BIKOU", 200)});
    // OUT_SU and IN_SU are ordinary fields that feed the two calculated ones. All five quantity
    // names are used as strings in CDS_BIHIN_LISTCalcFields, so a rename must be made in both
    // places.
    CDS_BIHIN_LIST.define({R("BIHIN_ID"), R("BIHIN_CD"), T("HINMEI_KANA", 400), T("HINMEI", 400), T("SYUBETSU"),
                           I("SU"), T("BIKOU", 400), T("HINMOKU", 200), I("OUT_SU"), I("IN_SU"),
                           ds::calculated(QStringLiteral("KASHI_SU"), ds::FieldType::Integer),
                           ds::calculated(QStringLiteral("ZAIKO_SU"), ds::FieldType::Integer)});
    CDS_BIHIN_LIST.onCalcFields = &TDM_db_list::CDS_BIHIN_LISTCalcFields;
    CDS_KOJO_LIST.define({R("KOJO_ID"), R("KOJO_CD"), T("KOJO_NAME", 100), T("SYOTOKU_KOJO", 4), T("BIKOU", 200)});
    CDS_SYAIN_LIST.define({R("SYAIN_ID"), R("SYAIN_CD"), T("SYAIN_NAME", 80), T("SYAIN_NAME_KANA", 120),
                           T("MINARAI_FLG", 4), T("SYOZOKU_ID", 10), R("SYOZOKU_CD"), T("SYOZOKU_NAME", 80)});
    CDS_CUST_LIST.define({R("CUST_ID"), R("CUST_CD"), T("CUST_NAME", 200), T("CUST_NAME_KANA", 200),
                          T("SYOZOKU_ID", 10), R("SYOZOKU_CD"), T("SYOZOKU_NAME", 80)});
    CDS_R_KUBUN_LIST.define({R("R_KUBUN_ID"), R("R_KUBUN_CD"), T("R_KUBUN_NAME", 80)});
    CDS_BASYO_LIST.define({R("BASYO_ID"), R("BASYO_CD"), T("BASYO_NAME", 200), T("BASYO_NAME_KANA", 200),
                           T("CUST_ID", 10), R("CUST_CD"), T("CUST_NAME", 200), T("CUST_NAME_KANA", 200)});
    CDS_GENBA_LIST.define({T("CUST_ID", 10), R("CUST_CD"), T("CUST_NAME", 200), T("CUST_NAME_KANA", 200),
                           R("GENBA_ID"), R("GENBA_CD"), T("GENBA_NAME", 200), T("GENBA_NAME_KANA", 200),
                           T("G_SYOZOKU_ID", 10), R("G_SYOZOKU_CD"), T("G_SYOZOKU_NAME", 80)});
    CDS_G_HAICHI_LIST.define({R("G_HAICHI_ID"), T("GENBA_ID", 10), T("HAICHI_NAME", 100)});
    // The three names at the end are not row data: they are found through KUBUN_ID, G_SYOZOKU_ID
    // and J_SYAIN_ID. Those keys are optional, so a row may have no name to find.
    CDS_KOSYU_LIST.define({R("KOSYU_ID"), R("KOSYU_CD"), T("KOSYU_NAME", 400), T("HOUHOU", 100), T("NAIYO", 800),
                           D("JIKAN1"), D("JIKAN2"), D("JIKAN3"), I("KUBUN_ID"), T("G_SYOZOKU_ID", 10),
                           T("J_SYAIN_ID", 10),
                           L("KUBUN_NAME", lk.CDS_T_KOSYU_KUBUN, "KUBUN_ID", "KUBUN_ID", "KUBUN_NAME", 40),
                           L("G_SYOZOKU_NAME", lk.CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80),
                           L("J_SYAIN_NAME", lk.CDS_T_SYAIN, "J_SYAIN_ID", "SYAIN_ID", "SYAIN_NAME", 80)});
    CDS_SHIDO_LIST.define({R("SHIDO_ID"), R("SHIDO_CD"), T("G_SYOZOKU_ID", 10), T("TANTO_GYOMU", 400),
                           T("SHIDO_JIKOU", 800), T("SHIDO_BASYO", 400), T("S_SYAIN_ID", 10), T("BIKOU", 800),
                           T("SHIDO_HOU", 800),
                           L("G_SYOZOKU_NAME", lk.CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80)});
    // Unlike CDS_KOSYU_LIST, the names here are plain fields delivered with the row, not lookups
    // in the copies.
    CDS_KYOIKU_K_LIST.define({R("KEIKAKU_ID"), T("KEIKAKU_NAME", 400), TS("KEIKAKU_DATE"), T("SHINNIN"),
                              T("G_SYOZOKU_ID", 10), T("G_SYOZOKU_NAME", 80), T("JIKI", 200), T("BIKOU", 400),
                              I("NENDO"), I("HANKI"), I("KUBUN_ID"), T("KUBUN_NAME", 40), T("SYOZOKU_ID", 10),
                              T("SYOZOKU_NAME", 80), T("SEKININSYA_NAME", 40), T("S_SYAIN_ID", 10),
                              T("J_SYAIN_NAME", 400)});
    // Both lists share one definition, so a column added here appears in both.
    for (PickerList *l : {&CDS_KANSEI_GENBA_LIST, &CDS_KANSEI_OLD_LIST}) {
        l->define({T("CUST_ID", 10), R("CUST_CD"), T("CUST_NAME", 200), T("CUST_NAME_KANA", 200), R("GENBA_ID"),
                   R("GENBA_CD"), T("GENBA_NAME", 200), T("GENBA_NAME_KANA", 200), T("G_SYOZOKU_ID", 10),
                   R("G_SYOZOKU_CD"), T("G_SYOZOKU_NAME", 80), T("SYOZOKU_ID", 10), T("BASYO_ID", 10),
                   TS("START_TIME"), TS("END_TIME"), I("HITSUYO_SU"), I("Y_SYUTSUDO_MIN")});
    }
    // Has the same columns as CDS_SYAIN_LIST but is declared separately; a change to one does not
    // reach the other.
    CDS_KANSEI_SYAIN_LIST.define({R("SYAIN_ID"), R("SYAIN_CD"), T("SYAIN_NAME", 80), T("SYAIN_NAME_KANA", 120),
                                  T("MINARAI_FLG", 4), T("SYOZOKU_ID", 10), R("SYOZOKU_CD"), T("SYOZOKU_NAME", 80)});
    CDS_K_BIKOU_LIST.define({R("K_BIKOU_ID"), T("K_BIKOU", 100)});
    CDS_KM_BIKOU_LIST.define({R("KM_BIKOU_ID"), T("KM_BIKOU", 100)});
    CDS_KANSEI_KYOIKU_J_LIST.define({R("JISSHI_ID"), T("KANSEI_ID", 10), T("JISSHI_NAME", 400), TS("JISSHI_DATE"),
                                     T("JISSHI_BASYO", 400), T("SHINNIN"), T("G_SYOZOKU_ID", 10), T("BIKOU", 400),
                                     I("NENDO"), I("HANKI"), TS("S_TIME"), TS("E_TIME"), I("NINZU"), I("KUBUN_ID"),
                                     D("JIKAN"), T("SYOZOKU_ID", 10), T("SEKININSYA_NAME", 40), T("S_SYAIN_ID", 10),
                                     T("KUBUN_NAME", 40), T("SYOZOKU_NAME", 80), T("G_SYOZOKU_NAME", 80)});
    CDS_SHIDO_K_LIST.define({R("SHIDO_K_ID"), T("KANSEI_ID", 10), T("SYOZOKU_ID", 10), TS("SHIDO_DATE"),
                             T("CUST_ID", 10), T("C_SYOZOKU_ID", 10), T("BASYO_ID", 10), T("G_SYOZOKU_ID", 10),
                             T("GENBA_ID", 10), T("GENBA_NAME", 200), T("TANTO_GYOMU", 400), T("SHIDO_JIKOU", 800),
                             T("SHIDO_HOU", 800), T("S_SYAIN_ID", 10), T("SHIDO_BASYO", 400), T("BIKOU", 800)});
    // The two hour fields use no thousands separator, while those of CDS_K_PATTERN_LIST do; the
    // display differs only from 1000 upwards.
    CDS_S_PATTERN_LIST.define({R("GENBA_ID"), R("PATTERN_ID"), T("PATTERN_CD", 10), T("WORK_KUBUN", 40),
                               T("KYUJITSU_KUBUN"), D("TANKA", ",0"), T("CAL_KUBUN"), D("HAYADE_TANKA", ",0"),
                               D("ZANGYO_TANKA", ",0"), D("KIHON_JIKAN", "0.00##"), D("KYUKEI_JIKAN", "0.00##")});
    CDS_K_PATTERN_LIST.define({R("GENBA_ID"), R("PATTERN_ID"), T("PATTERN_CD", 10), T("WORK_KUBUN", 40),
                               T("KYUJITSU_KUBUN"), D("KIHON_JIKAN", ",0.00##"), D("KYUKEI_JIKAN", ",0.00##"),
                               T("CAL_KUBUN_GEKKYU"), T("CAL_KUBUN_NIKKYU"), T("CAL_KUBUN_JIKYU"),
                               D("HI_TANKA1", ",0"), D("JIKAN_TANKA1", ",0"), D("HI_TANKA2", ",0"),
                               D("JIKAN_TANKA2", ",0"), D("HI_TANKA3", ",0"), D("JIKAN_TANKA3", ",0"),
                               D("GEKKYU_RITSU"), D("NIKKYU_RITSU"), D("JIKYU_RITSU"), D("HI_TANKA4", ",0"),
                               D("JIKAN_TANKA4", ",0"), D("HI_TANKA5", ",0"), D("JIKAN_TANKA5", ",0"),
                               D("HI_TANKA6", ",0"), D("JIKAN_TANKA6", ",0")});
    CDS_KANSEIKAN_LIST.define({R("KANSEIKAN_ID"), T("KANSEIKAN", 40)});
    CDS_TANTO_LIST.define({R("TANTO_ID"), T("TANTO", 40)});
    CDS_SYARYO_LIST.define({R("SYARYO_ID"), R("SYARYO_CD"), T("SYARYO_NAME", 100), T("SYOZOKU_ID", 10),
                            T("SYARYO_KUBUN"), T("MAKER_NAME", 200), T("SYAMEI", 200), T("SYARYO_NO", 40), I("TEIIN"),
                            T("DISABLE_FLG", 8), TS("TOROKU_DATE"), TS("SYAKEN_DATE"), T("BIKOU", 200)});
    CDS_KYOIKU_SYAIN_LIST.define({R("SYAIN_ID"), R("SYAIN_CD"), T("SYAIN_NAME", 80), T("SYAIN_NAME_KANA", 120),
                                  T("SYOZOKU_ID", 10), R("SYOZOKU_CD"), T("SYOZOKU_NAME", 80)});
    // Close to CDS_SHIDO_K_LIST, but without GENBA_NAME and with the employee's name looked up
    // through S_SYAIN_ID.
    CDS_KANSEI_SHIDO_K_LIST.define({R("SHIDO_K_ID"), T("KANSEI_ID", 10), T("SYOZOKU_ID", 10), TS("SHIDO_DATE"),
                                    T("CUST_ID", 10), T("C_SYOZOKU_ID", 10), T("BASYO_ID", 10), T("G_SYOZOKU_ID", 10),
                                    T("GENBA_ID", 10), T("TANTO_GYOMU", 400), T("SHIDO_JIKOU", 800),
                                    T("SHIDO_HOU", 800), T("S_SYAIN_ID", 10),
                                    L("S_SYAIN_NAME", lk.CDS_T_SYAIN, "S_SYAIN_ID", "SYAIN_ID", "SYAIN_NAME", 80),
                                    T("SHIDO_BASYO", 400), T("BIKOU", 800)});
    // S_TIME and E_TIME hold full date and time values; the format limits the display to hours and
    // minutes.
    CDS_KANSEI_SHIDO_J_LIST.define({R("SHIDO_J_ID"), T("KANSEI_ID", 10), T("SYOZOKU_ID", 10), TS("SHIDO_DATE"),
                                    TS("S_TIME", "h:mm"), TS("E_TIME", "h:mm"), T("CUST_ID", 10),
                                    T("C_SYOZOKU_ID", 10), T("BASYO_ID", 10), T("G_SYOZOKU_ID", 10),
                                    T("GENBA_ID", 10), T("S_SYAIN_ID", 10),
                                    L("S_SYAIN_NAME", lk.CDS_T_SYAIN, "S_SYAIN_ID", "SYAIN_ID", "SYAIN_NAME", 80),
                                    T("SHIDO_BASYO", 400), T("SHIDO_JIKOU", 800), T("BIKOU", 800)});
    CDS_TAI_LIST.define({R("TAI_ID"), R("TAI_CD"), T("TAI_NAME", 200), T("TAI_NAME_KANA", 200), T("SYOZOKU_ID", 10),
                         T("GENBA_ID", 10), T("BIKOU", 400)});
}

#include "moc_TDM_db_list.cpp"
