#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class TF_kyuyo_sql;

// "給与": the pay statements of one pay year and month (KyuyoY, KyuyoM, set
// by a confirmed search) meeting the search conditions and the kana tab, in
// two grids with the totals below. New statements (TF_kyuyo_insert, then the
// edit window), editing, deleting, locking and unlocking (under the
// company's pay data lock) and the issue mark of every listed statement.
class TF_kyuyo : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_kyuyo(QWidget *parent = nullptr);
    ~TF_kyuyo() override;

    TF_kyuyo_sql *Sql() const;
    int KyuyoY = 0, KyuyoM = 0;

    QLabel *L_KIKAN;
    QTabBar *TC_KANA;
    // The seven sums below the grids, in column order.
    QList<QLineEdit *> E_SUMS;
    QMenu *PM_LOCK, *PM_PRINT;
    QAction *A_IKKATSU, *A_SUMI_FLG_ALL, *A_LOCK, *A_LOCK_ON, *A_LOCK_OFF, *A_CSV_WIZARD;
    QAction *A_P_ICHIRAN, *A_P_TSUKI_TEATE, *A_P_KOJO, *A_P_KINMUJISSEKI, *A_P_LABEL;

    void A_LOCK_ONExecute();
    void A_LOCK_OFFExecute();
    void A_SUMI_FLG_ALLExecute();
    // "給与一覧表" and "控除一覧表" of the listed statements (the latter only
    // while a deduction type exists); "月別手当確認表" of the monthly
    // allowances of the statements the last load found.
    void A_P_ICHIRANExecute();
    void A_P_KOJOExecute();
    void A_P_TSUKI_TEATEExecute();
    // The monthly allowances of the statements of :KYUYO_Y/:KYUYO_M, each
    // with its statement, guard, affiliation and type (all required), before
    // the list's conditions and order.
    static QString monthlyAllowanceSelect();
    // The selection window, then the registered statement print.
    void A_P_KINMUJISSEKIExecute();
    // The selection window, the label sheet, then the labels of the marked rows.
    void A_P_LABELExecute();
    // The CSV export wizard over the listed statements.
    void A_CSV_WIZARDExecute();
    void RecordCountCheck() override;
    // The list again with the statement and values of its last load.
    void RefreshList();

    // The statement text of the last load and the values it bound (year,
    // month, conditions, kana tab): the print selection, the CSV export and
    // the monthly allowance check read the listed statements with it.
    struct ListQuery {
        QString text;
        QVariantMap params;
    };
    const ListQuery &LastQuery() const { return m_lastQuery; }
    // A dataset set to the last load's statement and values.
    void PrepareListQuery(ds::ClientDataSet &d) const;

    // The list of statements in two grids with the statement colours and the
    // delete refusal of a locked statement (this list and the search).
    static ListWindowDeclaration statementList(const QString &formName, const QString &word, ds::ClientDataSet *list);
    // The seven sums under their captions, right of the grids' width.
    static QWidget *totalsStrip(QList<QLineEdit *> &boxes, ds::ClientDataSet &list, QObject *context);
    // Locks (on) or unlocks the current statement of a list after its
    // question, when its lock differs; true when the write was tried.
    static bool LockCurrent(ds::ClientDataSet &list, bool on, QWidget *parent);

    // Every statement with its guard's and affiliation's columns, before a WHERE.
    static QString statementSelect();
    static QString baseQuery();
    static QString orderBy(bool byKey);
    static bool companyLocked();
    // The deduction-type lookup list holds a type.
    static bool hasDeductionType();
    static QList<GridColumn> fixedColumns();
    static QList<GridColumn> scrollingColumns();

    static QString deleteQuestionText();   // "この給与を削除します。よろしいですか？"
    static QString lockedText();           // "この給与はロックされています。\r\nロックを解除しないと削除できません。"
    static QString lockQuestionText();     // "この給与をロックします。よろしいですか？"
    static QString unlockQuestionText();   // "この給与のロックを解除します。よろしいですか？"
    static QString issueAllQuestionText(); // "表示している給与をすべて発行済みにします。よろしいですか？"

protected:
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    bool DeleteRow(const QString &key) override;
    void Load() override;

private:
    ListQuery m_lastQuery;
    bool m_loaded = false;
};

extern QPointer<QWidget> F_kyuyo;
