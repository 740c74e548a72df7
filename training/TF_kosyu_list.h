#pragma once
#include "MasterDialogs.h"

#include <QPointer>

// "教育内容リスト": courses filtered by category and work category as the
// caller sets them ("" = no filter), then by a code or item prefix.
//
//     TF_kosyu_list p(MainLink::window());
//     p.SetKubunId("1"); p.SetGSyozokuId(workCategory);   // optional
//     p.KOSYU_LIST_OPEN(text);
//     Msg::Exec(&p);
//     if (p.OkFlg) key = p.SelectId;      // the row stands in CDS_KOSYU_LIST
class TF_kosyu_list : public masterparts::MasterPicker {
    Q_OBJECT
public:
    explicit TF_kosyu_list(QWidget *parent = nullptr);

    void SetKubunId(const QString &id) { KubunId = id; }
    void SetGSyozokuId(const QString &id) { GSyozokuId = id; }
    void KOSYU_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
    QString KubunId, GSyozokuId;

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;
};

// "指導内容リスト": guidance contents filtered by work category ("" = none),
// then by a code prefix.
class TF_shido_list : public masterparts::MasterPicker {
    Q_OBJECT
public:
    explicit TF_shido_list(QWidget *parent = nullptr);

    void SetGSyozokuId(const QString &id) { GSyozokuId = id; }
    void SHIDO_LIST_OPEN(const QString &text) { LIST_OPEN(text); }
    QString GSyozokuId;

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;
};
