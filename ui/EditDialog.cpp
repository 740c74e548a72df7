/*
 * Runs the life of a dialog that edits one master record and its detail data sets, from opening
 * through checking to saving or discarding. Showing the dialog triggers A_DATASET_OPEN, which
 * reopens the data sets and appends a record in new mode. F11 goes through Save and store, F12
 * through Cancel_Chk and discardEdits, and both end in close(). They share two flags:
 * m_closeChkFlg makes closeEvent ask before closing, and m_commitFlg decides whether the dialog
 * returns Accepted. Fields, checks, the key rule and the numbering are registered beforehand and
 * take effect when the dialog is shown, used or saved.
 */
#include "EditDialog.h"
#include "GridPress.h"
#include "Attempt.h"
#include "FieldBehaviour.h"
#include "MainLink.h"
#include "Messages.h"
#include "PickerDialog.h"
#include "SaveTexts.h"
#include "TF_calendar.h"
#include "Theme.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"

#include <QAction>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 22;
const QString kNew = QStringLiteral("新規");
const QString kEdit = QStringLiteral("修正");
}

QString EditDialog::saveErrorText() { return SaveTexts::error(); }
QString EditDialog::conflictText() { return SaveTexts::conflict(); }
QString EditDialog::cancelQuestionText()
{
    return QStringLiteral("中止してよろしいですか？\r\n\r\n※現在編集中の内容は破棄されます。");
}
QString EditDialog::numberingRefusalText()
{
    return QStringLiteral("コードNoが数字のみでないため、自動採番することができません。");
}
QString EditDialog::numberingQuestionText() { return QStringLiteral("コードNoを採番します。よろしいですか？"); }

// Cuts the characters up to 0x20 from both ends, so tabs and line breaks go as well as spaces,
// while a full-width space (U+3000) stays. " A1\r\n" gives "A1", and a text of blanks alone gives
// an empty one, which is how checkRequired finds it missing.
QString EditDialog::trimBlanks(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b).unicode() <= 0x20) ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20) --e;
    return text.mid(b, e - b);
}

EditDialog::EditDialog(ds::ClientDataSet &dataSet, const QString &keyField, QWidget *parent)
    : EditDialog(EditDialogDeclaration{.master = &dataSet, .keyField = keyField}, parent)
{
}

