#include "TF_haisya_sql.h"

#include "RosterConditionRows.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

QPointer<TF_haisya_sql> F_haisya_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionDialogDeclaration haisyaConditions()
{
    using rosterrows::Coded;
    return {
        .formName = L("F_haisya_sql"),
        .caption = S("配車表抽出条件"),
        .prompt = S("配車表を作成する条件を指定してください。"),
        .rows = {
            rosterrows::period(),
            rosterrows::coded(Coded::Syaryo, L("T_SYARYO.SYARYO_ID"), S("車両"), S("車両のコード番号を入力します。")),
            rosterrows::coded(Coded::Syozoku, L("T_SYARYO.SYOZOKU_ID"), S("所属"), S("所属のコード番号を入力します。")),
            {.label = S("車両区分"), .kind = ConditionKind::Choice, .column = L("T_SYARYO.SYARYO_KUBUN"),
             .valueName = L("CB_SYARYO_KUBUN"), .param = L("SYARYO_KUBUN"), .blank = ConditionBlank::Null},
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
    A_CB_READ->setObjectName(L("A_CB_READ"));
    connect(A_CB_READ, &QAction::triggered, this, &TF_haisya_sql::A_CB_READExecute);
    A_CB_READExecute();
    CB_SYAIN = new QCheckBox(S("セルに隊員を表示(&A)"));
    CB_SYAIN->setObjectName(L("CB_SYAIN"));
    CB_SYAIN->setChecked(Registry(MainLink::settingsKey(L("F_haisya_sql"))).ReadString(L("CB_SYAIN")) != L("False"));
    addBelowRows(CB_SYAIN);
}

TF_haisya_sql::~TF_haisya_sql()
{
    Registry(MainLink::settingsKey(L("F_haisya_sql")))
        .WriteString(L("CB_SYAIN"), CB_SYAIN->isChecked() ? L("True") : L("False"));
    if (F_haisya_sql == this) F_haisya_sql = nullptr;
}

void TF_haisya_sql::A_CB_READExecute()
{
    QComboBox *kinds = row(SyaryoKubun).choice;
    kinds->clear();
    if (!DM_db_m || !DM_db_m->SQLC_DB.isOpen()) return;
    fb::Query q(DM_db_m->SQLC_DB, L("SELECT DISTINCT SYARYO_KUBUN FROM T_SYARYO ORDER BY 1"));
    q.exec();
    while (q.next()) {
        const QString kind = q.value(0).toString();
        if (!kind.trimmed().isEmpty()) kinds->addItem(kind);
    }
    kinds->setCurrentIndex(-1);
}
