#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QTabBar;

// "<site word>": the sites in two grids side by side (code, client and name
// fixed, the rest scrolling), searched through F_genba_sql (offered 250 ms
// after the window first shows) and the kana-row tabs; the site list and
// the billing price list print the rows listed; F6 does nothing.
class TF_genba : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_genba(QWidget *parent = nullptr);

    QTabBar *TC_KANA;
    QAction *A_PRINT_SEIKYU;   // F11 "単価 ［F11］"

    // The list statement up to its conditions ("... WHERE  G. GENBA_ID IS NOT NULL ").
    static QString listSelect();

    void A_PRINT_SEIKYUExecute();

protected:
    void Load() override;
    bool DeleteRow(const QString &key) override;
};

extern QPointer<QWidget> F_genba;
