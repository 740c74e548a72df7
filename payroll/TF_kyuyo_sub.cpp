/*
 * Edits one pay statement that is already open in the data sets of DM_db_kyuyo: a header, a
 * summary page of totals and three pages of line grids. FormShow() loads the state that is not
 * bound to a field and applies the lock, then page changes post pending cells, switch the line
 * commands and recalculate the totals for the summary. Printing and saving recalculate first as
 * well, so that they work from the current lines. The shared state is the open statement, the
 * current page in m_page and m_locked, which is set on showing and not cleared again here.
 */
#include "TF_kyuyo_sub.h"
#include "ui/GridPress.h"

#include "TDM_db_kyuyo.h"
#include "TF_ap_kyuyo.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_sub.h"
#include "results/Openers.h"
#include "ui/Attempt.h"
#include "ui/CaptionPanel.h"
#include "ui/DbTextControls.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/StatementGrid.h"
#include "ui/Theme.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_kyuyo_sub> F_kyuyo_sub;

namespace {

// The value SUMI_FLG holds for an issued statement; an unissued one holds null, as beforeStore()
// writes it.
const QString kKyuyoIssued = QStringLiteral("発行");
// Compared with both the company's flag and the statement's own flag, which must both match for
// the window to lock.
const QString kKyuyoLockOn = QStringLiteral("1");

// Dereferences the module without a test, so DM_db_kyuyo must exist before the window is built.
TDM_db_kyuyo &kyuyoModule() { return *DM_db_kyuyo; }

// A field of the header shown only.
DBEdit *kyuyoShown(ds::ClientDataSet &r, const char *field, int width, bool number)
{
    auto *e = new DBEdit(r, QString::fromLatin1(field));
    e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
    e->setReadOnly(true);
    // Shown fields take no focus, so the keyboard passes over them to the boxes that can be
    // edited.
    e->setFocusPolicy(Qt::NoFocus);
    StatementEditor::paintBase(e, MainLink::readOnlyColour());
    e->setFixedHeight(22);
    // A width of zero leaves the box free to follow the layout.
    if (width > 0) e->setFixedWidth(width);
    if (number) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

CaptionPanel *kyuyoCaption(const QString &text, int width = 90)
{
    auto *c = new CaptionPanel(text);
    c->setFixedSize(width, 22);
    return c;
}

}

QString TF_kyuyo_sub::deleteLineText() { return u"選択している行を削除します。よろしいですか？"_s; }
QString TF_kyuyo_sub::deleteAdvanceText() { return u"選択している前払金を今回の清算から除外します。よろしいですか？"_s; }

// Opens no data itself: the caller has to have the statement open in CDS_KYUYO, be it new or
// existing. The mode is set before the modal run, replacing the caption given by the constructor.
// The data sets are closed with the window, as the constructor's declaration asks, so the caller
// cannot go on reading them afterwards.
void TF_kyuyo_sub::editOpenStatement(bool isNew, QWidget *parent)
{
    TF_kyuyo_sub d(parent ? parent : MainLink::window());
    d.SetMode(isNew ? Mode::New : Mode::Edit);
    Msg::Exec(&d);
}

TF_kyuyo_sub::TF_kyuyo_sub(QWidget *parent)
    : StatementEditor({.master = &DM_db_kyuyo->CDS_KYUYO,
                  .details = {&DM_db_kyuyo->CDS_KYUYO_KARIBARAI, &DM_db_kyuyo->CDS_KYUYO_KOJO,
                              &DM_db_kyuyo->CDS_TSUKI_TEATE, &DM_db_kyuyo->CDS_TEATE_MEISAI,
                              &DM_db_kyuyo->CDS_K_TEATE_HI, &DM_db_kyuyo->CDS_KYUYO_MEISAI},
                  .save =
                      [this] {
                          // The window is disabled during the save so that no input can change the
                          // data being written. The guard enables it again on every way out,
                          // including an exception.
                          Hourglass wait;
                          setEnabled(false);
                          const auto enable = qScopeGuard([this] { setEnabled(true); });
                          return DM_db_kyuyo->KYUYO_COMMIT();
                      },
                  .failureText = EditDialog::conflictText(),
                  .ownLayout = true,
                  .closeDataSetsOnClose = true},
                      u"F_kyuyo_sub"_s, parent)
{
    // The first window open takes the global pointer, and a further one leaves it alone. The
    // destructor therefore clears it only when it points to this window.
    if (!F_kyuyo_sub) F_kyuyo_sub = this;
    setWindowTitle(u"給与"_s);
    setMinimumSize(1024, 739);
    // The window's own caption until its opener sets the mode.
    setModeCaption(Mode::Edit, u"編集"_s, QColor(0xFF, 0x00, 0x00));

    // The actions come first because the toolbar adds them and buildHeader() passes A_HAKKO_DATE
    // to the pay-day box.
    buildActions();
    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_INSERT, A_APPEND, A_DELETE}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction *a : {A_SYUKEI, A_JISSEKI_GENBA}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_SYAIN_INFO);
    ToolBar1->addAction(A_GENBA_INFO);
    // The toolbar creates the button when the action is added, so it can be fetched only after
    // that.
    TB_GENBA_INFO = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(A_GENBA_INFO));
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_PRINT);
    // With an instant popup, a click on the button opens the menu without triggering the action.
    // The F9 key does trigger it, and buildActions() handles that case.
    if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(A_PRINT)))
        b->setPopupMode(QToolButton::InstantPopup);

    QWidget *header = buildHeader();
    buildGrids();

    layOutFrame(ToolBar1, header, PageControl1, QSize(1024, 739));
    // Never narrower than the header's row of long captions ("１ヶ月の所定労働時間数").
    setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));

    // The word for a site comes from the database module and replaces the fixed caption given in
    // buildActions().
    const QString site = DM_db_m->siteWord();
    A_GENBA_INFO->setText(site + u"(&G)"_s);
    A_GENBA_INFO->setToolTip(site + u"の登録画面を表示します"_s);
}

