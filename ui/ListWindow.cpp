/*
 * Drives a list window from its declaration. The constructor turns the declaration into the
 * actions, menu and status panels of the base window and sets up one grid, or two that scroll as
 * one. A_ALLExecute reads the list through Load and Search through the function it is given; both
 * then call Record_Count and RecordCountCheck, which bring the count, the scroll bar and the
 * enabled commands in line with the rows. Editing goes through OpenEditor and deleting through
 * DeleteRow, and the list is read again after a committed change. All of them work on the one
 * dataset of the declaration, which is closed with the window.
 */
#include "ListWindow.h"
#include "MainHelpers.h"

#include "ListPrint.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "platform/FontMap.h"
#include "platform/WinColor.h"
#include "ui/Attempt.h"
#include "ui/CaptionPanel.h"
#include "ui/EditDialog.h"
#include "ui/FieldBehaviour.h"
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
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include "ui/ActionButton.h"
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ListWindow::ListWindow(ListWindowDeclaration decl, QWidget *parent) : GridWindow(parent), m_decl(std::move(decl))
{
    // Load appends this text directly to select, so select has to end where a column list can
    // follow: "... ORDER BY " with the key field X_ID gives "... ORDER BY X_ID ".
    if (m_decl.orderByKey.isEmpty()) m_decl.orderByKey = m_decl.keyField + QLatin1Char(' ');
    if (m_decl.orderByCode.isEmpty()) m_decl.orderByCode = m_decl.codeField + QLatin1Char(' ');
    const QString &word = m_decl.word;

    GridWindowDeclaration d;
    d.formName = m_decl.formName;
    d.word = word;
    d.menuName = u"M_LIST"_s;
    d.clientSize = m_decl.clientSize;
    // Each entry carries the address of the member that is to hold the action, so these pointers
    // are usable only after build.
    d.actions = {
        {&A_INSERT, u"A_INSERT"_s, u"新規"_s, word + u"を新規登録します。"_s, Qt::Key_F1, [this] { insertCommand(); }},
        {&A_LOAD, u"A_LOAD"_s, u"編集"_s, u"選択している"_s + word + u"を編集します。"_s, Qt::Key_F2,
         [this] { loadCommand(); }},
        {&A_DELETE, u"A_DELETE"_s, u"削除"_s, u"選択している"_s + word + u"を削除します。"_s, Qt::Key_F3,
         [this] { deleteCommand(); }},
        {&A_ALL, u"A_ALL"_s, u"全件表示"_s, {}, {}, [this] { A_ALLExecute(); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { A_EXCELExecute(); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, {}, {}, [this] { A_CSV_OUTExecute(); }},
        {&A_CD_FORMAT, u"A_CD_FORMAT"_s, u"コードNoの桁数変更"_s, {}, {}, [this] { A_CD_FORMATExecute(); }},
    };
    d.menu = {u"A_INSERT"_s, u"A_LOAD"_s, u"A_DELETE"_s, u"-"_s, u"A_CSV_OUT"_s, u"A_EXCEL"_s, u"-"_s,
              u"A_CD_FORMAT"_s, u"-"_s, u"A_CLOSE"_s};
    d.statusPanels = {{nullptr, {}, 100, {}},
                      {&SB_COUNT, u"SB_COUNT"_s, 100, {}},
                      {nullptr, {}, 0, m_decl.statusHint.isEmpty() ? u"行ダブルクリックで編集"_s : m_decl.statusHint}};
    // Read at the first activation, then by the declared rule.
    d.reloadAtFirst = true;
    // A function instead of a fixed flag, so the setting is looked up each time the question is
    // asked.
    d.reloadWhen = [this] {
        return m_decl.reload == ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh
            && MainLink::settings().RefreshAutomatically();
    };
    d.maximiseWithChildCount = false;
    d.followSubWindowState = true;
    // Everything below uses the actions, the tool bar and the status panels, so it has to follow
    // build.
    build(std::move(d), nullptr);
    M_LIST = WindowMenu;
    M_LIST->setToolTipsVisible(true);
    SB_SHITA = StatusBar;
    SB_COUNT->setAlignment(Qt::AlignCenter);
    // No rows have been read yet; RecordCountCheck enables these three once the number of rows is
    // known.
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE}) a->setEnabled(false);
    A_CD_FORMAT->setVisible(!m_decl.codeTable.isEmpty());

    // Tool bar.
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QStyle *st = style();
    addToolButton(A_INSERT, u"新規 ［F1］"_s, st->standardIcon(QStyle::SP_FileIcon));
    addToolButton(A_LOAD, u"編集 ［F2］"_s, st->standardIcon(QStyle::SP_FileDialogDetailedView));
    addToolButton(A_DELETE, u"削除 ［F3］"_s, st->standardIcon(QStyle::SP_TrashIcon));
    ToolBar1->addSeparator();
    addToolButton(A_EXCEL, u"Excel [F8]"_s, st->standardIcon(QStyle::SP_DialogSaveButton));
    m_closeSeparator = ToolBar1->addSeparator();
    addToolButton(A_CLOSE, u"閉じる ［F12］"_s, st->standardIcon(QStyle::SP_DialogCloseButton));
    ToolBar1->addSeparator();

    // Grid (two side by side when declared).
    const bool two = !m_decl.scrollingColumns.isEmpty();
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    // Two grids keep separate layouts under the form name with 1 and 2 appended; a single grid
    // uses the plain form name.
    setUpGrid(RxDBGrid1, GridDelegate, m_decl.columns, m_decl.formName + (two ? QStringLiteral("1") : QString()));
    if (two) {
        RxDBGrid2 = new TMultiTitleRxDBGrid;
        RxDBGrid2->setObjectName(QStringLiteral("RxDBGrid2"));
        setUpGrid(RxDBGrid2, GridDelegate2, m_decl.scrollingColumns, m_decl.formName + QStringLiteral("2"));
        // Has to come after setUpGrid, which selects whole rows. The row still shows as selected,
        // since the delegate colours it by the current index and not by the selection.
        RxDBGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
        // One frame across both: no right edge on the fixed grid, no left edge on the other.
        GridDelegate->rightEdge = false;
        GridDelegate2->leftEdge = false;
    }
    setFocusProxy(RxDBGrid1);
    setBody(two ? twoGridPanel() : static_cast<QWidget *>(RxDBGrid1));
}

