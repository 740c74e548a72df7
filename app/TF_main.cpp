/*
 * Builds and runs the main window, an MDI frame whose menus and tab bar share one set of named
 * actions. The constructor makes the actions and widgets; FormCreate() has to follow, as it loads
 * the settings, places the window and opens the databases, unless the user is to choose the data
 * first. Start-up failures set StartErrFlg, which later also rules out the automatic backup. Area
 * windows pass through OpenAreaWindow() and AddChild(). On closing, the children go first, then
 * come the logout record, the backup and the connections.
 */
#include "TF_main.h"

#include "maintenance/DatabaseRestore.h"
#include "maintenance/Openers.h"

#include "masters/Openers.h"
#include "ui/MainLink.h"
#include "ui/WindowPlace.h"

#include "core/Messages.h"
#include "ui/TF_re_connect.h"
#include "MainActions.h"
#include "TDM_keyhook.h"
#include "TF_close.h"
#include "TF_menu.h"
#include "maintenance/TF_backup.h"
#include "ui/SettingsLink.h"

#include "core/CompanyDatabase.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/DatabaseInUse.h"
#include "platform/DbLogin.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Terminate.h"
#include "platform/WinColor.h"
#include "ui/FieldBehaviour.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/Theme.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <type_traits>

// Holds the first main window created, from its constructor to its destructor. A further instance
// neither replaces nor clears it.
TF_main *F_main = nullptr;

namespace {

// Master_Open reports success once the lookup module returns it.
template <class F> bool runsOk(F &&f)
{
    // The branch that does not fit the return type is discarded at compile time, so a callable
    // returning void can be passed too. It counts as successful when it returns without throwing.
    if constexpr (std::is_same_v<std::invoke_result_t<F>, bool>) return f();
    else { f(); return true; }
}

}

TF_main::TF_main(QWidget *parent) : QMainWindow(parent)
{
    if (!F_main) F_main = this;
    setObjectName(QStringLiteral("F_main"));
    if (F_main == this) SetMainLink();
    ConnectDataModules();
    setWindowTitle(QStringLiteral("Ravomenda5"));
    setFont(FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    resize(1008, 682);

    m_mdi = new QMdiArea;
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The actions have to exist first, because the menus and the tab bar fetch them by name
    // through A(). CreateMenus() also needs m_mdi, since it fills the window list at once.
    CreateActions();
    CreateMenus();
    CreateTabBar();

    auto *central = new QWidget;
    auto *lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(B_MENU);
    lay->addWidget(P_MENU);
    // The stretch factor gives the MDI area the spare height, while the tab bar and the line above
    // it keep theirs.
    lay->addWidget(m_mdi, 1);
    setCentralWidget(central);
    ConnectAreaActions();
    ConnectAccountActions();
    // The first activation waits for FormCreate.
    FirstActivateFlg = false;
}

TF_main::~TF_main()
{
    // The links and the global pointer belong to the first window, so destroying another instance
    // must leave them alone.
    if (F_main == this) {
        MainLink::clear();
        SettingsLink::clear();
        F_main = nullptr;
    }
}

void TF_main::CreateActions()
{
    // Each action is owned by the window and filed in m_actions under its object name. The names
    // written out below have to be in the MainActions table: A() returns nullptr for an unknown
    // name, and these lines use the result directly.
    for (const MainActions::Def &d : MainActions::all()) {
        auto *a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QString::fromLatin1(d.name));
        const QString hint = QString::fromUtf8(d.hint);
        // An action without a hint shows its caption as the tool tip, while its status tip stays
        // empty.
        a->setToolTip(hint.isEmpty() ? a->text() : hint);
        a->setStatusTip(hint);
        m_actions.insert(a->objectName(), a);
    }
    A(QStringLiteral("A_MENU"))->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    // Everything governed by rights, and the user switch, waits for the logon.
    for (const QString &n : MainActions::governed())
        if (QAction *a = A(n)) a->setEnabled(false);
    A(QStringLiteral("A_LOGON"))->setEnabled(false);

    connect(A(QStringLiteral("A_CLOSE")), &QAction::triggered, this, &QWidget::close);
    connect(A(QStringLiteral("A_MANUAL")), &QAction::triggered, this, [this] {
        OpenProgramFile(QStringLiteral("マニュアル.pdf"));
    });
    connect(A(QStringLiteral("A_SAMPLE")), &QAction::triggered, this, [this] {
        OpenProgramFile(QStringLiteral("pdf/サンプル帳票.pdf"));
    });
    connect(A(QStringLiteral("A_HOMEPAGE")), &QAction::triggered, this, [this] {
        // The address is read when the action is triggered, so a page set after the constructor is
        // used. An address that IsWebAddress() refuses makes the action do nothing.
        if (IsWebAddress(HomePage)) Shell::OpenUrl(HomePage);
    });
    connect(A(QStringLiteral("A_ONLINE_SUPPORT")), &QAction::triggered, this, [this] {
        if (IsWebAddress(SupportPage)) Shell::OpenUrl(SupportPage);
    });
    connect(A(QStringLiteral("A_FB_SVC_CHK")), &QAction::triggered, this, [] {
        Shell::StartProgram(Shell::ProgramFolder() + QStringLiteral("/fbsvcchk"));
    });
    connect(A(QStringLiteral("A_CHILD_COUNT")), &QAction::triggered, this, &TF_main::A_CHILD_COUNT);
}