TF_kyuyo_sub::~TF_kyuyo_sub()
{
    if (F_kyuyo_sub == this) F_kyuyo_sub = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void TF_kyuyo_sub::buildActions()
{
    A_INSERT = captionedAction("A_INSERT", u"行挿入 ［F1］"_s, Qt::Key_F1, u"選択している行の直前に行を挿入します。"_s);
    A_APPEND = captionedAction("A_APPEND", u"行追加 ［F2］"_s, Qt::Key_F2, u"行を追加します。"_s);
    A_DELETE = captionedAction("A_DELETE", u"行削除 ［F3］"_s, Qt::Key_F3, u"選択している行を削除します。"_s);
    GridPress::keepsCell(A_DELETE);
    A_SYUKEI = captionedAction("A_SYUKEI", u"集計 ［F5］"_s, Qt::Key_F5, u"実績データを集計します。"_s);
    A_JISSEKI_GENBA = captionedAction("A_JISSEKI_GENBA", u"実績 ［F6］"_s, Qt::Key_F6, u"実績データを表示します。"_s);
    A_PRINT = captionedAction("A_PRINT", u"印刷 ［F9］"_s, Qt::Key_F9, u"印刷します。"_s);
    // Has no key of its own; Enter in the first grid triggers it through eventFilter().
    A_LOAD = captionedAction("A_LOAD", u"編集"_s, {}, u"明細の編集を行います。"_s);
    A_SYAIN_INFO = captionedAction("A_SYAIN_INFO", u"隊員(&T)"_s, {}, u"隊員の登録画面を表示します。"_s);
    A_GENBA_INFO = captionedAction("A_GENBA_INFO", u"業務(&G)"_s, {}, u"業務の登録画面を表示します"_s);
    A_P_KYUYO_MEISAI = captionedAction("A_P_KYUYO_MEISAI", u"勤務実績明細書"_s);
    A_P_TEATE_MEISAI = captionedAction("A_P_TEATE_MEISAI", u"手当明細書"_s);
    // The actions without a caption are not added to the toolbar or the print menu. They exist to
    // be triggered from controls, as A_HAKKO_DATE is from the pay-day box.
    A_INSERT_KYUYO_MEISAI = captionedAction("A_INSERT_KYUYO_MEISAI", {});
    A_HAKKO_DATE = captionedAction("A_HAKKO_DATE", {});
    A_TEATE_MEISAI_LIST = captionedAction("A_TEATE_MEISAI_LIST", {});
    A_TSUKI_TEATE_LIST = captionedAction("A_TSUKI_TEATE_LIST", {});
    A_KOJO_LIST = captionedAction("A_KOJO_LIST", {});
    A_COMMIT->setText(u"登録"_s);
    A_CANCEL->setText(u"中止"_s);
    auto *printMenu = new QMenu(this);
    printMenu->setObjectName(QStringLiteral("PM_PRINT"));
    printMenu->addAction(A_P_KYUYO_MEISAI);
    printMenu->addAction(A_P_TEATE_MEISAI);
    A_PRINT->setMenu(printMenu);

    // Pairs each action with its slot, so a new action needs a line here or it does nothing.
    // A_PRINT is left out because it opens a menu instead of running a command.
    const std::pair<QAction *, void (TF_kyuyo_sub::*)()> handlers[] = {
        {A_INSERT, &TF_kyuyo_sub::A_INSERTExecute},
        {A_INSERT_KYUYO_MEISAI, &TF_kyuyo_sub::A_INSERT_KYUYO_MEISAIExecute},
        {A_APPEND, &TF_kyuyo_sub::A_APPENDExecute},
        {A_DELETE, &TF_kyuyo_sub::A_DELETEExecute},
        {A_SYUKEI, &TF_kyuyo_sub::A_SYUKEIExecute},
        {A_JISSEKI_GENBA, &TF_kyuyo_sub::A_JISSEKI_GENBAExecute},
        {A_LOAD, &TF_kyuyo_sub::A_LOADExecute},
        {A_SYAIN_INFO, &TF_kyuyo_sub::A_SYAIN_INFOExecute},
        {A_GENBA_INFO, &TF_kyuyo_sub::A_GENBA_INFOExecute},
        {A_HAKKO_DATE, &TF_kyuyo_sub::A_HAKKO_DATEExecute},
        {A_TEATE_MEISAI_LIST, &TF_kyuyo_sub::A_TEATE_MEISAI_LISTExecute},
        {A_TSUKI_TEATE_LIST, &TF_kyuyo_sub::A_TSUKI_TEATE_LISTExecute},
        {A_KOJO_LIST, &TF_kyuyo_sub::A_KOJO_LISTExecute},
        {A_P_KYUYO_MEISAI, &TF_kyuyo_sub::A_P_KYUYO_MEISAIExecute},
        {A_P_TEATE_MEISAI, &TF_kyuyo_sub::A_P_TEATE_MEISAIExecute},
    };
    for (const auto &[a, h] : handlers) connect(a, &QAction::triggered, this, h);
    // Reached by F9: opens the print menu at the button's lower left corner. For a button 24
    // pixels high, that is the point (0, 24) inside it, turned into screen coordinates.
    connect(A_PRINT, &QAction::triggered, this, [this, printMenu] {
        if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(A_PRINT)))
            printMenu->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
}

QWidget *TF_kyuyo_sub::buildHeader()
{
    ds::ClientDataSet &r = kyuyoModule().CDS_KYUYO;
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("P_HEADER"));
    auto *g = new QGridLayout(header);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    auto row = [](const QList<QWidget *> &ws) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        for (QWidget *x : ws) h->addWidget(x);
        // The stretch takes up the spare width, so the boxes stay together on the left.
        h->addStretch(1);
        return w;
    };
    auto note = [](const QString &t) { return new QLabel(t); };

    DBE_KYUYO_Y = kyuyoShown(r, "KYUYO_Y", 50, true);
    DBE_KYUYO_M = kyuyoShown(r, "KYUYO_M", 30, true);
    DBE_S_DATE = kyuyoShown(r, "S_DATE", 90, false);
    DBE_E_DATE = kyuyoShown(r, "E_DATE", 90, false);
    DBE_SYAIN_NAME = kyuyoShown(r, "SYAIN_NAME", 200, false);
    DBE_SYOZOKU_NAME = kyuyoShown(r, "SYOZOKU_NAME", 200, false);
    DBE_SYOTEI_JIKAN_HI = kyuyoShown(r, "SYOTEI_JIKAN_HI", 70, true);
    DBE_SYOTEI_JIKAN_TSUKI = kyuyoShown(r, "SYOTEI_JIKAN_TSUKI", 70, true);
    DBE_KIHON_HOU = kyuyoShown(r, "KIHON_HOU", 70, false);
    DBE_SHIKYU_KUBUN = kyuyoShown(r, "SHIKYU_KUBUN", 70, false);

    DBE_KYUYO_NO = edit(u"KYUYO_NO"_s, ImeMode::Close, u"給与Noを入力します。"_s);
    DBE_KYUYO_NO->setFixedSize(140, 22);
    DBE_HAKKO_DATE = buttonEdit(u"HAKKO_DATE"_s, A_HAKKO_DATE, u"支給日を入力します。　[F4]キーでカレンダーを表示します。"_s);
    DBE_HAKKO_DATE->setFixedSize(120, 22);
    // Not bound to a field: FormShow() sets it from SUMI_FLG and beforeStore() writes it back. A
    // tick is therefore not in the data set until the statement is stored.
    CB_SUMI_FLG = new QCheckBox(u"発行済み(&Y)"_s);
    CB_SUMI_FLG->setObjectName(QStringLiteral("CB_SUMI_FLG"));

    g->addWidget(kyuyoCaption(u"給与月"_s), 0, 0);
    g->addWidget(row({DBE_KYUYO_Y, note(u"年"_s), DBE_KYUYO_M, note(u"月分"_s), kyuyoCaption(u"期間"_s, 60), DBE_S_DATE,
                      note(u"～"_s), DBE_E_DATE}),
                 0, 1);
    g->addWidget(kyuyoCaption(u"隊員"_s), 1, 0);
    g->addWidget(row({DBE_SYAIN_NAME, kyuyoCaption(u"所属"_s, 60), DBE_SYOZOKU_NAME}), 1, 1);
    g->addWidget(kyuyoCaption(u"基本計算方法"_s), 2, 0);
    g->addWidget(row({DBE_KIHON_HOU, kyuyoCaption(u"支給区分"_s, 70), DBE_SHIKYU_KUBUN,
                      kyuyoCaption(u"１日の所定労働時間数"_s, 170), DBE_SYOTEI_JIKAN_HI,
                      kyuyoCaption(u"１ヶ月の所定労働時間数"_s, 180), DBE_SYOTEI_JIKAN_TSUKI}),
                 2, 1);
    g->addWidget(kyuyoCaption(u"給与No"_s), 0, 2);
    // The lock label sits beside the number and is made visible by lock().
    g->addWidget(row({DBE_KYUYO_NO, L_LOCK}), 0, 3);
    g->addWidget(kyuyoCaption(u"支給日"_s), 1, 2);
    g->addWidget(DBE_HAKKO_DATE, 1, 3);
    g->addWidget(CB_SUMI_FLG, 2, 3);
    // Spare width goes to the long rows on the left, while the number and pay-day column keeps at
    // least 240 pixels.
    g->setColumnStretch(1, 1);
    g->setColumnMinimumWidth(3, 240);
    return header;
}

