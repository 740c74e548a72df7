/*
 * Runs what a rate calculator needs around its formula. A change in a box or in the rounding list
 * calls Calc, which asks the subclass for compute() and keeps the answer twice, as the number
 * Tanka and as the text of L_TANKA; OKExecute judges those two and does not read the boxes again.
 * The constructor only creates the shared widgets, so a subclass makes its own boxes and then
 * calls finish to lay everything out.
 */
#include "RateCalcDialog.h"

#include "core/AmountCheck.h"
#include "core/dataset/AmountRange.h"
#include "platform/ImeMode.h"
#include "platform/Registry.h"
#include "ui/FieldBehaviour.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
Registry kankyo() { return Registry(Registry::Root + QStringLiteral("\\Kankyo")); }
}

QString RateCalcDialog::emptyResultText() { return QStringLiteral("計算式を入力して下さい。"); }

RateCalcDialog::RateCalcDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CB_HASU = new QComboBox;
    CB_HASU->setObjectName(QStringLiteral("CB_HASU"));
    // The order counts: the index is stored in the registry and handed to
    // rates::roundingFromIndex, so moving an entry would change what a stored choice means.
    CB_HASU->addItems({QStringLiteral("四捨五入"), QStringLiteral("切上げ"), QStringLiteral("端数処理しない")});
    const int stored = kankyo().ReadInteger(QStringLiteral("JikyuHasu"), 2);
    // A stored index outside 0 to 2 falls back to 2: 1 stays 1, while 5 or -1 selects "端数処理しない".
    CB_HASU->setCurrentIndex(stored >= 0 && stored <= 2 ? stored : 2);
    // Connected after the stored index is set; otherwise selecting it could run Calc while L_TANKA
    // does not exist and compute() is still pure virtual.
    connect(CB_HASU, &QComboBox::currentIndexChanged, this, &RateCalcDialog::Calc);
    L_TANKA = new QLabel;
    L_TANKA->setObjectName(QStringLiteral("L_TANKA"));
    L_TANKA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_TANKA->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    L_TANKA->setMinimumWidth(110);
    QFont bold = L_TANKA->font();
    bold.setBold(true);
    L_TANKA->setFont(bold);
    BB_OK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_CANCEL = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("キャンセル"));
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    // With autoDefault on, QDialog would answer Enter in a box by pressing a button instead of
    // leaving Enter to move between the boxes.
    for (QPushButton *b : {BB_OK, BB_CANCEL}) b->setAutoDefault(false);
    connect(BB_OK, &QPushButton::clicked, this, &RateCalcDialog::OKExecute);
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

// Writes the choice however the dialog was left, "キャンセル" included. Child widgets are deleted
// later, by the base destructor, so CB_HASU can still be read here.
RateCalcDialog::~RateCalcDialog()
{
    Registry r = kankyo();
    r.WriteInteger(QStringLiteral("JikyuHasu"), CB_HASU->currentIndex());
}

rates::Rounding RateCalcDialog::rounding() const { return rates::roundingFromIndex(CB_HASU->currentIndex()); }

QLineEdit *RateCalcDialog::box(const QString &name, const QString &text)
{
    auto *e = new QLineEdit(text);
    e->setObjectName(name);
    e->setMaxLength(10);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(90);
    Ime::setMode(e, ImeMode::Close);
    // The starting text is set before this connection, so a prefilled box does not compute by
    // itself; a result at opening takes a call of Calc.
    connect(e, &QLineEdit::textChanged, this, &RateCalcDialog::Calc);
    return e;
}

QLineEdit *RateCalcDialog::amount(const QString &name, double value)
{
    auto *e = new QLineEdit(rates::amountText(value));
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(110);
    return e;
}

void RateCalcDialog::finish(QGridLayout *inputs, const QString &resultCaption)
{
    // Becomes the layout of the dialog itself, so finish is to be called once; adding the shared
    // widgets to it also gives them their parent.
    auto *main = new QVBoxLayout(this);
    main->addLayout(inputs);
    auto *result = new QHBoxLayout;
    result->addWidget(new QLabel(QStringLiteral("端数処理：")));
    result->addWidget(CB_HASU);
    result->addStretch(1);
    result->addWidget(new QLabel(resultCaption));
    result->addWidget(L_TANKA);
    main->addLayout(result);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_OK);
    buttons->addWidget(BB_CANCEL);
    main->addLayout(buttons);
}

void RateCalcDialog::Calc()
{
    // A result that cannot be computed is cleared, so OK refuses it.
    const std::optional<double> x = compute();
    // Tanka is 0 also when there is no result, which is why OKExecute tests the label's text for
    // that case.
    Tanka = x.value_or(0);
    L_TANKA->setText(x ? rates::amountText(*x) : QString());
}

void RateCalcDialog::OKExecute()
{
    if (L_TANKA->text().isEmpty()) {
        Msg::Error(emptyResultText(), this);
        return;
    }
    if (!ds::amount::inRange(Tanka)) {
        Msg::Warning(amounts::tooLargeText(resultName()), this);
        return;
    }
    // Reached only with a result in range; both refusals above leave the dialog open and skip
    // onOk.
    onOk();
    OkFlg = true;
    accept();
}

void RateCalcDialog::keyPressEvent(QKeyEvent *e)
{
    // QDialog would reject on Esc; returning first keeps the dialog and its input.
    if (e->key() == Qt::Key_Escape) return;   // no function
    QDialog::keyPressEvent(e);
}

#include "moc_RateCalcDialog.cpp"
