/*
 * Draws a small frameless notice that stays on top and changes its text while the caller is busy
 * with long work. Since the caller blocks the event loop, SetStep() has to do the painting itself.
 */
#include "TF_close.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int kW = 279, kH = 165, kStrip = 14, kLine = 3;
const QColor kRed(0xD1, 0x01, 0x3A);
}

TF_close::TF_close(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_close"));
    // Closing deletes the object, so it must be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kW, kH);
    Label1 = new QLabel(QStringLiteral("データベースバックアップ中．．．"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 45, kW, 24);
    Label2 = new QLabel(QStringLiteral("しはらくお待ちください"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(0, 80, kW, 20);
    if (parent) move(parent->geometry().center() - rect().center());
}

void TF_close::SetStep(const QString &text)
{
    Label1->setText(text);
    repaint();
    // Lets the window system show the result while clicks and keys stay queued, so the user can't
    // start anything in the middle of a step.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_close::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int top = kH - kStrip - kLine;
    p.fillRect(0, 0, kW, top, Qt::white);
    QLinearGradient g(0, 0, kW, 0);
    g.setColorAt(0, QColor(0xC0, 0xC0, 0xC0));
    g.setColorAt(1, Qt::white);
    p.fillRect(0, top, kW, kLine, g);
    p.fillRect(0, top + kLine, kW, kStrip, kRed);
    p.setPen(Qt::black);
    p.drawLine(0, 0, 0, kH - 1);
    p.drawLine(kW - 1, 0, kW - 1, kH - 1);
    p.drawLine(0, kH - 1, kW - 1, kH - 1);
}

#include "moc_TF_close.cpp"
