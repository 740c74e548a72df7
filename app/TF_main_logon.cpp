// First activation, data selection, logon, rights and the graphical menu.
#include "TF_main.h"

#include "MainActions.h"
#include "TF_account.h"
#include "TF_data_change.h"
#include "TF_logon.h"
#include "TF_menu.h"
#include "TF_password.h"

#include "core/CompanyDatabase.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "maintenance/Openers.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

// Waits without freezing the window: painting and timers go on in the local loop, while clicks and
// keys are held back until normal event handling resumes.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

const QString kTrue = QStringLiteral("True");
const QString kSample = QStringLiteral("サンプルデータ");

// An empty result can mean a missing, closed or empty company dataset as well as an empty field,
// so callers cannot tell these apart.
QString companyValue(const char *column)
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty())
        return QString();
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(QString::fromLatin1(column)).asString();
}

}

// Show and WindowActivate may both arrive before FormActivate has run, so it can be queued more
// than once; its own test of FirstActivateFlg lets one call through. The zero timer lets the
// current event finish before a dialog opens.
bool TF_main::event(QEvent *e)
{
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && FirstActivateFlg)
        QTimer::singleShot(0, this, &TF_main::FormActivate);
    return QMainWindow::event(e);
}

void TF_main::ConnectAccountActions()
{
    connect(A(QStringLiteral("A_LOGON")), &QAction::triggered, this, &TF_main::A_LOGON);
    connect(A(QStringLiteral("A_MENU")), &QAction::triggered, this, &TF_main::A_MENU);
    connect(A(QStringLiteral("A_AUTO_BACKUP")), &QAction::triggered, this, &TF_main::A_AUTO_BACKUP);
    connect(A(QStringLiteral("A_M_ACCOUNT")), &QAction::triggered, this, [this] {
        OpenAreaWindow(A(QStringLiteral("A_M_ACCOUNT")), F_account, [] { return new TF_account; });
    });
    connect(A(QStringLiteral("A_M_REFRESH")), &QAction::triggered, this, [this] {
        {
            // The inner block ends the busy cursor before the message box opens.
            Hourglass wait;
            DM_db_lookup->Master_Refresh();
        }
        Msg::Information(QStringLiteral("最新のデータに更新しました。"), this);
    });
    connect(A(QStringLiteral("A_RE_CONNECT")), &QAction::triggered, this, [this] {
        if (DM_db_m->DB_CONNECT_CHK()) Msg::Information(QStringLiteral("サーバに再接続しました。"), this);
    });
    // Each time the menu's sub window becomes the active one, its user name and hints are brought
    // up to date. Qt also sends this signal with a null window, hence the test of w.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *w) {
        if (F_menu && w && w->widget() == F_menu) F_menu->FormActivate();
    });
}

void TF_main::ReadWebPages()
{
    // A registry entry that is absent or empty falls back to the built-in address, so both pages
    // have a value afterwards.
    Registry path(RegistryRoot + QStringLiteral("\\Path"));
    HomePage = path.ReadString(QStringLiteral("HomePageURL"));
    SupportPage = path.ReadString(QStringLiteral("SupportURL"));
    if (HomePage.isEmpty()) HomePage = QStringLiteral("https://www.torvelane.co.jp/ravomenda5/");
    if (SupportPage.isEmpty()) SupportPage = QStringLiteral("https://www.torvelane.co.jp/ravomenda5/support/");
}

bool TF_main::IsWebAddress(const QString &url)
{
    return Shell::IsWebAddress(url);
}

// Runs the start-up dialogue in a fixed order: choice of data, then logon or company password,
// then the menu. The rights depend on tables of the chosen data, so the choice has to come first.
void TF_main::FormActivate()
{
    // Only the first activation does this.
    if (!FirstActivateFlg) return;
    // Cleared before anything else, because the dialogs and pauses below run event loops in which
    // a second queued call could arrive.
    FirstActivateFlg = false;
    repaint();
    try {
        // The choice between the company's and the demonstration data.
        if (!StartErrFlg && AskDataSelection()) {
            repaint();
            A_DATE_SELECT_UTIL();
            // The service check tool was started instead.
            if (m_quitAtStart) {
                // Quitting is queued so that it takes effect once control is back in the event
                // loop; the return keeps the menu from being built.
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                return;
            }
        }
        // After a failed start only the settings can be reached.
        if (StartErrFlg) {
            A(QStringLiteral("A_KANKYO"))->setEnabled(true);
        } else {
            // With user accounts, logon; without, the company password when set.
            const bool accounts = DM_db_lookup->CDS_T_ACCOUNT.isActive() && !DM_db_lookup->CDS_T_ACCOUNT.isEmpty();
            // Logging on makes sense only with at least one account. With an open but empty
            // account table the action is disabled and the company password decides instead.
            A(QStringLiteral("A_LOGON"))->setEnabled(accounts);
            if (accounts) {
                A_LOGON();
            } else if (companyValue("PASSWORD_FLG") != kTrue) {
                // No company password: everything is allowed.
                A_ENABLED();
                if (!DM_db_m->LOGON_COMMIT())
                    Msg::Error(QStringLiteral("ログオン時間書込みエラーが発生しました。"), this);
            } else {
                // The company password.
                TF_password dlg(this);
                Msg::Exec(&dlg);
                repaint();
                // If the dialog is left without OkFlg, neither the rights nor the logon time are
                // touched, and the menu still opens below.
                if (dlg.OkFlg) {
                    A_ENABLED();
                    if (!DM_db_m->LOGON_COMMIT())
                        Msg::Error(QStringLiteral("ログオン時間書込みエラーが発生しました。"), this);
                }
            }
        }
    } catch (...) {
        // An error is shown here and goes no further, so the menu is opened even after a failed
        // step.
        showCaughtError(this);
    }
    // The graphical menu.
    repaint();
    pause(200);
    A_MENU();
    activateWindow();
}

