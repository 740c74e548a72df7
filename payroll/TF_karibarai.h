#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class TF_karibarai_sql;

// "前払金": the advances meeting the search conditions in two grids with
// their total; new advances, editing and deleting open ones through the
// advance edit dialog. The balance list's breakdown shows one guard's
// advances here (OpenFor).
class TF_karibarai : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_karibarai(QWidget *parent = nullptr);
    ~TF_karibarai() override;

    TF_karibarai_sql *Sql() const;
    QLabel *L_KIKAN;
    QLineEdit *E_SUM_KINGAKU;

    // The advances of one guard from 2000/01/01 to the cut-off text (the
    // breakdown of a balance row); the conditions are not offered.
    void OpenFor(const QString &syainCd, const QString &cutOffText);

    static QString baseQuery();
    static QString orderBy(bool byKey);
    static QList<GridColumn> fixedColumns();
    static QList<GridColumn> scrollingColumns();
    static QString settledText();          // "清算済みです。"
    static QString deleteQuestionText();   // "選択している前払金を削除してよろしいですか？"

protected:
    bool DeleteRow(const QString &key) override;
    void Load() override;
    void FormActivate() override;
};

extern QPointer<QWidget> F_karibarai;
