/*
 * Builds a search-condition dialog from a declaration and turns its ticked rows into SQL
 * conditions. The constructor creates the optional period strip and one Row of controls per
 * declared row; m_rows and m_decl.rows share the index i that ties the row methods together.
 * Pickers and calendars write into the boxes, and a changed code box looks up its name again.
 * Committing checks the period, then the member's own hook, then the ticked rows, and sets OkFlg
 * only when all of them pass. Conditions() reads the controls directly, so it works whether or not
 * the dialog was confirmed.
 */
#include "ConditionDialog.h"

#include "WindowPlace.h"
#include "CaptionPanel.h"
#include "DateBox.h"
#include "DateText.h"
#include "FieldBehaviour.h"
#include "Later.h"
#include "FocusReturn.h"
#include "MainLink.h"
#include "Attempt.h"
#include "Messages.h"
#include "PickerDialog.h"
#include "TF_calendar.h"
#include "Theme.h"
#include "UpDown.h"

#include "platform/ImeMode.h"

#include "core/dataset/ClientDataSet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QIntValidator>
#include <QSpinBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Enabled in the given colour, disabled in the button face.
void setColours(QWidget *w, const QColor &enabled)
{
    QPalette p = w->palette();
    // Active and Inactive both get the colour, so a box does not change its look when the window
    // loses activation.
    p.setColor(QPalette::Active, QPalette::Base, enabled);
    p.setColor(QPalette::Inactive, QPalette::Base, enabled);
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Button));
    w->setPalette(p);
}

int defaultWidth(ConditionKind kind)
{
    switch (kind) {
    case ConditionKind::Text: return 240;
    case ConditionKind::Code: return 80;
    case ConditionKind::Date:
    case ConditionKind::DateRange: return 90;
    case ConditionKind::Amount:
    case ConditionKind::AmountRange: return 100;
    case ConditionKind::Choice: return 120;
    // Word, Flag and NumberAndChoice end here. The first two have no value box and the third falls
    // back to its own width of 56, so this 0 never becomes a box width.
    default: return 0;
    }
}

// An amount box: digits only; its separators go while it is entered and
// come back (",0") when it is left holding a number.
class AmountBox : public QObject {
public:
    // The edit is the parent and so owns the helper: a bare new AmountBox(edit) is enough, and the
    // filter goes away with its box.
    explicit AmountBox(QLineEdit *e) : QObject(e)
    {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
        e->installEventFilter(this);
        // Text that holds no amount, such as an empty box, stays as it was typed; the check for it
        // comes when the dialog is committed.
        QObject::connect(e, &QLineEdit::editingFinished, this, [e] {
            if (const std::optional<double> v = ConditionSql::amount(e->text())) e->setText(ConditionSql::amountText(*v));
        });
    }
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        // "1,234" becomes "1234" on entry, so the user edits plain digits. The event is never
        // consumed, so the edit still does its own focus handling.
        if (ev->type() == QEvent::FocusIn) {
            auto *e = static_cast<QLineEdit *>(o);
            if (e->text().contains(QLatin1Char(','))) e->setText(QString(e->text()).remove(QLatin1Char(',')));
        }
        return false;
    }
};

}

QString ConditionDialog::dateErrorText() { return u"日付として認識できません。"_s; }
QString ConditionDialog::amountErrorText() { return u"数値として認識できません。"_s; }
QString ConditionDialog::rangeErrorText() { return u"集計期間として正しくありません。"_s; }

