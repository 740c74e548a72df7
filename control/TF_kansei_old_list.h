#pragma once
#include "KanseiSiteList.h"

#include <QPointer>

class QLineEdit;

// "<site word>リスト" of another day (by default the day before the daily
// control's): the sites that had a record on the day of E_DATE and have none
// yet on the daily control's day, whatever their contract or weekdays. They
// are loaded from the site's present defaults, like the site list's.
class TF_kansei_old_list : public KanseiSiteList {
    Q_OBJECT
public:
    explicit TF_kansei_old_list(QWidget *parent = nullptr);

    QLineEdit *E_DATE;
    QAction *A_YESTERDAY, *A_TOMMOROW, *A_DATE;

    void A_YESTERDAYExecute();
    void A_TOMMOROWExecute();
    void A_DATEExecute();
    // The chosen day (invalid while the text is no date).
    QDateTime chosenDay() const;

protected:
    void addListConditions(QStringList &where, QVariantMap &params) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void step(int days);
    bool m_dated = false;
};

extern QPointer<TF_kansei_old_list> F_kansei_old_list;
