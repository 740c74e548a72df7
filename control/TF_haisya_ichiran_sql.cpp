#include "TF_haisya_ichiran_sql.h"

#include "RosterConditionRows.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

QPointer<TF_haisya_ichiran_sql> F_haisya_ichiran_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionDialogDeclaration ichiranConditions()
{
    using rosterrows::Coded;
    ConditionRowDeclaration vehicle =
        rosterrows::coded(Coded::Syaryo, L("KH.SYARYO_ID"), S("車両"), S("車両のコード番号を入力します。"));
    ConditionRowDeclaration affiliation =
        rosterrows::coded(Coded::Syozoku, L("S.SYOZOKU_ID"), S("所属"), S("所属のコード番号を入力します。"));
    // No input-method switch in this dialog.
    vehicle.ime = affiliation.ime = ImeMode::DontCare;
    return {
        .formName = L("F_haisya_ichiran_sql"),
        .caption = S("配車一覧抽出条件"),
        .prompt = S("配車一覧表を作成する条件を指定してください。"),
        .rows = {
            {.label = S("日付"), .kind = ConditionKind::Date, .column = L("KH.HAISYA_DATE"),
             .operators = {ConditionOp::Is}, .valueName = L("E_DATE"), .param = L("HAISYA_DATE"), .maxLength = 10,
             .hint = S("日付を入力します。")},
            vehicle,
            affiliation,
            {.label = S("車両区分"), .kind = ConditionKind::Choice, .column = L("S.SYARYO_KUBUN"),
             .valueName = L("CB_SYARYO_KUBUN"), .param = L("SYARYO_KUBUN"), .blank = ConditionBlank::Null},
        },
        .termOrder = {TF_haisya_ichiran_sql::Day, TF_haisya_ichiran_sql::Syaryo, TF_haisya_ichiran_sql::SyaryoKubun,
                      TF_haisya_ichiran_sql::Syozoku},
    };
}

}

TF_haisya_ichiran_sql::TF_haisya_ichiran_sql(QWidget *parent)
    : ConditionDialog(ichiranConditions(), parent ? parent : MainLink::window())
{
    if (!F_haisya_ichiran_sql) F_haisya_ichiran_sql = this;
    // The day is always used: today, or the demonstration date.
    SetUsed(Day, true);
    row(Day).use->hide();
    if (row(Day).op) row(Day).op->hide();
    E_DATE = row(Day).edit;
    const MainSettings &s = MainLink::settings();
    E_DATE->setText(DateText::format(s.SampleFlg ? s.SampleDate : QDate::currentDate()));
    A_CB_READExecute();
}

TF_haisya_ichiran_sql::~TF_haisya_ichiran_sql()
{
    if (F_haisya_ichiran_sql == this) F_haisya_ichiran_sql = nullptr;
}

void TF_haisya_ichiran_sql::A_CB_READExecute()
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
