#pragma once
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"

#include <QList>
#include <QObject>

class TDM_db_list;
class TDM_db_lookup;
namespace fb { class Connection; }

// The result set of one picker, over a provider of its own (DSP_<X>_LIST) on
// the business connection. The command text is the default; pickers replace it
// with their search before opening. Nothing is inserted or updated through a
// list; a delete goes to the table of the default query and finds its row by
// the key alone (by all read values where asked).
class PickerList : public ds::ClientDataSet {
public:
    PickerList(TDM_db_list &owner, const char *name, const char *table, const char *query,
               ds::Provider::UpdateMode mode = ds::Provider::UpdateMode::WhereKeyOnly);
    ~PickerList() override;

    ds::Provider DSP;
    QString tableName() const { return DSP.tableName(); }
};

// Picker-list data module (DM_db_list): the datasets behind the pickers and
// the code-resolving handlers of grids. Field lists are declared so that the
// pickers' grids and the callers find the same fields whatever the search.
class TDM_db_list : public QObject {
    Q_OBJECT
public:
    // On DM_db_m's business connection and DM_db_lookup's copies (both must exist).
    explicit TDM_db_list(QObject *parent = nullptr);
    TDM_db_list(fb::Connection &db, TDM_db_lookup &lookup, QObject *parent = nullptr);
    ~TDM_db_list() override;

    fb::Connection &connection() const { return m_db; }
    const QList<PickerList *> &lists() const { return m_lists; }

private:
    friend class PickerList;
    void defineFields(TDM_db_lookup &lookup);
    // On-loan and in-stock quantities of an equipment item.
    static void CDS_BIHIN_LISTCalcFields(ds::ClientDataSet &d);

    fb::Connection &m_db;
    QList<PickerList *> m_lists;   // in declaration order

