/*
 * Runs the dialog that places guards and vehicles on one site for one day. openRecord and openNew
 * hand over keys or start values and run it modally; afterDataSetOpen then fills a new record or
 * refreshes a stored one and sets the locks, and showEvent picks page and focus. The header, guard
 * rows and vehicle rows live in client data sets of the shared DM_db_kansei, so grids, actions and
 * checks meet on the same current rows. validate posts pending edits and checks them, prepareSave
 * copies header values into the guard rows, and KANSEI_COMMIT is the save handed to EditDialog.
 * Row positions count from 1 in recNo and moveTo, but from 0 in valueAt.
 */
#include "TF_kansei_sub.h"

#include "ControlWindowSettings.h"
#include "KanseiRecords.h"
#include "KanseiRowGrid.h"
#include "KanseiRules.h"
#include "PlacementGuards.h"
#include "TDM_db_kansei.h"
#include "TF_kansei_syain_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_k_bikou_list.h"
#include "masters/TF_km_bikou_list.h"
#include "masters/TF_syain_sub.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui/Attempt.h"
#include "ui/CaptionPanel.h"
#include "ui/DbTextControls.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/Theme.h"
#include "ui/DialogParts.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QHideEvent>
#include <QSplitter>
#include <QTabBar>
#include <QUrl>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Points to the first dialog still alive: the constructor sets it only while it is null, and the
// destructor clears it only for the instance it names. Being a QPointer it also turns null when
// that dialog is destroyed.
QPointer<TF_kansei_sub> F_kansei_sub;

namespace {

const QString kNewMode = QStringLiteral("新規");

// The isActive test comes first, so a closed set counts as not editing; postRows relies on this to
// be callable at any time.
bool editing(const ds::ClientDataSet &d)
{
    return d.isActive() && d.isEditing();
}

// Only a row in Browse is switched to Edit. A row already in Insert or Edit keeps its state and
// the values typed so far, so callers may use this before each field change.
void editRow(ds::ClientDataSet &d)
{
    if (d.state() == ds::DataSetState::Browse) d.edit();
}

// The settings key sits under the configured root, with Registry::Root standing in when that root
// is empty.
Registry windowKey()
{
    QString root = MainLink::settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    return Registry(root + QStringLiteral("\\F_kansei_sub"));
}

// The widget is the grid or inside it (its cell editor).
bool within(const QWidget *grid, const QWidget *w) { return w && grid && (w == grid || grid->isAncestorOf(w)); }

// Font and palette are copied, changed and set back, because QWidget hands both out as const
// references.
QLabel *bigLabel(const QString &text, const QColor &colour, int points)
{
    auto *l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(points);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

QDateTime onDay(const QDate &day, const QVariant &time)
{
    return QDateTime(day, time.toDateTime().time());
}

}

// validate asks this when START_DATE lies after the record's day. On the start day itself nothing
// is asked.
QString TF_kansei_sub::startQuestionText() { return u"契約開始前の日付です。このまま配置しますか？"_s; }
// The counterpart for END_DATE lying before the record's day; the last contract day itself passes
// without a question.
QString TF_kansei_sub::endQuestionText() { return u"契約期間を過ぎた日付です。このまま配置しますか？"_s; }
QString TF_kansei_sub::lockedRowText() { return u"このデータはロックされています。\r\nロックを解除しないと削除できません。"_s; }
QString TF_kansei_sub::resultsRowText() { return u"実績入力済みなので削除できません。"_s; }
QString TF_kansei_sub::goneRecordText() { return u"このデータは既に削除されています。\r\n表示を最新の状態に更新します。"_s; }
QString TF_kansei_sub::allowanceRowText() { return u"実績入力で手当が計上されているので削除できません"_s; }

// The return value tells the caller to reload: true after a save, and also for a record that is
// gone. MeisaiId and HaisyaId may be empty; they name the row to stand on, and when both are given
// the guard row gets the focus.
bool TF_kansei_sub::openRecord(const QString &kanseiId, const QString &meisaiId, const QString &haisyaId,
                               QWidget *parent)
{
    // A record deleted since the caller's view was drawn: said, nothing opened,
    // and true so that the caller reloads its view.
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT COUNT(*) FROM T_KANSEI WHERE KANSEI_ID = :KANSEI_ID"));
    q.bind(QStringLiteral("KANSEI_ID"), kanseiId);
    q.exec();
    const bool exists = q.next() && q.value(0).toInt() > 0;
    q.close();
    if (!exists) {
        Msg::Warning(goneRecordText(), parent);
        return true;
    }
    // Without a parent the dialog hangs on the main window, so it still has an owner to be modal
    // to.
    TF_kansei_sub d(parent ? parent : MainLink::window());
    d.SetKanseiId(kanseiId);
    d.SetMeisaiId(meisaiId);
    d.SetHaisyaId(haisyaId);
    d.SetMode(Mode::Edit);
    Msg::Exec(&d);
    return d.CommitFlg();
}

// Nothing is written here: the values wait in members until afterDataSetOpen puts them into the
// inserted record. Times that are not valid end up as null input there, and validate refuses to
// save while a start or end time is missing.
bool TF_kansei_sub::openNew(const QString &genbaId, const QString &custId, const QDateTime &day,
                            const QDateTime &joban, const QDateTime &geban, int yoteiSu, QWidget *parent)
{
    TF_kansei_sub d(parent ? parent : MainLink::window());
    d.SetKanseiId(QString());
    d.SetGenbaId(genbaId);
    d.SetCustId(custId);
    d.SetKanseiDate(day);
    d.SetJoban(joban);
    d.SetGeban(geban);
    d.SetYoteiSu(yoteiSu);
    d.SetMode(Mode::New);
    Msg::Exec(&d);
    return d.CommitFlg();
}

// Build order matters. The actions are created before buildHeader and buildPages, since those
// connect fields, grids and the popup menu to them; the stored tab is restored last, since
// changing it runs applyPage on the finished grids. The time source is a replaceable function
// member, read by A_NOW_WRITEExecute.
TF_kansei_sub::TF_kansei_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_kansei->CDS_KANSEI,
                  .keyField = QStringLiteral("KANSEI_ID"),
                  .details = {&DM_db_kansei->CDS_KANSEI_HAISYA, &DM_db_kansei->CDS_KANSEI_MEISAI},
                  .save = [] { return DM_db_kansei->KANSEI_COMMIT(); },
                  .failureText = conflictText(),
                  .ownLayout = true,
                  .checksBeforeCloseSave = true},
                 parent),
      now([] { return QTime::currentTime(); })
{
    if (!F_kansei_sub) F_kansei_sub = this;
    setObjectName(QStringLiteral("F_kansei_sub"));
    setWindowTitle(u"隊員配置"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setMinimumSize(700, 538);
    // Read before the actions are made, because the caption and hint of A_GENBA_INFO, and later a
    // header caption, are put together from it.
    m_word = DM_db_m->siteWord();

    // Gives an action its caption, key and hint in one call. An empty key sequence leaves it
    // without a shortcut, as for the actions that are reached by menu, button or code.
    auto action = [this](const char *name, const QString &caption, QKeySequence key, const QString &hint) {
        QAction *a = dialogAction(QString::fromLatin1(name), key);
        a->setText(caption);
        a->setToolTip(hint);
        return a;
    };
    A_INSERT = action("A_INSERT", u"追加 ［F1］"_s, Qt::Key_F1, u"選択している項目を追加します。"_s);
    A_LOAD = action("A_LOAD", u"編集"_s, Qt::Key_F2, {});
    A_DELETE = action("A_DELETE", u"削除 ［F3］"_s, Qt::Key_F3, u"選択している項目を削除します。"_s);
    A_ZENKAI = action("A_ZENKAI", u"読込 ［F5］"_s, Qt::Key_F5, u"前回配置した隊員を配置します。"_s);
    A_MAIL = action("A_MAIL", u"メール ［F6］"_s, Qt::Key_F6, u"隊員向けメールを作成します。"_s);
    A_A_FLG = action("A_A_FLG", u"確認 ［F7］"_s, Qt::Key_F7, u"選択している隊員の予定を確認済にします。"_s);
    A_COPY = action("A_COPY", u"複写"_s, Qt::Key_F8, u"直前の行の項目を複写します。"_s);
    A_MOVE_UP = action("A_MOVE_UP", u"行を上へ"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), {});
    A_MOVE_DOWM = action("A_MOVE_DOWM", u"行を下へ"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), {});
    A_GENBA_INFO = action("A_GENBA_INFO", m_word + u"(&G)"_s, {}, m_word + u"の登録画面を表示します"_s);
    A_SYAIN_INFO = action("A_SYAIN_INFO", u"隊員(&T)"_s, {}, u"選択している隊員の登録画面を表示します。"_s);
    A_SYARYO_INFO = action("A_SYARYO_INFO", u"車両(&C)"_s, {}, u"選択している車両の登録画面を表示します。"_s);
    A_SETTEI = action("A_SETTEI", u"設定(&S)"_s, {}, u"入力設定を行います。"_s);
    A_DATA_OPEN = action("A_DATA_OPEN", {}, {}, {});
    A_CB_READ = action("A_CB_READ", {}, {}, {});
    A_K_BIKOU_LIST = action("A_K_BIKOU_LIST", {}, {}, {});
    A_ACTION_CONTROL = action("A_ACTION_CONTROL", {}, {}, {});
    A_INSERT_SYAIN = action("A_INSERT_SYAIN", u"隊員追加"_s, {}, u"隊員を追加します。"_s);
    A_SYAIN_LIST = action("A_SYAIN_LIST", {}, {}, {});
    A_DELETE_SYAIN = action("A_DELETE_SYAIN", u"隊員削除"_s, {}, u"選択している隊員を削除します。"_s);
    A_NOW_WRITE = action("A_NOW_WRITE", u"現在の時刻を入力"_s, {}, {});
    A_YOTEI_WRITE = action("A_YOTEI_WRITE", u"予定時刻を入力（上番・下番）"_s, {}, {});
    A_KM_BIKOU_LIST = action("A_KM_BIKOU_LIST", {}, {}, {});
    A_COMMIT->setText(u"登録 ［F11］"_s);
    A_CANCEL->setText(u"中止 ［F12］"_s);

    // Keeps the button in step with the action, so that disabling A_COMMIT also greys the button.
    // The signal fires only on a real change of state.
    connect(A_COMMIT, &QAction::enabledChanged, BB_COMMIT, &QWidget::setEnabled);
    connect(A_DATA_OPEN, &QAction::triggered, this, &TF_kansei_sub::A_DATA_OPENExecute);
    connect(A_CB_READ, &QAction::triggered, this, &TF_kansei_sub::A_CB_READExecute);
    connect(A_K_BIKOU_LIST, &QAction::triggered, this, &TF_kansei_sub::A_K_BIKOU_LISTExecute);
    connect(A_GENBA_INFO, &QAction::triggered, this, &TF_kansei_sub::A_GENBA_INFOExecute);
    connect(A_ACTION_CONTROL, &QAction::triggered, this, &TF_kansei_sub::A_ACTION_CONTROLExecute);
    connect(A_INSERT_SYAIN, &QAction::triggered, this, &TF_kansei_sub::A_INSERT_SYAINExecute);
    connect(A_SYAIN_LIST, &QAction::triggered, this, &TF_kansei_sub::A_SYAIN_LISTExecute);
    connect(A_DELETE_SYAIN, &QAction::triggered, this, &TF_kansei_sub::A_DELETE_SYAINExecute);
    connect(A_ZENKAI, &QAction::triggered, this, &TF_kansei_sub::A_ZENKAIExecute);
    connect(A_MOVE_UP, &QAction::triggered, this, &TF_kansei_sub::A_MOVE_UPExecute);
    connect(A_MOVE_DOWM, &QAction::triggered, this, &TF_kansei_sub::A_MOVE_DOWMExecute);
    connect(A_COPY, &QAction::triggered, this, &TF_kansei_sub::A_COPYExecute);
    connect(A_NOW_WRITE, &QAction::triggered, this, &TF_kansei_sub::A_NOW_WRITEExecute);
    connect(A_YOTEI_WRITE, &QAction::triggered, this, &TF_kansei_sub::A_YOTEI_WRITEExecute);
    connect(A_A_FLG, &QAction::triggered, this, &TF_kansei_sub::A_A_FLGExecute);
    connect(A_KM_BIKOU_LIST, &QAction::triggered, this, &TF_kansei_sub::A_KM_BIKOU_LISTExecute);
    connect(A_SYAIN_INFO, &QAction::triggered, this, &TF_kansei_sub::A_SYAIN_INFOExecute);
    // F1, F2, F3 act on the focused grid.
    connect(A_INSERT, &QAction::triggered, this, [this] {
        // The focused widget may be the cell editor inside a grid, so within also accepts
        // descendants. With the focus outside the five grids the key does nothing. The action
        // members are read when the key is pressed, so the vehicle and link actions need not exist
        // yet when this is connected.
        QWidget *f = QApplication::focusWidget();
        if (within(RxDBGrid1, f)) A_INSERT_SYAIN->trigger();
        else if (within(RxDBGrid5, f)) A_INSERT_SYARYO->trigger();
        else if (within(RxDBGrid2, f)) A_KYOIKU_J_INSERT->trigger();
        else if (within(RxDBGrid3, f)) A_SHIDO_K_INSERT->trigger();
        else if (within(RxDBGrid4, f)) A_SHIDO_J_INSERT->trigger();
    });
    connect(A_LOAD, &QAction::triggered, this, [this] {
        QWidget *f = QApplication::focusWidget();
        // Guard and vehicle rows have no branch here: they are edited in the grid itself, and F2
        // serves just the three linked record lists.
        if (within(RxDBGrid2, f)) A_KYOIKU_J_LOAD->trigger();
        else if (within(RxDBGrid3, f)) A_SHIDO_K_LOAD->trigger();
        else if (within(RxDBGrid4, f)) A_SHIDO_J_LOAD->trigger();
    });
    connect(A_DELETE, &QAction::triggered, this, [this] {
        QWidget *f = QApplication::focusWidget();
        if (within(RxDBGrid1, f)) A_DELETE_SYAIN->trigger();
        else if (within(RxDBGrid5, f)) A_DELETE_SYARYO->trigger();
        else if (within(RxDBGrid2, f)) A_KYOIKU_J_DELETE->trigger();
        else if (within(RxDBGrid3, f)) A_SHIDO_K_DELETE->trigger();
        else if (within(RxDBGrid4, f)) A_SHIDO_J_DELETE->trigger();
    });

    // Toolbar.
    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_INSERT, A_DELETE}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction *a : {A_ZENKAI, A_MAIL, A_A_FLG}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction *a : {A_GENBA_INFO, A_SYAIN_INFO, A_SYARYO_INFO}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_SETTEI);

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("P_HEADER"));
    buildHeader(header);
    buildPages();
    buildVehicleActions();
    buildLinkActions();
    // Links are opened through this function member, so another opener can be put in its place
    // without touching the callers.
    openLink = [](const QUrl &link) { return Shell::OpenUrl(link); };

    QHBoxLayout *buttons = DialogParts::buttonRow({BB_COMMIT, BB_CANCEL});
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(4);
    main->addWidget(modeBar({ToolBar1}));
    main->addWidget(header);
    main->addWidget(TabControl1);
    main->addWidget(P_PAGES, 1);
    main->addLayout(buttons);

    // Registry: size, the copy of the planned times, the start page.
    keepSize(QSize(738, 600));
    Registry reg = windowKey();
    // The time copy setting lives in the data module while the dialog is open; the destructor
    // writes the value it then has back to the settings.
    DM_db_kansei->SetKANSEI_SUB_TIME_COPY(controlsettings::kanseiSubTimeCopy.read());
    const auto tab = reg.TryReadInteger(QStringLiteral("Tab"));
    // A stored number counts only if it is a tab: with four tabs, 3 is taken, while 7, -1 or a
    // missing value give tab 0. Choosing 2 fires currentChanged and so runs applyPage at once;
    // choosing 0 fires nothing, as tab 0 is already current, so showEvent applies the page itself.
    TabControl1->setCurrentIndex(tab && *tab >= 0 && *tab < TabControl1->count() ? *tab : 0);
    MeisaiId.clear();
    HaisyaId.clear();

    // Focus moves are watched because insert and delete are enabled only while a grid has the
    // focus.
    m_focusWatch.start(this, [this](QWidget *old, QWidget *now) { focusChanged(old, now); });
    ds::ClientDataSet &r = dataSet();
    // The calculated hours and the mark in the header are plain labels, not bound controls, so
    // they must be redrawn whenever the record changes or the set is reset.
    connect(&r, &ds::ClientDataSet::rowChanged, this, &TF_kansei_sub::showHeaderState);
    connect(&r, &ds::ClientDataSet::reset, this, &TF_kansei_sub::showHeaderState);
}

