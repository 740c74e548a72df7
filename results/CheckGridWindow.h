#pragma once
#include "ui/GridWindow.h"
#include "ui/MainSettings.h"

#include <QDate>
#include <QWidget>

class CalendarGrid;
class QAction;
class QHBoxLayout;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QVBoxLayout;

// The frame of the string-grid tables of the results checks (overtime
// check table, work record table): a grid window whose header carries the
// period label L_KIKAN after "【caption】" and whose body is the grid SG1,
// whose current cell the frame keeps across a reload.
class CheckGridWindow : public GridWindow {
    Q_OBJECT
public:
    explicit CheckGridWindow(QWidget *parent = nullptr);

    QLabel *L_KIKAN;
    CalendarGrid *SG1;
    QMenu *M_MAIN = nullptr;
    // The main window's text-file and workbook exports of the grid's cells.
    void ExportGrid(bool excel);
    // The period label: "yyyy/mm/dd(ddd)～yyyy/mm/dd(ddd)".
    static QString periodText(const QDate &from, const QDate &to);

protected:
    // The frame of a member's declaration: the period label after the
    // title, the grid as the body, the menu "M_MAIN", closed windows deleted.
    void buildFrame(GridWindowDeclaration decl);
    // Background colours shared by both tables.
    static QColor setting(int MainSettings::*member);
};
