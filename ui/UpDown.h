#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

// Up and down arrows beside a number field: each click adds or takes one
// from the field's number, kept between the minimum and the maximum (a field
// that holds no number starts from the minimum).
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent = nullptr);

    QLineEdit *buddy() const { return m_buddy; }
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }
    void step(int delta);

private:
    QLineEdit *m_buddy;
    int m_min, m_max;
    QToolButton *m_up, *m_down;
};