TF_kansei_sub::~TF_kansei_sub()
{
    // The data module can be gone before the dialog when the program ends, so nothing in it is
    // touched without this test.
    if (DM_db_kansei) {
        // The linked sets were opened in afterDataSetOpen for this record's key. They belong to
        // the shared module and would otherwise stay open after the dialog.
        for (ds::ClientDataSet *d : {&DM_db_kansei->CDS_KANSEI_KYOIKU_J, &DM_db_kansei->CDS_KANSEI_SHIDO_K,
                                     &DM_db_kansei->CDS_KANSEI_SHIDO_J})
            d->close();
        controlsettings::kanseiSubTimeCopy.write(DM_db_kansei->KANSEI_SUB_TIME_COPY);
    }
    // A second dialog opened over the first leaves the pointer alone, since it never took it over.
    if (F_kansei_sub == this) F_kansei_sub = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void TF_kansei_sub::buildHeader(QWidget *header)
{
    ds::ClientDataSet &r = dataSet();
    auto *g = new QGridLayout(header);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    auto caption = [](const QString &text) {
        auto *c = new CaptionPanel(text);
        c->setFixedSize(70, 22);
        return c;
    };
    const QColor readOnly = MainLink::readOnlyColour();
    // Makes a display field: read-only, out of the focus chain and in the read-only colour. The
    // object name is derived from the field, so GENBA_CD gives DBE_GENBA_CD. A width of 0 leaves
    // the field free to stretch with its column.
    auto shown = [&](const char *field, int width) {
        auto *e = new DBEdit(r, QString::fromLatin1(field));
        e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, readOnly);
        e->setPalette(p);
        e->setFixedHeight(22);
        if (width > 0) e->setFixedWidth(width);
        return e;
    };
    // Lays several widgets into one grid cell; the stretch at the end keeps them packed to the
    // left.
    auto row = [](const QList<QWidget *> &ws) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        for (QWidget *x : ws) h->addWidget(x);
        h->addStretch(1);
        return w;
    };
    auto note = [](const QString &t) { return new QLabel(t); };

    DBE_GENBA_CD = shown("GENBA_CD", 90);
    DBE_KANSEI_DATE = shown("KANSEI_DATE", 130);
    DBE_CUST_NAME = shown("CUST_NAME", 0);
    DBE_GENBA_NAME = shown("GENBA_NAME", 0);
    // Starts empty; showHeaderState fills in the text once there is a record.
    DBText2 = bigLabel({}, QColor(0x00, 0x80, 0x00), 16);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    L_KAKUTEI = bigLabel(u"配置確定"_s, QColor(0x00, 0x00, 0xFF), 14);
    L_KAKUTEI->setObjectName(QStringLiteral("L_KAKUTEI"));
    L_LOCK = bigLabel(u"【ロック】"_s, QColor(0xFF, 0x00, 0x00), 14);
    L_LOCK->setObjectName(QStringLiteral("L_LOCK"));
    // Both marks stay hidden until afterDataSetOpen has read the confirmation and billing state.
    L_KAKUTEI->hide();
    L_LOCK->hide();

    DBE_JOBAN = new DBTimeEdit(r, u"JOBAN"_s);
    DBE_JOBAN->setObjectName(QStringLiteral("DBE_JOBAN"));
    DBE_JOBAN->setToolTip(u"開始時間を入力します。"_s);
    DBE_GEBAN = new DBTimeEdit(r, u"GEBAN"_s);
    DBE_GEBAN->setObjectName(QStringLiteral("DBE_GEBAN"));
    DBE_GEBAN->setToolTip(u"終了時間を入力します。"_s);
    for (DBEdit *e : {DBE_JOBAN, DBE_GEBAN}) {
        Ime::setMode(e, ImeMode::Close);
        e->setFixedSize(64, 22);
    }
    DBText1 = bigLabel({}, QColor(0x00, 0x00, 0xFF), 10);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setMinimumWidth(40);
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBE_YOTEI_SU = edit(u"YOTEI_SU"_s, ImeMode::Close, u"予定人数を入力します。"_s);
    DBE_YOTEI_SU->setFixedSize(44, 22);
    DBE_YOTEI_SU->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBE_Y_SYUTSUDO_MIN = edit(u"Y_SYUTSUDO_MIN"_s, ImeMode::Close,
                              u"業務開始時刻の何分前までに家出（出動）の確認を行うか入力します。"_s);
    DBE_Y_SYUTSUDO_MIN->setFixedSize(44, 22);
    DBE_Y_SYUTSUDO_MIN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CB_TYUSHI_FLG = new QCheckBox(u"中止(&A)"_s);
    CB_TYUSHI_FLG->setObjectName(QStringLiteral("CB_TYUSHI_FLG"));
    CB_TYUSHI_FLG->setToolTip(u"中止の場合、チェックします。"_s);
    // toggled also fires when code calls setChecked, not just on a click. That is why
    // afterDataSetOpen blocks the signal and the slot checks that the dialog is showing.
    connect(CB_TYUSHI_FLG, &QCheckBox::toggled, this, &TF_kansei_sub::CB_TYUSHI_FLGClick);

    // The word list is empty at first, since the places depend on the record's site;
    // A_CB_READExecute supplies them when the dialog is shown.
    DBCB_SYUGO_BASYO = new DBWordComboBox(r, u"SYUGO_BASYO"_s, {});
    DBCB_SYUGO_BASYO->setObjectName(QStringLiteral("DBCB_SYUGO_BASYO"));
    // Takes away the combo box's own completion, so typed text is not extended to a listed place.
    DBCB_SYUGO_BASYO->setCompleter(nullptr);
    Ime::setMode(DBCB_SYUGO_BASYO, ImeMode::Open);
    DBCB_SYUGO_BASYO->setFixedSize(240, 22);
    DBE_BIKOU = new DBComboEdit(r, u"BIKOU"_s);
    DBE_BIKOU->setObjectName(QStringLiteral("DBE_BIKOU"));
    Ime::setMode(DBE_BIKOU, ImeMode::Open);
    DBE_BIKOU->setToolTip(u"備考を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_BIKOU->setFixedHeight(22);
    // The button and F4 trigger the same action, so there is one path to the list.
    connect(DBE_BIKOU, &DBComboEdit::buttonClicked, A_K_BIKOU_LIST, &QAction::trigger);
    onF4(DBE_BIKOU, A_K_BIKOU_LIST);

    auto *siteCaption = caption(m_word);
    g->addWidget(caption(u"コードNo"_s), 0, 0);
    g->addWidget(row({DBE_GENBA_CD, caption(u"稼働日"_s), DBE_KANSEI_DATE}), 0, 1);
    g->addWidget(caption(u"契約先"_s), 1, 0);
    g->addWidget(DBE_CUST_NAME, 1, 1);
    g->addWidget(siteCaption, 2, 0);
    g->addWidget(DBE_GENBA_NAME, 2, 1);
    g->addWidget(caption(u"勤務時間"_s), 3, 0);
    g->addWidget(row({DBE_JOBAN, note(u"～"_s), DBE_GEBAN, DBText1, note(u"h"_s), DBE_YOTEI_SU, note(u"人"_s),
                      caption(u"出動確認"_s), DBE_Y_SYUTSUDO_MIN, note(u"分前まで"_s), CB_TYUSHI_FLG}),
                 3, 1);
    g->addWidget(caption(u"集合場所"_s), 4, 0);
    g->addWidget(row({DBCB_SYUGO_BASYO, caption(u"備考"_s), DBE_BIKOU}), 4, 1);
    DBE_BIKOU->setMinimumWidth(200);
    auto *marks = new QVBoxLayout;
    marks->addWidget(DBText2, 0, Qt::AlignRight);
    marks->addWidget(L_KAKUTEI, 0, Qt::AlignRight);
    marks->addWidget(L_LOCK, 0, Qt::AlignRight);
    marks->addStretch(1);
    // The marks take a column of their own across the first four rows, so showing or hiding them
    // does not shift the fields.
    g->addLayout(marks, 0, 2, 4, 1);
    g->setColumnStretch(1, 1);
    setFirstField(DBE_JOBAN);
}