QWidget *TF_kyuyo_sub::buildSummary()
{
    // The boxes are bound to the header's fields, so the summary shows what CALC_KYUYO_TOTAL()
    // leaves there and adds nothing up itself.
    ds::ClientDataSet &r = kyuyoModule().CDS_KYUYO;
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("P_TOTAL"));
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    using Item = std::pair<const char *, const char *>;
    // A column of captions and values; a caption starting with "【" is a group title.
    auto column = [&r](const QList<Item> &items, const QStringList &marks = {}) {
        auto *w = new QWidget;
        auto *g = new QGridLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        int n = 0;
        for (const auto &[field, caption] : items) {
            // The captions are narrow literals read as UTF-8, so the source has to be compiled
            // with that character set.
            const QString text = QString::fromUtf8(caption);
            // It is the null field that makes a title row, not the text. The third block passes an
            // empty caption this way, so that its first value lines up with those of the other
            // two.
            if (!field) {
                auto *title = new QLabel(text);
                QFont f = title->font();
                f.setBold(true);
                title->setFont(f);
                g->addWidget(title, n++, 0, 1, 3);
                continue;
            }
            g->addWidget(kyuyoCaption(text, 110), n, 0);
            g->addWidget(kyuyoShown(r, field, 100, true), n, 1);
            // Past the end of the list, value() returns an empty string, so the blocks without
            // marks can leave the list out. The title counts as row 0.
            const QString mark = marks.value(n);
            if (!mark.isEmpty()) g->addWidget(new QLabel(mark), n, 2);
            ++n;
        }
        // The empty row after the last one takes the spare height and keeps shorter blocks at the
        // top.
        g->setRowStretch(n, 1);
        return w;
    };
    h->addWidget(column({{nullptr, "【勤怠】"},
                         {"SYUKKIN_DAY", "出勤日数"},
                         {"KYUSYUTSU_DAY", "休日出勤日数"},
                         {"YUKYU_DAY", "有休日数"},
                         {"KEKKIN_DAY", "欠勤日数"},
                         {"JITSUDO_JIKAN", "実働時間"},
                         {"KIHON_JIKAN", "時間内"},
                         {"HAYADE_JIKAN", "早出時間"},
                         {"ZANGYO_JIKAN", "残業時間"},
                         {"SHINYA_JIKAN", "深夜時間"},
                         {"KYUJITSU_JIKAN", "休日勤務時間"},
                         {"CHIKOKU_JIKAN", "遅刻時間"},
                         {"SOTAI_JIKAN", "早退時間"}}));
    h->addWidget(column({{nullptr, "【支給】"},
                         {"KIHON_KIN", "基本給"},
                         {"KIHON_KIN_TSUKI", "（月給）"},
                         {"KIHON_KIN_HI", "（日給）"},
                         {"KIHON_KIN_JIKAN", "（時給）"},
                         {"HAYADE_KIN", "早出手当"},
                         {"ZANGYO_KIN", "残業手当"},
                         {"SHINYA_KIN", "深夜手当"},
                         {"KYUJITSU_KIN", "休日勤務手当"},
                         {"CHIKOKU_KIN", "遅刻減額"},
                         {"SOTAI_KIN", "早退減額"},
                         {"KEKKIN_KIN", "欠勤減額"}}));
    // An index here is a row of the block below, with the title at 0. KAZEI_KEI is therefore 3,
    // SHIKYU_KEI 5 and KARI_KEI 7; the eight entries end there, and the appended one becomes 8 for
    // SASHIHIKI_KEI. Read by the marks, 200,000 taxable and 10,000 untaxed give 210,000, and
    // taking off 30,000 and 20,000 leaves 160,000. Adding or moving a row in the block means
    // moving the marks too.
    QStringList marks(8);
    marks[3] = u"①"_s;
    marks[4] = u"②"_s;
    marks[5] = u"③ = ①＋②"_s;
    marks[6] = u"④"_s;
    marks[7] = u"⑤"_s;
    marks.append(u"⑥ = ③－④－⑤"_s);
    h->addWidget(column({{nullptr, ""},
                         {"HI_TEATE_TOTAL", "日別手当"},
                         {"TSUKI_TEATE_TOTAL", "月別手当"},
                         {"KAZEI_KEI", "課税合計"},
                         {"HIKAZEI_KEI", "非課税合計"},
                         {"SHIKYU_KEI", "総支給額"},
                         {"KOJO_KEI", "控除"},
                         {"KARI_KEI", "前払金"},
                         {"SASHIHIKI_KEI", "差引支給額"}},
                        marks));
    h->addStretch(1);
    return panel;
}

