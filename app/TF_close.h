#pragma once
#include <QWidget>

class QLabel;

// Borderless notice shown while the program shuts down: Label1 names the
// current step.
class TF_close : public QWidget {
    Q_OBJECT
public:
    explicit TF_close(QWidget *parent = nullptr);
    QLabel *Label1;
    QLabel *Label2;
    // Sets the step and paints at once.
    void SetStep(const QString &text);

protected:
    void paintEvent(QPaintEvent *e) override;
};
