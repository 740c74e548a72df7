/*
 * Asks for a page range and a number of copies, and leaves the answers in members the caller reads
 * once the dialog has ended. The page count and current page must be set beforehand, since onOk
 * works the range out from them. The radio buttons drive updatePageFields, and onOk branches on
 * the same choice. Showing the dialog again drops the earlier OK but keeps the buttons and typed
 * texts as they were.
 */
#include "TF_printout.h"

#include "Messages.h"
#include "PreviewRules.h"
#include "UpDown.h"

#include "platform/ImeMode.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TF_printout> F_printout;

namespace {

// Builds an entry that starts at "1". The maximum length limits characters, not the value, and
// letters can still be typed, so onOk has to parse the text before using it.
QLineEdit *numberField(QWidget *parent, const char *name, const QString &hint)
{
    auto *e = new QLineEdit(QStringLiteral("1"), parent);
    e->setObjectName(QLatin1String(name));
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(10);
    e->setFixedWidth(70);
    e->setToolTip(hint);
    Ime::setMode(e, ImeMode::Close);
    return e;
}

}

TF_printout::TF_printout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_printout"));
    setWindowTitle(QStringLiteral("印刷"));

    auto *range = new QGroupBox(QStringLiteral(" 印刷範囲 "), this);
    RB_ALL = new QRadioButton(QStringLiteral("すべて(&A)"), range);
    RB_ALL->setObjectName(QStringLiteral("RB_ALL"));
    RB_VIEW = new QRadioButton(QStringLiteral("表示しているページ(&V)"), range);
    RB_VIEW->setObjectName(QStringLiteral("RB_VIEW"));
    RB_PAGE = new QRadioButton(QStringLiteral("ページ指定(&G)"), range);
    RB_PAGE->setObjectName(QStringLiteral("RB_PAGE"));
    // The group gives one signal for all three buttons. A switch toggles two of them, one off and
    // one on, so the slot runs twice; that does no harm because it reads the buttons' state
    // afresh.
    auto *group = new QButtonGroup(this);
    group->addButton(RB_ALL);
    group->addButton(RB_VIEW);
    group->addButton(RB_PAGE);
    RB_ALL->setChecked(true);

    E_START = numberField(range, "E_START", QStringLiteral("印刷開始ページを入力します。"));
    E_END = numberField(range, "E_END", QStringLiteral("印刷終了ページを入力します。"));
    UD_START = new UpDown(E_START, 1, 10000, range);
    UD_END = new UpDown(E_END, 1, 10000, range);

    auto *pages = new QHBoxLayout;
    pages->addSpacing(20);
    pages->addWidget(E_START);
    pages->addWidget(UD_START);
    pages->addWidget(new QLabel(QStringLiteral("ページから"), range));
    pages->addSpacing(8);
    pages->addWidget(E_END);
    pages->addWidget(UD_END);
    pages->addWidget(new QLabel(QStringLiteral("ページまで"), range));
    pages->addStretch(1);
    auto *rl = new QVBoxLayout(range);
    rl->addWidget(RB_ALL);
    rl->addWidget(RB_VIEW);
    rl->addWidget(RB_PAGE);
    rl->addLayout(pages);

    auto *copies = new QGroupBox(QStringLiteral(" 印刷部数 "), this);
    E_COPIES = numberField(copies, "E_COPIES", QStringLiteral("印刷部数を入力します。"));
    UD_COPIES = new UpDown(E_COPIES, 1, 10000, copies);
    auto *copiesLabel = new QLabel(QStringLiteral("部数(&C)"), copies);
    copiesLabel->setBuddy(E_COPIES);
    auto *cl = new QHBoxLayout(copies);
    cl->addWidget(copiesLabel);
    cl->addWidget(E_COPIES);
    cl->addWidget(UD_COPIES);
    cl->addStretch(1);

    BB_OK = new QPushButton(QStringLiteral("OK"), this);
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    // Enter pressed in a number field acts as OK.
    BB_OK->setDefault(true);
    BB_CANCEL = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    connect(BB_OK, &QPushButton::clicked, this, &TF_printout::onOk);
    connect(BB_CANCEL, &QPushButton::clicked, this, &TF_printout::onCancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_OK);
    buttons->addWidget(BB_CANCEL);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(range);
    lay->addWidget(copies);
    lay->addLayout(buttons);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only now because updatePageFields uses E_START, E_END and their UpDowns; at
    // setChecked above, these pointers were not yet set. For the same reason the starting state
    // needs the direct call that follows.
    connect(group, &QButtonGroup::buttonToggled, this, [this] { updatePageFields(); });
    updatePageFields();
}

// The page fields take input only while "ページ指定" is chosen, and show it by
// their colour.
void TF_printout::updatePageFields()
{
    const bool on = RB_PAGE->isChecked();
    for (QLineEdit *e : {E_START, E_END}) {
        e->setEnabled(on);
        QPalette p = e->palette();
        // The colour comes from the dialog's own palette, not the field's, whose Base was
        // overwritten by the last call. It goes into all three groups, so the field looks the same
        // when the window loses focus or the field is disabled.
        const QColor c = on ? palette().color(QPalette::Active, QPalette::Base)
                            : palette().color(QPalette::Active, QPalette::Button);
        p.setColor(QPalette::Active, QPalette::Base, c);
        p.setColor(QPalette::Inactive, QPalette::Base, c);
        p.setColor(QPalette::Disabled, QPalette::Base, c);
        e->setPalette(p);
    }
    UD_START->setEnabled(on);
    UD_END->setEnabled(on);
}

void TF_printout::showEvent(QShowEvent *e)
{
    // Esc and the caption's close button do not pass through onCancel. Clearing the flag here
    // makes them count as a cancel too, even after an earlier OK.
    m_ok = false;
    QDialog::showEvent(e);
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && owner->parentWidget()) owner = owner->parentWidget()->window();
    if (owner) move(owner->frameGeometry().center() - rect().center());
}

// Each refused entry warns, takes the focus and returns with the dialog still open and m_ok false.
// The range is stored before the copies are checked, so StartPage() and EndPage() may already be
// new after a refusal; they count only when OkFlg() is true.
void TF_printout::onOk()
{
    if (RB_ALL->isChecked()) {
        m_start = 1;
        m_end = m_pageCount;
    } else if (RB_VIEW->isChecked()) {
        // A single page: with page 3 shown, start and end are both 3.
        m_start = m_end = m_currentPage;
    } else {
        int start = 0, end = 0;
        if (!preview::parseWholeNumber(E_START->text(), &start)) {
            Msg::Warning(QStringLiteral("開始ページが正しくありません。"), this);
            E_START->setFocus();
            return;
        }
        if (!preview::parseWholeNumber(E_END->text(), &end)) {
            Msg::Warning(QStringLiteral("終了ページが正しくありません。"), this);
            E_END->setFocus();
            return;
        }
        // The typed numbers are not stored as they are; the range printed is what this call
        // returns for them and the page count.
        const preview::PageRange r = preview::normalizePrintRange(start, end, m_pageCount);
        m_start = r.start;
        m_end = r.end;
    }
    int copies = 0;
    if (!preview::parseWholeNumber(E_COPIES->text(), &copies)) {
        Msg::Warning(QStringLiteral("部数が正しくありません。"), this);
        E_COPIES->setFocus();
        return;
    }
    m_copies = copies;
    // Set only after every entry has parsed.
    m_ok = true;
    accept();
}

void TF_printout::onCancel()
{
    m_ok = false;
    reject();
}

#include "moc_TF_printout.cpp"
