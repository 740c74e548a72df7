#pragma once
#include "TDM_db_kyuyo.h"

#include "core/dataset/Field.h"

#include <array>

// The day-line fields the calculation reads and writes, resolved once (the
// fields are declared, so they outlive every open).
struct TDM_db_kyuyo::DayLineFields {
    ds::Field *K_MEISAI_ID, *MEISAI_DATE, *GENBA_ID, *KIN_TOTAL, *JITSUDO_JIKAN;
    ds::Field *CAL_KUBUN, *WORK_KUBUN, *KYUJITSU_KUBUN;
    ds::Field *NIKKYU, *JIKYU, *KIHON_JIKAN, *KIHON_RITSU, *KEKKIN_RITSU;
    ds::Field *TEATE_TANKA_HI, *TEATE_TANKA_TSUKI;
    ds::Field *KIHON_KIN, *KEKKIN_KIN;
    ds::Field *GENBA_CD, *GENBA_NAME, *GENBA_WORK, *TEATE_TANKA, *F_ZANGYO_JIKAN, *F_ZANGYO_KIN;
    ds::Field *HAYADE_JIKAN, *ZANGYO_JIKAN, *ZANGYO60_JIKAN, *HAYADE_KIN, *ZANGYO_KIN, *ZANGYO60_KIN;
    std::array<ds::Field *, kyuyo::BucketCount> hours, rates, amounts;

    explicit DayLineFields(const ds::ClientDataSet &d);
};
