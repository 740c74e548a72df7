#pragma once
#include <QByteArray>
#include <QFrame>
#include <QImage>

// The guard's photo frame "写真" (165 x 220, width 3 to height 4): the JPEG
// bytes as read and the picture decoded from them, drawn from the top left
// corner and only ever reduced with its proportions; empty, the frame shows
// "縦：4 × 横：3".
class GuardPhoto : public QFrame {
    Q_OBJECT
public:
    explicit GuardPhoto(QWidget *parent = nullptr);

    // Decodes the bytes; false (and nothing changed) when they are not a
    // readable JPEG.
    bool setJpeg(const QByteArray &jpeg);
    void clear();
    bool isEmpty() const { return m_image.isNull(); }
    const QByteArray &jpeg() const { return m_jpeg; }
    const QImage &image() const { return m_image; }
    // Where the picture is drawn within the frame.
    QRect pictureRect() const;

    static QString emptyText() { return QStringLiteral("縦：4 × 横：3"); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QByteArray m_jpeg;
    QImage m_image;
};