void TF_kansei_sub::buildPages()
{
    // The tab bar holds no pages: the three panels sit together in a splitter and applyPage shows
    // or hides them. The tab order is therefore a fixed code, 0 guards, 1 vehicles, 2 linked
    // records, 3 all, which applyPage and showEvent test by number.
    TabControl1 = new QTabBar;
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setShape(QTabBar::RoundedNorth);
    TabControl1->setDrawBase(false);
    TabControl1->setExpanding(false);
    TabControl1->setDocumentMode(true);
    for (const char *t : {"隊員", "車両", "教育・指導", "すべて"}) TabControl1->addTab(QString::fromUtf8(t));

    P_SYAIN = new QWidget;
    P_SYAIN->setObjectName(QStringLiteral("P_SYAIN"));
    P_SYARYO = new QWidget;
    P_SYARYO->setObjectName(QStringLiteral("P_SYARYO"));
    GP_KYOIKU = new QWidget;
    GP_KYOIKU->setObjectName(QStringLiteral("GP_KYOIKU"));
    buildGuardGrid();
    buildVehicleGrid();
    buildLinkStrip();
    P_PAGES = new QSplitter(Qt::Vertical);
    P_PAGES->setObjectName(QStringLiteral("P_PAGES"));
    // Keeps the user from dragging a panel to nothing; panels vanish only through the tab.
    P_PAGES->setChildrenCollapsible(false);
    for (QWidget *w : {P_SYAIN, P_SYARYO, GP_KYOIKU}) P_PAGES->addWidget(w);
    // Connected after the tabs are added, so the change to tab 0 caused by adding the first tab
    // does not reach applyPage before the panels exist.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
}