// Applies the same setup to either grid. The delegate parameter is a reference to GridDelegate or
// GridDelegate2 and is filled in here, so the caller may touch that member only afterwards.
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
    // With ActionsContextMenu these actions are the grid's context menu; dropCommand takes them
    // out again.
    grid->addActions({A_INSERT, A_LOAD, A_DELETE});
    grid->SetColumns(columns);
    grid->SetDataSet(m_decl.list);
    MainLink::gridSetup(grid, layoutName);
    if (m_decl.cellColors) {
        // The declaration knows fields, not columns, so the column is translated to its field name
        // first; a column without a field keeps the colours it has.
        grid->OnDrawColumnCell = [this, grid](const QModelIndex &index, bool selected, GridCellColors &colors) {
            ds::Field *f = grid->FieldOf(index.column());
            if (f) m_decl.cellColors(list(), index.row(), f->name(), selected, colors);
        };
    }
    // Alternate rows, the selected (current) row, the member's colours; the
    // frame of the selected row while a grid has the window's focus.
    delegate = new FramedGridDelegate(grid);
    // Later steps override earlier ones: rows 1, 3, 5 (counted from 0) get the alternate colour,
    // the current row replaces it, and the declaration's colours have the last word.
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
    // QWidget::focusWidget() is the child of this window that last took the focus, so a move to
    // the tool bar, for instance, can remove the frame while the row colours stay.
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
    // The command is called directly and not through the action, so its enabled state has to be
    // asked here.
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
    // The two connections do not chase each other endlessly, because QScrollBar emits valueChanged
    // only when the value really changes.
    connect(v2, &QScrollBar::valueChanged, v1, &QScrollBar::setValue);
    connect(v1, &QScrollBar::valueChanged, v2, &QScrollBar::setValue);
    // A new row count or height changes the range, and with it possibly the value a bar can hold,
    // so the fixed grid takes over the position once more.
    connect(v2, &QScrollBar::rangeChanged, v1, [v1, v2] { v1->setValue(v2->value()); });
    // The horizontal bar comes and goes with this range, and the height of the fixed grid depends
    // on it; a resized fixed column moves the border between the grids.
    connect(RxDBGrid2->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { layOutGrids(); });
    connect(RxDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layOutGrids(); });
    m_gridPanel->installEventFilter(this);
    return m_gridPanel;
}

