/*
 * Builds the dialog that asks for the invoice year and month and for one client-category
 * condition. The declaration goes to ConditionDialog, which creates the boxes; the constructor
 * then takes the year and month boxes from it and presets them to the current month. The first
 * dialog made is published in the global pointer.
 */
#include "TF_seikyu_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_c_syozoku_list.h"
#include "ui/CaptionPanel.h"
#include "ui/ConditionRows.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_seikyu_sql> F_seikyu_sql;

namespace {

ConditionDialogDeclaration seikyuSqlDeclaration()
{
    return {
        .formName = u"F_seikyu_sql"_s,
        .caption = u"請求書抽出条件"_s,
        .prompt = u"請求書を抽出する条件を指定してください。"_s,
        .rows = {{.label = u"契約先区分"_s,
                  .kind = ConditionKind::Code,
                  .column = u"S.C_SYOZOKU_ID"_s,
                  .operators = {ConditionOp::Is, ConditionOp::IsNot},
                  .valueName = u"E_C_SYOZOKU_CD"_s,
                  .param = u"C_SYOZOKU_ID"_s,
                  .maxLength = 10,
                  .upperCase = true,
                  .ime = ImeMode::Close,
                  .blank = ConditionBlank::Null,
                  .codes = ConditionRows::codes(references::codeTable(u"T_C_SYOZOKU"_s))}},
        .period = {.kind = ConditionPeriodDeclaration::Kind::Month,
                   .caption = u"請求年月"_s,
                   .name = u"P_SEIKYU_YM"_s,
                   .boxNames = {u"E_Y"_s, u"E_M"_s},
                   .refusal = TF_seikyu_sql::badMonthText()},
    };
}

}

QString TF_seikyu_sql::badMonthText() { return u"請求年月が不正です。"_s; }

TF_seikyu_sql::TF_seikyu_sql(QWidget *parent) : ConditionDialog(seikyuSqlDeclaration(), parent)
{
    if (!F_seikyu_sql) F_seikyu_sql = this;
    // The indexes follow boxNames in the declaration, E_Y then E_M. static_cast checks nothing, so
    // this relies on the month period being built from spin boxes.
    E_Y = static_cast<QSpinBox *>(periodBox(0));
    E_M = static_cast<QSpinBox *>(periodBox(1));
    // The day is read once, so that year and month belong together even around midnight at the end
    // of a month.
    const QDate today = MainLink::today();
    E_Y->setValue(today.year());
    E_M->setValue(today.month());
}

#include "moc_TF_seikyu_sql.cpp"
