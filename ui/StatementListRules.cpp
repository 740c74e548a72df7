/*
 * Reads flags, colours cells and runs confirmed writes for lists of statements. The two writing
 * functions take the write itself as a callback: they ask first, run it under the hourglass, then
 * read the reason of a failure from DM_db_m->LastSaveFailure. Their result tells whether the
 * question was accepted, not whether the write succeeded, so callers get true after a failed write
 * as well.
 */
#include "StatementListRules.h"

#include "Attempt.h"
#include "MainLink.h"
#include "Messages.h"
#include "TMultiTitleRxDBGrid.h"
#include "WaitCursor.h"

#include "SaveTexts.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"

#include <QAction>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace StatementListRules {

QString lockErrorText() { return u"エラーが発生しました。"_s; }
QString conflictText() { return u"登録が競合しました。"_s; }

bool companyFlagOn(const QString &column)
{
    // A missing lookup module, a closed or empty table and an unknown column all count as the flag
    // being off.
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty()) return false;
    const ds::Field *f = DM_db_lookup->CDS_T_KAISYA.findField(column);
    return f && f->asString() == u"1"_s;
}

void cellColors(ds::ClientDataSet &list, int row, const QString &field, bool selected, GridCellColors &c, bool lockOn)
{
    const QVariant issued = list.valueAt(row, list.fieldByName(u"SUMI_FLG"_s));
    const ds::Field &f = list.fieldByName(field);
    const QVariant v = list.valueAt(row, f);
    // On an issued row a Float of -500 turns red, while 0 and null keep the colour passed in; an
    // unissued row turns red whatever the cell holds.
    if (issued.toString() != u"発行"_s || (f.type() == ds::FieldType::Float && !v.isNull() && v.toDouble() < 0))
        c.text = QColor(0xFF, 0x00, 0x00);
    if (!selected && lockOn && list.valueAt(row, list.fieldByName(u"LOCK_FLG"_s)).toString() == u"1"_s)
        c.background = MainLink::settings().Color(&MainSettings::LockColor);
}

std::optional<bool> probeFinds(ds::ClientDataSet &probe, const QVariantMap &params, QWidget *parent)
{
    try {
        // Closed first, so the new parameters take effect with the next open().
        probe.close();
        for (auto it = params.begin(); it != params.end(); ++it) probe.setParam(it.key(), it.value());
        probe.open();
        const bool found = !probe.isEmpty();
        probe.close();
        return found;
    } catch (...) {
        probe.close();
        // Called inside the handler, as it gets no exception object and has to find the one being
        // handled.
        showCaughtError(parent);
        return std::nullopt;
    }
}

void dropDown(QToolButton *button, QMenu *menu, QAction *action)
{
    if (!button) return;
    button->setMenu(menu);
    QObject::connect(action, &QAction::triggered, button, &QToolButton::showMenu);
}

void refreshOnRow(ds::ClientDataSet &list, const QString &keyField, QWidget *parent)
{
    if (!list.isActive()) return;
    // The key is copied before the refresh, which may leave the list on another row; an empty key
    // skips the search for it.
    const QString key = list.isEmpty() ? QString() : list.fieldByName(keyField).asString();
    attempt([&] {
        list.refresh();
        if (!key.isEmpty()) list.locate(keyField, key);
    }, parent);
}

bool switchLock(const QString &question, const std::function<bool()> &write, QWidget *parent)
{
    if (!Msg::Question(question, parent)) return false;
    bool ok;
    {
        // The block ends the hourglass before a message box can appear.
        Hourglass wait;
        ok = write();
    }
    // A row the database refuses is named with its field; any other failure is the lock's error.
    if (!ok) {
        const SaveFailure &why = DM_db_m->LastSaveFailure;
        Msg::Error(why.kind == SaveFailure::Refused ? why.detail : lockErrorText(), parent);
    }
    return true;
}

bool markAllIssued(ds::ClientDataSet &list, const QString &keyField, const QString &question,
                   const std::function<bool(const QStringList &keys)> &mark, QWidget *parent)
{
    if (!Msg::Question(question, parent)) return false;
    QStringList keys;
    const ds::Field &key = list.fieldByName(keyField);
    // Collects the keys by position before mark runs, so changes it makes to the list cannot
    // disturb the loop.
    for (int pos = 0; pos < list.visibleRowCount(); ++pos) keys << list.valueAt(pos, key).toString();
    bool ok;
    {
        Hourglass wait;
        ok = mark(keys);
    }
    // An empty text means the refusal has already shown its own message, so no second box follows.
    if (const QString text = SaveTexts::failed(DM_db_m->LastSaveFailure, conflictText()); !ok && !text.isEmpty())
        Msg::Error(text, parent);
    return true;
}

}
