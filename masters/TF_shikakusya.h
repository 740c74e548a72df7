#pragma once
#include "ui/ListWindow.h"

#include <QPointer>

class TF_shikakusya_sql;

// "隊員別資格一覧表": the qualifications of the guards in service for the
// conditions of F_shikakusya_sql, offered 250 ms after the first showing;
// the guard's dialog, the print and the exports.
class TF_shikakusya : public ListWindow {
    Q_OBJECT
public:
    explicit TF_shikakusya(QWidget *parent = nullptr);

    TF_shikakusya_sql *F_shikakusya_sql;
    QAction *A_SQL, *A_PRINT;

    // The statement up to its conditions ("... WHERE S.TAISYA IS NULL ").
    static QString listSelect();

    void A_SQLExecute();
    void A_EXECSQLExecute();
    void A_PRINTExecute();

protected:
    // The guard of the row in his edit dialog; savedKey: the row's SHIKAKU_ID.
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void FormActivate() override;

private:
    bool m_conditionsOffered = false;
};

extern QPointer<QWidget> F_shikakusya;