// ---------------------------------------------------------------------------
// Showing and the lock

void TF_kyuyo_sub::FormShow()
{
    SetCloseChkFlg(true);
    SetCommitFlg(false);
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    {
        // Loading the stored state must not emit the check box's signals as if the user had ticked
        // it.
        const QSignalBlocker b(CB_SUMI_FLG);
        CB_SUMI_FLG->setChecked(statementValue("SUMI_FLG").toString() == kKyuyoIssued);
    }
    // Both flags are needed: a locked statement stays editable while the company's pay data lock
    // is off.
    if (companyText("K_SUMI_FLG") == kKyuyoLockOn && statementValue("LOCK_FLG").toString() == kKyuyoLockOn)
        lock();
    // The page rules come after the lock, because applyPageRules() leaves the editing commands
    // alone once m_locked is set. In the other order it could recalculate the totals of a locked
    // statement before the lock took hold.
    m_page = PageControl1->currentIndex();
    applyPageRules(m_page);
    ds::ClientDataSet &k = kyuyoModule().CDS_KYUYO;
    attempt([&] {
        // A header still being edited at this point is posted, so the user starts from a posted
        // record. A failure is handled by attempt() and does not leave this method.
        if (k.isEditing()) k.post();
    }, this);
}

bool TF_kyuyo_sub::locked() const { return m_locked; }

