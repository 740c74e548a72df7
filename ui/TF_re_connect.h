#pragma once
#include <QWidget>

class QLabel;

// Borderless notice shown while the program waits on the database
// ("データベース再接続中．．．", "データベース更新中．．．"...).
class TF_re_connect : public QWidget {
    Q_OBJECT
public:
    explicit TF_re_connect(QWidget *parent = nullptr);
    void setText(const QString &text);

    // Shows (or, with empty text, closes) the program's one notice window,
    // centred on the active window and painted at once.
    static void showNotice(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
};
