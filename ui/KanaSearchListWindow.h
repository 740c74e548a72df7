#pragma once
#include "ui/ListWindow.h"

#include <QPointer>

class ConditionDialog;
class QTabBar;

// What a list window with search conditions declares beyond its list.
struct KanaSearchListDeclaration {
    ListWindowDeclaration list;    // select: the query before any WHERE, ending in a blank
    QString searchStart;           // "WHERE  CUST_ID IS NOT NULL ": the search's first condition
    QString kanaField;             // the reading the kana tabs test
    QString allHint;               // "登録されているすべての顧客を表示します。"
    QString searchHint;            // "表示する契約先を絞り込みます。"
    // The conditions dialog, created with the window and freed with it.
    std::function<ConditionDialog *(QWidget *parent)> conditions;
    // The list report ("一覧 ［F10］") and the address labels ("ラベル ［F11］")
    // of the rows listed; each runs with the list frozen on its current row.
    std::function<void()> printList;
    std::function<void(ds::ClientDataSet &labels, bool allRows)> printLabels;
};

// A list window whose rows are chosen by a search-condition dialog and the
// kana-row tabs (TF_custmor, TF_basyo):
// - the first activation loads every row ("全件", F6): the kana tab goes back
//   to "全" without a search, an ascending title sort stays, a descending one
//   falls back to key order; the first row is current when the list had rows
//   before, else the last.
// - "抽出" (F5, A_SQL) shows the conditions; when confirmed, and at every
//   change of the kana tab, the search (A_EXECSQL) lists the rows meeting the
//   dialog's ticked rows as they stand (also after a cancel) and the tab's
//   kana, drops the title sort and makes the last row current.
// - "一覧 ［F10］" (A_P_ICHIRAN) prints the list; "ラベル ［F11］" (A_P_LABEL)
//   the address labels after the label-sheet dialog's OK. Both, and Excel,
//   are enabled by the first load. Afterwards the list is on the noted row.
class KanaSearchListWindow : public ListWindow {
    Q_OBJECT
public:
    explicit KanaSearchListWindow(KanaSearchListDeclaration decl, QWidget *parent = nullptr);
    ~KanaSearchListWindow() override;   // frees the conditions dialog

    QTabBar *TC_KANA;
    QAction *A_SQL, *A_P_ICHIRAN, *A_P_LABEL;
    ConditionDialog *conditions() const;

    void A_ALLExecute() override;
    void A_SQLExecute();
    void A_EXECSQLExecute();
    void A_P_ICHIRANExecute();
    void A_P_LABELExecute();

protected:
    void showEvent(QShowEvent *e) override;

private:
    KanaSearchListDeclaration m_search;
    QPointer<ConditionDialog> m_conditions;
    bool m_settingTab = false;
};