void TF_kansei_sub::buildGuardGrid()
{
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    // The grid works straight on the shared detail set, so its current row is the one the actions
    // below read and change.
    RxDBGrid1 = new KanseiRowGrid(m);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setToolTip(u"配置する隊員を入力します。"_s);
    const Qt::Alignment centre = Qt::AlignCenter;
    RxDBGrid1->SetColumns({
        {.fieldName = u"SYAIN_ID"_s, .title = u"コードNo"_s, .width = 87, .alignment = centre, .imeMode = ImeMode::Close},
        {.fieldName = u"SYAIN_NAME"_s, .title = u"隊員"_s, .width = 125},
        {.fieldName = u"MINARAI_FLG"_s, .title = u"見習"_s, .width = 30, .alignment = centre},
        {.fieldName = u"Q_FLG"_s, .title = u"予定;連絡"_s, .width = 50, .alignment = centre},
        {.fieldName = u"A_FLG"_s, .title = u"予定;確認"_s, .width = 32, .alignment = centre},
        {.fieldName = u"TYUSHI_FLG"_s, .title = u"中止"_s, .width = 40, .alignment = centre, .imeMode = ImeMode::Close},
        {.fieldName = u"SYUTSUDO"_s, .title = u"出動"_s, .width = 50, .imeMode = ImeMode::Close},
        {.fieldName = u"JOBAN"_s, .title = u"上番"_s, .width = 50, .imeMode = ImeMode::Close},
        {.fieldName = u"GEBAN"_s, .title = u"下番"_s, .width = 50, .imeMode = ImeMode::Close},
        {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 187, .imeMode = ImeMode::Open},
    });
    RxDBGrid1->SetTitleHeight(32);
    RxDBGrid1->setReadOnlyColumns({u"SYAIN_NAME"_s});
    RxDBGrid1->setKeyColumns({u"SYAIN_ID"_s, u"BIKOU"_s});
    RxDBGrid1->setPickList(u"Q_FLG"_s, {u"直接"_s, u"メール"_s, u"電話"_s, u"その他"_s});
    // The marks here must match what the code stores: A_A_FLGExecute writes the same 済, and
    // prepareSave clears a MINARAI_FLG that is not the full-width ＊.
    RxDBGrid1->setFlagColumns({{u"MINARAI_FLG"_s, u"＊"_s}, {u"A_FLG"_s, u"済"_s}, {u"TYUSHI_FLG"_s, kansei::Cancelled}});
    RxDBGrid1->setCancelRule(true);
    RxDBGrid1->lockedField = u"SYAIN_ID"_s;
    // Asked anew at each call, so the lock on the code column follows the record that is loaded
    // rather than its state at build time.
    RxDBGrid1->codeLocked = [this] { return confirmed(); };
    RxDBGrid1->copyFromAbove = [this] { copyRowAbove(RxDBGrid1); };
    MainLink::gridSetup(RxDBGrid1, u"F_kansei_sub1"_s);
    // One signal serves two lists; the current column decides. A request from another column is
    // ignored.
    connect(RxDBGrid1, &DetailGrid::pickRequested, this, [this] {
        const QString f = RxDBGrid1->currentField();
        if (f == QLatin1String("SYAIN_ID")) A_SYAIN_LIST->trigger();
        else if (f == QLatin1String("BIKOU")) A_KM_BIKOU_LIST->trigger();
    });
    // F4 in the grid: the list of the cell.
    QAction *list = dialogAction(QStringLiteral("A_LIST_SYAIN"));
    // F4 only raises the grid's own signal, so the key and the cell's request end in the same
    // handler above.
    connect(list, &QAction::triggered, RxDBGrid1, &DetailGrid::pickRequested);
    onF4(RxDBGrid1, list);

    PM_KANSEI_MEISAI = new QMenu(this);
    PM_KANSEI_MEISAI->setObjectName(QStringLiteral("PM_KANSEI_MEISAI"));
    PM_KANSEI_MEISAI->addAction(A_A_FLG);
    PM_KANSEI_MEISAI->addSeparator();
    PM_KANSEI_MEISAI->addAction(A_YOTEI_WRITE);
    PM_KANSEI_MEISAI->addAction(A_NOW_WRITE);
    PM_KANSEI_MEISAI->addSeparator();
    PM_KANSEI_MEISAI->addAction(A_INSERT_SYAIN);
    PM_KANSEI_MEISAI->addAction(A_DELETE_SYAIN);
    PM_KANSEI_MEISAI->addAction(A_ZENKAI);
    PM_KANSEI_MEISAI->addSeparator();
    PM_KANSEI_MEISAI->addAction(A_MOVE_UP);
    PM_KANSEI_MEISAI->addAction(A_MOVE_DOWM);
    // The main window may not offer this action, in which case the menu goes without it and
    // without the extra separator.
    if (QAction *reconnect = MainLink::action(QStringLiteral("A_RE_CONNECT"))) {
        PM_KANSEI_MEISAI->addSeparator();
        PM_KANSEI_MEISAI->addAction(reconnect);
    }
    RxDBGrid1->popupMenu = PM_KANSEI_MEISAI;
    // The time entries depend on the column under the cursor, so they are set just before the menu
    // opens.
    RxDBGrid1->beforePopup = [this] { PM_KANSEI_MEISAIPopup(); };

    auto *v = new QVBoxLayout(P_SYAIN);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(RxDBGrid1);
}

void TF_kansei_sub::buildVehicleGrid()
{
    ds::ClientDataSet &h = DM_db_kansei->CDS_KANSEI_HAISYA;
    RxDBGrid5 = new KanseiRowGrid(h);
    RxDBGrid5->setObjectName(QStringLiteral("RxDBGrid5"));
    RxDBGrid5->setToolTip(u"使用する車両を入力します。"_s);
    const Qt::Alignment centre = Qt::AlignCenter;
    RxDBGrid5->SetColumns({
        {.fieldName = u"SYARYO_ID"_s, .title = u"コードNo"_s, .width = 87, .alignment = centre, .imeMode = ImeMode::Close},
        {.fieldName = u"SYARYO_NAME"_s, .title = u"車両名"_s, .width = 184},
        {.fieldName = u"SYARYO_NO"_s, .title = u"ナンバー"_s, .width = 147, .alignment = centre},
        {.fieldName = u"S_TIME"_s, .title = u"開始"_s, .width = 50, .alignment = centre, .imeMode = ImeMode::Close},
        {.fieldName = u"E_TIME"_s, .title = u"終了"_s, .width = 50, .alignment = centre, .imeMode = ImeMode::Close},
        {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 187, .imeMode = ImeMode::Open},
    });
    RxDBGrid5->SetTitleHeight(18);
    // Name and number are shown for the chosen vehicle and cannot be typed; copyRowAbove also
    // skips columns marked this way.
    RxDBGrid5->setReadOnlyColumns({u"SYARYO_NAME"_s, u"SYARYO_NO"_s});
    RxDBGrid5->setKeyColumns({u"SYARYO_ID"_s, u"BIKOU"_s});
    RxDBGrid5->copyFromAbove = [this] { copyRowAbove(RxDBGrid5); };
    MainLink::gridSetup(RxDBGrid5, u"F_kansei_sub5"_s);
    auto *v = new QVBoxLayout(P_SYARYO);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(RxDBGrid5);
}

void TF_kansei_sub::buildLinkStrip()
{
    auto *h = new QHBoxLayout(GP_KYOIKU);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    // Each entry carries the address of the grid member, so one loop can build the three grids and
    // store each pointer where the other methods look for it.
    struct Link { TMultiTitleRxDBGrid **grid; const char *name; ds::ClientDataSet *data; const char *field; const char *title; const char *hint; };
    const Link links[] = {
        {&RxDBGrid2, "RxDBGrid2", &DM_db_kansei->CDS_KANSEI_KYOIKU_J, "SHINNIN", "教育実施簿",
         "ダブルクリックで教育実勢簿を作成します。"},
        {&RxDBGrid3, "RxDBGrid3", &DM_db_kansei->CDS_KANSEI_SHIDO_K, "SHIDO_JIKOU", "指導計画書",
         "ダブルクリックで指導計画書を作成します。"},
        {&RxDBGrid4, "RxDBGrid4", &DM_db_kansei->CDS_KANSEI_SHIDO_J, "SHIDO_JIKOU", "指導実施簿",
         "ダブルクリックで指導実施簿を作成します。"},
    };
    for (const Link &l : links) {
        auto *g = new TMultiTitleRxDBGrid;
        g->setObjectName(QString::fromLatin1(l.name));
        g->SetDataSet(l.data);
        g->SetColumns({{.fieldName = QString::fromLatin1(l.field), .title = QString::fromUtf8(l.title), .width = 200}});
        g->SetTitleHeight(18);
        // The cells are not edited in place; Enter on a row runs the load action in eventFilter
        // instead.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setToolTip(QString::fromUtf8(l.hint));
        MainLink::gridSetup(g, QString());
        // Comes after gridSetup so that the empty layout file is what remains set for these
        // one-column grids.
        g->SetLayoutFile(QString(), {});
        *l.grid = g;
        h->addWidget(g, 1);
    }
}

// ---------------------------------------------------------------------------
// Record state

bool TF_kansei_sub::hasRecord() const
{
    // A freshly inserted record may still count as empty, so the Insert state is accepted too.
    // Without it, a new record's fields would read as null.
    const ds::ClientDataSet &r = dataSet();
    return r.isActive() && (!r.isEmpty() || r.state() == ds::DataSetState::Insert);
}

// Reads a header field without demanding a record: a closed or empty set and an unknown field name
// all give a null value. Callers build on this, for example recordDay becomes an invalid date and
// toString an empty text.
QVariant TF_kansei_sub::recordValue(const char *field) const
{
    if (!hasRecord()) return QVariant();
    const ds::Field *f = dataSet().findField(QString::fromLatin1(field));
    return f ? f->value() : QVariant();
}

// Invalid when there is no record or no date, so code that places times on the day tests isValid
// first.
QDate TF_kansei_sub::recordDay() const { return recordValue("KANSEI_DATE").toDateTime().date(); }

// A confirmed record blocks adding, deleting and reading in guards, and locks the code column;
// without a record the value read is an empty text.
bool TF_kansei_sub::confirmed() const { return recordValue("K_KAKUTEI_FLG").toString() == kansei::Confirmed; }

// Without a valid day there is nothing to look up, and the guard counts as not locked. Otherwise
// the day is passed as its midnight.
bool TF_kansei_sub::K_LOCK_CHK(const QString &SYAIN_ID)
{
    const QDate day = recordDay();
    if (!day.isValid()) return false;
    return placement::K_LOCK_CHK(DM_db_m->SQLC_DB, SYAIN_ID, QDateTime(day, QTime(0, 0)));
}

void TF_kansei_sub::showHeaderState()
{
    // The null test through recordValue runs first, so fieldByName is reached only when a record
    // with that field exists.
    const QVariant hours = recordValue("KADO_JIKAN");
    DBText1->setText(hours.isNull() ? QString() : dataSet().fieldByName(u"KADO_JIKAN"_s).displayText());
    const QString mark = recordValue("TOKUTEI_FLG").toString();
    DBText2->setText(mark.isEmpty() ? QString() : u"【"_s + mark + u"】"_s);
}

// ---------------------------------------------------------------------------
// Opening and showing

void TF_kansei_sub::A_DATA_OPENExecute() { A_DATASET_OPENExecute(); }

