#pragma once
#include "ui/SearchListWindow.h"

#include <optional>

class TF_d_kansei;

// A searched list of the training area that the daily control opens on its
// day (training records, guidance plans, guidance records): "複写" of the
// current row through the record's editor, and, while the daily control's
// flag of this list is up, the conditions preset with the control's day and
// work category and the query run without offering the dialog.
class DailyControlList : public SearchListWindow {
    Q_OBJECT
public:
    DailyControlList(ListWindowDeclaration list, SearchListDeclaration search, ConditionDialog *conditions,
                     bool TF_d_kansei::*dailyFlag, QWidget *parent);

    QAction *A_INS_COPY;   // F4

    void A_INS_COPYExecute();
    void RecordCountCheck() override;

protected:
    // The editor on a key ("" new; copy: of the list's current row); true
    // when it saved, with the saved key.
    virtual bool openRecord(const QString &key, bool copy, QString *savedKey) = 0;
    // The daily control's day (invalid when its text is no date) and the
    // code of its work category (none for "<すべて>").
    virtual void presetFromDailyControl(const QDate &day, const std::optional<QString> &workCategoryCode) = 0;

    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void FormActivate() override;
    void showEvent(QShowEvent *e) override;

private:
    bool arriveFromDailyControl();
    TF_d_kansei *dailyControl() const;

    bool TF_d_kansei::*m_dailyFlag;
    // Shown while the daily control's flag was up: the activation that
    // follows the first showing arrives from it.
    bool m_arrivePending = false;
};
