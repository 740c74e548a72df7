/*
 * Connects the masters' action names with the code that opens their windows, and passes the
 * code-field set-up on to codefields. List windows are registered with their F_ variable and a
 * function that creates them, so nothing is constructed by the registration code itself. The
 * company settings are registered as a function to run, because they are a modal dialog that is
 * finished when the call returns.
 */
#include "Openers.h"

#include "masters/CodeTableFields.h"
#include "masters/TF_basyo.h"
#include "masters/TF_betto.h"
#include "masters/TF_bihin.h"
#include "masters/TF_c_syozoku.h"
#include "masters/TF_custmor.h"
#include "masters/TF_custmor_sub.h"
#include "masters/TF_g_syozoku.h"
#include "masters/TF_genba.h"
#include "masters/TF_kaisya_sub.h"
#include "masters/TF_kujyo.h"
#include "masters/TF_kojo.h"
#include "masters/TF_shikakusya.h"
#include "masters/TF_syain.h"
#include "masters/TF_syaryo.h"
#include "masters/TF_syozoku.h"
#include "masters/TF_syubetsu.h"
#include "masters/TF_tai.h"
#include "masters/TF_taio_rireki.h"
#include "masters/TF_teate.h"
#include "ui/Messages.h"

namespace masters {

// The action name is the key a window is opened by, so it must match the one used by menus and
// buttons. The windows are created without a parent.
void registerOpeners(MainLink::Openers &openers)
{
    // Code tables.
    openers.window(QStringLiteral("A_M_SYOZOKU"), F_syozoku, [] { return new TF_syozoku; });
    openers.window(QStringLiteral("A_M_G_SYOZOKU"), F_g_syozoku, [] { return new TF_g_syozoku; });
    openers.window(QStringLiteral("A_M_C_SYOZOKU"), F_c_syozoku, [] { return new TF_c_syozoku; });
    openers.window(QStringLiteral("A_M_TEATE"), F_teate, [] { return new TF_teate; });
    openers.window(QStringLiteral("A_M_KOJO"), F_kojo, [] { return new TF_kojo; });
    openers.window(QStringLiteral("A_M_SYUBETSU"), F_syubetsu, [] { return new TF_syubetsu; });
    openers.window(QStringLiteral("A_M_BETTO"), F_betto, [] { return new TF_betto; });
    openers.window(QStringLiteral("A_M_SYARYO"), F_syaryo, [] { return new TF_syaryo; });
    // Guards.
    openers.window(QStringLiteral("A_M_SYAIN"), F_syain, [] { return new TF_syain; });
    openers.window(QStringLiteral("A_SHIKAKUSYA"), F_shikakusya, [] { return new TF_shikakusya; });
    openers.window(QStringLiteral("A_M_TAI"), F_tai, [] { return new TF_tai; });
    // Clients and billing destinations, each with its search conditions.
    openers.window(QStringLiteral("A_M_CUSTMOR"), F_custmor, [] { return new TF_custmor; });
    openers.window(QStringLiteral("A_M_BASYO"), F_basyo, [] { return new TF_basyo; });
    // Clients area.
    openers.window(QStringLiteral("A_KUJYO"), F_kujyo, [] { return new TF_kujyo; });
    openers.window(QStringLiteral("A_TAIO_RIREKI"), F_taio_rireki, [] { return new TF_taio_rireki; });
    openers.window(QStringLiteral("A_M_GENBA"), F_genba, [] { return new TF_genba; });
    // Equipment.
    openers.window(QStringLiteral("A_M_BIHIN"), F_bihin, [] { return new TF_bihin; });
    // Company settings: modal; afterwards the main window shows the company's word for a site.
    openers.run(QStringLiteral("A_M_KAISYA"), [] {
        // This pointer is local: the dialog is made anew for each call and deleted below.
        auto *F_kaisya_sub = new TF_kaisya_sub(MainLink::window());
        // Blocks until the dialog is closed. Its result is not looked at, so the steps below run
        // after a cancel as well.
        Msg::Exec(F_kaisya_sub);
        // The main window is asked for again and may be null. update() only schedules the repaint,
        // which therefore comes after companyChanged() below has run.
        if (QWidget *main = MainLink::window()) main->update();
        delete F_kaisya_sub;
        // Called last, when the dialog is already gone, so whatever reacts to the change cannot
        // meet it still open.
        MainLink::companyChanged();
    });
}

// Lets callers set up the fields through this header alone. The datasets of dm must still be
// closed at this point. It does not depend on registerOpeners(), so the two may be called in
// either order.
void installCodeFields(TDM_db_m &dm) { codefields::install(dm); }

}