// Makes the window read-only for its lifetime, as nothing here reverses it. Printing, the results
// and the information dialogs stay available, since none of their actions is disabled.
void TF_kyuyo_sub::lock()
{
    m_locked = true;
    L_LOCK->show();
    // The pay-day box has a type of its own, and the list needs one common pointer type, hence the
    // cast.
    for (DBEdit *e : {DBE_KYUYO_NO, static_cast<DBEdit *>(DBE_HAKKO_DATE), DBE_BIKOU2}) e->setReadOnly(true);
    DBM_BIKOU->setReadOnly(true);
    for (StatementGrid *g : {RxDBGrid2, RxDBGrid3, RxDBGrid4}) g->setLocked(true);
    // A disabled action ignores trigger() as well, so disabling A_LOAD also stops Enter in the
    // first grid from opening the line editor.
    for (QAction *a : {A_INSERT, A_APPEND, A_DELETE, A_LOAD, A_SYUKEI}) a->setEnabled(false);
    CB_SUMI_FLG->setEnabled(false);
}

// Gives an empty value when there is no record or no such field, so callers can convert it without
// a test. Without a record, FormShow() thus finds the statement neither issued nor locked.
QVariant TF_kyuyo_sub::statementValue(const char *field) const
{
    const ds::ClientDataSet &s = kyuyoModule().CDS_KYUYO;
    if (!hasRecord(s)) return QVariant();
    const ds::Field *f = s.findField(QString::fromLatin1(field));
    return f ? f->value() : QVariant();
}

