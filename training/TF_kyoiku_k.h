#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QMenu;
class TF_kyoiku_k_sql;

// "教育計画": the training plans chosen in TF_kyoiku_k_sql, in a fixed and a
// scrolling grid over DM_db_kyoiku->CDS_Q_KYOIKU_K. New, copy and edit
// through TF_kyoiku_k_sub, delete through KYOIKU_K_DELETE, and a new
// training record from the current plan through TF_kyoiku_j_sub.
class TF_kyoiku_k : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_kyoiku_k(QWidget *parent = nullptr);
    ~TF_kyoiku_k() override;

    TF_kyoiku_k_sql *Sql() const;
    QAction *A_INS_COPY;   // F4
    QAction *A_INSERT_J;   // F6 "実施簿"
    QMenu *PM_PRINT;
    QAction *A_P_ICHIRAN, *A_P_KEIKAKU;   // "一覧表", "警備員教育計画書"

    void A_INS_COPYExecute();
    // A new training record from the current plan; the list stays as it is.
    void A_INSERT_JExecute();
    void RecordCountCheck() override;

    static QString selectText();
    static QString orderText();

protected:
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    bool DeleteRow(const QString &key) override;
    void Load() override;

private:
    // The plan editor for a key ("" new, copy of the current row when copy); true when it saved.
    bool openPlan(const QString &key, bool copy, QString *savedKey);
};

extern QPointer<QWidget> F_kyoiku_k;
