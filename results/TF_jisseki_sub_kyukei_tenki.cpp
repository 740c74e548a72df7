/*
 * Lets the user divide a billed break time into a day and a night part for pay. Each change of a
 * part recalculates the total, and OK is accepted only when the total reads the same as the billed
 * time. Sums are made in whole ten-thousandths, so no binary rounding enters the comparison. The
 * caller fills the billed box and reads the two results only when OkFlg is true.
 */
#include "TF_jisseki_sub_kyukei_tenki.h"

#include "core/PatternRules.h"
#include "platform/ImeMode.h"
#include "ui/CaptionPanel.h"
#include "ui/FieldBehaviour.h"
#include "ui/Messages.h"
#include "ui/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A read-only box also refuses the focus, so keyboard movement passes only through the boxes that
// can be typed in.
QLineEdit *field(const char *name, bool readOnly)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(70);
    Ime::setMode(e, ImeMode::Close);
    if (readOnly) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, ui::Theme::current().readOnly);
        e->setPalette(p);
    }
    return e;
}

CaptionPanel *caption(const char *text, int width)
{
    auto *c = new CaptionPanel(QString::fromUtf8(text));
    c->setFixedWidth(width);
    return c;
}
}

QString TF_jisseki_sub_kyukei_tenki::mismatchText() { return u"請求休憩時間と給与休憩時間が一致しません。"_s; }

// Text that is empty, not a number or outside what toFixed4 accepts counts as 0, so a half-typed
// entry never stops the total.
qint64 TF_jisseki_sub_kyukei_tenki::currency(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) return 0;
    return patterns::toFixed4(v).value_or(0);
}

// Writes ten-thousandths without trailing zeros: 12500 gives "1.25", 10000 gives "1" and -5000
// gives "-0.5". Zero gives "0", or an empty text if emptyAtZero is set.
QString TF_jisseki_sub_kyukei_tenki::currencyText(qint64 value, bool emptyAtZero)
{
    if (value == 0 && emptyAtZero) return QString();
    const bool negative = value < 0;
    const qint64 a = negative ? -value : value;
    QString s = QString::number(a / 10000);
    // Padding to four digits keeps the place value: 500 becomes "0500" and then "05", so the
    // result is 0.05 and not 0.5.
    QString decimals = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    if (!decimals.isEmpty()) s += QLatin1Char('.') + decimals;
    return negative ? QLatin1Char('-') + s : s;
}

TF_jisseki_sub_kyukei_tenki::TF_jisseki_sub_kyukei_tenki(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_jisseki_sub_kyukei_tenki"));
    setWindowTitle(u"休憩時間の配分"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    E_S_KYUKEI_JIKAN = field("E_S_KYUKEI_JIKAN", true);
    E_K_KYUKEI_JIKAN_D = field("E_K_KYUKEI_JIKAN_D", false);
    E_K_KYUKEI_JIKAN_N = field("E_K_KYUKEI_JIKAN_N", false);
    E_K_KYUKEI_JIKAN = field("E_K_KYUKEI_JIKAN", true);
    for (QLineEdit *e : {E_K_KYUKEI_JIKAN_D, E_K_KYUKEI_JIKAN_N})
        connect(e, &QLineEdit::textChanged, this, &TF_jisseki_sub_kyukei_tenki::E_K_KYUKEI_JIKANChange);

    BB_OK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_CANCEL = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), u"キャンセル"_s);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    // Without this, Enter in a box could press a button instead of moving on to the next box.
    for (QPushButton *b : {BB_OK, BB_CANCEL}) b->setAutoDefault(false);
    connect(BB_OK, &QPushButton::clicked, this, &TF_jisseki_sub_kyukei_tenki::BB_OKClick);
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    grid->addWidget(caption("請求", 72), 0, 0);
    grid->addWidget(caption("給与", 216), 0, 2, 1, 3);
    grid->addWidget(caption("休憩", 72), 1, 0);
    grid->addWidget(caption("日中", 72), 1, 2);
    grid->addWidget(caption("深夜", 72), 1, 3);
    grid->addWidget(caption("合計", 72), 1, 4);
    grid->addWidget(E_S_KYUKEI_JIKAN, 2, 0, Qt::AlignHCenter);
    grid->addWidget(E_K_KYUKEI_JIKAN_D, 2, 2, Qt::AlignHCenter);
    grid->addWidget(E_K_KYUKEI_JIKAN_N, 2, 3, Qt::AlignHCenter);
    grid->addWidget(E_K_KYUKEI_JIKAN, 2, 4, Qt::AlignHCenter);
    // Column 1 holds no widget; it is the gap between the billing and pay blocks.
    grid->setColumnMinimumWidth(1, 8);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addWidget(new QLabel(u"休憩時間を配分してください。"_s));
    main->addLayout(grid);
    main->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_OK);
    buttons->addWidget(BB_CANCEL);
    main->addLayout(buttons);
    // The size is fixed at 254 by 144 or more, growing if the font or style needs extra room.
    setFixedSize(QSize(254, 144).expandedTo(sizeHint()));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

void TF_jisseki_sub_kyukei_tenki::showEvent(QShowEvent *e)
{
    // Reset at each showing, so an OK from earlier use cannot be taken for a new one when the
    // window is closed by its title bar.
    OkFlg = false;
    QDialog::showEvent(e);
}

void TF_jisseki_sub_kyukei_tenki::E_K_KYUKEI_JIKANChange()
{
    const qint64 total = currency(E_K_KYUKEI_JIKAN_D->text()) + currency(E_K_KYUKEI_JIKAN_N->text());
    E_K_KYUKEI_JIKAN->setText(currencyText(total, true));
}

void TF_jisseki_sub_kyukei_tenki::BB_OKClick()
{
    // The texts are compared, not the numbers, so the billed box must be written in the form of
    // currencyText: "1.50" would not match a total of "1.5". A zero total is shown empty and so
    // matches only an empty billed box.
    if (E_S_KYUKEI_JIKAN->text() != E_K_KYUKEI_JIKAN->text()) {
        Msg::Warning(mismatchText(), this);
        return;
    }
    K_KYUKEI_JIKAN_D = patterns::fromFixed4(currency(E_K_KYUKEI_JIKAN_D->text()));
    K_KYUKEI_JIKAN_N = patterns::fromFixed4(currency(E_K_KYUKEI_JIKAN_N->text()));
    OkFlg = true;
    accept();
}

#include "moc_TF_jisseki_sub_kyukei_tenki.cpp"