// A document beside the program; a missing one is named rather than ignored.
void TF_main::OpenProgramFile(const QString &relative)
{
    const QString path = QDir(Shell::ProgramFolder()).filePath(relative);
    if (!QFileInfo::exists(path)) {
        Msg::Warning(QStringLiteral("ファイルが見つかりません。\r\n\r\n※") + QDir::toNativeSeparators(path), this);
        return;
    }
    Shell::OpenFile(path);
}

void TF_main::CreateMenus()
{
    QMenuBar *mb = menuBar();
    mb->setObjectName(QStringLiteral("MainMenu1"));
    // Turns a list of names into menu entries: "-" becomes a separator, and a name without an
    // action is skipped.
    auto addList = [this](QMenu *m, const QStringList &names) {
        for (const QString &n : names) {
            if (n == QStringLiteral("-")) m->addSeparator();
            else if (QAction *a = A(n)) m->addAction(a);
        }
    };
    QMenu *proc = mb->addMenu(QStringLiteral("処理(&S)"));
    proc->addAction(A(QStringLiteral("A_MENU")));
    proc->addSeparator();
    for (const MainActions::Area &area : MainActions::areas())
        addList(proc->addMenu(QString::fromUtf8(area.caption)), area.menuActions);
    proc->addSeparator();
    proc->addAction(A(QStringLiteral("A_M_REFRESH")));
    proc->addSeparator();
    proc->addAction(A(QStringLiteral("A_LOGON")));
    proc->addSeparator();
    proc->addAction(A(QStringLiteral("A_CLOSE")));

    window1 = mb->addMenu(QStringLiteral("ウインドウ(&W)"));
    window1->setObjectName(QStringLiteral("window1"));
    // The list is rebuilt whenever the menu is about to open, so it matches the child windows of
    // that moment. The direct call after it gives the menu its entries before the first opening.
    connect(window1, &QMenu::aboutToShow, this, &TF_main::UpdateWindowMenu);
    UpdateWindowMenu();

    QMenu *help = mb->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->addAction(A(QStringLiteral("A_MANUAL")));
    help->addAction(A(QStringLiteral("A_HOMEPAGE")));
    help->addAction(A(QStringLiteral("A_ONLINE_SUPPORT")));
    // Qt menus show no tool tips unless told to. findChildren() searches recursively and so
    // reaches the area submenus too, which is why this comes after all menus are built.
    for (QMenu *m : mb->findChildren<QMenu *>()) m->setToolTipsVisible(true);
}

