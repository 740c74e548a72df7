#include "AmountCheck.h"

#include "core/Messages.h"
#include "core/dataset/AmountRange.h"
#include "core/dataset/ClientDataSet.h"

namespace amounts {

bool allInRange(const QList<const ds::ClientDataSet *> &dataSets, const FieldName &name)
{
    // Typed lines come before the totals made of them in the list given.
    for (const ds::ClientDataSet *d : dataSets) {
        if (!d->isActive()) continue;
        for (const ds::Field *f : d->fields()) {
            if (f->kind() != ds::FieldKind::Data || f->type() != ds::FieldType::Float) continue;
            for (int pos = 0; pos < d->visibleRowCount(); ++pos) {
                const QVariant &v = d->valueRefAt(pos, *f);
                if (v.isNull() || ds::amount::inRange(v.toDouble())) continue;
                const QString named = name ? name(*f) : QString();
                messages::showMessage(messages::Kind::Warning, tooLargeText(named.isEmpty() ? f->displayLabel() : named));
                return false;
            }
        }
    }
    return true;
}

QString tooLargeText(const QString &name)
{
    return QStringLiteral("「%1」の値が大きすぎます。（10桁まで）").arg(name);
}

}