// Gives the fixed grid exactly the width of its visible columns and the other grid the rest. With
// a frame of 1 and columns of 60 and 120, fixed is 182; in a panel of 800 x 400 with a scroll bar
// 17 high, the left grid becomes 182 x 383 and the right one starts at 182 and is 618 x 400.
void ListWindow::layOutGrids()
{
    if (!m_gridPanel || !RxDBGrid2) return;
    int fixed = 2 * RxDBGrid1->frameWidth();
    for (int c = 0; c < RxDBGrid1->model()->columnCount(); ++c)
        if (!RxDBGrid1->isColumnHidden(c)) fixed += RxDBGrid1->columnWidth(c);
    const QSize size = m_gridPanel->size();
    QScrollBar *h = RxDBGrid2->horizontalScrollBar();
    // A maximum above 0 means that the columns do not fit and the bar takes up room.
    const int margin = h->maximum() > 0 ? h->sizeHint().height() : 0;
    // The lower bound of 0 covers a panel that is smaller than the bar or the fixed columns.
    RxDBGrid1->setGeometry(0, 0, fixed, std::max(0, size.height() - margin));
    RxDBGrid2->setGeometry(fixed, 0, std::max(0, size.width() - fixed), size.height());
}

// A window can be destroyed without a close event, so the steps of closeEvent are repeated here.
ListWindow::~ListWindow()
{
    mdiFront().detach();
    if (m_decl.list) m_decl.list->close();
}

QAction *ListWindow::addListAction(const QString &caption, const QString &hint, const QKeySequence &key)
{
    return addGridAction(QString(), caption, hint, key);
}

void ListWindow::dropCommand(QAction *action)
{
    // Remembered because RecordCountCheck runs after each read and would otherwise enable the
    // command again.
    m_dropped.insert(action);
    action->setShortcut(QKeySequence());
    action->setEnabled(false);
    action->setVisible(false);
    // The tool bar has its own entry for the action, which is hidden separately.
    if (QAction *place = toolPlaceOf(action)) place->setVisible(false);
    for (QWidget *w : {static_cast<QWidget *>(RxDBGrid1), static_cast<QWidget *>(RxDBGrid2)})
        if (w) w->removeAction(action);
    M_LIST->removeAction(action);
}

void ListWindow::addAboveGrid(QWidget *strip)
{
    addAboveBody(strip);
}

// ------------------------------------------------------------ activation

void ListWindow::FormShow()
{
    // Column widths are fitted only while no layout file exists, so a saved layout is not
    // overwritten.
    if (!m_decl.fitField.isEmpty()
        && (RxDBGrid1->LayoutFile().isEmpty() || !QFileInfo::exists(RxDBGrid1->LayoutFile())))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, m_decl.fitField);
}

void ListWindow::refresh()
{
    // Blocks input while the list is being read; the scope guard enables the window again even
    // when the read throws.
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    A_ALLExecute();
}

// ------------------------------------------------------------ list

void ListWindow::Load()
{
    // The order is chosen at each read, so a changed sort setting applies from the next Load.
    // A_ALLExecute closes the list before calling this.
    const bool byKey = MainLink::settings().SortByKey();
    list().setCommandText(m_decl.select + (byKey ? m_decl.orderByKey : m_decl.orderByCode));
    list().open();
}

void ListWindow::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    l.close();
    // Without this, the index left by a title click would still decide the order instead of the
    // statement's ORDER BY.
    if (!m_decl.titleSortKept) l.setIndexFieldNames(QString());
    Load();
    // Ends on the last row. An error in Load is not caught here and passes to the caller before
    // the count is updated.
    l.last();
    Record_Count();
    RecordCountCheck();
}

