#include "TF_shift_search.h"

#include "CalendarGrid.h"

#include "platform/ImeMode.h"
#include "ui/FieldBehaviour.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_shift_search> F_shift_search;

namespace {
}

QString TF_shift_search::emptyText() { return u"検索文字列を入力して下さい。"_s; }
QString TF_shift_search::endText() { return u"検索終了しました。"_s; }

TF_shift_search::TF_shift_search(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_shift_search"));
    setWindowTitle(u"検索"_s);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CB_NAME = new QComboBox;
    CB_NAME->setObjectName(QStringLiteral("CB_NAME"));
    CB_NAME->setEditable(true);
    CB_NAME->setInsertPolicy(QComboBox::NoInsert);
    CB_NAME->setMinimumWidth(220);
    Ime::setMode(CB_NAME, ImeMode::Open);
    B_SERCH = new QPushButton(u"先頭から検索(&F)"_s);
    B_NEXT = new QPushButton(u"次を検索(&N)"_s);
    B_CLOSE = new QPushButton(u"閉じる(&C)"_s);
    B_SERCH->setObjectName(QStringLiteral("B_SERCH"));
    B_NEXT->setObjectName(QStringLiteral("B_NEXT"));
    B_CLOSE->setObjectName(QStringLiteral("B_CLOSE"));
    for (QPushButton *b : {B_SERCH, B_NEXT, B_CLOSE}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
    }
    connect(B_SERCH, &QPushButton::clicked, this, [this] { Find(true); });
    connect(B_NEXT, &QPushButton::clicked, this, [this] { Find(false); });
    connect(B_CLOSE, &QPushButton::clicked, this, &QDialog::reject);

    auto *field = new QHBoxLayout;
    field->addWidget(new QLabel(u"隊員名　："_s));
    field->addWidget(CB_NAME, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(field);
    left->addStretch(1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(B_SERCH);
    buttons->addWidget(B_NEXT);
    buttons->addWidget(B_CLOSE);
    buttons->addStretch(1);
    auto *lay = new QHBoxLayout(this);
    lay->addLayout(left, 1);
    lay->addLayout(buttons);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves);
}

void TF_shift_search::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    CB_NAME->setFocus(Qt::OtherFocusReason);
}

void TF_shift_search::Find(bool fromTop)
{
    const QString text = CB_NAME->currentText();
    if (text.isEmpty()) {
        CB_NAME->setFocus(Qt::OtherFocusReason);
        Msg::Warning(emptyText(), this);
        return;
    }
    if (CB_NAME->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        CB_NAME->addItem(text);
        CB_NAME->setCurrentText(text);
    }
    if (!m_grid) return;
    // Guard rows run from 2 to the row before the totals row.
    const int last = m_grid->RowCount() - 2;
    for (int r = fromTop ? 2 : m_grid->Row() + 1; r <= last; ++r) {
        if (m_grid->Cell(0, r).contains(text, Qt::CaseSensitive)) {
            m_grid->SetCurrent(m_grid->Col(), r);
            return;
        }
    }
    Msg::Information(endText(), this);
}
