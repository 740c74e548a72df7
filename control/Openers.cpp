#include "Openers.h"

#include "TDM_db_kansei.h"
#include "TF_ap_kansei.h"
#include "TF_d_kansei.h"
#include "TF_kado_kakunin.h"
#include "TF_kanseihyo.h"
#include "TF_m_kansei.h"
#include "TF_kinmu_yotei.h"
#include "TF_shift.h"

namespace control {

StringGridExports &stringGridExports()
{
    static StringGridExports exports;
    return exports;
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
}

}
