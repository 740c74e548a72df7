#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QLineEdit;
class TF_kyuyo_search_sql;

// "給与検索": pay statements of every pay month meeting the conditions of
// TF_kyuyo_search_sql, in the two grids of the statement list with its sums.
// New statements (the new-statement dialog with the working date's month),
// editing, deleting, locking and unlocking (context menu, under the
// company's pay data lock) and the exports.
class TF_kyuyo_search : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_kyuyo_search(QWidget *parent = nullptr);
    ~TF_kyuyo_search() override;

    TF_kyuyo_search_sql *Sql() const;
    QList<QLineEdit *> E_SUMS;
    QAction *A_LOCK_ON, *A_LOCK_OFF;

    void A_LOCK_ONExecute();
    void A_LOCK_OFFExecute();
    void RecordCountCheck() override;
    // The list again, back on the same statement.
    void RefreshList();

    static QString baseQuery();

protected:
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    bool DeleteRow(const QString &key) override;
    void Load() override;
};

extern QPointer<QWidget> F_kyuyo_search;
