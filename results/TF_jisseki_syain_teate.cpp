/*
 * Edits the allowances of the current placement row in two grids, one on the per-day set and one
 * on the per-job set, both held by the shared data module. The window has no cursor of its own:
 * its buttons move the placement set that the entry window also uses, and it follows when that
 * cursor moves elsewhere. After a move the same three steps run in order: filter the allowance
 * sets to the row, fill the header labels, then set actions and edit triggers by position and pay
 * lock. Typed text goes from cell to row to data set, so pending cells are written before rows are
 * posted.
 */
#include "TF_jisseki_syain_teate.h"

#include <QScopeGuard>
#include "ui/GridPress.h"

#include "ui/WindowPlace.h"

#include "JissekiGrid.h"
#include "TDM_db_jisseki.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/DisplayFormat.h"
#include "platform/Registry.h"
#include "ui/Attempt.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Set by the public constructor and emptied by the destructor, so it is null whenever no such
// window exists.
QPointer<TF_jisseki_syain_teate> F_jisseki_syain_teate;

namespace {

const QString kFormName = QStringLiteral("F_jisseki_syain_teate");

ds::ClientDataSet &meisai() { return DM_db_jisseki->CDS_KANSEI_MEISAI; }

// Also true for a child of the grid such as an open cell editor, which holds the focus while the
// clerk types. No focus widget gives false.
bool within(const QWidget *grid, const QWidget *w) { return w && grid && (w == grid || grid->isAncestorOf(w)); }

// A closed set is passed over, and so is one in Browse, which has nothing to post.
void postIfEditing(ds::ClientDataSet &d)
{
    if (d.isActive() && d.state() != ds::DataSetState::Browse) d.post();
}

}

TF_jisseki_syain_teate::TF_jisseki_syain_teate(bool &direction, QWidget *parent)
    : TF_jisseki_syain_teate({.formName = kFormName, .whoCaption = "業務：", .whoField = "GENBA_NAME"}, direction, parent)
{
    // The first window keeps the pointer. A window built through the protected constructor with
    // its own declaration does not register here.
    if (!F_jisseki_syain_teate) F_jisseki_syain_teate = this;
}

