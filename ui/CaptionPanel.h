#pragma once
#include <QWidget>

class QLabel;

// The caption beside an input field: a vertical gradient from the title's
// upper to its lower colour, a 1-pixel frame and the caption text, all from
// ui::Theme.
class CaptionPanel : public QWidget {
    Q_OBJECT
public:
    explicit CaptionPanel(const QString &text = {}, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    void setAlignment(Qt::Alignment a) { m_align = a; update(); }
    QSize sizeHint() const override;
    // The bold "【…】" title of an area window, in the title colours of the
    // settings with the caption panel's frame.
    static void styleWindowTitle(QLabel *title);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
    Qt::Alignment m_align = Qt::AlignCenter;
};
