#pragma once
#include "ui/ConditionDialog.h"
#include "ui/SearchListWindow.h"

class TF_ap_m;

// What differs between the standing allowance and deduction lists.
struct StandingListDeclaration {
    QString formName;        // "F_syain_teate"
    QString word;            // "隊員別手当一覧表"
    ds::ClientDataSet *list = nullptr;
    QString keyField;        // "SYAIN_TEATE_ID"
    QString typeField;       // "TEATE_ID": with SYAIN_ID, the row found again after a print
    QString typeNameField;   // "TEATE_NAME": the column fitted to the grid
    QString typeTitle;       // "手当"
    QList<GridColumn> typeColumns;   // the type's columns after the guard's
    QString select;          // the statement up to its conditions
    QString orderByCode, orderByKey;
    QString printName;       // "隊員別登録手当一覧表"
    void (TF_ap_m::*print)() = nullptr;
};

// The guards' standing allowances or deductions (T_SYAIN_TEATE,
// T_SYAIN_KOJO) of the guards in service for the conditions of its dialog,
// offered 250 ms after the first showing: one grid, the guard's dialog on a
// row ("隊員情報", under the guard-master right), the print through TF_ap_m
// and the exports.
class StandingListWindow : public SearchListWindow {
    Q_OBJECT
public:
    StandingListWindow(StandingListDeclaration decl, ConditionDialog *conditions, QWidget *parent = nullptr);

    static QString noRightText();   // "実行する権限がありません。"

    // The condition rows both lists share after their type row: the guard's
    // affiliation, the guard, the employment class.
    static ConditionRowDeclaration affiliationRow();
    static ConditionRowDeclaration guardRow();
    static ConditionRowDeclaration employmentRow();

protected:
    // The guard of the row in his dialog ("修正"); savedKey: the row's key.
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void Load() override;

private:
    StandingListDeclaration m_standing;
    QString m_printedGuard, m_printedType;
};
