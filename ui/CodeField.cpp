/*
 * Lets a field that stores a key show and accept a code. install puts two handlers on the field:
 * reading goes through displayText to the source's code function, writing through enterText, which
 * has resolve find the key with a picker. A cancelled picker leaves the field untouched, and a
 * duplicate ends in ds::Abort.
 */
#include "CodeField.h"

#include "Messages.h"
#include "PickerDialog.h"
#include "TableReference.h"

#include "core/RecordWiring.h"
#include "core/dataset/ClientDataSet.h"

#include <QGuiApplication>
#include <QLineEdit>

namespace CodeField {

std::function<QString(const QString &)> fromCopy(std::function<ds::ClientDataSet *()> copy,
                                                 const QString &keyField, const QString &codeField)
{
    return [copy, keyField, codeField](const QString &key) -> QString {
        // The copy is fetched on each call, so one opened or replaced later is still found.
        ds::ClientDataSet *c = copy ? copy() : nullptr;
        if (!c || !c->isActive()) return {};
        return c->lookup(keyField, key, codeField).toString();
    };
}

Source fromReference(const TableReference &reference)
{
    Source s;
    s.code = reference.copy ? fromCopy(reference.copy, reference.keyField, reference.codeField) : reference.codeOfKey;
    // Holds its own copy of the picker function, so the Source may outlive the reference.
    s.picker = [picker = reference.picker] { return picker(nullptr); };
    return s;
}

QString displayText(const Source &source, const ds::Field &field)
{
    try {
        const QString key = field.asString();
        if (key.isEmpty() || !source.code) return {};
        return source.code(key);
    } catch (...) {
        // An error while reading a code leaves the display blank instead of stopping whoever shows
        // the field.
        return {};
    }
}

Resolution resolve(const Source &source, const QString &code)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<PickerDialog> picker;
    try {
        picker = source.picker();
        picker->LIST_OPEN(code);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    ds::ClientDataSet &list = picker->list();
    const QString codeField = picker->declaration().codeField;
    // Only the first row is compared: typing "A1" takes A1 at once, but if the first match is A10
    // the picker opens.
    if (!list.isEmpty() && list.fieldByName(codeField).asString() == code) {
        const QString key = list.fieldByName(picker->declaration().keyField).asString();
        QGuiApplication::restoreOverrideCursor();
        return {true, key};
    }
    picker->E_ID->setText(code);
    // The wait cursor has to go before the dialog waits for the user.
    QGuiApplication::restoreOverrideCursor();
    Msg::Exec(picker.get());
    if (!picker->OkFlg) return {};
    return {true, picker->SelectId};
}

void leftWithoutChoice(ds::Field &)
{
    // Nothing changes: neither the field nor its line.
}

void enterText(const Source &source, ds::Field &field, const QString &text)
{
    const QString code = wiring::typedCode(text).toUpper();
    if (code.isEmpty()) {
        field.clear();
        return;
    }
    const Resolution r = resolve(source, code);
    // A chosen row with an empty key counts as no choice.
    if (!r.chosen || r.key.isEmpty()) {
        leftWithoutChoice(field);
        return;
    }
    if (source.noDuplicates) {
        ds::ClientDataSet &d = field.dataSet();
        // recNo counts from 1 and positions from 0: record 3 is position 2.
        const int self = d.recNo() - 1;
        int holder = -1;
        for (int pos = 0; pos < d.visibleRowCount() && holder < 0; ++pos)
            if (pos != self && d.valueAt(pos, field).toString() == r.key) holder = pos;
        if (holder >= 0) {
            // The row being entered goes; the one holding the key becomes current.
            const bool inserted = d.state() == ds::DataSetState::Insert;
            // For a new row cancel is enough to drop it; an existing row only loses its edits and
            // must then be deleted.
            d.cancel();
            if (!inserted) d.deleteRecord();
            d.locate(field.name(), r.key);
            // Skips setValue below, since the dataset now stands on another row, and stops the
            // caller's write without a message.
            throw ds::Abort();
        }
    }
    field.setValue(r.key);
}

void install(ds::ClientDataSet &dataSet, const QString &fieldName, const Source &source)
{
    // Both handlers capture the source by value, so they stay valid after the caller's Source is
    // gone.
    ds::GetTextHandler get = [source](const ds::Field &f, bool) { return displayText(source, f); };
    ds::SetTextHandler set = [source](ds::Field &f, const QString &t) { enterText(source, f, t); };
    if (ds::Field *f = dataSet.findField(fieldName)) {
        f->setOnGetText(get);
        f->setOnSetText(set);
        return;
    }
    dataSet.addField(ds::text(fieldName, 10).getText(get).setText(set));
}

}
