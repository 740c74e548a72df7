#include "CodeTables.h"

#include "core/TDM_db_m.h"

#include <stdexcept>

namespace codes {

const QList<Table> &tables()
{
    const auto S = [](const char *s) { return QString::fromLatin1(s); };
    static const QList<Table> all{
        {S("T_SYOZOKU"), S("SYOZOKU_ID"), S("SYOZOKU_CD"), S("SYOZOKU_NAME"), S("STR_GET_SYOZOKU_ID"), KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_SYOZOKU, &TDM_db_m::CDS_Q_SYOZOKU},
        {S("T_G_SYOZOKU"), S("SYOZOKU_ID"), S("SYOZOKU_CD"), S("SYOZOKU_NAME"), S("STR_GET_G_SYOZOKU_ID"), KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_G_SYOZOKU, &TDM_db_m::CDS_Q_G_SYOZOKU},
        {S("T_C_SYOZOKU"), S("SYOZOKU_ID"), S("SYOZOKU_CD"), S("SYOZOKU_NAME"), S("STR_GET_C_SYOZOKU_ID"), KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_C_SYOZOKU, &TDM_db_m::CDS_Q_C_SYOZOKU},
        {S("T_TEATE"), S("TEATE_ID"), S("TEATE_CD"), S("TEATE_NAME"), S("STR_GET_TEATE_ID"), KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_TEATE, &TDM_db_m::CDS_Q_TEATE},
        {S("T_KOJO"), S("KOJO_ID"), S("KOJO_CD"), S("KOJO_NAME"), S("STR_GET_KOJO_ID"), KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_KOJO, &TDM_db_m::CDS_Q_KOJO},
        {S("T_SYUBETSU"), S("SYUBETSU_ID"), S("SYUBETSU_CD"), S("SYUBETSU"), S("STR_GET_SYUBETSU_ID"), KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_SYUBETSU, &TDM_db_m::CDS_Q_SYUBETSU},
        {S("T_BETTO"), S("BETTO_ID"), S("BETTO_CD"), S("BETTO_NAME"), S("STR_GET_BETTO_ID"), KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_BETTO, &TDM_db_m::CDS_Q_BETTO},
        {S("T_SYARYO"), S("SYARYO_ID"), S("SYARYO_CD"), S("SYARYO_NAME"), S("STR_GET_SYARYO_ID"), KeyRule::NewId, &TDM_db_m::CDS_SYARYO, &TDM_db_m::CDS_Q_SYARYO},
        {S("T_TANTO"), S("TANTO_ID"), QString(), S("TANTO"), S("STR_GET_TANTO_ID"), KeyRule::NewId, &TDM_db_m::CDS_TANTO, nullptr},
        {S("T_KANSEIKAN"), S("KANSEIKAN_ID"), QString(), S("KANSEIKAN"), S("STR_GET_KANSEIKAN_ID"), KeyRule::NewId, &TDM_db_m::CDS_KANSEIKAN, nullptr},
        {S("T_K_BIKOU"), S("K_BIKOU_ID"), QString(), S("K_BIKOU"), S("STR_GET_K_BIKOU_ID"), KeyRule::NewId, &TDM_db_m::CDS_K_BIKOU, nullptr},
        {S("T_KM_BIKOU"), S("KM_BIKOU_ID"), QString(), S("KM_BIKOU"), S("STR_GET_KM_BIKOU_ID"), KeyRule::NewId, &TDM_db_m::CDS_KM_BIKOU, nullptr},
        {S("T_R_KUBUN"), S("R_KUBUN_ID"), S("R_KUBUN_CD"), S("R_KUBUN_NAME"), S("STR_GET_R_KUBUN_ID"), KeyRule::MaxIdPlusOne, &TDM_db_m::CDS_R_KUBUN, nullptr},
    };
    return all;
}

const Table &table(const QString &tableName)
{
    for (const Table &t : tables())
        if (t.table == tableName) return t;
    throw std::out_of_range("unknown code table");
}

QString nextKey(TDM_db_m &dm, const Table &table)
{
    return table.rule == KeyRule::MaxIdPlusOne ? dm.NEXT_MAX_KEY(table.procedure)
                                               : dm.NEW_KEY(table.procedure);
}

}