// The declaration is moved into m_decl, and the members after it read m_decl, not the emptied
// parameter. m_decl therefore has to stay declared before m_ds and m_keyField in the class.
EditDialog::EditDialog(EditDialogDeclaration declaration, QWidget *parent)
    : QDialog(parent), m_decl(std::move(declaration)), m_protocol(new QObject(this)), m_ds(m_decl.master),
      m_keyField(m_decl.keyField),
      m_body(new QWidget(this)), m_rows(m_body)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    liveDialogs().append(this);

    // Mode bar.
    P_KUBUN = new QLabel;
    P_KUBUN->setObjectName(QStringLiteral("P_KUBUN"));
    P_KUBUN->setAlignment(Qt::AlignCenter);
    P_KUBUN->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    P_KUBUN->setFixedSize(64, 22);
    QFont bold = P_KUBUN->font();
    bold.setBold(true);
    P_KUBUN->setFont(bold);
    m_rows.layout()->setContentsMargins(0, 0, 0, 0);

    // Buttons.
    BB_COMMIT = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("登録 ［F11］"));
    BB_COMMIT->setObjectName(QStringLiteral("BB_COMMIT"));
    BB_COMMIT->setToolTip(QStringLiteral("内容を登録して画面を閉じます。"));
    BB_CANCEL = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("中止 ［F12］"));
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    BB_CANCEL->setToolTip(QStringLiteral("編集を中止して画面を閉じます。"));
    // QDialog lets Enter press an auto-default button. With that off, Enter in a field can move on
    // to the next one without saving or cancelling.
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) b->setAutoDefault(false);

    // A widget holds one layout only. With ownLayout none is installed here, so that the derived
    // dialog can set its own and place modeBar and the two buttons itself.
    if (m_decl.ownLayout) {
        m_body->hide();
    } else {
        QFrame *bar = modeBar();

        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(6);
        buttons->addStretch(1);
        for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
            b->setFixedSize(104, 28);
            buttons->addWidget(b);
        }

        auto *main = new QVBoxLayout(this);
        main->setContentsMargins(4, 4, 4, 6);
        main->setSpacing(5);
        main->addWidget(bar);
        main->addWidget(m_body);
        main->addStretch(1);
        main->addLayout(buttons);
    }

    // Actions.
    auto action = [this](const char *name, const QString &text, QKeySequence key) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    A_COMMIT = action("A_COMMIT", QStringLiteral("登録"), QKeySequence(Qt::Key_F11));
    A_CANCEL = action("A_CANCEL", QStringLiteral("中止"), QKeySequence(Qt::Key_F12));
    A_DATASET_OPEN = action("A_DATASET_OPEN", QString(), {});
    A_LIST = action("A_LIST", QString(), QKeySequence(Qt::Key_F4));
    GridPress::keepsCell(A_LIST);
    // The way out is never stopped by a refused text: it gives it up.
    GridPress::keepsCell(A_CANCEL);
    GridPress::keepsCell(BB_CANCEL);
    A_MAX_CODENO = action("A_MAX_CODENO", QString(), {});
    // These two connections have m_protocol as their context, so they can be cut through that
    // object without touching the dialog's other connections.
    connect(A_COMMIT, &QAction::triggered, m_protocol, [this] { A_COMMITExecute(); });
    connect(A_CANCEL, &QAction::triggered, m_protocol, [this] { A_CANCELExecute(); });
    connect(A_DATASET_OPEN, &QAction::triggered, this, &EditDialog::A_DATASET_OPENExecute);
    connect(A_LIST, &QAction::triggered, this, [this] { listCommand(); });
    connect(A_MAX_CODENO, &QAction::triggered, this, &EditDialog::A_MAX_CODENOExecute);
    // The buttons only trigger the actions, so disabling A_COMMIT stops the click and F11 alike,
    // and Save tests the same switch.
    connect(BB_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);
    connect(BB_CANCEL, &QPushButton::clicked, A_CANCEL, &QAction::trigger);

    SetMode(Mode::New);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves
                                      | FieldBehaviour::ArrowsMove);
    Hints::setShowHint(this, MainLink::settings().ShowHints());
}

// There is one P_KUBUN, and adding it to the bar's layout moves it there. A second call would pull
// the label out of the first bar.
QFrame *EditDialog::modeBar(const QList<QWidget *> &tools)
{
    auto *bar = new QFrame;
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(3, 2, 3, 2);
    barLayout->addWidget(P_KUBUN);
    if (!tools.isEmpty()) barLayout->addSpacing(12);
    for (QWidget *w : tools) barLayout->addWidget(w);
    barLayout->addStretch(1);
    return bar;
}

namespace {
Registry sizeKey(const QString &formName)
{
    QString root = MainLink::settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    return Registry(root + QLatin1Char('\\') + formName);
}
}

// Needs the final objectName, as it names the registry key, and the destructor writes under the
// same name. Without this call the destructor stores no size. Width and height fall back to the
// designed size separately.
void EditDialog::keepSize(const QSize &designed)
{
    m_keepSize = true;
    Registry reg = sizeKey(objectName());
    const auto w = reg.TryReadInteger(QStringLiteral("Width"));
    const auto h = reg.TryReadInteger(QStringLiteral("Height"));
    resize(w ? *w : designed.width(), h ? *h : designed.height());
}

// The dialog leaves the live list before its data sets are closed. They are closed here as well
// because closeEvent leaves them open when closeDataSetsOnClose is off, and a dialog can be
// destroyed without ever being closed.
EditDialog::~EditDialog()
{
    if (m_keepSize) {
        Registry reg = sizeKey(objectName());
        reg.WriteInteger(QStringLiteral("Width"), width());
        reg.WriteInteger(QStringLiteral("Height"), height());
    }
    liveDialogs().removeOne(this);
    closeDataSets();
}

