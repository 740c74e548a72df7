// The area windows each action of the main window opens. Each area adds its
// openers here, for example:
//   connect(A("A_M_SYAIN"), &QAction::triggered, this, [this] {
//       OpenAreaWindow(A("A_M_SYAIN"), F_syain, [] { return new TF_syain; });
//   });
#include "TF_main.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_kaisya_sub.h"
#include "maintenance/TF_code_update.h"
#include "masters/TF_betto.h"
#include "masters/TF_c_syozoku.h"
#include "masters/TF_g_syozoku.h"
#include "masters/TF_kojo.h"
#include "masters/TF_syaryo.h"
#include "masters/TF_syozoku.h"
#include "masters/TF_syubetsu.h"
#include "masters/TF_teate.h"
#include "ui/ListWindow.h"
#include "ui/Messages.h"

#include <QAction>

namespace {

// What the list windows ask of the main window.
class MainListHost : public ListWindowHost {
public:
    void GridSetup(TMultiTitleRxDBGrid *grid, const QString &layoutName) override
    {
        if (F_main) F_main->GridSetup(grid, layoutName);
    }
    void CsvExport(const QString &stem, TMultiTitleRxDBGrid *grid) override
    {
        if (F_main) F_main->CSV_EXPORT(stem, grid);
    }
    void ExcelExport(TMultiTitleRxDBGrid *grid) override
    {
        if (F_main) F_main->EXCEL_EXPORT(grid);
    }
    bool CodeWidthChange(const QString &table, const QString &codeField, const QString &keyField) override
    {
        TF_code_update dialog(F_main);
        F_code_update = &dialog;
        dialog.SetIdFieldName(keyField);
        dialog.SetCdFieldName(codeField);
        dialog.SetTableName(table);
        Msg::Exec(&dialog);
        F_code_update = nullptr;
        return dialog.CommitFlg();
    }
    QString SortOrder() const override { return F_main ? F_main->SortOrder : QString(); }
    bool ShowHint() const override { return !F_main || F_main->ShowHintFlg == QStringLiteral("True"); }
    bool AutoRefresh() const override { return F_main && F_main->AutoRefresh == QStringLiteral("True"); }
};

}

void TF_main::ConnectAreaActions()
{
    static MainListHost host;
    ListWindow::setHost(&host);

    auto open = [this](const char *action, QPointer<QWidget> &global, std::function<QWidget *()> create) {
        QAction *a = A(QString::fromLatin1(action));
        connect(a, &QAction::triggered, this, [this, a, &global, create] { OpenAreaWindow(a, global, create); });
    };
    // Code tables.
    open("A_M_SYOZOKU", F_syozoku, [] { return new TF_syozoku; });
    open("A_M_G_SYOZOKU", F_g_syozoku, [] { return new TF_g_syozoku; });
    open("A_M_C_SYOZOKU", F_c_syozoku, [] { return new TF_c_syozoku; });
    open("A_M_TEATE", F_teate, [] { return new TF_teate; });
    open("A_M_KOJO", F_kojo, [] { return new TF_kojo; });
    open("A_M_SYUBETSU", F_syubetsu, [] { return new TF_syubetsu; });
    open("A_M_BETTO", F_betto, [] { return new TF_betto; });
    open("A_M_SYARYO", F_syaryo, [] { return new TF_syaryo; });
    // Company settings: modal; afterwards the company's word for a site.
    connect(A("A_M_KAISYA"), &QAction::triggered, this, [this] {
        auto *F_kaisya_sub = new TF_kaisya_sub(this);
        Msg::Exec(F_kaisya_sub);
        update();
        delete F_kaisya_sub;
        QString word;
        if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
            word = DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString();
        GenbaNameSet(word);
    });
}
