#pragma once
#include "ui/ListWindow.h"

#include <QPointer>

class QTabBar;
class TF_syain_sql;

// "隊員": the guards with their affiliation in two grids side by side (code
// and name fixed, the rest scrolling), searched through F_syain_sql and the
// kana-row tabs, with the guard reports and the exports of both grids.
class TF_syain : public ListWindow {
    Q_OBJECT
public:
    explicit TF_syain(QWidget *parent = nullptr);

    TF_syain_sql *F_syain_sql;
    QTabBar *TC_KANA;
    QMenu *PM_PRINT;          // the print button's drop-down menu
    QAction *A_SQL, *A_PRINT, *A_P_ICHIRAN, *A_P_ADDRESS, *A_P_LABEL, *A_P_MEIBO, *A_P_RODOSYA;

    // The list statement up to its conditions ("... WHERE S.SYAIN_ID IS NOT NULL ").
    static QString listSelect();

    void A_SQLExecute();
    // The search with the dialog's conditions as they stand, the
    // "在籍する隊員のみ表示(&A)" box and the kana tab.
    void A_EXECSQLExecute();
    void A_PRINTExecute();
    void A_P_ICHIRANExecute();
    void A_P_ADDRESSExecute();
    // The guard roster (after its options) and the labour roster of every listed guard.
    void A_P_MEIBOExecute();
    void A_P_RODOSYAExecute();

protected:
    void Load() override;
    bool DeleteRow(const QString &key) override;

private:
    bool m_searching = false;
};

extern QPointer<QWidget> F_syain;