// Serves both the start and a later change of data. m_connectAfterChoice tells them apart and is
// reset on reading, so the next call takes the road that closes and reopens the connection.
void TF_main::A_DATE_SELECT_UTIL()
{
    fb::Connection &db = DM_db_m->SQLC_DB;
    // At start-up nothing is open yet; otherwise the database closes while the user chooses.
    const bool starting = std::exchange(m_connectAfterChoice, false);
    try {
        if (!starting) db.close();
    } catch (...) {
        Msg::Error(QStringLiteral("データベースの切断ができません。"), this);
        // Leaves before the dialog, so neither the saved choice nor SampleFlg changes when the
        // database could not be closed.
        return;
    }
    TF_data_change dlg(*this, Shell::ProgramFolder(), this);
    Msg::Exec(&dlg);
    // The flag is kept as text: False when CB_NOT is ticked, True otherwise. The member and the
    // registry get the same value.
    DataSelectFlg = dlg.CB_NOT->isChecked() ? QStringLiteral("False") : kTrue;
    Registry(RegistryRoot + QStringLiteral("\\Kankyo")).WriteString(QStringLiteral("DataSelectFlg"), DataSelectFlg);
    // The chosen data opens (the close box counts as OK).
    Hourglass wait;
    const bool sample = dlg.RB_SAMPLE->isChecked();
    if (starting) {
        // The creation road, on the data chosen.
        StartDatabases(sample ? dlg.SampleConnection : QString());
    } else {
        // The connection was closed above, so its target can be changed before Open. If the sample
        // fails, flag and target both go back to the company's data; leaving SampleFlg true would
        // keep backup and restore disabled in A_ENABLED and the menu's sample marker on.
        db.setDatabase(sample ? dlg.SampleConnection : ConnectionString(DBPath));
        SampleFlg = sample;
        CompanyDatabase::Opened opened = CompanyDatabase::Open(db);
        if (sample && !opened.ok()) {
            // The demonstration database cannot be opened: back to the company's data.
            Msg::Error(opened.text(), this);
            SampleFlg = false;
            db.setDatabase(ConnectionString(DBPath));
            opened = CompanyDatabase::Open(db);
        }
        if (!opened.ok()) {
            // Nothing opens: a database being restored or left damaged is not the company's data.
            Msg::Error(opened.text(), this);
            OfferOnlySettings();
            return;
        }
        DM_db_lookup->DB_UPDATE();
        DM_db_lookup->Master_Refresh();
        // Read last, after the refresh, so that the name belongs to the database just opened.
        GenbaNameSet(companyValue("GENBA_NAME"));
    }
}

// The order matters: A_ACTION_CONTROL queries the rights with ACCOUNT_ID, and
// CloseWindowsNotAllowed judges by the actions it has just switched. A cancelled dialog returns
// first and leaves the present user as is.
void TF_main::A_LOGON()
{
    TF_logon dlg(ACCOUNT_ID, this);
    Msg::Exec(&dlg);
    repaint();
    if (!dlg.OkFlg) return;
    ACCOUNT_ID = dlg.AccountId;
    A_ACTION_CONTROL();
    CloseWindowsNotAllowed();
    if (F_menu) F_menu->L_USER->setText(CurrentAccountName());
    // A valid logon time means a logon is already on record in this session, so its logout is
    // written before the new logon. The first logon skips this.
    if (DM_db_m->logonTime().isValid() && !DM_db_m->LOGOUT_COMMIT())
        Msg::Error(QStringLiteral("ログアウト時間書込みエラーが発生しました。"), this);
    if (!DM_db_m->LOGON_COMMIT())
        Msg::Error(QStringLiteral("ログオン時間書込みエラーが発生しました。"), this);
}

