/*
 * Edit dialog whose id and code setters simply forward to SetId and SetCd of CodeEditDialog.
 */
#pragma once
#include "masters/CodeEditDialog.h"

// Guard affiliation (T_SYOZOKU).
class TF_syozoku_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_syozoku_sub(QWidget *parent = nullptr);
    void SetSyozokuId(const QString &id) { SetId(id); }
    void SetSyozokuCd(const QString &cd) { SetCd(cd); }
};
