/*
 * Registers each small code table once, with its columns, its key procedure and its datasets, and
 * draws new keys by that entry. table() finds an entry by name in the list that tables() returns,
 * and nextKey() reads the entry's rule to pick the matching call on the data module. The list is
 * built at the first call and stays constant, so references to its entries can be kept.
 */
#include "CodeTables.h"

#include "core/TDM_db_m.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace codes {

const QList<Table> &tables()
{
    // The datasets are pointers to members, so an entry is bound to no TDM_db_m object and is used
    // as dm.*t.edit. Test list for nullptr first, and don't infer it from the other columns:
    // T_R_KUBUN has a code but no list, and T_SYARYO has both yet draws its key by NewId.
    static const QList<Table> all{
        {u"T_SYOZOKU"_s, u"SYOZOKU_ID"_s, u"SYOZOKU_CD"_s, u"SYOZOKU_NAME"_s, u"STR_GET_SYOZOKU_ID"_s, KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_SYOZOKU, &TDM_db_m::CDS_Q_SYOZOKU},
        {u"T_G_SYOZOKU"_s, u"SYOZOKU_ID"_s, u"SYOZOKU_CD"_s, u"SYOZOKU_NAME"_s, u"STR_GET_G_SYOZOKU_ID"_s, KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_G_SYOZOKU, &TDM_db_m::CDS_Q_G_SYOZOKU},
        {u"T_C_SYOZOKU"_s, u"SYOZOKU_ID"_s, u"SYOZOKU_CD"_s, u"SYOZOKU_NAME"_s, u"STR_GET_C_SYOZOKU_ID"_s, KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_C_SYOZOKU, &TDM_db_m::CDS_Q_C_SYOZOKU},
        {u"T_TEATE"_s, u"TEATE_ID"_s, u"TEATE_CD"_s, u"TEATE_NAME"_s, u"STR_GET_TEATE_ID"_s, KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_TEATE, &TDM_db_m::CDS_Q_TEATE},
        {u"T_KOJO"_s, u"KOJO_ID"_s, u"KOJO_CD"_s, u"KOJO_NAME"_s, u"STR_GET_KOJO_ID"_s, KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_KOJO, &TDM_db_m::CDS_Q_KOJO},
        {u"T_SYUBETSU"_s, u"SYUBETSU_ID"_s, u"SYUBETSU_CD"_s, u"SYUBETSU"_s, u"STR_GET_SYUBETSU_ID"_s, KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_SYUBETSU, &TDM_db_m::CDS_Q_SYUBETSU},
        {u"T_BETTO"_s, u"BETTO_ID"_s, u"BETTO_CD"_s, u"BETTO_NAME"_s, u"STR_GET_BETTO_ID"_s, KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_BETTO, &TDM_db_m::CDS_Q_BETTO},
        {u"T_SYARYO"_s, u"SYARYO_ID"_s, u"SYARYO_CD"_s, u"SYARYO_NAME"_s, u"STR_GET_SYARYO_ID"_s, KeyRule::NewId, &TDM_db_m::CDS_SYARYO, &TDM_db_m::CDS_Q_SYARYO},
        {u"T_TANTO"_s, u"TANTO_ID"_s, QString(), u"TANTO"_s, u"STR_GET_TANTO_ID"_s, KeyRule::NewId, &TDM_db_m::CDS_TANTO, nullptr},
        {u"T_KANSEIKAN"_s, u"KANSEIKAN_ID"_s, QString(), u"KANSEIKAN"_s, u"STR_GET_KANSEIKAN_ID"_s, KeyRule::NewId, &TDM_db_m::CDS_KANSEIKAN, nullptr},
        {u"T_K_BIKOU"_s, u"K_BIKOU_ID"_s, QString(), u"K_BIKOU"_s, u"STR_GET_K_BIKOU_ID"_s, KeyRule::NewId, &TDM_db_m::CDS_K_BIKOU, nullptr},
        {u"T_KM_BIKOU"_s, u"KM_BIKOU_ID"_s, QString(), u"KM_BIKOU"_s, u"STR_GET_KM_BIKOU_ID"_s, KeyRule::NewId, &TDM_db_m::CDS_KM_BIKOU, nullptr},
        {u"T_R_KUBUN"_s, u"R_KUBUN_ID"_s, u"R_KUBUN_CD"_s, u"R_KUBUN_NAME"_s, u"STR_GET_R_KUBUN_ID"_s, KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_R_KUBUN, nullptr},
    };
    return all;
}

const Table &table(const QString &tableName)
{
    for (const Table &t : tables())
        if (t.table == tableName) return t;
    // The match is exact and case-sensitive, so "t_teate" ends here too.
    throw std::out_of_range("unknown code table");
}

QString nextKey(TDM_db_m &dm, const Table &table)
{
    return table.rule == KeyRule::MaxIdPlusOne ? dm.NEXT_MAX_KEY(table.procedure)
                                               : dm.NEW_KEY(table.procedure);
}

}
