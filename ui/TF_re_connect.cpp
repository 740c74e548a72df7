/*
 * Paints a small white window and, through showNotice, manages one shared instance of it. A text
 * creates or reuses the window and forces it onto the screen before the call returns, so it is
 * visible even if the caller then blocks. An empty text destroys it.
 */
#include "TF_re_connect.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

TF_re_connect::TF_re_connect(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_re_connect"));
    setFixedSize(276, 136);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(12, 24, 12, 24);
    // Created without a parent; adding it to the layout makes this window its owner.
    m_text = new QLabel;
    QFont bold = m_text->font();
    bold.setBold(true);
    m_text->setFont(bold);
    m_text->setAlignment(Qt::AlignCenter);
    auto *wait = new QLabel(QStringLiteral("しはらくお待ちください"));
    wait->setAlignment(Qt::AlignCenter);
    lay->addWidget(m_text);
    lay->addWidget(wait);
}

void TF_re_connect::setText(const QString &text) { m_text->setText(text); }

void TF_re_connect::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // a thin silver-to-white line and a coloured band at the bottom
    const int bandTop = height() - 12;
    // At height 136 the band starts at row 124, the gradient line fills rows 121 and 122, and row
    // 123 stays white. The black frame is drawn last, over the band's ends.
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0xC0, 0xC0, 0xC0));
    g.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, bandTop - 3, width(), 2), g);
    p.fillRect(QRect(0, bandTop, width(), 12), QColor(0xD1, 0x01, 0x3A));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TF_re_connect::showNotice(const QString &text)
{
    // Becomes null if the window is deleted elsewhere, so the next call makes a new one.
    static QPointer<TF_re_connect> notice;
    if (text.isEmpty()) {
        if (notice) notice->close(), delete notice;
        return;
    }
    if (!notice) notice = new TF_re_connect;
    notice->setText(text);
    QWidget *over = QApplication::activeWindow();
    const QRect area = over ? over->geometry()
                            : (QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect());
    notice->move(area.center() - notice->rect().center());
    notice->show();
    notice->raise();
    notice->repaint();
    // Lets pending window events through while clicks and keys stay queued, so the user cannot
    // start another action from inside this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

#include "moc_TF_re_connect.cpp"