// ---------------------------------------------------------------------------
// Prints

void TF_kyuyo_sub::A_P_KYUYO_MEISAIExecute()
{
    printStatement(u"勤務実績明細書"_s, &TF_ap_kyuyo::A_KYUYO_MEISAIExecute);
}

void TF_kyuyo_sub::A_P_TEATE_MEISAIExecute() { printStatement(u"手当明細書"_s, &TF_ap_kyuyo::A_TEATE_MEISAIExecute); }

// Prints from the open data sets and saves nothing, so the paper can show changes that are not
// stored yet. Pending cells are posted by validate() first, then the totals are recalculated in
// the prepare step. The member pointer selects which report is run.
void TF_kyuyo_sub::printStatement(const QString &title, void (TF_ap_kyuyo::*action)())
{
    if (!validate()) return;
    TDM_db_kyuyo &dm = kyuyoModule();
    TF_ap_kyuyo::Run({.printName = title,
                      .action = action,
                      .frozen = {&dm.CDS_KYUYO_MEISAI, &dm.CDS_TEATE_MEISAI, &dm.CDS_K_TEATE_HI},
                      .prepare = [&dm](TF_ap_kyuyo &) { dm.CALC_KYUYO_TOTAL(); }});
}

// ---------------------------------------------------------------------------
// Save

bool TF_kyuyo_sub::validate()
{
    // Without a header record there is nothing to print or save.
    if (!hasRecord(kyuyoModule().CDS_KYUYO)) return false;
    // A value still being typed in a cell is not yet in the data set. Posting it here keeps it
    // from being missed by the totals, and a refused post stops the caller.
    if (!attempt([&] {
        for (StatementGrid *g : {RxDBGrid5, RxDBGrid4, RxDBGrid3, RxDBGrid2}) g->postPending();
    }, this)) return false;
    return true;
}

