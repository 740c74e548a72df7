#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QMenu;
class TF_kyoiku_j_sql;

// "教育実施": the training records chosen in TF_kyoiku_j_sql, in a fixed and
// a scrolling grid over DM_db_kyoiku->CDS_Q_KYOIKU_J. New, copy and edit
// through TF_kyoiku_j_sub, delete through KYOIKU_J_DELETE. Opened from the
// daily control (its KyoikuJFlg raised) it lists the control's day without
// offering the conditions.
class TF_kyoiku_j : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_kyoiku_j(QWidget *parent = nullptr);
    ~TF_kyoiku_j() override;

    TF_kyoiku_j_sql *Sql() const;
    QAction *A_INS_COPY;   // F4
    QMenu *PM_PRINT;
    QAction *A_P_ICHIRAN, *A_P_JISSHI, *A_P_JISSHI2;   // disabled until the reports come

    // A new record copied from the current one.
    void A_INS_COPYExecute();
    void RecordCountCheck() override;

    static QString selectText();
    static QString orderText();
    // "<yyyy/mm/dd> <name> を削除してよろしいですか？"
    static QString deleteQuestionOf(ds::ClientDataSet &list);

protected:
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    bool DeleteRow(const QString &key) override;
    void Load() override;
    void FormActivate() override;
    void showEvent(QShowEvent *e) override;

private:
    // The editor for a key ("" new); true when it saved.
    bool openRecord(const QString &key, bool copy, QString *savedKey);
    // Opened by the daily control: its day and work category.
    bool arriveFromDailyControl();
    // Shown while the daily control's flag was up: the activation that
    // follows the first showing arrives from it.
    bool m_arrivePending = false;
};

extern QPointer<QWidget> F_kyoiku_j;
