// The main window's side of the link to the areas: what MainLink offers them
// and the openers each area registers with the actions.
#include "TF_main.h"
#include "core/RestoreRecord.h"
#include "core/TDM_db_m.h"
#include "TF_menu.h"

#include "control/Links.h"
#include "control/Openers.h"
#include "billing/Openers.h"
#include "core/TDM_db_lookup.h"
#include "ledgers/Openers.h"
#include "maintenance/Openers.h"
#include "masters/Openers.h"
#include "payroll/Openers.h"
#include "results/Openers.h"
#include "training/Openers.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include "ui/FieldBehaviour.h"
#include "ui/SettingsLink.h"

namespace {

// Connects an area's openers to the main window's actions.
class MainOpeners : public MainLink::Openers {
public:
    explicit MainOpeners(TF_main *main) : m_main(main) {}
    // An action name that A() does not find is skipped and connects nothing. The address of global
    // is registered and the slot keeps a reference to the same pointer, so global has to live as
    // long as the connection. Being a QPointer, it turns null by itself when the window it points
    // to is deleted.
    void window(const QString &actionName, QPointer<QWidget> &global, std::function<QWidget *()> create) override
    {
        QAction *a = m_main->A(actionName);
        if (!a) return;
        // The slot captures this copy and not the MainOpeners object, which lives on the stack of
        // ConnectAreaActions and is gone once that call returns.
        TF_main *main = m_main;
        main->RegisterAreaWindow(a, &global);
        QObject::connect(a, &QAction::triggered, main,
                         [main, a, &global, create] { main->OpenAreaWindow(a, global, create); });
    }
    void run(const QString &actionName, std::function<void()> run) override
    {
        // The main window is the receiver, so Qt drops the connection when it is destroyed.
        if (QAction *a = m_main->A(actionName)) QObject::connect(a, &QAction::triggered, m_main, run);
    }

private:
    TF_main *m_main;
};

}

// The callbacks that capture this are good only while the main window exists. Grids of type
// TMultiTitleRxDBGrid are served through MainLink, QTableView grids through the links of control.
void TF_main::SetMainLink()
{
    MainLink::Link link;
    link.settings = this;
    link.window = this;
    link.action = [this](const QString &name) { return A(name); };
    link.gridSetup = [this](TMultiTitleRxDBGrid *grid, const QString &name) { GridSetup(grid, name); };
    link.csvExport = [this](const QString &stem, TMultiTitleRxDBGrid *grid) { CSV_EXPORT(stem, grid); };
    link.excelExport = [this](TMultiTitleRxDBGrid *grid) { EXCEL_EXPORT(grid); };
    link.excelExportVisible = [this](TMultiTitleRxDBGrid *grid) { EXCEL_EXPORT_VISIBLE(grid); };
    link.csvExportFix = [this](const QString &stem, TMultiTitleRxDBGrid *g1, TMultiTitleRxDBGrid *g2) {
        CSV_EXPORT_FIX(stem, g1, g2);
    };
    link.excelExportFix = [this](TMultiTitleRxDBGrid *g1, TMultiTitleRxDBGrid *g2) { EXCEL_EXPORT_FIX(g1, g2); };
    link.codeWidthChange = &maintenance::CodeWidthChange;
    link.companyChanged = [this] {
        // The word stays empty when the company dataset is missing, closed or without rows;
        // GenbaNameSet is still called with it then.
        QString word;
        if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
            word = DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString();
        GenbaNameSet(word);
    };
    link.menuRefresh = [] {
        if (F_menu) F_menu->FormActivate();
    };
    SettingsLink::set({.apply = [this](const MainSettings &values) {
        // A caller may pass the window's own settings back. The address check then skips copying
        // the object onto itself, and only the display steps below run. Otherwise just the
        // MainSettings part of the window is replaced.
        if (&values != static_cast<const MainSettings *>(this)) static_cast<MainSettings &>(*this) = values;
        const bool tabs = ShowMenuTabs();
        // Exactly one of the two is switched on: P_MENU with menu tabs, B_MENU without.
        P_MENU->setVisible(tabs);
        B_MENU->setVisible(!tabs);
        Hints::setShowHint(this, ShowHints());
    }, .childHints = [this] {
        for (QMdiSubWindow *sub : m_mdi->subWindowList())
            if (sub->widget()) Hints::setShowHint(sub->widget(), ShowHints());
    }});
    MainLink::set(link);
    control::links().gridCsv = [this](const QString &stem, QTableView *grid) { CSV_EXPORT2(stem, grid); };
    control::links().gridExcel = [this](QTableView *grid) { EXCEL_EXPORT2(grid); };
}

void TF_main::ConnectAreaActions()
{
    MainOpeners openers(this);
    masters::registerOpeners(openers);
    maintenance::registerOpeners(openers);
    control::registerOpeners(openers);
    results::registerOpeners(openers);
    billing::registerOpeners(openers);
    payroll::registerOpeners(openers);
    training::registerOpeners(openers);
    ledgers::registerOpeners(openers);
    // After the restore window: a database it left damaged waits for the next
    // start, and only what works without it is offered.
    connect(A(QStringLiteral("A_RESTORE")), &QAction::triggered, this, [this] {
        // Qt calls slots in the order they were connected, so this connection has to stay below
        // the registerOpeners calls for the check to follow an area's own handler of A_RESTORE.
        if (DM_db_m && RestoreRecord::Pending(DM_db_m->SQLC_DB.database())) OfferOnlySettings();
    });
}