void TF_kansei_sub::afterDataSetOpen()
{
    TDM_db_kansei &k = *DM_db_kansei;
    ds::ClientDataSet &r = dataSet();
    // Puts the cursor on the vehicle row the caller named; an empty key leaves the position as it
    // is.
    if (!HaisyaId.isEmpty()) k.CDS_KANSEI_HAISYA.locate(u"HAISYA_ID"_s, HaisyaId);
    if (!isNew()) {
        if (!r.isEmpty()) {
            // The handler for a changed site is run by hand on the stored record, between edit and
            // post, so that what it sets can be kept in the row.
            r.edit();
            kansei::CDS_KANSEIGENBA_IDChange(k, r.fieldByName(u"GENBA_ID"_s));
            r.post();
        }
        if (!MeisaiId.isEmpty()) k.CDS_KANSEI_MEISAI.locate(u"MEISAI_ID"_s, MeisaiId);
    } else {
        // The lead time for the departure check is taken from the site. It stays 0 when the site
        // is not found or has no value.
        QVariant minutes = 0;
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT Y_SYUTSUDO_MIN FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), GenbaId);
        q.exec();
        if (q.next() && !q.value(0).isNull()) minutes = q.value(0);
        q.close();
        const QDate day = KanseiDate.date();
        r.fieldByName(u"KANSEI_DATE"_s).setValue(QDateTime(day, QTime(0, 0)));
        r.fieldByName(u"YOTEI_SU"_s).setValue(YoteiSu);
        // Customer and site are set only when given, so that no empty key is written into the
        // record.
        if (!CustId.isEmpty()) r.fieldByName(u"CUST_ID"_s).setValue(CustId);
        if (!GenbaId.isEmpty()) r.fieldByName(u"GENBA_ID"_s).setValue(GenbaId);
        // A time the caller left invalid is passed on as a null value and not as an invalid date
        // and time, which is the form placeOnDay also gets from empty fields.
        const kansei::DutyTimes t = kansei::placeOnDay(day, Joban.isValid() ? QVariant(Joban) : QVariant(),
                                                       Geban.isValid() ? QVariant(Geban) : QVariant());
        r.fieldByName(u"JOBAN"_s).setValue(t.on);
        r.fieldByName(u"GEBAN"_s).setValue(t.off);
        r.fieldByName(u"Y_SYUTSUDO_MIN"_s).setValue(minutes);
    }
    // The linked records, by the record's own key (a new record has drawn its key by now).
    const QString key = recordValue("KANSEI_ID").toString();
    for (ds::ClientDataSet *d : {&k.CDS_KANSEI_KYOIKU_J, &k.CDS_KANSEI_SHIDO_K, &k.CDS_KANSEI_SHIDO_J}) {
        // Closed before the parameter changes, so that open fetches the rows of this key and not
        // those of the record shown before.
        d->close();
        d->setParam(u"KANSEI_ID"_s, key.isEmpty() ? Id() : key);
        d->open();
    }
    // The header's marks and locks.
    {
        // Without the blocker, setting the box from the record would run the click handler, which
        // writes the mark into every guard row if the dialog is already showing.
        const QSignalBlocker block(CB_TYUSHI_FLG);
        CB_TYUSHI_FLG->setChecked(recordValue("TYUSHI_FLG").toString() == kansei::Cancelled);
    }
    // A billing mark locks the whole record: saving is switched off and the lock label appears,
    // while the data can still be looked at.
    const bool locked = placement::billingMarked(DM_db_m->SQLC_DB, recordValue("S_SUMI_FLG"));
    A_COMMIT->setEnabled(!locked);
    BB_COMMIT->setEnabled(!locked);
    L_KAKUTEI->setVisible(confirmed());
    L_LOCK->setVisible(locked);
    // The fields were changed in code above, so every bound control in the dialog is told to read
    // its value again.
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    showHeaderState();
}

void TF_kansei_sub::showEvent(QShowEvent *e)
{
    // A spontaneous show comes from the window system, for example when the window is restored.
    // Setup and focus are left alone then, so the user's tab and cell survive.
    const bool first = !e->spontaneous();
    if (first) {
        // The remark column is fitted only where no layout file exists; a saved layout keeps the
        // widths the user chose.
        for (KanseiRowGrid *g : {RxDBGrid1, RxDBGrid5})
            if (g->LayoutFile().isEmpty() || !QFileInfo::exists(g->LayoutFile()))
                MainHelpers::GRID_COLWIDTH_CONTROL(g, u"BIKOU"_s);
    }
    EditDialog::showEvent(e);
    if (!first) return;
    // From here on a click on the cancel box counts as the user's; hideEvent takes this back.
    m_showing = true;
    for (LinkKind kind : {KyoikuJ, ShidoK, ShidoJ}) FitLinkColumn(kind);
    // The places are looked up by the record's GENBA_ID, so this has to run with the record
    // already open.
    A_CB_READExecute();
    applyPage(true);
    // Resting the focus on the cancel button and letting pending events run makes the setFocus
    // below a real focus change, even if applyPage had already focused the same grid.
    BB_CANCEL->setFocus();
    QApplication::processEvents();
    if (!MeisaiId.isEmpty()) {
        // The stored tab may hide the guard grid, and a hidden widget cannot take the focus; the
        // page's own grid is used then.
        if (RxDBGrid1->isVisibleTo(this)) RxDBGrid1->setFocus();
        else applyPage(true);
    } else if (!HaisyaId.isEmpty()) {
        // Tab 3 shows the vehicles next to the guards. Switching the tab focuses the guard grid
        // through applyPage, so the vehicle grid must get the focus afterwards.
        TabControl1->setCurrentIndex(3);
        RxDBGrid5->setFocus();
    } else if (RxDBGrid1->isVisibleTo(this)) {
        RxDBGrid1->setFocus();
    } else {
        applyPage(true);
    }
    // Must come last: applyPage enables A_ZENKAI by page alone, and this call switches it off
    // again for a confirmed record.
    A_ACTION_CONTROLExecute();
}

void TF_kansei_sub::TabControl1Change() { applyPage(true); }

void TF_kansei_sub::applyPage(bool focus)
{
    const int page = TabControl1->currentIndex();
    P_SYAIN->setVisible(page == 0 || page == 3);
    P_SYARYO->setVisible(page == 1 || page == 3);
    GP_KYOIKU->setVisible(page == 2 || page == 3);
    if (page == 3) {
        // The two lower panels get fixed heights and the guards the rest: a height of 600 gives
        // 460, 80 and 60. The floor of 300 leaves the guards 160 while the splitter has no useful
        // height yet.
        const int total = qMax(P_PAGES->height(), 300);
        P_PAGES->setSizes({total - 140, 80, 60});
    }
    const bool guards = page == 0 || page == 3;
    // These actions work on the guard rows, so they are off while that grid is hidden. The
    // confirmation is not looked at here; A_ACTION_CONTROLExecute does that on the next focus
    // change.
    for (QAction *a : {A_MAIL, A_A_FLG, A_ZENKAI, A_SYAIN_INFO}) a->setEnabled(guards);
    A_SYARYO_INFO->setEnabled(page == 1 || page == 3);
    // The column is fitted when its panel comes into view, as the width may have changed while it
    // was hidden.
    if (page == 2 || page == 3)
        for (LinkKind kind : {KyoikuJ, ShidoK, ShidoJ}) FitLinkColumn(kind);
    if (!focus) return;
    if (page == 1) RxDBGrid5->setFocus();
    else if (page == 2) RxDBGrid2->setFocus();
    else RxDBGrid1->setFocus();
}

bool TF_kansei_sub::gridFocused() const
{
    QWidget *f = QApplication::focusWidget();
    for (QWidget *g : {static_cast<QWidget *>(RxDBGrid1), static_cast<QWidget *>(RxDBGrid5),
                       static_cast<QWidget *>(RxDBGrid2), static_cast<QWidget *>(RxDBGrid3),
                       static_cast<QWidget *>(RxDBGrid4)})
        if (within(g, f)) return true;
    return false;
}

void TF_kansei_sub::A_ACTION_CONTROLExecute()
{
    // Confirmation outranks the focus, so a confirmed record leaves all three actions off wherever
    // the cursor is.
    if (confirmed()) {
        for (QAction *a : {A_INSERT, A_DELETE, A_ZENKAI}) a->setEnabled(false);
        return;
    }
    // A_ZENKAI is left out because it does not depend on a focused grid; applyPage decides on it
    // by page.
    const bool grid = gridFocused();
    A_INSERT->setEnabled(grid);
    A_DELETE->setEnabled(grid);
}

void TF_kansei_sub::focusChanged(QWidget *old, QWidget *now)
{
    if (!isVisible()) return;
    // Both ends of the move are tested: entering a grid must enable insert and delete, leaving it
    // must disable them. Moves between other fields cost nothing more than this loop.
    for (QWidget *g : {static_cast<QWidget *>(RxDBGrid1), static_cast<QWidget *>(RxDBGrid5),
                       static_cast<QWidget *>(RxDBGrid2), static_cast<QWidget *>(RxDBGrid3),
                       static_cast<QWidget *>(RxDBGrid4)})
        if (within(g, old) || within(g, now)) {
            A_ACTION_CONTROLExecute();
            return;
        }
}

void TF_kansei_sub::A_CB_READExecute()
{
    QStringList places;
    try {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT DISTINCT SYUGO_BASYO FROM T_KANSEI WHERE GENBA_ID = :GENBA_ID"
                                                     " AND SYUGO_BASYO IS NOT NULL AND SYUGO_BASYO <> ''"));
        q.bind(QStringLiteral("GENBA_ID"), recordValue("GENBA_ID").toString());
        q.exec();
        while (q.next()) places << q.value(0).toString();
    } catch (const fb::FbError &e) {
        // A failed query is reported, but the dialog stays usable: the combo box gets whatever was
        // read up to then and places can still be typed.
        Msg::Error(e.message(), this);
    }
    DBCB_SYUGO_BASYO->setWords(places);
}

bool TF_kansei_sub::eventFilter(QObject *watched, QEvent *e)
{
    for (LinkKind kind : {KyoikuJ, ShidoK, ShidoJ}) {
        if (watched != linkGrid(kind)) continue;
        // Fitting is limited to the active window, so resizes while another window is in front are
        // passed over; showEvent and applyPage fit the column as well.
        if (e->type() == QEvent::Resize && isActiveWindow()) FitLinkColumn(kind);
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Return and Enter are the main and the keypad key, and Qt reports them as different
            // codes.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                QAction *load = kind == KyoikuJ ? A_KYOIKU_J_LOAD : kind == ShidoK ? A_SHIDO_K_LOAD : A_SHIDO_J_LOAD;
                if (load->isEnabled()) load->trigger();
                // The key is swallowed even when loading is disabled. Passed on, it could reach
                // QDialog and press the default button.
                return true;
            }
        }
    }
    return EditDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------
