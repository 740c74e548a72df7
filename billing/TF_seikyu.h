#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QMenu;
class TF_seikyu_sql;

// "請求書": the invoices of one invoice year and month (the data module's
// SeikyuY and SeikyuM, set by the search), optionally of one client
// category, in two grids. New invoices (TF_seikyu_insert, then the editor),
// editing, deleting, locking and unlocking (under the company's billing
// data lock), the issue mark of every listed invoice and the batch creation.
class TF_seikyu : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_seikyu(QWidget *parent = nullptr);
    ~TF_seikyu() override;

    TF_seikyu_sql *Sql() const;
    QLabel *L_KIKAN;
    QLineEdit *E_SUM_S_GOKEI;
    QMenu *PM_LOCK, *PM_PRINT;
    QAction *A_IKKATSU, *A_SUMI_FLG_ALL, *A_LOCK, *A_LOCK_ON, *A_LOCK_OFF;
    QAction *A_P_ICHIRAN, *A_P_SEIKYU, *A_P_LABEL;

    void A_LOCK_ONExecute();
    void A_LOCK_OFFExecute();
    void A_SUMI_FLG_ALLExecute();
    void A_IKKATSUExecute();
    // "請求一覧表" of the listed invoices.
    void A_P_ICHIRANExecute();
    // The pick list, then the invoices marked into one preview.
    void A_P_SEIKYUExecute();
    // The pick list, then one address label per marked invoice.
    void A_P_LABELExecute();
    // The pick list's statement: the list's conditions and order over the
    // data module's SeikyuY and SeikyuM.
    void PreparePrintList(ds::ClientDataSet &pick) const;
    void RecordCountCheck() override;
    // The list again with the parameters of the last search.
    void RefreshList();
    // The month the list shows (its last search; 0 before it).
    int ListYear() const { return m_listY; }
    int ListMonth() const { return m_listM; }

    // The list's statement, its order by the setting SortOrder.
    static QString baseQuery();
    static QString orderBy(bool byKey);
    // The company's billing data lock is on.
    static bool companyLocked();
    // The columns of the left and the right grid (the invoice search's too).
    static QList<GridColumn> fixedColumns();
    static QList<GridColumn> scrollingColumns();
    // False (after the locked warning) for an invoice locked now, read
    // again from the table, while the company's lock is on.
    static bool deleteAllowed(const QString &key);
    // Unissued invoices and amounts below 0 in red, locked invoices in
    // LockColor while the company's lock is on.
    static void invoiceCellColors(ds::ClientDataSet &list, int row, const QString &field, bool selected,
                                  GridCellColors &colors);

    static QString deleteQuestionText();   // "この請求書を削除します。よろしいですか？"
    static QString lockedText();           // "この請求書はロックされています。\r\nロックを解除しないと削除できません。"
    static QString lockQuestionText();     // "この請求書をロックします。よろしいですか？"
    static QString unlockQuestionText();   // "この請求書のロックを解除します。よろしいですか？"
    static QString lockErrorText();        // "エラーが発生しました。"
    static QString issueAllQuestionText(); // "表示している請求書をすべて発行済みにします。よろしいですか？"

protected:
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    bool DeleteRow(const QString &key) override;
    void Load() override;

private:
    void afterRowCommand();
    int m_listY = 0, m_listM = 0;
};

extern QPointer<QWidget> F_seikyu;