// Recalculates the totals, then looks for an amount outside its range. Without one the save goes
// on; otherwise the user is taken to the line in question. The inner block ends before any focus
// is moved, which enables the window again and restores the cursor.
bool TF_kyuyo_sub::prepareSave()
{
    TDM_db_kyuyo &k = kyuyoModule();
    amounts::Refusal refusal;
    {
        Hourglass wait;
        setEnabled(false);
        const auto enable = qScopeGuard([this] { setEnabled(true); });
        k.CALC_KYUYO_TOTAL();
        refusal = k.amountPastRange();
    }
    if (refusal.isEmpty()) return true;
    // A refused line is shown on its page (the window enabled again: a
    // disabled grid takes no focus), then made current.
    const ds::ClientDataSet *d = refusal.row.dataSet;
    // Maps the refused data set to the page showing it, with the summary for one that matches no
    // line data set. A refusal in CDS_KYUYO_KOJO gives page 3, and of that page's two grids the
    // one attached to the data set takes the focus. A new line data set needs an entry here and in
    // gridsOfPage().
    const int page = d == &k.CDS_KYUYO_MEISAI                                                    ? 1
                     : d == &k.CDS_TEATE_MEISAI || d == &k.CDS_TSUKI_TEATE || d == &k.CDS_K_TEATE_HI ? 2
                     : d == &k.CDS_KYUYO_KOJO || d == &k.CDS_KYUYO_KARIBARAI                       ? 3
                                                                                                   : 0;
    PageControl1->setCurrentIndex(page);
    for (StatementGrid *g : gridsOfPage(page))
        if (g->DataSet() == d) g->setFocus();
    return k.AMOUNTS_IN_RANGE();
}

void TF_kyuyo_sub::beforeStore()
{
    ds::ClientDataSet &s = kyuyoModule().CDS_KYUYO;
    // Only a record at rest is put into edit state; one already being edited or inserted is used
    // as it is.
    if (s.state() == ds::DataSetState::Browse) s.edit();
    // An unticked box is stored as null, not as an empty text.
    s.fieldByName(u"SUMI_FLG"_s).setValue(CB_SUMI_FLG->isChecked() ? QVariant(kKyuyoIssued) : QVariant());
}

// ---------------------------------------------------------------------------
// Tabs

QList<StatementGrid *> TF_kyuyo_sub::gridsOfPage(int index) const
{
    // Page 0 is the summary and has no grids. Any other index outside 1 to 3 gives an empty list
    // too, so callers can loop over the result without a special case.
    switch (index) {
    case 1: return {RxDBGrid1};
    case 2: return {RxDBGrid2, RxDBGrid3};
    case 3: return {RxDBGrid4, RxDBGrid5};
    default: return {};
    }
}

void TF_kyuyo_sub::PageControl1Change(int index)
{
    // Leaving a page keeps its grids' layouts (failures ignored).
    for (StatementGrid *g : gridsOfPage(m_page))
        if (!g->LayoutFile().isEmpty()) g->SaveToFile(g->LayoutFile());
    // The loop above needs the page being left and the rest the new one, so m_page changes exactly
    // here.
    m_page = index;
    // Page changes made before the window is shown stop here; FormShow() applies the rules for the
    // first page itself.
    if (!shown()) return;
    // Open cell editors are posted before the page rules run, because turning to the summary
    // recalculates the totals from the lines. The grids of all three line pages are checked, not
    // just those of the page left.
    attempt([&] {
        for (StatementGrid *g : gridsOfPage(1) + gridsOfPage(2) + gridsOfPage(3))
            if (g->editorOpen()) g->postPending();
    }, this);
    applyPageRules(index);
    // A page shown without a layout file fits its name column to the free width.
    const std::pair<StatementGrid *, const char *> fits[] = {{RxDBGrid1, "GENBA_NAME"}, {RxDBGrid2, "GENBA_NAME"},
                                                             {RxDBGrid3, "TEATE_NAME"}, {RxDBGrid4, "KOJO_NAME"},
                                                             {RxDBGrid5, "BIKOU"}};
    // An existing layout file wins, so widths set by the user are kept. On a first visit to page 1
    // without a file, GENBA_NAME is fitted; leaving the page then saves the layout, and later
    // visits keep it.
    for (const auto &[g, field] : fits)
        if (gridsOfPage(index).contains(g) && (g->LayoutFile().isEmpty() || !QFileInfo::exists(g->LayoutFile())))
            MainHelpers::GRID_COLWIDTH_CONTROL(g, QString::fromLatin1(field));
}

