#pragma once
#include "ui/GridWindow.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QPointer>
#include <functional>

class FramedGridDelegate;
namespace ds { class ClientDataSet; }
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TF_genba_daityo_sql;

// The site ledger (the site word + "台帳"): one site's card, its months
// from the first to the last with an invoice or a pay statement (billing,
// sales split, discount, pay, extra-item cost, cost, gross profit and a
// total row) and the guards who worked there. The numbers come from the
// profit engine in ledger mode. Its condition dialog lives as long as it.
class TF_genba_daityo : public GridWindow {
    Q_OBJECT
public:
    explicit TF_genba_daityo(QWidget *parent = nullptr);
    ~TF_genba_daityo() override;

    QAction *A_SQL = nullptr, *A_SHIKI = nullptr, *A_EXCEL = nullptr, *A_PRINT = nullptr, *A_CSV_OUT = nullptr;
    QAction *A_EXECSQL, *A_SYAIN_OPEN;
    TF_genba_daityo_sql *F_sql;
    QTabWidget *PageControl1;
    TMultiTitleRxDBGrid *RxDBGrid1;   // months
    TMultiTitleRxDBGrid *RxDBGrid2;   // guards
    QLabel *L_END_FLG, *L_TOKUTEI;
    QLabel *L_GENBA_NAME;
    // Card boxes by field name.
    QHash<QString, QLineEdit *> Card;
    QHash<QString, QCheckBox *> Days;
    QPlainTextEdit *DBM_BIKOU;

    bool BusyFlg = false;
    QString TitleSortOrder;

    // Condition dialog, then the computation.
    void A_SQLExecute();
    // The computation with the dialog's conditions.
    void A_EXECSQLExecute();
    void A_SYAIN_OPENExecute();
    void A_SHIKIExecute();
    // Remembers the current rows and freezes the displays for the ledger's
    // print (enabled once the ledger report writer exists).
    void A_PRINTExecute();
    // The grid of the visible tab to a text file or a workbook.
    void ExportGrid(bool excel);
    void TitleBtnClick(const QString &fieldName);

    // A drill-down into the ledger (the site totals): while active() says
    // so, activation takes the site code and the issued/all choice from it
    // and computes at once, without the condition dialog.
    struct DrillDown {
        std::function<bool()> active;
        std::function<QString()> genbaCd;
        std::function<bool()> sumiOnly;
    };
    static DrillDown drillDown;
    // The ledger's print (the ledger report writer); A_PRINT stays disabled without it.
    static std::function<void(TF_genba_daityo &)> printLedger;

    static QString siteWord();
    // Resumes the actions; a drill-down, or the reload under AutoRefresh.
    void FormActivate() override;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *e) override;

private:
    QWidget *buildCard();
    void setUpGrid(TMultiTitleRxDBGrid *grid, const QList<GridColumn> &columns, ds::ClientDataSet *data,
                   const QString &layoutName);
    void showCard();
    bool drillingDown() const;
    void enablePrints();
    // The computation under BusyFlg; false after its error was shown.
    bool computeBusy();
};

extern QPointer<QWidget> F_genba_daityo;
