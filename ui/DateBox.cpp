/*
 * Line edit for a date in which typing, the calendar and reading all go through DateText. Text
 * stays as typed until the focus leaves; "2024-4-1" then becomes "2024/04/01", and left() follows,
 * so listeners read the final text.
 */
#include "DateBox.h"

#include "DateText.h"
#include "NumberFit.h"
#include "Messages.h"
#include "TF_calendar.h"

#include <QAction>
#include <QFocusEvent>
#include <QStyle>

DateBox::DateBox(const QString &calendarCaption, QWidget *parent) : QLineEdit(parent), m_caption(calendarCaption)
{
    setMaxLength(10);
    m_button = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    m_button->setToolTip(QStringLiteral("カレンダーを表示します。"));
    connect(m_button, &QAction::triggered, this, &DateBox::OpenCalendar);
    NumberFit::keepDatesWhole(this);
}

QDate DateBox::date() const { return DateText::parse(text()); }

void DateBox::OpenCalendar()
{
    // Owners can call this directly, without the button, so the state of the box is checked here.
    if (isReadOnly() || !isEnabled()) return;
    const QDate d = date();
    TF_calendar calendar(window());
    calendar.setWindowTitle(m_caption);
    calendar.SetDate(d.isValid() ? d : QDate::currentDate());
    Msg::Exec(&calendar);
    if (calendar.OkFlg()) setText(DateText::format(calendar.CalendarDate()));
    setFocus(Qt::OtherFocusReason);
    setCursorPosition(int(text().size()));
}

void DateBox::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // A calendar or message opened from the box is not leaving it.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    const QDate d = date();
    const QString rewritten = d.isValid() ? DateText::format(d) : QString();
    // setText clears the undo history even for equal text, so it is skipped then; left() is
    // emitted either way.
    if (rewritten != text()) setText(rewritten);
    emit left();
}

#include "moc_DateBox.cpp"
