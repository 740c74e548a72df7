#pragma once
#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class TDM_db_m;

// Small helpers that wire the master datasets of the main module: chained
// events, lookups against the lookup module's copies,
// copy refreshes. (Deletes with their log row: TDM_db_m::DELETE_WITH_LOG.)
namespace wiring {

using CopyMember = LookupCopy TDM_db_lookup::*;

struct LookupDeclaration {
    const char *name;
    CopyMember copy;
    const char *keyFields;
    const char *lookupKeyFields;
    const char *resultField;
    int size = 0;
    std::optional<ds::FieldType> type = std::nullopt;
};

// Lookup fields against the copies of DM_db_lookup, attached when the dataset
// opens (the lookup module is created after the main module). A lookup module
// created since the last open is followed.
void lookupsAtOpen(ds::ClientDataSet &dataSet, QList<LookupDeclaration> lookups);

// Handlers run after any handler of the same event set before.
void onNew(ds::ClientDataSet &dataSet, std::function<void(ds::ClientDataSet &)> handler);
void beforePost(ds::ClientDataSet &dataSet, std::function<void(ds::ClientDataSet &)> handler);
void onCalc(ds::ClientDataSet &dataSet, std::function<void(ds::ClientDataSet &)> handler);
// The field must be declared (or come from the query) when this is called.
void onChange(ds::ClientDataSet &dataSet, const QString &field, std::function<void(ds::Field &)> handler);

// The key of the parent's current record, copied into a new detail row.
void parentKeyOnNew(ds::ClientDataSet &detail, ds::ClientDataSet &parent, const QString &key);

// A row whose field is empty is refused with the message (warning), and stays in edit.
void requireField(ds::ClientDataSet &dataSet, const QString &field, const QString &message);

// Typed text is stored only when it is one of the words; any other text
// clears the field, without a message.
ds::SetTextHandler acceptWords(QStringList words);

// A code as typed, without the blanks around it (spaces, tabs, the
// ideographic space): what every code field and box looks up.
QString typedCode(const QString &text);

// A code typed into a code field (a code cell of a grid), taken as
// typedCode: empty text clears it, a code of its list is stored, any other
// is refused by name and the field keeps what it holds. resolve gives what a
// code stands for (null: no such code); store writes it (by default into the
// field itself; null clears).
using CodeResolve = std::function<QVariant(const ds::Field &field, const QString &code)>;
using CodeStore = std::function<void(ds::Field &field, const QVariant &value)>;
ds::SetTextHandler acceptCodes(CodeResolve resolve, CodeStore store = {});
// "「caption」のコード「code」は登録されていません。"
QString unknownCodeText(const QString &caption, const QString &code);

// Re-reads a copy of the lookup module when it is open; a failure leaves it
// to catch up at its next refresh.
void refreshCopy(CopyMember copy);

}