ConditionDialog::ConditionDialog(ConditionDialogDeclaration decl, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_decl(std::move(decl)), m_protocol(new QObject(this))
{
    setObjectName(m_decl.formName);
    setWindowTitle(m_decl.caption);

    L_PROMPT = new QLabel(m_decl.prompt);
    L_PROMPT->setObjectName(QStringLiteral("L_PROMPT"));
    L_PROMPT->setContentsMargins(4, 4, 4, 6);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(2, 1);
    // Sized before the loop because buildRow fills m_rows[i] by index instead of appending.
    m_rows.resize(m_decl.rows.size());
    for (int i = 0; i < m_decl.rows.size(); ++i) buildRow(i, grid);

    A_COMMIT = new QAction(u"抽出実行(&E)"_s, this);
    A_COMMIT->setObjectName(QStringLiteral("A_COMMIT"));
    A_COMMIT->setShortcut(QKeySequence(Qt::Key_F8));
    // F8 works wherever the focus is inside this dialog, but not while a calendar or picker window
    // opened from it has the focus.
    A_COMMIT->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(A_COMMIT);
    // The connection names m_protocol as receiver, so a disconnect aimed at the dialog itself
    // leaves F8 and F4 working.
    connect(A_COMMIT, &QAction::triggered, m_protocol, [this] { A_COMMITExecute(); });
    WindowPlace::keepAcrossShowings(this);
    A_LIST = new QAction(this);
    A_LIST->setObjectName(QStringLiteral("A_LIST"));
    A_LIST->setShortcut(QKeySequence(Qt::Key_F4));
    A_LIST->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(A_LIST);
    connect(A_LIST, &QAction::triggered, m_protocol, [this] { A_LISTExecute(); });

    BB_COMMIT = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), u"抽出実行(&E)"_s);
    BB_COMMIT->setObjectName(QStringLiteral("BB_COMMIT"));
    BB_COMMIT->setToolTip(u"条件を指定して抽出を実行します。"_s);
    BB_CANCEL = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), u"キャンセル"_s);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
        b->setMinimumSize(110, 27);
        // QDialog would otherwise press an auto-default button on Enter, and Enter in a condition
        // box would then run or cancel the search.
        b->setAutoDefault(false);
    }
    // The button only triggers the action, so a click and F8 take the same path through
    // A_COMMITExecute.
    connect(BB_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);
    connect(BB_CANCEL, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);

    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("P_ROWS"));
    frame->setLayout(grid);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 6, 8, 8);
    lay->setSpacing(4);
    lay->addWidget(L_PROMPT);
    if (m_decl.period.kind != ConditionPeriodDeclaration::Kind::None) lay->addWidget(buildPeriod());
    lay->addWidget(frame);
    lay->addSpacing(6);
    lay->addLayout(buttons);
    // The window always follows the layout's size hint: the user cannot resize it, and it grows by
    // itself when addToPeriod adds a tool.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    FieldBehaviour::install(this, FieldBehaviour::All);
    // Every check box starts clear, so this disables all value controls, including date boxes
    // already filled with a starting date.
    for (int i = 0; i < rowCount(); ++i) applyUsed(i);
}

// Fills m_periodBoxes in reading order, either two date boxes or year and month in turn;
// periodMonth and periodPasses find the boxes by that position. Both paths end the strip with a
// stretch, which addToPeriod counts on.
QWidget *ConditionDialog::buildPeriod()
{
    using Kind = ConditionPeriodDeclaration::Kind;
    using Boxes = ConditionPeriodDeclaration::Boxes;
    const ConditionPeriodDeclaration &p = m_decl.period;
    auto *strip = new QWidget;
    strip->setObjectName(p.name);
    m_periodLayout = new QHBoxLayout(strip);
    m_periodLayout->setContentsMargins(0, 0, 0, 0);
    m_periodLayout->setSpacing(3);
    // The period has no check box, so the strip is indented by about the width of one to bring its
    // caption near those of the rows.
    m_periodLayout->addSpacing(strip->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6);
    auto *caption = new CaptionPanel(p.caption);
    caption->setFixedSize(m_decl.captionWidth, 22);
    m_periodLayout->addWidget(caption);
    auto name = [&p](int i) { return p.boxNames.value(i); };
    if (p.kind == Kind::DateRange) {
        const char *titles[] = {"開始日", "終了日"};
        for (int i = 0; i < 2; ++i) {
            auto *box = new DateBox(QString::fromUtf8(titles[i]));
            box->setObjectName(name(i));
            box->setAlignment(Qt::AlignCenter);
            box->setFixedWidth(110);
            box->setToolTip(u"日付を入力します。"_s);
            Ime::setMode(box, ImeMode::Close);
            onF4(box, [box] { box->OpenCalendar(); });
            if (i == 1) m_periodLayout->addWidget(new QLabel(u"～"_s));
            m_periodLayout->addWidget(box);
            m_periodBoxes << box;
        }
        m_periodLayout->addStretch(1);
        return strip;
    }
    // One month gives two boxes and a range gives four. Even positions are years (1900 to 2100)
    // and odd ones months (1 to 12), so for a range i = 2 is the end year and i = 3 the end month.
    const int months = p.kind == Kind::MonthRange ? 2 : 1;
    const QStringList after = months == 2 ? QStringList{u"年"_s, u"月～"_s, u"年"_s, u"月分"_s}
                                          : QStringList{u"年"_s, u"月"_s};
    for (int i = 0; i < 2 * months; ++i) {
        const bool year = i % 2 == 0;
        const int low = year ? 1900 : 1, high = year ? 2100 : 12;
        QWidget *box = nullptr;
        if (p.boxes == Boxes::Spin) {
            auto *spin = new QSpinBox;
            spin->setRange(low, high);
            spin->setFixedSize(year ? 70 : 50, 22);
            box = spin;
        } else {
            auto *e = new QLineEdit;
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setMaxLength(4);
            // The validator still lets unfinished entries stand, such as an empty box or a 0,
            // which is why periodPasses checks the numbers again.
            e->setValidator(new QIntValidator(low, high, e));
            e->setFixedSize(year ? 56 : 36, 22);
            Ime::setMode(e, ImeMode::Close);
            box = e;
        }
        box->setObjectName(name(i));
        m_periodLayout->addWidget(box);
        if (p.boxes == Boxes::EditWithArrows) {
            auto *arrows = new UpDown(static_cast<QLineEdit *>(box), low, high);
            m_periodLayout->addWidget(arrows);
            m_periodArrows << arrows;
        }
        m_periodLayout->addWidget(new QLabel(after.at(i)));
        // Chains each box after the one before it to keep Tab in reading order. The box is
        // appended only afterwards, so constLast() is still its predecessor here.
        if (!m_periodBoxes.isEmpty()) setTabOrder(m_periodBoxes.constLast(), box);
        m_periodBoxes << box;
    }
    m_periodLayout->addStretch(1);
    return strip;
}