void TF_kyuyo_sub::applyPageRules(int index)
{
    const bool lines = index == 1;
    // Set ahead of the lock test because it opens the site's dialog and does not edit the
    // statement, so it follows the page in a locked window too.
    A_GENBA_INFO->setEnabled(lines);
    if (m_locked) return;
    // Lines are inserted, added and opened by these commands on page 1 alone, while deleting works
    // on each page with grids.
    for (QAction *a : {A_INSERT, A_APPEND, A_LOAD}) a->setEnabled(lines);
    A_DELETE->setEnabled(index != 0);
    if (index != 0) return;
    // The summary shows the totals of the lines as they stand.
    Hourglass wait;
    // The window is disabled before the events are processed, so the new page can be painted but
    // waiting clicks and keys cannot change lines during the calculation.
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    QApplication::processEvents();
    attempt([&] {
        if (hasRecord(kyuyoModule().CDS_KYUYO)) kyuyoModule().CALC_KYUYO_TOTAL();
    }, this);
}

// Enter on a day line opens the day-line editor.
bool TF_kyuyo_sub::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == RxDBGrid1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            A_LOAD->trigger();
            // The key is consumed here, so the grid does not act on it as well, even when A_LOAD
            // is disabled.
            return true;
        }
    }
    return StatementEditor::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------
// The calendar and the information dialogs

void TF_kyuyo_sub::A_HAKKO_DATEExecute()
{
    // The lock makes the pay-day box read-only but leaves this action enabled, so the calendar has
    // to be stopped here.
    if (m_locked) return;
    pickDate(DBE_HAKKO_DATE, u"支給日"_s);
}

void TF_kyuyo_sub::A_SYAIN_INFOExecute()
{
    if (!MainLink::mayOpen(QStringLiteral("A_M_SYAIN")) || !hasRecord(kyuyoModule().CDS_KYUYO)) return;
    const QString id = statementValue("SYAIN_ID").toString();
    // A statement without a guard key has no record to open.
    if (id.isEmpty()) return;
    Hourglass wait;
    TF_syain_sub d(this);
    d.SetSyainId(id);
    d.SetSyainCd(statementValue("SYAIN_CD").toString());
    d.SetMode(Mode::Edit);
    // The wait cursor covers the building and loading of the dialog; this one gives the user a
    // normal cursor while it is open.
    NormalCursorWhileModal plain;
    Msg::Exec(&d);
}

void TF_kyuyo_sub::A_GENBA_INFOExecute()
{
    // Works on the current day line, not on the header. A line without a site key opens nothing.
    const ds::ClientDataSet &m = kyuyoModule().CDS_KYUYO_MEISAI;
    if (!MainLink::mayOpen(QStringLiteral("A_M_GENBA")) || !m.isActive() || m.isEmpty()) return;
    const QString id = m.fieldByName(u"GENBA_ID"_s).asString();
    if (id.isEmpty()) return;
    Hourglass wait;
    TF_genba_sub d(this);
    d.SetGenbaId(id);
    d.SetGenbaCd(m.fieldByName(u"GENBA_CD"_s).asString());
    d.SetMode(Mode::Edit);
    NormalCursorWhileModal plain;
    Msg::Exec(&d);
}

void TF_kyuyo_sub::A_JISSEKI_GENBAExecute()
{
    if (!MainLink::mayOpen(QStringLiteral("A_JISSEKI_SYAIN")) || !hasRecord(kyuyoModule().CDS_KYUYO)) return;
    // The statement is not aggregated again: that is "集計 ［F5］".
    results::openGuardResults({.syainId = statementValue("SYAIN_ID").toString(),
                               .start = statementValue("S_DATE").toDateTime().date(),
                               .end = statementValue("E_DATE").toDateTime().date()});
}

#include "moc_TF_kyuyo_sub.cpp"
