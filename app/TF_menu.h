#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;
class QStatusBar;
class QToolButton;

// "メインメニュー": the graphical main menu, an MDI child whose buttons are
// the main window's actions (caption, hint and enabled state shared).
class TF_menu : public QWidget {
    Q_OBJECT
public:
    explicit TF_menu(QWidget *parent = nullptr);

    QLabel *L_USER;
    QLabel *L_SAMPLE;
    QToolButton *B_SAMPLE;
    QStatusBar *StatusBar1;

    // The button bound to a main-window action (nullptr when none).
    QToolButton *ButtonFor(const QString &actionName) const;
    // On show: the demonstration marker while SampleFlg is set.
    void FormShow();
    // On every activation: hint setting and the current user's name.
    void FormActivate();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QList<QToolButton *> m_buttons;
};

extern QPointer<TF_menu> F_menu;
