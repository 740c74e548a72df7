#include "ListWindow.h"
#include "MainHelpers.h"

#include "ListPrint.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "platform/FontMap.h"
#include "platform/WinColor.h"
#include "ui/CaptionPanel.h"
#include "ui/EditDialog.h"
#include "ui/FieldBehaviour.h"
#include "ui/FocusReturn.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QFileInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include "ui/ActionButton.h"
#include <QToolButton>
#include <QVBoxLayout>

namespace {

}

ListWindow::ListWindow(ListWindowDeclaration decl, QWidget *parent) : QWidget(parent), m_decl(std::move(decl))
{
    if (m_decl.orderByKey.isEmpty()) m_decl.orderByKey = m_decl.keyField + QLatin1Char(' ');
    if (m_decl.orderByCode.isEmpty()) m_decl.orderByCode = m_decl.codeField + QLatin1Char(' ');
    const QString &word = m_decl.word;
    setObjectName(m_decl.formName);
    setWindowTitle(word);
    setFont(FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    resize(m_decl.clientSize);

    // Actions.
    A_INSERT = addListAction(QStringLiteral("新規"), word + QStringLiteral("を新規登録します。"), Qt::Key_F1);
    A_LOAD = addListAction(QStringLiteral("編集"), QStringLiteral("選択している") + word + QStringLiteral("を編集します。"),
                           Qt::Key_F2);
    A_DELETE = addListAction(QStringLiteral("削除"), QStringLiteral("選択している") + word + QStringLiteral("を削除します。"),
                             Qt::Key_F3);
    A_ALL = addListAction(QStringLiteral("全件表示"), QString());
    A_EXCEL = addListAction(QStringLiteral("Excel出力"), QStringLiteral("表示している一覧をExcelに書き出します。"), Qt::Key_F8);
    A_CSV_OUT = addListAction(QStringLiteral("テキストファイル出力"), QString());
    A_CD_FORMAT = addListAction(QStringLiteral("コードNoの桁数変更"), QString());
    A_CLOSE = addListAction(QStringLiteral("閉じる"), QStringLiteral("この画面を閉じます。"), Qt::Key_F12);
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE}) a->setEnabled(false);
    A_CD_FORMAT->setVisible(!m_decl.codeTable.isEmpty());
    connect(A_INSERT, &QAction::triggered, this, &ListWindow::A_INSERTExecute);
    connect(A_LOAD, &QAction::triggered, this, &ListWindow::A_LOADExecute);
    connect(A_DELETE, &QAction::triggered, this, &ListWindow::A_DELETEExecute);
    connect(A_ALL, &QAction::triggered, this, &ListWindow::A_ALLExecute);
    connect(A_EXCEL, &QAction::triggered, this, &ListWindow::A_EXCELExecute);
    connect(A_CSV_OUT, &QAction::triggered, this, &ListWindow::A_CSV_OUTExecute);
    connect(A_CD_FORMAT, &QAction::triggered, this, &ListWindow::A_CD_FORMATExecute);
    connect(A_CLOSE, &QAction::triggered, this, &ListWindow::A_CLOSEExecute);

    // Header strip with the word in brackets.
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("P_HEADER"));
    header->setFixedHeight(29);
    L_TITLE = new QLabel(QStringLiteral("【") + word + QStringLiteral("】"));
    L_TITLE->setObjectName(QStringLiteral("L_TITLE"));
    // The grid windows' title look: the settings' title colours.
    CaptionPanel::styleWindowTitle(L_TITLE);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(4, 3, 4, 3);
    hl->addWidget(L_TITLE);
    hl->addStretch();

    // Tool bar.
    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QStyle *st = style();
    addToolButton(A_INSERT, QStringLiteral("新規 ［F1］"), st->standardIcon(QStyle::SP_FileIcon));
    addToolButton(A_LOAD, QStringLiteral("編集 ［F2］"), st->standardIcon(QStyle::SP_FileDialogDetailedView));
    addToolButton(A_DELETE, QStringLiteral("削除 ［F3］"), st->standardIcon(QStyle::SP_TrashIcon));
    ToolBar1->addSeparator();
    addToolButton(A_EXCEL, QStringLiteral("Excel [F8]"), st->standardIcon(QStyle::SP_DialogSaveButton));
    m_closeSeparator = ToolBar1->addSeparator();
    addToolButton(A_CLOSE, QStringLiteral("閉じる ［F12］"), st->standardIcon(QStyle::SP_DialogCloseButton));
    ToolBar1->addSeparator();

    // Menu (joins the main window's menu bar while active).
    M_LIST = new QMenu(word + QStringLiteral("(&A)"), this);
    M_LIST->setObjectName(QStringLiteral("M_LIST"));
    M_LIST->setToolTipsVisible(true);
    M_LIST->addActions({A_INSERT, A_LOAD, A_DELETE});
    M_LIST->addSeparator();
    M_LIST->addActions({A_CSV_OUT, A_EXCEL});
    M_LIST->addSeparator();
    M_LIST->addAction(A_CD_FORMAT);
    M_LIST->addSeparator();
    M_LIST->addAction(A_CLOSE);

    // Grid (two side by side when declared).
    const bool two = !m_decl.scrollingColumns.isEmpty();
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    setUpGrid(RxDBGrid1, GridDelegate, m_decl.columns, m_decl.formName + (two ? QStringLiteral("1") : QString()));
    if (two) {
        RxDBGrid2 = new TMultiTitleRxDBGrid;
        RxDBGrid2->setObjectName(QStringLiteral("RxDBGrid2"));
        setUpGrid(RxDBGrid2, GridDelegate2, m_decl.scrollingColumns, m_decl.formName + QStringLiteral("2"));
        RxDBGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
        // One frame across both: no right edge on the fixed grid, no left edge on the other.
        GridDelegate->rightEdge = false;
        GridDelegate2->leftEdge = false;
    }
    setFocusProxy(RxDBGrid1);

    // Status bar: empty, the count, the hint.
    SB_SHITA = new QStatusBar;
    SB_SHITA->setObjectName(QStringLiteral("SB_SHITA"));
    SB_SHITA->setSizeGripEnabled(false);
    auto *first = new QLabel;
    first->setFixedWidth(100);
    SB_COUNT = new QLabel;
    SB_COUNT->setObjectName(QStringLiteral("SB_COUNT"));
    SB_COUNT->setFixedWidth(100);
    SB_COUNT->setAlignment(Qt::AlignCenter);
    SB_SHITA->addWidget(first);
    SB_SHITA->addWidget(SB_COUNT);
    SB_SHITA->addWidget(
        new QLabel(m_decl.statusHint.isEmpty() ? QStringLiteral("行ダブルクリックで編集") : m_decl.statusHint), 1);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(header);
    m_layout->addWidget(ToolBar1);
    m_layout->addWidget(two ? twoGridPanel() : static_cast<QWidget *>(RxDBGrid1), 1);
    m_layout->addWidget(SB_SHITA);
}

