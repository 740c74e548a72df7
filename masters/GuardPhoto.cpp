/*
 * Shows a JPEG in a fixed frame and keeps its original bytes beside the decoded image. setJpeg()
 * and clear() change both together and ask for a repaint, which paintEvent() carries out with the
 * place worked out by pictureRect().
 */
#include "GuardPhoto.h"

#include "platform/xlsreport/XlsJpeg.h"

#include <QPainter>

GuardPhoto::GuardPhoto(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("IMG_PHOTO"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The extra 2 is the one-pixel line on both sides, which leaves 165 x 220 inside.
    setFixedSize(165 + 2, 220 + 2);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

bool GuardPhoto::setJpeg(const QByteArray &jpeg)
{
    // Decoded before either member is touched, so the bytes and the image still match after a
    // failure.
    const QImage image = xls::decodeJpeg(jpeg);
    if (image.isNull()) return false;
    m_jpeg = jpeg;
    m_image = image;
    update();
    return true;
}

void GuardPhoto::clear()
{
    m_jpeg.clear();
    m_image = QImage();
    update();
}

QRect GuardPhoto::pictureRect() const
{
    const QRect area = contentsRect();
    if (m_image.isNull()) return {};
    QSize size = m_image.size();
    // A 330 x 220 picture becomes 165 x 110; one of 100 x 100 keeps its size.
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    return QRect(area.topLeft(), size);
}

void GuardPhoto::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    if (m_image.isNull()) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawText(contentsRect(), Qt::AlignCenter, emptyText());
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pictureRect(), m_image);
}

#include "moc_GuardPhoto.cpp"
