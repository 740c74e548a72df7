#include "Openers.h"

#include <QAction>
#include <QStandardItemModel>
#include <QTableView>

#include "CalendarGrid.h"
#include "Links.h"
#include "MonthlyControlLink.h"
#include "TDM_db_kansei.h"
#include "TF_ap_kansei.h"
#include "TF_d_kansei.h"
#include "TF_kado_kakunin.h"
#include "TF_kanseihyo.h"
#include "TF_m_kansei.h"
#include "TF_kinmu_yotei.h"
#include "TF_haisya.h"
#include "TF_haisya_ichiran.h"
#include "TF_kinmuwari.h"
#include "TF_kinmuwari2.h"
#include "TF_ninzuhyo.h"
#include "TF_shift.h"

namespace control {

namespace {

// The grid's cells as a table view for the string-grid exports.
struct GridTable {
    QStandardItemModel model;
    QTableView view;
    explicit GridTable(const CalendarGrid &grid)
    {
        const QList<QStringList> rows = grid.Rows();
        model.setRowCount(int(rows.size()));
        model.setColumnCount(grid.ColCount());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c) model.setItem(r, c, new QStandardItem(rows.at(r).at(c)));
        view.setModel(&model);
    }
};

}

void exportGridCsv(const CalendarGrid &grid, const QString &stem)
{
    GridTable t(grid);
    if (links().gridCsv) links().gridCsv(stem, &t.view);
}

void exportGridExcel(const CalendarGrid &grid)
{
    GridTable t(grid);
    if (links().gridExcel) links().gridExcel(&t.view);
}

void openMonthlyControlAt(const QString &KANSEI_ID)
{
    if (links().monthlyControlAt) links().monthlyControlAt(KANSEI_ID);
    else if (DM_db_kansei) kansei::openMonthlyControlOnRecord(DM_db_kansei->connection(), KANSEI_ID);
}

void registerOpeners(MainLink::Openers &openers)
{
    kansei::installReportWriter();
    // The daily control opens on today when the menu creates it; a jump has
    // set its own day before.
    openers.window(QStringLiteral("A_D_KANSEI"), F_d_kansei, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        TDM_db_kansei &k = *DM_db_kansei;
        if (k.D_KANSEI_CALLER == TF_d_kansei::menuCaller()) k.SetD_KANSEI_DATE(QDateTime(k.todayDate(), QTime(0, 0)));
        return static_cast<QWidget *>(new TF_d_kansei);
    });
    // The control sheet creates its find and condition dialogs first.
    openers.window(QStringLiteral("A_KANSEIHYO"), F_kanseihyo, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_kanseihyo);
    });
    // The monthly control of one site; jumps come through MonthlyControlLink.
    openers.window(QStringLiteral("A_M_KANSEI"), F_m_kansei, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_m_kansei);
    });
    // The on-duty confirmation board.
    openers.window(QStringLiteral("A_KADO_KAKUNIN"), F_kado_kakunin, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_kado_kakunin);
    });
    // The shift table creates its condition dialog first.
    openers.window(QStringLiteral("A_SHIFT"), F_shift, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_shift);
    });
    // The holiday schedule creates its condition dialog first.
    openers.window(QStringLiteral("A_KINMU_YOTEI"), F_kinmu_yotei, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_kinmu_yotei);
    });
    // The duty rosters create their condition dialogs first.
    openers.window(QStringLiteral("A_KINMUWARI"), F_kinmuwari, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_kinmuwari);
    });
    openers.window(QStringLiteral("A_KINMUWARI2"), F_kinmuwari2, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_kinmuwari2);
    });
    openers.window(QStringLiteral("A_NINZUHYO"), F_ninzuhyo, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_ninzuhyo);
    });
    openers.window(QStringLiteral("A_HAISYA_ICHIRAN"), F_haisya_ichiran, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_haisya_ichiran);
    });
    // The dispatch table creates its condition dialog first.
    openers.window(QStringLiteral("A_HAISYA"), F_haisya, [] {
        if (!DM_db_kansei) return static_cast<QWidget *>(nullptr);
        return static_cast<QWidget *>(new TF_haisya);
    });
}

}
