#pragma once
#include "ResultsConditionDialog.h"

#include <QPointer>

// "手当確認表抽出条件": the period (always used) and ten optional lines:
// client category, client, billing destination, work category, site,
// allowance type, affiliation, guard (each "である" or "でない" a code),
// kind of employment and allowance kind.
class TF_teate_kakunin_sql : public ResultsConditionDialog {
    Q_OBJECT
public:
    explicit TF_teate_kakunin_sql(QWidget *parent = nullptr);
    ~TF_teate_kakunin_sql() override;

    enum RowIndex { Period, CSyozoku, Cust, Basyo, GSyozoku, Genba, Teate, Syozoku, Syain, KoyoKubun, KikanKubun };
    QComboBox *CB_KOYO_KUBUN, *CB_KIKAN_KUBUN;

    // A line of a site (any of client category to site) is ticked: the
    // per-day allowances, which belong to no site, drop out.
    bool SiteLineUsed() const;
    // The allowance-kind line's chosen item when ticked, else "".
    QString KindItem() const;
    QString KindOperator() const;
    // The name shown beside a code line.
    QString NameOf(int row) const;
    // Ticks a code line with a code (the operator "である").
    void SetCode(int row, const QString &code);
    void SetKind(const QString &item);

protected:
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TF_teate_kakunin_sql> F_teate_kakunin_sql;