void ListWindow::setUpGrid(TMultiTitleRxDBGrid *grid, FramedGridDelegate *&delegate,
                           const QList<GridColumn> &columns, const QString &layoutName)
{
    grid->setToolTip(QStringLiteral("ダブルクリックで選択している行を編集します。"));
    grid->setFont(FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), m_decl.gridFontSize));
    grid->SetTitleFont(FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    grid->SetTitleHeight(m_decl.titleHeight);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addActions({A_INSERT, A_LOAD, A_DELETE});
    grid->SetColumns(columns);
    grid->SetDataSet(m_decl.list);
    MainLink::gridSetup(grid, layoutName);
    if (m_decl.cellColors) {
        grid->OnDrawColumnCell = [this, grid](const QModelIndex &index, bool selected, GridCellColors &colors) {
            ds::Field *f = grid->FieldOf(index.column());
            if (f) m_decl.cellColors(list(), index.row(), f->name(), selected, colors);
        };
    }
    // Alternate rows, the selected (current) row, the member's colours; the
    // frame of the selected row while a grid has the window's focus.
    delegate = new FramedGridDelegate(grid);
    delegate->cellColors = [grid](const QModelIndex &index, bool, GridCellColors &colors) {
        const bool selected = grid->currentIndex().isValid() && grid->currentIndex().row() == index.row();
        if (index.row() % 2 == 1) colors.background = grid->GridColor();
        if (selected) {
            colors.background = grid->SelectGridColor();
            colors.text = grid->palette().color(QPalette::WindowText);
        }
        if (grid->OnDrawColumnCell) grid->OnDrawColumnCell(index, selected, colors);
    };
    delegate->borderColor = MainLink::settings().Color(&MainSettings::SelectGridBorderColor);
    delegate->framed = [this] {
        QWidget *f = focusWidget();
        return f && (f == RxDBGrid1 || (RxDBGrid2 && f == RxDBGrid2));
    };
    if (m_decl.drawCell) {
        delegate->drawCell = [this, grid](QPainter *p, const QRect &rect, const QModelIndex &index) {
            ds::Field *f = grid->FieldOf(index.column());
            return f && m_decl.drawCell(p, rect, list(), index.row(), f->name());
        };
    }
    grid->setItemDelegate(delegate);
    connect(grid, &TMultiTitleRxDBGrid::TitleBtnClick, this,
            [this](int, const QString &field) { TitleBtnClick(field); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (A_LOAD->isEnabled()) A_LOADExecute();
    });
    grid->installEventFilter(this);
}

