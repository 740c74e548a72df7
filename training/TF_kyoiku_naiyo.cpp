/*
 * Edits one text of several lines in a small tool window. OK takes StoredText(), checks it with
 * refusalOf() against m_maxBytes, and either shows the reason and stays open or sets m_ok and
 * accepts. Each new showing clears m_ok first, so one window can be used again and again.
 */
#include "TF_kyoiku_naiyo.h"

#include "core/text/Cp932.h"
#include "platform/ImeMode.h"
#include "ui/FieldBehaviour.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Why the column cannot take the text ("" when it can).
QString refusalOf(const QString &text, int maxBytes)
{
    try {
        // A limit of 0 or less means no check at all. Otherwise byteLength() measures the text in
        // CP932 and throws for a character that this encoding lacks, whose message then becomes
        // the refusal.
        if (maxBytes <= 0 || cp932::byteLength(text) <= maxBytes) return {};
    } catch (const cp932::EncodeError &e) {
        return e.message();
    }
    // The limit counts bytes and a full-width character takes two: a limit of 200 is told as 100
    // full-width or 200 half-width characters.
    return u"入力された文字が長すぎます。（全角%1文字・半角%2文字まで）"_s.arg(maxBytes / 2).arg(maxBytes);
}

}

QString TF_kyoiku_naiyo::StoredText() const
{
    QString text = M_NAIYO->toPlainText();
    // Existing CR LF pairs are reduced to LF first, or they would become CR CR LF. A line break
    // thus counts as two bytes against the limit.
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
}

TF_kyoiku_naiyo::TF_kyoiku_naiyo(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(u"F_kyoiku_naiyo"_s);
    setWindowTitle(u"具体的内容"_s);
    M_NAIYO = new QPlainTextEdit;
    M_NAIYO->setObjectName(u"M_NAIYO"_s);
    Ime::setMode(M_NAIYO, ImeMode::Open);
    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_CANCEL->setObjectName(u"BB_CANCEL"_s);
    BB_OK = new QPushButton(u"OK"_s);
    BB_OK->setObjectName(u"BB_OK"_s);
    for (QPushButton *b : {BB_CANCEL, BB_OK}) {
        b->setFixedSize(93, 25);
        // A push button in a dialog is an auto-default button unless told otherwise, and Enter
        // could then press it.
        b->setAutoDefault(false);
    }
    connect(BB_OK, &QPushButton::clicked, this, [this] {
        if (const QString refusal = refusalOf(StoredText(), m_maxBytes); !refusal.isEmpty()) {
            Msg::Error(refusal, this);
            M_NAIYO->setFocus();
            return;
        }
        m_ok = true;
        accept();
    });
    connect(BB_CANCEL, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BB_CANCEL);
    buttons->addWidget(BB_OK);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(3, 3, 3, 3);
    lay->setSpacing(3);
    lay->addWidget(M_NAIYO, 1);
    lay->addLayout(buttons);
    resize(287, 149);
    // The memo keeps Enter as a line break and the window closes on Esc by itself.
    FieldBehaviour::install(this, FieldBehaviour::EnterColor);
}

void TF_kyoiku_naiyo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They must not clear the result or move the cursor while the user is typing.
    if (event->spontaneous()) return;
    m_ok = false;
    M_NAIYO->setFocus();
    M_NAIYO->moveCursor(QTextCursor::End);
}

#include "moc_TF_kyoiku_naiyo.cpp"
