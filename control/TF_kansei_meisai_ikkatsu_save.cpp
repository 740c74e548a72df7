/*
 * Asks for a name and stores a placement pattern through DM_db_kansei, either as a new one or over
 * an existing one. The site comes in through SetGenbaId and the pattern that may be replaced
 * through SetGHaichiId, so both belong before the dialog is run. Button1Click does the storing
 * and, on success, leaves the outcome in CommitFlg, SavedId and SavedName before it accepts. A
 * blank name or a failed store keeps the dialog open with its input.
 */
#include "TF_kansei_meisai_ikkatsu_save.h"

#include "TDM_db_kansei.h"

#include "platform/ImeMode.h"
#include "ui/SaveTexts.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Blanks and control characters off both ends (full-width blanks included).
QString trimmedName(const QString &text)
{
    // The range from..to is half open. For " A " from stops at 1 and to at 2, so mid(1, 1) gives
    // "A". A text of blanks alone brings from up to to, and the result is empty.
    qsizetype from = 0, to = text.size();
    const auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    while (from < to && blank(text.at(from))) ++from;
    while (to > from && blank(text.at(to - 1))) --to;
    return text.mid(from, to - from);
}
}

TF_kansei_meisai_ikkatsu_save::TF_kansei_meisai_ikkatsu_save(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_kansei_meisai_ikkatsu_save"));
    setWindowTitle(u"配置パターンの保存"_s);
    setFixedSize(261, 174);
    auto *label = new QLabel(u"この配置パターンの名称："_s);
    E_NAME = new QLineEdit;
    E_NAME->setObjectName(QStringLiteral("E_NAME"));
    Ime::setMode(E_NAME, ImeMode::Open);
    RB_NEW = new QRadioButton(u"名前を付けて保存(&A)"_s);
    RB_NEW->setObjectName(QStringLiteral("RB_NEW"));
    RB_OVERWRITE = new QRadioButton(u"上書き保存(&S)"_s);
    RB_OVERWRITE->setObjectName(QStringLiteral("RB_OVERWRITE"));
    Button1 = new QPushButton(u"OK"_s);
    Button2 = new QPushButton(u"キャンセル"_s);
    // Push buttons in a QDialog are auto-default unless told otherwise, which would let Enter
    // press them.
    for (QPushButton *b : {Button1, Button2}) b->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TF_kansei_meisai_ikkatsu_save::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(label);
    lay->addWidget(E_NAME);
    lay->addWidget(RB_NEW);
    lay->addWidget(RB_OVERWRITE);
    lay->addStretch(1);
    lay->addLayout(buttons);
    // Starts with no pattern to replace. It touches E_NAME and both radio buttons, so it has to
    // come after they are created.
    SetGHaichiId(QString(), QString());
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

void TF_kansei_meisai_ikkatsu_save::SetGHaichiId(const QString &id, const QString &name)
{
    m_gHaichiId = id;
    // An empty id disables overwriting and selects the new-name choice, so an overwrite cannot be
    // picked without an id to write to. The name passed along with an empty id is dropped.
    const bool overwrite = !id.isEmpty();
    RB_OVERWRITE->setEnabled(overwrite);
    (overwrite ? RB_OVERWRITE : RB_NEW)->setChecked(true);
    E_NAME->setText(overwrite ? name : QString());
}

void TF_kansei_meisai_ikkatsu_save::keyPressEvent(QKeyEvent *e)
{
    // Enter moves on; it never presses OK.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    // Other keys keep the QDialog handling, so Escape still rejects.
    QDialog::keyPressEvent(e);
}

void TF_kansei_meisai_ikkatsu_save::Button1Click()
{
    const QString name = trimmedName(E_NAME->text());
    if (name.isEmpty()) {
        E_NAME->setFocus();
        Msg::Warning(u"名称を入力してください。"_s, this);
        return;
    }
    bool ok = false;
    QString key;
    {
        // The inner block ends the wait cursor's life before an error message is shown.
        Hourglass wait;
        if (RB_NEW->isChecked()) {
            ok = DM_db_kansei->HAICHI_NEW_COMMIT(name, m_genbaId);
            // The new key is read from the data module straight after the call; it is used only
            // once ok has been checked.
            key = DM_db_kansei->NEW_G_HAICHI_ID;
        } else {
            ok = DM_db_kansei->HAICHI_OVERWRITE_COMMIT(m_gHaichiId, name);
            key = m_gHaichiId;
        }
    }
    if (!ok) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    CommitFlg = true;
    SavedId = key;
    SavedName = name;
    accept();
}

#include "moc_TF_kansei_meisai_ikkatsu_save.cpp"
