#pragma once
#include <QDate>
#include <QDialog>

class QCalendarWidget;

// Date picker "カレンダー". Callers:
//   auto *F_calendar = new TF_calendar;     // placed at its remembered Top/Left, or
//                                           // first centred on the calling window
//   F_calendar->setWindowTitle("返却日");   // optional
//   F_calendar->SetDate(fieldDate.isValid() ? fieldDate : QDate::currentDate());
//   Msg::Exec(F_calendar);
//   if (F_calendar->OkFlg()) field = F_calendar->CalendarDate();
//   delete F_calendar;                     // stores Top/Left
class TF_calendar : public QDialog {
    Q_OBJECT
public:
    explicit TF_calendar(QWidget *parent = nullptr);
    ~TF_calendar() override;

    QDate CalendarDate() const { return m_date; }
    void SetDate(const QDate &date) { m_date = date; }
    bool OkFlg() const { return m_ok; }
    void SetOkFlg(bool ok) { m_ok = ok; }

    QCalendarWidget *calendar() const { return m_calendar; }
    // The settings key of the placement.
    static QString RegistryKey();

protected:
    void showEvent(QShowEvent *) override;

private:
    void onOk();

    QCalendarWidget *m_calendar;
    QDate m_date;
    bool m_ok = false;
    bool m_placed = false;   // a stored position exists, or it was centred once
};
