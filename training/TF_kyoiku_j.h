#pragma once
#include "DailyControlList.h"

#include <QPointer>

class QMenu;
class TF_kyoiku_j_sql;

// "教育実施": the training records chosen in TF_kyoiku_j_sql, in a fixed and
// a scrolling grid over DM_db_kyoiku->CDS_Q_KYOIKU_J. New, copy and edit
// through TF_kyoiku_j_sub, delete through KYOIKU_J_DELETE. Opened from the
// daily control (its KyoikuJFlg raised) it lists the control's day without
// offering the conditions.
class TF_kyoiku_j : public DailyControlList {
    Q_OBJECT
public:
    explicit TF_kyoiku_j(QWidget *parent = nullptr);
    ~TF_kyoiku_j() override;

    TF_kyoiku_j_sql *Sql() const;
    QMenu *PM_PRINT;
    QAction *A_P_ICHIRAN, *A_P_JISSHI, *A_P_JISSHI2;

    static QString selectText();
    static QString orderText();
    // "<yyyy/mm/dd> <name> を削除してよろしいですか？"
    static QString deleteQuestionOf(ds::ClientDataSet &list);

protected:
    bool openRecord(const QString &key, bool copy, QString *savedKey) override;
    void presetFromDailyControl(const QDate &day, const std::optional<QString> &workCategoryCode) override;
    bool DeleteRow(const QString &key) override;
    void Load() override;
};

extern QPointer<QWidget> F_kyoiku_j;
