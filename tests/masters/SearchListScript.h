#pragma once
// Driving a searched list window's condition dialog from a test.
#include "core/dataset/ClientDataSet.h"
#include "ui/ConditionDialog.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

namespace searchscript {

// Answers the next condition dialog: every row cleared, then set() ticks and
// fills what it wants, then "抽出実行(&E)".
inline void conditions(Msg::Script &s, std::function<void(ConditionDialog &)> set)
{
    s.dialog([set](QDialog *d) {
        auto *c = qobject_cast<ConditionDialog *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        for (int i = 0; i < c->rowCount(); ++i) c->SetUsed(i, false);
        set(*c);
        c->A_COMMITExecute();
        return c->result();
    });
}

// Ticks a row with its value (a range: from and to) and operator.
inline void tick(ConditionDialog &c, int row, const QString &value, const QString &op = {}, const QString &to = {})
{
    c.SetUsed(row, true);
    const ConditionDialog::Row &r = c.row(row);
    if (r.edit) r.edit->setText(value);
    if (r.edit2) r.edit2->setText(to);
    if (r.choice) r.choice->setCurrentText(value);
    if (r.op && !op.isEmpty()) r.op->setCurrentText(op);
}

// The values of a field over the visible rows, in order.
inline QStringList keys(ds::ClientDataSet &l, const char *field)
{
    QStringList out;
    if (!l.isActive()) return out;
    const ds::Field &f = l.fieldByName(QString::fromLatin1(field));
    for (int r = 0; r < l.visibleRowCount(); ++r) out << l.valueAt(r, f).toString();
    return out;
}

}