// The master comes first, then the details in their declared order. Opening, cancelling and
// COMMIT_ALL all work through this list, so a change of order here changes all of them. Null
// entries are left out.
QList<ds::ClientDataSet *> EditDialog::dataSets() const
{
    QList<ds::ClientDataSet *> out;
    if (m_ds) out << m_ds.data();
    for (ds::ClientDataSet *d : m_decl.details)
        if (d) out << d;
    return out;
}

void EditDialog::closeDataSets()
{
    if (!DM_db_m) return;   // the data module went first
    for (ds::ClientDataSet *d : dataSets()) d->close();
}

// The list holds plain pointers. They stay valid because the constructor adds the dialog and the
// destructor removes it.
QList<EditDialog *> &EditDialog::liveDialogs()
{
    static QList<EditDialog *> dialogs;
    return dialogs;
}

// Answers for a dialog's whole lifetime, shown or hidden, and a data set counts as taken when it
// is only a detail of that dialog.
bool EditDialog::isOpenFor(const ds::ClientDataSet &dataSet)
{
    for (EditDialog *d : liveDialogs())
        if (d->dataSets().contains(&dataSet)) return true;
    return false;
}

void EditDialog::SetMode(Mode mode)
{
    setModeCaption(mode, mode == Mode::New ? kNew : kEdit,
                   mode == Mode::New ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00));
}

void EditDialog::setModeCaption(Mode mode, const QString &text, const QColor &colour)
{
    m_mode = mode;
    P_KUBUN->setText(text);
    // In the filled look the colour is the background behind white text, so new mode's green gives
    // "background: #008000". In the other look the same colour is given to the text through the
    // palette.
    if (m_decl.modeLook == EditDialogDeclaration::ModeLook::Filled) {
        P_KUBUN->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: %1;").arg(colour.name()));
        return;
    }
    QPalette p = P_KUBUN->palette();
    p.setColor(QPalette::WindowText, colour);
    P_KUBUN->setPalette(p);
}

void EditDialog::setClientSize(const QSize &size) { setFixedSize(size); }

DBEdit *EditDialog::edit(const QString &field, ImeMode ime, const QString &hint)
{
    auto *e = new DBEdit(*m_ds, field);
    e->setObjectName(QStringLiteral("DBE_") + field);
    Ime::setMode(e, ime);
    e->setToolTip(hint);
    // The first control made by edit, codeEdit or wordList gets the focus when the dialog is
    // shown, so the order of these calls matters.
    if (!m_firstField) m_firstField = e;
    return e;
}

// The object name is DBE_CD whatever the field is. The button triggers A_MAX_CODENO, which does
// nothing until setNumbering has named the code field.
DBComboEdit *EditDialog::codeEdit(const QString &field, const QString &hint)
{
    auto *e = new DBComboEdit(*m_ds, field);
    e->setObjectName(QStringLiteral("DBE_CD"));
    e->setUpperCase(true);
    Ime::setMode(e, ImeMode::Close);
    e->setToolTip(hint);
    connect(e, &DBComboEdit::buttonClicked, A_MAX_CODENO, &QAction::trigger);
    if (!m_firstField) m_firstField = e;
    return e;
}

DBComboBox *EditDialog::wordList(const QString &field, const QStringList &words, const QString &hint)
{
    auto *c = new DBComboBox(*m_ds, field, words);
    c->setObjectName(QStringLiteral("DBC_") + field);
    c->setToolTip(hint);
    if (!m_firstField) m_firstField = c;
    return c;
}

// Table and column are put into the SQL text as they stand, so they have to be plain identifiers.
// The column name is also used to find the field in the master data set, so both must carry the
// same name.
void EditDialog::setNumbering(QWidget *codeField, const QString &table, const QString &codeColumn)
{
    m_numberField = codeField;
    m_numberTable = table;
    m_numberColumn = codeColumn;
}