// Builds the whole window from the declaration. The declaration is copied, but whoCaption and
// whoField stay raw pointers and whoField is read at every showRow, so they must point to text
// that outlives the window, as literals do.
TF_jisseki_syain_teate::TF_jisseki_syain_teate(const Declaration &declaration, bool &direction, QWidget *parent)
    : QDialog(parent), m_decl(declaration)
{
    setObjectName(m_decl.formName);
    // The caption of the entry window's action that shows it.
    setWindowTitle(u"手当"_s);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    auto action = [this](const QString &caption, QKeySequence key, const QString &hint) {
        auto *a = new QAction(caption, this);
        a->setShortcut(key);
        // The function keys work only while the focus is in this window or its children, and for
        // that each action must also be added to the window itself.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setToolTip(hint);
        addAction(a);
        return a;
    };
    A_DEL_LINE = action(u"行削除 ［F1］"_s, Qt::Key_F1, u"選択している行を削除します。"_s);
    GridPress::keepsCell(A_DEL_LINE);
    A_READ = action(u"読込 ［F2］"_s, Qt::Key_F2, u"設定してある手当を読み込みます。"_s);
    A_FIRST = action(u"先頭 ［F5］"_s, Qt::Key_F5, u"先頭の隊員へ移動します。"_s);
    A_PRI = action(u"前 ［F6］"_s, Qt::Key_F6, u"前の隊員へ移動します。"_s);
    A_NEXT = action(u"次 ［F7］"_s, Qt::Key_F7, u"次の隊員へ移動します。"_s);
    A_LAST = action(u"最後 ［F8］"_s, Qt::Key_F8, u"最後の隊員へ移動します。"_s);
    A_CLOSE = action(u"閉じる ［F12］"_s, Qt::Key_F12, u"この画面を閉じます。"_s);
    connect(A_DEL_LINE, &QAction::triggered, this, &TF_jisseki_syain_teate::A_DEL_LINEExecute);
    connect(A_READ, &QAction::triggered, this, &TF_jisseki_syain_teate::A_READExecute);
    connect(A_FIRST, &QAction::triggered, this, [this] { Step(0); });
    connect(A_PRI, &QAction::triggered, this, [this] { Step(-1); });
    connect(A_NEXT, &QAction::triggered, this, [this] { Step(1); });
    connect(A_LAST, &QAction::triggered, this, [this] { Step(2); });
    connect(A_CLOSE, &QAction::triggered, this, [this] {
        // Taking the focus off the grids ends an open cell edit before the close is handled.
        ToolBar1->setFocus();
        close();
    });
    ToolBar1 = new QToolBar;
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A press on its buttons leaves the focus in the grid the clerk chose
    // (the window's own moves put it on the bar).
    ToolBar1->setFocusPolicy(Qt::NoFocus);
    ToolBar1->addActions({A_DEL_LINE, A_READ});
    ToolBar1->addSeparator();
    ToolBar1->addActions({A_FIRST, A_PRI, A_NEXT, A_LAST});
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_CLOSE);

    L_MEISAI_DATE = new QLabel;
    L_WHO = new QLabel;
    L_BIKOU = new QLabel;
    auto *header = new QHBoxLayout;
    for (auto [caption, label] : {std::pair{"日付：", L_MEISAI_DATE}, std::pair{m_decl.whoCaption, L_WHO},
                                  std::pair{"備考：", L_BIKOU}}) {
        auto *c = new QLabel(QString::fromUtf8(caption));
        header->addWidget(c);
        header->addWidget(label);
        header->addSpacing(12);
        if (m_decl.boldBlueHeader)
            for (QLabel *l : {c, label}) {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
                QPalette p = l->palette();
                p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
                l->setPalette(p);
            }
    }
    header->addStretch(1);

    auto grid = [this, &direction](ds::ClientDataSet &d, const char *name, const char *title) {
        auto *g = new JissekiGrid(d, JissekiGrid::Kind::Allowances, direction);
        g->setObjectName(QString::fromLatin1(name));
        g->setToolTip(u"手当を入力します。"_s);
        g->SetTitleHeight(18);
        g->SetColumns({{.fieldName = u"TEATE_ID"_s, .title = u"コードNo"_s, .width = 87,
                        .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter, .imeMode = ImeMode::Close},
                       {.fieldName = u"TEATE_NAME"_s, .title = QString::fromUtf8(title), .width = 125, .titleAlignment = Qt::AlignCenter},
                       {.fieldName = u"KINGAKU"_s, .title = u"金額"_s, .width = 70, .titleAlignment = Qt::AlignCenter,
                        .imeMode = ImeMode::Close}});
        g->setReadOnlyColumns({u"TEATE_NAME"_s});
        g->setKeyColumns({u"TEATE_ID"_s});
        g->popupMenu = new QMenu(this);
        g->popupMenu->addAction(A_DEL_LINE);
        // The last character of the grid's name is added to the form name, giving keys such as
        // F_jisseki_syain_teate1 and F_jisseki_syain_teate2, so the two grids keep separate
        // settings.
        MainLink::gridSetup(g, m_decl.formName + QString::fromLatin1(name).right(1));
        // With no line or one line the bar is off; from two lines on it appears when needed. The
        // grid is the context object, so the connection ends with it.
        connect(&d, &ds::ClientDataSet::reset, g, [g, &d] {
            g->setVerticalScrollBarPolicy(d.isActive() && d.recordCount() >= 2 ? Qt::ScrollBarAsNeeded
                                                                               : Qt::ScrollBarAlwaysOff);
        });
        return g;
    };
    RxDBGrid1 = grid(DM_db_jisseki->CDS_KANSEI_TEATE_HI, "RxDBGrid1", "日別手当");
    RxDBGrid2 = grid(DM_db_jisseki->CDS_KANSEI_TEATE, "RxDBGrid2", "業務別手当");
    auto *grids = new QHBoxLayout;
    grids->addWidget(RxDBGrid1);
    grids->addWidget(RxDBGrid2);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->addWidget(ToolBar1);
    main->addLayout(header);
    main->addLayout(grids, 1);
    resize(600, 260);

    // Top, Left, Width, Height read together; a missing one ends the reading.
    Registry reg(MainLink::settingsKey(m_decl.formName));
    const auto top = reg.TryReadInteger(QStringLiteral("Top"));
    const auto left = top ? reg.TryReadInteger(QStringLiteral("Left")) : std::nullopt;
    const auto width = left ? reg.TryReadInteger(QStringLiteral("Width")) : std::nullopt;
    const auto height = width ? reg.TryReadInteger(QStringLiteral("Height")) : std::nullopt;
    // A stored position counts without a stored size: with Top and Left but no Height, the window
    // goes to its place and stays 600 by 260.
    if (width && height) resize(*width, *height);
    if (top && left) WindowPlace::placeAt(this, QPoint(*left, *top));
    else if (m_decl.firstPlace) move(*m_decl.firstPlace);

    // The entry window's cursor may move behind this window's back.
    connect(&meisai(), &ds::ClientDataSet::currentChanged, this, [this] {
        // A hidden window ignores the move, because showEvent brings it up to date when it is
        // shown.
        if (isVisible()) {
            A_FILTER_ONExecute();
            showRow();
            A_CONTExecute();
        }
    });
    FieldBehaviour::install(this, FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

// Position and size are written here, once, whereas the column layouts are saved at each accepted
// close.
TF_jisseki_syain_teate::~TF_jisseki_syain_teate()
{
    Registry reg(MainLink::settingsKey(m_decl.formName));
    WindowPlace::write(reg, this);
    // Another window of this class may be the registered one, and its pointer must survive.
    if (F_jisseki_syain_teate == this) F_jisseki_syain_teate = nullptr;
}

// Fills the three header labels from the current placement row. With a closed or empty set, or a
// field the set does not have, the label becomes empty instead of keeping the previous row's text.
void TF_jisseki_syain_teate::showRow()
{
    const ds::ClientDataSet &m = meisai();
    const bool row = m.isActive() && !m.isEmpty();
    const auto text = [&m, row](const char *name) {
        const ds::Field *f = row ? m.findField(QString::fromLatin1(name)) : nullptr;
        return f ? f->displayText() : QString();
    };
    const ds::Field *day = row ? m.findField(u"MEISAI_DATE"_s) : nullptr;
    L_MEISAI_DATE->setText(day && !day->isNull() ? ds::formatDateTime(QStringLiteral("yyyy/mm/dd(ddd)"),
                                                                       day->value().toDateTime())
                                                 : QString());
    L_WHO->setText(text(m_decl.whoField));
    L_BIKOU->setText(text("BIKOU"));
}

void TF_jisseki_syain_teate::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for instance after minimising, and needs no
    // new preparation.
    if (e->spontaneous()) return;
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2}) {
        g->company = jisseki::CompanyFlags::current();
        // Widths are fitted only until a layout file exists; after that the clerk's saved widths
        // stand.
        if (!QFileInfo::exists(g->LayoutFile())) MainHelpers::GRID_COLWIDTH_CONTROL(g, QStringLiteral("TEATE_NAME"));
    }
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    A_FILTER_ONExecute();
    showRow();
    A_CONTExecute();
}