    using Mode = ds::Provider::UpdateMode;

public:
    PickerList CDS_SYOZOKU_LIST{*this, "CDS_SYOZOKU_LIST", "T_SYOZOKU", "SELECT * FROM T_SYOZOKU ORDER BY SYOZOKU_CD", Mode::WhereAll};
    PickerList CDS_G_SYOZOKU_LIST{*this, "CDS_G_SYOZOKU_LIST", "T_G_SYOZOKU", "SELECT * FROM T_G_SYOZOKU ORDER BY SYOZOKU_CD"};
    PickerList CDS_C_SYOZOKU_LIST{*this, "CDS_C_SYOZOKU_LIST", "T_C_SYOZOKU", "SELECT * FROM T_C_SYOZOKU ORDER BY SYOZOKU_CD"};
    PickerList CDS_BETTO_LIST{*this, "CDS_BETTO_LIST", "T_BETTO", "SELECT * FROM T_BETTO ORDER BY BETTO_CD"};
    PickerList CDS_SYUBETSU_LIST{*this, "CDS_SYUBETSU_LIST", "T_SYUBETSU", "SELECT * FROM T_SYUBETSU ORDER BY SYUBETSU_CD"};
    PickerList CDS_TEATE_LIST{*this, "CDS_TEATE_LIST", "T_TEATE", "SELECT * FROM T_TEATE ORDER BY TEATE_CD"};
    // KASHI_SU and ZAIKO_SU are calculated from SU and the search's OUT_SU and IN_SU.
    PickerList CDS_BIHIN_LIST{*this, "CDS_BIHIN_LIST", "T_BIHIN", "SELECT * FROM T_BIHIN ORDER BY BIHIN_CD"};
    PickerList CDS_KOJO_LIST{*this, "CDS_KOJO_LIST", "T_KOJO", "SELECT * FROM T_KOJO ORDER BY KOJO_CD"};
    PickerList CDS_SYAIN_LIST{*this, "CDS_SYAIN_LIST", "T_SYAIN", "SELECT * FROM T_SYAIN ORDER BY SYAIN_CD"};
    PickerList CDS_CUST_LIST{*this, "CDS_CUST_LIST", "T_CUSTMOR", "SELECT * FROM T_CUSTMOR"};
    PickerList CDS_R_KUBUN_LIST{*this, "CDS_R_KUBUN_LIST", "T_R_KUBUN", "SELECT * FROM T_R_KUBUN"};
    PickerList CDS_BASYO_LIST{*this, "CDS_BASYO_LIST", "T_BASYO", "SELECT * FROM T_BASYO"};
    PickerList CDS_GENBA_LIST{*this, "CDS_GENBA_LIST", "T_GENBA", "SELECT * FROM T_GENBA"};
    PickerList CDS_G_HAICHI_LIST{*this, "CDS_G_HAICHI_LIST", "T_G_HAICHI", "SELECT * FROM T_G_HAICHI WHERE GENBA_ID = :GENBA_ID ORDER BY G_HAICHI_ID"};
    PickerList CDS_KOSYU_LIST{*this, "CDS_KOSYU_LIST", "T_KOSYU", "SELECT * FROM T_KOSYU ORDER BY KOSYU_ID"};
    PickerList CDS_SHIDO_LIST{*this, "CDS_SHIDO_LIST", "T_SHIDO", "SELECT * FROM T_SHIDO ORDER BY SHIDO_ID"};
    PickerList CDS_KYOIKU_K_LIST{*this, "CDS_KYOIKU_K_LIST", "T_KYOIKU_K", "SELECT * FROM T_KYOIKU_K"};
    PickerList CDS_KANSEI_GENBA_LIST{*this, "CDS_KANSEI_GENBA_LIST", "T_GENBA", "SELECT * FROM T_GENBA"};
    PickerList CDS_KANSEI_OLD_LIST{*this, "CDS_KANSEI_OLD_LIST", "T_GENBA", "SELECT * FROM T_GENBA"};
    PickerList CDS_KANSEI_SYAIN_LIST{*this, "CDS_KANSEI_SYAIN_LIST", "T_SYAIN", "SELECT * FROM T_SYAIN ORDER BY SYAIN_CD"};
    PickerList CDS_K_BIKOU_LIST{*this, "CDS_K_BIKOU_LIST", "T_K_BIKOU", "SELECT * FROM T_K_BIKOU ORDER BY K_BIKOU_ID"};
    PickerList CDS_KM_BIKOU_LIST{*this, "CDS_KM_BIKOU_LIST", "T_KM_BIKOU", "SELECT * FROM T_KM_BIKOU ORDER BY KM_BIKOU_ID"};
    PickerList CDS_KANSEI_KYOIKU_J_LIST{*this, "CDS_KANSEI_KYOIKU_J_LIST", "T_KYOIKU_J", "SELECT * FROM T_KYOIKU_J "};
    PickerList CDS_SHIDO_K_LIST{*this, "CDS_SHIDO_K_LIST", "T_SHIDO_K", "SELECT * FROM T_SHIDO_K"};
    PickerList CDS_S_PATTERN_LIST{*this, "CDS_S_PATTERN_LIST", "T_S_PATTERN", "SELECT * FROM T_S_PATTERN WHERE GENBA_ID = :GENBA_ID ORDER BY PATTERN_ID"};
    PickerList CDS_K_PATTERN_LIST{*this, "CDS_K_PATTERN_LIST", "T_K_PATTERN", "SELECT * FROM T_K_PATTERN WHERE GENBA_ID = :GENBA_ID ORDER BY PATTERN_ID"};
    PickerList CDS_KANSEIKAN_LIST{*this, "CDS_KANSEIKAN_LIST", "T_KANSEIKAN", "SELECT * FROM T_KANSEIKAN ORDER BY KANSEIKAN_ID"};
    PickerList CDS_TANTO_LIST{*this, "CDS_TANTO_LIST", "T_TANTO", "SELECT * FROM T_TANTO ORDER BY TANTO_ID"};
    PickerList CDS_SYARYO_LIST{*this, "CDS_SYARYO_LIST", "T_SYARYO", "SELECT * FROM T_SYARYO"};
    PickerList CDS_KYOIKU_SYAIN_LIST{*this, "CDS_KYOIKU_SYAIN_LIST", "T_SYAIN", "SELECT * FROM T_SYAIN ORDER BY SYAIN_CD"};
    PickerList CDS_KANSEI_SHIDO_K_LIST{*this, "CDS_KANSEI_SHIDO_K_LIST", "T_SHIDO_K", "SELECT * FROM T_SHIDO_K"};
    PickerList CDS_KANSEI_SHIDO_J_LIST{*this, "CDS_KANSEI_SHIDO_J_LIST", "T_SHIDO_J", "SELECT * FROM T_SHIDO_J"};
    PickerList CDS_TAI_LIST{*this, "CDS_TAI_LIST", "T_TAI", "SELECT * FROM T_TAI"};
};

extern TDM_db_list *DM_db_list;
