/*
 * Binds freer inputs to a dataset field: multi-line text, masked times and lists that can also be
 * typed in. Typing sets m_dirty and calls beginEdit(), leaving the field or updateRecord() writes
 * through writePending(), and reload() clears m_dirty and shows the record's value. Text set by
 * the code must not pass for typing, so loading is flagged, or goes through calls that emit no
 * textEdited. suggestionBox() lays a list over a bound edit and feeds a choice into that same
 * path.
 */
#include "DbTextControls.h"
#include "Messages.h"
#include "TimeEditor.h"

#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbQuery.h"

#include <QComboBox>

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

bool hasRecord(const ds::ClientDataSet *d)
{
    // An empty dataset outside Browse state still counts, because a line is being added to it.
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
        // setPlainText() emits textChanged too, hence m_loading. m_dirty is set before
        // beginEdit(), whose state change would otherwise reach reload() through watch() and wipe
        // the first typed character.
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
    QString t = f && hasRecord(m_ds) ? f->asString() : QString();
    // The editor hands its text back with bare LF, so an unconverted multi-line value would differ
    // at each reload and be set again, losing the cursor position.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (toPlainText() == t) return;
    m_loading = true;
    setPlainText(t);
    m_loading = false;
}

bool DBMemo::updateRecord()
{
    return writePending(this, [this](ds::Field &f) {
        QString t = toPlainText();
        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        f.setText(t);
    });
}

void DBMemo::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    leave(this, e);
}

// ---------------------------------------------------------------------------

DBTimeEdit::DBTimeEdit(ds::ClientDataSet &ds, const QString &field, QWidget *parent)
    : DBEdit(ds, field, parent)
{
}

void DBTimeEdit::focusInEvent(QFocusEvent *e)
{
    // The mask goes on before the base class reloads, so the edit text is laid into it. With an
    // edit pending the mask is still there, and so is the typed text.
    if (!isDirty()) setInputMask(QString::fromLatin1(TimeEditor::Mask));
    DBEdit::focusInEvent(e);
}

void DBTimeEdit::focusOutEvent(QFocusEvent *e)
{
    DBEdit::focusOutEvent(e);
    if (isDirty()) return;   // still being typed (another window has the focus)
    // The mask must be gone before the display text is set, or it would filter that text.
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
    // m_dirty is untouched here, so a pending edit stays pending with its text.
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
    // A value outside the words gives -1, which empties the line; setting the text afterwards
    // shows it all the same.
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
    // An open drop-down has taken the focus only for a choice, so nothing is written yet.
    if (!view()->isVisible()) leave(this, e);
}

// ---------------------------------------------------------------------------

QComboBox *suggestionBox(DBEdit *edit, const QStringList &items, const QString &objectName)
{
    auto *cb = new QComboBox;
    cb->setObjectName(objectName.isEmpty() ? QStringLiteral("DBCB_") + edit->fieldName() : objectName);
    cb->setEditable(true);
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->addItems(items);
    cb->setLineEdit(edit);
    cb->setCompleter(nullptr);
    cb->setToolTip(edit->toolTip());
    cb->setCurrentIndex(-1);
    edit->reload();
    QObject::connect(cb, &QComboBox::activated, edit, [cb, edit](int i) {
        const QString text = cb->itemText(i);
        edit->setText(text);
        // setText() does not emit textEdited. Without this the edit would not become dirty and
        // updateRecord() would have nothing to write.
        emit edit->textEdited(text);
        edit->updateRecord();
    });
    return cb;
}

void readSuggestions(QComboBox *box, fb::Connection &db, const QString &sql)
{
    auto *e = qobject_cast<DBEdit *>(box->lineEdit());
    const QSignalBlocker block(box);
    box->clear();
    try {
        fb::Query q(db, sql);
        q.exec();
        while (q.next()) {
            const QString v = q.value(0).toString();
            if (!v.trimmed().isEmpty()) box->addItem(v);
        }
    } catch (const fb::FbError &) {
    }
    box->setCurrentIndex(-1);
    // Clearing and filling the box changed the edit's text, so the record's value is shown again.
    if (e) e->reload();
}

#include "moc_DbTextControls.cpp"
