#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

class IssuedChoice;
class QRadioButton;

// The site ledger's conditions (the site word + "台帳集計条件"): the site
// by its code, issued documents only or all. "抽出実行(&E)" refuses an
// empty code; any other code is taken as typed.
class TF_genba_daityo_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_genba_daityo_sql(QWidget *parent = nullptr);

    QLineEdit *E_GENBA_CD;
    QLineEdit *E_GENBA_NAME;
    IssuedChoice *GB_TAISYO;
    QRadioButton *RB_SUMI;
    QRadioButton *RB_ALL;

    bool CommitFlg() const { return OkFlg; }
    void SetCommitFlg(bool on) { OkFlg = on; }
    // The typed code, trimmed.
    QString GenbaCd() const;
    bool SumiOnly() const;

protected:
    bool acceptConditions() override;
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TF_genba_daityo_sql> F_genba_daityo_sql;
