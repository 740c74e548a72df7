#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class TF_seikyu_search_sql;

// "請求書検索": invoices of any period by the conditions of
// TF_seikyu_search_sql, in two grids. New invoices and editing through the
// new-invoice dialog and the editor, deleting, locking and unlocking, the
// report "請求書検索" and the exports. Nothing is bound to Esc.
class TF_seikyu_search : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_seikyu_search(QWidget *parent = nullptr);
    ~TF_seikyu_search() override;

    TF_seikyu_search_sql *Sql() const;
    QLabel *L_KIKAN;
    QLineEdit *E_SUM_S_GOKEI;
    QAction *A_LOCK_ON, *A_LOCK_OFF;

    void A_DELETEExecute();
    void A_LOCK_ONExecute();
    void A_LOCK_OFFExecute();
    void RecordCountCheck() override;
    // The list again with its query and parameters, the current row and order kept.
    void RefreshList();

    // The statement up to its conditions, and its order by the setting SortOrder.
    static QString baseQuery();
    static QString orderBy(bool byKey);

protected:
    // F3 deletes the invoice.
    void deleteCommand() override { A_DELETEExecute(); }
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void Load() override;
};

extern QPointer<QWidget> F_seikyu_search;