// Adds a tool after the period boxes. The spacing is inserted second at the same index and so
// pushes the tool one place right: with the stretch at 4, the tool goes to 4, then the spacing
// takes 4 and the tool 5. Without a declared period nothing happens and w gets no parent here.
void ConditionDialog::addToPeriod(QWidget *w, int spacingBefore)
{
    if (!m_periodLayout) return;
    const int at = m_periodLayout->count() - 1;   // before the stretch
    m_periodLayout->insertWidget(at, w);
    if (spacingBefore > 0) m_periodLayout->insertSpacing(at, spacingBefore);
}

namespace {
// The number of a year or month box, 0 when it holds none.
int numberOf(const QWidget *box)
{
    // A null box fails both casts and gives 0, as does text that is no whole number, so callers
    // need no check of their own.
    if (auto *spin = qobject_cast<const QSpinBox *>(box)) return spin->value();
    if (auto *e = qobject_cast<const QLineEdit *>(box)) return e->text().trimmed().toInt();
    return 0;
}
}

// Month number which sits in boxes 2 * which and 2 * which + 1, so 1 reads boxes 2 and 3. Asking a
// single-month period for month 1 finds no boxes, reads a year of 0 and returns an invalid date.
QDate ConditionDialog::periodMonth(int which) const
{
    const int year = numberOf(periodBox(2 * which)), month = numberOf(periodBox(2 * which + 1));
    if (year < 1 || month < 1 || month > 12) return {};
    return QDate(year, month, 1);
}

// Stops at the first bad box, focuses it and shows one warning. Date boxes are rewritten in
// normalised form before they are parsed, because F8 can arrive while a box still has the focus
// and holds raw input.
bool ConditionDialog::periodPasses()
{
    const ConditionPeriodDeclaration &p = m_decl.period;
    const QString refusal = p.refusal.isEmpty() ? dateErrorText() : p.refusal;
    auto refuse = [&](QWidget *box) {
        box->setFocus(Qt::OtherFocusReason);
        Msg::Warning(refusal, this);
        return false;
    };
    switch (p.kind) {
    case ConditionPeriodDeclaration::Kind::None:
        return true;
    case ConditionPeriodDeclaration::Kind::DateRange:
        for (QWidget *w : m_periodBoxes) {
            auto *box = static_cast<DateBox *>(w);
            box->setText(DateText::normalised(box->text()));
            if (!DateText::parse(box->text()).isValid()) return refuse(box);
        }
        return true;
    default:
        // The year box is blamed when it holds no positive number, otherwise the month box: 2024
        // with an empty month focuses the month.
        for (int which = 0; 2 * which < m_periodBoxes.size(); ++which)
            if (!periodMonth(which).isValid())
                return refuse(numberOf(periodBox(2 * which)) > 0 ? periodBox(2 * which + 1) : periodBox(2 * which));
        return true;
    }
}

// Only connections received by this dialog are cut. An AmountBox's own connection stays, as it
// touches nothing but its edit.
ConditionDialog::~ConditionDialog()
{
    // The value boxes outlive the rows while the dialog is taken down: their
    // last focus-out must not reach the rows.
    for (const Row &r : std::as_const(m_rows))
        if (r.edit) QObject::disconnect(r.edit, nullptr, this, nullptr);
}

