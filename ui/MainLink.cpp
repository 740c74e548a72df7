/*
 * Keeps one Link record for the whole process and answers from it at the moment of each call, so
 * set() and clear() take effect with the next call. The forwarders test their own std::function
 * first, because calling an empty one throws std::bad_function_call; a partly filled Link is
 * therefore usable. applyGridSettings stands apart: it works on the settings passed to it and does
 * not consult the link.
 */
#include "MainLink.h"
#include "GridSettings.h"

#include "platform/Registry.h"
#include "platform/WinColor.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/Theme.h"

#include <QAction>

namespace MainLink {

namespace {
Link &current()
{
    static Link link;
    return link;
}
}

// The struct is copied, but settings and window stay raw pointers, so clear() must run before the
// objects they point to are destroyed.
void set(const Link &link) { current() = link; }
void clear() { current() = Link(); }

const MainSettings &settings()
{
    // Built without LoadSettings, so it holds only the member initialisers. Being static, it can
    // be returned by reference.
    static const MainSettings defaults;
    return current().settings ? *current().settings : defaults;
}

QDate today()
{
    const MainSettings &s = settings();
    return s.SampleFlg && s.SampleDate.isValid() ? s.SampleDate : QDate::currentDate();
}

QColor readOnlyColour()
{
    // The test is on the window, not on settings: a Link with settings but no window still gets
    // the theme's colour.
    return window() ? settings().Color(&MainSettings::ReadOnlyColor) : ui::Theme::current().readOnly;
}

QString settingsKey(const QString &name)
{
    QString root = settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    return root + QLatin1Char('\\') + name;
}

QWidget *window() { return current().window; }

bool mayOpen(const QString &actionName)
{
    if (!current().action) return true;
    QAction *a = current().action(actionName);
    return !a || a->isEnabled();
}

QAction *action(const QString &actionName)
{
    return current().action ? current().action(actionName) : nullptr;
}

void gridSetup(TMultiTitleRxDBGrid *grid, const QString &layoutName)
{
    if (current().gridSetup) current().gridSetup(grid, layoutName);
}

void csvExport(const QString &stem, TMultiTitleRxDBGrid *grid)
{
    if (current().csvExport) current().csvExport(stem, grid);
}

void excelExport(TMultiTitleRxDBGrid *grid)
{
    if (current().excelExport) current().excelExport(grid);
}

void excelExportVisible(TMultiTitleRxDBGrid *grid)
{
    if (current().excelExportVisible) current().excelExportVisible(grid);
}

void csvExportFix(const QString &stem, TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2)
{
    if (current().csvExportFix) current().csvExportFix(stem, grid1, grid2);
}

void excelExportFix(TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2)
{
    if (current().excelExportFix) current().excelExportFix(grid1, grid2);
}

bool codeWidthChange(const QString &table, const QString &codeField, const QString &keyField)
{
    return current().codeWidthChange && current().codeWidthChange(table, codeField, keyField);
}

void companyChanged()
{
    if (current().companyChanged) current().companyChanged();
}

void menuRefresh()
{
    if (current().menuRefresh) current().menuRefresh();
}

void applyGridSettings(TMultiTitleRxDBGrid *grid, const MainSettings &settings, const QString &layoutName,
                       std::function<bool()> saveGrids)
{
    grid->SetEnterColor(WinColor::toQColor(settings.EnterColor));
    grid->SetTitleBackColor(WinColor::toQColor(settings.TitleFromColor));
    grid->SetTitleBackColorTo(WinColor::toQColor(settings.TitleColor));
    grid->SetTitleFontColor(WinColor::toQColor(settings.TitleFontColor));
    grid->SetGridColor(WinColor::toQColor(settings.GridColor));
    grid->SetSelectGridColor(WinColor::toQColor(settings.SelectGridColor));
    // With GRIDPass "/g" and layoutName "F_syozoku" the file is "/g/F_syozoku.grd". saveGrids is
    // moved from here, so it must not be used afterwards.
    grid->SetLayoutFile(settings.GRIDPass + QLatin1Char('/') + layoutName + QStringLiteral(".grd"), std::move(saveGrids));
}

}
