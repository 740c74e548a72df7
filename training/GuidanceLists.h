#pragma once
#include "DailyControlList.h"

#include "ui/ConditionDialog.h"

#include <QDate>
#include <QPair>

class GuidanceEditor;
class TF_ap_kyoiku;
class TF_d_kansei;

// What the conditions of a guidance list declare: the six rows "実施日",
// "業務区分", "契約先", the site, "所属" and "指導担当者" over the columns of
// the table named by prefix ("K." for "K.SHIDO_DATE").
struct GuidanceConditionsDeclaration {
    QString formName;       // "F_shido_k_sql"
    QString caption;        // "指導計画抽出条件"
    QString prompt;         // "指導計画書を一覧表示する条件を指定してください。"
    QString prefix;         // "K."
    bool dateChecked = false;
    // The key compared for a work-category, client, affiliation or
    // instructor code that matches nothing (an unknown site compares "").
    QString unknownKey;
};

// The condition dialog of the guidance plans and records. The date row
// holds the month of today (of the sample date on the demonstration data).
class GuidanceConditions : public ConditionDialog {
    Q_OBJECT
public:
    GuidanceConditions(const GuidanceConditionsDeclaration &declaration, QWidget *parent);

    enum RowIndex { RowDate, RowGSyozoku, RowCust, RowGenba, RowSyozoku, RowSSyain };

    QLineEdit *E_S_DATE, *E_E_DATE, *E_G_SYOZOKU_CD, *E_CUST_CD, *E_GENBA_CD, *E_SYOZOKU_CD, *E_S_SYAIN_CD;

    // Ticks "実施日" with one day as both ends.
    void SetDay(const QDate &day);
    // The two days of the ticked date row (invalid when not ticked).
    QPair<QDate, QDate> DatePeriod() const;
};

// What a guidance list declares besides its columns.
struct GuidanceListDeclaration {
    QString formName;                       // "F_shido_k"
    QString word;                           // "指導計画"
    ds::ClientDataSet *list = nullptr;      // DM_db_kyoiku->CDS_Q_SHIDO_K
    QString keyField;                       // "SHIDO_K_ID"
    QString table;                          // "T_SHIDO_K", read as "K"
    QList<GridColumn> scrollingColumns;     // after the site column
    QString sqlHint, printHint;
    // "印刷 [F10]": the report of the training report host over the list;
    // withPeriod hands it the ticked date period of the conditions.
    QString printName;
    QAction *TF_ap_kyoiku::*printAction = nullptr;
    bool withPeriod = false;
    // The daily control's flag of this list.
    bool TF_d_kansei::*dailyFlag = nullptr;
    // The record's editor and its dataset (the saved key is read there).
    std::function<GuidanceEditor *(QWidget *parent)> editor;
    ds::ClientDataSet *record = nullptr;
    // A new record or copy is dated today (the computer's date).
    bool newDatedToday = false;
    // Deletes a record with its targets; false on error.
    std::function<bool(const QString &key)> remove;
};

// The list of guidance plans or records: the date and client in a fixed
// grid, the site and the rest scrolling, rows chosen in the condition
// dialog; new, edit, copy and delete through the record's editor. Opened by
// the daily control (its flag up) it lists the control's day (and work
// category) without offering the conditions.
class GuidanceListWindow : public DailyControlList {
    Q_OBJECT
public:
    GuidanceListWindow(const GuidanceListDeclaration &declaration, GuidanceConditions *conditions,
                       QWidget *parent);

    GuidanceConditions *Sql() const;

    // The select up to its WHERE with one condition, and the order.
    QString selectText() const;
    QString orderText() const;
    // "<yyyy/mm/dd> <site> を削除してよろしいですか？"
    static QString deleteQuestionOf(ds::ClientDataSet &list);
    // The date condition of the last query that ran (invalid when none):
    // the period of the batch print.
    QPair<QDate, QDate> QueryPeriod() const { return m_queryPeriod; }
    // The dates as the print heads them: "令和6年5月1日（水）"; empty for an invalid date.
    static QString periodText(const QDate &day);

protected:
    bool openRecord(const QString &key, bool copy, QString *savedKey) override;
    void presetFromDailyControl(const QDate &day, const std::optional<QString> &workCategoryCode) override;
    bool DeleteRow(const QString &key) override;
    void Load() override;

private:
    GuidanceListDeclaration m_guidance;
    QPair<QDate, QDate> m_queryPeriod;
};
