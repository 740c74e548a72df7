#include "DbControls.h"
#include "Attempt.h"
#include "TimeEditor.h"
#include "CaptionPanel.h"
#include "GridPress.h"
#include "Messages.h"
#include "NumberFit.h"

#include "core/dataset/ClientDataSet.h"
#include "core/text/Cp932.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QValidator>

namespace {

// Keeps text within the field's width in CP932 bytes: what is typed or pasted
// at the cursor is cut at a character boundary to what fits. Upper-cases
// when asked.
class ByteWidthValidator : public QValidator {
public:
    ByteWidthValidator(int bytes, bool upper, QObject *parent)
        : QValidator(parent), m_bytes(bytes), m_upper(upper) {}
    State validate(QString &input, int &pos) const override
    {
        if (m_upper) input = input.toUpper();
        if (m_bytes <= 0) return Acceptable;
        try {
            if (cp932::byteLength(input) <= m_bytes) return Acceptable;
            // The new text ends at the cursor: keep the text after it whole and
            // as much of the text before it as fits.
            const int at = qBound(0, pos, int(input.size()));
            const QString tail = input.mid(at);
            const int room = m_bytes - cp932::byteLength(tail);
            if (room < 0) return Invalid;
            const QString head = cp932::truncate(input.left(at), room);
            input = head + tail;
            pos = int(head.size());
            return Acceptable;
        } catch (const cp932::EncodeError &) {
            return Acceptable;   // the field refuses it with its own message
        }
    }

private:
    int m_bytes;
    bool m_upper;
};

// Whether layout l holds w, directly or inside a nested layout.
bool layoutHolds(QLayout *l, const QWidget *w)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *it = l->itemAt(i);
        if (it->widget() == w || (it->layout() && layoutHolds(it->layout(), w))) return true;
    }
    return false;
}

// The caption panel left of w on its row of the innermost grid in l that holds it.
QString captionIn(QLayout *l, const QWidget *w)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *it = l->itemAt(i);
        if (!(it->widget() == w || (it->layout() && layoutHolds(it->layout(), w)))) continue;
        if (it->layout()) {
            const QString inner = captionIn(it->layout(), w);
            if (!inner.isEmpty()) return inner;
        }
        auto *g = qobject_cast<QGridLayout *>(l);
        if (!g) return {};
        int row, col, rs, cs;
        g->getItemPosition(i, &row, &col, &rs, &cs);
        QString best;
        int bestCol = -1;
        for (int j = 0; j < g->count(); ++j) {
            auto *panel = qobject_cast<CaptionPanel *>(g->itemAt(j)->widget());
            if (!panel) continue;
            int r, c, prs, pcs;
            g->getItemPosition(j, &r, &c, &prs, &pcs);
            if (r <= row && row < r + prs && c + pcs <= col && c > bestCol) {
                best = panel->text();
                bestCol = c;
            }
        }
        return best;
    }
    return {};
}

// The caption beside w in its dialog: the caption panel on its row.
QString captionBeside(const QWidget *w)
{
    int levels = 0;
    for (const QWidget *c = w; c && !c->isWindow() && levels < 2; c = c->parentWidget(), ++levels) {
        const QWidget *p = c->parentWidget();
        if (!p || !p->layout()) continue;
        const QString caption = captionIn(p->layout(), c);
        if (!caption.isEmpty()) return caption;
    }
    return {};
}

QIcon ellipsisIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    for (int x : {3, 7, 11}) p.drawRect(x, 11, 1, 1);
    return QIcon(pm);
}

const char *kControl = "dataControl";

}

ds::Field *DataControl::field() const
{
    return m_ds ? m_ds->findField(m_field) : nullptr;
}

bool DataControl::beginEdit()
{
    if (!m_ds || !m_ds->isActive()) return false;
    return attempt([&] {
        if (m_ds->state() == ds::DataSetState::Browse) {
            if (m_ds->isEmpty()) m_ds->append(); else m_ds->edit();
        }
    });
}

void DataControl::watch(QWidget *self)
{
    self->setProperty(kControl, true);
    GridPress::addBox(self, this);
    auto refresh = [this]() { if (!m_dirty) reload(); };
    QObject::connect(m_ds.data(), &ds::ClientDataSet::reset, self, refresh);
    QObject::connect(m_ds.data(), &ds::ClientDataSet::rowChanged, self, refresh);
    QObject::connect(m_ds.data(), &ds::ClientDataSet::currentChanged, self, refresh);
    QObject::connect(m_ds.data(), &ds::ClientDataSet::stateChanged, self, refresh);
}

QList<DataControl *> DataControl::controlsIn(QWidget *window)
{
    QList<DataControl *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->property(kControl).toBool()) continue;
        if (auto *c = dynamic_cast<DataControl *>(w)) out << c;
    }
    return out;
}

// ---------------------------------------------------------------------------

namespace {

// A number shown again when its box is resized: it may fit now, or no longer.
class NumberRefit : public QObject {
public:
    explicit NumberRefit(DBEdit *box) : QObject(box), m_box(box) { box->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize && !m_box->hasFocus() && !m_box->isModified()) m_box->reload();
        return false;
    }

private:
    DBEdit *m_box;
};

}

DBEdit::DBEdit(ds::ClientDataSet &ds, const QString &field, QWidget *parent)
    : QLineEdit(parent), DataControl(ds, field)
{
    watch(this);
    new NumberRefit(this);
    if (const ds::Field *f = DataControl::field();
        f && (f->type() == ds::FieldType::Date || f->type() == ds::FieldType::DateTime) && !f->def().onGetText) {
        // The wider of the texts the box shows: the display and the edit text.
        QString format;
        for (const QString &own : {f->displayFormat(), f->editFormat()})
            if (own.size() > format.size()) format = own;
        if (format.isEmpty()) format = QStringLiteral("yyyy/mm/dd");
        if (format.contains(QLatin1Char('y'), Qt::CaseInsensitive)) NumberFit::keepDatesWhole(this, format);
    }
    connect(this, &QLineEdit::textEdited, this, [this]() {
        if (m_dirty) return;
        m_dirty = true;   // before the state change, which would reload the field
        if (!beginEdit()) reload();   // the dataset refused the edit
    });
    reload();
}

