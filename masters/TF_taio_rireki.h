#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

// "対応履歴": the contact entries of all clients chosen by the conditions of
// TF_taio_rireki_sql, with their client and category, oldest first and the
// newest current. Entries are added, edited and deleted (with their log row)
// through the entry dialog and CDS_TAIO_RIREKI; "契約先(&C)" opens the
// entry's client.
class TF_taio_rireki : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_taio_rireki(QWidget *parent = nullptr);

    QAction *A_CUST_LOAD;   // "契約先(&C)"
    void A_CUST_LOADExecute();
    void RecordCountCheck() override;

    // The list's statement before the conditions and its order.
    static QString baseQuery();
    static QString orderBy();
};

extern QPointer<QWidget> F_taio_rireki;
