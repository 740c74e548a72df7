#pragma once
#include "LogViewer.h"

#include <QPointer>

class QComboBox;

// "ログ": the operation log of a period, narrowed to one kind of data and one
// kind of change; every change of a date, the table or the state reloads it.
class TF_log : public LogViewer {
    Q_OBJECT
public:
    explicit TF_log(QWidget *parent = nullptr);

    ds::ClientDataSet &CDS_Q_LOG = m_data;   // its command text is replaced per query
    QComboBox *CB_TABLE;
    QComboBox *CB_STATE;

    // The labels the log writers put into TABLE_NAME, with the separators,
    // for the company's words for a site and a man-day.
    static QStringList TableItems(const QString &siteWord, const QString &manDayWord);

    void A_REFRESHExecute() override;

protected:
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TF_log> F_log;