// WhenAppended draws the key once, right after the new record is appended. AtEverySave draws it
// again at each attempt, so a refused save is followed by a fresh key. Without a nextKey function
// the key field is left alone.
void EditDialog::setKeyRule(std::function<QString()> nextKey, KeyDrawn when)
{
    m_nextKey = std::move(nextKey);
    m_keyDrawn = when;
}

void EditDialog::onF4(QWidget *field, QAction *action)
{
    m_f4.append({field, action});
}

// A chosen value into the record's field of a bound edit, the caret after it.
bool EditDialog::storeChosen(DBEdit *edit, const QVariant &value)
{
    try {
        // A value can only be set while the record is being edited. An empty data set has no row
        // to edit, so one is appended.
        if (m_ds->state() == ds::DataSetState::Browse) {
            if (m_ds->isEmpty()) m_ds->append(); else m_ds->edit();
        }
        m_ds->fieldByName(edit->fieldName()).setValue(value);
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return false;
    }
    // The value went into the record behind the control's back, so the control has to read it
    // again before the caret can be placed after the new text.
    edit->reload();
    edit->setFocus();
    edit->setCursorPosition(int(edit->text().size()));
    return true;
}

bool EditDialog::pickCode(DBEdit *edit, PickerDialog &picker)
{
    if (!m_ds || !m_ds->isActive()) return false;
    // Writes the typed text to the record first, so that the picker starts from what is on the
    // screen and not from the value stored before.
    edit->updateRecord();
    const ds::Field &field = m_ds->fieldByName(edit->fieldName());
    const QString code = field.isNull() ? QString() : field.displayText().trimmed();
    const PickerDialog::Pick pick = picker.PickForCode(code);
    if (!pick.chosen) return false;
    // A choice with an empty key clears the field: it is stored as an invalid QVariant, not as an
    // empty text.
    return storeChosen(edit, pick.key.isEmpty() ? QVariant() : QVariant(pick.key));
}

bool EditDialog::pickDate(DBEdit *edit, const QString &caption)
{
    if (!m_ds || !m_ds->isActive()) return false;
    edit->updateRecord();
    TF_calendar cal(this);
    cal.setWindowTitle(caption);
    // The calendar opens on the record's date, or on today when the data set is empty or the field
    // holds no valid date. The chosen day is stored with the time 00:00.
    const QDateTime current = m_ds->isEmpty() ? QDateTime() : m_ds->fieldByName(edit->fieldName()).value().toDateTime();
    cal.SetDate(current.isValid() ? current.date() : QDate::currentDate());
    Msg::Exec(&cal);
    if (!cal.OkFlg()) return false;
    return storeChosen(edit, QDateTime(cal.CalendarDate(), QTime(0, 0)));
}

// Registers the field for F4 with the same action as its button. Unlike edit and codeEdit it does
// not claim the first focus.
DBComboEdit *EditDialog::buttonEdit(const QString &field, QAction *action, const QString &hint)
{
    auto *e = new DBComboEdit(*m_ds, field);
    e->setObjectName(QStringLiteral("DBE_") + field);
    e->setUpperCase(true);
    Ime::setMode(e, ImeMode::Close);
    e->setToolTip(hint);
    connect(e, &DBComboEdit::buttonClicked, action, &QAction::trigger);
    onF4(e, action);
    return e;
}

QAction *EditDialog::dialogAction(const QString &name, const QKeySequence &key)
{
    auto *a = new QAction(this);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
}

QWidget *EditDialog::fit(QWidget *w, int width)
{
    w->setFixedSize(width, kRowHeight);
    return w;
}

QLineEdit *EditDialog::nameBox(const QString &objectName)
{
    auto *e = new QLineEdit;
    e->setObjectName(objectName);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, ui::Theme::current().readOnly);
    e->setPalette(p);
    e->setFixedHeight(kRowHeight);
    e->setMinimumWidth(80);
    return e;
}

void EditDialog::checkRequired(const QString &field, const QString &message, QWidget *focus)
{
    addCheck({.passes = [this, field] { return !trimBlanks(m_ds->fieldByName(field).asString()).isEmpty(); },
              .message = message,
              .field = focus});
}