// Header actions

void TF_kansei_sub::CB_TYUSHI_FLGClick()
{
    // Only the user's click while the window is in front changes the marks.
    if (!m_showing || !isActiveWindow() || !hasRecord()) return;
    TDM_db_kansei &k = *DM_db_kansei;
    // Unticking writes null and not an empty text, so the mark is really gone from the record and
    // its rows.
    const QVariant mark = CB_TYUSHI_FLG->isChecked() ? QVariant(kansei::Cancelled) : QVariant();
    attempt([&] {
        ds::ClientDataSet &r = dataSet();
        editRow(r);
        r.fieldByName(u"TYUSHI_FLG"_s).setValue(mark);
        ds::ClientDataSet &m = k.CDS_KANSEI_MEISAI;
        // A row still being typed is posted first, since the loop is about to leave it.
        postRows(m);
        // Remembers the user's row to return to after the loop; 0 means there was none. Every
        // guard row gets the header's mark, so marks set on single rows are overwritten.
        const int at = m.recNo();
        for (int pos = 1; pos <= m.recordCount(); ++pos) {
            m.moveTo(pos);
            m.edit();
            m.fieldByName(u"TYUSHI_FLG"_s).setValue(mark);
            m.post();
        }
        if (at > 0) m.moveTo(at);
    }, this);
    RxDBGrid1->viewport()->update();
}

void TF_kansei_sub::A_K_BIKOU_LISTExecute()
{
    if (!hasRecord()) return;
    // The chosen text is carried out of the inner block so that the list dialog is destroyed
    // before the record is changed.
    QString phrase;
    {
        TF_k_bikou_list list(this);
        Msg::Exec(&list);
        if (!list.OkFlg) return;
        phrase = list.SelectName;
    }
    ds::ClientDataSet &r = dataSet();
    editRow(r);
    // Replaces the whole remark and does not append. The field is then reloaded and the cursor put
    // at the end, so that typing can go on after the phrase.
    r.fieldByName(u"BIKOU"_s).setValue(phrase);
    DBE_BIKOU->reload();
    DBE_BIKOU->setFocus();
    DBE_BIKOU->setCursorPosition(int(DBE_BIKOU->text().size()));
}

void TF_kansei_sub::A_GENBA_INFOExecute()
{
    // Without a site code there is no site to open, which also covers the case without a record.
    if (recordValue("GENBA_CD").toString().isEmpty()) return;
    if (!TF_genba_sub::mayOpen(this)) return;
    // Carries the result out of the block, so that the dialog and the wait cursor are gone before
    // the site's name is reloaded.
    bool saved = false;
    {
        Hourglass wait;
        TF_genba_sub d(this);
        d.SetGenbaId(recordValue("GENBA_ID").toString());
        d.SetGenbaCd(recordValue("GENBA_CD").toString());
        d.SetMode(Mode::Edit);
        Msg::Exec(&d);
        saved = d.CommitFlg();
    }
    if (saved) DBE_GENBA_NAME->reload();
}

// ---------------------------------------------------------------------------
// Checks and save

void TF_kansei_sub::postRows(ds::ClientDataSet &d)
{
    // Does nothing for a closed set or one without pending edits, so it can stand before any step
    // that leaves the current row.
    if (editing(d)) d.post();
}

// Answers whether the record may be saved. It first posts what is being typed, then checks the
// contract period, the required header fields and the vehicle times, and stops at the first
// failure after telling the user. The order decides which message appears first.
bool TF_kansei_sub::validate()
{
    TDM_db_kansei &k = *DM_db_kansei;
    ds::ClientDataSet &r = dataSet();
    if (!attempt([&] {
        // The detail rows are posted before the header, so the checks below read finished rows and
        // not half-typed ones. A post that fails ends the check.
        postRows(k.CDS_KANSEI_HAISYA);
        postRows(k.CDS_KANSEI_MEISAI);
        postRows(r);
    }, this)) return false;
    if (!hasRecord()) return false;
    const QDate day = recordDay();
    // The date part of both times is rebuilt from the record's day, as the user enters only the
    // time. The checks and prepareSave then read times that belong to the day.
    if (!attempt([&] {
        editRow(r);
        if (day.isValid()) {
            const kansei::DutyTimes t = kansei::placeOnDay(day, r.fieldByName(u"JOBAN"_s).value(),
                                                           r.fieldByName(u"GEBAN"_s).value());
            r.fieldByName(u"JOBAN"_s).setValue(t.on);
            r.fieldByName(u"GEBAN"_s).setValue(t.off);
        }
        r.post();
    }, this)) return false;

    // The site's contract period.
    try {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT START_DATE, END_DATE FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), recordValue("GENBA_ID").toString());
        q.exec();
        // Both stay null when the site is not found, and a null limit means the period is open on
        // that side.
        QVariant from, to;
        if (q.next()) {
            from = q.value(0);
            to = q.value(1);
        }
        q.close();
        // Compared by date, not by time: with a start of 1 April, 31 March asks and 1 April does
        // not. Answering no stops the save, answering yes goes on to the next check.
        if (!from.isNull() && from.toDateTime().date() > day && !Msg::Question(startQuestionText(), this)) {
            update();
            return false;
        }
        if (!to.isNull() && to.toDateTime().date() < day && !Msg::Question(endQuestionText(), this)) {
            update();
            return false;
        }
    } catch (const fb::FbError &e) {
        Msg::Error(e.message(), this);
        return false;
    }

    // Only a missing number is refused; a planned count of 0 passes.
    if (recordValue("YOTEI_SU").isNull()) {
        refuse(u"予定人数を入力してください。"_s, DBE_YOTEI_SU);
        return false;
    }
    if (recordValue("JOBAN").isNull()) {
        refuse(u"開始時刻を入力してください。"_s, DBE_JOBAN);
        return false;
    }
    if (recordValue("GEBAN").isNull()) {
        refuse(u"終了時刻を入力してください。"_s, DBE_GEBAN);
        return false;
    }

    // Vehicle rows: both times, and no overlap with another record's use.
    ds::ClientDataSet &h = DM_db_kansei->CDS_KANSEI_HAISYA;
    // Vehicles are optional: with the set closed there is nothing left to check.
    if (!h.isActive()) return true;
    RxDBGrid5->setUpdatesEnabled(false);
    // The guard turns painting back on at each of the returns below; otherwise the grid would stay
    // frozen after a refusal.
    const auto resume = qScopeGuard([this] { RxDBGrid5->setUpdatesEnabled(true); });
    const QString self = recordValue("KANSEI_ID").toString();
    for (int pos = 1; pos <= h.recordCount(); ++pos) {
        // The loop moves the real cursor, so a refused row is the current one when the user gets
        // back to the grid.
        h.moveTo(pos);
        const QVariant s = h.fieldByName(u"S_TIME"_s).value();
        const QVariant e = h.fieldByName(u"E_TIME"_s).value();
        if (s.isNull() || e.isNull()) {
            RxDBGrid5->setFocus();
            Msg::Warning(s.isNull() ? u"使用開始時間を入力してください。"_s : u"使用終了時間を入力してください。"_s, this);
            return false;
        }
        qint64 count = 0;
        try {
            // Finds uses by other records that overlap this one. For 9:00 to 12:00, a use from
            // 8:00 to 10:00 meets the first condition, 11:00 to 13:00 the second, and 10:00 to
            // 11:00 the third. One from 12:00 to 15:00 meets none, so back-to-back use is allowed.
            // The record's own rows are left out by KANSEI_ID, since their stored times may be the
            // ones being changed.
            fb::Query q(DM_db_m->SQLC_DB, QStringLiteral(
                "SELECT COUNT(*) FROM T_KANSEI_HAISYA WHERE KANSEI_ID <> :KANSEI_ID AND SYARYO_ID = :SYARYO_ID"
                " AND ((S_TIME <= :S1 AND :S2 < E_TIME) OR (S_TIME < :E1 AND :E2 <= E_TIME)"
                " OR (:S3 < S_TIME AND E_TIME < :E3))"));
            q.bind(QStringLiteral("KANSEI_ID"), self);
            q.bind(QStringLiteral("SYARYO_ID"), h.fieldByName(u"SYARYO_ID"_s).asString());
            // The start and the end each appear three times in the query under separate names, so
            // each name is bound on its own.
            for (const char *n : {"S1", "S2", "S3"}) q.bind(QString::fromLatin1(n), s.toDateTime());
            for (const char *n : {"E1", "E2", "E3"}) q.bind(QString::fromLatin1(n), e.toDateTime());
            q.exec();
            if (q.next()) count = q.value(0).toLongLong();
        } catch (const fb::FbError &err) {
            Msg::Error(err.message(), this);
            return false;
        }
        if (count > 0) {
            RxDBGrid5->setFocus();
            // The name fields are only for the message; one that is missing gives an empty line
            // and not an error.
            const ds::Field *name = h.findField(u"SYARYO_NAME"_s);
            const ds::Field *number = h.findField(u"SYARYO_NO"_s);
            Msg::Warning((name ? name->asString() : QString()) + u"\r\n"_s + (number ? number->asString() : QString())
                             + u"\r\n\r\n"_s + u"この時間は他の管制で利用されています。"_s,
                         this);
            return false;
        }
    }
    return true;
}