// Fills one Row and its grid line: check box, caption, value controls and operator list in columns
// 0 to 3. A Flag row spans all four columns and returns early, leaving its other pointers null, so
// code that walks the rows has to test each control before using it.
void ConditionDialog::buildRow(int i, QGridLayout *grid)
{
    const ConditionRowDeclaration &d = m_decl.rows.at(i);
    // The lambdas below capture i or a control's pointer, never this reference, so they do not
    // depend on where the list keeps its elements.
    Row &r = m_rows[i];
    // Object names count from 1: row 0 owns "CheckBox1", "CB1" and, when the declaration names no
    // value control, "E_1".
    const QString number = QString::number(i + 1);
    const ui::Theme &theme = ui::Theme::current();

    r.use = new QCheckBox;
    r.use->setObjectName(QStringLiteral("CheckBox") + number);
    r.use->setProperty("tag", i + 1);
    if (d.kind == ConditionKind::Flag) {
        r.use->setText(d.label);
        if (!d.hint.isEmpty()) r.use->setToolTip(d.hint);
        grid->addWidget(r.use, i, 0, 1, 4);
        return;
    }
    grid->addWidget(r.use, i, 0);
    r.caption = new CaptionPanel(d.label);
    r.caption->setFixedWidth(m_decl.captionWidth);
    grid->addWidget(r.caption, i, 1);

    auto *box = new QHBoxLayout;
    box->setSpacing(1);
    const int width = d.width > 0 ? d.width : defaultWidth(d.kind);
    const QString valueName = d.valueName.isEmpty() ? QStringLiteral("E_") + number : d.valueName;
    switch (d.kind) {
    case ConditionKind::Choice:
        r.choice = new QComboBox;
        r.choice->setObjectName(valueName);
        r.choice->addItems(d.items);
        r.choice->setFixedWidth(width);
        box->addWidget(r.choice);
        break;
    case ConditionKind::Word:
    case ConditionKind::Flag:
        break;
    case ConditionKind::NumberAndChoice: {
        r.edit = new QLineEdit;
        r.edit->setObjectName(valueName);
        r.edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The length comes from the digits of the maximum: 120 allows three characters.
        r.edit->setMaxLength(QString::number(d.maximum).size());
        r.edit->setValidator(new QIntValidator(d.minimum, d.maximum, r.edit));
        r.edit->setFixedWidth(d.width > 0 ? d.width : 56);
        setColours(r.edit, palette().color(QPalette::Base));
        Ime::setMode(r.edit, ImeMode::Close);
        r.arrows = new UpDown(r.edit, d.minimum, d.maximum);
        r.choice = new QComboBox;
        r.choice->setObjectName(d.secondName);
        r.choice->addItems(d.items);
        // Starts with nothing chosen; Conditions() passes the choice on only once an item has been
        // picked.
        r.choice->setCurrentIndex(-1);
        r.choice->setFixedWidth(70);
        box->addWidget(r.edit);
        box->addWidget(r.arrows);
        box->addWidget(new QLabel(d.suffix));
        box->addSpacing(6);
        box->addWidget(r.choice);
        if (!d.hint.isEmpty()) r.edit->setToolTip(d.hint);
        break;
    }
    default: {
        r.edit = new QLineEdit;
        r.edit->setObjectName(valueName);
        r.edit->setFixedWidth(width);
        setColours(r.edit, palette().color(QPalette::Base));
        const bool code = d.kind == ConditionKind::Code;
        const bool date = d.kind == ConditionKind::Date || d.kind == ConditionKind::DateRange;
        // The declared length wins. Otherwise codes and dates get 10, which just fits
        // "yyyy/mm/dd", and for other kinds 0 means that no limit is set.
        const int maxLength = d.maxLength > 0 ? d.maxLength : code || date ? 10 : 0;
        if (maxLength > 0) r.edit->setMaxLength(maxLength);
        ImeMode ime = d.ime;
        // A mode given in the declaration wins; without one, free text opens the input method and
        // every other kind closes it.
        if (ime == ImeMode::DontCare) ime = d.kind == ConditionKind::Text ? ImeMode::Open : ImeMode::Close;
        Ime::setMode(r.edit, ime);
        if (code) r.edit->setAlignment(Qt::AlignCenter);
        if (d.kind == ConditionKind::Amount) r.edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // An amount range is finished inside this branch, so the upper-casing, list button and
        // code handling further down do not apply to it. Its two boxes are also the ones that get
        // AmountBox; a single Amount box is only right-aligned.
        if (d.kind == ConditionKind::AmountRange) {
            new AmountBox(r.edit);
            box->addWidget(r.edit);
            box->addWidget(new QLabel(u"～"_s));
            r.edit2 = new QLineEdit;
            r.edit2->setObjectName(d.secondName.isEmpty() ? valueName + QStringLiteral("_TO") : d.secondName);
            r.edit2->setFixedWidth(width);
            if (maxLength > 0) r.edit2->setMaxLength(maxLength);
            setColours(r.edit2, palette().color(QPalette::Base));
            Ime::setMode(r.edit2, ImeMode::Close);
            new AmountBox(r.edit2);
            box->addWidget(r.edit2);
            if (!d.hint.isEmpty()) {
                r.edit->setToolTip(d.hint);
                r.edit2->setToolTip(d.hint);
            }
            break;
        }
        if (d.kind == ConditionKind::Date && d.startsToday) r.edit->setText(DateText::format(QDate::currentDate()));
        if (d.kind == ConditionKind::DateRange && d.startsThisMonth) {
            const QDate today = QDate::currentDate();
            r.edit->setText(DateText::format(QDate(today.year(), today.month(), 1)));
        }
        if (code || d.upperCase) {
            QLineEdit *e = r.edit;
            // textEdited fires for the user's typing but not for setText, so the rewrite does not
            // call itself. setText moves the cursor to the end, hence the saved position: a letter
            // typed in mid-code leaves the cursor behind it.
            connect(e, &QLineEdit::textEdited, this, [e](const QString &t) {
                const QString up = t.toUpper();
                if (up == t) return;
                const int pos = e->cursorPosition();
                e->setText(up);
                e->setCursorPosition(pos);
            });
        }
        box->addWidget(r.edit);
        auto listButton = [&](const QString &name, QLineEdit *e) {
            auto *b = new QToolButton;
            b->setObjectName(name + QStringLiteral("_BTN"));
            // Clicking the button leaves the focus in the box, so the click alone does not end
            // editing there.
            b->setFocusPolicy(Qt::NoFocus);
            b->setIcon(style()->standardIcon(date ? QStyle::SP_FileDialogDetailedView : QStyle::SP_FileDialogContentsView));
            b->setToolTip(date ? u"カレンダーを表示します。"_s : u"リストを表示します。"_s);
            b->setFixedSize(22, e->sizeHint().height());
            box->addWidget(b);
            return b;
        };
        // Date boxes are rewritten as "yyyy/mm/dd" when left.
        auto normalise = [this](QLineEdit *e) {
            connect(e, &QLineEdit::editingFinished, this, [e] {
                // Unchanged text is not set again, which would needlessly move the cursor.
                const QString n = DateText::normalised(e->text());
                if (n != e->text()) e->setText(n);
            });
        };
        if (date || bool(d.codes.picker)) {
            r.button = listButton(valueName, r.edit);
            connect(r.button, &QToolButton::clicked, this, [this, i] { OpenList(i); });
        }
        if (date) normalise(r.edit);
        if (d.kind == ConditionKind::DateRange) {
            box->addWidget(new QLabel(u"～"_s));
            r.edit2 = new QLineEdit;
            r.edit2->setObjectName(d.secondName.isEmpty() ? valueName + QStringLiteral("_TO") : d.secondName);
            r.edit2->setFixedWidth(width);
            r.edit2->setMaxLength(10);
            setColours(r.edit2, palette().color(QPalette::Base));
            Ime::setMode(r.edit2, ImeMode::Close);
            if (d.startsThisMonth) {
                const QDate today = QDate::currentDate();
                r.edit2->setText(DateText::format(QDate(today.year(), today.month(), today.daysInMonth())));
            }
            if (!d.hint.isEmpty()) r.edit2->setToolTip(d.hint);
            box->addWidget(r.edit2);
            r.button2 = listButton(r.edit2->objectName(), r.edit2);
            QLineEdit *to = r.edit2;
            // OpenList always works on the from-date, so this button opens the calendar on its own
            // box and has to test the tick itself.
            connect(r.button2, &QToolButton::clicked, this, [this, i, to] {
                if (isUsed(i)) openCalendar(i, to);
            });
            normalise(r.edit2);
        }
        if (code) {
            r.name = new QLineEdit;
            QString nameName = valueName;
            // "E_TAI_CD" gives the name box "E_TAI_NAME"; a name without that ending just gets the
            // suffix, as in "E_1_NAME".
            if (nameName.endsWith(QStringLiteral("_CD"))) nameName.chop(3);
            r.name->setObjectName(nameName + QStringLiteral("_NAME"));
            r.name->setReadOnly(true);
            r.name->setFocusPolicy(Qt::NoFocus);
            r.name->setFixedWidth(180);
            setColours(r.name, theme.readOnly);
            box->addWidget(r.name);
            // textChanged also fires for setText, so a code written by the picker or by the
            // upper-casing refreshes the name too.
            connect(r.edit, &QLineEdit::textChanged, this, [this, i] { showName(i); });
            // Enter in a code whose name stays empty opens the picker; else it moves on.
            auto *enter = new QAction(r.edit);
            enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
            enter->setShortcutContext(Qt::WidgetShortcut);
            // A disabled action does not take the key, so Enter then reaches the box as usual.
            // showName switches the action on and off.
            enter->setEnabled(false);
            r.edit->addAction(enter);
            connect(enter, &QAction::triggered, this, [this, i] { OpenList(i); });
            r.enterOpens = enter;
        }
        if (!d.hint.isEmpty()) r.edit->setToolTip(d.hint);
        break;
    }
    }
    box->addStretch(1);
    grid->addLayout(box, i, 2);

    const QStringList ops = ConditionSql::operatorsOf(d);
    if (!ops.isEmpty()) {
        r.op = new QComboBox;
        r.op->setObjectName(QStringLiteral("CB") + number);
        r.op->addItems(ops);
        r.op->setFixedWidth(d.kind == ConditionKind::Word ? 110 : 80);
        grid->addWidget(r.op, i, 3);
    }

    // Ticking enables the controls at once, because a disabled widget cannot take the focus. The
    // focus goes to the edit, else the choice, else the operator list (a Word row), and only while
    // the dialog is visible, so rows ticked from code beforehand do not move it.
    connect(r.use, &QCheckBox::toggled, this, [this, i](bool on) {
        if (on) {
            applyUsed(i);
            const Row &row = m_rows[i];
            QWidget *first = row.edit ? static_cast<QWidget *>(row.edit)
                                      : row.choice ? static_cast<QWidget *>(row.choice) : row.op;
            if (first && isVisible()) first->setFocus(Qt::OtherFocusReason);
        } else {
            // Off after a short pause; the values stay.
            Later::run(this, 200, [this, i] { applyUsed(i); });
        }
    });
    if (r.edit && r.name) showName(i);
}