// Starts from everything refused and then grants row by row, so an action without a row stays
// disabled. For example, a row A_BACKUP with 許可 enables backup only while SAMPLE_FLG is empty.
void TF_main::A_ACTION_CONTROL()
{
    // Nothing the new user was not given stays from the previous one.
    A_DISABLED();
    S_LOCK_OFF = false;
    K_LOCK_OFF = false;
    const bool sampleData = !companyValue("SAMPLE_FLG").isEmpty();
    ds::ClientDataSet &rights = DM_db_m->CDS_ACC_ACTION;
    // Closed before the parameter is set, so that open() runs the query for the new account.
    rights.close();
    rights.setParam(QStringLiteral("ACCOUNT_ID"), ACCOUNT_ID);
    rights.open();
    const ds::Field &name = rights.fieldByName(QStringLiteral("ACTION_NAME"));
    const ds::Field &kyoka = rights.fieldByName(QStringLiteral("KYOKA"));
    for (int i = 0; i < rights.visibleRowCount(); ++i) {
        const QString action = rights.valueAt(i, name).toString();
        // Only the exact text 許可 grants; an empty or different value refuses.
        bool allowed = rights.valueAt(i, kyoka).toString() == QStringLiteral("許可");
        if (action == QStringLiteral("S_LOCK_OFF")) {
            S_LOCK_OFF = allowed;
        } else if (action == QStringLiteral("K_LOCK_OFF")) {
            K_LOCK_OFF = allowed;
        } else if (MainActions::governed().contains(action)) {
            // Names outside the governed list never get here, so a row with an unknown action name
            // has no effect.
            if (action == QStringLiteral("A_BACKUP") || action == QStringLiteral("A_RESTORE"))
                allowed = allowed && !sampleData;
            A(action)->setEnabled(allowed);
        }
    }
    rights.close();
    if (companyValue("SAMPLE_FLG") == kSample) {
        A(QStringLiteral("A_BACKUP"))->setEnabled(false);
        A(QStringLiteral("A_RESTORE"))->setEnabled(false);
    }
}

void TF_main::CloseWindowsNotAllowed()
{
    // A window left open by the previous user offers nothing the new one was not given.
    for (const auto &[action, global] : m_areaWindows) {
        // Skips actions the new user may use and windows that no longer exist.
        if (action->isEnabled() || !*global) continue;
        QWidget *w = *global;
        // Climbs to the enclosing MDI frame, so that the frame closes together with its content. A
        // window without such a frame is closed directly.
        QWidget *sub = w->parentWidget();
        while (sub && !qobject_cast<QMdiSubWindow *>(sub)) sub = sub->parentWidget();
        if (sub) sub->close();
        else w->close();
    }
}

// Used where no accounts exist. Every governed action is enabled, except that backup and restore
// stay off on sample data.
void TF_main::A_ENABLED()
{
    for (const QString &n : MainActions::governed()) {
        const bool backup = n == QStringLiteral("A_BACKUP") || n == QStringLiteral("A_RESTORE");
        A(n)->setEnabled(!backup || !SampleFlg);
    }
}

void TF_main::A_DISABLED()
{
    for (const QString &n : MainActions::governed()) A(n)->setEnabled(false);
}

// The same reset that A_ACTION_CONTROL begins with, but without loading new rights, so the
// governed actions stay off until the next logon.
void TF_main::CurrentAccountDeleted()
{
    ACCOUNT_ID = QStringLiteral("-999");
    A_DISABLED();
    S_LOCK_OFF = false;
    K_LOCK_OFF = false;
}

// The password of the open database connection is the reference, compared exactly. If there is
// none, nothing matches, not even an empty entry.
bool TF_main::AdminPasswordMatches(const QString &typed)
{
    const QString admin = DM_db_m ? DM_db_m->SQLC_DB.password() : QString();
    return !admin.isEmpty() && typed == admin;
}

QString TF_main::CurrentAccountName() const
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_ACCOUNT.isActive()) return QString();
    return DM_db_lookup->CDS_T_ACCOUNT
        .lookup(QStringLiteral("ACCOUNT_ID"), ACCOUNT_ID, QStringLiteral("ACCOUNT_NAME"))
        .toString();
}

// The action is disabled while the method runs, because pause() handles events and could otherwise
// let the menu be requested again. The Reenable object switches it back on at either return and on
// an exception.
void TF_main::A_MENU()
{
    QAction *a = A(QStringLiteral("A_MENU"));
    a->setEnabled(false);
    struct Reenable { QAction *a; ~Reenable() { a->setEnabled(true); } } reenable{a};
    if (!F_menu) {
        // Has to run before ChildCountFlg is read just below.
        A_CHILD_COUNT();
        F_menu = new TF_menu;
        // The MDI area stays hidden while a maximised child is being placed.
        const bool hide = ChildCountFlg;
        if (hide) m_mdi->setUpdatesEnabled(false);
        QMdiSubWindow *sub = AddChild(F_menu);
        if (hide) m_mdi->setUpdatesEnabled(true);
        repaint();
        m_mdi->setActiveSubWindow(sub);
        F_menu->FormActivate();
        pause(250);
        return;
    }
    // The menu already exists, so it is only brought forward; a minimised one is restored first.
    auto *sub = qobject_cast<QMdiSubWindow *>(F_menu->parentWidget());
    if (sub) {
        if (sub->isMinimized()) sub->showNormal();
        m_mdi->setActiveSubWindow(sub);
    }
}

void TF_main::A_AUTO_BACKUP()
{
    // Without an open database the request is dropped silently.
    if (!DM_db_m->SQLC_DB.isOpen()) return;
    maintenance::AutoBackup(*this);
}