void DBEdit::setUpperCase(bool on)
{
    m_upper = on;
    setUpValidator();
}

void DBEdit::setUpValidator()
{
    const ds::Field *f = field();
    const bool isText = f && (f->type() == ds::FieldType::String);
    const int bytes = isText ? f->size() : 0;
    delete validator();
    setValidator(new ByteWidthValidator(bytes, m_upper, this));
}

void DBEdit::reload()
{
    m_dirty = false;
    const ds::Field *f = field();
    QString t;
    if (f && m_ds->isActive() && (!m_ds->isEmpty() || m_ds->state() != ds::DataSetState::Browse)) {
        t = hasFocus() ? f->text() : f->displayText();
        // A number wider than the box widens it, never cut ("###" is a held figure).
        if (!hasFocus() && (f->type() == ds::FieldType::Float || f->type() == ds::FieldType::Integer))
            NumberFit::widenFor(this, t);
    }
    setUpValidator();
    if (text() != t) setText(t);
}


bool DataControl::writePending(QWidget *self, const std::function<void(ds::Field &)> &write)
{
    if (!m_dirty) return true;
    if (m_writing) return false;   // a message of this write is open
    ds::Field *f = field();
    if (!f || !beginEdit()) return false;
    m_writing = true;
    const auto done = qScopeGuard([this] { m_writing = false; });
    // A code list the write opens over the box's window, left without a choice.
    const int level = Msg::dialogsOpen();
    const int listsLeft = Msg::dialogsLeft(level);
    m_listLeft = false;
    const bool written = GridPress::writeBox(self, [&] {
        return attempt([&] {
            ds::CaptionScope caption(*f, captionBeside(self));
            write(*f);
            m_dirty = false;
        }, self);
    });
    if (Msg::dialogsLeft(level) == listsLeft) return written;
    m_listLeft = true;
    // The clerk left the list: the box shows what it held, with the keys and
    // its text ready to be typed over; what asked for the write (Enter, Tab,
    // a press, a save) goes no further.
    reload();
    if (self->isVisible()) {
        GridPress::holdFocus(self);
        if (auto *line = qobject_cast<QLineEdit *>(self)) line->selectAll();
    }
    return false;
}

bool DataControl::leave(QWidget *self, const QFocusEvent *e)
{
    if (!m_dirty) return true;
    // A message of this write took the focus; another window coming up (a
    // question, a menu) is no leaving, nor the focus going back to another
    // refused place (what is typed here waits for a later leaving).
    if (m_writing || GridPress::saying() || GridPress::holdingFocus() || !writesOnFocusOut(e)) return false;
    if (e->reason() == Qt::MouseFocusReason) GridPress::pressTakesFocus();
    if (updateRecord()) return true;
    // Its code list left: the press that took the focus goes no further.
    if (m_listLeft && e->reason() == Qt::MouseFocusReason) GridPress::stopPress();
    // Refused: the clerk stays in the box with the text, and what took the
    // focus does nothing.
    if (self->isVisible()) {
        GridPress::holdFocus(self);
        if (auto *line = qobject_cast<QLineEdit *>(self)) line->selectAll();   // ready to be typed over
    }
    return false;
}

bool DataControl::writesOnFocusOut(const QFocusEvent *e)
{
    // Another window coming up (a message, a question, a menu) is no
    // leaving, nor a button that leads out of the window.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason
           && !GridPress::keepsCellAt(QApplication::focusWidget());
}

bool DBEdit::updateRecord()
{
    if (writePending(this, [this](ds::Field &f) { f.setText(TimeEditor::typed(this)); })) return true;
    if (hasFocus() && !m_writing) selectAll();   // refused: ready to be typed over
    return false;
}

void DBEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!m_dirty) reload();   // the edit text
}

void DBEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (leave(this, e)) reload();   // the display text
}

void DBEdit::keyPressEvent(QKeyEvent *e)
{
    // Esc gives up what was typed: the record's value again.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && m_dirty) {
        reload();
        selectAll();
        GridPress::givenUp(this);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

DBComboEdit::DBComboEdit(ds::ClientDataSet &ds, const QString &field, QWidget *parent)
    : DBEdit(ds, field, parent)
{
    m_button = addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
    connect(m_button, &QAction::triggered, this, &DBComboEdit::buttonClicked);
}

// ---------------------------------------------------------------------------

DBComboBox::DBComboBox(ds::ClientDataSet &ds, const QString &field, const QStringList &words,
                       QWidget *parent)
    : QComboBox(parent), DataControl(ds, field)
{
    addItems(words);
    setCurrentIndex(-1);
    watch(this);
    connect(this, &QComboBox::activated, this, [this](int) {
        m_dirty = true;
        if (!beginEdit() || updateRecord()) reload();
    });
    reload();
}

void DBComboBox::reload()
{
    m_dirty = false;
    const ds::Field *f = field();
    const bool has = f && m_ds->isActive() && (!m_ds->isEmpty() || m_ds->state() != ds::DataSetState::Browse);
    setCurrentIndex(has ? findText(f->asString()) : -1);
}

bool DBComboBox::updateRecord()
{
    return writePending(this, [this](ds::Field &f) {
        f.setValue(currentIndex() < 0 ? QVariant() : QVariant(currentText()));
    });
}

#include "moc_DbControls.cpp"
