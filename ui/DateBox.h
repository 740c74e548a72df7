#pragma once
#include <QLineEdit>

class QAction;

// A date box that is not bound to a field (period boxes): at most 10
// characters, a calendar button (also F4 through the owner's onF4), and on
// leaving, a date rewritten "yyyy/mm/dd" or a text that is not a date emptied.
//
//     auto *from = new DateBox(QStringLiteral("開始日"));
//     connect(from, &DateBox::left, this, &TF_x::Reload);
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(const QString &calendarCaption, QWidget *parent = nullptr);

    QAction *button() const { return m_button; }
    // The calendar captioned as given, on the box's date or today; a chosen
    // date is written with the caret after it.
    void OpenCalendar();
    // The box's date (invalid when empty).
    QDate date() const;

signals:
    // The focus left the box (after the text was rewritten).
    void left();

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    QString m_caption;
    QAction *m_button;
};
