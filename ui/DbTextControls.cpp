#include "DbTextControls.h"
#include "Messages.h"

#include "core/dataset/ClientDataSet.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

bool hasRecord(const ds::ClientDataSet *d)
{
    return d && d->isActive() && (!d->isEmpty() || d->state() != ds::DataSetState::Browse);
}

}

// ---------------------------------------------------------------------------

DBMemo::DBMemo(ds::ClientDataSet &ds, const QString &field, QWidget *parent)
    : QPlainTextEdit(parent), DataControl(ds, field)
{
    setTabChangesFocus(true);
    watch(this);
    connect(this, &QPlainTextEdit::textChanged, this, [this]() {
        if (m_loading || m_dirty) return;
        m_dirty = true;
        if (!beginEdit()) reload();
    });
    reload();
}

void DBMemo::reload()
{
    m_dirty = false;
    const ds::Field *f = field();
    const QString t = f && hasRecord(m_ds) ? f->asString() : QString();
    if (toPlainText() == t) return;
    m_loading = true;
    setPlainText(t);
    m_loading = false;
}

bool DBMemo::updateRecord()
{
    return writePending(this, [this](ds::Field &f) { f.setText(toPlainText()); });
}

void DBMemo::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (m_dirty && writesOnFocusOut(e)) updateRecord();
}

// ---------------------------------------------------------------------------

DBTimeEdit::DBTimeEdit(ds::ClientDataSet &ds, const QString &field, QWidget *parent)
    : DBEdit(ds, field, parent)
{
}

void DBTimeEdit::focusInEvent(QFocusEvent *e)
{
    if (!isDirty()) setInputMask(QStringLiteral("99:99:99;_"));
    DBEdit::focusInEvent(e);
}

void DBTimeEdit::focusOutEvent(QFocusEvent *e)
{
    DBEdit::focusOutEvent(e);
    if (isDirty()) return;   // still being typed (another window has the focus)
    setInputMask(QString());
    reload();
}

// ---------------------------------------------------------------------------

DBWordComboBox::DBWordComboBox(ds::ClientDataSet &ds, const QString &field, const QStringList &words,
                               QWidget *parent)
    : DBComboBox(ds, field, words, parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this]() {
        if (m_dirty) return;
        m_dirty = true;
        if (!beginEdit()) reload();
    });
    reload();
}

void DBWordComboBox::setWords(const QStringList &words)
{
    QStringList now;
    for (int i = 0; i < count(); ++i) now << itemText(i);
    if (now == words) return;
    const QString typed = currentText();
    const bool blocked = blockSignals(true);
    clear();
    addItems(words);
    setCurrentIndex(-1);
    setEditText(typed);
    blockSignals(blocked);
}

void DBWordComboBox::reload()
{
    m_dirty = false;
    if (!lineEdit()) {
        DBComboBox::reload();
        return;
    }
    const ds::Field *f = field();
    const QString t = f && hasRecord(m_ds) ? f->asString() : QString();
    const bool blocked = blockSignals(true);
    setCurrentIndex(findText(t));
    setEditText(t);
    blockSignals(blocked);
}

bool DBWordComboBox::updateRecord()
{
    if (!writePending(this, [this](ds::Field &f) { f.setText(currentText()); })) return false;
    reload();
    return true;
}

void DBWordComboBox::focusOutEvent(QFocusEvent *e)
{
    DBComboBox::focusOutEvent(e);
    if (m_dirty && writesOnFocusOut(e) && !view()->isVisible()) updateRecord();
}
