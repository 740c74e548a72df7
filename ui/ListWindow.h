#pragma once
#include "ui/GridWindow.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class EditDialog;
class FramedGridDelegate;
class QPainter;
namespace ds { class ClientDataSet; }

// What a list window declares.
struct ListWindowDeclaration {
    QString formName;         // "F_syozoku": object name and grid layout file
    QString word;             // "隊員所属": caption, header "【…】", menu "…(&A)", hints
    QString statusHint;       // the status bar's third panel; empty: "行ダブルクリックで編集"
    QSize clientSize{936, 598};

    // The list: its dataset and the statement before the order
    // ("SELECT * FROM T_SYOZOKU ORDER BY "), followed by orderByKey when the
    // setting SortOrder is "登録順" and by orderByCode otherwise (both default
    // to the key and code field followed by a blank).
    ds::ClientDataSet *list = nullptr;
    QString select;
    QString orderByKey, orderByCode;
    QString keyField, codeField, nameField;
    QList<GridColumn> columns;
    // A second grid over the same list (RxDBGrid2), scrolling at the right of
    // the first, whose columns then stay fixed; empty: one grid.
    QList<GridColumn> scrollingColumns;
    int titleHeight = 18;
    int gridFontSize = 15;    // of the data cells (many narrow columns: smaller)

    // When the list is read: at the first activation after showing only
    // (code tables), or also at every later activation while the setting
    // AutoRefresh is "True".
    enum class Reload { FirstActivation, EveryActivationOnAutoRefresh };
    Reload reload = Reload::FirstActivation;

    // A_DELETE needs at least this many rows (2: the last row stays).
    int minRowsToDelete = 1;

    // New and edit: the edit dialog (SetId, SetCd, SetMode, CommitFlg; the
    // saved key read from its dataset's keyField).
    std::function<EditDialog *(QWidget *parent)> editDialog;
    // Delete: the reference check (true: may delete; it shows its refusal
    // itself) and the one-row dataset opened by keyField, whose delete is
    // applied with DM_db_m->CDS_COMMIT (the log row in the same transaction).
    std::function<bool(const QString &key)> deleteCheck;
    ds::ClientDataSet *oneRow = nullptr;
    // The delete question for the current row; empty: "<code> <name> を削除してよろしいですか？".
    std::function<QString(ds::ClientDataSet &list)> deleteQuestion;
    // A title click on the first field sorts by the second (a name by its reading).
    QList<QPair<QString, QString>> titleSort;
    // The last title sort (its column and direction) stays in force across
    // later searches and reloads; otherwise A_ALL removes it.
    bool titleSortKept = false;
    // A search ends on the first row (otherwise on the last).
    bool firstRowAfterSearch = false;
    // Fitted to the grid at the first showing when no layout file exists.
    QString fitField;
    // Refreshed after every change made from the window.
    ds::ClientDataSet *lookup = nullptr;
    // The code-width change's table; empty: no such command.
    QString codeTable;

    // Cell colours beyond the shared alternate rows and selection: the
    // record's row in the list (0-based), the field of the cell.
    std::function<void(ds::ClientDataSet &list, int row, const QString &field, bool selected,
                       GridCellColors &colors)> cellColors;
    // A cell drawn by the window itself over its background (true), instead
    // of the default text (false).
    std::function<bool(QPainter *p, const QRect &rect, ds::ClientDataSet &list, int row,
                       const QString &field)> drawCell;
};

// An MDI child listing every row of one table (TF_syozoku, TF_teate, ...),
// on the grid-window frame: header strip "【word】", tool bar, grid, status
// bar "N 件", and the menu "word(&A)" that joins the main window's menu bar
// while the window is in front. Its shortcuts act only while it is in
// front, so F1/F2/F3 reach the front child only.
//
// Behaviour:
// - showing sets ReloadFlg; the next activation loads the list (A_ALL) and
//   clears it (and, when declared, every activation reloads while
//   AutoRefresh is "True"). The window is disabled while it loads.
// - A_ALL: the statement with the order of SortOrder, the title sort
//   removed (kept when declared), the last row current, count and action
//   states updated.
// - action states: no rows: only A_INSERT; fewer than minRowsToDelete rows:
//   A_INSERT and A_LOAD; otherwise all three.
// - A_INSERT / A_LOAD (F1 / F2, double-click, Enter in the grid): the edit
//   dialog as "新規" / "修正"; when it saved, the lookup copy and the list
//   are refreshed and the saved row becomes current.
// - A_DELETE (F3): deleteCheck(key), then "<code> <name> を削除してよろしいですか？",
//   then the delete through the one-row dataset and CDS_COMMIT; a failure
//   shows "削除エラーが発生しました。" and keeps the row.
// - A_EXCEL (F8), A_CSV_OUT: the main window's exports of the grid.
// - A_CD_FORMAT: the code-width dialog; the list and the lookup copy are
//   refreshed when it changed the codes.
// - title click: the first click sorts descending (ties by key descending),
//   each later click reverses the previous direction; A_ALL removes the sort
//   unless titleSortKept.
// - cells: even records in GridColor, the selected row in SelectGridColor;
//   while the grid is the window's focused control, the selected row is
//   framed in the setting SelectGridBorderColor.
// - A_CLOSE (F12) closes; the list dataset is closed with the window.
//
// A member is a declaration:
//     TF_syozoku::TF_syozoku(QWidget *parent)
//         : CodeListWindow({"F_syozoku", "隊員所属", ...}, parent) {}
// Windows with more commands add actions to ToolBar1 / M_LIST and may
// override OpenEditor, DeleteRow or Load.
class ListWindow : public GridWindow {
    Q_OBJECT
public:
    explicit ListWindow(ListWindowDeclaration decl, QWidget *parent = nullptr);
    ~ListWindow() override;

