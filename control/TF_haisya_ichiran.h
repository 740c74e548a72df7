#pragma once
#include "ui/SearchListWindow.h"

#include <QDate>
#include <QHash>
#include <QPointer>

class QLabel;

// "配車一覧表": the vehicle uses of one day with the record's site, client
// and guards. Opened by the main window's A_HAISYA_ICHIRAN (its condition
// dialog first) or by the dispatch table, which hands over its day and
// vehicle conditions without the dialog.
class TF_haisya_ichiran : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_haisya_ichiran(QWidget *parent = nullptr);
    ~TF_haisya_ichiran() override;
    static TF_haisya_ichiran *instance();

    QLabel *L_DATE;
    // The guards of every record of the day, joined by a full-width space.
    void A_SYAIN_LOADExecute();
    // The dispatch table's day and vehicle conditions taken over, then the search.
    void HandOver();
    int HandOverCount = 0;
    // The day of the last search (the print's heading).
    QDate SearchedDate;

protected:
    void Load() override;
    void FormActivate() override;
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void showEvent(QShowEvent *e) override;

private:
    bool openedByTable() const;
    QHash<QString, QString> m_guards;
    bool m_firstShown = false;
};

extern QPointer<QWidget> F_haisya_ichiran;
