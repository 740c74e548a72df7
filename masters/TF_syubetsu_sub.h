/*
 * Edit dialog whose id and code setters simply forward to SetId and SetCd of CodeEditDialog.
 */
#pragma once
#include "masters/CodeEditDialog.h"

// Qualification type (T_SYUBETSU).
class TF_syubetsu_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_syubetsu_sub(QWidget *parent = nullptr);
    void SetSyubetsuId(const QString &id) { SetId(id); }
    void SetSyubetsuCd(const QString &cd) { SetCd(cd); }
};