// Brings the guard rows in line with the header before saving: they hold their own copies of date,
// customer, site and affiliation keys, which would go stale if only the header changed. It asks
// nothing and ends with true.
bool TF_kansei_sub::prepareSave()
{
    // The record's count and the header's fields into every placement row.
    ds::ClientDataSet &r = dataSet();
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    RxDBGrid1->setUpdatesEnabled(false);
    const auto resume = qScopeGuard([this] { RxDBGrid1->setUpdatesEnabled(true); });
    editRow(r);
    ds::Field &remark = r.fieldByName(u"BIKOU"_s);
    // An emptied remark is stored as null, so that no remark has one form in the record.
    if (!remark.isNull() && remark.asString().isEmpty()) remark.clear();
    // The count is taken from the guard rows themselves, so it must be set after the last row has
    // been added or removed.
    r.fieldByName(u"HAICHI_SU"_s).setValue(m.recordCount());
    r.post();
    const QDate day = recordDay();
    // The user's row is noted because the loop walks the real cursor through all rows; it is
    // restored at the end.
    const int at = m.recNo();
    for (int pos = 1; pos <= m.recordCount(); ++pos) {
        m.moveTo(pos);
        m.edit();
        m.fieldByName(u"MEISAI_DATE"_s).setValue(r.fieldByName(u"KANSEI_DATE"_s).value());
        for (const char *f : {"CUST_ID", "C_SYOZOKU_ID", "BASYO_ID", "GENBA_ID", "G_SYOZOKU_ID"})
            m.fieldByName(QString::fromLatin1(f)).setValue(r.fieldByName(QString::fromLatin1(f)).value());
        if (day.isValid()) {
            // Each guard's times are placed on the record's day again, in the same way as the
            // header's times in validate.
            const kansei::DutyTimes t = kansei::placeOnDay(day, m.fieldByName(u"JOBAN"_s).value(),
                                                           m.fieldByName(u"GEBAN"_s).value());
            m.fieldByName(u"JOBAN"_s).setValue(t.on);
            m.fieldByName(u"GEBAN"_s).setValue(t.off);
        }
        ds::Field &trainee = m.fieldByName(u"MINARAI_FLG"_s);
        // Only the full-width ＊ counts as a trainee mark; any other text, an empty one included,
        // becomes null.
        if (!trainee.isNull() && trainee.asString() != u"＊"_s) trainee.clear();
        m.post();
    }
    if (at > 0) m.moveTo(at);
    return true;
}

void TF_kansei_sub::afterDiscard() { clearNewLinks(); }

void TF_kansei_sub::hideEvent(QHideEvent *e)
{
    // Minimising is a spontaneous hide and keeps the flag, because restoring the window does not
    // run the setup in showEvent that would set it again.
    if (!e->spontaneous()) m_showing = false;
    EditDialog::hideEvent(e);
}

// ---------------------------------------------------------------------------
// Guard rows

QString TF_kansei_sub::usedSyainIds() const
{
    // Collects the guards already placed as a quoted key list. It reads through valueAt, which
    // leaves the cursor and a row being typed where they are.
    const ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    if (!m.isActive()) return QString();
    QStringList keys;
    const ds::Field &f = m.fieldByName(u"SYAIN_ID"_s);
    for (int pos = 0; pos < m.visibleRowCount(); ++pos) {
        const QVariant v = m.valueAt(pos, f);
        if (!v.isNull()) keys << v.toString();
    }
    return kansei::quotedKeys(keys);
}

// Prepares the guard list for this record without showing it, so that adding a row and changing a
// row start from the same data. The caller owns the dialog and reads OkFlg and SelectId after
// running it.
std::unique_ptr<TF_kansei_syain_list> TF_kansei_sub::placementPicker()
{
    auto p = std::make_unique<TF_kansei_syain_list>(this);
    p->SetGSyozokuId(recordValue("G_SYOZOKU_ID").toString());
    p->SetGenbaId(recordValue("GENBA_ID").toString());
    p->SetCaller(u"管制明細"_s);
    p->SetKanseiDate(recordValue("KANSEI_DATE").toDateTime());
    p->SetUsedSyainIds(usedSyainIds());
    return p;
}

// Adds one guard row and reports whether it was posted. The two steps are caught apart: when
// append is refused there is no row to clean up, while a failure after it leaves an inserted row
// that has to be cancelled. An Abort is silent, a DataSetError is shown.
bool TF_kansei_sub::appendGuard(const QString &syainId, const QVariant &sortId)
{
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    try {
        m.append();
    } catch (const ds::Abort &) {
        return false;   // a confirmed record takes no row
    }
    try {
        m.fieldByName(u"SYAIN_ID"_s).setValue(syainId);
        // A null sort number means the caller has none to give, and the field keeps what the new
        // row came with.
        if (!sortId.isNull()) m.fieldByName(u"SORT_ID"_s).setValue(sortId);
        m.post();
        return true;
    } catch (const ds::Abort &) {
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
    }
    // Removes the half-made row, so that a refused guard leaves no blank line and the next append
    // starts clean.
    if (m.state() == ds::DataSetState::Insert) m.cancel();
    return false;
}

void TF_kansei_sub::A_INSERT_SYAINExecute()
{
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    if (!m.isActive() || !hasRecord()) return;
    if (!attempt([&] {
        // A row still being typed has to be accepted first; if that fails, the list is not opened.
        postRows(m);
    }, this)) return;
    RxDBGrid1->setFocus();
    std::unique_ptr<TF_kansei_syain_list> p = placementPicker();
    Msg::Exec(p.get());
    update();
    if (!p->OkFlg || p->SelectId.isEmpty()) return;
    // The new row goes to the end: the first one gets 0, later ones the last visible row's SORT_ID
    // plus 1, so 4 leads to 5. A null SORT_ID reads as 0 and leads to 1.
    QVariant sort = 0;
    if (m.recordCount() > 0) {
        const QVariant last = m.valueAt(m.visibleRowCount() - 1, m.fieldByName(u"SORT_ID"_s));
        sort = last.toInt() + 1;
    }
    appendGuard(p->SelectId, sort);
}

void TF_kansei_sub::A_SYAIN_LISTExecute()
{
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    if (confirmed() || !m.isActive() || !hasRecord()) return;
    // A row with results keeps its guard, whichever way another is chosen.
    if (!m.isEmpty() && (!m.fieldByName(u"S_PATTERN_ID"_s).isNull() || !m.fieldByName(u"K_PATTERN_ID"_s).isNull())) {
        Msg::Warning(TDM_db_kansei::hasResultsText(), this);
        return;
    }
    QString key;
    {
        Hourglass wait;
        std::unique_ptr<TF_kansei_syain_list> p = placementPicker();
        // The list is slow to build but must run with a normal cursor, so the wait cursor is taken
        // off the override stack here. It is pushed again right after, before any return, so that
        // Hourglass finds its own entry when it ends.
        QGuiApplication::restoreOverrideCursor();
        Msg::Exec(p.get());
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (!p->OkFlg || p->SelectId.isEmpty()) return;
        key = p->SelectId;
    }
    if (!attempt([&] {
        // With no rows yet the choice starts the first one; otherwise it replaces the guard in the
        // current row. The row is left unposted, so the user can go on filling it in.
        if (m.isEmpty()) m.append();
        else editRow(m);
        m.fieldByName(u"SYAIN_ID"_s).setValue(key);
    }, this)) return;
    RxDBGrid1->setFocus();
    RxDBGrid1->moveToNextCell();
}

