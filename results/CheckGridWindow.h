#pragma once
#include "ui/MdiFront.h"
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
// check table, work record table): the header "【caption】" with the period
// label, a tool bar, the grid SG1 and a menu "caption(&A)" that joins the
// main window's menu bar while the window is the active MDI child. Its
// shortcuts are suspended while another child is in front. Each activation
// runs FormActivate; Timer1 (200 ms, one shot) runs Timer1Timer.
class CheckGridWindow : public QWidget {
    Q_OBJECT
public:
    CheckGridWindow(const QString &formName, const QString &caption, QWidget *parent = nullptr);
    ~CheckGridWindow() override;

    QLabel *L_TITLE, *L_KIKAN;
    QHBoxLayout *HeaderLayout;   // room for more controls right of the period
    QToolBar *ToolBar1;
    CalendarGrid *SG1;
    QMenu *M_MAIN;
    QTimer *Timer1;

    virtual void FormActivate() {}
    virtual void Timer1Timer() {}
    // The main window's text-file and workbook exports of the grid's cells.
    void ExportGrid(bool excel);
    // The period label: "yyyy/mm/dd(ddd)～yyyy/mm/dd(ddd)".
    static QString periodText(const QDate &from, const QDate &to);

protected:
    QAction *makeAction(const char *name, const QString &caption, const QString &hint, const QKeySequence &key = {});
    void addButton(QAction *action, const QString &caption);
    void showEvent(QShowEvent *e) override;
    // The first showing, before the activation (the members set up their grid).
    virtual void FormShow() {}
    // Background colours shared by both tables.
    static QColor setting(int MainSettings::*member);

private:

    QVBoxLayout *m_layout = nullptr;
    MdiFront m_mdi{this};
    bool m_shown = false;
};