// Turns the description into a function that reports its own failure through refuse. Checks run in
// the order they were added and the first failure ends the run, so the order decides which message
// the user sees.
void EditDialog::addCheck(Check check)
{
    addCheck([this, check = std::move(check)]() {
        if (check.passes()) return true;
        refuse(check.message, check.field, check.page);
        return false;
    });
}

void EditDialog::checkUnique(Unique u)
{
    // Counts the other rows that hold the same value; the record's own row is left out through
    // exceptColumn. With "0012" in one other row the count is 1 and the save is refused.
    // exceptValue is called when the check runs, not when it is registered, so it sees the current
    // key.
    addCheck([this, u]() {
        const QString value = trimBlanks(m_ds->fieldByName(u.field).asString());
        try {
            fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :V AND %3 <> :X")
                                              .arg(u.table, u.column, u.exceptColumn));
            q.bind(QStringLiteral("V"), value);
            q.bind(QStringLiteral("X"), u.exceptValue ? u.exceptValue() : QString());
            q.exec();
            const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
            q.close();
            if (n == 0) return true;
            refuse(u.message(value), u.focus);
        } catch (const fb::FbError &e) {
            // A failed query falls through to the false below: uniqueness that could not be tested
            // stops the save.
            Msg::Error(e.message(), this);
        }
        return false;
    });
}

void EditDialog::refuse(const QString &message, QWidget *field, QWidget *page)
{
    Msg::Warning(message, this);
    // The named page first, then every page on the way up from the field.
    for (QWidget *w : {page, field}) {
        // A tab page's parent is the stacked widget inside the QTabWidget, so the tab widget is
        // the page's grandparent. Climbing on up to the dialog also turns the outer tabs when tab
        // widgets are nested.
        for (QWidget *child = w; child && child != this; child = child->parentWidget()) {
            QWidget *stack = child->parentWidget();
            auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
            if (tabs && tabs->indexOf(child) >= 0) tabs->setCurrentWidget(child);
        }
    }
    // Comes last, when the pages holding the field have been brought to the front.
    if (field) field->setFocus();
}

// ---------------------------------------------------------------------------
// Showing

void EditDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow then would reopen the data sets and lose the edits.
    if (!e->spontaneous()) FormShow();
}

// Sets the flags back, so that a dialog shown a second time asks again before closing. The data is
// opened before the focus is set, and passing through BB_COMMIT makes the first field really
// receive the focus even if it had it already. Without a first field the focus stays on the
// button.
void EditDialog::FormShow()
{
    m_closeChkFlg = true;
    m_commitFlg = false;
    A_DATASET_OPEN->trigger();
    BB_COMMIT->setFocus();
    if (m_firstField) m_firstField->setFocus();
}

void EditDialog::A_DATASET_OPENExecute()
{
    attempt([&] {
        for (ds::ClientDataSet *d : dataSets()) {
            d->close();
            // The parameter has to be set between close and open to take effect for the new rows.
            // It has the key field's name in the details too, so their queries need a parameter of
            // that name.
            if (!m_keyField.isEmpty()) d->setParam(m_keyField, m_id);
            d->open();
        }
        if (isNew()) {
            m_ds->append();
            if (m_keyDrawn == KeyDrawn::WhenAppended) drawKey();
        }
        afterDataSetOpen();
        // Comes after afterDataSetOpen, so that controls created there are watched too.
        if (m_decl.unboundControlsStartEdit) watchUnboundControls();
    }, this);
}