// Handles three cases: activation, leaving for a modal window, and leaving for anything else. The
// modal case sets m_underModal, and the next activation clears it and skips the filter once, since
// showing the lines again would post the line the message was about. The actions are refreshed on
// every activation.
void TF_jisseki_syain_teate::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        // Back from a message or a list over it: the grids stay as they
        // were, with the cell editor the message was about.
        if (!std::exchange(m_underModal, false)) A_FILTER_ONExecute();
        A_CONTExecute();
    } else if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        m_underModal = true;
    } else if (m_decl.writesCellsWhenLeft) {
        // Leaving writes the open cells. The lists keep showing this row's
        // lines while the window is open: a line being entered is posted
        // by the clerk's next action, never by an activation.
        GridPress::leaveCells(this, true);
    }
    // The entry window paints its current row while this one is active.
    if (QWidget *p = parentWidget()) p->update();
    // Runs on activation and on leaving alike; update() only schedules the painting.
    for (QWidget *w : QApplication::topLevelWidgets()) w->update();
}

// Sets the actions and the grids' editing from the placement cursor. It must run after every
// change of row, because the lock belongs to the row and A_READExecute and A_DEL_LINEExecute rely
// on the enabled state set here.
void TF_jisseki_syain_teate::A_CONTExecute()
{
    const ds::ClientDataSet &m = meisai();
    const int n = m.isActive() ? m.recordCount() : 0, r = m.isActive() ? m.recNo() : 0;
    // r counts from 1. Of 3 rows, row 1 allows forward only, row 2 both ways and row 3 back only;
    // a single row or none allows neither.
    const bool back = n > 1 && r > 1, forward = n > 1 && r < n;
    A_FIRST->setEnabled(back);
    A_PRI->setEnabled(back);
    A_NEXT->setEnabled(forward);
    A_LAST->setEnabled(forward);
    // The test for n comes first, so no lock is asked for when there is no row; r - 1 turns the
    // record number into the position from 0.
    const bool locked = n > 0 && jisseki::payLocked(m, r - 1, jisseki::CompanyFlags::current());
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2}) {
        // Without triggers no cell editor opens by key or mouse, but the lines can still be
        // selected and read.
        g->setEditTriggers(locked ? QAbstractItemView::NoEditTriggers
                                  : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                        | QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
        g->setProperty("locked", locked);
    }
    A_DEL_LINE->setEnabled(!locked && n > 0);
    A_READ->setEnabled(!locked && n > 0);
}

