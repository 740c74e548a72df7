#pragma once
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QStatusBar;
class QTableView;
class TF_account_sub;
namespace ds { class DataSetModel; }

// "ユーザー": the list of accounts (DM_db_m->CDS_Q_ACCOUNT) with new, edit
// and delete.
class TF_account : public QWidget {
    Q_OBJECT
public:
    explicit TF_account(QWidget *parent = nullptr);
    ~TF_account() override;

    QTableView *RxDBGrid1;
    QStatusBar *StatusBar1;
    QLabel *L_COUNT;
    QAction *A_INSERT, *A_LOAD, *A_DELETE, *A_EXCEL, *A_CLOSE, *A_CSV_OUT, *A_CD_FORMAT;

    // First activation after a show: the list, its count and the actions.
    void LoadList();
    void InsertExecute();
    void LoadExecute();
    void DeleteExecute();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Reload(const QString &locateId);
    void UpdateCountAndActions();
    void OpenEditor(const QString &id, const QString &cd);
    void SortBy(int column);

    ds::DataSetModel *m_model;
    bool m_descending = false;
    bool m_loadOnShow = true;
};

extern QPointer<QWidget> F_account;