void EditDialog::watchUnboundControls()
{
    // Check boxes, radio buttons and unbound edits hold values of the record
    // that are stored at the save (beforeStore); a change starts an edit of
    // the record, as typing into a bound field does, so that cancelling and
    // closing ask before dropping it.
    auto watched = [](QWidget *w) {
        // The mark stays on the widget, so showing the dialog again does not connect it a second
        // time.
        if (w->property("editWatched").toBool()) return true;
        w->setProperty("editWatched", true);
        return false;
    };
    for (QAbstractButton *box : findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QCheckBox *>(box) && !qobject_cast<QRadioButton *>(box)) continue;
        // clicked and textEdited are not emitted by setChecked and setText, so filling the
        // controls from code does not start an edit.
        if (!watched(box)) connect(box, &QAbstractButton::clicked, this, &EditDialog::startEdit);
    }
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        // Bound controls are passed over, and so are line edits that are only the inner part of a
        // combo box or spin box.
        if (dynamic_cast<DataControl *>(e) || qobject_cast<QComboBox *>(e->parentWidget())
            || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        if (!watched(e)) connect(e, &QLineEdit::textEdited, this, &EditDialog::startEdit);
    }
}

void EditDialog::startEdit()
{
    // Runs at each keystroke, but acts only in Browse. Once the record is in edit or insert,
    // further calls change nothing.
    if (!m_ds || !m_ds->isActive() || m_ds->state() != ds::DataSetState::Browse) return;
    attempt([&] {
        if (m_ds->isEmpty()) m_ds->append(); else m_ds->edit();
    }, this);
}

// ---------------------------------------------------------------------------
// Keys

void EditDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) return;   // no function
    QDialog::keyPressEvent(e);
}

void EditDialog::reject()
{
    // Leads to closeEvent, which finishes with done(). QDialog's own closeEvent is not called
    // there, as it would come back to reject().
    close();   // the close question decides
}

void EditDialog::A_LISTExecute()
{
    QWidget *f = QApplication::focusWidget();
    if (!f) return;
    // The focus may sit on a child inside the field, so a field counts as focused when it is the
    // focus widget or contains it. The numbering field goes first, then the first match in the
    // order of the onF4 calls.
    auto within = [f](const QWidget *field) { return field && (f == field || field->isAncestorOf(f)); };
    if (within(m_numberField)) {
        A_MAX_CODENO->trigger();
        return;
    }
    for (const auto &[field, action] : m_f4) {
        if (within(field)) {
            action->trigger();
            return;
        }
    }
}

// Gives an empty text when the master is closed or has no field of that name.
QString EditDialog::currentKey() const
{
    const ds::Field *f = m_ds->isActive() ? m_ds->findField(m_keyField) : nullptr;
    return f ? f->asString() : QString();
}