// The fixed grid at the left, the scrolling one over the rest; their rows
// scroll together, and the fixed grid stops above the other's horizontal
// scroll bar so that the rows stay level.
QWidget *ListWindow::twoGridPanel()
{
    m_gridPanel = new QWidget;
    m_gridPanel->setObjectName(QStringLiteral("P_GRID"));
    RxDBGrid1->setParent(m_gridPanel);
    RxDBGrid2->setParent(m_gridPanel);
    RxDBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RxDBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar *v1 = RxDBGrid1->verticalScrollBar(), *v2 = RxDBGrid2->verticalScrollBar();
    connect(v2, &QScrollBar::valueChanged, v1, &QScrollBar::setValue);
    connect(v1, &QScrollBar::valueChanged, v2, &QScrollBar::setValue);
    connect(v2, &QScrollBar::rangeChanged, v1, [v1, v2] { v1->setValue(v2->value()); });
    connect(RxDBGrid2->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { layOutGrids(); });
    connect(RxDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layOutGrids(); });
    m_gridPanel->installEventFilter(this);
    return m_gridPanel;
}

void ListWindow::layOutGrids()
{
    if (!m_gridPanel || !RxDBGrid2) return;
    int fixed = 2 * RxDBGrid1->frameWidth();
    for (int c = 0; c < RxDBGrid1->model()->columnCount(); ++c)
        if (!RxDBGrid1->isColumnHidden(c)) fixed += RxDBGrid1->columnWidth(c);
    const QSize size = m_gridPanel->size();
    QScrollBar *h = RxDBGrid2->horizontalScrollBar();
    const int margin = h->maximum() > 0 ? h->sizeHint().height() : 0;
    RxDBGrid1->setGeometry(0, 0, fixed, std::max(0, size.height() - margin));
    RxDBGrid2->setGeometry(fixed, 0, std::max(0, size.width() - fixed), size.height());
}

ListWindow::~ListWindow()
{
    setMenuMerged(false);
    if (m_decl.list) m_decl.list->close();
}

QAction *ListWindow::addListAction(const QString &caption, const QString &hint, const QKeySequence &key)
{
    auto *a = new QAction(caption, this);
    a->setToolTip(hint.isEmpty() ? caption : hint);
    a->setStatusTip(hint);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    addAction(a);
    return a;
}

