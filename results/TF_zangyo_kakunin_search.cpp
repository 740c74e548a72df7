#include "TF_zangyo_kakunin_search.h"

#include "control/CalendarGrid.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
}

QString TF_zangyo_kakunin_search::emptyText() { return u"検索文字列を入力して下さい。"_s; }
QString TF_zangyo_kakunin_search::endText() { return u"最後まで検索しました。"_s; }

TF_zangyo_kakunin_search::TF_zangyo_kakunin_search(CalendarGrid *grid, QWidget *parent)
    : QDialog(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("F_zangyo_kakunin_search"));
    setWindowTitle(u"隊員検索"_s);
    setMinimumWidth(300);
    setFixedHeight(139);
    E_NAME = new QLineEdit;
    E_NAME->setObjectName(QStringLiteral("E_NAME"));
    E_NAME->setToolTip(u"検索する文字列を入力します。"_s);
    BB_FIRST = new QPushButton(u"先頭から検索(&F)"_s);
    BB_NEXT = new QPushButton(u"次を検索(&N)"_s);
    BB_CLOSE = new QPushButton(u"閉じる(&C)"_s);
    BB_FIRST->setDefault(true);
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"検索文字列"_s));
    top->addWidget(E_NAME, 1);
    v->addLayout(top);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_FIRST);
    buttons->addWidget(BB_NEXT);
    buttons->addWidget(BB_CLOSE);
    v->addLayout(buttons);
    connect(BB_FIRST, &QPushButton::clicked, this, [this] { Search(true); });
    connect(BB_NEXT, &QPushButton::clicked, this, [this] { Search(false); });
    connect(BB_CLOSE, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_zangyo_kakunin_search::Search(bool fromTop)
{
    const QString text = E_NAME->text();
    if (text.isEmpty()) {
        Msg::Warning(emptyText(), this);
        E_NAME->setFocus();
        return;
    }
    const int from = fromTop ? 1 : m_grid->Row() + 1;
    for (int r = from; r < m_grid->RowCount(); ++r) {
        if (m_grid->Cell(0, r).contains(text, Qt::CaseSensitive)) {
            m_grid->SetCurrent(qMax(m_grid->Col(), 1), r);
            return;
        }
    }
    Msg::Information(endText(), this);
}
