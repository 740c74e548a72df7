/*
 * Lets the user pick one day and hands it back through m_date and m_ok. SetDate has to come before
 * the showing, because showEvent copies m_date into the calendar and clears m_ok; onOk copies the
 * selection back and sets the flag. The position is read in the constructor and written in the
 * destructor, so it is stored when the dialog is deleted, not when it closes.
 */
#include "TF_calendar.h"

#include "WindowPlace.h"

#include "platform/Registry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

QString TF_calendar::RegistryKey()
{
    return Registry::Root + QStringLiteral("\\F_calendar");
}

TF_calendar::TF_calendar(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_calendar"));
    setWindowTitle(QStringLiteral("カレンダー"));
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    m_calendar->setAutoFillBackground(true);
    m_calendar->setBackgroundRole(QPalette::Button);
    // Today marked.
    const QDate today = QDate::currentDate();
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setForeground(Qt::red);
    m_calendar->setDateTextFormat(today, mark);
    // Without a call of SetDate the picker opens on today.
    m_date = today;

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BB_OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("BB_CANCEL"));
    connect(ok, &QPushButton::clicked, this, &TF_calendar::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a day, or Enter, picks it just like the OK button.
    connect(m_calendar, &QCalendarWidget::activated, this, &TF_calendar::onOk);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_calendar);
    lay->addLayout(buttons);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    const Registry reg(RegistryKey());
    // Both coordinates must be stored; one alone counts as never placed.
    m_placed = reg.ValueExists(QStringLiteral("Left")) && reg.ValueExists(QStringLiteral("Top"));
    if (m_placed) WindowPlace::placeAt(this, QPoint(reg.ReadInteger(QStringLiteral("Left"), 120), reg.ReadInteger(QStringLiteral("Top"), 120)));
    else move(120, 120);
}

TF_calendar::~TF_calendar()
{
    Registry reg(RegistryKey());
    WindowPlace::write(reg, this, false);
}

void TF_calendar::showEvent(QShowEvent *e)
{
    // Cleared at each showing, so a cancelled pick does not report the OK of an earlier one;
    // m_date keeps its former value then.
    m_ok = false;
    m_calendar->setEnabled(true);
    m_calendar->setSelectedDate(m_date);
    m_calendar->setFocus();
    // Never placed before: over the window of the field that asked.
    if (!m_placed) {
        m_placed = true;
        // Without a parent the active window stands in for the caller.
        QWidget *caller = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        if (caller && caller != this && caller->isVisible()) {
            // Fixes the size before it is used for centring: a caller centred on (600, 400) and a
            // dialog of 260 by 220 give (470, 290).
            adjustSize();
            move(caller->frameGeometry().center() - QPoint(width() / 2, height() / 2));
        }
    }
    QDialog::showEvent(e);
}

void TF_calendar::onOk()
{
    m_date = m_calendar->selectedDate();
    m_ok = true;
    accept();
}

#include "moc_TF_calendar.cpp"