QToolButton *ListWindow::addToolButton(QAction *action, const QString &caption, const QIcon &icon, QAction *before)
{
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("TB_") + action->text());
    b->setText(caption);
    b->setIcon(icon);
    b->setToolTip(action->toolTip());
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fitToolButton(b);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(action->isEnabled());
    b->setVisible(action->isVisible());
    connect(b, &QToolButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, b, [b, action] {
        b->setEnabled(action->isEnabled());
        b->setToolTip(action->toolTip());
    });
    QAction *place = before ? m_toolButtons.value(before, before) : nullptr;
    m_toolButtons.insert(action, ToolBar1->insertWidget(place, b));
    return b;
}

QToolButton *ListWindow::toolButtonOf(QAction *action) const
{
    QAction *place = m_toolButtons.value(action);
    return place ? qobject_cast<QToolButton *>(ToolBar1->widgetForAction(place)) : nullptr;
}

void ListWindow::dropCommand(QAction *action)
{
    m_dropped.insert(action);
    action->setShortcut(QKeySequence());
    action->setEnabled(false);
    action->setVisible(false);
    if (QAction *place = m_toolButtons.value(action)) place->setVisible(false);
    for (QWidget *w : {static_cast<QWidget *>(RxDBGrid1), static_cast<QWidget *>(RxDBGrid2)})
        if (w) w->removeAction(action);
    M_LIST->removeAction(action);
}

void ListWindow::addAboveGrid(QWidget *strip)
{
    // Header, tool bar, then the strips, then the grid.
    m_layout->insertWidget(m_layout->count() - 2, strip);
}

// ------------------------------------------------------------ activation

void ListWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Shown once: a child that the MDI area hides and shows again while
    // switching maximised windows is not shown anew.
    if (!e->spontaneous() && !m_shown) {
        m_shown = true;
        m_reloadFlg = true;
        attachToSubWindow();
        FocusReturn::install(this, RxDBGrid1);
        if (!m_decl.fitField.isEmpty()
            && (RxDBGrid1->LayoutFile().isEmpty() || !QFileInfo::exists(RxDBGrid1->LayoutFile())))
            MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, m_decl.fitField);
        // The window may already be the active one (its first showing).
        QTimer::singleShot(0, this, [this] {
            if (m_sub ? (m_sub->mdiArea() && m_sub->mdiArea()->activeSubWindow() == m_sub) : isActiveWindow())
                activated();
        });
    }
}

void ListWindow::attachToSubWindow()
{
    QWidget *p = parentWidget();
    while (p && !qobject_cast<QMdiSubWindow *>(p)) p = p->parentWidget();
    auto *sub = qobject_cast<QMdiSubWindow *>(p);
    if (sub == m_sub) return;
    m_sub = sub;
    if (sub) {
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
            const bool was = before & Qt::WindowActive, is = now & Qt::WindowActive;
            if (!was && is) activated();
            else if (was && !is) setMenuMerged(false);
        });
    } else if (!m_ownMenuBar) {
        // A window of its own: the menu in its own bar.
        m_ownMenuBar = new QMenuBar;
        m_ownMenuBar->addMenu(M_LIST);
        m_layout->setMenuBar(m_ownMenuBar);
    }
}

void ListWindow::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !m_sub && isActiveWindow() && isVisible()) activated();
}

void ListWindow::activated()
{
    setMenuMerged(true);
    FormActivate();
}

void ListWindow::FormActivate()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    const bool reload = m_reloadFlg
        || (m_decl.reload == ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh 
            && MainLink::settings().RefreshAutomatically());
    m_reloadFlg = false;
    if (!reload) return;
    setEnabled(false);
    try {
        A_ALLExecute();
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
}

void ListWindow::setMenuMerged(bool on)
{
    if (!on) {
        if (m_mergedInto) m_mergedInto->removeAction(M_LIST->menuAction());
        m_mergedInto = nullptr;
        return;
    }
    if (!m_sub || m_mergedInto) return;
    auto *main = qobject_cast<QMainWindow *>(window());
    if (!main) return;
    QMenuBar *bar = main->menuBar();
    // After the main window's first menu, before its window menu.
    const QList<QAction *> menus = bar->actions();
    QAction *before = menus.size() > 1 ? menus.at(1) : nullptr;
    bar->insertAction(before, M_LIST->menuAction());
    m_mergedInto = bar;
}