void TF_main::UpdateWindowMenu()
{
    // The menu owns these entries, so clearing it also deletes them together with their
    // connections, and each rebuild starts from nothing.
    window1->clear();
    struct W { const char *caption; const char *hint; std::function<void()> run; };
    const W std[] = {
        {"重ねて表示(&C)", "重ねて表示", [this] { m_mdi->cascadeSubWindows(); }},
        {"上下に並べて表示(&H)", "上下に並べる", [this] { TileWindows(Qt::Vertical); }},
        {"左右に並べて表示(&T)", "左右に並べる", [this] { TileWindows(Qt::Horizontal); }},
        {"すべてを最小化(&M)", "最小化", [this] {
             for (QMdiSubWindow *w : m_mdi->subWindowList()) w->showMinimized();
         }},
        {"アイコンの整列(&A)", "", [this] { ArrangeIcons(); }},
    };
    const bool any = !m_mdi->subWindowList().isEmpty();
    for (const W &w : std) {
        QAction *a = window1->addAction(QString::fromUtf8(w.caption), this, w.run);
        a->setToolTip(QString::fromUtf8(w.hint));
        // The arranging commands stay visible but disabled while no child window is open.
        a->setEnabled(any);
    }
    const auto list = m_mdi->subWindowList();
    if (!list.isEmpty()) window1->addSeparator();
    int i = 1;
    for (QMdiSubWindow *w : list) {
        // The first window, titled "X", becomes "&1 X", with the digit as its access key. The
        // title is inserted last, so a "%1" inside it is not taken for a placeholder.
        QAction *a = window1->addAction(QStringLiteral("&%1 %2").arg(i++).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] {
            // A minimised window is brought back to its normal size before it is activated.
            if (w->isMinimized()) w->showNormal();
            m_mdi->setActiveSubWindow(w);
        });
    }
}

// Divides the MDI area into equal strips, one for each window that is not minimised. Minimised
// windows are neither counted nor moved, and with nothing to tile the method returns before it
// divides by n.
void TF_main::TileWindows(Qt::Orientation o)
{
    QList<QMdiSubWindow *> list;
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        if (!w->isMinimized()) list.append(w);
    if (list.isEmpty()) return;
    const QRect r = m_mdi->viewport()->rect();
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = list[i];
        // A maximised window returns to its normal state first, as the strip is to become its
        // normal geometry.
        if (w->isMaximized()) w->showNormal();
        // Each strip runs from size * i / n to size * (i + 1) / n, and its extent is the
        // difference of the two, so rounding leaves no gap or overlap. A height of 700 for three
        // windows gives the edges 0, 233, 466 and 700, hence heights of 233, 233 and 234.
        if (o == Qt::Vertical) // one under the other
            w->setGeometry(0, r.height() * i / n, r.width(), r.height() * (i + 1) / n - r.height() * i / n);
        else
            w->setGeometry(r.width() * i / n, 0, r.width() * (i + 1) / n - r.width() * i / n, r.height());
    }
}

// Lines up the minimised windows from the bottom left to the right and starts a new row above when
// one is full. In an area 500 wide and 400 high, icons of 200 x 30 land at (0, 370), (200, 370)
// and then (0, 340), because 400 + 200 exceeds 500.
void TF_main::ArrangeIcons()
{
    const QRect r = m_mdi->viewport()->rect();
    int x = 0;
    int y = r.bottom();
    for (QMdiSubWindow *w : m_mdi->subWindowList()) {
        if (!w->isMinimized()) continue;
        const QSize s = w->size();
        // The test for x > 0 keeps an icon wider than the whole area in the current row when that
        // row is still empty.
        if (x + s.width() > r.width() && x > 0) { x = 0; y -= s.height(); }
        w->move(x, y - s.height() + 1);
        x += s.width();
    }
}

