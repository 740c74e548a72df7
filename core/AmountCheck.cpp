#include "AmountCheck.h"

#include "core/Messages.h"
#include "core/dataset/AmountRange.h"
#include "core/dataset/ClientDataSet.h"

namespace amounts {

QString firstPastText(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name,
                      const QStringList &sumsLast)
{
    // Typed lines come before the totals made of them in the list given.
    for (const ds::ClientDataSet *d : dataSets) {
        if (!d->isActive()) continue;
        QList<const ds::Field *> fields, sums;
        for (const ds::Field *f : d->fields()) {
            if (f->kind() != ds::FieldKind::Data || f->type() != ds::FieldType::Float) continue;
            (sumsLast.contains(f->name()) ? sums : fields).append(f);
        }
        for (const ds::Field *f : fields + sums) {
            for (int pos = 0; pos < d->visibleRowCount(); ++pos) {
                const QVariant &v = d->valueRefAt(pos, *f);
                if (v.isNull() || ds::amount::inRange(v.toDouble())) continue;
                const QString named = name ? name(*f, pos) : QString();
                return tooLargeText(named.isEmpty() ? f->displayLabel() : named);
            }
        }
    }
    return QString();
}

bool accepted(const QString &refusal)
{
    if (refusal.isEmpty()) return true;
    messages::showMessage(messages::Kind::Warning, refusal);
    return false;
}

bool allInRange(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name, const QStringList &sumsLast)
{
    return accepted(firstPastText(dataSets, name, sumsLast));
}

QString tooLargeText(const QString &name)
{
    return QStringLiteral("「%1」の値が大きすぎます。（10桁まで）").arg(name);
}

}