// The state comes from the check box alone, so this can be called at any time and repeatedly.
// Controls that the row's kind lacks are null and skipped.
void ConditionDialog::applyUsed(int i)
{
    const Row &r = m_rows.at(i);
    const bool on = r.use->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{r.edit, r.edit2, r.choice, r.arrows, r.name, r.button, r.button2, r.op})
        if (w) w->setEnabled(on);
}

// Goes through the check box so that its toggled handler does the work. Setting the state it
// already has emits no signal and changes nothing, and clearing takes effect on the controls after
// the same delay as a click.
void ConditionDialog::SetUsed(int i, bool on)
{
    m_rows.at(i).use->setChecked(on);
}

bool ConditionDialog::isUsed(int i) const
{
    return m_rows.at(i).use->isChecked();
}

// Compares the name of the edit, or of the choice when there is no edit. A NumberAndChoice row is
// therefore found by its number box and a range by its first box; Flag and Word rows are never
// found. With duplicate names the topmost row wins.
int ConditionDialog::rowOf(const QString &valueName) const
{
    for (int i = 0; i < rowCount(); ++i) {
        const Row &r = m_rows.at(i);
        QWidget *v = r.edit ? static_cast<QWidget *>(r.edit) : r.choice;
        if (v && v->objectName() == valueName) return i;
    }
    return -1;
}

