/*
 * Declares the conditions of the holiday schedule as data and lets ConditionDialog build the form
 * from it. The constructor then names the finished widgets, keeps pointers to the year and month
 * boxes and fills in the current month. Later reads and writes of the month go through those same
 * boxes, so they hold the only copy of it in this class.
 */
#include "TF_kinmu_yotei_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syozoku_list.h"
#include "platform/ImeMode.h"
#include "ui/ConditionRows.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_kinmu_yotei_sql> F_kinmu_yotei_sql;

namespace {

// The rows must stay in the order of RowGSyozoku, RowSyozoku and RowKoyoKubun, since callers and
// the constructor reach them by index. The work category is the one row with a membership: it is
// looked up through T_SYAIN_G_SYOZOKU by SYAIN_ID, while the other two name a column of S
// directly.
ConditionDialogDeclaration holidayConditions()
{
    using K = ConditionKind;
    const QStringList ops = {ConditionOp::Is, ConditionOp::IsNot};
    return {
        .formName = u"F_kinmu_yotei_sql"_s,
        .caption = u"休日予定表作成条件"_s,
        .prompt = u"休日予定表を作成する条件を指定してください。"_s,
        .rows = {
            {.label = u"業務区分"_s, .kind = K::Code, .column = u"S.SYAIN_ID"_s, .operators = ops,
             .valueName = u"E_G_SYOZOKU_CD"_s, .param = u"G_SYOZOKU_ID"_s, .maxLength = 10, .upperCase = true,
             .codes = ConditionRows::codes(references::codeTable(u"T_G_SYOZOKU"_s)),
             .membership = {.table = u"T_SYAIN_G_SYOZOKU"_s, .linkColumn = u"SYAIN_ID"_s, .listedColumn = u"S.SYAIN_ID"_s,
                            .keyColumn = u"SYOZOKU_ID"_s},
             .hint = u"業務区分のコード番号を入力します。"_s},
            {.label = u"隊員所属"_s, .kind = K::Code, .column = u"S.SYOZOKU_ID"_s, .operators = ops,
             .valueName = u"E_SYOZOKU_CD"_s, .param = u"SYOZOKU_ID"_s, .maxLength = 10, .upperCase = true,
             .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::codeTable(u"T_SYOZOKU"_s)),
             .hint = u"隊員所属のコード番号を入力します。"_s},
            {.label = u"雇用区分"_s, .kind = K::Choice, .column = u"S.KOYO_KUBUN"_s, .operators = ops,
             .valueName = u"CB_KOYO_KUBUN"_s, .param = u"KOYO_KUBUN"_s,
             .items = {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s}},
        },
        .period = {.kind = ConditionPeriodDeclaration::Kind::Month,
                   .caption = u"作成年月"_s,
                   .name = u"P_MONTH"_s,
                   .boxNames = {u"E_Y"_s, u"E_M"_s},
                   .boxes = ConditionPeriodDeclaration::Boxes::EditWithArrows},
    };
}

}

TF_kinmu_yotei_sql::TF_kinmu_yotei_sql(QWidget *parent) : ConditionDialog(holidayConditions(), parent)
{
    // Pairs follow row order, check box first and operator box second. A fourth condition row
    // needs a fourth pair, or at(i) runs past the end of the list.
    const QList<QPair<const char *, const char *>> names = {{"CheckBox5", "CB5"}, {"CheckBox2", "CB2"},
                                                            {"CheckBox4", "CB4"}};
    for (int i = 0; i < rowCount(); ++i) {
        row(i).use->setObjectName(QString::fromLatin1(names.at(i).first));
        row(i).op->setObjectName(QString::fromLatin1(names.at(i).second));
    }
    // The unchecked casts hold only while the period is declared with EditWithArrows; index 0 is
    // the year and 1 the month, as in boxNames.
    E_Y = static_cast<QLineEdit *>(periodBox(0));
    E_M = static_cast<QLineEdit *>(periodBox(1));
    UD_Y = periodArrows(0);
    UD_M = periodArrows(1);

    const QDate base = MainLink::today();
    SetYearMonth(base.year(), base.month());

}

QDate TF_kinmu_yotei_sql::FirstDay() const { return periodMonth(); }

// Writes the numbers unpadded and unchecked, so 2024 and 3 show as "2024" and "3"; a bad pair
// surfaces only as an invalid FirstDay.
void TF_kinmu_yotei_sql::SetYearMonth(int year, int month)
{
    E_Y->setText(QString::number(year));
    E_M->setText(QString::number(month));
}

#include "moc_TF_kinmu_yotei_sql.cpp"
