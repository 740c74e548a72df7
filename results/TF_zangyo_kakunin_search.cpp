#include "TF_zangyo_kakunin_search.h"

#include "control/CalendarGrid.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
}

QString TF_zangyo_kakunin_search::emptyText() { return S("検索文字列を入力して下さい。"); }
QString TF_zangyo_kakunin_search::endText() { return S("最後まで検索しました。"); }

TF_zangyo_kakunin_search::TF_zangyo_kakunin_search(CalendarGrid *grid, QWidget *parent)
    : QDialog(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("F_zangyo_kakunin_search"));
    setWindowTitle(S("隊員検索"));
    setMinimumWidth(300);
    setFixedHeight(139);
    E_NAME = new QLineEdit;
    E_NAME->setObjectName(QStringLiteral("E_NAME"));
    E_NAME->setToolTip(S("検索する文字列を入力します。"));
    BB_FIRST = new QPushButton(S("先頭から検索(&F)"));
    BB_NEXT = new QPushButton(S("次を検索(&N)"));
    BB_CLOSE = new QPushButton(S("閉じる(&C)"));
    BB_FIRST->setDefault(true);
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(S("検索文字列")));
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