// Builds one tool bar per area from the same action objects the menus use, so a changed caption or
// enabled state shows in both places.
void TF_main::CreateTabBar()
{
    P_MENU = new QTabWidget;
    P_MENU->setObjectName(QStringLiteral("P_MENU"));
    P_MENU->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 75px; }"));
    P_MENU->setDocumentMode(true);
    for (const MainActions::Area &area : MainActions::areas()) {
        auto *tb = new QToolBar;
        tb->setObjectName(QStringLiteral("ToolBar_") + QString::fromUtf8(area.caption));
        tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tb->setIconSize(QSize(16, 16));
        for (const QString &n : area.tabActions) {
            if (QAction *a = A(n)) {
                tb->addAction(a);
                // The button exists only once the tool bar has made it for the action, so the
                // width is set after addAction(). The equal width lines the buttons up across the
                // areas.
                if (auto *b = qobject_cast<QToolButton *>(tb->widgetForAction(a))) b->setFixedWidth(111);
            }
        }
        P_MENU->addTab(tb, QString::fromUtf8(area.caption));
    }
    P_MENU->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    B_MENU = new QFrame;
    B_MENU->setObjectName(QStringLiteral("B_MENU"));
    B_MENU->setFixedHeight(1);
    B_MENU->setFrameShape(QFrame::NoFrame);
    B_MENU->setAutoFillBackground(true);
    QPalette p = B_MENU->palette();
    // The line is simply the filled background of a frameless widget one pixel high, so its colour
    // is set through the Window role.
    p.setColor(QPalette::Window, p.color(QPalette::Mid));
    B_MENU->setPalette(p);
    B_MENU->hide();
}

// Second half of the start, to be called once the constructor is done. RegistryRoot comes first
// because the placement and the "FirstTime" mark use it, and the settings are loaded before the
// theme colours, the placement and the database strings that depend on them.
void TF_main::FormCreate()
{
    // Run-time state back to its start values.
    RegistryRoot = Registry::Root;
    // "-999" stands for nobody logged on; the data modules receive an empty id for it, see
    // ConnectDataModules().
    ACCOUNT_ID = QStringLiteral("-999");
    FirstActivateFlg = true;
    SampleFlg = false;
    SampleDate = QDate(2011, 1, 20);
    S_LOCK_OFF = true;
    K_LOCK_OFF = true;
    // The keyboard hook on newer Windows.
    const WinVer ver = GetWinVer();
    if (ver.major >= 10 && !DM_keyhook) DM_keyhook = new TDM_keyhook(this);
    // Settings, home pages and the colours of the shared look.
    LoadSettings(Shell::ProgramFolder(), GetMyDocFolderPath(), ver.major);
    // What a backup or restore ended from outside left behind.
    maintenance::RemoveLeftovers();
    ReadWebPages();
    ui::Theme &t = ui::Theme::current();
    t.titleFrom = WinColor::toQColor(TitleFromColor);
    t.title = WinColor::toQColor(TitleColor);
    t.titleFont = WinColor::toQColor(TitleFontColor);
    t.captionPanelFrame = WinColor::toQColor(CaptionPanelColor);
    t.enter = WinColor::toQColor(EnterColor);
    t.readOnly = WinColor::toQColor(ReadOnlyColor);
    // Placement: the work area on a first start, else the saved one.
    QRect work(0, 0, 1024, 768);
    // The 1024 x 768 default counts only when Qt reports no primary screen.
    if (QScreen *s = QGuiApplication::primaryScreen()) work = s->availableGeometry();
    // IsFirstTime() is used here before the "FirstTime" mark is written below, so the first start
    // still gets the first-start placement.
    const QRect place = InitialPlacement(RegistryRoot, IsFirstTime(), work, ver.major);
    WindowPlace::place(this, place);
    // Later starts are no longer the first.
    Registry(RegistryRoot + QStringLiteral("\\Kankyo")).WriteString(QStringLiteral("FirstTime"),
                                                                    QStringLiteral("False"));
    // The area tab bar or the thin line instead of it; hints on or off.
    const bool tabs = ShowMenuTabs();
    // Exactly one of the two is shown: the tab bar or the line that replaces it.
    P_MENU->setVisible(tabs);
    B_MENU->setVisible(!tabs);
    Hints::setShowHint(this, ShowHints());
    // Connections, upgrade and lookups. When the data selection is offered
    // they wait for the user's choice (first activation): the dialog comes
    // first, and the data chosen is the only one opened.
    m_connectAfterChoice = AskDataSelection();
    if (!m_connectAfterChoice) StartDatabases(QString());
}

// An empty sampleString means the company's data. ConnectDatabases() reports the failures it
// expects and returns normally; whatever else it throws ends here, so an exception does not leave
// the start-up.
void TF_main::StartDatabases(const QString &sampleString)
{
    try {
        ConnectDatabases(sampleString);
    } catch (...) {
        // Whatever fails on the way leaves a window that can reach the settings.
        StartErrFlg = true;
        showCaughtError(this);
    }
}

