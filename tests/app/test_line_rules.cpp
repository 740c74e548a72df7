// The line datasets of the area data modules (training, results, invoices
// and payments, pay statements, daily control): each stores only complete
// lines. The main data module's are in tests/core.
#include "billing/TDM_db_seikyu.h"
#include "control/TDM_db_kansei.h"
#include "payroll/TDM_db_kyuyo.h"
#include "results/TDM_db_jisseki.h"
#include "support/LineRuleCheck.h"
#include "support/WindowFixture.h"
#include "training/TDM_db_kyoiku.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class AreaLineRules : public WindowFixture {
protected:
    AreaLineRules() : WindowFixture(u"arealinerules"_s) {}
};

}

TEST_F(AreaLineRules, EveryLineDataSetStoresOnlyCompleteLines)
{
    ASSERT_TRUE(lookup->Master_Open());
    TDM_db_kyoiku kyoiku(*dm);
    TDM_db_jisseki jisseki(*dm);
    TDM_db_seikyu seikyu(*dm);
    TDM_db_kyuyo kyuyo(*dm);
    TDM_db_kansei kansei(*dm);
    linecheck::Checker checker(*dm);
    for (ds::ClientDataSet *d : {&kyoiku.CDS_KYOIKU_K_SUB, &kyoiku.CDS_KYOIKU_J_SUB, &kyoiku.CDS_KYOIKU_J_SYAIN,
                                 &kyoiku.CDS_SHIDO_K_SYAIN, &kyoiku.CDS_SHIDO_J_SYAIN, &jisseki.CDS_KANSEI_TEATE,
                                 &jisseki.CDS_KANSEI_TEATE_HI, &jisseki.CDS_KANSEI_BETTO, &seikyu.CDS_S_NINKU,
                                 &seikyu.CDS_S_BETTO, &seikyu.CDS_NYUKIN, &kyuyo.CDS_TEATE_MEISAI, &kyuyo.CDS_TSUKI_TEATE,
                                 &kyuyo.CDS_KYUYO_KOJO, &kansei.CDS_KANSEI_HAISYA})
        checker.check(*d);
}
