/*
 * Hangs behaviour on datasets by wrapping their event handlers: each wrapper captures the handler
 * found at wiring time, runs it first and then the new one, so the order of the wiring calls is
 * the order of execution. Row rules such as parentKeyOnNew and requireField are built on these
 * chains. Lookup fields are bound late, at open, because they point into DM_db_lookup. The
 * handlers from acceptWords and acceptCodes turn typed text into stored values.
 */
#include "RecordWiring.h"

#include "core/Messages.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"

#include <QPointer>

#include <memory>

namespace wiring {

void lookupsAtOpen(ds::ClientDataSet &dataSet, QList<LookupDeclaration> lookups)
{
    auto previous = dataSet.beforeOpen;
    // Shared by the copies std::function makes of the lambda, so they agree on the attached
    // module. The QPointer turns null when that module is destroyed, so a new one at the same
    // address is still attached.
    auto attachedTo = std::make_shared<QPointer<TDM_db_lookup>>();
    dataSet.beforeOpen = [previous, lookups, attachedTo](ds::ClientDataSet &d) {
        if (previous) previous(d);
        if (!DM_db_lookup || attachedTo->data() == DM_db_lookup) return;
        for (const LookupDeclaration &l : lookups) {
            ds::ClientDataSet &from = DM_db_lookup->*(l.copy);
            if (ds::Field *f = d.findField(QString::fromLatin1(l.name))) {
                // The field exists from an earlier attachment or a declaration; only its source is
                // redirected, since adding it again would duplicate the name.
                const_cast<ds::FieldDef &>(f->def()).lookupDataSet = &from;
                continue;
            }
            ds::FieldDef def = ds::lookup(QString::fromLatin1(l.name), from, QString::fromLatin1(l.keyFields),
                                          QString::fromLatin1(l.lookupKeyFields),
                                          QString::fromLatin1(l.resultField), l.size);
            if (l.type) def.type = l.type;
            d.addField(def);
        }
        *attachedTo = DM_db_lookup;
    };
}

namespace {
void chain(ds::ClientDataSet::Handler &event, std::function<void(ds::ClientDataSet &)> handler)
{
    auto previous = event;
    event = [previous, handler](ds::ClientDataSet &d) {
        if (previous) previous(d);
        handler(d);
    };
}
}

void onNew(ds::ClientDataSet &dataSet, std::function<void(ds::ClientDataSet &)> handler)
{
    chain(dataSet.onNewRecord, std::move(handler));
}

void beforePost(ds::ClientDataSet &dataSet, std::function<void(ds::ClientDataSet &)> handler)
{
    chain(dataSet.beforePost, std::move(handler));
}

void onCalc(ds::ClientDataSet &dataSet, std::function<void(ds::ClientDataSet &)> handler)
{
    chain(dataSet.onCalcFields, std::move(handler));
}

void onChange(ds::ClientDataSet &dataSet, const QString &field, std::function<void(ds::Field &)> handler)
{
    ds::Field &f = dataSet.fieldByName(field);
    auto previous = f.def().onChange;
    f.setOnChange([previous, handler](ds::Field &changed) {
        if (previous) previous(changed);
        handler(changed);
    });
}

void parentKeyOnNew(ds::ClientDataSet &detail, ds::ClientDataSet &parent, const QString &key)
{
    onNew(detail, [&parent, key](ds::ClientDataSet &d) {
        // parent is held by reference and must outlive this handler; while the parent is closed
        // the key stays unset.
        if (parent.isActive()) d.fieldByName(key).setValue(parent.fieldByName(key).value());
    });
}

void requireField(ds::ClientDataSet &dataSet, const QString &field, const QString &message)
{
    beforePost(dataSet, [field, message](ds::ClientDataSet &d) {
        if (d.fieldByName(field).isNull()) {
            messages::showMessage(messages::Kind::Warning, message);
            // The exception is what stops the post; the message alone would let the row through.
            throw ds::Abort();
        }
    });
}

ds::SetTextHandler acceptWords(QStringList words)
{
    return [words](ds::Field &f, const QString &text) {
        if (words.contains(text)) f.setValue(text);
        else f.clear();
    };
}

ds::SetTextHandler acceptCodes(CodeResolve resolve, CodeStore store)
{
    if (!store) store = [](ds::Field &f, const QVariant &v) { f.setValue(v); };
    return [resolve, store](ds::Field &f, const QString &text) {
        const QString code = typedCode(text);
        if (code.isEmpty()) {
            store(f, QVariant());
            return;
        }
        const QVariant value = resolve(f, code);
        // Thrown before store runs, so the field's old value is untouched.
        if (value.isNull()) throw ds::DataSetError(unknownCodeText(f.displayLabel(), code));
        store(f, value);
    };
}

QString typedCode(const QString &text) { return text.trimmed(); }

QString unknownCodeText(const QString &caption, const QString &code)
{
    return QStringLiteral("「%1」のコード「%2」は登録されていません。").arg(caption, code);
}

void refreshCopy(CopyMember copy)
{
    if (!DM_db_lookup) return;
    ds::ClientDataSet &c = DM_db_lookup->*copy;
    if (!c.isActive()) return;
    // Only database and dataset errors are swallowed; other exceptions still reach the caller.
    try {
        c.refresh();
    } catch (const fb::FbError &) {
    } catch (const ds::DataSetError &) {
    }
}

}