    const ListWindowDeclaration &declaration() const { return m_decl; }
    ds::ClientDataSet &list() const { return *m_decl.list; }

    TMultiTitleRxDBGrid *RxDBGrid1;
    FramedGridDelegate *GridDelegate;   // cell colours and the selected row's frame
    // The scrolling grid beside RxDBGrid1 when declared (rows kept level, the
    // current row framed across both), else null.
    TMultiTitleRxDBGrid *RxDBGrid2 = nullptr;
    FramedGridDelegate *GridDelegate2 = nullptr;
    QStatusBar *SB_SHITA;          // the frame's status bar
    QLabel *SB_COUNT = nullptr;    // second panel: "N 件"
    QMenu *M_LIST;                 // the frame's window menu "word(&A)"
    QAction *A_INSERT, *A_LOAD, *A_DELETE, *A_ALL, *A_EXCEL, *A_CSV_OUT, *A_CD_FORMAT;

    bool ReloadFlg() const { return reloadPending(); }
    QString SortKind() const { return m_sortKind; }
    // The last title sort was descending (the next one is ascending).
    bool LastSortDescending() const { return m_sortKind == QStringLiteral("昇順"); }

    virtual void A_ALLExecute();
    void A_INSERTExecute();
    void A_LOADExecute();
    void A_DELETEExecute();
    void A_EXCELExecute();
    void A_CSV_OUTExecute();
    void A_CD_FORMATExecute();
    void TitleBtnClick(const QString &fieldName);
    // A print command over the list (see RunListPrint): the tool bar takes
    // the focus, the list is frozen on its current row while print runs.
    void PrintList(const std::function<void()> &print);
    // A search: with the wait cursor the list is closed, load() sets its
    // statement and opens it, and the last row becomes current (the first
    // with firstRowAfterSearch). A refused search (a text too long for its
    // column, a statement the database refuses) shows its error once (an abort nothing) and leaves the list
    // as it was: its statement read again, on its row. Then the count and
    // the action states. False when refused.
    bool Search(const std::function<void()> &load);
    // Row count in the status bar, scroll bar; then the action states.
    void Record_Count();
    virtual void RecordCountCheck();

    // The refusal of a failed delete.
    static QString deleteErrorText() { return QStringLiteral("削除エラーが発生しました。"); }

protected:
    // The edit dialog for a key and code ("" and "" for a new row): true when
    // it saved; savedKey receives the key of the saved row.
    virtual bool OpenEditor(const QString &key, const QString &code, QString *savedKey);
    // Deletes one row with its log row; false when it failed.
    virtual bool DeleteRow(const QString &key);
    // What F1, F2 and F3 run: the list's own commands, unless a window's
    // command differs (an invoice or a slip, the allowance rows).
    virtual void insertCommand() { A_INSERTExecute(); }
    virtual void loadCommand() { A_LOADExecute(); }
    virtual void deleteCommand() { A_DELETEExecute(); }
    // Runs the list statement (override for searches).
    virtual void Load();
    // The list read anew (A_ALL) with the window disabled: the frame's reload.
    void refresh() override;
    void FormShow() override;

    // An action of this window: shortcut scoped to it, hint as tool tip and status tip.
    QAction *addListAction(const QString &caption, const QString &hint, const QKeySequence &key = {});
    // The separator before "閉じる" (commands of a member go before it).
    QAction *closeSeparator() const { return m_closeSeparator; }
    // A command the window does not have: hidden everywhere, no shortcut, never enabled.
    void dropCommand(QAction *action);
    // A strip between the tool bar and the grid (kana-row tabs).
    void addAboveGrid(QWidget *strip);
    void refreshAfterChange(const QString &locateKey);

    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void setUpGrid(TMultiTitleRxDBGrid *grid, FramedGridDelegate *&delegate, const QList<GridColumn> &columns,
                   const QString &layoutName);
    QWidget *twoGridPanel();
    void layOutGrids();

    ListWindowDeclaration m_decl;
    QString m_sortKind;
    QAction *m_closeSeparator = nullptr;
    QWidget *m_gridPanel = nullptr;
    QSet<QAction *> m_dropped;
};