// Runs load as a trial: statement, parameters, index and row are noted first, and if closing,
// loading or positioning throws, they are put back and the list is read again. Returns false in
// that case, even when the old list could be restored.
bool ListWindow::Search(const std::function<void()> &load)
{
    ds::ClientDataSet &l = list();
    // The list as it is, read again when the search is refused.
    const bool wasOpen = l.isActive();
    const QString statement = l.commandText(), index = l.indexFieldNames(), descending = l.indexDescFields();
    QList<ds::Param> params;
    for (const QString &name : l.paramNames()) params << ds::Param{name, l.paramByName(name).value};
    // A key exists only for an open list with a current row; otherwise the record number alone has
    // to do.
    const ds::Field *keyField = wasOpen && !l.isEmpty() ? l.findField(m_decl.keyField) : nullptr;
    const QVariant key = keyField ? keyField->value() : QVariant();
    const int row = l.recNo();
    bool refused = false;
    QString error;
    {
        // This scope ends before the error box, so the box appears with the normal cursor and the
        // list already unfrozen.
        Hourglass wait;
        const ds::ControlsFrozen frozen(l);
        try {
            l.close();
            load();
            if (m_decl.firstRowAfterSearch) l.first();
            else l.last();
        } catch (...) {
            // Kept apart from the text: an abort leaves error empty, so no box appears, but the
            // search still counts as refused.
            refused = true;
            error = caughtErrorText();
            l.close();
            l.setCommandText(statement);
            // The parameters follow the statement they belong to, and both have to be in place
            // before the list is opened.
            for (const ds::Param &p : std::as_const(params)) l.setParam(p.name, p.value);
            l.setIndexFieldNames(index, descending);
            if (wasOpen) {
                try {
                    l.open();
                    // The key is tried first and the old position is the fallback: if key 42 is
                    // gone and the row was 7, the list goes to record 7.
                    if (key.isNull() || !l.locate(m_decl.keyField, key)) l.moveTo(row);
                } catch (...) {
                    l.close();   // not even the old statement: the list stays closed
                }
            }
        }
    }
    if (!error.isEmpty()) Msg::Error(error, this);
    // Runs after success and failure alike; a list that stayed closed counts as 0 rows.
    Record_Count();
    RecordCountCheck();
    return !refused;
}

