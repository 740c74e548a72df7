#include "DbControls.h"
#include "Messages.h"

#include "core/dataset/ClientDataSet.h"
#include "core/text/Cp932.h"

#include <QAction>
#include <QPainter>
#include <QValidator>

namespace {

// Refuses text longer than the field's width in CP932 bytes; upper-cases
// when asked.
class ByteWidthValidator : public QValidator {
public:
    ByteWidthValidator(int bytes, bool upper, QObject *parent)
        : QValidator(parent), m_bytes(bytes), m_upper(upper) {}
    State validate(QString &input, int &) const override
    {
        if (m_upper) input = input.toUpper();
        if (m_bytes <= 0) return Acceptable;
        try {
            return cp932::byteLength(input) <= m_bytes ? Acceptable : Invalid;
        } catch (const cp932::EncodeError &) {
            return Acceptable;   // the field refuses it with its own message
        }
    }

private:
    int m_bytes;
    bool m_upper;
};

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
    try {
        if (m_ds->state() == ds::DataSetState::Browse) {
            if (m_ds->isEmpty()) m_ds->append(); else m_ds->edit();
        }
        return true;
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message());
    } catch (const ds::Abort &) {
    }
    return false;
}

void DataControl::watch(QWidget *self)
{
    self->setProperty(kControl, true);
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

DBEdit::DBEdit(ds::ClientDataSet &ds, const QString &field, QWidget *parent)
    : QLineEdit(parent), DataControl(ds, field)
{
    watch(this);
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
    if (f && m_ds->isActive() && (!m_ds->isEmpty() || m_ds->state() != ds::DataSetState::Browse))
        t = hasFocus() ? f->text() : f->displayText();
    setUpValidator();
    if (text() != t) setText(t);
}

bool DataControl::writePending(QWidget *self, const std::function<void(ds::Field &)> &write)
{
    if (!m_dirty) return true;
    ds::Field *f = field();
    if (!f || !beginEdit()) return false;
    try {
        write(*f);
        m_dirty = false;
        return true;
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), self);
    } catch (const ds::Abort &) {
    }
    return false;
}

bool DBEdit::updateRecord()
{
    return writePending(this, [this](ds::Field &f) { f.setText(text()); });
}

void DBEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!m_dirty) reload();   // the edit text
}

void DBEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (m_dirty && updateRecord()) reload();
    else if (!m_dirty) reload();   // the display text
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
