/*
 * Builds a search dialog from its declaration and runs the searches through the declaration's find
 * callback. The constructor makes a combo box or a plain line for the text, and E_NAME points at
 * the line edit either way; CB_NAME and CB_KUBUN stay null when not declared, and the other
 * methods branch on that. Both search buttons end in Find and differ only in the fromTop flag they
 * pass.
 */
#include "FindDialog.h"

#include "platform/ImeMode.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QString FindDialog::emptyText() { return u"検索文字列を入力して下さい。"_s; }

FindDialog::FindDialog(FindDialogDeclaration decl, QWidget *parent) : QDialog(parent), m_decl(std::move(decl))
{
    // decl has been moved from by now, so everything below reads m_decl.
    setObjectName(m_decl.formName);
    setWindowTitle(m_decl.title);
    if (m_decl.toolWindow)
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QWidget *textField;
    if (m_decl.history) {
        CB_NAME = new QComboBox;
        CB_NAME->setObjectName(u"CB_NAME"_s);
        CB_NAME->setEditable(true);
        // With its default completer the combo box would complete typed text from earlier
        // searches, so a short text could turn into a longer one.
        CB_NAME->setCompleter(nullptr);
        CB_NAME->setInsertPolicy(QComboBox::NoInsert);
        CB_NAME->setMinimumWidth(m_decl.buttonsBeside ? 220 : 200);
        Ime::setMode(CB_NAME, ImeMode::Open);
        E_NAME = CB_NAME->lineEdit();
        textField = CB_NAME;
    } else {
        E_NAME = new QLineEdit;
        E_NAME->setObjectName(u"E_NAME"_s);
        E_NAME->setToolTip(u"検索する文字列を入力します。"_s);
        textField = E_NAME;
    }
    FirstButton = new QPushButton(u"先頭から検索(&F)"_s);
    NextButton = new QPushButton(u"次を検索(&N)"_s);
    CloseButton = new QPushButton(u"閉じる(&C)"_s);
    const QList<QPushButton *> buttons{FirstButton, NextButton, CloseButton};
    for (int i = 0; i < buttons.size(); ++i) {
        // value(i) gives an empty name when buttonNames has fewer than three entries.
        buttons[i]->setObjectName(m_decl.buttonNames.value(i));
        // Buttons in a dialog are auto-default otherwise, and Enter in the text would press one of
        // them.
        buttons[i]->setAutoDefault(false);
        if (m_decl.buttonsBeside) buttons[i]->setMinimumWidth(120);
    }
    // A plain line searches from the top on Enter.
    if (!m_decl.history) FirstButton->setDefault(true);
    connect(FirstButton, &QPushButton::clicked, this, [this] { Find(true); });
    connect(NextButton, &QPushButton::clicked, this, [this] { Find(false); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    int row = 0;
    if (!m_decl.kinds.isEmpty()) {
        CB_KUBUN = new QComboBox;
        CB_KUBUN->setObjectName(u"CB_KUBUN"_s);
        CB_KUBUN->addItems(m_decl.kinds);
        CB_KUBUN->setCurrentIndex(m_decl.kind);
        fields->addWidget(new QLabel(u"区分"_s), row, 0);
        fields->addWidget(CB_KUBUN, row++, 1);
    }
    fields->addWidget(new QLabel(m_decl.label), row, 0);
    fields->addWidget(textField, row, 1);
    fields->setColumnStretch(1, 1);
    // row is the text's row, 1 below a kind and else 0; the empty row after it takes the spare
    // height beside the button column.
    fields->setRowStretch(row + 1, m_decl.buttonsBeside ? 1 : 0);

    if (m_decl.buttonsBeside) {
        auto *column = new QVBoxLayout;
        for (QPushButton *b : buttons) column->addWidget(b);
        column->addStretch(1);
        auto *lay = new QHBoxLayout(this);
        lay->addLayout(fields, 1);
        lay->addLayout(column);
    } else {
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(fields);
        lay->addSpacing(6);
        lay->addLayout(DialogParts::buttonRow(buttons));
    }
    if (m_decl.fixedSize.isValid()) setFixedSize(m_decl.fixedSize);
    if (m_decl.fieldBehaviour) FieldBehaviour::install(this, m_decl.fieldBehaviour);
}

QString FindDialog::text() const { return CB_NAME ? CB_NAME->currentText() : E_NAME->text(); }

int FindDialog::kind() const { return CB_KUBUN ? CB_KUBUN->currentIndex() : 0; }

void FindDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    (CB_NAME ? static_cast<QWidget *>(CB_NAME) : E_NAME)->setFocus(Qt::OtherFocusReason);
}

void FindDialog::Find(bool fromTop)
{
    const QString t = text();
    // The focus moves first, so the text field is the dialog's focus widget when the warning
    // closes.
    if (t.isEmpty()) {
        (CB_NAME ? static_cast<QWidget *>(CB_NAME) : E_NAME)->setFocus(Qt::OtherFocusReason);
        Msg::Warning(emptyText(), this);
        return;
    }
    // Case counts, so abc and ABC become two entries; a text already listed is not added again.
    if (CB_NAME && CB_NAME->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        CB_NAME->addItem(t);
        CB_NAME->setCurrentIndex(CB_NAME->count() - 1);
    }
    // Without a callback the text is still kept in the list, but no end message appears.
    if (!m_decl.find) return;
    if (!m_decl.find(t, fromTop)) Msg::Information(m_decl.endText, this);
}

#include "moc_FindDialog.cpp"
