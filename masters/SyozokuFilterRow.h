#pragma once
#include "ui/PickerFilterRow.h"

// The guard-affiliation filter of the vehicle and squad pickers: "所属",
// "<すべて>" and the affiliations of the read copy, "である" or "でない" the
// chosen one. The chosen name is looked up in T_SYOZOKU (a name that no
// longer exists stands for the empty key); "でない" never lists rows
// without an affiliation.
class SyozokuFilterRow : public PickerFilterRow {
    Q_OBJECT
public:
    explicit SyozokuFilterRow(QWidget *parent = nullptr);

    // "<すべて>" and the names of the read copy (opened or refreshed), in its order.
    void refill();
    // The condition on column (our own identifier) with its bound key; nothing for "<すべて>".
    void addCondition(QStringList &where, QVariantMap &params, const QString &column) const;

    static QString allText() { return QStringLiteral("<すべて>"); }
};
