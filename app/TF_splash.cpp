/*
 * Draws the start-up window in code: a white area with the product name, a thin line fading from
 * grey to white, and a red strip with the notice text. The constructor fixes the size and places
 * the version label; MakeSplash fills the label, centres the window and puts it on the screen
 * without waiting for an event loop.
 */
#include "TF_splash.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {
// Width and height of the window, then of the strip and the line above it, in pixels. The white
// area gets the rest: 238 - 69 - 5 = 164.
constexpr int kW = 317, kH = 238, kStrip = 69, kLine = 5;
const QColor kRed(0xD1, 0x01, 0x3A);
}

TF_splash::TF_splash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_splash"));
    setFixedSize(kW, kH);
    L_VERSION = new QLabel(this);
    L_VERSION->setObjectName(QStringLiteral("L_VERSION"));
    QFont f = font();
    f.setBold(true);
    L_VERSION->setFont(f);
    L_VERSION->setStyleSheet(QStringLiteral("color: #333333;"));
    L_VERSION->setGeometry(20, 120, kW - 40, 20);
    L_VERSION->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString TF_splash::GetProductVersion()
{
    return QStringLiteral(RAVOMENDA_VERSION);
}

void TF_splash::MakeSplash()
{
    L_VERSION->setText(QStringLiteral("Version ") + GetProductVersion());
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    show();
    // show() alone leaves the painting to later events, so the window is painted now and pending
    // events are handled once.
    repaint();
    QApplication::processEvents();
}

void TF_splash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int topH = kH - kStrip - kLine;
    p.fillRect(0, 0, kW, topH, Qt::white);
    // Product logo: the name set in the strip's red.
    QFont logo = font();
    logo.setPixelSize(34);
    logo.setBold(true);
    p.setFont(logo);
    p.setPen(kRed);
    p.drawText(QRect(0, 40, kW, 60), Qt::AlignCenter, QStringLiteral("Ravomenda5"));
    QLinearGradient g(0, 0, kW, 0);
    g.setColorAt(0, QColor(0xC0, 0xC0, 0xC0));
    g.setColorAt(1, Qt::white);
    p.fillRect(0, topH, kW, kLine, g);
    p.fillRect(0, topH + kLine, kW, kStrip, kRed);
    QFont small = font();
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(Qt::white);
    const QStringList notice = {
        QStringLiteral("警備業務管理システム"),
        QStringLiteral("Copyright (C) TORVELANE All rights reserved."),
        QStringLiteral("起動しています．．．"),
    };
    // The strip starts at 169, so the lines stand at 179, 196 and 213.
    for (int i = 0; i < notice.size(); ++i)
        p.drawText(QRect(12, topH + kLine + 10 + i * 17, kW - 24, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   notice[i]);
    // Black frame on three sides; the top edge stays open.
    p.setPen(Qt::black);
    p.drawLine(0, 0, 0, kH - 1);
    p.drawLine(kW - 1, 0, kW - 1, kH - 1);
    p.drawLine(0, kH - 1, kW - 1, kH - 1);
}

#include "moc_TF_splash.cpp"
