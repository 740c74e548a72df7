#pragma once
#include "ui/ListWindow.h"

#include <QPointer>

class QTabBar;
class TF_ap_m;

// The equipment list "被服・装備品": every item with its total, lent and
// in-stock quantities, narrowed by the kana-row tabs only (no condition
// dialog, no "全件"); loaded at the first activation and after a tab change,
// a save, a delete or a code-width change (AutoRefresh does not apply).
// "届出" shows a check mark for a reported item. Two prints walk the list:
// the equipment list and the protective-gear list.
class TF_bihin : public ListWindow {
    Q_OBJECT
public:
    explicit TF_bihin(QWidget *parent = nullptr);

    QTabBar *TC_KANA;
    QAction *A_PRINT;          // F10 "被服・装備品一覧表"
    QAction *A_PRINT_GOSHIN;   // F11 "護身用具一覧表"

    // Runs a report of the writer over the list as shown (its title, its action).
    void PrintReport(const QString &title, void (TF_ap_m::*action)());

    // The list's statement before its conditions, and its grouping.
    static QString selectItems();
    static QString groupItems();

protected:
    void Load() override;
    bool DeleteRow(const QString &key) override;
};

extern QPointer<QWidget> F_bihin;