// Works in stages: login data, an unfinished restore, the main database, the second database, the
// upgrade and the lookups. Each early return leaves StartErrFlg set, either directly or through
// ConnectionFailed() or RestoreUnderway(), so a new exit has to do the same.
void TF_main::ConnectDatabases(const QString &sampleString)
{
    fb::Connection &db = DM_db_m->SQLC_DB;
    fb::Connection &zip = DM_db_m->SQLC_ZIP;
    const QString dbString = ConnectionString(DBPath);
    const QString zipString = ConnectionString(ZIPPath);
    const QString user = DbLogin::user();
    QString password;
    // An embedded server gets an empty password and no question. Otherwise the lambda is handed to
    // DbLogin as the means of asking the user, and a cancelled dialog yields an empty string.
    if (!ServerIsEmbedded()) {
        password = DbLogin::password([this] {
            QInputDialog dlg(this);
            dlg.setWindowTitle(QStringLiteral("Ravomenda5"));
            dlg.setLabelText(QStringLiteral("データベースのパスワードを入力してください。"));
            dlg.setTextEchoMode(QLineEdit::Password);
            return Msg::Exec(&dlg) == QDialog::Accepted ? dlg.textValue() : QString();
        });
    }
    // Both connections receive the same user and password before either is opened.
    for (fb::Connection *c : {&db, &zip}) {
        c->setUser(user);
        c->setPassword(password);
    }
    // A restore replacing the database in place that did not finish: its
    // safety backup goes back first, or nothing is opened.
    if (!DatabaseRestore::FinishCutShort(RegistryRoot, db, this)) {
        StartErrFlg = true;
        return;
    }
    // The demonstration data when chosen; the company's data when it cannot be opened.
    SampleFlg = false;
    if (!sampleString.isEmpty()) {
        db.setDatabase(sampleString);
        const CompanyDatabase::Opened sample = CompanyDatabase::Open(db);
        // A true flag skips the company block below, which would point the same connection at
        // other data. It also keeps closeEvent() from making an automatic backup of the
        // demonstration data.
        SampleFlg = sample.ok();
        // Another program holds the databases: told once, in Japanese.
        if (sample.refusal == CompanyDatabase::Refusal::InUse) {
            ConnectionFailed(QString(), true);
            return;
        }
        if (!sample.ok()) Msg::Error(sample.text(), this);
    }
    // Both databases, or the failure dialog.
    if (!SampleFlg) {
        db.setDatabase(dbString);
        const CompanyDatabase::Opened company = CompanyDatabase::Open(db);
        // The refusals fall into two groups. Those about the state of the data show their own text
        // through RestoreUnderway(), while those about reaching the server go to
        // ConnectionFailed(), which can offer the service check tool.
        switch (company.refusal) {
        case CompanyDatabase::Refusal::None: break;
        case CompanyDatabase::Refusal::RestorePending:
        case CompanyDatabase::Refusal::ShutDown:
        case CompanyDatabase::Refusal::NotOwnData:
        case CompanyDatabase::Refusal::Incomplete:
            RestoreUnderway(company.text());
            return;
        case CompanyDatabase::Refusal::InUse:
        case CompanyDatabase::Refusal::Failed:
            ConnectionFailed(company.error, company.refusal == CompanyDatabase::Refusal::InUse);
            return;
        }
    }
    try {
        zip.setDatabase(zipString);
        zip.open();
    } catch (const fb::FbError &e) {
        // ConnectionFailed() closes the main database as well, so the flag must not go on claiming
        // that demonstration data is open.
        SampleFlg = false;
        ConnectionFailed(e.message(), fb::isDatabaseInUse(e));
        return;
    }
    // Upgrade the database and judge it whole, then read the lookup copies.
    const CompanyDatabase::Judged judged = CompanyDatabase::Judge(db, [](fb::Connection &) {
        // The upgrade is passed in as a callback, and Judge() reports one that failed and one that
        // was not run as separate kinds; both are treated alike below.
        return CompanyDatabase::UpgradeRun{.ok = DM_db_lookup->DB_UPDATE()};
    });
    using Judged = CompanyDatabase::Judged::Kind;
    // Unlike the other refusals this one does not return. The connections stay open and the server
    // version is still read, but StartErrFlg skips the lookups, the operation log and the
    // company's word.
    if (judged.kind == Judged::UpgradeFailed || judged.kind == Judged::UpgradeNotRun) {
        Msg::Error(QStringLiteral("データベースのアップデートに失敗しました。"), this);
        StartErrFlg = true;
    } else if (!judged.ok()) {
        RestoreUnderway(judged.kind == Judged::NoLayout       ? CompanyDatabase::NoLayoutText()
                        : judged.kind == Judged::NotOwnData ? CompanyDatabase::NotOwnDataText()
                                                            : CompanyDatabase::IncompleteText(judged.missing));
        return;
    } else {
        // The flag is assigned, not merely raised, so a successful opening of the lookups also
        // clears a failure left by an earlier attempt.
        StartErrFlg = !runsOk([] { return DM_db_lookup->Master_Open(); });
    }
    // Server version, the operation log and the company's word for a site.
    try {
        DM_db_m->GET_FIREBIRD_VERSION();
        FBVersion = DM_db_m->FBVersion;
        ODSVersion = DM_db_m->ODSVersion;
        if (!StartErrFlg) {
            DM_db_m->CDS_LOG.close();
            DM_db_m->CDS_LOG.open();
            GenbaNameSet(DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString());
        }
    } catch (...) {
        StartErrFlg = true;
    }
}

