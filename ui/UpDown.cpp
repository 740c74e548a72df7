/*
 * Stacks two small buttons whose clicks, repeated while held, call step with 1 or -1. The number
 * lives only in the buddy's text, so what the user types there counts at the next click.
 */
#include "UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_min(minimum), m_max(maximum)
{
    auto make = [this](Qt::ArrowType arrow, int delta) {
        auto *b = new QToolButton(this);
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        connect(b, &QToolButton::clicked, this, [this, delta] { step(delta); });
        return b;
    };
    m_up = make(Qt::UpArrow, 1);
    m_down = make(Qt::DownArrow, -1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_up);
    lay->addWidget(m_down);
}

void UpDown::step(int delta)
{
    bool ok = false;
    int v = m_buddy->text().trimmed().toInt(&ok);
    // Text that is no number becomes the minimum itself, without the delta. From 1 to 12, a typed
    // 40 gives 12 on either arrow.
    v = ok ? v + delta : m_min;
    m_buddy->setText(QString::number(std::clamp(v, m_min, m_max)));
}

#include "moc_UpDown.cpp"