void TF_kansei_sub::A_DELETE_SYAINExecute()
{
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    RxDBGrid1->setFocus();
    const QVariant rowPayMark = m.fieldByName(u"K_SUMI_FLG"_s).value();
    // The refusals run in a fixed order: pay mark, entered results, then booked allowances. The
    // confirming question comes only when none applies, so the user is not asked about a row that
    // cannot go.
    if (placement::payMarked(DM_db_m->SQLC_DB, rowPayMark)) {
        Msg::Warning(lockedRowText(), this);
        return;
    }
    if (!m.fieldByName(u"S_PATTERN_ID"_s).isNull() || !m.fieldByName(u"K_PATTERN_ID"_s).isNull()) {
        Msg::Error(resultsRowText(), this);
        update();
        return;
    }
    qint64 allowances = 0;
    try {
        // Allowances live in their own table and not in the row, so they have to be counted by the
        // row's key. If the query fails, the row is kept.
        fb::Query q(DM_db_m->SQLC_DB,
                    QStringLiteral("SELECT COUNT(*) AS SU FROM T_KANSEI_TEATE WHERE MEISAI_ID = :MEISAI_ID"));
        q.bind(QStringLiteral("MEISAI_ID"), m.fieldByName(u"MEISAI_ID"_s).asString());
        q.exec();
        if (q.next()) allowances = q.value(0).toLongLong();
    } catch (const fb::FbError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    if (allowances > 0) {
        Msg::Warning(allowanceRowText(), this);
        return;
    }
    const QString name = m.fieldByName(u"SYAIN_NAME"_s).asString();
    if (!Msg::Question(name + u" を削除してよろしいですか？"_s + u"\r\n\r\n"_s + u"注：日別手当は削除されません。"_s, this)) {
        update();
        return;
    }
    attempt([&] {
        // An inserted row that was never posted disappears by cancelling it; deleting after that
        // would hit another row. A row being edited is cancelled back to its stored state and then
        // deleted.
        if (m.state() == ds::DataSetState::Insert) m.cancel();
        else {
            if (m.state() == ds::DataSetState::Edit) m.cancel();
            m.deleteRecord();
        }
    }, this);
}

void TF_kansei_sub::A_ZENKAIExecute()
{
    TDM_db_kansei &k = *DM_db_kansei;
    ds::ClientDataSet &m = k.CDS_KANSEI_MEISAI;
    if (!hasRecord() || !m.isActive()) return;
    Hourglass wait;
    const QDate day = recordDay();
    const QDateTime dayStart(day, QTime(0, 0));
    ds::ClientDataSet &q = k.SQLQ_KANSEI_ZENKAI;
    QStringList previous;
    if (!attempt([&] {
        // The current row is posted first, because appending moves away from it.
        postRows(m);
        // The query is closed before its parameters change. The site is passed under two names,
        // both with the same key.
        q.close();
        q.setParam(u"GENBA_ID"_s, recordValue("GENBA_ID").toString());
        q.setParam(u"GENBA_ID2"_s, recordValue("GENBA_ID").toString());
        q.setParam(u"MEISAI_DATE"_s, dayStart);
        q.open();
        const ds::Field &guard = q.fieldByName(u"SYAIN_ID"_s);
        // The keys are copied into a list so the query can be closed before any row is added.
        for (int pos = 0; pos < q.visibleRowCount(); ++pos) previous << q.valueAt(pos, guard).toString();
        q.close();
    }, this)) return;
    if (previous.isEmpty()) return;
    RxDBGrid1->setUpdatesEnabled(false);
    const auto resume = qScopeGuard([this] { RxDBGrid1->setUpdatesEnabled(true); });
    const QString self = recordValue("KANSEI_ID").toString();
    fb::Connection &db = DM_db_m->SQLC_DB;
    for (const QString &guard : previous) {
        if (guard.isEmpty()) continue;
        try {
            // Each of the three checks can pass over a guard without a message. A database error
            // ends the whole run, but guards added before it stay in the grid.
            if (K_LOCK_CHK(guard)) continue;
            if (placement::KYUJITSU_CHK(db, guard, dayStart)) continue;
            if (placement::C_CHK(db, guard, dayStart, self)) continue;
        } catch (const fb::FbError &e) {
            Msg::Error(e.message(), this);
            return;
        }
        // Skips a guard who already has a row. As rows added in this loop are found too, a key
        // that comes twice in the list is placed once.
        if (!m.lookup(u"SYAIN_ID"_s, guard, u"SYAIN_ID"_s).isNull()) continue;
        // The result is not needed: a guard that is refused is dropped and the next one is tried.
        appendGuard(guard, QVariant());
    }
}

// Moves the current row by exchanging SORT_ID with its neighbour; an offset of -1 is up and 1 is
// down. The row is posted first, so that its position and its number are settled.
void TF_kansei_sub::swapWith(int offset)
{
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    RxDBGrid1->setFocus();
    if (!attempt([&] {
        postRows(m);
    }, this)) return;
    if (!m.isActive() || m.isEmpty()) return;
    const int here = m.recNo();
    // Positions run from 1: from row 3 of 5, up gives 2. From row 1 it gives 0 and from row 5 down
    // gives 6, and both end here without a change.
    const int there = here + offset;
    if (there < 1 || there > m.recordCount()) return;
    Hourglass wait;
    const ds::Field &sort = m.fieldByName(u"SORT_ID"_s);
    // Both numbers are read before either is written, since the first write overwrites one of
    // them. valueAt counts from 0, hence the minus 1.
    const QVariant mine = m.valueAt(here - 1, sort);
    const QVariant theirs = m.valueAt(there - 1, sort);
    const QString key = m.fieldByName(u"MEISAI_ID"_s).asString();
    attempt([&] {
        m.edit();
        m.fieldByName(u"SORT_ID"_s).setValue(theirs);
        m.post();
        m.moveTo(there);
        m.edit();
        m.fieldByName(u"SORT_ID"_s).setValue(mine);
        m.post();
        // Finds the moved row by its key, so that the cursor stays with it and repeated presses
        // carry the same row further.
        m.locate(u"MEISAI_ID"_s, key);
    }, this);
}

void TF_kansei_sub::A_MOVE_UPExecute() { swapWith(-1); }
void TF_kansei_sub::A_MOVE_DOWMExecute() { swapWith(1); }

void TF_kansei_sub::copyRowAbove(KanseiRowGrid *grid)
{
    ds::ClientDataSet *d = grid->DataSet();
    if (!d || !d->isActive() || d->visibleRowCount() == 0) return;
    const QString name = grid->currentField();
    ds::Field *f = name.isEmpty() ? nullptr : d->findField(name);
    // Only a field the user could type into is copied: read-only and lookup fields, and columns
    // locked in the grid, are passed over.
    if (!f || f->isReadOnly() || f->kind() == ds::FieldKind::Lookup || grid->isReadOnlyColumn(name)) return;
    // Turned to the zero-based count of valueAt: recNo 3 gives 2, and the row above is 1. In the
    // first row the result is -1 and nothing is copied.
    const int self = d->recNo() - 1;
    int above = self - 1;
    // An inserted row has no settled place among the others, so the last visible row other than
    // itself serves as the one above. With rows 0 to 3 and the new one at 3, that is row 2.
    if (d->state() == ds::DataSetState::Insert) {
        above = -1;
        for (int pos = d->visibleRowCount() - 1; pos >= 0; --pos)
            if (pos != self) {
                above = pos;
                break;
            }
    }
    if (above < 0) return;
    // The value is taken before the row goes into edit state, so editing cannot change what is
    // copied.
    const QVariant value = d->valueAt(above, *f);
    attempt([&] {
        editRow(*d);
        f->setValue(value);
    }, this);
}

void TF_kansei_sub::A_COPYExecute()
{
    QWidget *f = QApplication::focusWidget();
    if (within(RxDBGrid1, f)) copyRowAbove(RxDBGrid1);
    else if (within(RxDBGrid5, f)) copyRowAbove(RxDBGrid5);
}

// Writes into whichever column the cursor is in, so callers must first make sure that it is a time
// column. The time goes in as text through TIMESetText, and the row is left in edit state.
void TF_kansei_sub::writeTime(const QString &text)
{
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    const QString field = RxDBGrid1->currentField();
    attempt([&] {
        editRow(m);
        DM_db_kansei->TIMESetText(m.fieldByName(field), text);
    }, this);
}

void TF_kansei_sub::A_NOW_WRITEExecute()
{
    const QString field = RxDBGrid1->currentField();
    // Checked here as well as in the popup, because the menu state is only set when the menu
    // opens.
    if (field != QLatin1String("SYUTSUDO") && field != QLatin1String("JOBAN") && field != QLatin1String("GEBAN")) return;
    writeTime(now().toString(QStringLiteral("hh:mm")));
}

// Copies the header's planned time into the same column of the guard row: with a header start of
// 08:30, a JOBAN cell gets 08:30. SYUTSUDO has no planned time in the header and is ignored, and
// so is a planned time not yet entered.
void TF_kansei_sub::A_YOTEI_WRITEExecute()
{
    const QString field = RxDBGrid1->currentField();
    if (field != QLatin1String("JOBAN") && field != QLatin1String("GEBAN")) return;
    const QVariant planned = recordValue(field == QLatin1String("JOBAN") ? "JOBAN" : "GEBAN");
    if (planned.isNull()) return;
    writeTime(planned.toDateTime().time().toString(QStringLiteral("hh:mm")));
}

void TF_kansei_sub::PM_KANSEI_MEISAIPopup()
{
    const QString field = RxDBGrid1->currentField();
    // These two conditions repeat those in the execute methods; a new time column has to be added
    // in both places.
    A_NOW_WRITE->setEnabled(field == QLatin1String("SYUTSUDO") || field == QLatin1String("JOBAN")
                            || field == QLatin1String("GEBAN"));
    A_YOTEI_WRITE->setEnabled(field == QLatin1String("JOBAN") || field == QLatin1String("GEBAN"));
}

void TF_kansei_sub::A_A_FLGExecute()
{
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    attempt([&] {
        editRow(m);
        // Sets the mark and does not toggle it, so running it again changes nothing. The row stays
        // unposted until it is left or validate posts it.
        m.fieldByName(u"A_FLG"_s).setValue(u"済"_s);
    }, this);
    RxDBGrid1->viewport()->update();
}

void TF_kansei_sub::A_KM_BIKOU_LISTExecute()
{
    pickRowRemark(DM_db_kansei->CDS_KANSEI_MEISAI, RxDBGrid1);
}

// Puts a phrase from the list into the current row's remark, replacing the old text. Rows and grid
// are passed separately and must belong together, as the cursor is moved on in the grid after the
// rows were changed.
void TF_kansei_sub::pickRowRemark(ds::ClientDataSet &rows, KanseiRowGrid *grid)
{
    if (!rows.isActive() || rows.isEmpty()) return;
    QString phrase;
    {
        TF_km_bikou_list list(this);
        Msg::Exec(&list);
        if (!list.OkFlg) return;
        phrase = list.SelectName;
    }
    if (!attempt([&] {
        editRow(rows);
        rows.fieldByName(u"BIKOU"_s).setValue(phrase);
    }, this)) return;
    grid->setFocus();
    grid->moveToNextCell();
}

void TF_kansei_sub::A_SYAIN_INFOExecute()
{
    // The right to open guard master data is asked before anything else, so a refusal comes even
    // when there is no row.
    if (!MainLink::mayOpen(QStringLiteral("A_M_SYAIN"))) return;
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    Hourglass wait;
    TF_syain_sub d(this);
    d.SetSyainId(m.fieldByName(u"SYAIN_ID"_s).asString());
    d.SetSyainCd(m.fieldByName(u"SYAIN_CD"_s).asString());
    d.SetMode(Mode::Edit);
    // Takes the wait cursor off while the dialog runs and puts it back afterwards, so that the
    // Hourglass above ends with a balanced override stack.
    QGuiApplication::restoreOverrideCursor();
    Msg::Exec(&d);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

#include "moc_TF_kansei_sub.cpp"
