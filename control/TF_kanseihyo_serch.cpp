#include "TF_kanseihyo_serch.h"

#include "CalendarGrid.h"

#include "core/TDM_db_m.h"
#include "platform/ImeMode.h"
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

namespace {
}

QString TF_kanseihyo_serch::emptyText() { return u"検索文字列を入力して下さい。"_s; }
QString TF_kanseihyo_serch::endText() { return u"検索終了しました。"_s; }

TF_kanseihyo_serch::TF_kanseihyo_serch(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_kanseihyo_serch"));
    setWindowTitle(u"検索"_s);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QString word = DM_db_m ? DM_db_m->siteWord() : QString();
    if (word.isEmpty()) word = u"業務"_s;
    CB_KUBUN = new QComboBox;
    CB_KUBUN->setObjectName(QStringLiteral("CB_KUBUN"));
    CB_KUBUN->addItems({u"契約先"_s, word});
    CB_KUBUN->setCurrentIndex(1);
    CB_NAME = new QComboBox;
    CB_NAME->setObjectName(QStringLiteral("CB_NAME"));
    CB_NAME->setEditable(true);
    CB_NAME->setInsertPolicy(QComboBox::NoInsert);
    CB_NAME->setMinimumWidth(220);
    Ime::setMode(CB_NAME, ImeMode::Open);
    BB_FIRST = new QPushButton(u"先頭から検索(&F)"_s);
    BB_NEXT = new QPushButton(u"次を検索(&N)"_s);
    BB_CLOSE = new QPushButton(u"閉じる(&C)"_s);
    for (QPushButton *b : {BB_FIRST, BB_NEXT, BB_CLOSE}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
    }
    BB_FIRST->setObjectName(QStringLiteral("BB_FIRST"));
    BB_NEXT->setObjectName(QStringLiteral("BB_NEXT"));
    BB_CLOSE->setObjectName(QStringLiteral("BB_CLOSE"));
    connect(BB_FIRST, &QPushButton::clicked, this, [this] { Find(true); });
    connect(BB_NEXT, &QPushButton::clicked, this, [this] { Find(false); });
    connect(BB_CLOSE, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(u"区分"_s), 0, 0);
    fields->addWidget(CB_KUBUN, 0, 1);
    fields->addWidget(new QLabel(u"検索文字列"_s), 1, 0);
    fields->addWidget(CB_NAME, 1, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BB_FIRST);
    buttons->addWidget(BB_NEXT);
    buttons->addWidget(BB_CLOSE);
    buttons->addStretch(1);
    auto *lay = new QHBoxLayout(this);
    lay->addLayout(fields, 1);
    lay->addLayout(buttons);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

void TF_kanseihyo_serch::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    CB_NAME->setFocus(Qt::OtherFocusReason);
}

void TF_kanseihyo_serch::Find(bool fromTop)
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
    const int column = CB_KUBUN->currentIndex() == 0 ? 0 : 1;
    // Site rows run from 2 to the row before the totals row.
    const int last = m_grid->RowCount() - 2;
    for (int r = fromTop ? 2 : m_grid->Row() + 1; r <= last; ++r) {
        if (m_grid->Cell(column, r).contains(text)) {
            m_grid->SetCurrent(m_grid->Col(), r);
            return;
        }
    }
    Msg::Information(endText(), this);
}
