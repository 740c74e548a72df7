/*
 * Shows one time for confirmation or correction, as five characters behind an input mask with two
 * arrows that step it by a minute. Text() and SetText() carry the field's content both ways, while
 * typedTime() and stepMinute() from KanseiBoard.h hold the rules for reading and stepping it.
 * OkFlg and the field are the result: each real showing clears the flag, and BB_OKClick() sets it
 * once the typed text has been read as a time.
 */
#include "TF_kado_kakunin_dakoku.h"

#include "KanseiBoard.h"

#include "platform/FontMap.h"
#include "platform/ImeMode.h"
#include "ui/DialogParts.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
}

TF_kado_kakunin_dakoku::TF_kado_kakunin_dakoku(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_kado_kakunin_dakoku"));
    setWindowTitle(u"打刻"_s);
    setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));

    L_SYAIN_NAME = new QLabel;
    L_SYAIN_NAME->setObjectName(QStringLiteral("L_SYAIN_NAME"));
    L_SYAIN_NAME->setAlignment(Qt::AlignCenter);
    QFont big = FontMap::font(u"ＭＳ Ｐゴシック"_s, 15);
    big.setBold(true);
    L_SYAIN_NAME->setFont(big);
    L_KUBUN = new QLabel;
    L_KUBUN->setObjectName(QStringLiteral("L_KUBUN"));
    L_KUBUN->setAlignment(Qt::AlignCenter);
    L_KUBUN->setFont(big);

    E_JIKOKU = new QLineEdit;
    E_JIKOKU->setObjectName(QStringLiteral("E_JIKOKU"));
    // Two places, a colon, two places; blank places allowed and shown as "_".
    E_JIKOKU->setInputMask(QStringLiteral("00:00;_"));
    E_JIKOKU->setMaxLength(5);
    E_JIKOKU->setAlignment(Qt::AlignCenter);
    E_JIKOKU->setFont(FontMap::font(u"ＭＳ ゴシック"_s, 18));
    E_JIKOKU->setFixedWidth(90);
    Ime::setMode(E_JIKOKU, ImeMode::Close);

    UpButton = new QToolButton;
    UpButton->setObjectName(QStringLiteral("UpDown1Up"));
    UpButton->setArrowType(Qt::UpArrow);
    DownButton = new QToolButton;
    DownButton->setObjectName(QStringLiteral("UpDown1Down"));
    DownButton->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {UpButton, DownButton}) {
        b->setFixedSize(18, 15);
        // The arrows take no focus, so the cursor stays in the time field while they are clicked.
        b->setFocusPolicy(Qt::NoFocus);
        // A held arrow repeats its clicked signal, and each repeat steps another minute.
        b->setAutoRepeat(true);
    }
    connect(UpButton, &QToolButton::clicked, this, [this] { UpDown1Click(1); });
    connect(DownButton, &QToolButton::clicked, this, [this] { UpDown1Click(-1); });
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(UpButton);
    arrows->addWidget(DownButton);
    auto *timeRow = new QHBoxLayout;
    timeRow->addStretch(1);
    timeRow->addWidget(E_JIKOKU);
    timeRow->addLayout(arrows);
    timeRow->addStretch(1);

    BB_OK = new QPushButton(QStringLiteral("OK"));
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_OK->setDefault(true);
    Button1 = new QPushButton(u"キャンセル"_s);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(BB_OK, &QPushButton::clicked, this, &TF_kado_kakunin_dakoku::BB_OKClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    auto *v = new QVBoxLayout(this);
    v->addWidget(L_SYAIN_NAME);
    v->addWidget(L_KUBUN);
    v->addLayout(timeRow);
    v->addSpacing(8);
    v->addLayout(DialogParts::buttonRow({BB_OK, Button1}));
    setFixedSize(260, 200);
}

// A spontaneous show event comes from the window system, for instance when a minimised window is
// restored. It is left out here so that it neither clears OkFlg nor moves the focus and selection
// while the user is typing.
void TF_kado_kakunin_dakoku::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    OkFlg = false;
    E_JIKOKU->setFocus();
    E_JIKOKU->selectAll();
}

// displayText() keeps the blank places that text() drops under an input mask. With only the first
// digit of each pair typed this gives "1_:3_", where text() would give "1:3" and lose which places
// are empty.
QString TF_kado_kakunin_dakoku::Text() const { return E_JIKOKU->displayText(); }

void TF_kado_kakunin_dakoku::SetText(const QString &hhmm) { E_JIKOKU->setText(hhmm); }

QString TF_kado_kakunin_dakoku::invalidTimeText(const QString &text)
{
    return u"'%1' は正しい時刻ではありません。"_s.arg(text);
}

// Text that is no time leaves the dialog open with the typing untouched and the focus back in the
// field. A valid time is written back in two-digit form before accept(), so 9:05 is read from the
// field afterwards as "09:05".
void TF_kado_kakunin_dakoku::BB_OKClick()
{
    const QString typed = Text();
    const std::optional<QTime> t = kansei::board::typedTime(typed);
    if (!t) {
        Msg::Error(invalidTimeText(typed), this);
        E_JIKOKU->setFocus();
        return;
    }
    SetText(t->toString(QStringLiteral("hh:mm")));
    OkFlg = true;
    accept();
}

// Steps whatever the field shows at that moment, blanks included, and puts the result back. The
// arrows pass 1 and -1.
void TF_kado_kakunin_dakoku::UpDown1Click(int minutes)
{
    SetText(kansei::board::stepMinute(Text(), minutes));
}

#include "moc_TF_kado_kakunin_dakoku.cpp"