// A_KANKYO is enabled after A_DISABLED(), so that the general refusal cannot switch the settings
// off again.
void TF_main::OfferOnlySettings()
{
    StartErrFlg = true;
    A_DISABLED();
    A(QStringLiteral("A_KANKYO"))->setEnabled(true);
}

// With both connections closed, the later steps that test isOpen(), such as the logout record and
// the backup in closeEvent(), pass over their work.
void TF_main::RestoreUnderway(const QString &text)
{
    Msg::Error(text, this);
    DM_db_m->SQLC_ZIP.close();
    DM_db_m->SQLC_DB.close();
    StartErrFlg = true;
}

// Reports why a database could not be opened, then closes both connections and sets StartErrFlg on
// each path. A database in use gets advice only; a server on this computer brings the offer of the
// service check tool; any other server brings a list of things to check. Only a yes to the offer
// sets m_quitAtStart.
void TF_main::ConnectionFailed(const QString &message, bool inUse)
{
    if (inUse) {
        // Another program holds the embedded database: no service to check.
        Msg::Error(fb::databaseInUseText() + QStringLiteral("\r\n\r\n") + fb::databaseInUseAdvice(), this);
        DM_db_m->SQLC_ZIP.close();
        DM_db_m->SQLC_DB.close();
        StartErrFlg = true;
        return;
    }
    Msg::Plain(message, this);
    if (ServerIsThisComputer()) {
        if (Msg::Question(QStringLiteral("データベースと接続できません。\r\n\r\nサービス確認ツールを起動しますか?"), this)) {
            A(QStringLiteral("A_FB_SVC_CHK"))->trigger();
            m_quitAtStart = true;
        }
    } else {
        Msg::Error(QStringLiteral(
            "サーバと接続できません。\r\n\r\n以下の点を確認してください。\r\n\r\n"
            "　①　サーバが起動しているか。\r\n"
            "　②　ネットワークが物理的に切断されていないか。\r\n"
            "　③　ファイアウォールでポートの3050番が塞がれていないか。\r\n"
            "　④　アプリケーションの環境設定に正しい接続情報が登録されているか。"), this);
    }
    DM_db_m->SQLC_ZIP.close();
    DM_db_m->SQLC_DB.close();
    StartErrFlg = true;
}

