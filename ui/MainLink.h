#pragma once
#include "ui/MainSettings.h"

#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QWidget;
class TMultiTitleRxDBGrid;

// The main window as the windows of the areas see it: its settings, its
// actions, its grid setup and exports, and the code-width dialog. The main
// window sets the link while it lives; without it (tests of data and
// dialogs) the settings' defaults apply, every action counts as allowed and
// the grid services do nothing. Area code reaches the main window only here.
namespace MainLink {

struct Link {
    const MainSettings *settings = nullptr;
    QWidget *window = nullptr;
    std::function<QAction *(const QString &name)> action;
    std::function<void(TMultiTitleRxDBGrid *grid, const QString &layoutName)> gridSetup;
    std::function<void(const QString &stem, TMultiTitleRxDBGrid *grid)> csvExport;
    std::function<void(TMultiTitleRxDBGrid *grid)> excelExport;
    // The workbook of the grid's visible columns only.
    std::function<void(TMultiTitleRxDBGrid *grid)> excelExportVisible;
    // The same for two grids side by side over one dataset.
    std::function<void(const QString &stem, TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2)> csvExportFix;
    std::function<void(TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2)> excelExportFix;
    // Shows the code-width dialog for the table; true when it changed the codes.
    std::function<bool(const QString &table, const QString &codeField, const QString &keyField)> codeWidthChange;
    // The company settings were saved: the main window rereads what it shows of them.
    std::function<void()> companyChanged;
    // The graphical main menu, when open, rereads its hint setting and the account name.
    std::function<void()> menuRefresh;
};

void set(const Link &link);
void clear();

// The main window's settings, or the defaults.
const MainSettings &settings();
// The working day: the demonstration date while the demonstration data is
// in use (SampleFlg), otherwise the computer's date.
QDate today();
// The background of read-only fields: the settings' ReadOnlyColor, or the
// shared theme's colour without a main window.
QColor readOnlyColour();
// The settings key of a window or a group of values below the settings root
// ("F_syain_sub" -> "\Software\...\Ravomenda5\F_syain_sub").
QString settingsKey(const QString &name);
// The main window (nullptr without one): parent and centre of dialogs.
QWidget *window();
// The user may open the window of that main-window action ("A_M_SYOZOKU"):
// the action is enabled (the rights enable the actions at logon). True
// without a main window or such an action.
bool mayOpen(const QString &actionName);
// The main window's action of that name (nullptr without one), for a
// window's own menus.
QAction *action(const QString &actionName);
// Colours and layout file of a window's grid (nothing without a main window).
void gridSetup(TMultiTitleRxDBGrid *grid, const QString &layoutName);
// Text file and workbook of a window's grid (nothing without a main window).
void csvExport(const QString &stem, TMultiTitleRxDBGrid *grid);
void excelExport(TMultiTitleRxDBGrid *grid);
void excelExportVisible(TMultiTitleRxDBGrid *grid);
// Both grids of a window, the fixed one first.
void csvExportFix(const QString &stem, TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2);
void excelExportFix(TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2);
// The code-width dialog; false without a main window or when nothing changed.
bool codeWidthChange(const QString &table, const QString &codeField, const QString &keyField);
void companyChanged();
void menuRefresh();

// What an area registers with the main window's actions (see masters/Openers.h).
class Openers {
public:
    virtual ~Openers() = default;
    // The action opens an area window: created with create() on first use as
    // a child of the main window, otherwise brought forward. The window clears
    // `global` itself by being deleted on close.
    virtual void window(const QString &actionName, QPointer<QWidget> &global,
                        std::function<QWidget *()> create) = 0;
    // The action runs `run` (a modal dialog, for example).
    virtual void run(const QString &actionName, std::function<void()> run) = 0;
};

}
