#pragma once
#include "TF_jisseki_syain_teate.h"

// The allowance window of the result entry by site: the guard of the
// current placement row in the header, first placed at 120, 120, the
// allowance filter lifted while another window is active.
class TF_jisseki_genba_teate : public TF_jisseki_syain_teate {
    Q_OBJECT
public:
    explicit TF_jisseki_genba_teate(bool &direction, QWidget *parent = nullptr);
    ~TF_jisseki_genba_teate() override;
};

extern QPointer<TF_jisseki_genba_teate> F_jisseki_genba_teate;
