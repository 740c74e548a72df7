/*
 * Asks for the code of the site where a guard is to be placed. The caller sets SyainId, runs the
 * dialog, then reads OkFlg and GenbaId. Whether the code is typed or comes from the picker, its
 * change leads to E_GENBA_CDChange, which looks it up in T_GENBA and sets GenbaId and the shown
 * name together. OK closes the dialog even when no site was found, so the caller must check
 * GenbaId for empty. Showing the dialog again resets OkFlg but not the code, so the last site is
 * still filled in.
 */
#include "TF_shift_insert.h"

#include "TDM_db_kansei.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_genba_list.h"
#include "platform/ImeMode.h"
#include "platform/WinColor.h"
#include "ui/CaptionPanel.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/Theme.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_shift_insert> F_shift_insert;

TF_shift_insert::TF_shift_insert(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_shift_insert"_s);
    setWindowTitle(u"配置"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    P_KUBUN = new QLabel(u"新規"_s);
    P_KUBUN->setObjectName(u"P_KUBUN"_s);
    P_KUBUN->setAlignment(Qt::AlignCenter);
    P_KUBUN->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    P_KUBUN->setFixedSize(64, 22);
    QFont bold = P_KUBUN->font();
    bold.setBold(true);
    P_KUBUN->setFont(bold);
    P_KUBUN->setStyleSheet(QStringLiteral("QLabel { color: green; }"));

    Label2 = new CaptionPanel(siteWord());
    Label2->setObjectName(u"Label2"_s);
    Label2->setFixedSize(90, 22);

    E_GENBA_CD = new QLineEdit;
    E_GENBA_CD->setObjectName(u"E_GENBA_CD"_s);
    E_GENBA_CD->setMaxLength(10);
    E_GENBA_CD->setAlignment(Qt::AlignCenter);
    E_GENBA_CD->setFixedSize(110, 22);
    Ime::setMode(E_GENBA_CD, ImeMode::Close);
    A_GENBA_LIST = new QAction(this);
    A_GENBA_LIST->setObjectName(u"A_GENBA_LIST"_s);
    A_GENBA_LIST->setShortcut(Qt::Key_F4);
    // F4 works while the focus is in this dialog or one of its children.
    A_GENBA_LIST->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(A_GENBA_LIST);
    QAction *button = E_GENBA_CD->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                            QLineEdit::TrailingPosition);
    button->setObjectName(u"B_GENBA_LIST"_s);
    // The button in the field triggers the same action as F4, so both open the picker by one path.
    connect(button, &QAction::triggered, A_GENBA_LIST, &QAction::trigger);
    connect(A_GENBA_LIST, &QAction::triggered, this, &TF_shift_insert::A_GENBA_LISTExecute);
    // textEdited is sent for the user's input only, so the setText below doesn't call this handler
    // again. setText also puts the cursor at the end, hence the saved position: a "b" typed into
    // "A1" gives "Ab1" with the cursor at 2, then "AB1" with it still at 2.
    connect(E_GENBA_CD, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t == t.toUpper()) return;
        const int at = E_GENBA_CD->cursorPosition();
        E_GENBA_CD->setText(t.toUpper());
        E_GENBA_CD->setCursorPosition(at);
    });
    // textChanged, unlike textEdited, is also sent for setText, so a code set by the picker is
    // looked up too.
    connect(E_GENBA_CD, &QLineEdit::textChanged, this, &TF_shift_insert::E_GENBA_CDChange);
    E_GENBA_CD->installEventFilter(this);

    E_GENBA_NAME = new QLineEdit;
    E_GENBA_NAME->setObjectName(u"E_GENBA_NAME"_s);
    E_GENBA_NAME->setReadOnly(true);
    E_GENBA_NAME->setFocusPolicy(Qt::NoFocus);
    E_GENBA_NAME->setMinimumWidth(260);
    E_GENBA_NAME->setFixedHeight(22);

    BB_OK = new QPushButton(u"OK"_s);
    BB_OK->setObjectName(u"BB_OK"_s);
    BB_OK->setDefault(true);
    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_CANCEL->setObjectName(u"BB_CANCEL"_s);
    for (QPushButton *b : {BB_OK, BB_CANCEL}) b->setMinimumWidth(96);
    connect(BB_OK, &QPushButton::clicked, this, [this] {
        // Set before accept(), which ends the modal run and lets the caller read it.
        OkFlg = true;
        accept();
    });
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });

    auto *head = new QHBoxLayout;
    head->addWidget(P_KUBUN);
    head->addStretch(1);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(Label2);
    row->addWidget(E_GENBA_CD);
    row->addWidget(E_GENBA_NAME, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_OK);
    buttons->addWidget(BB_CANCEL);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(10, 8, 10, 8);
    lay->addLayout(head);
    lay->addLayout(row);
    lay->addSpacing(6);
    lay->addLayout(buttons);
    // The width is at least 500; the 0 leaves the height to the layout's own hint.
    setFixedSize(sizeHint().expandedTo(QSize(500, 0)));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves);
    // The code field handles Enter itself (the picker while no site is named).
    FieldBehaviour::install(E_GENBA_CD, FieldBehaviour::EnterColor);
}