// Posts the placement row, then the per-job line, then the per-day line. They share one attempt,
// so a refusal leaves the later ones unposted.
void TF_jisseki_syain_teate::A_POSTExecute()
{
    attempt([&] {
        postIfEditing(meisai());
        postIfEditing(DM_db_jisseki->CDS_KANSEI_TEATE);
        postIfEditing(DM_db_jisseki->CDS_KANSEI_TEATE_HI);
    }, this);
}

bool TF_jisseki_syain_teate::PostTyped()
{
    // A hidden window has nothing to store, and its caller may go on.
    if (!isVisible()) return true;
    return attempt([&] {
        // Cell texts must reach their rows first; posting the sets before that would leave the
        // typed text out. The placement row itself is not posted here, unlike in A_POSTExecute.
        for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2}) g->postPending();
        postIfEditing(DM_db_jisseki->CDS_KANSEI_TEATE);
        postIfEditing(DM_db_jisseki->CDS_KANSEI_TEATE_HI);
    }, this);
}

// Showing the row's lines posts a line being typed; a refused one is said
// and stays, with the lists as they were.
void TF_jisseki_syain_teate::A_FILTER_ONExecute()
{
    attempt([] { DM_db_jisseki->JISSEKI_SUB_TEATE_FILTER_ON(); }, this);
}

void TF_jisseki_syain_teate::A_FILTER_OFFExecute()
{
    // The filter stays on when something typed is refused, so the line in question remains in
    // view.
    if (!PostTyped()) return;
    DM_db_jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
}

void TF_jisseki_syain_teate::Step(int where)
{
    ds::ClientDataSet &m = meisai();
    if (!m.isActive() || m.isEmpty()) return;
    // The open cell edit ends with the focus.
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2}) g->postPending();
    ToolBar1->setFocus();
    A_POSTExecute();
    // Any value other than 0, -1 and 1 goes to the last row.
    if (where == 0) m.first();
    else if (where == -1) m.prior();
    else if (where == 1) m.next();
    else m.last();
    // The move itself already triggers this through currentChanged in a visible window; the calls
    // here also cover a cursor that stayed where it was.
    A_FILTER_ONExecute();
    showRow();
    A_CONTExecute();
}

// Reads the set-up allowances for the current placement row. The enabled test keeps a locked row
// or an empty list out, however the method is called.
void TF_jisseki_syain_teate::A_READExecute()
{
    if (!A_READ->isEnabled()) return;
    ToolBar1->setFocus();
    repaint();
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Cursor and window are given back however the method ends, including by an exception not
    // caught below.
    const auto done = qScopeGuard([this] {
        QGuiApplication::restoreOverrideCursor();
        setEnabled(true);
    });
    try {
        DM_db_jisseki->JISSEKI_SUB_TEATE_READ();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
    } catch (const ds::Abort &) {
        // A line being entered was refused (said by its check): the clerk puts it right first.
    }
}

void TF_jisseki_syain_teate::A_DEL_LINEExecute()
{
    if (!A_DEL_LINE->isEnabled()) return;
    // The grid that has the focus decides; neither: nothing.
    const bool perDay = within(RxDBGrid1, QApplication::focusWidget());
    // With the focus outside both grids it is unclear which line is meant, so nothing is asked or
    // deleted.
    if (!perDay && !within(RxDBGrid2, QApplication::focusWidget())) return;
    ds::ClientDataSet &d = perDay ? DM_db_jisseki->CDS_KANSEI_TEATE_HI : DM_db_jisseki->CDS_KANSEI_TEATE;
    // A line still being inserted counts as deletable even when the list has no stored record yet.
    if (!d.isActive() || (d.isEmpty() && d.state() != ds::DataSetState::Insert)) return;
    const QString question = QString::fromUtf8(perDay ? "日別手当：　" : "業務別手当：　") + d.fieldByName(u"TEATE_NAME"_s).asString()
                             + u"　を削除してよろしいですか？"_s;
    if (!Msg::Question(question, this)) return;
    attempt([&] {
        // A line not yet posted is simply dropped by cancel; deleteRecord is for one that is
        // already in the set.
        if (d.state() == ds::DataSetState::Insert) d.cancel();
        else d.deleteRecord();
    }, this);
}

// Writes the pending cells, posts the rows, saves the column layouts and hides the window. The
// object lives on with its grids and connections, and a later show goes through showEvent again.
void TF_jisseki_syain_teate::closeEvent(QCloseEvent *e)
{
    // A refused text keeps the window open with it.
    if (!attempt([&] { for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2}) g->postPending(); }, this)) {
        e->ignore();
        return;
    }
    A_POSTExecute();
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2}) g->SaveLayout();
    e->accept();
    hide();
}

#include "moc_TF_jisseki_syain_teate.cpp"
