#include "TF_main.h"
#include "TF_splash.h"

#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "training/Openers.h"
#include "training/TDM_db_kyoiku.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_syain_list.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "core/fb/FbMaster.h"
#include "payroll/TDM_db_kyuyo.h"
#include "platform/FontMap.h"
#include "platform/SingleInstance.h"
#include "platform/Terminate.h"
#include "results/TDM_db_jisseki.h"
#include "reports/TDM_db_syukei.h"
#include "ui/Application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <QLocale>


#include <cfenv>


int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Ravomenda5"));
    app.setOrganizationName(QStringLiteral("TORVELANE"));

    // Ending from outside works from the first dialog on, in the program's
    // own order rather than the database library's.
    Terminate::closeOnSignal(nullptr);
    fb::leaveSignalsToTheProgram();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/ravomenda5_64.png"));
    icon.addFile(QStringLiteral(":/icons/ravomenda5_256.png"));
    app.setWindowIcon(icon);
    // Qt's own dialogs (files, colours, printing) in Japanese.
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtJapanese);

    SingleInstance instance;
    if (!instance.acquire()) {
        // Another copy runs: it restores and raises its window; this one ends.
        instance.notifyRunning();
        return 0;
    }

    // Dates are "yyyy/mm/dd" whatever the user's locale: our helpers format
    // them explicitly, and widgets that use the locale get the Japanese one.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Division by zero gives an infinite value, never a trap.
    fedisableexcept(FE_ALL_EXCEPT);
    app.setFont(FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    int rc = 0;
    {
        TF_splash splash;
        splash.MakeSplash();

        // Data modules in their order; each builds itself only, nothing connects yet.
        new TDM_db_m(&app);
        new TDM_db_lookup(&app);
        new TDM_db_list(&app);
        new TDM_db_syukei(&app);
        new TDM_db_delete(&app);
        control::installPickers(*new TDM_db_kansei(&app));
        training::installPickers(*new TDM_db_kyoiku(&app));
        new TDM_db_jisseki(&app);
        billing::installPickers(*new TDM_db_seikyu(&app));
        new TDM_db_kyuyo(&app);
        new TDM_trigger(&app);

        new TF_main;
        QObject::connect(&instance, &SingleInstance::restoreRequested, F_main,
                         &TF_main::RestoreApplication);
        F_main->FormCreate();
        splash.close();
    }
    // A lost X display ends the process through exit() (Qt, Xlib): the
    // attachments close before the engine's own exit handlers run, which
    // otherwise keep the file locked and never finish.
    Terminate::onAbruptExit([] {
        DM_db_m->SQLC_DB.close();
        DM_db_m->SQLC_ZIP.close();
    });
    if (F_main->QuitAtStart() || Terminate::requested()) {
        delete F_main;
        Terminate::onAbruptExit({});
        return 0;
    }
    Terminate::closeOnSignal(F_main);
    F_main->show();
    rc = app.exec();
    delete F_main;
    Terminate::onAbruptExit({});
    return rc;
}
