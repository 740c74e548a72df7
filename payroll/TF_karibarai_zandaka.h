#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class TF_karibarai_zandaka_sql;

// "前払金残高一覧表": per guard, the advances still to be deducted at a
// cut-off date, their number and total. "内訳" shows the guard's advances in
// the advance list.
class TF_karibarai_zandaka : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_karibarai_zandaka(QWidget *parent = nullptr);
    ~TF_karibarai_zandaka() override;

    TF_karibarai_zandaka_sql *Sql() const;
    QLabel *L_KIKAN;
    QLineEdit *E_SUM_KINGAKU;
    // True only while the breakdown shows the advance list.
    bool BreakdownFlg = false;

    void RecordCountCheck() override;

    static QString balanceQuery(const QString &terms, bool byKey);
    static QList<GridColumn> fixedColumns();
    static QList<GridColumn> scrollingColumns();

protected:
    // The breakdown of the row (A_LOAD, double-click, Enter).
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void Load() override;
};

extern QPointer<QWidget> F_karibarai_zandaka;