QString TF_shift_insert::siteWord() const
{
    return siteWordOrDefault();
}

// OkFlg is cleared at each showing, so closing by the title bar reads as a cancel even after an
// earlier OK. The site word, the read-only colour and the hint setting are fetched again too, so a
// change to them shows at the next opening.
void TF_shift_insert::showEvent(QShowEvent *e)
{
    OkFlg = false;
    const QString word = siteWord();
    Label2->setText(word);
    E_GENBA_CD->setToolTip(word + u"のコード番号を入力します。"_s);
    QPalette p = E_GENBA_NAME->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    E_GENBA_NAME->setPalette(p);
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    QDialog::showEvent(e);
    E_GENBA_CD->setFocus(Qt::OtherFocusReason);
}

// Runs at each change of the code and matches it exactly: typing "A10" looks up "A", "A1" and
// "A10" in turn. id and name start empty, so an empty or unknown code clears the site found
// before.
void TF_shift_insert::E_GENBA_CDChange()
{
    QString id, name;
    const QString code = E_GENBA_CD->text();
    if (DM_db_kansei && !code.isEmpty()) {
        fb::Query q(DM_db_kansei->connection(),
                    QStringLiteral("SELECT GENBA_ID, GENBA_NAME FROM T_GENBA WHERE GENBA_CD = :GENBA_CD"));
        q.bind(u"GENBA_CD"_s, code);
        q.exec();
        if (q.next()) {
            id = q.value(0).toString();
            name = q.value(1).toString();
        }
    }
    GenbaId = id;
    E_GENBA_NAME->setText(name);
}

// Opens the site picker for the typed code and puts the chosen site's code into the field.
void TF_shift_insert::A_GENBA_LISTExecute()
{
    const QString code = E_GENBA_CD->text().trimmed();
    QString chosen;
    {
        TF_genba_list picker(MainLink::window() ? MainLink::window() : this);
        int squads = 0;
        if (DM_db_kansei) {
            fb::Query q(DM_db_kansei->connection(),
                        QStringLiteral("SELECT COUNT(*) FROM T_TAI_SYAIN WHERE SYAIN_ID = :SYAIN_ID"));
            q.bind(u"SYAIN_ID"_s, SyainId);
            q.exec();
            if (q.next()) squads = q.value(0).toInt();
        }
        picker.CB_TAI->setVisible(true);
        // The box starts ticked when T_TAI_SYAIN has at least one row for the guard: 0 rows leave
        // it clear, 2 rows tick it.
        picker.CB_TAI->setChecked(squads > 0);
        picker.SetSyainId(SyainId);
        const PickerDialog::Pick pick = picker.PickForCode(code);
        // Without a choice the typed code and GenbaId stay as they were.
        if (!pick.chosen) return;
        if (picker.list().isActive() && !picker.list().isEmpty())
            chosen = picker.list().fieldByName(u"GENBA_CD"_s).asString();
        // When the list gives no code, the picked key is taken as a GENBA_ID and its code read
        // from T_GENBA.
        if (chosen.isEmpty() && DM_db_kansei && !pick.key.isEmpty()) {
            fb::Query q(DM_db_kansei->connection(), QStringLiteral("SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = :ID"));
            q.bind(u"ID"_s, pick.key);
            q.exec();
            if (q.next()) chosen = q.value(0).toString();
        }
    }
    // GenbaId isn't set here: the change of text starts the lookup, which fills it and the name.
    E_GENBA_CD->setText(chosen);
    E_GENBA_CD->setFocus();
    E_GENBA_CD->setCursorPosition(E_GENBA_CD->text().size());
}

// Enter in the code field opens the picker when a code is typed but no name was found for it. With
// an empty field or a known site it moves to the next field. Returning true keeps the key from the
// dialog, where it would press the default OK button.
bool TF_shift_insert::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == E_GENBA_CD && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!E_GENBA_CD->text().trimmed().isEmpty() && E_GENBA_NAME->text().isEmpty()) A_GENBA_LISTExecute();
            else focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

#include "moc_TF_shift_insert.cpp"
