#pragma once
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QStatusBar;
class TF_account_sub;
class TMultiTitleRxDBGrid;

// "ユーザー": the list of accounts (DM_db_m->CDS_Q_ACCOUNT) with new, edit,
// delete, the grid exports and the code-width change. The grid's layout is
// kept in "F_account.grd" of the main window's grid folder.
class TF_account : public QWidget {
    Q_OBJECT
public:
    explicit TF_account(QWidget *parent = nullptr);
    ~TF_account() override;

    TMultiTitleRxDBGrid *RxDBGrid1;
    QStatusBar *StatusBar1;
    QLabel *L_COUNT;
    QAction *A_INSERT, *A_LOAD, *A_DELETE, *A_EXCEL, *A_CLOSE, *A_CSV_OUT, *A_CD_FORMAT;

    // First activation after a show: the list, its count and the actions.
    void LoadList();
    void InsertExecute();
    void LoadExecute();
    void DeleteExecute();
    void ExcelExecute();
    void CsvOutExecute();
    // The code-width dialog for T_ACCOUNT; the list and the lookup copy are
    // read again when it changed the codes.
    void CdFormatExecute();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Reload(const QString &locateId);
    void UpdateCountAndActions();
    void OpenEditor(const QString &id, const QString &cd);
    void TitleBtnClick(const QString &fieldName);

    bool m_descending = false;
    bool m_loadOnShow = true;
};

extern QPointer<QWidget> F_account;
