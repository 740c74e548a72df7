#include "TF_jisseki_genba_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/MasterReferences.h"
#include "ui/ConditionRows.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Qt::StringLiterals;

QPointer<TF_jisseki_genba_sql> F_jisseki_genba_sql;

namespace {

using D = ResultsConditionDialog;

ConditionDialogDeclaration jissekiGenbaConditions()
{
    const QString word = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QString::number(d);
    days << u"末日"_s;
    return {
        .formName = u"F_jisseki_genba_sql"_s,
        .caption = word + u"別実績抽出条件"_s,
        .prompt = word + u"別実績を抽出する条件を指定してください。"_s,
        .rows = {
            ResultsConditionDialog::periodRow(u"K.KANSEI_DATE"_s),
            ConditionRows::code(references::codeTable(u"T_C_SYOZOKU"_s), u"K.C_SYOZOKU_ID"_s, u"E_C_SYOZOKU_CD"_s,
                                D::codeOptions(u"契約先区分"_s, u"K.C_SYOZOKU_ID"_s)),
            ConditionRows::code(references::client(), u"K.CUST_ID"_s, u"E_CUST_CD"_s,
                                D::codeOptions(u"契約先"_s, u"K.CUST_ID"_s)),
            ConditionRows::code(references::billingDestination(), u"K.BASYO_ID"_s, u"E_BASYO_CD"_s,
                                D::codeOptions(u"請求先"_s, u"K.BASYO_ID"_s)),
            ConditionRows::code(references::codeTable(u"T_G_SYOZOKU"_s), u"K.G_SYOZOKU_ID"_s, u"E_G_SYOZOKU_CD"_s,
                                D::codeOptions(u"業務区分"_s, u"K.G_SYOZOKU_ID"_s)),
            ConditionRows::code(references::site(), u"K.GENBA_ID"_s, u"E_GENBA_CD"_s,
                                D::codeOptions(word, u"K.GENBA_ID"_s)),
            {.label = u"締め日"_s, .kind = ConditionKind::Choice, .column = u"B.SHIMEBI"_s,
             .operators = {ConditionOp::Is}, .valueName = u"CB6"_s, .param = u"SHIMEBI"_s, .items = days,
             .hint = u"締め日を選択します。"_s},
        },
    };
}

}

TF_jisseki_genba_sql::TF_jisseki_genba_sql(QWidget *parent) : ResultsConditionDialog(jissekiGenbaConditions(), parent)
{
    if (!F_jisseki_genba_sql) F_jisseki_genba_sql = this;
    // The use boxes and operators are numbered from the first optional line.
    row(Period).use->setObjectName(QStringLiteral("CheckBox_KIKAN"));
    for (int i = CSyozoku; i <= Shimebi; ++i) {
        row(i).use->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        if (row(i).op && i != Shimebi) row(i).op->setObjectName(QStringLiteral("CB%1").arg(i));
    }
    // The closing day has no operator: it always compares equal.
    row(Shimebi).op->hide();
    CB6 = row(Shimebi).choice;
    CB6->setCurrentIndex(CB6->count() - 1);
}

#include "moc_TF_jisseki_genba_sql.cpp"
