#pragma once
#include "TF_jisseki_syain_sub_option.h"

// "入力設定": the five input settings of the result entry by site, the same
// boxes and rules as the entry by guard's.
class TF_jisseki_genba_sub_option : public TF_jisseki_syain_sub_option {
    Q_OBJECT
public:
    explicit TF_jisseki_genba_sub_option(QWidget *parent = nullptr);
};
