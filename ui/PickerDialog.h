#pragma once
#include "ui/FocusWatch.h"
#include "platform/ImeMode.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QDialog>
#include <QSize>
#include <QVariantMap>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QToolBar;
class QVBoxLayout;
class EditDialog;
namespace ds { class ClientDataSet; }

// What a picker declares.
struct PickerDeclaration {
    QString formName;              // "F_syozoku_list": placement key and layout file
    QString caption;               // "隊員所属リスト"
    QSize clientSize;              // designed size
    QSize minimumSize;             // smallest window size
    ds::ClientDataSet *list = nullptr;   // DM_db_list->CDS_SYOZOKU_LIST; its query is replaced at each load
    QString table;                 // "T_SYOZOKU"; our own identifiers only
    QString keyField;              // "SYOZOKU_ID"
    QString codeField;             // "SYOZOKU_CD"; empty for a table of texts alone
    QString nameField;             // fitted to the grid when no layout file exists; SelectName
    // The search columns: caption and field ("コードNo" first). With one
    // column there is no CB_COL box, only the search field.
    QList<QPair<QString, QString>> searchColumns;
    // How the typed text narrows the list: the search column starts with it,
    // or holds it anywhere.
    enum class Match { Prefix, Anywhere };
    Match match = Match::Prefix;
    // Search columns matched anywhere whatever match says ("品名").
    QStringList containsFields;
    // The search column is remembered with the placement; the input method
    // of E_ID opens for the columns after the code (else it stays closed).
    bool rememberColumn = true;
    bool imeFollowsColumn = true;
    // Shown with an empty search text, the search box takes the focus (else the grid).
    bool focusSearchWhenEmpty = false;
    // Rows in key order whatever SortOrder says (otherwise by code, or by key
    // when SortOrder is "登録順").
    bool keyOrder = false;
    // The list loads when the picker shows (the caller loads nothing).
    bool loadOnShow = false;
    // A joined list: its own SELECT ... FROM ... WHERE <join>, to which the
    // conditions are added with AND; columnPrefix ("S.") qualifies the key,
    // code and search columns in the conditions and the order. Empty: every
    // column of the table.
    QString baseQuery;
    QString columnPrefix;
    // Columns ordered before the key (first) or the code (second), qualified
    // as in baseQuery: "Z.SYOZOKU_ID", "Z.SYOZOKU_CD". Empty: none.
    QPair<QString, QString> leadingOrder;
    // A search column written with its table ("C.CUST_NAME") is not prefixed.
    // Kana-row tabs (TC_KANA) over this reading column; empty: none.
    QString kanaField;
    // A title click on the first field sorts by the second (a name by its reading).
    QList<QPair<QString, QString>> titleSort;
    // The column fitted to the grid when no layout file exists (empty: nameField).
    QString fitField;
    QList<GridColumn> columns;
    QString hintNoun;              // "隊員所属": the words of the action hints
    QString rightAction;           // "A_M_SYOZOKU": may the user open the master's list window; empty: no right needed
    // When "編集" and "削除" are enabled (with the grid focused).
    enum class Actions { EditFromOneDeleteFromTwo, BothFromOne, EditOnly };
    Actions actions = Actions::BothFromOne;

    // Maintenance of the table.
    std::function<EditDialog *(QWidget *parent)> newEditor;   // the TF_<x>_sub
    ds::ClientDataSet *oneRow = nullptr;                      // DM_db_m->CDS_SYOZOKU (the delete goes through it)
    ds::ClientDataSet *lookupCopy = nullptr;                  // DM_db_lookup->CDS_T_SYOZOKU, refreshed after changes
    std::function<bool(const QString &key)> deleteCheck;      // DM_db_delete->CHK_SYOZOKU_DELETE; none: no check
    // The delete itself when it is more than the one row (DM_db_m->SYAIN_DELETE,
    // BASYO_DELETE with its log row); none: through oneRow.
    std::function<bool(const QString &key)> deleteRow;
    // The delete question for the current row; empty: "<code> <name> を削除してよろしいですか？".
    std::function<QString(ds::ClientDataSet &list)> deleteQuestion;
    // After an add the list is read again with its search text, on the new
    // row or else the row that was current; otherwise the search is cleared.
    bool addKeepsSearch = false;
};

