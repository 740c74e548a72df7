/*
 * Declares the conditions of the dispatch table and adds the check box that decides whether its
 * cells name the guards. RosterConditions builds the rows in the order declared, which has to
 * match RowIndex because row() and termOrder count on it. The first dialog made is reachable as
 * F_haisya_sql, from which TF_haisya reads the check box and the dispatch list copies its vehicle
 * conditions.
 */
#include "TF_haisya_sql.h"

#include "RosterConditionRows.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/WindowSetting.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

using namespace Qt::StringLiterals;

QPointer<TF_haisya_sql> F_haisya_sql;

namespace {

// "セルに隊員を表示".
const WindowSetting<bool> haisyaSqlGuards{.window = u"F_haisya_sql"_s, .name = u"CB_SYAIN"_s, .fallback = true};

ConditionDialogDeclaration haisyaConditions()
{
    using rosterrows::Coded;
    return {
        .formName = u"F_haisya_sql"_s,
        .caption = u"配車表抽出条件"_s,
        .prompt = u"配車表を作成する条件を指定してください。"_s,
        .rows = {
            rosterrows::period(),
            rosterrows::coded(Coded::Syaryo, u"T_SYARYO.SYARYO_ID"_s, u"車両"_s, u"車両のコード番号を入力します。"_s),
            rosterrows::coded(Coded::Syozoku, u"T_SYARYO.SYOZOKU_ID"_s, u"所属"_s, u"所属のコード番号を入力します。"_s),
            {.label = u"車両区分"_s, .kind = ConditionKind::Choice, .column = u"T_SYARYO.SYARYO_KUBUN"_s,
             .valueName = u"CB_SYARYO_KUBUN"_s, .param = u"SYARYO_KUBUN"_s, .blank = ConditionBlank::Null},
        },
        // Applied as 車両, 車両区分, 所属.
        .termOrder = {0, TF_haisya_sql::Syaryo, TF_haisya_sql::SyaryoKubun, TF_haisya_sql::Syozoku},
    };
}

}

TF_haisya_sql::TF_haisya_sql(QWidget *parent) : RosterConditions(haisyaConditions(), parent, false)
{
    if (!F_haisya_sql) F_haisya_sql = this;
    A_CB_READ = new QAction(this);
    A_CB_READ->setObjectName(u"A_CB_READ"_s);
    connect(A_CB_READ, &QAction::triggered, this, &TF_haisya_sql::A_CB_READExecute);
    // Fills the kinds once at the start; a kind added to the vehicles later appears when A_CB_READ
    // is triggered.
    A_CB_READExecute();
    CB_SYAIN = new QCheckBox(u"セルに隊員を表示(&A)"_s);
    CB_SYAIN->setObjectName(u"CB_SYAIN"_s);
    CB_SYAIN->setChecked(haisyaSqlGuards.read());
    addBelowRows(CB_SYAIN);
}

TF_haisya_sql::~TF_haisya_sql()
{
    // Written when the dialog is destroyed, not when it is accepted, so the last state of the box
    // is kept even after a cancel.
    haisyaSqlGuards.write(CB_SYAIN->isChecked());
    if (F_haisya_sql == this) F_haisya_sql = nullptr;
}

void TF_haisya_sql::A_CB_READExecute()
{
    QComboBox *kinds = row(SyaryoKubun).choice;
    kinds->clear();
    if (!DM_db_m || !DM_db_m->SQLC_DB.isOpen()) return;
    fb::Query q(DM_db_m->SQLC_DB, u"SELECT DISTINCT SYARYO_KUBUN FROM T_SYARYO ORDER BY 1"_s);
    q.exec();
    while (q.next()) {
        const QString kind = q.value(0).toString();
        // Null and all-blank kinds are skipped, as they would appear as empty lines in the box.
        if (!kind.trimmed().isEmpty()) kinds->addItem(kind);
    }
    // Undoes the selection of the first item that filling an empty box brings with it.
    kinds->setCurrentIndex(-1);
}

#include "moc_TF_haisya_sql.cpp"
