#pragma once
#include <QWidget>

class QLabel;

// The start-up window: borderless 317 x 238, centred, with the product version.
class TF_splash : public QWidget {
    Q_OBJECT
public:
    explicit TF_splash(QWidget *parent = nullptr);
    // Borderless, version into L_VERSION, shown and painted at once.
    void MakeSplash();
    static QString GetProductVersion();
    QLabel *L_VERSION;

protected:
    void paintEvent(QPaintEvent *) override;
};
