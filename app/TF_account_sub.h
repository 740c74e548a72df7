#pragma once
#include "ui/EditDialog.h"

class QLineEdit;
class QTableView;
class QToolButton;
namespace ds { class DataSetModel; }

// "ユーザー登録": one account (DM_db_m->CDS_ACCOUNT) and its rights
// (CDS_ACC_ACTION), saved together by ACCOUNT_COMMIT. The opener sets the key
// and the opening code ("" for a new account) and the mode, shows it and
// reads CommitFlg. A new account starts with every right allowed.
class TF_account_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_account_sub(QWidget *parent = nullptr);
    ~TF_account_sub() override;

    void SetAccountId(const QString &id) { SetId(id); }
    void SetAccountCd(const QString &cd) { SetCd(cd); }
    // Opens the account and its rights (A_DATASET_OPEN).
    void A_DATA_OPEN() { A_DATASET_OPENExecute(); }

    DBEdit *DBE_CD;
    QToolButton *B_MAX_CODENO;
    DBEdit *DBE_NAME;
    QLineEdit *DBE_PASS_WORD;   // unbound: stored one-way at the save
    DBEdit *DBE_BIKOU;
    QTableView *RxDBGrid1;

    // Flips the right of a row of the grid.
    void ToggleRight(int row);

protected:
    void afterDataSetOpen() override;
    void beforeStore() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_loadedPassword;
    ds::DataSetModel *m_model = nullptr;
};
