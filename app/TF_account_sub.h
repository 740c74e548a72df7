#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
namespace ds { class DataSetModel; }

// "ユーザー登録": one account and its rights (DM_db_m->CDS_ACCOUNT and
// CDS_ACC_ACTION). The opener sets the key and the opening code ("" for a
// new account) and the mode, runs A_DATA_OPEN, shows it and reads CommitFlg.
class TF_account_sub : public QDialog {
    Q_OBJECT
public:
    explicit TF_account_sub(QWidget *parent = nullptr);
    ~TF_account_sub() override;

    void SetAccountId(const QString &id) { m_id = id; }
    void SetAccountCd(const QString &cd) { m_openingCd = cd; }
    // "新規" (green) or "修正" (red).
    void SetKubun(const QString &kubun);
    // The account's key (a new account's once opened).
    QString AccountId() const;

    QLabel *P_KUBUN;
    QLineEdit *DBE_CD;
    QToolButton *B_MAX_CODENO;
    QLineEdit *DBE_NAME;
    QLineEdit *DBE_PASS_WORD;
    QLineEdit *DBE_BIKOU;
    QTableView *RxDBGrid1;
    QPushButton *B_COMMIT;
    QPushButton *B_CANCEL;

    bool CommitFlg = false;     // set by a successful save
    bool CloseChkFlg = false;   // set when shown, cleared by a save or a cancel

    void A_DATA_OPEN();
    bool Error_Chk();
    void A_COMMIT();
    void A_CANCEL();
    void A_MAX_CODENO();
    // Flips the right of a row of the grid.
    void ToggleRight(int row);

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool HasChanges() const;
    bool AskCancel();
    void Discard();
    int CountOthers(const char *column, const QString &value);

    QString m_id;
    QString m_openingCd;
    QString m_loadedCd, m_loadedName, m_loadedPassword, m_loadedBikou;
    ds::DataSetModel *m_model = nullptr;
};
