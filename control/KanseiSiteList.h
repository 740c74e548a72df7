#pragma once
#include "ui/PickerDialog.h"

class QCheckBox;
class QGridLayout;

// The lists of sites with which the daily control fills its day
// (DM_db_kansei->D_KANSEI_DATE): the site list and the past-day list. A
// double-click or Enter creates one control record of the site from its own
// defaults (KANSEI_GENBA_INSERT) and puts the daily control on it; "すべて読込"
// loads every listed site and closes. A site billing-locked on the day is
// refused (skipped by the bulk load). The filters the daily control hands
// over (SetConditions) are fixed; a title sort outlives the runs.
//
//     TF_kansei_genba_list list(MainLink::window());
//     list.SetConditions(clientCategory, workCategory, controller);
//     Msg::Exec(&list);
class KanseiSiteList : public PickerDialog {
    Q_OBJECT
public:
    KanseiSiteList(const QString &formName, ds::ClientDataSet *list, QWidget *parent);
    ~KanseiSiteList() override;

    QComboBox *CB_KANSEIKAN, *CB_G_SYOZOKU_NAME, *CB_C_SYOZOKU_NAME;
    QCheckBox *CB_READED;
    QAction *A_ALL;

    // The daily control's choices: a list on another entry than "<すべて>"
    // takes the same name and is disabled.
    void SetConditions(const QString &clientCategory, const QString &workCategory, const QString &controller);
    // Loads the current site (an empty list closes the window).
    void Choose() override;
    void A_ALLExecute();
    // The day being filled.
    QDateTime fillDay() const;

    static QString lockedText();   // "このデータはロックされています。\r\nロックを解除しないと配置できません。"
    static QString allText();      // "<すべて>"

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;
    // The conditions of the kind of list (after the search, before the categories).
    virtual void addListConditions(QStringList &where, QVariantMap &params) = 0;
    // The day of the billing-lock test.
    virtual QDateTime lockDay() const { return fillDay(); }
    // Rows of the filter panel: row 0 is left to the member (its day).
    QGridLayout *filterGrid() const { return m_grid; }
    void addFilter(int row, const QString &caption, QWidget *w, int column = 0);
    QString siteWord() const { return m_word; }

private:
    // Creates the current row's record; false when the write failed.
    bool createRecord();
    void showRecord(const QString &kanseiId);
    QString m_word;
    QGridLayout *m_grid;
    QString m_sort;
};