// ------------------------------------------------------------ list

void ListWindow::Load()
{
    const bool byKey = MainLink::settings().SortByKey();
    list().setCommandText(m_decl.select + (byKey ? m_decl.orderByKey : m_decl.orderByCode));
    list().open();
}

void ListWindow::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    l.close();
    if (!m_decl.titleSortKept) l.setIndexFieldNames(QString());
    Load();
    l.last();
    Record_Count();
    RecordCountCheck();
}

bool ListWindow::Search(const std::function<void()> &load)
{
    ds::ClientDataSet &l = list();
    QString error;
    {
        Hourglass wait;
        l.disableControls();
        try {
            l.close();
            load();
            l.last();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
            l.close();
        }
        l.enableControls();
    }
    if (!error.isEmpty()) Msg::Error(error, this);
    Record_Count();
    RecordCountCheck();
    return error.isEmpty();
}

void ListWindow::Record_Count()
{
    const int n = list().isActive() ? list().recordCount() : 0;
    (RxDBGrid2 ? RxDBGrid2 : RxDBGrid1)
        ->setVerticalScrollBarPolicy(n > 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    SB_COUNT->setText(QString::number(n) + QStringLiteral(" 件"));
}

void ListWindow::RecordCountCheck()
{
    const int n = list().isActive() ? list().recordCount() : 0;
    A_INSERT->setEnabled(!m_dropped.contains(A_INSERT));
    A_LOAD->setEnabled(n > 0 && !m_dropped.contains(A_LOAD));
    A_DELETE->setEnabled(n > 0 && n >= m_decl.minRowsToDelete && !m_dropped.contains(A_DELETE));
}

void ListWindow::refreshAfterChange(const QString &locateKey)
{
    if (m_decl.lookup) {
        if (m_decl.lookup->isActive()) m_decl.lookup->refresh();
        else m_decl.lookup->open();
    }
    list().refresh();
    if (!locateKey.isEmpty()) list().locate(m_decl.keyField, locateKey);
}

// ------------------------------------------------------------ commands

bool ListWindow::OpenEditor(const QString &key, const QString &code, QString *savedKey)
{
    if (!m_decl.editDialog) return false;
    std::unique_ptr<EditDialog> dlg(m_decl.editDialog(window()));
    if (!dlg) return false;
    dlg->SetId(key);
    dlg->SetCd(code);
    dlg->SetMode(key.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
    Msg::Exec(dlg.get());
    if (!dlg->CommitFlg()) return false;
    if (savedKey) {
        ds::Field *f = dlg->dataSet().isActive() ? dlg->dataSet().findField(m_decl.keyField) : nullptr;
        *savedKey = f ? f->asString() : key;
    }
    return true;
}

void ListWindow::A_INSERTExecute()
{
    if (!list().isActive()) return;
    QString saved;
    bool committed;
    {
        Hourglass wait;
        committed = OpenEditor(QString(), QString(), &saved);
    }
    repaint();
    if (committed) refreshAfterChange(saved);
    Record_Count();
    RecordCountCheck();
}

void ListWindow::A_LOADExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    const QString key = l.fieldByName(m_decl.keyField).asString();
    const QString code = m_decl.codeField.isEmpty() ? QString() : l.fieldByName(m_decl.codeField).asString();
    QString saved;
    bool committed;
    {
        Hourglass wait;
        committed = OpenEditor(key, code, &saved);
    }
    repaint();
    if (committed) refreshAfterChange(saved.isEmpty() ? key : saved);
}

bool ListWindow::DeleteRow(const QString &key)
{
    if (!m_decl.oneRow || !DM_db_m) return false;
    ds::ClientDataSet &one = *m_decl.oneRow;
    try {
        one.close();
        one.setParam(m_decl.keyField, key);
        one.open();
        if (one.isEmpty()) {
            one.close();
            return false;
        }
        one.deleteRecord();
    } catch (const std::exception &) {
        one.close();
        return false;
    }
    const bool ok = DM_db_m->CDS_COMMIT(one);
    if (!ok) one.cancelUpdates();
    one.close();
    return ok;
}

void ListWindow::A_DELETEExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    const QString key = l.fieldByName(m_decl.keyField).asString();
    const QString code = m_decl.codeField.isEmpty() ? QString() : l.fieldByName(m_decl.codeField).asString();
    if (m_decl.deleteCheck && !m_decl.deleteCheck(key)) return;
    const QString question = m_decl.deleteQuestion
        ? m_decl.deleteQuestion(l)
        : (code.isEmpty() ? QString() : code + QLatin1Char(' ')) + l.fieldByName(m_decl.nameField).asString()
              + QStringLiteral(" を削除してよろしいですか？");
    if (!Msg::Question(question, this)) return;
    repaint();
    bool ok;
    {
        Hourglass wait;
        ok = DeleteRow(key);
        if (ok) {
            l.refresh();
            if (m_decl.lookup) {
                if (m_decl.lookup->isActive()) m_decl.lookup->refresh();
                else m_decl.lookup->open();
            }
        } else {
            l.cancelUpdates();
        }
    }
    if (!ok) Msg::Error(deleteErrorText(), this);
    Record_Count();
    RecordCountCheck();
}