// Up to one row needs no vertical bar. With two grids only the scrolling one ever shows it, since
// the fixed grid follows its position.
void ListWindow::Record_Count()
{
    const int n = list().isActive() ? list().recordCount() : 0;
    (RxDBGrid2 ? RxDBGrid2 : RxDBGrid1)
        ->setVerticalScrollBarPolicy(n > 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    SB_COUNT->setText(QString::number(n) + QStringLiteral(" 件"));
}

// Inserting needs no row, editing needs one, and deleting also needs minRowsToDelete: with a
// minimum of 2 and a single row, editing is enabled and deleting is not. A dropped command stays
// disabled whatever the count.
void ListWindow::RecordCountCheck()
{
    const int n = list().isActive() ? list().recordCount() : 0;
    A_INSERT->setEnabled(!m_dropped.contains(A_INSERT));
    A_LOAD->setEnabled(n > 0 && !m_dropped.contains(A_LOAD));
    A_DELETE->setEnabled(n > 0 && n >= m_decl.minRowsToDelete && !m_dropped.contains(A_DELETE));
}

// Reads the lookup and then the list again; a lookup that is still closed is opened instead. An
// empty locateKey skips the search for the row.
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
    // False stands for three outcomes: no dialog declared, none created, or one closed without a
    // commit. Callers therefore reread only on true.
    if (!m_decl.editDialog) return false;
    std::unique_ptr<EditDialog> dlg(m_decl.editDialog(window()));
    if (!dlg) return false;
    dlg->SetId(key);
    dlg->SetCd(code);
    dlg->SetMode(key.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
    Msg::Exec(dlg.get());
    if (!dlg->CommitFlg()) return false;
    if (savedKey) {
        // Read while the dialog still exists, because its dataset holds the key of the saved
        // record. For a new record the fallback is empty, and refreshAfterChange then locates
        // nothing.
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
    // Paints at once, so the area the dialog covered is redrawn before the reread keeps the
    // program busy.
    repaint();
    if (committed) refreshAfterChange(saved);
    // The first record of an empty list is what makes editing and deleting available.
    Record_Count();
    RecordCountCheck();
}

void ListWindow::A_LOADExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    // Key and code are taken before the dialog opens; the key also serves to find the row again if
    // the editor reports none.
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

// Deletes through the separate one-row dataset, so the list itself is untouched until the caller
// rereads it. The statement of oneRow has to have a parameter named like the key field.
bool ListWindow::DeleteRow(const QString &key)
{
    if (!m_decl.oneRow || !DM_db_m) return false;
    ds::ClientDataSet &one = *m_decl.oneRow;
    try {
        one.close();
        one.setParam(m_decl.keyField, key);
        one.open();
        // The row is no longer there, for instance because another user deleted it; this counts as
        // a failed deletion.
        if (one.isEmpty()) {
            one.close();
            return false;
        }
        one.deleteRecord();
    } catch (...) {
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
    // A deleteCheck that says no ends the command without a message from here.
    if (m_decl.deleteCheck && !m_decl.deleteCheck(key)) return;
    // Without a question of its own the text is made from code and name: code 0012 and name ABC
    // give "0012 ABC を削除してよろしいですか？". An empty code also drops the space.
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
    // Shown after the hourglass has ended. DeleteRow reports only success or failure, so the text
    // comes from deleteErrorText.
    if (!ok) Msg::Error(deleteErrorText(), this);
    Record_Count();
    RecordCountCheck();
}

void ListWindow::A_EXCELExecute()
{
    // Both grids show parts of the same rows, so they are exported together; the text export below
    // does the same.
    if (RxDBGrid2) MainLink::excelExportFix(RxDBGrid1, RxDBGrid2);
    else MainLink::excelExport(RxDBGrid1);
}

void ListWindow::PrintList(const std::function<void()> &print)
{
    // The tool bar takes the focus, and the key field is what brings the list back to its row
    // after the print.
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
    // Only a real change of the codes makes the list and the lookup out of date; a closed list is
    // left closed, while a closed lookup is opened.
    if (!changed) return;
    if (list().isActive()) list().refresh();
    if (m_decl.lookup) {
        if (m_decl.lookup->isActive()) m_decl.lookup->refresh();
        else m_decl.lookup->open();
    }
}

void ListWindow::TitleBtnClick(const QString &fieldName)
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || fieldName.isEmpty()) return;
    // The first click sorts descending; each later one reverses the last.
    bool descending;
    // m_sortKind names the direction of the next click, not the present one: after the first click
    // it is 昇順 while the list is descending, and the second click sorts ascending. The state is
    // shared by all columns, so a click on another title reverses it too.
    if (m_sortKind == QStringLiteral("昇順")) {
        m_sortKind = QStringLiteral("降順");
        descending = false;
    } else {
        m_sortKind = QStringLiteral("昇順");
        descending = true;
    }
    QString by = fieldName;
    // A displayed column can be sorted by a different field; a title without an entry sorts by
    // itself.
    for (const auto &[shown, sorted] : m_decl.titleSort)
        if (shown == fieldName) by = sorted;
    const ds::ControlsFrozen frozen(l);
    // Goes through the first grid even for a click in the second, as both show the same dataset.
    RxDBGrid1->SortBy(by, m_decl.keyField, descending);
    l.first();
}

// ------------------------------------------------------------ keys, closing

bool ListWindow::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_gridPanel && e->type() == QEvent::Resize) layOutGrids();
    if ((o == RxDBGrid1 || (RxDBGrid2 && o == RxDBGrid2)) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter edits the row like a double click. It is consumed even when editing is
            // disabled, so the grid never acts on it.
            if (A_LOAD->isEnabled()) A_LOADExecute();
            return true;
        }
        // Ctrl+Delete is withheld from the grid; a plain Delete passes through.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
    }
    return QWidget::eventFilter(o, e);
}

void ListWindow::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // If the close was refused, the window stays in use and its list has to remain open.
    if (!e->isAccepted()) return;
    mdiFront().detach();
    if (m_decl.list) m_decl.list->close();
}

#include "moc_ListWindow.cpp"
