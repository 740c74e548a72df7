// The line datasets of the main data module (a guard's, a squad's, an
// item's and a site's grids): each stores only complete lines.
#include "LookupFixture.h"
#include "support/LineRuleCheck.h"

class CoreLineRules : public LookupFixture {};

TEST_F(CoreLineRules, EveryLineDataSetStoresOnlyCompleteLines)
{
    ASSERT_TRUE(lookup->Master_Open());
    linecheck::Checker checker(*dm);
    for (ds::ClientDataSet *d : {&dm->CDS_SHIKAKU, &dm->CDS_SYAIN_TEATE, &dm->CDS_SYAIN_KOJO, &dm->CDS_SYAIN_G_SYOZOKU,
                                 &dm->CDS_TAIYOBO, &dm->CDS_TAI_SYAIN, &dm->CDS_BIHIN_SUB, &dm->CDS_BIHIN_TAIYO,
                                 &dm->CDS_G_S_BETTO, &dm->CDS_G_S_BETTO_TSUKI, &dm->CDS_G_K_TEATE})
        checker.check(*d);
}