void ListWindow::A_EXCELExecute()
{
    if (RxDBGrid2) MainLink::excelExportFix(RxDBGrid1, RxDBGrid2);
    else MainLink::excelExport(RxDBGrid1);
}

void ListWindow::PrintList(const std::function<void()> &print)
{
    RunListPrint(ToolBar1, list(), m_decl.keyField, print);
}

void ListWindow::A_CSV_OUTExecute()
{
    if (RxDBGrid2) MainLink::csvExportFix(windowTitle(), RxDBGrid1, RxDBGrid2);
    else MainLink::csvExport(windowTitle(), RxDBGrid1);
}

void ListWindow::A_CD_FORMATExecute()
{
    if (m_decl.codeTable.isEmpty() || !MainLink::window()) return;
    const bool changed = MainLink::codeWidthChange(m_decl.codeTable, m_decl.codeField, m_decl.keyField);
    repaint();
    if (!changed) return;
    if (list().isActive()) list().refresh();
    if (m_decl.lookup) {
        if (m_decl.lookup->isActive()) m_decl.lookup->refresh();
        else m_decl.lookup->open();
    }
}

void ListWindow::A_CLOSEExecute()
{
    if (m_sub) m_sub->close();
    else close();
}

void ListWindow::TitleBtnClick(const QString &fieldName)
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || fieldName.isEmpty()) return;
    // The first click sorts descending; each later one reverses the last.
    bool descending;
    if (m_sortKind == QStringLiteral("昇順")) {
        m_sortKind = QStringLiteral("降順");
        descending = false;
    } else {
        m_sortKind = QStringLiteral("昇順");
        descending = true;
    }
    QString by = fieldName;
    for (const auto &[shown, sorted] : m_decl.titleSort)
        if (shown == fieldName) by = sorted;
    l.disableControls();
    RxDBGrid1->SortBy(by, m_decl.keyField, descending);
    l.first();
    l.enableControls();
}

// ------------------------------------------------------------ keys, closing

bool ListWindow::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_gridPanel && e->type() == QEvent::Resize) layOutGrids();
    if ((o == RxDBGrid1 || (RxDBGrid2 && o == RxDBGrid2)) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (A_LOAD->isEnabled()) A_LOADExecute();
            return true;
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
    }
    return QWidget::eventFilter(o, e);
}

void ListWindow::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (!e->isAccepted()) return;
    setMenuMerged(false);
    if (m_decl.list) m_decl.list->close();
}

#include "moc_ListWindow.cpp"