// Looks the code up in the local copy if there is one, and uses find only when there is none; a
// code missing from the copy is not tried again with find. An empty code clears the name without a
// lookup.
void ConditionDialog::showName(int i)
{
    const ConditionCodeDeclaration &c = m_decl.rows.at(i).codes;
    const Row &r = m_rows.at(i);
    const QString code = r.edit->text();
    QString name;
    ds::ClientDataSet *copy = c.copy ? c.copy() : nullptr;
    if (copy && !code.isEmpty()) name = copy->lookup(c.codeField, code, c.nameField).toString();
    else if (c.find && !code.isEmpty()) name = c.find(code, c.nameField);
    r.name->setText(name);
    // Enter opens the picker only for a code that is filled in but has no name, and only if the
    // row declares a picker.
    if (r.enterOpens) r.enterOpens->setEnabled(!code.isEmpty() && name.isEmpty() && bool(c.picker));
}

// Picks its source as showName does, but reads the key field. A code without a key yields the
// row's unknownKey, so the condition is still built with whatever the declaration chose for that
// case.
QString ConditionDialog::keyOf(int i, const QString &code) const
{
    const ConditionRowDeclaration &d = m_decl.rows.at(i);
    ds::ClientDataSet *copy = d.codes.copy ? d.codes.copy() : nullptr;
    const QString key = copy ? copy->lookup(d.codes.codeField, code, d.codes.keyField).toString()
                        : d.codes.find ? d.codes.find(code, d.codes.keyField) : QString();
    return key.isEmpty() ? d.unknownKey : key;
}

// Collects the ticked rows from the controls as they stand, without checking them. The period is
// not included; it is read through periodMonth or periodBox.
SqlConditions ConditionDialog::Conditions() const
{
    SqlConditions out;
    // Rows left out of termOrder follow in their own order: {2} with four rows gives 2, 0, 1, 3.
    // The indexes must exist, since at() is used on them, and one listed twice would add its
    // condition twice.
    QList<int> order = m_decl.termOrder;
    for (int i = 0; i < rowCount(); ++i)
        if (!order.contains(i)) order << i;
    for (const int i : std::as_const(order)) {
        const Row &r = m_rows.at(i);
        if (!r.use->isChecked()) continue;
        const ConditionRowDeclaration &d = m_decl.rows.at(i);
        ConditionInput in;
        if (r.op) in.op = r.op->currentText();
        if (r.edit) in.value = r.edit->text();
        else if (r.choice) in.value = r.choice->currentText();
        if (r.edit2) in.value2 = r.edit2->text();
        // value2 carries the position in the list counted from 1, so the third item gives "3".
        // With nothing picked it stays empty.
        if (d.kind == ConditionKind::NumberAndChoice && !r.choice->currentText().isEmpty())
            in.value2 = QString::number(r.choice->currentIndex() + 1);
        // Only a filled code has a key to look up; for an empty one the key is left empty instead
        // of becoming unknownKey.
        if (d.kind == ConditionKind::Code && !in.value.isEmpty()) in.key = keyOf(i, in.value);
        ConditionSql::add(d, in, out);
    }
    return out;
}

