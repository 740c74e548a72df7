#pragma once
#include "ui/ListWindow.h"

class ConditionDialog;

// What a searched list declares besides its list.
struct SearchListDeclaration {
    // The statement up to its WHERE with one condition ("... WHERE R.RIREKI_ID
    // IS NOT NULL "); the ticked conditions follow with AND, then orderBy.
    QString select;
    QString orderBy;
    QString sqlHint;          // "表示する対応履歴を絞り込みます。"
    QString printCaption;     // "一覧 ［F10］"
    QString printHint;        // "一覧表を印刷します。"
    // The report over the list (run inside ListWindow::PrintList).
    std::function<void()> print;
    // Runs after the print, also a failed one, the list back on its row.
    std::function<void()> afterPrint;
};

// A list window whose rows come from its search-condition dialog (the
// complaint register, the contact history): the list stays closed until the
// first search; 250 ms after the window is first shown A_SQL offers the
// conditions. New, print and Excel are enabled once a search ran; while the
// list is open every activation re-reads it when AutoRefresh is "True".
//
//     TF_taio_rireki::TF_taio_rireki(QWidget *parent)
//         : SearchListWindow(listDeclaration(), searchDeclaration(), new TF_taio_rireki_sql, parent) {}
class SearchListWindow : public ListWindow {
    Q_OBJECT
public:
    // Takes the condition dialog (freed with the window).
    SearchListWindow(ListWindowDeclaration list, SearchListDeclaration search, ConditionDialog *conditions,
                     QWidget *parent = nullptr);
    ~SearchListWindow() override;

    ConditionDialog *Conditions() const { return m_conditions; }
    bool Searched() const { return m_searched; }

    QAction *A_SQL;     // F5 "抽出"
    QAction *A_PRINT;   // F10

    // The conditions, then (when confirmed) the search.
    void A_SQLExecute();
    // The search with the conditions as they stand.
    void A_EXECSQLExecute();
    void A_PRINTExecute();
    void RecordCountCheck() override;

    // The pause between the first showing and the conditions.
    static constexpr int kConditionsDelayMs = 250;

    // The window is loaded by its opener: the conditions are not offered.
    void CancelConditionsOffer() { m_offerCancelled = true; }

protected:
    // Whether the conditions open by themselves after the first showing.
    virtual bool offerConditions() const { return !m_offerCancelled; }
    // What F10 runs: the declared print, unless the window's print differs.
    virtual void printCommand() { A_PRINTExecute(); }
    void Load() override;
    void FormActivate() override;
    void showEvent(QShowEvent *e) override;

private:
    SearchListDeclaration m_search;
    ConditionDialog *m_conditions;
    bool m_searched = false;
    bool m_offered = false;
    bool m_offerCancelled = false;
};
