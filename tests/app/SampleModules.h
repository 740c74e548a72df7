#pragma once
// The area data modules the windows on the demonstration data use, made over
// the main one with their pickers installed, and gone in reverse order.
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_syain_list.h"
#include "payroll/TDM_db_kyuyo.h"
#include "results/TDM_db_jisseki.h"
#include "training/Openers.h"
#include "training/TDM_db_kyoiku.h"

#include <memory>

struct SampleModules {
    void openModules(TDM_db_m &dm)
    {
        seikyu = std::make_unique<TDM_db_seikyu>(dm);
        billing::installPickers(*seikyu);
        kyuyo = std::make_unique<TDM_db_kyuyo>(dm);
        kyoiku = std::make_unique<TDM_db_kyoiku>(dm);
        training::installPickers(*kyoiku);
        kansei = std::make_unique<TDM_db_kansei>(dm);
        control::installPickers(*kansei);
        jisseki = std::make_unique<TDM_db_jisseki>(dm);
    }
    void closeModules()
    {
        jisseki.reset();
        kansei.reset();
        kyoiku.reset();
        kyuyo.reset();
        seikyu.reset();
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TDM_db_kyoiku> kyoiku;
    std::unique_ptr<TDM_db_kansei> kansei;
    std::unique_ptr<TDM_db_jisseki> jisseki;
};
