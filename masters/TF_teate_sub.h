#pragma once
#include "masters/CodeEditDialog.h"

// Allowance type (T_TEATE): the three lists store only their words.
class TF_teate_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_teate_sub(QWidget *parent = nullptr);
    void SetTeateId(const QString &id) { SetId(id); }
    void SetTeateCd(const QString &cd) { SetCd(cd); }
};