// The pickers of the masters (TF_<x>_list): a small modal window listing a
// table's rows, narrowed by a prefix typed into E_ID on the column chosen in
// CB_COL, returning the chosen row's key. The user may add, edit and delete
// rows through the table's edit dialog when he may open the master's list
// window. Placement, size, search column and grid layout are remembered.
// The delete asks "<code> <name> を削除してよろしいですか？" ("<name> を削除…"
// for a table without codes).
//
// Calling protocol:
//     TF_syozoku_list p(MainLink::window());
//     p.SYOZOKU_LIST_OPEN(text);     // a non-empty text is a code prefix
//     p.E_ID->setText(code);         // optional; loads nothing by itself
//     Msg::Exec(&p);
//     if (p.OkFlg) key = p.SelectId;  // "" from an empty list clears the caller's value
// The list dataset's current row holds the chosen row's other columns.
// SelectName holds the chosen row's name (the result of the pickers of texts,
// which load themselves when shown: Msg::Exec(&p); if (p.OkFlg) text = p.SelectName).
//
// A member declares its table (PickerDeclaration) and adds, where it has them,
// filter conditions (addConditions), widgets above the search row
// (addFilterRow) and row colours (rowTextColor).
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit PickerDialog(PickerDeclaration decl, QWidget *parent = nullptr);
    ~PickerDialog() override;   // closes the list, writes the placement

    // Loads the rows whose search column starts with text ("" = all). Before
    // the picker is shown, a non-empty text switches the search to the code.
    void LIST_OPEN(const QString &text);

    // The call form of a code field's button or F4: lists every row and moves
    // to the row whose code is `code`; when there is none, lists by `code` as
    // a prefix and writes it into E_ID. Shows the picker modally; chosen with
    // the chosen row's key when OkFlg is set.
    struct Pick {
        bool chosen = false;
        QString key;
    };
    Pick PickForCode(const QString &code);

    bool OkFlg = false;
    QString SelectId;
    QString SelectName;

    QToolBar *ToolBar1;
    QComboBox *CB_COL;
    QLineEdit *E_ID;
    TMultiTitleRxDBGrid *RxDBGrid1;
    QLabel *SB_COUNT;              // first status panel: "N 件"
    QTabBar *TC_KANA = nullptr;    // kana-row tabs, when declared
    QAction *A_INSERT;             // F1 "新規"
    QAction *A_LOAD;               // F2 "編集"
    QAction *A_DELETE;             // F3 "削除"

    void A_INSERTExecute();
    void A_LOADExecute();
    void A_DELETEExecute();
    // The kana tab chosen ("全" when none).
    QString kanaRow() const;

    // Chooses the current row (double-click, Enter in the grid).
    virtual void Choose();
    // Reload on a change of E_ID, CB_COL, TC_KANA or a member's filter, while the picker is shown.
    void E_IDChange();
    // Status display and action states.
    void Record_Count();
    void RecordCountCheck();

    const PickerDeclaration &declaration() const { return m_decl; }
    ds::ClientDataSet &list() const { return *m_decl.list; }
    // The field searched by the chosen column.
    QString searchField() const;

    // Messages.
    static QString noRightText();        // "実行する権限がありません。"
    static QString editorOpenText();     // "すでに登録画面が開かれています。"
    static QString deleteErrorText();    // "削除エラーが発生しました。"
    static QString countText(int n);     // "1,234 件"

protected:
    // What F3 runs: the picker's delete, unless the member's differs.
    virtual void deleteCommand() { A_DELETEExecute(); }
    // Conditions a member adds to every load (before the search), with their parameters.
    virtual void addConditions(QStringList &where, QVariantMap &params) { Q_UNUSED(where) Q_UNUSED(params) }
    // Text colour of a row (invalid: the window text colour).
    virtual QColor rowTextColor(int row) const { Q_UNUSED(row) return {}; }
    // Puts a widget (a filter row, a panel) above the search row.
    void addFilterRow(QWidget *w);

    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void readPlacement();
    void fitNameColumn();
    void writePlacement();
    void refreshCopy();
    void locateKey(const QString &key);
    bool mayMaintain();
    bool hasColumnBox() const { return m_decl.searchColumns.size() > 1; }
    // Input method of E_ID for the chosen column.
    ImeMode searchIme() const;

    PickerDeclaration m_decl;
    QVBoxLayout *m_filterRows;
    bool m_shown = false;
    bool m_loading = false;
    FocusWatch m_focusWatch;
};