// The data modules report through the message seam and read the settings
// and the logged-on account from here.
void TF_main::ConnectDataModules()
{
    messages::setHandler([](messages::Kind kind, const QString &text) {
        switch (kind) {
        case messages::Kind::Warning: Msg::Warning(text); break;
        case messages::Kind::Error: Msg::Error(text); break;
        case messages::Kind::Question: Msg::Question(text); break;
        case messages::Kind::Information: Msg::Information(text); break;
        }
    });
    messages::setNoticeHandler(&TF_re_connect::showNotice);
    // The message handlers above work without the data module, so they are installed first; what
    // follows needs the module itself.
    if (!DM_db_m) return;
    // Both lambdas look the value up at each call, so a changed setting or a user switch takes
    // effect without connecting again.
    DM_db_m->secondTruncation = [this] { return TruncateSeconds(); };
    DM_db_m->currentAccountId = [this] { return ACCOUNT_ID == QStringLiteral("-999") ? QString() : ACCOUNT_ID; };
    // Key fields of the masters show codes and take typed codes.
    masters::installCodeFields(*DM_db_m);
}

void TF_main::GenbaNameSet(const QString &word)
{
    // Nothing to apply until the company record gives a word.
    if (word.isEmpty()) return;
    // Changes the shared actions in place, so menu entries and tab buttons follow together. With
    // the word "現場", A_JISSEKI_GENBA becomes "現場別実績" and A_GENBA_DAITYO becomes "現場台帳".
    auto set = [this](const char *name, const QString &caption, const QString &hint) {
        QAction *a = A(QString::fromLatin1(name));
        a->setText(caption);
        a->setToolTip(hint);
        a->setStatusTip(hint);
    };
    set("A_M_GENBA", word, word + QStringLiteral("の一覧を表示します。"));
    set("A_JISSEKI_GENBA", word + QStringLiteral("別実績"), word + QStringLiteral("別に実績の入力を行います。"));
    set("A_GENBA_SYUKEI", word + QStringLiteral("別集計"), word + QStringLiteral("別集計を行います。"));
    set("A_GENBA_DAITYO", word + QStringLiteral("台帳"), word + QStringLiteral("台帳を表示します。"));
}

// Notes whether the MDI area is empty, which AddChild() reads to decide on maximising. It has to
// run before the new window is added, as the area is no longer empty afterwards.
void TF_main::A_CHILD_COUNT()
{
    ChildCountFlg = m_mdi->subWindowList().isEmpty();
}

QMdiSubWindow *TF_main::AddChild(QWidget *w)
{
    // Closing deletes both the content and its frame. That clears the QPointer held for the area,
    // so the next OpenAreaWindow() creates a fresh window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that chose its size keeps it as its normal placement.
    if (w->testAttribute(Qt::WA_Resized)) {
        // The chosen size is that of the content, so the frame is added around it: borders left
        // and right, the title bar above and one border below. With a border of 4 and a title of
        // 24, content of 600 x 400 needs 608 x 428.
        const int frame = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        sub->resize(w->width() + 2 * frame, w->height() + title + frame);
    }
    if (ChildCountFlg) sub->showMaximized();
    else sub->show();
    // The new window takes the keyboard at once (its F-key shortcuts act on focus).
    m_mdi->setActiveSubWindow(sub);
    // Runs from the event loop, once the current call is finished; with w as context it is dropped
    // if the window is deleted before that. A focus widget already chosen is kept. Otherwise the
    // focus chain is followed until it returns to w, and the first visible, enabled descendant
    // that accepts Tab is taken.
    QTimer::singleShot(0, w, [w] {
        QWidget *target = w->focusWidget();
        for (QWidget *c = w->nextInFocusChain(); !target && c && c != w; c = c->nextInFocusChain()) {
            if (w->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
                target = c;
        }
        if (target) target->setFocus(Qt::OtherFocusReason);
    });
    return sub;
}

void TF_main::OpenAreaWindow(QAction *action, QPointer<QWidget> &global,
                             const std::function<QWidget *()> &create)
{
    // Disabled while the window is being created or brought forward, so that triggering the action
    // again cannot start a second creation.
    if (action) action->setEnabled(false);
    if (F_menu) F_menu->setEnabled(false);
    // The destructor restores the action and the menu on each way out, including the early returns
    // and an exception from create(). F_menu is read again there because it may have changed in
    // the meantime.
    struct Reenable {
        QAction *a;
        ~Reenable()
        {
            if (a) a->setEnabled(true);
            if (F_menu) F_menu->setEnabled(true);
        }
    } reenable{action};
    if (!global) {
        A_CHILD_COUNT();
        // A null result leaves the pointer empty, so the next call tries to create the window
        // again.
        global = create();
        if (!global) return;
        AddChild(global);
        return;
    }
    // The frame may not be the direct parent, so the parents are climbed until an MDI subwindow is
    // found. A window without one is shown and raised as it is.
    QWidget *sub = global->parentWidget();
    while (sub && !qobject_cast<QMdiSubWindow *>(sub)) sub = sub->parentWidget();
    if (auto *s = qobject_cast<QMdiSubWindow *>(sub)) {
        if (s->isMinimized()) s->showNormal();
        m_mdi->setActiveSubWindow(s);
    } else {
        global->show();
        global->raise();
    }
}

void TF_main::RestoreApplication()
{
    // Only the minimised bit is removed, so a window that was maximised before comes back
    // maximised.
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!isVisible()) show();
    raise();
    activateWindow();
    // A modal dialog (the logon) stays in front of the window.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

// Closes the newest window first and stops at the first one that refuses; those already closed
// stay closed. The QPointer covers a window that disappears while another one is closing.
bool TF_main::CloseChildren()
{
    auto list = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        QPointer<QMdiSubWindow> sub = *it;
        if (sub && !sub->close()) return false;
    }
    return true;
}