// OkFlg is cleared first and set again only by A_COMMITExecute, so cancelling or closing the
// window returns false. Focus is handed back to the parent after either answer.
bool ConditionDialog::Execute()
{
    OkFlg = false;
    Msg::Exec(this);
    FocusReturn::restore(parentWidget());
    return OkFlg;
}

// Entries are searched in the order they were added, so the first match wins. Only the pointer is
// kept, so the field must live as long as F4 can be pressed here.
void ConditionDialog::onF4(QWidget *field, std::function<void()> open)
{
    m_f4.append({field, std::move(open)});
}

// Checks everything in turn and stops at the first refusal, leaving the dialog open with the
// offending box focused. Text and Code rows have no check of their own here.
void ConditionDialog::A_COMMITExecute()
{
    if (!periodPasses() || !acceptConditions()) return;
    // The dates in row order, then the amounts.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < rowCount(); ++i) {
            const Row &r = m_rows.at(i);
            // Flag, Word and Choice rows have no edit and so nothing that could be mistyped.
            if (!r.use->isChecked() || !r.edit) continue;
            const ConditionKind kind = m_decl.rows.at(i).kind;
            const bool amountKind = kind == ConditionKind::Amount || kind == ConditionKind::AmountRange
                                    || kind == ConditionKind::NumberAndChoice;
            // Pass 0 takes the kinds that are not amounts and pass 1 the amounts, so a bad date in
            // row 3 is reported before a bad amount in row 1.
            if (amountKind != (pass == 1)) continue;
            const ConditionRowDeclaration &d = m_decl.rows.at(i);
            const QString notANumber = d.numberRefusal.isEmpty() ? amountErrorText() : d.numberRefusal;
            QString refusal;
            QLineEdit *focus = r.edit;
            // The from-date is checked first, so it gets the focus when both are bad. Equal dates
            // pass, and a reversible row lets a to-date before its from-date through unchanged.
            if (kind == ConditionKind::DateRange) {
                const QDate from = DateText::parse(r.edit->text()), to = DateText::parse(r.edit2->text());
                if (!from.isValid()) refusal = dateErrorText();
                else if (!to.isValid()) {
                    refusal = dateErrorText();
                    focus = r.edit2;
                } else if (to < from && !m_decl.rows.at(i).reversible) refusal = rangeErrorText();
            } else if (kind == ConditionKind::Date && !DateText::parse(r.edit->text()).isValid()) {
                refusal = dateErrorText();
            } else if (kind == ConditionKind::Amount) {
                const bool empty = r.edit->text().trimmed().isEmpty();
                // An empty amount is allowed only with the operator ConditionOp::Is; any other
                // text must parse as an amount. An Amount row therefore has to have an operator
                // list.
                if (empty ? r.op->currentText() != ConditionOp::Is : !ConditionSql::amount(r.edit->text()))
                    refusal = notANumber;
            } else if (kind == ConditionKind::NumberAndChoice) {
                // Empty text fails the conversion too, so a ticked row of this kind needs a whole
                // number.
                bool whole = false;
                r.edit->text().trimmed().toInt(&whole);
                if (!whole) refusal = notANumber;
            } else if (kind == ConditionKind::AmountRange) {
                for (QLineEdit *e : {r.edit, r.edit2}) {
                    // Either end of the range may be left empty; only text that is not an amount
                    // is refused.
                    if (e->text().trimmed().isEmpty() || ConditionSql::amount(e->text())) continue;
                    refusal = notANumber;
                    focus = e;
                    break;
                }
                if (refusal.isEmpty() && ConditionSql::amountsReversed(r.edit->text(), r.edit2->text())) {
                    // lo and hi name the boxes, not the sizes: with 5000 and 1000 entered, lo is
                    // 5000 and hi is 1000, and writing them back crosswise puts the smaller amount
                    // first. Conditions() then reads the corrected boxes.
                    const double lo = *ConditionSql::amount(r.edit->text()), hi = *ConditionSql::amount(r.edit2->text());
                    r.edit->setText(ConditionSql::amountText(hi));
                    r.edit2->setText(ConditionSql::amountText(lo));
                }
            }
            if (!refusal.isEmpty()) {
                focus->setFocus(Qt::OtherFocusReason);
                Msg::Warning(refusal, this);
                return;
            }
        }
    }
    // Set before accept(), so anything reacting to the dialog's closing already sees the confirmed
    // state.
    OkFlg = true;
    accept();
}

// Fields registered with onF4, among them the period's date boxes, come before the rows, so a
// member can override a row's own list. Without a focused widget, or with the focus elsewhere, F4
// does nothing.
void ConditionDialog::A_LISTExecute()
{
    QWidget *f = QApplication::focusWidget();
    for (const auto &[field, open] : m_f4) {
        if (f && (f == field || field->isAncestorOf(f))) {
            open();
            return;
        }
    }
    for (int i = 0; f && i < rowCount(); ++i) {
        const Row &r = m_rows.at(i);
        if (r.edit && (f == r.edit || r.edit->isAncestorOf(f))) {
            OpenList(i);
            return;
        }
        if (r.edit2 && f == r.edit2) {
            if (isUsed(i)) openCalendar(i, r.edit2);
            return;
        }
    }
}