void EditDialog::A_MAX_CODENOExecute()
{
    if (!m_numberField || !m_ds->isActive()) return;
    const QString key = currentKey();
    qint64 largest = 0;
    try {
        // The cast fails in the database when a code holds anything but a number, and that error
        // is taken as the sign that numbering is impossible. It runs before the question, so
        // nobody confirms a numbering that cannot be done. The record's own row is left out.
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT MAX(CAST(%1 AS BIGINT)) FROM %2 WHERE %3 <> :ID")
                                          .arg(m_numberColumn, m_numberTable, m_keyField));
        q.bind(QStringLiteral("ID"), key);
        q.exec();
        if (q.next() && !q.value(0).isNull()) largest = q.value(0).toLongLong();
        q.close();
    } catch (const fb::FbError &) {
        Msg::Warning(numberingRefusalText(), this);
        return;
    }
    if (!Msg::Question(numberingQuestionText(), this)) return;
    int width = 0;
    try {
        // The length of the code that sorts last as text gives the width to pad to.
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 <> :ID")
                                          .arg(m_numberColumn, m_numberTable, m_keyField));
        q.bind(QStringLiteral("ID"), key);
        q.exec();
        if (q.next()) width = int(q.value(0).toString().size());
        q.close();
    } catch (const fb::FbError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    // With 0007 and 0041 stored, largest is 41 and width 4, so the new code is 0042.
    // rightJustified does not cut: after 999 comes 1000. With no other rows largest and width are
    // both 0 and the code is 1.
    const QString code = QString::number(largest + 1).rightJustified(width, u'0');
    try {
        if (m_ds->state() == ds::DataSetState::Browse) m_ds->edit();
        m_ds->fieldByName(m_numberColumn).setValue(code);
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    if (auto *c = dynamic_cast<DataControl *>(m_numberField)) c->reload();
    if (auto *le = qobject_cast<QLineEdit *>(m_numberField)) le->setCursorPosition(int(le->text().size()));
}

// ---------------------------------------------------------------------------
// Saving

bool EditDialog::updateRecord()
{
    for (DataControl *c : DataControl::controlsIn(this))
        if (!c->updateRecord()) return false;
    return true;
}

bool EditDialog::Error_Chk()
{
    for (const auto &check : m_checks)
        if (!check()) return false;
    return true;
}

bool EditDialog::applyChanges()
{
    // A declared save function replaces COMMIT_ALL entirely, so it has to store the details as
    // well as the master.
    if (m_decl.save) return m_decl.save();
    return DM_db_m->COMMIT_ALL(dataSets());
}

void EditDialog::drawKey()
{
    if (!m_nextKey) return;
    // The key is fetched before the record is touched, so if nextKey throws, the record is left as
    // it was.
    const QString key = m_nextKey();
    if (m_ds->state() == ds::DataSetState::Browse) m_ds->edit();
    m_ds->fieldByName(m_keyField).setValue(key);
}

bool EditDialog::postDetails()
{
    return attempt([&] {
        for (ds::ClientDataSet *d : m_decl.details) {
            if (!d->isActive() || !d->isEditing()) continue;
            // A new line that holds nothing goes, whichever key made it.
            if (d->isBlankNewLine()) {
                d->cancel();
                continue;
            }
            try {
                d->post();
            } catch (const ds::Abort &) {
                // A row that took itself out (a guard code left unknown) stops
                // nothing; a refused row stays in edit and stops the save.
                if (d->isEditing()) throw;
            }
        }
    }, this);
}

bool EditDialog::Save()
{
    if (!A_COMMIT->isEnabled()) return false;
    if (!DM_db_m->DB_CONNECT_CHK()) return false;
    // Pending texts are written while their field still has the focus: a
    // refused text stays in it, selected, and nothing else is checked.
    if (!GridPress::leaveCells(this) || !updateRecord()) return false;
    // The keys wait on 登録 while the record is checked and stored; a save
    // refused gives them back where the clerk was, unless the refusal took
    // them to the box it names.
    const QPointer<QWidget> was = QApplication::focusWidget();
    BB_COMMIT->setFocus();
    if (store()) return true;
    // was is a QPointer and turns null if the control was destroyed during the save. A control
    // that is now hidden, for example on a tab page refuse has turned away from, is not given the
    // focus back.
    if (was && was->isVisible() && isVisible() && focusWidget() == BB_COMMIT) was->setFocus(Qt::OtherFocusReason);
    return false;
}

// The order matters: the key is drawn first so that the checks see it, the details are posted
// before the master, and beforeStore fills in the last values just before the master's post. Only
// then does applyChanges send anything on. A false at any step leaves m_closeChkFlg set, so
// closing still asks.
bool EditDialog::store()
{
    try {
        if (isNew() && m_keyDrawn == KeyDrawn::AtEverySave) drawKey();
    } catch (const fb::FbError &) {
        Msg::Error(saveErrorText(), this);
        return false;
    }
    if (!validate()) return false;
    if (!postDetails()) return false;
    try {
        if (!prepareSave()) return false;
        for (const QString &name : m_trimFields) {
            ds::Field &f = m_ds->fieldByName(name);
            const QString trimmed = trimBlanks(f.asString());
            // An unchanged text is passed over, so trimming alone does not put an untouched record
            // into edit.
            if (trimmed == f.asString()) continue;
            if (m_ds->state() == ds::DataSetState::Browse) m_ds->edit();
            f.setValue(trimmed);
        }
        beforeStore();
        if (m_ds->isEditing()) m_ds->post();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return false;
    } catch (const fb::FbError &) {
        Msg::Error(saveErrorText(), this);
        return false;
    } catch (const ds::Abort &) {
        // Ends quietly, unlike the two handlers above: whoever raises Abort has already told the
        // user.
        return false;
    }
    // Cleared first, so that a failure left from an earlier save is not reported as the reason for
    // this one.
    DM_db_m->LastSaveFailure = {};
    if (!applyChanges()) {
        if (DM_db_m->CONNECTION_LOST()) {
            Msg::Warning(TDM_db_m::lostConnectionText(), this);
        } else {
            const QString text = SaveTexts::failed(DM_db_m->LastSaveFailure,
                                                   m_decl.failureText.isEmpty() ? saveErrorText() : m_decl.failureText);
            if (!text.isEmpty()) Msg::Error(text, this);
        }
        return false;
    }
    // Together these let the following close() pass without a question and return Accepted.
    m_commitFlg = true;
    m_closeChkFlg = false;
    return true;
}

void EditDialog::A_COMMITExecute()
{
    if (Save()) close();
}

// ---------------------------------------------------------------------------
// Cancelling and closing

bool EditDialog::Cancel_Chk()
{
    // The derived dialog can veto before anything is asked. After that the question appears only
    // when something would be lost: a record in edit, posted changes not yet applied, or text
    // typed into a control and not yet written.
    if (!mayDiscard()) return false;
    bool editing = false;
    for (const ds::ClientDataSet *d : dataSets())
        editing = editing
                  || (d->isActive()
                      && (d->isEditing()
                          || d->changeCount() > 0));
    bool dirty = false;
    for (DataControl *c : DataControl::controlsIn(this)) dirty = dirty || c->isDirty();
    if (!editing && !dirty) return true;
    return Msg::Show({cancelQuestionText(), Msg::IconWarning, Msg::ButtonsYesNo, Msg::No, {}, this}) == Msg::Yes;
}

void EditDialog::discardEdits()
{
    // Open cell editors are given up first, so that their text is not written into rows about to
    // be cancelled. After that the record in edit is cancelled, then the posted changes are taken
    // back, and only then do the controls reload, so they show the restored values.
    GridPress::giveUpCells(this);
    for (ds::ClientDataSet *d : dataSets()) {
        if (!d->isActive()) continue;
        if (d->isEditing()) d->cancel();
        d->cancelUpdates();
    }
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    // No question at the close that follows, and the dialog returns Rejected.
    m_closeChkFlg = false;
    m_commitFlg = false;
    afterDiscard();
}

void EditDialog::CANCEL_SUB()
{
    discardEdits();
    close();
}

void EditDialog::A_CANCELExecute()
{
    if (Cancel_Chk()) CANCEL_SUB();
}

// Asks unless a save or discard has already cleared m_closeChkFlg. Yes saves, No discards after
// Cancel_Chk agrees, and any other answer keeps the dialog open.
void EditDialog::closeEvent(QCloseEvent *e)
{
    bool mayClose = !m_closeChkFlg;
    if (!mayClose) {
        switch (Msg::CloseQuestion(this)) {
        case Msg::Yes:
            // Save returns false while A_COMMIT is disabled, so Yes could not close the dialog.
            // When so declared, Yes discards the edits and closes.
            if (m_decl.yesClosesWhenSaveDisabled && !A_COMMIT->isEnabled()) {
                discardEdits();
                mayClose = true;
                break;
            }
            // The save runs the checks; a failed check or save keeps the
            // dialog open with the edits (a question is asked once, unless
            // declared to be checked first).
            mayClose = (!m_decl.checksBeforeCloseSave || validate()) && Save();
            break;
        case Msg::No:
            if (Cancel_Chk()) {
                // Calls discardEdits and not CANCEL_SUB, which would call close() again from
                // inside the close event.
                discardEdits();
                mayClose = true;
            }
            break;
        default:
            break;
        }
    }
    if (!mayClose) {
        e->ignore();
        return;
    }
    e->accept();
    // Happens before done() ends the dialog's event loop, so with closeDataSetsOnClose set the
    // caller cannot read the record from these data sets afterwards.
    if (m_decl.closeDataSetsOnClose) closeDataSets();
    done(m_commitFlg ? QDialog::Accepted : QDialog::Rejected);
}

#include "moc_EditDialog.cpp"
