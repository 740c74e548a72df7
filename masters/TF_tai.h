#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QTabBar;
struct SqlConditions;

// "警備隊": the squads with their site, affiliation and member count (SU),
// chosen by the conditions of TF_tai_sql (offered 250 ms after the first
// showing, the list empty until then) and the kana tabs. No "全件"; print
// and Excel come with the first confirmed conditions. Squads are added and
// edited through the squad dialog and deleted with their members by
// TAI_DELETE, without a reference check.
class TF_tai : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_tai(QWidget *parent = nullptr);

    QTabBar *TC_KANA;

    // The grouped statement: squads meeting the conditions and the kana tab,
    // one row each, in code order (key order for "登録順").
    static QString listQuery(const SqlConditions &conditions, const QString &kanaTerm, bool byKey);

protected:
    void Load() override;
    bool DeleteRow(const QString &key) override;
};

extern QPointer<QWidget> F_tai;