// Children are asked to close even when termination was requested, but a refusal then no longer
// stops the shutdown. From there on the order matters: the logout record and the backup need the
// open database, so the connections close last.
void TF_main::closeEvent(QCloseEvent *e)
{
    // A child whose own close question was cancelled keeps the program
    // running with its edits.
    if (!CloseChildren() && !Terminate::requested()) {
        e->ignore();
        return;
    }
    // The closing notice; the main window takes no input meanwhile.
    QPointer<TF_close> notice = new TF_close(this);
    setEnabled(false);
    // The backup is named only when it starts.
    notice->Label1->setText(QStringLiteral("終了処理中．．．"));
    notice->show();
    notice->SetStep(notice->Label1->text());
    // Null when the data module does not exist; the steps below test for that before using it.
    fb::Connection *db = DM_db_m ? &DM_db_m->SQLC_DB : nullptr;
    try {
        // The logout time.
        if (db && db->isOpen() && !DM_db_m->LOGOUT_COMMIT())
            Msg::Error(QStringLiteral("ログアウト時間書込みエラーが発生しました。"), this);
        // The automatic backup of the company's data.
        if (BackUpAutomatically() && A(QStringLiteral("A_BACKUP"))->isEnabled() && db
            && db->isOpen() && !SampleFlg && !StartErrFlg) {
            // Reached only with the company's data open after a start without errors, and only
            // while A_BACKUP is enabled for the current user.
            notice->SetStep(QStringLiteral("データベースバックアップ中．．．"));
            A(QStringLiteral("A_AUTO_BACKUP"))->trigger();
        }
        // Disconnecting.
        notice->SetStep(QStringLiteral("データベース切断中．．．"));
        // The window's state and placement for the next start.
        Registry fmain(RegistryRoot + QStringLiteral("\\Fmain"));
        // A maximised window saves only its state, so the normal placement stored earlier remains
        // for the next start.
        if (isMaximized()) {
            fmain.WriteString(QStringLiteral("State"), QStringLiteral("wsMaximized"));
        } else {
            fmain.WriteString(QStringLiteral("State"), QStringLiteral("wsNormal"));
            WindowPlace::write(fmain, this);
        }
        // A pause, then both connections close.
        if (db && db->isOpen()) {
            QThread::msleep(ClosePauseMs);
            db->close();
        }
        if (DM_db_m && DM_db_m->SQLC_ZIP.isOpen()) DM_db_m->SQLC_ZIP.close();
        // An embedded database file is free for gbak only now.
        TF_backup::StartHeldBackup();
    } catch (...) {
        // An error during these steps is shown but does not hold the program back: the window is
        // enabled again and the close event accepted either way.
        showCaughtError(this);
    }
    // The notice closes and the program ends.
    if (notice) notice->close();
    setEnabled(true);
    e->accept();
}

#include "moc_TF_main.cpp"
