#pragma once
#include "TDM_db_jisseki.h"

#include "core/dataset/Field.h"

#include <functional>

// Keeps the module's reads while a change handler and the handlers it sets
// off run; the outermost one lets them go (unless a KeepReads lives).
struct CascadeDepth {
    explicit CascadeDepth(TDM_db_jisseki &dm) : m_dm(dm) { ++m_dm.m_depth; }
    ~CascadeDepth()
    {
        if (--m_dm.m_depth == 0 && m_dm.m_keep == 0) m_dm.forgetReads();
    }
    CascadeDepth(const CascadeDepth &) = delete;
    CascadeDepth &operator=(const CascadeDepth &) = delete;
    TDM_db_jisseki &m_dm;
};

// The fields of CDS_KANSEI_MEISAI the calculation works on (declared fields
// keep their identity across opens), and the write rules of its steps.
namespace jisseki {

struct MeisaiFields {
    ds::Field *MEISAI_DATE, *GENBA_ID, *KIHON_HOU, *NIKKYU, *JIKYU;
    // Pay side
    ds::Field *K_JOBAN, *K_GEBAN, *K_PATTERN_CD, *K_PATTERN_ID, *K_WORK_KUBUN, *K_KYUJITSU_KUBUN, *K_CAL_KUBUN,
        *K_KIHON_RITSU, *K_KYUKEI_JIKAN_D, *K_KYUKEI_JIKAN_N, *K_KYUKEI_JIKAN, *K_TANKA_HI, *K_TANKA_JIKAN;
    ds::Field *K_KIHON_JIKAN, *K_HAYADE_JIKAN, *K_ZANGYO_JIKAN, *K_ZANGYO60_JIKAN, *K_SHINYA_JIKAN,
        *K_KYUJITSU_JIKAN, *K_CHIKOKU_JIKAN, *K_SOTAI_JIKAN;
    ds::Field *K_KIHON_KIN, *K_HAYADE_KIN, *K_ZANGYO_KIN, *K_ZANGYO60_KIN, *K_SHINYA_KIN, *K_KYUJITSU_KIN,
        *K_CHIKOKU_KIN, *K_SOTAI_KIN, *K_KEKKIN_KIN, *K_KIN_TOTAL;
    // Billing side
    ds::Field *S_JOBAN, *S_GEBAN, *S_PATTERN_CD, *S_PATTERN_ID, *S_WORK_KUBUN, *S_KYUJITSU_KUBUN, *S_CAL_KUBUN,
        *S_TANKA, *S_KYUKEI_JIKAN, *S_KIHON_JIKAN, *S_HAYADE_JIKAN, *S_ZANGYO_JIKAN;
    ds::Field *S_KIHON_KIN, *S_HAYADE_KIN, *S_ZANGYO_KIN, *S_GOKEI_KIN;
};

// Write rules of the steps (numbers compare as four-decimal values, a null
// counting as 0; texts and times as they are).
// Writes the value only when it differs from the field's.
void writeIfDiffers(ds::Field &f, const Fixed &value);
void writeValueIfDiffers(ds::Field &f, const QVariant &value);
// Writes it in any case (the field's handler runs).
void writeAlways(ds::Field &f, const Fixed &value);
// Sets the field to null when it is not null already.
void clearIfSet(ds::Field &f);
// Assigns the field its own value, which runs its handler again.
void reassign(ds::Field &f);
// Text of a code row, cut to the field's bytes.
void copyText(ds::Field &f, const QVariant &value);
inline Fixed valueOf(const ds::Field &f) { return fixed(f.value()); }

// The start and end onto the row's day (the end on the next day when it is
// not after the start), each written when it differs, with flag raised.
void normaliseTimes(TDM_db_jisseki &dm, ds::Field &start, ds::Field &end, bool &flag);

// Installs a change handler of the cascade: the module's reads are kept
// while it and the handlers it sets off run.
void onCascade(TDM_db_jisseki &dm, ds::Field &field, std::function<void()> step);

// Sets up CDS_KANSEI_MEISAI's pay-side and billing-side handlers.
void setUpPayCascade(TDM_db_jisseki &dm);
void setUpBillingCascade(TDM_db_jisseki &dm);
// Fields, lookups, texts and events of the module's datasets.
std::unique_ptr<MeisaiFields> setUpDataSets(TDM_db_jisseki &dm);
// The allowance and item datasets: fields, code fields and events.
void setUpAllowances(TDM_db_jisseki &dm);
// The operation-log rows of the four result providers.
void setUpSaveLog(TDM_db_jisseki &dm);

}
