/*
 * Builds a small tool window with a pick list, a multiplier field and OK and cancel buttons, and
 * reports the outcome through OkFlg. The caller fills the two fields before showing the window and
 * reads them afterwards. Each show clears the flag first, so one instance can be used again and
 * again without the previous answer showing through.
 */
#include "TF_k_kihon_kyu.h"

#include "platform/ImeMode.h"
#include "ui/CaptionPanel.h"
#include "ui/FieldBehaviour.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
}

TF_k_kihon_kyu::TF_k_kihon_kyu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_k_kihon_kyu"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    CB_K_CAL_KUBUN = new QComboBox;
    CB_K_CAL_KUBUN->setObjectName(QStringLiteral("CB_K_CAL_KUBUN"));
    CB_K_CAL_KUBUN->setEditable(false);
    CB_K_CAL_KUBUN->setMaxVisibleItems(20);
    CB_K_CAL_KUBUN->setToolTip(u"基本給を選択します。"_s);
    CB_K_CAL_KUBUN->setMinimumWidth(110);
    Ime::setMode(CB_K_CAL_KUBUN, ImeMode::Close);
    E_K_KIHON_RITSU = new QLineEdit;
    E_K_KIHON_RITSU->setObjectName(QStringLiteral("E_K_KIHON_RITSU"));
    E_K_KIHON_RITSU->setToolTip(u"掛け率を入力します。"_s);
    E_K_KIHON_RITSU->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    E_K_KIHON_RITSU->setMaxLength(10);
    E_K_KIHON_RITSU->setFixedWidth(60);
    // Digits and the decimal point only.
    E_K_KIHON_RITSU->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), E_K_KIHON_RITSU));
    Ime::setMode(E_K_KIHON_RITSU, ImeMode::Close);

    BB_OK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_CANCEL = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), u"キャンセル"_s);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    // A button in a QDialog is auto-default unless told otherwise, and Enter in a field would then
    // click it instead of moving on as EnterMoves below asks.
    for (QPushButton *b : {BB_OK, BB_CANCEL}) b->setAutoDefault(false);
    connect(BB_OK, &QPushButton::clicked, this, [this] {
        // Set before accept(), because accept() ends a modal run and the caller may read the flag
        // straight after.
        OkFlg = true;
        accept();
    });
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });

    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    auto *label = new CaptionPanel(u"基本給"_s);
    label->setFixedWidth(50);
    row->addWidget(label);
    row->addWidget(CB_K_CAL_KUBUN, 1);
    row->addWidget(new QLabel(u"×"_s));
    row->addWidget(E_K_KIHON_RITSU);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_OK);
    buttons->addWidget(BB_CANCEL);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addLayout(row);
    main->addLayout(buttons);
    // 243 by 77 is the minimum: a size hint of 260 by 70 gives 260 by 77.
    resize(QSize(243, 77).expandedTo(sizeHint()));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

void TF_k_kihon_kyu::showEvent(QShowEvent *e)
{
    // Escape and the title bar's close button run neither button handler, so the flag has to be
    // false already when the window appears.
    OkFlg = false;
    QDialog::showEvent(e);
    CB_K_CAL_KUBUN->setFocus();
}

#include "moc_TF_k_kihon_kyu.cpp"
