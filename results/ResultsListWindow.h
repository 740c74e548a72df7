#pragma once
#include "ui/SearchListWindow.h"

#include <QDate>

class QLabel;
class QMenu;
class QTabBar;
class ResultsConditionDialog;

// What a results list declares besides its list and search.
struct ResultsListDeclaration {
    // The list's statement: the conditions' terms (each "AND ...") go between
    // the period and the grouping; byKey orders by keys, else by codes.
    std::function<QString(const QString &terms, bool byKey)> statement;
    // The reading the kana tabs compare ("S.SYAIN_NAME_KANA").
    QString kanaColumn;
    QString kanaHint;
    // The entry window on a listed row for the listed period.
    std::function<void(const QString &key, const QDate &from, const QDate &to)> openEntry;
};

// The results lists by guard and by site: one line per guard or site with
// the counts of its placement rows in the period of its condition dialog,
// the period above the grids with the kana tabs, "編集" (double-click,
// Enter) opening the entry window for the listed period and re-reading the
// list afterwards, and the allowance-check commands opening the allowance
// check table on the current row (enabled while rows are listed).
class ResultsListWindow : public SearchListWindow {
    Q_OBJECT
public:
    ResultsListWindow(ListWindowDeclaration list, SearchListDeclaration search, ResultsConditionDialog *conditions,
                      ResultsListDeclaration results, QWidget *parent = nullptr);
    ~ResultsListWindow() override;

    ResultsConditionDialog *Conditions() const;

    QLabel *L_KIKAN;
    QTabBar *TC_KANA;
    QAction *A_TEATE_KAKUNIN, *A_TEATE_KAKUNIN_A, *A_TEATE_KAKUNIN_D, *A_TEATE_KAKUNIN_G;
    QMenu *PM_TEATE_KAKUNIN;

    // Read by the allowance check table while it takes the list's row.
    bool TeateKakuninFlg() const { return m_teateKakuninFlg; }
    QString TeateKakuninKubun() const { return m_teateKakuninKubun; }
    // The period of the listed rows (the list's S_DATE and E_DATE).
    QDate ListedStart() const { return m_listedStart; }
    QDate ListedEnd() const { return m_listedEnd; }

    void A_ALLExecute() override;
    void RecordCountCheck() override;
    // The allowance check table on the current row's site or guard for the
    // listed period, with a kind ("すべて", "日別", "業務別").
    void OpenAllowances(const QString &kind);

    // The entry window on a row for the listed period. Replaced in tests
    // (the window is modal).
    std::function<void(const QString &key, const QDate &from, const QDate &to)> openEntry;

    // A count of rows without results above 0: centred, bold red.
    static bool drawMissingCount(QPainter *p, const QRect &rect, ds::ClientDataSet &list, int row,
                                 const QString &field);
    // A date of the period label: "2011/01/01(土)".
    static QString dayText(const QDate &d);

protected:
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void Load() override;

private:
    ResultsListDeclaration m_results;
    bool m_teateKakuninFlg = false;
    QString m_teateKakuninKubun;
    QDate m_listedStart, m_listedEnd;
};