// The button, F4 and Enter all come through here. The tick is tested because the controls stay
// enabled for 200 ms after it is cleared.
void ConditionDialog::OpenList(int i)
{
    if (!m_rows.at(i).use->isChecked()) return;
    const ConditionKind kind = m_decl.rows.at(i).kind;
    if (kind == ConditionKind::Date || kind == ConditionKind::DateRange) openCalendar(i, m_rows.at(i).edit);
    else openPicker(i);
}

// Opens on the date in the box, or on today when the text is no date. Cancelling leaves the text
// alone, and the focus returns to the box either way. The title falls back to the row's label when
// no caption is declared for that end.
void ConditionDialog::openCalendar(int i, QLineEdit *e)
{
    const QDate d = DateText::parse(e->text());
    auto *F_calendar = new TF_calendar(this);
    const ConditionRowDeclaration &row = m_decl.rows.at(i);
    const QString title = e == m_rows.at(i).edit2 ? row.calendarCaption2 : row.calendarCaption;
    F_calendar->setWindowTitle(title.isEmpty() ? row.label : title);
    F_calendar->SetDate(d.isValid() ? d : QDate::currentDate());
    Msg::Exec(F_calendar);
    if (F_calendar->OkFlg()) e->setText(DateText::format(F_calendar->CalendarDate()));
    // Deleted here because its parent is this long-lived dialog, which would otherwise keep one
    // calendar for every opening.
    delete F_calendar;
    e->setFocus(Qt::OtherFocusReason);
    e->setCursorPosition(int(e->text().size()));
}

// A code row: the whole list on the code's row, or else the rows starting
// with the code with the code in the search box; a text row: the list as it
// loads itself.
void ConditionDialog::openPicker(int i)
{
    const ConditionRowDeclaration &d = m_decl.rows.at(i);
    QLineEdit *e = m_rows.at(i).edit;
    if (!d.codes.picker || !e) return;
    const bool code = d.kind == ConditionKind::Code;
    std::unique_ptr<PickerDialog> p;
    try {
        // The override cursors form a stack, so each way out of the loading must restore exactly
        // once: the normal path after the list is ready, the other in the catch block.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        p = d.codes.picker(this);
        if (code) {
            // The search text is upper-cased and loses both plain and full-width spaces, so " a
            // 12" looks for "A12". The box itself keeps what was typed until a choice is made.
            QString text = e->text().toUpper();
            text.remove(QLatin1Char(' '));
            text.remove(QChar(0x3000));
            p->LIST_OPEN(QString());
            if (!text.isEmpty() && !p->list().locate(p->declaration().codeField, text)) {
                p->LIST_OPEN(text);
                p->E_ID->setText(text);
            }
        }
        QGuiApplication::restoreOverrideCursor();
    } catch (...) {
        // Restored before the error is shown, so the message does not appear under the wait
        // cursor.
        QGuiApplication::restoreOverrideCursor();
        showCaughtError(this);
        return;
    }
    Msg::Exec(p.get());
    // Comes before the test of OkFlg, so the box has the focus again after a cancelled picker as
    // well.
    e->setFocus(Qt::OtherFocusReason);
    if (!p->OkFlg) return;
    QString chosen;
    if (!code) {
        chosen = p->SelectName;
    } else {
        ds::ClientDataSet &l = p->list();
        // A code row takes its code from the list's current record, so with a closed or empty list
        // there is nothing to read and the box keeps its text.
        if (!l.isActive() || l.isEmpty()) return;
        chosen = l.fieldByName(p->declaration().codeField).asString();
    }
    e->setText(chosen);
    e->setCursorPosition(int(chosen.size()));
}

// Runs at every showing and resets only the confirmation; ticks and values are left from the last
// time.
void ConditionDialog::showEvent(QShowEvent *e)
{
    OkFlg = false;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    for (const Row &r : m_rows)
        if (r.caption) r.caption->update();
    QDialog::showEvent(e);
    // Only a dialog that has no focused child yet starts on the first row's check box; later
    // showings keep the place the user left.
    if (!focusWidget() && !m_rows.isEmpty()) m_rows.first().use->setFocus(Qt::OtherFocusReason);
}

// Enter on a check box moves on like elsewhere in the dialog.
void ConditionDialog::keyPressEvent(QKeyEvent *e)
{
    // Keys not handled here, such as Esc, go on to QDialog, which closes the dialog as rejected.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier
        && qobject_cast<QCheckBox *>(QApplication::focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

#include "moc_ConditionDialog.cpp"
